// Takes are plug-in nodes (plug-in id 431000054) whose payload is a BaseTakeData. These calls
// reach that payload; without one they give a fixed answer.
#pragma once

#include <vector>

#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "c4d_pluginnode.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseTakeData;
class TakeContext;

struct TakeNode {
  // A take with one payload slot holding an initialised BaseTakeData; null when any part of it
  // cannot be made.
  static PluginNode* Alloc();
  // Deletes the take and sets the pointer to null.
  static void Free(PluginNode*& take);

  // The take's BaseTakeData: its node data when it has one, else the payload of slot 0.
  static BaseTakeData* GetData(const PluginNode* take);
  static Bool IsMain(const PluginNode* take);
  // The take's parent take (the owner of the list the take lies in).
  static PluginNode* GetParent(const PluginNode* take);
  static PluginNode* GetUp(const PluginNode* take);
  static PluginNode* GetDown(const PluginNode* take);
  static PluginNode* GetDownLast(const PluginNode* take);
  static PluginNode* GetNext(const PluginNode* take);
  static PluginNode* GetPred(const PluginNode* take);

  static BaseList2D* GetFirstOverrideGroup(const PluginNode* take);
  static BaseList2D* GetCamera(const PluginNode* take, const TakeContext* context);
  static BaseList2D* GetEffectiveCamera(const PluginNode* take, const TakeContext* context,
                                        PluginNode** holder);
  static BaseList2D* GetRenderData(const PluginNode* take, const TakeContext* context);
  static BaseList2D* GetEffectiveRenderData(const PluginNode* take, const TakeContext* context,
                                            PluginNode** holder);
  static void SetCamera(PluginNode* take, const TakeContext* context, BaseList2D* camera);
  static void SetRenderData(PluginNode* take, const TakeContext* context, BaseList2D* renderData);
  static void DeleteContents(PluginNode* take);
  static Bool StoreSceneState(PluginNode* take, BaseDocument* document);
  static Bool ApplySceneState(PluginNode* take, BaseDocument* document);
  static Bool GetOverrides(const PluginNode* take, std::vector<PluginNode*>& overrides);
  static Bool GetOverrideGroups(const PluginNode* take, std::vector<BaseList2D*>& groups);
  static BaseList2D* AddOverrideGroup(PluginNode* take);

  // The take's override of the scene node; for a node in a document only when the take has it
  // registered.
  static PluginNode* FindOverride(const PluginNode* take, const TakeContext* context, BaseList2D* node);
  // The take's override holding the parameter, made or extended when needed; null when refused.
  static PluginNode* FindOrAddOverrideParameter(PluginNode* take, const TakeContext* context, BaseList2D* node,
                                                const ParameterPath& path, const GeData& value, const GeData& backup,
                                                Bool deleteAnimation);
  static void RemoveOverrideParameter(PluginNode* take, const TakeContext* context, BaseList2D* node,
                                      const ParameterPath& path);
};

// True when q is p or one of p's ancestors; false for a null p.
Bool IsAncestorOrSelf(const GeListNode* p, const GeListNode* q);

// The owner of the list the payload's node lies in; null without node or list.
GeListNode* GetPayloadParent(const NodeData* payload);

}  // namespace scenedoc
