// Views: construction with their defaults, file form and copy.
#include "c4d_viewpanel_basedraw.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_viewpanel_basedraw_defaults.h"

namespace scenedoc {

namespace {
// Where a new view's editor camera stands; x is 600.0001, not 600, as views have always had it.
const Vector kEditorCameraPos(600.0001, 300.0, -600.0);
// Angles are in radians: 0.785398 is 45 degrees and -0.349066 is -20 degrees.
const Vector kEditorCameraRot(0.7853981633974483, -0.3490658503988659, 0.0);
}  // namespace

BaseDraw::BaseDraw() : BaseList2D(NODETYPE_BASEDRAW), _camera(EditorCamera::Alloc()) {
  // The camera allocation can fail and a constructor cannot report it, so a null _camera is left
  // for Alloc to find.
  if (_camera) {
    _camera->SetAbsPos(kEditorCameraPos);
    _camera->SetAbsRot(kEditorCameraRot);
    _camera->GetDataInstance()->SetBool(CAMERA_EDITOR_MARK, true);
  }
  FillBaseDrawDefaults(*GetDataInstance());
}

BaseDraw::~BaseDraw() {
  // The view owns its editor camera and frees it here; a linked scene camera is left alone.
  GeListNode* camera = _camera;
  if (camera) FreeListNode(camera);
  _camera = nullptr;
}

BaseDraw* BaseDraw::Alloc() {
  BaseDraw* view = NewObj<BaseDraw>();
  // Write, ReadViewChunk and CopyTo use _camera without a null check, so a view that lacks one is
  // not handed out.
  if (view && !view->_camera) {
    GeListNode* node = view;
    FreeListNode(node);
    return nullptr;
  }
  return view;
}

BaseList2D* BaseDraw::GetSceneCamera() const {
  GeListNode* linked = _sceneCamera.GetLink();
  // A link to something other than a BaseList2D counts as no link and falls back to the editor
  // camera.
  if (linked && linked->IsBaseList()) return static_cast<BaseList2D*>(linked);
  return _camera;
}

void BaseDraw::SetViewDocument(BaseDocument* document) {
  SetDocument(document);
  if (_camera) _camera->SetDocument(document);
}

Bool BaseDraw::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf) || !_prefs.Write(hf)) return false;
  // Level 2 of the chunk has a second link after the scene camera. It is written empty to hold its
  // place, and ReadViewChunk reads it into a throwaway.
  const BaseLink unused;
  return hf->WriteChunkStart(NODETYPE_BASEDRAW, BASEDRAW_CHUNK_LEVEL) &&
         hf->WriteString(String()) && hf->WriteContainer(*_camera->GetDataInstance()) &&
         hf->WriteVector(_camera->GetAbsPos()) && hf->WriteVector(_camera->GetAbsScale()) &&
         hf->WriteVector(_camera->GetAbsRot()) && _sceneCamera.Write(hf) && unused.Write(hf) &&
         hf->WriteChunkEnd();
}

Bool BaseDraw::ReadViewChunk(HyperFile* hf, Int32 level) {
  if (level >= 0) {
    String ignoredText;
    BaseContainer settings;
    // Seeded from the camera, so a vector that fails to read and is left as it was puts the
    // present placement back instead of zeros.
    Vector pos = _camera->GetAbsPos(), scale = _camera->GetAbsScale(), rot = _camera->GetAbsRot();
    hf->ReadString(ignoredText);
    // The camera's settings come back with it (a view's projection among them): a view that
    // dropped them would be saved again as a perspective view.
    if (hf->ReadContainer(settings, false)) *_camera->GetDataInstance() = settings;
    hf->ReadVector(pos);
    hf->ReadVector(scale);
    hf->ReadVector(rot);
    _camera->SetAbsPos(pos);
    _camera->SetAbsScale(scale);
    _camera->SetAbsRot(rot);
  }
  // Levels add up: level 0 ends after the camera, level 1 adds the scene camera link, level 2 the
  // unused one. An absent link keeps its current value.
  if (level >= 1) _sceneCamera.Read(hf);
  if (level >= 2) {
    BaseLink ignoredLink;
    ignoredLink.Read(hf);
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool BaseDraw::Read(HyperFile* hf, Int32 id, Int32 level) {
  // A chunk is offered to the base class, then the preferences, then the view's own data; false
  // means that none of them took it.
  if (BaseList2D::Read(hf, id, level)) return true;
  if (!hf) return false;
  if (_prefs.Read(hf, id, level)) return true;
  if (id == NODETYPE_BASEDRAW) return ReadViewChunk(hf, level);
  return false;
}

Bool BaseDraw::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseDraw* d = dynamic_cast<BaseDraw*>(dest);
  if (!d || !d->_camera) return false;
  d->_prefs = _prefs;
  _sceneCamera.CopyTo(&d->_sceneCamera, translation);
  // The camera's content goes into the camera the destination already has. Copying the pointer
  // would make both destructors free one camera.
  if (!_camera->CopyNode(d->_camera, flags, translation)) return false;
  return BaseList2D::CopyTo(dest, flags, translation);
}

GeListNode* BaseDraw::GetClone(Int32 flags, LinkTranslation* translation) const {
  GeListNode* clone = Alloc();
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) FreeListNode(clone);
  return clone;
}

Bool RootBaseDraw::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (!hf || id != NODETYPE_BASEDRAW) return false;
  BaseDraw* view = BaseDraw::Alloc();
  // The document is set before ReadNode fills the view, and a failed Alloc passes null on together
  // with the memory error code.
  if (view) view->SetViewDocument(hf->GetDocument());
  return ReadNode(hf, view, false, HYPERFILE_ERROR_MEMORY, BASEFILE_ERROR_READ);
}

Bool RootBaseDraw::Write(HyperFile* hf) const { return WriteList(hf, true, NODETYPE_BASEDRAW); }

}  // namespace scenedoc
