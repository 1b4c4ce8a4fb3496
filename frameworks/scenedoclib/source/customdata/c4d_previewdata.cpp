// Preview values: settings, the source a preview shows and the container update that keeps a
// stored preview's source.
#include "c4d_previewdata.h"

#include <cmath>

#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_gedata.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

// Only the link and the bitmap copy are owned. The source pointers and the cache belong to others
// and are not freed.
PreviewData::~PreviewData() { ClearSource(); }

void PreviewData::SetMatrix(const Matrix& matrix) {
  _matrix = matrix;
  _matrixValid = true;
}

// Copies the matrix out even when it is not valid, so the caller has to test the result before
// using it.
Bool PreviewData::GetMatrix(Matrix& matrix) const {
  matrix = _matrix;
  return _matrixValid;
}

void PreviewData::SetRealVector(Float value, const Vector& vector) {
  _real2 = value;
  _vector = vector;
}

void PreviewData::GetRealVector(Float& value, Vector& vector) const {
  value = _real2;
  vector = _vector;
}

// The four values are stored even when the region is switched off, and GetRegion hands them out in
// that state too.
void PreviewData::SetRegion(Bool on, Float a, Float b, Float c, Float d) {
  _region = on;
  _regionA = a, _regionB = b, _regionC = c, _regionD = d;
}

Bool PreviewData::GetRegion(Float& a, Float& b, Float& c, Float& d) const {
  a = _regionA, b = _regionB, c = _regionC, d = _regionD;
  return _region;
}

BaseBitmap* PreviewData::CloneBitmap(const BaseBitmap* bitmap) { return bitmap ? bitmap->GetClone() : nullptr; }

void PreviewData::ReleaseBitmapCopy() { DeleteObj(_bitmapCopy); }

// Can run several times on one object, for instance on a source change and again in the
// destructor, so it depends on both releases leaving their pointers null. Resetting the cache
// number detaches the cache from the old source, while the source pointers and source number stay.
void PreviewData::ClearSource() {
  BaseLink::Free(_sourceLink);
  ReleaseBitmapCopy();
  _cacheNumber = -1;
}

Bool PreviewData::ReplaceSource(Int32 number, BaseList2D* linkTarget) {
  ClearSource();
  // A link is made even without a target, so object and bitmap sources own an empty one.
  _sourceLink = BaseLink::Alloc();
  if (!_sourceLink) return false;
  if (linkTarget && !_sourceLink->SetLink(linkTarget)) {
    BaseLink::Free(_sourceLink);
    return false;
  }
  // Reached only once the link stands. All four pointers are cleared, so each setter has to store
  // its own afterwards.
  _sourceNumber = number;
  _objectSource = nullptr;
  _nodeSource = nullptr;
  _secondNodeSource = nullptr;
  _bitmapSource = nullptr;
  return true;
}

Bool PreviewData::SetObjectSource(void* object, Int32 number) {
  // Number and pointer must both match to skip the work; the mode is then left alone as well.
  if (number == _sourceNumber && object == _objectSource) return true;
  if (!ReplaceSource(number, nullptr)) return false;
  _objectSource = object;
  _mode = PREVIEW_MODE_SOURCE;
  return true;
}

// Unlike the other setters this one never touches the mode. The node is also held through the
// link.
Bool PreviewData::SetNodeSource(BaseList2D* node, Int32 number) {
  if (number == _sourceNumber && node == _nodeSource) return true;
  if (!ReplaceSource(number, node)) return false;
  _nodeSource = node;
  return true;
}

Bool PreviewData::SetSecondNodeSource(BaseList2D* node, Int32 number) {
  if (number == _sourceNumber && node == _secondNodeSource) return true;
  if (!ReplaceSource(number, node)) return false;
  _secondNodeSource = node;
  // Only mode 1000 moves on to 1002; a new preview at 999, for example, keeps its mode.
  if (_mode == PREVIEW_MODE_SOURCE) _mode = PREVIEW_MODE_SECOND_NODE;
  return true;
}

Bool PreviewData::SetBitmapSource(BaseBitmap* bitmap, Int32 number) {
  // The caller's pointer serves as the identity here, so setting the same bitmap and number again
  // does not renew the copy.
  if (number == _sourceNumber && bitmap == _bitmapSource) return true;
  if (!ReplaceSource(number, nullptr)) return false;
  // A null bitmap is accepted: no copy is made, yet the mode still changes. With a bitmap given, a
  // null copy can only mean failure.
  if (bitmap) {
    _bitmapCopy = CloneBitmap(bitmap);
    if (!_bitmapCopy) {
      BaseLink::Free(_sourceLink);
      return false;
    }
  }
  _bitmapSource = bitmap;
  _mode = PREVIEW_MODE_SOURCE;
  return true;
}

Bool SetPreviewData(BaseContainer& container, const GeData& value, Int32 id) {
  PreviewData* stored = static_cast<PreviewData*>(container.GetValuePointer(id, CUSTOMDATATYPE_PREVIEW));
  const PreviewData* given = static_cast<const PreviewData*>(value.GetValuePointer(CUSTOMDATATYPE_PREVIEW));
  if (!stored || !given) return false;
  if (stored == given) return true;
  stored->_flag = given->_flag;
  stored->_mode = given->_mode;
  stored->_number = given->_number;
  stored->_name = given->_name;
  stored->_real1 = given->_real1;
  stored->_matrixValid = given->_matrixValid;
  stored->_matrix = given->_matrix;
  stored->_time = given->_time;
  stored->_real2 = given->_real2;
  stored->_vector = given->_vector;
  stored->_regionA = given->_regionA, stored->_regionB = given->_regionB;
  stored->_regionC = given->_regionC, stored->_regionD = given->_regionD;
  stored->_region = given->_region;
  // The cache was made for the former settings and is dropped, not freed, as it is not owned.
  stored->_cache = nullptr;
  return true;
}

Bool BaseTimeDiffers(const BaseTime& a, const BaseTime& b) {
  if (a.GetNumerator() == b.GetNumerator() && a.GetDenominator() == b.GetDenominator()) return false;
  // Cross products compare fractions without dividing: 1/2 and 15/30 both give 30 and are the same
  // time. Flooring hides differences below one whole unit of the product.
  return std::floor(a.GetNumerator() * b.GetDenominator()) != std::floor(b.GetNumerator() * a.GetDenominator());
}

}  // namespace scenedoc
