// Containers and values in files: the written chunk form, the accepted read forms, every value
// kind through a round trip, and foreign custom data carried as raw bytes.
#include <cstring>

#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_memory.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// Checks how containers and their values are stored, read and rejected. Entries pass from a
// BaseContainer through WriteContainer into a chunk of id, type and payload items, and back
// through ReadContainer, which either empties the target first or merges into it. EveryKind
// supplies the sample for the round trip and for the cut and damaged files, with SampleUuid as its
// fixed id of bytes A0 to AF. Other tests use hand-made bytes for the compact form, for single
// GeData values and for custom data of a type the library does not know, which is kept as a raw
// chunk.
Uuid SampleUuid() {
  Uuid id;
  for (int i = 0; i < Uuid::SIZE; ++i) id.GetBytes()[i] = UChar(0xA0 + i);
  return id;
}

TEST(HyperFileContainer, VoidEntriesAreLeftOutOfTheWrittenChunk) {
  BaseContainer bc(77);
  bc.SetInt32(1, 5);
  // Any pointer will do here. The chunk carries no entry count, only the end byte 02, so leaving
  // this entry out needs no correction elsewhere.
  bc.SetVoid(2, &bc);
  bc.SetString(3, String("x"));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteContainer(bc)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("01 00000084 00000001  0F 0000004D"
                                         "  0F 00000001 0F 0000000F 0F 00000005"
                                         "  0F 00000003 0F 00000082 82 00000002 0078  02"),
                                 items));
}

TEST(HyperFileContainer, ValueTypeTagsAndPayloadBytes) {
  GeData uuid;
  uuid.SetUuid(SampleUuid());
  const struct {
    const char* name;
    GeData value;
    const char* bytes;
  } cases[] = {
      {"Int32 7", GeData(Int32(7)), "0F 0000000F 0F 00000007"},
      {"nil", GeData(), "0F 00000000"},
      {"void pointer: the pointer is not written", GeData(VoidPointer(&uuid)), "0F 0000000E"},
      {"Int64 uses value tag 17", GeData(Int64(-1)), "0F 0000001A 11 FFFFFFFFFFFFFFFF"},
      {"Uuid: tag, then its own form so it reads back", uuid,
       "0F 00000100 0C 01 80 00000010 A0A1A2A3A4A5A6A7A8A9AAABACADAEAF"},
      {"tag no kind knows: written as nil", GeData::OfType(77), "0F 00000000"},
  };
  // Each value is an Int32 item with the type, followed by its payload. For nil and the void
  // pointer the type is the whole value, so a reader must not expect an item after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.bytes), WriteItems([&](HyperFile& hf) { c.value.Write(&hf); })));
  }
}

// A container holding one value of every kind that has a file form.
BaseContainer EveryKind() {
  BaseContainer inner(5);
  inner.SetFloat(1, -0.5);
  BaseContainer bc(1000);
  bc.SetInt32(1, -7);
  bc.SetFloat(2, 0.1);
  // 1 << 40 needs more than 32 bits, so a path that narrowed the value to Int32 would lose it.
  bc.SetInt64(3, Int64(1) << 40);
  bc.SetTime(4, BaseTime::FromFraction(7, 30));
  bc.SetVector(5, Vector(1, -2, 3.25));
  bc.SetMatrix(6, Matrix(Vector(1, 2, 3), Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 2)));
  bc.SetString(7, String("text \xC3\xA9", STRING_ENCODING_UTF8));
  bc.SetFilename(8, Filename("dir/file.c4d"));
  bc.SetContainer(9, inner);
  // The data starts with a zero byte, so the length 4 has to be given explicitly. The array ends
  // with this function while the container lives on, so the tests rely on the value holding its
  // own copy.
  const char raw[] = "\x00\x01\x02\xFF";
  bc.SetData(10, GeData(Memory{4, const_cast<char*>(raw)}));
  GeData id;
  id.SetUuid(SampleUuid());
  bc.SetData(11, id);
  // A nil entry is written and comes back, unlike the void pointer entry after it, which the
  // writer leaves out.
  bc.SetData(12, GeData());
  bc.SetData(13, GeData::OfType(GeDataType::VoidPointer));
  return bc;
}

TEST(HyperFileContainer, EveryValueKindRoundTrips) {
  const BaseContainer bc = EveryKind();
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteContainer(bc)); });
  auto r = ReadItems(items);
  BaseContainer back;
  ASSERT_TRUE(r->hf.ReadContainer(back, true));
  EXPECT_EQ(r->hf.GetError(), 0);
  EXPECT_EQ(r->hf.GetPosition(), Int64(r->bytes().size()));
  EXPECT_EQ(back.GetId(), 1000);
  // Stops at 10 because the last three entries need their own checks: the Uuid does not compare
  // equal as a value, 12 is nil and 13 must be missing.
  for (Int32 id = 1; id <= 10; ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(back.GetData(id) == bc.GetData(id));
  }
  // Memory values compare their bytes: the copy must hold the same four bytes.
  EXPECT_EQ(std::memcmp(back.GetData(10).GetMemory().bytes, "\x00\x01\x02\xFF", 4), 0);
  // Ids are unequal even to themselves by the value rules; compare the bytes.
  const Uuid* u = static_cast<const Uuid*>(back.GetData(11).GetValuePointer(GeDataType::Uuid));
  // Must stop the test on null, since the next line dereferences the pointer.
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(*u == SampleUuid());
  EXPECT_EQ(back.GetData(12).GetType(), GeDataType::Nil);
  EXPECT_EQ(back.FindIndex(13), -1);  // the void pointer was never stored
  // Written again, the result is the same file.
  EXPECT_TRUE(hfbytes::SameBytes(items, WriteItems([&](HyperFile& hf) { hf.WriteContainer(back); })));
}

TEST(HyperFileContainer, LevelZeroChunkIsAnEmptyContainerOfNineBytes) {
  // Nine bytes are the tag, the chunk id and the level, 1 + 4 + 4, with no end byte. The Bool item
  // behind them must stay unread, which the position 13 + 9 confirms after the 13-byte file
  // header.
  auto r = ReadItems(FromHex("01 00000084 00000000  15 01"));
  BaseContainer bc(3);
  bc.SetInt32(1, 1);
  ASSERT_TRUE(r->hf.ReadContainer(bc, true));
  EXPECT_EQ(bc.GetIndexData(0), nullptr);
  EXPECT_EQ(r->hf.GetPosition(), 13 + 9);
  // Differs from a good container chunk only in its id, 85 instead of 84, so the id alone must
  // cause the format error.
  auto wrongId = ReadItems(FromHex("01 00000085 00000001 0F 00000000 02"));
  EXPECT_FALSE(wrongId->hf.ReadContainer(bc, true));
  EXPECT_EQ(wrongId->hf.GetError(), HYPERFILE_ERROR_FORMAT);
}

TEST(HyperFileContainer, FlushReplacesEverythingMergeReplacesInPlace) {
  BaseContainer stored(1);
  stored.SetInt32(5, 50);
  stored.SetInt32(6, 60);
  const Bytes items = WriteItems([&](HyperFile& hf) { hf.WriteContainer(stored); });

  BaseContainer merged(9);
  // Id 4 is missing from the file and id 6 exists there with another type. A merge must keep the
  // first, replace the second in its slot and append 5, giving the order 4, 6, 5.
  merged.SetInt32(4, 40);
  merged.SetString(6, String("old"));
  auto r = ReadItems(items);
  ASSERT_TRUE(r->hf.ReadContainer(merged, false));
  EXPECT_EQ(merged.GetIndexId(0), 4);
  EXPECT_EQ(merged.GetIndexId(1), 6);  // replaced where it stood
  EXPECT_EQ(merged.GetInt32(6), 60);
  EXPECT_EQ(merged.GetIndexId(2), 5);
  // Even a merge takes over the container id from the file; the old id 9 is lost.
  EXPECT_EQ(merged.GetId(), 1);

  BaseContainer flushed(9);
  flushed.SetInt32(4, 40);
  auto f = ReadItems(items);
  ASSERT_TRUE(f->hf.ReadContainer(flushed, true));
  EXPECT_EQ(flushed.FindIndex(4), -1);
  EXPECT_EQ(flushed.GetInt32(5), 50);
}

TEST(HyperFileContainer, CompactFormIsRead) {
  // An entry here is a four-byte id, one type byte and then the value as an ordinary item, so
  // 00000001 0F 0F 00000005 is id 1, type Int32, value 5. Id FFFFFFFF with byte 03 closes a
  // container, the nested one included.
  const Bytes items = FromHex(
      "84 00000000 0F 00000009"
      "  00000001 0F 0F 00000005"
      "  00000002 82 82 00000002 0079"
      "  00000003 84 84 00000000 0F 00000004  00000001 13 13 3FF0000000000000  FFFFFFFF 03"
      "  00000004 80 80 00000001 AB"
      "  FFFFFFFF 03");
  auto r = ReadItems(items);
  BaseContainer bc;
  ASSERT_TRUE(r->hf.ReadContainer(bc, true));
  EXPECT_EQ(bc.GetId(), 9);
  EXPECT_EQ(bc.GetInt32(1), 5);
  EXPECT_TRUE(bc.GetString(2) == String("y"));
  BaseContainer* sub = bc.GetContainerInstance(3);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetId(), 4);
  EXPECT_EQ(sub->GetFloat(1), 1.0);
  EXPECT_EQ(bc.GetData(4).GetMemory().length, 1);

  const char* bad[] = {
      "84 00000000 0F 00000009  00000005 03",          // end marker with another id
      "84 00000000 0F 00000009  00000001 10 10 00000001 FFFFFFFF 03",  // a type with no reader
  };
  // Type byte 03 ends a container only together with id FFFFFFFF, so the same byte under id 5 is a
  // format error and not an early end.
  for (const char* b : bad) {
    SCOPED_TRACE(b);
    auto rb = ReadItems(FromHex(b));
    EXPECT_FALSE(rb->hf.ReadContainer(bc, true));
    EXPECT_EQ(rb->hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
}

TEST(HyperFileContainer, DeepNestingIsRefusedNotFollowed) {
  // 1000 containers, each the only entry of the one around it.
  Bytes items;
  const int depth = 1000;
  for (int i = 0; i < depth; ++i) {
    // The last item announces an entry of type 84, a container, so the next block appended becomes
    // its value. That is how each turn goes one level deeper.
    const Bytes open = FromHex("01 00000084 00000001 0F 00000000 0F 00000001 0F 00000084");
    items.insert(items.end(), open.begin(), open.end());
  }
  for (int i = 0; i < depth; ++i) items.push_back(2);
  auto r = ReadItems(items);
  BaseContainer bc;
  EXPECT_FALSE(r->hf.ReadContainer(bc, true));
  EXPECT_EQ(r->hf.GetError(), HYPERFILE_ERROR_FORMAT);
}

TEST(HyperFileContainer, ValueReadFailures) {
  const struct {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"a tag that is no value kind", "0F 00000010 10 00000001"},
      {"custom data without its chunk", "0F 0012D687 0F 00000001"},
      {"value item of the wrong kind", "0F 0000000F 13 3FF0000000000000"},
      {"cut inside the value", "0F 00000082 82 00000004 0041"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ReadItems(FromHex(c.bytes));
    // Starts with a real value to show that a failed read leaves nil behind and not the old 3.
    GeData v(Int32(3));
    EXPECT_FALSE(v.Read(&r->hf));
    EXPECT_EQ(v.GetType(), GeDataType::Nil);
    // Asks only for some error, because the cases fail for different reasons: three hold the wrong
    // item and one runs out of bytes.
    EXPECT_NE(r->hf.GetError(), 0);
  }
}

TEST(HyperFileContainer, ForeignCustomDataSurvivesByteForByte) {
  // Type 1234567 is no type of this library: its chunk is kept and written back unchanged.
  const Bytes value = FromHex("0F 0012D687  01 00000000 00000004  0F 00000001 01 00000007 00000000 15 01 02 82 00000000 02");
  auto r = ReadItems(value);
  GeData v;
  ASSERT_TRUE(v.Read(&r->hf));
  EXPECT_EQ(v.GetType(), GeDataType::Nil);  // foreign data reads as nil elsewhere
  // The type is nil for foreign data as well, so this pointer is what tells a kept chunk from a
  // real nil value.
  ASSERT_NE(v.GetRawCustomData(), nullptr);
  EXPECT_EQ(v.GetRawCustomData()->level, 4);
  EXPECT_EQ(r->hf.GetPosition(), Int64(r->bytes().size()));
  EXPECT_TRUE(hfbytes::SameBytes(value, WriteItems([&](HyperFile& hf) { EXPECT_TRUE(v.Write(&hf)); })));
  GeData copy(v);
  EXPECT_TRUE(hfbytes::SameBytes(value, WriteItems([&](HyperFile& hf) { copy.Write(&hf); })));
}

TEST(HyperFileContainer, OldFilesDropForeignCustomBytesUnlessListed) {
  const Bytes dropped = FromHex("0F 0012D687  01 00000000 00000004  0F 00000001 02");
  auto r = ReadItems(dropped, 11000);
  GeData v;
  // The read succeeds although the content is dropped. Type 1234567 is remembered, and writing
  // gives an empty chunk with level FFFFFFFF, that is -1.
  ASSERT_TRUE(v.Read(&r->hf));
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("0F 0012D687  01 00000000 FFFFFFFF 02"),
                                 WriteItems([&](HyperFile& hf) { v.Write(&hf); })));
  // 1000486 is one of the ids whose bytes survive old files.
  const Bytes kept = FromHex("0F 000F4426  01 00000000 00000001  0F 00000001 02");
  auto k = ReadItems(kept, 11000);
  // Reuses v, which still holds the emptied value from above, so the read must replace its earlier
  // state completely.
  ASSERT_TRUE(v.Read(&k->hf));
  EXPECT_TRUE(hfbytes::SameBytes(kept, WriteItems([&](HyperFile& hf) { v.Write(&hf); })));
}

TEST(HyperFileContainer, TruncatedFilesFailAtEveryCut) {
  const BaseContainer bc = EveryKind();
  const Bytes items = WriteItems([&](HyperFile& hf) { hf.WriteContainer(bc); });
  // The last cut removes just the closing 02 of the container. Even then all entries are present
  // but the read must fail, so a missing end is never taken as a finished container.
  for (size_t cut = 0; cut < items.size(); ++cut) {
    auto r = ReadItems(Bytes(items.begin(), items.begin() + cut));
    BaseContainer back;
    EXPECT_FALSE(r->hf.ReadContainer(back, true)) << "cut at " << cut;
    EXPECT_NE(r->hf.GetError(), 0) << "cut at " << cut;
  }
}

TEST(HyperFileContainer, DamagedBytesNeverCrashOrHang) {
  const BaseContainer bc = EveryKind();
  const Bytes items = WriteItems([&](HyperFile& hf) { hf.WriteContainer(bc); });
  for (size_t at = 0; at < items.size(); ++at) {
    // The three masks turn over all bits, the top bit and the lowest bit. On a length or count
    // this gives a very different, a negative or huge, and an off-by-one number.
    for (UChar flip : {UChar(0xFF), UChar(0x80), UChar(0x01)}) {
      Bytes damaged = items;
      damaged[at] ^= flip;
      auto r = ReadItems(damaged);
      BaseContainer back;
      // Success is allowed, since a changed payload byte can still be a valid value, such as
      // another Int32. The rule is that a refusal must come with an error code.
      if (!r->hf.ReadContainer(back, true)) {
        EXPECT_NE(r->hf.GetError(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace hftest

namespace hftest {
namespace {

TEST(HyperFileContainer, EmptyLinkValueRoundTrips) {
  // OfType may give back another type when links are not available, so the type is tested before
  // anything is written.
  const GeData link = GeData::OfType(GeDataType::BaseLink);
  if (link.GetType() != GeDataType::BaseLink) GTEST_SKIP() << "link values are not available in this build";
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(link.Write(&hf)); });
  auto r = ReadItems(items);
  GeData back;
  ASSERT_TRUE(back.Read(&r->hf));
  EXPECT_EQ(back.GetType(), GeDataType::BaseLink);
  EXPECT_EQ(back.GetLink(), nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(items, WriteItems([&](HyperFile& hf) { back.Write(&hf); })));
}

}  // namespace
}  // namespace hftest
