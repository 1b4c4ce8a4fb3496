// Root of the node class tree. Every node kind (documents, list heads, named nodes, payloads)
// answers the same small set of virtual operations; the defaults here are what a kind gets when
// it does not override one.
#pragma once

#include "c4d_toollist.h"
#include "scenedoc_types.h"

namespace scenedoc {

class GeData;
class HyperFile;
class LinkTranslation;
class ParameterPath;

// Typed view of the intrusive list node, so neighbours come back as the class that holds them.
template <typename T>
class GeTempPublicNode2D : public GeToolNode2D {
 public:
  T* GetNextNode() const { return static_cast<T*>(GeToolNode2D::GetNext()); }
  T* GetPredNode() const { return static_cast<T*>(GeToolNode2D::GetPred()); }
};

class PrivateChunk : public GeTempPublicNode2D<PrivateChunk> {
 public:
  PrivateChunk() = default;
  // Unlinks the node from its neighbours (done by the list node base).
  ~PrivateChunk() override = default;

  // True only for 0; kinds answer their own type, their base types and 0.
  virtual Bool IsInstanceOf(Int32 type) const;
  // Offered one chunk (its start already read); true when the kind handled it. Unhandled chunks
  // are skipped by the reading loop.
  virtual Bool Read(HyperFile* hf, Int32 id, Int32 level);
  virtual Bool IsListHead() const;
  virtual Int32 GetType() const;
  virtual Int32 GetBaseType() const;
  // Writes the kind's chunks; stops at the first failing HyperFile operation and answers false.
  virtual Bool Write(HyperFile* hf) const;
  // Copies what the kind holds into dest (a node of the same kind).
  virtual Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const;
  // True when the kind knows the parameter.
  virtual Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const;
  virtual Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags);
  // Level of the node-data chunk a writer emits for this kind.
  virtual Int32 GetChunkLevel() const;
};

}  // namespace scenedoc
