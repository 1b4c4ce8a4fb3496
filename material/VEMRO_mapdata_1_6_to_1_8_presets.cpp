// Mapping tables of versions 1_6, 1_7 and 1_8: shader presets and channel presets.
// The three versions share these rows; 1_6 sets the reflectance layer's own
// settings where 1_7 names sub-shader presets, and 1_8 has no gold and silver Fresnel presets.
// Generated from the table definitions by a transcription script; review changes row by row.

#include "VEMRO_mapdata_rows.h"

namespace scenedoc {
namespace {

// Holds constant rows of preset names and default parameter values and registers them in a
// MappingDatabase for one version at a time. A kShaderPresets row joins a version mask, here kAll
// for the three together, to a preset whose parameter array it points to. Presets refer to one
// another by name inside text values: a gradient lists its knots, a layer names its sub-shader
// presets, so a rename must reach both the row and those texts. The channel presets sit in a
// second table without masks. The builders share both tables and differ only in version label and
// bit.
constexpr Int32 kAll = kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8;

// 1_6 form of the AnisotropicRefLayer preset, with the width stored in the layer itself. The same
// preset name has a second row for 1_7 and 1_8 that points to kAnisotropicRefLayer. The two masks
// share no bit, so a version matches exactly one of the rows. Both forms end at a WidthRough of
// 0.5, here as a number and there through RLWRS05Def, so a change of this default belongs in both
// places.
const MapPresetParamRow kAnisotropicRefLayer_1_6[] = {
    {"WidthRough", FloatDefault(0.5)},
};
// 1_6 form of SpecularRefLayer. RefBlendMode and Attenuation are repeated unchanged in
// kSpecularRefLayer, while WidthRough 0.5 and RefStrength 0.0 appear there as the preset names
// RLWRS05Def and RLRSS00Def. To keep the versions alike, edit the two texts in both arrays and the
// two numbers here and in the sub-shader arrays.
const MapPresetParamRow kSpecularRefLayer_1_6[] = {
    {"RefBlendMode", TextDefault("Add")},
    {"Attenuation", TextDefault("Additive")},
    {"WidthRough", FloatDefault(0.5)},
    {"RefStrength", FloatDefault(0.0)},
};
// First of six cloth presets of shader kind 1904. The six arrays set the same sixteen parameters,
// even where a value repeats from one to the next, so a preset can be read and changed alone. A
// parameter added to one of them does not reach the other five. Here the weft carries the lighter
// thread: its diffuse red is 0.406878 against 0.083782 in the warp.
const MapPresetParamRow kBlueGabardineSuitsRLCloth[] = {
    {"Pattern", TextDefault("WoolGabardine")},
    {"ScaleU", FloatDefault(1.0)},
    {"ScaleV", FloatDefault(1.0)},
    {"Highlights", FloatDefault(0.5)},
    {"DiffuseWarp", VecDefault(0.083782, 0.097305, 0.126997)},
    {"DiffuseWeft", VecDefault(0.406878, 0.397798, 0.440903)},
    {"SpecularWarp", VecDefault(0.155105, 0.176855, 0.196068)},
    {"SpecularWeft", VecDefault(0.629112, 0.629112, 0.629112)},
    {"Smoothing", FloatDefault(0.0)},
    {"ScaUniform", FloatDefault(0.01)},
    {"ScaForward", FloatDefault(4.0)},
    {"NoiseStrength", FloatDefault(1.0)},
    {"NoiseScale", FloatDefault(0.3)},
    {"YarnNoiseWarp", FloatDefault(0.25)},
    {"YarnNoiseWeft", FloatDefault(0.5)},
    {"YarnNoiseScale", FloatDefault(0.1)},
};
const MapPresetParamRow kBlueDenimJeansRLCloth[] = {
    {"Pattern", TextDefault("CottonDenim")},
    {"ScaleU", FloatDefault(1.0)},
    {"ScaleV", FloatDefault(1.0)},
    {"Highlights", FloatDefault(0.5)},
    {"DiffuseWarp", VecDefault(0.086104, 0.133352, 0.168018)},
    {"DiffuseWeft", VecDefault(0.205984, 0.240094, 0.309439)},
    {"SpecularWarp", VecDefault(0.220916, 0.309439, 0.381092)},
    {"SpecularWeft", VecDefault(0.634253, 0.715241, 0.880825)},
    {"Smoothing", FloatDefault(0.0)},
    {"ScaUniform", FloatDefault(0.01)},
    {"ScaForward", FloatDefault(4.0)},
    {"NoiseStrength", FloatDefault(0.8)},
    {"NoiseScale", FloatDefault(0.1)},
    {"YarnNoiseWarp", FloatDefault(0.1)},
    {"YarnNoiseWeft", FloatDefault(0.1)},
    {"YarnNoiseScale", FloatDefault(0.5)},
};
// Green is the largest component in the four thread colours; in the diffuse warp, for instance, it
// is 0.196419 against 0.086104 for both red and blue. Yarn noise is uneven here, 0.5 on the warp
// and 0.1 on the weft, so swapping the two rows would move the irregularity to the other thread
// direction.
const MapPresetParamRow kGreenTwillSturdyFabrRLCloth[] = {
    {"Pattern", TextDefault("CottonTwill")},
    {"ScaleU", FloatDefault(1.0)},
    {"ScaleV", FloatDefault(1.0)},
    {"Highlights", FloatDefault(0.5)},
    {"DiffuseWarp", VecDefault(0.086104, 0.196419, 0.086104)},
    {"DiffuseWeft", VecDefault(0.205984, 0.309439, 0.240094)},
    {"SpecularWarp", VecDefault(0.324571, 0.634253, 0.537099)},
    {"SpecularWeft", VecDefault(0.779706, 0.977692, 0.843389)},
    {"Smoothing", FloatDefault(0.0)},
    {"ScaUniform", FloatDefault(0.01)},
    {"ScaForward", FloatDefault(4.0)},
    {"NoiseStrength", FloatDefault(0.5)},
    {"NoiseScale", FloatDefault(0.6)},
    {"YarnNoiseWarp", FloatDefault(0.5)},
    {"YarnNoiseWeft", FloatDefault(0.1)},
    {"YarnNoiseScale", FloatDefault(0.15)},
};
// Warp and weft share one diffuse colour, so only the specular colours tell the threads apart:
// green and blue are 0.735357 in the warp and 0.537099 in the weft. A change of the base colour
// therefore has to be made in both diffuse rows. ScaForward is 7.2 here, the highest value among
// the six cloth presets.
const MapPresetParamRow kBrownCharmeuseLiningRLCloth[] = {
    {"Pattern", TextDefault("SilkCharmeuse")},
    {"ScaleU", FloatDefault(1.0)},
    {"ScaleV", FloatDefault(1.0)},
    {"Highlights", FloatDefault(0.5)},
    {"DiffuseWarp", VecDefault(0.280604, 0.196419, 0.168018)},
    {"DiffuseWeft", VecDefault(0.280604, 0.196419, 0.168018)},
    {"SpecularWarp", VecDefault(1.0, 0.735357, 0.735357)},
    {"SpecularWeft", VecDefault(1.0, 0.537099, 0.537099)},
    {"Smoothing", FloatDefault(0.5)},
    {"ScaUniform", FloatDefault(0.02)},
    {"ScaForward", FloatDefault(7.2)},
    {"NoiseStrength", FloatDefault(0.2)},
    {"NoiseScale", FloatDefault(0.75)},
    {"YarnNoiseWarp", FloatDefault(0.2)},
    {"YarnNoiseWeft", FloatDefault(0.2)},
    {"YarnNoiseScale", FloatDefault(0.5)},
};
// The diffuse colour holds the same three numbers as the brown charmeuse preset in reverse order,
// (0.168018, 0.196419, 0.280604), which turns brown into blue. It is again shared by warp and
// weft. The specular warp is brighter than the weft in each component, and ScaUniform reaches
// 0.04, the highest of the six.
const MapPresetParamRow kBlueShantungGownsRLCloth[] = {
    {"Pattern", TextDefault("SilkShantung")},
    {"ScaleU", FloatDefault(1.0)},
    {"ScaleV", FloatDefault(1.0)},
    {"Highlights", FloatDefault(0.5)},
    {"DiffuseWarp", VecDefault(0.168018, 0.196419, 0.280604)},
    {"DiffuseWeft", VecDefault(0.168018, 0.196419, 0.280604)},
    {"SpecularWarp", VecDefault(0.646077, 0.847231, 0.973148)},
    {"SpecularWeft", VecDefault(0.388573, 0.537099, 0.735357)},
    {"Smoothing", FloatDefault(0.5)},
    {"ScaUniform", FloatDefault(0.04)},
    {"ScaForward", FloatDefault(2.0)},
    {"NoiseStrength", FloatDefault(0.4)},
    {"NoiseScale", FloatDefault(0.1)},
    {"YarnNoiseWarp", FloatDefault(0.3)},
    {"YarnNoiseWeft", FloatDefault(0.15)},
    {"YarnNoiseScale", FloatDefault(0.05)},
};
// The one cloth preset that leaves the common scale and highlight settings: ScaleU and ScaleV are
// 0.5 and Highlights is 1.0, where the other five use 1.0 and 0.5. Yarn noise is zero in both
// directions, yet YarnNoiseScale still holds 0.3, a value that becomes relevant as soon as one of
// the amounts is raised.
const MapPresetParamRow kPurplePolyesterLininRLCloth[] = {
    {"Pattern", TextDefault("PolyesterLining")},
    {"ScaleU", FloatDefault(0.5)},
    {"ScaleV", FloatDefault(0.5)},
    {"Highlights", FloatDefault(1.0)},
    {"DiffuseWarp", VecDefault(0.280604, 0.133352, 0.242694)},
    {"DiffuseWeft", VecDefault(0.280604, 0.133352, 0.242694)},
    {"SpecularWarp", VecDefault(0.973148, 0.537099, 0.926075)},
    {"SpecularWeft", VecDefault(0.82098, 0.537099, 0.797738)},
    {"Smoothing", FloatDefault(0.5)},
    {"ScaUniform", FloatDefault(0.02)},
    {"ScaForward", FloatDefault(1.6)},
    {"NoiseStrength", FloatDefault(0.4)},
    {"NoiseScale", FloatDefault(0.1)},
    {"YarnNoiseWarp", FloatDefault(0.0)},
    {"YarnNoiseWeft", FloatDefault(0.0)},
    {"YarnNoiseScale", FloatDefault(0.3)},
};
// First of seventeen presets of shader kind 1905 that consist of a single refractive index. For
// light that hits a surface straight on, an index n in air reflects ((n - 1) / (n + 1)) squared,
// so 1.635 gives (0.635 / 2.635) squared, about 5.8 percent. Asphalt has no counterpart among the
// Thinfilm and TransparencyChannel presets, whose lists start with Beer.
const MapPresetParamRow kAsphaltRLFresnel[] = {
    {"IOR", FloatDefault(1.635)},
};
const MapPresetParamRow kBeerRLFresnel[] = {
    {"IOR", FloatDefault(1.345)},
};
// Highest index of the RLFresnel group. At normal incidence it reflects (1.417 / 3.417) squared,
// about 17 percent, which is roughly eight times the share of water. Small edits to this number
// are therefore far more visible than the same edits at the lower end of the group.
const MapPresetParamRow kDiamondRLFresnel[] = {
    {"IOR", FloatDefault(2.417)},
};
// Jade in this group has the same index, 1.605, or about 5.4 percent reflection at normal
// incidence. The two presets stay separate arrays because each name has its own table row, so an
// edit here leaves JadeRLFresnel as it is.
const MapPresetParamRow kEmeraldRLFresnel[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kEthanolRLFresnel[] = {
    {"IOR", FloatDefault(1.36)},
};
// Five decimals are kept here, while the Thinfilm, TransparencyChannel and
// PhysicalFresnelPresetEnum entries for glass hold 1.517. The difference of 0.00014 hardly shows
// in an image, since both reflect about 4.2 percent head on, but a comparison for equal values
// across the groups would not match.
const MapPresetParamRow kGlassRLFresnel[] = {
    {"IOR", FloatDefault(1.51714)},
};
// Uses 1.605, as do the Thinfilm and TransparencyChannel entries, whereas
// PhysicalFresnelPresetEnumJade holds 1.667. Head on, that is about 5.4 percent reflection against
// 6.3 percent, so a value copied between the groups changes the look.
const MapPresetParamRow kJadeRLFresnel[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kMilkRLFresnel[] = {
    {"IOR", FloatDefault(1.35)},
};
// The same index 1.47 appears in the PhysicalFresnelPresetEnum group under the shorter name
// Vegetable. Material names are not spelled alike across the groups, so a preset of one group
// cannot be found by swapping the suffix for a prefix.
const MapPresetParamRow kOilVegetableRLFresnel[] = {
    {"IOR", FloatDefault(1.47)},
};
const MapPresetParamRow kPearlRLFresnel[] = {
    {"IOR", FloatDefault(1.69)},
};
const MapPresetParamRow kPETRLFresnel[] = {
    {"IOR", FloatDefault(1.575)},
};
const MapPresetParamRow kPlexiglasRLFresnel[] = {
    {"IOR", FloatDefault(1.488)},
};
const MapPresetParamRow kRubyRLFresnel[] = {
    {"IOR", FloatDefault(1.757)},
};
const MapPresetParamRow kSapphireRLFresnel[] = {
    {"IOR", FloatDefault(1.779)},
};
// Kept at 1.33283, with the rounded 1.333 in the other three groups. Water and glass are the two
// materials for which this group and the Thinfilm group differ. Reflection at normal incidence is
// (0.33283 / 2.33283) squared, about 2 percent.
const MapPresetParamRow kWaterRLFresnel[] = {
    {"IOR", FloatDefault(1.33283)},
};
// Lowest index of the RLFresnel group, just below liquid water, with about 1.8 percent reflection
// at normal incidence.
const MapPresetParamRow kWaterIceRLFresnel[] = {
    {"IOR", FloatDefault(1.31)},
};
// Last RLFresnel row, and the anchor for the channel presets: kChannelPresetsAfter counts the
// table rows up to and including this preset. A new RLFresnel row placed before it, or one placed
// behind it that should still precede the channel presets, has to raise that constant by one.
const MapPresetParamRow kWhiskeyRLFresnel[] = {
    {"IOR", FloatDefault(1.356)},
};
// Start knot of the GrassGRRGB gradient. Knots of shader kind 1001 take a vector as Color, with
// Intensity kept apart as a plain factor of 1.0, so brightness is carried by the colour alone.
// Green is the largest component at both ends of this ramp, which runs from dark at position 0 to
// lighter at position 1.
const MapPresetParamRow kGrassGRRGBKnots1[] = {
    {"Color", VecDefault(0.24227, 0.28571, 0.12279)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kGrassGRRGBKnots2[] = {
    {"Color", VecDefault(0.365, 0.4, 0.25)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// A gradient of kind 1004 that reaches its knots by name. The Knots text is a list separated by
// commas without blanks, and each entry repeats a preset name from kShaderPresets without the
// leading k of the array. The compiler sees only a string here, so a misspelt entry builds without
// an error.
const MapPresetParamRow kGrassGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("GrassGRRGBKnots1,GrassGRRGBKnots2")},
};
// Knot numbers do not follow positions in this pair: Knots1 is white at position 1.0 and Knots2 is
// black at 0.0. Read in order of Position the ramp runs from black to white, as GRGBBW does. Code
// that assumes the first knot lies at zero would turn the ramp around.
const MapPresetParamRow kGradientRGBKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kGradientRGBKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Knots of shader kind 1002 are the greyscale form: Color is a single float and not a vector. In
// the arrays of this kind Intensity repeats the Color value, here 0.0 for both. An edit to the
// grey level should change the two rows together to keep that pattern.
const MapPresetParamRow kGradientGSKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// White end of the greyscale pair, with Color and Intensity both 1.0. Together with
// GradientGSKnots1 it spans the full range from 0 to 1, the same shape the Spot and Hatch ramps
// use with knots of their own.
const MapPresetParamRow kGradientGSKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Both knots of this pair are black at full intensity and differ only in Position, so the colour
// stays constant between 0 and 1. They have kind 1001, the same as knots for plain colour
// gradients, and hold no alpha value.
const MapPresetParamRow kGradientRGBAKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kGradientRGBAKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// First of nine points that form the FogDistr curve. PosX runs from 0 to 100 in steps of 12.5, and
// up to the middle PosY agrees to three decimals with 1 - cos(1.8 * PosX degrees): at 12.5 that is
// 1 - cos(22.5) = 0.076. The left tangent is zero because no segment ends here, and the flat right
// tangent makes the curve leave the baseline without a kink.
const MapPresetParamRow kSK1[] = {
    {"PosX", FloatDefault(0.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(0.0)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.0)},
};
// Tangents are offsets from the point, which is why the left one has a negative X although the
// point lies at 12.5. Left and right are exact opposites, (-2.778, -0.033) and (2.778, 0.033), so
// the curve passes with one slope of about 0.012 per unit. Changing one side alone would put a
// corner here.
const MapPresetParamRow kSK2[] = {
    {"PosX", FloatDefault(12.5)},
    {"PosY", FloatDefault(0.076)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.033)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.033)},
};
// At PosX 25 the formula of the rising half gives 1 - cos(45) = 0.293. The slope there is pi / 100
// * sin(45), about 0.0222, and over a tangent length of 2.778 that makes the 0.062 stored in the
// two Y offsets.
const MapPresetParamRow kSK3[] = {
    {"PosX", FloatDefault(25.0)},
    {"PosY", FloatDefault(0.293)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.062)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.062)},
};
// Last point before the peak, with 1 - cos(67.5) = 0.617. The tangent height follows the same way
// as before: 0.0290 * 2.778 is about 0.081. The values of SK6 mirror this point, so the two should
// be edited together to keep the curve symmetric.
const MapPresetParamRow kSK4[] = {
    {"PosX", FloatDefault(37.5)},
    {"PosY", FloatDefault(0.617)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.081)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.081)},
};
// Peak of the curve at PosX 50. Both Y offsets are negative, unlike at the neighbouring points:
// the curve comes up from below on the left and drops again on the right, which makes a sharp tip
// and not a rounded top. The tangents are 5.0 long here, and 5.0 * pi / 100 gives the 0.157.
const MapPresetParamRow kSK5[] = {
    {"PosX", FloatDefault(50.0)},
    {"PosY", FloatDefault(1.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-5.0)},
    {"TangentLY", FloatDefault(-0.157)},
    {"TangentRX", FloatDefault(5.0)},
    {"TangentRY", FloatDefault(-0.157)},
};
// Start of the falling half. Each point from here on repeats the height of its mirror point, here
// SK4 at 100 - 62.5 = 37.5. The signs of the Y offsets are swapped, positive on the left and
// negative on the right, because the slope is now downward.
const MapPresetParamRow kSK6[] = {
    {"PosX", FloatDefault(62.5)},
    {"PosY", FloatDefault(0.617)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.081)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.081)},
};
const MapPresetParamRow kSK7[] = {
    {"PosX", FloatDefault(75.0)},
    {"PosY", FloatDefault(0.293)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.062)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.062)},
};
// Mirror of SK2: height 0.076 at PosX 87.5, with the shallow downward slope that leads into the
// flat end at SK9.
const MapPresetParamRow kSK8[] = {
    {"PosX", FloatDefault(87.5)},
    {"PosY", FloatDefault(0.076)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.033)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.033)},
};
// End of the curve, back at height 0. Only the left tangent has a length, since no segment
// follows, and its Y offset of 0.0 lets the curve settle flat on the baseline. This is the
// counterpart of SK1, where only the right tangent is used.
const MapPresetParamRow kSK9[] = {
    {"PosX", FloatDefault(100.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(0.0)},
    {"TangentRY", FloatDefault(0.0)},
};
// Curve preset of kind 1008 that joins the nine SK points, listed from left to right. It has no
// Interpol row, unlike the gradients, because each point carries its own interpolation text. A
// point added to the curve needs an array, a table row of kind 1007 and an entry in this list.
const MapPresetParamRow kFogDistr[] = {
    {"Knots", TextDefault("SK1,SK2,SK3,SK4,SK5,SK6,SK7,SK8,SK9")},
};
// First of thirty-two presets of shader kind 1017. As in the RLFresnel group a preset is one
// index, but this group covers more materials and spells several of them differently. The material
// names are part of the preset names, so the prefix PhysicalFresnelPresetEnum belongs to the text
// that identifies a preset.
const MapPresetParamRow kPhysicalFresnelPresetEnumAsphalt[] = {
    {"IOR", FloatDefault(1.635)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumBeer[] = {
    {"IOR", FloatDefault(1.345)},
};
// Bronze has no entry in the RLFresnel, Thinfilm or TransparencyChannel groups. Its row uses kAll,
// so it is available in the three versions, in contrast to the gold and silver rows.
const MapPresetParamRow kPhysicalFresnelPresetEnumBronze[] = {
    {"IOR", FloatDefault(1.18)},
};
// With 2.43 this is the highest index of the group, slightly above the 2.417 of diamond, and it
// reflects about 17 percent at normal incidence.
const MapPresetParamRow kPhysicalFresnelPresetEnumCopper[] = {
    {"IOR", FloatDefault(2.43)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumDiamond[] = {
    {"IOR", FloatDefault(2.417)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumEmerald[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumEthanol[] = {
    {"IOR", FloatDefault(1.36)},
};
// Rounded to three decimals, as in the Thinfilm and TransparencyChannel groups. The RLFresnel
// preset holds 1.51714, so a change of the glass index touches four arrays with two different
// precisions.
const MapPresetParamRow kPhysicalFresnelPresetEnumGlass[] = {
    {"IOR", FloatDefault(1.517)},
};
// Not part of 1_8: the row is masked with kMapVersion_1_6 | kMapVersion_1_7. Replacing that mask
// by kAll would register the preset in 1_8 as well. The array itself knows nothing of versions, so
// the restriction is found only in kShaderPresets.
const MapPresetParamRow kPhysicalFresnelPresetEnumGold[] = {
    {"IOR", FloatDefault(1.166)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumIron[] = {
    {"IOR", FloatDefault(1.51)},
};
// Differs from the 1.605 used for jade in the three other groups. The value belongs to this group
// alone, so a search and replace on jade across the arrays would have to treat two starting
// values.
const MapPresetParamRow kPhysicalFresnelPresetEnumJade[] = {
    {"IOR", FloatDefault(1.667)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumMilk[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumPearl[] = {
    {"IOR", FloatDefault(1.69)},
};
// The material called PET in the other groups, with the same index 1.575. The separate preset
// named Plastic further down has 1.46, so the two plastics must not be taken for one another.
const MapPresetParamRow kPhysicalFresnelPresetEnumPlasticPET[] = {
    {"IOR", FloatDefault(1.575)},
};
// Spelled with a double s here and with a single s in the RLFresnel, Thinfilm and
// TransparencyChannel names. The index is 1.488 in the four groups. The spelling is part of the
// preset name, so making it uniform would change the name under which the preset is registered.
const MapPresetParamRow kPhysicalFresnelPresetEnumPlexiglass[] = {
    {"IOR", FloatDefault(1.488)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumRuby[] = {
    {"IOR", FloatDefault(1.757)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumSapphire[] = {
    {"IOR", FloatDefault(1.779)},
};
// Shares its mask with the gold preset and is likewise left out of 1_8. These are the only two
// rows of the group without kAll, so 1_8 has thirty presets of this kind where 1_6 and 1_7 have
// thirty-two.
const MapPresetParamRow kPhysicalFresnelPresetEnumSilver[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumTeflon[] = {
    {"IOR", FloatDefault(1.35)},
};
// At 2.16 the index lies well above the stones and glasses of the group apart from diamond, and
// gives (1.16 / 3.16) squared, about 13.5 percent reflection at normal incidence.
const MapPresetParamRow kPhysicalFresnelPresetEnumTitanium[] = {
    {"IOR", FloatDefault(2.16)},
};
// Counterpart of the OilVegetable presets in the other three groups, with the same index 1.47 but
// without Oil in its name.
const MapPresetParamRow kPhysicalFresnelPresetEnumVegetable[] = {
    {"IOR", FloatDefault(1.47)},
};
// Uses the rounded 1.333, not the 1.33283 of WaterRLFresnel.
const MapPresetParamRow kPhysicalFresnelPresetEnumWater[] = {
    {"IOR", FloatDefault(1.333)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWaterIce[] = {
    {"IOR", FloatDefault(1.31)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWhiskey[] = {
    {"IOR", FloatDefault(1.356)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumGlassHeavyFlint[] = {
    {"IOR", FloatDefault(1.65)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumMoonstoneAlbite[] = {
    {"IOR", FloatDefault(1.535)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumOpal[] = {
    {"IOR", FloatDefault(1.46)},
};
// Has the same index as opal, 1.46. Both names keep their own array and row, so one can be tuned
// without moving the other.
const MapPresetParamRow kPhysicalFresnelPresetEnumPlastic[] = {
    {"IOR", FloatDefault(1.46)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumRubberNatural[] = {
    {"IOR", FloatDefault(1.519)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumSalt[] = {
    {"IOR", FloatDefault(1.516)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumTopaz[] = {
    {"IOR", FloatDefault(1.62)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWood[] = {
    {"IOR", FloatDefault(1.34)},
};
// This gradient stands ahead of its knots here and in kShaderPresets, whereas GrassGRRGB follows
// its knots in both. Since the link is made by text, C++ needs no order between the arrays. The
// order of the table rows is a separate matter, because kShaderPresets is handed over as one
// sequence, so it is best left as it is.
const MapPresetParamRow kFresnelGradient[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("FresnelGradientKnots1,FresnelGradientKnots2")},
};
// White at position 0, falling to black in Knots2. The ramp has the same two colours as
// MarbleColor but blends with SmoothKnot, so the two gradients agree at the ends and not
// necessarily in between.
const MapPresetParamRow kFresnelGradientKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kFresnelGradientKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Starts at the blue (0.0, 0.5, 1.0) and ends in the dark red of Knots2. The hue changes along the
// ramp along with the brightness, so swapping the two positions gives a different result from
// simply inverting a grey ramp.
const MapPresetParamRow kRustGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.5, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Far end of the rust ramp. Red is 0.25 and the other components are zero, so green and blue fade
// out completely while red rises from 0.0 to its low maximum.
const MapPresetParamRow kRustGRRGBKnots2[] = {
    {"Color", VecDefault(0.25, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kRustGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("RustGRRGBKnots1,RustGRRGBKnots2")},
};
// Black start of a plain grey ramp stored in colour form. GradientRGBKnots2 has identical values,
// but the presets are separate, and GRGBBW names only its own two knots.
const MapPresetParamRow kGRGBBWKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kGRGBBWKnots2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Black to white with SmoothKnot, the opposite direction to the white-to-black ramps such as
// MarbleColor. Because direction is set by the knot positions, the order of the names in the text
// need not be touched to reverse it.
const MapPresetParamRow kGRGBBW[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("GRGBBWKnots1,GRGBBWKnots2")},
};
// Uses the interpolation text "Linear Knot", written with a blank, while SmoothKnot is one word.
// Both spellings are data and must be kept letter for letter. Eight colour gradients in these
// tables use the linear form, and the rest use SmoothKnot or None.
const MapPresetParamRow kMarbleColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("MarbleColorKnots1,MarbleColorKnots2")},
};
// White at position 0. The turbulence, noise, water, galaxy, cyclone and Venus gradients start and
// end with these same values, but each names a knot pair of its own. Recolouring one of them is
// therefore local, and a change meant for the whole set has to be repeated in each pair.
const MapPresetParamRow kMarbleColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kMarbleColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kMetalGRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Same colour as the start of the rust ramp, RustGRRGBKnots1, here placed at position 1. There is
// no link between the two arrays, so they can drift apart when one is edited.
const MapPresetParamRow kMetalGRGBKnots2[] = {
    {"Color", VecDefault(0.0, 0.5, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Runs linearly from black to (0.0, 0.5, 1.0). Halfway along, a linear blend gives (0.0, 0.25,
// 0.5), so the hue stays constant and only the brightness grows.
const MapPresetParamRow kMetalGRGB[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("MetalGRGBKnots1,MetalGRGBKnots2")},
};
// White to black, linear, with its own knots. The longer name has to be repeated in full inside
// the Knots text, with the suffixes Knots1 and Knots2, because the list holds complete preset
// names and not numbers relative to the gradient.
const MapPresetParamRow kSimpleTurbulenceColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("SimpleTurbulenceColorKnots1,SimpleTurbulenceColorKnots2")},
};
const MapPresetParamRow kSimpleTurbulenceColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSimpleTurbulenceColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Same shape as SimpleTurbulenceColor. The similar names make the knot lists easy to mix up, and
// since both pairs hold equal values today, a mistaken reference would show only after one pair is
// edited.
const MapPresetParamRow kSimpleNoiseColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("SimpleNoiseColorKnots1,SimpleNoiseColorKnots2")},
};
const MapPresetParamRow kSimpleNoiseColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSimpleNoiseColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// A colour ramp for kind 1004, unrelated to the refractive index presets whose names also start
// with Water. Its two knots are white and black, so it contains no blue.
const MapPresetParamRow kWaterColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("WaterColorKnots1,WaterColorKnots2")},
};
const MapPresetParamRow kWaterColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kWaterColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Lighter end of the wood ramp. Red is the largest and blue the smallest component at both ends,
// which keeps the whole ramp brown while its brightness falls to about half.
const MapPresetParamRow kWoodGRGBKnots1[] = {
    {"Color", VecDefault(0.55, 0.36341, 0.2255)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Darker end. The three numbers equal 70, 44 and 26 divided by 255, rounded to five decimals; 70 /
// 255, for example, is 0.27451. The knot at position 0 does not follow such whole steps.
const MapPresetParamRow kWoodGRGBKnots2[] = {
    {"Color", VecDefault(0.27451, 0.17255, 0.10196)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kWoodGRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("WoodGRGBKnots1,WoodGRGBKnots2")},
};
// Dark end of the first of three paving ramps, each of which goes from dark at position 0 to light
// at position 1. Red leads over green and green over blue, which gives the brown tone at both ends
// of this one.
const MapPresetParamRow kPaveBrown1GRRGBKnots1[] = {
    {"Color", VecDefault(0.33333, 0.28968, 0.24074)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown1GRRGBKnots2[] = {
    {"Color", VecDefault(0.62366, 0.60435, 0.49497)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown1GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("PaveBrown1GRRGBKnots1,PaveBrown1GRRGBKnots2")},
};
// Almost neutral: the components lie within 0.001 of each other here and within 0.007 in the
// second knot, where blue is slightly ahead. The ramp is mostly a change of brightness, and the
// tint is carried by the last decimals, so rounding to two places would alter it.
const MapPresetParamRow kPaveBrown2GRRGBKnots1[] = {
    {"Color", VecDefault(0.24731, 0.24339, 0.24339)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown2GRRGBKnots2[] = {
    {"Color", VecDefault(0.38095, 0.383, 0.3871)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown2GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("PaveBrown2GRRGBKnots1,PaveBrown2GRRGBKnots2")},
};
// Exactly neutral grey at 0.2. The colour enters with the second knot, (0.452, 0.391, 0.344), so
// this ramp turns warmer as it gets lighter, in contrast to PaveBrown1 which is brown from the
// start.
const MapPresetParamRow kPaveBrown3GRRGBKnots1[] = {
    {"Color", VecDefault(0.2, 0.2, 0.2)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown3GRRGBKnots2[] = {
    {"Color", VecDefault(0.452, 0.391, 0.344)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown3GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("PaveBrown3GRRGBKnots1,PaveBrown3GRRGBKnots2")},
};
const MapPresetParamRow kSpectGRRGBKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpectGRRGBKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.27)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpectGRRGBKnots3[] = {
    {"Color", VecDefault(0.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.52)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpectGRRGBKnots4[] = {
    {"Color", VecDefault(0.9, 0.9, 0.9)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.75)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpectGRRGBKnots5[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.27)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpectGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("SpectGRRGBKnots1,SpectGRRGBKnots2,SpectGRRGBKnots3,SpectGRRGBKnots4,SpectGRRGBKnots5")},
};
// Blue at position 0 and white at position 1. VariationGradient holds the same colours, positions
// and interpolation in arrays of its own, so the two gradients look alike until one is changed.
const MapPresetParamRow kCloudGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCloudGRRGBKnots2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCloudGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("CloudGRRGBKnots1,CloudGRRGBKnots2")},
};
// First of five knots spaced a quarter apart. The ramp brightens by filling one component after
// the other: red is complete at 0.25, green reaches 0.7 at 0.5 and 1.0 at 0.75, and blue comes in
// only at the end. No component falls again, so the ramp never gets darker toward position 1.
const MapPresetParamRow kFireGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kFireGRRGBKnots2[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.25)},
    {"Bias", FloatDefault(0.5)},
};
// The step between red and yellow. With green at 0.7 the middle of the ramp is orange, which
// splits the rise of green into 0.7 over the second quarter and only 0.3 over the third. Setting
// it to 0.5 would make the two steps even.
const MapPresetParamRow kFireGRRGBKnots3[] = {
    {"Color", VecDefault(1.0, 0.7, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kFireGRRGBKnots4[] = {
    {"Color", VecDefault(1.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.75)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kFireGRRGBKnots5[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// The five names follow ascending positions from 0.0 to 1.0. If a knot is inserted, the suffixes
// of the later ones do not have to move up, because Position and not the number in the name places
// a knot on the ramp.
const MapPresetParamRow kFireGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("FireGRRGBKnots1,FireGRRGBKnots2,FireGRRGBKnots3,FireGRRGBKnots4,FireGRRGBKnots5")},
};
const MapPresetParamRow kGalaxyColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("GalaxyColorKnots1,GalaxyColorKnots2")},
};
const MapPresetParamRow kGalaxyColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kGalaxyColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Blue to white, listed ahead of its knots as the other gradients with a full word in their name
// are, for example GalaxyColor. The content matches CloudGRRGB.
const MapPresetParamRow kVariationGradient[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("VariationGradientKnots1,VariationGradientKnots2")},
};
const MapPresetParamRow kVariationGradientKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kVariationGradientKnots2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// First of sixteen presets of kind 1050. Their values match the TransparencyChannel presets one
// for one, and the RLFresnel presets except for glass and water, which are rounded here. A
// corrected index for a material usually has to be carried through the groups by hand, because
// none of the arrays refers to another.
const MapPresetParamRow kBeerThinfilm[] = {
    {"IOR", FloatDefault(1.345)},
};
const MapPresetParamRow kDiamondThinfilm[] = {
    {"IOR", FloatDefault(2.417)},
};
const MapPresetParamRow kEmeraldThinfilm[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kEthanolThinfilm[] = {
    {"IOR", FloatDefault(1.36)},
};
// Rounded form 1.517, where GlassRLFresnel has 1.51714.
const MapPresetParamRow kGlassThinfilm[] = {
    {"IOR", FloatDefault(1.517)},
};
// Takes 1.605 as JadeRLFresnel does, and not the 1.667 of the PhysicalFresnelPresetEnum group.
const MapPresetParamRow kJadeThinfilm[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kMilkThinfilm[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kOilVegetableThinfilm[] = {
    {"IOR", FloatDefault(1.47)},
};
const MapPresetParamRow kPearlThinfilm[] = {
    {"IOR", FloatDefault(1.69)},
};
const MapPresetParamRow kPETThinfilm[] = {
    {"IOR", FloatDefault(1.575)},
};
const MapPresetParamRow kPlexiglasThinfilm[] = {
    {"IOR", FloatDefault(1.488)},
};
const MapPresetParamRow kRubyThinfilm[] = {
    {"IOR", FloatDefault(1.757)},
};
const MapPresetParamRow kSapphireThinfilm[] = {
    {"IOR", FloatDefault(1.779)},
};
// Rounded form 1.333, where WaterRLFresnel has 1.33283. After this entry the ice and whiskey
// presets agree again with the RLFresnel group to the last digit.
const MapPresetParamRow kWaterThinfilm[] = {
    {"IOR", FloatDefault(1.333)},
};
const MapPresetParamRow kWaterIceThinfilm[] = {
    {"IOR", FloatDefault(1.31)},
};
const MapPresetParamRow kWhiskeyThinfilm[] = {
    {"IOR", FloatDefault(1.356)},
};
// Start of a ramp over three knots: black at 0, red at 0.5 and yellow at 1. Red is filled in the
// first half and green in the second, while blue stays at zero throughout. It resembles the Fire
// ramp but stops before white.
const MapPresetParamRow kColorizerGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kColorizerGRRGBKnots2[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kColorizerGRRGBKnots3[] = {
    {"Color", VecDefault(1.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kColorizerGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("ColorizerGRRGBKnots1,ColorizerGRRGBKnots2,ColorizerGRRGBKnots3")},
};
// Lower end of a two-point curve from (0, 0) to (1, 1). The right tangent (0.125, 0.125) points
// along the diagonal and the left one of SKF2 points straight back, so the spline follows the line
// where PosY equals PosX. Unlike the SK points, these two have shader kind 1052 and use a range of
// 0 to 1.
const MapPresetParamRow kSKF1[] = {
    {"PosX", FloatDefault(0.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(0.0)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(0.125)},
    {"TangentRY", FloatDefault(0.125)},
};
// Upper end of the diagonal. The right tangent is zero because the curve stops here. Moving PosY
// of this point without adapting the tangents bends the line, since their offsets still point in a
// direction of equal X and Y.
const MapPresetParamRow kSKF2[] = {
    {"PosX", FloatDefault(1.0)},
    {"PosY", FloatDefault(1.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-0.125)},
    {"TangentLY", FloatDefault(-0.125)},
    {"TangentRX", FloatDefault(0.0)},
    {"TangentRY", FloatDefault(0.0)},
};
// Start of the reddish brick ramp. From here to Knots2 green grows most, from 0.279 to 0.39, while
// red gains only 0.041, so the ramp shifts toward orange more than it brightens.
const MapPresetParamRow kBrick1GRRGBKnots1[] = {
    {"Color", VecDefault(0.624, 0.279, 0.173)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick1GRRGBKnots2[] = {
    {"Color", VecDefault(0.665, 0.39, 0.225)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick1GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("Brick1GRRGBKnots1,Brick1GRRGBKnots2")},
};
// Darker brown brick. The components keep nearly the same proportions in both knots, with red
// close to 1.6 times green, so this ramp changes brightness while the hue stays almost fixed.
const MapPresetParamRow kBrick2GRRGBKnots1[] = {
    {"Color", VecDefault(0.323, 0.2, 0.125)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick2GRRGBKnots2[] = {
    {"Color", VecDefault(0.483, 0.288, 0.18)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick2GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("Brick2GRRGBKnots1,Brick2GRRGBKnots2")},
};
// Neutral grey brick from 0.45 to 0.65. The three components are equal in both knots and have to
// be edited together to keep the ramp free of tint.
const MapPresetParamRow kBrick3GRRGBKnots1[] = {
    {"Color", VecDefault(0.45, 0.45, 0.45)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick3GRRGBKnots2[] = {
    {"Color", VecDefault(0.65, 0.65, 0.65)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick3GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("Brick3GRRGBKnots1,Brick3GRRGBKnots2")},
};
// First of four dirt colours spread over thirds of the ramp. The sequence rises to the lightest
// tone in Knots2 and then falls to the darkest brown in Knots4, so it is not a ramp from dark to
// light like the three brick gradients. Transparency comes from a different gradient, BrickDirtGS.
const MapPresetParamRow kBrickDirtRGBAKnots1[] = {
    {"Color", VecDefault(0.505, 0.478, 0.441)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrickDirtRGBAKnots2[] = {
    {"Color", VecDefault(0.796, 0.762, 0.701)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.33333)},
    {"Bias", FloatDefault(0.5)},
};
// Position 0.66666 is two thirds cut off after five decimals and 0.33333 in Knots2 is one third,
// so the four knots are evenly spaced to within 0.00001. Red and green are almost equal here,
// which gives the tone a slight olive tint.
const MapPresetParamRow kBrickDirtRGBAKnots3[] = {
    {"Color", VecDefault(0.581, 0.578, 0.447)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.66666)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrickDirtRGBAKnots4[] = {
    {"Color", VecDefault(0.495, 0.402, 0.31)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Zero point of the dirt alpha ramp, placed at 0.35 and not at 0. It is the lowest knot, so the
// rise to 1.0 is squeezed into the remaining 0.65 of the range. Moving it toward 0 makes the alpha
// start rising earlier.
const MapPresetParamRow kBrickDirtGSKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.35)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrickDirtGSKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Greyscale gradient of kind 1005, which lists knots of kind 1002. It is used by name from
// kBrickDirtRGBA, so it has to be registered in the same versions; both rows carry kAll.
const MapPresetParamRow kBrickDirtGS[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BrickDirtGSKnots1,BrickDirtGSKnots2")},
};
// The only gradient here of kind 1006, and the only one with an Alpha row. Colour and alpha come
// from two independent knot sets: four colour knots named directly, and two greyscale knots
// reached through BrickDirtGS. They need not match in number or position. Renaming BrickDirtGS
// breaks this reference unless the Alpha text changes too.
const MapPresetParamRow kBrickDirtRGBA[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BrickDirtRGBAKnots1,BrickDirtRGBAKnots2,BrickDirtRGBAKnots3,BrickDirtRGBAKnots4")},
    {"Alpha", TextDefault("BrickDirtGS")},
};
// White to black with linear blending, as in MarbleColor. It keeps a private knot pair, so a
// colour edit stays within this gradient.
const MapPresetParamRow kCycloneColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("CycloneColorKnots1,CycloneColorKnots2")},
};
const MapPresetParamRow kCycloneColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCycloneColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Same layout as CycloneColor, again with its own pair of knots. The two texts in Knots are what
// ties the pair to this gradient; the matching array names have no effect.
const MapPresetParamRow kVenusColor[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("VenusColorKnots1,VenusColorKnots2")},
};
const MapPresetParamRow kVenusColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kVenusColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Darkest tone of the first cel ramp. The knots sit at 0, 0.6 and 0.9, and as the gradient uses no
// interpolation, these positions mark where one flat tone gives way to another. Moving a knot
// shifts an edge instead of softening a transition.
const MapPresetParamRow kCel1GRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel1GRRGBKnots2[] = {
    {"Color", VecDefault(0.6, 0.6, 0.6)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.6)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel1GRRGBKnots3[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
// Interpol is None, so neighbouring knots are not blended and the gradient gives three flat tones
// in place of a ramp. That stepping is what sets the four Cel gradients apart from the others;
// with SmoothKnot the same knots would produce a continuous shade.
const MapPresetParamRow kCel1GRRGB[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("Cel1GRRGBKnots1,Cel1GRRGBKnots2,Cel1GRRGBKnots3")},
};
// The blue variant keeps blue at 1.0 in its three knots and raises red and green together through
// 0.0, 0.3 and 0.8. The tones get paler and do not reach white. The positions 0, 0.6 and 0.9 are
// those of Cel1GRRGB, so both place their steps alike.
const MapPresetParamRow kCel2GRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel2GRRGBKnots2[] = {
    {"Color", VecDefault(0.3, 0.3, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.6)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel2GRRGBKnots3[] = {
    {"Color", VecDefault(0.8, 0.8, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel2GRRGB[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("Cel2GRRGBKnots1,Cel2GRRGBKnots2,Cel2GRRGBKnots3")},
};
const MapPresetParamRow kCel3GRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel3GRRGBKnots2[] = {
    {"Color", VecDefault(0.5, 0.5, 0.5)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.8)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel3GRRGBKnots3[] = {
    {"Color", VecDefault(0.8, 0.8, 0.8)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel3GRRGB[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("Cel3GRRGBKnots1,Cel3GRRGBKnots2,Cel3GRRGBKnots3")},
};
// Start of a greyscale cel ramp with five levels, 0, 0.3, 0.5, 0.7 and 1. They lie at 0, 0.1, 0.3,
// 0.7 and 0.9, so the steps are unevenly wide: the level 0.5 has the widest interval ahead of it,
// from 0.3 to 0.7. Color and Intensity hold the same level in each knot.
const MapPresetParamRow kCel1GRGSKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel1GRGSKnots2[] = {
    {"Color", FloatDefault(0.3)},
    {"Intensity", FloatDefault(0.3)},
    {"Position", FloatDefault(0.1)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel1GRGSKnots3[] = {
    {"Color", FloatDefault(0.5)},
    {"Intensity", FloatDefault(0.5)},
    {"Position", FloatDefault(0.3)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel1GRGSKnots4[] = {
    {"Color", FloatDefault(0.7)},
    {"Intensity", FloatDefault(0.7)},
    {"Position", FloatDefault(0.7)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel1GRGSKnots5[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
// Greyscale counterpart of the stepped colour gradients, with kind 1005 in place of 1004. It
// shares the Cel1 prefix with Cel1GRRGB, yet the two have different knot counts and positions and
// do not refer to each other.
const MapPresetParamRow kCel1GRGS[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("Cel1GRGSKnots1,Cel1GRGSKnots2,Cel1GRGSKnots3,Cel1GRGSKnots4,Cel1GRGSKnots5")},
};
// First of eight ramps, four named Spot and four named Hatch, that are equal in content:
// greyscale, SmoothKnot, from 0 at position 0 to 1 at position 1. Each has two knots of its own,
// so one ramp can be reshaped without affecting the other seven.
const MapPresetParamRow kSpotShadow[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("SpotShadowKnots1,SpotShadowKnots2")},
};
const MapPresetParamRow kSpotShadowKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpotShadowKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Repeats SpotShadow under another name and with separate knots. Pointing both Knots texts at one
// pair would save two arrays but would tie the ramps together.
const MapPresetParamRow kSpotDiffuse[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("SpotDiffuseKnots1,SpotDiffuseKnots2")},
};
const MapPresetParamRow kSpotDiffuseKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpotDiffuseKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// An edit here changes only which knots are used or how they are blended. The levels themselves
// live in the two arrays that follow, where Color and Intensity have to be kept equal.
const MapPresetParamRow kSpotSpecular[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("SpotSpecularKnots1,SpotSpecularKnots2")},
};
const MapPresetParamRow kSpotSpecularKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpotSpecularKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Last of the Spot ramps. The full word Illumination is repeated in the knot names, so both
// entries of the list have to carry it.
const MapPresetParamRow kSpotIllumination[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("SpotIlluminationKnots1,SpotIlluminationKnots2")},
};
const MapPresetParamRow kSpotIlluminationKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSpotIlluminationKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Opens the Hatch set, which has the same four endings as the Spot set: Shadow, Diffuse, Specular
// and Illumination. The values start out equal to those of SpotShadow, but no text in one set
// names a preset of the other.
const MapPresetParamRow kHatchShadow[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("HatchShadowKnots1,HatchShadowKnots2")},
};
const MapPresetParamRow kHatchShadowKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kHatchShadowKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Differs from SpotDiffuse in its prefix alone. When a knot array is copied from the Spot set, the
// prefix has to be changed in the Knots text as well, or this ramp would follow the Spot knots.
const MapPresetParamRow kHatchDiffuse[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("HatchDiffuseKnots1,HatchDiffuseKnots2")},
};
const MapPresetParamRow kHatchDiffuseKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kHatchDiffuseKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Rises from 0 to 1 like its neighbours. To invert the response, exchange the levels of the two
// knots or their positions, but not both, since doing both restores the same ramp.
const MapPresetParamRow kHatchSpecular[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("HatchSpecularKnots1,HatchSpecularKnots2")},
};
const MapPresetParamRow kHatchSpecularKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kHatchSpecularKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Last gradient of the tables. Its greyscale knots close kShaderPresets, so rows appended after
// them do not move the position counted by kChannelPresetsAfter.
const MapPresetParamRow kHatchIllumination[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("HatchIlluminationKnots1,HatchIlluminationKnots2")},
};
const MapPresetParamRow kHatchIlluminationKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kHatchIlluminationKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Sub-shader preset of kind 1907 that holds the width formerly written into the layer arrays of
// 1_6. Both kAnisotropicRefLayer and kSpecularRefLayer name it, so a change here alters the two
// layers at once in 1_7 and 1_8 and leaves 1_6 unchanged.
const MapPresetParamRow kRLWRS05Def[] = {
    {"WidthRough", FloatDefault(0.5)},
};
// Sub-shader preset of kind 1911 with a strength of zero. Only kSpecularRefLayer refers to it. Its
// row is masked for 1_7 and 1_8, the same versions as that layer, so the name has a matching
// preset wherever the layer is registered.
const MapPresetParamRow kRLRSS00Def[] = {
    {"RefStrength", FloatDefault(0.0)},
};
// The layer as 1_7 and 1_8 see it. It holds no number of its own: the RLWR text leads to
// RLWRS05Def, and that preset supplies WidthRough 0.5. The sub-shader rows come ahead of the layer
// rows in kShaderPresets.
const MapPresetParamRow kAnisotropicRefLayer[] = {
    {"RLWR", TextDefault("RLWRS05Def")},
};
// Mixes direct settings with references: the blend mode and attenuation are texts used as they
// stand, while RLWR and RLRS hold preset names. All four are written with TextDefault, so the form
// of a row does not show which texts are names that have to match another preset.
const MapPresetParamRow kSpecularRefLayer[] = {
    {"RefBlendMode", TextDefault("Add")},
    {"Attenuation", TextDefault("Additive")},
    {"RLWR", TextDefault("RLWRS05Def")},
    {"RLRS", TextDefault("RLRSS00Def")},
};
// First of sixteen channel presets. They are listed in kChannelPresets with the channel text CHTRA
// in place of a numeric shader kind, and they call the index Refraction and not IOR. The table has
// no version mask, so a channel preset cannot be limited to one version without changing the row
// type or adding a second table.
const MapPresetParamRow kBeerTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.345)},
};
// Strongest refraction of the channel presets. Inside a material of index 2.417 light is totally
// reflected beyond about 24.4 degrees, since 1 / 2.417 is the sine of that angle, compared with
// about 48.6 degrees for water.
const MapPresetParamRow kDiamondTransparencyChannel[] = {
    {"Refraction", FloatDefault(2.417)},
};
const MapPresetParamRow kEmeraldTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.605)},
};
const MapPresetParamRow kEthanolTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.36)},
};
// Uses 1.517 like the Thinfilm preset. Light that enters from air at 30 degrees continues at about
// 19.2 degrees, because 0.5 / 1.517 is roughly 0.33.
const MapPresetParamRow kGlassTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.517)},
};
// Equal to the emerald channel preset at 1.605, so the two materials bend light alike and can
// differ only through settings outside these rows.
const MapPresetParamRow kJadeTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.605)},
};
const MapPresetParamRow kMilkTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.35)},
};
const MapPresetParamRow kOilVegetableTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.47)},
};
const MapPresetParamRow kPearlTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.69)},
};
// Agrees with PETRLFresnel and PETThinfilm. A material that takes its reflection from one group
// and its transparency from this one therefore works with a single index of 1.575.
const MapPresetParamRow kPETTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.575)},
};
const MapPresetParamRow kPlexiglasTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.488)},
};
const MapPresetParamRow kRubyTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.757)},
};
const MapPresetParamRow kSapphireTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.779)},
};
// Takes the rounded 1.333. Combined with WaterRLFresnel, which has 1.33283, the two indices differ
// by 0.00017, too little to separate reflection and refraction visibly.
const MapPresetParamRow kWaterTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.333)},
};
// Weakest refraction of the sixteen, at 1.31.
const MapPresetParamRow kWaterIceTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.31)},
};
// Last channel preset. It shares the word Whiskey with the shader preset that marks the insertion
// point, but kChannelPresetsAfter counts only rows of kShaderPresets and is not affected by
// changes to this list.
const MapPresetParamRow kWhiskeyTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.356)},
};

// Versions, then preset name, shader kind and values.
const MapVersionedPresetRow kShaderPresets[] = {
    {kMapVersion_1_6, {"AnisotropicRefLayer", 1914, kAnisotropicRefLayer_1_6, MapRowCount(kAnisotropicRefLayer_1_6)}},
    {kMapVersion_1_6, {"SpecularRefLayer", 1914, kSpecularRefLayer_1_6, MapRowCount(kSpecularRefLayer_1_6)}},
    {kMapVersion_1_7 | kMapVersion_1_8, {"RLWRS05Def", 1907, kRLWRS05Def, MapRowCount(kRLWRS05Def)}},
    {kMapVersion_1_7 | kMapVersion_1_8, {"RLRSS00Def", 1911, kRLRSS00Def, MapRowCount(kRLRSS00Def)}},
    {kMapVersion_1_7 | kMapVersion_1_8,
     {"AnisotropicRefLayer", 1914, kAnisotropicRefLayer, MapRowCount(kAnisotropicRefLayer)}},
    {kMapVersion_1_7 | kMapVersion_1_8, {"SpecularRefLayer", 1914, kSpecularRefLayer, MapRowCount(kSpecularRefLayer)}},
    {kAll, {"BlueGabardineSuitsRLCloth", 1904, kBlueGabardineSuitsRLCloth, MapRowCount(kBlueGabardineSuitsRLCloth)}},
    {kAll, {"BlueDenimJeansRLCloth", 1904, kBlueDenimJeansRLCloth, MapRowCount(kBlueDenimJeansRLCloth)}},
    {kAll,
     {"GreenTwillSturdyFabrRLCloth", 1904, kGreenTwillSturdyFabrRLCloth, MapRowCount(kGreenTwillSturdyFabrRLCloth)}},
    {kAll,
     {"BrownCharmeuseLiningRLCloth", 1904, kBrownCharmeuseLiningRLCloth, MapRowCount(kBrownCharmeuseLiningRLCloth)}},
    {kAll, {"BlueShantungGownsRLCloth", 1904, kBlueShantungGownsRLCloth, MapRowCount(kBlueShantungGownsRLCloth)}},
    {kAll,
     {"PurplePolyesterLininRLCloth", 1904, kPurplePolyesterLininRLCloth, MapRowCount(kPurplePolyesterLininRLCloth)}},
    {kAll, {"AsphaltRLFresnel", 1905, kAsphaltRLFresnel, MapRowCount(kAsphaltRLFresnel)}},
    {kAll, {"BeerRLFresnel", 1905, kBeerRLFresnel, MapRowCount(kBeerRLFresnel)}},
    {kAll, {"DiamondRLFresnel", 1905, kDiamondRLFresnel, MapRowCount(kDiamondRLFresnel)}},
    {kAll, {"EmeraldRLFresnel", 1905, kEmeraldRLFresnel, MapRowCount(kEmeraldRLFresnel)}},
    {kAll, {"EthanolRLFresnel", 1905, kEthanolRLFresnel, MapRowCount(kEthanolRLFresnel)}},
    {kAll, {"GlassRLFresnel", 1905, kGlassRLFresnel, MapRowCount(kGlassRLFresnel)}},
    {kAll, {"JadeRLFresnel", 1905, kJadeRLFresnel, MapRowCount(kJadeRLFresnel)}},
    {kAll, {"MilkRLFresnel", 1905, kMilkRLFresnel, MapRowCount(kMilkRLFresnel)}},
    {kAll, {"OilVegetableRLFresnel", 1905, kOilVegetableRLFresnel, MapRowCount(kOilVegetableRLFresnel)}},
    {kAll, {"PearlRLFresnel", 1905, kPearlRLFresnel, MapRowCount(kPearlRLFresnel)}},
    {kAll, {"PETRLFresnel", 1905, kPETRLFresnel, MapRowCount(kPETRLFresnel)}},
    {kAll, {"PlexiglasRLFresnel", 1905, kPlexiglasRLFresnel, MapRowCount(kPlexiglasRLFresnel)}},
    {kAll, {"RubyRLFresnel", 1905, kRubyRLFresnel, MapRowCount(kRubyRLFresnel)}},
    {kAll, {"SapphireRLFresnel", 1905, kSapphireRLFresnel, MapRowCount(kSapphireRLFresnel)}},
    {kAll, {"WaterRLFresnel", 1905, kWaterRLFresnel, MapRowCount(kWaterRLFresnel)}},
    {kAll, {"WaterIceRLFresnel", 1905, kWaterIceRLFresnel, MapRowCount(kWaterIceRLFresnel)}},
    {kAll, {"WhiskeyRLFresnel", 1905, kWhiskeyRLFresnel, MapRowCount(kWhiskeyRLFresnel)}},
    {kAll, {"GrassGRRGBKnots1", 1001, kGrassGRRGBKnots1, MapRowCount(kGrassGRRGBKnots1)}},
    {kAll, {"GrassGRRGBKnots2", 1001, kGrassGRRGBKnots2, MapRowCount(kGrassGRRGBKnots2)}},
    {kAll, {"GrassGRRGB", 1004, kGrassGRRGB, MapRowCount(kGrassGRRGB)}},
    {kAll, {"GradientRGBKnots1", 1001, kGradientRGBKnots1, MapRowCount(kGradientRGBKnots1)}},
    {kAll, {"GradientRGBKnots2", 1001, kGradientRGBKnots2, MapRowCount(kGradientRGBKnots2)}},
    {kAll, {"GradientGSKnots1", 1002, kGradientGSKnots1, MapRowCount(kGradientGSKnots1)}},
    {kAll, {"GradientGSKnots2", 1002, kGradientGSKnots2, MapRowCount(kGradientGSKnots2)}},
    {kAll, {"GradientRGBAKnots1", 1001, kGradientRGBAKnots1, MapRowCount(kGradientRGBAKnots1)}},
    {kAll, {"GradientRGBAKnots2", 1001, kGradientRGBAKnots2, MapRowCount(kGradientRGBAKnots2)}},
    {kAll, {"SK1", 1007, kSK1, MapRowCount(kSK1)}},
    {kAll, {"SK2", 1007, kSK2, MapRowCount(kSK2)}},
    {kAll, {"SK3", 1007, kSK3, MapRowCount(kSK3)}},
    {kAll, {"SK4", 1007, kSK4, MapRowCount(kSK4)}},
    {kAll, {"SK5", 1007, kSK5, MapRowCount(kSK5)}},
    {kAll, {"SK6", 1007, kSK6, MapRowCount(kSK6)}},
    {kAll, {"SK7", 1007, kSK7, MapRowCount(kSK7)}},
    {kAll, {"SK8", 1007, kSK8, MapRowCount(kSK8)}},
    {kAll, {"SK9", 1007, kSK9, MapRowCount(kSK9)}},
    {kAll, {"FogDistr", 1008, kFogDistr, MapRowCount(kFogDistr)}},
    {kAll,
     {"PhysicalFresnelPresetEnumAsphalt", 1017, kPhysicalFresnelPresetEnumAsphalt,
      MapRowCount(kPhysicalFresnelPresetEnumAsphalt)}},
    {kAll,
     {"PhysicalFresnelPresetEnumBeer", 1017, kPhysicalFresnelPresetEnumBeer,
      MapRowCount(kPhysicalFresnelPresetEnumBeer)}},
    {kAll,
     {"PhysicalFresnelPresetEnumBronze", 1017, kPhysicalFresnelPresetEnumBronze,
      MapRowCount(kPhysicalFresnelPresetEnumBronze)}},
    {kAll,
     {"PhysicalFresnelPresetEnumCopper", 1017, kPhysicalFresnelPresetEnumCopper,
      MapRowCount(kPhysicalFresnelPresetEnumCopper)}},
    {kAll,
     {"PhysicalFresnelPresetEnumDiamond", 1017, kPhysicalFresnelPresetEnumDiamond,
      MapRowCount(kPhysicalFresnelPresetEnumDiamond)}},
    {kAll,
     {"PhysicalFresnelPresetEnumEmerald", 1017, kPhysicalFresnelPresetEnumEmerald,
      MapRowCount(kPhysicalFresnelPresetEnumEmerald)}},
    {kAll,
     {"PhysicalFresnelPresetEnumEthanol", 1017, kPhysicalFresnelPresetEnumEthanol,
      MapRowCount(kPhysicalFresnelPresetEnumEthanol)}},
    {kAll,
     {"PhysicalFresnelPresetEnumGlass", 1017, kPhysicalFresnelPresetEnumGlass,
      MapRowCount(kPhysicalFresnelPresetEnumGlass)}},
    {kMapVersion_1_6 | kMapVersion_1_7,
     {"PhysicalFresnelPresetEnumGold", 1017, kPhysicalFresnelPresetEnumGold,
      MapRowCount(kPhysicalFresnelPresetEnumGold)}},
    {kAll,
     {"PhysicalFresnelPresetEnumIron", 1017, kPhysicalFresnelPresetEnumIron,
      MapRowCount(kPhysicalFresnelPresetEnumIron)}},
    {kAll,
     {"PhysicalFresnelPresetEnumJade", 1017, kPhysicalFresnelPresetEnumJade,
      MapRowCount(kPhysicalFresnelPresetEnumJade)}},
    {kAll,
     {"PhysicalFresnelPresetEnumMilk", 1017, kPhysicalFresnelPresetEnumMilk,
      MapRowCount(kPhysicalFresnelPresetEnumMilk)}},
    {kAll,
     {"PhysicalFresnelPresetEnumPearl", 1017, kPhysicalFresnelPresetEnumPearl,
      MapRowCount(kPhysicalFresnelPresetEnumPearl)}},
    {kAll,
     {"PhysicalFresnelPresetEnumPlasticPET", 1017, kPhysicalFresnelPresetEnumPlasticPET,
      MapRowCount(kPhysicalFresnelPresetEnumPlasticPET)}},
    {kAll,
     {"PhysicalFresnelPresetEnumPlexiglass", 1017, kPhysicalFresnelPresetEnumPlexiglass,
      MapRowCount(kPhysicalFresnelPresetEnumPlexiglass)}},
    {kAll,
     {"PhysicalFresnelPresetEnumRuby", 1017, kPhysicalFresnelPresetEnumRuby,
      MapRowCount(kPhysicalFresnelPresetEnumRuby)}},
    {kAll,
     {"PhysicalFresnelPresetEnumSapphire", 1017, kPhysicalFresnelPresetEnumSapphire,
      MapRowCount(kPhysicalFresnelPresetEnumSapphire)}},
    {kMapVersion_1_6 | kMapVersion_1_7,
     {"PhysicalFresnelPresetEnumSilver", 1017, kPhysicalFresnelPresetEnumSilver,
      MapRowCount(kPhysicalFresnelPresetEnumSilver)}},
    {kAll,
     {"PhysicalFresnelPresetEnumTeflon", 1017, kPhysicalFresnelPresetEnumTeflon,
      MapRowCount(kPhysicalFresnelPresetEnumTeflon)}},
    {kAll,
     {"PhysicalFresnelPresetEnumTitanium", 1017, kPhysicalFresnelPresetEnumTitanium,
      MapRowCount(kPhysicalFresnelPresetEnumTitanium)}},
    {kAll,
     {"PhysicalFresnelPresetEnumVegetable", 1017, kPhysicalFresnelPresetEnumVegetable,
      MapRowCount(kPhysicalFresnelPresetEnumVegetable)}},
    {kAll,
     {"PhysicalFresnelPresetEnumWater", 1017, kPhysicalFresnelPresetEnumWater,
      MapRowCount(kPhysicalFresnelPresetEnumWater)}},
    {kAll,
     {"PhysicalFresnelPresetEnumWaterIce", 1017, kPhysicalFresnelPresetEnumWaterIce,
      MapRowCount(kPhysicalFresnelPresetEnumWaterIce)}},
    {kAll,
     {"PhysicalFresnelPresetEnumWhiskey", 1017, kPhysicalFresnelPresetEnumWhiskey,
      MapRowCount(kPhysicalFresnelPresetEnumWhiskey)}},
    {kAll,
     {"PhysicalFresnelPresetEnumGlassHeavyFlint", 1017, kPhysicalFresnelPresetEnumGlassHeavyFlint,
      MapRowCount(kPhysicalFresnelPresetEnumGlassHeavyFlint)}},
    {kAll,
     {"PhysicalFresnelPresetEnumMoonstoneAlbite", 1017, kPhysicalFresnelPresetEnumMoonstoneAlbite,
      MapRowCount(kPhysicalFresnelPresetEnumMoonstoneAlbite)}},
    {kAll,
     {"PhysicalFresnelPresetEnumOpal", 1017, kPhysicalFresnelPresetEnumOpal,
      MapRowCount(kPhysicalFresnelPresetEnumOpal)}},
    {kAll,
     {"PhysicalFresnelPresetEnumPlastic", 1017, kPhysicalFresnelPresetEnumPlastic,
      MapRowCount(kPhysicalFresnelPresetEnumPlastic)}},
    {kAll,
     {"PhysicalFresnelPresetEnumRubberNatural", 1017, kPhysicalFresnelPresetEnumRubberNatural,
      MapRowCount(kPhysicalFresnelPresetEnumRubberNatural)}},
    {kAll,
     {"PhysicalFresnelPresetEnumSalt", 1017, kPhysicalFresnelPresetEnumSalt,
      MapRowCount(kPhysicalFresnelPresetEnumSalt)}},
    {kAll,
     {"PhysicalFresnelPresetEnumTopaz", 1017, kPhysicalFresnelPresetEnumTopaz,
      MapRowCount(kPhysicalFresnelPresetEnumTopaz)}},
    {kAll,
     {"PhysicalFresnelPresetEnumWood", 1017, kPhysicalFresnelPresetEnumWood,
      MapRowCount(kPhysicalFresnelPresetEnumWood)}},
    {kAll, {"FresnelGradient", 1004, kFresnelGradient, MapRowCount(kFresnelGradient)}},
    {kAll, {"FresnelGradientKnots1", 1001, kFresnelGradientKnots1, MapRowCount(kFresnelGradientKnots1)}},
    {kAll, {"FresnelGradientKnots2", 1001, kFresnelGradientKnots2, MapRowCount(kFresnelGradientKnots2)}},
    {kAll, {"RustGRRGBKnots1", 1001, kRustGRRGBKnots1, MapRowCount(kRustGRRGBKnots1)}},
    {kAll, {"RustGRRGBKnots2", 1001, kRustGRRGBKnots2, MapRowCount(kRustGRRGBKnots2)}},
    {kAll, {"RustGRRGB", 1004, kRustGRRGB, MapRowCount(kRustGRRGB)}},
    {kAll, {"GRGBBWKnots1", 1001, kGRGBBWKnots1, MapRowCount(kGRGBBWKnots1)}},
    {kAll, {"GRGBBWKnots2", 1001, kGRGBBWKnots2, MapRowCount(kGRGBBWKnots2)}},
    {kAll, {"GRGBBW", 1004, kGRGBBW, MapRowCount(kGRGBBW)}},
    {kAll, {"MarbleColor", 1004, kMarbleColor, MapRowCount(kMarbleColor)}},
    {kAll, {"MarbleColorKnots1", 1001, kMarbleColorKnots1, MapRowCount(kMarbleColorKnots1)}},
    {kAll, {"MarbleColorKnots2", 1001, kMarbleColorKnots2, MapRowCount(kMarbleColorKnots2)}},
    {kAll, {"MetalGRGBKnots1", 1001, kMetalGRGBKnots1, MapRowCount(kMetalGRGBKnots1)}},
    {kAll, {"MetalGRGBKnots2", 1001, kMetalGRGBKnots2, MapRowCount(kMetalGRGBKnots2)}},
    {kAll, {"MetalGRGB", 1004, kMetalGRGB, MapRowCount(kMetalGRGB)}},
    {kAll, {"SimpleTurbulenceColor", 1004, kSimpleTurbulenceColor, MapRowCount(kSimpleTurbulenceColor)}},
    {kAll,
     {"SimpleTurbulenceColorKnots1", 1001, kSimpleTurbulenceColorKnots1, MapRowCount(kSimpleTurbulenceColorKnots1)}},
    {kAll,
     {"SimpleTurbulenceColorKnots2", 1001, kSimpleTurbulenceColorKnots2, MapRowCount(kSimpleTurbulenceColorKnots2)}},
    {kAll, {"SimpleNoiseColor", 1004, kSimpleNoiseColor, MapRowCount(kSimpleNoiseColor)}},
    {kAll, {"SimpleNoiseColorKnots1", 1001, kSimpleNoiseColorKnots1, MapRowCount(kSimpleNoiseColorKnots1)}},
    {kAll, {"SimpleNoiseColorKnots2", 1001, kSimpleNoiseColorKnots2, MapRowCount(kSimpleNoiseColorKnots2)}},
    {kAll, {"WaterColor", 1004, kWaterColor, MapRowCount(kWaterColor)}},
    {kAll, {"WaterColorKnots1", 1001, kWaterColorKnots1, MapRowCount(kWaterColorKnots1)}},
    {kAll, {"WaterColorKnots2", 1001, kWaterColorKnots2, MapRowCount(kWaterColorKnots2)}},
    {kAll, {"WoodGRGBKnots1", 1001, kWoodGRGBKnots1, MapRowCount(kWoodGRGBKnots1)}},
    {kAll, {"WoodGRGBKnots2", 1001, kWoodGRGBKnots2, MapRowCount(kWoodGRGBKnots2)}},
    {kAll, {"WoodGRGB", 1004, kWoodGRGB, MapRowCount(kWoodGRGB)}},
    {kAll, {"PaveBrown1GRRGBKnots1", 1001, kPaveBrown1GRRGBKnots1, MapRowCount(kPaveBrown1GRRGBKnots1)}},
    {kAll, {"PaveBrown1GRRGBKnots2", 1001, kPaveBrown1GRRGBKnots2, MapRowCount(kPaveBrown1GRRGBKnots2)}},
    {kAll, {"PaveBrown1GRRGB", 1004, kPaveBrown1GRRGB, MapRowCount(kPaveBrown1GRRGB)}},
    {kAll, {"PaveBrown2GRRGBKnots1", 1001, kPaveBrown2GRRGBKnots1, MapRowCount(kPaveBrown2GRRGBKnots1)}},
    {kAll, {"PaveBrown2GRRGBKnots2", 1001, kPaveBrown2GRRGBKnots2, MapRowCount(kPaveBrown2GRRGBKnots2)}},
    {kAll, {"PaveBrown2GRRGB", 1004, kPaveBrown2GRRGB, MapRowCount(kPaveBrown2GRRGB)}},
    {kAll, {"PaveBrown3GRRGBKnots1", 1001, kPaveBrown3GRRGBKnots1, MapRowCount(kPaveBrown3GRRGBKnots1)}},
    {kAll, {"PaveBrown3GRRGBKnots2", 1001, kPaveBrown3GRRGBKnots2, MapRowCount(kPaveBrown3GRRGBKnots2)}},
    {kAll, {"PaveBrown3GRRGB", 1004, kPaveBrown3GRRGB, MapRowCount(kPaveBrown3GRRGB)}},
    {kAll, {"SpectGRRGBKnots1", 1001, kSpectGRRGBKnots1, MapRowCount(kSpectGRRGBKnots1)}},
    {kAll, {"SpectGRRGBKnots2", 1001, kSpectGRRGBKnots2, MapRowCount(kSpectGRRGBKnots2)}},
    {kAll, {"SpectGRRGBKnots3", 1001, kSpectGRRGBKnots3, MapRowCount(kSpectGRRGBKnots3)}},
    {kAll, {"SpectGRRGBKnots4", 1001, kSpectGRRGBKnots4, MapRowCount(kSpectGRRGBKnots4)}},
    {kAll, {"SpectGRRGBKnots5", 1001, kSpectGRRGBKnots5, MapRowCount(kSpectGRRGBKnots5)}},
    {kAll, {"SpectGRRGB", 1004, kSpectGRRGB, MapRowCount(kSpectGRRGB)}},
    {kAll, {"CloudGRRGBKnots1", 1001, kCloudGRRGBKnots1, MapRowCount(kCloudGRRGBKnots1)}},
    {kAll, {"CloudGRRGBKnots2", 1001, kCloudGRRGBKnots2, MapRowCount(kCloudGRRGBKnots2)}},
    {kAll, {"CloudGRRGB", 1004, kCloudGRRGB, MapRowCount(kCloudGRRGB)}},
    {kAll, {"FireGRRGBKnots1", 1001, kFireGRRGBKnots1, MapRowCount(kFireGRRGBKnots1)}},
    {kAll, {"FireGRRGBKnots2", 1001, kFireGRRGBKnots2, MapRowCount(kFireGRRGBKnots2)}},
    {kAll, {"FireGRRGBKnots3", 1001, kFireGRRGBKnots3, MapRowCount(kFireGRRGBKnots3)}},
    {kAll, {"FireGRRGBKnots4", 1001, kFireGRRGBKnots4, MapRowCount(kFireGRRGBKnots4)}},
    {kAll, {"FireGRRGBKnots5", 1001, kFireGRRGBKnots5, MapRowCount(kFireGRRGBKnots5)}},
    {kAll, {"FireGRRGB", 1004, kFireGRRGB, MapRowCount(kFireGRRGB)}},
    {kAll, {"GalaxyColor", 1004, kGalaxyColor, MapRowCount(kGalaxyColor)}},
    {kAll, {"GalaxyColorKnots1", 1001, kGalaxyColorKnots1, MapRowCount(kGalaxyColorKnots1)}},
    {kAll, {"GalaxyColorKnots2", 1001, kGalaxyColorKnots2, MapRowCount(kGalaxyColorKnots2)}},
    {kAll, {"VariationGradient", 1004, kVariationGradient, MapRowCount(kVariationGradient)}},
    {kAll, {"VariationGradientKnots1", 1001, kVariationGradientKnots1, MapRowCount(kVariationGradientKnots1)}},
    {kAll, {"VariationGradientKnots2", 1001, kVariationGradientKnots2, MapRowCount(kVariationGradientKnots2)}},
    {kAll, {"BeerThinfilm", 1050, kBeerThinfilm, MapRowCount(kBeerThinfilm)}},
    {kAll, {"DiamondThinfilm", 1050, kDiamondThinfilm, MapRowCount(kDiamondThinfilm)}},
    {kAll, {"EmeraldThinfilm", 1050, kEmeraldThinfilm, MapRowCount(kEmeraldThinfilm)}},
    {kAll, {"EthanolThinfilm", 1050, kEthanolThinfilm, MapRowCount(kEthanolThinfilm)}},
    {kAll, {"GlassThinfilm", 1050, kGlassThinfilm, MapRowCount(kGlassThinfilm)}},
    {kAll, {"JadeThinfilm", 1050, kJadeThinfilm, MapRowCount(kJadeThinfilm)}},
    {kAll, {"MilkThinfilm", 1050, kMilkThinfilm, MapRowCount(kMilkThinfilm)}},
    {kAll, {"OilVegetableThinfilm", 1050, kOilVegetableThinfilm, MapRowCount(kOilVegetableThinfilm)}},
    {kAll, {"PearlThinfilm", 1050, kPearlThinfilm, MapRowCount(kPearlThinfilm)}},
    {kAll, {"PETThinfilm", 1050, kPETThinfilm, MapRowCount(kPETThinfilm)}},
    {kAll, {"PlexiglasThinfilm", 1050, kPlexiglasThinfilm, MapRowCount(kPlexiglasThinfilm)}},
    {kAll, {"RubyThinfilm", 1050, kRubyThinfilm, MapRowCount(kRubyThinfilm)}},
    {kAll, {"SapphireThinfilm", 1050, kSapphireThinfilm, MapRowCount(kSapphireThinfilm)}},
    {kAll, {"WaterThinfilm", 1050, kWaterThinfilm, MapRowCount(kWaterThinfilm)}},
    {kAll, {"WaterIceThinfilm", 1050, kWaterIceThinfilm, MapRowCount(kWaterIceThinfilm)}},
    {kAll, {"WhiskeyThinfilm", 1050, kWhiskeyThinfilm, MapRowCount(kWhiskeyThinfilm)}},
    {kAll, {"ColorizerGRRGBKnots1", 1001, kColorizerGRRGBKnots1, MapRowCount(kColorizerGRRGBKnots1)}},
    {kAll, {"ColorizerGRRGBKnots2", 1001, kColorizerGRRGBKnots2, MapRowCount(kColorizerGRRGBKnots2)}},
    {kAll, {"ColorizerGRRGBKnots3", 1001, kColorizerGRRGBKnots3, MapRowCount(kColorizerGRRGBKnots3)}},
    {kAll, {"ColorizerGRRGB", 1004, kColorizerGRRGB, MapRowCount(kColorizerGRRGB)}},
    {kAll, {"SKF1", 1052, kSKF1, MapRowCount(kSKF1)}},
    {kAll, {"SKF2", 1052, kSKF2, MapRowCount(kSKF2)}},
    {kAll, {"Brick1GRRGBKnots1", 1001, kBrick1GRRGBKnots1, MapRowCount(kBrick1GRRGBKnots1)}},
    {kAll, {"Brick1GRRGBKnots2", 1001, kBrick1GRRGBKnots2, MapRowCount(kBrick1GRRGBKnots2)}},
    {kAll, {"Brick1GRRGB", 1004, kBrick1GRRGB, MapRowCount(kBrick1GRRGB)}},
    {kAll, {"Brick2GRRGBKnots1", 1001, kBrick2GRRGBKnots1, MapRowCount(kBrick2GRRGBKnots1)}},
    {kAll, {"Brick2GRRGBKnots2", 1001, kBrick2GRRGBKnots2, MapRowCount(kBrick2GRRGBKnots2)}},
    {kAll, {"Brick2GRRGB", 1004, kBrick2GRRGB, MapRowCount(kBrick2GRRGB)}},
    {kAll, {"Brick3GRRGBKnots1", 1001, kBrick3GRRGBKnots1, MapRowCount(kBrick3GRRGBKnots1)}},
    {kAll, {"Brick3GRRGBKnots2", 1001, kBrick3GRRGBKnots2, MapRowCount(kBrick3GRRGBKnots2)}},
    {kAll, {"Brick3GRRGB", 1004, kBrick3GRRGB, MapRowCount(kBrick3GRRGB)}},
    {kAll, {"BrickDirtRGBAKnots1", 1001, kBrickDirtRGBAKnots1, MapRowCount(kBrickDirtRGBAKnots1)}},
    {kAll, {"BrickDirtRGBAKnots2", 1001, kBrickDirtRGBAKnots2, MapRowCount(kBrickDirtRGBAKnots2)}},
    {kAll, {"BrickDirtRGBAKnots3", 1001, kBrickDirtRGBAKnots3, MapRowCount(kBrickDirtRGBAKnots3)}},
    {kAll, {"BrickDirtRGBAKnots4", 1001, kBrickDirtRGBAKnots4, MapRowCount(kBrickDirtRGBAKnots4)}},
    {kAll, {"BrickDirtGSKnots1", 1002, kBrickDirtGSKnots1, MapRowCount(kBrickDirtGSKnots1)}},
    {kAll, {"BrickDirtGSKnots2", 1002, kBrickDirtGSKnots2, MapRowCount(kBrickDirtGSKnots2)}},
    {kAll, {"BrickDirtGS", 1005, kBrickDirtGS, MapRowCount(kBrickDirtGS)}},
    {kAll, {"BrickDirtRGBA", 1006, kBrickDirtRGBA, MapRowCount(kBrickDirtRGBA)}},
    {kAll, {"CycloneColor", 1004, kCycloneColor, MapRowCount(kCycloneColor)}},
    {kAll, {"CycloneColorKnots1", 1001, kCycloneColorKnots1, MapRowCount(kCycloneColorKnots1)}},
    {kAll, {"CycloneColorKnots2", 1001, kCycloneColorKnots2, MapRowCount(kCycloneColorKnots2)}},
    {kAll, {"VenusColor", 1004, kVenusColor, MapRowCount(kVenusColor)}},
    {kAll, {"VenusColorKnots1", 1001, kVenusColorKnots1, MapRowCount(kVenusColorKnots1)}},
    {kAll, {"VenusColorKnots2", 1001, kVenusColorKnots2, MapRowCount(kVenusColorKnots2)}},
    {kAll, {"Cel1GRRGBKnots1", 1001, kCel1GRRGBKnots1, MapRowCount(kCel1GRRGBKnots1)}},
    {kAll, {"Cel1GRRGBKnots2", 1001, kCel1GRRGBKnots2, MapRowCount(kCel1GRRGBKnots2)}},
    {kAll, {"Cel1GRRGBKnots3", 1001, kCel1GRRGBKnots3, MapRowCount(kCel1GRRGBKnots3)}},
    {kAll, {"Cel1GRRGB", 1004, kCel1GRRGB, MapRowCount(kCel1GRRGB)}},
    {kAll, {"Cel2GRRGBKnots1", 1001, kCel2GRRGBKnots1, MapRowCount(kCel2GRRGBKnots1)}},
    {kAll, {"Cel2GRRGBKnots2", 1001, kCel2GRRGBKnots2, MapRowCount(kCel2GRRGBKnots2)}},
    {kAll, {"Cel2GRRGBKnots3", 1001, kCel2GRRGBKnots3, MapRowCount(kCel2GRRGBKnots3)}},
    {kAll, {"Cel2GRRGB", 1004, kCel2GRRGB, MapRowCount(kCel2GRRGB)}},
    {kAll, {"Cel3GRRGBKnots1", 1001, kCel3GRRGBKnots1, MapRowCount(kCel3GRRGBKnots1)}},
    {kAll, {"Cel3GRRGBKnots2", 1001, kCel3GRRGBKnots2, MapRowCount(kCel3GRRGBKnots2)}},
    {kAll, {"Cel3GRRGBKnots3", 1001, kCel3GRRGBKnots3, MapRowCount(kCel3GRRGBKnots3)}},
    {kAll, {"Cel3GRRGB", 1004, kCel3GRRGB, MapRowCount(kCel3GRRGB)}},
    {kAll, {"Cel1GRGSKnots1", 1002, kCel1GRGSKnots1, MapRowCount(kCel1GRGSKnots1)}},
    {kAll, {"Cel1GRGSKnots2", 1002, kCel1GRGSKnots2, MapRowCount(kCel1GRGSKnots2)}},
    {kAll, {"Cel1GRGSKnots3", 1002, kCel1GRGSKnots3, MapRowCount(kCel1GRGSKnots3)}},
    {kAll, {"Cel1GRGSKnots4", 1002, kCel1GRGSKnots4, MapRowCount(kCel1GRGSKnots4)}},
    {kAll, {"Cel1GRGSKnots5", 1002, kCel1GRGSKnots5, MapRowCount(kCel1GRGSKnots5)}},
    {kAll, {"Cel1GRGS", 1005, kCel1GRGS, MapRowCount(kCel1GRGS)}},
    {kAll, {"SpotShadow", 1005, kSpotShadow, MapRowCount(kSpotShadow)}},
    {kAll, {"SpotShadowKnots1", 1002, kSpotShadowKnots1, MapRowCount(kSpotShadowKnots1)}},
    {kAll, {"SpotShadowKnots2", 1002, kSpotShadowKnots2, MapRowCount(kSpotShadowKnots2)}},
    {kAll, {"SpotDiffuse", 1005, kSpotDiffuse, MapRowCount(kSpotDiffuse)}},
    {kAll, {"SpotDiffuseKnots1", 1002, kSpotDiffuseKnots1, MapRowCount(kSpotDiffuseKnots1)}},
    {kAll, {"SpotDiffuseKnots2", 1002, kSpotDiffuseKnots2, MapRowCount(kSpotDiffuseKnots2)}},
    {kAll, {"SpotSpecular", 1005, kSpotSpecular, MapRowCount(kSpotSpecular)}},
    {kAll, {"SpotSpecularKnots1", 1002, kSpotSpecularKnots1, MapRowCount(kSpotSpecularKnots1)}},
    {kAll, {"SpotSpecularKnots2", 1002, kSpotSpecularKnots2, MapRowCount(kSpotSpecularKnots2)}},
    {kAll, {"SpotIllumination", 1005, kSpotIllumination, MapRowCount(kSpotIllumination)}},
    {kAll, {"SpotIlluminationKnots1", 1002, kSpotIlluminationKnots1, MapRowCount(kSpotIlluminationKnots1)}},
    {kAll, {"SpotIlluminationKnots2", 1002, kSpotIlluminationKnots2, MapRowCount(kSpotIlluminationKnots2)}},
    {kAll, {"HatchShadow", 1005, kHatchShadow, MapRowCount(kHatchShadow)}},
    {kAll, {"HatchShadowKnots1", 1002, kHatchShadowKnots1, MapRowCount(kHatchShadowKnots1)}},
    {kAll, {"HatchShadowKnots2", 1002, kHatchShadowKnots2, MapRowCount(kHatchShadowKnots2)}},
    {kAll, {"HatchDiffuse", 1005, kHatchDiffuse, MapRowCount(kHatchDiffuse)}},
    {kAll, {"HatchDiffuseKnots1", 1002, kHatchDiffuseKnots1, MapRowCount(kHatchDiffuseKnots1)}},
    {kAll, {"HatchDiffuseKnots2", 1002, kHatchDiffuseKnots2, MapRowCount(kHatchDiffuseKnots2)}},
    {kAll, {"HatchSpecular", 1005, kHatchSpecular, MapRowCount(kHatchSpecular)}},
    {kAll, {"HatchSpecularKnots1", 1002, kHatchSpecularKnots1, MapRowCount(kHatchSpecularKnots1)}},
    {kAll, {"HatchSpecularKnots2", 1002, kHatchSpecularKnots2, MapRowCount(kHatchSpecularKnots2)}},
    {kAll, {"HatchIllumination", 1005, kHatchIllumination, MapRowCount(kHatchIllumination)}},
    {kAll, {"HatchIlluminationKnots1", 1002, kHatchIlluminationKnots1, MapRowCount(kHatchIlluminationKnots1)}},
    {kAll, {"HatchIlluminationKnots2", 1002, kHatchIlluminationKnots2, MapRowCount(kHatchIlluminationKnots2)}},
};

// The channel presets follow "WhiskeyRLFresnel" in every version.
constexpr Int32 kChannelPresetsAfter = 29;

// Every version has these channel presets.
const MapChannelPresetRow kChannelPresets[] = {
    {"BeerTransparencyChannel", "CHTRA", kBeerTransparencyChannel, MapRowCount(kBeerTransparencyChannel)},
    {"DiamondTransparencyChannel", "CHTRA", kDiamondTransparencyChannel, MapRowCount(kDiamondTransparencyChannel)},
    {"EmeraldTransparencyChannel", "CHTRA", kEmeraldTransparencyChannel, MapRowCount(kEmeraldTransparencyChannel)},
    {"EthanolTransparencyChannel", "CHTRA", kEthanolTransparencyChannel, MapRowCount(kEthanolTransparencyChannel)},
    {"GlassTransparencyChannel", "CHTRA", kGlassTransparencyChannel, MapRowCount(kGlassTransparencyChannel)},
    {"JadeTransparencyChannel", "CHTRA", kJadeTransparencyChannel, MapRowCount(kJadeTransparencyChannel)},
    {"MilkTransparencyChannel", "CHTRA", kMilkTransparencyChannel, MapRowCount(kMilkTransparencyChannel)},
    {"OilVegetableTransparencyChannel", "CHTRA", kOilVegetableTransparencyChannel,
     MapRowCount(kOilVegetableTransparencyChannel)},
    {"PearlTransparencyChannel", "CHTRA", kPearlTransparencyChannel, MapRowCount(kPearlTransparencyChannel)},
    {"PETTransparencyChannel", "CHTRA", kPETTransparencyChannel, MapRowCount(kPETTransparencyChannel)},
    {"PlexiglasTransparencyChannel", "CHTRA", kPlexiglasTransparencyChannel,
     MapRowCount(kPlexiglasTransparencyChannel)},
    {"RubyTransparencyChannel", "CHTRA", kRubyTransparencyChannel, MapRowCount(kRubyTransparencyChannel)},
    {"SapphireTransparencyChannel", "CHTRA", kSapphireTransparencyChannel, MapRowCount(kSapphireTransparencyChannel)},
    {"WaterTransparencyChannel", "CHTRA", kWaterTransparencyChannel, MapRowCount(kWaterTransparencyChannel)},
    {"WaterIceTransparencyChannel", "CHTRA", kWaterIceTransparencyChannel, MapRowCount(kWaterIceTransparencyChannel)},
    {"WhiskeyTransparencyChannel", "CHTRA", kWhiskeyTransparencyChannel, MapRowCount(kWhiskeyTransparencyChannel)},
};

}  // namespace

// Fills the map for 1_6 from the shared tables. The rows that apply are those whose mask contains
// kMapVersion_1_6: the two layer arrays ending in _1_6, the kAll rows, and the gold and silver
// presets. RLWRS05Def and RLRSS00Def are masked out, which fits because the 1_6 layers do not name
// them.
Bool MappingDatabase::BuildDefaultMap_1_6() {
  // kChannelPresetsAfter is a position in the unfiltered table: 2 layer rows for 1_6, 4 rows for
  // 1_7 and 1_8, 6 cloth rows and 17 RLFresnel rows make 29. Only 2 + 6 + 17 = 25 of those belong
  // to 1_6, so the number must not be adjusted to one version. A row added or removed ahead of
  // that point changes the constant for the three builders together. MapRowCount takes its counts
  // from the arrays, so added rows need no further edit here.
  RegisterPresetRows(*this, "1_6", kMapVersion_1_6, kShaderPresets, MapRowCount(kShaderPresets), kChannelPresetsAfter,
                     kChannelPresets, MapRowCount(kChannelPresets));
  // The result is true on every path. It does not depend on anything RegisterPresetRows returns,
  // so a caller cannot tell from it how many rows were registered.
  return true;
}

// Fills the map for 1_7, where the reflectance layers name sub-shader presets and the gold and
// silver Fresnel presets are still present. It is the only version that matches both the mask pair
// 1_6 and 1_7 and the pair 1_7 and 1_8, so an edit to either kind of row reaches it.
Bool MappingDatabase::BuildDefaultMap_1_7() {
  // The label and the version bit are separate arguments, and nothing in the types ties them
  // together. A builder copied for another version needs both changed, or the rows of one version
  // would go in under the label of the other. Of the first 29 rows, 4 + 6 + 17 = 27 apply to 1_7.
  RegisterPresetRows(*this, "1_7", kMapVersion_1_7, kShaderPresets, MapRowCount(kShaderPresets), kChannelPresetsAfter,
                     kChannelPresets, MapRowCount(kChannelPresets));
  // As in the 1_6 builder, success is reported without a check, so this value carries no
  // information about the rows.
  return true;
}

// Fills the map for 1_8. It gets the same layer and sub-shader rows as 1_7 but neither the gold
// nor the silver preset, whose masks lack kMapVersion_1_8. Those two rows are the whole difference
// between the 1_7 and 1_8 presets in these tables.
Bool MappingDatabase::BuildDefaultMap_1_8() {
  // The same 27 of the first 29 rows apply as for 1_7, because the two missing Fresnel presets
  // come after the insertion point. The position of the channel presets is therefore unaffected by
  // their absence.
  RegisterPresetRows(*this, "1_8", kMapVersion_1_8, kShaderPresets, MapRowCount(kShaderPresets), kChannelPresetsAfter,
                     kChannelPresets, MapRowCount(kChannelPresets));
  // Constant result, in line with the other two builders, so the three can be called in the same
  // way.
  return true;
}

}  // namespace scenedoc
