// The weld of one object's points alone, as the import runs it on the grid of elements (one
// object of 50 bands of 10 rows of 1000 quads, points shared and numbered in the order the
// quads first use them) and on points that crowd each other: the exact weld (points all distinct,
// welded by sorting), and the weld at the default tolerance 0.01 (no point near another on the
// grid; on the crowded points every point is searched). CPU milliseconds of each, median and least
// of the runs; the arrays are copied back before each run, outside the time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench_no_arguments.h"
#include "host_mesh_ops.h"

namespace {

using host::MeshPoly;
using host::Vector;

// CPU time of this thread (where the system tells it; elsewhere the wall clock's): time the
// machine's other work takes from the core is not the weld's.
double Milliseconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
#else
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

struct Mesh {
  std::vector<Vector> points;
  std::vector<MeshPoly> polygons;
};

// bands of `rows` rows of `columns` quads, 0.5 apart, bands one row apart (as one shader's
// elements of the grid): each point numbered when a quad first names it.
Mesh GridOfElements(int bands, int rows, int columns) {
  Mesh m;
  std::vector<int> number;
  for (int b = 0; b < bands; ++b) {
    const int y0 = b * 2 * rows;
    number.assign(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns + 1), -1);
    const auto at = [&](int r, int c) {
      int& n = number[static_cast<size_t>(r) * static_cast<size_t>(columns + 1) + static_cast<size_t>(c)];
      if (n < 0) {
        n = static_cast<int>(m.points.size());
        m.points.emplace_back(c * 0.5, (y0 + r) * 0.5, 0.0);
      }
      return n;
    };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) m.polygons.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)});
  }
  return m;
}

// Quads with a point of their own at every corner, each moved a little in a pattern (a few
// thousandths): nearly every point lies within a cell or two of another, some within the tolerance.
Mesh Crowded(int side) {
  Mesh m;
  unsigned state = 11;
  const auto jitter = [&state]() {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) % 25) * 0.001;
  };
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      const int f = static_cast<int>(m.points.size());
      const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (const auto& k : corner)
        m.points.emplace_back((c + k[0]) * 0.05 + jitter(), (r + k[1]) * 0.05 + jitter(), jitter());
      m.polygons.push_back({f, f + 1, f + 2, f + 3});
    }
  return m;
}

void Measure(const char* what, const Mesh& m, double tolerance, int runs) {
  std::vector<double> ms;
  int kept = 0;
  for (int run = 0; run < runs; ++run) {
    Mesh w = m;
    const double t = Milliseconds();
    kept = host::WeldPoints(w.points.data(), static_cast<int>(w.points.size()), w.polygons.data(),
                            static_cast<int>(w.polygons.size()), tolerance, true, true);
    ms.push_back(Milliseconds() - t);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-40s tolerance %-5g %8zu points -> %8d: median %7.2f ms, least %7.2f ms\n", what, tolerance,
              m.points.size(), kept, ms[ms.size() / 2], ms[0]);
}

}  // namespace

int main(int argc, char** argv) {
  const bool help = argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"));
  if (help || argc > 2 || (argc == 2 && std::atoi(argv[1]) < 1)) {
    if (!help) TellRefusedWord("bench_weld", argv[argc > 2 && std::atoi(argv[1]) >= 1 ? 2 : 1]);
    std::fprintf(help ? stdout : stderr, "usage: bench_weld [RUNS]   (runs per weld, default 15)\n");
    return help ? 0 : 2;
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  const Mesh grid = GridOfElements(50, 10, 1000);
  const Mesh crowded = Crowded(400);
  const auto table = [&]() {
    Measure("grid of elements, one shader", grid, 0.0, runs);
    Measure("grid of elements, one shader", grid, 0.01, runs);
    Measure("crowded corners", crowded, 0.01, runs);
  };
  std::printf("allocator defaults: fresh pages every run\n");
  table();
#if defined(__GLIBC__)
  // Everything from the heap, and freed memory stays there for the next run: the weld's own work
  // without the page faults.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  std::printf("heap kept between runs\n");
  table();
#endif
  return 0;
}
