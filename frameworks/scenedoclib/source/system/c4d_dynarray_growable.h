// Growable arrays with 64-bit count and capacity, used by the vertex-colour conversion. They grow by
// half of their size in steps of 16 elements, so element-by-element appends reallocate rarely.
#pragma once

#include "c4d_vertexcolor_types.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Overlap-safe moves of n elements of 64, 24 or 16 bytes.
void MoveElements64(const void* src, void* dst, Int64 n);
void MoveElements24(const void* src, void* dst, Int64 n);
void MoveElements16(const void* src, void* dst, Int64 n);

// Capacity after growing by n beyond capacity: (capacity + n) * 3 / 2, raised to a multiple of 16.
Int64 GrowableArrayCapacity(Int64 capacity, Int64 n);

class PolygonColorsArray {
 public:
  PolygonColorsArray() = default;
  ~PolygonColorsArray();
  PolygonColorsArray(const PolygonColorsArray&) = delete;
  PolygonColorsArray& operator=(const PolygonColorsArray&) = delete;

  // Appends n uninitialised elements; the first of them, or null (array unchanged) when out of memory.
  PolygonColors* Append(Int64 n);

  PolygonColors* GetData() const { return elements_; }
  Int64 GetCount() const { return count_; }
  Int64 GetCapacity() const { return capacity_; }

 private:
  PolygonColors* elements_ = nullptr;
  Int64 count_ = 0;
  Int64 capacity_ = 0;
};

class ColorRGBAArray {
 public:
  ColorRGBAArray() = default;
  ~ColorRGBAArray();
  ColorRGBAArray(const ColorRGBAArray&) = delete;
  ColorRGBAArray& operator=(const ColorRGBAArray&) = delete;

  ColorRGBA* Append(Int64 n);

  ColorRGBA* GetData() const { return elements_; }
  Int64 GetCount() const { return count_; }
  Int64 GetCapacity() const { return capacity_; }

 private:
  ColorRGBA* elements_ = nullptr;
  Int64 count_ = 0;
  Int64 capacity_ = 0;
};

class Int32Array {
 public:
  enum ResizeFlags : Int32 {
    RESIZE_FIT = 1,       // release spare capacity when the count does not grow
    RESIZE_EXACT = 2,     // grow to exactly the new count
    RESIZE_NOCLEAR = 4,   // leave new elements uninitialised (otherwise 0)
  };

  Int32Array() = default;
  ~Int32Array();
  Int32Array(const Int32Array&) = delete;
  Int32Array& operator=(const Int32Array&) = delete;

  // True exactly when the count equals newCount afterwards; a negative count changes nothing.
  Bool Resize(Int64 newCount, Int32 flags = 0);
  // Capacity becomes exactly c; false when c is below the count or out of memory.
  Bool SetCapacity(Int64 c);

  Int32* GetData() const { return elements_; }
  Int64 GetCount() const { return count_; }
  Int64 GetCapacity() const { return capacity_; }
  Int32& operator[](Int64 i) const { return elements_[i]; }

 private:
  Int32* elements_ = nullptr;
  Int64 count_ = 0;
  Int64 capacity_ = 0;
};

}  // namespace scenedoc
