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

  // The settings hook: its payload is initialised before it is attached.
  if (BaseSceneHook* hook = BaseSceneHook::Alloc(SCENEHOOK_SETTINGS)) {
    hooks->Append(hook);
    hook->SetDocument(this);
    Bool known = false;
    if (NodeData* data = AllocSceneHookData(SCENEHOOK_SETTINGS, known)) {
      data->Init();
      data->SetNode(hook);
      hook->SetNodeData(data);
    }
  }

  // The take system: attached first, so its Init can reach its hook when it makes "Main".
  if (BaseSceneHook* hook = BaseSceneHook::Alloc(SCENEHOOK_TAKES)) {
    hooks->Append(hook);
    hook->SetDocument(this);
    Bool known = false;
    if (NodeData* data = AllocSceneHookData(SCENEHOOK_TAKES, known)) {
      data->SetNode(hook);
      hook->SetNodeData(data);
      data->Init();
      TakeSystemHook* takes = static_cast<TakeSystemHook*>(data);
      if (PluginNode* main = takes->GetMainTake(this)) main->SetDocument(this);
    }
  }
}

TakeContext* BaseDocument::GetTakeHelper() {
  _takeContext.SetDocument(this);
  return &_takeContext;
}

}  // namespace scenedoc
