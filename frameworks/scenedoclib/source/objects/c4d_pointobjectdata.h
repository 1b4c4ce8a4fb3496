// Payloads of point objects (PointObjectData: two selections) and polygon objects
// (PolygonObjectData: five more selections and the n-gon list). They resize the geometry tags of
// their object together and read, write and copy their own state.
#pragma once

#include "c4d_baseselect.h"
#include "c4d_ngonedges.h"
#include "c4d_nodedata.h"

namespace scenedoc {

class BaseObject;

enum : Int32 {
  POINTOBJECT_SELECTION_A = 110117,
  POINTOBJECT_SELECTION_B = 110118,
  POLYGONOBJECT_SELECTION_C = 110119,
  POLYGONOBJECT_SELECTION_D = 110120,
  POLYGONOBJECT_SELECTION_E = 110128,
  POLYGONOBJECT_SELECTION_F = 110129,
  POLYGONOBJECT_PHONGBREAK = 110132,
  POLYGONOBJECT_NGONS = 110133,
  COPYFLAGS_NO_NGONS = 0x800,
};

// The n-gons of a polygon object, each an edge list. Polygon code calls it NgonTable; the
// payload's name stays.
class NgonArray {
 public:
  NgonArray() = default;
  ~NgonArray() { Clear(); }
  NgonArray(const NgonArray&) = delete;
  NgonArray& operator=(const NgonArray&) = delete;

  static NgonArray* Alloc();
  // Frees every n-gon, the array and the list; the pointer becomes null.
  static void Free(NgonArray*& list);

  Int32 GetCount() const { return _count; }
  NgonEdgeList* GetNgon(Int32 i) { return i >= 0 && i < _count ? &_ngons[i] : nullptr; }
  const NgonEdgeList* GetNgon(Int32 i) const { return i >= 0 && i < _count ? &_ngons[i] : nullptr; }
  // count > 0: the first min(old, count) n-gons kept, new ones empty. False when memory fails.
  Bool Resize(Int32 count);
  // Every n-gon freed, count 0.
  void Clear();
  Bool CopyTo(NgonArray& dest) const;
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf, Int32 id, Int32 level);

 private:
  NgonEdgeList* _ngons = nullptr;
  Int32 _count = 0;
};

class PointObjectData : public NodeData {
 public:
  PointObjectData() = default;
  static PointObjectData* Alloc();

  BaseSelect* GetSelectionA() { return &_selA; }
  BaseSelect* GetSelectionB() { return &_selB; }
  // The point tag (made first when missing) and the per-point tags resized to n; n < 0 changes
  // nothing.
  Bool ResizeObject(Int32 n);

  Bool Write(HyperFile* hf) const override;
  // The node-data chunk (its selection chunks inside) or one selection chunk.
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkType() const override { return 5156; }
  Int32 GetChunkLevel() const override { return 0; }

 protected:
  BaseObject* GetObject() const;
  // One chunk of the payload; false when the id is not the payload's.
  virtual Bool ReadPayloadChunk(HyperFile* hf, Int32 id, Int32 level);
  static Bool WriteSelection(HyperFile* hf, Int32 id, const BaseSelect& select);
  static Bool ReadSelection(HyperFile* hf, BaseSelect& select);

 private:
  BaseSelect _selA;
  BaseSelect _selB;
};

class PolygonObjectData : public PointObjectData {
 public:
  PolygonObjectData() = default;
  ~PolygonObjectData() override;
  static PolygonObjectData* Alloc();

  BaseSelect* GetSelectionC() { return &_selC; }
  BaseSelect* GetSelectionD() { return &_selD; }
  BaseSelect* GetSelectionE() { return &_selE; }
  BaseSelect* GetSelectionF() { return &_selF; }
  BaseSelect* GetPhongBreakSelection() { return &_phongBreak; }
  // Null while the object has no n-gon list.
  NgonArray* GetNgons() const { return _ngons; }
  // The n-gon list, made empty when missing; null when memory fails.
  NgonArray* GetOrCreateNgons();
  // Negative point or polygon counts leave that part alone; n-gons below 1 free the list.
  Bool ResizeObject(Int32 points, Int32 polygons, Int32 ngons);

  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkType() const override { return 1001091; }

 protected:
  Bool ReadPayloadChunk(HyperFile* hf, Int32 id, Int32 level) override;

 private:
  BaseSelect* Selection(Int32 id);

  BaseSelect _selC;
  BaseSelect _selD;
  BaseSelect _selE;
  BaseSelect _selF;
  BaseSelect _phongBreak;
  NgonArray* _ngons = nullptr;
};

// The owner of a payload of these kinds, or null.
PointObjectData* GetPointObjectData(const BaseObject* object);
PolygonObjectData* GetPolygonObjectData(const BaseObject* object);

}  // namespace scenedoc
