// Mapping tables of version 1_2: shader definitions and their parameters.
// Generated from the table definitions by a transcription script; review changes row by row.

#include "VEMRO_mapdata_rows.h"

namespace scenedoc {
namespace {

// A row holds a name, an id, a value code and a default. In these tables the code decides the kind
// of default: 1 and 2 take IntDefault (1 just with 0 or 1), 3 to 7 FloatDefault, 8 to 12
// VecDefault, 13 and the codes from 102 to 169 TextDefault. From 1000 up, the code is the id of a
// row in kShaders and takes NoDefault or TextDefault. Change code and default together when
// editing a row.
const MapParamRow kGKRGBParams[] = {
    {"Color", 0, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
};

// Same rows as kGKRGBParams except Color, which is a single float under code 6 instead of a vector
// under code 12. A Knots row selects between the two by its code alone: 1002 leads to this table,
// 1001 to the one above.
const MapParamRow kGKGSParams[] = {
    {"Color", 0, 6, FloatDefault(0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
};

// Knots carries id 0, as do all rows of the two knot tables above. Zero can therefore repeat
// inside one table and does not identify a row; where it is used, the name has to tell the rows
// apart.
const MapParamRow kGradientRGBParams[] = {
    {"Interpol", 1000, 102, TextDefault("SmoothKnot")},
    {"Knots", 0, 1001, NoDefault()},
};

// Differs from kGradientRGBParams only in the code of Knots, 1002 instead of 1001, so its knots
// hold a scalar Color.
const MapParamRow kGradientGSParams[] = {
    {"Interpol", 1000, 102, TextDefault("SmoothKnot")},
    {"Knots", 0, 1002, NoDefault()},
};

// Alpha has code 1005, which is GradientGS, so it is a whole gradient with its own Interpol and
// Knots and not a field of each colour knot. The colour knots stay those of GradientRGB, and the
// two knot sets need not match in number or position.
const MapParamRow kGradientRGBAParams[] = {
    {"Interpol", 1000, 102, TextDefault("SmoothKnot")},
    {"Knots", 0, 1001, NoDefault()},
    {"Alpha", 0, 1005, NoDefault()},
};

// The default tangents are (-1, 1) on the left and (1, -1) on the right. They are exact opposites,
// so a knot with default values passes straight through its point without a kink. Keep the signs
// mirrored if either side is changed. PosX has code 4 while PosY has code 3, so the two
// coordinates are not declared alike.
const MapParamRow kSplineKnotParams[] = {
    {"PosX", 0, 4, FloatDefault(0.0)},
    {"PosY", 0, 3, FloatDefault(0.0)},
    {"Interpol", 0, 134, TextDefault("Spline")},
    {"TangentLX", 0, 3, FloatDefault(-1.0)},
    {"TangentLY", 0, 3, FloatDefault(1.0)},
    {"TangentRX", 0, 3, FloatDefault(1.0)},
    {"TangentRY", 0, 3, FloatDefault(-1.0)},
};

const MapParamRow kSplineStructParams[] = {
    {"Knots", 0, 1007, NoDefault()},
};

// Reached through the ImgAlpha row of kBlendBaseShaderParams. The ids 1, 2, 6 and 8 have meaning
// only inside this group; they are neither consecutive nor related to the ids of the table that
// embeds it.
const MapParamRow kImgAlphaParams[] = {
    {"InvImage", 1, 1, IntDefault(0)},
    {"UseAlpha", 2, 1, IntDefault(0)},
    {"InvAlpha", 6, 1, IntDefault(0)},
    {"AlpFrmRGB", 8, 1, IntDefault(0)},
};

// Parameters of row 1011, which lies on the parent chain of SimpleShader and of ShFolder. The
// effect rows (Ef...) go from 2001 straight to 1009 and so bypass this table. ImgAlpha is a nested
// group that has an id of its own, 1002, unlike the detail groups of kShBrickParams, whose rows
// carry 0.
const MapParamRow kBlendBaseShaderParams[] = {
    {"BlendMode", 2000, 103, TextDefault("Normal")},
    {"BlendStre", 2001, 5, FloatDefault(1.0)},
    {"ImgAlpha", 1002, 1010, NoDefault()},
};

// Row 1012 is the direct parent of nearly all Sh... shaders; ShFolder is the exception, with
// parent 1011. None of the tables belonging to those children repeats the two names here or the
// three in kBlendBaseShaderParams, so a new parameter common to them belongs here and not in each
// child.
const MapParamRow kSimpleShaderParams[] = {
    {"BlurOffset", 1001068, 5, FloatDefault(0.0)},
    {"BlurScale", 1001069, 5, FloatDefault(0.0)},
};

// Code 1009 is BaseShader, the root to which SimpleShader, ShFolder and the effect rows all lead.
// Slots with code 1012 name SimpleShader instead, and neither ShFolder nor the effects have that
// row among their ancestors.
const MapParamRow kShLayerParams[] = {
    {"Shaders", 0, 1009, NoDefault()},
};

// Identical in content to kShLayerParams, but the shader rows differ: ShLayer has parent 1012 and
// the number 1011123, ShFolder has parent 1011 and 0. BlurOffset and BlurScale are therefore not
// on the chain of ShFolder.
const MapParamRow kShFolderParams[] = {
    {"Shaders", 0, 1009, NoDefault()},
};

// Color is a plain vector here, under code 12. In many later tables a parameter of the same name
// has code 1004 and is a gradient, so the name alone does not tell how a value is stored; look at
// the code in the table concerned.
const MapParamRow kShColorParams[] = {
    {"Color", 1000, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 1001, 5, FloatDefault(1.0)},
};

// Rows are not sorted by id: Color1 is 1009 and stands first, GlobalScale is 1002 and stands
// seventh. Position in a table carries no id information, so copy the id when moving a row.
// Octaves is a float here (code 3, 5.0), whereas kEfDistortParams declares it as an integer (code
// 2, 5).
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

// The Preset default "Water" and the IOR default 1.33283 belong together, since that is about the
// refractive index of water; changing one calls for a look at the other. Gradient shows how ids
// and codes differ: 1003 is its id within this table, 1004 is its code and points to GradientRGB
// in kShaders.
const MapParamRow kShFresnelParams[] = {
    {"UseBump", 1001, 1, IntDefault(1)},
    {"Render", 1002, 112, TextDefault("FrontAndBack")},
    {"Gradient", 1003, 1004, NoDefault()},
    {"Physical", 1010, 1, IntDefault(0)},
    {"Preset", 1013, 135, TextDefault("Water")},
    {"IOR", 1011, 3, FloatDefault(1.33283)},
    {"Invert", 1012, 1, IntDefault(0)},
};

// Color is a gradient with a text default. The text "RustGRRGB" is the name of a default gradient,
// not of a row in kShaders. The type still comes from the code, here 1004, and the two have to
// agree: names with GRGB or GRRGB go with 1004, Cel1GRGS with 1005 and BrickDirtRGBA with 1006.
const MapParamRow kShRustParams[] = {
    {"Color", 1005, 1004, TextDefault("RustGRRGB")},
    {"Rust", 1002, 5, FloatDefault(0.4)},
    {"Frequency", 1004, 3, FloatDefault(1.0)},
};

// AlphaOnly, MirrorX and MirrorY share id 0, so a lookup by id cannot separate them and their
// names must stay distinct. The tone defaults are neutral as a set: exposure 0, gamma 1, black
// point 0 and white point 1 leave the range 0 to 1 as it is.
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

// Start and End default to (-1, 0, 0) and (1, 0, 0), a span of 2 centred on the origin, and Radius
// 1.0 is half of it, so the linear and radial defaults cover the same extent. Space uses code 111
// while kShNoiseParams uses 109 for its Space: equal names can have different sets of allowed
// texts.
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

// Algorithm has code 136 and DiffAlgorithm in kShLumasParams has 138, although both default to
// "Internal". A text is valid for its own code, so do not merge the codes because the defaults
// match.
const MapParamRow kShBackLightParams[] = {
    {"Algorithm", 1002, 136, TextDefault("Internal")},
    {"Color", 1001, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Illum", 1003, 5, FloatDefault(0.8)},
    {"Roughness", 1004, 5, FloatDefault(1.0)},
    {"ShadowInt", 1005, 5, FloatDefault(0.6)},
    {"Clip", 1007, 1, IntDefault(0)},
    {"Contrast", 1006, 5, FloatDefault(0.0)},
};

// Seed has id 2000, which is also the id of BlendMode in kBlendBaseShaderParams, a table on the
// parent chain of this shader (1022, 1012, 1011). An id is therefore unique at most within its own
// table and must be read together with the shader that owns the row.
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

// The three specular blocks have the same seven fields, and their ids lie 100 apart: Spec1Glare is
// 1107, Spec2Glare 1207 and Spec3Glare 1307. Only the defaults differ from block to block. The
// anisotropy part then holds one flag per block twice over, RoughSpecular1 to 3 (1407 to 1409) and
// AttenSpecular1 to 3 (1414 to 1416), so a change to the number of blocks touches all these
// places.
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

// The paired limits are ordered, with MinRayLength 0.0 below MaxRayLength 1.0 and MinSamples 10
// below MaxSamples 64; keep that order when changing a default. The gradient default "GRGBBW" is
// also used by kShGradientParams, so both shaders start from the same named gradient.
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
};

// The colour defaults run opposite to those of kShNoiseParams: Color1 is white and Color2 black
// here, while noise starts with black. Swapping the two would invert the pattern of a shader left
// at its defaults.
const MapParamRow kShCheckerParams[] = {
    {"Color1", 1000, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Color2", 1001, 12, VecDefault(0.0, 0.0, 0.0)},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
};

// Frequency is a vector under code 8, with one value per axis. In kShRustParams, kShMetalParams
// and others it is a single float under code 3, so its rows cannot be copied between these tables
// without changing code and default.
const MapParamRow kShMarbleParams[] = {
    {"Color", 1006, 1004, NoDefault()},
    {"Frequency", 1002, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Turbulence", 1003, 5, FloatDefault(1.0)},
};

const MapParamRow kShMetalParams[] = {
    {"Color", 1005, 1004, TextDefault("MetalGRGB")},
    {"Frequency", 1002, 3, FloatDefault(1.0)},
};

// Color has code 1004 with NoDefault, so it is a gradient for which the table names no starting
// value. kShMetalParams has the same id and code but supplies "MetalGRGB".
const MapParamRow kShTurbulenceParams[] = {
    {"Color", 1005, 1004, NoDefault()},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
    {"Octaves", 1004, 3, FloatDefault(4.0)},
};

const MapParamRow kShSimpNoiseParams[] = {
    {"Color", 1004, 1004, NoDefault()},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
};

// VFrequency starts at 0.5 while the other frequencies start at 1.0, so the default pattern is not
// the same along U and V. The ids begin at 1000 here, not at 1002 as in kShTurbulenceParams,
// although UFrequency and VFrequency occur in both.
const MapParamRow kShWaterParams[] = {
    {"Color", 1006, 1004, NoDefault()},
    {"UFrequency", 1000, 3, FloatDefault(1.0)},
    {"VFrequency", 1001, 3, FloatDefault(0.5)},
    {"TFrequency", 1002, 3, FloatDefault(1.0)},
    {"Wind", 1003, 3, FloatDefault(1.0)},
};

// WavyRingsScale is the one vector among the scale parameters and uses code 10; the others are
// floats under code 5. Ids skip 10110, and the range overlaps that of kShBrickParams, where 10101
// is DirtColText and 10102 is DirtBlurColor.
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

// Three separate gradients, each with its own named default: StoneColor, GapColor and SmudgyColor
// use PaveBrown1, 2 and 3. The ids follow topics and not rows, with gaps and crookedness from
// 10011 and colour and structure from 10021.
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

// Pattern (140) and Orientation (141) take texts from different sets. Rotate has code 7 and Delta
// has code 5, and their ids are swapped against the row order: Rotate is 1016 and comes before
// Delta with 1015.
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
};

// OutOfRange, with its default "Stop", is a text choice under code 142, not a flag, unlike the
// Cycle flag in kShGradientParams. FrontSide likewise names a pair of axes as text under code 143.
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

const MapParamRow kShCloudParams[] = {
    {"Color", 1005, 1004, TextDefault("CloudGRRGB")},
    {"UFrequency", 1002, 3, FloatDefault(1.0)},
    {"VFrequency", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

// The default "FireGRRGB" is shared with kShFlameParams and kShSunburstParams, so a change to that
// named gradient reaches all three shaders.
const MapParamRow kShFireParams[] = {
    {"Color", 1004, 1004, TextDefault("FireGRRGB")},
    {"UFrequency", 1000, 3, FloatDefault(1.0)},
    {"VFrequency", 1001, 3, FloatDefault(1.0)},
    {"TFrequency", 1003, 3, FloatDefault(1.0)},
    {"Turbulence", 1002, 3, FloatDefault(1.0)},
};

// TFrequency and Turbulence also occur in kShFireParams but with other ids: Turbulence is 1000
// here and 1002 there, TFrequency 1001 here and 1003 there. The rows are not interchangeable.
const MapParamRow kShFlameParams[] = {
    {"Color", 1002, 1004, TextDefault("FireGRRGB")},
    {"TFrequency", 1001, 3, FloatDefault(1.0)},
    {"Turbulence", 1000, 3, FloatDefault(1.0)},
};

// The Angle default 6.283185307179586 is two pi, a full turn, which shows that values under code 7
// are in radians. A default of 360 would be wrong by a factor of about 57.
const MapParamRow kShGalaxyParams[] = {
    {"Color", 1003, 1004, NoDefault()},
    {"Angle", 1001, 7, FloatDefault(6.283185307179586)},
    {"SpiralArms", 1002, 3, FloatDefault(4.0)},
};

// Red, Green and Blue are three separate floats with ids 9140 to 9142, next to PathLength at 9143,
// while Color is one vector at 9120. Shader is a nested slot with code 1012 and no default.
// PathLength has code 4, like the ray lengths in kShAOParams, and not the code 5 used for most of
// the factors around it.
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

// Strength has code 3 here but code 5 in kShSSSParams and kShWeathParams. Filter is a text choice
// under code 145, whereas kShPosterParams has a float of that name.
const MapParamRow kShNormalParams[] = {
    {"Texture", 10001, 1012, NoDefault()},
    {"Strength", 10002, 3, FloatDefault(0.5)},
    {"Filter", 10003, 145, TextDefault("Condensed")},
    {"Invert", 10004, 1, IntDefault(0)},
    {"Delta", 10005, 3, FloatDefault(1.0)},
    {"ClampUV", 10006, 1, IntDefault(0)},
};

// Cycle is off by default here and on in kShGradientParams. The gradient text is shared with
// kShFalloffParams.
const MapParamRow kShColorizerParams[] = {
    {"Input", 1001, 153, TextDefault("Luminance")},
    {"Cycle", 1004, 1, IntDefault(0)},
    {"Texture", 1002, 1012, NoDefault()},
    {"Gradient", 1003, 1004, TextDefault("ColorizerGRRGB")},
};

// Apart from the nested texture, the defaults are neutral: shifts at 0, Gamma at 1 and Clip off.
// LowClip 0.0 and HighClip 1.0 span the unit range, so turning Clip on with these limits leaves
// values inside 0 to 1 unchanged.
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
};

// BlendTxt, MaskTxt and BaseTxt are three independent slots with code 1012. Mode has code 154 and
// is separate from BlendMode (103) in the parent table, though both start as "Normal".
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

const MapParamRow kShPosterParams[] = {
    {"Texture", 1001, 1012, NoDefault()},
    {"Levels", 1002, 2, IntDefault(5)},
    {"Filter", 1003, 3, FloatDefault(0.1)},
};

// X, Y and Z are three floats with ids of their own, not one vector, so each can be addressed
// alone. Texture and Distorter are both slots with code 1012 and differ only by id, 1008 against
// 1009; swapping those ids would exchange their roles.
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

const MapParamRow kShFalloffParams[] = {
    {"Direction", 1001, 8, VecDefault(0.0, 1.0, 0.0)},
    {"Space", 1002, 157, TextDefault("Object")},
    {"UseBump", 1003, 1, IntDefault(1)},
    {"Gradient", 1004, 1004, TextDefault("ColorizerGRRGB")},
};

// Position, Size and Rotation use three different vector codes, 11, 10 and 9, although each
// default is built with VecDefault. Choose the code by the kind of quantity, not by the shape of
// the default.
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

const MapParamRow kShPixelParams[] = {
    {"Texture", 1000, 1012, NoDefault()},
    {"Smooth", 1001, 1, IntDefault(0)},
    {"TilesU", 1002, 3, FloatDefault(10.0)},
    {"TilesV", 1003, 3, FloatDefault(10.0)},
};

// First of four detail groups embedded in kShBrickParams. Their ids continue the numbering of the
// brick shader: BrickTexture is 10061 and this group takes 10062 to 10067. A new id must be free
// in both tables.
const MapParamRow kBrTexDetParams[] = {
    {"Offset", 10062, 5, FloatDefault(0.05)},
    {"Scale", 10063, 5, FloatDefault(1.0)},
    {"Flip", 10066, 1, IntDefault(0)},
    {"Opacity", 10064, 5, FloatDefault(1.0)},
    {"BlendMode", 10065, 159, TextDefault("Normal")},
    {"Random", 10067, 1, IntDefault(0)},
};

// Repeats kBrTexDetParams with each id raised by 10, so Offset goes from 10062 to 10072. The group
// follows AltBrickText, which is 10071; apply a change in one of the two tables to the other if
// they are to stay parallel.
const MapParamRow kAltTexDetParams[] = {
    {"Offset", 10072, 5, FloatDefault(0.05)},
    {"Scale", 10073, 5, FloatDefault(1.0)},
    {"Flip", 10076, 1, IntDefault(0)},
    {"Opacity", 10074, 5, FloatDefault(1.0)},
    {"BlendMode", 10075, 159, TextDefault("Normal")},
    {"Random", 10077, 1, IntDefault(0)},
};

// Has no Offset or Random row, so the ids are not those of the brick group plus 20: Scale is 10082
// where that rule would give 10083.
const MapParamRow kGapTexDetParams[] = {
    {"Scale", 10082, 5, FloatDefault(1.0)},
    {"Flip", 10085, 1, IntDefault(0)},
    {"Opacity", 10083, 5, FloatDefault(1.0)},
    {"BlendMode", 10084, 159, TextDefault("Normal")},
};

// Interleaved with kShBrickParams: the ids 10095 and 10098, absent here, are DirtRain and
// DirtRainSampl there. Shift is a vector under code 10, unlike the scalar Offset of the brick
// groups.
const MapParamRow kDirtTexDetParams[] = {
    {"Shift", 10096, 10, VecDefault(0.0, 0.0, 0.0)},
    {"Scale", 10097, 5, FloatDefault(1.0)},
    {"Flip", 10099, 1, IntDefault(0)},
    {"Mul", 10100, 1, IntDefault(0)},
    {"Inv", 10094, 1, IntDefault(0)},
    {"AlphaCont", 10092, 5, FloatDefault(1.0)},
    {"AlphaBias", 10093, 5, FloatDefault(1.0)},
};

// The four ...Det rows pull in groups 1062 to 1065 and have id 0 themselves, because the ids sit
// on the members inside each group. They can be told apart by name or code. DirtColor is the one
// gradient with code 1006, so its default must be an RGBA gradient, while BrickColor, AltBrickCol
// and GapColor use 1004. AltColNthRow starts at 7, AltColNthCol at 0.
const MapParamRow kShBrickParams[] = {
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

const MapParamRow kShCycloneParams[] = {
    {"Color", 1005, 1004, NoDefault()},
    {"Frequency", 1002, 3, FloatDefault(1.0)},
    {"Rotation", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

const MapParamRow kShEarthParams[] = {
    {"SeaLevel", 1000, 12, VecDefault(0.0, 0.5, 1.0)},
    {"LandLevel", 1001, 12, VecDefault(0.0, 0.5, 0.0)},
    {"MountainLevel", 1002, 12, VecDefault(0.75, 0.75, 0.75)},
    {"Frequency", 1003, 3, FloatDefault(1.0)},
    {"Level", 1004, 5, FloatDefault(0.5)},
};

const MapParamRow kShSunburstParams[] = {
    {"Color", 1006, 1004, TextDefault("FireGRRGB")},
    {"RFreq", 1000, 3, FloatDefault(1.0)},
    {"AFreq", 1001, 3, FloatDefault(1.0)},
    {"TFreq", 1003, 3, FloatDefault(1.0)},
    {"Turbulence", 1002, 3, FloatDefault(1.0)},
    {"Radius", 1004, 5, FloatDefault(0.5)},
    {"Height", 1005, 5, FloatDefault(0.5)},
};

// The Rotation default 0.5235987755982988 is pi divided by 6, or 30 degrees, stored in radians
// under code 7. In kShCycloneParams a parameter named Rotation has code 3 and default 1.0, so it
// is not declared as the same kind of value.
const MapParamRow kShVenusParams[] = {
    {"Color", 1004, 1004, NoDefault()},
    {"Frequency", 1002, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Rotation", 1003, 7, FloatDefault(0.5235987755982988)},
};

const MapParamRow kShPlanetParams[] = {
    {"Type", 1000, 161, TextDefault("Saturn")},
};

const MapParamRow kShNormalDirParams[] = {
    {"Color1", 1001, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Color2", 1002, 12, VecDefault(0.0, 0.0, 0.0)},
};

// Illumination has code 1005, a scalar gradient, and therefore takes a GS default, while Shadow,
// Diffuse and Specular are RGB gradients with code 1004. UseCamera is the one flag that starts at
// 1.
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

// The gradient and Use... rows keep the ids they have in kShCelParams, for example UseCamera 10003
// and UseIllum 10005. The match ends there: 10011 is GapColor here and UseLightColor there, and
// 10016 is Shape here and InvertSha there. Shadow, Diffuse and Specular also change from code 1004
// to 1005.
const MapParamRow kShSpotParams[] = {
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

// ShadowText and BackfaceText are slots of their own beside Texture, each preceded by a flag,
// UseShadows and UseBackface, that is off by default.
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

// The ...Var rows pair with a base value, but the ids do not always adjoin: SpacingU and
// SpacingUVar are 10011 and 10012, while ScaleU and ScaleUVar are 10002 and 10015. RotateUV
// (10005) and Rotate (10020) are separate angles. CrossRotation defaults to 1.5707963267948966,
// half of pi or 90 degrees, so the cross strokes stand at right angles to the first set once
// Crosses is on.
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

// Smoothness is an integer under code 2, unlike the float Smoothing of kShSSSParams. Texture and
// IntShader are two slots with code 1012, kept apart by the ids 10001 and 10008.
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

// First of the effect tables, whose ids start again at 2000 in each one. An effect parameter is
// thus identified only together with its effect: 2000 is Brightness here and Hue in the next
// table.
const MapParamRow kEfBCGParams[] = {
    {"Brightness", 2000, 5, FloatDefault(0.0)},
    {"Contrast", 2001, 5, FloatDefault(0.0)},
    {"Gamma", 2002, 3, FloatDefault(1.0)},
};

// Hue has code 3 here, while HUE in kShFilterParams has code 7, the one used for angles. Do not
// carry a hue value from one to the other as if the unit were known to be equal.
const MapParamRow kEfHSLParams[] = {
    {"Hue", 2000, 3, FloatDefault(0.0)},
    {"Saturation", 2001, 5, FloatDefault(0.0)},
    {"Lightness", 2002, 5, FloatDefault(0.0)},
    {"Colorize", 2003, 1, IntDefault(0)},
};

const MapParamRow kEfPosterizeParams[] = {
    {"Level", 2000, 2, IntDefault(5)},
    {"Width", 2001, 5, FloatDefault(0.1)},
};

const MapParamRow kEfColorizeParams[] = {
    {"Input", 2000, 168, TextDefault("Luminance")},
    {"Gradient", 2001, 1004, NoDefault()},
    {"Cycle", 2003, 1, IntDefault(0)},
};

// Same ids, codes and defaults as kEfClipParams. The tables stay separate because the effects are
// separate rows in kShaders, numbered 7 and 8 in the fourth column, and can then change
// independently.
const MapParamRow kEfClampParams[] = {
    {"LowClip ", 2000, 5, FloatDefault(0.0)},
    {"HighClip", 2001, 5, FloatDefault(1.0)},
};

const MapParamRow kEfClipParams[] = {
    {"LowClip ", 2000, 5, FloatDefault(0.0)},
    {"HighClip", 2001, 5, FloatDefault(1.0)},
};

// The defaults form an identity transform: no rotation, no mirroring, scale 1 on each axis and no
// movement. Scale and Move share code 8, so only the id and default distinguish a factor from an
// offset.
const MapParamRow kEfTransformParams[] = {
    {"Angle", 2000, 7, FloatDefault(0.0)},
    {"Mirror", 2001, 1, IntDefault(0)},
    {"Flip", 2002, 1, IntDefault(0)},
    {"Scale", 2003, 8, VecDefault(1.0, 1.0, 1.0)},
    {"Move", 2004, 8, VecDefault(0.0, 0.0, 0.0)},
};

// Noise has code 108 here and 106 in kShNoiseParams, and Wrap has 169 here against 156 in
// kShDistortParams, so the accepted texts are tied to this effect.
const MapParamRow kEfDistortParams[] = {
    {"Noise", 2000, 108, TextDefault("Noise")},
    {"Strength", 2001, 5, FloatDefault(0.1)},
    {"Octaves", 2002, 2, IntDefault(5)},
    {"TimeScale", 2003, 5, FloatDefault(1.0)},
    {"NoiseScale", 2004, 5, FloatDefault(1.0)},
    {"3D", 2005, 1, IntDefault(0)},
    {"Wrap", 2006, 169, TextDefault("Seamless")},
};

// Columns are name, id, parent id (0 for none), a further number, the parameter table and its
// length. Table and length must come from the same array; rows without parameters use nullptr and
// 0, as C++ has no zero-length arrays. Ids ascend with gaps (1041, then 1051), so an id is not an
// index. Parents stand above their children: ShColor leads to 1012, 1011 and 1009. Nonzero fourth
// numbers are all different, and rows with parent 1012 or 2001 have one.
const MapShaderRow kShaders[] = {
    {"GKRGB", 1001, 0, 0, kGKRGBParams, MapRowCount(kGKRGBParams)},
    {"GKGS", 1002, 0, 0, kGKGSParams, MapRowCount(kGKGSParams)},
    {"GradientBase", 1003, 0, 0, nullptr, 0},
    {"GradientRGB", 1004, 1003, 0, kGradientRGBParams, MapRowCount(kGradientRGBParams)},
    {"GradientGS", 1005, 1003, 0, kGradientGSParams, MapRowCount(kGradientGSParams)},
    {"GradientRGBA", 1006, 1003, 0, kGradientRGBAParams, MapRowCount(kGradientRGBAParams)},
    {"SplineKnot", 1007, 0, 0, kSplineKnotParams, MapRowCount(kSplineKnotParams)},
    {"SplineStruct", 1008, 0, 0, kSplineStructParams, MapRowCount(kSplineStructParams)},
    {"BaseShader", 1009, 0, 0, nullptr, 0},
    {"ImgAlpha", 1010, 0, 0, kImgAlphaParams, MapRowCount(kImgAlphaParams)},
    {"BlendBaseShader", 1011, 1009, 0, kBlendBaseShaderParams, MapRowCount(kBlendBaseShaderParams)},
    {"SimpleShader", 1012, 1011, 0, kSimpleShaderParams, MapRowCount(kSimpleShaderParams)},
    {"ShLayer", 1013, 1012, 1011123, kShLayerParams, MapRowCount(kShLayerParams)},
    {"ShFolder", 1014, 1011, 0, kShFolderParams, MapRowCount(kShFolderParams)},
    {"ShColor", 1015, 1012, 5832, kShColorParams, MapRowCount(kShColorParams)},
    {"ShNoise", 1016, 1012, 1011116, kShNoiseParams, MapRowCount(kShNoiseParams)},
    {"ShFresnel", 1017, 1012, 1011103, kShFresnelParams, MapRowCount(kShFresnelParams)},
    {"ShRust", 1018, 1012, 5828, kShRustParams, MapRowCount(kShRustParams)},
    {"ShImage", 1019, 1012, 5833, kShImageParams, MapRowCount(kShImageParams)},
    {"ShGradient", 1020, 1012, 1011100, kShGradientParams, MapRowCount(kShGradientParams)},
    {"ShBackLight", 1021, 1012, 1011108, kShBackLightParams, MapRowCount(kShBackLightParams)},
    {"ShChanLum", 1022, 1012, 1007539, kShChanLumParams, MapRowCount(kShChanLumParams)},
    {"ShLumas", 1023, 1012, 1011105, kShLumasParams, MapRowCount(kShLumasParams)},
    {"ShAO", 1024, 1012, 1001191, kShAOParams, MapRowCount(kShAOParams)},
    {"ShChecker", 1025, 1012, 5800, kShCheckerParams, MapRowCount(kShCheckerParams)},
    {"ShMarble", 1026, 1012, 5830, kShMarbleParams, MapRowCount(kShMarbleParams)},
    {"ShMetal", 1027, 1012, 5827, kShMetalParams, MapRowCount(kShMetalParams)},
    {"ShTurbulence", 1028, 1012, 5806, kShTurbulenceParams, MapRowCount(kShTurbulenceParams)},
    {"ShSimpNoise", 1029, 1012, 5807, kShSimpNoiseParams, MapRowCount(kShSimpNoiseParams)},
    {"ShWater", 1030, 1012, 5818, kShWaterParams, MapRowCount(kShWaterParams)},
    {"ShWood", 1031, 1012, 5823, kShWoodParams, MapRowCount(kShWoodParams)},
    {"ShPavement", 1032, 1012, 1024945, kShPavementParams, MapRowCount(kShPavementParams)},
    {"ShTiles", 1033, 1012, 1011102, kShTilesParams, MapRowCount(kShTilesParams)},
    {"ShSpectral", 1034, 1012, 5831, kShSpectralParams, MapRowCount(kShSpectralParams)},
    {"ShCloud", 1035, 1012, 5802, kShCloudParams, MapRowCount(kShCloudParams)},
    {"ShFire", 1036, 1012, 5803, kShFireParams, MapRowCount(kShFireParams)},
    {"ShFlame", 1037, 1012, 5817, kShFlameParams, MapRowCount(kShFlameParams)},
    {"ShGalaxy", 1038, 1012, 5813, kShGalaxyParams, MapRowCount(kShGalaxyParams)},
    {"ShStarfield", 1039, 1012, 5808, nullptr, 0},
    {"ShSSS", 1040, 1012, 1025614, kShSSSParams, MapRowCount(kShSSSParams)},
    {"ShNormal", 1041, 1012, 1026588, kShNormalParams, MapRowCount(kShNormalParams)},
    {"ShColorizer", 1051, 1012, 1011112, kShColorizerParams, MapRowCount(kShColorizerParams)},
    {"ShFilter", 1055, 1012, 1011128, kShFilterParams, MapRowCount(kShFilterParams)},
    {"ShFusion", 1056, 1012, 1011109, kShFusionParams, MapRowCount(kShFusionParams)},
    {"ShPoster", 1057, 1012, 1011111, kShPosterParams, MapRowCount(kShPosterParams)},
    {"ShDistort", 1058, 1012, 1011114, kShDistortParams, MapRowCount(kShDistortParams)},
    {"ShFalloff", 1059, 1012, 1011101, kShFalloffParams, MapRowCount(kShFalloffParams)},
    {"ShProjector", 1060, 1012, 1011115, kShProjectorParams, MapRowCount(kShProjectorParams)},
    {"ShPixel", 1061, 1012, 1022119, kShPixelParams, MapRowCount(kShPixelParams)},
    {"BrTexDet", 1062, 0, 0, kBrTexDetParams, MapRowCount(kBrTexDetParams)},
    {"AltTexDet", 1063, 0, 0, kAltTexDetParams, MapRowCount(kAltTexDetParams)},
    {"GapTexDet", 1064, 0, 0, kGapTexDetParams, MapRowCount(kGapTexDetParams)},
    {"DirtTexDet", 1065, 0, 0, kDirtTexDetParams, MapRowCount(kDirtTexDetParams)},
    {"ShBrick", 1067, 1012, 5804, kShBrickParams, MapRowCount(kShBrickParams)},
    {"ShCyclone", 1068, 1012, 5821, kShCycloneParams, MapRowCount(kShCycloneParams)},
    {"ShEarth", 1069, 1012, 5825, kShEarthParams, MapRowCount(kShEarthParams)},
    {"ShSunburst", 1070, 1012, 5820, kShSunburstParams, MapRowCount(kShSunburstParams)},
    {"ShVenus", 1071, 1012, 5826, kShVenusParams, MapRowCount(kShVenusParams)},
    {"ShPlanet", 1072, 1012, 5829, kShPlanetParams, MapRowCount(kShPlanetParams)},
    {"ShNormalDir", 1073, 1012, 1011107, kShNormalDirParams, MapRowCount(kShNormalDirParams)},
    {"ShCel", 1074, 1012, 1012158, kShCelParams, MapRowCount(kShCelParams)},
    {"ShSpot", 1075, 1012, 1012160, kShSpotParams, MapRowCount(kShSpotParams)},
    {"ShArt", 1076, 1012, 1012161, kShArtParams, MapRowCount(kShArtParams)},
    {"ShHatch", 1077, 1012, 1012166, kShHatchParams, MapRowCount(kShHatchParams)},
    {"ShWeath", 1078, 1012, 1026576, kShWeathParams, MapRowCount(kShWeathParams)},
    {"EffectsBaseShader", 2001, 1009, 0, nullptr, 0},
    {"EfBCG", 2002, 2001, 3, kEfBCGParams, MapRowCount(kEfBCGParams)},
    {"EfHSL", 2003, 2001, 4, kEfHSLParams, MapRowCount(kEfHSLParams)},
    {"EfPosterize", 2004, 2001, 5, kEfPosterizeParams, MapRowCount(kEfPosterizeParams)},
    {"EfColorize", 2005, 2001, 6, kEfColorizeParams, MapRowCount(kEfColorizeParams)},
    {"EfClamp", 2006, 2001, 7, kEfClampParams, MapRowCount(kEfClampParams)},
    {"EfClip", 2007, 2001, 8, kEfClipParams, MapRowCount(kEfClipParams)},
    {"EfTransform", 2008, 2001, 10, kEfTransformParams, MapRowCount(kEfTransformParams)},
    {"EfDistort", 2009, 2001, 9, kEfDistortParams, MapRowCount(kEfDistortParams)},
};

}  // namespace

// Registers the whole of kShaders in this database under the version key "1_2". The map is created
// once and passed along with each row, and a row brings its parameters through its stored pointer
// and length. Extending the map means editing the tables above, not this method.
Bool MappingDatabase::BuildShaderMap_1_2() {
  const ShaderMap map = CreateShaderMap("1_2");
  // Table order is registration order. In kShaders, parent ids and parameter codes from 1000 up
  // refer to rows further up, so their targets are passed on first. For ShBrick these are 1004,
  // 1006, 1012 and 1062 to 1065. Keep this when inserting or sorting rows.
  for (const MapShaderRow& row : kShaders) RegisterShaderRow(*this, map, row);
  // The single return, reached after the full pass; the value does not depend on individual rows.
  return true;
}

}  // namespace scenedoc
