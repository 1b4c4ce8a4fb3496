// The large sections: points, UVW polygons, normals and polygons. Polygons of more than four
// vertices become fans of triangles; polygons of fewer than three make no record.
//
// These sections hold nearly all of a file's bytes, so they are decoded straight from the input's
// buffer: a run of records (or one polygon) is made readable in one step and decoded without a
// call per value. Where the bytes cannot be made readable (the end of the body is near, or one
// polygon is larger than a block) the same records are read value by value, so a short file fails
// with the same code at the same value as ever.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_LoaderInput.h"

using namespace scenedoc;

namespace {
// The section check runs before every this many items.
constexpr Int32 kCheckEvery = 1000;

// A real of the file at p, in the file's own size.
template <typename Real>
Real LoadReal(const UChar* p);
template <>
inline Float32 LoadReal<Float32>(const UChar* p) {
  const UInt32 u = cLoaderInput::Load32(p);
  Float32 f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
template <>
inline Float64 LoadReal<Float64>(const UChar* p) {
  return cLoaderInput::LoadFloat64(p);
}

// n reals of the file at p into dst. The file is little-endian like every machine the plug-in
// runs on, where this is a plain copy.
template <typename Real>
inline void LoadReals(Real* dst, const UChar* p, Int64 n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(dst, p, static_cast<size_t>(n) * sizeof(Real));
#else
  for (Int64 k = 0; k < n; ++k) dst[k] = LoadReal<Real>(p + k * static_cast<Int64>(sizeof(Real)));
#endif
}

// The u and v of a UVW polygon of three or four corners: a copy of a size known here, which
// compiles to a few moves instead of a copy loop started for 48 or 64 bytes.
template <typename Real>
inline void LoadCorners(Real* dst, const UChar* p, Int32 n) {
  if (n == 4)
    LoadReals(dst, p, 8);
  else
    LoadReals(dst, p, 6);
}
}  // namespace

template <typename Real>
Int32 cLoader::ReadVectorSection(RecordArray<VectorRecordOf<Real>>* records, Int32 count,
                                 Int32* tally) {
  if (records != nullptr) ReserveRecords(*records, count);
  constexpr Int64 size = sizeof(Real);
  for (Int32 i = 0; i < count; i += kCheckEvery) {
    const Int32 code = SectionCheck();
    if (code != 0) return code;
    const Int32 run = count - i < kCheckEvery ? count - i : kCheckEvery;
    const Int64 bytes = static_cast<Int64>(run) * 3 * size;
    if (_input->Buffer(bytes)) {
      if (records != nullptr) {
        const size_t at = records->size();
        records->resize(at + static_cast<size_t>(run));
        LoadReals(&(*records)[at].x, _input->Cursor(), 3 * static_cast<Int64>(run));
      }
      _input->Advance(bytes);
      *tally += run;
      continue;
    }
    for (Int32 k = 0; k < run; ++k) {
      // A real read one by one comes as a Float64 holding the file's value exactly.
      Float64 x = 0.0, y = 0.0, z = 0.0;
      if (!ReadReal(&x) || !ReadReal(&y) || !ReadReal(&z)) return ReadFailed();
      if (records != nullptr) records->push_back({Real(x), Real(y), Real(z)});
      ++*tally;
    }
  }
  return 0;
}

Int32 cLoader::ReadPoints() {
  const Int32 count = _counts[COUNT_POINTS];
  if (!CheckCount(count, 3 * RealSize())) return ReadFailed();
  _wideReals = _header.precision;
  _pointScale = _settings.importScale;
  return _wideReals ? ReadVectorSection(&_points64, count, &_tally.points)
                    : ReadVectorSection(&_points32, count, &_tally.points);
}

Int32 cLoader::ReadNormals() {
  const Int32 count = _counts[COUNT_NORMALS];
  if (!CheckCount(count, 3 * RealSize())) return ReadFailed();
  // Not kept: read past in the same runs, so a short or broken file fails as it does when kept.
  const Bool keep = _settings.keepNormals;
  return _wideReals ? ReadVectorSection(keep ? &_normals64 : nullptr, count, &_tally.normals)
                    : ReadVectorSection(keep ? &_normals32 : nullptr, count, &_tally.normals);
}

Int32 cLoader::ReadUvws() {
  const Int32 count = _counts[COUNT_UVWS];
  if (!CheckCount(count, 4)) return ReadFailed();
  _uvScale = _settings.uvScale;
  _uvwSection = -1;
  if (_settings.shaderOrder) {
    _uvwSection = _input->Position();
    return CountUvwSection();
  }
  return _wideReals ? ReadUvwSection(_uvws64) : ReadUvwSection(_uvws32);
}

namespace {
// The room of records placed run by run is made present a large page at a time as the first run
// that reaches it is read: freshly cleared pages are written while they are still in the cache.
class PresentPlaces {
 public:
  template <typename Array>
  void Start(Array& records, const cRecordRun& first) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(records.data());
    _firstPage = at / kPage;
    _present.assign((at + records.size() * sizeof(records[0]) - 1) / kPage - _firstPage + 1, false);
    Run(records, first);
  }
  template <typename Array>
  void Run(Array& records, const cRecordRun& run) {
    if (run.count == 0) return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(records.data());
    const std::uintptr_t end = begin + records.size() * sizeof(records[0]);
    const std::uintptr_t from = begin + run.to * sizeof(records[0]);
    const std::uintptr_t to = from + run.count * sizeof(records[0]);
    for (std::size_t p = from / kPage; p <= (to - 1) / kPage; ++p) {
      if (_present[p - _firstPage]) continue;
      _present[p - _firstPage] = true;
      const std::uintptr_t a = std::max<std::uintptr_t>(p * kPage, begin);
      const std::uintptr_t b = std::min<std::uintptr_t>((p + 1) * kPage, end);
      PopulateBlock(reinterpret_cast<void*>(a), static_cast<Int>(b - a));
    }
  }

 private:
  static constexpr std::size_t kPage = static_cast<std::size_t>(LARGE_PAGE_BYTES);
  std::size_t _firstPage = 0;
  std::vector<bool> _present;
};

// Records a UVW polygon or polygon of n corners makes: none below three, a fan above four.
inline Int64 RecordsOf(Int32 n) { return n < 3 ? 0 : n == 3 || n == 4 ? 1 : n - 2; }
}  // namespace

Int32 cLoader::CountUvwSection() {
  const Int32 count = _counts[COUNT_UVWS];
  const Int64 size = RealSize();
  Int64 records = 0;
  // Read past as ReadUvwSection reads: a short or broken section fails with the same code.
  for (Int32 i = 0; i < count; ++i) {
    if (i % kCheckEvery == 0) {
      const Int32 code = SectionCheck();
      if (code != 0) return code;
    }
    Int32 n = 0;
    if (!_input->ReadInt32(&n)) return ReadFailed();
    if (n < 0) return ReadFailed();
    if (static_cast<Int64>(n) * 2 * size > _input->Left() && !CheckCount(n, 2 * size)) {
      return ReadFailed();
    }
    if (!_input->Skip(static_cast<Int64>(n) * 2 * size)) return ReadFailed();
    records += RecordsOf(n);
  }
  // More records than an Int32 counts could never be held.
  if (records > 0x7fffffff) return OutOfMemory();
  _tally.uvws = static_cast<Int32>(records);
  return 0;
}

Int32 cLoader::ReadUvwsByShader() {
  if (_uvwSection < 0) return 0;
  const Int64 resume = _input->Position();
  const Int64 limit = _input->Position() + _input->Left();
  std::vector<cRecordRun> runs;
  // Placed by shader only with a UVW polygon for each polygon record (else the import stops). As
  // GroupPolygonsByShader, the records stay in file order when the room for that is not there.
  Bool byShader = false;
  try {
    byShader = static_cast<size_t>(_tally.uvws) == _polygons.size() && ShaderRuns(runs) &&
               CopyPolygonsByShader(runs);
  } catch (const std::bad_alloc&) {
  }
  if (!byShader) std::vector<cRecordRun>().swap(runs);
  if (!_input->Start(_uvwSection, limit, LOADER_ERROR_POSITION)) return ReadFailed();
  const Int32 code = _wideReals ? ReadUvwSection(_uvws64, byShader ? &runs : nullptr)
                                : ReadUvwSection(_uvws32, byShader ? &runs : nullptr);
  if (code != 0) return code;
  _uvwSection = -1;
  _orderSettled = true;
  return _input->Start(resume, limit, LOADER_ERROR_POSITION) ? 0 : ReadFailed();
}

template <typename Real>
Int32 cLoader::ReadUvwSection(RecordArray<UvwRecordOf<Real>>& records,
                              const std::vector<cRecordRun>* places) {
  const Int32 count = _counts[COUNT_UVWS];
  records.clear();
  constexpr Int64 size = sizeof(Real);
  // u and v of the corners of the polygon being read.
  std::vector<Real> many;
  Real few[8];
  PresentRoom room;
  // Read a second time (after the polygons), the progress stays where the polygons left it.
  const Bool again = _uvwSection >= 0;
  // With places, every record counted before has its slot.
  size_t made = 0, run = 0;
  PresentPlaces present;
  if (places != nullptr) {
    ReserveRecords(records, _tally.uvws, false);
    records.resize(static_cast<size_t>(_tally.uvws));
    if (!places->empty()) present.Start(records, places->front());
  }
  const auto next = [&records, places, &made, &run, &present]() -> UvwRecordOf<Real>& {
    if (places == nullptr) {
      records.emplace_back();
      return records.back();
    }
    while (made >= (*places)[run].from + (*places)[run].count) present.Run(records, (*places)[++run]);
    const cRecordRun& r = (*places)[run];
    return records[r.to + (made++ - r.from)];
  };
  for (Int32 i = 0; i < count;) {
    if (i % kCheckEvery == 0) {
      const Int32 code = again ? BreakCheck() : SectionCheck();
      if (code != 0) return code;
      if (places == nullptr) PresentAhead(records, room);
    }
    // The usual polygons up to the next check, as long as their bytes are in the buffer and their
    // records have room, go straight into their records: none of the tests below can fail for
    // them.
    const Int32 stop = std::min(count, i - i % kCheckEvery + kCheckEvery);
    while (i < stop && (places != nullptr ? made < records.size() : records.size() < records.capacity()) &&
           _input->Buffer(4 + 8 * size)) {
      const Int32 n = cLoaderInput::LoadInt32(_input->Cursor());
      if (n != 3 && n != 4) break;
      UvwRecordOf<Real>& r = next();
      r.count = n;
      LoadCorners(r.uv, _input->Cursor() + 4, n);
      _input->Advance(n == 4 ? 4 + 8 * size : 4 + 6 * size);
      ++i;
    }
    if (i == stop) continue;
    // Any other polygon, or one whose bytes or record the run above does not have.
    const Int32 at = i++;
    Int32 n = 0;
    if (!_input->ReadInt32(&n)) return ReadFailed();
    if (n < 0) return ReadFailed();
    // Multiplied first: the division in CheckCount is only needed when the polygon may not fit.
    if (static_cast<Int64>(n) * 2 * size > _input->Left() && !CheckCount(n, 2 * size)) {
      return ReadFailed();
    }
    // The file read again gives what it gave when counted, or the read fails.
    if (places != nullptr && static_cast<Int64>(made) + RecordsOf(n) > static_cast<Int64>(records.size())) {
      return ReadFailed();
    }
    // Reserved at the first polygon that makes a record, for as many as the section's bytes left
    // can hold (a triangle each at least): a count of empty polygons takes no room.
    if (n >= 3 && records.capacity() == 0) {
      ReserveRecords(records, std::min<Int64>(count - at, 1 + BytesLeftFor(COUNT_UVWS) / (4 + 6 * size)), false);
      PresentAhead(records, room);
    }
    const Int64 bytes = static_cast<Int64>(n) * 2 * size;
    // The usual polygon: straight into its record.
    if ((n == 3 || n == 4) && _input->Buffer(bytes)) {
      UvwRecordOf<Real>& r = next();
      r.count = n;
      LoadCorners(r.uv, _input->Cursor(), n);
      _input->Advance(bytes);
      continue;
    }
    Real* uv = few;
    if (n > 4) {
      many.resize(2 * static_cast<size_t>(n));
      uv = many.data();
    }
    if (_input->Buffer(bytes)) {
      LoadReals(uv, _input->Cursor(), 2 * n);
      _input->Advance(bytes);
    } else {
      for (Int32 k = 0; k < 2 * n; ++k) {
        Float64 real = 0.0;
        if (!ReadReal(&real)) return ReadFailed();
        uv[k] = Real(real);
      }
    }
    // None below three corners, a fan of triangles above four.
    if (n == 3 || n == 4) {
      UvwRecordOf<Real>& r = next();
      r.count = n;
      std::memcpy(r.uv, uv, 2 * static_cast<size_t>(n) * sizeof(Real));
      continue;
    }
    for (Int32 k = 3; k <= n; ++k) {
      UvwRecordOf<Real>& r = next();
      r.count = 3;
      r.uv[0] = uv[0];
      r.uv[1] = uv[1];
      r.uv[2] = uv[2 * (k - 2)];
      r.uv[3] = uv[2 * (k - 2) + 1];
      r.uv[4] = uv[2 * (k - 1)];
      r.uv[5] = uv[2 * (k - 1) + 1];
    }
  }
  if (places != nullptr) return made == records.size() ? 0 : ReadFailed();
  _tally.uvws = static_cast<Int32>(records.size());
  ReleaseRoomAhead(records, room);
  return 0;
}

void cLoader::CountPolygons(Int32 e, Int32 sh, Int32 polygons, Int32 n) {
  _tally.indices += n;
  if (e >= 0 && e < static_cast<Int32>(_elements.size())) {
    ElementRecord& element = _elements[e];
    element.polygonCount += polygons;
    element.indexCount += n;
    if (element.classIndex >= 0 && element.classIndex < static_cast<Int32>(_classes.size())) {
      _classes[element.classIndex].polygonCount += polygons;
      _classes[element.classIndex].indexCount += n;
    }
    if (element.storyIndex >= 0 && element.storyIndex < static_cast<Int32>(_stories.size())) {
      _stories[element.storyIndex].polygonCount += polygons;
      _stories[element.storyIndex].indexCount += n;
    }
    if (element.layerIndex >= 0 && element.layerIndex < static_cast<Int32>(_layers.size())) {
      _layers[element.layerIndex].polygonCount += polygons;
      _layers[element.layerIndex].indexCount += n;
    }
  }
  if (sh >= 0 && sh < static_cast<Int32>(_shaders.size())) {
    _shaders[sh].polygonCount += polygons;
    _shaders[sh].indexCount += n;
  }
}

Int32 cLoader::AddPolygonRecords(Int32 shader, Int32 element, const Int32* indices, Int32 n) {
  if (n < 3) return 0;
  // Scene building indexes the points with these: a polygon outside the points is a broken file.
  const Int32 points = PointCount();
  for (Int32 k = 0; k < n; ++k) {
    if (indices[k] < 0 || indices[k] >= points) return -1;
  }
  // Written in place, field by field: a record built aside and copied in costs more than the
  // decoding of its polygon.
  const auto add = [this, shader, element](Int32 a, Int32 b, Int32 c, Int32 d) {
    _polygons.emplace_back();
    PolygonRecord& r = _polygons.back();
    r.shaderIndex = shader;
    r.elementIndex = element;
    r.points[0] = a;
    r.points[1] = b;
    r.points[2] = c;
    r.points[3] = d;
  };
  if (n <= 4) {
    add(indices[0], indices[1], indices[2], n == 4 ? indices[3] : -1);
    return n;
  }
  for (Int32 k = 3; k <= n; ++k) add(indices[0], indices[k - 2], indices[k - 1], -1);
  _tally.fanTriangles += n - 2;
  return 3 * (n - 2);
}

namespace {
// Polygon records of one element and shader not yet added to the counters.
struct PolygonRun {
  Int32 element = -1;
  Int32 shader = -1;
  Int32 polygons = 0;
  Int32 indices = 0;
};
}  // namespace

Int32 cLoader::ReadPolygons() {
  const Int32 count = _counts[COUNT_POLYGONS];
  if (!CheckCount(count, 12)) return ReadFailed();
  _polygons.clear();
  std::vector<Int32> indices;
  Int32 few[4];
  PolygonRun run;
  const auto countRun = [this, &run]() {
    if (run.polygons > 0) CountPolygons(run.element, run.shader, run.polygons, run.indices);
    run.polygons = 0;
    run.indices = 0;
  };
  // Every way out, failures too, leaves the counters matching the records made.
  struct CountAtExit {
    decltype(countRun)& count;
    ~CountAtExit() { count(); }
  } atExit{countRun};
  // Records of a polygon added: into the counters of their element and shader.
  const auto counted = [&run, &countRun](Int32 shader, Int32 element, Int32 records, Int32 added) {
    if (element != run.element || shader != run.shader) {
      countRun();
      run.element = element;
      run.shader = shader;
    }
    run.polygons += records;
    run.indices += added;
  };
  // Shader, element, corner count and four indices: the most a usual polygon takes.
  constexpr Int64 kUsual = 28;
  PresentRoom room;
  for (Int32 i = 0; i < count; ++i) {
    if (i % kCheckEvery == 0) {
      const Int32 code = SectionCheck();
      if (code != 0) return code;
      PresentAhead(_polygons, room);
    }
    // The usual polygon of three or four corners, whole in the buffer: decoded where it lies.
    if (_polygons.capacity() > 0 && _input->Buffer(kUsual)) {
      const UChar* p = _input->Cursor();
      const Int32 n = cLoaderInput::LoadInt32(p + 8);
      if (n == 3 || n == 4) {
        const Int32 shader = cLoaderInput::LoadInt32(p);
        const Int32 element = cLoaderInput::LoadInt32(p + 4);
        const Int32 at[4] = {cLoaderInput::LoadInt32(p + 12), cLoaderInput::LoadInt32(p + 16),
                             cLoaderInput::LoadInt32(p + 20), n == 4 ? cLoaderInput::LoadInt32(p + 24) : 0};
        _input->Advance(12 + 4 * n);
        const Int32 added = AddPolygonRecords(shader, element, at, n);
        if (added < 0) return ReadFailed();
        counted(shader, element, 1, added);
        continue;
      }
    }
    Int32 shader = 0, element = 0, n = 0;
    if (!_input->ReadInt32(&shader) || !_input->ReadInt32(&element) || !_input->ReadInt32(&n)) {
      return ReadFailed();
    }
    if (n < 0) return ReadFailed();
    if (static_cast<Int64>(n) * 4 > _input->Left() && !CheckCount(n, 4)) return ReadFailed();
    // As the UVW polygons: room at the first record, for what the bytes left can hold.
    if (n >= 3 && _polygons.capacity() == 0) {
      ReserveRecords(_polygons, std::min<Int64>(count - i, 1 + BytesLeftFor(COUNT_POLYGONS) / 24), false);
      PresentAhead(_polygons, room);
    }
    Int32* at = few;
    if (n > 4) {
      indices.resize(static_cast<size_t>(n));
      at = indices.data();
    }
    const Int64 bytes = static_cast<Int64>(n) * 4;
    if (_input->Buffer(bytes)) {
      const UChar* p = _input->Cursor();
      for (Int32 k = 0; k < n; ++k) at[k] = cLoaderInput::LoadInt32(p + 4 * k);
      _input->Advance(bytes);
    } else {
      for (Int32 k = 0; k < n; ++k) {
        if (!ReadInt(&at[k])) return ReadFailed();
      }
    }
    const size_t before = _polygons.size();
    const Int32 added = AddPolygonRecords(shader, element, at, n);
    if (added < 0) return ReadFailed();
    if (added == 0) continue;
    counted(shader, element, static_cast<Int32>(_polygons.size() - before), added);
  }
  countRun();
  _tally.polygons = static_cast<Int32>(_polygons.size());
  ReleaseRoomAhead(_polygons, room);
  return 0;
}
