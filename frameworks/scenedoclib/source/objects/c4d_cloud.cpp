// Cloud group and cloud payloads.
#include "c4d_cloud.h"

#include <cmath>
#include <cstring>

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_splinedata.h"

namespace scenedoc {

namespace {

// Defaults, storage and copying for two scene node payloads, one holding a flag and the other a
// grid of voxel bytes. Grid sizes count intervals, so each axis has one cell more than its size.
// Sizes reach the cloud through Resize, which builds the new block before it drops the old, or
// ReadData, which drops the old one first; both ask CellCount before accepting them. Write and
// ReadData must keep the same field order.
constexpr Int64 kInt32Max = 2147483647;

// Cells of a grid of the sizes; -1 when the sizes are refused.
Int64 CellCount(Int32 nx, Int32 ny, Int32 nz) {
  if (nx < 0 || ny < 0 || nz < 0) return -1;
  const Int64 x = nx, y = ny, z = nz;
  // The pair products are tested as well because a zero size hides the others: 100000 * 100000 * 0
  // is 0. Tested first, they also keep the triple product within Int64.
  if (x * y > kInt32Max || x * z > kInt32Max || y * z > kInt32Max || x * y * z > kInt32Max) return -1;
  const Int64 cells = (x + 1) * (y + 1) * (z + 1);
  return cells > CLOUD_MAX_CELLS ? -1 : cells;
}

}  // namespace

CloudGroupData* CloudGroupData::Alloc() { return NewObj<CloudGroupData>(); }

Bool CloudGroupData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetFloat(2009, 550.0);
  data->SetFloat(2010, 650.0);
  data->SetFloat(2000, 400.0);
  data->SetFloat(2001, 500.0);
  data->SetFloat(2003, 2600.0);
  data->SetFloat(2004, 2800.0);
  // Rounded to single precision before it is widened, so this is not the double 0.9.
  data->SetVector(2005, Vector(Float(0.9f)));
  data->SetVector(2006, Vector(1.0));
  data->SetFloat(2007, 2400.0);
  data->SetFloat(2008, 3000.0);
  return true;
}

Bool CloudGroupData::Write(HyperFile* hf) const { return hf->WriteBool(flag); }

Bool CloudGroupData::ReadData(HyperFile* hf, Int32, Int32 level) {
  // A level below 0 reads nothing and leaves the flag as it was.
  if (level >= 0 && !hf->ReadBool(flag)) return false;
  return true;
}

Bool CloudGroupData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  CloudGroupData* target = dynamic_cast<CloudGroupData*>(dest);
  if (!target) return false;
  target->flag = flag;
  return true;
}

CloudData::~CloudData() {
  FreeVoxels();
  SplineData::Free(spline);
}

CloudData* CloudData::Alloc() { return NewObj<CloudData>(); }

void CloudData::FreeVoxels() {
  // The sizes stay as they are; a caller that installs another block must set them with it.
  MemFree(_voxels);
  _voxels = nullptr;
  _length = 0;
}

Bool CloudData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetBool(2002, false);
  data->SetFloat(2000, 0.5);
  data->SetFloat(2007, 6000.0);
  data->SetFloat(2003, 1000.0);
  data->SetFloat(2004, 900.0);
  data->SetFloat(2006, 2700.0);
  data->SetVector(2005, Vector(Float(0.95f)));
  data->SetBool(2011, false);
  data->SetFloat(2009, 500.0);
  data->SetInt32(2012, 0);
  data->SetFloat(2013, Float(0.57f));
  data->SetFloat(2014, Float(0.77f));
  data->SetFloat(2016, 0.5);
  data->SetFloat(2017, 1.0);
  data->SetFloat(2018, Float(0.8f));
  data->SetVector(2015, Vector(10.0));
  // Makes 61 * 16 * 51 = 49776 zeroed cells; Init fails when they can't be allocated.
  return Resize(60, 15, 50, false);
}

Bool CloudData::Resize(Int32 nx, Int32 ny, Int32 nz, Bool resample) {
  const Int64 cells = CellCount(nx, ny, nz);
  if (cells < 0) return false;
  // Allocated while the old grid still stands, since that grid is the source for sampling and must
  // survive a failure.
  UChar* block = static_cast<UChar*>(MemAllocClear(cells));
  if (!block) return false;
  // A new size of 0 has no spacing to sample with: such a grid starts empty.
  if (resample && _voxels && nx > 0 && ny > 0 && nz > 0) {
    const Int64 ox = Int64(_sx) + 1, oy = Int64(_sy) + 1;
    for (Int32 k = 0; k <= nz; ++k) {
      // Maps the new index onto the old extent so that both end planes coincide: from size 2 to 4,
      // k = 0..4 falls on 0, 0.5, 1, 1.5 and 2.
      const Float fz = Float(k) / nz * _sz;
      const Int32 iz = Int32(fz);
      const Float tz = fz - iz;
      for (Int32 j = 0; j <= ny; ++j) {
        const Float fy = Float(j) / ny * _sy;
        const Int32 iy = Int32(fy);
        const Float ty = fy - iy;
        for (Int32 i = 0; i <= nx; ++i) {
          const Float fx = Float(i) / nx * _sx;
          const Int32 ix = Int32(fx);
          const Float tx = fx - ix;
          Float sum = 0.0;
          for (Int32 c = 0; c < 8; ++c) {
            // Bits 0, 1 and 2 of c pick the upper neighbour in x, y and z; c = 5 is (ix + 1, iy,
            // iz + 1).
            const Int32 x = ix + (c & 1), y = iy + ((c >> 1) & 1), z = iz + ((c >> 2) & 1);
            // On the far face the upper neighbour doesn't exist, and its weight is 0 there, so
            // skipping it loses nothing.
            if (x > _sx || y > _sy || z > _sz) continue;
            const Float w = ((c & 1) ? tx : 1.0 - tx) * (((c >> 1) & 1) ? ty : 1.0 - ty) * (((c >> 2) & 1) ? tz : 1.0 - tz);
            sum += w * _voxels[x + ox * (y + oy * Int64(z))];
          }
          sum = sum < 0.0 ? 0.0 : (sum > 255.0 ? 255.0 : sum);
          // The conversion truncates: halfway between 10 and 13 gives 11.5, stored as 11.
          block[i + (Int64(nx) + 1) * (j + (Int64(ny) + 1) * k)] = UChar(sum);
        }
      }
    }
  }
  FreeVoxels();
  _sx = nx;
  _sy = ny;
  _sz = nz;
  _voxels = block;
  _length = cells;
  return true;
}

Bool CloudData::Write(HyperFile* hf) const {
  hf->WriteBool(flag);
  hf->WriteInt32(_sx);
  hf->WriteInt32(_sy);
  hf->WriteInt32(_sz);
  hf->WriteMemory(_voxels, _voxels ? _length : 0);
  hf->WriteInt32(valueA);
  hf->WriteInt32(valueB);
  return true;
}

Bool CloudData::ReadData(HyperFile* hf, Int32, Int32 level) {
  // From here on a failed read leaves the cloud without a grid.
  FreeVoxels();
  if (level >= 0) {
    Int32 sx = 0, sy = 0, sz = 0;
    void* bytes = nullptr;
    Int64 length = 0;
    if (!hf->ReadBool(flag) || !hf->ReadInt32(sx) || !hf->ReadInt32(sy) || !hf->ReadInt32(sz) ||
        !hf->ReadMemory(bytes, length))
      return false;
    // The block must be the grid the sizes describe (or absent).
    const Int64 cells = CellCount(sx, sy, sz);
    // Sizes 1, 1, 1 accept 8 bytes or none. A refused block is still owned here and has to be
    // freed.
    if (cells < 0 || (length != 0 && length != cells)) {
      MemFree(bytes);
      return hf->Fail(HYPERFILE_ERROR_FORMAT);
    }
    _sx = sx;
    _sy = sy;
    _sz = sz;
    _voxels = static_cast<UChar*>(bytes);
    _length = _voxels ? length : 0;
  }
  if (level >= 1) return hf->ReadInt32(valueA) && hf->ReadInt32(valueB);
  // Level 0 chunks don't hold these two values; they become -1, not the 0 of a new object.
  valueA = valueB = -1;
  return true;
}

Bool CloudData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  CloudData* target = dynamic_cast<CloudData*>(dest);
  if (!target) return false;
  // Without this, FreeVoxels below would zero the very _length that is then copied.
  if (target == this) return true;
  UChar* block = nullptr;
  if (_voxels && _length > 0) {
    // Copied before the target is touched, so running out of memory leaves the target whole.
    block = static_cast<UChar*>(MemAlloc(_length));
    if (!block) return false;
    std::memcpy(block, _voxels, std::size_t(_length));
  }
  target->FreeVoxels();
  target->_voxels = block;
  target->_length = block ? _length : 0;
  target->valueA = valueA;
  target->valueB = valueB;
  target->flag = flag;
  target->_sx = _sx;
  target->_sy = _sy;
  target->_sz = _sz;
  return true;
}

}  // namespace scenedoc
