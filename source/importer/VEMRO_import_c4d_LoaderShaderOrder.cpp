// cLoader::GroupPolygonsByShader: the polygon records and their UVW polygons in shader order.
#include <algorithm>
#include <new>
#include <vector>

#include "VEMRO_import_c4d_Loader.h"

using namespace scenedoc;

namespace {

// Polygon records from..from+count-1 in file order, all of one shader bucket.
struct ShaderRun {
  size_t from;
  size_t count;
};

// Copies the runs, in the order given, from src into dst (reserved empty), giving back each large
// page of src once every record on it has been copied: the copy takes about a page per shader on
// top of the records, not a second array. The room ahead of the copy is made present in stretches
// (PresentAhead), a step of records at a time.
template <typename Array>
void CopyRuns(Array& src, Array& dst, const std::vector<ShaderRun>& runs, cRecordPages& pages) {
  constexpr size_t kStep = 65536;
  pages.Start(src.data(), src.size(), sizeof(src[0]));
  PresentRoom room;
  for (const ShaderRun& run : runs) {
    for (size_t from = run.from, end = run.from + run.count; from < end;) {
      const size_t count = std::min(kStep, end - from);
      PresentAhead(dst, room);
      dst.insert(dst.end(), src.begin() + static_cast<std::ptrdiff_t>(from),
                 src.begin() + static_cast<std::ptrdiff_t>(from + count));
      pages.ConsumeRange(from, count);
      pages.Flush();
      from += count;
    }
  }
  pages.Stop();
  Array().swap(src);
  src.swap(dst);
}

}  // namespace

void cLoader::GroupPolygonsByShader() {
  const size_t n = _polygons.size();
  if (n * sizeof(PolygonRecord) < 2 * static_cast<size_t>(LARGE_PAGE_BYTES)) return;
  const size_t uvws = _wideReals ? _uvws64.size() : _uvws32.size();
  const Bool withUvws = !_uvwsReleased && uvws > 0;
  // UVW polygon i belongs to polygon record i: without one each, no order keeps the pairs.
  if (withUvws && uvws != n) return;
  _polygonPages.Stop();
  _uvwPages.Stop();
  const size_t buckets = _shaders.size() + 1;
  const auto bucketOf = [this, buckets](const PolygonRecord& r) {
    return r.shaderIndex >= 0 && static_cast<size_t>(r.shaderIndex) < buckets - 1
               ? static_cast<size_t>(r.shaderIndex)
               : buckets - 1;
  };
  try {
    // Runs of one bucket in file order, then stably by bucket.
    std::vector<ShaderRun> runs;
    std::vector<size_t> bucketOfRun;
    std::vector<size_t> start(buckets + 1, 0);
    Bool ordered = true;
    for (size_t i = 0; i < n;) {
      const size_t b = bucketOf(_polygons[i]);
      size_t j = i + 1;
      while (j < n && bucketOf(_polygons[j]) == b) ++j;
      if (!bucketOfRun.empty() && b < bucketOfRun.back()) ordered = false;
      runs.push_back(ShaderRun{i, j - i});
      bucketOfRun.push_back(b);
      ++start[b + 1];
      i = j;
    }
    if (ordered) return;
    for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::vector<ShaderRun> sorted(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) sorted[start[bucketOfRun[r]]++] = runs[r];
    std::vector<size_t>().swap(bucketOfRun);
    std::vector<ShaderRun>().swap(runs);
    // Both copies are reserved before either starts: a copy cut short by memory would leave the
    // pairs apart.
    std::vector<PolygonRecord> polygons;
    RecordArray<UvwRecordOf<Float32>> uvws32;
    RecordArray<UvwRecordOf<Float64>> uvws64;
    ReserveRecords(polygons, static_cast<Int64>(n), false);
    if (withUvws && _wideReals) ReserveRecords(uvws64, static_cast<Int64>(n), false);
    if (withUvws && !_wideReals) ReserveRecords(uvws32, static_cast<Int64>(n), false);
    CopyRuns(_polygons, polygons, sorted, _polygonPages);
    if (withUvws && _wideReals) CopyRuns(_uvws64, uvws64, sorted, _uvwPages);
    if (withUvws && !_wideReals) CopyRuns(_uvws32, uvws32, sorted, _uvwPages);
  } catch (const std::bad_alloc&) {
    // Nothing was copied yet: the records stay in file order.
  }
}
