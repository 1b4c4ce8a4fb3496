// The settings nodes every new document carries in its settings hook: each writes its values as
// one container, the common entries first and then its kind's, and a file holds exactly these
// defaults in this order. The rows are written out by hand; a changed default changes every file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook.h"
#include "c4d_scenehook_settings.h"
#include "c4d_scenehookdata.h"
#include "takes_fixture.h"

namespace takes_test {
namespace {

// One expected container entry. Its place in the vector counts as well: row i has to be entry i of
// the container.
struct SettingRow {
  Int32 id;
  GeData value;
};

GeData FlagValue(bool v) { return GeData(Int32(v ? 1 : 0)); }  // a container keeps Bools as Int32
GeData IntValue(Int32 v) { return GeData(v); }
GeData RealValue(double v) { return GeData(Float(v)); }
GeData TextValue(const char* v) { return GeData(String(v)); }
// Takes both parts of the fraction, so a row such as 92/30 stays exact instead of becoming a
// rounded decimal.
GeData TimeValue(double numerator, double denominator) {
  BaseTime t;
  t.SetNumerator(numerator);
  t.SetDenominator(denominator);
  return GeData(t);
}

// Serves the failure messages alone; whether two values match is decided in ExpectRows.
std::string DescribeValue(const GeData& v) {
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart. The double 0.1 prints as
  // 0.10000000000000001, so a value that is off in its last bit shows in the message.
  out.precision(17);
  switch (v.GetType()) {
    case GeDataType::Nil: out << "nothing"; break;
    case GeDataType::Int32: out << "Int32 " << v.GetInt32(); break;
    case GeDataType::Float: out << "Float " << v.GetFloat(); break;
    case GeDataType::BaseTime:
      out << "time " << v.GetTime().GetNumerator() << "/" << v.GetTime().GetDenominator();
      break;
    case GeDataType::String: {
      // Zero-filled, so text is a terminated string even if nothing is copied into it.
      char text[256] = {};
      v.GetString().GetCString(text, sizeof(text));
      out << "String \"" << text << "\"";
      break;
    }
    case GeDataType::Container: {
      // GetIndexId answers -1 past the last entry, so the first index that gives -1 is the count.
      Int32 n = 0;
      while (v.GetContainer()->GetIndexId(n) != -1) ++n;
      out << "container of " << n << " entries";
      break;
    }
    case GeDataType::BaseLink: out << (v.GetLink() ? "link to a node" : "empty link"); break;
    default: out << "value of type " << v.GetType(); break;
  }
  return out.str();
}

// Every row in order with an equal value of the same kind, and nothing more.
void ExpectRows(const BaseContainer& bc, const std::vector<SettingRow>& rows) {
  // Differences are reported without stopping, so one run shows all the rows that are wrong.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingRow& row = rows[i];
    const Int32 at = bc.FindIndex(row.id);
    if (at < 0) {
      ADD_FAILURE() << "id " << row.id << ": expected " << DescribeValue(row.value) << ", not written";
      // Without an entry there is no position or value to compare, so the other checks are skipped
      // for this row.
      continue;
    }
    // One extra entry early in the container shifts all that follow: inserted at index 2, it makes
    // row 2 be found at 3, row 3 at 4 and so on. A run of such messages therefore points to its
    // first line.
    EXPECT_EQ(at, Int32(i)) << "id " << row.id << " is entry " << at << ", expected entry " << i;
    const GeData& built = bc.GetData(row.id);
    // The kinds are compared first, so an Int32 1 can't pass for a Float 1.0 however == treats
    // mixed kinds.
    if (built.GetType() != row.value.GetType() || !(built == row.value))
      ADD_FAILURE() << "id " << row.id << ": expected " << DescribeValue(row.value) << ", built "
                    << DescribeValue(built);
  }
  // Starts at the first index past the rows. With 13 rows that is entry 13, so a container of 14
  // entries gives one message here.
  for (Int32 i = Int32(rows.size()); bc.GetIndexId(i) != -1; ++i)
    ADD_FAILURE() << "id " << bc.GetIndexId(i) << " written beyond the expected entries: "
                  << DescribeValue(*bc.GetIndexData(i));
}

// Entries of both kinds, in the order written.
std::vector<SettingRow> CommonRows() {
  // The order is that of writing, not of the numbers: 10021 comes before 10014. Sorting the rows
  // would break the position check.
  return {
      {10001, TextValue("")},
      {10002, IntValue(1)},
      {10003, FlagValue(false)},
      {10012, FlagValue(false)},
      {10021, FlagValue(false)},
      {10014, IntValue(-1)},
      {10022, GeData(BaseContainer())},  // an empty container
      {10025, FlagValue(false)},
      {10027, FlagValue(true)},
  };
}

std::vector<SettingRow> ObjectManagerRows() {
  // The nine common rows take indexes 0 to 8, so this kind's four take 9 to 12, starting with
  // 30002 rather than 30000.
  std::vector<SettingRow> rows = CommonRows();
  rows.insert(rows.end(), {
                              {30002, FlagValue(false)},
                              {30000, FlagValue(true)},
                              {30001, FlagValue(false)},
                              {30003, FlagValue(false)},
                          });
  return rows;
}

std::vector<SettingRow> TimelineRows() {
  // The 17 rows of this kind follow the nine common ones as entries 9 to 25. A new common row
  // moves them all by one.
  std::vector<SettingRow> rows = CommonRows();
  rows.insert(rows.end(), {
                              {20022, RealValue(30.0)},
                              {20021, IntValue(2)},
                              {20001, TextValue("")},
                              {20002, TimeValue(-2, 30)},
                              {20003, TimeValue(92, 30)},
                              {20008, TimeValue(2, 30)},
                              {20016, RealValue(0.1)},
                              {20006, IntValue(556)},
                              {20017, IntValue(0)},
                              {20007, IntValue(172630090)},
                              {20010, RealValue(0.0)},
                              {20009, RealValue(1.0)},
                              {20018, IntValue(2202)},
                              {20019, IntValue(4692)},
                              {20023, IntValue(0)},
                              {20015, IntValue(0)},
                              {20020, GeData(BaseLink())},
                          });
  return rows;
}

// The container a settings node's payload writes into a file of the document.
BaseContainer WrittenContainer(const NodeData& payload, BaseDocument* doc) {
  // Goes through the written bytes instead of the payload's fields, so what is compared is the
  // file form. The container is the first thing in the payload; the plug-in node list behind it is
  // left unread.
  const Bytes bytes = WriteToMemory([&](HyperFile& hf) { return payload.Write(&hf); }, doc);
  BaseContainer bc;
  EXPECT_TRUE(ReadFromMemory(bytes, [&](HyperFile& hf) { return hf.ReadContainer(bc, true); }, kCurrentVersion, doc));
  return bc;
}

TEST(SettingsNodeDefaults, NewDocumentWritesEveryDefaultOfBothKinds) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  BaseList2D* hook = doc->FindSceneHook(ID_SCENEHOOK_SETTINGS);
  ASSERT_NE(hook, nullptr);
  // The cast gives null both for a hook without payload and for a payload of another class, so one
  // check covers the two.
  auto* data = dynamic_cast<BaseSceneHookData*>(hook->GetNodeData());
  ASSERT_NE(data, nullptr);

  // The list numbers are those GetList takes. The rows are built once for each kind and serve all
  // nodes of its list.
  const struct {
    Int32 list;
    Int32 pluginId;
    std::vector<SettingRow> rows;
  } kinds[] = {
      {10, ID_PLUGINNODE_OMSETTINGS, ObjectManagerRows()},
      {11, ID_PLUGINNODE_TLSETTINGS, TimelineRows()},
  };
  for (const auto& kind : kinds) {
    Int32 count = 0;
    RootPluginNode* list = data->GetList(kind.list);
    ASSERT_NE(list, nullptr);
    for (GeListNode* node = list->GetFirst(); node; node = node->GetNext()) {
      // Placed before the count goes up, so nodes are numbered from 0 in the messages: 0 to 3 for
      // a full list.
      SCOPED_TRACE(testing::Message() << "plug-in node " << kind.pluginId << " number " << count);
      ++count;
      auto* plugin = dynamic_cast<PluginNode*>(node);
      ASSERT_NE(plugin, nullptr);
      EXPECT_EQ(plugin->GetType(), kind.pluginId);
      auto* settings = dynamic_cast<const BaseSettings*>(plugin->GetNodeData());
      ASSERT_NE(settings, nullptr);
      // What is kept without being written.
      EXPECT_TRUE(settings->IsLoaded());
      EXPECT_TRUE(settings->GetLowerName() == String());
      // Null for the object manager's nodes, which simply skip this check.
      if (auto* timeline = dynamic_cast<const TLSettings*>(settings)) {
        EXPECT_FALSE(timeline->WasReadFromContainer());
      }
      ExpectRows(WrittenContainer(*settings, doc.get()), kind.rows);
    }
    // The loop checks nothing when a list is empty, so without this line a document lacking its
    // settings nodes would pass.
    EXPECT_EQ(count, 4);
  }
}

}  // namespace
}  // namespace takes_test
