// One run of the export: the checks before conversion, record order and skipped records, and what
// is left on disk when a run fails.
#include "materialfile_fixture.h"

#include <algorithm>
#include <functional>

#include "c4d_unitscale.h"
#include "memory_testing.h"
#include "sweep_points.h"

namespace mftest {
namespace {

TEST_F(MaterialFileTest, RefusedRunsLeaveNoFile) {
  const RecordSet records({{"A", {Num("CHCOL", "BRIGHTNESS", 0.5)}}});
  const struct {
    const MaterialRecord* records;
    Float64 scale;
  } cases[] = {{nullptr, 1.0}, {records.data(), 0.0}, {records.data(), 5e-7}, {records.data(), -5e-7}};
  for (const auto& c : cases) {
    EXPECT_EQ(CreateScenedocMaterialFile(path_.c_str(), "", c.records, 1, c.scale, 1.0, 3), 0) << c.scale;
    EXPECT_FALSE(FileExists(path_)) << c.scale;
  }
}

TEST_F(MaterialFileTest, NegativeLengthScaleAndEmptyRecordListsAreAccepted) {
  const RecordSet records({{"A", {Num("CHCOL", "BRIGHTNESS", 0.5)}}});
  EXPECT_EQ(CreateScenedocMaterialFile(path_.c_str(), "", records.data(), 1, -1.0, 1.0, 3), 1);
  for (Int32 count : {0, -4}) {
    std::remove(path_.c_str());
    EXPECT_EQ(CreateScenedocMaterialFile(path_.c_str(), "", records.data(), count, 1.0, 1.0, 3), 1);
    DocPtr doc(LoadDocument(Filename(path_.c_str()), 3));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(MaterialNames(doc.get()).empty());
  }
}

TEST_F(MaterialFileTest, UnwritableTargetGivesZero) {
  const RecordSet records({{"A", {Num("CHCOL", "BRIGHTNESS", 0.5)}}});
  const std::string missing = dir_ + "/no/such/folder/m.c4d";
  EXPECT_EQ(CreateScenedocMaterialFile(missing.c_str(), "", records.data(), 1, 1.0, 1.0, 3), 0);
  EXPECT_FALSE(FileExists(missing));
}

TEST_F(MaterialFileTest, MaterialsFollowRecordOrderAndSkipRecordsWithoutValidParameters) {
  TestMaterial skipped{"B", {Num("CHCOL", "BRIGHTNESS", 0.5)}, 0};
  DocPtr doc = Convert({{"A", {Num("CHCOL", "BRIGHTNESS", 0.5)}},
                        skipped,
                        {"C", {Num("CHCOL", "BRIGHTNESS", 0.5), Num("CHGRA", "STATE", 1)}}});
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(MaterialNames(doc.get()), (std::vector<std::string>{"0", "2", "2_grass"}));
  EXPECT_EQ(MaterialAt(doc.get(), 2)->GetType(), 1028461);
}

TEST_F(MaterialFileTest, DocumentCarriesTheCallersUnitScale) {
  const RecordSet records({{"A", {Num("CHCOL", "BRIGHTNESS", 0.5)}}});
  ASSERT_EQ(CreateScenedocMaterialFile(path_.c_str(), "", records.data(), 1, 1.0, 2.54, 5), 1);
  DocPtr doc(LoadDocument(Filename(path_.c_str()), 3));
  ASSERT_NE(doc, nullptr);
  GeData value;
  ASSERT_TRUE(doc->GetParameter(ParameterPath(2117), value, 0));
  const auto* scale = static_cast<const UnitScaleData*>(value.GetValuePointer(CUSTOMDATATYPE_UNITSCALE));
  ASSERT_NE(scale, nullptr);
  Float factor = 0;
  Int32 unit = 0;
  scale->Get(factor, unit);
  EXPECT_DOUBLE_EQ(factor, 2.54);
  EXPECT_EQ(unit, 5);
}

// The balance of blocks a run leaves when it succeeds: what it keeps for later runs, if anything.
Int SteadyBalance(const std::function<Int32()>& run) {
  SetMemoryBlockCounting(true);
  EXPECT_EQ(run(), 1);
  const Int balance = GetMemoryBlockBalance();
  SetMemoryBlockCounting(false);
  return balance;
}

const RecordSet& OneMaterial() {
  static const RecordSet records({{"A", {Num("VER", "MAIN", 1), Num("VER", "SUB", 9), Num("CHCOL", "BRIGHTNESS", 0.5),
                                         Text("CHCOL", "MIXMODE", "Multiply")}}});
  return records;
}

// The run with its n-th allocation failing: false when it made fewer (and then succeeded); else
// the out-of-memory answer (not the refusal 0, which lets the caller take other materials), no
// file and no leak are expected.
bool FailedRunGivesOutOfMemoryWithoutLeaks(const std::function<Int32()>& run, const std::string& path, long n,
                                           Int steadyBalance) {
  SetMemoryBlockCounting(true);
  SetMemoryFailureCountdown(n);
  const Int32 result = run();
  const Bool failed = GetMemoryFailureCountdown() == 0;
  SetMemoryFailureCountdown(0);
  const Int balance = GetMemoryBlockBalance();
  SetMemoryBlockCounting(false);
  if (!failed) {
    EXPECT_EQ(result, 1) << n;
    return false;
  }
  EXPECT_EQ(result, VEMRO_SCENEDOC_OUT_OF_MEMORY) << n;
  EXPECT_FALSE(FileExists(path)) << n;
  EXPECT_EQ(balance, steadyBalance < 0 ? balance : 0) << n;
  std::remove(path.c_str());
  return true;
}

// A folder for the run's textures: its name is the run's too, and an empty one allocates nothing.
std::string TextureFolder(const std::string& dir) { return dir + "/tex"; }

// Undisturbed runs in turn, each leaving no file: what each answered and the site of each of its
// allocations, numbered alike in all of them. How many allocations a run makes is what a
// countdown too long to end has taken off; as many sites are noted.
struct RecordedRuns {
  std::vector<Int32> results;
  std::vector<std::vector<int>> sites;
};

RecordedRuns RecordRuns(const std::vector<std::function<Int32()>>& runs, const std::string& path) {
  constexpr Int kUnreached = 100000000;
  RecordedRuns recorded;
  std::vector<Int> ends;
  vemrotest::sites::Start();
  SetMemoryAllocationObserver(vemrotest::sites::Note);
  SetMemoryFailureCountdown(kUnreached);
  for (const std::function<Int32()>& run : runs) {
    recorded.results.push_back(run());
    ends.push_back(kUnreached - GetMemoryFailureCountdown());
    std::remove(path.c_str());
  }
  SetMemoryFailureCountdown(0);
  SetMemoryAllocationObserver(nullptr);
  const std::vector<int> sites = vemrotest::sites::Finish();
  EXPECT_EQ(static_cast<Int>(sites.size()), ends.back());
  Int begin = 0;
  for (const Int end : ends) {
    recorded.sites.emplace_back(sites.begin() + std::min<Int>(begin, sites.size()),
                                sites.begin() + std::min<Int>(end, sites.size()));
    begin = end;
  }
  return recorded;
}

TEST_F(MaterialFileTest, EveryFailedAllocationGivesOutOfMemoryWithoutLeaks) {
  const RecordSet& records = OneMaterial();
  const std::string textures = TextureFolder(dir_);
  const auto run = [&] { return Run(records, 1.0, textures); };
  const Int steadyBalance = SteadyBalance(run);
  std::remove(path_.c_str());
  const RecordedRuns recorded = RecordRuns({run}, path_);
  const std::vector<int>& sites = recorded.sites[0];
  const Int total = static_cast<Int>(sites.size());
  ASSERT_EQ(recorded.results[0], 1);
  ASSERT_GT(total, 1000);
  Int failures = 0;
  // The run makes tens of thousands: points spread over all of them touch every phase (database,
  // conversion, writing) and the first of each site every place that allocates, and keep the
  // test fast; VEMRO_EVERY_POINT=1 tries every one. One past the last lets the run succeed.
  std::vector<long> points = vemrotest::SweepPoints(1, static_cast<long>(total), 200, 60, sites);
  points.push_back(static_cast<long>(total) + 1);
  for (const long n : points) {
    if (!FailedRunGivesOutOfMemoryWithoutLeaks(run, path_, n, steadyBalance)) break;
    ++failures;
  }
  EXPECT_GT(failures, 10);
}

// The run's first allocations make its names and its document with the document's lists: each
// of them failing in turn fails the run, and whatever it made is freed (a document without its
// material list would leave the run's materials to no one).
TEST_F(MaterialFileTest, EveryFailedAllocationOfTheRunsStartGivesOutOfMemoryWithoutLeaks) {
  const RecordSet& records = OneMaterial();
  for (const std::string& textures : {std::string(), TextureFolder(dir_)}) {
    SCOPED_TRACE(textures);
    const auto run = [&] { return Run(records, 1.0, textures); };
    const Int steadyBalance = SteadyBalance(run);
    std::remove(path_.c_str());
    // The texture folder's name and the job's copy of it add three.
    const long start = textures.empty() ? 24 : 27;
    for (long n = 1; n <= start && !HasFailure(); ++n)
      EXPECT_TRUE(FailedRunGivesOutOfMemoryWithoutLeaks(run, path_, n, steadyBalance)) << n;
  }
}

// The allocations (numbered from 1) that the run more makes beyond those of the run fewer, which
// makes the rest of them in the same order, by their sites.
std::vector<long> AddedAllocations(const std::vector<int>& fewer, const std::vector<int>& more) {
  std::vector<long> added;
  std::size_t f = 0;
  for (std::size_t m = 0; m < more.size(); ++m) {
    if (f < fewer.size() && more[m] == fewer[f]) ++f;
    else added.push_back(static_cast<long>(m) + 1);
  }
  return added;
}

// A texture folder adds the allocations of its name and of the job's copy of it (and of the
// conversion's): a failed one cut the name short or left it empty, and the materials would name
// their textures without it. Each of them failing fails the run as out of memory, with no file.
TEST_F(MaterialFileTest, EachAllocationTheTextureFolderAddsFailingGivesOutOfMemory) {
  const RecordSet& records = OneMaterial();
  const std::string textures = TextureFolder(dir_);
  const auto run = [&] { return Run(records, 1.0, textures); };
  const Int steadyBalance = SteadyBalance(run);
  std::remove(path_.c_str());
  const RecordedRuns recorded = RecordRuns({[&] { return Run(records); }, run}, path_);
  ASSERT_EQ(recorded.results, (std::vector<Int32>{1, 1}));
  const std::vector<long> added = AddedAllocations(recorded.sites[0], recorded.sites[1]);
  // The name's two (its text and the file name's copy of it) and the job's copy at least.
  ASSERT_GE(added.size(), 3u);
  for (const long n : added) EXPECT_TRUE(FailedRunGivesOutOfMemoryWithoutLeaks(run, path_, n, steadyBalance)) << n;
}

}  // namespace
}  // namespace mftest
