// The override folders of a take: each folder kind's name and node type id, as a new document's
// main take holds them and as a saved file brings them back. Every file holds these folders, so
// the rows are written out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_pluginnode.h"
#include "c4d_takecontext.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"
#include "takes_fixture.h"

namespace takes_test {
namespace {

struct FolderRow {
  Int32 kind;
  const char* name;
  Int32 type;
};

// Kinds 0 to 6 are made by every take; kinds outside them (added here) have no name and -1.
const FolderRow kFolderRows[] = {
    {0, "None", 0},      {1, "Object", 5155},       {2, "Tag", 5694},  {3, "Shader", 5707},
    {4, "Material", 5702}, {5, "Layer", 100004801}, {6, "Other", -1},  {7, "", -1},
    {-1, "", -1},
};

std::string FolderName(const BaseList2D* node) {
  char text[64] = {};
  node->GetName().GetCString(text, sizeof(text));
  return text;
}

// The "None" folder and the folders directly under it, by kind; a kind met twice is a failure.
std::vector<const PluginNode*> FoldersOfKind(const PluginNode* take, Int32 kind) {
  std::vector<const PluginNode*> found;
  const BaseTakeData* data = TakeNode::GetData(take);
  const PluginNode* none = data ? data->FindFolder(0) : nullptr;
  if (!none) return found;
  std::vector<const PluginNode*> all{none};
  for (GeListNode* child = none->GetDown(); child; child = child->GetNext())
    all.push_back(dynamic_cast<const PluginNode*>(child));
  for (const PluginNode* folder : all)
    if (folder && folder->GetDataInstance()->GetInt32(TAKEFOLDER_ID_KIND, -2) == kind) found.push_back(folder);
  return found;
}

void ExpectFolderRows(const PluginNode* take) {
  for (const FolderRow& row : kFolderRows) {
    const std::vector<const PluginNode*> folders = FoldersOfKind(take, row.kind);
    if (folders.size() != 1) {
      ADD_FAILURE() << "kind " << row.kind << " (\"" << row.name << "\"): " << folders.size() << " folders";
      continue;
    }
    const PluginNode* folder = folders[0];
    EXPECT_EQ(folder->GetType(), Int32(ID_PLUGINNODE_OVERRIDEFOLDER)) << "kind " << row.kind;
    EXPECT_EQ(FolderName(folder), row.name) << "kind " << row.kind << ": name";
    EXPECT_EQ(folder->GetDataInstance()->GetInt32(TAKEFOLDER_ID_TYPE, -2), row.type)
        << "kind " << row.kind << " (\"" << row.name << "\"): type id";
  }
}

TEST(TakeFolders, EveryKindHasItsNameAndTypeInMemoryAndInAFile) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  PluginNode* main = doc->GetTakeHelper()->GetMainTake();
  ASSERT_NE(main, nullptr);
  BaseTakeData* data = TakeNode::GetData(main);
  ASSERT_NE(data, nullptr);
  for (Int32 other : {7, -1}) ASSERT_NE(data->AddFolder(other), nullptr) << other;
  {
    SCOPED_TRACE("new document");
    ExpectFolderRows(main);
  }
  DocumentPtr back(memfile::LoadScene(memfile::SaveCheckedScene(doc.get())));
  ASSERT_TRUE(back);
  PluginNode* mainBack = back->GetTakeHelper()->GetMainTake();
  ASSERT_NE(mainBack, nullptr);
  SCOPED_TRACE("saved and loaded");
  ExpectFolderRows(mainBack);
}

}  // namespace
}  // namespace takes_test
