// Reading and indexing generated buildings: the reader's throughput against a plain read of the
// same bytes in the same run, and how its cost grows with the file (4x the polygons).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Memory.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "bench_no_arguments.h"
#include "vemro_sample_building.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The bytes of the file through the C library, as fast as a plain read goes.
double PlainRead(const std::string& path, std::vector<char>& buffer) {
  const auto t = Clock::now();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
  std::fclose(f);
  const double s = Seconds(t);
  return got == buffer.size() ? s : -1;
}

// Header, body and the index tables the import builds; *indexing is the tables' share.
double ReaderRead(const std::string& path, size_t* polygons, double* indexing) {
  const auto t = Clock::now();
  scenedoc::BaseFile file;
  if (!file.Open(scenedoc::Filename(path.c_str()), scenedoc::BASEFILE_MODE_READ, 0,
                 scenedoc::BASEFILE_BYTEORDER_LITTLE)) {
    return -1;
  }
  cLoaderSettings settings;
  settings.fileName = scenedoc::Filename(path.c_str());
  cLoader loader(&file, settings);
  if (loader.ReadHeader() != 0 || loader.LoadAll() != 0) return -1;
  const auto ti = Clock::now();
  cMemory tables(&loader);
  if (tables.BuildElementIndex() != 0 || tables.BuildMaterialIndex() != 0 ||
      tables.BuildStoryCounts() != 0 || tables.BuildClassCounts() != 0 || tables.BuildInstances() != 0) {
    return -1;
  }
  *polygons = loader.Polygons().size();
  *indexing = Seconds(ti);
  return Seconds(t);
}

struct Figures {
  double bytes = 0;
  double plain = 0;
  double reader = 0;     // header, body and index tables
  double readerOnly = 0;  // header and body
  double indexing = 0;
  size_t polygons = 0;
};

bool Measure(std::int64_t polygons, const std::string& path, Figures& out) {
  vemro_test::SampleOptions o;
  o.polygons = polygons;
  const vemro_test::Bytes bytes = vemro_test::WriteScene(vemro_test::BuildSampleBuilding(o));
  if (!vemro_test::SaveBytes(path, bytes)) return false;
  std::vector<char> buffer(bytes.size());
  out.bytes = static_cast<double>(bytes.size());
  out.plain = 1e9;
  out.reader = 1e9;
  out.readerOnly = 1e9;
  // Best of five of each, interleaved, so both see the same cache state.
  for (int i = 0; i < 5; ++i) {
    const double p = PlainRead(path, buffer);
    double indexing = 0;
    const double r = ReaderRead(path, &out.polygons, &indexing);
    if (p < 0 || r < 0) return false;
    out.plain = std::min(out.plain, p);
    if (r < out.reader) out.indexing = indexing;
    out.reader = std::min(out.reader, r);
    out.readerOnly = std::min(out.readerOnly, r - indexing);
  }
  std::remove(path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int asked = HandleNoArguments(argc, argv, "bench_reader",
                                      "usage: bench_reader   (no arguments)\n"
                                      "Reads and indexes generated buildings of 1,000,000 and 4,000,000 polygons and\n"
                                      "prints the reader's time against a plain read of the same file.\n");
  if (asked >= 0) return asked;
#if defined(__GLIBC__)
  // A fixed threshold keeps every large array a fresh mapping, as in a first import: otherwise
  // the allocator's moving threshold lets the smaller file's arrays reuse the last run's pages
  // and the smaller file looks cheaper per byte than it is.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  const std::string dir = "/tmp";
  Figures one, four, warm;
  if (!Measure(1000000, dir + "/bench_reader_1m.vemro", one) ||
      !Measure(4000000, dir + "/bench_reader_4m.vemro", four)) {
    std::fprintf(stderr, "bench_reader: could not write or read the generated files\n");
    return 1;
  }
  bool warmMeasured = false;
#if defined(__GLIBC__)
  // The same file with the arrays' pages kept by the allocator between runs, as in a later import
  // of a long-running host: what the reader itself costs beside the system's fresh pages.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  warmMeasured = Measure(1000000, dir + "/bench_reader_1m.vemro", warm);
#endif
  const double mb = 1024.0 * 1024.0;
  const double reader = one.readerOnly;
  std::printf("file: %zu polygons, %.1f MB (fresh memory for every run)\n", one.polygons, one.bytes / mb);
  std::printf("plain read:   %8.1f MB/s (%.3f s)\n", one.bytes / mb / one.plain, one.plain);
  std::printf("reader:       %8.1f MB/s (%.3f s)\n", one.bytes / mb / reader, reader);
  std::printf("reader+index: %8.1f MB/s (%.3f s; index tables %.3f s)\n", one.bytes / mb / one.reader,
              one.reader, one.indexing);
  std::printf("reader / plain read: %.1fx (goal: at most 10x); with index tables %.1fx\n",
              reader / one.plain, one.reader / one.plain);
  std::printf("4x file: %zu polygons, %.1f MB, reader+index %.3f s\n", four.polygons, four.bytes / mb,
              four.reader);
  std::printf("cost ratio 4x / 1x: %.2f (goal: at most 4.5); reader alone %.2f\n",
              four.reader / one.reader, four.readerOnly / one.readerOnly);
  if (warmMeasured) {
    std::printf("memory reused between runs: reader %.3f s = %.1fx the plain read (%.3f s); "
                "with index tables %.1fx\n",
                warm.readerOnly, warm.readerOnly / warm.plain, warm.plain, warm.reader / warm.plain);
  }
  return 0;
}
