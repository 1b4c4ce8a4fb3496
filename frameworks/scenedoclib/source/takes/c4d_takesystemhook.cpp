/*
 * Keeps the takes of a document in one root list and holds a link to the current take. Init
 * creates the list with the main take as its first node, and that position is how the main take is
 * found later. The main take is also the fallback: new takes go under it when no parent is given,
 * and it becomes current when the current take is deleted. Switching takes stores the scene state
 * in the old take before the new one is applied. Write and ReadData share one fixed field order,
 * so they must be changed together.
 */
#include "c4d_takesystemhook.h"

#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"

namespace scenedoc {

namespace {

constexpr const char* kTakeSystemSource = "c4d_takesystemhook";
constexpr Int32 kParentMarkBit = 0x40;

// Also true when nothing follows from, so a name ending in a dot counts as having a numeric
// suffix.
Bool IsDigitsOnly(const String& text, Int32 from) {
  for (Int32 i = from; i < text.GetLength(); ++i) {
    const UInt16 c = text.ConstCharRefAt(i).GetChar();
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// True when a node of the list other than take bears the name.
Bool NameTaken(const RootList2D* siblings, const PluginNode* take, const String& name) {
  if (!siblings) return false;
  for (GeListNode* node = siblings->GetFirst(); node; node = node->GetNext()) {
    const BaseList2D* other = dynamic_cast<const BaseList2D*>(node);
    if (other && other != take && other->GetName() == name) return true;
  }
  return false;
}

// Children are emptied before their parent. The loop asks a child for its next sibling after
// emptying it, so this step must leave the take nodes themselves alive and linked.
void DeleteContentsDepthFirst(PluginNode* take) {
  for (PluginNode* child = TakeNode::GetDown(take); child; child = TakeNode::GetNext(child))
    DeleteContentsDepthFirst(child);
  TakeNode::DeleteContents(take);
}

}  // namespace

TakeSystemHook::~TakeSystemHook() {
  ClearLinkArrays();
  RootList2D* list = _takes;
  if (list) FreeRootList(list);
  _takes = nullptr;
}

// The links are owned here, so each is deleted before the arrays are cleared. Clearing also makes
// a second call harmless, which matters because both Free and the destructor come through here.
void TakeSystemHook::ClearLinkArrays() {
  for (BaseLink*& link : _cameraLinks) DeleteObj(link);
  for (BaseLink*& link : _renderLinks) DeleteObj(link);
  _cameraLinks.clear();
  _renderLinks.clear();
}

Bool TakeSystemHook::Init() {
  if (!_takes) _takes = NewObj<RootPluginNode>();
  if (!_takes) return false;
  _value1 = 0;
  _branchName = String("Take System Branch");
  BaseList2D* hook = GetNode();
  if (!hook) return false;
  hook->GetDataInstance()->SetInt32(TAKESYSTEM_ID_TAKECOUNTER, 0);
  hook->GetDataInstance()->SetBool(TAKESYSTEM_ID_FLAG, true);
  // A list that already has a take is kept, so a repeated Init adds no second main take, though
  // the take counter above has been set back to 0.
  if (_takes->GetFirst()) return true;

  PluginNode* main = TakeNode::Alloc();
  if (!main) return false;
  // The main take has to be the first node, because GetMainTake goes by position and does not look
  // at the main mark.
  _takes->InsertFirst(main);
  main->SetDocument(hook->GetDocument());
  main->SetName(String("Main"));
  _current.SetLink(main);
  BaseTakeData* data = dynamic_cast<BaseTakeData*>(main->GetSlotPayload(0));
  if (!data) {
    DebugStop(56, kTakeSystemSource);
    return false;
  }
  data->SetMain(true);
  return true;
}

// Does the same as the destructor; the null list and empty arrays left behind let the destructor
// run afterwards without freeing twice.
void TakeSystemHook::Free() {
  ClearLinkArrays();
  RootList2D* list = _takes;
  if (list) FreeRootList(list);
  _takes = nullptr;
}

// --- File format

Bool TakeSystemHook::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (_takes) {
    if (!_takes->WriteChunk(hf, CHUNK_PLUGINNODE_LIST)) return false;
  } else {
    // Without a list an empty one is written, since ReadData expects the list chunk ahead of the
    // other fields.
    RootPluginNode empty;
    if (!empty.WriteChunk(hf, CHUNK_PLUGINNODE_LIST)) return false;
  }
  // The order must match ReadData, and _flag2 travels as an Int32 of 0 or 1. The first failing
  // write stops the rest.
  return _current.Write(hf) && hf->WriteInt32(_value1) && hf->WriteBool(_flag1) && hf->WriteInt32(_value2) &&
         hf->WriteInt32(_flag2 ? 1 : 0) && hf->WriteInt32(_value3);
}

Bool TakeSystemHook::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  // The level decides how much is read: below 1 nothing, at 1 or 2 the take list only, from 3 on
  // the current link and the values too. A level 2 chunk thus leaves _current and the values as
  // they were.
  if (level < 1) return true;
  if (!_takes) _takes = NewObj<RootPluginNode>();
  if (!_takes) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (!_takes->ReadChunk(hf, true)) return false;
  if (level < 3) return true;
  Int32 flag2 = 0;
  if (!_current.Read(hf) || !hf->ReadInt32(_value1) || !hf->ReadBool(_flag1) || !hf->ReadInt32(_value2) ||
      !hf->ReadInt32(flag2))
    return false;
  _flag2 = flag2 != 0;
  return hf->ReadInt32(_value3);
}

Bool TakeSystemHook::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  TakeSystemHook* to = dynamic_cast<TakeSystemHook*>(dest);
  if (!to) return false;
  if (to == this) return true;
  // Without a list of its own, the source leaves the target's list untouched and only the
  // remaining fields are copied.
  if (_takes) {
    if (!to->_takes) to->_takes = NewObj<RootPluginNode>();
    if (!to->_takes || !_takes->CopyNode(to->_takes, flags, translation)) return false;
  }
  if (!_current.CopyTo(&to->_current, translation)) return false;
  to->_value1 = _value1;
  to->_flag1 = _flag1;
  to->_value2 = _value2;
  to->_flag2 = _flag2;
  to->_value3 = _value3;
  return NodeData::CopyTo(dest, flags, translation);
}

// --- Takes

PluginNode* TakeSystemHook::GetMainTake(const BaseDocument* document) const {
  if (!document || !_takes) return nullptr;
  return dynamic_cast<PluginNode*>(_takes->GetFirst());
}

PluginNode* TakeSystemHook::GetCurrentTake(const BaseDocument* document) const {
  if (!document) return nullptr;
  return dynamic_cast<PluginNode*>(_current.GetLink());
}

void TakeSystemHook::SetCurrentTake(BaseDocument* document, PluginNode* take) {
  if (!document || !take) return;
  PluginNode* current = GetCurrentTake(document);
  if (take == current) return;
  // The old take must store the scene before the new one changes it. If either step fails, the
  // link still names the old take.
  if (current && !TakeNode::StoreSceneState(current, document)) return;
  if (!TakeNode::ApplySceneState(take, document)) return;
  _current.SetLink(take);
}

PluginNode* TakeSystemHook::AddTake(BaseDocument* document, const String& name, PluginNode* parent) {
  if (!document || !_takes) return nullptr;
  PluginNode* take = TakeNode::Alloc();
  if (!take) return nullptr;
  BaseTakeData* data = BaseTakeData::Alloc();
  if (!data) {
    DebugStop(389, kTakeSystemSource);
    TakeNode::Free(take);
    return nullptr;
  }
  // The take gets node data in addition to the slot payload from Alloc. TakeNode::GetData prefers
  // node data, so this is the data used for takes made here, while the main take from Init marks
  // its slot payload. From here on, the failure paths free only the take.
  data->SetNode(take);
  take->SetNodeData(data);
  data->Init();

  if (parent) {
    // A parent whose list head is not this hook's list is refused, which keeps takes from being
    // inserted into another tree.
    if (parent->GetListHead() != _takes) {
      TakeNode::Free(take);
      return nullptr;
    }
    take->InsertUnder(parent);
  } else {
    parent = GetMainTake(document);
    if (!parent || !parent->GetChildList()) {
      TakeNode::Free(take);
      return nullptr;
    }
    take->InsertUnderLast(parent);
  }
  if (!take->GetListHead()) {
    // The parent had no child list to take it.
    TakeNode::Free(take);
    return nullptr;
  }
  parent->SetBit(kParentMarkBit);

  take->SetName(name.GetLength() > 0 ? name : String("New Take"));
  // The name can be checked only after insertion, because the names to compare with come from the
  // take's list head.
  MakeUniqueName(take);

  BaseList2D* hook = GetNode();
  if (hook) {
    BaseContainer* bc = hook->GetDataInstance();
    // Counts takes ever added, not takes present: DeleteTake does not lower it, so after takes 1
    // and 2, deleting 2 still makes the next one 3.
    const Int32 number = bc->GetInt32(TAKESYSTEM_ID_TAKECOUNTER, 0) + 1;
    bc->SetInt32(TAKESYSTEM_ID_TAKECOUNTER, number);
    take->GetDataInstance()->SetInt32(TAKE_ID_NUMBER, number);
  }
  return take;
}

void TakeSystemHook::DeleteTake(BaseDocument* document, PluginNode* take) {
  // The main take and takes without a parent are left alone, so DeleteTake removes only takes
  // lying below another one.
  if (!document || !take || TakeNode::IsMain(take) || !TakeNode::GetParent(take)) return;
  // The current take may be the take or lie anywhere below it: either way it goes with the
  // subtree, so the main take takes its place.
  auto currentInSubtree = [&] {
    for (PluginNode* t = GetCurrentTake(document); t; t = TakeNode::GetParent(t))
      if (t == take) return true;
    return false;
  };
  if (currentInSubtree()) {
    SetCurrentTake(document, GetMainTake(document));
    // Even when the scene state could not be switched, the current take must not die with the
    // subtree.
    if (currentInSubtree()) _current.SetLink(GetMainTake(document));
  }
  // Contents go while the subtree is still linked, as the walk needs its child and sibling links;
  // only then is the take unlinked and freed.
  DeleteContentsDepthFirst(take);
  take->Remove();
  TakeNode::Free(take);
}

void TakeSystemHook::MakeUniqueName(PluginNode* take) const {
  if (!take) return;
  const RootList2D* siblings = take->GetListHead();
  const String name = take->GetName();
  if (!NameTaken(siblings, take, name)) return;

  String base = name;
  Int32 dot = -1;
  // A numeric suffix is cut off so that numbers do not pile up: a taken "Light.3" gives the base
  // "Light", while "Light.a" is kept whole.
  if (name.FindLastChar('.', &dot) && dot >= 0 && IsDigitsOnly(name, dot + 1)) base = name.SubStr(0, dot);

  String candidate = base;
  // The bare base is tried first. For a taken "Light.3", the tries are "Light", "Light.1",
  // "Light.2" and so on, so a free lower number is reused.
  for (Int32 n = 1; n < TAKESYSTEM_MAX_NAME_TRIES && NameTaken(siblings, take, candidate); ++n)
    candidate = base + String(".") + String::FromInt32(n);
  take->SetName(candidate);
}

}  // namespace scenedoc
