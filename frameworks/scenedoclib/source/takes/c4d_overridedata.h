// BaseOverrideData: the payload of an override, a plug-in node (431000051) lying in the plug-in
// node list of the scene node it overrides. It records which parameters of that node one take
// changes; the values themselves are stored as the same parameters of the override node.
#pragma once

#include <vector>

#include "c4d_gedata.h"
#include "c4d_link.h"
#include "c4d_nodedata.h"
#include "c4d_parameterpath.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class PluginNode;
class TakeContext;

enum : Int32 {
  OVERRIDE_CHUNK_LEVEL = 3,
  OVERRIDE_FLAG_ID = -1,            // first level -1: bit 4 of the node's flag word
  OVERRIDE_SKIPPED_KEY = -2,        // groups keyed -2 are never stored or applied
  OVERRIDE_PARAMFLAG_HELD = 4,      // scene node parameter flag: an override holds the value away
  OVERRIDE_NODE_FLAGBIT = 4,        // the flag-word bit parameter -1 stands for
  OVERRIDE_DERIVED_BIT = 512,       // an override made from a source override
  OVERRIDE_SHOWN_BIT = 2,           // user data held by the override is listed as shown
  OVERRIDE_MATERIAL_BIT = 32,       // a material given its value back
  DTYPE_VECTOR_PARAM = 23,
  DTYPE_SUBCONTAINER = 5,
  ID_USERDATA_LEVEL = 700,
  ID_OBJECT_ROTATION_ORDER = 928,
  DTYPE_ROTATION_ORDER = 15,
};

struct OverrideParamEntry {
  ParameterPath path;
  Int32 value = 0;
  ParameterPath second;
};

// The entries of one parameter, or of the three components of one vector parameter.
struct OverrideParamGroup {
  ParameterPath key;
  std::vector<OverrideParamEntry> entries;
};

using OverrideParamGroups = std::vector<OverrideParamGroup>;

// The key a path is grouped under: the first level alone for a vector parameter's component.
ParameterPath OverrideGroupKey(const ParameterPath& path);
// The group of the key; null when none.
const OverrideParamGroup* FindParamGroup(const OverrideParamGroups& groups, const ParameterPath& key);
// True when the list holds the path under its key.
Bool ParamGroupsHold(const OverrideParamGroups& groups, const ParameterPath& path);
// Adds the path under its key unless held already.
void AddToParamGroups(OverrideParamGroups& groups, const ParameterPath& path);

// What the find-or-create and remove operations are asked to do.
struct OverrideRequest {
  BaseDocument* document = nullptr;
  BaseList2D* node = nullptr;
  PluginNode* take = nullptr;
  ParameterPath path;
  GeData value;
  GeData backup;                // nil: the scene node's present value
  Bool removeTrack = false;     // drop the scene node's animation instead of copying it
  PluginNode* source = nullptr;
  PluginNode* known = nullptr;
  void* reserved = nullptr;
};

class BaseOverrideData : public NodeData {
 public:
  BaseOverrideData() = default;
  ~BaseOverrideData() override;

  Bool Init() override;
  void Free() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return OVERRIDE_CHUNK_LEVEL; }

  // --- Links
  // Null without document.
  PluginNode* GetTake(const BaseDocument* document) const;
  Bool SetTake(PluginNode* take);
  BaseList2D* GetGroup(const BaseDocument* document) const;
  Bool SetGroup(BaseList2D* group);
  PluginNode* GetSourceOverride() const;
  void SetSourceOverride(PluginNode* source);
  // Appended when no link to it is there yet.
  void AddLinkedOverride(BaseDocument* document, PluginNode* linked);
  Bool HasLinkedOverrides() const;
  Int32 GetLinkedOverrideCount() const { return Int32(_linked.size()); }

  // --- Parameters
  Int32 GetParameterCount() const { return Int32(_groups.size()); }
  const OverrideParamGroups& GetGroups() const { return _groups; }
  Bool IsParameterOverridden(const ParameterPath& path) const;
  Bool IsParameterAnimated(const ParameterPath& path) const;
  // Always true.
  Bool DeleteParameterTrack(const ParameterPath& path);
  // Int32 0 when the node cannot give it; nil without override node.
  GeData GetParameterValue(const ParameterPath& path) const;
  // Every entry path of every group, in order.
  Bool GetParameterPaths(std::vector<ParameterPath>& paths) const;

  Bool AddParameter(const OverrideRequest& request);
  Bool RemoveParameter(BaseDocument* document, const ParameterPath& path);
  Bool AppliesInTake(BaseDocument* document, PluginNode* take, const ParameterPath& path) const;
  // Records the scene node's present values (collected: the paths handled already, or null).
  Bool StoreNodeValues(const TakeContext* context, OverrideParamGroups* collected);
  // Writes the override's values into target (the scene node when null).
  Bool ApplyValuesToNode(const TakeContext* context, OverrideParamGroups* collected, BaseList2D* target);
  Bool StoreNodeValuesAndCollect(const TakeContext* context, OverrideParamGroups& collected);
  Bool ApplyValuesToNodeAndCollect(const TakeContext* context, OverrideParamGroups& collected, BaseList2D* target);
  // Edits of an active override go to the scene node.
  Bool TranslateParameter(const ParameterPath& path, ParameterPath& outPath, BaseList2D*& outNode) const;
  Bool CopyUserData(BaseList2D* overrideNode);

  // The override node (the payload's owner) and the scene node whose list holds it.
  PluginNode* GetOverrideNode() const;
  BaseList2D* GetSceneNode() const;

 private:
  OverrideParamGroup* FindGroup(const ParameterPath& key);
  void MarkHeld(BaseList2D* scene, const ParameterPath& path, const OverrideParamGroup* group, Bool held) const;
  Bool BackUpInAncestors(const OverrideRequest& request, const GeData& backup, const PluginNode* supplier);
  void ClearLinked();

  OverrideParamGroups _groups;
  BaseLink _take;
  BaseLink _group;
  BaseLink _source;
  std::vector<BaseLink*> _linked;  // owned
  void* _aux = nullptr;           // owned auxiliary record; never made by this library
};

// The node's track for the path is removed and freed (nothing without one).
void RemoveParameterTrack(BaseList2D* node, const ParameterPath& path);
// The node's track for the path when its main curve holds keys: the parameter is animated. A
// track kept as its file's bytes counts as keyed.
BaseList2D* FindKeyedTrack(const BaseList2D* node, const ParameterPath& path);
// A copy of from's track for the path replaces to's; true without a track to copy, false when
// the copy cannot be made.
Bool CopyParameterTrack(const BaseList2D* from, BaseList2D* to, const ParameterPath& path);

// Flag bit 4 of the flag word, mirrored by parameter id -1.
Bool GetNodeFlagBit(const BaseList2D* node);
void SetNodeFlagBit(BaseList2D* node, Bool on);

}  // namespace scenedoc
