// The polygon records and their UVW polygons in shader order: cLoader::ShaderRuns,
// CopyPolygonsByShader and GroupPolygonsByShader.
#include <algorithm>
#include <new>
#include <vector>

#include "VEMRO_import_c4d_Loader.h"

using namespace scenedoc;

namespace {

// The runs in the order of their places: stably by bucket.
std::vector<cRecordRun> RunsByPlace(const std::vector<cRecordRun>& runs, size_t buckets) {
  std::vector<size_t> start(buckets + 1, 0);
  for (const cRecordRun& run : runs) ++start[run.bucket + 1];
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  std::vector<cRecordRun> placed(runs.size());
  for (const cRecordRun& run : runs) placed[start[run.bucket]++] = run;
  return placed;
}

// Copies the runs, in the order given, from src into dst (reserved empty), giving back each large
// page of src once every record on it has been copied. The room ahead of the copy is made
// present in stretches (PresentAhead), a step of records at a time.
template <typename Array>
void CopyRuns(Array& src, Array& dst, const std::vector<cRecordRun>& runs, cRecordPages& pages) {
  constexpr size_t kStep = 65536;
  pages.Start(src.data(), src.size(), sizeof(src[0]));
  PresentRoom room;
  for (const cRecordRun& run : runs) {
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

Bool cLoader::ShaderRuns(std::vector<cRecordRun>& runs) const {
  runs.clear();
  const size_t n = _polygons.size();
  if (n * sizeof(PolygonRecord) < 2 * static_cast<size_t>(LARGE_PAGE_BYTES)) return false;
  const size_t buckets = _shaders.size() + 1;
  const auto bucketOf = [buckets](const PolygonRecord& r) {
    return r.shaderIndex >= 0 && static_cast<size_t>(r.shaderIndex) < buckets - 1
               ? static_cast<size_t>(r.shaderIndex)
               : buckets - 1;
  };
  // Records per bucket, then where each bucket's go.
  std::vector<size_t> start(buckets + 1, 0);
  Bool ordered = true;
  for (size_t i = 0; i < n;) {
    const size_t b = bucketOf(_polygons[i]);
    size_t j = i + 1;
    while (j < n && bucketOf(_polygons[j]) == b) ++j;
    if (!runs.empty() && b < runs.back().bucket) ordered = false;
    runs.push_back(cRecordRun{i, 0, static_cast<UInt32>(j - i), static_cast<UInt32>(b)});
    start[b + 1] += j - i;
    i = j;
  }
  if (ordered) {
    std::vector<cRecordRun>().swap(runs);
    return false;
  }
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  for (cRecordRun& run : runs) {
    run.to = start[run.bucket];
    start[run.bucket] += run.count;
  }
  return true;
}

Bool cLoader::CopyPolygonsByShader(const std::vector<cRecordRun>& runs) {
  _polygonPages.Stop();
  try {
    const std::vector<cRecordRun> placed = RunsByPlace(runs, _shaders.size() + 1);
    std::vector<PolygonRecord> polygons;
    ReserveRecords(polygons, static_cast<Int64>(_polygons.size()), false);
    CopyRuns(_polygons, polygons, placed, _polygonPages);
  } catch (const std::bad_alloc&) {
    // Nothing was copied yet: the records stay in file order.
    return false;
  }
  return true;
}

void cLoader::GroupPolygonsByShader() {
  if (_orderSettled) return;
  const size_t n = _polygons.size();
  const size_t uvws = _wideReals ? _uvws64.size() : _uvws32.size();
  const Bool withUvws = !_uvwsReleased && uvws > 0;
  // UVW polygon i belongs to polygon record i: without one each, no order keeps the pairs.
  if (withUvws && uvws != n) return;
  _polygonPages.Stop();
  _uvwPages.Stop();
  try {
    std::vector<cRecordRun> runs;
    if (!ShaderRuns(runs)) return;
    std::vector<cRecordRun> placed = RunsByPlace(runs, _shaders.size() + 1);
    std::vector<cRecordRun>().swap(runs);
    // Both copies are reserved before either starts: a copy cut short by memory would leave the
    // pairs apart.
    std::vector<PolygonRecord> polygons;
    RecordArray<UvwRecordOf<Float32>> uvws32;
    RecordArray<UvwRecordOf<Float64>> uvws64;
    ReserveRecords(polygons, static_cast<Int64>(n), false);
    if (withUvws && _wideReals) ReserveRecords(uvws64, static_cast<Int64>(n), false);
    if (withUvws && !_wideReals) ReserveRecords(uvws32, static_cast<Int64>(n), false);
    CopyRuns(_polygons, polygons, placed, _polygonPages);
    if (withUvws && _wideReals) CopyRuns(_uvws64, uvws64, placed, _uvwPages);
    if (withUvws && !_wideReals) CopyRuns(_uvws32, uvws32, placed, _uvwPages);
  } catch (const std::bad_alloc&) {
    // Nothing was copied yet: the records stay in file order.
  }
}
