// The views of a document and the test before drawing into one.
#include "host_views.h"

#include "c4d_basedocument.h"
#include "c4d_viewpanel.h"
#include "host_events.h"
#include "host_runtime_internal.h"

namespace host {

Bool EnsureDocumentView(BaseDocument* doc) {
  if (doc == nullptr) return false;
  scenedoc::RootList2D* panels = doc->GetViewPanelList();
  if (panels == nullptr) return false;
  // A document read from a file may come without any panel.
  if (panels->IsEmpty()) {
    scenedoc::ViewPanel* panel = scenedoc::ViewPanel::Alloc();
    if (panel == nullptr) return false;
    panels->Append(panel);
    panel->SetDocument(doc);
  }
  // Asking for the active view fills the panel with its standard views.
  return doc->GetActiveBaseDraw() != nullptr;
}

Bool TestViewBreak(BaseDraw* view) {
  if (view == nullptr) return true;
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return false;
  const UserStep* next = rt->User().Front();
  return next != nullptr && next->kind == UserStep::PressKey && next->id == KEY_ESC;
}

}  // namespace host
