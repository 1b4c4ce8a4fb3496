/*
 * Tells which take is main or current in one document and switches between takes, asking the
 * document's take system hook anew on each call; without a hook the getters return null and the
 * switch fails.
 */
#include "c4d_takecontext.h"

#include "c4d_scenehook.h"
#include "c4d_takesystemhook.h"

namespace scenedoc {

Bool TakeContext::SetDocument(BaseDocument* document) {
  _document = document;
  return document != nullptr;
}

PluginNode* TakeContext::GetMainTake() const {
  TakeSystemHook* system = GetTakeSystemHook(_document);
  return system ? system->GetMainTake(_document) : nullptr;
}

PluginNode* TakeContext::GetCurrentTake() const {
  TakeSystemHook* system = GetTakeSystemHook(_document);
  return system ? system->GetCurrentTake(_document) : nullptr;
}

Bool TakeContext::SetCurrentTake(PluginNode* take) {
  TakeSystemHook* system = GetTakeSystemHook(_document);
  if (!system) return false;
  // Null means going back to the main take.
  if (!take) take = system->GetMainTake(_document);
  system->SetCurrentTake(_document, take);
  return true;
}

}  // namespace scenedoc
