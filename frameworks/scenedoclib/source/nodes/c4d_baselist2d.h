// BaseList2D: the named node. Base of every document element with a type id, a name, a parameter
// container and a payload. Its Write produces the chunks that precede the kind-specific data of
// every such node in a scene file, so the write order is part of the file format.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_gelistnode.h"
#include "c4d_link.h"
#include "c4d_parameterpath.h"
#include "c4d_rootlist2d.h"
#include "c4d_string.h"
#include "c4d_uuid.h"
#include "scenedoc_types.h"

namespace scenedoc {

class LinkEntryArray;
class ParameterValueList;
class UniqueIDArray;

// Parameters the named node answers itself.
enum : Int32 {
  ID_BASELIST_LINK = 898,
  ID_BASELIST_NAME = 900,
  ID_NODE_SUBCONTAINER = 1001,
};

class BaseList2D : public GeListNode {
 public:
  // type: the kind's type id (SetType can change it later).
  explicit BaseList2D(Int32 type = 0);
  ~BaseList2D() override;

  // --- Virtual operations
  // The stored type, 110050 and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetType() const override { return _type; }
  Int32 GetBaseType() const override { return 110050; }
  Bool Write(HyperFile* hf) const override;
  // dest must be a BaseList2D.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  // 898 the own link, 900 the name; otherwise the payload first, then the data container.
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  // The payload first, then the data container.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  // Forwards to the payload's Message.
  Bool Message(Int32 id, void* data) override;
  Bool IsBaseList() const override { return true; }
  // GetType through the virtual operation.
  Int32 GetChunkType() const override { return GetType(); }
  virtual void Remove();

  // One-level parameter id helpers.
  Bool GetParameter(Int32 id, GeData& out) const;
  Bool SetParameter(Int32 id, const GeData& value);

  // --- Type, neighbours, payload
  void SetType(Int32 type) { _type = type; }
  BaseList2D* GetNext() const { return static_cast<BaseList2D*>(GeListNode::GetNext()); }
  BaseList2D* GetPrev() const { return static_cast<BaseList2D*>(GeListNode::GetPrev()); }
  NodeData* GetNodeData() const { return _nodeData; }
  // Takes over the payload (its node is set); a different previous payload is freed.
  void SetNodeData(NodeData* data);

  // --- Flag word
  void SetBit(Int32 mask) { _flags |= mask; }
  void DelBit(Int32 mask) { _flags &= ~mask; }
  Bool GetBit(Int32 mask) const { return (_flags & mask) != 0; }
  // When any bit of the mask is set: clears them and answers the old word; else sets them and
  // answers the new word.
  Int32 ToggleBit(Int32 mask);
  Int32 GetAllBits() const { return _flags; }
  void SetAllBits(Int32 bits) { _flags = bits; }

  // --- Containers
  BaseContainer* GetDataInstance() { return &_data; }
  const BaseContainer* GetDataInstance() const { return &_data; }
  BaseContainer& GetDataContainer() { return _data; }
  const BaseContainer& GetDataContainer() const { return _data; }
  BaseContainer GetDataCopy() const { return _data; }
  BaseContainer* GetUserDataContainer() { return &_userData; }
  const BaseContainer* GetUserDataContainer() const { return &_userData; }

  // --- Name and identifier
  const String& GetName() const { return _name; }
  void SetName(const String& name) { _name = name; }
  const Uuid& GetUuid() const { return _uuid; }
  void SetUuid(const Uuid& id) { _uuid = id; }

  // --- Embedded lists
  RootShader* GetShaderRoot() { return &_shaders; }
  const RootShader* GetShaderRoot() const { return &_shaders; }
  RootShader* GetSecondShaderRoot() { return &_secondShaders; }
  BaseList2D* GetFirstShader() const;
  // After pred, or first when pred is null.
  void InsertShader(BaseList2D* shader, BaseList2D* pred = nullptr);
  void InsertShaderLast(BaseList2D* shader);
  RootCTrack* GetCTrackRoot() { return &_tracks; }
  const RootCTrack* GetCTrackRoot() const { return &_tracks; }
  BaseList2D* GetFirstCTrack() const;
  // First track whose path starts with the path's ids (tracks with an empty path are passed over).
  BaseList2D* FindCTrack(const ParameterPath& path) const;
  // Appends the track and makes this node its owner.
  void AppendCTrack(BaseList2D* track);
  // Inserts the track in parameter order and makes this node its owner.
  void InsertTrackSorted(BaseList2D* track);
  RootPluginNode* GetPluginNodeList() { return &_pluginNodes; }
  const RootPluginNode* GetPluginNodeList() const { return &_pluginNodes; }
  BaseList2D* GetFirstPluginNode() const;

  // --- Own link
  BaseLink* GetLink() { return &_link; }
  BaseList2D* GetLinkTarget() const;
  void SetLinkTarget(BaseList2D* node);
  // The last layer reached by following the own links through layers; null when the link does
  // not lead to a layer. Ends on cyclic chains.
  BaseList2D* ResolveLinkChain() const;
  // Walks the chain of own links; when byte 4 of options is not 0, clears flag 2 in the flag word
  // of every node in the chain that has a link target. Ends on cyclic chains.
  void ClearLinkedFlag(const void* options);

  // --- Unique ids (the own identifier answers as entry 0 under 200000219)
  Bool AddUniqueID(Int32 appId, const Char* bytes, Int64 length);
  Bool FindUniqueID(Int32 appId, const Char*& bytes, Int64& length) const;
  Int32 GetUniqueIDCount() const;
  Bool GetUniqueIDByIndex(Int32 index, Int32& appId, const Char*& bytes, Int64& length) const;
  UniqueIDArray* GetUniqueIDArray() const { return _uniqueIds; }

  // --- Link entries, parameter lists
  LinkEntryArray* GetLinkEntries() const { return _linkEntries; }
  // The array, created when missing; null when out of memory.
  LinkEntryArray* MakeLinkEntries();
  ParameterValueList* GetParameterValueList() const { return _paramValues; }
  ParameterValueList* GetParameterFlagList() const { return _paramFlags; }
  // Stores an Int32 for the path (0 removes it); false when the list cannot be made.
  Bool SetParameterFlags(const ParameterPath& path, Int32 value);
  // The value for an equal path, with prefix the first prefix path; 0 otherwise.
  Int32 GetParameterFlags(const ParameterPath& path, Bool prefix) const;

 protected:
  // List chunks whose node kinds have no maker installed: kept as read and written back.
  enum KeptList : Int32 { KEPT_TRACKS = 0, KEPT_PLUGINNODES, KEPT_SHADERS, KEPT_SECONDSHADERS, KEPT_COUNT };

 private:
  struct KeptListChunk {
    void* bytes = nullptr;  // the chunk's body without its end
    Int64 size = 0;
    Int32 level = -1;       // -1: nothing kept
  };
  Bool ReadNamedNodeChunk(HyperFile* hf, Int32 level);
  Bool ReadUniqueIDChunk(HyperFile* hf);
  Bool ReadListChunk(HyperFile* hf, Int32 id, Int32 level);
  Bool ReadChildNodes(HyperFile* hf);
  Bool WriteNamedNodeChunk(HyperFile* hf) const;
  Bool WriteListChunk(HyperFile* hf, Int32 id, const RootList2D& list, Int32 kept) const;
  Bool CopyUniqueIDs(BaseList2D* dest) const;
  void FreeKept(Int32 kept);

  String _name;
  BaseLink _link;
  Uuid _uuid;
  UniqueIDArray* _uniqueIds = nullptr;
  BaseContainer _userData{-1};
  Int32 _type = 0;
  RootShader _shaders;
  RootShader _secondShaders;
  Int32 _flags = 0;
  RootCTrack _tracks;
  RootPluginNode _pluginNodes;
  LinkEntryArray* _linkEntries = nullptr;
  ParameterValueList* _paramValues = nullptr;
  ParameterValueList* _paramFlags = nullptr;
  BaseContainer _data{-1};
  NodeData* _nodeData = nullptr;
  KeptListChunk _kept[KEPT_COUNT];
};

// Makes sure the node's data container holds a sub-container under 1001; false when memory ran out.
Bool EnsureNodeSubContainer(BaseList2D* node);

}  // namespace scenedoc
