// The instance dialog: its rows, the user's clicks, the column menus, sorting, and what OK and
// Cancel leave in the group table.
#include <string>
#include <vector>

#include "VEMRO_import_c4d_DlgInstance.h"
#include "c4d_pluginnode.h"
#include "dialogs_fixture.h"
#include "../../host/runner/runner_instance_choice.h"

using namespace host;
using dialogtest::Utf8;

namespace {

// Runs cDlgInstance on a table of groups and checks the flags and the count of marked groups it
// leaves there. Tests work in two ways: a scripted user queues clicks that the plain Open() plays
// through to OK or Cancel, or the dialog is opened asynchronously and the test sends it clicks,
// commands and events itself. While the dialog is open the choices live in its rows; OK writes
// them to the groups and Cancel drops them. Sorting takes two steps: a header click posts an
// event, and the rows change once the dialog handles it.
InstanceGroup Group(const char* name, Int32 type, Int32 count, Bool asObject = false,
                    Bool asInstance = false, Bool noUpdate = false) {
  InstanceGroup g;
  g.name = String(name);
  g.classIndex = type;
  g.count = count;
  g.asObject = asObject;
  g.asInstance = asInstance;
  g.noUpdate = noUpdate;
  return g;
}

// The three choices of a group in a form that can be compared and printed, so one check covers the
// whole table in order.
struct Flags {
  Bool asObject;
  Bool asInstance;
  Bool noUpdate;
  bool operator==(const Flags& o) const {
    return asObject == o.asObject && asInstance == o.asInstance && noUpdate == o.noUpdate;
  }
};

// GoogleTest uses this to print mismatches, and one test builds its trace text with it. It must
// stay in the namespace of Flags to be found.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "{object " << f.asObject << ", instance " << f.asInstance << ", no update "
            << f.noUpdate << "}";
}

class InstanceDialogTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    groups_ = DefaultGroups();
  }
  // Two groups without any mark and one protected instance, so an untouched table already counts
  // one marked group after OK.
  static std::vector<InstanceGroup> DefaultGroups() {
    return {Group("Door", 6, 4), Group("Window", 3, 2), Group("Chair", 3, 7, false, true, true)};
  }
  // Reads the table and not the rows, so it shows a choice only once OK has written it.
  std::vector<Flags> FlagsOf() const {
    std::vector<Flags> out;
    for (const InstanceGroup& g : groups_) out.push_back({g.asObject, g.asInstance, g.noUpdate});
    return out;
  }
  // Names in the order the tree shows them, which after a sort is no longer the order of the
  // table.
  std::vector<std::string> RowNames(cDlgInstance& dlg) {
    std::vector<std::string> names;
    for (void* row : dlg.Tree()->HostRows()) names.push_back(Utf8(static_cast<AcObjNode*>(row)->name));
    return names;
  }
  // Callers use the result at once, so the name must be that of a shown row. Look a row up again
  // after a sort: the node objects stay in place and take on the contents of other groups.
  AcObjNode* Row(cDlgInstance& dlg, const char* name) {
    return static_cast<AcObjNode*>(dlg.Tree()->HostFindRow(String(name)));
  }
  // Only looks and removes nothing. A test that wants to see the next request must clear the
  // pending events itself.
  Bool HasPendingResort() const {
    for (const auto& e : runtime_->PendingEvents())
      if (e.first == EVENT_RESORT_ROWS) return true;
    return false;
  }

  // The dialog gets the addresses of these two members and writes to them on OK, so they are set
  // up before each dialog is made.
  std::vector<InstanceGroup> groups_;
  Int32 marked_ = 0;
};

TEST_F(InstanceDialogTest, RowsShowTheGroupsInTableOrder) {
  cDlgInstance dlg(&groups_, &marked_);
  // The cast reaches the base class's Open, which takes a dialog type. The asynchronous type
  // returns with the dialog still open, so the test can look at the rows, while the dialog's own
  // Open() ends only with OK or Cancel.
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  EXPECT_EQ(RowNames(dlg), (std::vector<std::string>{"Door", "Window", "Chair"}));
  const scenedoc::BaseList2D* chair = Row(dlg, "Chair")->node;
  // The row remembers the index of its group in the table. This is what lets a choice find its
  // group after the rows have been sorted.
  EXPECT_EQ(GetRowValue(chair, ROW_GROUP), 2);
  EXPECT_EQ(GetRowValue(chair, ROW_INSTANCE), ROW_ON);
  EXPECT_EQ(GetRowValue(chair, ROW_NOUPDATE), ROW_ON);
  EXPECT_EQ(GetRowValue(chair, ROW_COUNT), 7);
  // On the root row the count is the number of groups, 3, and not the sum of their instances,
  // which would be 13.
  EXPECT_EQ(GetRowValue(dlg.RootNode(), ROW_COUNT), 3);
  EXPECT_EQ(Utf8(GetRowName(dlg.RootNode())), "Root");
  dlg.Command(IDC_CANCEL, BaseContainer());
}

TEST_F(InstanceDialogTest, TreeShowsSixColumnsWithTheirKindsAndWidths) {
  cDlgInstance dlg(&groups_, &marked_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  const struct {
    const char* key;
    Int32 kind;
    Int32 width;
  } expected[] = {{"cobj", TREEVIEW_COLUMN_USER, 20}, {"cins", TREEVIEW_COLUMN_USER, 20},
                  {"cupd", TREEVIEW_COLUMN_USER, 20}, {"name", TREEVIEW_COLUMN_TREE, 170},
                  {"type", TREEVIEW_COLUMN_USER, 20}, {"cnt0", TREEVIEW_COLUMN_USER, 50}};
  const auto& columns = dlg.Tree()->HostColumns();
  // Fatal, because the loop indexes expected by the number of columns found.
  ASSERT_EQ(columns.size(), 6u);
  for (size_t i = 0; i < columns.size(); ++i) {
    const char* k = expected[i].key;
    // Packs the four letters into one number, first letter highest: "cobj" becomes 0x636F626A.
    // Going through UChar stops a negative char from spilling into the higher bytes, and shifting
    // as UInt32 keeps the top letter out of a sign bit.
    const Int32 key = Int32(UInt32(UChar(k[0])) << 24 | UInt32(UChar(k[1])) << 16 | UInt32(UChar(k[2])) << 8 | UChar(k[3]));
    EXPECT_EQ(columns[i].key, key) << k;
    EXPECT_EQ(columns[i].kind, expected[i].kind) << k;
    EXPECT_EQ(columns[i].width, expected[i].width) << k;
  }
  dlg.Command(IDC_CANCEL, BaseContainer());
}

TEST_F(InstanceDialogTest, UserChoicesDecideObjectsInstancesAndProtection) {
  struct Click {
    Bool doubleClick;
    const char* row;
    // Not used for a double click, which is scripted by row name alone.
    Int32 column;
  };
  struct Case {
    const char* what;
    std::vector<Click> clicks;
    std::vector<Flags> expected;  // Door, Window, Chair
    Int32 marked;
  };
  const Flags none{false, false, false};
  const Flags object{true, false, false};
  const Flags instance{false, true, false};
  const Flags kept{false, true, true};
  // Marked counts the groups that are an object or an instance, so Chair alone gives 1. Object and
  // instance exclude each other, and becoming an object also takes the protection away. Protection
  // needs an instance: clicking it on the bare Door does nothing, but after an instance click it
  // holds. Switching off Chair's instance removes both of its marks and leaves a count of 0.
  const Case cases[] = {
      {"untouched", {}, {none, none, kept}, 1},
      {"object", {{false, "Door", COLUMN_OBJECT}}, {object, none, kept}, 2},
      {"instance", {{false, "Window", COLUMN_INSTANCE}}, {none, instance, kept}, 2},
      {"instance off", {{false, "Chair", COLUMN_INSTANCE}}, {none, none, none}, 0},
      {"object replaces instance", {{false, "Chair", COLUMN_OBJECT}}, {none, none, object}, 1},
      {"protection off", {{false, "Chair", COLUMN_NOUPDATE}}, {none, none, instance}, 1},
      {"protection of a non-instance", {{false, "Door", COLUMN_NOUPDATE}}, {none, none, kept}, 1},
      {"protect a new instance",
       {{false, "Door", COLUMN_INSTANCE}, {false, "Door", COLUMN_NOUPDATE}},
       {kept, none, kept},
       2},
      {"double click makes a protected instance", {{true, "Door", 0}}, {kept, none, kept}, 2},
      {"double click makes an object", {{true, "Chair", 0}}, {none, none, object}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The OK of the previous case wrote into the table, so it is rebuilt, and this has to happen
    // before the dialog is given it.
    groups_ = DefaultGroups();
    marked_ = 0;
    cDlgInstance dlg(&groups_, &marked_);
    for (const Click& k : c.clicks) {
      if (k.doubleClick) User().TreeDoubleClick(IDC_INSTANCE_TREE, String(k.row));
      else User().TreeClick(IDC_INSTANCE_TREE, String(k.row), k.column);
    }
    // Steps are played in the order they were queued, so OK has to come after the clicks.
    User().PressOk();
    EXPECT_TRUE(dlg.Open());
    EXPECT_EQ(FlagsOf(), c.expected);
    EXPECT_EQ(marked_, c.marked);
    // The strict user records each prompt it had no step for; an empty list means the script
    // covered them all.
    EXPECT_TRUE(Failures().empty());
  }
}

// The runner's --instance GROUP=CHOICE: its clicks give the choice whatever the row showed.
TEST_F(InstanceDialogTest, CommandLineChoiceEndsInItsStateFromEveryState) {
  const Flags none{false, false, false};
  const Flags object{true, false, false};
  const Flags instance{false, true, false};
  const Flags kept{false, true, true};
  const struct {
    const char* choice;
    Flags expected;
  } choices[] = {{"none", none}, {"object", object}, {"instance", instance}, {"protected", kept}};
  User().SetStrict(false);
  // Four start states times four choices give 16 combinations, including those where the row
  // already has the wanted state and must keep it.
  for (const Flags& start : {none, object, instance, kept}) {
    for (const auto& c : choices) {
      SCOPED_TRACE(::testing::PrintToString(start) + " -> " + c.choice);
      groups_ = {Group("Door", 6, 4, start.asObject, start.asInstance, start.noUpdate),
                 Group("Window", 3, 2)};
      ScriptedUser::RowClicks clicks;
      clicks.gadget = runner::INSTANCE_TREE;
      clicks.row = String("Door");
      // The clicks are worked out from the word alone, without the state of the row, so one list
      // must lead to the same result from all four starts.
      ASSERT_TRUE(runner::ClicksForChoice(c.choice, clicks.columns));
      // A new user drops the presets and errors of the previous combination, so index 0 below
      // means the preset added next.
      User() = ScriptedUser(false);
      User().PresetRowClicks(clicks);
      cDlgInstance dlg(&groups_, &marked_);
      EXPECT_TRUE(dlg.Open());
      // Window is in the table to show that the preset touches no row but its own.
      EXPECT_EQ(FlagsOf(), (std::vector<Flags>{c.expected, none}));
      EXPECT_TRUE(User().RowPresetUsed(0));
      EXPECT_TRUE(User().TakePresetErrors().empty());
    }
  }
  std::vector<Int32> columns;
  EXPECT_FALSE(runner::ClicksForChoice("twice", columns));
}

TEST_F(InstanceDialogTest, CancelLeavesTheTableAsItWas) {
  cDlgInstance dlg(&groups_, &marked_);
  User().TreeClick(IDC_INSTANCE_TREE, String("Door"), COLUMN_OBJECT).PressCancel();
  EXPECT_FALSE(dlg.Open());
  EXPECT_EQ(FlagsOf(), (std::vector<Flags>{{false, false, false}, {false, false, false},
                                            {false, true, true}}));
  // OK would have stored 1 here for Chair alone, so 0 shows that Cancel does not write the count
  // either.
  EXPECT_EQ(marked_, 0);
}

TEST_F(InstanceDialogTest, ProtectionWithoutInstanceIsNotKept) {
  // Protected but not an instance, a combination that single clicks cannot produce. Coming in with
  // the table it is dropped, whereas the same state left behind by a column menu is written back.
  groups_ = {Group("Door", 6, 4, false, false, true)};
  cDlgInstance dlg(&groups_, &marked_);
  User().PressOk();
  EXPECT_TRUE(dlg.Open());
  EXPECT_FALSE(groups_[0].noUpdate);
  EXPECT_EQ(marked_, 0);
}

TEST_F(InstanceDialogTest, SelectedRowsFollowTheClickedRow) {
  // Lamp starts as an object, so following the clicked row must also take that mark away from it.
  groups_.push_back(Group("Lamp", 3, 1, true));
  cDlgInstance dlg(&groups_, &marked_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  TreeViewFunctions* f = dlg.Tree()->GetFunctions();
  f->Select(dlg.Root(), nullptr, Row(dlg, "Window"), SELECTION_NEW);
  f->Select(dlg.Root(), nullptr, Row(dlg, "Lamp"), SELECTION_ADD);
  EXPECT_TRUE(f->IsSelected(dlg.Root(), nullptr, Row(dlg, "Lamp")));

  // Door is not part of the selection. Its new state is still passed on to the selected Window and
  // Lamp, and the selection is cleared afterwards.
  dlg.Tree()->HostMouseDown(Row(dlg, "Door"), COLUMN_INSTANCE, false);
  for (const char* name : {"Door", "Window", "Lamp"}) {
    SCOPED_TRACE(name);
    const scenedoc::BaseList2D* node = Row(dlg, name)->node;
    EXPECT_EQ(GetRowValue(node, ROW_INSTANCE), ROW_ON);
    EXPECT_EQ(GetRowValue(node, ROW_OBJECT), ROW_OFF);
    EXPECT_EQ(GetRowValue(node, ROW_NOUPDATE), ROW_OFF);
    EXPECT_FALSE(IsRowSelected(node));
  }
  // A changed mark can affect the order, so the click also asks for a new sort.
  EXPECT_TRUE(HasPendingResort());

  // A click that changes nothing in its row still ends the selection.
  f->Select(dlg.Root(), nullptr, Row(dlg, "Window"), SELECTION_NEW);
  dlg.Tree()->HostMouseDown(Row(dlg, "Chair"), COLUMN_OBJECT, false);
  dlg.Tree()->HostMouseDown(Row(dlg, "Chair"), COLUMN_NOUPDATE, false);
  // The click before made Chair an object and cleared its protection. Without an instance the
  // protection click has nothing to act on, so the value stays 0.
  EXPECT_EQ(GetRowValue(Row(dlg, "Chair")->node, ROW_NOUPDATE), 0);
  EXPECT_FALSE(IsRowSelected(Row(dlg, "Window")->node));
  // Clicks elsewhere are the tree view's own: a click on the name selects the row.
  EXPECT_FALSE(dlg.Tree()->HostMouseDown(Row(dlg, "Lamp"), COLUMN_NAME, false));
  EXPECT_TRUE(IsRowSelected(Row(dlg, "Lamp")->node));
  dlg.Command(IDC_CANCEL, BaseContainer());
}

TEST_F(InstanceDialogTest, ColumnMenusChangeEveryRowButNotTheProtection) {
  struct Case {
    Int32 menu;
    Int32 action;
    std::vector<Flags> expected;
  };
  // Before: Door nothing, Window object, Chair protected instance.
  const Flags none{false, false, false};
  const Flags object{true, false, false};
  const Flags instance{false, true, false};
  const Flags kept{false, true, true};
  // The chair keeps its protection mark whatever a menu does to its instance state.
  const Flags objectMarked{true, false, true};
  const Flags marked{false, false, true};
  // Each action works row by row on its own column. Inverting the objects turns Door on, Window
  // off and Chair from instance to object; clearing the objects leaves Chair's instance alone.
  // Switching one kind on removes the other, as with single clicks, but the protection mark stays,
  // even on a row that ends up as an object or as nothing.
  const Case cases[] = {
      {IDC_INSTANCE_MENU_OBJECTS, MENU_ALL, {object, object, objectMarked}},
      {IDC_INSTANCE_MENU_OBJECTS, MENU_NONE, {none, none, kept}},
      {IDC_INSTANCE_MENU_OBJECTS, MENU_INVERT, {object, none, objectMarked}},
      {IDC_INSTANCE_MENU_INSTANCES, MENU_ALL, {instance, instance, kept}},
      {IDC_INSTANCE_MENU_INSTANCES, MENU_NONE, {none, object, marked}},
      {IDC_INSTANCE_MENU_INSTANCES, MENU_INVERT, {instance, instance, marked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.action));
    groups_ = {Group("Door", 6, 4), Group("Window", 3, 2, true), Group("Chair", 3, 7, false, true, true)};
    cDlgInstance dlg(&groups_, &marked_);
    ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
    BaseContainer msg;
    // The chosen entry travels in the message under this id, as it would from a real menu.
    msg.SetInt32(COMMAND_ACTION_VALUE, c.action);
    dlg.Command(c.menu, msg);
    // The protection state of a row is never touched by a menu.
    EXPECT_EQ(GetRowValue(Row(dlg, "Chair")->node, ROW_NOUPDATE), ROW_ON);
    // The menu command itself leaves the rows in their places.
    EXPECT_EQ(RowNames(dlg), (std::vector<std::string>{"Door", "Window", "Chair"}));
    dlg.Command(IDC_OK, BaseContainer());
    EXPECT_EQ(FlagsOf(), c.expected);
  }
}

TEST_F(InstanceDialogTest, MenuEntryComesFromTheMenuGadgetToo) {
  cDlgInstance dlg(&groups_, &marked_);
  // Here no message is built by hand: the entry is set as the value of the menu gadget, and the
  // dialog must take it from there. All three groups become objects, Chair included, so the count
  // is 3.
  User().SetGadget(IDC_INSTANCE_MENU_OBJECTS, GeData(Int32(MENU_ALL))).PressOk();
  EXPECT_TRUE(dlg.Open());
  EXPECT_EQ(marked_, 3);
  EXPECT_TRUE(groups_[2].asObject);
  EXPECT_FALSE(groups_[2].asInstance);
}

TEST_F(InstanceDialogTest, HeaderClicksSortTheRowsInPlace) {
  groups_ = {Group("b", 3, 5), Group("a10", 3, 2), Group("a2", 6, 5), Group("c", 3, 9)};
  cDlgInstance dlg(&groups_, &marked_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  // The row objects as they are before any sort, to be compared by address after each step.
  const std::vector<void*> mirrors = dlg.Tree()->HostRows();
  TreeViewFunctions* f = dlg.Tree()->GetFunctions();

  struct Step {
    Int32 column;
    Int32 direction;
    std::vector<std::string> order;
  };
  // The steps build on each other: a second click on the same column flips the direction, and a
  // click on another column takes over the current one. Descending by count is not the mirror
  // image of ascending, since a2 and b both have 5 and stay in name order. By type, a2 comes last
  // with 6 against 3 for the others.
  const Step steps[] = {
      {COLUMN_COUNT, 1, {"a10", "a2", "b", "c"}},
      {COLUMN_COUNT, -1, {"c", "a2", "b", "a10"}},   // equal counts stay in ascending names
      {COLUMN_NAME, -1, {"c", "b", "a2", "a10"}},    // another column keeps the direction
      {COLUMN_NAME, 1, {"a2", "a10", "b", "c"}},     // digits by their value
      {COLUMN_TYPE, 1, {"a10", "b", "c", "a2"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.column) + " " + std::to_string(s.direction));
    EXPECT_TRUE(dlg.Tree()->HostHeaderClick(s.column, 1, false));
    EXPECT_TRUE(HasPendingResort());
    // Emptied so that the check in the next step can be met only by a new request.
    runtime_->PendingEvents().clear();
    // The direction changes with the click itself, before the rows are sorted.
    EXPECT_EQ(f->GetColumnSortDirection(dlg.Root(), nullptr, s.column), s.direction);
    // Delivers the posted event by hand; until then the rows still show the old order.
    dlg.CoreMessage(EVENT_RESORT_ROWS, BaseContainer());
    EXPECT_EQ(RowNames(dlg), s.order);
    // Rows are never moved: the same mirror objects show the new contents.
    EXPECT_EQ(dlg.Tree()->HostRows(), mirrors);
  }
  // Neither call counts as a sort click: with another second or third argument the same column is
  // refused.
  EXPECT_FALSE(dlg.Tree()->HostHeaderClick(COLUMN_NAME, 1, true));
  EXPECT_FALSE(dlg.Tree()->HostHeaderClick(COLUMN_NAME, 2, false));

  // The rows' choices still reach their own groups after sorting.
  dlg.Tree()->HostMouseDown(Row(dlg, "a10"), COLUMN_OBJECT, false);
  dlg.Command(IDC_OK, BaseContainer());
  EXPECT_TRUE(groups_[1].asObject);
  EXPECT_EQ(marked_, 1);
}

TEST_F(InstanceDialogTest, HeaderClicksResortWhileThePersonWorksInTheDialog) {
  groups_ = {Group("b", 3, 5), Group("a10", 3, 2), Group("a2", 6, 5), Group("c", 3, 9)};
  cDlgInstance dlg(&groups_, &marked_);
  // The host hands the posted re-sort to the open dialog before the next click, so the second
  // header click flips an order that is already shown, and the row click finds its group there.
  User()
      .TreeHeaderClick(IDC_INSTANCE_TREE, COLUMN_COUNT)
      .TreeHeaderClick(IDC_INSTANCE_TREE, COLUMN_COUNT)
      .TreeClick(IDC_INSTANCE_TREE, "a10", COLUMN_OBJECT)
      .PressOk();
  EXPECT_TRUE(dlg.Open());
  // Two clicks on the count give descending order, with a2 before b because equal counts stay in
  // name order. The rows can still be read after OK has closed the dialog.
  EXPECT_EQ(RowNames(dlg), (std::vector<std::string>{"c", "a2", "b", "a10"}));
  EXPECT_TRUE(groups_[1].asObject);
  EXPECT_EQ(marked_, 1);
  EXPECT_TRUE(Failures().empty());
}

TEST_F(InstanceDialogTest, WarningAreaShowsItsImage) {
  cDlgInstance dlg(&groups_, &marked_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  const Gadget* area = dialogtest::FindGadget(dlg, IDC_INSTANCE_WARNING);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area->area, nullptr);
  Int32 w = 0, h = 0;
  // The area asks for the size it needs, here 32 by 32.
  ASSERT_TRUE(area->area->GetMinSize(w, h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
  const std::vector<DrawOp>& ops = area->area->HostDrawOps();
  ASSERT_FALSE(ops.empty());
  // Only the last drawing step has to be the image, so others, such as a background, may come
  // before it.
  EXPECT_EQ(ops.back().kind, DrawOp::Bitmap);
  ASSERT_NE(ops.back().bitmap, nullptr);
  dlg.Command(IDC_CANCEL, BaseContainer());
}

TEST_F(InstanceDialogTest, ContextMenuLosesExpandAndCollapse) {
  BaseContainer menu;
  menu.SetString(TREEVIEW_MENU_EXPAND, String("Expand"));
  menu.SetString(TREEVIEW_MENU_COLLAPSE, String("Collapse"));
  menu.SetString(7, String("Other"));
  // Needs no dialog or tree: the function only edits the menu container it is given, so null is
  // enough for the other pointers.
  InstanceTreeFunctions().CreateContextMenu(nullptr, nullptr, nullptr, COLUMN_NAME, &menu);
  EXPECT_EQ(menu.FindIndex(TREEVIEW_MENU_EXPAND), -1);
  EXPECT_EQ(menu.FindIndex(TREEVIEW_MENU_COLLAPSE), -1);
  // An entry with another id must survive, so the function has to remove the two by id and not
  // clear the menu.
  EXPECT_NE(menu.FindIndex(7), -1);
}

TEST_F(InstanceDialogTest, WithoutItsLayoutTheDialogDoesNotOpen) {
  // Removed from the loaded resources of the current plug-in before the dialog asks for its
  // layout. No steps are queued, because Open has to fail before it needs the user.
  plugin_->dialogs.erase(DLG_INSTANCES);
  cDlgInstance dlg(&groups_, &marked_);
  EXPECT_FALSE(dlg.Open());
  EXPECT_EQ(FlagsOf()[2], (Flags{false, true, true}));
}

TEST(InstanceRowNames, CompareDigitRunsByValue) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // In "a2" and "a10" the letters are equal and then 2 is less than 10, where a comparison by
  // character would put "a10" first. "a01" and "a1" give 0 because the leading zero has no value,
  // so a result of 0 does not mean that the names are identical. An empty name comes first.
  const Case cases[] = {{"a2", "a10", -1}, {"a10", "a2", 1}, {"a", "b", -1}, {"", "a", -1},
                        {"a01", "a1", 0},  {"Door", "Door", 0}, {"x9y", "x9z", -1}, {"10", "9", 1}};
  for (const Case& c : cases) {
    const Int32 r = CompareRowNames(String(c.a), String(c.b));
    // Reduces the result to -1, 0 or 1, since only its sign matters and not its size.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(InstanceListLinks, AppendAndUnlinkKeepTheHeadRight) {
  ListHead head;
  // Declared after head and therefore destroyed before it, so an element that leaves its list on
  // destruction still finds the head alive.
  AcObjNode a, b, c;
  head.Append(&a);
  head.Append(&b);
  head.Append(&c);
  // Takes out the middle element, where both neighbours have to be joined and neither end of the
  // list moves.
  b.Remove();
  EXPECT_EQ(head.first, &a);
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.prev, &a);
  {
    AcObjNode d;
    head.Append(&d);
    EXPECT_EQ(head.last, &d);
  }  // a destroyed element leaves its list
  // The removed element was the last one, so head.last must move back to c and must not keep
  // pointing at the destroyed d.
  EXPECT_EQ(head.last, &c);
  EXPECT_EQ(c.next, nullptr);
  // Unlinks the elements without deleting them; they are local variables here. Their own links and
  // list pointer are reset too, so their destruction later has no list left to change.
  head.Clear();
  EXPECT_EQ(head.first, nullptr);
  EXPECT_EQ(a.list, nullptr);
  EXPECT_EQ(c.prev, nullptr);
}

}  // namespace
