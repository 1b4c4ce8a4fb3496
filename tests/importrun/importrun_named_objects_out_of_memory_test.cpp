// An allocation that fails while the polygon objects are built and named: the import either ends as
// the undisturbed one does or fails as out of memory, and prints nothing the undisturbed import
// does not: no object under the host's default name, none under a name the loss cut short. The
// program's operator new (and so the plug-in's) and the document library's hooks fail each
// allocation of the first object's naming in turn, and points spread over the whole step.
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "importrun_allocation_switch.h"
#include "importrun_fixture.h"
#include "memory_testing.h"
#include "sweep_points.h"

namespace importtest {
namespace {

constexpr host::Int32 kPolygonsStatus = 10903;
constexpr host::Int32 kOutOfMemory = 10005;
constexpr host::Int32 kAssignMaterials = 12201;

// The allocations through the document library's hooks, counted while the observer is set.
std::atomic<long> g_hookAllocations{0};
void CountHookAllocation(const void*) { ++g_hookAllocations; }

// One kind of allocation to fail: its n-th from now on (0: none), and those counted since.
struct Kind {
  const char* name;
  void (*fail)(long n);
  long (*counted)();
  void (*stop)();
};
const Kind kKinds[] = {
    {"operator new", [](long n) { allocations::Watch(n); }, [] { return allocations::Counted(); },
     [] { allocations::StopWatching(); }},
    {"hooks",
     [](long n) {
       g_hookAllocations = 0;
       scenedoc::SetMemoryAllocationObserver(&CountHookAllocation);
       scenedoc::SetMemoryFailureCountdown(n);
     },
     [] { return g_hookAllocations.load(); },
     [] {
       scenedoc::SetMemoryFailureCountdown(0);
       scenedoc::SetMemoryAllocationObserver(nullptr);
     }},
};

class NamedObjectsOutOfMemory : public ImportTest {
 protected:
  void SetUp() override {
    // The allocations counted at the step's status and at the next one, and after each console
    // line; the texts are compared as they are and the counts kept in room made beforehand, so
    // that watching allocates nothing.
    statusChanged_ = [this](const host::String& text, host::Int32) {
      if (kind_ == nullptr) return;
      if (stepBegin_ == 0 && text == stepStatus_)
        stepBegin_ = kind_->counted();
      else if (stepBegin_ != 0 && stepEnd_ == 0 && !(text == stepStatus_))
        stepEnd_ = kind_->counted();
    };
    consoleLine_ = [this](const host::String&) {
      if (kind_ != nullptr && lineCounts_.size() < lineCounts_.capacity())
        lineCounts_.push_back({runtime_->Records().console.size() - 1, kind_->counted()});
    };
    ImportTest::SetUp();
    stepStatus_ = host::FromUtf8(PluginString(kPolygonsStatus));
  }

  // The import in a host of its own with the n-th allocation of the kind from the import's start
  // failing (0: none); its result.
  bool ImportFailingAt(const std::string& path, const Kind& kind, long n) {
    runtime_.reset();
    StartHost();
    // Objects without materials: beside their names, the step then allocates little.
    runtime_->User().PresetGadget(kAssignMaterials, host::String("0"));
    stepBegin_ = stepEnd_ = 0;
    lineCounts_.clear();
    lineCounts_.reserve(1000);
    kind_ = &kind;
    kind.fail(n);
    bool result = false;
    try {
      result = Import(path);
    } catch (const std::bad_alloc&) {
    }
    kind.stop();
    kind_ = nullptr;
    return result;
  }

  // The allocations counted after the console line offset lines from the first that begins with
  // text (-1: none).
  long CountAround(const std::string& text, int offset) const {
    const std::vector<std::string> console = Console();
    for (size_t i = 0; i < lineCounts_.size(); ++i) {
      const size_t line = lineCounts_[i].first;
      if (line < console.size() && console[line].rfind(text, 0) == 0) {
        const long at = static_cast<long>(i) + offset;
        return at >= 0 && at < static_cast<long>(lineCounts_.size()) ? lineCounts_[static_cast<size_t>(at)].second : -1;
      }
    }
    return -1;
  }

  // The console lines as shown, timing lines without their figures (a run's time is no line of
  // its own). A line whose record the host could not copy for want of memory is shown whole on
  // its output all the same: it is no line of the run's.
  std::vector<std::string> Shown() const {
    std::vector<std::string> lines;
    for (const host::String& line : runtime_->Records().console) {
      if (line.Failed()) continue;
      std::string text = Utf8(line);
      if (text.find(" Time: ") != std::string::npos) text.erase(text.find_last_of("0123456789") + 1 - 5);
      lines.push_back(text);
    }
    return lines;
  }

  host::String stepStatus_;
  const Kind* kind_ = nullptr;
  std::vector<std::pair<size_t, long>> lineCounts_;  // console line, allocations counted after it
  long stepBegin_ = 0;
  long stepEnd_ = 0;
};

// A few boxes, each its own object named after its layer and material, a lamp and cameras.
TEST_F(NamedObjectsOutOfMemory, AFailedAllocationWhileObjectsAreNamedPrintsNoOtherLine) {
  vemro_test::SampleOptions options;
  options.polygons = 1;
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(vemro_test::BuildSampleBuilding(options)));
  const std::vector<std::string> outOfMemory = FailureMessages(kOutOfMemory);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // The first import stores the settings the later ones read.
    ASSERT_TRUE(ImportFailingAt(path, kind, 0));
    ASSERT_TRUE(ImportFailingAt(path, kind, 0));
    const std::vector<std::string> undisturbed = Shown();
    ASSERT_GT(stepBegin_, 0) << "the step's status was not shown";
    ASSERT_GT(stepEnd_, stepBegin_) << "the step's end was not seen";
    // Every allocation from the line ahead of the first object's name to the line after the
    // object's filling, its name set then; and points spread over the whole step.
    const long first = CountAround("Polygon Name:", -1), last = CountAround("Polygon datas:", 1);
    ASSERT_GT(first, stepBegin_);
    ASSERT_GT(last, first);
    std::vector<long> points;
    for (long n = first + 1; n <= last; ++n) points.push_back(n);
    for (const long n : vemrotest::SweepPoints(stepBegin_ + 1, stepEnd_, 60, 15)) points.push_back(n);
    // Each line with how often the undisturbed import prints it: one printed once more is added.
    std::map<std::string, int> before;
    for (const std::string& line : undisturbed) ++before[line];
    for (const long n : points) {
      SCOPED_TRACE(n);
      if (ImportFailingAt(path, kind, n)) {
        EXPECT_EQ(Shown(), undisturbed) << "an import that succeeded printed other lines";
        continue;
      }
      EXPECT_EQ(MessageTexts(), outOfMemory);
      std::map<std::string, int> printed;
      std::string all;
      for (const std::string& line : Shown()) all += line + "\n";
      for (const std::string& line : Shown())
        if (++printed[line] > before[line])
          ADD_FAILURE() << "a line the undisturbed import does not print: \"" << line << "\"\n" << all;
    }
  }
}

}  // namespace
}  // namespace importtest
