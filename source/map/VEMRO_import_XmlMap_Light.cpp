// The light tables: the enums, light channels, gradient shaders and presets through which a
// light record's parameter block maps to the description ids of the host light object. Every
// table is filed under the single version "ALL".
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "VEMRO_mapdata_rows.h"

namespace scenedoc {

namespace {

// Angles in radians.
constexpr Float64 kDeg30 = 0.5235987755982988;
// Half a degree, not five: 0.5 x pi / 180 = 0.0087266. It is the default of InfinitAngle in
// kDetails.
constexpr Float64 kDeg05 = 0.008726646259971648;
// Default of the shadow channel's Angle.
constexpr Float64 kDeg90 = 1.5707963267948966;
// Default of FalloffAngle in kDetails.
constexpr Float64 kDeg180 = 3.141592653589793;

// Each row gives a list number, a name and the value for that name. The list number is what a
// parameter row carries as its type: AreaShape has type 203 and the default "Rectangle", which is
// value 1 here. Values follow neither row order nor an unbroken sequence; list 205 uses 0, 10, 8,
// 5 and 7. A name has meaning only within its list: "Linear" is 4 in 101, 8 in 205 and 1 in 207. A
// text default in the parameter tables has to match a name of its own list.
const MapEnumRow kEnums[] = {
    // 101: knot interpolation of the gradient knots.
    {101, "SmoothKnot", 2, nullptr}, {101, "CubicKnot", 0, nullptr}, {101, "CubicBias", 1, nullptr},
    {101, "Linear Knot", 3, nullptr}, {101, "Linear", 4, nullptr}, {101, "None", 5, nullptr},
    {101, "ExponentUp", 6, nullptr}, {101, "ExponentDown", 7, nullptr}, {101, "Blend", 8, nullptr},
    // 201: light type.
    {201, "Omni", 0, nullptr}, {201, "Spot", 1, nullptr}, {201, "Area", 8, nullptr}, {201, "Infinite", 3, nullptr},
    {201, "IES", 9, nullptr}, {201, "SquareSpot", 2, nullptr}, {201, "Parallel", 4, nullptr},
    {201, "ParallelSpot", 5, nullptr}, {201, "SquareParallelSpot", 6, nullptr},
    // 202: visibility.
    {202, "None", 0, nullptr}, {202, "Visible", 1, nullptr}, {202, "Volumetric", 2, nullptr},
    {202, "Inverse Volumetric", 3, nullptr},
    // 203: area shape.
    {203, "Disc", 0, nullptr}, {203, "Rectangle", 1, nullptr}, {203, "Sphere", 2, nullptr}, {203, "Cylinder", 3, nullptr},
    {203, "Cube", 4, nullptr}, {203, "Hemisphere", 5, nullptr}, {203, "Line", 7, nullptr}, {203, "PCylinder", 8, nullptr},
    {203, "ObjectSpline", 6, nullptr},
    // 204: shadow type.
    {204, "None", 0, nullptr}, {204, "Soft", 1, nullptr}, {204, "Hard", 2, nullptr}, {204, "Area", 3, nullptr},
    // 205: falloff.
    {205, "None", 0, nullptr}, {205, "InverseSquare", 10, nullptr}, {205, "Linear", 8, nullptr}, {205, "Step", 5, nullptr},
    {205, "InverseSquareClamped", 7, nullptr},
    // 206: photometric unit.
    {206, "lm", 0, nullptr}, {206, "cd", 1, nullptr}, {206, "lx", 2, nullptr},
    // 207: caustics falloff.
    {207, "None", 0, nullptr}, {207, "Linear", 1, nullptr}, {207, "Inverse", 2, nullptr}, {207, "InverseSquare", 3, nullptr},
    {207, "InverseCubic", 4, nullptr}, {207, "Step", 5, nullptr},
    // 208: noise kind.
    {208, "None", 0, nullptr}, {208, "Illumination", 1, nullptr}, {208, "VisibleLight", 2, nullptr}, {208, "Both", 3, nullptr},
    // 209: noise type.
    {209, "Noise", 0, nullptr}, {209, "SoftTurbulence", 1, nullptr}, {209, "HardTurbulence", 2, nullptr},
    {209, "WavyTurbulence", 3, nullptr},
    // 210: shadow map size.
    {210, "250", 0, nullptr}, {210, "500", 1, nullptr}, {210, "750", 2, nullptr}, {210, "1000", 3, nullptr},
    {210, "1250", 4, nullptr}, {210, "1500", 5, nullptr}, {210, "1750", 6, nullptr}, {210, "2000", 7, nullptr},
    {210, "Custom", 8, nullptr},
    // 211: lens glow.
    {211, "Inactive", 0, nullptr}, {211, "Default", 2, nullptr}, {211, "CINEMAR4", 3, nullptr}, {211, "WideAngle", 4, nullptr},
    {211, "ZOOM", 5, nullptr}, {211, "HI8", 6, nullptr}, {211, "Camcorder", 7, nullptr}, {211, "SearchLight", 8, nullptr},
    {211, "Artifact", 9, nullptr}, {211, "Star1", 10, nullptr}, {211, "Star2", 11, nullptr}, {211, "Star3", 12, nullptr},
    {211, "Purple", 13, nullptr}, {211, "FlashLight", 14, nullptr}, {211, "Sun1", 15, nullptr}, {211, "Sun2", 16, nullptr},
    {211, "Grey", 17, nullptr}, {211, "Blue1", 18, nullptr}, {211, "Blue2", 19, nullptr}, {211, "Red", 20, nullptr},
    {211, "YellowGreen1", 21, nullptr}, {211, "YellowGreen2", 22, nullptr}, {211, "Candle", 23, nullptr},
    {211, "Custom", 1, nullptr},
    // 212: lens reflexes.
    {212, "Inactive", 0, nullptr}, {212, "Default", 2, nullptr}, {212, "CINEMAR4", 3, nullptr}, {212, "WideAngle", 4, nullptr},
    {212, "ZOOM", 5, nullptr}, {212, "HI8", 6, nullptr}, {212, "Camcorder", 7, nullptr}, {212, "SearchLight", 8, nullptr},
    {212, "Artifact", 9, nullptr}, {212, "Star1", 10, nullptr}, {212, "Star2", 11, nullptr}, {212, "Star3", 12, nullptr},
    {212, "Purple", 13, nullptr}, {212, "FlashLight", 14, nullptr}, {212, "Sun1", 15, nullptr}, {212, "Sun2", 16, nullptr},
    {212, "Custom", 1, nullptr},
    // 213: registered, used by no parameter.
    {213, "None", 0, nullptr}, {213, "LightColor", 2, nullptr}, {213, "Custom", 1, nullptr},
};

// The columns, as BuildLightChannelMaps passes them on, are name, description id, type and
// default. Names are lookup keys, so their spelling is part of the data and a changed letter makes
// FindLightParam miss the entry. They need to be unique only within one channel: Intensity is id
// 90001 here and 90043 in kPhotometric.
const MapParamRow kGeneral[] = {
    {"Type", 90002, 201, TextDefault("Omni")},
    {"Color", 90000, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", 90001, 5, FloatDefault(1.0)},
    {"ShadowType", 90003, 204, TextDefault("None")},
    {"Visibility", 90004, 202, TextDefault("None")},
    {"NoiIlumination", 90009, 1, IntDefault(0)},
    {"AmbientOnly", 90015, 1, IntDefault(0)},
    {"Diffuse", 100018, 1, IntDefault(1)},
    {"Specular", 100019, 1, IntDefault(1)},
    {"GIIllumination", 90034, 1, IntDefault(1)},
};

// Angle defaults are in radians, so OuterAngle starts at 30 degrees. Color differs from the entry
// of that name in kGeneral: its type is a gradient kind, and its default is the name of a preset
// in kPresets instead of a colour value.
const MapParamRow kDetails[] = {
    {"UseInner", 90018, 1, IntDefault(1)},
    {"InnerAngle", 90010, 7, FloatDefault(0.0)},
    {"OuterAngle", 90011, 7, FloatDefault(kDeg30)},
    {"AspectRatio", 90022, 3, FloatDefault(1.0)},
    {"Contrast", 90021, 5, FloatDefault(0.0)},
    {"ShadowCaster", 100020, 1, IntDefault(0)},
    {"AreaShape", 100015, 203, TextDefault("Rectangle")},
    {"AreaX", 100010, 4, FloatDefault(2.0)},
    {"AreaY", 100011, 4, FloatDefault(2.0)},
    {"AreaZ", 100012, 4, FloatDefault(2.0)},
    {"Samples", 100016, 2, IntDefault(40)},
    {"OnlyZ", 100007, 1, IntDefault(0)},
    {"ShowinRender", 100021, 1, IntDefault(0)},
    {"ShowinReflection", 100022, 1, IntDefault(0)},
    {"ShowInSpecular", 100032, 1, IntDefault(1)},
    {"VisibilityMultiplier", 100028, 5, FloatDefault(1.0)},
    {"Falloff", 90014, 205, TextDefault("None")},
    {"InfinitAngle", 100024, 7, FloatDefault(kDeg05)},
    {"AddGrain", 100017, 1, IntDefault(0)},
    {"IdenticalNoise", 100029, 1, IntDefault(0)},
    {"FalloffAngle", 100023, 7, FloatDefault(kDeg180)},
    {"InnerRadius", 90024, 4, FloatDefault(0.0)},
    {"Radius", 90025, 4, FloatDefault(5.0)},
    {"UseGradient", 90019, 1, IntDefault(0)},
    {"Color", 100025, LIGHTKIND_GRADIENT_RGB, TextDefault("LightGRRGB")},
    {"NearClip", 90027, 1, IntDefault(0)},
    {"FarClip", 90028, 1, IntDefault(0)},
    {"NearFrom", 90029, 4, FloatDefault(0.0)},
    {"NearTo", 90030, 4, FloatDefault(0.1)},
    {"FarFrom", 90031, 4, FloatDefault(0.9)},
    {"FarTo", 90032, 4, FloatDefault(1.0)},
};

// Falloff is a plain number here, while the entries of that name in kDetails and kCaustics choose
// from enum lists. Color uses the same gradient preset as kDetails but has its own id, 100026, so
// the two gradients are separate settings.
const MapParamRow kVisibility[] = {
    {"UseFalloff", 70001, 1, IntDefault(1)},
    {"Falloff", 70004, 5, FloatDefault(1.0)},
    {"UseEdgeFalloff", 70002, 1, IntDefault(1)},
    {"EdgeFalloff", 70005, 5, FloatDefault(0.5)},
    {"ColoredEdge", 70003, 1, IntDefault(0)},
    {"InnerDistance", 70009, 4, FloatDefault(0.0)},
    {"OuterDistance", 70027, 4, FloatDefault(5.0)},
    {"RelativeScale", 70028, 10, VecDefault(1.0, 1.0, 1.0)},
    {"SampleDistance", 70020, 4, FloatDefault(0.25)},
    {"Brightness", 70019, 5, FloatDefault(1.0)},
    {"Dust", 70021, 5, FloatDefault(0.0)},
    {"Dithering", 70006, 5, FloatDefault(0.0)},
    {"UseGradient", 70000, 1, IntDefault(0)},
    {"Color", 100026, LIGHTKIND_GRADIENT_RGB, TextDefault("LightGRRGB")},
    {"Additive", 70022, 1, IntDefault(0)},
    {"AdaptBrightness", 70023, 1, IntDefault(1)},
};

// Unit defaults to "cd", which is value 1 in list 206, not the list's first entry.
const MapParamRow kPhotometric[] = {
    {"UseIES", 90042, 1, IntDefault(0)},
    {"File", 90036, 13, TextDefault("")},
    {"UseIESSize", 90044, 1, IntDefault(0)},
    {"Photometric", 90046, 1, IntDefault(0)},
    {"Intensity", 90043, 3, FloatDefault(1000.0)},
    {"Unit", 90037, 206, TextDefault("cd")},
};

// Falloff uses list 207, which is not interchangeable with the light's own falloff list 205:
// "Inverse" exists only in 207, and "InverseSquare" is 3 there but 10 in 205.
const MapParamRow kCaustics[] = {
    {"Surface", 91000, 1, IntDefault(0)},
    {"SurfaceEnergy", 91001, 5, FloatDefault(1.0)},
    {"SurfacePhotons", 91002, 2, IntDefault(10000)},
    {"Volume", 91003, 1, IntDefault(0)},
    {"VolumeEnergy", 91004, 5, FloatDefault(1.0)},
    {"VolumePhotons", 91005, 2, IntDefault(10000)},
    {"Falloff", 91006, 207, TextDefault("None")},
    {"InnerDistance", 91007, 4, FloatDefault(0.0)},
    {"OuterDistance", 91008, 4, FloatDefault(10.0)},
};

// The type default "SoftTurbulence" is value 1 in list 209, while Kind starts at "None", value 0
// in list 208. The two scales differ in shape: VisibilityScale has three components,
// IlluminationScale a single number.
const MapParamRow kNoise[] = {
    {"Kind", 90005, 208, TextDefault("None")},
    {"Type", 60000, 209, TextDefault("SoftTurbulence")},
    {"Octaves", 60001, 2, IntDefault(4)},
    {"Brightness", 60006, 5, FloatDefault(0.0)},
    {"Contrast", 60004, 5, FloatDefault(1.0)},
    {"VisibilityScale", 60009, 11, VecDefault(1.0, 1.0, 1.0)},
    {"IlluminationScale", 60003, 3, FloatDefault(4.0)},
};

// The "250" of ShadowMapSize is a name in list 210 and stands for value 0, whereas ShadowMapX and
// ShadowMapY hold the integer 250 itself. The three defaults agree only because they are written
// alike; nothing here derives one from another, so a new default size means editing all three.
const MapParamRow kShadow[] = {
    {"Density", 50001, 5, FloatDefault(1.0)},
    {"Color", 50013, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Transparency", 50008, 1, IntDefault(1)},
    {"ClippingInfluence", 50015, 1, IntDefault(0)},
    {"ShadowMapSize", 1002, 210, TextDefault("250")},
    {"ShadowMapX", 50005, 2, IntDefault(250)},
    {"ShadowMapY", 50006, 2, IntDefault(250)},
    {"SampleRadius", 50007, 2, IntDefault(3)},
    {"AbsoluteBias", 50009, 1, IntDefault(1)},
    {"RelBias", 50000, 5, FloatDefault(0.01)},
    {"AbsBias", 50016, 4, FloatDefault(0.02)},
    {"ParalellWidth", 50002, 4, FloatDefault(5.0)},
    {"OutlineShadow", 50010, 1, IntDefault(0)},
    {"ShadowCone", 50011, 1, IntDefault(0)},
    {"Angle", 50003, 7, FloatDefault(kDeg90)},
    {"SoftCone", 50012, 1, IntDefault(1)},
    {"Accuracy", 100004, 5, FloatDefault(0.75)},
    {"MinsSmples", 100005, 2, IntDefault(8)},
    {"MaxsSmples", 100006, 2, IntDefault(100)},
};

// Glow and Reflexes have separate lists, 211 and 212. Names found in both have the same value, but
// 212 stops at "Sun2" with 16, so glow names such as "Candle" with 23 have no counterpart for
// Reflexes.
const MapParamRow kLens[] = {
    {"Glow", 80014, 211, TextDefault("Inactive")},
    {"GlowBrightness", 80002, 5, FloatDefault(1.0)},
    {"GlowAspectRatio", 80000, 3, FloatDefault(1.0)},
    {"Reflexes", 80015, 212, TextDefault("Inactive")},
    {"ReflexBrightness", 80003, 5, FloatDefault(1.0)},
    {"ReflexAspectRatio", 80001, 3, FloatDefault(1.0)},
    {"Scale", 80004, 5, FloatDefault(1.0)},
    {"Rotation", 80005, 7, FloatDefault(0.0)},
    {"UseLightParams", 80007, 1, IntDefault(1)},
    {"FadeBehindObjects", 80008, 1, IntDefault(1)},
    {"FadeNearBorders", 80010, 1, IntDefault(0)},
    {"FadeApproachingObjs", 80009, 1, IntDefault(0)},
    {"GlowDistantScale", 80011, 1, IntDefault(0)},
    {"ReflexDistantScale", 80012, 1, IntDefault(0)},
};

// Channel number and material type stay unused for light channels.
const MapChannelRow kChannels[] = {
    {"GEN", 0, 0, kGeneral, MapRowCount(kGeneral)},
    {"DET", 0, 0, kDetails, MapRowCount(kDetails)},
    {"VIS", 0, 0, kVisibility, MapRowCount(kVisibility)},
    {"PHO", 0, 0, kPhotometric, MapRowCount(kPhotometric)},
    {"CAU", 0, 0, kCaustics, MapRowCount(kCaustics)},
    {"NOI", 0, 0, kNoise, MapRowCount(kNoise)},
    {"SHA", 0, 0, kShadow, MapRowCount(kShadow)},
    {"LEN", 0, 0, kLens, MapRowCount(kLens)},
};

// The type refers to the knot kind that the GKRGB row of kShaders describes. There is no default
// at this level; the knots of a default gradient come from the preset kGradient.
const MapParamRow kGradientRgbParams[] = {
    {"Knots", 0, LIGHTKIND_KNOT_RGB, NoDefault()},
};

// These defaults describe a single knot: black, at the middle position 0.5. The presets below set
// all five names themselves, so the default light gradients are white instead. "SmoothKnot" is
// value 2 in list 101.
const MapParamRow kKnotParams[] = {
    {"Color", 0, 12, VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", 0, 5, FloatDefault(1.0)},
    {"Position", 0, 5, FloatDefault(0.5)},
    {"Bias", 0, 5, FloatDefault(0.5)},
    {"Interpol", 0, 101, TextDefault("SmoothKnot")},
};

// The gradient row refers to the base kind in its third column, and the row for that kind stands
// before it. The base has no parameters of its own, hence the null table with count 0.
const MapShaderRow kShaders[] = {
    {"GradientBase", LIGHTKIND_GRADIENT_BASE, 0, 0, nullptr, 0},
    {"GradientRGB", LIGHTKIND_GRADIENT_RGB, LIGHTKIND_GRADIENT_BASE, 0, kGradientRgbParams,
     MapRowCount(kGradientRgbParams)},
    {"GKRGB", LIGHTKIND_KNOT_RGB, 0, 0, kKnotParams, MapRowCount(kKnotParams)},
};

// Two white knots at 0 and 1: the default of both light gradients.
const MapPresetParamRow kKnot1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)}, {"Intensity", FloatDefault(1.0)}, {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},         {"Interpol", TextDefault("SmoothKnot")},
};
// Differs from kKnot1 only in Position. Both knots have the same colour and intensity, so the
// default gradient is white at either end.
const MapPresetParamRow kKnot2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)}, {"Intensity", FloatDefault(1.0)}, {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},         {"Interpol", TextDefault("SmoothKnot")},
};
// One text lists both knots, joined by a comma without a space. Each part repeats a preset name
// from kPresets, so renaming a knot preset means changing this text too.
const MapPresetParamRow kGradient[] = {
    {"Knots", TextDefault("LightGRRGBKnots1,LightGRRGBKnots2")},
};

// A default is followed by name: Color in kDetails or kVisibility gives "LightGRRGB", whose Knots
// text gives the two knot presets. The kind in the second column matches the type of the parameter
// that refers to the preset: gradient for Color, knot for Knots.
const MapPresetRow kPresets[] = {
    {"LightGRRGBKnots1", LIGHTKIND_KNOT_RGB, kKnot1, MapRowCount(kKnot1)},
    {"LightGRRGBKnots2", LIGHTKIND_KNOT_RGB, kKnot2, MapRowCount(kKnot2)},
    {"LightGRRGB", LIGHTKIND_GRADIENT_RGB, kGradient, MapRowCount(kGradient)},
};

// Uses the same encoding as CreateLightChannelMap does for its version key, so table names and
// version keys are converted alike.
String Name(const Char* text) { return String(text, STRING_ENCODING_CODEPAGE); }

}  // namespace

// Called first by the LightMapper constructor, before the channels whose parameter types refer to
// these lists.
void BuildLightEnumMaps(LightMapper* mapper) {
  if (mapper) RegisterEnumRows(*mapper, nullptr, kEnums, MapRowCount(kEnums));
}

// Walks kChannels and files each channel with its parameters. Failures are not returned: the
// mapper's methods log them and the walk goes on, so one bad row does not keep the others out.
void BuildLightChannelMaps(LightMapper* mapper) {
  if (!mapper) return;
  // The null key selects "ALL". If the map cannot be made, this is null; AddLightChannel then
  // returns null and AddLightParam false, so the loops run through without storing anything.
  LightChannelMap* map = mapper->CreateLightChannelMap(nullptr);
  for (const MapChannelRow& row : kChannels) {
    // The name is upper-cased by the mapper before it is stored. A repeated channel name is logged
    // and yields the existing channel, so its rows would be added to that one.
    LightChannel* channel = mapper->AddLightChannel(map, Name(row.name));
    // The count comes from MapRowCount in kChannels, so a row added to a parameter table is picked
    // up without further edits.
    for (Int32 i = 0; i < row.paramCount; ++i) {
      const MapParamRow& p = row.params[i];
      // The result is dropped because a duplicate name is already logged inside; the first entry
      // then stays and the later row is ignored. The mapper also normalises the default,
      // upper-casing texts and scaling lengths, so the tables hold unscaled values.
      mapper->AddLightParam(channel, Name(p.name), p.c4dId, p.type, MakeDefault(p.value));
    }
  }
}

// Files the gradient and knot kinds that the Color rows and the Knots row use as their types.
void BuildLightShaderMaps(LightMapper* mapper) {
  if (!mapper) return;
  const ShaderMap map = mapper->CreateShaderMap(nullptr);
  // Rows are registered in table order, which puts the gradient base ahead of the gradient that
  // refers to it.
  for (const MapShaderRow& row : kShaders) RegisterShaderRow(*mapper, map, row);
}

// Runs last of the four builders, when the kinds named by the presets have already been
// registered.
void BuildLightDefaultMaps(LightMapper* mapper) {
  if (!mapper) return;
  DefaultMap* map = mapper->CreateDefaultMap(mapper->defaultMaps, nullptr);
  // Table order files both knot presets before the gradient preset that lists them by name.
  for (const MapPresetRow& row : kPresets) RegisterPresetRow(*mapper, map, row);
}

}  // namespace scenedoc
