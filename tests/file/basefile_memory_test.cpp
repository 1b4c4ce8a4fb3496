// An open that fails for want of memory is counted as a failed allocation, so the load or import
// above it reports out of memory instead of a file it could not open; a file that is simply not
// there is not. The program's nothrow operator new fails while the test arms it.
#include <atomic>
#include <cstddef>
#include <new>

#include "c4d_memory.h"
#include "file_fixture.h"

namespace {

std::atomic<bool> g_failNothrow{false};

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_failNothrow.load()) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

using namespace scenedoc;

TEST_F(FileTest, OpenOutOfMemoryCountsAFailedAllocationAndAMissingFileDoesNot) {
  WriteRaw("there.bin", Pattern(100));
  struct Case {
    const char* leaf;
    Int32 mode;
    bool noMemory;
    bool counted;
  };
  const Case cases[] = {
      {"there.bin", BASEFILE_MODE_READ, true, true},
      {"there.bin", BASEFILE_MODE_WRITE, true, true},
      {"new.bin", BASEFILE_MODE_WRITE, true, true},
      {"missing.bin", BASEFILE_MODE_READ, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaf);
    BaseFile file;
    const Int before = GetFailedAllocationCount();
    g_failNothrow.store(c.noMemory);
    const Bool opened = file.Open(NameOf(c.leaf), c.mode);
    g_failNothrow.store(false);
    EXPECT_FALSE(opened);
    EXPECT_EQ(file.GetError(), BASEFILE_ERROR_OPEN);
    EXPECT_EQ(GetFailedAllocationCount() != before, c.counted);
  }
  // Nothing was made or cut short: the file that was there still holds its bytes.
  EXPECT_EQ(ReadRaw("there.bin"), Pattern(100));
  EXPECT_FALSE(Exists("new.bin"));
}

}  // namespace
