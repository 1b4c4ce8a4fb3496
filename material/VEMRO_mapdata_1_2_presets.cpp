// Mapping tables of version 1_2: shader presets.
// Generated from the table definitions by a transcription script; review changes row by row.

#include "VEMRO_mapdata_rows.h"

namespace scenedoc {
namespace {

// Each row pairs a parameter name with a typed default; an RGB knot takes its Color as a vector
// and the other three parameters as single floats. The name other presets use for it is not here
// but in kShaderPresets, which lists this array as "GrasGKRGB1".
const MapPresetParamRow kGrasGKRGB1[] = {
    {"Color", VecDefault(0.243, 0.286, 0.121)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Sits at position 1.0 where kGrasGKRGB1 sits at 0.0, so the two mark the opposite ends of the
// gradient that names them, dark green to lighter green.
const MapPresetParamRow kGrasGKRGB2[] = {
    {"Color", VecDefault(0.364, 0.4, 0.247)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Knots holds preset names, not array names: separated by commas, without spaces and without the
// leading k. Each must match the first column of kShaderPresets letter for letter, the single s of
// "Gras" included, so renaming a knot takes a change in both places.
const MapPresetParamRow kGrassGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("GrasGKRGB1,GrasGKRGB2")},
};
// Black start knot shared by kGRGBBW and kMetalGRGB; a change to its colour or position reaches
// both gradients.
const MapPresetParamRow kGKRGBBL[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kGKRGBBR[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// White end knot of kGRGBBW. kCWhiteGKRGB and kFWhiteGKRGB hold the same four values under their
// own names, so they do not follow a change made here.
const MapPresetParamRow kGKRGBW[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Color is a float here, not a vector: the table lists this preset under kind 1002, and all its
// presets of that kind have a float Color, while those of kind 1001 have a vector.
const MapPresetParamRow kGKGS1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Color and Intensity both go from 0.0 to 1.0 between kGKGS1 and this knot. The grey knots of the
// brick and cel presets differ: their Color stays at 1.0 and only Intensity varies.
const MapPresetParamRow kGKGS2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// First of nine curve points. PosX runs from 0 to 100 in steps of 12.5, and PosY rises to 1.0 in
// the middle and falls back. Up to the middle the heights fit 1 - cos(90° * PosX / 50). The slope
// is zero at this end, so the right tangent is flat, and the left one is zero because no point
// comes before.
const MapPresetParamRow kSK1[] = {
    {"PosX", FloatDefault(0.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(0.0)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.0)},
};
// PosX 12.5 gives an angle of 22.5°, and 1 - cos 22.5° = 0.076. The slope of that curve here is
// about 0.012 per unit of PosX; over the tangent length of 2.778 this makes the 0.033 of the Y
// values.
const MapPresetParamRow kSK2[] = {
    {"PosX", FloatDefault(12.5)},
    {"PosY", FloatDefault(0.076)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.033)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.033)},
};
// The angle is 45°: 1 - 0.707 = 0.293, and a slope of 0.0222 over 2.778 gives 0.062. The left
// tangent is the exact negative of the right one, which keeps the curve smooth through the point.
const MapPresetParamRow kSK3[] = {
    {"PosX", FloatDefault(25.0)},
    {"PosY", FloatDefault(0.293)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.062)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.062)},
};
// The angle is 67.5°: 1 - 0.383 = 0.617, and a slope of 0.029 over 2.778 gives 0.081.
const MapPresetParamRow kSK4[] = {
    {"PosX", FloatDefault(37.5)},
    {"PosY", FloatDefault(0.617)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.081)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.081)},
};
const MapPresetParamRow kSK5[] = {
    {"PosX", FloatDefault(50.0)},
    {"PosY", FloatDefault(1.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-5.0)},
    {"TangentLY", FloatDefault(-0.157)},
    {"TangentRX", FloatDefault(5.0)},
    {"TangentRY", FloatDefault(-0.157)},
};
// From here the points mirror the rising half around PosX 50. This one answers kSK4, since 100 -
// 62.5 = 37.5: same height, tangent Y values with their signs swapped. A change to one half needs
// the same change in the other to keep the curve symmetric.
const MapPresetParamRow kSK6[] = {
    {"PosX", FloatDefault(62.5)},
    {"PosY", FloatDefault(0.617)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.081)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.081)},
};
// Mirror of kSK3: 100 - 75 = 25, with the same height of 0.293.
const MapPresetParamRow kSK7[] = {
    {"PosX", FloatDefault(75.0)},
    {"PosY", FloatDefault(0.293)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.062)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.062)},
};
// Mirror of kSK2, at 100 - 87.5 = 12.5.
const MapPresetParamRow kSK8[] = {
    {"PosX", FloatDefault(87.5)},
    {"PosY", FloatDefault(0.076)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.033)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.033)},
};
// Mirror of kSK1 and the end of the curve: the left tangent is flat, and the right one is zero
// because no point follows.
const MapPresetParamRow kSK9[] = {
    {"PosX", FloatDefault(100.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(0.0)},
    {"TangentRY", FloatDefault(0.0)},
};
// Has no Interpol row, unlike the gradients: each of the nine points carries its own "Spline". The
// names stand in the order of rising PosX.
const MapPresetParamRow kFogDistr[] = {
    {"Knots", TextDefault("SK1,SK2,SK3,SK4,SK5,SK6,SK7,SK8,SK9")},
};
// This and the other Fresnel arrays below hold a single IOR row each, and the table lists them
// under kind 1017. Their preset names keep the whole "PhysicalFresnelPresetEnum" prefix, so the
// material word alone is not the name.
const MapPresetParamRow kPhysicalFresnelPresetEnumAsphalt[] = {
    {"IOR", FloatDefault(1.635)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumBeer[] = {
    {"IOR", FloatDefault(1.345)},
};
// Lies below the value for water, 1.333, as gold does, while copper is at 2.43: the metals here do
// not form a group of high values.
const MapPresetParamRow kPhysicalFresnelPresetEnumBronze[] = {
    {"IOR", FloatDefault(1.18)},
};
// The highest IOR of the set, just above diamond at 2.417.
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
const MapPresetParamRow kPhysicalFresnelPresetEnumGlass[] = {
    {"IOR", FloatDefault(1.517)},
};
// The lowest IOR of the set; together with copper it gives the range these presets span, 1.166 to
// 2.43.
const MapPresetParamRow kPhysicalFresnelPresetEnumGold[] = {
    {"IOR", FloatDefault(1.166)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumIron[] = {
    {"IOR", FloatDefault(1.51)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumJade[] = {
    {"IOR", FloatDefault(1.667)},
};
// Milk, silver and teflon share 1.35, so only the preset name tells them apart; going from the
// number back to a material would be ambiguous.
const MapPresetParamRow kPhysicalFresnelPresetEnumMilk[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumPearl[] = {
    {"IOR", FloatDefault(1.69)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumPlastic[] = {
    {"IOR", FloatDefault(1.575)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumPlexiglass[] = {
    {"IOR", FloatDefault(1.488)},
};
// Only 0.022 below sapphire at 1.779; rounded to one decimal both would become 1.8.
const MapPresetParamRow kPhysicalFresnelPresetEnumRuby[] = {
    {"IOR", FloatDefault(1.757)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumSapphire[] = {
    {"IOR", FloatDefault(1.779)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumSilver[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumTeflon[] = {
    {"IOR", FloatDefault(1.35)},
};
// One of three values above 2, with copper and diamond.
const MapPresetParamRow kPhysicalFresnelPresetEnumTitanium[] = {
    {"IOR", FloatDefault(2.16)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumVegetable[] = {
    {"IOR", FloatDefault(1.47)},
};
// Water, ice, beer, whiskey and ethanol all lie between 1.31 and 1.36, so the third decimal counts
// here.
const MapPresetParamRow kPhysicalFresnelPresetEnumWater[] = {
    {"IOR", FloatDefault(1.333)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWaterIce[] = {
    {"IOR", FloatDefault(1.31)},
};
// Only 0.004 below ethanol at 1.36, the closest pair among the drinks and water.
const MapPresetParamRow kPhysicalFresnelPresetEnumWhiskey[] = {
    {"IOR", FloatDefault(1.356)},
};
// Same colour as kMetalRGBBlue, but at position 0.0 instead of 1.0. The position belongs to the
// knot, so one preset cannot serve both gradients.
const MapPresetParamRow kRustRGBBlue[] = {
    {"Color", VecDefault(0.0, 0.5, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kRustRGBRed[] = {
    {"Color", VecDefault(0.0, 0.0, 0.24)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kRustGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("RustRGBBlue,RustRGBRed")},
};
// A plain grey ramp: red, green and blue are equal at both ends, 0.0 at the start and 1.0 at the
// end.
const MapPresetParamRow kGRGBBW[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("GKRGBBL,GKRGBW")},
};
// End knot of kMetalGRGB, whose start is the shared black knot.
const MapPresetParamRow kMetalRGBBlue[] = {
    {"Color", VecDefault(0.0, 0.5, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// The one gradient here with "Linear Knot". The text has a space, while "SmoothKnot" has none, so
// the two spellings must not be made alike. Its start knot is shared with kGRGBBW, its end knot is
// its own.
const MapPresetParamRow kMetalGRGB[] = {
    {"Interpol", TextDefault("Linear Knot")},
    {"Knots", TextDefault("GKRGBBL,MetalRGBBlue")},
};
// The lighter colour stands at the start and the darker at the end, the reverse of the grass and
// pave gradients, which run from dark to light.
const MapPresetParamRow kWoodGRGB1[] = {
    {"Color", VecDefault(0.549, 0.36, 0.223)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kWoodGRGB2[] = {
    {"Color", VecDefault(0.274, 0.172, 0.098)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kWoodGRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("WoodGRGB1,WoodGRGB2")},
};
// The six Brown knots serve the three pave gradients in pairs: gradient N takes knots 2N - 1 and
// 2N, so the second one uses 3 and 4. Odd numbers sit at position 0.0 and even ones at 1.0.
const MapPresetParamRow kBrown1RGB[] = {
    {"Color", VecDefault(0.33, 0.29, 0.24)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrown2RGB[] = {
    {"Color", VecDefault(0.62, 0.6, 0.49)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown1GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("Brown1RGB,Brown2RGB")},
};
// Almost neutral grey: the channels differ by only 0.004, and so do those of kBrown4RGB. The
// second pave gradient is therefore grey along its whole length.
const MapPresetParamRow kBrown3RGB[] = {
    {"Color", VecDefault(0.247, 0.243, 0.243)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrown4RGB[] = {
    {"Color", VecDefault(0.38, 0.38, 0.384)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kPaveBrown2GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("Brown3RGB,Brown4RGB")},
};
// An exact grey. The brown tint of the third pave gradient comes from its other end, where red
// exceeds blue by 0.11.
const MapPresetParamRow kBrown5RGB[] = {
    {"Color", VecDefault(0.2, 0.2, 0.2)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrown6RGB[] = {
    {"Color", VecDefault(0.451, 0.388, 0.341)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Differs from the other two pave gradients only in the knots it names; the interpolation is the
// same.
const MapPresetParamRow kPaveBrown3GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("Brown5RGB,Brown6RGB")},
};
// White at the start, where kGKRGBW has it at the end; hence a knot of its own.
const MapPresetParamRow kSWhiteGKRGB[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// The only knot in these tables whose Bias is 1.0 instead of 0.5. It shares position 0.27 with
// kSRedGKRGB.
const MapPresetParamRow kSBlueGKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.27)},
    {"Bias", FloatDefault(1.0)},
};
// At the same position as kSBlueGKRGB, so position alone does not order the two; the Knots text of
// kSpectGRRGB names blue first.
const MapPresetParamRow kSRedGKRGB[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.27)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kSGreenGKRGB[] = {
    {"Color", VecDefault(0.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.52)},
    {"Bias", FloatDefault(0.5)},
};
// A light grey rather than full white. As the last knot of its gradient it stands at 0.75, so no
// knot lies in the final quarter.
const MapPresetParamRow kSWhite2GKRGB[] = {
    {"Color", VecDefault(0.898, 0.898, 0.898)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.75)},
    {"Bias", FloatDefault(0.5)},
};
// Keep the names in the order of rising position, with blue before red where both are at 0.27:
// white 0.0, blue and red 0.27, green 0.52, light grey 0.75.
const MapPresetParamRow kSpectGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("SWhiteGKRGB,SBlueGKRGB,SRedGKRGB,SGreenGKRGB,SWhite2GKRGB")},
};
// The leading C does not mark one family: this knot and kCWhiteGKRGB belong to the cloud gradient,
// kCBlackGKRGB, kCRedGKRGB and kCYellowGKRGB to the colorizer, and the CCol knots to the cel
// gradients.
const MapPresetParamRow kCBlueGKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCWhiteGKRGB[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Blue is 1.0 at both ends while red and green rise together from 0.0 to 1.0, so the gradient
// passes through ever paler blues without a change of hue.
const MapPresetParamRow kCloudGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("CBlueGKRGB,CWhiteGKRGB")},
};
// First of five fire knots placed 0.25 apart. The channels come up one after the other: red by
// 0.25, green between 0.25 and 0.75, and blue only in the last quarter.
const MapPresetParamRow kFBlackGKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kFRedGKRGB[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.25)},
    {"Bias", FloatDefault(0.5)},
};
// Green is at 0.698, more than half way from the red knot's 0.0 to the yellow knot's 1.0, so the
// orange leans towards yellow.
const MapPresetParamRow kFOrangeGKRGB[] = {
    {"Color", VecDefault(1.0, 0.698, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kFYellowGKRGB[] = {
    {"Color", VecDefault(1.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.75)},
    {"Bias", FloatDefault(0.5)},
};
// Only blue changes from the yellow knot to this one, from 0.0 to 1.0.
const MapPresetParamRow kFWhiteGKRGB[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// The five names follow the positions 0.0, 0.25, 0.5, 0.75 and 1.0; a further knot would break the
// even spacing unless the others are moved too.
const MapPresetParamRow kFireGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("FBlackGKRGB,FRedGKRGB,FOrangeGKRGB,FYellowGKRGB,FWhiteGKRGB")},
};
// Holds the same values as kGKRGBBL, kFBlackGKRGB, kCCol1GKRGB and kCCol7GKRGB. Each is a preset
// with its own name, so a change here reaches the colorizer gradient alone.
const MapPresetParamRow kCBlackGKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Full red is reached half way, where the fire gradient has it at 0.25.
const MapPresetParamRow kCRedGKRGB[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCYellowGKRGB[] = {
    {"Color", VecDefault(1.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Takes the fire gradient's path from black over red to yellow, but has no orange knot and ends at
// yellow instead of white.
const MapPresetParamRow kColorizerGRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("CBlackGKRGB,CRedGKRGB,CYellowGKRGB")},
};
// The first six BCol colour knots serve the brick gradients in pairs: gradient N takes knots 2N -
// 1 and 2N, so the third one uses 5 and 6. Knots 7 to 10 belong to kBrickDirtRGBA.
const MapPresetParamRow kBCol1GKRGB[] = {
    {"Color", VecDefault(0.624, 0.278, 0.173)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBCol2GKRGB[] = {
    {"Color", VecDefault(0.663, 0.388, 0.224)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick1GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BCol1GKRGB,BCol2GKRGB")},
};
// Start of the darker brick: its red runs from 0.322 to 0.482, where the first brick gradient has
// 0.624 to 0.663.
const MapPresetParamRow kBCol3GKRGB[] = {
    {"Color", VecDefault(0.322, 0.2, 0.122)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBCol4GKRGB[] = {
    {"Color", VecDefault(0.482, 0.286, 0.176)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick2GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BCol3GKRGB,BCol4GKRGB")},
};
// Neutral grey, as is kBCol6GKRGB; the third brick gradient only gains 0.2 in brightness and has
// no tint.
const MapPresetParamRow kBCol5GKRGB[] = {
    {"Color", VecDefault(0.447, 0.447, 0.447)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBCol6GKRGB[] = {
    {"Color", VecDefault(0.647, 0.647, 0.647)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBrick3GRRGB[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BCol5GKRGB,BCol6GKRGB")},
};
// First of the four dirt colours, placed at 0.0, 0.33, 0.66 and 1.0, which are thirds cut to two
// decimals.
const MapPresetParamRow kBCol7GKRGB[] = {
    {"Color", VecDefault(0.501, 0.474, 0.439)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// The lightest of the four dirt colours. The gradient brightens up to here and darkens after it,
// so it is not a ramp from one end to the other.
const MapPresetParamRow kBCol8GKRGB[] = {
    {"Color", VecDefault(0.792, 0.76, 0.698)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.33)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBCol9GKRGB[] = {
    {"Color", VecDefault(0.58, 0.576, 0.443)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.66)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kBCol10GKRGB[] = {
    {"Color", VecDefault(0.494, 0.4, 0.309)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// Shares its number with kBCol1GKRGB but not its use: the ending GKGS marks a grey knot, here one
// for the alpha of the dirt. Intensity is 0.0 at 0.35, and no knot lies before that position.
const MapPresetParamRow kBCol1GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.35)},
    {"Bias", FloatDefault(0.5)},
};
// Color is 1.0 as in kBCol1GKGS, so only Intensity makes the ramp, from 0.0 to 1.0 over the
// remaining 0.65 of the range.
const MapPresetParamRow kBCol2GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// The table lists this under kind 1005, as it does kCel1GRGS: both name grey knots, while the
// gradients of kind 1004 name RGB knots.
const MapPresetParamRow kBrickDirtGS[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BCol1GKGS,BCol2GKGS")},
};
// The only preset here with an Alpha row and the only one of kind 1006. Alpha names another
// gradient, not a knot, so the references go two steps deep: this preset to BrickDirtGS, and that
// one to BCol1GKGS and BCol2GKGS. Renaming any of them means following the chain.
const MapPresetParamRow kBrickDirtRGBA[] = {
    {"Interpol", TextDefault("SmoothKnot")},
    {"Knots", TextDefault("BCol7GKRGB,BCol8GKRGB,BCol9GKRGB,BCol10GKRGB")},
    {"Alpha", TextDefault("BrickDirtGS")},
};
// The nine CCol knots serve the three cel gradients in threes: gradient N takes knots 3N - 2 to
// 3N, so the second one uses 4, 5 and 6.
const MapPresetParamRow kCCol1GKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCCol2GKRGB[] = {
    {"Color", VecDefault(0.6, 0.6, 0.6)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.6)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCCol3GKRGB[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
// "None" asks for no blending between the knots, so their positions 0.0, 0.6 and 0.9 place the
// edges between flat tones. "SmoothKnot" here would turn the three steps into a continuous ramp.
const MapPresetParamRow kCel1GRRGB[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("CCol1GKRGB,CCol2GKRGB,CCol3GKRGB")},
};
// The second cel gradient uses the positions of the first. Blue stays at 1.0 in all three of its
// knots, and only red and green rise: 0.0, 0.298, 0.8.
const MapPresetParamRow kCCol4GKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCCol5GKRGB[] = {
    {"Color", VecDefault(0.298, 0.298, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.6)},
    {"Bias", FloatDefault(0.5)},
};
// Red and green stop at 0.8, so the brightest step keeps a blue tint, where the first cel gradient
// ends in white.
const MapPresetParamRow kCCol6GKRGB[] = {
    {"Color", VecDefault(0.8, 0.8, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel2GRRGB[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("CCol4GKRGB,CCol5GKRGB,CCol6GKRGB")},
};
const MapPresetParamRow kCCol7GKRGB[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
// Stands at 0.8, where the other two cel gradients have their middle knot at 0.6. The two lighter
// tones of this gradient thus begin only in the last fifth of the range.
const MapPresetParamRow kCCol8GKRGB[] = {
    {"Color", VecDefault(0.5, 0.5, 0.5)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.8)},
    {"Bias", FloatDefault(0.5)},
};
// The brightest step is a grey of 0.8, not white, so the third cel gradient never reaches full
// brightness.
const MapPresetParamRow kCCol9GKRGB[] = {
    {"Color", VecDefault(0.8, 0.8, 0.8)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel3GRRGB[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("CCol7GKRGB,CCol8GKRGB,CCol9GKRGB")},
};
// First of five grey cel knots. Color is 1.0 in all of them, and the steps lie in Intensity: 0.0,
// 0.3, 0.3, 0.7 and 1.0.
const MapPresetParamRow kCel1GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel2GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(0.3)},
    {"Position", FloatDefault(0.1)},
    {"Bias", FloatDefault(0.5)},
};
// Repeats the Intensity of kCel2GKGS, so the tone is the same at 0.1 and at 0.5; the next change
// comes with kCel4GKGS at 0.7.
const MapPresetParamRow kCel3GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(0.3)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel4GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(0.7)},
    {"Position", FloatDefault(0.7)},
    {"Bias", FloatDefault(0.5)},
};
const MapPresetParamRow kCel5GKGS[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
};
// The name differs from the knot kCel1GKGS in a single letter, R for K; the Knots text must name
// the GKGS presets, not this gradient. With "None" the five knots give steps, as in the RGB cel
// gradients.
const MapPresetParamRow kCel1GRGS[] = {
    {"Interpol", TextDefault("None")},
    {"Knots", TextDefault("Cel1GKGS,Cel2GKGS,Cel3GKGS,Cel4GKGS,Cel5GKGS")},
};

// Preset name, shader kind, parameters.
const MapPresetRow kShaderPresets[] = {
    {"GrasGKRGB1", 1001, kGrasGKRGB1, MapRowCount(kGrasGKRGB1)},
    {"GrasGKRGB2", 1001, kGrasGKRGB2, MapRowCount(kGrasGKRGB2)},
    {"GrassGRRGB", 1004, kGrassGRRGB, MapRowCount(kGrassGRRGB)},
    {"GKRGBBL", 1001, kGKRGBBL, MapRowCount(kGKRGBBL)},
    {"GKRGBBR", 1001, kGKRGBBR, MapRowCount(kGKRGBBR)},
    {"GKRGBW", 1001, kGKRGBW, MapRowCount(kGKRGBW)},
    {"GKGS1", 1002, kGKGS1, MapRowCount(kGKGS1)},
    {"GKGS2", 1002, kGKGS2, MapRowCount(kGKGS2)},
    {"SK1", 1007, kSK1, MapRowCount(kSK1)},
    {"SK2", 1007, kSK2, MapRowCount(kSK2)},
    {"SK3", 1007, kSK3, MapRowCount(kSK3)},
    {"SK4", 1007, kSK4, MapRowCount(kSK4)},
    {"SK5", 1007, kSK5, MapRowCount(kSK5)},
    {"SK6", 1007, kSK6, MapRowCount(kSK6)},
    {"SK7", 1007, kSK7, MapRowCount(kSK7)},
    {"SK8", 1007, kSK8, MapRowCount(kSK8)},
    {"SK9", 1007, kSK9, MapRowCount(kSK9)},
    {"FogDistr", 1008, kFogDistr, MapRowCount(kFogDistr)},
    {"PhysicalFresnelPresetEnumAsphalt", 1017, kPhysicalFresnelPresetEnumAsphalt, MapRowCount(kPhysicalFresnelPresetEnumAsphalt)},
    {"PhysicalFresnelPresetEnumBeer", 1017, kPhysicalFresnelPresetEnumBeer, MapRowCount(kPhysicalFresnelPresetEnumBeer)},
    {"PhysicalFresnelPresetEnumBronze", 1017, kPhysicalFresnelPresetEnumBronze, MapRowCount(kPhysicalFresnelPresetEnumBronze)},
    {"PhysicalFresnelPresetEnumCopper", 1017, kPhysicalFresnelPresetEnumCopper, MapRowCount(kPhysicalFresnelPresetEnumCopper)},
    {"PhysicalFresnelPresetEnumDiamond", 1017, kPhysicalFresnelPresetEnumDiamond, MapRowCount(kPhysicalFresnelPresetEnumDiamond)},
    {"PhysicalFresnelPresetEnumEmerald", 1017, kPhysicalFresnelPresetEnumEmerald, MapRowCount(kPhysicalFresnelPresetEnumEmerald)},
    {"PhysicalFresnelPresetEnumEthanol", 1017, kPhysicalFresnelPresetEnumEthanol, MapRowCount(kPhysicalFresnelPresetEnumEthanol)},
    {"PhysicalFresnelPresetEnumGlass", 1017, kPhysicalFresnelPresetEnumGlass, MapRowCount(kPhysicalFresnelPresetEnumGlass)},
    {"PhysicalFresnelPresetEnumGold", 1017, kPhysicalFresnelPresetEnumGold, MapRowCount(kPhysicalFresnelPresetEnumGold)},
    {"PhysicalFresnelPresetEnumIron", 1017, kPhysicalFresnelPresetEnumIron, MapRowCount(kPhysicalFresnelPresetEnumIron)},
    {"PhysicalFresnelPresetEnumJade", 1017, kPhysicalFresnelPresetEnumJade, MapRowCount(kPhysicalFresnelPresetEnumJade)},
    {"PhysicalFresnelPresetEnumMilk", 1017, kPhysicalFresnelPresetEnumMilk, MapRowCount(kPhysicalFresnelPresetEnumMilk)},
    {"PhysicalFresnelPresetEnumPearl", 1017, kPhysicalFresnelPresetEnumPearl, MapRowCount(kPhysicalFresnelPresetEnumPearl)},
    {"PhysicalFresnelPresetEnumPlastic", 1017, kPhysicalFresnelPresetEnumPlastic, MapRowCount(kPhysicalFresnelPresetEnumPlastic)},
    {"PhysicalFresnelPresetEnumPlexiglass", 1017, kPhysicalFresnelPresetEnumPlexiglass, MapRowCount(kPhysicalFresnelPresetEnumPlexiglass)},
    {"PhysicalFresnelPresetEnumRuby", 1017, kPhysicalFresnelPresetEnumRuby, MapRowCount(kPhysicalFresnelPresetEnumRuby)},
    {"PhysicalFresnelPresetEnumSapphire", 1017, kPhysicalFresnelPresetEnumSapphire, MapRowCount(kPhysicalFresnelPresetEnumSapphire)},
    {"PhysicalFresnelPresetEnumSilver", 1017, kPhysicalFresnelPresetEnumSilver, MapRowCount(kPhysicalFresnelPresetEnumSilver)},
    {"PhysicalFresnelPresetEnumTeflon", 1017, kPhysicalFresnelPresetEnumTeflon, MapRowCount(kPhysicalFresnelPresetEnumTeflon)},
    {"PhysicalFresnelPresetEnumTitanium", 1017, kPhysicalFresnelPresetEnumTitanium, MapRowCount(kPhysicalFresnelPresetEnumTitanium)},
    {"PhysicalFresnelPresetEnumVegetable", 1017, kPhysicalFresnelPresetEnumVegetable, MapRowCount(kPhysicalFresnelPresetEnumVegetable)},
    {"PhysicalFresnelPresetEnumWater", 1017, kPhysicalFresnelPresetEnumWater, MapRowCount(kPhysicalFresnelPresetEnumWater)},
    {"PhysicalFresnelPresetEnumWaterIce", 1017, kPhysicalFresnelPresetEnumWaterIce, MapRowCount(kPhysicalFresnelPresetEnumWaterIce)},
    {"PhysicalFresnelPresetEnumWhiskey", 1017, kPhysicalFresnelPresetEnumWhiskey, MapRowCount(kPhysicalFresnelPresetEnumWhiskey)},
    {"RustRGBBlue", 1001, kRustRGBBlue, MapRowCount(kRustRGBBlue)},
    {"RustRGBRed", 1001, kRustRGBRed, MapRowCount(kRustRGBRed)},
    {"RustGRRGB", 1004, kRustGRRGB, MapRowCount(kRustGRRGB)},
    {"GRGBBW", 1004, kGRGBBW, MapRowCount(kGRGBBW)},
    {"MetalRGBBlue", 1001, kMetalRGBBlue, MapRowCount(kMetalRGBBlue)},
    {"MetalGRGB", 1004, kMetalGRGB, MapRowCount(kMetalGRGB)},
    {"WoodGRGB1", 1001, kWoodGRGB1, MapRowCount(kWoodGRGB1)},
    {"WoodGRGB2", 1001, kWoodGRGB2, MapRowCount(kWoodGRGB2)},
    {"WoodGRGB", 1004, kWoodGRGB, MapRowCount(kWoodGRGB)},
    {"Brown1RGB", 1001, kBrown1RGB, MapRowCount(kBrown1RGB)},
    {"Brown2RGB", 1001, kBrown2RGB, MapRowCount(kBrown2RGB)},
    {"PaveBrown1GRRGB", 1004, kPaveBrown1GRRGB, MapRowCount(kPaveBrown1GRRGB)},
    {"Brown3RGB", 1001, kBrown3RGB, MapRowCount(kBrown3RGB)},
    {"Brown4RGB", 1001, kBrown4RGB, MapRowCount(kBrown4RGB)},
    {"PaveBrown2GRRGB", 1004, kPaveBrown2GRRGB, MapRowCount(kPaveBrown2GRRGB)},
    {"Brown5RGB", 1001, kBrown5RGB, MapRowCount(kBrown5RGB)},
    {"Brown6RGB", 1001, kBrown6RGB, MapRowCount(kBrown6RGB)},
    {"PaveBrown3GRRGB", 1004, kPaveBrown3GRRGB, MapRowCount(kPaveBrown3GRRGB)},
    {"SWhiteGKRGB", 1001, kSWhiteGKRGB, MapRowCount(kSWhiteGKRGB)},
    {"SBlueGKRGB", 1001, kSBlueGKRGB, MapRowCount(kSBlueGKRGB)},
    {"SRedGKRGB", 1001, kSRedGKRGB, MapRowCount(kSRedGKRGB)},
    {"SGreenGKRGB", 1001, kSGreenGKRGB, MapRowCount(kSGreenGKRGB)},
    {"SWhite2GKRGB", 1001, kSWhite2GKRGB, MapRowCount(kSWhite2GKRGB)},
    {"SpectGRRGB", 1004, kSpectGRRGB, MapRowCount(kSpectGRRGB)},
    {"CBlueGKRGB", 1001, kCBlueGKRGB, MapRowCount(kCBlueGKRGB)},
    {"CWhiteGKRGB", 1001, kCWhiteGKRGB, MapRowCount(kCWhiteGKRGB)},
    {"CloudGRRGB", 1004, kCloudGRRGB, MapRowCount(kCloudGRRGB)},
    {"FBlackGKRGB", 1001, kFBlackGKRGB, MapRowCount(kFBlackGKRGB)},
    {"FRedGKRGB", 1001, kFRedGKRGB, MapRowCount(kFRedGKRGB)},
    {"FOrangeGKRGB", 1001, kFOrangeGKRGB, MapRowCount(kFOrangeGKRGB)},
    {"FYellowGKRGB", 1001, kFYellowGKRGB, MapRowCount(kFYellowGKRGB)},
    {"FWhiteGKRGB", 1001, kFWhiteGKRGB, MapRowCount(kFWhiteGKRGB)},
    {"FireGRRGB", 1004, kFireGRRGB, MapRowCount(kFireGRRGB)},
    {"CBlackGKRGB", 1001, kCBlackGKRGB, MapRowCount(kCBlackGKRGB)},
    {"CRedGKRGB", 1001, kCRedGKRGB, MapRowCount(kCRedGKRGB)},
    {"CYellowGKRGB", 1001, kCYellowGKRGB, MapRowCount(kCYellowGKRGB)},
    {"ColorizerGRRGB", 1004, kColorizerGRRGB, MapRowCount(kColorizerGRRGB)},
    {"BCol1GKRGB", 1001, kBCol1GKRGB, MapRowCount(kBCol1GKRGB)},
    {"BCol2GKRGB", 1001, kBCol2GKRGB, MapRowCount(kBCol2GKRGB)},
    {"Brick1GRRGB", 1004, kBrick1GRRGB, MapRowCount(kBrick1GRRGB)},
    {"BCol3GKRGB", 1001, kBCol3GKRGB, MapRowCount(kBCol3GKRGB)},
    {"BCol4GKRGB", 1001, kBCol4GKRGB, MapRowCount(kBCol4GKRGB)},
    {"Brick2GRRGB", 1004, kBrick2GRRGB, MapRowCount(kBrick2GRRGB)},
    {"BCol5GKRGB", 1001, kBCol5GKRGB, MapRowCount(kBCol5GKRGB)},
    {"BCol6GKRGB", 1001, kBCol6GKRGB, MapRowCount(kBCol6GKRGB)},
    {"Brick3GRRGB", 1004, kBrick3GRRGB, MapRowCount(kBrick3GRRGB)},
    {"BCol7GKRGB", 1001, kBCol7GKRGB, MapRowCount(kBCol7GKRGB)},
    {"BCol8GKRGB", 1001, kBCol8GKRGB, MapRowCount(kBCol8GKRGB)},
    {"BCol9GKRGB", 1001, kBCol9GKRGB, MapRowCount(kBCol9GKRGB)},
    {"BCol10GKRGB", 1001, kBCol10GKRGB, MapRowCount(kBCol10GKRGB)},
    {"BCol1GKGS", 1002, kBCol1GKGS, MapRowCount(kBCol1GKGS)},
    {"BCol2GKGS", 1002, kBCol2GKGS, MapRowCount(kBCol2GKGS)},
    {"BrickDirtGS", 1005, kBrickDirtGS, MapRowCount(kBrickDirtGS)},
    {"BrickDirtRGBA", 1006, kBrickDirtRGBA, MapRowCount(kBrickDirtRGBA)},
    {"CCol1GKRGB", 1001, kCCol1GKRGB, MapRowCount(kCCol1GKRGB)},
    {"CCol2GKRGB", 1001, kCCol2GKRGB, MapRowCount(kCCol2GKRGB)},
    {"CCol3GKRGB", 1001, kCCol3GKRGB, MapRowCount(kCCol3GKRGB)},
    {"Cel1GRRGB", 1004, kCel1GRRGB, MapRowCount(kCel1GRRGB)},
    {"CCol4GKRGB", 1001, kCCol4GKRGB, MapRowCount(kCCol4GKRGB)},
    {"CCol5GKRGB", 1001, kCCol5GKRGB, MapRowCount(kCCol5GKRGB)},
    {"CCol6GKRGB", 1001, kCCol6GKRGB, MapRowCount(kCCol6GKRGB)},
    {"Cel2GRRGB", 1004, kCel2GRRGB, MapRowCount(kCel2GRRGB)},
    {"CCol7GKRGB", 1001, kCCol7GKRGB, MapRowCount(kCCol7GKRGB)},
    {"CCol8GKRGB", 1001, kCCol8GKRGB, MapRowCount(kCCol8GKRGB)},
    {"CCol9GKRGB", 1001, kCCol9GKRGB, MapRowCount(kCCol9GKRGB)},
    {"Cel3GRRGB", 1004, kCel3GRRGB, MapRowCount(kCel3GRRGB)},
    {"Cel1GKGS", 1002, kCel1GKGS, MapRowCount(kCel1GKGS)},
    {"Cel2GKGS", 1002, kCel2GKGS, MapRowCount(kCel2GKGS)},
    {"Cel3GKGS", 1002, kCel3GKGS, MapRowCount(kCel3GKGS)},
    {"Cel4GKGS", 1002, kCel4GKGS, MapRowCount(kCel4GKGS)},
    {"Cel5GKGS", 1002, kCel5GKGS, MapRowCount(kCel5GKGS)},
    {"Cel1GRGS", 1005, kCel1GRGS, MapRowCount(kCel1GRGS)},
};

}  // namespace

// The version has no channel presets, so only the shader preset map is made.
Bool MappingDatabase::BuildDefaultMap_1_2() {
  // Made before the loop because every row is registered into this one map, filed in defaultMaps
  // under the version text "1_2".
  DefaultMap* presets = CreateDefaultMap(defaultMaps, "1_2");
  // Rows go in by table order, in which every knot stands before the gradient that names it, and
  // BrickDirtGS before BrickDirtRGBA; new presets should keep that order. Each row carries its
  // parameter array together with that array's count, so both must name the same array.
  for (const MapPresetRow& row : kShaderPresets) RegisterPresetRow(*this, presets, row);
  return true;
}

}  // namespace scenedoc
