/*
 * Applies a group's tags and two mode settings to its member objects, and later takes them back.
 * ApplyToMembers makes a child entry under the group for each member object; the entry links to
 * the member and keeps its former modes and, by tag type, the tags concerned and their backups.
 * RemoveFromMembers walks those entries, lets RestoreOverrideGroupMember undo what they record,
 * and only then frees them. On restore, a recorded tag with a backup stays on the member and one
 * without is deleted. Tags of a group or entry sit on the node itself when it is an object,
 * otherwise in an OverrideTagsData payload that also saves, loads and copies them.
 */
#include "c4d_overridegroup.h"

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_customdatatype.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodelinklist.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook.h"
#include "c4d_takecontext.h"
#include "c4d_takenode.h"

namespace scenedoc {

namespace {

// The tag types undone when a restore is asked for type -1, as RemoveFromMembers does. A record of
// another type is reached only when that type is passed.
constexpr Int32 kRestoredKinds[] = {5616, 5637, 5613};

// Null when the node has no member list yet. The pointer leads into the node's own container, so
// changes through it are changes to the node.
NodeLinkListData* MembersOf(const BaseList2D* node) {
  return node ? static_cast<NodeLinkListData*>(
                    node->GetDataInstance()->GetValuePointer(OVERRIDEGROUP_ID_MEMBERS, CUSTOMDATATYPE_NODELINKLIST))
              : nullptr;
}

// Null when the entry's link leads nowhere or to something that is not an object.
BaseObject* EntryObject(const BaseList2D* entry) {
  return dynamic_cast<BaseObject*>(entry->GetDataInstance()->GetLink(OVERRIDEENTRY_ID_OBJECT));
}

// The tags a group or entry node carries: its own when it is an object, else its payload's.
OverrideTagsData* TagsPayload(const BaseList2D* node) {
  const PluginNode* plugin = dynamic_cast<const PluginNode*>(node);
  if (!plugin) return nullptr;
  if (auto* data = dynamic_cast<OverrideTagsData*>(plugin->GetNodeData())) return data;
  return dynamic_cast<OverrideTagsData*>(plugin->GetSlotPayload(0));
}

// A member entry with its tag-holding payload; null when it cannot be made.
PluginNode* AllocEntry() { return PluginNode::AllocWithPayload(OVERRIDEENTRY_TYPE); }

// An entry read from a file may come without payload; it gets one before it holds backup tags.
OverrideTagsData* EnsureEntryTags(BaseList2D* entry) {
  if (OverrideTagsData* data = TagsPayload(entry)) return data;
  PluginNode* plugin = dynamic_cast<PluginNode*>(entry);
  // Only a node without slots is given one; a node whose slot holds some other payload is left
  // alone and yields null.
  if (!plugin || plugin->GetSlotCount() != 0 || !plugin->AllocSlots(1)) return nullptr;
  plugin->GetSlot(0)->pluginId = OVERRIDEENTRY_TYPE;
  const Int32 ids[1] = {OVERRIDEENTRY_TYPE};
  return plugin->InitNodeData(ids) ? TagsPayload(entry) : nullptr;
}

// The backup goes on the entry itself when that is an object, otherwise into its payload, which is
// made first if needed.
BaseTag* MakeBackupTag(BaseList2D* entry, Int32 type) {
  if (BaseObject* object = dynamic_cast<BaseObject*>(entry)) return object->MakeTag(type);
  OverrideTagsData* tags = EnsureEntryTags(entry);
  return tags ? tags->MakeHeldTag(type) : nullptr;
}

void FreeEntry(BaseList2D* entry) {
  GeListNode* node = entry;
  node->Remove();
  FreeListNode(node);
}

}  // namespace

// A null node, a failed read or a value that is not an Int32 reads as KEEP, so an unset mode
// changes nothing.
Int32 GetOverrideMode(const BaseList2D* node, Int32 id) {
  GeData value;
  if (node && node->GetParameter(ParameterPath(id), value, 0) && value.GetType() == GeDataType::Int32)
    return value.GetInt32();
  return OVERRIDEGROUP_MODE_KEEP;
}

void SetOverrideMode(BaseList2D* node, Int32 id, Int32 mode) {
  if (node) node->SetParameter(ParameterPath(id), GeData(mode), 0);
}

// --- Held tags

OverrideTagsData::OverrideTagsData() { _tags = NewObj<RootTag>(); }

OverrideTagsData::~OverrideTagsData() {
  RootList2D* list = _tags;
  if (list) FreeRootList(list);
  _tags = nullptr;
}

// The level tells ReadData whether a tag chunk follows, so this test has to match the one in
// Write: an empty list gets the plain level and writes nothing.
Int32 OverrideTagsData::GetChunkLevel() const {
  return (_tags && !_tags->IsEmpty()) ? OVERRIDETAGS_LEVEL_WITH_TAGS : OVERRIDETAGS_LEVEL;
}

Bool OverrideTagsData::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (!_tags || _tags->IsEmpty()) return true;
  return _tags->WriteChunk(hf, OVERRIDETAGS_CHUNK);
}

Bool OverrideTagsData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  // At this level no tags were written, so reading a chunk here would consume data that belongs to
  // what follows.
  if (level < OVERRIDETAGS_LEVEL_WITH_TAGS) return true;
  if (!_tags) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  _tags->SetOwner(GetNode());
  return _tags->ReadChunk(hf, true);
}

// Fails when the destination is another kind of payload or either side has no list; copying onto
// itself succeeds without touching the tags.
Bool OverrideTagsData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  OverrideTagsData* to = dynamic_cast<OverrideTagsData*>(dest);
  if (!to) return false;
  if (to == this) return true;
  if (!_tags || !to->_tags) return false;
  to->_tags->SetOwner(to->GetNode());
  return _tags->CopyNode(to->_tags, flags, translation);
}

BaseTag* OverrideTagsData::GetFirstHeldTag() const { return _tags ? _tags->GetFirst() : nullptr; }

BaseTag* OverrideTagsData::GetHeldTag(Int32 type, Int32 nr) const {
  for (BaseTag* tag = GetFirstHeldTag(); tag; tag = tag->GetNext()) {
    // The counter drops only on a tag of the wanted type. With types P, Q, P and number 1, the
    // first P lowers it to 0, Q is passed over and the second P is returned.
    if (tag->GetType() == type && nr-- == 0) return tag;
  }
  return nullptr;
}

BaseTag* OverrideTagsData::MakeHeldTag(Int32 type) {
  if (!_tags) return nullptr;
  BaseTag* tag = BaseTag::Alloc(type);
  if (!tag) return nullptr;
  // The owner is refreshed at each use, as the payload's constructor builds the list before any
  // node is asked for.
  _tags->SetOwner(GetNode());
  _tags->Append(tag);
  if (GetNode()) tag->SetDocument(GetNode()->GetDocument());
  return tag;
}

// --- Group payload

OverrideGroupData* OverrideGroupData::Alloc() { return NewObj<OverrideGroupData>(); }

Bool OverrideGroupData::Init() {
  BaseList2D* owner = GetNode();
  if (!owner) return false;
  GeData members = GeData::OfType(CUSTOMDATATYPE_NODELINKLIST);
  // When the list type cannot be made, nothing is stored and the group still starts up; MembersOf
  // then gives null and the group counts as having no members.
  if (members.GetType() != GeDataType::Nil) owner->GetDataInstance()->SetData(OVERRIDEGROUP_ID_MEMBERS, members);
  return true;
}

// Returns pointers to the live tags, not copies, in list order. They are good only while the group
// keeps those tags.
std::vector<BaseTag*> OverrideGroupData::GetGroupTags() const {
  std::vector<BaseTag*> tags;
  const BaseObject* object = dynamic_cast<const BaseObject*>(GetNode());
  for (BaseTag* tag = object ? object->GetFirstTag() : GetFirstHeldTag(); tag; tag = tag->GetNext()) tags.push_back(tag);
  return tags;
}

// A group belongs to the take directly above it in the tree; null when its parent is not a plug-in
// node.
PluginNode* OverrideGroupData::GetTake() const {
  const BaseList2D* node = GetNode();
  return node ? dynamic_cast<PluginNode*>(node->GetUp()) : nullptr;
}

// A null list stands for the group's own members.
Bool OverrideGroupData::ContainsNode(const BaseDocument* document, const BaseList2D* node,
                                     const NodeLinkListData* list) const {
  if (!document || !node) return false;
  if (!list) list = MembersOf(GetNode());
  return list && list->FindEntry(node) >= 0;
}

Bool OverrideGroupData::SetEntryObject(BaseList2D* entry, BaseObject* object) {
  if (!entry || !object) return false;
  entry->GetDataInstance()->SetLink(OVERRIDEENTRY_ID_OBJECT, object);
  return true;
}

// Tag and backup are kept in two parallel runs: a tag at OVERRIDERECORD_ID_TAG + 2 has its backup
// at OVERRIDERECORD_ID_BACKUP + 2. The restore reads indices from 0 up to the count, so a record
// must be filled from 0 without gaps.
Bool OverrideGroupData::RecordTag(BaseContainer* record, BaseTag* tag, BaseTag* backup, Int32 index) {
  if (!record) return false;
  record->SetInt32(OVERRIDERECORD_ID_COUNT, record->GetInt32(OVERRIDERECORD_ID_COUNT, 0) + 1);
  record->SetLink(index, tag);
  record->SetLink(index + (OVERRIDERECORD_ID_BACKUP - OVERRIDERECORD_ID_TAG), backup);
  return true;
}

// Each call makes new entries that save the members' present modes. RemoveFromMembers has to come
// before a second call, or the new entries would save the already overridden modes as the former
// ones.
Bool OverrideGroupData::ApplyToMembers(BaseDocument* document) {
  BaseList2D* group = GetNode();
  if (!document || !group) return false;
  const Int32 a = GetOverrideMode(group, OVERRIDEGROUP_ID_MODE901);
  const Int32 b = GetOverrideMode(group, OVERRIDEGROUP_ID_MODE902);
  const std::vector<BaseTag*> tags = GetGroupTags();
  const NodeLinkListData* members = MembersOf(group);
  if (!members) return true;
  for (Int32 i = 0; i < members->GetEntryCount(); ++i) {
    BaseObject* member = dynamic_cast<BaseObject*>(members->GetEntryNode(i));
    // Members that are gone or are not objects are skipped. A failure below ends the walk and
    // leaves the members before it changed.
    if (!member) continue;
    if (!ApplyToMember(document, group, member, nullptr, tags, a, b, false)) return false;
  }
  return true;
}

// With no existing entry a new one is made under the group and linked to the member; otherwise the
// given one is used again. With keep set, the modes are left alone and only the tags are recorded.
Bool OverrideGroupData::ApplyToMember(BaseDocument* document, BaseList2D* group, BaseObject* member,
                                      BaseList2D* existing, const std::vector<BaseTag*>& tags, Int32 a, Int32 b,
                                      Bool keep) {
  if (!document || !document->GetTakeHelper() || !GetTakeSystemHook(document) || !group || !member) return false;
  BaseList2D* entry = existing;
  if (!entry) {
    PluginNode* made = AllocEntry();
    if (!made) return false;
    if (!group->GetChildList()) {
      // Not yet in any list, the new entry would leak if it were not freed here.
      PluginNode::Free(made);
      return false;
    }
    made->InsertUnderLast(group);
    made->SetDocument(document);
    entry = made;
  }
  member->ChangeBit(OVERRIDEBIT_MEMBER, BITMODE_SET);
  if (!keep) {
    const struct {
      Int32 id, mode, bit;
    } modes[] = {{OVERRIDEGROUP_ID_MODE901, a, OVERRIDEBIT_MODE901}, {OVERRIDEGROUP_ID_MODE902, b, OVERRIDEBIT_MODE902}};
    for (const auto& m : modes) {
      // The member's own mode is saved before the next lines overwrite it; in the other order it
      // would be lost.
      SetOverrideMode(entry, m.id, GetOverrideMode(member, m.id));
      // On a new entry KEEP leaves the member's mode as it is; on an existing entry even KEEP is
      // written to the member.
      if (m.mode != OVERRIDEGROUP_MODE_KEEP || existing) {
        SetOverrideMode(member, m.id, m.mode);
        member->ChangeBit(m.bit, BITMODE_SET);
      }
    }
  }
  if (!existing && !SetEntryObject(entry, member)) return false;
  BaseContainer* record = entry->GetDataInstance();
  // Without backups a recorded tag has an empty backup link, and the restore takes that as the
  // sign to delete the tag.
  const Bool backups = !existing || keep;

  for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
    const BaseTag* groupTag = *it;
    if (!groupTag) continue;
    const Int32 type = groupTag->GetType();
    // An empty container replaces any earlier record of this type, so the count starts at 0. It is
    // then fetched in place, so that RecordTag writes into the entry itself.
    record->SetContainer(type, BaseContainer());
    BaseContainer* kind = record->GetContainerInstance(type);
    if (!kind) return false;
    Bool recorded = true;
    if (groupTag->GetKindFlags() & TAG_MULTIPLE) {
      // For a type that may occur several times, a member without one gets a new tag. A member
      // with three has all three recorded at offsets 0, 1 and 2, up to OVERRIDERECORD_MAX.
      if (!member->GetTag(type)) {
        BaseTag* made = member->MakeTag(type);
        if (!made) return false;
        recorded = RecordTag(kind, made, nullptr, OVERRIDERECORD_ID_TAG);
        made->ChangeBit(OVERRIDEBIT_RECORDED_TAG, BITMODE_SET);
      } else {
        for (Int32 k = 0; k < OVERRIDERECORD_MAX && recorded; ++k) {
          BaseTag* tag = member->GetTag(type, k);
          if (!tag) break;
          BaseTag* backup = nullptr;
          if (backups && !(backup = MakeBackupTag(entry, type))) return false;
          recorded = RecordTag(kind, tag, backup, OVERRIDERECORD_ID_TAG + k);
          tag->ChangeBit(OVERRIDEBIT_RECORDED_TAG, BITMODE_SET);
        }
      }
    } else {
      BaseTag* tag = member->GetTag(type);
      // For a single-tag type the member's own tag is recorded with a backup; if it has none, or
      // no backups are wanted, a tag is made and recorded without one.
      if (tag && backups) {
        BaseTag* backup = MakeBackupTag(entry, type);
        if (!backup) return false;
        recorded = RecordTag(kind, tag, backup, OVERRIDERECORD_ID_TAG);
        tag->ChangeBit(OVERRIDEBIT_RECORDED_TAG, BITMODE_SET);
      } else {
        BaseTag* made = member->MakeTag(type);
        if (!made) return false;
        recorded = RecordTag(kind, made, nullptr, OVERRIDERECORD_ID_TAG);
        made->ChangeBit(OVERRIDEBIT_RECORDED_TAG, BITMODE_SET);
      }
    }
    if (!recorded) return false;
  }
  return true;
}

// Undoes the members from the last entry to the first; children of another type are left in place.
// A failed restore stops the walk and keeps that entry and those before it.
Bool OverrideGroupData::RemoveFromMembers(BaseDocument* document) {
  BaseList2D* group = GetNode();
  if (!document || !document->GetTakeHelper() || !group) return false;
  GeListNode* child = group->GetDownLast();
  while (child) {
    // Fetched before the entry is freed, since the freed node can no longer lead to its neighbour.
    GeListNode* previous = child->GetPrev();
    BaseList2D* entry = dynamic_cast<BaseList2D*>(child);
    if (entry && entry->IsInstanceOf(OVERRIDEENTRY_TYPE)) {
      // An entry whose member was deleted has nothing left to restore: it goes, and the walk
      // goes on to the other members (stopping here would leave them changed for good).
      BaseObject* member = EntryObject(entry);
      if (member && !RestoreOverrideGroupMember(document, TagsPayload(entry), entry, member, -1)) return false;
      // Must follow the restore: the backup tags go with the entry, and a member's own tag whose
      // backup link is empty would be deleted as if it had been made for the group.
      FreeEntry(entry);
    }
    child = previous;
  }
  return true;
}

void OverrideGroupData::SetMembersMode901(Int32 mode) { SetMembersMode(OVERRIDEGROUP_ID_MODE901, OVERRIDEBIT_MODE901, mode); }

void OverrideGroupData::SetMembersMode902(Int32 mode) { SetMembersMode(OVERRIDEGROUP_ID_MODE902, OVERRIDEBIT_MODE902, mode); }

// Changes the members only; the group's own mode parameter is not written here. KEEP gives each
// member the mode saved in its entry, and any other mode is set directly.
void OverrideGroupData::SetMembersMode(Int32 id, Int32 bit, Int32 mode) {
  BaseList2D* group = GetNode();
  BaseDocument* document = group ? group->GetDocument() : nullptr;
  TakeContext* context = document ? document->GetTakeHelper() : nullptr;
  PluginNode* take = GetTake();
  PluginNode* current = context ? context->GetCurrentTake() : nullptr;
  if (!context || !group->GetListHead() || !take || !current) return;
  // The members show this group only while the current take is the group's own or one below it; in
  // any other take they are left alone.
  if (!IsAncestorOrSelf(current, take)) return;
  for (GeListNode* child = group->GetDown(); child; child = child->GetNext()) {
    BaseList2D* entry = dynamic_cast<BaseList2D*>(child);
    BaseObject* member = entry ? EntryObject(entry) : nullptr;
    if (!member) continue;
    if (mode == OVERRIDEGROUP_MODE_KEEP) {
      SetOverrideMode(member, id, GetOverrideMode(entry, id));
      member->ChangeBit(bit, BITMODE_CLEAR);
    } else {
      SetOverrideMode(member, id, mode);
      member->ChangeBit(bit, BITMODE_SET);
    }
  }
}

// --- Restoring one member

Bool RestoreOverrideGroupMember(BaseDocument* document, NodeData*, BaseList2D* entry, BaseObject* object,
                                Int32 tagType) {
  // Nothing is left to undo without an object, so this counts as success.
  if (!object) return true;
  if (!document || !document->GetTakeHelper() || !GetTakeSystemHook(document) || !entry) return false;
  const BaseList2D* group = dynamic_cast<BaseList2D*>(entry->GetUp());
  if (!group) return false;
  object->ChangeBit(OVERRIDEBIT_MEMBER, BITMODE_CLEAR);
  const struct {
    Int32 id, bit;
  } modes[] = {{OVERRIDEGROUP_ID_MODE901, OVERRIDEBIT_MODE901}, {OVERRIDEGROUP_ID_MODE902, OVERRIDEBIT_MODE902}};
  for (const auto& m : modes) {
    // The group's mode is read at the time of the restore: under KEEP the object's mode and its
    // bit stay as they are, otherwise the saved mode returns. The group should therefore still
    // have the mode it was applied with.
    if (GetOverrideMode(group, m.id) == OVERRIDEGROUP_MODE_KEEP) continue;
    SetOverrideMode(object, m.id, GetOverrideMode(entry, m.id));
    object->ChangeBit(m.bit, BITMODE_CLEAR);
  }
  const BaseContainer* record = entry->GetDataInstance();
  std::vector<Int32> types;
  if (tagType == -1)
    types.assign(std::begin(kRestoredKinds), std::end(kRestoredKinds));
  else
    types.push_back(tagType);
  for (Int32 type : types) {
    const BaseContainer* kind = record->GetContainerInstance(type);
    if (!kind) continue;
    const Int32 count = kind->GetInt32(OVERRIDERECORD_ID_COUNT, 0);
    // The count is also capped at OVERRIDERECORD_MAX, so a larger stored number cannot run past
    // the tag links into other ids.
    for (Int32 i = 0; i < count && i < OVERRIDERECORD_MAX; ++i) {
      BaseTag* tag = dynamic_cast<BaseTag*>(kind->GetLink(OVERRIDERECORD_ID_TAG + i));
      if (!tag) continue;
      // Only the presence of the backup is asked, its contents are not read. A tag with one stays
      // on the object and just loses its mark; a tag without one is unlinked and freed.
      if (kind->GetLink(OVERRIDERECORD_ID_BACKUP + i)) {
        tag->ChangeBit(OVERRIDEBIT_RECORDED_TAG, BITMODE_CLEAR);
      } else {
        tag->Remove();
        BaseTag::Free(tag);
      }
    }
  }
  return true;
}

// --- Node-level calls

OverrideGroupData* OverrideGroup::GetData(const BaseList2D* group) {
  if (!group) return nullptr;
  // The payload is either the node's own data or sits in the plug-in node's first slot; a node
  // with neither gives null.
  if (auto* data = dynamic_cast<OverrideGroupData*>(group->GetNodeData())) return data;
  const PluginNode* plugin = dynamic_cast<const PluginNode*>(group);
  return plugin ? dynamic_cast<OverrideGroupData*>(plugin->GetSlotPayload(0)) : nullptr;
}

NodeLinkListData* OverrideGroup::GetMembers(BaseList2D* group) {
  if (!group) return nullptr;
  // A group without a list gets an empty one on first use. The result can still be null when the
  // list type cannot be made.
  if (!MembersOf(group))
    group->GetDataInstance()->SetData(OVERRIDEGROUP_ID_MEMBERS, GeData::OfType(CUSTOMDATATYPE_NODELINKLIST));
  return MembersOf(group);
}

Int32 OverrideGroup::GetMode901(const BaseList2D* group) { return GetOverrideMode(group, OVERRIDEGROUP_ID_MODE901); }

Int32 OverrideGroup::GetMode902(const BaseList2D* group) { return GetOverrideMode(group, OVERRIDEGROUP_ID_MODE902); }

// Passes the mode on to the members; a node without group data is ignored.
void OverrideGroup::SetMode901(BaseList2D* group, Int32 mode) {
  if (OverrideGroupData* data = GetData(group)) data->SetMembersMode901(mode);
}

void OverrideGroup::SetMode902(BaseList2D* group, Int32 mode) {
  if (OverrideGroupData* data = GetData(group)) data->SetMembersMode902(mode);
}

// Returns the first tag of the type, from the object itself or from the payload, and null when
// there is none.
BaseTag* OverrideGroup::GetTag(const BaseList2D* group, Int32 type) {
  if (!group) return nullptr;
  if (const BaseObject* object = dynamic_cast<const BaseObject*>(group)) return object->GetTag(type, 0);
  const OverrideTagsData* tags = TagsPayload(group);
  return tags ? tags->GetHeldTag(type, 0) : nullptr;
}

PluginNode* OverrideGroup::GetTake(const BaseList2D* group) {
  const OverrideGroupData* data = GetData(group);
  return data ? data->GetTake() : nullptr;
}

Bool OverrideGroup::Find(const BaseList2D* group, const TakeContext* context, const BaseList2D* node) {
  const OverrideGroupData* data = GetData(group);
  // A null context passes a null document on, and ContainsNode then answers false.
  return data && data->ContainsNode(context ? context->GetDocument() : nullptr, node, nullptr);
}

}  // namespace scenedoc
