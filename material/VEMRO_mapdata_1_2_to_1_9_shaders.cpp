// Mapping tables of versions 1_2 to 1_9: shader definitions and their parameters.
// The versions share these rows; a row or parameter set that only some versions have carries
// those versions (parameter sets named for a version are that version's own).
// Generated from the table definitions by a transcription script; review changes row by row.

#include "VEMRO_mapdata_rows.h"

namespace scenedoc {
namespace {

// A row in kShaders applies to a version when its mask holds that version's flag. kAll marks rows
// that are the same in all six versions, so a kind such as GradientBase needs just one row. A
// further version has to be added here and to the kFrom masks, or the rows that use them would not
// carry it.
constexpr Int32 kAll =
    kMapVersion_1_2 | kMapVersion_1_5 | kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
// Everything except 1_2. It marks kinds that 1_2 does not have, such as RLColor (1901), and the
// later form of kinds for which 1_2 has a set of its own, such as ShTiles.
constexpr Int32 kFrom1_5 = kMapVersion_1_5 | kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
// Counterpart of kUpTo1_5. It also marks kinds with no earlier row at all: RefLayerT, RLS,
// SeedMode and the other parts of ShVariation, and ShThinfilm.
constexpr Int32 kFrom1_6 = kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
// Used for the reflection layer in its split form: RefLayer with kRefLayerParams, and the group
// kinds 1907 to 1913 that this set refers to. The two have to share a mask, since a RefLayer row
// without its groups would point at kinds its version lacks.
constexpr Int32 kFrom1_7 = kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
// Exact complement of kFrom1_6 within kAll. Kinds such as ShFresnel have one row under each of the
// two masks, so every version finds one. An overlap would give a version two rows for one kind,
// and a gap would leave it with none.
constexpr Int32 kUpTo1_5 = kMapVersion_1_2 | kMapVersion_1_5;
// Complement of kMapVersion_1_9 within kAll. It pairs with the 1_9 rows of the gradient and
// gradient knot kinds and of EfHSL, whose layout or kinds change in that version.
constexpr Int32 kUpTo1_8 = kMapVersion_1_2 | kMapVersion_1_5 | kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8;

// Columns are name, id, kind and default. A kind from 1001 up is a row of kShaders: Texture has
// 1012, which is SimpleShader. The default builder follows the kind: 1 and 2 take IntDefault, 3 to
// 7 FloatDefault, 8 to 12 VecDefault, 101 to 169 TextDefault. When a kind changes, check that its
// builder still fits.
const MapParamRow kRLColorParams[] = {
    {"Color", 65, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 66, 5, FloatDefault(1.0)},
    {"Texture", 67, 1012, NoDefault()},
    {"MixMode", 68, 101, TextDefault("Normal")},
    {"MixStrength", 69, 5, FloatDefault(1.0)},
};

// Ids run 81, 83, 84, 85. The gap is not free: 82 is Amount in the RefLayer sets. The reflection
// layer and its groups draw their ids from one range without overlap, so a new id has to be
// checked against all the RL sets.
const MapParamRow kRLMaskParams[] = {
    {"Color", 81, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Texture", 83, 1012, NoDefault()},
    {"MixMode", 84, 101, TextDefault("Normal")},
    {"MixStrength", 85, 5, FloatDefault(1.0)},
};

// Rows are not in id order. Each numbered texture belongs to the value just above it, and its id
// is the value's plus 3 for the first three (MaxAngle 105, Texture1 108) and plus 8 for the rest
// (PriAmplitude 112, Texture4 120; SecAtt 131, Texture11 139). The MaxAngle default is pi/2.
const MapParamRow kRLAnisoParams[] = {
    {"Reproj", 97, 122, TextDefault("None")},
    {"Scale", 98, 5, FloatDefault(1.0)},
    {"Angle", 111, 7, FloatDefault(0.0)},
    {"OffsetU", 99, 5, FloatDefault(0.0)},
    {"OffsetV", 100, 5, FloatDefault(0.0)},
    {"Pattern", 102, 123, TextDefault("None")},
    {"MaxAngle", 105, 7, FloatDefault(1.5707963267948966)},
    {"Texture1", 108, 1012, NoDefault()},
    {"Mirror", 103, 124, TextDefault("None")},
    {"Scratches", 104, 125, TextDefault("None")},
    {"Anisotropy", 106, 5, FloatDefault(0.25)},
    {"Texture2", 109, 1012, NoDefault()},
    {"Orientation", 107, 7, FloatDefault(0.0)},
    {"Texture3", 110, 1012, NoDefault()},
    {"PriAmplitude", 112, 5, FloatDefault(1.0)},
    {"Texture4", 120, 1012, NoDefault()},
    {"PrimaryScale", 113, 5, FloatDefault(1.0)},
    {"Texture5", 121, 1012, NoDefault()},
    {"PrimaryLength", 114, 5, FloatDefault(1.0)},
    {"Texture6", 122, 1012, NoDefault()},
    {"PriAtt", 115, 5, FloatDefault(1.0)},
    {"Texture7", 123, 1012, NoDefault()},
    {"SecAmplitude", 128, 5, FloatDefault(1.0)},
    {"Texture8", 136, 1012, NoDefault()},
    {"SecScale", 129, 5, FloatDefault(1.0)},
    {"Texture9", 137, 1012, NoDefault()},
    {"SecLength", 130, 5, FloatDefault(1.0)},
    {"Texture10", 138, 1012, NoDefault()},
    {"SecAtt", 131, 5, FloatDefault(1.0)},
    {"Texture11", 139, 1012, NoDefault()},
};

// Textures follow the value they belong to here as well. Orientation to Highlights (208 to 211)
// have theirs 8 higher, at 216 to 219, while the four colours (232 to 235) have theirs 4 higher,
// at 236 to 239. The rows from Smoothing on have no texture.
const MapParamRow kRLClothParams[] = {
    {"Preset", 193, 126, TextDefault("BlueGabardineSuits")},
    {"Pattern", 194, 127, TextDefault("WoolGabardine")},
    {"Quality", 195, 128, TextDefault("Medium")},
    {"Orientation", 208, 7, FloatDefault(0.0)},
    {"Texture1", 216, 1012, NoDefault()},
    {"ScaleU", 209, 5, FloatDefault(1.0)},
    {"Texture2", 217, 1012, NoDefault()},
    {"ScaleV", 210, 5, FloatDefault(1.0)},
    {"Texture3", 218, 1012, NoDefault()},
    {"Highlights", 211, 5, FloatDefault(0.5)},
    {"Texture4", 219, 1012, NoDefault()},
    {"DiffuseWarp", 232, 12, VecDefault(0.084, 0.097, 0.127)},
    {"Texture5", 236, 1012, NoDefault()},
    {"DiffuseWeft", 233, 12, VecDefault(0.407, 0.398, 0.441)},
    {"Texture6", 237, 1012, NoDefault()},
    {"SpecularWarp", 234, 12, VecDefault(0.155, 0.177, 0.196)},
    {"Texture7", 238, 1012, NoDefault()},
    {"SpecularWeft", 235, 12, VecDefault(0.629, 0.629, 0.629)},
    {"Texture8", 239, 1012, NoDefault()},
    {"Smoothing", 196, 5, FloatDefault(0.0)},
    {"ScaUniform", 197, 3, FloatDefault(0.01)},
    {"ScaForward", 198, 3, FloatDefault(4.0)},
    {"NoiseStrength", 224, 5, FloatDefault(1.0)},
    {"NoiseScale", 225, 5, FloatDefault(0.3)},
    {"YarnNoiseWarp", 226, 5, FloatDefault(0.25)},
    {"YarnNoiseWeft", 227, 5, FloatDefault(0.5)},
    {"YarnNoiseScale", 228, 5, FloatDefault(0.1)},
};

// Strength, IOR, IOR2 and Absorption (149 to 152) have their textures 4 higher, at 153 to 156.
// Preset and Preset2 share the default "Custom" but use separate kinds, 130 and 131, so a change
// to the choices of one does not reach the other.
const MapParamRow kRLFresnelParams[] = {
    {"Fresnel", 145, 129, TextDefault("None")},
    {"Strength", 149, 5, FloatDefault(1.0)},
    {"Texture1", 153, 1012, NoDefault()},
    {"Preset", 146, 130, TextDefault("Custom")},
    {"IOR", 150, 3, FloatDefault(1.35)},
    {"Texture2", 154, 1012, NoDefault()},
    {"Preset2", 147, 131, TextDefault("Custom")},
    {"IOR2", 151, 3, FloatDefault(1.35)},
    {"Texture3", 155, 1012, NoDefault()},
    {"Absorption", 152, 3, FloatDefault(2.0)},
    {"Texture4", 156, 1012, NoDefault()},
    {"Invert", 148, 1, IntDefault(0)},
    {"Opaque", 157, 1, IntDefault(0)},
};

// Ids lie between 177 and 186, but 183 is missing because it is SeparatePass2, which sits directly
// in the RefLayer sets and not in this group.
const MapParamRow kRLSamplingParams[] = {
    {"SamSub", 186, 3, FloatDefault(4.0)},
    {"ClampSec", 180, 3, FloatDefault(8.0)},
    {"Cutoff", 181, 3, FloatDefault(0.001)},
    {"ExitColor", 182, 12, VecDefault(0.0, 0.0, 0.0)},
    {"DisteDim", 177, 1, IntDefault(0)},
    {"Distance", 178, 4, FloatDefault(1.0)},
    {"Falloff", 179, 3, FloatDefault(0.0)},
    {"DistColor", 185, 12, VecDefault(0.0, 0.0, 0.0)},
};

// Flat form of the layer: width, falloff, strength and bump rows stand directly in the set. From
// 1_7 on, the same rows with the same ids live in groups 1907 to 1913. The last six rows have id 0
// and a kind from 1901 to 1906, so each stands for a whole nested set and not for a single value.
const MapParamRow kRefLayerParams_1_6[] = {
    {"RefBlendMode", 20, 133, TextDefault("Normal")},
    {"Amount", 82, 5, FloatDefault(1.0)},
    {"Type", 16, 118, TextDefault("SpecularBlinnLegacy")},
    {"Attenuation", 17, 119, TextDefault("Average")},
    {"WidthRough", 32, 5, FloatDefault(0.0)},
    {"WRTexture", 40, 1012, NoDefault()},
    {"Falloff", 33, 5, FloatDefault(0.0)},
    {"FOTexture", 41, 1012, NoDefault()},
    {"InnerWidth", 34, 5, FloatDefault(0.0)},
    {"IWTexture", 42, 1012, NoDefault()},
    {"Roughness", 35, 5, FloatDefault(0.0)},
    {"RoTexture", 43, 1012, NoDefault()},
    {"RefStrength", 36, 5, FloatDefault(1.0)},
    {"RefTexture", 44, 1012, NoDefault()},
    {"RefColored", 18, 1, IntDefault(0)},
    {"SpeStrength", 37, 5, FloatDefault(0.2)},
    {"SpeTexture", 45, 1012, NoDefault()},
    {"SpeColored", 19, 1, IntDefault(0)},
    {"BuStrength", 48, 5, FloatDefault(1.0)},
    {"BuTexture", 58, 1012, NoDefault()},
    {"BuMode", 49, 120, TextDefault("Default")},
    {"BuCTexture", 59, 1012, NoDefault()},
    {"BuCStrength", 51, 5, FloatDefault(0.2)},
    {"BuMIPFalloff", 53, 1, IntDefault(1)},
    {"BuMethod", 50, 121, TextDefault("Tangent")},
    {"BuCStrength2", 52, 5, FloatDefault(1.0)},
    {"BuFlipXRed", 54, 1, IntDefault(0)},
    {"BuFlipYGreen", 55, 1, IntDefault(0)},
    {"BuFlipZBlue", 56, 1, IntDefault(0)},
    {"BuSwapYZYup", 57, 1, IntDefault(0)},
    {"SeparatePass2", 183, 1, IntDefault(0)},
    {"RLCo", 0, 1901, NoDefault()},
    {"RLMa", 0, 1902, NoDefault()},
    {"RLAn", 0, 1903, NoDefault()},
    {"RLCl", 0, 1904, NoDefault()},
    {"RLFr", 0, 1905, NoDefault()},
    {"RLSa", 0, 1906, NoDefault()},
};

// From 1_6 on, the State flag is kept here, apart from the layer's own values. Its default is 1,
// whereas the State row inside kRefLayerParams_1_5 defaults to 0. The kind's parent is RefLayer
// (1914).
const MapParamRow kRefLayerTParams[] = {
    {"State", 0, 1, IntDefault(1)},
};

// Ties a layer (1914) to its State holder (1915). Since 1914 has a different row in 1_6 than from
// 1_7 on, this one set leads to the flat layer in 1_6 and to the split one later.
const MapParamRow kRLSParams[] = {
    {"RefLayer", 0, 1914, NoDefault()},
    {"RefLayerT", 0, 1915, NoDefault()},
};

// All ids are 0, so these rows can be told apart by name alone. Interpolation is not a knot
// property here: up to 1_8 it belongs to the whole gradient, as Interpol in kGradientRGBParams.
const MapParamRow kGKRGBParams[] = {
    {"Color", 0, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
};

// Same as kGKRGBParams except for Color, which is a single float of kind 6 instead of a three-part
// value of kind 12. A change to the other three rows normally belongs in both sets.
const MapParamRow kGKGSParams[] = {
    {"Color", 0, 6, FloatDefault(0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
};

// Knots has kind 1001, the GKRGB row. That kind has one row up to 1_8 and another in 1_9, so this
// set and its knot set have to carry the same versions.
const MapParamRow kGradientRGBParams[] = {
    {"Interpol", 1000, 102, TextDefault("SmoothKnot")},
    {"Knots", 0, 1001, NoDefault()},
};

// Differs from kGradientRGBParams in the knot kind alone: 1002 (GKGS) in place of 1001.
const MapParamRow kGradientGSParams[] = {
    {"Interpol", 1000, 102, TextDefault("SmoothKnot")},
    {"Knots", 0, 1002, NoDefault()},
};

// Colour and alpha are held separately. The colour knots are inline with kind 1001, while Alpha is
// a complete GradientGS (1005) with its own Interpol and Knots, so the two can have different knot
// positions.
const MapParamRow kGradientRGBAParams[] = {
    {"Interpol", 1000, 102, TextDefault("SmoothKnot")},
    {"Knots", 0, 1001, NoDefault()},
    {"Alpha", 0, 1005, NoDefault()},
};

// PosX is kind 4 and PosY kind 3. That one kind is what separates this set from
// kSplineKnotFParams. The default tangents mirror each other: left (-1, 1), right (1, -1).
const MapParamRow kSplineKnotParams[] = {
    {"PosX", 0, 4, FloatDefault(0.0)},
    {"PosY", 0, 3, FloatDefault(0.0)},
    {"Interpol", 0, 134, TextDefault("Spline")},
    {"TangentLX", 0, 3, FloatDefault(-1.0)},
    {"TangentLY", 0, 3, FloatDefault(1.0)},
    {"TangentRX", 0, 3, FloatDefault(1.0)},
    {"TangentRY", 0, 3, FloatDefault(-1.0)},
};

// Points at knot kind 1007. kSplineStructFParams is the same single row pointing at 1052, so the
// two structures differ through their knots alone.
const MapParamRow kSplineStructParams[] = {
    {"Knots", 0, 1007, NoDefault()},
};

// Nested set reached through the ImgAlpha row of kBlendBaseShaderParams, which has kind 1010. Its
// small ids (1, 2, 6, 8) have a meaning inside that group and not on the shader itself.
const MapParamRow kImgAlphaParams[] = {
    {"InvImage", 1, 1, IntDefault(0)},
    {"UseAlpha", 2, 1, IntDefault(0)},
    {"InvAlpha", 6, 1, IntDefault(0)},
    {"AlpFrmRGB", 8, 1, IntDefault(0)},
};

// Base of SimpleShader and so of nearly all Sh kinds. Derived sets use the same numbers for rows
// of their own: 2000 is also Seed in kShChanLumParams, and 1002 is GlobalScale in kShNoiseParams.
// An id therefore identifies a row only together with its set.
const MapParamRow kBlendBaseShaderParams[] = {
    {"BlendMode", 2000, 103, TextDefault("Normal")},
    {"BlendStre", 2001, 5, FloatDefault(1.0)},
    {"ImgAlpha", 1002, 1010, NoDefault()},
};

// Kind 1012, the parent of most Sh kinds and the kind given to texture rows across these tables.
// By the parent column, a row of kind 1012 covers ShColor or ShNoise, but not ShFolder (parent
// 1011) or the effects (parent 2001).
const MapParamRow kSimpleShaderParams[] = {
    {"BlurOffset", 1001068, 5, FloatDefault(0.0)},
    {"BlurScale", 1001069, 5, FloatDefault(0.0)},
};

// Shaders has kind 1009, BaseShader, and not 1012. Both ordinary shaders (1012, 1011, 1009) and
// effects (2001, 1009) lead back to 1009 through their parents, so a layer can hold either.
const MapParamRow kShLayerParams[] = {
    {"Shaders", 0, 1009, NoDefault()},
};

// Same single row as kShLayerParams. The difference is in kShaders: ShFolder has parent 1011 and
// host id 0, so it lacks the blur rows of kSimpleShaderParams and has no host shader id.
const MapParamRow kShFolderParams[] = {
    {"Shaders", 0, 1009, NoDefault()},
};

// Brightness defaults to 1.0 here but to 0.0 in kShNoiseParams and kShFilterParams, though the
// kind is 5 in all three. Equal names do not mean equal defaults, so do not copy a row between
// sets by its name.
const MapParamRow kShColorParams[] = {
    {"Color", 1000, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 1001, 5, FloatDefault(1.0)},
};

// Octaves is a float of kind 3 here, while kEfDistortParams has an integer of kind 2 under the
// same name. Noise uses kind 106 and its counterpart there kind 108, although both default to
// "Noise".
const MapParamRow kShNoiseParams[] = {
    {"Color1", 1009, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Color2", 1010, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Seed", 1024, 2, IntDefault(665)},
    {"Noise", 1001, 106, TextDefault("Noise")},
    {"Octaves", 1007, 3, FloatDefault(5.0)},
    {"Space", 1022, 109, TextDefault("Texture")},
    {"GlobalScale", 1002, 5, FloatDefault(1.0)},
    {"RelativeScale", 1003, 10, VecDefault(1.0, 1.0, 1.0)},
    {"DetailAtt", 1006, 5, FloatDefault(1.0)},
    {"Delta", 1008, 5, FloatDefault(1.0)},
    {"Absolute", 1011, 1, IntDefault(0)},
    {"Cycles", 1012, 3, FloatDefault(0.0)},
    {"LowClip", 1013, 5, FloatDefault(0.0)},
    {"HighClip", 1014, 5, FloatDefault(1.0)},
    {"Brightness", 1015, 5, FloatDefault(0.0)},
    {"Contrast", 1016, 5, FloatDefault(0.0)},
};

// The IOR default, 1.33283, fits the default preset "Water", whose refractive index is about 1.33,
// so the two should change together. The gradient default is given by name and not as knots.
// Versions up to 1_5 have no default in that row.
const MapParamRow kShFresnelParams[] = {
    {"UseBump", 1001, 1, IntDefault(1)},
    {"Render", 1002, 112, TextDefault("FrontAndBack")},
    {"Gradient", 1003, 1004, TextDefault("FresnelGradient")},
    {"Physical", 1010, 1, IntDefault(0)},
    {"Preset", 1013, 135, TextDefault("Water")},
    {"IOR", 1011, 3, FloatDefault(1.33283)},
    {"Invert", 1012, 1, IntDefault(0)},
};

// Color is a whole gradient (1004) in spite of its name. Where a shader's Color row has kind 12,
// as in kShColorParams, it is one plain colour.
const MapParamRow kShRustParams[] = {
    {"Color", 1005, 1004, TextDefault("RustGRRGB")},
    {"Rust", 1002, 5, FloatDefault(0.4)},
    {"Frequency", 1004, 3, FloatDefault(1.0)},
};

// AlphaOnly, MirrorX and MirrorY have id 0 and yet are plain flags of kind 1. An id of 0 therefore
// does not always mean a nested set: look at the kind to tell the two cases apart.
const MapParamRow kShImageParams[] = {
    {"File", 1000, 13, TextDefault("")},
    {"Sampling", 1002, 104, TextDefault("MIP")},
    {"Exposure", 2010, 3, FloatDefault(0.0)},
    {"HDRGamma", 2011, 3, FloatDefault(1.0)},
    {"BlackPoint", 2013, 3, FloatDefault(0.0)},
    {"WhitePoint", 2014, 3, FloatDefault(1.0)},
    {"AlphaOnly", 0, 1, IntDefault(0)},
    {"MirrorX", 0, 1, IntDefault(0)},
    {"MirrorY", 0, 1, IntDefault(0)},
};

// The default gradient "GRGBBW" is shared with kShAOParams. Start and End are points of kind 11,
// two units apart along X. VecDefault serves kinds 8 to 12 alike, so the builder does not reveal
// which of them a row needs.
const MapParamRow kShGradientParams[] = {
    {"Gradient", 1007, 1004, TextDefault("GRGBBW")},
    {"Type", 1001, 110, TextDefault("2D_U")},
    {"Cycle", 1002, 1, IntDefault(1)},
    {"Start", 1003, 11, VecDefault(-1.0, 0.0, 0.0)},
    {"End", 1004, 11, VecDefault(1.0, 0.0, 0.0)},
    {"Radius", 1005, 4, FloatDefault(1.0)},
    {"Turbulence", 1011, 5, FloatDefault(0.0)},
    {"Octaves", 1012, 3, FloatDefault(5.0)},
    {"Scale", 1013, 5, FloatDefault(1.0)},
    {"Frequency", 1014, 3, FloatDefault(0.0)},
    {"Seed", 1017, 2, IntDefault(0)},
    {"Angle", 1016, 7, FloatDefault(0.0)},
    {"Absolute", 1015, 1, IntDefault(0)},
    {"Space", 1006, 111, TextDefault("Object")},
};

// Algorithm has kind 136, while DiffAlgorithm in kShLumasParams has 138, although both default to
// "Internal". Illum also differs: 0.8 here and 0.6 there.
const MapParamRow kShBackLightParams[] = {
    {"Algorithm", 1002, 136, TextDefault("Internal")},
    {"Color", 1001, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Illum", 1003, 5, FloatDefault(0.8)},
    {"Roughness", 1004, 5, FloatDefault(1.0)},
    {"ShadowInt", 1005, 5, FloatDefault(0.6)},
    {"Clip", 1007, 1, IntDefault(0)},
    {"Contrast", 1006, 5, FloatDefault(0.0)},
};

// Seed has id 2000, apart from the block 1008 to 1014 that holds the other rows. The rows are not
// in id order either, so take a free id from the whole list and not from the last row.
const MapParamRow kShChanLumParams[] = {
    {"Samples", 1008, 2, IntDefault(8)},
    {"InitialOffset", 1010, 4, FloatDefault(0.01)},
    {"SampleRadius", 1009, 4, FloatDefault(0.2)},
    {"SampleType", 1012, 137, TextDefault("Area")},
    {"Stochastic", 1013, 1, IntDefault(1)},
    {"Gaussian", 1011, 1, IntDefault(1)},
    {"Shadows", 1014, 1, IntDefault(1)},
    {"Seed", 2000, 2, IntDefault(100000)},
};

// Ids are built in blocks of 100: 10xx diffuse, 11xx to 13xx the three speculars, 14xx anisotropy.
// Within a specular the offset is fixed: Active 2, Color 3, Intensity 4, Size 5, Contrast 6, Glare
// 7, Falloff 8. Spec2Size is thus 1000 + 200 + 5 = 1205, and Spec3Size 1305.
const MapParamRow kShLumasParams[] = {
    {"DiffActive", 1002, 1, IntDefault(1)},
    {"DiffColor", 1003, 12, VecDefault(0.8, 0.8, 0.8)},
    {"DiffAlgorithm", 1004, 138, TextDefault("Internal")},
    {"DiffRoughness", 1005, 5, FloatDefault(1.0)},
    {"DiffIllum", 1006, 5, FloatDefault(0.6)},
    {"DiffContrast", 1007, 5, FloatDefault(0.0)},
    {"Spec1Active", 1102, 1, IntDefault(1)},
    {"Spec1Color", 1103, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Spec1Intensity", 1104, 5, FloatDefault(1.25)},
    {"Spec1Size", 1105, 5, FloatDefault(0.005)},
    {"Spec1Contrast", 1106, 5, FloatDefault(0.0)},
    {"Spec1Glare", 1107, 5, FloatDefault(2.0)},
    {"Spec1Falloff", 1108, 5, FloatDefault(1.0)},
    {"Spec2Active", 1202, 1, IntDefault(1)},
    {"Spec2Color", 1203, 12, VecDefault(0.5, 0.5, 0.5)},
    {"Spec2Intensity", 1204, 5, FloatDefault(0.5)},
    {"Spec2Size", 1205, 5, FloatDefault(0.05)},
    {"Spec2Contrast", 1206, 5, FloatDefault(0.0)},
    {"Spec2Glare", 1207, 5, FloatDefault(2.0)},
    {"Spec2Falloff", 1208, 5, FloatDefault(0.5)},
    {"Spec3Active", 1302, 1, IntDefault(1)},
    {"Spec3Color", 1303, 12, VecDefault(0.2, 0.2, 0.2)},
    {"Spec3Intensity", 1304, 5, FloatDefault(0.5)},
    {"Spec3Size", 1305, 5, FloatDefault(0.85)},
    {"Spec3Contrast", 1306, 5, FloatDefault(0.0)},
    {"Spec3Glare", 1307, 5, FloatDefault(0.75)},
    {"Spec3Falloff", 1308, 5, FloatDefault(0.5)},
    {"Anisotropy", 1402, 1, IntDefault(0)},
    {"Projection", 1403, 139, TextDefault("ShrinkWarp")},
    {"ProjScale", 1404, 5, FloatDefault(1.0)},
    {"RoughnessX", 1405, 5, FloatDefault(7.0)},
    {"RoughnessY", 1406, 5, FloatDefault(1.0)},
    {"RoughSpecular1", 1407, 1, IntDefault(1)},
    {"RoughSpecular2", 1408, 1, IntDefault(1)},
    {"RoughSpecular3", 1409, 1, IntDefault(1)},
    {"Amplitude", 1410, 5, FloatDefault(0.5)},
    {"Scale", 1411, 5, FloatDefault(0.5)},
    {"Length", 1412, 5, FloatDefault(5.0)},
    {"Attenuation", 1413, 5, FloatDefault(1.0)},
    {"AttenSpecular1", 1414, 1, IntDefault(1)},
    {"AttenSpecular2", 1415, 1, IntDefault(1)},
    {"AttenSpecular3", 1416, 1, IntDefault(1)},
};

// InvertDirection (1014) is the one row that kShAOParams_1_2_to_1_5 lacks. Other changes to this
// set have to be made there too if they also hold for the older versions.
const MapParamRow kShAOParams[] = {
    {"Gradient", 1010, 1004, TextDefault("GRGBBW")},
    {"MinRayLength", 1002, 4, FloatDefault(0.0)},
    {"MaxRayLength", 1003, 4, FloatDefault(1.0)},
    {"Dispersion", 1004, 5, FloatDefault(1.0)},
    {"Accuracy", 1009, 5, FloatDefault(0.5)},
    {"MinSamples", 1005, 2, IntDefault(10)},
    {"MaxSamples", 1006, 2, IntDefault(64)},
    {"Contrast", 1007, 5, FloatDefault(0.0)},
    {"UseSkyEnvironment", 1008, 1, IntDefault(0)},
    {"EvaluateTransp", 1011, 1, IntDefault(0)},
    {"SelfShadowingOnly", 1012, 1, IntDefault(0)},
    {"InvertDirection", 1014, 1, IntDefault(0)},
};

// Color1 is white and Color2 black, the reverse of kShNoiseParams, where Color1 is black. The two
// frequencies are separate kind 3 floats and not one vector.
const MapParamRow kShCheckerParams[] = {
    {"Color1", 1000, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Color2", 1001, 12, VecDefault(0.0, 0.0, 0.0)},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
};

// Frequency is a three-part value of kind 8, so it needs VecDefault. The same name in
// kShRustParams and kShMetalParams is a single float of kind 3.
const MapParamRow kShMarbleParams[] = {
    {"Color", 1006, 1004, TextDefault("MarbleColor")},
    {"Frequency", 1002, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Turbulence", 1003, 5, FloatDefault(1.0)},
};

// Its ids match those of Color and the first frequency in kShTurbulenceParams (1005 and 1002).
// That is no clash, because the rows belong to different host shaders, 5827 and 5806.
const MapParamRow kShMetalParams[] = {
    {"Color", 1005, 1004, TextDefault("MetalGRGB")},
    {"Frequency", 1002, 3, FloatDefault(1.0)},
};

// Color has a named default from 1_6 on and none before, which is the sole reason for
// kShTurbulenceParams_1_2_to_1_5. Octaves is a float (4.0), as in kShNoiseParams.
const MapParamRow kShTurbulenceParams[] = {
    {"Color", 1005, 1004, TextDefault("SimpleTurbulenceColor")},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
    {"Octaves", 1004, 3, FloatDefault(4.0)},
};

// Color is 1004 in the id column and 1004 in the kind column. The first is the parameter's id and
// the second the GradientRGB kind, so they agree by chance and are changed independently.
const MapParamRow kShSimpNoiseParams[] = {
    {"Color", 1004, 1004, TextDefault("SimpleNoiseColor")},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
};

// VFrequency defaults to 0.5 while the other frequencies default to 1.0. The older set has the
// same value, so it is not a slip of one copy.
const MapParamRow kShWaterParams[] = {
    {"Color", 1006, 1004, TextDefault("WaterColor")},
    {"UFrequency", 1000, 3, FloatDefault(1.0)},
    {"VFrequency", 1001, 3, FloatDefault(0.5)},
    {"TFrequency", 1002, 3, FloatDefault(1.0)},
    {"Wind", 1003, 3, FloatDefault(1.0)},
};

// Ids run from 10101 to 10113 without 10110, in an order unlike that of the rows. WavyRingsScale
// takes three parts (kind 10), whereas the other scales are single floats of kind 5.
const MapParamRow kShWoodParams[] = {
    {"Color", 10109, 1004, TextDefault("WoodGRGB")},
    {"Scale", 10101, 5, FloatDefault(1.0)},
    {"Stretch", 10108, 3, FloatDefault(20.0)},
    {"RingScale", 10103, 5, FloatDefault(0.05)},
    {"Grainy", 10106, 5, FloatDefault(0.3)},
    {"GrainScale", 10104, 5, FloatDefault(0.01)},
    {"Wavy", 10107, 5, FloatDefault(0.5)},
    {"WavyScale", 10102, 5, FloatDefault(0.5)},
    {"Shift", 10113, 3, FloatDefault(0.0)},
    {"AnnualRings", 10105, 1, IntDefault(0)},
    {"WavyRings", 10111, 5, FloatDefault(0.5)},
    {"WavyRingsScale", 10112, 10, VecDefault(0.5, 0.5, 0.5)},
};

// Three separate gradients, for stone, gap and smudge, have the defaults PaveBrown1, PaveBrown2
// and PaveBrown3. Their ids (10021, 10022, 10025) have the smudge amount and size at 10023 and
// 10024 between them.
const MapParamRow kShPavementParams[] = {
    {"Scale", 10001, 5, FloatDefault(1.0)},
    {"Seed", 10002, 2, IntDefault(333)},
    {"GapSize", 10011, 5, FloatDefault(0.08)},
    {"GapSoft", 10012, 5, FloatDefault(0.15)},
    {"Crookedness", 10013, 5, FloatDefault(0.0)},
    {"CrookScale", 10014, 5, FloatDefault(1.0)},
    {"StoneColor", 10021, 1004, TextDefault("PaveBrown1GRRGB")},
    {"RoughStruct", 10028, 5, FloatDefault(0.5)},
    {"FineStruct", 10029, 5, FloatDefault(0.15)},
    {"GapColor", 10022, 1004, TextDefault("PaveBrown2GRRGB")},
    {"GrainyGaps", 10026, 5, FloatDefault(0.3)},
    {"ContGrain", 10027, 1, IntDefault(0)},
    {"SmudgyColor", 10025, 1004, TextDefault("PaveBrown3GRRGB")},
    {"SmudgyEdges", 10023, 5, FloatDefault(0.8)},
    {"SmudgySize", 10024, 5, FloatDefault(0.45)},
};

// Seed (1017) exists from 1_5 on; kShTilesParams_1_2 has the remaining rows. Rotate is 1016 and
// Delta 1015, so the end of the list is not in id order.
const MapParamRow kShTilesParams[] = {
    {"GroutColor", 1001, 12, VecDefault(0.0, 0.0, 0.0)},
    {"TilesColor1", 1002, 12, VecDefault(0.5, 0.0, 0.0)},
    {"TilesColor2", 1003, 12, VecDefault(0.5, 0.5, 0.5)},
    {"TilesColor3", 1004, 12, VecDefault(0.0, 0.0, 0.5)},
    {"Pattern", 1005, 140, TextDefault("Squares")},
    {"GroutWidth", 1006, 5, FloatDefault(0.05)},
    {"BevelWidth", 1007, 5, FloatDefault(0.3)},
    {"SmoothBevel", 1008, 1, IntDefault(1)},
    {"RandomizeColor", 1009, 1, IntDefault(0)},
    {"Orientation", 1010, 141, TextDefault("U")},
    {"GlobalScale", 1011, 5, FloatDefault(1.0)},
    {"UScale", 1012, 5, FloatDefault(1.0)},
    {"VScale", 1013, 5, FloatDefault(1.0)},
    {"RadialScale", 1014, 5, FloatDefault(1.0)},
    {"Rotate", 1016, 7, FloatDefault(0.0)},
    {"Delta", 1015, 5, FloatDefault(1.0)},
    {"Seed", 1017, 2, IntDefault(665)},
};

// Ids run without a gap from 1500 to 1510 in row order, so 1511 is the next one unused within this
// set.
const MapParamRow kShSpectralParams[] = {
    {"Intensity", 1500, 5, FloatDefault(2.0)},
    {"Variation", 1501, 5, FloatDefault(1.0)},
    {"OutOfRange", 1502, 142, TextDefault("Stop")},
    {"Spectrum", 1503, 1004, TextDefault("SpectGRRGB")},
    {"UseCDeffect", 1504, 1, IntDefault(0)},
    {"Width", 1505, 5, FloatDefault(1.5)},
    {"Peak", 1506, 5, FloatDefault(1.0)},
    {"WFactor", 1507, 5, FloatDefault(1.0)},
    {"DiffIntens", 1508, 5, FloatDefault(0.3)},
    {"DiffVariat", 1509, 5, FloatDefault(0.5)},
    {"FrontSide", 1510, 143, TextDefault("ZX")},
};

// COMMOD (1006) is missing in 1_2, which has its own set. The rest, with the CloudGRRGB default,
// is the same in all versions.
const MapParamRow kShCloudParams[] = {
    {"Color", 1005, 1004, TextDefault("CloudGRRGB")},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
    {"COMMOD", 1006, 1, IntDefault(0)},
};

// Shares its default gradient FireGRRGB with kShFlameParams and kShSunburstParams. A new default
// for one of these shaders needs a different name here, not a change to what the name stands for.
const MapParamRow kShFireParams[] = {
    {"Color", 1004, 1004, TextDefault("FireGRRGB")},
    {"UFrequency", 1000, 3, FloatDefault(1.0)},
    {"VFrequency", 1001, 3, FloatDefault(1.0)},
    {"TFrequency", 1003, 3, FloatDefault(1.0)},
    {"Turbulence", 1002, 3, FloatDefault(1.0)},
};

// Much like kShFireParams but without the U and V frequencies, and with other ids: 1000 is
// Turbulence here and UFrequency there, 1001 is TFrequency here and VFrequency there. Rows cannot
// be copied between the two as they stand.
const MapParamRow kShFlameParams[] = {
    {"Color", 1002, 1004, TextDefault("FireGRRGB")},
    {"TFrequency", 1001, 3, FloatDefault(1.0)},
    {"Turbulence", 1000, 3, FloatDefault(1.0)},
};

// The Angle default is 2 pi, one full turn, so the value is in radians. SpiralArms is a float of
// kind 3 although it looks like a count, so its default has to stay a FloatDefault.
const MapParamRow kShGalaxyParams[] = {
    {"Color", 1003, 1004, TextDefault("GalaxyColor")},
    {"Angle", 1001, 7, FloatDefault(6.283185307179586)},
    {"SpiralArms", 1002, 3, FloatDefault(4.0)},
};

// Color (9120) and Shader (9121) are neighbours, a plain colour and a shader of kind 1012. Red,
// Green and Blue (9140 to 9142) come before PathLength (9143) by id but after it in the table.
const MapParamRow kShSSSParams[] = {
    {"Preset", 9200, 144, TextDefault("Custom")},
    {"Color", 9120, 12, VecDefault(0.8, 0.8, 0.8)},
    {"Strength", 9005, 5, FloatDefault(1.0)},
    {"Shader", 9121, 1012, NoDefault()},
    {"PathLength", 9143, 4, FloatDefault(0.1)},
    {"Red", 9140, 5, FloatDefault(1.0)},
    {"Green", 9141, 5, FloatDefault(1.0)},
    {"Blue", 9142, 5, FloatDefault(1.0)},
    {"SampleDensity", 9007, 5, FloatDefault(1.0)},
    {"Smoothing", 9008, 5, FloatDefault(0.0)},
    {"FresnelReflect", 9132, 5, FloatDefault(0.0)},
    {"Dithering", 9134, 5, FloatDefault(0.0)},
    {"IndexOfRefract", 9130, 3, FloatDefault(1.3)},
    {"Threshold", 9003, 3, FloatDefault(0.1)},
    {"FastEvaluation", 9135, 1, IntDefault(0)},
    {"GIContribution", 9302, 1, IntDefault(1)},
};

// Strength and Delta have kind 5 from 1_5 on but kind 3 in kShNormalParams_1_2, with the same ids
// and defaults. This difference in kind is why ShNormal has two rows.
const MapParamRow kShNormalParams[] = {
    {"Texture", 10001, 1012, NoDefault()},
    {"Strength", 10002, 5, FloatDefault(0.5)},
    {"Filter", 10003, 145, TextDefault("Condensed")},
    {"Invert", 10004, 1, IntDefault(0)},
    {"Delta", 10005, 5, FloatDefault(1.0)},
    {"ClampUV", 10006, 1, IntDefault(0)},
};

// Part of ShVariation, reached through its SM row by kind 1042. Seed is a float here (kind 3,
// 12345.0), while Seed in kShNoiseParams, kShTilesParams and others is an integer of kind 2, so
// the builders are not interchangeable.
const MapParamRow kSeedModeParams[] = {
    {"Seed", 1000, 3, FloatDefault(12345.0)},
    {"ObjVar", 1002, 146, TextDefault("Objects")},
    {"PolVar", 1003, 147, TextDefault("Disabled")},
    {"PolygonStep", 1006, 3, FloatDefault(1.0)},
    {"Probability", 1004, 5, FloatDefault(1.0)},
    {"GlobalMask", 1005, 1012, NoDefault()},
};

// TXT has kind 1009 and so admits any shader that leads back to BaseShader, unlike SecTex in
// kColVarParams with kind 1012. The three ids, 9050, 10050 and 1050, are far apart yet share the
// ending 50.
const MapParamRow kVASParams[] = {
    {"ACT", 9050, 1, IntDefault(1)},
    {"PRO", 10050, 5, FloatDefault(1.0)},
    {"TXT", 1050, 1009, NoDefault()},
};

// Middle step of a chain of kinds: ColVar holds VSH (1044), which holds VAS (1043). kShaders lists
// them in that order, innermost first.
const MapParamRow kVSHParams[] = {
    {"VAS", 0, 1043, NoDefault()},
};

// The three mode rows share the default "Normal" but have their own kinds, 148, 149 and 150.
// GraBle starts at 0.0 while SecTexBle and RandomColor start at 1.0, so the gradient has no weight
// until it is raised.
const MapParamRow kColVarParams[] = {
    {"VSH", 0, 1044, NoDefault()},
    {"SecTex", 30003, 1012, NoDefault()},
    {"SecTexBle", 30004, 5, FloatDefault(1.0)},
    {"SecTexMod", 30009, 148, TextDefault("Normal")},
    {"Gradient", 30005, 1004, TextDefault("VariationGradient")},
    {"GraBle", 30006, 5, FloatDefault(0.0)},
    {"GraMod", 30010, 149, TextDefault("Normal")},
    {"RandomColor", 30007, 5, FloatDefault(1.0)},
    {"RanColMod", 30011, 150, TextDefault("Normal")},
};

// Invert is a kind 5 float here, not the kind 1 flag that goes by this name in other sets. Its
// default is therefore FloatDefault(0.0), like the rows around it.
const MapParamRow kGradVarParams[] = {
    {"Contrast", 10001, 5, FloatDefault(0.0)},
    {"Gamma", 10002, 5, FloatDefault(0.0)},
    {"Invert", 10006, 5, FloatDefault(0.0)},
    {"Hue", 10003, 5, FloatDefault(0.0)},
    {"Saturation", 10004, 5, FloatDefault(0.0)},
    {"Lightness", 10005, 5, FloatDefault(0.0)},
};

// UVWScale defaults to 0, 0, 0, unlike the scales of kEfTransformParams, which start at 1. From
// 1_8 on, two more offsets continue this id range (40008 and 40009), but they stand on ShVariation
// itself and not in this group.
const MapParamRow kUVWVarParams[] = {
    {"UVWShift", 40001, 8, VecDefault(0.0, 0.0, 0.0)},
    {"UVWFlipX", 40004, 1, IntDefault(0)},
    {"UVWFlipY", 40005, 1, IntDefault(0)},
    {"UVWRotate", 40003, 5, FloatDefault(0.0)},
    {"UVWQuaRot", 40006, 151, TextDefault("0Degrees")},
    {"UVWScale", 40007, 8, VecDefault(0.0, 0.0, 0.0)},
};

// A group of a single flag with an id range of its own (50002), which keeps it clear of the other
// parts of ShVariation.
const MapParamRow kOptsParams[] = {
    {"ClampOne", 50002, 1, IntDefault(1)},
};

// Holds no values, just five nested sets: kinds 1042, 1045, 1046, 1047 and 1048, registered as
// SeedMode, ColVar, GradVar, UVWVar and Opts. Those kinds start at 1_6, as this shader does, so no
// version meets a part it does not know.
const MapParamRow kShVariationParams[] = {
    {"SM", 0, 1042, NoDefault()},
    {"CV", 0, 1045, NoDefault()},
    {"GV", 0, 1046, NoDefault()},
    {"UV", 0, 1047, NoDefault()},
    {"O", 0, 1048, NoDefault()},
};

// Texture (1001) stands with Color and its MixStrength, and Texture2 (1011) with Variationnm
// (1010). By their names, thickness and variation are in nanometres, so the default of 500.0 has
// to stay in that unit.
const MapParamRow kShThinfilmParams[] = {
    {"Color", 1000, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Texture", 1001, 1012, NoDefault()},
    {"MixStrength", 1002, 5, FloatDefault(1.0)},
    {"Thicknessnm", 1012, 3, FloatDefault(500.0)},
    {"Variationnm", 1010, 3, FloatDefault(0.0)},
    {"Texture2", 1011, 1012, NoDefault()},
    {"IORPreset", 2000, 152, TextDefault("Custom")},
    {"IOR", 1013, 3, FloatDefault(1.5)},
    {"SpeSam", 1014, 2, IntDefault(10)},
};

// The default gradient ColorizerGRRGB is also the default of kShFalloffParams. EfColorize offers
// similar inputs through kEfColorizeParams, but with other ids, another input kind (168 instead of
// 153) and no default gradient.
const MapParamRow kShColorizerParams[] = {
    {"Input", 1001, 153, TextDefault("Luminance")},
    {"Cycle", 1004, 1, IntDefault(0)},
    {"Texture", 1002, 1012, NoDefault()},
    {"Gradient", 1003, 1004, TextDefault("ColorizerGRRGB")},
};

// Equals kSplineKnotParams but for PosX, which is kind 3 instead of 4. Knots of kind 1052 are the
// ones that the curves in kGradCurvesParams lead to.
const MapParamRow kSplineKnotFParams[] = {
    {"PosX", 0, 3, FloatDefault(0.0)},
    {"PosY", 0, 3, FloatDefault(0.0)},
    {"Interpol", 0, 134, TextDefault("Spline")},
    {"TangentLX", 0, 3, FloatDefault(-1.0)},
    {"TangentLY", 0, 3, FloatDefault(1.0)},
    {"TangentRX", 0, 3, FloatDefault(1.0)},
    {"TangentRY", 0, 3, FloatDefault(-1.0)},
};

// Link between a curve and its knots: a row of kind 1053 leads here, and Knots leads on to 1052.
// It starts at 1_5, the first version whose filter has curves.
const MapParamRow kSplineStructFParams[] = {
    {"Knots", 0, 1052, NoDefault()},
};

// Used inside ShFilter from 1_6 on. Enabled (10006) has the highest id but comes first; 1_5 has
// the curves without this switch. The four curves are separate structures of kind 1053.
const MapParamRow kGradCurvesParams[] = {
    {"Enabled", 10006, 1, IntDefault(0)},
    {"Intensity", 10001, 5, FloatDefault(1.0)},
    {"RGB", 10002, 1053, NoDefault()},
    {"Red", 10003, 1053, NoDefault()},
    {"Green", 10004, 1053, NoDefault()},
    {"Blue", 10005, 1053, NoDefault()},
};

// GradCurves has id 0 and kind 1054. That kind has one row for 1_5 and another from 1_6 on, so
// this set serves all versions from 1_5 although the curve group changes beneath it.
const MapParamRow kShFilterParams[] = {
    {"Texture", 1001, 1012, NoDefault()},
    {"HUE", 1002, 7, FloatDefault(0.0)},
    {"Saturation", 1003, 5, FloatDefault(0.0)},
    {"Lightness", 1004, 5, FloatDefault(0.0)},
    {"Colorize", 1005, 1, IntDefault(0)},
    {"Brightness", 1006, 5, FloatDefault(0.0)},
    {"Contrast", 1007, 5, FloatDefault(0.0)},
    {"Gamma", 1011, 3, FloatDefault(1.0)},
    {"Clip", 1010, 1, IntDefault(0)},
    {"LowClip", 1008, 5, FloatDefault(0.0)},
    {"HighClip", 1009, 5, FloatDefault(1.0)},
    {"GradCurves", 0, 1054, NoDefault()},
};

// BlendTxt, MaskTxt and BaseTxt are three separate shader links of kind 1012. UseMask defaults to
// 0, so a mask linked in MaskTxt has its switch off until that is set. Mode (154) is a different
// kind from BlendMode (103) on the base shader.
const MapParamRow kShFusionParams[] = {
    {"Mode", 1001, 154, TextDefault("Normal")},
    {"Blend", 1002, 5, FloatDefault(1.0)},
    {"UseMask", 1003, 1, IntDefault(0)},
    {"InvMask", 1004, 1, IntDefault(0)},
    {"InvOutput", 1005, 1, IntDefault(0)},
    {"BlendTxt", 1006, 1012, NoDefault()},
    {"MaskTxt", 1007, 1012, NoDefault()},
    {"BaseTxt", 1008, 1012, NoDefault()},
};

// Filter has kind 5 here and kind 3 in 1_2. The defaults, 5 levels and 0.1, equal those of the
// effect in kEfPosterizeParams, where the rows are called Level and Width.
const MapParamRow kShPosterParams[] = {
    {"Texture", 1001, 1012, NoDefault()},
    {"Levels", 1002, 2, IntDefault(5)},
    {"Filter", 1003, 5, FloatDefault(0.1)},
};

// Texture and Distorter are both kind 1012 but have separate ids (1008 and 1009), so swapping the
// rows' ids would exchange their roles. X, Y and Z are three single floats and not a vector.
const MapParamRow kShDistortParams[] = {
    {"Type", 1001, 155, TextDefault("Directional")},
    {"Wrap", 1010, 156, TextDefault("Cycle")},
    {"Amount", 1002, 5, FloatDefault(1.0)},
    {"X", 1003, 5, FloatDefault(0.1)},
    {"Y", 1004, 5, FloatDefault(0.1)},
    {"Z", 1005, 5, FloatDefault(0.1)},
    {"Delta", 1006, 5, FloatDefault(1.0)},
    {"Step", 1007, 5, FloatDefault(1.0)},
    {"Texture", 1008, 1012, NoDefault()},
    {"Distorter", 1009, 1012, NoDefault()},
};

// The default Direction is the Y axis, (0, 1, 0). It is kind 8, as is Frequency in
// kShMarbleParams, while points such as Start in kShGradientParams are kind 11.
const MapParamRow kShFalloffParams[] = {
    {"Direction", 1001, 8, VecDefault(0.0, 1.0, 0.0)},
    {"Space", 1002, 157, TextDefault("Object")},
    {"UseBump", 1003, 1, IntDefault(1)},
    {"Gradient", 1004, 1004, TextDefault("ColorizerGRRGB")},
};

// Position, Size and Rotation are all built with VecDefault and yet have three kinds: 11, 10 and
// 9. Size starts at 1 in each part, and the other two at 0.
const MapParamRow kShProjectorParams[] = {
    {"Texture", 1001, 1012, NoDefault()},
    {"Projection", 1002, 158, TextDefault("Spherical")},
    {"OffsetX", 1003, 5, FloatDefault(0.0)},
    {"OffsetY", 1004, 5, FloatDefault(0.0)},
    {"LengthX", 1005, 5, FloatDefault(1.0)},
    {"LengthY", 1006, 5, FloatDefault(1.0)},
    {"Tile", 1009, 1, IntDefault(1)},
    {"Seamless", 1010, 1, IntDefault(0)},
    {"Position", 1011, 11, VecDefault(0.0, 0.0, 0.0)},
    {"Size", 1012, 10, VecDefault(1.0, 1.0, 1.0)},
    {"Rotation", 1013, 9, VecDefault(0.0, 0.0, 0.0)},
};

// TilesU and TilesV are floats of kind 3 with 10.0 as default, so fractional tile counts fit the
// kind.
const MapParamRow kShPixelParams[] = {
    {"Texture", 1000, 1012, NoDefault()},
    {"Smooth", 1001, 1, IntDefault(0)},
    {"TilesU", 1002, 3, FloatDefault(10.0)},
    {"TilesV", 1003, 3, FloatDefault(10.0)},
};

// Detail of BrickTexture (10061), whose id comes just before this block of 10062 to 10067. The
// brick set and its nested sets share one range of ids without overlap, so a new id has to be free
// in all of them.
const MapParamRow kBrTexDetParams[] = {
    {"Offset", 10062, 5, FloatDefault(0.05)},
    {"Scale", 10063, 5, FloatDefault(1.0)},
    {"Flip", 10066, 1, IntDefault(0)},
    {"Opacity", 10064, 5, FloatDefault(1.0)},
    {"BlendMode", 10065, 159, TextDefault("Normal")},
    {"Random", 10067, 1, IntDefault(0)},
};

// Copy of kBrTexDetParams with every id raised by 10: Offset 10062 becomes 10072 and Random 10067
// becomes 10077. The blend mode kind, 159, is shared, so a new mode in it reaches both sets and
// kGapTexDetParams.
const MapParamRow kAltTexDetParams[] = {
    {"Offset", 10072, 5, FloatDefault(0.05)},
    {"Scale", 10073, 5, FloatDefault(1.0)},
    {"Flip", 10076, 1, IntDefault(0)},
    {"Opacity", 10074, 5, FloatDefault(1.0)},
    {"BlendMode", 10075, 159, TextDefault("Normal")},
    {"Random", 10077, 1, IntDefault(0)},
};

// Not a plain shift of the two sets above it. Offset and Random are absent and the ids close up:
// Scale is 10082, where a shift by 20 from 10063 would give 10083, which is Opacity here.
const MapParamRow kGapTexDetParams[] = {
    {"Scale", 10082, 5, FloatDefault(1.0)},
    {"Flip", 10085, 1, IntDefault(0)},
    {"Opacity", 10083, 5, FloatDefault(1.0)},
    {"BlendMode", 10084, 159, TextDefault("Normal")},
};

// Gaps in these ids are taken by rows of the brick set itself: 10095 is DirtRain and 10098
// DirtRainSampl. The main dirt texture is 10091 and DirtColText 10101, just outside the block.
const MapParamRow kDirtTexDetParams[] = {
    {"Shift", 10096, 10, VecDefault(0.0, 0.0, 0.0)},
    {"Scale", 10097, 5, FloatDefault(1.0)},
    {"Flip", 10099, 1, IntDefault(0)},
    {"Mul", 10100, 1, IntDefault(0)},
    {"Inv", 10094, 1, IntDefault(0)},
    {"AlphaCont", 10092, 5, FloatDefault(1.0)},
    {"AlphaBias", 10093, 5, FloatDefault(1.0)},
};

// Reached through DisplMode in kShBrickParams. Kind and row both start at 1_5, which is why 1_2
// needs a brick set without DisplMode. State is 0 by default, so the group is off unless set.
const MapParamRow kBrDisModeParams[] = {
    {"State", 10201, 1, IntDefault(0)},
    {"HeightVar", 10202, 5, FloatDefault(0.75)},
    {"SlopeInt", 10203, 5, FloatDefault(0.75)},
    {"SlopeDir", 10204, 160, TextDefault("Random")},
    {"Seed", 10205, 2, IntDefault(555)},
};

// Rows with id 0 are nested sets, kinds 1062 to 1066, and come after the texture or option they
// refine. Their rows use ids of the same range, for example 10062 to 10067 for BrickTextureDet.
// The two dirt blend defaults are negative (-0.5), so this kind 5 is not limited to 0 to 1.
const MapParamRow kShBrickParams[] = {
    {"Scale", 10001, 5, FloatDefault(0.25)},
    {"Width", 10002, 5, FloatDefault(0.5)},
    {"Height", 10003, 5, FloatDefault(0.25)},
    {"Shift", 10004, 5, FloatDefault(0.5)},
    {"ResetNth", 10005, 2, IntDefault(0)},
    {"HalfWNth", 10006, 2, IntDefault(0)},
    {"HalfShift", 10007, 5, FloatDefault(0.5)},
    {"Balance", 10032, 1, IntDefault(1)},
    {"DisplMode", 0, 1066, NoDefault()},
    {"BrickColor", 10021, 1004, TextDefault("Brick1GRRGB")},
    {"BrickTexture", 10061, 1012, NoDefault()},
    {"BrickTextureDet", 0, 1062, NoDefault()},
    {"AltBrickCol", 10022, 1004, TextDefault("Brick2GRRGB")},
    {"AltBrickText", 10071, 1012, NoDefault()},
    {"AltBrickTextDet", 0, 1063, NoDefault()},
    {"AltColNthRow", 10030, 2, IntDefault(7)},
    {"AltColNthCol", 10031, 2, IntDefault(0)},
    {"BrickNoiseScale", 10024, 5, FloatDefault(0.5)},
    {"BrickDetail", 10027, 5, FloatDefault(0.025)},
    {"BrickDetScale", 10028, 5, FloatDefault(0.75)},
    {"GapColor", 10023, 1004, TextDefault("Brick3GRRGB")},
    {"GapTexture", 10081, 1012, NoDefault()},
    {"GapTextureDet", 0, 1064, NoDefault()},
    {"GapNoiseScale", 10025, 5, FloatDefault(0.005)},
    {"GapSize", 10011, 5, FloatDefault(0.025)},
    {"GapDepth", 10012, 5, FloatDefault(0.05)},
    {"GapGroove", 10015, 5, FloatDefault(0.2)},
    {"GapSizeVar", 10014, 5, FloatDefault(0.9)},
    {"GapSizeVarScale", 10013, 5, FloatDefault(0.25)},
    {"EnableDirt", 10041, 1, IntDefault(0)},
    {"EnableBrickDirt", 10042, 1, IntDefault(1)},
    {"EnableGapDirt", 10043, 1, IntDefault(1)},
    {"DirtOpacity", 10053, 5, FloatDefault(1.0)},
    {"DirtBrickBlend", 10052, 5, FloatDefault(-0.5)},
    {"DirtGapBlend", 10044, 5, FloatDefault(-0.5)},
    {"DirtColor", 10045, 1006, TextDefault("BrickDirtRGBA")},
    {"DirtColScale", 10047, 5, FloatDefault(1.0)},
    {"DirtShift", 10050, 10, VecDefault(0.0, 0.0, 0.0)},
    {"DirtOpScale", 10049, 5, FloatDefault(1.0)},
    {"DirtOctaves", 10051, 3, FloatDefault(8.0)},
    {"DirtTexture", 10091, 1012, NoDefault()},
    {"DirtColText", 10101, 1012, NoDefault()},
    {"DirtColTextDet", 0, 1065, NoDefault()},
    {"DirtRain", 10095, 5, FloatDefault(0.0)},
    {"DirtRainSampl", 10098, 2, IntDefault(8)},
    {"DirtBlurColor", 10102, 1, IntDefault(1)},
};

// Rotation is a plain kind 3 float starting at 1.0, unlike the kind 7 angle of the same name in
// kShVenusParams.
const MapParamRow kShCycloneParams[] = {
    {"Color", 1005, 1004, TextDefault("CycloneColor")},
    {"Frequency", 1002, 3, FloatDefault(1.0)},
    {"Rotation", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

// The three levels at the top are colours of kind 12 in spite of their names, while Level at the
// end is the one numeric value, of kind 5.
const MapParamRow kShEarthParams[] = {
    {"SeaLevel", 1000, 12, VecDefault(0.0, 0.5, 1.0)},
    {"LandLevel", 1001, 12, VecDefault(0.0, 0.5, 0.0)},
    {"MountainLevel", 1002, 12, VecDefault(0.75, 0.75, 0.75)},
    {"Frequency", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

// Its gradient default is the same FireGRRGB as for fire and flame, but the frequencies have their
// own names (RFreq, AFreq, TFreq). A lookup by the names used in kShFireParams would not find
// them.
const MapParamRow kShSunburstParams[] = {
    {"Color", 1006, 1004, TextDefault("FireGRRGB")},
    {"RFreq", 1000, 3, FloatDefault(1.0)},
    {"AFreq", 1001, 3, FloatDefault(1.0)},
    {"TFreq", 1003, 3, FloatDefault(1.0)},
    {"Turbulence", 1002, 3, FloatDefault(1.0)},
    {"Radius", 1004, 5, FloatDefault(0.5)},
    {"Height", 1005, 5, FloatDefault(0.5)},
};

// The Rotation default is pi/6, that is 30 degrees, held in radians like the other kind 7 values.
// Frequency is a vector of kind 8.
const MapParamRow kShVenusParams[] = {
    {"Color", 1004, 1004, TextDefault("VenusColor")},
    {"Frequency", 1002, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Rotation", 1003, 7, FloatDefault(0.5235987755982988)},
};

// A single choice of kind 161; its default "Saturn" is stored as text and not as a number.
const MapParamRow kShPlanetParams[] = {
    {"Type", 1000, 161, TextDefault("Saturn")},
};

// Plain colours of kind 12 and no gradient. As in kShCheckerParams, the first is white and the
// second black.
const MapParamRow kShNormalDirParams[] = {
    {"Color1", 1001, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Color2", 1002, 12, VecDefault(0.0, 0.0, 0.0)},
};

// Shadow, Diffuse and Specular are colour gradients (1004), but Illumination is a greyscale one
// (1005), which is why its default is Cel1GRGS and not Cel1GRRGB. Exchanging the two names would
// pair a default with the wrong gradient kind.
const MapParamRow kShCelParams[] = {
    {"Shadow", 10000, 1004, TextDefault("Cel1GRRGB")},
    {"Diffuse", 10001, 1004, TextDefault("Cel2GRRGB")},
    {"Specular", 10002, 1004, TextDefault("Cel3GRRGB")},
    {"Illumination", 10009, 1005, TextDefault("Cel1GRGS")},
    {"UseBump", 10008, 1, IntDefault(0)},
    {"UseBackface", 10017, 1, IntDefault(0)},
    {"UseCamera", 10003, 1, IntDefault(1)},
    {"UseLights", 10004, 1, IntDefault(0)},
    {"UseSpecular", 10010, 1, IntDefault(0)},
    {"UseIllum", 10005, 1, IntDefault(0)},
    {"UseLightColor", 10011, 1, IntDefault(0)},
    {"UseShadows", 10006, 1, IntDefault(0)},
    {"ShadowType", 10014, 162, TextDefault("Multiply")},
    {"ShadowMode", 10015, 163, TextDefault("Normal")},
    {"InvertSha", 10016, 1, IntDefault(0)},
};

// The four shading gradients and the Use flags for camera, lights, specular, illumination and
// shadows have the same ids as in kShCelParams. Beyond those the numbers part: 10011 is GapColor
// here and UseLightColor there. All four gradients are greyscale (1005).
const MapParamRow kShSpotParams[] = {
    {"Shape", 10016, 164, TextDefault("Circle")},
    {"Texture", 10017, 1012, NoDefault()},
    {"GapColor", 10011, 12, VecDefault(1.0, 1.0, 1.0)},
    {"SpotColor", 10012, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Scale", 10013, 5, FloatDefault(1.0)},
    {"U", 10014, 5, FloatDefault(1.0)},
    {"V", 10015, 5, FloatDefault(1.0)},
    {"Rotate", 10018, 7, FloatDefault(0.0)},
    {"Shadow", 10000, 1005, TextDefault("SpotShadow")},
    {"Diffuse", 10001, 1005, TextDefault("SpotDiffuse")},
    {"Specular", 10002, 1005, TextDefault("SpotSpecular")},
    {"Illumination", 10009, 1005, TextDefault("SpotIllumination")},
    {"UseCamera", 10003, 1, IntDefault(1)},
    {"UseLights", 10004, 1, IntDefault(0)},
    {"UseSpecular", 10010, 1, IntDefault(0)},
    {"UseIllum", 10005, 1, IntDefault(0)},
    {"UseShadows", 10006, 1, IntDefault(0)},
};

// The shadow and backface textures are separate links, each with a flag (10008 and 10010) whose id
// comes just before that of its texture (10009 and 10011). Both flags are 0 by default.
const MapParamRow kShArtParams[] = {
    {"Texture", 10004, 1012, NoDefault()},
    {"UseBump", 10000, 1, IntDefault(0)},
    {"Space", 10006, 165, TextDefault("World")},
    {"Scale", 10001, 5, FloatDefault(1.0)},
    {"Rotate", 10005, 7, FloatDefault(0.0)},
    {"ScaleU", 10002, 5, FloatDefault(1.0)},
    {"ScaleV", 10003, 5, FloatDefault(1.0)},
    {"UseShadows", 10008, 1, IntDefault(0)},
    {"ShadowText", 10009, 1012, NoDefault()},
    {"UseBackface", 10010, 1, IntDefault(0)},
    {"BackfaceText", 10011, 1012, NoDefault()},
};

// Scale, spacing and scatter are held per axis, with a separate Var row for each spacing and
// scale. CrossRotation starts at pi/2, so crossing strokes stand at a right angle to the first
// ones. The flag is UseShadow, in the singular, where kShSpotParams has UseShadows.
const MapParamRow kShHatchParams[] = {
    {"Texture", 10004, 1012, NoDefault()},
    {"TileUV", 10041, 1, IntDefault(0)},
    {"Rotational", 10042, 1, IntDefault(0)},
    {"Scale", 10001, 5, FloatDefault(1.0)},
    {"RotateUV", 10005, 7, FloatDefault(0.0)},
    {"OffsetU", 10021, 5, FloatDefault(0.0)},
    {"OffsetV", 10022, 5, FloatDefault(0.0)},
    {"Density", 10006, 5, FloatDefault(0.6)},
    {"DensityU", 10007, 5, FloatDefault(1.0)},
    {"DensityV", 10008, 5, FloatDefault(1.0)},
    {"ScatterU", 10009, 5, FloatDefault(0.1)},
    {"ScatterV", 10010, 5, FloatDefault(0.1)},
    {"SpacingU", 10011, 5, FloatDefault(0.0)},
    {"SpacingUVar", 10012, 5, FloatDefault(0.0)},
    {"SpacingV", 10013, 5, FloatDefault(0.0)},
    {"SpacingVVar", 10014, 5, FloatDefault(0.0)},
    {"ScaleU", 10002, 5, FloatDefault(1.0)},
    {"ScaleUVar", 10015, 5, FloatDefault(0.1)},
    {"ScaleV", 10003, 5, FloatDefault(1.0)},
    {"ScaleVVar", 10016, 5, FloatDefault(0.0)},
    {"Rotate", 10020, 7, FloatDefault(0.0)},
    {"Crosses", 10018, 1, IntDefault(0)},
    {"CrossRotation", 10019, 7, FloatDefault(1.5707963267948966)},
    {"DarkStrokeCol", 10025, 12, VecDefault(0.0, 0.0, 0.0)},
    {"LightStrokeCol", 10036, 12, VecDefault(1.0, 1.0, 1.0)},
    {"BackgroundCol", 10026, 12, VecDefault(1.0, 1.0, 1.0)},
    {"ShowDStrokes", 10037, 1, IntDefault(1)},
    {"ShowLStrokes", 10038, 1, IntDefault(0)},
    {"ShadeLevels", 10023, 2, IntDefault(1)},
    {"Threshold", 10024, 5, FloatDefault(0.8)},
    {"Shadow", 10027, 1005, TextDefault("HatchShadow")},
    {"Diffuse", 10028, 1005, TextDefault("HatchDiffuse")},
    {"Specular", 10029, 1005, TextDefault("HatchSpecular")},
    {"Illumination", 10030, 1005, TextDefault("HatchIllumination")},
    {"UseBump", 10000, 1, IntDefault(0)},
    {"UseCamera", 10031, 1, IntDefault(0)},
    {"UseLights", 10032, 1, IntDefault(0)},
    {"UseSpecular", 10033, 1, IntDefault(0)},
    {"UseIllum", 10034, 1, IntDefault(0)},
    {"UseShadow", 10035, 1, IntDefault(0)},
    {"ModContrast", 10040, 1, IntDefault(0)},
};

// IntShader (10008) and Strength (10007) form a pair listed in the reverse of id order. Smoothness
// is a whole number of kind 2, 16 by default, and not a fraction like Intensity.
const MapParamRow kShWeathParams[] = {
    {"Texture", 10001, 1012, NoDefault()},
    {"Direction", 10004, 166, TextDefault("PlusU")},
    {"Intensity", 10002, 5, FloatDefault(0.2)},
    {"Smoothness", 10003, 2, IntDefault(16)},
    {"Weighting", 10005, 167, TextDefault("None")},
    {"Clamp", 10006, 1, IntDefault(0)},
    {"IntShader", 10008, 1012, NoDefault()},
    {"Strength", 10007, 5, FloatDefault(1.0)},
};

// Ids start again at 2000 in each effect, so they have a meaning only within one kind. Effects
// derive from EffectsBaseShader and BaseShader, which have no parameters, so BlendMode, also 2000,
// is not in their chain.
const MapParamRow kEfBCGParams[] = {
    {"Brightness", 2000, 5, FloatDefault(0.0)},
    {"Contrast", 2001, 5, FloatDefault(0.0)},
    {"Gamma", 2002, 3, FloatDefault(1.0)},
};

// Hue is a plain kind 3 float up to 1_8 and becomes kind 7 in 1_9. Saturation, Lightness and
// Colorize stay the same, so changes to them belong in both sets.
const MapParamRow kEfHSLParams[] = {
    {"Hue", 2000, 3, FloatDefault(0.0)},
    {"Saturation", 2001, 5, FloatDefault(0.0)},
    {"Lightness", 2002, 5, FloatDefault(0.0)},
    {"Colorize", 2003, 1, IntDefault(0)},
};

// Level is an integer and Width a kind 5 float, with the same defaults, 5 and 0.1, as the shader
// form in kShPosterParams.
const MapParamRow kEfPosterizeParams[] = {
    {"Level", 2000, 2, IntDefault(5)},
    {"Width", 2001, 5, FloatDefault(0.1)},
};

// Id 2002 is skipped: Cycle is 2003. Gradient has no default in any version, unlike its
// counterpart in kShColorizerParams.
const MapParamRow kEfColorizeParams[] = {
    {"Input", 2000, 168, TextDefault("Luminance")},
    {"Gradient", 2001, 1004, NoDefault()},
    {"Cycle", 2003, 1, IntDefault(0)},
};

// Has the same rows as kEfClipParams. The two effects are kept apart by their kinds, 2006 and
// 2007, and by their host ids, 7 and 8.
const MapParamRow kEfClampParams[] = {
    {"LowClip ", 2000, 5, FloatDefault(0.0)},
    {"HighClip", 2001, 5, FloatDefault(1.0)},
};

// Kept as a set of its own, so a row added for one of the two effects does not appear in the
// other.
const MapParamRow kEfClipParams[] = {
    {"LowClip ", 2000, 5, FloatDefault(0.0)},
    {"HighClip", 2001, 5, FloatDefault(1.0)},
};

// The defaults amount to no change: angle 0, no mirroring or flipping, scale 1, move 0. Scale and
// Move share kind 8, so only the default shows that one is a factor and the other an offset.
const MapParamRow kEfTransformParams[] = {
    {"Angle", 2000, 7, FloatDefault(0.0)},
    {"Mirror", 2001, 1, IntDefault(0)},
    {"Flip", 2002, 1, IntDefault(0)},
    {"Scale", 2003, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Move", 2004, 8, VecDefault(0.0, 0.0, 0.0)},
};

// Octaves and Strength look like their namesakes in the noise shader but have their own kinds and
// ids. Wrap uses kind 169 with "Seamless", while kShDistortParams has kind 156 with "Cycle".
const MapParamRow kEfDistortParams[] = {
    {"Noise", 2000, 108, TextDefault("Noise")},
    {"Strength", 2001, 5, FloatDefault(0.1)},
    {"Octaves", 2002, 2, IntDefault(5)},
    {"TimeScale", 2003, 5, FloatDefault(1.0)},
    {"NoiseScale", 2004, 5, FloatDefault(1.0)},
    {"3D", 2005, 1, IntDefault(0)},
    {"Wrap", 2006, 169, TextDefault("Seamless")},
};

// First of the seven groups that the layer is split into from 1_7 on. The ids stay those of the
// flat layer, so 32 means the same value in 1_6 and in 1_7; just the path to it changes. The
// texture id is the value's plus 8.
const MapParamRow kRLWRSParams[] = {
    {"WidthRough", 32, 5, FloatDefault(0.0)},
    {"WRTexture", 40, 1012, NoDefault()},
};

// Falloff 33 and its texture 33 + 8 = 41. Reached through the RLFO row of kRefLayerParams by kind
// 1908.
const MapParamRow kRLFOSParams[] = {
    {"Falloff", 33, 5, FloatDefault(0.0)},
    {"FOTexture", 41, 1012, NoDefault()},
};

// Inner width 34 with its texture at 42. Reached by kind 1909 through the RLIW row.
const MapParamRow kRLIWSParams[] = {
    {"InnerWidth", 34, 5, FloatDefault(0.0)},
    {"IWTexture", 42, 1012, NoDefault()},
};

// Roughness 35 with its texture at 43. Reached by kind 1910 through the RLRO row.
const MapParamRow kRLROSParams[] = {
    {"Roughness", 35, 5, FloatDefault(0.0)},
    {"RoTexture", 43, 1012, NoDefault()},
};

// The colour flag does not follow the rule of adding 8: RefColored is 18, in the low block with
// Type (16) and Attenuation (17), while strength and texture are 36 and 44.
const MapParamRow kRLRSSParams[] = {
    {"RefStrength", 36, 5, FloatDefault(1.0)},
    {"RefTexture", 44, 1012, NoDefault()},
    {"RefColored", 18, 1, IntDefault(0)},
};

const MapParamRow kRLSSSParams[] = {
    {"SpeStrength", 37, 5, FloatDefault(0.2)},
    {"SpeTexture", 45, 1012, NoDefault()},
    {"SpeColored", 19, 1, IntDefault(0)},
};

// Ids 48 to 59 without a gap, the textures last (58 and 59). BuCStrength and BuCStrength2 are two
// separate values, 51 and 52, with different defaults (0.2 and 1.0), so they must not be merged.
const MapParamRow kRLBSSParams[] = {
    {"BuStrength", 48, 5, FloatDefault(1.0)},
    {"BuTexture", 58, 1012, NoDefault()},
    {"BuMode", 49, 120, TextDefault("Default")},
    {"BuCTexture", 59, 1012, NoDefault()},
    {"BuCStrength", 51, 5, FloatDefault(0.2)},
    {"BuMIPFalloff", 53, 1, IntDefault(1)},
    {"BuMethod", 50, 121, TextDefault("Tangent")},
    {"BuCStrength2", 52, 5, FloatDefault(1.0)},
    {"BuFlipXRed", 54, 1, IntDefault(0)},
    {"BuFlipYGreen", 55, 1, IntDefault(0)},
    {"BuFlipZBlue", 56, 1, IntDefault(0)},
    {"BuSwapYZYup", 57, 1, IntDefault(0)},
};

// Split form of the layer. Seven rows with id 0 and the kinds 1907 to 1913 take the place of the
// single width, strength and bump rows of kRefLayerParams_1_6. Taken together, the groups hold the
// same ids and defaults as the flat set, so a change to one form usually needs the same change in
// the other.
const MapParamRow kRefLayerParams[] = {
    {"RefBlendMode", 20, 133, TextDefault("Normal")},
    {"Amount", 82, 5, FloatDefault(1.0)},
    {"Type", 16, 118, TextDefault("SpecularBlinnLegacy")},
    {"Attenuation", 17, 119, TextDefault("Average")},
    {"RLWR", 0, 1907, NoDefault()},
    {"RLFO", 0, 1908, NoDefault()},
    {"RLIW", 0, 1909, NoDefault()},
    {"RLRO", 0, 1910, NoDefault()},
    {"RLRS", 0, 1911, NoDefault()},
    {"RLSS", 0, 1912, NoDefault()},
    {"RLBS", 0, 1913, NoDefault()},
    {"SeparatePass2", 183, 1, IntDefault(0)},
    {"RLCo", 0, 1901, NoDefault()},
    {"RLMa", 0, 1902, NoDefault()},
    {"RLAn", 0, 1903, NoDefault()},
    {"RLCl", 0, 1904, NoDefault()},
    {"RLFr", 0, 1905, NoDefault()},
    {"RLSa", 0, 1906, NoDefault()},
};

// Adds the two tile offsets to the rows of kShVariationParams. They are direct values of the
// shader with ids 40008 and 40009, following on from 40007 in kUVWVarParams, and are not part of
// that nested set.
const MapParamRow kShVariationParams_1_8[] = {
    {"SM", 0, 1042, NoDefault()},
    {"CV", 0, 1045, NoDefault()},
    {"GV", 0, 1046, NoDefault()},
    {"UV", 0, 1047, NoDefault()},
    {"O", 0, 1048, NoDefault()},
    {"UVWTilOffX", 40008, 5, FloatDefault(0.0)},
    {"UVWTilOffY", 40009, 5, FloatDefault(0.0)},
};

// Interpol moves from the gradient to the single knot, so two knots of one gradient can differ.
// Its id is now 0 like that of the other knot rows, where the gradient row had 1000; kind and
// default stay 102 and "SmoothKnot".
const MapParamRow kGKRGBParams_1_9[] = {
    {"Color", 0, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
    {"Interpol", 0, 102, TextDefault("SmoothKnot")},
};

// Gets the same added Interpol row as the colour knot. Both knot sets have to change together,
// because kGradientGSParams_1_9 no longer has a gradient-wide Interpol to fall back on.
const MapParamRow kGKGSParams_1_9[] = {
    {"Color", 0, 6, FloatDefault(0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
    {"Interpol", 0, 102, TextDefault("SmoothKnot")},
};

// Counterpart of kGKRGBParams_1_9: Interpol is gone here because the knots have it. Putting this
// set together with the older knot set would leave a gradient with no interpolation row at all.
const MapParamRow kGradientRGBParams_1_9[] = {
    {"Knots", 0, 1001, NoDefault()},
};

// Same step as for the colour gradient, paired with kGKGSParams_1_9 through kind 1002.
const MapParamRow kGradientGSParams_1_9[] = {
    {"Knots", 0, 1002, NoDefault()},
};

// Alpha keeps kind 1005, which in 1_9 stands for the gradient without Interpol. Colour and alpha
// therefore both take their interpolation from their knots.
const MapParamRow kGradientRGBAParams_1_9[] = {
    {"Knots", 0, 1001, NoDefault()},
    {"Alpha", 0, 1005, NoDefault()},
};

// Has the same rows as kShVariationParams_1_8 but is a separate set. A change meant for both
// versions has to be made twice.
const MapParamRow kShVariationParams_1_9[] = {
    {"SM", 0, 1042, NoDefault()},
    {"CV", 0, 1045, NoDefault()},
    {"GV", 0, 1046, NoDefault()},
    {"UV", 0, 1047, NoDefault()},
    {"O", 0, 1048, NoDefault()},
    {"UVWTilOffX", 40008, 5, FloatDefault(0.0)},
    {"UVWTilOffY", 40009, 5, FloatDefault(0.0)},
};

// Hue becomes kind 7, the kind used for angles such as Angle in kEfTransformParams and HUE in
// kShFilterParams. Its id and its default of 0.0 stay the same.
const MapParamRow kEfHSLParams_1_9[] = {
    {"Hue", 2000, 7, FloatDefault(0.0)},
    {"Saturation", 2001, 5, FloatDefault(0.0)},
    {"Lightness", 2002, 5, FloatDefault(0.0)},
    {"Colorize", 2003, 1, IntDefault(0)},
};

// Has the flat layout of 1_6, but State stands in the layer itself, since RefLayerT does not exist
// in 1_5. Four shared rows have other defaults: Attenuation is "Additive" instead of "Average",
// WidthRough 0.5 instead of 0.0, RefStrength 0.0 instead of 1.0, and State is 0 where RefLayerT
// later has 1.
const MapParamRow kRefLayerParams_1_5[] = {
    {"State", 0, 1, IntDefault(0)},
    {"RefBlendMode", 20, 133, TextDefault("Normal")},
    {"Amount", 82, 5, FloatDefault(1.0)},
    {"Type", 16, 118, TextDefault("SpecularBlinnLegacy")},
    {"Attenuation", 17, 119, TextDefault("Additive")},
    {"WidthRough", 32, 5, FloatDefault(0.5)},
    {"WRTexture", 40, 1012, NoDefault()},
    {"Falloff", 33, 5, FloatDefault(0.0)},
    {"FOTexture", 41, 1012, NoDefault()},
    {"InnerWidth", 34, 5, FloatDefault(0.0)},
    {"IWTexture", 42, 1012, NoDefault()},
    {"Roughness", 35, 5, FloatDefault(0.0)},
    {"RoTexture", 43, 1012, NoDefault()},
    {"RefStrength", 36, 5, FloatDefault(0.0)},
    {"RefTexture", 44, 1012, NoDefault()},
    {"RefColored", 18, 1, IntDefault(0)},
    {"SpeStrength", 37, 5, FloatDefault(0.2)},
    {"SpeTexture", 45, 1012, NoDefault()},
    {"SpeColored", 19, 1, IntDefault(0)},
    {"BuStrength", 48, 5, FloatDefault(1.0)},
    {"BuTexture", 58, 1012, NoDefault()},
    {"BuMode", 49, 120, TextDefault("Default")},
    {"BuCTexture", 59, 1012, NoDefault()},
    {"BuCStrength", 51, 5, FloatDefault(0.2)},
    {"BuMIPFalloff", 53, 1, IntDefault(1)},
    {"BuMethod", 50, 121, TextDefault("Tangent")},
    {"BuCStrength2", 52, 5, FloatDefault(1.0)},
    {"BuFlipXRed", 54, 1, IntDefault(0)},
    {"BuFlipYGreen", 55, 1, IntDefault(0)},
    {"BuFlipZBlue", 56, 1, IntDefault(0)},
    {"BuSwapYZYup", 57, 1, IntDefault(0)},
    {"SeparatePass2", 183, 1, IntDefault(0)},
    {"RLCo", 0, 1901, NoDefault()},
    {"RLMa", 0, 1902, NoDefault()},
    {"RLAn", 0, 1903, NoDefault()},
    {"RLCl", 0, 1904, NoDefault()},
    {"RLFr", 0, 1905, NoDefault()},
    {"RLSa", 0, 1906, NoDefault()},
};

// Differs from kShFresnelParams in one place: Gradient has no default. Filling in the later name
// here would change what 1_2 and 1_5 declare.
const MapParamRow kShFresnelParams_1_2_to_1_5[] = {
    {"UseBump", 1001, 1, IntDefault(1)},
    {"Render", 1002, 112, TextDefault("FrontAndBack")},
    {"Gradient", 1003, 1004, NoDefault()},
    {"Physical", 1010, 1, IntDefault(0)},
    {"Preset", 1013, 135, TextDefault("Water")},
    {"IOR", 1011, 3, FloatDefault(1.33283)},
    {"Invert", 1012, 1, IntDefault(0)},
};

// Ends at SelfShadowingOnly. InvertDirection (1014) is left out because its row starts with 1_6.
const MapParamRow kShAOParams_1_2_to_1_5[] = {
    {"Gradient", 1010, 1004, TextDefault("GRGBBW")},
    {"MinRayLength", 1002, 4, FloatDefault(0.0)},
    {"MaxRayLength", 1003, 4, FloatDefault(1.0)},
    {"Dispersion", 1004, 5, FloatDefault(1.0)},
    {"Accuracy", 1009, 5, FloatDefault(0.5)},
    {"MinSamples", 1005, 2, IntDefault(10)},
    {"MaxSamples", 1006, 2, IntDefault(64)},
    {"Contrast", 1007, 5, FloatDefault(0.0)},
    {"UseSkyEnvironment", 1008, 1, IntDefault(0)},
    {"EvaluateTransp", 1011, 1, IntDefault(0)},
    {"SelfShadowingOnly", 1012, 1, IntDefault(0)},
};

// As kShMarbleParams, but with no default gradient for Color. The named defaults of several
// gradient rows start with 1_6, and that is why these paired sets exist.
const MapParamRow kShMarbleParams_1_2_to_1_5[] = {
    {"Color", 1006, 1004, NoDefault()},
    {"Frequency", 1002, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Turbulence", 1003, 5, FloatDefault(1.0)},
};

// The Color default is the sole difference from the later set. Frequencies and Octaves are equal
// in both and need to be kept equal by hand.
const MapParamRow kShTurbulenceParams_1_2_to_1_5[] = {
    {"Color", 1005, 1004, NoDefault()},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
    {"Octaves", 1004, 3, FloatDefault(4.0)},
};

// The older form again leaves the gradient without a default, while ids, kinds and frequencies
// match kShSimpNoiseParams.
const MapParamRow kShSimpNoiseParams_1_2_to_1_5[] = {
    {"Color", 1004, 1004, NoDefault()},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
};

// Keeps the uneven VFrequency default of 0.5 found in kShWaterParams; only the gradient default is
// absent.
const MapParamRow kShWaterParams_1_2_to_1_5[] = {
    {"Color", 1006, 1004, NoDefault()},
    {"UFrequency", 1000, 3, FloatDefault(1.0)},
    {"VFrequency", 1001, 3, FloatDefault(0.5)},
    {"TFrequency", 1002, 3, FloatDefault(1.0)},
    {"Wind", 1003, 3, FloatDefault(1.0)},
};

// Angle starts at 2 pi here too. Just Color differs from the later form, by having no default.
const MapParamRow kShGalaxyParams_1_2_to_1_5[] = {
    {"Color", 1003, 1004, NoDefault()},
    {"Angle", 1001, 7, FloatDefault(6.283185307179586)},
    {"SpiralArms", 1002, 3, FloatDefault(4.0)},
};

// Has no Enabled row: the switch with id 10006 starts with 1_6. 1_2 has no curve group at all, so
// this set belongs to 1_5 alone.
const MapParamRow kGradCurvesParams_1_5[] = {
    {"Intensity", 10001, 5, FloatDefault(1.0)},
    {"RGB", 10002, 1053, NoDefault()},
    {"Red", 10003, 1053, NoDefault()},
    {"Green", 10004, 1053, NoDefault()},
    {"Blue", 10005, 1053, NoDefault()},
};

// Color without its default name; the other three rows equal kShCycloneParams.
const MapParamRow kShCycloneParams_1_2_to_1_5[] = {
    {"Color", 1005, 1004, NoDefault()},
    {"Frequency", 1002, 3, FloatDefault(1.0)},
    {"Rotation", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

// Rotation keeps the pi/6 default of the later set. The gradient is the one row that differs.
const MapParamRow kShVenusParams_1_2_to_1_5[] = {
    {"Color", 1004, 1004, NoDefault()},
    {"Frequency", 1002, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Rotation", 1003, 7, FloatDefault(0.5235987755982988)},
};

// Here four rows differ from the later set instead of one: Shadow, Diffuse, Specular and
// Illumination have no default gradient. Everything else, flags included, is the same.
const MapParamRow kShSpotParams_1_2_to_1_5[] = {
    {"Shape", 10016, 164, TextDefault("Circle")},
    {"Texture", 10017, 1012, NoDefault()},
    {"GapColor", 10011, 12, VecDefault(1.0, 1.0, 1.0)},
    {"SpotColor", 10012, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Scale", 10013, 5, FloatDefault(1.0)},
    {"U", 10014, 5, FloatDefault(1.0)},
    {"V", 10015, 5, FloatDefault(1.0)},
    {"Rotate", 10018, 7, FloatDefault(0.0)},
    {"Shadow", 10000, 1005, NoDefault()},
    {"Diffuse", 10001, 1005, NoDefault()},
    {"Specular", 10002, 1005, NoDefault()},
    {"Illumination", 10009, 1005, NoDefault()},
    {"UseCamera", 10003, 1, IntDefault(1)},
    {"UseLights", 10004, 1, IntDefault(0)},
    {"UseSpecular", 10010, 1, IntDefault(0)},
    {"UseIllum", 10005, 1, IntDefault(0)},
    {"UseShadows", 10006, 1, IntDefault(0)},
};

// The four shading gradients (10027 to 10030) have no default. The other rows repeat
// kShHatchParams, so a correction to a stroke row, for example, has to be made in both long lists.
const MapParamRow kShHatchParams_1_2_to_1_5[] = {
    {"Texture", 10004, 1012, NoDefault()},
    {"TileUV", 10041, 1, IntDefault(0)},
    {"Rotational", 10042, 1, IntDefault(0)},
    {"Scale", 10001, 5, FloatDefault(1.0)},
    {"RotateUV", 10005, 7, FloatDefault(0.0)},
    {"OffsetU", 10021, 5, FloatDefault(0.0)},
    {"OffsetV", 10022, 5, FloatDefault(0.0)},
    {"Density", 10006, 5, FloatDefault(0.6)},
    {"DensityU", 10007, 5, FloatDefault(1.0)},
    {"DensityV", 10008, 5, FloatDefault(1.0)},
    {"ScatterU", 10009, 5, FloatDefault(0.1)},
    {"ScatterV", 10010, 5, FloatDefault(0.1)},
    {"SpacingU", 10011, 5, FloatDefault(0.0)},
    {"SpacingUVar", 10012, 5, FloatDefault(0.0)},
    {"SpacingV", 10013, 5, FloatDefault(0.0)},
    {"SpacingVVar", 10014, 5, FloatDefault(0.0)},
    {"ScaleU", 10002, 5, FloatDefault(1.0)},
    {"ScaleUVar", 10015, 5, FloatDefault(0.1)},
    {"ScaleV", 10003, 5, FloatDefault(1.0)},
    {"ScaleVVar", 10016, 5, FloatDefault(0.0)},
    {"Rotate", 10020, 7, FloatDefault(0.0)},
    {"Crosses", 10018, 1, IntDefault(0)},
    {"CrossRotation", 10019, 7, FloatDefault(1.5707963267948966)},
    {"DarkStrokeCol", 10025, 12, VecDefault(0.0, 0.0, 0.0)},
    {"LightStrokeCol", 10036, 12, VecDefault(1.0, 1.0, 1.0)},
    {"BackgroundCol", 10026, 12, VecDefault(1.0, 1.0, 1.0)},
    {"ShowDStrokes", 10037, 1, IntDefault(1)},
    {"ShowLStrokes", 10038, 1, IntDefault(0)},
    {"ShadeLevels", 10023, 2, IntDefault(1)},
    {"Threshold", 10024, 5, FloatDefault(0.8)},
    {"Shadow", 10027, 1005, NoDefault()},
    {"Diffuse", 10028, 1005, NoDefault()},
    {"Specular", 10029, 1005, NoDefault()},
    {"Illumination", 10030, 1005, NoDefault()},
    {"UseBump", 10000, 1, IntDefault(0)},
    {"UseCamera", 10031, 1, IntDefault(0)},
    {"UseLights", 10032, 1, IntDefault(0)},
    {"UseSpecular", 10033, 1, IntDefault(0)},
    {"UseIllum", 10034, 1, IntDefault(0)},
    {"UseShadow", 10035, 1, IntDefault(0)},
    {"ModContrast", 10040, 1, IntDefault(0)},
};

// Stops at Delta. Without the Seed row, 1_2 has no id 1017 for this shader.
const MapParamRow kShTilesParams_1_2[] = {
    {"GroutColor", 1001, 12, VecDefault(0.0, 0.0, 0.0)},
    {"TilesColor1", 1002, 12, VecDefault(0.5, 0.0, 0.0)},
    {"TilesColor2", 1003, 12, VecDefault(0.5, 0.5, 0.5)},
    {"TilesColor3", 1004, 12, VecDefault(0.0, 0.0, 0.5)},
    {"Pattern", 1005, 140, TextDefault("Squares")},
    {"GroutWidth", 1006, 5, FloatDefault(0.05)},
    {"BevelWidth", 1007, 5, FloatDefault(0.3)},
    {"SmoothBevel", 1008, 1, IntDefault(1)},
    {"RandomizeColor", 1009, 1, IntDefault(0)},
    {"Orientation", 1010, 141, TextDefault("U")},
    {"GlobalScale", 1011, 5, FloatDefault(1.0)},
    {"UScale", 1012, 5, FloatDefault(1.0)},
    {"VScale", 1013, 5, FloatDefault(1.0)},
    {"RadialScale", 1014, 5, FloatDefault(1.0)},
    {"Rotate", 1016, 7, FloatDefault(0.0)},
    {"Delta", 1015, 5, FloatDefault(1.0)},
};

// The set without COMMOD. Unlike the older sets of several other gradient shaders, its Color keeps
// a named default, since CloudGRRGB is the same in all versions.
const MapParamRow kShCloudParams_1_2[] = {
    {"Color", 1005, 1004, TextDefault("CloudGRRGB")},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

// Strength (10002) and Delta (10005) are kind 3 instead of 5. Ids and defaults agree with the
// later set, so the difference is easy to lose when rows are copied.
const MapParamRow kShNormalParams_1_2[] = {
    {"Texture", 10001, 1012, NoDefault()},
    {"Strength", 10002, 3, FloatDefault(0.5)},
    {"Filter", 10003, 145, TextDefault("Condensed")},
    {"Invert", 10004, 1, IntDefault(0)},
    {"Delta", 10005, 3, FloatDefault(1.0)},
    {"ClampUV", 10006, 1, IntDefault(0)},
};

// Has no GradCurves row. That kind, 1054, has no row for 1_2 in kShaders, so adding the row here
// would refer to a kind this version does not have.
const MapParamRow kShFilterParams_1_2[] = {
    {"Texture", 1001, 1012, NoDefault()},
    {"HUE", 1002, 7, FloatDefault(0.0)},
    {"Saturation", 1003, 5, FloatDefault(0.0)},
    {"Lightness", 1004, 5, FloatDefault(0.0)},
    {"Colorize", 1005, 1, IntDefault(0)},
    {"Brightness", 1006, 5, FloatDefault(0.0)},
    {"Contrast", 1007, 5, FloatDefault(0.0)},
    {"Gamma", 1011, 3, FloatDefault(1.0)},
    {"Clip", 1010, 1, IntDefault(0)},
    {"LowClip", 1008, 5, FloatDefault(0.0)},
    {"HighClip", 1009, 5, FloatDefault(1.0)},
};

// Filter is kind 3 here and kind 5 from 1_5 on, with the same id 1003 and default 0.1.
const MapParamRow kShPosterParams_1_2[] = {
    {"Texture", 1001, 1012, NoDefault()},
    {"Levels", 1002, 2, IntDefault(5)},
    {"Filter", 1003, 3, FloatDefault(0.1)},
};

// Lacks the DisplMode row, because its kind, BrDisMode (1066), starts with 1_5. The four texture
// detail kinds, 1062 to 1065, are in all versions and are used here as well.
const MapParamRow kShBrickParams_1_2[] = {
    {"Scale", 10001, 5, FloatDefault(0.25)},
    {"Width", 10002, 5, FloatDefault(0.5)},
    {"Height", 10003, 5, FloatDefault(0.25)},
    {"Shift", 10004, 5, FloatDefault(0.5)},
    {"ResetNth", 10005, 2, IntDefault(0)},
    {"HalfWNth", 10006, 2, IntDefault(0)},
    {"HalfShift", 10007, 5, FloatDefault(0.5)},
    {"Balance", 10032, 1, IntDefault(1)},
    {"BrickColor", 10021, 1004, TextDefault("Brick1GRRGB")},
    {"BrickTexture", 10061, 1012, NoDefault()},
    {"BrickTextureDet", 0, 1062, NoDefault()},
    {"AltBrickCol", 10022, 1004, TextDefault("Brick2GRRGB")},
    {"AltBrickText", 10071, 1012, NoDefault()},
    {"AltBrickTextDet", 0, 1063, NoDefault()},
    {"AltColNthRow", 10030, 2, IntDefault(7)},
    {"AltColNthCol", 10031, 2, IntDefault(0)},
    {"BrickNoiseScale", 10024, 5, FloatDefault(0.5)},
    {"BrickDetail", 10027, 5, FloatDefault(0.025)},
    {"BrickDetScale", 10028, 5, FloatDefault(0.75)},
    {"GapColor", 10023, 1004, TextDefault("Brick3GRRGB")},
    {"GapTexture", 10081, 1012, NoDefault()},
    {"GapTextureDet", 0, 1064, NoDefault()},
    {"GapNoiseScale", 10025, 5, FloatDefault(0.005)},
    {"GapSize", 10011, 5, FloatDefault(0.025)},
    {"GapDepth", 10012, 5, FloatDefault(0.05)},
    {"GapGroove", 10015, 5, FloatDefault(0.2)},
    {"GapSizeVar", 10014, 5, FloatDefault(0.9)},
    {"GapSizeVarScale", 10013, 5, FloatDefault(0.25)},
    {"EnableDirt", 10041, 1, IntDefault(0)},
    {"EnableBrickDirt", 10042, 1, IntDefault(1)},
    {"EnableGapDirt", 10043, 1, IntDefault(1)},
    {"DirtOpacity", 10053, 5, FloatDefault(1.0)},
    {"DirtBrickBlend", 10052, 5, FloatDefault(-0.5)},
    {"DirtGapBlend", 10044, 5, FloatDefault(-0.5)},
    {"DirtColor", 10045, 1006, TextDefault("BrickDirtRGBA")},
    {"DirtColScale", 10047, 5, FloatDefault(1.0)},
    {"DirtShift", 10050, 10, VecDefault(0.0, 0.0, 0.0)},
    {"DirtOpScale", 10049, 5, FloatDefault(1.0)},
    {"DirtOctaves", 10051, 3, FloatDefault(8.0)},
    {"DirtTexture", 10091, 1012, NoDefault()},
    {"DirtColText", 10101, 1012, NoDefault()},
    {"DirtColTextDet", 0, 1065, NoDefault()},
    {"DirtRain", 10095, 5, FloatDefault(0.0)},
    {"DirtRainSampl", 10098, 2, IntDefault(8)},
    {"DirtBlurColor", 10102, 1, IntDefault(1)},
};


// Versions, then name, kind, parent kind, host shader id and parameters.
const MapVersionedShaderRow kShaders[] = {
    {kFrom1_5, {"RLColor", 1901, 0, 0, kRLColorParams, MapRowCount(kRLColorParams)}},
    {kFrom1_5, {"RLMask", 1902, 0, 0, kRLMaskParams, MapRowCount(kRLMaskParams)}},
    {kFrom1_5, {"RLAniso", 1903, 0, 0, kRLAnisoParams, MapRowCount(kRLAnisoParams)}},
    {kFrom1_5, {"RLCloth", 1904, 0, 0, kRLClothParams, MapRowCount(kRLClothParams)}},
    {kFrom1_5, {"RLFresnel", 1905, 0, 0, kRLFresnelParams, MapRowCount(kRLFresnelParams)}},
    {kFrom1_5, {"RLSampling", 1906, 0, 0, kRLSamplingParams, MapRowCount(kRLSamplingParams)}},
    {kMapVersion_1_6, {"RefLayer", 1914, 0, 0, kRefLayerParams_1_6, MapRowCount(kRefLayerParams_1_6)}},
    {kFrom1_7, {"RLWRS", 1907, 0, 0, kRLWRSParams, MapRowCount(kRLWRSParams)}},
    {kFrom1_7, {"RLFOS", 1908, 0, 0, kRLFOSParams, MapRowCount(kRLFOSParams)}},
    {kFrom1_7, {"RLIWS", 1909, 0, 0, kRLIWSParams, MapRowCount(kRLIWSParams)}},
    {kFrom1_7, {"RLROS", 1910, 0, 0, kRLROSParams, MapRowCount(kRLROSParams)}},
    {kFrom1_7, {"RLRSS", 1911, 0, 0, kRLRSSParams, MapRowCount(kRLRSSParams)}},
    {kFrom1_7, {"RLSSS", 1912, 0, 0, kRLSSSParams, MapRowCount(kRLSSSParams)}},
    {kFrom1_7, {"RLBSS", 1913, 0, 0, kRLBSSParams, MapRowCount(kRLBSSParams)}},
    {kFrom1_7, {"RefLayer", 1914, 0, 0, kRefLayerParams, MapRowCount(kRefLayerParams)}},
    {kFrom1_6, {"RefLayerT", 1915, 1914, 0, kRefLayerTParams, MapRowCount(kRefLayerTParams)}},
    {kFrom1_6, {"RLS", 1916, 0, 0, kRLSParams, MapRowCount(kRLSParams)}},
    {kMapVersion_1_5, {"RefLayer", 1914, 0, 0, kRefLayerParams_1_5, MapRowCount(kRefLayerParams_1_5)}},
    {kUpTo1_8, {"GKRGB", 1001, 0, 0, kGKRGBParams, MapRowCount(kGKRGBParams)}},
    {kUpTo1_8, {"GKGS", 1002, 0, 0, kGKGSParams, MapRowCount(kGKGSParams)}},
    {kMapVersion_1_9, {"GKRGB", 1001, 0, 0, kGKRGBParams_1_9, MapRowCount(kGKRGBParams_1_9)}},
    {kMapVersion_1_9, {"GKGS", 1002, 0, 0, kGKGSParams_1_9, MapRowCount(kGKGSParams_1_9)}},
    {kAll, {"GradientBase", 1003, 0, 0, nullptr, 0}},
    {kUpTo1_8, {"GradientRGB", 1004, 1003, 0, kGradientRGBParams, MapRowCount(kGradientRGBParams)}},
    {kUpTo1_8, {"GradientGS", 1005, 1003, 0, kGradientGSParams, MapRowCount(kGradientGSParams)}},
    {kUpTo1_8, {"GradientRGBA", 1006, 1003, 0, kGradientRGBAParams, MapRowCount(kGradientRGBAParams)}},
    {kMapVersion_1_9, {"GradientRGB", 1004, 1003, 0, kGradientRGBParams_1_9, MapRowCount(kGradientRGBParams_1_9)}},
    {kMapVersion_1_9, {"GradientGS", 1005, 1003, 0, kGradientGSParams_1_9, MapRowCount(kGradientGSParams_1_9)}},
    {kMapVersion_1_9, {"GradientRGBA", 1006, 1003, 0, kGradientRGBAParams_1_9, MapRowCount(kGradientRGBAParams_1_9)}},
    {kAll, {"SplineKnot", 1007, 0, 0, kSplineKnotParams, MapRowCount(kSplineKnotParams)}},
    {kAll, {"SplineStruct", 1008, 0, 0, kSplineStructParams, MapRowCount(kSplineStructParams)}},
    {kAll, {"BaseShader", 1009, 0, 0, nullptr, 0}},
    {kAll, {"ImgAlpha", 1010, 0, 0, kImgAlphaParams, MapRowCount(kImgAlphaParams)}},
    {kAll, {"BlendBaseShader", 1011, 1009, 0, kBlendBaseShaderParams, MapRowCount(kBlendBaseShaderParams)}},
    {kAll, {"SimpleShader", 1012, 1011, 0, kSimpleShaderParams, MapRowCount(kSimpleShaderParams)}},
    {kAll, {"ShLayer", 1013, 1012, 1011123, kShLayerParams, MapRowCount(kShLayerParams)}},
    {kAll, {"ShFolder", 1014, 1011, 0, kShFolderParams, MapRowCount(kShFolderParams)}},
    {kAll, {"ShColor", 1015, 1012, 5832, kShColorParams, MapRowCount(kShColorParams)}},
    {kAll, {"ShNoise", 1016, 1012, 1011116, kShNoiseParams, MapRowCount(kShNoiseParams)}},
    {kFrom1_6, {"ShFresnel", 1017, 1012, 1011103, kShFresnelParams, MapRowCount(kShFresnelParams)}},
    {kUpTo1_5,
     {"ShFresnel", 1017, 1012, 1011103, kShFresnelParams_1_2_to_1_5, MapRowCount(kShFresnelParams_1_2_to_1_5)}},
    {kAll, {"ShRust", 1018, 1012, 5828, kShRustParams, MapRowCount(kShRustParams)}},
    {kAll, {"ShImage", 1019, 1012, 5833, kShImageParams, MapRowCount(kShImageParams)}},
    {kAll, {"ShGradient", 1020, 1012, 1011100, kShGradientParams, MapRowCount(kShGradientParams)}},
    {kAll, {"ShBackLight", 1021, 1012, 1011108, kShBackLightParams, MapRowCount(kShBackLightParams)}},
    {kAll, {"ShChanLum", 1022, 1012, 1007539, kShChanLumParams, MapRowCount(kShChanLumParams)}},
    {kAll, {"ShLumas", 1023, 1012, 1011105, kShLumasParams, MapRowCount(kShLumasParams)}},
    {kFrom1_6, {"ShAO", 1024, 1012, 1001191, kShAOParams, MapRowCount(kShAOParams)}},
    {kUpTo1_5, {"ShAO", 1024, 1012, 1001191, kShAOParams_1_2_to_1_5, MapRowCount(kShAOParams_1_2_to_1_5)}},
    {kAll, {"ShChecker", 1025, 1012, 5800, kShCheckerParams, MapRowCount(kShCheckerParams)}},
    {kFrom1_6, {"ShMarble", 1026, 1012, 5830, kShMarbleParams, MapRowCount(kShMarbleParams)}},
    {kUpTo1_5, {"ShMarble", 1026, 1012, 5830, kShMarbleParams_1_2_to_1_5, MapRowCount(kShMarbleParams_1_2_to_1_5)}},
    {kAll, {"ShMetal", 1027, 1012, 5827, kShMetalParams, MapRowCount(kShMetalParams)}},
    {kFrom1_6, {"ShTurbulence", 1028, 1012, 5806, kShTurbulenceParams, MapRowCount(kShTurbulenceParams)}},
    {kFrom1_6, {"ShSimpNoise", 1029, 1012, 5807, kShSimpNoiseParams, MapRowCount(kShSimpNoiseParams)}},
    {kFrom1_6, {"ShWater", 1030, 1012, 5818, kShWaterParams, MapRowCount(kShWaterParams)}},
    {kUpTo1_5,
     {"ShTurbulence", 1028, 1012, 5806, kShTurbulenceParams_1_2_to_1_5, MapRowCount(kShTurbulenceParams_1_2_to_1_5)}},
    {kUpTo1_5,
     {"ShSimpNoise", 1029, 1012, 5807, kShSimpNoiseParams_1_2_to_1_5, MapRowCount(kShSimpNoiseParams_1_2_to_1_5)}},
    {kUpTo1_5, {"ShWater", 1030, 1012, 5818, kShWaterParams_1_2_to_1_5, MapRowCount(kShWaterParams_1_2_to_1_5)}},
    {kAll, {"ShWood", 1031, 1012, 5823, kShWoodParams, MapRowCount(kShWoodParams)}},
    {kAll, {"ShPavement", 1032, 1012, 1024945, kShPavementParams, MapRowCount(kShPavementParams)}},
    {kFrom1_5, {"ShTiles", 1033, 1012, 1011102, kShTilesParams, MapRowCount(kShTilesParams)}},
    {kMapVersion_1_2, {"ShTiles", 1033, 1012, 1011102, kShTilesParams_1_2, MapRowCount(kShTilesParams_1_2)}},
    {kAll, {"ShSpectral", 1034, 1012, 5831, kShSpectralParams, MapRowCount(kShSpectralParams)}},
    {kFrom1_5, {"ShCloud", 1035, 1012, 5802, kShCloudParams, MapRowCount(kShCloudParams)}},
    {kMapVersion_1_2, {"ShCloud", 1035, 1012, 5802, kShCloudParams_1_2, MapRowCount(kShCloudParams_1_2)}},
    {kAll, {"ShFire", 1036, 1012, 5803, kShFireParams, MapRowCount(kShFireParams)}},
    {kAll, {"ShFlame", 1037, 1012, 5817, kShFlameParams, MapRowCount(kShFlameParams)}},
    {kFrom1_6, {"ShGalaxy", 1038, 1012, 5813, kShGalaxyParams, MapRowCount(kShGalaxyParams)}},
    {kUpTo1_5, {"ShGalaxy", 1038, 1012, 5813, kShGalaxyParams_1_2_to_1_5, MapRowCount(kShGalaxyParams_1_2_to_1_5)}},
    {kAll, {"ShStarfield", 1039, 1012, 5808, nullptr, 0}},
    {kAll, {"ShSSS", 1040, 1012, 1025614, kShSSSParams, MapRowCount(kShSSSParams)}},
    {kFrom1_5, {"ShNormal", 1041, 1012, 1026588, kShNormalParams, MapRowCount(kShNormalParams)}},
    {kFrom1_6, {"SeedMode", 1042, 0, 0, kSeedModeParams, MapRowCount(kSeedModeParams)}},
    {kFrom1_6, {"VAS", 1043, 0, 0, kVASParams, MapRowCount(kVASParams)}},
    {kFrom1_6, {"VSH", 1044, 0, 0, kVSHParams, MapRowCount(kVSHParams)}},
    {kFrom1_6, {"ColVar", 1045, 0, 0, kColVarParams, MapRowCount(kColVarParams)}},
    {kFrom1_6, {"GradVar", 1046, 0, 0, kGradVarParams, MapRowCount(kGradVarParams)}},
    {kFrom1_6, {"UVWVar", 1047, 0, 0, kUVWVarParams, MapRowCount(kUVWVarParams)}},
    {kFrom1_6, {"Opts", 1048, 0, 0, kOptsParams, MapRowCount(kOptsParams)}},
    {kMapVersion_1_6 | kMapVersion_1_7,
     {"ShVariation", 1049, 1012, 1033825, kShVariationParams, MapRowCount(kShVariationParams)}},
    {kMapVersion_1_8,
     {"ShVariation", 1049, 1012, 1033825, kShVariationParams_1_8, MapRowCount(kShVariationParams_1_8)}},
    {kMapVersion_1_9,
     {"ShVariation", 1049, 1012, 1033825, kShVariationParams_1_9, MapRowCount(kShVariationParams_1_9)}},
    {kFrom1_6, {"ShThinfilm", 1050, 1012, 1035731, kShThinfilmParams, MapRowCount(kShThinfilmParams)}},
    {kMapVersion_1_2, {"ShNormal", 1041, 1012, 1026588, kShNormalParams_1_2, MapRowCount(kShNormalParams_1_2)}},
    {kAll, {"ShColorizer", 1051, 1012, 1011112, kShColorizerParams, MapRowCount(kShColorizerParams)}},
    {kFrom1_5, {"SplineKnotF", 1052, 0, 0, kSplineKnotFParams, MapRowCount(kSplineKnotFParams)}},
    {kFrom1_5, {"SplineStructF", 1053, 0, 0, kSplineStructFParams, MapRowCount(kSplineStructFParams)}},
    {kFrom1_6, {"GradCurves", 1054, 0, 0, kGradCurvesParams, MapRowCount(kGradCurvesParams)}},
    {kMapVersion_1_5, {"GradCurves", 1054, 0, 0, kGradCurvesParams_1_5, MapRowCount(kGradCurvesParams_1_5)}},
    {kFrom1_5, {"ShFilter", 1055, 1012, 1011128, kShFilterParams, MapRowCount(kShFilterParams)}},
    {kMapVersion_1_2, {"ShFilter", 1055, 1012, 1011128, kShFilterParams_1_2, MapRowCount(kShFilterParams_1_2)}},
    {kAll, {"ShFusion", 1056, 1012, 1011109, kShFusionParams, MapRowCount(kShFusionParams)}},
    {kFrom1_5, {"ShPoster", 1057, 1012, 1011111, kShPosterParams, MapRowCount(kShPosterParams)}},
    {kMapVersion_1_2, {"ShPoster", 1057, 1012, 1011111, kShPosterParams_1_2, MapRowCount(kShPosterParams_1_2)}},
    {kAll, {"ShDistort", 1058, 1012, 1011114, kShDistortParams, MapRowCount(kShDistortParams)}},
    {kAll, {"ShFalloff", 1059, 1012, 1011101, kShFalloffParams, MapRowCount(kShFalloffParams)}},
    {kAll, {"ShProjector", 1060, 1012, 1011115, kShProjectorParams, MapRowCount(kShProjectorParams)}},
    {kAll, {"ShPixel", 1061, 1012, 1022119, kShPixelParams, MapRowCount(kShPixelParams)}},
    {kAll, {"BrTexDet", 1062, 0, 0, kBrTexDetParams, MapRowCount(kBrTexDetParams)}},
    {kAll, {"AltTexDet", 1063, 0, 0, kAltTexDetParams, MapRowCount(kAltTexDetParams)}},
    {kAll, {"GapTexDet", 1064, 0, 0, kGapTexDetParams, MapRowCount(kGapTexDetParams)}},
    {kAll, {"DirtTexDet", 1065, 0, 0, kDirtTexDetParams, MapRowCount(kDirtTexDetParams)}},
    {kFrom1_5, {"BrDisMode", 1066, 0, 0, kBrDisModeParams, MapRowCount(kBrDisModeParams)}},
    {kFrom1_5, {"ShBrick", 1067, 1012, 5804, kShBrickParams, MapRowCount(kShBrickParams)}},
    {kFrom1_6, {"ShCyclone", 1068, 1012, 5821, kShCycloneParams, MapRowCount(kShCycloneParams)}},
    {kMapVersion_1_2, {"ShBrick", 1067, 1012, 5804, kShBrickParams_1_2, MapRowCount(kShBrickParams_1_2)}},
    {kUpTo1_5, {"ShCyclone", 1068, 1012, 5821, kShCycloneParams_1_2_to_1_5, MapRowCount(kShCycloneParams_1_2_to_1_5)}},
    {kAll, {"ShEarth", 1069, 1012, 5825, kShEarthParams, MapRowCount(kShEarthParams)}},
    {kAll, {"ShSunburst", 1070, 1012, 5820, kShSunburstParams, MapRowCount(kShSunburstParams)}},
    {kFrom1_6, {"ShVenus", 1071, 1012, 5826, kShVenusParams, MapRowCount(kShVenusParams)}},
    {kUpTo1_5, {"ShVenus", 1071, 1012, 5826, kShVenusParams_1_2_to_1_5, MapRowCount(kShVenusParams_1_2_to_1_5)}},
    {kAll, {"ShPlanet", 1072, 1012, 5829, kShPlanetParams, MapRowCount(kShPlanetParams)}},
    {kAll, {"ShNormalDir", 1073, 1012, 1011107, kShNormalDirParams, MapRowCount(kShNormalDirParams)}},
    {kAll, {"ShCel", 1074, 1012, 1012158, kShCelParams, MapRowCount(kShCelParams)}},
    {kFrom1_6, {"ShSpot", 1075, 1012, 1012160, kShSpotParams, MapRowCount(kShSpotParams)}},
    {kUpTo1_5, {"ShSpot", 1075, 1012, 1012160, kShSpotParams_1_2_to_1_5, MapRowCount(kShSpotParams_1_2_to_1_5)}},
    {kAll, {"ShArt", 1076, 1012, 1012161, kShArtParams, MapRowCount(kShArtParams)}},
    {kFrom1_6, {"ShHatch", 1077, 1012, 1012166, kShHatchParams, MapRowCount(kShHatchParams)}},
    {kUpTo1_5, {"ShHatch", 1077, 1012, 1012166, kShHatchParams_1_2_to_1_5, MapRowCount(kShHatchParams_1_2_to_1_5)}},
    {kAll, {"ShWeath", 1078, 1012, 1026576, kShWeathParams, MapRowCount(kShWeathParams)}},
    {kAll, {"EffectsBaseShader", 2001, 1009, 0, nullptr, 0}},
    {kAll, {"EfBCG", 2002, 2001, 3, kEfBCGParams, MapRowCount(kEfBCGParams)}},
    {kUpTo1_8, {"EfHSL", 2003, 2001, 4, kEfHSLParams, MapRowCount(kEfHSLParams)}},
    {kMapVersion_1_9, {"EfHSL", 2003, 2001, 4, kEfHSLParams_1_9, MapRowCount(kEfHSLParams_1_9)}},
    {kAll, {"EfPosterize", 2004, 2001, 5, kEfPosterizeParams, MapRowCount(kEfPosterizeParams)}},
    {kAll, {"EfColorize", 2005, 2001, 6, kEfColorizeParams, MapRowCount(kEfColorizeParams)}},
    {kAll, {"EfClamp", 2006, 2001, 7, kEfClampParams, MapRowCount(kEfClampParams)}},
    {kAll, {"EfClip", 2007, 2001, 8, kEfClipParams, MapRowCount(kEfClipParams)}},
    {kAll, {"EfTransform", 2008, 2001, 10, kEfTransformParams, MapRowCount(kEfTransformParams)}},
    {kAll, {"EfDistort", 2009, 2001, 9, kEfDistortParams, MapRowCount(kEfDistortParams)}},
};

}  // namespace

// Passes on the whole of kShaders together with one version flag, and the masks in the rows tell
// which belong to it. For ShBrick that is the row with kShBrickParams_1_2, while the kFrom1_5 row
// does not carry 1_2. This version has no reflection layer kinds.
Bool MappingDatabase::BuildShaderMap_1_2() {
  // The version is given twice, as text and as a flag. Nothing here ties the two together, so they
  // have to be changed as a pair. Pointer and count both come from kShaders and stay in step when
  // rows are added.
  RegisterShaderRows(*this, "1_2", kMapVersion_1_2, kShaders, MapRowCount(kShaders));
  // The result is a constant and says nothing about how many rows applied to the version.
  return true;
}

// Compared with 1_2 this adds the reflection layer with its groups 1901 to 1906, the F splines,
// the filter curves and BrDisMode, and it takes the later sets of ShTiles, ShCloud, ShNormal,
// ShFilter, ShPoster and ShBrick.
Bool MappingDatabase::BuildShaderMap_1_5() {
  // kind 1914 is described by the kRefLayerParams_1_5 row here, which stands below RefLayerT in
  // the table although it is the oldest form. Rows of one kind are not always neighbours, so
  // search by kind number before editing.
  RegisterShaderRows(*this, "1_5", kMapVersion_1_5, kShaders, MapRowCount(kShaders));
  return true;
}

// Brings in RefLayerT, RLS, ShVariation with its parts, and ShThinfilm. The gradient shaders that
// have a _1_2_to_1_5 set switch to their later one at this version.
Bool MappingDatabase::BuildShaderMap_1_6() {
  // In the rows this flag selects, a parent kind stands above its children, for example RefLayer
  // (1914) above RefLayerT. Nested kinds do not follow such a rule: RLColor refers to 1012, which
  // comes much further down.
  RegisterShaderRows(*this, "1_6", kMapVersion_1_6, kShaders, MapRowCount(kShaders));
  return true;
}

// Differs from 1_6 in the reflection layer alone: kRefLayerParams replaces the flat set and the
// groups 1907 to 1913 appear. ShVariation uses one row for both versions.
Bool MappingDatabase::BuildShaderMap_1_7() {
  RegisterShaderRows(*this, "1_7", kMapVersion_1_7, kShaders, MapRowCount(kShaders));
  return true;
}

// The one change from 1_7 is ShVariation, which takes the set with the two tile offsets 40008 and
// 40009.
Bool MappingDatabase::BuildShaderMap_1_8() {
  RegisterShaderRows(*this, "1_8", kMapVersion_1_8, kShaders, MapRowCount(kShaders));
  return true;
}

// Takes the 1_9 sets of the gradient knots and gradients, of EfHSL and of ShVariation; the last
// has the same rows as in 1_8. Knot and gradient rows must switch at the same version, since
// Interpol moves from one to the other.
Bool MappingDatabase::BuildShaderMap_1_9() {
  RegisterShaderRows(*this, "1_9", kMapVersion_1_9, kShaders, MapRowCount(kShaders));
  return true;
}

}  // namespace scenedoc
