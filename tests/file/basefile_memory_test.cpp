// An open that fails for want of memory is counted as a failed allocation, so the load or import
// above it reports out of memory instead of a file it could not open; a file that is simply not
// there is not. The program's nothrow operator new fails while the test arms it.
#include <atomic>
#include <cstddef>
#include <new>

#include "c4d_memory.h"
#include "c4d_wholefile.h"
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

// A writer that lost an allocation on the way (and left that part out) but answers that it wrote:
// the whole-file write does not put its file in place, and leaves nothing beside the target.
WholeFileWrite WriteLosingAnAllocation(const Filename& temporary, void* context) {
  const auto* bytes = static_cast<const std::vector<unsigned char>*>(context);
  BaseFile file;
  if (!file.Open(temporary, BASEFILE_MODE_WRITENEW)) return WholeFileWrite::NotOpened;
  const Bool written = file.WriteBytes(bytes->data(), static_cast<Int64>(bytes->size()));
  NoteFailedAllocation();
  return file.Close() && written ? WholeFileWrite::Written : WholeFileWrite::Failed;
}

TEST_F(FileTest, AWholeFileWriteThatLostAnAllocationFailsAndKeepsTheTarget) {
  WriteRaw("target.c4d", Pattern(7));
  std::vector<unsigned char> bytes = Pattern(300);
  EXPECT_FALSE(WriteWholeFile(NameOf("target.c4d"), WriteLosingAnAllocation, &bytes));
  EXPECT_EQ(ReadRaw("target.c4d"), Pattern(7));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"target.c4d"});
}

}  // namespace
