// The two scene hooks every document carries: the settings hook and the take system.
#include "c4d_basedocument.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook.h"
#include "c4d_takesystemhook.h"

namespace scenedoc {

void BaseDocument::CreateSceneHooks() {
  RootSceneHook* hooks = RootSceneHook::Alloc();
  _sceneHooks = hooks;
  if (!hooks) return;

  // A hook whose payload cannot be had is skipped whole: saved without its payload's data, it
  // would make a file that cannot be read back.
  const auto withPayload = [](Int32 type, NodeData*& data) -> BaseSceneHook* {
    BaseSceneHook* hook = BaseSceneHook::Alloc(type);
    Bool known = false;
    data = hook ? AllocSceneHookData(type, known) : nullptr;
    if (hook && !data) {
      GeListNode* node = hook;
      FreeListNode(node);
      return nullptr;
    }
    return hook;
  };
  NodeData* data = nullptr;

  // The settings hook: its payload is initialised before it is attached.
  if (BaseSceneHook* hook = withPayload(SCENEHOOK_SETTINGS, data)) {
    hooks->Append(hook);
    hook->SetDocument(this);
    data->Init();
    data->SetNode(hook);
    hook->SetNodeData(data);
  }

  // The take system: attached first, so its Init can reach its hook when it makes "Main".
  if (BaseSceneHook* hook = withPayload(SCENEHOOK_TAKES, data)) {
    hooks->Append(hook);
    hook->SetDocument(this);
    data->SetNode(hook);
    hook->SetNodeData(data);
    data->Init();
    TakeSystemHook* takes = static_cast<TakeSystemHook*>(data);
    if (PluginNode* main = takes->GetMainTake(this)) main->SetDocument(this);
  }
}

TakeContext* BaseDocument::GetTakeHelper() {
  _takeContext.SetDocument(this);
  return &_takeContext;
}

}  // namespace scenedoc
