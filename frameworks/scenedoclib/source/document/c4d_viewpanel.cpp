// View panels: the standard set of views, file form and copy.
#include "c4d_viewpanel.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

namespace {

// Adapts Alloc to the factory's maker signature; the number passed in is ignored.
BaseList2D* MakeViewPanel(Int32) { return ViewPanel::Alloc(); }

// Runs the installation during static initialisation; the comma expression supplies the value for
// the constant.
const bool kViewPanelInstalled = (InstallViewPanelKind(), true);

// Views of the standard set, by the step that makes them (1 is made first and ends up last).
struct StandardView {
  Int32 projection;
  // A view gets either a zoom or a focal length, never both, and the film offsets are touched just
  // in the zoom case.
  Bool setsZoom;      // zoom 1.0 and zero film offsets, else a focal length of 36
  Bool offsetsFirst;  // the film offsets are set before projection and zoom
  Int32 display;      // container 1003 and 1004
  Int32 shading;      // container 1042 and 1043
};
// Indexed by step, so the order counts: the last row, with projection 0 and a focal length, is
// made last and becomes the first view of a panel filled from empty.
const StandardView kStandardViews[VIEWPANEL_VIEW_COUNT] = {
    {4, true, false, 6, 1}, {3, true, true, 6, 1}, {6, true, false, 6, 1}, {0, false, false, 0, 0}};

}  // namespace

void InstallViewPanelKind() { SetNodeKindMaker(NODEKIND_VIEWPANEL, &MakeViewPanel); }

ViewPanel::ViewPanel() : BaseList2D(NODETYPE_VIEWPANEL_NODE) {
  (void)kViewPanelInstalled;
  _views.SetOwner(this);
}

ViewPanel* ViewPanel::Alloc() { return NewObj<ViewPanel>(); }

// The step indexes kStandardViews unchecked and must lie in 0 to 3.
Bool ViewPanel::AddStandardView(Int32 step) {
  BaseDraw* view = BaseDraw::Alloc();
  if (!view) return false;
  view->SetViewDocument(GetDocument());
  // Inserted at the front before it is set up; nothing after this can fail, so no half-made view
  // has to be taken out again.
  _views.InsertFirst(view);
  const StandardView& setup = kStandardViews[step];
  EditorCamera* camera = view->GetEditorCamera();
  const auto setOffsets = [camera] {
    camera->SetParameter(CAMERA_FILM_OFFSET_X, GeData(0.0));
    camera->SetParameter(CAMERA_FILM_OFFSET_Y, GeData(0.0));
  };
  // The flag decides on which side of the projection and zoom the offsets are set; they are set
  // once either way.
  if (setup.offsetsFirst) setOffsets();
  camera->SetParameter(CAMERA_PROJECTION, GeData(setup.projection));
  if (setup.setsZoom) {
    camera->SetParameter(CAMERA_ZOOM, GeData(1.0));
    if (!setup.offsetsFirst) setOffsets();
  } else {
    camera->SetParameter(CAMERA_FOCAL_LENGTH, GeData(36.0));
  }
  BaseContainer& bc = *view->GetDataInstance();
  bc.SetInt32(1003, setup.display);
  bc.SetInt32(1042, setup.shading);
  bc.SetInt32(1004, setup.display);
  bc.SetInt32(1043, setup.shading);
  return true;
}

BaseDraw* ViewPanel::GetBaseDraw(Int32 index) {
  // Tested before clamping, which would turn -1 into 0 and fill the panel.
  if (index == -1) return _views.GetFirst();
  const Int32 position = index < 0 ? 0 : (index > 3 ? 3 : index);
  // Counted once, before the loop adds views; a count taken inside it would change the condition
  // below.
  const Int32 present = _views.GetCount();
  for (Int32 step = 0; step < VIEWPANEL_VIEW_COUNT; ++step) {
    // With two views present, steps 0 and 1 run and steps 2 and 3 are skipped, which makes four.
    // An empty panel runs all four steps. On failure the views already made stay in the panel.
    if (present < VIEWPANEL_VIEW_COUNT - step && !AddStandardView(step)) return nullptr;
  }
  BaseDraw* view = _views.GetFirst();
  for (Int32 i = 0; i < position && view; ++i) view = view->GetNext();
  return view;
}

Bool ViewPanel::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf)) return false;
  // A panel without views writes no view chunk, while its container chunk is written in either
  // case.
  if (!_views.IsEmpty()) {
    if (!hf->WriteChunkStart(CHUNK_VIEWPANEL_VIEWS, 0) || !_views.Write(hf) || !hf->WriteChunkEnd())
      return false;
  }
  return hf->WriteChunkStart(NODETYPE_VIEWPANEL_NODE, 0) && hf->WriteContainer(_panel) &&
         hf->WriteChunkEnd();
}

// Expects the header of the view chunk to have been read already, and reads on to that chunk's
// end.
Bool ViewPanel::ReadViews(HyperFile* hf) {
  Int32 tag = 0;
  if (!hf->ReadTag(tag)) return false;
  // An empty chunk: its end was just read.
  if (tag == HyperFileTag::ChunkEnd) return true;
  // Anything but a nested chunk or the end is a format error.
  if (tag != HyperFileTag::ChunkStart) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  Int32 id = 0, level = 0;
  if (!hf->ReadChunkHeader(id, level)) return false;
  if (!_views.Read(hf, id, level)) {
    // Separates a real read error, which stops reading, from a chunk the list merely did not
    // accept.
    if (hf->GetError() != 0) return false;
    // Not a view list: skipped with the rest, so reading stays in step with the chunks.
    hf->SkipToChunkEnd();
  }
  // Leaves the enclosing view chunk, whether the list was read or skipped.
  hf->SkipToChunkEnd();
  return true;
}

Bool ViewPanel::Read(HyperFile* hf, Int32 id, Int32 level) {
  // The named-node part gets the first chance at a chunk; the ids below are tried when it
  // declines.
  if (BaseList2D::Read(hf, id, level)) return true;
  if (!hf) return false;
  if (id == CHUNK_VIEWPANEL_VIEWS) return ReadViews(hf);
  if (id == NODETYPE_VIEWPANEL_NODE) {
    // A chunk with a negative level is not read, but it is still skipped and counts as handled.
    if (level >= 0) hf->ReadContainer(_panel, false);
    hf->SkipToChunkEnd();
    return true;
  }
  return false;
}

Bool ViewPanel::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  // Gives null when the destination is not a view panel, and the copy is then refused before
  // anything changes.
  ViewPanel* d = dynamic_cast<ViewPanel*>(dest);
  if (!d) return false;
  // A failure here leaves the panel container and the named-node part of the destination uncopied.
  if (!_views.CopyTo(&d->_views, flags, translation)) return false;
  _panel.CopyTo(&d->_panel, 0, translation);
  return BaseList2D::CopyTo(dest, flags, translation);
}

GeListNode* ViewPanel::GetClone(Int32 flags, LinkTranslation* translation) const {
  GeListNode* clone = Alloc();
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) FreeListNode(clone);
  return clone;
}

}  // namespace scenedoc
