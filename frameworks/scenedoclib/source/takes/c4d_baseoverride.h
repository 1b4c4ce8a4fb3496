// Overrides as nodes: plug-in nodes 431000051 whose slot 0 holds a BaseOverrideData. These calls
// reach that payload; without one they give a fixed answer and change nothing.
#pragma once

#include <vector>

#include "c4d_overridedata.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

class TakeContext;

// A growable array of parameter paths.
struct ParameterPathArray {
  std::vector<ParameterPath> paths;
  // Destroys every element, last first; empty afterwards.
  static void Free(ParameterPathArray& array);
};

struct BaseOverride {
  // A new override node with its payload in slot 0; null when any part cannot be made.
  static PluginNode* Alloc();
  static void Free(PluginNode*& node);
  // The override payload of a node (node data or slot 0); null for anything else.
  static BaseOverrideData* GetData(const GeListNode* node);

  static Bool IsParameterOverridden(const PluginNode* node, const ParameterPath& path);
  static BaseList2D* GetSceneNode(const PluginNode* node);
  static PluginNode* GetTake(const PluginNode* node, const BaseDocument* document);
  static PluginNode* GetTakeFromContext(const PluginNode* node, const TakeContext* context);
  static Bool SetTake(PluginNode* node, PluginNode* take);
  static BaseList2D* GetGroup(const PluginNode* node, const BaseDocument* document);
  static Bool GetGroupFromContext(const PluginNode* node, const TakeContext* context, BaseList2D*& group);
  static void SetGroup(PluginNode* node, BaseList2D* group);
  static Bool GetParameterPaths(const PluginNode* node, ParameterPathArray& array);
  static Int32 GetParameterCount(const PluginNode* node);
  static Int32 AddParameter(PluginNode* node, const OverrideRequest& request);
  static Bool RemoveParameter(PluginNode* node, BaseDocument* document, const ParameterPath& path);
  static GeData GetParameterValue(const PluginNode* node, const ParameterPath& path);
  static Bool IsParameterAnimated(const PluginNode* node, const ParameterPath& path);
  static Bool DeleteParameterTrack(PluginNode* node, const ParameterPath& path);
  static Bool AppliesInTake(const PluginNode* node, BaseDocument* document, PluginNode* take, const ParameterPath& path);
  static Bool StoreNodeValues(PluginNode* node, BaseDocument* document, OverrideParamGroups* collected);
  static Bool StoreNodeValuesAndCollect(PluginNode* node, BaseDocument* document, OverrideParamGroups& collected);
  static Bool ApplyValuesToNode(PluginNode* node, BaseDocument* document, OverrideParamGroups* collected,
                                BaseList2D* target);
  static Bool ApplyValuesToNodeAndCollect(PluginNode* node, BaseDocument* document, OverrideParamGroups& collected,
                                          BaseList2D* target);
  static Bool HasLinkedOverrides(const PluginNode* node);
  static void AddLinkedOverride(PluginNode* node, BaseDocument* document, PluginNode* linked);
  static PluginNode* GetSourceOverride(const PluginNode* node);
  static void SetSourceOverride(PluginNode* node, PluginNode* source);
  static void CopyUserData(PluginNode* node);
  // Writes the override's values into its scene node when it acts in the current take.
  static Bool UpdateSceneNode(PluginNode* node, const TakeContext* context, const ParameterPath& path);
};

// A new override of the scene node for the take: appended to the node's override list,
// registered with the take, linked to it and to the first of its override groups holding the
// node. Null when it cannot be made.
PluginNode* CreateOverride(BaseDocument* document, PluginNode* take, BaseList2D* scene);

}  // namespace scenedoc
