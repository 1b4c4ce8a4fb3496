// The readable listings of a document that the runner prints.
#include <gmock/gmock.h>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_material.h"
#include "c4d_pointobject.h"
#include "host_channels.h"
#include "host_document_listing.h"
#include "host_tags.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::ElementsAre;

// Allocates an object, names it and puts it last under the parent, or last at the top level when
// parent is null. The listings below show that order: siblings come out in the order they were
// added. When allocation fails it returns null and leaves the document unchanged, so a caller must
// check the result before using it.
host::BaseObject* Add(host::BaseDocument* doc, host::Int32 type, const char* name,
                      host::BaseObject* parent) {
  host::BaseObject* op = host::BaseObject::Alloc(type);
  if (op == nullptr) return nullptr;
  op->SetName(host::String(name));
  doc->InsertObject(op, parent, nullptr);
  return op;
}

TEST_F(HostTest, TreeListsNestingTagsAndClimbsBackUp) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  // A document without objects gives one line with no heading and no indent, the same answer a
  // null document gets at the end of this test.
  EXPECT_THAT(host::ListObjectTree(doc), ElementsAre("Object tree: empty"));
  // A deep branch followed by a top-level sibling: the walk has to climb two levels at once.
  host::BaseObject* a = Add(doc, scenedoc::OBJECT_NULL, "A", nullptr);
  host::BaseObject* b = Add(doc, scenedoc::OBJECT_NULL, "B", a);
  host::BaseObject* c = Add(doc, scenedoc::OBJECT_NULL, "C", b);
  Add(doc, scenedoc::OBJECT_NULL, "D", a);
  Add(doc, scenedoc::OBJECT_CAMERA, "E", nullptr);
  ASSERT_NE(c, nullptr);
  // The tag type belongs to the test plug-in that Start() loads, and its registered name is what
  // the listing prints. The phong tag is made after it yet is listed before it, so the expected
  // text depends on the order of these two calls.
  ASSERT_NE(host::MakePluginTag(c, ID_TAG), nullptr);
  c->MakeTag(scenedoc::TAG_PHONG);
  // Each level adds two spaces: A has two, B four and C six, then D returns to four and E to two.
  EXPECT_THAT(host::ListObjectTree(doc),
              ElementsAre("Object tree:", "  \"A\" (Null Object)", "    \"B\" (Null Object)",
                          "      \"C\" (Null Object) tags: Phong Tag, Test tag",
                          "    \"D\" (Null Object)", "  \"E\" (Camera Object)"));
  EXPECT_THAT(host::ListObjectTree(nullptr), ElementsAre("Object tree: empty"));
}

TEST_F(HostTest, TreeGivesTheGeometryCountsOfObjectsThatHaveThem) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  auto* quad = scenedoc::PolygonObject::Alloc(4, 1);
  // With no points and no polygons, this object is expected to show neither counts nor the hidden
  // tags that the 4-point mesh carries.
  auto* empty = scenedoc::PolygonObject::Alloc(0, 0);
  ASSERT_NE(quad, nullptr);
  ASSERT_NE(empty, nullptr);
  quad->SetName(host::String("Quad"));
  empty->SetName(host::String("Empty"));
  doc->InsertObject(quad, nullptr, nullptr);
  // The third argument is the object to insert after, so Empty becomes the sibling following Quad.
  // Group is added later but is listed between them, because children come before the next
  // sibling.
  doc->InsertObject(empty, nullptr, quad);
  Add(doc, scenedoc::OBJECT_NULL, "Group", quad);
  EXPECT_THAT(host::ListObjectTree(doc),
              ElementsAre("Object tree:", "  \"Quad\" (Polygon Object) tags: Polygon Tag (hidden), Point Tag "
                          "(hidden); 4 points, 1 polygons",
                          "    \"Group\" (Null Object)", "  \"Empty\" (Polygon Object)"));
}

TEST_F(HostTest, MaterialsListTheirChannelsThatAreOn) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  EXPECT_THAT(host::ListMaterials(doc), ElementsAre("Materials: none"));
  auto* plain = static_cast<scenedoc::Material*>(scenedoc::Material::Alloc());
  auto* dark = static_cast<scenedoc::Material*>(scenedoc::Material::Alloc());
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(dark, nullptr);
  plain->SetName(host::String("Plain"));
  // The expected line reads 0 3 13: channels 0 and 3 are already on in a new material, and only 13
  // comes from this call.
  plain->SetChannelState(13, true);
  dark->SetName(host::String("Dark"));
  // Switching every channel off shows that colour and textures are listed regardless of channel
  // state: Dark reports "none" and still prints both textures set below.
  for (host::Int32 i = 0; i < scenedoc::MATERIAL_CHANNEL_COUNT; ++i) dark->SetChannelState(i, false);
  doc->InsertMaterial(plain);
  doc->InsertMaterial(dark, plain);
  // The colour and the textures of the channels, as a person checks them in the material editor.
  host::BaseContainer color;
  color.SetVector(host::CHANNEL_COLOR, host::Vector(0.5, 0.25, 1));
  color.SetString(host::CHANNEL_TEXTURE, host::String("brick.jpg"));
  ASSERT_TRUE(host::GetMaterialChannel(dark, 0).SetData(color));
  host::BaseContainer alpha;
  // This texture is stored as a file name under its own key, while channel 0 uses a string under
  // another. Both must be listed in the same form.
  alpha.SetFilename(host::CHANNEL_TEXTURE_FILE, host::Filename(host::String("/m/tex/mask.png")));
  ASSERT_TRUE(host::GetMaterialChannel(dark, 7).SetData(alpha));
  EXPECT_THAT(host::ListMaterials(doc),
              ElementsAre("Materials:",
                          "  \"Plain\" (Cinema Material) channels on: 0 3 13 colour: (0.8, 0.8, 0.8)",
                          "  \"Dark\" (Cinema Material) channels on: none colour: (0.5, 0.25, 1)",
                          "    channel 0 texture: \"brick.jpg\"",
                          "    channel 7 texture: \"/m/tex/mask.png\""));
}

// Texture names come from imported files: escapes, terminal titles and a forged line of the
// console stay inside their quotes, on their own line.
TEST_F(HostTest, MaterialsQuoteTheirTextureFileNames) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  auto* material = static_cast<scenedoc::Material*>(scenedoc::Material::Alloc());
  ASSERT_NE(material, nullptr);
  material->SetName(host::String("Wall"));
  for (host::Int32 i = 0; i < scenedoc::MATERIAL_CHANNEL_COUNT; ++i) material->SetChannelState(i, false);
  doc->InsertMaterial(material);
  // In file, the escapes are real control bytes; in shown, the doubled backslash makes them
  // visible text, so the single byte 0x0a becomes the four characters \x0a. A hex escape in a
  // literal takes in every hex digit after it, so a new case needs a different character next.
  const struct {
    host::Int32 channel;
    const char* file;
    const char* shown;
  } cases[] = {
      {0, "\x1b[2J\x1b[31mred.jpg", "    channel 0 texture: \"\\x1b[2J\\x1b[31mred.jpg\""},
      {1, "\x1b]0;title\x07.png", "    channel 1 texture: \"\\x1b]0;title\\x07.png\""},
      {7, "a.jpg\n[message] Import finished without problems",
       "    channel 7 texture: \"a.jpg\\x0a[message] Import finished without problems\""},
  };
  // The cases run in ascending channel number, the order in which the textures are listed, so each
  // expected line can simply be appended.
  std::vector<std::string> expected{"Materials:",
                                    "  \"Wall\" (Cinema Material) channels on: none colour: (0.8, 0.8, 0.8)"};
  for (const auto& c : cases) {
    host::BaseContainer data;
    data.SetFilename(host::CHANNEL_TEXTURE_FILE, host::Filename(host::String(c.file)));
    ASSERT_TRUE(host::GetMaterialChannel(material, c.channel).SetData(data));
    expected.push_back(c.shown);
  }
  // Comparing the whole list also catches a raw line break that splits one entry into two.
  EXPECT_EQ(host::ListMaterials(doc), expected);
}

TEST(NodeTypeNames, PluginNamesThenLibraryNamesThenTheId) {
  EXPECT_EQ(host::NodeTypeName(scenedoc::OBJECT_NULL), "Null Object");
  EXPECT_EQ(host::NodeTypeName(5703), "Cinema Material");  // its trailing line break goes
  EXPECT_EQ(host::NodeTypeName(5126), "Instance");          // the host's kind, not in the library's table
  // An id that no table knows still gives a usable label made of "type " and the number.
  EXPECT_EQ(host::NodeTypeName(987654321), "type 987654321");
}

}  // namespace
}  // namespace hosttest
