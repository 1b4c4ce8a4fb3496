// Mapping tables of versions 1_2 to 1_9: material channels and their parameters.
// The versions share these rows; a channel whose parameters differ in some versions has a row for
// each set, marked with its versions (parameter sets named for a version are that version's own).
// Generated from the table definitions by a transcription script; review changes row by row.

#include "VEMRO_mapdata_rows.h"

namespace scenedoc {
namespace {

// Supplies the material channel layout of six mapping versions as constant tables and hands it to
// a MappingDatabase. Each parameter table gives a name, a numeric id, a type code and a default;
// kChannels ties such a table to a channel number and a version mask; each build method passes the
// whole of kChannels with one version label and bit. The masks alone tell the versions apart, so
// for any one version a channel name must match a single row. A table whose mask covers several
// versions is shared, and an edit to it reaches all of them.
constexpr Int32 kAll =
    kMapVersion_1_2 | kMapVersion_1_5 | kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
// Together with kMapVersion_1_2 this covers kAll without overlap, which is how CHCOL and CHILL get
// exactly one row per version. A new version has to be added to kAll and to each open-ended mask
// that should include it.
constexpr Int32 kFrom1_5 = kMapVersion_1_5 | kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
// Complement of kUpTo1_5 within kAll. CHTRA, CHBUM and CHGLO each have one row under either mask,
// so widening one mask without narrowing the other would give a version two rows for the same
// channel.
constexpr Int32 kFrom1_6 = kMapVersion_1_6 | kMapVersion_1_7 | kMapVersion_1_8 | kMapVersion_1_9;
constexpr Int32 kUpTo1_5 = kMapVersion_1_2 | kMapVersion_1_5;

// The last four rows are what sets this apart from kCHCOLParams_1_2: in 1_2 the shading model and
// diffuse settings sit in the CHILL channel instead. DiffuseFalloff, DiffuseLevel and Roughness
// keep their ids (1136, 1138, 1135) across that move, but Model does not.
const MapParamRow kCHCOLParams[] = {
    {"State", 2000, 1, IntDefault(1)},
    {"Color", 2100, 12, VecDefault(0.8, 0.8, 0.8)},
    {"Brightness", 2101, 5, FloatDefault(1.0)},
    {"Texture", 8000, 1012, NoDefault()},
    {"MixMode", 2103, 101, TextDefault("Normal")},
    {"MixStrength", 2102, 5, FloatDefault(1.0)},
    {"Model", 2110, 117, TextDefault("Lambertian")},
    {"DiffuseFalloff", 1136, 5, FloatDefault(0.0)},
    {"DiffuseLevel", 1138, 5, FloatDefault(1.0)},
    {"Roughness", 1135, 5, FloatDefault(0.5)},
};

// Has no Color row, unlike most channels that carry a Brightness. The State id does not follow
// from the channel number: this channel is number 12 with State 2001, while CHLUM is number 1 with
// State 2002, so both must be looked up.
const MapParamRow kCHDIFParams[] = {
    {"State", 2001, 1, IntDefault(0)},
    {"Brightness", 2200, 5, FloatDefault(1.0)},
    {"Luminance", 1002, 1, IntDefault(0)},
    {"Specular", 1000, 1, IntDefault(1)},
    {"Reflection", 1001, 1, IntDefault(0)},
    {"Texture", 8001, 1012, NoDefault()},
    {"MixMode", 2202, 101, TextDefault("Normal")},
    {"MixStrength", 2201, 5, FloatDefault(1.0)},
};

const MapParamRow kCHLUMParams[] = {
    {"State", 2002, 1, IntDefault(0)},
    {"Color", 2300, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 2301, 5, FloatDefault(1.0)},
    {"Texture", 8002, 1012, NoDefault()},
    {"MixMode", 2303, 101, TextDefault("Normal")},
    {"MixStrength", 2302, 5, FloatDefault(1.0)},
};

// Differs from kCHTRAParams_1_2_to_1_5 only by the TraRefPre row. Any other change that should
// hold for all versions has to be made in both tables.
const MapParamRow kCHTRAParams[] = {
    {"State", 2003, 1, IntDefault(0)},
    {"Color", 2400, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 2401, 5, FloatDefault(1.0)},
    {"TraRefPre", 2409, 132, TextDefault("Custom")},
    {"Refraction", 1005, 3, FloatDefault(1.0)},
    {"InternalReflections", 1003, 1, IntDefault(1)},
    {"ExitReflection", 2407, 1, IntDefault(1)},
    {"FresnelReflectivity", 2404, 5, FloatDefault(1.0)},
    {"Additive", 1004, 1, IntDefault(0)},
    {"Texture", 8003, 1012, NoDefault()},
    {"MixMode", 2403, 101, TextDefault("Normal")},
    {"MixStrength", 2402, 5, FloatDefault(1.0)},
    {"AbsorptionColor", 2405, 12, VecDefault(1.0, 1.0, 1.0)},
    {"AbsorptionDistance", 2406, 4, FloatDefault(1.0)},
    {"Blurriness", 8020, 5, FloatDefault(0.0)},
    {"MinSamples", 1122, 2, IntDefault(5)},
    {"MaxSamples", 1123, 2, IntDefault(128)},
    {"Accuracy", 1121, 5, FloatDefault(0.5)},
};

// RLS takes the place of the three separate RefLayer rows that 1_5 uses. Its id is 0, so it cannot
// be told from other id 0 rows, such as State in CHGRA, by id alone; name and channel are needed
// too.
const MapParamRow kCHRFLParams[] = {
    {"State", 2004, 1, IntDefault(1)},
    {"GloRefBri", 32944, 5, FloatDefault(1.0)},
    {"GloSpeBri", 32960, 5, FloatDefault(1.0)},
    {"RLS", 0, 1916, NoDefault()},
};

// MixMode defaults to "Multiply" here, whereas every other MixMode row in these tables defaults to
// "Normal", so this row must not be copied from or to another channel unchanged.
const MapParamRow kCHENVParams[] = {
    {"State", 2005, 1, IntDefault(0)},
    {"Color", 2600, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 2601, 5, FloatDefault(1.0)},
    {"Texture", 8005, 1012, NoDefault()},
    {"MixMode", 2603, 101, TextDefault("Multiply")},
    {"MixStrength", 2602, 5, FloatDefault(1.0)},
    {"TilesX", 1006, 3, FloatDefault(1.0)},
    {"TilesY", 1007, 3, FloatDefault(1.0)},
    {"Exclusive", 1028, 1, IntDefault(1)},
};

const MapParamRow kCHFOGParams[] = {
    {"State", 2006, 1, IntDefault(0)},
    {"Color", 2700, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 2701, 5, FloatDefault(1.0)},
    {"Distance", 1008, 4, FloatDefault(10.0)},
};

// Adds ParallaxOffset and ParallaxSamples to the rows used up to 1_5. Strength has id 1009 here
// but 3300 in CHNOR and 1025 in CHDIS: parameter names are unique only within a channel.
const MapParamRow kCHBUMParams[] = {
    {"State", 2007, 1, IntDefault(0)},
    {"Strength", 1009, 5, FloatDefault(0.2)},
    {"ParallaxOffset", 10110, 3, FloatDefault(0.0)},
    {"ParallaxSamples", 10111, 2, IntDefault(8)},
    {"MipFalloff", 1010, 1, IntDefault(1)},
    {"Texture", 8006, 1012, NoDefault()},
};

const MapParamRow kCHNORParams[] = {
    {"State", 2013, 1, IntDefault(0)},
    {"Strength", 3300, 5, FloatDefault(1.0)},
    {"Method", 3305, 113, TextDefault("Tangent")},
    {"FlipX", 3302, 1, IntDefault(0)},
    {"FlipY", 3303, 1, IntDefault(0)},
    {"FlipZ", 3304, 1, IntDefault(0)},
    {"SwapYZ", 3306, 1, IntDefault(0)},
    {"Texture", 8012, 1012, NoDefault()},
};

// Color and Delta both take vector defaults, so the 0.1 of Delta is given once per component
// rather than as a single float.
const MapParamRow kCHALPParams[] = {
    {"State", 2008, 1, IntDefault(0)},
    {"Color", 2900, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Delta", 1011, 12, VecDefault(0.1, 0.1, 0.1)},
    {"Invert", 1014, 1, IntDefault(0)},
    {"Soft", 1012, 1, IntDefault(1)},
    {"ImageAlpha", 1013, 1, IntDefault(1)},
    {"PreMultiplied", 1027, 1, IntDefault(0)},
    {"Texture", 8007, 1012, NoDefault()},
};

// Differs from the table for versions up to 1_5 in one value: the type code of Radius is 4 here
// and 3 there, with the same id 1021 and default 10.0. The two tables look alike, so take care not
// to merge them.
const MapParamRow kCHGLOParams[] = {
    {"State", 2011, 1, IntDefault(0)},
    {"Color", 3200, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 3201, 5, FloatDefault(1.0)},
    {"InnerStrength", 1019, 5, FloatDefault(1.0)},
    {"OuterStrength", 1020, 5, FloatDefault(5.0)},
    {"Radius", 1021, 4, FloatDefault(10.0)},
    {"Random", 1022, 5, FloatDefault(0.0)},
    {"Frequency", 1023, 3, FloatDefault(1.0)},
    {"UseMatColor", 1024, 1, IntDefault(1)},
};

// SubDivision is off by default, yet Level still has its own default of 4; the defaults are
// independent of one another, and no row is conditional on another row's value.
const MapParamRow kCHDISParams[] = {
    {"State", 2012, 1, IntDefault(0)},
    {"Strength", 1025, 5, FloatDefault(1.0)},
    {"Height", 1026, 4, FloatDefault(0.05)},
    {"Type", 3210, 115, TextDefault("IntensityCentered")},
    {"Texture", 8009, 1012, NoDefault()},
    {"SubDivision", 3202, 1, IntDefault(0)},
    {"Level", 3203, 2, IntDefault(4)},
    {"RoundGeometry", 3208, 1, IntDefault(0)},
    {"RoundContour", 3209, 1, IntDefault(1)},
    {"MapRounded", 3211, 1, IntDefault(1)},
    {"MapResult", 3212, 1, IntDefault(0)},
    {"KeepEdges", 3205, 1, IntDefault(1)},
    {"BestDistribution", 3206, 1, IntDefault(1)},
};

// There is no State row, so code that reads these tables cannot count on every channel having one.
// These 14 rows are also the first 14 of kCHILLParams_1_2, and a change to them usually concerns
// both tables.
const MapParamRow kCHILLParams[] = {
    {"GenerateGI", 1101, 1, IntDefault(1)},
    {"GenGIStrength", 1112, 5, FloatDefault(1.0)},
    {"GenGISaturat", 1116, 5, FloatDefault(1.0)},
    {"ReceiveGI", 1100, 1, IntDefault(1)},
    {"RecGIStrength", 1102, 5, FloatDefault(1.0)},
    {"RecGISaturat", 1115, 5, FloatDefault(1.0)},
    {"GIPortal", 1117, 1, IntDefault(0)},
    {"GILight", 1180, 1, IntDefault(0)},
    {"GenerateCaustics", 1109, 1, IntDefault(1)},
    {"GenCausticsStrength", 1113, 5, FloatDefault(1.0)},
    {"ReceiveCaustics", 1108, 1, IntDefault(1)},
    {"RecCausticsStrength", 1114, 5, FloatDefault(1.0)},
    {"Radius", 1110, 4, FloatDefault(0.1)},
    {"CausticsSamples", 1111, 2, IntDefault(100)},
};

// State has id 0 here, while the other State rows have ids from 2000 to 2013. Color carries a text
// default with type code 1004, not the vector default and code 12 that Color has in the other
// channels.
const MapParamRow kCHGRAParams[] = {
    {"State", 0, 1, IntDefault(0)},
    {"Color", 10001, 1004, TextDefault("GrassGRRGB")},
    {"ColTexture", 10009, 1012, NoDefault()},
    {"MixStrength", 10006, 5, FloatDefault(0.5)},
    {"Density", 10002, 5, FloatDefault(0.15)},
    {"DenTexture", 10003, 1012, NoDefault()},
    {"Length", 10005, 4, FloatDefault(0.25)},
    {"Width", 10010, 4, FloatDefault(0.02)},
    {"Crinkle", 10011, 5, FloatDefault(0.1)},
    {"Bend", 10012, 5, FloatDefault(0.6)},
    {"Wetness", 10013, 5, FloatDefault(0.05)},
};

// Same rows and order as kCHTRAParams without TraRefPre, so 1_2 and 1_5 have no such parameter in
// this channel.
const MapParamRow kCHTRAParams_1_2_to_1_5[] = {
    {"State", 2003, 1, IntDefault(0)},
    {"Color", 2400, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 2401, 5, FloatDefault(1.0)},
    {"Refraction", 1005, 3, FloatDefault(1.0)},
    {"InternalReflections", 1003, 1, IntDefault(1)},
    {"ExitReflection", 2407, 1, IntDefault(1)},
    {"FresnelReflectivity", 2404, 5, FloatDefault(1.0)},
    {"Additive", 1004, 1, IntDefault(0)},
    {"Texture", 8003, 1012, NoDefault()},
    {"MixMode", 2403, 101, TextDefault("Normal")},
    {"MixStrength", 2402, 5, FloatDefault(1.0)},
    {"AbsorptionColor", 2405, 12, VecDefault(1.0, 1.0, 1.0)},
    {"AbsorptionDistance", 2406, 4, FloatDefault(1.0)},
    {"Blurriness", 8020, 5, FloatDefault(0.0)},
    {"MinSamples", 1122, 2, IntDefault(5)},
    {"MaxSamples", 1123, 2, IntDefault(128)},
    {"Accuracy", 1121, 5, FloatDefault(0.5)},
};

// The three layer rows all share id 0 and type code 1914, so only their names distinguish them.
// RefLayer2 alone has a default; giving the others one would change what 1_5 supplies for them.
const MapParamRow kCHRFLParams_1_5[] = {
    {"State", 2004, 1, IntDefault(1)},
    {"GloRefBri", 32944, 5, FloatDefault(1.0)},
    {"GloSpeBri", 32960, 5, FloatDefault(1.0)},
    {"RefLayer1", 0, 1914, NoDefault()},
    {"RefLayer2", 0, 1914, TextDefault("ReflectionRefLayer")},
    {"RefLayerT", 0, 1914, NoDefault()},
};

const MapParamRow kCHBUMParams_1_2_to_1_5[] = {
    {"State", 2007, 1, IntDefault(0)},
    {"Strength", 1009, 5, FloatDefault(0.2)},
    {"MipFalloff", 1010, 1, IntDefault(1)},
    {"Texture", 8006, 1012, NoDefault()},
};

// Kept as a separate table solely because Radius has type code 3 in these versions.
const MapParamRow kCHGLOParams_1_2_to_1_5[] = {
    {"State", 2011, 1, IntDefault(0)},
    {"Color", 3200, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 3201, 5, FloatDefault(1.0)},
    {"InnerStrength", 1019, 5, FloatDefault(1.0)},
    {"OuterStrength", 1020, 5, FloatDefault(5.0)},
    {"Radius", 1021, 3, FloatDefault(10.0)},
    {"Random", 1022, 5, FloatDefault(0.0)},
    {"Frequency", 1023, 3, FloatDefault(1.0)},
    {"UseMatColor", 1024, 1, IntDefault(1)},
};

// Ends at MixStrength; the model and diffuse rows that later versions hold in this channel are
// found in kCHILLParams_1_2.
const MapParamRow kCHCOLParams_1_2[] = {
    {"State", 2000, 1, IntDefault(1)},
    {"Color", 2100, 12, VecDefault(0.8, 0.8, 0.8)},
    {"Brightness", 2101, 5, FloatDefault(1.0)},
    {"Texture", 8000, 1012, NoDefault()},
    {"MixMode", 2103, 101, TextDefault("Normal")},
    {"MixStrength", 2102, 5, FloatDefault(1.0)},
};

// Uses channel number 3 and State id 2004, the same as CHRFL from 1_5 on, but with a State default
// of 0 instead of 1. The shared number causes no clash because the masks never put both channels
// in one version.
const MapParamRow kCHREFParams[] = {
    {"State", 2004, 1, IntDefault(0)},
    {"Color", 2500, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 2501, 5, FloatDefault(1.0)},
    {"Additive", 8022, 1, IntDefault(0)},
    {"UseBump", 8110, 1, IntDefault(1)},
    {"Texture", 8004, 1012, NoDefault()},
    {"MixMode", 2503, 101, TextDefault("Normal")},
    {"MixStrength", 2502, 5, FloatDefault(1.0)},
    {"Blurriness", 8021, 5, FloatDefault(0.0)},
    {"MinSamples", 1132, 2, IntDefault(5)},
    {"MaxSamples", 1133, 2, IntDefault(128)},
    {"Accuracy", 1131, 5, FloatDefault(0.5)},
};

// Registered for 1_2 only, as channel 8, a number that no row for the later versions uses. State
// defaults to 1, as in CHCOL and CHRFL, while the remaining State rows default to 0.
const MapParamRow kCHSPEParams[] = {
    {"State", 2009, 1, IntDefault(1)},
    {"Color", 3100, 12, VecDefault(1.0, 1.0, 1.0)},
    {"Brightness", 3101, 5, FloatDefault(1.0)},
    {"Texture", 8008, 1012, NoDefault()},
    {"MixMode", 3103, 101, TextDefault("Normal")},
    {"MixStrength", 3102, 5, FloatDefault(1.0)},
    {"Mode", 1018, 114, TextDefault("Plastic")},
    {"Width", 1016, 5, FloatDefault(0.5)},
    {"Height", 1017, 5, FloatDefault(0.2)},
    {"Falloff", 1137, 5, FloatDefault(0.0)},
    {"InnerWidth", 1139, 5, FloatDefault(0.0)},
};

// Extends the later CHILL rows with four shading rows. Model has id 1134, type code 105 and
// default "Blinn" here, against id 2110, code 117 and "Lambertian" in CHCOL from 1_5 on, so a
// Model value cannot be carried over by name alone.
const MapParamRow kCHILLParams_1_2[] = {
    {"GenerateGI", 1101, 1, IntDefault(1)},
    {"GenGIStrength", 1112, 5, FloatDefault(1.0)},
    {"GenGISaturat", 1116, 5, FloatDefault(1.0)},
    {"ReceiveGI", 1100, 1, IntDefault(1)},
    {"RecGIStrength", 1102, 5, FloatDefault(1.0)},
    {"RecGISaturat", 1115, 5, FloatDefault(1.0)},
    {"GIPortal", 1117, 1, IntDefault(0)},
    {"GILight", 1180, 1, IntDefault(0)},
    {"GenerateCaustics", 1109, 1, IntDefault(1)},
    {"GenCausticsStrength", 1113, 5, FloatDefault(1.0)},
    {"ReceiveCaustics", 1108, 1, IntDefault(1)},
    {"RecCausticsStrength", 1114, 5, FloatDefault(1.0)},
    {"Radius", 1110, 4, FloatDefault(0.1)},
    {"CausticsSamples", 1111, 2, IntDefault(100)},
    {"Model", 1134, 105, TextDefault("Blinn")},
    {"DiffuseFalloff", 1136, 5, FloatDefault(0.0)},
    {"DiffuseLevel", 1138, 5, FloatDefault(1.0)},
    {"Roughness", 1135, 5, FloatDefault(0.5)},
};


// Versions, then name, channel number, material type (0: none) and parameters.
const MapVersionedChannelRow kChannels[] = {
    {kFrom1_5, {"CHCOL", 0, 0, kCHCOLParams, MapRowCount(kCHCOLParams)}},
    {kMapVersion_1_2, {"CHCOL", 0, 0, kCHCOLParams_1_2, MapRowCount(kCHCOLParams_1_2)}},
    {kAll, {"CHDIF", 12, 0, kCHDIFParams, MapRowCount(kCHDIFParams)}},
    {kAll, {"CHLUM", 1, 0, kCHLUMParams, MapRowCount(kCHLUMParams)}},
    {kFrom1_6, {"CHTRA", 2, 0, kCHTRAParams, MapRowCount(kCHTRAParams)}},
    {kFrom1_6, {"CHRFL", 3, 0, kCHRFLParams, MapRowCount(kCHRFLParams)}},
    {kUpTo1_5, {"CHTRA", 2, 0, kCHTRAParams_1_2_to_1_5, MapRowCount(kCHTRAParams_1_2_to_1_5)}},
    {kMapVersion_1_5, {"CHRFL", 3, 0, kCHRFLParams_1_5, MapRowCount(kCHRFLParams_1_5)}},
    {kMapVersion_1_2, {"CHREF", 3, 0, kCHREFParams, MapRowCount(kCHREFParams)}},
    {kAll, {"CHENV", 4, 0, kCHENVParams, MapRowCount(kCHENVParams)}},
    {kAll, {"CHFOG", 5, 0, kCHFOGParams, MapRowCount(kCHFOGParams)}},
    {kFrom1_6, {"CHBUM", 6, 0, kCHBUMParams, MapRowCount(kCHBUMParams)}},
    {kUpTo1_5, {"CHBUM", 6, 0, kCHBUMParams_1_2_to_1_5, MapRowCount(kCHBUMParams_1_2_to_1_5)}},
    {kAll, {"CHNOR", 13, 0, kCHNORParams, MapRowCount(kCHNORParams)}},
    {kAll, {"CHALP", 7, 0, kCHALPParams, MapRowCount(kCHALPParams)}},
    {kFrom1_6, {"CHGLO", 10, 0, kCHGLOParams, MapRowCount(kCHGLOParams)}},
    {kMapVersion_1_2, {"CHSPE", 8, 0, kCHSPEParams, MapRowCount(kCHSPEParams)}},
    {kUpTo1_5, {"CHGLO", 10, 0, kCHGLOParams_1_2_to_1_5, MapRowCount(kCHGLOParams_1_2_to_1_5)}},
    {kAll, {"CHDIS", 11, 0, kCHDISParams, MapRowCount(kCHDISParams)}},
    {kFrom1_5, {"CHILL", 14, 0, kCHILLParams, MapRowCount(kCHILLParams)}},
    {kMapVersion_1_2, {"CHILL", 14, 0, kCHILLParams_1_2, MapRowCount(kCHILLParams_1_2)}},
    {kAll, {"CHGRA", 21, 1028461, kCHGRAParams, MapRowCount(kCHGRAParams)}},
};

}  // namespace

// The bit for 1_2 is set in 15 of the 22 kChannels rows, among them CHREF and CHSPE, which no
// other version has.
Bool MappingDatabase::BuildMatChannelMap_1_2() {
  // The label and the bit must name the same version: nothing here ties one to the other. The row
  // count is taken from the array itself, so adding a row to kChannels needs no change in the
  // build methods.
  RegisterChannelRows(*this, "1_2", kMapVersion_1_2, kChannels, MapRowCount(kChannels));
  // The result is a constant and does not reflect how many rows matched the version.
  return true;
}

// Fourteen rows carry this bit. It is a mixed version: CHCOL and CHILL come from the later tables,
// CHTRA, CHBUM and CHGLO from those shared with 1_2, and CHRFL from a table of its own.
Bool MappingDatabase::BuildMatChannelMap_1_5() {
  RegisterChannelRows(*this, "1_5", kMapVersion_1_5, kChannels, MapRowCount(kChannels));
  return true;
}

// First version that draws on the kFrom1_6 rows, and so the first with TraRefPre, the parallax
// rows and RLS.
Bool MappingDatabase::BuildMatChannelMap_1_6() {
  RegisterChannelRows(*this, "1_6", kMapVersion_1_6, kChannels, MapRowCount(kChannels));
  return true;
}

// Selects the same 14 rows as 1_6, since every mask that contains one of the versions 1_6 to 1_9
// contains all four. To make this version differ, narrow the mask of the shared row and add a row
// with its own table.
Bool MappingDatabase::BuildMatChannelMap_1_7() {
  RegisterChannelRows(*this, "1_7", kMapVersion_1_7, kChannels, MapRowCount(kChannels));
  return true;
}

Bool MappingDatabase::BuildMatChannelMap_1_8() {
  RegisterChannelRows(*this, "1_8", kMapVersion_1_8, kChannels, MapRowCount(kChannels));
  return true;
}

// Ends the range of kFrom1_5 and kFrom1_6, which list their versions explicitly; a later version
// would match no row until its bit is added to the masks.
Bool MappingDatabase::BuildMatChannelMap_1_9() {
  RegisterChannelRows(*this, "1_9", kMapVersion_1_9, kChannels, MapRowCount(kChannels));
  return true;
}

}  // namespace scenedoc
