// Writing and reading a document that holds one large polygon object with a UVW and a normal
// tag: MB/s of the write and of the read against a plain copy of the same bytes, at 1x, 2x and 4x
// the polygons to show the cost grows linearly. Twice: first with the allocator's defaults, where
// every run maps fresh pages for the written file and the read arrays (the page faults of this
// machine then set the pace), then with a heap that keeps freed memory, as a program that loads and
// saves repeatedly has it, so the figures show the library's own cost.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

#include "bench_no_arguments.h"
#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_filename.h"
#include "c4d_memoryfile.h"
#include "c4d_pointobject.h"

namespace {

using namespace scenedoc;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A grid of side x side quads with a UVW per corner and a stored normal per corner.
BaseDocument* MakeDocument(Int32 side) {
  BaseDocument* doc = NewSceneDocument();
  const Int32 row = side + 1;
  PolygonObject* mesh = PolygonObject::Alloc(row * row, side * side);
  if (!doc || !mesh) return nullptr;
  Vector* p = mesh->GetPoints();
  for (Int32 i = 0; i < row * row; ++i) p[i] = Vector(i % row, i / row, (i * 7) % 13);
  CPolygon* q = mesh->GetPolygons();
  UVWTag* uvw = mesh->AddUVWTag();
  auto* normals = dynamic_cast<NormalTag*>(mesh->MakeTag(TAG_NORMAL));
  if (!uvw || !normals || !normals->Resize(side * side)) return nullptr;
  const Float64 step = 1.0 / side;
  for (Int32 y = 0; y < side; ++y) {
    for (Int32 x = 0; x < side; ++x) {
      const Int32 i = y * side + x;
      const Int32 a = y * row + x;
      q[i] = CPolygon(a, a + 1, a + row + 1, a + row);
      const Float64 u = x * step, v = y * step;
      uvw->Set(i, CornerVectors(Vector(u, v, 0), Vector(u + step, v, 0), Vector(u + step, v + step, 0),
                                Vector(u, v + step, 0)));
      const Vector n(0.0, 0.6, 0.8);
      NormalTag::Set(normals->GetDataW(), i, CornerVectors(n, n, n, n));
    }
  }
  doc->InsertObject(mesh, nullptr, nullptr);
  return doc;
}

struct Figures {
  Int64 bytes = 0;
  double write = 0;
  double read = 0;
  double copy = 0;
  double warmCopy = 0;
};

// Called through a volatile pointer so the copy cannot be left out.
void* (*volatile g_copy)(void*, const void*, size_t) = &std::memcpy;

bool Measure(Int32 side, int runs, Figures& out) {
  BaseDocument* doc = MakeDocument(side);
  if (!doc) return false;
  out = Figures();
  out.write = out.read = out.copy = out.warmCopy = 1e30;
  for (int run = 0; run < runs; ++run) {
    MemoryFile memory;
    Filename name;
    name.SetMemoryWriteMode(&memory);
    auto t = Clock::now();
    if (!WriteSceneFile(doc, name)) return false;
    out.write = std::min(out.write, Seconds(t));
    void* bytes = nullptr;
    Int64 size = 0;
    if (!memory.Join(bytes, size) || !bytes) return false;
    out.bytes = size;

    // The copy goes into fresh memory, as the write's memory file and the read's arrays do.
    t = Clock::now();
    void* target = std::malloc(static_cast<size_t>(size));
    if (!target) return false;
    g_copy(target, bytes, static_cast<size_t>(size));
    out.copy = std::min(out.copy, Seconds(t));
    // Again into the same, now mapped, memory: the copy without the cost of fresh pages.
    t = Clock::now();
    g_copy(target, bytes, static_cast<size_t>(size));
    out.warmCopy = std::min(out.warmCopy, Seconds(t));
    std::free(target);

    Filename source;
    source.SetMemoryReadMode(bytes, size);
    t = Clock::now();
    BaseDocument* back = LoadDocument(source, SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS);
    out.read = std::min(out.read, Seconds(t));
    if (!back || PolygonObject::GetPolygonCountOf(dynamic_cast<BaseObject*>(back->GetFirstObject())) != side * side)
      return false;
    FreeSceneDocument(back);
  }
  FreeSceneDocument(doc);
  return true;
}

double MBps(Int64 bytes, double seconds) { return double(bytes) / 1e6 / seconds; }

void Table(int runs) {
  // x: the copy into fresh memory; warm: the copy into memory already mapped.
  std::printf("%10s %8s %10s %10s %10s %10s %8s %8s %8s %8s\n", "polygons", "MB", "write MB/s", "read MB/s",
              "copy MB/s", "warm MB/s", "write/x", "read/x", "w/warm", "r/warm");
  Figures base;
  for (Int32 factor : {1, 2, 4}) {
    const Int32 side = factor == 1 ? 1000 : (factor == 2 ? 1414 : 2000);
    Figures f;
    if (!Measure(side, runs, f)) {
      std::printf("failed at %d polygons\n", side * side);
      std::exit(1);
    }
    std::printf("%10d %8.1f %10.0f %10.0f %10.0f %10.0f %8.1f %8.1f %8.1f %8.1f\n", side * side, f.bytes / 1e6,
                MBps(f.bytes, f.write), MBps(f.bytes, f.read), MBps(f.bytes, f.copy), MBps(f.bytes, f.warmCopy),
                f.write / f.copy, f.read / f.copy, f.write / f.warmCopy, f.read / f.warmCopy);
    if (factor == 1) {
      base = f;
    } else {
      std::printf("%10s cost x%.2f for x%.2f the bytes (write x%.2f, read x%.2f)\n", "",
                  (f.write + f.read) / (base.write + base.read), double(f.bytes) / base.bytes, f.write / base.write,
                  f.read / base.read);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool help = argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"));
  if (help || argc > 2 || (argc == 2 && std::atoi(argv[1]) < 1)) {
    if (!help) TellRefusedWord("bench_geometry", argv[argc > 2 && std::atoi(argv[1]) >= 1 ? 2 : 1]);
    std::fprintf(help ? stdout : stderr, "usage: bench_geometry [RUNS]   (runs per size, default 3)\n");
    return help ? 0 : 2;
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  std::printf("allocator defaults: fresh pages every run\n");
  Table(runs);
  // Everything from the heap, and freed memory stays there for the next run.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  std::printf("heap kept between runs\n");
  Table(runs);
  return 0;
}
