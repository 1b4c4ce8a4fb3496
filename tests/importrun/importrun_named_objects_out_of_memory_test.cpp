// An allocation that fails while the polygon objects are built, named and given their materials:
// the import either ends as the undisturbed one does or fails as out of memory, and prints nothing
// the undisturbed import does not: no object under the host's default name, none under a name the
// loss cut short, no material made in place of the library's one the loss kept from being taken.
// The program's operator new (and so the plug-in's) and the document library's hooks fail each
// allocation (or a spread of them) of a window the undisturbed import's console marks, and points
// spread over the whole step.
#include <atomic>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "alloc_sites.h"
#include "importrun_allocation_switch.h"
#include "importrun_fixture.h"
#include "memory_testing.h"
#include "sweep_points.h"

namespace importtest {
namespace {

constexpr host::Int32 kPolygonsStatus = 10903;
constexpr host::Int32 kOutOfMemory = 10005;
constexpr host::Int32 kAssignMaterials = 12201;

// The allocations through the document library's hooks, counted while the observer is set, and
// noted where sites are recorded (operator new notes its own).
std::atomic<long> g_hookAllocations{0};
void CountHookAllocation(const void* caller) {
  ++g_hookAllocations;
  vemrotest::sites::Note(caller);
}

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
      else if (stepBegin_ != 0 && stepEnd_ == 0 && !(text == stepStatus_)) {
        stepEnd_ = kind_->counted();
        stepEndLine_ = runtime_->Records().console.size();
      }
    };
    consoleLine_ = [this](const host::String&) {
      if (kind_ != nullptr && lineCounts_.size() < lineCounts_.capacity())
        lineCounts_.push_back({runtime_->Records().console.size() - 1, kind_->counted()});
    };
    ImportTest::SetUp();
    stepStatus_ = host::FromUtf8(PluginString(kPolygonsStatus));
  }

  // The import in a host of its own with the n-th allocation of the kind from the import's start
  // failing (0: none); its result. With sites given, the site of each allocation of the kind.
  bool ImportFailingAt(const std::string& path, const Kind& kind, long n, std::vector<int>* sites = nullptr) {
    runtime_.reset();
    StartHost();
    if (!materials_) runtime_->User().PresetGadget(kAssignMaterials, host::String("0"));
    stepBegin_ = stepEnd_ = 0;
    stepEndLine_ = 0;
    lineCounts_.clear();
    lineCounts_.reserve(1000);
    kind_ = &kind;
    // A site is the hook's or operator new's caller and its caller: a copy's many allocations
    // then make a few dozen sites, not hundreds.
    if (sites != nullptr) vemrotest::sites::Start(2);
    kind.fail(n);
    bool result = false;
    try {
      result = Import(path);
    } catch (const std::bad_alloc&) {
    }
    kind.stop();
    if (sites != nullptr) *sites = vemrotest::sites::Finish();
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

  // The allocations of a window of the undisturbed import, from after the console line offset
  // lines from the first that begins with a marker (none: from the step's status) to the same at
  // the other marker.
  struct Window {
    const char* from;
    int fromOffset;
    const char* to;
    int toOffset;
    long most;  // points tried, spread over the window (a quarter of them under the sanitizers)
    long mostSites;  // beside them the first allocation of so many of its sites (0: of each)
  };

  // Each kind fails points of the window, the first allocation of its sites among them, and
  // points spread over the whole step: the import either prints what the undisturbed one does or
  // fails as out of memory with no line of its own.
  void ExpectNoOtherLine(const std::string& path, const Window& window) {
    const std::vector<std::string> outOfMemory = FailureMessages(kOutOfMemory);
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(kind.name);
      // The first import stores the settings the later ones read.
      ASSERT_TRUE(ImportFailingAt(path, kind, 0));
      std::vector<int> sites;
      ASSERT_TRUE(ImportFailingAt(path, kind, 0, &sites));
      const std::vector<std::string> undisturbed = Shown();
      ASSERT_GT(stepBegin_, 0) << "the step's status was not shown";
      ASSERT_GT(stepEnd_, stepBegin_) << "the step's end was not seen";
      // The lines only the steps after this one print: an import that lost an allocation in this
      // step stops at the next.
      std::set<std::string> later;
      {
        const std::vector<std::string> console = Console();
        const std::set<std::string> before(console.begin(), console.begin() + static_cast<long>(stepEndLine_));
        for (size_t i = stepEndLine_; i < console.size(); ++i)
          if (before.count(console[i]) == 0) later.insert(console[i]);
      }
      ASSERT_FALSE(later.empty()) << "no step after this one printed a line of its own";
      const long first = window.from != nullptr ? CountAround(window.from, window.fromOffset) : stepBegin_;
      const long last = CountAround(window.to, window.toOffset);
      ASSERT_GE(first, stepBegin_);
      ASSERT_GT(last, first);
      std::vector<long> points =
          vemrotest::SweepPoints(first + 1, last, window.most, window.most / 4, sites, window.mostSites);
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
        for (const std::string& line : Shown()) {
          if (++printed[line] > before[line])
            ADD_FAILURE() << "a line the undisturbed import does not print: \"" << line << "\"\n" << all;
          if (later.count(line) != 0)
            ADD_FAILURE() << "a line of a step after the one that lost an allocation: \"" << line << "\"\n" << all;
        }
      }
    }
  }

  host::String stepStatus_;
  bool materials_ = false;  // off: beside the objects' names, the step then allocates little
  const Kind* kind_ = nullptr;
  std::vector<std::pair<size_t, long>> lineCounts_;  // console line, allocations counted after it
  long stepBegin_ = 0;
  long stepEnd_ = 0;
  size_t stepEndLine_ = 0;  // the console lines shown before the next step's status
};

// A few boxes, each its own object named after its layer and material, a lamp and cameras: every
// allocation from the line ahead of the first object's name to the line after the object's
// filling, its name set then.
TEST_F(NamedObjectsOutOfMemory, AFailedAllocationWhileObjectsAreNamedPrintsNoOtherLine) {
  vemro_test::SampleOptions options;
  options.polygons = 1;
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(vemro_test::BuildSampleBuilding(options)));
  ExpectNoOtherLine(path, {"Polygon Name:", -1, "Polygon datas:", 1, std::numeric_limits<long>::max(), 0});
}

// The same boxes with their materials, in the mode whose materials the library converts from the
// scene's descriptions: the first object's material, the brick's, is taken from the library's file
// for its group between the step's status and the object's first line. A material the loss kept
// from being taken is not made by the plug-in in its place (its texture told, say).
TEST_F(NamedObjectsOutOfMemory, AFailedAllocationWhileALibraryMaterialIsTakenPrintsNoOtherLine) {
  vemro_test::SampleOptions options;
  options.polygons = 1;
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(vemro_test::BuildSampleBuilding(options)));
  materials_ = true;
  ExpectNoOtherLine(path, {nullptr, 0, "Material name:", -1, 40, 0});
}

}  // namespace
}  // namespace importtest
