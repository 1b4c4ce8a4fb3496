// Mapping tables of version 1_9: shader presets and channel presets.
// Generated from the table definitions by a transcription script; review changes row by row.

#include "VEMRO_mapdata_rows.h"

namespace scenedoc {
namespace {

// Registers the built-in presets for map version 1_9, from constant tables that hold no logic of
// their own. Small parameter arrays come first, then two index tables give each array a preset
// name and either a numeric kind or a channel text. BuildDefaultMap_1_9 walks both index tables
// and copies names and values into the default maps it creates. Presets refer to one another only
// by name inside text values, so a gradient finds its knots, or a layer its width, through strings
// that must match the first column of the index table.
const MapPresetParamRow kGrassGRRGBKnots1[] = {
    {"Color", VecDefault(0.24227, 0.28571, 0.12279)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kGrassGRRGBKnots2[] = {
    {"Color", VecDefault(0.365, 0.4, 0.25)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// The first knot of this pair sits at Position 1.0 and the second at 0.0, so the number in the
// name does not give the order along the ramp. Read by Position, the pair runs from black to
// white, the same ramp as GRGBBWKnots1 and GRGBBWKnots2.
const MapPresetParamRow kGradientRGBKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kGradientRGBKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kGradientRGBAKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kGradientRGBAKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// White at 0.0 falling to black at 1.0, the reverse of the GRGBBW ramp. Swapping the two Position
// values would invert whatever effect is driven by this gradient, so treat colour and position as
// one unit when editing.
const MapPresetParamRow kFresnelGradientKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kFresnelGradientKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// The blue-cyan triple (0, 0.5, 1) sits at the start here and dark red (0.25, 0, 0) at the end.
// MetalGRGBKnots2 uses the same triple, but at Position 1.0 and with the other interpolation text,
// so the two presets share a colour and nothing else.
const MapPresetParamRow kRustGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.5, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kRustGRRGBKnots2[] = {
    {"Color", VecDefault(0.25, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Plain black-to-white ramp. Its values equal those of the GradientRGB knots, but each preset name
// has its own array, so editing one leaves the other unchanged.
const MapPresetParamRow kGRGBBWKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kGRGBBWKnots2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// From here on some ramps use the text "Linear Knot", written with a space, while "SmoothKnot" has
// none. These are literal values passed on as they stand, so a tidy-up that made the two spellings
// alike would change the data. White at 0.0 to black at 1.0 is repeated with this mode for
// turbulence, noise, water, galaxy, cyclone and Venus.
const MapPresetParamRow kMarbleColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kMarbleColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// Runs upwards from black, unlike the marble ramp before it. Red stays at 0 along the whole ramp,
// because both end knots have 0 in that component; only green and blue rise, to 0.5 and 1.0.
const MapPresetParamRow kMetalGRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kMetalGRGBKnots2[] = {
    {"Color", VecDefault(0.0, 0.5, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// Same numbers as the marble pair, kept apart because the SimpleTurbulenceColor gradient names its
// own knots. Pointing that gradient at the marble knots would give the same ramp today but would
// tie the two presets together for later edits.
const MapPresetParamRow kSimpleTurbulenceColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kSimpleTurbulenceColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// Another white-to-black linear pair. The high end of the colour is at Position 0.0, so low input
// values give bright output and high ones dark output.
const MapPresetParamRow kSimpleNoiseColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kSimpleNoiseColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// Despite the name, the pair holds no tint: the knots are pure white and pure black. Any blue in a
// water look has to come from somewhere other than this ramp.
const MapPresetParamRow kWaterColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kWaterColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// The lighter brown is at the start and the darker one at the end. Each component drops to roughly
// half, for example red from 0.55 to 0.27451, so the hue stays brown while the brightness falls.
const MapPresetParamRow kWoodGRGBKnots1[] = {
    {"Color", VecDefault(0.55, 0.36341, 0.2255)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kWoodGRGBKnots2[] = {
    {"Color", VecDefault(0.27451, 0.17255, 0.10196)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// First of three paving ramps, each with two smooth knots. This one goes from dark to light: red
// climbs from 0.33333 to 0.62366, the widest brightness range of the three at its upper end.
const MapPresetParamRow kPaveBrown1GRRGBKnots1[] = {
    {"Color", VecDefault(0.33333, 0.28968, 0.24074)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kPaveBrown1GRRGBKnots2[] = {
    {"Color", VecDefault(0.62366, 0.60435, 0.49497)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Nearly neutral at both ends. The components differ by less than 0.01 within each knot, so this
// ramp mostly changes brightness, from about 0.24 to about 0.38, and hardly changes hue.
const MapPresetParamRow kPaveBrown2GRRGBKnots1[] = {
    {"Color", VecDefault(0.24731, 0.24339, 0.24339)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kPaveBrown2GRRGBKnots2[] = {
    {"Color", VecDefault(0.38095, 0.383, 0.3871)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Starts at an exact grey of 0.2 and ends at a warm brown, so both brightness and saturation grow
// along the ramp. At the end red leads blue by 0.452 - 0.344 = 0.108.
const MapPresetParamRow kPaveBrown3GRRGBKnots1[] = {
    {"Color", VecDefault(0.2, 0.2, 0.2)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kPaveBrown3GRRGBKnots2[] = {
    {"Color", VecDefault(0.452, 0.391, 0.344)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpectGRRGBKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpectGRRGBKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.27)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpectGRRGBKnots3[] = {
    {"Color", VecDefault(0.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.52)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpectGRRGBKnots4[] = {
    {"Color", VecDefault(0.9, 0.9, 0.9)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.75)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpectGRRGBKnots5[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.27)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Blue stays at 1.0 in both knots, while red and green go from 0 to 1. The ramp therefore fades
// from pure blue to white without passing through grey.
const MapPresetParamRow kCloudGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kCloudGRRGBKnots2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Five knots a quarter apart: 0, 0.25, 0.5, 0.75 and 1. The colours add one component at a time,
// with red first, then green in two steps, then blue, which gives black, red, orange, yellow and
// white. Keeping the spacing even keeps each colour step the same width.
const MapPresetParamRow kFireGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kFireGRRGBKnots2[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.25)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Halfway point of the fire ramp. Green is 0.7 rather than 0.5, so the orange here lies nearer to
// the yellow at 0.75 than to the red at 0.25.
const MapPresetParamRow kFireGRRGBKnots3[] = {
    {"Color", VecDefault(1.0, 0.7, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kFireGRRGBKnots4[] = {
    {"Color", VecDefault(1.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.75)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kFireGRRGBKnots5[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Linear white-to-black pair with the same numbers as the marble knots. It has its own names so
// that GalaxyColor can be tuned alone.
const MapPresetParamRow kGalaxyColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kGalaxyColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// Holds the same two colours, positions and mode as the cloud pair. The copies are independent, so
// a change meant for both must be made in both.
const MapPresetParamRow kVariationGradientKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kVariationGradientKnots2[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Three-knot ramp with the middle knot at 0.5. Red rises over the first half and green over the
// second, so black turns to red and then to yellow; blue stays 0 throughout.
const MapPresetParamRow kColorizerGRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// The turning point of the ramp. Moving this Position away from 0.5 would widen one half and
// narrow the other, for instance 0.3 would leave 0.7 of the range for the change from red to
// yellow.
const MapPresetParamRow kColorizerGRRGBKnots2[] = {
    {"Color", VecDefault(1.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.5)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kColorizerGRRGBKnots3[] = {
    {"Color", VecDefault(1.0, 1.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// The brick ramps are deliberately narrow compared with the black-to-white ones. Red moves only
// from 0.624 to 0.665 here, while green moves more, from 0.279 to 0.39, so the ramp shifts towards
// orange more than it brightens.
const MapPresetParamRow kBrick1GRRGBKnots1[] = {
    {"Color", VecDefault(0.624, 0.279, 0.173)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kBrick1GRRGBKnots2[] = {
    {"Color", VecDefault(0.665, 0.39, 0.225)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// A darker brown than Brick1. The end knot is about 1.5 times the start in red, 0.483 against
// 0.323, with green and blue scaled by nearly the same factor, so the hue holds and only the
// brightness changes.
const MapPresetParamRow kBrick2GRRGBKnots1[] = {
    {"Color", VecDefault(0.323, 0.2, 0.125)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kBrick2GRRGBKnots2[] = {
    {"Color", VecDefault(0.483, 0.288, 0.18)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Equal components in both knots make this a neutral grey brick, from 0.45 to 0.65. It is still a
// colour ramp of kind 1001 with triples, not one of the single-number ramps further down.
const MapPresetParamRow kBrick3GRRGBKnots1[] = {
    {"Color", VecDefault(0.45, 0.45, 0.45)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kBrick3GRRGBKnots2[] = {
    {"Color", VecDefault(0.65, 0.65, 0.65)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Four dirt colours spaced at thirds of the ramp: 0, 0.33333, 0.66666 and 1. The sequence is not a
// steady change in brightness: red goes 0.505, 0.796, 0.581, 0.495, so the lightest colour is the
// second one.
const MapPresetParamRow kBrickDirtRGBAKnots1[] = {
    {"Color", VecDefault(0.505, 0.478, 0.441)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kBrickDirtRGBAKnots2[] = {
    {"Color", VecDefault(0.796, 0.762, 0.701)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.33333)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Position is the truncated form of two thirds. What matters is that it stays between the
// neighbours at 0.33333 and 1.0, which keeps the four knots in ascending order.
const MapPresetParamRow kBrickDirtRGBAKnots3[] = {
    {"Color", VecDefault(0.581, 0.578, 0.447)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.66666)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kBrickDirtRGBAKnots4[] = {
    {"Color", VecDefault(0.495, 0.402, 0.31)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Linear white-to-black pair for CycloneColor. It differs from the Fresnel pair, which has the
// same colours and positions, only in the Interpol text.
const MapPresetParamRow kCycloneColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kCycloneColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// Neutral white and black again, so a Venus look gets no tint from this ramp. The values match the
// cyclone pair but are stored apart under their own preset names.
const MapPresetParamRow kVenusColorKnots1[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
const MapPresetParamRow kVenusColorKnots2[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("Linear Knot")},
};
// The Cel knots use Interpol "None", so their positions mark the edges of flat bands rather than
// the ends of a blend. Taking a band to run from its knot to the next, an input of 0.7 falls in
// the 0.6 to 0.9 band and gives grey 0.6.
const MapPresetParamRow kCel1GRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel1GRRGBKnots2[] = {
    {"Color", VecDefault(0.6, 0.6, 0.6)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.6)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
// The last knot is at 0.9, not 1.0. With no blending, a knot at 1.0 would leave its colour almost
// no width; at 0.9 the white band covers the top tenth of the range.
const MapPresetParamRow kCel1GRRGBKnots3[] = {
    {"Color", VecDefault(1.0, 1.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
// Same band edges as Cel1, at 0, 0.6 and 0.9, but tinted. Blue is 1.0 in all three knots while red
// and green step through 0, 0.3 and 0.8, so the bands go from pure blue to pale blue and do not
// reach white.
const MapPresetParamRow kCel2GRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel2GRRGBKnots2[] = {
    {"Color", VecDefault(0.3, 0.3, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.6)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel2GRRGBKnots3[] = {
    {"Color", VecDefault(0.8, 0.8, 1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel3GRRGBKnots1[] = {
    {"Color", VecDefault(0.0, 0.0, 0.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel3GRRGBKnots2[] = {
    {"Color", VecDefault(0.5, 0.5, 0.5)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.8)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel3GRRGBKnots3[] = {
    {"Color", VecDefault(0.8, 0.8, 0.8)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
// Greyscale knots, registered as kind 1002, keep the same five parameter names, but Color holds a
// single number instead of a triple. Color and Intensity carry the same value in each of these
// knots, here 0.0 and 0.0, whereas colour knots keep Intensity at 1.0. Change the two together to
// keep that pairing.
const MapPresetParamRow kGradientGSKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kGradientGSKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// The ramp begins at 0.35 rather than 0, so the whole rise from 0 to 1 is squeezed into the
// remaining 0.65 of the range. BrickDirtRGBA uses this ramp as its alpha, so this position sets
// where the dirt starts to show.
const MapPresetParamRow kBrickDirtGSKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.35)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kBrickDirtGSKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Five flat greyscale bands with edges at 0, 0.1, 0.3, 0.7 and 0.9. The widths are uneven, 0.1,
// 0.2, 0.4, 0.2 and 0.1, and symmetrical about the middle. An input of 0.4 falls in the third band
// and gives 0.5.
const MapPresetParamRow kCel1GRGSKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel1GRGSKnots2[] = {
    {"Color", FloatDefault(0.3)},
    {"Intensity", FloatDefault(0.3)},
    {"Position", FloatDefault(0.1)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel1GRGSKnots3[] = {
    {"Color", FloatDefault(0.5)},
    {"Intensity", FloatDefault(0.5)},
    {"Position", FloatDefault(0.3)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
// Value and position are both 0.7 here, which is a coincidence of this band and not a rule: the
// band before it has value 0.5 at position 0.3.
const MapPresetParamRow kCel1GRGSKnots4[] = {
    {"Color", FloatDefault(0.7)},
    {"Intensity", FloatDefault(0.7)},
    {"Position", FloatDefault(0.7)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
const MapPresetParamRow kCel1GRGSKnots5[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(0.9)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("None")},
};
// The four Spot ramps and the four Hatch ramps below hold equal numbers, a smooth rise from 0 to
// 1. They are stored separately because each lighting part, shadow, diffuse, specular and
// illumination, names its own gradient and can then be given its own curve.
const MapPresetParamRow kSpotShadowKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpotShadowKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Diffuse counterpart of the shadow pair above. A change here reaches only the SpotDiffuse
// gradient, because no other Knots text in these tables names these two presets.
const MapPresetParamRow kSpotDiffuseKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpotDiffuseKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Kept separate from the diffuse pair so that highlights can be sharpened alone, for example by
// moving this Position up from 0.0.
const MapPresetParamRow kSpotSpecularKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpotSpecularKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Last of the Spot pairs. The start value 0.0 applies to Color and Intensity alike, as in the
// other greyscale knots.
const MapPresetParamRow kSpotIlluminationKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kSpotIlluminationKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// The Hatch set repeats the Spot set value for value. The prefix in the name is what keeps the two
// sets apart, since all of these knots go into the same map under kind 1002.
const MapPresetParamRow kHatchShadowKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kHatchShadowKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kHatchDiffuseKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kHatchDiffuseKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// Belongs to HatchSpecular only. When adding a third knot to such a pair, give it a Position
// between 0.0 and 1.0 and extend the matching Knots text, or the gradient will not mention it.
const MapPresetParamRow kHatchSpecularKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kHatchSpecularKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kHatchIlluminationKnots1[] = {
    {"Color", FloatDefault(0.0)},
    {"Intensity", FloatDefault(0.0)},
    {"Position", FloatDefault(0.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
const MapPresetParamRow kHatchIlluminationKnots2[] = {
    {"Color", FloatDefault(1.0)},
    {"Intensity", FloatDefault(1.0)},
    {"Position", FloatDefault(1.0)},
    {"Bias", FloatDefault(0.5)},
    {"Interpol", TextDefault("SmoothKnot")},
};
// A gradient owns no colours. It holds one Knots text that lists knot preset names separated by
// commas without spaces, and the names lack the k prefix of the C++ arrays. Renaming a knot means
// changing its index row and this text together; the compiler cannot notice a mismatch, because
// both are plain strings.
const MapPresetParamRow kGrassGRRGB[] = {
    {"Knots", TextDefault("GrassGRRGBKnots1,GrassGRRGBKnots2")},
};
// Gradients that list colour knots are registered as kind 1004, and those that list greyscale
// knots as kind 1005. The kind is set in the index table, not here, so the two must be kept
// consistent by hand.
const MapPresetParamRow kFresnelGradient[] = {
    {"Knots", TextDefault("FresnelGradientKnots1,FresnelGradientKnots2")},
};
const MapPresetParamRow kRustGRRGB[] = {
    {"Knots", TextDefault("RustGRRGBKnots1,RustGRRGBKnots2")},
};
const MapPresetParamRow kGRGBBW[] = {
    {"Knots", TextDefault("GRGBBWKnots1,GRGBBWKnots2")},
};
// Takes its linear blending from the knots. The gradient itself has no interpolation parameter, so
// changing the mode means editing each listed knot.
const MapPresetParamRow kMarbleColor[] = {
    {"Knots", TextDefault("MarbleColorKnots1,MarbleColorKnots2")},
};
const MapPresetParamRow kMetalGRGB[] = {
    {"Knots", TextDefault("MetalGRGBKnots1,MetalGRGBKnots2")},
};
const MapPresetParamRow kSimpleTurbulenceColor[] = {
    {"Knots", TextDefault("SimpleTurbulenceColorKnots1,SimpleTurbulenceColorKnots2")},
};
const MapPresetParamRow kSimpleNoiseColor[] = {
    {"Knots", TextDefault("SimpleNoiseColorKnots1,SimpleNoiseColorKnots2")},
};
const MapPresetParamRow kWaterColor[] = {
    {"Knots", TextDefault("WaterColorKnots1,WaterColorKnots2")},
};
const MapPresetParamRow kWoodGRGB[] = {
    {"Knots", TextDefault("WoodGRGBKnots1,WoodGRGBKnots2")},
};
// The digit after PaveBrown is the variant and the digit after Knots is the position in the list.
// PaveBrown1GRRGBKnots2 is the second knot of variant 1, so take care not to swap digits when
// copying a row.
const MapPresetParamRow kPaveBrown1GRRGB[] = {
    {"Knots", TextDefault("PaveBrown1GRRGBKnots1,PaveBrown1GRRGBKnots2")},
};
const MapPresetParamRow kPaveBrown2GRRGB[] = {
    {"Knots", TextDefault("PaveBrown2GRRGBKnots1,PaveBrown2GRRGBKnots2")},
};
const MapPresetParamRow kPaveBrown3GRRGB[] = {
    {"Knots", TextDefault("PaveBrown3GRRGBKnots1,PaveBrown3GRRGBKnots2")},
};
const MapPresetParamRow kSpectGRRGB[] = {
    {"Knots", TextDefault("SpectGRRGBKnots1,SpectGRRGBKnots2,SpectGRRGBKnots3,SpectGRRGBKnots4,SpectGRRGBKnots5")},
};
const MapPresetParamRow kCloudGRRGB[] = {
    {"Knots", TextDefault("CloudGRRGBKnots1,CloudGRRGBKnots2")},
};
// The names are listed in the same order as their positions, from 0.0 for the first to 1.0 for the
// fifth. Leaving one out would not break the build; the ramp would just lose that colour.
const MapPresetParamRow kFireGRRGB[] = {
    {"Knots", TextDefault("FireGRRGBKnots1,FireGRRGBKnots2,FireGRRGBKnots3,FireGRRGBKnots4,FireGRRGBKnots5")},
};
const MapPresetParamRow kGalaxyColor[] = {
    {"Knots", TextDefault("GalaxyColorKnots1,GalaxyColorKnots2")},
};
const MapPresetParamRow kVariationGradient[] = {
    {"Knots", TextDefault("VariationGradientKnots1,VariationGradientKnots2")},
};
// Three names are needed here: without the middle one, the ramp would run from black to yellow
// directly and lose its pure red point at 0.5.
const MapPresetParamRow kColorizerGRRGB[] = {
    {"Knots", TextDefault("ColorizerGRRGBKnots1,ColorizerGRRGBKnots2,ColorizerGRRGBKnots3")},
};
const MapPresetParamRow kBrick1GRRGB[] = {
    {"Knots", TextDefault("Brick1GRRGBKnots1,Brick1GRRGBKnots2")},
};
const MapPresetParamRow kBrick2GRRGB[] = {
    {"Knots", TextDefault("Brick2GRRGBKnots1,Brick2GRRGBKnots2")},
};
const MapPresetParamRow kBrick3GRRGB[] = {
    {"Knots", TextDefault("Brick3GRRGBKnots1,Brick3GRRGBKnots2")},
};
const MapPresetParamRow kCycloneColor[] = {
    {"Knots", TextDefault("CycloneColorKnots1,CycloneColorKnots2")},
};
const MapPresetParamRow kVenusColor[] = {
    {"Knots", TextDefault("VenusColorKnots1,VenusColorKnots2")},
};
// The banded look comes entirely from the listed knots, whose Interpol is "None". Adding a smooth
// knot to this list would mix the two behaviours in one gradient.
const MapPresetParamRow kCel1GRRGB[] = {
    {"Knots", TextDefault("Cel1GRRGBKnots1,Cel1GRRGBKnots2,Cel1GRRGBKnots3")},
};
// Reuses none of the Cel1 knots although the band edges agree, so moving an edge in one variant
// leaves the other where it was.
const MapPresetParamRow kCel2GRRGB[] = {
    {"Knots", TextDefault("Cel2GRRGBKnots1,Cel2GRRGBKnots2,Cel2GRRGBKnots3")},
};
const MapPresetParamRow kCel3GRRGB[] = {
    {"Knots", TextDefault("Cel3GRRGBKnots1,Cel3GRRGBKnots2,Cel3GRRGBKnots3")},
};
// Greyscale gradient with two uses: it is a preset in its own right and also the Alpha target of
// BrickDirtRGBA below. Renaming it would leave that Alpha text pointing at nothing.
const MapPresetParamRow kBrickDirtGS[] = {
    {"Knots", TextDefault("BrickDirtGSKnots1,BrickDirtGSKnots2")},
};
// The only greyscale gradient here with more than two knots. It has five names, one for each band.
const MapPresetParamRow kCel1GRGS[] = {
    {"Knots", TextDefault("Cel1GRGSKnots1,Cel1GRGSKnots2,Cel1GRGSKnots3,Cel1GRGSKnots4,Cel1GRGSKnots5")},
};
// Each of the eight Spot and Hatch gradients points at its own pair of knots, so their present
// equality is a matter of values and not of sharing.
const MapPresetParamRow kSpotShadow[] = {
    {"Knots", TextDefault("SpotShadowKnots1,SpotShadowKnots2")},
};
const MapPresetParamRow kSpotDiffuse[] = {
    {"Knots", TextDefault("SpotDiffuseKnots1,SpotDiffuseKnots2")},
};
const MapPresetParamRow kSpotSpecular[] = {
    {"Knots", TextDefault("SpotSpecularKnots1,SpotSpecularKnots2")},
};
const MapPresetParamRow kSpotIllumination[] = {
    {"Knots", TextDefault("SpotIlluminationKnots1,SpotIlluminationKnots2")},
};
// Hatch gradient of kind 1005, like the Spot ones. The preset name and the knot names share the
// prefix HatchShadow, which makes a crossed reference, such as a Spot knot in a Hatch list, easy
// to spot by eye.
const MapPresetParamRow kHatchShadow[] = {
    {"Knots", TextDefault("HatchShadowKnots1,HatchShadowKnots2")},
};
const MapPresetParamRow kHatchDiffuse[] = {
    {"Knots", TextDefault("HatchDiffuseKnots1,HatchDiffuseKnots2")},
};
const MapPresetParamRow kHatchSpecular[] = {
    {"Knots", TextDefault("HatchSpecularKnots1,HatchSpecularKnots2")},
};
const MapPresetParamRow kHatchIllumination[] = {
    {"Knots", TextDefault("HatchIlluminationKnots1,HatchIlluminationKnots2")},
};
// Combines two kinds of gradient, and is registered under its own kind, 1006. Knots lists colour
// knots directly, while Alpha names a whole greyscale gradient instead of knots. Resolving it
// therefore takes one step more: Alpha leads to BrickDirtGS, which leads to BrickDirtGSKnots1 and
// BrickDirtGSKnots2.
const MapPresetParamRow kBrickDirtRGBA[] = {
    {"Knots", TextDefault("BrickDirtRGBAKnots1,BrickDirtRGBAKnots2,BrickDirtRGBAKnots3,BrickDirtRGBAKnots4")},
    {"Alpha", TextDefault("BrickDirtGS")},
};
// First of nine spline knots, with PosX from 0 to 100 in steps of 12.5 and PosY from 0 to 1.
// Tangents are offsets from the knot, left ones with negative X and right ones with positive X. At
// this end of the curve there is nothing to the left, so the left tangent is zero. The flat right
// tangent, with Y of 0, makes the curve leave zero gently.
const MapPresetParamRow kSK1[] = {
    {"PosX", FloatDefault(0.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(0.0)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.0)},
};
// Up to the centre the heights fit 1 - cos(90 degrees * PosX / 50). For PosX 12.5 that is 1 -
// cos(22.5 degrees) = 0.076. The tangents fit its slope: about 0.012 per unit here, times 2.778,
// gives 0.033. Recompute both if a knot is moved, or the curve will show a bump.
const MapPresetParamRow kSK2[] = {
    {"PosX", FloatDefault(12.5)},
    {"PosY", FloatDefault(0.076)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.033)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.033)},
};
// At PosX 25 the formula gives 1 - cos(45 degrees) = 0.293. Left and right tangents are exact
// opposites, (-2.778, -0.062) and (2.778, 0.062), so the curve passes through the knot without a
// kink.
const MapPresetParamRow kSK3[] = {
    {"PosX", FloatDefault(25.0)},
    {"PosY", FloatDefault(0.293)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.062)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.062)},
};
const MapPresetParamRow kSK4[] = {
    {"PosX", FloatDefault(37.5)},
    {"PosY", FloatDefault(0.617)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(-0.081)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(0.081)},
};
// The peak, and the one knot whose two tangents are not opposites. Both Y offsets are -0.157, so
// the curve climbs into the point from the left and drops away on the right, which makes a sharp
// tip instead of a rounded top. The longer X offset of 5.0 fits the slope there: 0.157 / 5 is
// about 0.0314. Flipping one sign to match the other knots would destroy the symmetry.
const MapPresetParamRow kSK5[] = {
    {"PosX", FloatDefault(50.0)},
    {"PosY", FloatDefault(1.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-5.0)},
    {"TangentLY", FloatDefault(-0.157)},
    {"TangentRX", FloatDefault(5.0)},
    {"TangentRY", FloatDefault(-0.157)},
};
// From here the curve mirrors the rising half about PosX 50. This knot pairs with SK4: 62.5 and
// 37.5 are both 12.5 from the centre, the height is 0.617 in both, and the tangent Y signs are
// reversed because the curve now falls.
const MapPresetParamRow kSK6[] = {
    {"PosX", FloatDefault(62.5)},
    {"PosY", FloatDefault(0.617)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.081)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.081)},
};
// Mirror of SK3, with the same height of 0.293. An edit to one side needs the same edit on the
// other if the curve is to stay symmetrical.
const MapPresetParamRow kSK7[] = {
    {"PosX", FloatDefault(75.0)},
    {"PosY", FloatDefault(0.293)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.062)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.062)},
};
// Mirror of SK2. The shallow tangent Y of 0.033 lets the curve flatten before it reaches zero.
const MapPresetParamRow kSK8[] = {
    {"PosX", FloatDefault(87.5)},
    {"PosY", FloatDefault(0.076)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.033)},
    {"TangentRX", FloatDefault(2.778)},
    {"TangentRY", FloatDefault(-0.033)},
};
// Closes the curve at zero height. Only the left tangent has a length here, the reverse of SK1,
// since nothing follows this knot.
const MapPresetParamRow kSK9[] = {
    {"PosX", FloatDefault(100.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-2.778)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(0.0)},
    {"TangentRY", FloatDefault(0.0)},
};
// A separate pair registered as kind 1052, while the nine knots above are kind 1007. Here PosX
// runs from 0 to 1 instead of 0 to 100, so the knots of the two sets cannot be exchanged. The
// right tangent (0.125, 0.125) points along the diagonal.
const MapPresetParamRow kSKF1[] = {
    {"PosX", FloatDefault(0.0)},
    {"PosY", FloatDefault(0.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(0.0)},
    {"TangentLY", FloatDefault(0.0)},
    {"TangentRX", FloatDefault(0.125)},
    {"TangentRY", FloatDefault(0.125)},
};
// With the left tangent at (-0.125, -0.125), the two end points and both handles lie on the line y
// = x: (0, 0), (0.125, 0.125), (0.875, 0.875) and (1, 1). The spline is therefore a straight line
// that maps a value to itself.
const MapPresetParamRow kSKF2[] = {
    {"PosX", FloatDefault(1.0)},
    {"PosY", FloatDefault(1.0)},
    {"Interpol", TextDefault("Spline")},
    {"TangentLX", FloatDefault(-0.125)},
    {"TangentLY", FloatDefault(-0.125)},
    {"TangentRX", FloatDefault(0.0)},
    {"TangentRY", FloatDefault(0.0)},
};
// Lists the nine knots from left to right. The result rises from 0 at PosX 0 to 1 at 50 and falls
// back to 0 at 100. Dropping one name would leave a gap of 25 between neighbours, bridged by
// tangents sized for gaps of 12.5.
const MapPresetParamRow kFogDistr[] = {
    {"Knots", TextDefault("SK1,SK2,SK3,SK4,SK5,SK6,SK7,SK8,SK9")},
};
// RLWR holds the name of another preset, not a number. In the index table this layer comes before
// RLWRS05Def, so the target is not yet registered when this row is added. That works during the
// build because names are stored as text and are not looked up there.
const MapPresetParamRow kAnisotropicRefLayer[] = {
    {"RLWR", TextDefault("RLWRS05Def")},
};
// Refers to two helper presets: RLWR for the width and RLRS for the strength. The width helper is
// the same one the anisotropic layer names, while the blend and attenuation texts are set only
// here.
const MapPresetParamRow kSpecularRefLayer[] = {
    {"RefBlendMode", TextDefault("Add")},
    {"Attenuation", TextDefault("Additive")},
    {"RLWR", TextDefault("RLWRS05Def")},
    {"RLRS", TextDefault("RLRSS00Def")},
};
// Shared by both reflection layers above. Changing 0.5 alters the roughness of the anisotropic and
// the specular layer at once; to change only one, add a new helper preset and point that layer's
// RLWR at it.
const MapPresetParamRow kRLWRS05Def[] = {
    {"WidthRough", FloatDefault(0.5)},
};
// Named only by SpecularRefLayer, which sets its strength to zero through this preset. The
// anisotropic layer has no RLRS entry, so it is not affected by a change here.
const MapPresetParamRow kRLRSS00Def[] = {
    {"RefStrength", FloatDefault(0.0)},
};
// The six cloth presets have the same sixteen parameters in the same order, which makes them easy
// to compare line by line. Warp and weft are the two thread directions of a woven fabric, so
// colours and yarn noise come in pairs. Pattern picks the weave by name. In this one the weft is
// much lighter than the warp, for example 0.406878 against 0.083782 in red.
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
// Keeps the smoothing and scattering numbers of the gabardine preset and differs in weave, colours
// and noise. In both the warp and the weft, blue is the strongest component, and the specular weft
// reaches 0.880825 in blue, so highlights look blue and not white.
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
// Green dominates each of the four colours. Yarn noise is uneven, 0.5 on the warp against 0.1 on
// the weft, so irregular threads show mainly in one direction; gabardine has it the other way
// round, 0.25 against 0.5.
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
// Warp and weft share one diffuse colour, so the weave shows only through the highlights, whose
// green and blue are 0.735357 on the warp and 0.537099 on the weft. Compared with the wool and
// cotton presets, smoothing goes from 0 to 0.5 and ScaForward from 4.0 to 7.2, the largest value
// among the six.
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
// Like the charmeuse preset, it has one diffuse colour for both directions and different specular
// colours. Its ScaUniform of 0.04 is the highest of the six, while ScaForward is only 2.0, so the
// balance leans far more to the uniform part than in the charmeuse.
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
// The only cloth with ScaleU and ScaleV at 0.5 and Highlights at 1.0. Yarn noise is zero in both
// directions, which leaves NoiseStrength 0.4 as the only source of irregularity. The preset name
// is a lookup key, so its spelling must agree with the index row.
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
// The materials below each set a single index of refraction and are registered as kind 1905.
// Higher values reflect more when seen head-on: for a plain dielectric the share is ((n - 1) / (n
// + 1)) squared, which for 1.635 gives about 0.058.
const MapPresetParamRow kAsphaltRLFresnel[] = {
    {"IOR", FloatDefault(1.635)},
};
const MapPresetParamRow kBeerRLFresnel[] = {
    {"IOR", FloatDefault(1.345)},
};
// The highest index in this group. The head-on reflectance works out as (1.417 / 3.417) squared,
// about 0.172, roughly three times that of asphalt.
const MapPresetParamRow kDiamondRLFresnel[] = {
    {"IOR", FloatDefault(2.417)},
};
const MapPresetParamRow kEmeraldRLFresnel[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kEthanolRLFresnel[] = {
    {"IOR", FloatDefault(1.36)},
};
// Stored with five decimals, while the other glass presets use the rounded 1.517. Take care with a
// search and replace across the material tables, as it would miss this one.
const MapPresetParamRow kGlassRLFresnel[] = {
    {"IOR", FloatDefault(1.51714)},
};
// Same index as emerald in this group. The jade entry in the PhysicalFresnelPresetEnum group uses
// 1.667 instead, so the groups cannot be generated from one shared list of values.
const MapPresetParamRow kJadeRLFresnel[] = {
    {"IOR", FloatDefault(1.605)},
};
const MapPresetParamRow kMilkRLFresnel[] = {
    {"IOR", FloatDefault(1.35)},
};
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
// Finer than the 1.333 used for water elsewhere in these tables; rounding 1.33283 to three
// decimals gives that number.
const MapPresetParamRow kWaterRLFresnel[] = {
    {"IOR", FloatDefault(1.33283)},
};
// Ice has a slightly lower index than liquid water and its own preset name, so the two can be
// chosen separately.
const MapPresetParamRow kWaterIceRLFresnel[] = {
    {"IOR", FloatDefault(1.31)},
};
const MapPresetParamRow kWhiskeyRLFresnel[] = {
    {"IOR", FloatDefault(1.356)},
};
// Second set of refraction indices, registered as kind 1017. The long prefix is part of the preset
// name, and it keeps these keys apart from the RLFresnel and Thinfilm entries for the same
// material in the one shared map.
const MapPresetParamRow kPhysicalFresnelPresetEnumAsphalt[] = {
    {"IOR", FloatDefault(1.635)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumBeer[] = {
    {"IOR", FloatDefault(1.345)},
};
// Metals such as bronze, copper, iron and titanium appear only in this set. They are described by
// one real number like the rest, with no absorption value beside it.
const MapPresetParamRow kPhysicalFresnelPresetEnumBronze[] = {
    {"IOR", FloatDefault(1.18)},
};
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
// Uses the rounded glass index. GlassRLFresnel holds 1.51714, so the two presets differ from the
// fourth decimal on.
const MapPresetParamRow kPhysicalFresnelPresetEnumGlass[] = {
    {"IOR", FloatDefault(1.517)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumIron[] = {
    {"IOR", FloatDefault(1.51)},
};
// This value is particular to the set: the RLFresnel, Thinfilm and transparency entries for jade
// have 1.605. Check which set a scene uses before treating jade as one number.
const MapPresetParamRow kPhysicalFresnelPresetEnumJade[] = {
    {"IOR", FloatDefault(1.667)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumMilk[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumPearl[] = {
    {"IOR", FloatDefault(1.69)},
};
// Named PlasticPET here but PET in the other sets, with the same index of 1.575. A lookup that
// builds the key from a material name has to allow for such differences.
const MapPresetParamRow kPhysicalFresnelPresetEnumPlasticPET[] = {
    {"IOR", FloatDefault(1.575)},
};
// Spelled with a double s, unlike Plexiglas in the other sets. The index row uses the same
// spelling, and changing only one of the strings in use would stop the name from matching.
const MapPresetParamRow kPhysicalFresnelPresetEnumPlexiglass[] = {
    {"IOR", FloatDefault(1.488)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumRuby[] = {
    {"IOR", FloatDefault(1.757)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumSapphire[] = {
    {"IOR", FloatDefault(1.779)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumTeflon[] = {
    {"IOR", FloatDefault(1.35)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumTitanium[] = {
    {"IOR", FloatDefault(2.16)},
};
// Corresponds to OilVegetable in the other sets, as the equal index of 1.47 shows. The shorter
// name is the one registered for this kind.
const MapPresetParamRow kPhysicalFresnelPresetEnumVegetable[] = {
    {"IOR", FloatDefault(1.47)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWater[] = {
    {"IOR", FloatDefault(1.333)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWaterIce[] = {
    {"IOR", FloatDefault(1.31)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumWhiskey[] = {
    {"IOR", FloatDefault(1.356)},
};
// The entries from here to wood start a second alphabetical run after whiskey and have no
// counterpart in the other sets. New materials can go anywhere as far as the build is concerned,
// since it handles the rows one by one and looks none up by position.
const MapPresetParamRow kPhysicalFresnelPresetEnumGlassHeavyFlint[] = {
    {"IOR", FloatDefault(1.65)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumMoonstoneAlbite[] = {
    {"IOR", FloatDefault(1.535)},
};
const MapPresetParamRow kPhysicalFresnelPresetEnumOpal[] = {
    {"IOR", FloatDefault(1.46)},
};
// Equal to opal at 1.46 and lower than PlasticPET at 1.575, so the general plastic reflects less
// than the specific one.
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
// Third set, registered as kind 1050. It covers the RLFresnel materials except asphalt. The values
// are written out again instead of being shared, so a corrected index has to be entered in each
// set.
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
// Takes the three-decimal glass value, as the transparency preset does.
const MapPresetParamRow kGlassThinfilm[] = {
    {"IOR", FloatDefault(1.517)},
};
// Follows the RLFresnel jade value of 1.605, not the 1.667 of the PhysicalFresnelPresetEnum set.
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
// Rounded water index, equal to the enum and transparency entries but not to WaterRLFresnel.
const MapPresetParamRow kWaterThinfilm[] = {
    {"IOR", FloatDefault(1.333)},
};
const MapPresetParamRow kWaterIceThinfilm[] = {
    {"IOR", FloatDefault(1.31)},
};
const MapPresetParamRow kWhiskeyThinfilm[] = {
    {"IOR", FloatDefault(1.356)},
};

// The transparency presets name their parameter Refraction, not IOR, although the numbers are
// refraction indices as well. They are listed in the channel table, which identifies its target by
// the text CHTRA instead of a numeric kind, so these arrays must not be placed in the shader
// table.
const MapPresetParamRow kBeerTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.345)},
};
// Light bends most with this one: by Snell's law, a ray entering from air at 30 degrees continues
// at about 12 degrees, because 0.5 / 2.417 is about 0.207.
const MapPresetParamRow kDiamondTransparencyChannel[] = {
    {"Refraction", FloatDefault(2.417)},
};
const MapPresetParamRow kEmeraldTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.605)},
};
const MapPresetParamRow kEthanolTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.36)},
};
// By the same law, a 30-degree ray enters glass at about 19 degrees, since 0.5 / 1.517 is about
// 0.330.
const MapPresetParamRow kGlassTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.517)},
};
// Matches the jade index of the thin film set. The two are separate constants in separate maps, so
// an edit to one does not carry over.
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
// Uses 1.333, as the thin film set does. The materials and values of this group agree with that
// set one for one; only the parameter name and the target map differ.
const MapPresetParamRow kWaterTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.333)},
};
const MapPresetParamRow kWaterIceTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.31)},
};
// Last of the channel presets. A further one needs its own array here and a row in kChannelPresets
// with the channel text, and the loop then picks it up without other changes.
const MapPresetParamRow kWhiskeyTransparencyChannel[] = {
    {"Refraction", FloatDefault(1.356)},
};

// Preset name, shader kind, parameters.
const MapPresetRow kShaderPresets[] = {
    {"GrassGRRGBKnots1", 1001, kGrassGRRGBKnots1, MapRowCount(kGrassGRRGBKnots1)},
    {"GrassGRRGBKnots2", 1001, kGrassGRRGBKnots2, MapRowCount(kGrassGRRGBKnots2)},
    {"GradientRGBKnots1", 1001, kGradientRGBKnots1, MapRowCount(kGradientRGBKnots1)},
    {"GradientRGBKnots2", 1001, kGradientRGBKnots2, MapRowCount(kGradientRGBKnots2)},
    {"GradientRGBAKnots1", 1001, kGradientRGBAKnots1, MapRowCount(kGradientRGBAKnots1)},
    {"GradientRGBAKnots2", 1001, kGradientRGBAKnots2, MapRowCount(kGradientRGBAKnots2)},
    {"FresnelGradientKnots1", 1001, kFresnelGradientKnots1, MapRowCount(kFresnelGradientKnots1)},
    {"FresnelGradientKnots2", 1001, kFresnelGradientKnots2, MapRowCount(kFresnelGradientKnots2)},
    {"RustGRRGBKnots1", 1001, kRustGRRGBKnots1, MapRowCount(kRustGRRGBKnots1)},
    {"RustGRRGBKnots2", 1001, kRustGRRGBKnots2, MapRowCount(kRustGRRGBKnots2)},
    {"GRGBBWKnots1", 1001, kGRGBBWKnots1, MapRowCount(kGRGBBWKnots1)},
    {"GRGBBWKnots2", 1001, kGRGBBWKnots2, MapRowCount(kGRGBBWKnots2)},
    {"MarbleColorKnots1", 1001, kMarbleColorKnots1, MapRowCount(kMarbleColorKnots1)},
    {"MarbleColorKnots2", 1001, kMarbleColorKnots2, MapRowCount(kMarbleColorKnots2)},
    {"MetalGRGBKnots1", 1001, kMetalGRGBKnots1, MapRowCount(kMetalGRGBKnots1)},
    {"MetalGRGBKnots2", 1001, kMetalGRGBKnots2, MapRowCount(kMetalGRGBKnots2)},
    {"SimpleTurbulenceColorKnots1", 1001, kSimpleTurbulenceColorKnots1, MapRowCount(kSimpleTurbulenceColorKnots1)},
    {"SimpleTurbulenceColorKnots2", 1001, kSimpleTurbulenceColorKnots2, MapRowCount(kSimpleTurbulenceColorKnots2)},
    {"SimpleNoiseColorKnots1", 1001, kSimpleNoiseColorKnots1, MapRowCount(kSimpleNoiseColorKnots1)},
    {"SimpleNoiseColorKnots2", 1001, kSimpleNoiseColorKnots2, MapRowCount(kSimpleNoiseColorKnots2)},
    {"WaterColorKnots1", 1001, kWaterColorKnots1, MapRowCount(kWaterColorKnots1)},
    {"WaterColorKnots2", 1001, kWaterColorKnots2, MapRowCount(kWaterColorKnots2)},
    {"WoodGRGBKnots1", 1001, kWoodGRGBKnots1, MapRowCount(kWoodGRGBKnots1)},
    {"WoodGRGBKnots2", 1001, kWoodGRGBKnots2, MapRowCount(kWoodGRGBKnots2)},
    {"PaveBrown1GRRGBKnots1", 1001, kPaveBrown1GRRGBKnots1, MapRowCount(kPaveBrown1GRRGBKnots1)},
    {"PaveBrown1GRRGBKnots2", 1001, kPaveBrown1GRRGBKnots2, MapRowCount(kPaveBrown1GRRGBKnots2)},
    {"PaveBrown2GRRGBKnots1", 1001, kPaveBrown2GRRGBKnots1, MapRowCount(kPaveBrown2GRRGBKnots1)},
    {"PaveBrown2GRRGBKnots2", 1001, kPaveBrown2GRRGBKnots2, MapRowCount(kPaveBrown2GRRGBKnots2)},
    {"PaveBrown3GRRGBKnots1", 1001, kPaveBrown3GRRGBKnots1, MapRowCount(kPaveBrown3GRRGBKnots1)},
    {"PaveBrown3GRRGBKnots2", 1001, kPaveBrown3GRRGBKnots2, MapRowCount(kPaveBrown3GRRGBKnots2)},
    {"SpectGRRGBKnots1", 1001, kSpectGRRGBKnots1, MapRowCount(kSpectGRRGBKnots1)},
    {"SpectGRRGBKnots2", 1001, kSpectGRRGBKnots2, MapRowCount(kSpectGRRGBKnots2)},
    {"SpectGRRGBKnots3", 1001, kSpectGRRGBKnots3, MapRowCount(kSpectGRRGBKnots3)},
    {"SpectGRRGBKnots4", 1001, kSpectGRRGBKnots4, MapRowCount(kSpectGRRGBKnots4)},
    {"SpectGRRGBKnots5", 1001, kSpectGRRGBKnots5, MapRowCount(kSpectGRRGBKnots5)},
    {"CloudGRRGBKnots1", 1001, kCloudGRRGBKnots1, MapRowCount(kCloudGRRGBKnots1)},
    {"CloudGRRGBKnots2", 1001, kCloudGRRGBKnots2, MapRowCount(kCloudGRRGBKnots2)},
    {"FireGRRGBKnots1", 1001, kFireGRRGBKnots1, MapRowCount(kFireGRRGBKnots1)},
    {"FireGRRGBKnots2", 1001, kFireGRRGBKnots2, MapRowCount(kFireGRRGBKnots2)},
    {"FireGRRGBKnots3", 1001, kFireGRRGBKnots3, MapRowCount(kFireGRRGBKnots3)},
    {"FireGRRGBKnots4", 1001, kFireGRRGBKnots4, MapRowCount(kFireGRRGBKnots4)},
    {"FireGRRGBKnots5", 1001, kFireGRRGBKnots5, MapRowCount(kFireGRRGBKnots5)},
    {"GalaxyColorKnots1", 1001, kGalaxyColorKnots1, MapRowCount(kGalaxyColorKnots1)},
    {"GalaxyColorKnots2", 1001, kGalaxyColorKnots2, MapRowCount(kGalaxyColorKnots2)},
    {"VariationGradientKnots1", 1001, kVariationGradientKnots1, MapRowCount(kVariationGradientKnots1)},
    {"VariationGradientKnots2", 1001, kVariationGradientKnots2, MapRowCount(kVariationGradientKnots2)},
    {"ColorizerGRRGBKnots1", 1001, kColorizerGRRGBKnots1, MapRowCount(kColorizerGRRGBKnots1)},
    {"ColorizerGRRGBKnots2", 1001, kColorizerGRRGBKnots2, MapRowCount(kColorizerGRRGBKnots2)},
    {"ColorizerGRRGBKnots3", 1001, kColorizerGRRGBKnots3, MapRowCount(kColorizerGRRGBKnots3)},
    {"Brick1GRRGBKnots1", 1001, kBrick1GRRGBKnots1, MapRowCount(kBrick1GRRGBKnots1)},
    {"Brick1GRRGBKnots2", 1001, kBrick1GRRGBKnots2, MapRowCount(kBrick1GRRGBKnots2)},
    {"Brick2GRRGBKnots1", 1001, kBrick2GRRGBKnots1, MapRowCount(kBrick2GRRGBKnots1)},
    {"Brick2GRRGBKnots2", 1001, kBrick2GRRGBKnots2, MapRowCount(kBrick2GRRGBKnots2)},
    {"Brick3GRRGBKnots1", 1001, kBrick3GRRGBKnots1, MapRowCount(kBrick3GRRGBKnots1)},
    {"Brick3GRRGBKnots2", 1001, kBrick3GRRGBKnots2, MapRowCount(kBrick3GRRGBKnots2)},
    {"BrickDirtRGBAKnots1", 1001, kBrickDirtRGBAKnots1, MapRowCount(kBrickDirtRGBAKnots1)},
    {"BrickDirtRGBAKnots2", 1001, kBrickDirtRGBAKnots2, MapRowCount(kBrickDirtRGBAKnots2)},
    {"BrickDirtRGBAKnots3", 1001, kBrickDirtRGBAKnots3, MapRowCount(kBrickDirtRGBAKnots3)},
    {"BrickDirtRGBAKnots4", 1001, kBrickDirtRGBAKnots4, MapRowCount(kBrickDirtRGBAKnots4)},
    {"CycloneColorKnots1", 1001, kCycloneColorKnots1, MapRowCount(kCycloneColorKnots1)},
    {"CycloneColorKnots2", 1001, kCycloneColorKnots2, MapRowCount(kCycloneColorKnots2)},
    {"VenusColorKnots1", 1001, kVenusColorKnots1, MapRowCount(kVenusColorKnots1)},
    {"VenusColorKnots2", 1001, kVenusColorKnots2, MapRowCount(kVenusColorKnots2)},
    {"Cel1GRRGBKnots1", 1001, kCel1GRRGBKnots1, MapRowCount(kCel1GRRGBKnots1)},
    {"Cel1GRRGBKnots2", 1001, kCel1GRRGBKnots2, MapRowCount(kCel1GRRGBKnots2)},
    {"Cel1GRRGBKnots3", 1001, kCel1GRRGBKnots3, MapRowCount(kCel1GRRGBKnots3)},
    {"Cel2GRRGBKnots1", 1001, kCel2GRRGBKnots1, MapRowCount(kCel2GRRGBKnots1)},
    {"Cel2GRRGBKnots2", 1001, kCel2GRRGBKnots2, MapRowCount(kCel2GRRGBKnots2)},
    {"Cel2GRRGBKnots3", 1001, kCel2GRRGBKnots3, MapRowCount(kCel2GRRGBKnots3)},
    {"Cel3GRRGBKnots1", 1001, kCel3GRRGBKnots1, MapRowCount(kCel3GRRGBKnots1)},
    {"Cel3GRRGBKnots2", 1001, kCel3GRRGBKnots2, MapRowCount(kCel3GRRGBKnots2)},
    {"Cel3GRRGBKnots3", 1001, kCel3GRRGBKnots3, MapRowCount(kCel3GRRGBKnots3)},
    {"GradientGSKnots1", 1002, kGradientGSKnots1, MapRowCount(kGradientGSKnots1)},
    {"GradientGSKnots2", 1002, kGradientGSKnots2, MapRowCount(kGradientGSKnots2)},
    {"BrickDirtGSKnots1", 1002, kBrickDirtGSKnots1, MapRowCount(kBrickDirtGSKnots1)},
    {"BrickDirtGSKnots2", 1002, kBrickDirtGSKnots2, MapRowCount(kBrickDirtGSKnots2)},
    {"Cel1GRGSKnots1", 1002, kCel1GRGSKnots1, MapRowCount(kCel1GRGSKnots1)},
    {"Cel1GRGSKnots2", 1002, kCel1GRGSKnots2, MapRowCount(kCel1GRGSKnots2)},
    {"Cel1GRGSKnots3", 1002, kCel1GRGSKnots3, MapRowCount(kCel1GRGSKnots3)},
    {"Cel1GRGSKnots4", 1002, kCel1GRGSKnots4, MapRowCount(kCel1GRGSKnots4)},
    {"Cel1GRGSKnots5", 1002, kCel1GRGSKnots5, MapRowCount(kCel1GRGSKnots5)},
    {"SpotShadowKnots1", 1002, kSpotShadowKnots1, MapRowCount(kSpotShadowKnots1)},
    {"SpotShadowKnots2", 1002, kSpotShadowKnots2, MapRowCount(kSpotShadowKnots2)},
    {"SpotDiffuseKnots1", 1002, kSpotDiffuseKnots1, MapRowCount(kSpotDiffuseKnots1)},
    {"SpotDiffuseKnots2", 1002, kSpotDiffuseKnots2, MapRowCount(kSpotDiffuseKnots2)},
    {"SpotSpecularKnots1", 1002, kSpotSpecularKnots1, MapRowCount(kSpotSpecularKnots1)},
    {"SpotSpecularKnots2", 1002, kSpotSpecularKnots2, MapRowCount(kSpotSpecularKnots2)},
    {"SpotIlluminationKnots1", 1002, kSpotIlluminationKnots1, MapRowCount(kSpotIlluminationKnots1)},
    {"SpotIlluminationKnots2", 1002, kSpotIlluminationKnots2, MapRowCount(kSpotIlluminationKnots2)},
    {"HatchShadowKnots1", 1002, kHatchShadowKnots1, MapRowCount(kHatchShadowKnots1)},
    {"HatchShadowKnots2", 1002, kHatchShadowKnots2, MapRowCount(kHatchShadowKnots2)},
    {"HatchDiffuseKnots1", 1002, kHatchDiffuseKnots1, MapRowCount(kHatchDiffuseKnots1)},
    {"HatchDiffuseKnots2", 1002, kHatchDiffuseKnots2, MapRowCount(kHatchDiffuseKnots2)},
    {"HatchSpecularKnots1", 1002, kHatchSpecularKnots1, MapRowCount(kHatchSpecularKnots1)},
    {"HatchSpecularKnots2", 1002, kHatchSpecularKnots2, MapRowCount(kHatchSpecularKnots2)},
    {"HatchIlluminationKnots1", 1002, kHatchIlluminationKnots1, MapRowCount(kHatchIlluminationKnots1)},
    {"HatchIlluminationKnots2", 1002, kHatchIlluminationKnots2, MapRowCount(kHatchIlluminationKnots2)},
    {"GrassGRRGB", 1004, kGrassGRRGB, MapRowCount(kGrassGRRGB)},
    {"FresnelGradient", 1004, kFresnelGradient, MapRowCount(kFresnelGradient)},
    {"RustGRRGB", 1004, kRustGRRGB, MapRowCount(kRustGRRGB)},
    {"GRGBBW", 1004, kGRGBBW, MapRowCount(kGRGBBW)},
    {"MarbleColor", 1004, kMarbleColor, MapRowCount(kMarbleColor)},
    {"MetalGRGB", 1004, kMetalGRGB, MapRowCount(kMetalGRGB)},
    {"SimpleTurbulenceColor", 1004, kSimpleTurbulenceColor, MapRowCount(kSimpleTurbulenceColor)},
    {"SimpleNoiseColor", 1004, kSimpleNoiseColor, MapRowCount(kSimpleNoiseColor)},
    {"WaterColor", 1004, kWaterColor, MapRowCount(kWaterColor)},
    {"WoodGRGB", 1004, kWoodGRGB, MapRowCount(kWoodGRGB)},
    {"PaveBrown1GRRGB", 1004, kPaveBrown1GRRGB, MapRowCount(kPaveBrown1GRRGB)},
    {"PaveBrown2GRRGB", 1004, kPaveBrown2GRRGB, MapRowCount(kPaveBrown2GRRGB)},
    {"PaveBrown3GRRGB", 1004, kPaveBrown3GRRGB, MapRowCount(kPaveBrown3GRRGB)},
    {"SpectGRRGB", 1004, kSpectGRRGB, MapRowCount(kSpectGRRGB)},
    {"CloudGRRGB", 1004, kCloudGRRGB, MapRowCount(kCloudGRRGB)},
    {"FireGRRGB", 1004, kFireGRRGB, MapRowCount(kFireGRRGB)},
    {"GalaxyColor", 1004, kGalaxyColor, MapRowCount(kGalaxyColor)},
    {"VariationGradient", 1004, kVariationGradient, MapRowCount(kVariationGradient)},
    {"ColorizerGRRGB", 1004, kColorizerGRRGB, MapRowCount(kColorizerGRRGB)},
    {"Brick1GRRGB", 1004, kBrick1GRRGB, MapRowCount(kBrick1GRRGB)},
    {"Brick2GRRGB", 1004, kBrick2GRRGB, MapRowCount(kBrick2GRRGB)},
    {"Brick3GRRGB", 1004, kBrick3GRRGB, MapRowCount(kBrick3GRRGB)},
    {"CycloneColor", 1004, kCycloneColor, MapRowCount(kCycloneColor)},
    {"VenusColor", 1004, kVenusColor, MapRowCount(kVenusColor)},
    {"Cel1GRRGB", 1004, kCel1GRRGB, MapRowCount(kCel1GRRGB)},
    {"Cel2GRRGB", 1004, kCel2GRRGB, MapRowCount(kCel2GRRGB)},
    {"Cel3GRRGB", 1004, kCel3GRRGB, MapRowCount(kCel3GRRGB)},
    {"BrickDirtGS", 1005, kBrickDirtGS, MapRowCount(kBrickDirtGS)},
    {"Cel1GRGS", 1005, kCel1GRGS, MapRowCount(kCel1GRGS)},
    {"SpotShadow", 1005, kSpotShadow, MapRowCount(kSpotShadow)},
    {"SpotDiffuse", 1005, kSpotDiffuse, MapRowCount(kSpotDiffuse)},
    {"SpotSpecular", 1005, kSpotSpecular, MapRowCount(kSpotSpecular)},
    {"SpotIllumination", 1005, kSpotIllumination, MapRowCount(kSpotIllumination)},
    {"HatchShadow", 1005, kHatchShadow, MapRowCount(kHatchShadow)},
    {"HatchDiffuse", 1005, kHatchDiffuse, MapRowCount(kHatchDiffuse)},
    {"HatchSpecular", 1005, kHatchSpecular, MapRowCount(kHatchSpecular)},
    {"HatchIllumination", 1005, kHatchIllumination, MapRowCount(kHatchIllumination)},
    {"BrickDirtRGBA", 1006, kBrickDirtRGBA, MapRowCount(kBrickDirtRGBA)},
    {"SK1", 1007, kSK1, MapRowCount(kSK1)},
    {"SK2", 1007, kSK2, MapRowCount(kSK2)},
    {"SK3", 1007, kSK3, MapRowCount(kSK3)},
    {"SK4", 1007, kSK4, MapRowCount(kSK4)},
    {"SK5", 1007, kSK5, MapRowCount(kSK5)},
    {"SK6", 1007, kSK6, MapRowCount(kSK6)},
    {"SK7", 1007, kSK7, MapRowCount(kSK7)},
    {"SK8", 1007, kSK8, MapRowCount(kSK8)},
    {"SK9", 1007, kSK9, MapRowCount(kSK9)},
    {"SKF1", 1052, kSKF1, MapRowCount(kSKF1)},
    {"SKF2", 1052, kSKF2, MapRowCount(kSKF2)},
    {"FogDistr", 1008, kFogDistr, MapRowCount(kFogDistr)},
    {"AnisotropicRefLayer", 1914, kAnisotropicRefLayer, MapRowCount(kAnisotropicRefLayer)},
    {"SpecularRefLayer", 1914, kSpecularRefLayer, MapRowCount(kSpecularRefLayer)},
    {"RLWRS05Def", 1907, kRLWRS05Def, MapRowCount(kRLWRS05Def)},
    {"RLRSS00Def", 1911, kRLRSS00Def, MapRowCount(kRLRSS00Def)},
    {"BlueGabardineSuitsRLCloth", 1904, kBlueGabardineSuitsRLCloth, MapRowCount(kBlueGabardineSuitsRLCloth)},
    {"BlueDenimJeansRLCloth", 1904, kBlueDenimJeansRLCloth, MapRowCount(kBlueDenimJeansRLCloth)},
    {"GreenTwillSturdyFabrRLCloth", 1904, kGreenTwillSturdyFabrRLCloth, MapRowCount(kGreenTwillSturdyFabrRLCloth)},
    {"BrownCharmeuseLiningRLCloth", 1904, kBrownCharmeuseLiningRLCloth, MapRowCount(kBrownCharmeuseLiningRLCloth)},
    {"BlueShantungGownsRLCloth", 1904, kBlueShantungGownsRLCloth, MapRowCount(kBlueShantungGownsRLCloth)},
    {"PurplePolyesterLininRLCloth", 1904, kPurplePolyesterLininRLCloth, MapRowCount(kPurplePolyesterLininRLCloth)},
    {"AsphaltRLFresnel", 1905, kAsphaltRLFresnel, MapRowCount(kAsphaltRLFresnel)},
    {"BeerRLFresnel", 1905, kBeerRLFresnel, MapRowCount(kBeerRLFresnel)},
    {"DiamondRLFresnel", 1905, kDiamondRLFresnel, MapRowCount(kDiamondRLFresnel)},
    {"EmeraldRLFresnel", 1905, kEmeraldRLFresnel, MapRowCount(kEmeraldRLFresnel)},
    {"EthanolRLFresnel", 1905, kEthanolRLFresnel, MapRowCount(kEthanolRLFresnel)},
    {"GlassRLFresnel", 1905, kGlassRLFresnel, MapRowCount(kGlassRLFresnel)},
    {"JadeRLFresnel", 1905, kJadeRLFresnel, MapRowCount(kJadeRLFresnel)},
    {"MilkRLFresnel", 1905, kMilkRLFresnel, MapRowCount(kMilkRLFresnel)},
    {"OilVegetableRLFresnel", 1905, kOilVegetableRLFresnel, MapRowCount(kOilVegetableRLFresnel)},
    {"PearlRLFresnel", 1905, kPearlRLFresnel, MapRowCount(kPearlRLFresnel)},
    {"PETRLFresnel", 1905, kPETRLFresnel, MapRowCount(kPETRLFresnel)},
    {"PlexiglasRLFresnel", 1905, kPlexiglasRLFresnel, MapRowCount(kPlexiglasRLFresnel)},
    {"RubyRLFresnel", 1905, kRubyRLFresnel, MapRowCount(kRubyRLFresnel)},
    {"SapphireRLFresnel", 1905, kSapphireRLFresnel, MapRowCount(kSapphireRLFresnel)},
    {"WaterRLFresnel", 1905, kWaterRLFresnel, MapRowCount(kWaterRLFresnel)},
    {"WaterIceRLFresnel", 1905, kWaterIceRLFresnel, MapRowCount(kWaterIceRLFresnel)},
    {"WhiskeyRLFresnel", 1905, kWhiskeyRLFresnel, MapRowCount(kWhiskeyRLFresnel)},
    {"PhysicalFresnelPresetEnumAsphalt", 1017, kPhysicalFresnelPresetEnumAsphalt, MapRowCount(kPhysicalFresnelPresetEnumAsphalt)},
    {"PhysicalFresnelPresetEnumBeer", 1017, kPhysicalFresnelPresetEnumBeer, MapRowCount(kPhysicalFresnelPresetEnumBeer)},
    {"PhysicalFresnelPresetEnumBronze", 1017, kPhysicalFresnelPresetEnumBronze, MapRowCount(kPhysicalFresnelPresetEnumBronze)},
    {"PhysicalFresnelPresetEnumCopper", 1017, kPhysicalFresnelPresetEnumCopper, MapRowCount(kPhysicalFresnelPresetEnumCopper)},
    {"PhysicalFresnelPresetEnumDiamond", 1017, kPhysicalFresnelPresetEnumDiamond, MapRowCount(kPhysicalFresnelPresetEnumDiamond)},
    {"PhysicalFresnelPresetEnumEmerald", 1017, kPhysicalFresnelPresetEnumEmerald, MapRowCount(kPhysicalFresnelPresetEnumEmerald)},
    {"PhysicalFresnelPresetEnumEthanol", 1017, kPhysicalFresnelPresetEnumEthanol, MapRowCount(kPhysicalFresnelPresetEnumEthanol)},
    {"PhysicalFresnelPresetEnumGlass", 1017, kPhysicalFresnelPresetEnumGlass, MapRowCount(kPhysicalFresnelPresetEnumGlass)},
    {"PhysicalFresnelPresetEnumIron", 1017, kPhysicalFresnelPresetEnumIron, MapRowCount(kPhysicalFresnelPresetEnumIron)},
    {"PhysicalFresnelPresetEnumJade", 1017, kPhysicalFresnelPresetEnumJade, MapRowCount(kPhysicalFresnelPresetEnumJade)},
    {"PhysicalFresnelPresetEnumMilk", 1017, kPhysicalFresnelPresetEnumMilk, MapRowCount(kPhysicalFresnelPresetEnumMilk)},
    {"PhysicalFresnelPresetEnumPearl", 1017, kPhysicalFresnelPresetEnumPearl, MapRowCount(kPhysicalFresnelPresetEnumPearl)},
    {"PhysicalFresnelPresetEnumPlasticPET", 1017, kPhysicalFresnelPresetEnumPlasticPET, MapRowCount(kPhysicalFresnelPresetEnumPlasticPET)},
    {"PhysicalFresnelPresetEnumPlexiglass", 1017, kPhysicalFresnelPresetEnumPlexiglass, MapRowCount(kPhysicalFresnelPresetEnumPlexiglass)},
    {"PhysicalFresnelPresetEnumRuby", 1017, kPhysicalFresnelPresetEnumRuby, MapRowCount(kPhysicalFresnelPresetEnumRuby)},
    {"PhysicalFresnelPresetEnumSapphire", 1017, kPhysicalFresnelPresetEnumSapphire, MapRowCount(kPhysicalFresnelPresetEnumSapphire)},
    {"PhysicalFresnelPresetEnumTeflon", 1017, kPhysicalFresnelPresetEnumTeflon, MapRowCount(kPhysicalFresnelPresetEnumTeflon)},
    {"PhysicalFresnelPresetEnumTitanium", 1017, kPhysicalFresnelPresetEnumTitanium, MapRowCount(kPhysicalFresnelPresetEnumTitanium)},
    {"PhysicalFresnelPresetEnumVegetable", 1017, kPhysicalFresnelPresetEnumVegetable, MapRowCount(kPhysicalFresnelPresetEnumVegetable)},
    {"PhysicalFresnelPresetEnumWater", 1017, kPhysicalFresnelPresetEnumWater, MapRowCount(kPhysicalFresnelPresetEnumWater)},
    {"PhysicalFresnelPresetEnumWaterIce", 1017, kPhysicalFresnelPresetEnumWaterIce, MapRowCount(kPhysicalFresnelPresetEnumWaterIce)},
    {"PhysicalFresnelPresetEnumWhiskey", 1017, kPhysicalFresnelPresetEnumWhiskey, MapRowCount(kPhysicalFresnelPresetEnumWhiskey)},
    {"PhysicalFresnelPresetEnumGlassHeavyFlint", 1017, kPhysicalFresnelPresetEnumGlassHeavyFlint, MapRowCount(kPhysicalFresnelPresetEnumGlassHeavyFlint)},
    {"PhysicalFresnelPresetEnumMoonstoneAlbite", 1017, kPhysicalFresnelPresetEnumMoonstoneAlbite, MapRowCount(kPhysicalFresnelPresetEnumMoonstoneAlbite)},
    {"PhysicalFresnelPresetEnumOpal", 1017, kPhysicalFresnelPresetEnumOpal, MapRowCount(kPhysicalFresnelPresetEnumOpal)},
    {"PhysicalFresnelPresetEnumPlastic", 1017, kPhysicalFresnelPresetEnumPlastic, MapRowCount(kPhysicalFresnelPresetEnumPlastic)},
    {"PhysicalFresnelPresetEnumRubberNatural", 1017, kPhysicalFresnelPresetEnumRubberNatural, MapRowCount(kPhysicalFresnelPresetEnumRubberNatural)},
    {"PhysicalFresnelPresetEnumSalt", 1017, kPhysicalFresnelPresetEnumSalt, MapRowCount(kPhysicalFresnelPresetEnumSalt)},
    {"PhysicalFresnelPresetEnumTopaz", 1017, kPhysicalFresnelPresetEnumTopaz, MapRowCount(kPhysicalFresnelPresetEnumTopaz)},
    {"PhysicalFresnelPresetEnumWood", 1017, kPhysicalFresnelPresetEnumWood, MapRowCount(kPhysicalFresnelPresetEnumWood)},
    {"BeerThinfilm", 1050, kBeerThinfilm, MapRowCount(kBeerThinfilm)},
    {"DiamondThinfilm", 1050, kDiamondThinfilm, MapRowCount(kDiamondThinfilm)},
    {"EmeraldThinfilm", 1050, kEmeraldThinfilm, MapRowCount(kEmeraldThinfilm)},
    {"EthanolThinfilm", 1050, kEthanolThinfilm, MapRowCount(kEthanolThinfilm)},
    {"GlassThinfilm", 1050, kGlassThinfilm, MapRowCount(kGlassThinfilm)},
    {"JadeThinfilm", 1050, kJadeThinfilm, MapRowCount(kJadeThinfilm)},
    {"MilkThinfilm", 1050, kMilkThinfilm, MapRowCount(kMilkThinfilm)},
    {"OilVegetableThinfilm", 1050, kOilVegetableThinfilm, MapRowCount(kOilVegetableThinfilm)},
    {"PearlThinfilm", 1050, kPearlThinfilm, MapRowCount(kPearlThinfilm)},
    {"PETThinfilm", 1050, kPETThinfilm, MapRowCount(kPETThinfilm)},
    {"PlexiglasThinfilm", 1050, kPlexiglasThinfilm, MapRowCount(kPlexiglasThinfilm)},
    {"RubyThinfilm", 1050, kRubyThinfilm, MapRowCount(kRubyThinfilm)},
    {"SapphireThinfilm", 1050, kSapphireThinfilm, MapRowCount(kSapphireThinfilm)},
    {"WaterThinfilm", 1050, kWaterThinfilm, MapRowCount(kWaterThinfilm)},
    {"WaterIceThinfilm", 1050, kWaterIceThinfilm, MapRowCount(kWaterIceThinfilm)},
    {"WhiskeyThinfilm", 1050, kWhiskeyThinfilm, MapRowCount(kWhiskeyThinfilm)},
};

// Preset name, channel, parameters.
const MapChannelPresetRow kChannelPresets[] = {
    {"BeerTransparencyChannel", "CHTRA", kBeerTransparencyChannel, MapRowCount(kBeerTransparencyChannel)},
    {"DiamondTransparencyChannel", "CHTRA", kDiamondTransparencyChannel, MapRowCount(kDiamondTransparencyChannel)},
    {"EmeraldTransparencyChannel", "CHTRA", kEmeraldTransparencyChannel, MapRowCount(kEmeraldTransparencyChannel)},
    {"EthanolTransparencyChannel", "CHTRA", kEthanolTransparencyChannel, MapRowCount(kEthanolTransparencyChannel)},
    {"GlassTransparencyChannel", "CHTRA", kGlassTransparencyChannel, MapRowCount(kGlassTransparencyChannel)},
    {"JadeTransparencyChannel", "CHTRA", kJadeTransparencyChannel, MapRowCount(kJadeTransparencyChannel)},
    {"MilkTransparencyChannel", "CHTRA", kMilkTransparencyChannel, MapRowCount(kMilkTransparencyChannel)},
    {"OilVegetableTransparencyChannel", "CHTRA", kOilVegetableTransparencyChannel, MapRowCount(kOilVegetableTransparencyChannel)},
    {"PearlTransparencyChannel", "CHTRA", kPearlTransparencyChannel, MapRowCount(kPearlTransparencyChannel)},
    {"PETTransparencyChannel", "CHTRA", kPETTransparencyChannel, MapRowCount(kPETTransparencyChannel)},
    {"PlexiglasTransparencyChannel", "CHTRA", kPlexiglasTransparencyChannel, MapRowCount(kPlexiglasTransparencyChannel)},
    {"RubyTransparencyChannel", "CHTRA", kRubyTransparencyChannel, MapRowCount(kRubyTransparencyChannel)},
    {"SapphireTransparencyChannel", "CHTRA", kSapphireTransparencyChannel, MapRowCount(kSapphireTransparencyChannel)},
    {"WaterTransparencyChannel", "CHTRA", kWaterTransparencyChannel, MapRowCount(kWaterTransparencyChannel)},
    {"WaterIceTransparencyChannel", "CHTRA", kWaterIceTransparencyChannel, MapRowCount(kWaterIceTransparencyChannel)},
    {"WhiskeyTransparencyChannel", "CHTRA", kWhiskeyTransparencyChannel, MapRowCount(kWhiskeyTransparencyChannel)},
};

}  // namespace

// Fills two maps for version 1_9, first shader presets and then channel presets, by running
// through the constant index tables in order. Each preset is created before its parameters,
// because the parameter call needs the pointer returned for the preset. References between presets
// are stored as plain text and not resolved here, so the row order does not have to put a target
// before its user. Adding a preset means editing the tables, not this method.
Bool MappingDatabase::BuildDefaultMap_1_9() {
  // The version text must be the same in both calls, so that the shader and channel presets are
  // filed under one version.
  DefaultMap* shaderPresets = CreateDefaultMap(defaultMaps, "1_9");
  // Same function name as above, but the container passed in decides the result:
  // defaultChannelMaps gives a DefaultChannelMap, a different type that needs its own add
  // functions below.
  DefaultChannelMap* channelPresets = CreateDefaultMap(defaultChannelMaps, "1_9");
  // The range loop takes its length from the array, so rows can be added or removed without
  // updating a count. The order of the rows is the order in which the presets are added.
  for (const MapPresetRow& row : kShaderPresets) {
    // The kind tells apart presets with equal parameter names. GrassGRRGBKnots1 is 1001 with a
    // colour triple and GradientGSKnots1 is 1002 with a single number, yet both have a parameter
    // called Color.
    Int32 kind = row.kind;
    // Creates the preset entry even for a row without parameters, since this call comes before the
    // inner loop. The returned pointer is the target for that row's parameters and is replaced on
    // the next pass.
    DefaultValues* preset = AddDefaultValues(shaderPresets, String(row.name, STRING_ENCODING_CODEPAGE), kind);
    // Row parameters are reached through a bare pointer, so the count stored beside it is the only
    // bound. It must belong to the same array: a row copied with the old array name left inside
    // MapRowCount would read too few or too many entries.
    for (Int32 i = 0; i < row.paramCount; ++i) {
      // A reference is enough here, because the parameter arrays are constants that live as long
      // as the program.
      const MapPresetParamRow& p = row.params[i];
      // MakeDefault turns the table's value, whether number, triple or text, into the form the add
      // function takes. For GrassGRRGB the loop runs once and adds Knots with its two names; for
      // GrassGRRGBKnots1 it runs five times, from Color to Interpol.
      AddDefaultParam(preset, String(p.name, STRING_ENCODING_CODEPAGE), MakeDefault(p.value));
    }
  }
  // Second pass, over the channel table. It does not depend on anything the shader pass added, and
  // it writes only to channelPresets.
  for (const MapChannelPresetRow& row : kChannelPresets) {
    // The channel is passed as text where the shader pass gives a number. Both strings are
    // converted with the same encoding constant as the other names, which keeps keys comparable
    // across the two maps.
    DefaultChannelValues* preset = AddDefaultChannelValues(channelPresets, String(row.name, STRING_ENCODING_CODEPAGE),
                                                           String(row.channel, STRING_ENCODING_CODEPAGE));
    // Same bound rule as in the shader pass. Each channel preset now has one parameter, so the
    // body runs once per row, but the loop already handles longer arrays.
    for (Int32 i = 0; i < row.paramCount; ++i) {
      const MapPresetParamRow& p = row.params[i];
      // For GlassTransparencyChannel this adds Refraction with 1.517. The function differs from
      // the shader one because the preset pointer is of the channel type.
      AddDefaultChannelParam(preset, String(p.name, STRING_ENCODING_CODEPAGE), MakeDefault(p.value));
    }
  }
  // The result is a constant and carries no detail about single rows.
  return true;
}

}  // namespace scenedoc
