// Reading values whose storage cannot be allocated: the read fails with the memory error,
// nothing half-read is handed out and every block taken is given back.
#include <cstring>
#include <functional>

#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_memory.h"
#include "hf_fixture.h"
#include "memory_testing.h"

namespace hftest {
namespace {

struct SwitchesOff {
  ~SwitchesOff() {
    SetMemoryFailureCountdown(0);
    SetMemoryBlockCounting(false);
  }
};

String LongText() {
  std::string text(3000, 'a');
  for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
  return String(text.c_str());
}

BaseContainer Nested() {
  BaseContainer inner(5);
  inner.SetString(1, LongText());
  inner.SetVector(2, Vector(1, 2, 3));
  BaseContainer bc(1000);
  bc.SetInt32(1, -7);
  bc.SetString(2, String("short"));
  bc.SetContainer(3, inner);
  static const char raw[] = "\x00\x01\x02\xFF";
  bc.SetData(4, GeData(Memory{4, const_cast<char*>(raw)}));
  bc.SetString(5, LongText());
  return bc;
}

// Ends the failure window right after the read, before the value is checked (checking may
// allocate too); true when the failure has happened during the read.
Bool FailureHappened() {
  const Bool happened = GetMemoryFailureCountdown() == 0;
  SetMemoryFailureCountdown(0);
  return happened;
}

struct ReadCase {
  const char* name;
  Bytes items;
  // Reads the item back, calls FailureHappened right after the read into failed, then checks
  // the value.
  std::function<Bool(HyperFile&, Bool& failed, Bool& sameValue)> read;
};

TEST(HyperFileOutOfMemory, EveryFailedAllocationGivesMemoryErrorAndNoLeak) {
  SwitchesOff off;
  const String text = LongText();
  static const char block[] = "0123456789abcdef";
  const BaseContainer bc = Nested();
  const ReadCase cases[] = {
      {"long string", WriteItems([&](HyperFile& hf) { hf.WriteString(text); }),
       [&](HyperFile& hf, Bool& failed, Bool& same) {
         String v;
         const Bool ok = hf.ReadString(v);
         failed = FailureHappened();
         same = v == text;
         return ok;
       }},
      {"memory block", WriteItems([&](HyperFile& hf) { hf.WriteMemory(block, 16); }),
       [&](HyperFile& hf, Bool& failed, Bool& same) {
         void* bytes = nullptr;
         Int64 size = -1;
         const Bool ok = hf.ReadMemory(bytes, size);
         failed = FailureHappened();
         same = size == 16 && bytes && std::memcmp(bytes, block, 16) == 0;
         if (!ok) {
           EXPECT_TRUE(bytes == nullptr && size == 0);
         }
         MemFree(bytes);
         return ok;
       }},
      {"nested container", WriteItems([&](HyperFile& hf) { hf.WriteContainer(bc); }),
       [&](HyperFile& hf, Bool& failed, Bool& same) {
         BaseContainer back;
         const Bool ok = hf.ReadContainer(back, true);
         failed = FailureHappened();
         same = back == bc;
         return ok;
       }},
      // The older compact form has a reader of its own.
      {"compact container",
       FromHex("84 00000000 0F 00000009"
               "  00000001 0F 0F 00000005"
               "  00000002 82 82 00000002 0079"
               "  00000003 84 84 00000000 0F 00000004  00000001 13 13 3FF0000000000000  FFFFFFFF 03"
               "  00000004 80 80 00000001 AB"
               "  FFFFFFFF 03"),
       [&](HyperFile& hf, Bool& failed, Bool& same) {
         BaseContainer back;
         const Bool ok = hf.ReadContainer(back, true);
         failed = FailureHappened();
         const BaseContainer* sub = back.GetContainerInstance(3);
         same = back.GetInt32(1) == 5 && back.GetString(2) == String("y") && sub && sub->GetFloat(1) == 1.0 &&
                back.GetData(4).GetMemory().length == 1;
         return ok;
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Int failures = 0;
    for (Int n = 1; n < 500; ++n) {
      SCOPED_TRACE(n);
      SetMemoryBlockCounting(true);
      Bool failureHappened = false;
      {
        auto r = ReadItems(c.items);
        SetMemoryFailureCountdown(n);
        Bool same = false;
        const Bool ok = c.read(r->hf, failureHappened, same);
        if (failureHappened) {
          EXPECT_FALSE(ok);
          EXPECT_EQ(r->hf.GetError(), HYPERFILE_ERROR_MEMORY);
          ++failures;
        } else {
          EXPECT_TRUE(ok);
          EXPECT_TRUE(same);
          EXPECT_EQ(r->hf.GetError(), 0);
        }
      }
      EXPECT_EQ(GetMemoryBlockBalance(), 0);
      if (!failureHappened) break;
    }
    EXPECT_GE(failures, 1);
  }
}

}  // namespace
}  // namespace hftest
