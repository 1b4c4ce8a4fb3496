// Render settings: node file form, copy, cloning and parameter handling.
#include "c4d_renderdata.h"

#include <cmath>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_renderdata_defaults.h"

namespace scenedoc {

namespace {

// File versions with a format of their own.
constexpr Int32 kVersionNamedSettings = 7500;
// An exclusive bound: version 8009 still has its old video post flags converted, 8010 does not.
constexpr Int32 kVersionOldFlagsEnd = 8010;
constexpr Int32 kVersionAdjustFirst = 8000;
constexpr Int32 kVersionAdjustLast = 8101;
constexpr Int32 kVersionSampleCountEnd = 8080;

BaseList2D* MakeRenderData(Int32) { return RenderData::Alloc(); }

// Installed once the library's objects are loaded; the document installs it again explicitly.
const bool kRenderDataInstalled = (InstallRenderDataKind(), true);

}  // namespace

void InstallRenderDataKind() { SetNodeKindMaker(NODEKIND_RENDERDATA, &MakeRenderData); }

RenderData::RenderData() : BaseList4D(NODETYPE_RENDERDATA) {
  (void)kRenderDataInstalled;
  // Both lists are members beside the child list, so each has to be told which node owns it.
  _videoPosts.SetOwner(this);
  _multipasses.SetOwner(this);
  FillRenderDataDefaults(*GetDataInstance());
  // Without memory for it the child list is made when a file brings children.
  if (RootRenderData* children = AllocRootRenderData()) SetChildList(children);
}

RenderData* RenderData::Alloc() { return NewObj<RenderData>(); }

Float RenderData::SnapFrameRate(Float rate) {
  // The whole-number test compares with the truncated rate only. So 25.0005 stays as it is, while
  // 29.9995 is far from 29 and becomes trunc(30.0995) = 30. Likewise 29.95 becomes 30 and 24.5
  // becomes 24, but 29.97 is kept.
  const auto near = [rate](Float v) { return std::fabs(rate - v) <= 0.001; };
  if (!near(std::trunc(rate)) && !near(23.976) && !near(29.97)) return std::trunc(rate + 0.1);
  return rate;
}

Bool RenderData::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  const Int32 id = path.GetLevel(0).id;
  // Stored here and not through the base class, so that the container receives the snapped rate.
  if (id == RDATA_FRAMERATE) {
    GetDataInstance()->SetFloat(RDATA_FRAMERATE, SnapFrameRate(value.GetFloat()));
    return true;
  }
  // Values of 0 and 1 create nothing and go straight to the base class.
  if (id == RDATA_VIDEOPOST_CREATE && value.GetType() == GeDataType::Int32 &&
      value.GetInt32() > 1) {
    const Int32 pluginId = value.GetInt32();
    BaseVideoPost* found = nullptr;
    for (BaseVideoPost* vp = GetFirstVideoPost(); vp && !found; vp = vp->GetNext())
      if (vp->GetType() == pluginId) found = vp;
    // A video post of that type already in the list is enabled again instead of being added a
    // second time.
    if (found) {
      found->DelBit(VIDEOPOST_FLAG_DISABLED);
    } else if (BaseVideoPost* made = BaseVideoPost::Alloc(pluginId)) {
      AppendVideoPost(made);
    } else {
      // No video post stands behind the id, so none is claimed.
      GetDataInstance()->SetInt32(RDATA_VIDEOPOST_CREATE, 0);
      return true;
    }
  }
  return BaseList4D::SetParameter(path, value, flags);
}

Bool RenderData::Write(HyperFile* hf) const {
  if (!BaseList4D::Write(hf)) return false;
  const RootList2D* children = GetChildList();
  // Empty lists leave no chunk, whereas the extra container is written even when nothing was put
  // into it. Each list writes its own chunk inside the wrapper opened here, which is why
  // ReadNodeList expects a nested header.
  if (children && !children->IsEmpty()) {
    if (!hf->WriteChunkStart(CHUNK_NODELIST, 0) || !children->Write(hf) || !hf->WriteChunkEnd())
      return false;
  }
  if (!_videoPosts.IsEmpty()) {
    if (!hf->WriteChunkStart(CHUNK_RENDERDATA_VIDEOPOSTS, 0) || !_videoPosts.Write(hf) ||
        !hf->WriteChunkEnd())
      return false;
  }
  if (!_multipasses.IsEmpty()) {
    if (!hf->WriteChunkStart(CHUNK_RENDERDATA_MULTIPASSES, 0) || !_multipasses.Write(hf) ||
        !hf->WriteChunkEnd())
      return false;
  }
  return hf->WriteChunkStart(CHUNK_RENDERDATA_EXTRA, 0) && hf->WriteContainer(_extra) &&
         hf->WriteChunkEnd();
}

Bool RenderData::ReadChildList(HyperFile* hf) {
  RootList2D* children = GetChildList();
  // The constructor may have failed to get memory for this list, so it is made now that children
  // arrive.
  if (!children) {
    children = AllocRootRenderData();
    if (!children) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    SetChildList(children);
  }
  children->SetOwner(this);
  children->ReadChunks(hf, true);
  return true;
}

Bool RenderData::ReadNodeList(HyperFile* hf, RootList2D& list, Bool fixOldFlags) {
  Int32 tag = 0;
  if (!hf->ReadTag(tag)) return false;
  // An empty chunk: its end was just read.
  if (tag == HyperFileTag::ChunkEnd) return true;
  if (tag != HyperFileTag::ChunkStart) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  Int32 id = 0, level = 0;
  if (!hf->ReadChunkHeader(id, level)) return false;
  if (!list.Read(hf, id, level)) {
    // A false result means either a file error or a chunk the list does not know; only the error
    // code tells them apart.
    if (hf->GetError() != 0) return false;
    // Not a node list: skipped with the rest, so reading stays in step with the chunks.
    hf->SkipToChunkEnd();
  }
  if (fixOldFlags && hf->GetFileVersion() < kVersionOldFlagsEnd) {
    for (GeListNode* node = list.GetFirst(); node; node = node->GetNext()) {
      BaseList2D* vp = static_cast<BaseList2D*>(node);
      // The old bit is carried over to the current one and is itself left in place.
      if (vp->GetBit(VIDEOPOST_FLAG_DISABLED_OLD)) vp->SetBit(VIDEOPOST_FLAG_DISABLED);
    }
  }
  // This leaves the outer wrapper; the list's own chunk ended before it.
  hf->SkipToChunkEnd();
  return true;
}

Bool RenderData::ReadLegacySettings(HyperFile* hf, Int32 level) {
  BaseContainer* bc = GetDataInstance();
  // The container has to be filled first, because the name is taken from its entry 5000.
  hf->ReadContainer(*bc, false);
  if (level < 2) ConvertLegacyVideoPosts();
  SetName(bc->GetString(RDATA_NAME_LEGACY));
  hf->SkipToChunkEnd();
  AdjustLegacySettings(true);
  return true;
}

Bool RenderData::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList4D::Read(hf, id, level)) {
    const Int32 version = hf ? hf->GetFileVersion() : 0;
    // Settings from versions 8000 to 8101 are adjusted once the named-node chunk is in. Version
    // 8050 passes true, 8090 passes false because it is not below 8080, and 8200 is not adjusted
    // at all.
    if (id == CHUNK_NAMEDNODE && version >= kVersionAdjustFirst && version <= kVersionAdjustLast)
      AdjustLegacySettings(version < kVersionSampleCountEnd);
    return true;
  }
  if (!hf) return false;
  switch (id) {
    case CHUNK_NODELIST:
      return ReadChildList(hf);
    case CHUNK_RENDERDATA_VIDEOPOSTS:
      return ReadNodeList(hf, _videoPosts, true);
    case CHUNK_RENDERDATA_MULTIPASSES:
      return ReadNodeList(hf, _multipasses, false);
    case CHUNK_RENDERDATA_EXTRA:
      hf->ReadContainer(_extra, false);
      hf->SkipToChunkEnd();
      return true;
    case NODETYPE_RENDERDATA:
      // From format 7500 on, this chunk is not claimed and the method reports it as unknown.
      if (hf->GetFileVersion() < kVersionNamedSettings) return ReadLegacySettings(hf, level);
      return false;
    default:
      return false;
  }
}

Bool RenderData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  RenderData* d = dynamic_cast<RenderData*>(dest);
  if (!d) return false;
  // Child settings are not copied here; GetClone adds them after this part has succeeded.
  if (!_videoPosts.CopyTo(&d->_videoPosts, flags, translation)) return false;
  if (!_multipasses.CopyTo(&d->_multipasses, flags, translation)) return false;
  _extra.CopyTo(&d->_extra, 0, translation);
  return BaseList4D::CopyTo(dest, flags, translation);
}

GeListNode* RenderData::GetClone(Int32 flags, LinkTranslation* translation) const {
  GeListNode* clone = Alloc();
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) {
    FreeListNode(clone);
    return nullptr;
  }
  if (!(flags & COPYFLAGS_LIST_CLONE)) {
    for (GeListNode* child = GetDown(); child; child = child->GetNext()) {
      GeListNode* childClone = child->GetClone(flags, translation);
      // The clone's constructor may have had no memory for a child list. Then the child clone has
      // no place to go, and both nodes are freed so that no partial copy gets out.
      if (!childClone || !clone->GetChildList()) {
        if (childClone) FreeListNode(childClone);
        FreeListNode(clone);
        return nullptr;
      }
      // Inserting at the end keeps the children in their original order.
      childClone->InsertUnderLast(clone);
    }
  }
  return clone;
}

}  // namespace scenedoc
