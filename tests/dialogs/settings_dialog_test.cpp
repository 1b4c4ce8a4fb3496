// The settings dialog as a person meets it: what it shows of the scene file, where the import
// goes, and what it hands the import when confirmed.
#include <cmath>
#include <fstream>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "dialogs_fixture.h"
#include "found.h"
#include "host_console.h"
#include "host_prompts.h"
#include "host_world.h"

using namespace host;
using dialogtest::FindGadget;
using dialogtest::GadgetOf;
using dialogtest::Utf8;

namespace {

// Checks the settings dialog against a scripted host: statistics and unit texts, the choice of
// import target, the list of earlier imports, the manual button and the mouse pointer. A dialog is
// built from shared import parameters and scene facts, so a test must change those facts before
// constructing it. Some tests queue a person's answers and then open the dialog modally, which
// plays them in order; others open it asynchronously and send each command themselves. Results are
// read from the gadgets, from the parameters after confirming, and from the world container that
// holds the presets.
constexpr Int32 kSettingsTag = 1027290;

// Holds the parameters and facts that the dialogs of one test share. GoogleTest builds a fresh
// fixture for each test, so changes to them do not leak into the next one.
class SettingsDialogTest : public dialogtest::DialogTest {
 protected:
  // The base fixture is set up first. The file name matters beyond the shown texts: an earlier
  // root called "house" is matched to house.vemro and preselected. Each count has its own value,
  // so two swapped statistics rows would be noticed.
  void SetUp() override {
    DialogTest::SetUp();
    params_.fileName = Filename(String(vemrotest::NativePath("/data/scenes/house.vemro").c_str()));
    facts_.fileVersion = 20500;
    facts_.versionText = String("2.50");
    facts_.headerText = String("Sample header");
    facts_.unitCode = 1;
    facts_.unitFactor = 1.0;
    facts_.headerNumber = 77;
    facts_.elementCount = 12;
    facts_.pointCount = 3400;
    facts_.polygonCount = 560;
    facts_.lightCount = 2;
    facts_.cameraCount = 1;
  }

  // A null that an earlier import left, with its settings tag.
  BaseObject* AddEarlierRoot(const char* name, BaseObject* parent = nullptr) {
    // The tag is what marks the null as an earlier import; a null without it is not offered for an
    // update.
    BaseObject* op = AddNull(name, parent);
    AddTag(op, kSettingsTag);
    return op;
  }

  // Gives -999 for a missing gadget, a value no test expects, so an absent gadget fails a
  // comparison with 0 or 1 instead of passing as "off".
  Int32 GadgetInt(const GeDialog& dlg, Int32 id) {
    const Gadget* g = FindGadget(dlg, id);
    return g != nullptr ? g->value.GetInt32() : -999;
  }
  std::string GadgetText(const GeDialog& dlg, Int32 id) {
    String text;
    dlg.GetString(id, text);
    return Utf8(text);
  }
  // The container is fetched anew on each call, so a check sees what the dialog has stored or
  // removed by then. Each preset is a sub-container under its preset id.
  BaseContainer* World() { return GetWorldPluginData(1027288); }

  cParameters params_;
  cSceneFacts facts_;
};

// The two versions sit on either side of the boundary at which the header number appears: 20010
// has no such row, 20011 has it, and the counts shift by one id.
TEST_F(SettingsDialogTest, StatisticsListTheFileAndItsCounts) {
  struct Case {
    Int32 version;
    const char* versionText;
    Bool headerNumber;
    Int32 firstCountId;
  };
  const Case cases[] = {{20010, "2.10", false, 4}, {20011, "2.11", true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.versionText);
    facts_.fileVersion = c.version;
    facts_.versionText = String(c.versionText);
    cDialog dlg(&params_, facts_);
    User().PressCancel();
    dlg.Open();

    // The padding after each label is part of the expected text. The folder passes through
    // NativePath because its separators depend on the platform.
    std::vector<std::pair<Int32, std::string>> expected = {
        {0, "Folder:              " + vemrotest::NativePath("/data/scenes")},
        {1, "File:                house.vemro"},
        {2, "Header:          Sample header"},
        {3, std::string("Version:         ") + c.versionText}};
    if (c.headerNumber) expected.push_back({4, "Header number:   77"});
    // The blank row has id -1 and uses up no number. For 20010 the ids run 0 to 3, -1, 4 to 8; for
    // 20011 they run 0 to 4, -1, 5 to 9.
    expected.push_back({-1, ""});
    const Int32 n = c.firstCountId;
    expected.push_back({n, "Points:          3400"});
    expected.push_back({n + 1, "Polygons:      560"});
    expected.push_back({n + 2, "Elements:      12"});
    expected.push_back({n + 3, "Cameras:       1"});
    expected.push_back({n + 4, "Lights:           2"});

    // The rows are copied in order and compared as one list, so an extra, missing or moved row
    // fails as well as a wrong text.
    std::vector<std::pair<Int32, std::string>> shown;
    for (const auto& child : GadgetOf(dlg, IDC_STATISTICS)->children)
      shown.push_back({child.first, Utf8(child.second)});
    EXPECT_EQ(shown, expected);
  }
  EXPECT_TRUE(Failures().empty());
}

TEST_F(SettingsDialogTest, HeaderTextsAndUnitsAreShown) {
  struct Case {
    Int32 unitCode;
    Float64 unitFactor;
    const char* unitName;
    const char* factor;
  };
  // The factor is shown as its reciprocal: a file factor of 4 appears as 0.25. Code 9 stands for
  // the codes without a name, which leave the unit text empty.
  const Case cases[] = {{1, 1.0, "Meter", "1"},      {2, 1.0, "Centimeter", "1"},
                        {4, 1.0, "Inch", "1"},        {5, 1.0, "Foot", "1"},
                        {6, 4.0, "Meter", "0.25"},    {9, 1.0, "", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitCode);
    facts_.unitCode = c.unitCode;
    facts_.unitFactor = c.unitFactor;
    cDialog dlg(&params_, facts_);
    User().PressCancel();
    EXPECT_FALSE(dlg.Open());
    EXPECT_EQ(GadgetText(dlg, IDC_FILE_UNIT), c.unitName);
    EXPECT_EQ(GadgetText(dlg, IDC_FILE_SCALE), c.factor);
    EXPECT_EQ(GadgetText(dlg, IDC_VERSION), " v 2.62");
    EXPECT_EQ(GadgetText(dlg, IDC_FILE_NAME), "house.vemro");
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Vemro importer for Cinema4D");
    // A new document's unit scale is 1 with unit code 3, the centimetre.
    EXPECT_EQ(GadgetText(dlg, IDC_DOC_UNIT), "Centimeter");
    EXPECT_EQ(GadgetText(dlg, IDC_DOC_SCALE), "1");
    // Every unit of the unit combo, by index.
    const auto& units = GadgetOf(dlg, IDC_UNIT)->children;
    // This must stop the test on a mismatch, since entries 0 and 9 are indexed below.
    ASSERT_EQ(units.size(), 10u);
    EXPECT_EQ(units[0].first, 0);
    EXPECT_EQ(Utf8(units[0].second), "Kilometer");
    EXPECT_EQ(units[9].first, 9);
    EXPECT_EQ(Utf8(units[9].second), "Inch");
  }
}

TEST_F(SettingsDialogTest, GroupByElementNeedsVersion250) {
  // Version 20200 is still refused and 20500 accepted, so a check for anything newer than the 2.0
  // files would fail here.
  const std::pair<Int32, Bool> cases[] = {{20013, false}, {20200, false}, {20500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    facts_.fileVersion = c.first;
    cDialog dlg(&params_, facts_);
    User().PressCancel();
    dlg.Open();
    EXPECT_EQ(dlg.IsEnabled(IDC_GROUP_ELEMENT), c.second);
  }
}

TEST_F(SettingsDialogTest, WithoutEarlierImportTheCurrentDocumentIsTheTarget) {
  // The document is not empty on purpose: a null without a settings tag must not enable the
  // update.
  AddNull("not an import");
  cDialog dlg(&params_, facts_);
  User().PressOk();
  EXPECT_TRUE(dlg.Open());
  EXPECT_FALSE(dlg.IsEnabled(IDC_TARGET_UPDATE));
  EXPECT_FALSE(dlg.IsEnabled(IDC_ROOT_LIST));
  EXPECT_EQ(GadgetInt(dlg, IDC_TARGET_CURRENT), 1);
  // Mode 1 imports into the current document, 0 into a new one and 2 updates the root in
  // rootObject, which stays null in the other modes.
  EXPECT_EQ(params_.importMode, 1);
  EXPECT_EQ(params_.rootObject, nullptr);
  EXPECT_TRUE(Failures().empty());
}

TEST_F(SettingsDialogTest, CancelChangesNothingOfTheImport) {
  params_.scale = 3.0;
  cDialog dlg(&params_, facts_);
  // The new document is chosen before cancelling. Confirmed, that would give mode 0, so the 1
  // below shows that the choice was dropped.
  User().SetGadget(IDC_TARGET_NEW, GeData(Int32(1))).PressCancel();
  EXPECT_FALSE(dlg.Open());
  EXPECT_EQ(params_.importMode, 1);
  // The last import is stored on confirming; a cancelled dialog must not become the next one's
  // starting point.
  EXPECT_EQ(World()->GetContainerInstance(PRESET_ID_LAST_IMPORT), nullptr);
}

TEST_F(SettingsDialogTest, ChoosingANewDocumentGivesMode0) {
  cDialog dlg(&params_, facts_);
  User().SetGadget(IDC_TARGET_NEW, GeData(Int32(1))).PressOk();
  EXPECT_TRUE(dlg.Open());
  EXPECT_EQ(params_.importMode, 0);
  // The choice is one of three: the current document is no longer chosen.
  EXPECT_EQ(GadgetInt(dlg, IDC_TARGET_CURRENT), 0);
}

TEST_F(SettingsDialogTest, EarlierImportOfTheFileIsPreselectedForAnUpdate) {
  // This root comes first in the document, so preselecting simply the first row would pick the
  // wrong one. The matching root lies inside a folder, which also shows that the search goes down
  // into plain nulls.
  AddEarlierRoot("other");
  BaseObject* folder = AddNull("folder");
  BaseObject* house = AddEarlierRoot("house", folder);
  // GetDataInstance gives the tag's own container, so the values set here are in the tag when the
  // dialog reads it.
  BaseContainer* tag = vemrotest::Found(house->GetTag(kSettingsTag), "the house's settings tag")->GetDataInstance();
  tag->SetBool(30202, true);    // group by story
  tag->SetFloat(30507, 2.5);    // scale

  cDialog dlg(&params_, facts_);
  User().PressOk();
  EXPECT_TRUE(dlg.Open());
  EXPECT_TRUE(Failures().empty());

  EXPECT_EQ(params_.importMode, 2);
  // The root handed over is the one named like the file without its extension, not the first in
  // the list.
  EXPECT_EQ(params_.rootObject, house);
  EXPECT_TRUE(params_.groupByStory);
  EXPECT_DOUBLE_EQ(params_.scale, 2.5);
  EXPECT_EQ(GadgetInt(dlg, IDC_TARGET_UPDATE), 1);
  EXPECT_EQ(GadgetInt(dlg, IDC_GROUP_STORY), 1);
  // The tag's settings are offered as a preset of their own, and it is the one chosen.
  const BaseContainer* chosen = World()->GetContainerInstance(PRESET_ID_CHOSEN_IMPORT);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Utf8(chosen->GetString(PRESET_KEY_NAME)), "Chosen import");
  // The combo's value is an index, not a preset id; the preset list translates one into the other.
  const Int32 index = GadgetInt(dlg, IDC_PRESETS);
  EXPECT_EQ(dlg.GetPresetList().GetContainer(index).GetInt32(PRESETENTRY_ID), PRESET_ID_CHOSEN_IMPORT);
}

TEST_F(SettingsDialogTest, LeavingTheUpdateDropsTheChosenImportPreset) {
  // The name matches the file, so the dialog starts on the update with this tag's settings loaded.
  // Only then does choosing a new document have a preset to drop.
  BaseObject* house = AddEarlierRoot("house");
  vemrotest::Found(house->GetTag(kSettingsTag), "the house's settings tag")->GetDataInstance()->SetBool(30202, true);

  cDialog dlg(&params_, facts_);
  User().SetGadget(IDC_TARGET_NEW, GeData(Int32(1))).PressOk();
  EXPECT_TRUE(dlg.Open());
  EXPECT_EQ(params_.importMode, 0);
  EXPECT_EQ(World()->GetContainerInstance(PRESET_ID_CHOSEN_IMPORT), nullptr);
  // The combo moves up by the entry that went; the gadgets keep what they showed.
  EXPECT_EQ(GadgetInt(dlg, IDC_PRESETS), 0);
  // Story grouping came from the tag of a root that is no longer the target, yet it is still
  // confirmed, because the gadgets and not the preset decide.
  EXPECT_TRUE(params_.groupByStory);
}

TEST_F(SettingsDialogTest, ConfirmingUsesTheRowWhoseSettingsWereShown) {
  // Each root has a different grouping switched on, so the gadgets reveal whose settings were
  // loaded.
  BaseObject* alpha = AddEarlierRoot("alpha");
  vemrotest::Found(alpha->GetTag(kSettingsTag), "alpha's settings tag")->GetDataInstance()->SetBool(30202, true);
  BaseObject* beta = AddEarlierRoot("beta");
  vemrotest::Found(beta->GetTag(kSettingsTag), "beta's settings tag")->GetDataInstance()->SetBool(30203, true);

  cDialog dlg(&params_, facts_);
  // The cast reaches GeDialog's Open with a dialog type. An asynchronous dialog returns at once
  // and stays open, so the test can change the selection between commands.
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  // Setting the value does not notify the dialog; the command that follows does what a click would
  // cause.
  dlg.SetBool(IDC_TARGET_UPDATE, true);
  dlg.Command(IDC_TARGET_UPDATE, BaseContainer());
  // With two rows selected the first one counts, both for the settings shown and for the root that
  // is updated.
  ListSelection both;
  both.Select(0);
  both.Select(1);
  dlg.RootList().SetSelection(&both);
  dlg.Command(IDC_ROOT_LIST, BaseContainer());
  EXPECT_EQ(GadgetInt(dlg, IDC_GROUP_STORY), 1);  // alpha's settings are shown
  EXPECT_EQ(GadgetInt(dlg, IDC_GROUP_CLASS), 0);

  dlg.Command(IDC_OK, BaseContainer());
  EXPECT_FALSE(dlg.IsOpen());
  EXPECT_EQ(params_.importMode, 2);
  EXPECT_EQ(params_.rootObject, alpha);
  EXPECT_TRUE(params_.groupByStory);
  EXPECT_FALSE(params_.groupByClass);
}

TEST_F(SettingsDialogTest, UpdateWithoutSelectedRowFallsBackToTheCurrentDocument) {
  AddEarlierRoot("alpha");
  cDialog dlg(&params_, facts_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  dlg.SetBool(IDC_TARGET_UPDATE, true);
  dlg.Command(IDC_TARGET_UPDATE, BaseContainer());
  // An empty selection leaves the update without a root. Confirming then falls back to mode 1, so
  // mode 2 is not handed on with a null root.
  ListSelection none;
  dlg.RootList().SetSelection(&none);
  dlg.Command(IDC_OK, BaseContainer());
  EXPECT_EQ(params_.importMode, 1);
  EXPECT_EQ(params_.rootObject, nullptr);
}

TEST_F(SettingsDialogTest, EarlierRootsAreFoundInPlainNullsOnly) {
  BaseObject* folder = AddNull("folder");
  // Only a and b count. The null inside a is skipped because the search stops at a root, and the
  // one below the mesh because it does not enter other object types. The tags of a and b have two
  // further types that also mark an earlier import.
  BaseObject* a = AddNull("a", folder);
  AddTag(a, 1024180);
  AddTag(AddNull("inside a root", a), kSettingsTag);
  BaseObject* mesh = BaseObject::Alloc(5100);
  // With no parent and the folder as predecessor, the mesh lands at the top level directly after
  // the folder.
  doc_->InsertObject(mesh, nullptr, folder);
  AddTag(AddNull("under a mesh", mesh), kSettingsTag);
  BaseObject* b = AddNull("b");
  AddTag(b, 465000404);

  cDialog dlg(&params_, facts_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  ASSERT_EQ(dlg.GetRootCount(), 2);
  EXPECT_EQ(dlg.GetRoot(0), a);
  EXPECT_EQ(dlg.GetRoot(1), b);
  BaseContainer row;
  ASSERT_TRUE(dlg.RootList().GetItem(1, &row));
  EXPECT_EQ(Utf8(row.GetString(ROOTLIST_COLUMN_NAME)), "b");
  EXPECT_TRUE(dlg.IsEnabled(IDC_TARGET_UPDATE));
  // The update is possible but not chosen, as neither name matches the file, so the list stays
  // disabled until it is.
  EXPECT_FALSE(dlg.IsEnabled(IDC_ROOT_LIST));
  dlg.Command(IDC_CANCEL, BaseContainer());
}

TEST_F(SettingsDialogTest, AtMost500EarlierRootsAreListed) {
  // Three roots more than the limit, so that the cut is exercised and not just a list that happens
  // to be full.
  for (Int32 i = 0; i < MAX_LISTED_ROOTS + 3; ++i) AddEarlierRoot("old");
  cDialog dlg(&params_, facts_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  EXPECT_EQ(dlg.GetRootCount(), MAX_LISTED_ROOTS);
  EXPECT_EQ(dlg.RootList().GetItemCount(), MAX_LISTED_ROOTS);
  dlg.Command(IDC_CANCEL, BaseContainer());
}

TEST_F(SettingsDialogTest, ManualOpensOrWarns) {
  {
    cDialog dlg(&params_, facts_);
    // The message box opens while the dialog handles the click, so its answer is queued between
    // the click and the cancel.
    User().Click(IDC_MANUAL).Answer(MSGBOX_ANSWER_OK).PressCancel();
    dlg.Open();
    ASSERT_EQ(Records().messageBoxes.size(), 1u);
    // The mask keeps the icon bits and leaves out those that choose the buttons.
    EXPECT_EQ(Records().messageBoxes[0].flags & 0xF0, MSGBOX_ICONEXCLAMATION);
    EXPECT_EQ(Utf8(Records().messageBoxes[0].text),
              "The manual cannot be found in the plug-in's folder.");
    EXPECT_TRUE(Records().urls.empty());
  }
  const std::string manual = pluginDir_ + "/ArchiCAD-C4D_Manual.htm";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the dialog looks for it.
  std::ofstream(manual) << "<html></html>\n";
  {
    cDialog dlg(&params_, facts_);
    User().Click(IDC_MANUAL).PressCancel();
    dlg.Open();
    ASSERT_EQ(Records().urls.size(), 1u);
    EXPECT_EQ(Utf8(Records().urls[0]), vemrotest::NativePath(manual));
    // Records add up over both dialogs: still one box means that the second click gave no warning.
    EXPECT_EQ(Records().messageBoxes.size(), 1u);
  }
  EXPECT_TRUE(Failures().empty());
}

TEST_F(SettingsDialogTest, MouseIsNormalWhileTheDialogLivesAndBusyAfter) {
  {
    // The dialog is never opened; its constructor and destructor alone switch the pointer, and the
    // inner scope makes the destructor run before the last check.
    cDialog dlg(&params_, facts_);
    ASSERT_FALSE(Records().mousePointers.empty());
    EXPECT_EQ(Records().mousePointers.back(), MOUSE_NORMAL);
  }
  EXPECT_EQ(Records().mousePointers.back(), MOUSE_BUSY);
}

}  // namespace
