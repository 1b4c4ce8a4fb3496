// Document accessors of the view panels, their views and the view camera.
#include "c4d_basedocument.h"
#include "c4d_debug.h"
#include "c4d_viewpanel.h"
#include "c4d_viewpanel_camera.h"

namespace scenedoc {

namespace {

constexpr Int32 CAMERA_OBJECT = 5103;
constexpr Int32 OBJECT_CHUNK_TYPE = 5154;
// Node bit of the view that renders.
constexpr Int32 VIEW_RENDER_BIT = 2;

ViewPanel* FirstPanel(const BaseDocument* document) {
  // The cast is unchecked and relies on the document's panel list holding nothing but ViewPanel
  // nodes.
  return static_cast<ViewPanel*>(document->GetFirstViewPanel());
}

}  // namespace

Int32 BaseDocument::GetBaseDrawCount() const {
  Int32 count = 0;
  // Counting stops at the first panel that answers null for -1, so panels behind it are not
  // counted either.
  for (ViewPanel* panel = FirstPanel(this); panel && panel->GetBaseDraw(-1); panel = panel->GetNext()) {
    count += VIEWPANEL_VIEW_COUNT;
  }
  return count;
}

BaseDraw* BaseDocument::GetBaseDraw(Int32 index) const {
  ViewPanel* panel = FirstPanel(this);
  // The index runs through all panels in list order: the quotient picks the panel, the remainder
  // the view in it. If a panel had four views, index 6 would be view 2 of the second panel.
  for (Int32 i = index < 0 ? 0 : index / VIEWPANEL_VIEW_COUNT; panel && i > 0; --i) {
    panel = panel->GetNext();
  }
  // A negative index skips the walk above and is refused here, before the remainder could turn
  // negative.
  if (!panel || index < 0) {
    SCENEDOC_DEBUGSTOP("c4d_basedocument");
    return nullptr;
  }
  return panel->GetBaseDraw(index % VIEWPANEL_VIEW_COUNT);
}

BaseDraw* BaseDocument::GetActiveBaseDraw() const {
  return GetBaseDraw(GetDataContainer().GetInt32(DOCUMENT_ACTIVE_VIEW));
}

BaseDraw* BaseDocument::GetRenderBaseDraw() const {
  const Int32 count = GetBaseDrawCount();
  if (count == 0) {
    SCENEDOC_DEBUGSTOP("c4d_basedocument");
    return nullptr;
  }
  // The first view carrying the render bit wins; when none carries it, the first view of the first
  // panel is used.
  for (Int32 i = 0; i < count; ++i) {
    BaseDraw* view = GetBaseDraw(i);
    if (!view) {
      SCENEDOC_DEBUGSTOP("c4d_basedocument");
      return nullptr;
    }
    if (view->GetNodeBit(VIEW_RENDER_BIT)) return view;
  }
  return GetBaseDraw(0);
}

BaseList2D* BaseDocument::GetViewCamera() const {
  ViewPanel* panel = FirstPanel(this);
  BaseDraw* view = panel ? panel->GetBaseDraw(0) : nullptr;
  if (!view) return nullptr;
  // Without a linked camera the view answers its editor camera, which is no view camera.
  BaseList2D* camera = view->GetSceneCamera();
  if (camera == static_cast<BaseList2D*>(view->GetEditorCamera())) return nullptr;
  return camera;
}

Bool BaseDocument::SetViewCamera(BaseList2D* camera) {
  // Both the chunk type and the node type must match, so other objects of the same chunk type are
  // turned away.
  if (!camera || camera->GetChunkType() != OBJECT_CHUNK_TYPE || camera->GetType() != CAMERA_OBJECT) {
    return false;
  }
  if (!_viewPanels) return false;
  // A document without panels gets one here, which also guarantees that FirstPanel below is not
  // null.
  if (_viewPanels->IsEmpty()) {
    ViewPanel* panel = ViewPanel::Alloc();
    if (!panel) return false;
    _viewPanels->Append(panel);
    panel->SetDocument(this);
  }
  BaseDraw* view = FirstPanel(this)->GetBaseDraw(0);
  if (!view) return false;
  view->SetSceneCamera(camera);
  return true;
}

}  // namespace scenedoc
