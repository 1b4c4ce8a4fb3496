// Defaults of a new render-settings node, in the order they are stored and saved.
#include "c4d_renderdata_defaults.h"

#include "c4d_basecontainer.h"
#include "c4d_colorprofile.h"
#include "c4d_customdatatype.h"
#include "c4d_filename.h"
#include "c4d_gedata.h"
#include "c4d_geommath.h"
#include "c4d_renderdata_fill.h"

namespace scenedoc {

namespace {


const ContainerDefault kRenderDefaults[] = {
    DefBool(6014, true),
    DefFloat(5008, 1280.0),
    DefFloat(5009, 720.0),
    DefFloat(6004, 72.0),
    DefFloat(6006, 16.0 / 9.0),
    DefBool(6002, false),
    DefFloat(6008, 1.0),
    DefInt(5001, 3),
    DefInt(5300, 0),
    DefInt(5002, 1),
    DefBool(6016, true),
    DefBool(6017, true),
    DefBool(6018, true),
    DefBool(6019, true),
    DefBool(6020, false),
    DefBool(6021, false),
    DefInt(5007, 2),
    DefInt(5010, 0),
    DefFloat(5011, 320.0),
    DefFloat(5012, 240.0),
    DefFloat(5013, 1.0),
    DefFloat(5014, 1.0),
    DefInt(5016, 1),
    DefInt(5081, 1),
    DefSpecial(5017),
    DefSpecial(5018),
    DefInt(5019, 0),
    DefFloat(5020, 30.0),
    DefBool(5021, false),
    DefBool(5022, true),
    DefBool(5024, true),
    DefInt(5025, 15),
    DefInt(5026, 15),
    DefFloat(5027, 0.001),
    DefFloat(5028, 0.5),
    DefFloat(28508, 2.0),
    DefFloat(28509, 2.0),
    DefBool(28510, false),
    DefVector(5029, 0, 0, 0),
    DefVector(5059, 1, 1, 1),
    DefBool(5060, false),
    DefFloat(5061, 1.0),
    DefFloat(5062, 0.0),
    DefInt(5063, 5),
    DefBool(5030, true),
    DefBool(5064, true),
    DefBool(5032, true),
    DefInt(5033, 1100),
    DefInt(5035, 0),
    DefBool(5076, true),
    DefInt(5077, 0),
    DefBool(5036, false),
    DefBool(5038, false),
    DefBool(5039, false),
    DefInt(5040, 0),
    DefInt(5065, 320),
    DefInt(5066, 240),
    DefSpecial(5041),
    DefSpecial(5042),
    DefInt(5043, 36),
    DefFloat(5044, 0.0),
    DefFloat(5045, 2.0 * MATH_PI),
    DefInt(5046, 19),
    DefFloat(5047, MATH_PI / 2.0),
    DefFloat(5048, -MATH_PI / 2.0),
    DefBool(5050, true),
    DefBool(5051, true),
    DefBool(5052, true),
    DefBool(5079, false),
    DefBool(5080, false),
    DefInt(5053, 0),
    DefFloat(5056, 1.0),
    DefInt(10022, 72),
    DefBool(5069, true),
    DefFloat(5071, 0.1),
    DefFloat(5078, 0.5),
    DefInt(5070, 0),
    DefInt(5072, 0),
    DefInt(5073, 2),
    DefBool(5074, true),
    DefBool(5082, false),
    DefBool(5075, true),
    DefBool(5200, true),
    DefBool(5201, true),
    DefBool(5606, false),
    DefBool(5211, false),
    DefBool(5212, false),
    DefBool(5202, false),
    DefInt(5203, 1106),
    DefInt(5205, 0),
    DefSpecial(5206),
    DefInt(5207, 1),
    DefInt(5208, 2),
    DefInt(5210, 1),
    DefBool(5401, true),
    DefBool(5301, false),
    DefFloat(5603, 1.0),
    DefBool(5604, true),
    DefBool(6023, false),
    DefBool(6024, true),
    DefFloat(5502, 128.0),
    DefBool(6013, true),
    DefBool(6012, true),
    DefBool(7002, true),
    DefInt(7000, 64),
    DefInt(7001, 64),
    DefInt(7003, 0),
    DefBool(7004, false),
    DefInt(7005, 0),
    DefInt(7006, 0),
    DefInt(7007, 0),
    DefInt(7008, 0),
    DefInt(6003, 0),
    DefInt(6005, 1),
    DefSpecial(RDATA_COLORPROFILE),
    DefSpecial(5204),
    DefSpecial(5702),
    DefBool(8000, false),
    DefBool(8018, false),
    DefInt(8001, 2),
    DefInt(8023, 1),
    DefInt(8002, 0),
    DefInt(8003, 0),
    DefInt(8004, 2),
    DefInt(8007, 0),
    DefInt(8005, 4),
    DefInt(8006, 0),
    DefBool(8013, false),
    DefVector(8014, 1, 0, 0),
    DefVector(8015, 0, 1, 0),
    DefBool(8009, false),
    DefBool(8011, false),
    DefBool(8010, false),
    DefBool(8012, false),
    DefInt(8017, 0),
    DefInt(8021, 1),
    DefInt(8022, 0),
    DefBool(8500, false),
    DefBool(8501, false),
    DefBool(8502, false),
    DefBool(9000, true),
    DefBool(9001, true),
    DefBool(9002, true),
    DefBool(9003, false),
    DefBool(9004, true),
    DefInt(10002, 1),
    DefSpecial(RDATA_NODELINKS),
    DefBool(10004, false),
    DefBool(10006, false),
    DefBool(10007, true),
    DefBool(10008, false),
    DefBool(10011, true),
    DefBool(10012, true),
    DefBool(10013, true),
    DefBool(10015, true),
    DefBool(10000, false),
    DefSpecial(10001),
};

// Supplies the values that do not fit a row's three numbers. ApplyContainerDefaults calls it when
// it reaches a DefSpecial row, so the entry lands at that row's place in the order. Each such row
// needs a case here.
void StoreSpecial(BaseContainer& bc, Int32 id) {
  switch (id) {
    case 5017:
    case 5018:
      // Both ids get a default-constructed time, stored under whichever id was passed in.
      bc.SetTime(id, BaseTime());
      break;
    case 5041:
    case 5042:
    case 5206:
      // An empty filename still creates the entry, which holds its place among the saved settings.
      bc.SetFilename(id, Filename());
      break;
    case 5204:
      // The sub-container starts without entries; storing it makes the id present from the start.
      bc.SetContainer(id, BaseContainer());
      break;
    case 5702: {
      // This one is not empty: it carries a single entry, 10024 with the value 353. It is filled
      // before being stored under 5702.
      BaseContainer sub;
      sub.SetInt32(10024, 353);
      bc.SetContainer(id, sub);
      break;
    }
    // The standard RGB profile. Without memory for it the entry stays nil and keeps its place.
    case RDATA_COLORPROFILE: {
      GeData profile = GeData::OfType(CUSTOMDATATYPE_COLORPROFILE);
      // The type asked for here must match the one given to OfType, because the static_cast does
      // no check of its own. A null pointer skips only the choice of profile.
      if (auto* data = static_cast<ColorProfileData*>(profile.GetValuePointer(CUSTOMDATATYPE_COLORPROFILE)))
        data->SetBuiltInProfile(COLORPROFILE_SRGB);
      // Stored outside the test above, so the entry exists in either case.
      bc.SetData(id, profile);
      break;
    }
    case RDATA_NODELINKS:
      // Only the type is given; no links are added to the list here.
      bc.SetData(id, GeData::OfType(CUSTOMDATATYPE_NODELINKLIST));
      break;
    case 10001:
      // A null link reserves the entry for 10001, the last row of the table.
      bc.SetLink(id, nullptr);
      break;
    // An id without a case stores nothing, so its row would leave no entry in the container.
    default:
      break;
  }
}

}  // namespace

// The RenderData constructor runs this on its own data container before any file is read, so a
// setting that a file does not bring can keep the value given here.
void FillRenderDataDefaults(BaseContainer& bc) {
  // The table's length is deduced from the array type, so rows can be added without keeping a
  // count. That works only while the array itself is passed and not a pointer to it.
  ApplyContainerDefaults(bc, kRenderDefaults, StoreSpecial);
}

}  // namespace scenedoc
