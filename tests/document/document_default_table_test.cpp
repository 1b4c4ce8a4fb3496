// A new document's containers against the listing written from the format's tables
// (document_default_rows.inc): the data container in the new node and as a saved file reads it
// back, and the view defaults of container 0.
#include <gtest/gtest.h>

#include <string>

#include "c4d_unitscale.h"
#include "document_fixture.h"
#include "listed_values.h"

namespace doctest {
namespace {

// Kinds of the listing: container kinds, and a unit scale (custom data 200000275).
enum class DocumentEntryKind { Bool, Int, Real, Vec, Scale };
using K = DocumentEntryKind;

listed::Kind ContainerKind(K kind) {
  switch (kind) {
    case K::Bool:
      return listed::Kind::Bool;
    case K::Int:
      return listed::Kind::Int;
    case K::Real:
      return listed::Kind::Real;
    default:
      return listed::Kind::Vec;
  }
}

struct DocumentEntryRow {
  Int32 id;
  K kind;
  double v[3];
};

#include "document_default_rows.inc"

// Empty when the value at the container's index is the row's entry; else what differs.
std::string Mismatch(const DocumentEntryRow& row, const BaseContainer& c, Int32 index) {
  if (c.GetIndexId(index) != row.id)
    return "position " + std::to_string(index) + " holds id " + std::to_string(c.GetIndexId(index));
  const GeData* built = c.GetIndexData(index);
  if (row.kind != K::Scale) return listed::Mismatch(ContainerKind(row.kind), row.v, nullptr, built);
  const auto* scale = static_cast<const UnitScaleData*>(built->GetValuePointer(CUSTOMDATATYPE_UNITSCALE));
  Float value = 0.0;
  Int32 unit = 0;
  if (scale && scale->Get(value, unit) && value == row.v[0] && unit == Int32(row.v[1])) return std::string();
  const std::string listedText = "unit scale " + listed::Number(row.v[0]) + " unit " + listed::Number(row.v[1]);
  if (!scale) return "listed " + listedText + ", built " + listed::Describe(built);
  return "listed " + listedText + ", built unit scale " + listed::Number(value) + " unit " + std::to_string(unit);
}

void ExpectRows(const char* where, const DocumentEntryRow* rows, Int32 count, const BaseContainer& c) {
  for (Int32 i = 0; i < count; ++i) {
    const std::string diff = Mismatch(rows[i], c, i);
    EXPECT_TRUE(diff.empty()) << where << ", id " << rows[i].id << ": " << diff;
  }
}

template <std::size_t N>
Int32 Count(const DocumentEntryRow (&)[N]) {
  return Int32(N);
}

TEST_F(DocumentTest, NewDocumentContainersHoldTheListedEntries) {
  DocPtr doc(NewSceneDocument());
  ASSERT_NE(doc.get(), nullptr);
  const BaseContainer& data = doc->GetDataContainer();
  const Int32 n = Count(kDataContainerRows);
  ExpectRows("data container", kDataContainerRows, n, data);
  // The creation entries follow, and nothing else.
  EXPECT_EQ(data.GetIndexId(n), DOCUMENT_CREATION_TIME);
  EXPECT_EQ(data.GetIndexId(n + 1), DOCUMENT_CREATOR);
  EXPECT_EQ(data.GetIndexId(n + 2), DOCUMENT_CREATOR_ID);
  EXPECT_EQ(data.GetIndexId(n + 3), -1);

  const BaseContainer* view = doc->GetDocumentContainer(0);
  ASSERT_NE(view, nullptr);
  const Int32 m = Count(kViewContainerRows);
  ExpectRows("container 0", kViewContainerRows, m, *view);
  EXPECT_EQ(view->GetIndexId(m), -1) << "container 0 holds more than its listed entries";
}

TEST_F(DocumentTest, SavedDocumentReadsBackTheListedDataContainer) {
  DocPtr doc(NewSceneDocument());
  ASSERT_NE(doc.get(), nullptr);
  DocPtr loaded(Load(Save(doc.get())));
  ASSERT_NE(loaded.get(), nullptr);
  const BaseContainer& data = loaded->GetDataContainer();
  const Int32 n = Count(kDataContainerRows);
  ExpectRows("read back", kDataContainerRows, n, data);
  // Then the creation entries and the saving ones.
  const Int32 recorded[] = {DOCUMENT_CREATION_TIME, DOCUMENT_CREATOR, DOCUMENT_CREATOR_ID,
                            DOCUMENT_SAVE_TIME,     DOCUMENT_SAVER,   DOCUMENT_SAVER_ID};
  for (Int32 i = 0; i < 6; ++i) EXPECT_EQ(data.GetIndexId(n + i), recorded[i]) << "position " << n + i;
  EXPECT_EQ(data.GetIndexId(n + 6), -1);
}

}  // namespace
}  // namespace doctest
