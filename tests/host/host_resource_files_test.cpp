// The resource text formats and image sizes: good files read, bad ones refused with their line.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host_bitmap.h"
#include "host_resource_files.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

// Feeds small texts to ParseStringTable, ParseDialogResources and ParseDescription and checks
// either the values they fill in or the line, reason and text they leave in a ResourceError. Later
// tests go through real files: LoadDescriptionResource finds a description by name below a folder,
// a HostRuntime starts a copied plug-in whose dialog file has a bad line, and HostBitmap reads the
// size of images written byte by byte. No test depends on another, as each builds its own tables,
// vectors and temporary folders.
TEST(ResourceFiles, StringTableReadsEscapesAndUtf8) {
  host::StringTable table;
  ASSERT_TRUE(host::ParseStringTable("# c\n\n1 \"a \\\"b\\\" \\\\ c\"\n-2 \"\xc3\xbc\" # tail\n",
                                     table, nullptr));
  EXPECT_EQ(Utf8(table[1]), "a \"b\" \\ c");
  EXPECT_EQ(Utf8(table[-2]), "\xc3\xbc");
  EXPECT_EQ(table.size(), 2u);
}

TEST(ResourceFiles, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    int kind;  // 0 strings, 1 dialogs, 2 description
    // Counted from 1; 0 stands for a fault that belongs to no single line, such as a dialog still
    // open when the text ends.
    host::Int32 line;
  };
  const Case cases[] = {
      {"1 \"ok\"\n2 \"open", 0, 2},
      {"1 text\n", 0, 1},
      {"99999999999 \"big\"\n", 0, 1},
      {"1 \"a\" \"b\"\n", 0, 1},
      {"1 \"bad \\q escape\"\n", 0, 1},
      {"CHECKBOX 1\n", 1, 1},                       // gadget outside a dialog
      {"DIALOG 1\nDIALOG 2\n", 1, 2},               // nested
      {"DIALOG 1\nCHECKBOX x\nEND\n", 1, 2},
      {"DIALOG 1\nCHECKBOX 2\n", 1, 0},             // no END
      {"END\n", 1, 1},
      {"DIALOG 1\nCOMBOBOX 2 \"c\" CHOICES\nEND\n", 1, 2},    // no values
      {"DIALOG 1\nCOMBOBOX 2 CHOICES 0 x\nEND\n", 1, 2},      // not a number
      {"DIALOG 1\nCOMBOBOX 2 CHOICES 0 1 0\nEND\n", 1, 2},    // twice
      {"DIALOG 1\nCHECKBOX 2 CHOICES 0 1\nEND\n", 1, 2},      // not a combo box
      {"DIALOG 1\nCOMBOBOX 2 0 1\nEND\n", 1, 2},              // values without CHOICES
      {"DIALOG 1\nEDITNUMBER 2 RANGE 0\nEND\n", 1, 2},           // one end
      {"DIALOG 1\nEDITNUMBER 2 RANGE 0 1 2\nEND\n", 1, 2},       // three
      {"DIALOG 1\nEDITNUMBER 2 RANGE 1 0\nEND\n", 1, 2},         // the higher first
      {"DIALOG 1\nEDITNUMBER 2 RANGE 0 inf\nEND\n", 1, 2},       // not finite
      {"DIALOG 1\nEDITNUMBER 2 RANGE 0 1x\nEND\n", 1, 2},        // not a number
      {"DIALOG 1\nEDITNUMBER 2 RANGE 0 1 RADIANS\nEND\n", 1, 2}, // an unknown unit
      {"DIALOG 1\nCOMBOBOX 2 RANGE 0 1\nEND\n", 1, 2},           // not a number field
      {"DIALOG 1\nCHECKBOX 2 PATH\nEND\n", 1, 2},               // not a text field
      {"DIALOG 1\nEDITTEXT 2 \"t\" PATH x\nEND\n", 1, 2},        // more after PATH
      {"1000\n", 2, 1},
      {"1000 \"BOOL\"\n", 2, 1},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so a line or reason left by the row before cannot satisfy the
    // checks.
    host::ResourceError error;
    bool ok = true;
    if (c.kind == 0) {
      host::StringTable t;
      ok = host::ParseStringTable(c.text, t, &error);
    } else if (c.kind == 1) {
      std::vector<host::DialogResource> d;
      ok = host::ParseDialogResources(c.text, d, &error);
    } else {
      host::DescriptionResource d;
      ok = host::ParseDescription(c.text, d, &error);
    }
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_TRUE(error.reason.Content()) << c.text;
  }
}

TEST(ResourceFiles, DialogKeepsGadgetsInOrder) {
  std::vector<host::DialogResource> dialogs;
  ASSERT_TRUE(host::ParseDialogResources(
      "DIALOG 7 \"T\"\n CHECKBOX 1 \"c\"\n EDITNUMBER 2\nEND\nDIALOG 8\nEND\n", dialogs, nullptr));
  // ASSERT ends the test here, since indexing a shorter vector below would be undefined.
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(Utf8(dialogs[0].title), "T");
  ASSERT_EQ(dialogs[0].gadgets.size(), 2u);
  EXPECT_EQ(Utf8(dialogs[0].gadgets[1].kind), "EDITNUMBER");
  // A dialog needs neither a title nor gadgets to be kept.
  EXPECT_EQ(dialogs[1].id, 8);
}

TEST(ResourceFiles, ComboBoxesKeepTheirChoices) {
  std::vector<host::DialogResource> dialogs;
  ASSERT_TRUE(host::ParseDialogResources(
      "DIALOG 7\n COMBOBOX 1 \"c\" CHOICES 0 1 -2\n COMBOBOX 2 CHOICES 5\n COMBOBOX 3\nEND\n", dialogs, nullptr));
  ASSERT_EQ(dialogs.size(), 1u);
  ASSERT_EQ(dialogs[0].gadgets.size(), 3u);
  EXPECT_EQ(Utf8(dialogs[0].gadgets[0].label), "c");
  EXPECT_EQ(dialogs[0].gadgets[0].choices, (std::vector<host::Int32>{0, 1, -2}));
  EXPECT_EQ(dialogs[0].gadgets[1].choices, (std::vector<host::Int32>{5}));
  // Leaving CHOICES out is valid and gives an empty list, while the word without values is refused
  // as a bad line.
  EXPECT_TRUE(dialogs[0].gadgets[2].choices.empty());
}

TEST(ResourceFiles, NumberFieldsKeepTheirRange) {
  std::vector<host::DialogResource> dialogs;
  ASSERT_TRUE(host::ParseDialogResources(
      "DIALOG 7\n EDITNUMBER 1 \"n\" RANGE 0.0001 1000\n EDITNUMBER 2 RANGE -5 90 DEGREES\n EDITNUMBER 3\nEND\n",
      dialogs, nullptr));
  ASSERT_EQ(dialogs.size(), 1u);
  const std::vector<host::GadgetResource>& g = dialogs[0].gadgets;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(Utf8(g[0].label), "n");
  EXPECT_TRUE(g[0].hasRange);
  EXPECT_DOUBLE_EQ(g[0].min, 0.0001);
  EXPECT_DOUBLE_EQ(g[0].max, 1000.0);
  EXPECT_FALSE(g[0].degrees);
  EXPECT_TRUE(g[1].hasRange);
  // The limits stay as written even with DEGREES: -5 is kept as -5.0, not as about -0.087 radians,
  // and only the flag tells the unit.
  EXPECT_DOUBLE_EQ(g[1].min, -5.0);
  EXPECT_DOUBLE_EQ(g[1].max, 90.0);
  EXPECT_TRUE(g[1].degrees);
  // hasRange is what tells a field without limits from one whose limits happen to be zero.
  EXPECT_FALSE(g[2].hasRange);
}

TEST(ResourceFiles, TextFieldsMayNameAPath) {
  std::vector<host::DialogResource> dialogs;
  ASSERT_TRUE(host::ParseDialogResources("DIALOG 7\n EDITTEXT 1 \"f\" PATH\n EDITTEXT 2 PATH\n EDITTEXT 3\nEND\n",
                                         dialogs, nullptr));
  ASSERT_EQ(dialogs.size(), 1u);
  const std::vector<host::GadgetResource>& g = dialogs[0].gadgets;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(Utf8(g[0].label), "f");
  EXPECT_TRUE(g[0].path);
  EXPECT_TRUE(g[1].path);
  EXPECT_FALSE(g[2].path);
}

TEST(ResourceFiles, DescriptionNamesStayInsideTheFolder) {
  host::DescriptionResource d;
  EXPECT_TRUE(host::LoadDescriptionResource(host::Filename(HOST_TEST_PLUGIN_DIR),
                                            host::String("ttesttag"), d));
  ASSERT_EQ(d.entries.size(), 1u);
  EXPECT_EQ(d.entries[0].id, 1000);
  // The loader takes a plain name only: a path that climbs out, an empty name, the parent folder
  // and a name with a separator must all fail.
  for (const char* name : {"../res/description/ttesttag", "", "..", "a/b"})
    EXPECT_FALSE(host::LoadDescriptionResource(host::Filename(HOST_TEST_PLUGIN_DIR),
                                               host::String(name), d))
        << name;
}

// A line the reader refuses is kept for the message as a person can read it: its control
// characters and bytes that are no UTF-8 replaced, cut after 120 characters.
TEST(ResourceFiles, ARefusedLineIsKeptReadableAndShort) {
  // Longer than the 120 characters kept, so the cut falls inside the run of x.
  const std::string many(130, 'x');
  struct Case {
    const char* what;
    std::string line;
    std::string shown;
  };
  // LATER is what makes each line fail. Replacement goes by character where the UTF-8 is valid, so
  // the two bytes c2 9b give one '?', and by byte where it is not, so ff c3 gives two. In the long
  // row the text before the x's takes 13 characters, and 13 + 107 = 120; the three dots come on
  // top.
  const Case cases[] = {
      {"a marker this reader does not know", " EDITTEXT 2 \"t\" LATER", " EDITTEXT 2 \"t\" LATER"},
      {"control characters", " EDITTEXT 2 \"a\x1b[2Jb\x7f\" LATER", " EDITTEXT 2 \"a?[2Jb?\" LATER"},
      {"a C1 control character and a line end of CR LF", " EDITTEXT 2 \"\xc2\x9b\xc3\xbc\" LATER\r",
       " EDITTEXT 2 \"?\xc3\xbc\" LATER"},
      {"bytes that are no UTF-8", " EDITTEXT 2 \"\xff\xc3\" LATER", " EDITTEXT 2 \"??\" LATER"},
      {"a long line", " EDITTEXT 2 \"" + many + "\" LATER", " EDITTEXT 2 \"" + many.substr(0, 107) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<host::DialogResource> d;
    host::ResourceError error;
    EXPECT_FALSE(host::ParseDialogResources("DIALOG 1\n" + c.line + "\nEND\n", d, &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(Utf8(error.text), c.shown);
  }
}

// A plug-in whose dialog resource holds a line this host cannot read still starts, and the console
// names the file, the line's number, what is wrong and the line.
TEST(ResourceFiles, AnUnreadableDialogLineIsNamedWhenThePluginStarts) {
  namespace fs = std::filesystem;
  // The plug-in is copied with its res folder because the test adds a dialog file there, which
  // must not reach the other tests that use the original.
  const std::string folder = MakeTempFolder(), home = MakeTempFolder();
  const fs::path plugin = fs::path(folder) / fs::path(HOST_TEST_PLUGIN).filename();
  fs::copy_file(HOST_TEST_PLUGIN, plugin);
  fs::copy(fs::path(HOST_TEST_PLUGIN_DIR) / "res", fs::path(folder) / "res", fs::copy_options::recursive);
  const std::string dialog = folder + "/res/dialogs/newer.dlg";
  std::ofstream(dialog, std::ios::binary) << "# from a newer plug-in\nDIALOG 77 \"Newer\"\n  EDITTEXT 7701 \"Folder\" SOMEDAY\nEND\n";
  {
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(home));
    // Lives only in this block, so the runtime is gone before the folders holding its plug-in and
    // home are removed.
    host::HostRuntime runtime(options);
    host::String error;
    EXPECT_EQ(runtime.LoadPlugin(host::Filename(host::FromUtf8(plugin.string())), &error), host::LOADPLUGIN_OK)
        << Utf8(error);
    EXPECT_THAT(Lines(runtime.Records().console),
                ::testing::Contains(vemrotest::NativePath(plugin.string()) + ": its dialogs cannot be loaded: " +
                                    vemrotest::NativePath(dialog) +
                                    ", line 3: expected: KIND id [\"label\"] [CHOICES value... | RANGE min max "
                                    "[DEGREES] | PATH] inside a dialog:   EDITTEXT 7701 \"Folder\" SOMEDAY"));
  }
  vemrotest::RemoveTree(folder);
  vemrotest::RemoveTree(home);
}

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempFolder(); }
  void TearDown() override { vemrotest::RemoveTree(dir_); }
  // Writes the bytes to one path, replacing the previous image, and returns the result code of
  // InitFromFile. The name has no extension, so the format can only be told from the content.
  host::Int32 Load(const std::string& bytes, host::HostBitmap& bmp) {
    const std::string path = dir_ + "/image";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the buffered bytes, without which the bitmap could read an incomplete file.
    std::fclose(f);
    return bmp.InitFromFile(host::Filename(path.c_str()));
  }
  std::string dir_;
};

TEST_F(ImageFiles, SizesOfTiffAndPngAndRefusalOfBrokenOnes) {
  // The explicit length keeps the zero bytes, at which a plain C string would end. These 24 bytes
  // stop after the width and height, stored high byte first: 0x32 is 50 and 0x14 is 20.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x32\0\0\0\x14", 24);
  // A TIFF whose directory offset points past the end of the file.
  const std::string farIfd = std::string("II\x2a\0\xff\xff\0\0", 8);
  // A TIFF whose directory claims more entries than the file holds.
  const std::string longIfd = std::string("II\x2a\0\x08\0\0\0\xff\xff", 10);
  // The width 0x7f000000 is 2130706432, still positive as a signed 32-bit number, so a check of
  // the sign alone would let it through.
  const std::string hugePng = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x7f\0\0\0\0\0\0\x01", 24);
  struct Case {
    std::string bytes;
    host::Int32 result;
    host::Int32 w, h;
  };
  const Case cases[] = {{png, host::IMAGE_OK, 50, 20},
                        {farIfd, host::IMAGE_WRONG_FORMAT, 0, 0},
                        {longIfd, host::IMAGE_WRONG_FORMAT, 0, 0},
                        {hugePng, host::IMAGE_WRONG_FORMAT, 0, 0},
                        {"", host::IMAGE_WRONG_FORMAT, 0, 0}};
  for (const Case& c : cases) {
    host::HostBitmap bmp;
    EXPECT_EQ(Load(c.bytes, bmp), c.result);
    // A refused file must leave the size at 0 by 0, not at half-read values.
    EXPECT_EQ(bmp.GetBw(), c.w);
    EXPECT_EQ(bmp.GetBh(), c.h);
  }
  host::HostBitmap bmp;
  // A file that cannot be opened has its own code, apart from one with unusable content. The same
  // bitmap then loads a good file, so a failed attempt does not spoil it.
  EXPECT_EQ(bmp.InitFromFile(host::Filename((dir_ + "/missing").c_str())), host::IMAGE_NOT_OPENED);
  EXPECT_EQ(bmp.InitFromFile(host::Filename(HOST_TEST_PLUGIN_DIR "/res/test_icons.tif")),
            host::IMAGE_OK);
  EXPECT_EQ(bmp.GetBw(), 32);
  EXPECT_EQ(bmp.GetBh(), 16);
}

}  // namespace
}  // namespace hosttest
