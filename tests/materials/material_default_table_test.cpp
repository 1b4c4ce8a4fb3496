// Every entry a new standard material puts into its container, against the listing written from
// the format's table (material_default_rows.inc): in the new node, in saved order, and in the
// material of a saved document loaded again.
#include <gtest/gtest.h>

#include <string>

#include "listed_values.h"
#include "material_fixture.h"

namespace mattest {
namespace {

using K = listed::Kind;

struct MaterialEntryRow {
  Int32 id;
  listed::Kind kind;
  double v[3];
  const char* text;
};

#include "material_default_rows.inc"

// The entries every material has come first (checked by the material defaults test).
constexpr Int32 kCommonEntries = 22;

// Empty when the container holds the row's value under its id.
std::string Mismatch(const MaterialEntryRow& row, const BaseContainer& c) {
  const Int32 at = c.FindIndex(row.id);
  return listed::Mismatch(row.kind, row.v, row.text, at < 0 ? nullptr : c.GetIndexData(at));
}

TEST(MaterialDefaultTable, NewMaterialHoldsEveryListedEntryInOrder) {
  MaterialPtr m = NewMaterial();
  const BaseContainer& c = m->GetDataContainer();
  Int32 position = kCommonEntries;
  for (const MaterialEntryRow& row : kMaterialEntryRows) {
    const std::string diff = Mismatch(row, c);
    EXPECT_TRUE(diff.empty()) << "id " << row.id << ": " << diff;
    EXPECT_EQ(c.GetIndexId(position), row.id) << "position " << position << " holds another id than listed";
    ++position;
  }
  // The reflectance entries follow the listed ones.
  EXPECT_EQ(c.GetIndexId(position), 32928);
}

TEST(MaterialDefaultTable, SavedMaterialReadsBackWithTheListedEntries) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  BaseMaterial* material = Material::Alloc();
  ASSERT_NE(material, nullptr);
  ASSERT_TRUE(doc->InsertMaterial(material, nullptr));
  DocumentPtr loaded(memfile::LoadScene(memfile::SaveCheckedScene(doc.get())));
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded->GetFirstMaterial(), nullptr);
  const BaseContainer& c = loaded->GetFirstMaterial()->GetDataContainer();
  for (const MaterialEntryRow& row : kMaterialEntryRows) {
    const std::string diff = Mismatch(row, c);
    EXPECT_TRUE(diff.empty()) << "id " << row.id << ": " << diff;
  }
}

}  // namespace
}  // namespace mattest
