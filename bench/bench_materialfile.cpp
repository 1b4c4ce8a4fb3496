// The material-file export at scale: 2,000 material records of 50 parameters each (channel values,
// enums, vectors and a few shaders per record) converted and written. Prints records per second
// and the share of the run spent building the mapping database, which every call builds anew.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "VEMRO_import_c4d_RecordsMaterial.h"
#include "VEMRO_scenedoc_Exports.h"
#include "bench_no_arguments.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 2000;
// Must be at least the 12 entries MakeRecords adds by hand: the fill loop only tops a list up,
// while paramCount is set to this number whatever the list's length.
constexpr int kParams = 50;

// N is deduced from the array, so the copy stops at N - 1 bytes and the zero fill leaves a
// terminator: with a field of 4, "CHCOL" becomes "CHC".
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Owns everything the export reads. Each record's params points into the list of the same index,
// so a copy of a Bench would still point into the original's lists.
struct Bench {
  std::vector<MaterialRecord> records;
  std::vector<std::vector<MaterialParamRecord>> params;
  std::vector<std::vector<MaterialParamItem>> items;
};

void Add(std::vector<MaterialParamRecord>& list, const char* group, const char* name, int number, int kind,
         double value, const char* text) {
  MaterialParamRecord& p = list.emplace_back();
  // Fields that are not set below reach the export as zero.
  std::memset(&p, 0, sizeof p);
  Put(p.group, group);
  Put(p.parameter, name);
  Put(p.part, "C4D");
  Put(p.idName, std::string("C4D_") + group + "_" + name);
  Put(p.name, std::string("C4D_") + group + "_" + name);
  p.number = number;
  p.valid = 1;
  p.kind = kind;
  p.value = value;
  Put(p.text, text);
}

Bench MakeRecords() {
  Bench b;
  b.records.resize(kRecords);
  b.params.resize(kRecords);
  b.items.resize(kRecords);
  const char* channels[] = {"CHCOL", "CHLUM", "CHTRA", "CHENV", "CHFOG", "CHBUM", "CHALP", "CHGLO", "CHDIS"};
  for (int r = 0; r < kRecords; ++r) {
    std::vector<MaterialParamRecord>& list = b.params[r];
    list.reserve(kParams);
    Add(list, "VER", "MAIN", 0, 1, 1, "");
    Add(list, "VER", "SUB", 0, 1, 9, "");
    // The texts of kind 2 chain the entries by number: "1" here matches the ShLayer entry numbered
    // 1, whose "2,3" matches the ShNoise entries; RLS 4 and RefLayer 5 hang together the same way.
    Add(list, "CHCOL", "TEXTURE", 0, 2, 0, "1");
    Add(list, "ShLayer", "SHADERS", 1, 2, 0, "2,3");
    Add(list, "ShNoise", "SEED", 2, 1, r, "");
    Add(list, "ShNoise", "BLENDMODE", 2, 2, 0, "Multiply");
    Add(list, "ShNoise", "OCTAVES", 3, 1, 3, "");
    Add(list, "CHRFL", "RLS", 0, 2, 0, "4");
    Add(list, "RLS", "REFLAYER", 4, 2, 0, "5");
    Add(list, "RefLayer", "AMOUNT", 5, 1, 0.5, "");
    Add(list, "CHTRA", "TRAREFPRE", 0, 2, 0, "Beer");
    Add(list, "CHCOL", "MIXMODE", 0, 2, 0, "Multiply");
    // Fills entries 12 to 49. Entry 12, for example, gets channels[3], "CHENV", with BRIGHTNESS
    // and the value 5/7.
    while (static_cast<int>(list.size()) < kParams) {
      const int i = static_cast<int>(list.size());
      Add(list, channels[i % 9], i % 2 ? "STATE" : "BRIGHTNESS", 0, 1, (i % 7) / 7.0, "");
    }
    MaterialRecord& rec = b.records[r];
    std::memset(&rec, 0, sizeof rec);
    Put(rec.name, "Material " + std::to_string(r));
    rec.paramCount = kParams;
    rec.validParamCount = kParams;
    // Taken once the list is full, as growth past its capacity would move the entries. Returning
    // the Bench keeps the address, since moving a vector hands over its buffer.
    rec.params = list.data();
  }
  return b;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int asked = HandleNoArguments(argc, argv, "bench_materialfile",
                                      "usage: bench_materialfile   (no arguments)\n"
                                      "Converts and writes 2,000 material records of 50 parameters and prints the\n"
                                      "time it takes.\n");
  if (asked >= 0) return asked;
  const Bench bench = MakeRecords();
  // The process id keeps two runs at the same time from writing one file.
  const std::string path = "/tmp/vemro_bench_materialfile_" + std::to_string(getpid()) + ".c4d";

  // The database alone, as every call builds it.
  constexpr int kDatabaseRuns = 20;
  const Clock::time_point d0 = Clock::now();
  // Each pass also destroys its database, so the mean covers building and freeing.
  for (int i = 0; i < kDatabaseRuns; ++i) scenedoc::MappingDatabase database(1.0);
  const double database = Seconds(d0, Clock::now()) / kDatabaseRuns;

  constexpr int kRuns = 3;
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    const Clock::time_point t0 = Clock::now();
    const int result =
        CreateScenedocMaterialFile(path.c_str(), "", bench.records.data(), kRecords, 1.0, 1.0, 3);
    const double seconds = Seconds(t0, Clock::now());
    if (result != 1) {
      std::fprintf(stderr, "export failed\n");
      return 1;
    }
    // Other load only adds time, so the least run is the closest to the export's own cost.
    best = std::min(best, seconds);
  }
  FILE* file = std::fopen(path.c_str(), "rb");
  long size = 0;
  if (file) {
    std::fseek(file, 0, SEEK_END);
    size = std::ftell(file);
    std::fclose(file);
  }
  std::remove(path.c_str());
  std::printf("records: %d x %d parameters, file %.1f KB\n", kRecords, kParams, size / 1024.0);
  std::printf("export (best of %d): %.3f s, %.0f records/s\n", kRuns, best, kRecords / best);
  // Sets the mean database time against the fastest export: 0.01 s beside 0.5 s prints 2.0%.
  std::printf("mapping database build: %.4f s per call, %.1f%% of the export\n", database, 100.0 * database / best);
  return 0;
}
