// RenderData: the render-settings node of a document. Its settings are entries of its data
// container; it owns a list of video posts, a list of multipasses, an extra container and a
// list of child render-settings nodes. A new document holds one with the defaults of
// c4d_renderdata_defaults.cpp and both lists empty.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_baselist4d.h"
#include "c4d_multipass.h"
#include "c4d_videopost.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  CHUNK_RENDERDATA_VIDEOPOSTS = 110130,
  CHUNK_RENDERDATA_MULTIPASSES = 300001049,
  CHUNK_RENDERDATA_EXTRA = 300001047,
};

class RenderData : public BaseList4D {
 public:
  // Fills the defaults and makes the (empty) child list.
  RenderData();
  ~RenderData() override = default;

  // Null when out of memory.
  static RenderData* Alloc();

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  // Video posts, multipasses and extra container, then the named-node part; no children.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  // 5020 snaps the frame rate; 5300 (above 1) makes sure a video post of that id exists.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  using BaseList4D::SetParameter;
  // A copy with clones of every child unless flag 4 is set; null when any part fails.
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;

  RenderData* GetNext() const { return static_cast<RenderData*>(GeListNode::GetNext()); }
  RenderData* GetDown() const { return static_cast<RenderData*>(GeListNode::GetDown()); }

  BaseVideoPost* GetFirstVideoPost() const { return _videoPosts.GetFirst(); }
  void AppendVideoPost(BaseVideoPost* videoPost) { _videoPosts.Append(videoPost); }
  RootVideoPost* GetVideoPostList() { return &_videoPosts; }
  MultipassObject* GetFirstMultipass() const { return _multipasses.GetFirst(); }
  void AppendMultipass(MultipassObject* pass) { _multipasses.Append(pass); }
  RootMultipass* GetMultipassList() { return &_multipasses; }
  BaseContainer* GetExtraContainer() { return &_extra; }
  const BaseContainer* GetExtraContainer() const { return &_extra; }

  // Frame-rate snapping of parameter 5020: rates more than 0.001 away from a whole number and
  // from 23.976 and 29.97 become the whole part of rate + 0.1.
  static Float SnapFrameRate(Float rate);

 private:
  Bool ReadChildList(HyperFile* hf);
  // Chunks 110130 and 300001049: a leading tag, then the list's chunk.
  Bool ReadNodeList(HyperFile* hf, RootList2D& list, Bool fixOldFlags);
  Bool ReadLegacySettings(HyperFile* hf, Int32 level);
  // Conversions of files before format 7500 and of versions 8000 to 8101.
  void ConvertLegacyVideoPosts();
  void AdjustLegacySettings(Bool withSampleCount);

  RootVideoPost _videoPosts;
  RootMultipass _multipasses;
  BaseContainer _extra{-1};
};

// Installs the render-settings maker with the node factory, so list heads can make nodes.
// Idempotent; also run when the library's objects are loaded.
void InstallRenderDataKind();

}  // namespace scenedoc
