// A document whose settings chunk closes before all its values: loading refuses the file.
#include <gtest/gtest.h>

#include "document_fixture.h"

namespace doctest {
namespace {


// The file with the settings chunk's items from its direct child number keep on removed, so the
// chunk ends right after the first keep values; the rest of the file stays as written.
Bytes SettingsCutAfter(const Bytes& file, int keep) {
  const std::vector<Item> items = Items(file);
  const int start = FindChunk(items, CHUNK_DOCUMENT, kInDocument);
  const int end = start >= 0 ? ChunkEnd(items, start) : -1;
  if (end < 0) return Bytes();
  int seen = 0;
  for (int i = start + 1; i < end; ++i) {
    if (items[i].chunkPath != kInSettings) continue;
    if (seen++ < keep) continue;
    Bytes out(file.begin(), file.begin() + std::ptrdiff_t(items[i].offset));
    out.insert(out.end(), file.begin() + std::ptrdiff_t(items[end].offset), file.end());
    return out;
  }
  return Bytes();
}

int SettingsChildCount(const Bytes& file) {
  int count = 0;
  for (const Item& item : Items(file)) {
    if (item.chunkPath == kInSettings && item.tag != 2) ++count;  // the closing end is no value
  }
  return count;
}

TEST_F(DocumentTest, SettingsChunkCutShortFailsTheLoad) {
  DocPtr doc(NewSceneDocument());
  ASSERT_NE(doc.get(), nullptr);
  const Bytes file = Save(doc.get());
  {
    DocPtr intact(Load(file));
    ASSERT_NE(intact.get(), nullptr);
  }
  const int children = SettingsChildCount(file);
  ASSERT_GT(children, 4);
  const struct {
    const char* what;
    int keep;
  } cases[] = {
      {"empty chunk", 0},
      {"time and one value", 2},
      {"half the values", children / 2},
      {"all but the last value", children - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes cut = SettingsCutAfter(file, c.keep);
    ASSERT_FALSE(cut.empty());
    ASSERT_LT(cut.size(), file.size());
    DocPtr loaded(Load(cut));
    EXPECT_EQ(loaded.get(), nullptr);
  }
}

}  // namespace
}  // namespace doctest
