// The save, load and merge entries, the version text and the type names.
#include <gtest/gtest.h>

#include <stdlib.h>

#if defined(_WIN32)
#include <cstdio>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "c4d_hyperfile.h"
#include "c4d_layerobject.h"
#include "c4d_memory.h"
#include "c4d_renderdata.h"
#include "c4d_wholefile.h"
#include "document_fixture.h"
#include "found.h"
#if !defined(_WIN32)
#include "platform_utf8.h"
#endif
#include "test_temp_folder.h"

namespace doctest {
namespace {

std::string TempPath(const std::string& leaf) {
  return ::testing::TempDir() + "doc_" + leaf;
}

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A node that writes some items and then fails, as a save that breaks off halfway does.
class FailingNode : public BaseList2D {
 public:
  Bool Write(HyperFile* hf) const override {
    hf->WriteChunkStart(4242, 0);
    hf->WriteInt32(1);
    return false;
  }
};

// A fresh folder per test, so what a save leaves behind can be listed.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = vemrotest::MakeTempFolder("docsave-");
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string Path(const std::string& leaf) const { return (std::filesystem::path(path_) / leaf).string(); }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

TEST_F(DocumentTest, WriteSceneFileRefusesNullNodeAndUnopenablePath) {
  const std::string path = TempPath("null.c4d");
  std::remove(path.c_str());
  EXPECT_FALSE(WriteSceneFile(nullptr, Filename(path.c_str())));
  EXPECT_FALSE(FileExists(path));

  DocPtr doc(NewSceneDocument());
  const std::string bad = TempPath("no/such/folder/x.c4d");
  EXPECT_FALSE(WriteSceneFile(doc.get(), Filename(bad.c_str())));
  EXPECT_FALSE(WriteSceneFile(doc.get(), Filename()));
}

TEST_F(DocumentTest, SaveIntoMissingOrFolderPathFailsAndCreatesNothing) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.ok());
  DocPtr doc(NewSceneDocument());
  EXPECT_FALSE(WriteSceneFile(doc.get(), Filename(folder.Path("missing/x.c4d").c_str())));
  EXPECT_TRUE(folder.Entries().empty());
  // A path naming the folder itself: nothing is written into it.
  EXPECT_FALSE(WriteSceneFile(doc.get(), Filename(folder.Path("").c_str())));
  EXPECT_TRUE(folder.Entries().empty());
}

// A save that fails -- in the node's data, or because the target cannot be replaced -- keeps
// what was at the target and leaves no file of its own in the folder. (Earlier the target was
// written in place and deleted on failure, so the older file was lost.)
TEST_F(DocumentTest, FailedSaveKeepsTheOlderFileAndLeavesNoTemporary) {
  DocPtr doc(NewSceneDocument());
  FailingNode failing;
  const Bytes older(100, 0x55);
  const struct {
    const char* what;
    BaseList2D* node;
    bool targetIsFolder;
  } cases[] = {
      {"node write fails", &failing, false},
      {"target is a folder", doc.get(), true},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.Path("scene.c4d");
    if (c.targetIsFolder) {
      ASSERT_TRUE(std::filesystem::create_directory(path));
    } else {
      WriteFile(path, older);
    }
    EXPECT_FALSE(WriteSceneFile(c.node, Filename(path.c_str()))) << c.what;
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"scene.c4d"}) << c.what;
    if (c.targetIsFolder) {
      EXPECT_TRUE(std::filesystem::is_directory(path)) << c.what;
    } else {
      EXPECT_EQ(ReadFile(path), older) << c.what;
    }
  }
}

#if !defined(_WIN32)
// A save moves its file onto a file, never onto a pipe or a device that is at the target (or that a
// link there leads to): that stays as it was, and the save fails without leaving its temporary.
TEST_F(DocumentTest, SaveNeverReplacesAPipeOrADevice) {
  const struct {
    const char* what;
    const char* linkTo;  // null: a fifo at the target
  } cases[] = {
      {"a fifo", nullptr},
      {"a link to a device", "/dev/null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.Path("scene.c4d");
    if (c.linkTo != nullptr) std::filesystem::create_symlink(c.linkTo, path);
    else ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    DocPtr doc(NewSceneDocument());
    EXPECT_FALSE(WriteSceneFile(doc.get(), Filename(path.c_str())));
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"scene.c4d"});
    if (c.linkTo != nullptr) {
      EXPECT_TRUE(std::filesystem::is_symlink(path));
    } else {
      EXPECT_TRUE(std::filesystem::is_fifo(path));
    }
  }
}
#endif

TEST_F(DocumentTest, FailedSaveToANewPathLeavesNothing) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.ok());
  FailingNode node;
  EXPECT_FALSE(WriteSceneFile(&node, Filename(folder.Path("new.c4d").c_str())));
  EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(DocumentTest, SuccessfulSaveReplacesTheOlderFile) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.ok());
  const std::string path = folder.Path("scene.c4d");
  WriteFile(path, Bytes(100000, 0x55));  // longer than the new file: no old tail may survive
  DocPtr doc(NewSceneDocument());
  doc->SetFps(24);
  ASSERT_TRUE(WriteSceneFile(doc.get(), Filename(path.c_str())));
  EXPECT_EQ(ReadFile(path), Save(doc.get()));
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"scene.c4d"});
  // Saving again over its own earlier file works the same way.
  doc->SetFps(30);
  ASSERT_TRUE(WriteSceneFile(doc.get(), Filename(path.c_str())));
  DocPtr loaded(LoadDocument(Filename(path.c_str()), 3));
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_EQ(loaded->GetFps(), 30);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"scene.c4d"});
}

// Holds a file as a save that is still writing it does: its lock (on Windows, an open handle).
class HeldFile {
 public:
  explicit HeldFile(const std::string& path) {
#if defined(_WIN32)
    file_ = std::fopen(path.c_str(), "rb");
    held_ = file_ != nullptr;
#else
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
  }
  ~HeldFile() {
#if defined(_WIN32)
    if (file_ != nullptr) std::fclose(file_);
#else
    if (fd_ >= 0) close(fd_);
#endif
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool held() const { return held_; }

 private:
#if defined(_WIN32)
  std::FILE* file_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
};

// Fixed temporary-name numbers 1, 2, 3, ... from the next save on.
std::atomic<UInt64> g_nextNoise{1};
UInt64 CountingNoise() { return g_nextNoise++; }

// Whatever someone put at the name a save picks for its temporary file before the save creates
// it -- a file that a writer holds, or a link to a place outside the folder, even one that does
// not exist yet -- is passed over for another name and never written through: the held file is
// left as it was, and the link goes with the save's clean-up (a link under a temporary's name is
// what a killed save displaced from its target) without a byte written where it led. (A file
// there that no one holds is one a killed save left: the next test.)
TEST_F(DocumentTest, SaveCreatesItsTemporaryFileNewAndNeverFollowsALink) {
  struct Restore {
    ~Restore() { SetTemporaryNameNoise(nullptr); }
  } restore;
  enum class Planted { File, DanglingLink, LinkToFile };
  const struct {
    const char* what;
    Planted planted;
  } cases[] = {
      {"a file", Planted::File},
#if !defined(_WIN32)
      {"a link to a file not there yet", Planted::DanglingLink},
      {"a link to a file", Planted::LinkToFile},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder, outside;
    ASSERT_TRUE(folder.ok() && outside.ok());
    const std::string path = folder.Path("scene.c4d");
    const std::string first = "scene.c4d.~save0000000000000001";
    const std::string victim = outside.Path("victim");
    const Bytes planted(10, 0x77);
    switch (c.planted) {
      case Planted::File: WriteFile(folder.Path(first), planted); break;
      case Planted::LinkToFile: WriteFile(victim, planted); [[fallthrough]];
      case Planted::DanglingLink: std::filesystem::create_symlink(victim, folder.Path(first)); break;
    }
    std::unique_ptr<HeldFile> holder;
    if (c.planted == Planted::File) {
      holder = std::make_unique<HeldFile>(folder.Path(first));
      ASSERT_TRUE(holder->held());
    }
    DocPtr doc(NewSceneDocument());
    doc->SetFps(48);
    g_nextNoise = 1;
    SetTemporaryNameNoise(CountingNoise);
    ASSERT_TRUE(WriteSceneFile(doc.get(), Filename(path.c_str())));
    SetTemporaryNameNoise(nullptr);
    if (c.planted == Planted::File) {
      EXPECT_EQ(folder.Entries(), (std::set<std::string>{"scene.c4d", first}));
      EXPECT_EQ(ReadFile(folder.Path(first)), planted);
    } else {
      EXPECT_EQ(folder.Entries(), std::set<std::string>{"scene.c4d"});
      EXPECT_FALSE(std::filesystem::is_symlink(path));
      if (c.planted == Planted::DanglingLink) EXPECT_TRUE(outside.Entries().empty());
      else EXPECT_EQ(ReadFile(victim), planted);
    }
    DocPtr loaded(LoadDocument(Filename(path.c_str()), 3));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(loaded->GetFps(), 48);
  }
}

// A temporary file that a killed save left beside its target goes with the next save to that
// target, and so does a link there (one a killed save displaced from the target's name), never
// followed. What a running save holds stays, and so do folders and every name that is not a
// temporary of this target.
TEST_F(DocumentTest, SaveRemovesTheTemporariesKilledSavesOfItsTargetLeft) {
  ScratchFolder folder, outside;
  ASSERT_TRUE(folder.ok() && outside.ok());
  const std::string path = folder.Path("scene.c4d");
  const Bytes older(100, 0x55);
  WriteFile(path, older);
  const std::set<std::string> left = {"scene.c4d.~save00000000deadbeef", "scene.c4d.~save0000000000000000"};
  const std::string held = "scene.c4d.~save0123456789abcdef";
  const std::set<std::string> others = {
      held,
      "other.c4d.~save00000000deadbeef",    // another target's
      "xscene.c4d.~save00000000deadbeef",   // another target's
      "scene.c4d.~save00000000CAFEF00D",    // no name a save gives
      "scene.c4d.~save00000000deadbee",     // one digit short
      "scene.c4d.~save00000000deadbeef0",   // one digit more
      "scene.c4d.~save",
      "scene.c4d.~save00000000deadbeef.c4d",
  };
  for (const std::string& name : left) WriteFile(folder.Path(name), Bytes(10, 0x77));
  for (const std::string& name : others) WriteFile(folder.Path(name), Bytes(10, 0x77));
  const std::string folderThere = "scene.c4d.~save2222222222222222";
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path(folderThere)));
  std::set<std::string> kept = others;
  kept.insert(folderThere);
#if !defined(_WIN32)
  const std::string victim = outside.Path("victim");
  WriteFile(victim, Bytes(10, 0x77));
  const std::string link = "scene.c4d.~save1111111111111111";
  std::filesystem::create_symlink(victim, folder.Path(link));
#endif
  HeldFile holder(folder.Path(held));
  ASSERT_TRUE(holder.held());

  DocPtr doc(NewSceneDocument());
  doc->SetFps(48);
  ASSERT_TRUE(WriteSceneFile(doc.get(), Filename(path.c_str())));
  kept.insert("scene.c4d");
  EXPECT_EQ(folder.Entries(), kept);
  for (const std::string& name : others) EXPECT_EQ(ReadFile(folder.Path(name)), Bytes(10, 0x77)) << name;
#if !defined(_WIN32)
  EXPECT_EQ(ReadFile(victim), Bytes(10, 0x77));
#endif
  DocPtr loaded(LoadDocument(Filename(path.c_str()), 3));
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_EQ(loaded->GetFps(), 48);
}

// A target whose file name is as long as the file system allows is saved all the same: its
// temporary's name takes as much of the target's name as leaves it no longer than the target's
// (and no more than 64 characters when that is longer), then the mark and the random digits. A
// leftover of such a name is still known as the target's and removed by the next save.
// The path of a UTF-8 text, characters beyond 16 bits as pairs of surrogates (which the
// library's own UTF-8 reading of a String leaves out), as the system's names are read.
Filename FilenameOfUtf8(const std::string& text) {
#if defined(_WIN32)
  return Filename(text.c_str());  // the cases there are plain ASCII
#else
  std::vector<Utf16Char> units;
  if (!platform::Utf8ToUtf16(text.c_str(), units)) return Filename();
  return Filename(String(reinterpret_cast<const UInt16*>(units.data())));
#endif
}

TEST_F(DocumentTest, SaveOfATargetWithTheLongestNameTheFileSystemAllows) {
  const auto repeat = [](const std::string& unit, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += unit;
    return text;
  };
  const struct {
    const char* what;
    std::string name;
    std::string start;  // of its temporaries' names, before ".~save" and the digits
  } cases[] = {
      {"42 characters: all of it", repeat("a", 38) + ".c4d", repeat("a", 38) + ".c4d"},
      {"43 characters: 42 of it", repeat("b", 39) + ".c4d", repeat("b", 39) + ".c4"},
      {"234 characters", repeat("c", 230) + ".c4d", repeat("c", 212)},
      {"255 characters", repeat("d", 251) + ".c4d", repeat("d", 233)},
#if !defined(_WIN32)
      // Three bytes a character: 247 bytes, the temporary's 211.
      {"85 characters of 247 bytes", repeat("\u20ac", 81) + ".c4d", repeat("\u20ac", 63)},
      // Pairs of surrogates: the cut would fall inside the 54th, which goes whole.
      {"129 UTF-16 units of 253 bytes", repeat("\U0001F600", 62) + "x.c4d", repeat("\U0001F600", 53)},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.Path(c.name);
    const std::string left = c.start + ".~save00000000deadbeef";
    WriteFile(folder.Path(left), Bytes(10, 0x77));
    ASSERT_EQ(folder.Entries(), std::set<std::string>{left}) << "the file system takes the name";
    DocPtr doc(NewSceneDocument());
    doc->SetFps(48);
    ASSERT_TRUE(WriteSceneFile(doc.get(), FilenameOfUtf8(path)));
    EXPECT_EQ(folder.Entries(), std::set<std::string>{c.name});
    EXPECT_EQ(ReadFile(path), Save(doc.get()));
  }
}

TEST_F(DocumentTest, SaveAndLoadThroughDisk) {
  const std::string path = TempPath("scene.c4d");
  DocPtr doc(NewSceneDocument());
  doc->SetFps(25);
  ASSERT_TRUE(WriteSceneFile(doc.get(), Filename(path.c_str())));
  EXPECT_EQ(ReadFile(path), Save(doc.get()));

  DocPtr loaded(LoadDocument(Filename(path.c_str()), 3));
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_EQ(loaded->GetFps(), 25);
  EXPECT_EQ(Text(loaded->GetDocumentName().GetString()), "doc_scene.c4d");
  const std::string separator = vemrotest::NativePath("/");
  const std::string folder = ::testing::TempDir();
  EXPECT_EQ(Text(loaded->GetDocumentPath().GetString()) + separator,
            folder.back() == separator[0] ? folder : folder + separator);
  std::remove(path.c_str());
  EXPECT_EQ(LoadDocument(Filename(path.c_str()), 3), nullptr);
}

TEST_F(DocumentTest, OldFilesAreRefusedOnlyWhenAsked) {
  DocPtr doc(NewSceneDocument());
  Bytes file = Save(doc.get());
  // The file version of the scene header (bytes 8 to 11): 12599 and 12600.
  const struct {
    Int32 version;
    bool refused;
  } cases[] = {{12599, true}, {12600, false}};
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) file[8 + i] = std::uint8_t(UInt32(c.version) >> (24 - 8 * i));
    DocPtr plain(Load(file, 3));
    EXPECT_NE(plain.get(), nullptr) << c.version;
    DocPtr filtered(Load(file, 3 | SCENEFILTER_REFUSE_OLD));
    EXPECT_EQ(filtered.get() == nullptr, c.refused) << c.version;
  }
}

TEST_F(DocumentTest, DamagedFilesGiveNoDocument) {
  DocPtr doc(NewSceneDocument());
  const Bytes file = Save(doc.get());
  // Cut anywhere (also inside the header): no document, no crash.
  for (std::size_t cut = 0; cut < file.size(); cut += 37) {
    DocPtr loaded(Load(Bytes(file.begin(), file.begin() + std::ptrdiff_t(cut))));
    EXPECT_EQ(loaded.get(), nullptr) << "cut at " << cut;
  }
  // Bytes overwritten with large counts and odd tags: whatever happens, it ends.
  for (std::size_t at = 13; at < file.size(); at += 53) {
    Bytes damaged = file;
    for (std::size_t k = at; k < at + 4 && k < damaged.size(); ++k) damaged[k] = 0x7F;
    DocPtr loaded(Load(damaged));
    (void)loaded;
  }
}

TEST(DocumentSave, VersionTexts) {
  EXPECT_EQ(Text(GetVersionNumberText()), "20.004");
  EXPECT_EQ(Text(GetVersionText()), "Scenedoc 20.004");
}

TEST(DocumentSave, TypeNames) {
  const struct {
    Int32 id;
    const char* name;
  } cases[] = {
      {0, "Unknown Blend Layer"},   {4, "HSL Blend Layer"},     {10, "Transform Blend Layer"},
      {5100, "Polygon Object"},     {5703, "Cinema Material\n"}, {5833, "Bitmap Shader"},
      {1011123, "Layer Shader"},    {465000404, "ArchiCAD Tag"}, {11, "Unknown Type"},
      {12345, "Unknown Type"},      {-1, "Unknown Type"},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetTypeName(c.id), c.name) << c.id;
}

TEST_F(DocumentTest, MergeMovesRenderDataAndLayersByDefault) {
  DocPtr source(NewSceneDocument());
  RenderData* second = RenderData::Alloc();
  source->InsertRenderDataLast(second);
  second->SetName(String("second"));
  LayerObject* layer = LayerObject::Alloc();
  layer->SetName(String("walls"));
  source->InsertLayer(layer, nullptr, nullptr);
  const std::string path = TempPath("merge.c4d");
  ASSERT_TRUE(WriteSceneFile(source.get(), Filename(path.c_str())));

  DocPtr target(NewSceneDocument());
  BaseList2D* own = target->GetFirstRenderData();
  ASSERT_TRUE(MergeDocument(target.get(), Filename(path.c_str()), 0));
  // The first merged node follows the target's own; the second hangs below the first.
  BaseList2D* merged = own->GetNext();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetNext(), nullptr);
  BaseList2D* child = static_cast<BaseList2D*>(merged->GetDown());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(Text(child->GetName()), "second");
  EXPECT_EQ(child->GetDocument(), target.get());
  ASSERT_NE(target->GetFirstLayer(), nullptr);
  EXPECT_EQ(Text(target->GetFirstLayer()->GetName()), "walls");
  EXPECT_EQ(target->GetFirstLayer()->GetDocument(), target.get());

  EXPECT_FALSE(MergeDocument(nullptr, Filename(path.c_str()), 0));
  std::remove(path.c_str());
  EXPECT_FALSE(MergeDocument(target.get(), Filename(path.c_str()), 3));
}

TEST_F(DocumentTest, HookPluginNodes) {
  DocPtr doc(NewSceneDocument());
  EXPECT_EQ(GetFirstHookPluginNode(nullptr), nullptr);
  EXPECT_EQ(GetFirstHookPluginNode(doc.get()), nullptr);
  BaseList2D* a = AddHookPluginNode(doc.get(), nullptr, BaseTime::FromSeconds(2.0), String("a"));
  ASSERT_NE(a, nullptr);
  BaseList2D* b = AddHookPluginNode(doc.get(), nullptr, BaseTime::FromSeconds(3.0), String("b"));
  BaseList2D* c = AddHookPluginNode(doc.get(), a, BaseTime(), String("c"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetFirstHookPluginNode(doc.get()), a);
  EXPECT_EQ(a->GetNext(), c);
  EXPECT_EQ(c->GetNext(), b);
  EXPECT_EQ(a->GetDataContainer().GetTime(1000), BaseTime::FromSeconds(2.0));
  EXPECT_EQ(a->GetDataContainer().GetTime(1008), BaseTime());
  EXPECT_EQ(Text(b->GetName()), "b");
  EXPECT_EQ(b->GetDocument(), doc.get());

  // Without the settings hook there is nowhere to put one.
  BaseList2D* hook = vemrotest::Found(doc->FindSceneHook(SCENEHOOK_SETTINGS), "the settings hook");
  hook->Remove();
  GeListNode* gone = hook;
  FreeListNode(gone);
  EXPECT_EQ(AddHookPluginNode(doc.get(), nullptr, BaseTime(), String("x")), nullptr);
  EXPECT_EQ(GetFirstHookPluginNode(doc.get()), nullptr);
}

}  // namespace
}  // namespace doctest
