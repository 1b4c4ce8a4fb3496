/*
 * Decides for each kind of list which chunks become nodes and in what form the list is written.
 * Each Read first lets RootList2D::Read take the list chunk, which empties the list and runs a
 * loop that offers the chunks inside to the same Read; there an accepted id leads to a new node,
 * which ReadNode fills and appends. Answering false for an id leaves that chunk to be skipped.
 * Makers must therefore be installed before a file is read, or its nodes are passed over. Writing
 * goes through WriteList, and the kinds differ in whether an empty list is written and whether the
 * chunk type is fixed.
 */
#include "c4d_rootlists.h"

#include "c4d_baselist2d.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_nodeclone.h"

namespace scenedoc {

namespace {

constexpr Int32 kErrorMemory = HYPERFILE_ERROR_MEMORY;

// A node chunk whose family has no maker installed is not read: the loop skips it.
Bool HasMaker(Int32 kind) { return GetNodeKindMaker(kind) != nullptr; }

}  // namespace

// --- RootMaterial

GeListNode* RootMaterial::AllocNode(Int32 type) { return AllocNodeOfKind(NODEKIND_MATERIAL, type); }

Bool RootMaterial::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != NODETYPE_MATERIAL && id != NODETYPE_PLUGINMATERIAL) return false;
  if (!HasMaker(NODEKIND_MATERIAL)) return false;
  // A null node from AllocNode needs no check here: ReadNode turns it into the memory error.
  return ReadNode(hf, AllocNode(id), false, kErrorMemory, BASEFILE_ERROR_READ);
}

Bool RootMaterial::Write(HyperFile* hf) const { return WriteList(hf, false, 0); }

// --- RootObject

GeListNode* RootObject::AllocNode(Int32 type) {
  return AllocNodeOfKind(NODEKIND_OBJECT, type == NODETYPE_SPLINE_OLD ? NODETYPE_SPLINE : type);
}

Bool RootObject::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id == 110063) {
    // The body is read into this same list and makes no node of its own; answering true marks the
    // chunk as handled.
    ReadChunk(hf, false);
    return true;
  }
  // Since other ids are taken as object types, the list node's own chunk has to be turned away by
  // name before a node is made for it.
  if (id == CHUNK_LISTNODE || !HasMaker(NODEKIND_OBJECT)) return false;
  GeListNode* node = AllocNode(id);
  // ReadNode sets only the list head, so the document has to be given before the node reads.
  if (node) node->SetDocument(hf->GetDocument());
  if (!ReadNode(hf, node, false, kErrorMemory, BASEFILE_ERROR_READ)) return false;
  // Geometry that does not fit together (indices beyond the points, tags of other sizes) would
  // send later users outside their arrays: such a file is broken, and the whole document with it
  // (what links into the object or lies below it would be lost without a word).
  const auto fault = GetNodeKindServices().geometryFault;
  if (fault && fault(static_cast<BaseList2D*>(node))) {
    // ReadNode has already appended the node; its destructor unlinks it from the list.
    FreeListNode(node);
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  return true;
}

Bool RootObject::Write(HyperFile* hf) const {
  // What the reader refuses is not written: the file would not load again.
  if (const auto fault = GetNodeKindServices().geometryFault) {
    // The whole list is checked before the first chunk is started, so a refused object leaves no
    // partly written list behind.
    for (const GeListNode* node = GetFirst(); node; node = node->GetNext())
      if (fault(static_cast<const BaseList2D*>(node))) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  return WriteList(hf, false, 0);
}

// --- RootLayer

GeListNode* RootLayer::AllocNode(Int32) { return AllocLayerObject(); }

Bool RootLayer::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != NODETYPE_LAYER || !HasMaker(NODEKIND_LAYER)) return false;
  return ReadNode(hf, AllocNode(id), true, kErrorMemory, BASEFILE_ERROR_READ);
}

Bool RootLayer::Write(HyperFile* hf) const { return WriteList(hf, false, 0); }

// --- RootRenderData

GeListNode* RootRenderData::AllocNode(Int32 type) { return AllocNodeOfKind(NODEKIND_RENDERDATA, type); }

Bool RootRenderData::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != NODETYPE_RENDERDATA || !HasMaker(NODEKIND_RENDERDATA)) return false;
  return ReadNode(hf, AllocNode(id), false, kErrorMemory, BASEFILE_ERROR_READ);
}

Bool RootRenderData::Write(HyperFile* hf) const { return WriteList(hf, false, 0); }

// --- RootViewPanel

Bool RootViewPanel::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != NODETYPE_VIEWPANEL || !HasMaker(NODEKIND_VIEWPANEL)) return false;
  // This kind does not override AllocNode, whose base version answers null, so the maker is asked
  // directly.
  return ReadNode(hf, AllocNodeOfKind(NODEKIND_VIEWPANEL, id), false, kErrorMemory, BASEFILE_ERROR_READ);
}

// An empty list still gets its chunk, and reading that chunk empties the list it is read into; a
// list left out of the file would leave the reader's nodes as they were.
Bool RootViewPanel::Write(HyperFile* hf) const { return WriteList(hf, true, 0); }

// --- RootCTrack

Bool RootCTrack::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if ((id != NODETYPE_TRACK && id != NODETYPE_TRACK_B) || !HasMaker(NODEKIND_TRACK)) return false;
  BaseList2D* track = AllocNodeOfKind(NODEKIND_TRACK, id);
  if (track) {
    // The type and owner are set before ReadNode, so they are in place while the track's chunks
    // are read. A track in chunk 5353 gets type 5353.
    track->SetType(id);
    const NodeKindServices& services = GetNodeKindServices();
    GeListNode* owner = GetOwner();
    // The cast below holds only for an owner that is a BaseList2D; with another owner, or none,
    // the track is read without one.
    if (services.setTrackOwner && owner && owner->IsBaseList())
      services.setTrackOwner(track, static_cast<BaseList2D*>(owner));
  }
  return ReadNode(hf, track, false, kErrorMemory, BASEFILE_ERROR_READ);
}

Bool RootCTrack::Write(HyperFile* hf) const { return WriteList(hf, true, 0); }

// --- RootPluginNode

Bool RootPluginNode::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != NODETYPE_PLUGINNODE || !HasMaker(NODEKIND_PLUGINNODE)) return false;
  GeListNode* node = AllocNodeOfKind(NODEKIND_PLUGINNODE, id);
  if (node) node->SetDocument(hf->GetDocument());
  // With both codes 0, ReadNode records no error itself, so a failure shows in the HyperFile only
  // if something deeper set one.
  return ReadNode(hf, node, true, 0, 0);
}

Bool RootPluginNode::Write(HyperFile* hf) const { return WriteList(hf, true, NODETYPE_PLUGINNODE); }

GeListNode* RootPluginNode::GetClone(Int32 flags, LinkTranslation* translation) const {
  return FillClone(*this, NewObj<RootPluginNode>(), flags, translation);
}

// --- RootShader

Bool RootShader::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != NODETYPE_SHADER || !HasMaker(NODEKIND_SHADER)) return false;
  return ReadNode(hf, AllocNodeOfKind(NODEKIND_SHADER, NODETYPE_SHADER), false, kErrorMemory, BASEFILE_ERROR_READ);
}

// The chunk type is fixed because Read accepts this id alone; a shader written under another type
// would be skipped on loading.
Bool RootShader::Write(HyperFile* hf) const { return WriteList(hf, true, NODETYPE_SHADER); }

}  // namespace scenedoc
