// The sticky error: the first failure is kept, closes the file, and every later call fails.
#include <functional>

#include "file_fixture.h"

using namespace scenedoc;

namespace {

// One row of the fault table: the file is opened in mode, fault runs once on it, and GetError must
// then report error. The results of the calls inside fault are ignored, so only the state they
// leave behind is judged.
struct ErrorCase {
  const char* name;
  Int32 mode;
  std::function<void(BaseFile&)> fault;
  Int32 error;
};

}  // namespace

TEST_F(FileTest, EachFaultSetsItsCodeClosesTheFileAndSticks) {
  const ErrorCase cases[] = {
      {"short read", BASEFILE_MODE_READ, [](BaseFile& f) { unsigned char b[64]; f.ReadBytes(b, 64); },
       BASEFILE_ERROR_READ},
      {"read past a seek beyond the end", BASEFILE_MODE_READ,
       [](BaseFile& f) { f.Seek(1000); Int32 v; f.ReadInt32(&v); }, BASEFILE_ERROR_READ},
      {"read on a write-only file", BASEFILE_MODE_WRITE, [](BaseFile& f) { UChar b; f.ReadUChar(&b); },
       BASEFILE_ERROR_STATE},
      {"read on an append file", BASEFILE_MODE_APPEND, [](BaseFile& f) { UChar b; f.ReadUChar(&b); },
       BASEFILE_ERROR_STATE},
      {"write on a read-only file", BASEFILE_MODE_READ, [](BaseFile& f) { f.WriteUChar(1); },
       BASEFILE_ERROR_STATE},
      {"write on a shared read file", BASEFILE_MODE_SHAREDREAD, [](BaseFile& f) { f.WriteUChar(1); },
       BASEFILE_ERROR_STATE},
      {"negative read length", BASEFILE_MODE_READ, [](BaseFile& f) { unsigned char b; f.ReadBytes(&b, -1); },
       BASEFILE_ERROR_STATE},
      {"negative write length", BASEFILE_MODE_WRITE, [](BaseFile& f) { f.WriteBytes("", -1); },
       BASEFILE_ERROR_STATE},
      {"seek mode 1", BASEFILE_MODE_READ, [](BaseFile& f) { f.Seek(0, 1); }, BASEFILE_ERROR_STATE},
      {"negative position", BASEFILE_MODE_READ, [](BaseFile& f) { f.Seek(-1); }, BASEFILE_ERROR_STATE},
      {"relative move below zero", BASEFILE_MODE_WRITE, [](BaseFile& f) { f.Seek(-1, BASEFILE_SEEK_RELATIVE); },
       BASEFILE_ERROR_STATE},
      {"length of a write-only file", BASEFILE_MODE_WRITE, [](BaseFile& f) { f.GetLength(); },
       BASEFILE_ERROR_STATE},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew on each pass, because opening in BASEFILE_MODE_WRITE cuts the file to nothing.
    // The read rows rely on the 16 bytes: a request for 64 falls 48 short, and position 1000 lies
    // far beyond the end.
    WriteRaw("e", Pattern(16));
    BaseFile f;
    ASSERT_TRUE(f.Open(NameOf("e"), c.mode));
    c.fault(f);
    EXPECT_EQ(f.GetError(), c.error);
    EXPECT_FALSE(f.IsOpen());
    // Later failures of another kind never replace the first code, and nothing works any more.
    f.SetError(BASEFILE_ERROR_MEMORY);
    // A bad seek mode gives BASEFILE_ERROR_STATE on a healthy file, as the row for seek mode 1
    // shows. In the short read row, BASEFILE_ERROR_READ must therefore outlast both this and the
    // memory code set just before.
    f.Seek(0, 7);
    UChar b = 0;
    EXPECT_FALSE(f.ReadUChar(&b));
    EXPECT_FALSE(f.WriteUChar(1));
    EXPECT_FALSE(f.Seek(0));
    EXPECT_EQ(f.GetError(), c.error);
    // The file is already closed, yet Close still fails because the error is kept. A BaseFile that
    // was never opened and has no error returns true instead.
    EXPECT_FALSE(f.Close());
  }
}

TEST_F(FileTest, OperationsOnAFileThatWasNeverOpenedAreBadState) {
  const std::function<void(BaseFile&)> calls[] = {
      [](BaseFile& f) { UChar b; f.ReadUChar(&b); }, [](BaseFile& f) { f.WriteUChar(1); },
      [](BaseFile& f) { f.Seek(0); },                [](BaseFile& f) { f.GetPosition(); },
      [](BaseFile& f) { f.GetLength(); },
  };
  for (const auto& call : calls) {
    // A fresh object for each call, since the error sticks: with a shared one, the first failure
    // would hide whether the later calls set the code themselves.
    BaseFile f;
    EXPECT_TRUE(f.Close());  // closing a closed file is fine
    call(f);
    EXPECT_EQ(f.GetError(), BASEFILE_ERROR_STATE);
  }
}

TEST_F(FileTest, ARelativeSeekOfZeroDoesNothing) {
  WriteRaw("z", Pattern(4));
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("z"), BASEFILE_MODE_READ));
  ASSERT_TRUE(f.Seek(3));
  EXPECT_TRUE(f.Seek(0, BASEFILE_SEEK_RELATIVE));
  EXPECT_EQ(f.GetPosition(), 3);
  EXPECT_EQ(f.GetError(), 0);
}

TEST_F(FileTest, AnErrorWhileWritingDropsThePendingBytes) {
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("drop"), BASEFILE_MODE_WRITE));
  ASSERT_TRUE(f.WriteInt32(42));  // still in the own buffer
  // The error has to come while the four bytes are still pending. Closing through an error does
  // not flush them, so the file that the open created stays at length 0, not 4.
  f.SetError(BASEFILE_ERROR_MEMORY);
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_MEMORY);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.Close());
  EXPECT_TRUE(ReadRaw("drop").empty());
}

TEST_F(FileTest, SetErrorZeroOnAHealthyFileChangesNothing) {
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("ok"), BASEFILE_MODE_WRITE));
  // Zero means no error, so it must not close the file as a nonzero code does. The byte written
  // afterwards and found on disk shows that the file still works.
  f.SetError(0);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_TRUE(f.WriteUChar(5));
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadRaw("ok"), (std::vector<unsigned char>{5}));
}
