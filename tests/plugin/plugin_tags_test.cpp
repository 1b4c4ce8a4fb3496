// The settings tag and the marker tags on objects of the scene document library.
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Tag_NoSort.h"
#include "VEMRO_import_c4d_Tag_Vemro.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_resources.h"
#include "host_tags.h"
#include "plugin_fixture.h"
#include "test_temp_folder.h"

namespace plugintest {
namespace {

using host::BaseContainer;
using host::BaseObject;
using host::BaseTag;
using host::Int32;
using host::String;

// The tests check how import settings travel between cParameters and the settings tag's container,
// and what the marker tags hold. The fixture starts the plug-in and owns one null object, on which
// each test makes its tags through the host. Writing and reading are checked against raw container
// ids as well as against each other, so an error made the same way in both directions still shows.
constexpr Int32 kNullObject = 5140;

class TagTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    Start();
    object_ = BaseObject::Alloc(kNullObject);
  }
  void TearDown() override {
    // The object is released before the base fixture is torn down, the reverse of the order in
    // SetUp. The null check covers a setup that ended without an object.
    if (object_ != nullptr) BaseObject::Free(object_);
    PluginTest::TearDown();
  }
  BaseTag* Make(Int32 id) { return host::MakePluginTag(object_, id); }
  // The cast is unchecked, so it fits only tags whose node data really derives from TagData.
  static host::TagData* Payload(BaseTag* tag) { return static_cast<host::TagData*>(tag->GetNodeData()); }

  BaseObject* object_ = nullptr;
};

TEST_F(TagTest, FreshSettingsTagReadsAsTheRecordDefaults) {
  BaseTag* tag = Make(vemro::ID_SETTINGS_TAG);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(object_->GetTag(vemro::ID_SETTINGS_TAG), tag);
  const BaseContainer& bc = *tag->GetDataInstance();
  // A choice is stored as a base id plus its index: unit 2 is 30580 + 2, material target 0 is
  // 30290 + 0 and projection 6 is 30390 + 6.
  EXPECT_EQ(bc.GetInt32(30511), 30582);
  EXPECT_EQ(bc.GetInt32(30208), 30290);
  EXPECT_EQ(bc.GetInt32(30302), 30396);
  EXPECT_EQ(bc.FindIndex(30211), -1);  // left unset: the read fall-back applies
  EXPECT_EQ(bc.FindIndex(30102), -1);

  cParameters read;
  // These values differ from the defaults, so the matches below prove that the read overwrote
  // them, even for entries the tag leaves unset.
  read.unitIndex = 9;
  read.materialTarget = 4;
  read.textureProjection = 1;
  read.nameSeparator = String("/");
  read.textureFolder = host::Filename(String("elsewhere"));
  read.phongAngle = 0;
  read.untriangulateAngle = 0;
  ASSERT_TRUE(ReadSettingsFromTag(tag, read));
  EXPECT_EQ(read.unitIndex, 2);
  EXPECT_EQ(read.materialTarget, 0);
  EXPECT_EQ(read.textureProjection, 6);
  EXPECT_EQ(Utf8(read.nameSeparator), "::");
  EXPECT_EQ(Utf8(read.textureFolder.GetString()), "tex");
  // Angles are in radians: this is 30 degrees, and the untriangulate angle below is 0.1 degrees.
  EXPECT_DOUBLE_EQ(read.phongAngle, 0.5235987755982988);
  EXPECT_DOUBLE_EQ(read.untriangulateAngle, 0.0017453292519943296);
  EXPECT_TRUE(read.separatorSpaces);
}

TEST_F(TagTest, WrittenSettingsReadBackAndKeepTheFileFacts) {
  BaseTag* tag = Make(vemro::ID_SETTINGS_TAG);
  ASSERT_NE(tag, nullptr);
  cParameters s;
  // The path is built in the platform's form because the tag stores folder and file name
  // separately, and the folder is compared as text below.
  s.fileName = host::Filename(String(vemrotest::NativePath("/models/house/house.VEMRO").c_str()));
  s.unitIndex = 9;
  s.materialTarget = 1;
  s.textureProjection = 0;
  s.groupByElement = true;
  s.nameSeparator = String(" | ");
  s.separatorSpaces = false;
  s.scale = 0.01;
  s.centerAtOrigin = true;
  s.center = host::Vector(1.5, -2.0, 3.25);
  ASSERT_TRUE(WriteSettingsToTag(tag, s, nullptr));

  const BaseContainer& bc = *tag->GetDataInstance();
  EXPECT_EQ(bc.GetInt32(30511), 30589);
  EXPECT_EQ(bc.GetInt32(30208), 30291);
  EXPECT_EQ(bc.GetInt32(30302), 30390);
  EXPECT_EQ(Utf8(bc.GetString(30104)), vemrotest::NativePath("/models/house"));
  EXPECT_EQ(Utf8(bc.GetString(30106)), "house.VEMRO");
  // The centre takes three consecutive ids, 30705 to 30707 for x, y and z, so this is y; 30704
  // holds the flag for centring.
  EXPECT_DOUBLE_EQ(bc.GetFloat(30706), -2.0);
  EXPECT_TRUE(bc.GetBool(30704));

  cParameters read;
  ASSERT_TRUE(ReadSettingsFromTag(tag, read));
  EXPECT_EQ(read.unitIndex, 9);
  EXPECT_EQ(read.materialTarget, 1);
  EXPECT_EQ(read.textureProjection, 0);
  EXPECT_TRUE(read.groupByElement);
  EXPECT_EQ(Utf8(read.nameSeparator), " | ");
  EXPECT_FALSE(read.separatorSpaces);
  EXPECT_DOUBLE_EQ(read.scale, 0.01);
  EXPECT_TRUE(read.centerAtOrigin);
  EXPECT_DOUBLE_EQ(read.center.x, 1.5);
  EXPECT_DOUBLE_EQ(read.center.z, 3.25);
  // The file facts are not settings.
  EXPECT_FALSE(read.fileName.Content());
}

// A tag of another version may hold a choice the settings dialog does not offer: its default is
// taken, with one console line each.
TEST_F(TagTest, StoredChoicesOutsideTheComboBoxesReadAsTheirDefaults) {
  BaseTag* tag = Make(vemro::ID_SETTINGS_TAG);
  ASSERT_NE(tag, nullptr);
  BaseContainer& bc = *tag->GetDataInstance();
  // Each stored id lies outside its range once the base is taken off: 30292 - 30290 gives 2 where
  // 1 is the highest, 30380 - 30390 gives -10, and 30590 - 30580 gives 10 where 9 is the highest.
  bc.SetInt32(30208, 30292);  // material target 2
  bc.SetInt32(30302, 30380);  // projection -10
  bc.SetInt32(30511, 30590);  // unit 10
  cParameters read;
  // The starting values are valid but not the defaults, so a read that merely kept the caller's
  // value for a bad choice would fail here.
  read.materialTarget = 1;
  read.textureProjection = 0;
  read.unitIndex = 9;
  // Remembers how much the start has already printed, so that just the lines of this read are
  // compared.
  const size_t before = Console().size();
  ASSERT_TRUE(ReadSettingsFromTag(tag, read));
  EXPECT_EQ(read.materialTarget, 0);
  EXPECT_EQ(read.textureProjection, 6);
  EXPECT_EQ(read.unitIndex, 2);
  const std::vector<std::string> console = Console();
  // The whole remainder is compared, which fixes the order of the warnings and rules out extra
  // lines. They name a setting number such as 12107, not the container id 30208.
  EXPECT_EQ(std::vector<std::string>(console.begin() + static_cast<std::ptrdiff_t>(before), console.end()),
            (std::vector<std::string>{
                           "Warning: Stored setting 12107 was 2, not one of 0 to 1; the default 0 is used",
                           "Warning: Stored setting 12206 was -10, not one of 0 to 6; the default 6 is used",
                           "Warning: Stored setting 12409 was 10, not one of 0 to 9; the default 2 is used"}));
}

TEST_F(TagTest, UncentredImportStoresAZeroCentre) {
  BaseTag* tag = Make(vemro::ID_SETTINGS_TAG);
  ASSERT_NE(tag, nullptr);
  // Leaves an old centre and flag in the tag; a write that skipped them for an uncentred import
  // would let them survive.
  tag->GetDataInstance()->SetFloat(30705, 9.0);
  tag->GetDataInstance()->SetBool(30704, true);
  ASSERT_TRUE(WriteSettingsToTag(tag, cParameters(), nullptr));
  // The fall-back of -1.0 tells a missing entry from a stored zero, so the write has to store the
  // zeros explicitly.
  for (Int32 id : {30705, 30706, 30707}) EXPECT_EQ(tag->GetDataInstance()->GetFloat(id, -1.0), 0.0);
  EXPECT_FALSE(tag->GetDataInstance()->GetBool(30704, true));
  EXPECT_FALSE(WriteSettingsToTag(nullptr, cParameters(), nullptr));
  cParameters untouched;
  untouched.unitIndex = 5;
  // A null tag makes the read fail and leaves the caller's settings as they were.
  EXPECT_FALSE(ReadSettingsFromTag(nullptr, untouched));
  EXPECT_EQ(untouched.unitIndex, 5);
}

TEST_F(TagTest, SettingsTagDescriptionIsReadOnlyAndNamesTheVersion) {
  BaseTag* tag = Make(vemro::ID_SETTINGS_TAG);
  ASSERT_NE(tag, nullptr);
  host::PluginScope scope(Plugin());
  host::Description description;
  Int32 flags = 0;
  ASSERT_TRUE(Payload(tag)->GetDDescription(tag, &description, flags, host::DescriptionRequest()));
  // The flags start at 0, so the loaded bit can only come from the call.
  EXPECT_NE(flags & host::DESCFLAGS_DESC_LOADED, 0);
  BaseContainer entry;
  ASSERT_TRUE(description.GetParameter(30002, &entry));
  EXPECT_EQ(Utf8(entry.GetString(host::DESC_NAME)), "Vemro importer for Cinema4D v2.62");
  ASSERT_TRUE(description.GetParameter(30003, &entry));
  EXPECT_TRUE(entry.GetString(host::DESC_NAME).Content());
  for (Int32 id : {30202, 30507, 30705})
    EXPECT_FALSE(Payload(tag)->GetDEnabling(tag, id, host::GeData(), 0)) << id;
}

TEST_F(TagTest, MarkerTags) {
  BaseTag* noSort = Make(vemro::ID_NOSORT_TAG);
  BaseTag* noUpdate = Make(vemro::ID_NOUPDATE_TAG);
  BaseTag* newNull = Make(vemro::ID_NEWNULL_TAG);
  ASSERT_NE(noSort, nullptr);
  ASSERT_NE(noUpdate, nullptr);
  ASSERT_NE(newNull, nullptr);
  EXPECT_TRUE(noSort->GetDataInstance()->GetBool(NOSORT_ENABLED));
  // A null first entry means that the container is empty: these two tags mark an object by their
  // presence alone, while the no-sort tag also carries a switch.
  EXPECT_EQ(noUpdate->GetDataInstance()->GetIndexData(0), nullptr);
  EXPECT_EQ(newNull->GetDataInstance()->GetIndexData(0), nullptr);
  // All three tags sit on the same object, and each must still be found by its own type. Executing
  // them has to succeed without a document.
  for (BaseTag* t : {noSort, noUpdate, newNull}) {
    EXPECT_EQ(Payload(t)->ExecuteTag(t, nullptr, object_), 0);
    EXPECT_EQ(object_->GetTag(t->GetType()), t);
  }

  host::PluginScope scope(Plugin());
  host::Description description;
  Int32 flags = 0;
  ASSERT_TRUE(Payload(noSort)->GetDDescription(noSort, &description, flags, host::DescriptionRequest()));
  EXPECT_NE(flags & host::DESCFLAGS_DESC_LOADED, 0);
  EXPECT_TRUE(description.HasParameter(NOSORT_ENABLED));
}

TEST_F(TagTest, TagsOfUnknownKindsAreNotMade) {
  // This id is registered, but as a command, so being known to the host is not enough; the next id
  // is not registered at all.
  EXPECT_EQ(Make(vemro::ID_IMPORT_COMMAND), nullptr);
  EXPECT_EQ(Make(1234567), nullptr);
  EXPECT_EQ(host::MakePluginTag(nullptr, vemro::ID_SETTINGS_TAG), nullptr);
  // A refused request must not leave a partly made tag on the object.
  EXPECT_EQ(object_->GetFirstTag(), nullptr);
}

}  // namespace
}  // namespace plugintest
