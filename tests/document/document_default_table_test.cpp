// A new document's containers and settings against the listings written from the format's tables
// (document_default_rows.inc, document_settings_rows.inc): the data container in the new node and
// as a saved file reads it back, the view defaults of container 0, and every value of the saved
// settings chunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// Kinds of the settings chunk's values: a time (numerator, denominator), Int32, bool, an empty
// file name, an empty container, a vector, a node chunk of the id, a real; Any has no start value.
enum class SettingsKind { Time, Int, Bool, Name, Empty, Vec, Chunk, Real, Any };
using S = SettingsKind;

struct SettingsValueRow {
  int number;  // as the table counts, from 1
  SettingsKind kind;
  double v[3];
};

#include "document_settings_rows.inc"

// Empty when the item is the row's value; else the value found.
std::string SettingsMismatch(const SettingsValueRow& row, const Bytes& file, const std::vector<Item>& items,
                             int at) {
  const Item& item = items[std::size_t(at)];
  const int tags[] = {22, 15, 21, 131, 1, 23, 1, 19, -1};
  const int tag = tags[int(row.kind)];
  if (tag < 0) return std::string();
  if (item.tag != tag) return "tag " + std::to_string(item.tag) + " where " + std::to_string(tag) + " is listed";
  auto real = [&](int k) {
    const std::uint64_t bits = std::uint64_t(hfbytes::LoadBE(file, item.offset + 1 + 8 * std::size_t(k), 8));
    Float64 v = 0.0;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
  };
  switch (row.kind) {
    case S::Time:
      if (real(0) == row.v[0] && real(1) == row.v[1]) return std::string();
      return "time " + listed::Number(real(0)) + "/" + listed::Number(real(1));
    case S::Int:
    case S::Name:  // an empty name is a text of byte count 0
      if (Int32At(file, item) == Int32(row.v[0])) return std::string();
      return "Int32 " + std::to_string(Int32At(file, item));
    case S::Bool:
      if (file[item.offset + 1] == row.v[0]) return std::string();
      return "bool byte " + std::to_string(file[item.offset + 1]);
    case S::Empty:
      if (item.chunkId == 132 && ChunkEnd(items, at) == at + 2) return std::string();
      return "a container chunk " + std::to_string(item.chunkId) + " holding " +
             std::to_string(ChunkEnd(items, at) - at - 1) + " items";
    case S::Vec:
      if (real(0) == row.v[0] && real(1) == row.v[1] && real(2) == row.v[2]) return std::string();
      return "vector " + listed::Triple(real(0), real(1), real(2));
    case S::Chunk:
      if (item.chunkId == Int32(row.v[0])) return std::string();
      return "chunk " + std::to_string(item.chunkId);
    case S::Real:
      if (real(0) == row.v[0]) return std::string();
      return "real " + listed::Number(real(0));
    case S::Any:
      break;
  }
  return std::string();
}

std::string SettingsListed(const SettingsValueRow& row) {
  switch (row.kind) {
    case S::Time:
      return "time " + listed::Number(row.v[0]) + "/" + listed::Number(row.v[1]);
    case S::Int:
      return "Int32 " + listed::Number(row.v[0]);
    case S::Bool:
      return row.v[0] != 0.0 ? "bool true" : "bool false";
    case S::Name:
      return "an empty file name";
    case S::Empty:
      return "an empty container";
    case S::Vec:
      return "vector " + listed::Triple(row.v[0], row.v[1], row.v[2]);
    case S::Chunk:
      return "chunk " + listed::Number(row.v[0]);
    case S::Real:
      return "real " + listed::Number(row.v[0]);
    case S::Any:
      break;
  }
  return "any value";
}

TEST_F(DocumentTest, SavedSettingsChunkHoldsEveryListedValue) {
  DocPtr doc(NewSceneDocument());
  ASSERT_NE(doc.get(), nullptr);
  const Bytes file = Save(doc.get());
  const std::vector<Item> items = Items(file);
  // The values lying directly in the settings chunk, in file order.
  std::vector<int> values;
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[std::size_t(i)].chunkPath == kInSettings && items[std::size_t(i)].tag != 2) values.push_back(i);
  }
  ASSERT_EQ(values.size(), sizeof(kSettingsValueRows) / sizeof(kSettingsValueRows[0]));
  for (const SettingsValueRow& row : kSettingsValueRows) {
    const std::string diff = SettingsMismatch(row, file, items, values[std::size_t(row.number - 1)]);
    EXPECT_TRUE(diff.empty()) << "settings value " << row.number << ": listed " << SettingsListed(row) << ", built "
                              << diff;
  }
}

}  // namespace
}  // namespace doctest
