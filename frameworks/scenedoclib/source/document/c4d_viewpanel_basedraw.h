// BaseDraw: one view of a view panel. It keeps its display preferences, a link to the scene
// camera it looks through and an editor camera of its own, used when the link is empty.
#pragma once

#include "c4d_baselist2d.h"
#include "c4d_link.h"
#include "c4d_rootlist2d.h"
#include "c4d_viewpanel_camera.h"
#include "c4d_viewprefs.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  NODETYPE_BASEDRAW = 110305,  // node type, list chunk and the view's own data chunk
  BASEDRAW_CHUNK_LEVEL = 2,
};

class BaseDraw : public BaseList2D {
 public:
  // Use Alloc: a view is only complete with its editor camera.
  BaseDraw();
  ~BaseDraw() override;

  // A view with its defaults and its editor camera; null when either cannot be made.
  static BaseDraw* Alloc();

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  // Preferences, scene-camera link, editor camera, then the named-node part.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;

  BaseDraw* GetNext() const { return static_cast<BaseDraw*>(GeListNode::GetNext()); }
  EditorCamera* GetEditorCamera() const { return _camera; }
  // The linked scene camera, or the editor camera when the link is empty or dangling.
  BaseList2D* GetSceneCamera() const;
  void SetSceneCamera(BaseList2D* node) { _sceneCamera.SetLink(node); }
  // Gives the view and its editor camera a document.
  void SetViewDocument(BaseDocument* document);

  BaseDrawPref& GetPrefs() { return _prefs; }
  const BaseDrawPref& GetPrefs() const { return _prefs; }

 private:
  Bool ReadViewChunk(HyperFile* hf, Int32 level);

  BaseDrawPref _prefs;
  BaseLink _sceneCamera;
  EditorCamera* _camera = nullptr;
};

class RootBaseDraw : public RootList2D {
 public:
  // Chunk 110100 with one chunk 110305 per view; views read into a document get its document.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Chunk 110100 (also for an empty list), one chunk 110305 per view, the chunk end.
  Bool Write(HyperFile* hf) const override;
  BaseDraw* GetFirst() const { return static_cast<BaseDraw*>(RootList2D::GetFirst()); }
};

}  // namespace scenedoc
