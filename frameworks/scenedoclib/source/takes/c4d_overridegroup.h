// Override groups: take-owned nodes (plug-in nodes 431000075 in the take's group list) that
// collect scene objects as members and give them the kinds of the group's tags and the group's
// two modes while their take is in effect. Member entries (plug-in nodes 431000076, children of
// the group) remember what was changed on each member so it can be undone.
#pragma once

#include <vector>

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseObject;
class BaseTag;
class BaseList2D;
class BaseContainer;
class NodeLinkListData;
class PluginNode;
class RootTag;
class TakeContext;

enum : Int32 {
  OVERRIDEGROUP_ID_MEMBERS = 1000,     // group container: node link list of the members
  OVERRIDEGROUP_ID_MODE901 = 901,
  OVERRIDEGROUP_ID_MODE902 = 902,
  OVERRIDEGROUP_MODE_KEEP = 2,         // leaves each member's own mode
  OVERRIDEENTRY_TYPE = 431000076,
  OVERRIDEENTRY_ID_OBJECT = 10000,     // entry container: link to the member object
  OVERRIDERECORD_ID_COUNT = 10000,     // per tag kind: number of recorded tags
  OVERRIDERECORD_ID_TAG = 20000,       // + k: the k-th recorded tag of the member
  OVERRIDERECORD_ID_BACKUP = 21000,    // + k: the entry's backup tag for it, or no link
  OVERRIDERECORD_MAX = 1000,           // the tag and backup id ranges meet beyond this
  OVERRIDEBIT_RECORDED_TAG = 87,
  OVERRIDEBIT_MEMBER = 88,
  OVERRIDEBIT_MODE901 = 89,
  OVERRIDEBIT_MODE902 = 90,
  OVERRIDETAGS_LEVEL = 3,              // chunk level of a payload without held tags
  OVERRIDETAGS_LEVEL_WITH_TAGS = 4,    // chunk level when the held tag list follows
  OVERRIDETAGS_CHUNK = 5694,
};

// A plug-in node has no tag list of its own; group and entry payloads hold the node's tags and
// write them in their slot chunk (only when there are any, so a tagless payload writes nothing).
class OverrideTagsData : public NodeData {
 public:
  OverrideTagsData();
  ~OverrideTagsData() override;

  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override;

  RootTag* GetTagList() const { return _tags; }
  BaseTag* GetFirstHeldTag() const;
  // The nr-th held tag of the type; null when there are fewer.
  BaseTag* GetHeldTag(Int32 type, Int32 nr = 0) const;
  // A new tag of the type appended to the held tags; null when it cannot be made.
  BaseTag* MakeHeldTag(Int32 type);

 private:
  RootTag* _tags = nullptr;  // owned
};

class OverrideGroupData : public OverrideTagsData {
 public:
  static OverrideGroupData* Alloc();
  // The owner's container gets a fresh member list under 1000; false without owner.
  Bool Init() override;

  Bool ApplyToMembers(BaseDocument* document);
  Bool ApplyToMember(BaseDocument* document, BaseList2D* group, BaseObject* member, BaseList2D* entry,
                     const std::vector<BaseTag*>& tags, Int32 mode901, Int32 mode902, Bool keep);
  // Undoes the group on every member entry and frees the entries. An entry whose member object
  // is gone is skipped and freed too.
  Bool RemoveFromMembers(BaseDocument* document);
  void SetMembersMode901(Int32 mode);
  void SetMembersMode902(Int32 mode);
  // Members of list, or of the group's own list when null.
  Bool ContainsNode(const BaseDocument* document, const BaseList2D* node, const NodeLinkListData* list) const;
  // The take whose group list holds the group.
  PluginNode* GetTake() const;
  // The group's tags, first to last (held ones, or the object's own for a group object).
  std::vector<BaseTag*> GetGroupTags() const;

  static Bool SetEntryObject(BaseList2D* entry, BaseObject* object);
  static Bool RecordTag(BaseContainer* record, BaseTag* tag, BaseTag* backup, Int32 index);

 private:
  void SetMembersMode(Int32 id, Int32 bit, Int32 mode);
};

// Undoes what a group did to one member object (tagType -1: texture, compositing and display
// kinds). True when there is nothing to do or the restore ran to its end.
Bool RestoreOverrideGroupMember(BaseDocument* document, NodeData* payload, BaseList2D* entry, BaseObject* object,
                                Int32 tagType);

// A group's or entry's mode (901 or 902): its parameter, 2 when it has none.
Int32 GetOverrideMode(const BaseList2D* node, Int32 id);
void SetOverrideMode(BaseList2D* node, Int32 id, Int32 mode);

// Calls on a group node, routed through its payload.
struct OverrideGroup {
  static Int32 GetMode901(const BaseList2D* group);
  static Int32 GetMode902(const BaseList2D* group);
  static void SetMode901(BaseList2D* group, Int32 mode);
  static void SetMode902(BaseList2D* group, Int32 mode);
  static BaseTag* GetTag(const BaseList2D* group, Int32 type);
  static PluginNode* GetTake(const BaseList2D* group);
  static Bool Find(const BaseList2D* group, const TakeContext* context, const BaseList2D* node);
  static OverrideGroupData* GetData(const BaseList2D* group);
  // The member list of the group's container (made when missing); null without group.
  static NodeLinkListData* GetMembers(BaseList2D* group);
};

}  // namespace scenedoc
