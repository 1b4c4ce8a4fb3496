// CDynamicObjectArray: an array of owned objects. Each instance supplies how one object is made,
// freed, copied, compared and stored; the file form is the object count and an element version
// (two Int32 values) followed by the objects.
#pragma once

#include "c4d_debug.h"
#include "c4d_dynarray_elements.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

// The layer lists know it as CDynObjectArray; one template, under the name the other lists use.
template <typename T>
class CDynamicObjectArray {
 public:
  CDynamicObjectArray() = default;
  // Releases the pointer block, not the objects (FreeAll does that).
  virtual ~CDynamicObjectArray() = default;

  CDynamicObjectArray(const CDynamicObjectArray&) = delete;
  CDynamicObjectArray& operator=(const CDynamicObjectArray&) = delete;

  // Clones every non-null object (CopyObject) into dest, which is emptied first unless append is
  // set. False when a clone or the growth fails; dest keeps what was copied so far.
  virtual Bool CopyTo(CDynamicObjectArray* dest, Bool append = false) const {
    if (!dest || dest == this) return false;
    if (!append) dest->FreeAll();
    if (!dest->array_.Grow(array_.GetCount(), 0, true)) return false;
    for (Int32 i = 0; i < array_.GetCount(); ++i) {
      const T* src = array_[i];
      if (!src) continue;
      T* clone = CopyObject(src);
      if (!clone) return false;
      if (!dest->array_.Append(clone)) {
        DebugStop(__LINE__, "private_ge_mtools");
        dest->FreeObject(&clone);
        return false;
      }
    }
    return true;
  }

  // Frees every object, then the pointer block.
  virtual void FreeAll() {
    for (Int32 i = 0; i < array_.GetCount(); ++i) {
      if (array_[i]) FreeObject(&array_[i]);
    }
    array_.Free();
  }

  virtual T* AllocObject() = 0;
  // Destroys and frees *obj and sets it to null.
  virtual void FreeObject(T** obj) = 0;
  virtual void* GetObjectHook() const { return nullptr; }
  virtual T* CopyObject(const T* /*src*/) const { return nullptr; }
  virtual Bool ReadObject(HyperFile* /*hf*/, T* /*obj*/, Int32 /*version*/) { return false; }
  virtual Bool WriteObject(HyperFile* /*hf*/, const T* /*obj*/) const { return false; }
  // Creates and reads one object into *obj. On failure *obj may hold a partly read object, which
  // the caller frees.
  virtual Bool ReadNewObject(HyperFile* /*hf*/, T** /*obj*/, Int32 /*version*/) { return false; }
  virtual Bool CompareObject(const T* /*a*/, const T* /*b*/) const { return false; }

  // File form. File is HyperFile; it is a parameter so this header needs only its declaration.
  template <typename File>
  Bool Write(File* hf, Int32 version) const {
    if (!hf || !hf->WriteInt32Pair(array_.GetCount(), version)) return false;
    return WriteObjects(hf);
  }

  // Reads count, version and the objects; with emptyFirst the array is emptied before (its objects
  // freed). False on failure, with the objects read so far kept.
  template <typename File>
  Bool Read(File* hf, Bool emptyFirst) {
    if (emptyFirst) FreeAll();
    Int32 n = 0;
    Int32 version = 0;
    if (!hf || !hf->ReadInt32Pair(n, version)) return false;
    return ReadObjects(hf, n, version, emptyFirst);
  }

  // The object part of Write: WriteObject for every entry in order; false at the first failure.
  Bool WriteObjects(HyperFile* hf) const {
    for (Int32 i = 0; i < array_.GetCount(); ++i) {
      if (!WriteObject(hf, array_[i])) return false;
    }
    return true;
  }

  // The object part of Read, after count n and the element version were read.
  Bool ReadObjects(HyperFile* hf, Int32 n, Int32 version, Bool emptyFirst) {
    // A count from a file is not trusted: negative is an error, and a large one only reserves a
    // bounded block up front; the objects themselves run out with the file.
    if (n < 0) return false;
    if (emptyFirst) {
      if (n == 0) return true;
      if (!array_.ResetToCapacity(n < kMaxReserve ? n : kMaxReserve)) return false;
    }
    for (Int32 i = 0; i < n; ++i) {
      T* obj = nullptr;
      if (!ReadNewObject(hf, &obj, version)) {
        if (obj) FreeObject(&obj);
        return false;
      }
      if (!array_.Append(obj)) {
        DebugStop(1440, "private_ge_mtools");
        FreeObject(&obj);
        return false;
      }
    }
    return true;
  }

  Int32 GetCount() const { return array_.GetCount(); }
  T* GetObject(Int32 i) const {
    T* const* slot = array_.GetItem(i);
    return slot ? *slot : nullptr;
  }
  CDynArray<T*>& GetArray() { return array_; }
  const CDynArray<T*>& GetArray() const { return array_; }

 protected:
  static constexpr Int32 kMaxReserve = 4096;
  CDynArray<T*> array_;
};

}  // namespace scenedoc
