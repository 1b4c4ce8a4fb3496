// The take system of a document: the main take every document carries, its file form, and the
// take operations (adding, naming, deleting, switching).
#include <gtest/gtest.h>

#include <memory>

#include "c4d_basedocument.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook.h"
#include "c4d_takecontext.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"
#include "c4d_takesystemhook.h"
#include "c4d_viewpanel_basedraw.h"
#include "c4d_viewpanel_camera.h"
#include "takes_fixture.h"

namespace takes_test {
namespace {


// Each call makes a separate document, owned by the pointer it returns.
DocumentPtr NewDocument() { return DocumentPtr(NewSceneDocument()); }

// Lists the direct children alone, in sibling order, so comparing the result checks the order too.
// The cast is unchecked: the children must be BaseList2D nodes, as takes and folders are.
std::vector<std::string> ChildNames(const GeListNode* parent) {
  std::vector<std::string> names;
  for (GeListNode* node = parent->GetDown(); node; node = node->GetNext()) {
    char text[64] = {};
    static_cast<BaseList2D*>(node)->GetName().GetCString(text, sizeof(text));
    names.push_back(text);
  }
  return names;
}

// The 64 bytes are enough for the short names used here; a test with longer names needs a larger
// buffer.
std::string NameOf(const BaseList2D* node) {
  char text[64] = {};
  node->GetName().GetCString(text, sizeof(text));
  return text;
}

// Each test gets a new document, so takes added in one can't affect another. The system and main
// pointers refer to objects inside doc and are good no longer than it is.
class TakeSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = NewDocument();
    // A fatal failure in SetUp keeps the test body from running, which is why the tests use doc,
    // system and main without checking them again.
    ASSERT_TRUE(doc);
    system = GetTakeSystemHook(doc.get());
    ASSERT_NE(system, nullptr);
    main = system->GetMainTake(doc.get());
    ASSERT_NE(main, nullptr);
  }
  // Returns the node that carries the settings container, whereas system is that node's payload.
  // It is looked up anew on each call.
  BaseList2D* Hook() const { return doc->FindSceneHook(ID_SCENEHOOK_TAKESYSTEM); }

  DocumentPtr doc;
  TakeSystemHook* system = nullptr;
  PluginNode* main = nullptr;
};

TEST_F(TakeSystemTest, NewDocumentHasCurrentMainTakeWithSevenFolders) {
  EXPECT_EQ(NameOf(main), "Main");
  EXPECT_TRUE(TakeNode::IsMain(main));
  EXPECT_EQ(main->GetType(), ID_PLUGINNODE_TAKE);
  EXPECT_EQ(main->GetDocument(), doc.get());
  EXPECT_EQ(system->GetCurrentTake(doc.get()), main);
  // No sibling means that the main take is the sole top-level take.
  EXPECT_EQ(main->GeListNode::GetNext(), nullptr);
  // The main take isn't counted; the first take added later gets number 1.
  EXPECT_EQ(Hook()->GetDataInstance()->GetInt32(TAKESYSTEM_ID_TAKECOUNTER, -1), 0);
  EXPECT_EQ(Hook()->GetDataInstance()->GetInt32(TAKESYSTEM_ID_FLAG, -1), 1);

  // The main take holds its payload in slot 0.
  ASSERT_EQ(main->GetSlotCount(), 1);
  EXPECT_EQ(main->GetSlot(0)->pluginId, ID_PLUGINNODE_TAKE);
  BaseTakeData* data = TakeNode::GetData(main);
  ASSERT_NE(data, nullptr);
  // TakeNode::GetData and the slot must lead to one and the same object, or changes made through
  // one would be missed by the other.
  EXPECT_EQ(data, main->GetSlotPayload(0));

  PluginNode* none = data->FindFolder(0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(NameOf(none), "None");
  EXPECT_EQ(none->GeListNode::GetNext(), nullptr);
  // The children run from kind 6 down to kind 1, the reverse of their numbers.
  EXPECT_EQ(ChildNames(none), (std::vector<std::string>{"Other", "Layer", "Material", "Shader", "Tag", "Object"}));
  // Layer is the second name in the list above, hence the first child's next sibling.
  const PluginNode* layer = static_cast<PluginNode*>(none->GetDown()->GetNext());
  EXPECT_EQ(layer->GetDataInstance()->GetInt32(TAKEFOLDER_ID_KIND, -1), 5);
  EXPECT_EQ(layer->GetDataInstance()->GetInt32(TAKEFOLDER_ID_TYPE, -1), 100004801);
  EXPECT_EQ(data->GetFirstOverrideGroup(), nullptr);
  // An index of -1 means there is no entry at all, which is stricter than finding an empty link.
  EXPECT_EQ(main->GetDataInstance()->FindIndex(TAKE_ID_CAMERA), -1);
  EXPECT_EQ(main->GetDataInstance()->FindIndex(TAKE_ID_RENDERDATA), -1);
}

TEST_F(TakeSystemTest, HookListWrittenReadAndWrittenAgainIsIdentical) {
  RootList2D* hooks = doc->GetSceneHookList();
  ASSERT_NE(hooks, nullptr);
  // Inside a chunk, as the document writes the list.
  auto write = [](const RootList2D& list, BaseDocument* d) {
    return WriteToMemory([&](HyperFile& hf) { return list.WriteChunk(&hf, 110125); }, d);
  };
  const Bytes first = write(*hooks, doc.get());
  ASSERT_FALSE(first.empty());

  DocumentPtr other = NewDocument();
  // The hooks are read into a loose list, so the second document's own hooks stay out of the
  // comparison. That document just serves as the one being read into and written from.
  RootSceneHook read;
  Int32 error = 0;
  ASSERT_TRUE(ReadFromMemory(first, [&](HyperFile& hf) { return read.ReadChunk(&hf, true); }, kCurrentVersion,
                             other.get(), &error))
      << error;
  const Bytes second = write(read, other.get());
  // Folders made in memory write their name form; read back they hold a slot and write the slot
  // form, whose header has an empty name. Apart from that the layout is the same, and from then
  // on the bytes are.
  EXPECT_TRUE(ParseChunks(first) == ParseChunks(second));
  RootSceneHook again;
  ASSERT_TRUE(ReadFromMemory(second, [&](HyperFile& hf) { return again.ReadChunk(&hf, true); }, kCurrentVersion,
                             other.get()));
  const Bytes third = write(again, other.get());
  EXPECT_TRUE(second == third) << DescribeDifference(second, third);

  // The read take system is whole again: one main take, current, with its folders.
  BaseSceneHook* hook = read.GetFirst()->GetNext();
  // The take system is the second hook of the list, behind the settings hook.
  ASSERT_NE(hook, nullptr);
  // The cast shows that the read gave the hook a real take system as payload, not merely a node
  // with the right id.
  TakeSystemHook* readSystem = dynamic_cast<TakeSystemHook*>(hook->GetNodeData());
  ASSERT_NE(readSystem, nullptr);
  PluginNode* readMain = readSystem->GetMainTake(other.get());
  ASSERT_NE(readMain, nullptr);
  EXPECT_TRUE(TakeNode::IsMain(readMain));
  EXPECT_EQ(NameOf(readMain), "Main");
  // The current take is stored as a link, so it has to resolve to the take that was read, not to
  // one in the document written first.
  EXPECT_EQ(readSystem->GetCurrentTake(other.get()), readMain);
  ASSERT_NE(TakeNode::GetData(readMain)->FindFolder(0), nullptr);
  EXPECT_EQ(ChildNames(TakeNode::GetData(readMain)->FindFolder(0)).size(), 6u);
}

TEST_F(TakeSystemTest, HookListLayoutOfNewDocument) {
  // Write gives the list without the outer chunk 110125 that WriteChunk adds, so the node list
  // 110100 is the direct child of the root here.
  const Bytes body =
      WriteToMemory([&](HyperFile& hf) { return doc->GetSceneHookList()->Write(&hf); }, doc.get());
  const Chunk root = ParseChunks(body);
  ASSERT_EQ(root.children.size(), 1u);
  const Chunk& list = root.children[0];
  EXPECT_EQ(list.id, 110100);
  const auto hooks = list.All(SCENEHOOK_TYPE);
  ASSERT_EQ(hooks.size(), 2u);

  // Settings hook: chunk 110064 at level 2 (id, 0, name) and seven plug-in node lists.
  const Chunk* settings = hooks[0]->First(CHUNK_SCENEHOOK_DATA);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->level, 2);
  EXPECT_EQ(settings->values, 3);
  const auto lists = settings->All(CHUNK_PLUGINNODE_LIST);
  ASSERT_EQ(lists.size(), 7u);
  // Indexes 2 and 3 are the object manager's and the timeline's settings, the lists GetList knows
  // as 10 and 11. Lists without nodes are written too, and each still has its 110100 chunk.
  const size_t nodesPerList[7] = {0, 0, 4, 4, 0, 0, 0};
  for (size_t i = 0; i < 7; ++i) {
    const Chunk* nodes = lists[i]->First(110100);
    ASSERT_NE(nodes, nullptr) << i;
    EXPECT_EQ(nodes->All(PLUGINNODE_TYPE).size(), nodesPerList[i]) << i;
  }

  // Take-system hook: level 3; the take list, then link, Int32, Bool, Int32, Int32, Int32.
  const Chunk* takes = hooks[1]->First(CHUNK_SCENEHOOK_DATA);
  ASSERT_NE(takes, nullptr);
  EXPECT_EQ(takes->level, 3);
  // Three header values, one link and five plain fields make nine. The take list is a chunk of its
  // own and isn't among the values.
  EXPECT_EQ(takes->values, 3 + 1 + 5);
  const Chunk* takeList = takes->First(CHUNK_PLUGINNODE_LIST);
  ASSERT_NE(takeList, nullptr);
  const auto takeNodes = takeList->First(110100)->All(PLUGINNODE_TYPE);
  ASSERT_EQ(takeNodes.size(), 1u);
  // The main take writes its slot: level 2, Bool main flag, folder chunk 0, group chunk.
  const Chunk* slot = takeNodes[0]->First(CHUNK_PLUGINNODE_DATA);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->level, 2);
  // The header's three values and the main flag make four; folders and groups are chunks and don't
  // count.
  EXPECT_EQ(slot->values, 3 + 1);
  ASSERT_NE(slot->First(0), nullptr);
  // One node although the take has seven folders: the other six are children of "None" and lie
  // inside its chunk.
  EXPECT_EQ(slot->First(0)->First(110100)->All(PLUGINNODE_TYPE).size(), 1u);
  ASSERT_NE(slot->First(431000075), nullptr);
  // The group chunk is there even when the take has no groups.
  EXPECT_TRUE(slot->First(431000075)->First(110100)->All(PLUGINNODE_TYPE).empty());
}

TEST_F(TakeSystemTest, TakeSystemReadAtLevelTwoKeepsTakesButNotTheFields) {
  // Writes the payload without the hook's header, which is the part ReadData expects. The level
  // isn't in these bytes; it is passed to the read below.
  const Bytes body = WriteToMemory([&](HyperFile& hf) { return system->Write(&hf); }, doc.get());
  ASSERT_FALSE(body.empty());
  BaseSceneHook hook(ID_SCENEHOOK_TAKESYSTEM);
  TakeSystemHook* read = NewObj<TakeSystemHook>();
  read->SetNode(&hook);
  hook.SetNodeData(read);
  ASSERT_TRUE(ReadFromMemory(body, [&](HyperFile& hf) { return read->ReadData(&hf, CHUNK_SCENEHOOK_DATA, 2); }));
  ASSERT_NE(read->GetTakeList(), nullptr);
  EXPECT_EQ(read->GetTakeList()->GetCount(), 1);
  // At level 2 the read ends after the take list. The link to the current take comes behind that
  // list, so it stays unset although the take itself was read.
  EXPECT_EQ(read->GetCurrentTake(doc.get()), nullptr);
}

TEST_F(TakeSystemTest, AddedTakesAreNumberedAndNamedUniquely) {
  PluginNode* added[3] = {};
  // A reference to the pointer, so the assignment fills the array that is checked after the loop.
  for (PluginNode*& take : added) {
    // An empty name asks for the default "New Take", and a null parent puts the take below the
    // main take.
    take = system->AddTake(doc.get(), String(), nullptr);
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(TakeNode::GetParent(take), main);
    EXPECT_FALSE(TakeNode::IsMain(take));
    EXPECT_EQ(take->GetDocument(), doc.get());
  }
  // Takes added without a parent line up in the order they were added. The first keeps the plain
  // name and counting starts at 1 with the second.
  EXPECT_EQ(ChildNames(main), (std::vector<std::string>{"New Take", "New Take.1", "New Take.2"}));
  // The numbers are 1, 2 and 3, and the hook's counter equals the last one given out.
  for (Int32 i = 0; i < 3; ++i) EXPECT_EQ(added[i]->GetDataInstance()->GetInt32(TAKE_ID_NUMBER), i + 1);
  EXPECT_EQ(Hook()->GetDataInstance()->GetInt32(TAKESYSTEM_ID_TAKECOUNTER), 3);
  EXPECT_TRUE(main->GetBit(0x40));

  // An added take holds its payload as node data and writes that.
  EXPECT_NE(dynamic_cast<BaseTakeData*>(added[0]->GetNodeData()), nullptr);
  const Bytes body = WriteToMemory([&](HyperFile& hf) { return added[0]->Write(&hf); }, doc.get());
  const Chunk tree = ParseChunks(body);
  const auto slots = tree.All(CHUNK_PLUGINNODE_DATA);
  // A single data chunk means the payload is written once, not both as node data and as a slot.
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0]->level, TAKEDATA_CHUNK_LEVEL);
}

TEST_F(TakeSystemTest, UniqueNamesStripOnlyNumericSuffixes) {
  // "Shot.7" is taken, its digits are cut and "Shot" is free. In "Shot.7a" the part after the dot
  // isn't a number, so nothing is cut and ".1" is added. "Shot." has nothing after its dot and is
  // cut to "Shot" as well. "Other" is free and stays as asked.
  const struct {
    const char* existing;
    const char* requested;
    const char* expected;
  } cases[] = {
      {"Shot.7", "Shot.7", "Shot"},
      {"Shot.7a", "Shot.7a", "Shot.7a.1"},
      {"Shot.", "Shot.", "Shot"},
      {"Free", "Other", "Other"},
  };
  for (const auto& c : cases) {
    // A fresh document for each case: the "Shot" made by the first would otherwise occupy the name
    // that the third expects to get.
    DocumentPtr d = NewDocument();
    TakeSystemHook* s = GetTakeSystemHook(d.get());
    ASSERT_NE(s->AddTake(d.get(), String(c.existing), nullptr), nullptr);
    PluginNode* take = s->AddTake(d.get(), String(c.requested), nullptr);
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(NameOf(take), c.expected) << c.existing << " / " << c.requested;
  }
}

TEST_F(TakeSystemTest, UniqueNameTakesTheCutNameWhenFreeAndCountsOtherwise) {
  ASSERT_NE(system->AddTake(doc.get(), String("Shot"), nullptr), nullptr);
  // This name is free, so it is kept with its number although "Shot" exists.
  ASSERT_NE(system->AddTake(doc.get(), String("Shot.4"), nullptr), nullptr);
  PluginNode* take = system->AddTake(doc.get(), String("Shot.4"), nullptr);
  ASSERT_NE(take, nullptr);
  // "Shot.4" is taken and cut to "Shot", which is taken too, so counting begins at 1. The result
  // is "Shot.1", not "Shot.5".
  EXPECT_EQ(NameOf(take), "Shot.1");
}

TEST_F(TakeSystemTest, ParentMustBeATopLevelTake) {
  PluginNode* child = system->AddTake(doc.get(), String("A"), nullptr);
  ASSERT_NE(child, nullptr);
  // "A" lies below the main take, so it can't be a parent. The request is refused with null; the
  // take isn't placed somewhere else instead.
  EXPECT_EQ(system->AddTake(doc.get(), String("B"), child), nullptr);
  EXPECT_EQ(child->GetDown(), nullptr);
  // The main take is a top-level take: the new take becomes its first child.
  PluginNode* first = system->AddTake(doc.get(), String("C"), main);
  ASSERT_NE(first, nullptr);
  // Naming the main take as parent puts the new take ahead of "A", whereas a null parent adds it
  // behind the existing ones.
  EXPECT_EQ(main->GetDown(), first);
  EXPECT_EQ(system->AddTake(nullptr, String("D"), nullptr), nullptr);
}

TEST_F(TakeSystemTest, DeleteTakeSparesTheMainTakeAndMovesTheCurrentTake) {
  // Asking to delete the main take does nothing, so a document can't lose it this way.
  system->DeleteTake(doc.get(), main);
  EXPECT_EQ(system->GetMainTake(doc.get()), main);

  PluginNode* take = system->AddTake(doc.get(), String("Shot"), nullptr);
  ASSERT_NE(take, nullptr);
  TakeContext context(doc.get());
  // The take has to be current before it is deleted, or the switch back to the main take would not
  // be tested.
  ASSERT_TRUE(context.SetCurrentTake(take));
  ASSERT_EQ(system->GetCurrentTake(doc.get()), take);

  system->DeleteTake(doc.get(), take);
  // From here on take points to a deleted node, so the checks use main and system alone.
  EXPECT_EQ(main->GetDown(), nullptr);
  EXPECT_EQ(system->GetCurrentTake(doc.get()), main);
}

TEST_F(TakeSystemTest, DeletingAnAncestorOfTheCurrentTakeMakesMainCurrent) {
  PluginNode* shot = system->AddTake(doc.get(), String("Shot"), nullptr);
  ASSERT_NE(shot, nullptr);
  // Takes below takes below the main take come from files; built here by hand.
  PluginNode* detail = TakeNode::Alloc();
  ASSERT_NE(detail, nullptr);
  // AddTake refuses a parent this deep, so the nodes are inserted directly. The tree is then main,
  // shot, detail, close.
  detail->InsertUnder(shot);
  PluginNode* close = TakeNode::Alloc();
  ASSERT_NE(close, nullptr);
  close->InsertUnder(detail);
  TakeContext context(doc.get());
  ASSERT_TRUE(context.SetCurrentTake(close));
  ASSERT_EQ(system->GetCurrentTake(doc.get()), close);

  // The current take is two levels below the deleted one. Comparing the deleted take with the
  // current one alone would miss this and leave a node that is gone as the current take.
  system->DeleteTake(doc.get(), shot);
  EXPECT_EQ(main->GetDown(), nullptr);
  EXPECT_EQ(system->GetCurrentTake(doc.get()), main);
}

TEST_F(TakeSystemTest, CopiedTakeSystemKeepsTakesAndCurrentTake) {
  ASSERT_NE(system->AddTake(doc.get(), String("Shot"), nullptr), nullptr);
  DocumentPtr other = NewDocument();
  TakeSystemHook* to = GetTakeSystemHook(other.get());
  ASSERT_TRUE(Hook()->CopyNode(other->FindSceneHook(ID_SCENEHOOK_TAKESYSTEM), 0, nullptr));
  // Fetched again after the copy, because the payload found before it need not be the hook's
  // payload any more.
  to = GetTakeSystemHook(other.get());
  ASSERT_NE(to, nullptr);
  PluginNode* copiedMain = to->GetMainTake(other.get());
  ASSERT_NE(copiedMain, nullptr);
  // The copy must have a main take of its own; sharing the node would tie the two documents
  // together.
  EXPECT_NE(copiedMain, main);
  EXPECT_TRUE(TakeNode::IsMain(copiedMain));
  EXPECT_EQ(ChildNames(copiedMain), std::vector<std::string>{"Shot"});
  // The link to the current take has to follow the copy. Were it carried over unchanged, it would
  // lead to a take in the source document.
  EXPECT_EQ(to->GetCurrentTake(other.get()), copiedMain);
}

TEST_F(TakeSystemTest, CameraChoiceMovesTheViewOnlyForTheCurrentTakeChain) {
  PluginNode* take = system->AddTake(doc.get(), String("Shot"), nullptr);
  ASSERT_NE(take, nullptr);
  BaseDraw* view = doc->GetActiveBaseDraw();
  ASSERT_NE(view, nullptr);
  auto choice = [&]() {
    // Starts at -1, which no check below expects, so a read that leaves the value alone can't be
    // mistaken for choice 0.
    GeData value(Int32(-1));
    EXPECT_TRUE(take->GetParameter(ParameterPath(TAKE_ID_CAMERACHOICE), value, 0));
    return value.GetInt32();
  };
  EXPECT_EQ(choice(), 0);

  // The view's own camera is choice 1; the take is not current, so the view stays as it is.
  ASSERT_TRUE(take->SetParameter(ParameterPath(TAKE_ID_CAMERACHOICE), GeData(Int32(1)), 0));
  EXPECT_EQ(choice(), 1);
  // Choice 1 stores the view's camera in the take, even while the take isn't current.
  EXPECT_EQ(TakeNode::GetCamera(take, nullptr), view->GetEditorCamera());

  // A plain plug-in node stands in for a camera, since the links accept it. It is a local and dies
  // before doc, which belongs to the fixture, so the view and the take must let go of it before
  // the test ends.
  PluginNode camera(ID_PLUGINNODE_HOOKENTRY);
  BaseLink* link = BaseLink::Alloc();
  ASSERT_TRUE(link && link->SetLink(&camera));
  // Choices 0 and 1 are no camera and the view's own, so linked cameras start at 2: this first
  // link, index 0, is choice 2.
  system->GetCameraLinks().push_back(link);
  ASSERT_TRUE(take->SetParameter(ParameterPath(TAKE_ID_CAMERACHOICE), GeData(Int32(2)), 0));
  EXPECT_EQ(choice(), 2);
  EXPECT_EQ(view->GetSceneCamera(), view->GetEditorCamera());
  // An index outside the links changes nothing.
  ASSERT_TRUE(take->SetParameter(ParameterPath(TAKE_ID_CAMERACHOICE), GeData(Int32(9)), 0));
  // Choice 9 would be link index 7, and there is one link. SetParameter still reports true, so a
  // caller can't tell from the result that nothing changed.
  EXPECT_EQ(choice(), 2);

  // Made current, the take shows its camera; back on the main take the view's own camera returns.
  TakeContext context(doc.get());
  ASSERT_TRUE(context.SetCurrentTake(take));
  ASSERT_EQ(system->GetCurrentTake(doc.get()), take);
  // Becoming current is what brings the stored camera into the view; setting the choice alone left
  // the view as it was.
  EXPECT_EQ(view->GetSceneCamera(), &camera);
  // Null stands for the main take. This also takes the local camera out of the view before it goes
  // out of scope.
  ASSERT_TRUE(context.SetCurrentTake(nullptr));
  EXPECT_EQ(system->GetCurrentTake(doc.get()), main);
  EXPECT_EQ(view->GetSceneCamera(), view->GetEditorCamera());
  // Removes the take that still refers to the local camera while that camera exists.
  system->DeleteTake(doc.get(), take);
}

TEST_F(TakeSystemTest, SwitchingTakesKeepsTheActiveRenderSettingsWhenNoTakeLinksAny) {
  BaseList2D* active = doc->GetActiveRenderData();
  ASSERT_NE(active, nullptr);
  PluginNode* take = system->AddTake(doc.get(), String("Shot"), nullptr);
  TakeContext context(doc.get());
  ASSERT_TRUE(context.SetCurrentTake(take));
  // The new take has no render settings of its own, so the switch must leave the scene's choice
  // untouched.
  EXPECT_EQ(doc->GetActiveRenderData(), active);
  // The main take recorded the scene's settings when it stopped being current.
  EXPECT_EQ(TakeNode::GetRenderData(main, &context), active);
  // Asked for its effective settings, a take without a link of its own still has an answer, here
  // the scene's.
  EXPECT_EQ(TakeNode::GetEffectiveRenderData(take, &context, nullptr), active);
}

TEST(TakeNodeTest, AllocGivesATakeWithItsPayloadInSlotZero) {
  PluginNode* take = TakeNode::Alloc();
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->GetType(), ID_PLUGINNODE_TAKE);
  ASSERT_EQ(take->GetSlotCount(), 1);
  EXPECT_EQ(take->GetSlot(0)->pluginId, ID_PLUGINNODE_TAKE);
  BaseTakeData* data = dynamic_cast<BaseTakeData*>(take->GetSlotPayload(0));
  ASSERT_NE(data, nullptr);
  // The payload must know its node, and its folder list must name the take as owner, before
  // anything is added to either.
  EXPECT_EQ(data->GetNode(), take);
  EXPECT_FALSE(data->IsMain());
  EXPECT_EQ(data->GetFolderList()->GetOwner(), take);
  TakeNode::Free(take);
  // Free clears the caller's pointer as well, so it can't be used again by mistake.
  EXPECT_EQ(take, nullptr);
}

// Built directly instead of through TakeNode::Alloc, the node has the take's type but no payload.
// The type alone therefore doesn't promise one, and each call has to give its empty answer.
TEST(TakeNodeTest, CallsWithoutPayloadGiveFixedAnswers) {
  PluginNode bare(ID_PLUGINNODE_TAKE);
  EXPECT_FALSE(TakeNode::IsMain(&bare));
  EXPECT_EQ(TakeNode::GetData(&bare), nullptr);
  EXPECT_EQ(TakeNode::GetCamera(&bare, nullptr), nullptr);
  EXPECT_EQ(TakeNode::GetEffectiveRenderData(&bare, nullptr, nullptr), nullptr);
  EXPECT_EQ(TakeNode::GetFirstOverrideGroup(&bare), nullptr);
  EXPECT_FALSE(TakeNode::StoreSceneState(&bare, nullptr));
  EXPECT_FALSE(TakeNode::ApplySceneState(&bare, nullptr));
  // Passes if it returns, as there is no result to check.
  TakeNode::DeleteContents(&bare);
  EXPECT_FALSE(TakeNode::IsMain(nullptr));
}

TEST(TakeNodeTest, AncestorOrSelf) {
  PluginNode* parent = TakeNode::Alloc();
  PluginNode* child = TakeNode::Alloc();
  ASSERT_TRUE(parent && child);
  child->InsertUnder(parent);
  // The second argument is the possible ancestor, the first the node to start from. A node counts
  // as its own ancestor, and swapping the two for parent and child turns the answer around.
  EXPECT_TRUE(IsAncestorOrSelf(parent, parent));
  EXPECT_TRUE(IsAncestorOrSelf(child, parent));
  EXPECT_FALSE(IsAncestorOrSelf(parent, child));
  EXPECT_FALSE(IsAncestorOrSelf(nullptr, parent));
  EXPECT_EQ(TakeNode::GetParent(child), parent);
  // Just the parent is freed here: the child was inserted under it and goes with it, so freeing it
  // as well would free it twice.
  TakeNode::Free(parent);
}

}  // namespace
}  // namespace takes_test
