// vemro-alloc-sweep: fails one allocation at a time through a whole run of the runner, from its
// start through an import of a furnished sample building into a document loaded first, with
// instances on and every group built as instances (vemro-host-faults --load BASE.c4d --answer
// 11305=on --answer 12105=on --answer 20004=1 --import SAMPLE), and its save (--save OUT.c4d),
// and checks every run: it either fails with the out-of-memory message, exit status 1 and no
// saved file, or succeeds with a document byte-identical to the undisturbed run's (also when the
// failure point lay beyond the run's end; the run's folder named as the undisturbed run's).
// Anything else (another exit status, a signal, a different or missing document, a silent
// failure, a line the undisturbed run does not print that tells more than the failed allocation:
// sweep_lines.h) is counted and named.
//   vemro-alloc-sweep --runner FILE --plugin FILE --kind hooks|new|malloc
//                     [--every N | --sample N --seed S] [--sites N] [--jobs N] [--polygons N]
//                     [--version V] [--material-mode M] [--over] [--start-only] [--site-frames N]
//                     [--path open|import|command|read-back] [--rerun] [--as-user] [--step TEXT ...]
//                     [--first N]
// --path open takes the path of scripts/import instead: the sample is opened through File > Open
// with its settings and instance rows answered (vemro-host-faults --answer 12105=on --instance
// GROUP=CHOICE ... --open SAMPLE --save OUT.c4d), written in file version 2.13 unless --version
// says otherwise, with four embedded textures whose names meet (alloc_sweep_open.h), and saved
// over an older document; a run that fails must keep that document, and its textures are judged
// too (one that succeeds writes the undisturbed run's, one that fails none under another name or
// with other bytes). --rerun starts each run of the open with the tex/ a first undisturbed open
// wrote, which every run must keep. --path command runs the sorter on the document an undisturbed
// open of the sample saved (vemro-host-faults --load DOC --select Brick --command 1027293 --save
// DOC); a run that fails must keep DOC. --path read-back loads that document, opened from the
// sample in file version 2.50 unless --version says otherwise (its lights' profile and its
// textures with it), and lists it (vemro-host-faults --load DOC --tree --materials); each listing
// is printed whole, as the undisturbed run prints it, or not at all. Every other path saves its
// document twice (--save OUT.c4d --save COPY.c4d): a run that fails leaves each target as it was
// or as the undisturbed run saved it, the second only after the first. --as-user (as root, with
// --path open or command) makes every run as user 4242 through setpriv, in folders given to that
// user, over a document carrying an attribute only root may set, so that the save's note of what
// it could not keep is made.
// --version writes the sample in that file version (20500 is 2.50) and --material-mode asks for
// that material mode in its header (3, the sample's, when not given); --start-only imports nothing
// and saves the document the runner starts with. --over saves onto an existing document that
// carries an access ACL, from a home holding the settings an undisturbed run of the same command
// stored: a run that fails must then keep the old document's bytes and its ACL, one that succeeds
// keeps the ACL, and either leaves the stored settings as they were or as the undisturbed run
// stored them. Each run has folders of its own (the scene's
// folder, where the document is saved, and the home) and starts in an empty working folder of its
// own; whatever a run leaves outside its folders (the working folder, beside the scene, beside the
// folders or at the root of the file system) or a temporary of a write left anywhere is a fault
// too, whatever the run's result. Whichever points are chosen, the first allocation of each
// distinct site of the undisturbed run (alloc_sites.h) is tried as well, a site being N return
// addresses (--site-frames, 1 to 8; 8 when not given); --sites N tries a seeded sample of N of
// those instead (the seed of --seed), so that a sweep's runs are bounded whatever the run's sites.
// --step TEXT (repeatable) tries besides every allocation about the first console line beginning
// with TEXT (kStepReach before it is written and after), and --first N each of the run's first N
// allocations (its home and stored settings read), so that a seeded sample reaches those whole.
#include <signal.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "alloc_sites.h"
#include "alloc_sweep_open.h"
#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_pointobject.h"
#include "c4d_vertexcolortag.h"
#include "option_numbers.h"
#include "run_folders.h"
#include "run_program.h"
#include "sweep_lines.h"
#include "test_temp_folder.h"
#include "vemro_sample_building.h"

namespace {

namespace fs = std::filesystem;

// Return addresses per site by default (--site-frames): enough that the callers of the string and
// file-name helpers, which call one another, are sites of their own.
constexpr int kSiteFrames = vemrotest::sites::kMostFrames;

struct Settings {
  std::string runner;
  std::string plugin;
  std::string kind;
  long long every = 0;
  long long sample = 0;
  unsigned seed = 1;
  int jobs = 4;
  long long polygons = 60;
  std::int32_t version = 20500;
  bool versionGiven = false;
  bool open = false;     // --path open: the scene opened through File > Open, not imported into a document
  bool command = false;  // --path command: a command run on the loaded document of an opened sample
  bool readBack = false;  // --path read-back: that document loaded and listed
  bool rerun = false;    // --rerun: the open's tex/ starts with what a first open wrote
  bool asUser = false;   // --as-user: every run as user kOtherUser, over a document with root's attribute
  bool startOnly = false;
  int siteFrames = kSiteFrames;
  long long sites = 0;  // 0: every site
  std::vector<std::string> steps;  // --step: console lines about which every allocation is failed
  long long first = 0;             // --first: every allocation of the run's first this many
  std::int32_t materialMode = 0;  // 0: the sample's
  bool over = false;
};

// What a run starts from beside the scene: the document it is imported into and, with --over, the
// document it saves onto, the ACL that one carries and the home's stored files.
struct Setting {
  vemro_test::Bytes base;
  std::string acl;
  std::vector<std::pair<std::string, std::string>> home;  // relative path, bytes
  std::map<std::string, std::string> textures;             // --rerun: the tex/ a first open wrote
};

// What one run of the runner left behind.
struct Outcome {
  int status = -1;
  std::string log;
  bool saved = false;
  std::string document;
  bool copied = false;  // the second --save target
  std::string copy;
  std::string top;                  // the run's folder, which the document's paths name
  std::vector<std::string> strays;  // what it left where it does not belong
  std::string acl;                  // the saved document's access ACL
  std::string settings;             // the stored settings at its end
  bool settingsFound = false;
  std::map<std::string, std::string> textures;  // the scene's tex/ folder at its end (--path open)
};

constexpr const char* kSceneName = "sample_building.VEMRO";
constexpr const char* kBaseName = "site.c4d";
constexpr const char* kSavedName = "out.c4d";
// A run saves its document twice, the second time under a new name.
constexpr const char* kCopyName = "copy.c4d";
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kSettingsFile = "prefs/world_plugins.prefs";
// --path command: the objects selected and the command run on them, the sorter (which sorts the
// selected objects among themselves by name).
constexpr const char* kSelected = "Brick";
constexpr const char* kCommand = "1027293";
// --as-user: the user the runs are made as, and an attribute of the document it saves over that
// only root may set, so that the save's note of what it could not keep is made.
constexpr unsigned kOtherUser = 4242;
constexpr const char* kRootsAttribute = "security.vemro";

std::string ReadWhole(const std::string& path, bool* found = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (found != nullptr) *found = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The access ACL of the file, in the system's binary form; empty when it has none.
std::string AclOf(const std::string& path) {
  char value[256];
  const ssize_t size = getxattr(path.c_str(), kAccessAcl, value, sizeof value);
  return size > 0 ? std::string(value, static_cast<std::size_t>(size)) : std::string();
}

// An access ACL beyond the permission bits (version 2, then per entry a 16-bit tag, 16-bit
// rights and a 32-bit id): its owner may read and write, user 4242 and the owning group read,
// others nothing.
std::string SharedAcl() {
  std::string acl;
  const auto put = [&acl](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  const std::uint32_t kNoId = 0xFFFFFFFF;
  const std::uint32_t entries[][3] = {{0x01, 6, kNoId}, {0x02, 4, 4242}, {0x04, 4, kNoId}, {0x10, 6, kNoId},
                                      {0x20, 0, kNoId}};
  for (const auto& e : entries) {
    put(e[0], 2);
    put(e[1], 2);
    put(e[2], 4);
  }
  return acl;
}

// The document the sample is imported into: a painted plinth, a quad with a colour at each corner
// (a vertex colour tag, which a scene file cannot carry), so that its load and save run too.
bool WriteBaseDocument(const std::string& path) {
  using namespace scenedoc;
  BaseDocument* doc = NewSceneDocument();
  PolygonObject* plinth = doc != nullptr ? PolygonObject::Alloc(4, 1) : nullptr;
  VertexColorTag* colors = plinth != nullptr ? VertexColorTag::Alloc(4) : nullptr;
  bool written = false;
  if (colors != nullptr) {
    plinth->SetName(String("Plinth"));
    Vector* p = plinth->GetPoints();
    p[1] = Vector(800, 0, 0);
    p[2] = Vector(800, 0, 600);
    p[3] = Vector(0, 0, 600);
    plinth->GetPolygons()[0] = CPolygon(0, 1, 2, 3);
    auto* c = static_cast<ColorRGBA*>(colors->GetDataW());
    for (int i = 0; i < 4; ++i) c[i] = ColorRGBA{0.2f * static_cast<float>(i), 0.5f, 0.3f, 1.0f};
    doc->InsertObject(plinth, nullptr, nullptr);
    plinth->InsertTag(colors, nullptr);
    written = WriteSceneFile(doc, Filename(String(path.c_str())), 0);
  } else if (plinth != nullptr) {
    PolygonObject::Free(plinth);
  }
  if (doc != nullptr) FreeSceneDocument(doc);
  return written;
}

// Whether the runs load the document an undisturbed open of the sample saved.
bool OnOpenedDocument(const Settings& s) { return s.command || s.readBack; }

// Gives the folder and all it holds to the user (and the user's group of the same number).
bool GiveTo(const std::string& folder, unsigned user) {
  bool given = chown(folder.c_str(), user, user) == 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    given = lchown(it->path().c_str(), user, user) == 0 && given;
  return given && !ec;
}

// Imports a copy of the sample with the failure armed at point (0: none), in folders of the run's
// own; root holds the names at the root of the file system before the sweep. sites: where the
// run writes the site of each allocation (none when empty).
// kind: the kind of allocation to fail; none when empty (a run without the switch).
Outcome RunPoint(const Settings& s, const vemro_test::Bytes& sample, const Setting& setting, long long point,
                 const std::set<std::string>& root, const std::string& sites = "", const std::string& kind = "") {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_sweep_");
  const std::string scene = folders.scene + "/" + kSceneName;
  const std::string baseFile = folders.scene + "/" + kBaseName;
  const std::string saved = folders.scene + "/" + kSavedName;
  const std::string copy = folders.scene + "/" + kCopyName;
  Outcome o;
  if (!s.startOnly && !OnOpenedDocument(s) &&
      (!vemro_test::SaveBytes(scene, sample) || (!s.open && !vemro_test::SaveBytes(baseFile, setting.base))))
    o.strays.push_back("the scene cannot be written into " + folders.scene);
  // An opened scene is saved over an older document, the import's base document's copy; a command
  // is run on the opened sample's document, which is saved over itself.
  if ((s.open || OnOpenedDocument(s)) && !s.over && !vemro_test::SaveBytes(saved, setting.base))
    o.strays.push_back("the old document cannot be written into " + folders.scene);
  for (const auto& file : setting.textures) {
    const fs::path path = fs::path(folders.scene) / "tex" / file.first;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!vemro_test::SaveBytes(path.string(), vemro_test::Bytes(file.second.begin(), file.second.end())))
      o.strays.push_back("the first open's textures cannot be written into " + folders.scene);
  }
  if (s.over) {
    // The old document is the loaded one's copy.
    if (!vemro_test::SaveBytes(saved, setting.base) ||
        setxattr(saved.c_str(), kAccessAcl, setting.acl.data(), setting.acl.size(), 0) != 0)
      o.strays.push_back("the old document cannot be written into " + folders.scene);
    for (const auto& file : setting.home) {
      const fs::path path = fs::path(folders.home) / file.first;
      std::error_code ec;
      fs::create_directories(path.parent_path(), ec);
      if (!vemro_test::SaveBytes(path.string(), vemro_test::Bytes(file.second.begin(), file.second.end())))
        o.strays.push_back("the stored settings cannot be written into " + folders.home);
    }
  }
  std::vector<std::string> args{"--home", folders.home, "--plugin", s.plugin};
  std::string program = s.runner;
  if (s.asUser) {
    // The run's folders are the user's; the document it saves over carries an attribute only
    // root may give, which the user's save cannot keep.
    if (setxattr(saved.c_str(), kRootsAttribute, "root's", 6, 0) != 0 || !GiveTo(folders.top, kOtherUser))
      o.strays.push_back("the run's folders cannot be given to user " + std::to_string(kOtherUser));
    program = "/usr/bin/setpriv";
    args.insert(args.begin(), {"--reuid=" + std::to_string(kOtherUser), "--regid=" + std::to_string(kOtherUser),
                               "--clear-groups", s.runner});
  }
  if (s.readBack) {
    // What a person checks of a save: the document read back and listed.
    args.insert(args.end(), {"--load", saved, "--tree", "--materials"});
  } else if (s.command) {
    args.insert(args.end(), {"--load", saved, "--select", kSelected, "--command", kCommand});
  } else if (s.open) {
    const std::vector<std::string> words = vemrotest::opensweep::OpenWords(scene);
    args.insert(args.end(), words.begin(), words.end());
  } else if (!s.startOnly) {
    // Into the loaded document, with instances on and every group of the instance dialog built as
    // instances, so that the groups and their instances are made too.
    args.insert(args.end(), {"--load", baseFile, "--answer", "11305=on", "--answer", "12105=on", "--answer", "20004=1",
                             "--import", scene});
  }
  if (!s.readBack) args.insert(args.end(), {"--save", saved, "--save", copy});
  std::vector<vemrotest::EnvChange> env{{"SOURCE_DATE_EPOCH", "1700000000"}};
  if (!kind.empty()) {
    env.push_back({"VEMRO_FAULT_KIND", kind});
    env.push_back({"VEMRO_FAULT_AT", std::to_string(point)});
  }
  if (!sites.empty()) {
    // The undisturbed run also tells the allocations before each console line (--step).
    env.push_back({"VEMRO_FAULT_PLACES", "1"});
    env.push_back({"VEMRO_FAULT_SITES", sites});
    env.push_back({"VEMRO_FAULT_SITE_FRAMES", std::to_string(s.siteFrames)});
  }
  const vemrotest::ProgramRun run =
      vemrotest::RunProgram(program, args, env, vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
  o.status = run.status;
  o.log = run.out;
  o.document = ReadWhole(saved, &o.saved);
  o.copy = ReadWhole(copy, &o.copied);
  o.acl = AclOf(saved);
  o.settings = ReadWhole(folders.home + "/" + kSettingsFile, &o.settingsFound);
  o.top = folders.top;
  if (s.open) o.textures = vemrotest::opensweep::FilesUnder(folders.scene + "/tex");
  const std::vector<std::string> strays =
      vemrotest::RunStrays(folders, {kSceneName, kBaseName, kSavedName, kCopyName}, root);
  o.strays.insert(o.strays.end(), strays.begin(), strays.end());
  std::error_code ec;
  fs::remove_all(folders.top, ec);
  return o;
}

// The allocation count the runner reported at its exit; -1 when it printed none.
long long CountedAllocations(const std::string& log) {
  const std::string key = "vemro-host-faults: ";
  const size_t at = log.rfind(key);
  if (at == std::string::npos) return -1;
  return std::atoll(log.c_str() + at + key.size());
}

// How many allocations of the material-file library the undisturbed run counted; -1 when it
// printed none.
long long LibraryAllocations(const std::string& log) {
  const std::string key = " allocations of the material-file library";
  const size_t at = log.find(key);
  if (at == std::string::npos) return -1;
  const size_t start = log.rfind(' ', at - 1);
  return std::atoll(log.c_str() + (start == std::string::npos ? 0 : start + 1));
}

// A sanitizer build reports a leak or a memory error, whatever the exit status says.
bool SanitizerReported(const std::string& log) {
  return log.find("ERROR: LeakSanitizer") != std::string::npos ||
         log.find("ERROR: AddressSanitizer") != std::string::npos ||
         log.find("runtime error:") != std::string::npos;
}

bool InjectedFailureHappened(const std::string& log) {
  return log.find(" allocations, failed: yes") != std::string::npos;
}

// The runner's or the plug-in's own out-of-memory message, not just any line that names memory.
bool SaysOutOfMemory(const std::string& log) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (vemrotest::sweeplines::IsOutOfMemoryLine(line)) return true;
  return false;
}

// An interrupt (INT, TERM, HUP) stops the sweep: the runs going on end as they would (their
// programs run in groups of their own, which a terminal's signal does not reach) and take their
// folders with them, no further run starts, and the sweep then ends by that signal.
std::atomic<int> g_stopSignal{0};

extern "C" void NoteStopSignal(int signal) { g_stopSignal = signal; }

void StopOnInterrupts() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Ends the program by the signal that stopped it, as it would have ended without its handler.
void EndByStopSignal() {
  const int signal = g_stopSignal;
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// The numbers first..last.
std::vector<long long> Range(long long first, long long last) {
  std::vector<long long> numbers;
  for (long long n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// How far a --step reaches on either side of its console line: the allocations that make the line
// and those of the step it tells done (a library loaded, a file named for the next step).
constexpr long long kStepReach = 50;

// The allocations about the first console line the undisturbed run prints that begins with text,
// as its log tells them: the kStepReach before the line is written and the kStepReach after;
// none when no line begins with text.
std::vector<long long> StepPoints(const std::string& log, const std::string& text, long long total) {
  static const std::string kBefore = "vemro-host-faults: console after ";
  for (size_t at = log.find(kBefore); at != std::string::npos; at = log.find(kBefore, at + 1)) {
    const size_t start = log.find('\n', at) + 1;
    if (start == 0 || log.compare(start, text.size(), text) != 0) continue;
    const long long count = std::atoll(log.c_str() + at + kBefore.size());
    return Range(std::max(1LL, count - kStepReach + 1), std::min(total, count + kStepReach));
  }
  return {};
}

// The points the settings ask for, with the first allocation of each site (or of a seeded sample
// of the sites) and each allocation of the steps asked for added; steps: those allocations.
std::vector<long long> Points(const Settings& s, long long total, const std::vector<int>& sites,
                              const std::vector<long long>& steps) {
  std::vector<long long> points(steps);
  // --first N: the run's start, where the home and its stored settings are read.
  const std::vector<long long> first = Range(1, std::min(total, s.first));
  points.insert(points.end(), first.begin(), first.end());
  std::vector<long> sited = vemrotest::sites::FirstOfEachSite(sites, 1, static_cast<long>(total));
  if (s.sites > 0 && s.sites < static_cast<long long>(sited.size())) {
    std::mt19937_64 random(s.seed);
    std::shuffle(sited.begin(), sited.end(), random);
    sited.resize(static_cast<std::size_t>(s.sites));
  }
  points.insert(points.end(), sited.begin(), sited.end());
  if (s.sample > 0 && s.sample < total) {
    std::mt19937_64 random(s.seed);
    std::uniform_int_distribution<long long> pick(1, total);
    std::set<long long> chosen;
    while (static_cast<long long>(chosen.size()) < s.sample) chosen.insert(pick(random));
    points.insert(points.end(), chosen.begin(), chosen.end());
  } else {
    const long long step = s.every > 0 ? s.every : 1;
    for (long long p = 1; p <= total; p += step) points.push_back(p);
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// False for a command line to refuse with the usage; wrong says why, where a word or a number is wrong.
bool ParseArguments(int argc, char** argv, Settings& s, std::string& wrong) {
  for (int i = 1; i < argc && wrong.empty(); ++i) {
    const std::string name = argv[i];
    std::int64_t n = 0;
    const auto number = [&](std::int64_t low, std::int64_t high) {
      wrong = vemro_test::ReadWholeOption(argc, argv, i, low, high, n);
    };
    if (name == "--start-only") {
      s.startOnly = true;
    } else if (name == "--over") {
      s.over = true;
    } else if (name == "--rerun") {
      s.rerun = true;
    } else if (name == "--as-user") {
      s.asUser = true;
    } else if (name == "--step") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') wrong = "--step needs the start of a console line after it";
      else s.steps.push_back(argv[++i]);
    } else if (name == "--first") {
      number(1, 2000000000);
      s.first = n;
    } else if (name == "--sites") {
      number(1, 2000000000);
      s.sites = n;
    } else if (name == "--material-mode") {
      number(1, 3);
      s.materialMode = static_cast<std::int32_t>(n);
    } else if (name == "--every") {
      number(1, 2000000000);
      s.every = n;
    } else if (name == "--sample") {
      number(1, 2000000000);
      s.sample = n;
    } else if (name == "--seed") {
      number(0, 4294967295);
      s.seed = static_cast<unsigned>(n);
    } else if (name == "--jobs") {
      number(1, 256);
      s.jobs = static_cast<int>(n);
    } else if (name == "--site-frames") {
      number(1, vemrotest::sites::kMostFrames);
      s.siteFrames = static_cast<int>(n);
    } else if (name == "--polygons") {
      number(1, 2000000000);
      s.polygons = n;
    } else if (name == "--version") {
      wrong = vemro_test::ReadVersionOption(argc, argv, i, s.version);
      s.versionGiven = true;
    } else if (name == "--path") {
      if (i + 1 >= argc) {
        wrong = "--path needs open, import, command or read-back after it";
      } else {
        const std::string path = argv[++i];
        if (path == "open" || path == "import" || path == "command" || path == "read-back") {
          s.open = path == "open";
          s.command = path == "command";
          s.readBack = path == "read-back";
        } else {
          wrong = "--path takes open, import, command or read-back, not \"" + path + "\"";
        }
      }
    } else if (name != "--runner" && name != "--plugin" && name != "--kind") {
      wrong = (name.compare(0, 1, "-") == 0 ? "unknown option " : "unexpected argument ") + name;
    } else if (i + 1 >= argc) {
      return false;
    } else if (name == "--runner") {
      s.runner = argv[++i];
    } else if (name == "--plugin") {
      s.plugin = argv[++i];
    } else {
      s.kind = argv[++i];
    }
  }
  if (wrong.empty() && (s.open || OnOpenedDocument(s)) && s.startOnly)
    wrong = std::string("--start-only opens no scene: it does not go with --path ") +
            (s.open ? "open" : s.command ? "command" : "read-back");
  if (wrong.empty() && s.rerun && !s.open) wrong = "--rerun opens the scene again: it goes with --path open alone";
  if (wrong.empty() && s.asUser && !s.open && !s.command)
    wrong = "--as-user saves over a document: it goes with --path open or --path command";
  if (wrong.empty() && s.asUser && s.over) wrong = "--as-user does not go with --over";
  if (wrong.empty() && s.readBack && s.over) wrong = "--over saves onto a document: --path read-back saves none";
  return wrong.empty() && !s.runner.empty() && !s.plugin.empty() &&
         (s.kind == "hooks" || s.kind == "new" || s.kind == "malloc");
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  // --help: the usage alone, on standard output.
  bool help = false;
  for (int i = 1; i < argc; ++i) help = help || !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h");
  std::string wrong;
  if (help || !ParseArguments(argc, argv, s, wrong)) {
    if (!help && !wrong.empty()) std::fprintf(stderr, "vemro-alloc-sweep: %s\n", wrong.c_str());
    std::fprintf(help ? stdout : stderr,
                 "usage: vemro-alloc-sweep --runner FILE --plugin FILE --kind hooks|new|malloc "
                 "[--every N | --sample N --seed S] [--sites N] [--jobs N] [--polygons N] [--version V] "
                 "[--material-mode M] [--over] [--start-only] [--site-frames N] "
                 "[--path open|import|command|read-back] [--rerun] [--as-user] [--step TEXT ...] [--first N]\n");
    return help ? 0 : 2;
  }
  vemro_test::SampleOptions sampleOptions;
  sampleOptions.polygons = s.polygons;
  sampleOptions.version = s.open && !s.versionGiven ? vemrotest::opensweep::kVersion : s.version;
  sampleOptions.furnished = true;
  vemro_test::SceneFile sampleScene = vemro_test::BuildSampleBuilding(sampleOptions);
  if (s.materialMode != 0) sampleScene.materialMode = s.materialMode;
  // The document read back holds the opened scene's textures, as an opened scene does.
  if (s.open || s.readBack) vemrotest::opensweep::MeetTextureNames(sampleScene);
  vemrotest::opensweep::GiveALongNameAndAProfile(sampleScene);
  const vemro_test::Bytes sample = vemro_test::WriteScene(sampleScene);
  Setting setting;
  vemro_test::Bytes& base = setting.base;
  {
    const std::string folder = vemrotest::MakeTempFolder("vemro_sweep_base_");
    const std::string file = folder + "/" + kBaseName;
    const bool written = WriteBaseDocument(file);
    const std::string bytes = ReadWhole(file);
    base.assign(bytes.begin(), bytes.end());
    vemrotest::RemoveTree(folder);
    if (!written || base.empty()) {
      std::fprintf(stderr, "vemro-alloc-sweep: the document to import into cannot be written\n");
      return 2;
    }
  }

  // The runs start in working folders of their own.
  std::error_code pathError;
  s.runner = fs::absolute(s.runner, pathError).string();
  s.plugin = fs::absolute(s.plugin, pathError).string();
  if (pathError) {
    std::fprintf(stderr, "vemro-alloc-sweep: %s\n", pathError.message().c_str());
    return 2;
  }
  const std::set<std::string> root = vemrotest::RootNames();
  if (s.asUser && geteuid() != 0) {
    std::fprintf(stderr, "vemro-alloc-sweep: --as-user runs as user %u through setpriv, which takes root\n",
                 kOtherUser);
    return 77;
  }

  StopOnInterrupts();
  const auto started = std::chrono::steady_clock::now();
  if (s.over) {
    // The home's stored settings are those a run of the same command stores.
    setting.acl = SharedAcl();
    Settings first = s;
    first.over = false;
    const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_sweep_home_");
    const std::string probe = folders.scene + "/acl";
    const bool aclKept = vemro_test::SaveBytes(probe, {}) &&
                         setxattr(probe.c_str(), kAccessAcl, setting.acl.data(), setting.acl.size(), 0) == 0;
    const int aclError = errno;
    vemrotest::RemoveTree(folders.top);
    if (!aclKept) {
      std::fprintf(stderr, "vemro-alloc-sweep: the file system of the temporary folder keeps no ACL: %s\n",
                   std::strerror(aclError));
      return 2;
    }
    const Outcome stored = RunPoint(first, sample, setting, 0, root);
    if (stored.status != 0 || !stored.settingsFound) {
      std::fprintf(stderr, "vemro-alloc-sweep: the run that stores the settings failed (status %d):\n%s",
                   stored.status, stored.log.c_str());
      return 2;
    }
    setting.home.push_back({kSettingsFile, stored.settings});
  }
  if (OnOpenedDocument(s) || s.rerun) {
    // The document a command runs on, or that is read back, is the opened sample's; a rerun starts
    // with the textures a first open wrote. Either comes from an undisturbed open of the sample as
    // root.
    Settings first = s;
    first.open = true;
    first.command = first.readBack = first.rerun = first.asUser = false;
    const Outcome opened = RunPoint(first, sample, setting, 0, root);
    if (opened.status != 0 || !opened.saved) {
      std::fprintf(stderr, "vemro-alloc-sweep: the first open of the sample failed (status %d):\n%s",
                   opened.status, opened.log.c_str());
      return 2;
    }
    if (OnOpenedDocument(s)) base.assign(opened.document.begin(), opened.document.end());
    if (s.rerun) setting.textures = opened.textures;
  }
  const std::string sitesFolder = vemrotest::MakeTempFolder("vemro_sweep_sites_");
  const std::string sitesFile = sitesFolder + "/sites";
  if (s.asUser && !GiveTo(sitesFolder, kOtherUser)) {
    std::fprintf(stderr, "vemro-alloc-sweep: a folder cannot be given to user %u\n", kOtherUser);
    return 2;
  }
  const Outcome reference = RunPoint(s, sample, setting, 0, root, sitesFile, s.kind);
  const std::vector<int> sites = vemrotest::sites::ReadSequence(sitesFile);
  vemrotest::RemoveTree(sitesFolder);
  if (g_stopSignal != 0) EndByStopSignal();
  const long long total = CountedAllocations(reference.log);
  if (reference.status != 0 || !reference.saved || total <= 0 || !reference.strays.empty() ||
      (s.over && reference.acl != setting.acl)) {
    std::string strays;
    for (const std::string& line : reference.strays) strays += line + "\n";
    std::fprintf(stderr, "vemro-alloc-sweep: the undisturbed run failed (status %d):\n%s%s", reference.status,
                 reference.log.c_str(), strays.c_str());
    return 2;
  }
  // An import in material mode 3 converts the sample's material descriptions in the material-file
  // library: its allocations must be among those failed, whichever copy of the allocation
  // functions it has. The other modes, and files before 2.20, which ask for none, do not load it.
  const long long library = LibraryAllocations(reference.log);
  if (!s.startOnly && !OnOpenedDocument(s) && sampleScene.version >= 20200 &&
      (s.materialMode == 0 || s.materialMode == 3) && library <= 0) {
    std::fprintf(stderr, "vemro-alloc-sweep: none of the %lld allocations counted is the material-file library's:\n%s",
                 total, reference.log.c_str());
    return 2;
  }
  // The opened scene's images are written whatever their names, each under a name of its own.
  if (s.open && reference.textures.size() != sampleScene.textures.size()) {
    std::fprintf(stderr, "vemro-alloc-sweep: the undisturbed run wrote %zu textures of the scene's %zu:\n%s",
                 reference.textures.size(), sampleScene.textures.size(), reference.log.c_str());
    return 2;
  }
  // As another user, the save's note of the attribute it could not keep is made.
  if (s.asUser && reference.log.find(std::string("could not keep its extended attribute ") + kRootsAttribute) ==
                      std::string::npos) {
    std::fprintf(stderr, "vemro-alloc-sweep: the undisturbed run as user %u made no note of the attribute its save "
                 "could not keep:\n%s", kOtherUser, reference.log.c_str());
    return 2;
  }
  const std::vector<std::string> referenceLines =
      vemrotest::sweeplines::RunLines(reference.log, reference.top, reference.top);
  const std::vector<std::vector<std::string>> referenceListings = vemrotest::sweeplines::Listings(referenceLines);
  // The document read back lists its lights' profile (a file of 2.20 on has one) and its textures.
  const bool profileListed = reference.log.find("; photometric file: ") != std::string::npos;
  if (s.readBack && (referenceListings.size() != 2 || reference.log.find(" texture: ") == std::string::npos ||
                     (sampleScene.version >= 20200 && !profileListed))) {
    std::fprintf(stderr, "vemro-alloc-sweep: the undisturbed read-back lists no profile or no texture:\n%s",
                 reference.log.c_str());
    return 2;
  }
  const std::set<std::string> undisturbedLines(referenceLines.begin(), referenceLines.end());
  const std::string oldDocument(base.begin(), base.end());
  if (static_cast<long long>(sites.size()) != total) {
    std::fprintf(stderr, "vemro-alloc-sweep: the undisturbed run noted %zu sites of %lld allocations\n",
                 sites.size(), total);
    return 2;
  }
  const std::size_t siteCount = vemrotest::sites::SiteCount(sites, 1, static_cast<long>(total));
  std::vector<long long> stepPoints;
  for (const std::string& step : s.steps) {
    const std::vector<long long> window = StepPoints(reference.log, step, total);
    if (window.empty()) {
      std::fprintf(stderr, "vemro-alloc-sweep: the undisturbed run prints no line beginning with \"%s\" (--step):\n%s",
                   step.c_str(), reference.log.c_str());
      return 2;
    }
    stepPoints.insert(stepPoints.end(), window.begin(), window.end());
  }
  const std::vector<long long> points = Points(s, total, sites, stepPoints);

  std::atomic<size_t> next{0};
  std::mutex lock;
  long long failedCleanly = 0, identical = 0, different = 0, aborted = 0, savedAfterFailure = 0, silent = 0,
            otherStatus = 0, notReached = 0, sanitizer = 0, strayed = 0, aclLost = 0, settingsLost = 0,
            texturesOff = 0, otherCause = 0, startTexturesLost = 0, listingsOff = 0;
  std::vector<std::string> faults;
  auto worker = [&] {
    for (size_t i = next++; i < points.size() && g_stopSignal == 0; i = next++) {
      Outcome o = RunPoint(s, sample, setting, points[i], root, "", s.kind);
      o.document = vemrotest::SameFolderAs(o.document, o.top, reference.top);
      o.copy = vemrotest::SameFolderAs(o.copy, o.top, reference.top);
      // The opened scene's textures: a run that succeeds writes the undisturbed run's, one that
      // fails no more than some of them, each under its own name.
      std::string texturesWrong;
      for (const auto& file : o.textures) {
        const auto written = reference.textures.find(file.first);
        if (written == reference.textures.end() || written->second != file.second)
          texturesWrong += "\n  " + file.first;
      }
      const bool allTextures = o.textures.size() == reference.textures.size() && texturesWrong.empty();
      std::string fault;
      std::lock_guard<std::mutex> guard(lock);
      if (SanitizerReported(o.log)) {
        ++sanitizer;
        fault = "a sanitizer report (a leak or a memory error)";
      } else if (o.status == 0 && !InjectedFailureHappened(o.log) && o.saved &&
                 o.document == reference.document && o.copy == reference.copy && allTextures) {
        ++notReached;
      } else if (o.status == 0) {
        if (o.saved && o.document == reference.document && o.copied == reference.copied && o.copy == reference.copy) {
          ++identical;
        } else {
          ++different;
          fault = "success with a different document";
        }
      } else if (o.status == 1) {
        // Each target holds what it held before the run or what the undisturbed run saved there,
        // the second the latter only after the first: the saves before the failed action stand.
        const bool overOld = s.over || s.open || OnOpenedDocument(s);
        const bool firstSaved = o.saved && o.document == reference.document;
        const bool firstKept = overOld ? o.document == oldDocument : !o.saved;
        if ((!firstKept && !firstSaved) || (o.copied && (!firstSaved || o.copy != reference.copy))) {
          ++savedAfterFailure;
          fault = "failed but a --save target holds neither what it held nor the undisturbed run's document";
        } else if (!SaysOutOfMemory(o.log)) {
          ++silent;
          fault = "failed without an out-of-memory message";
        } else {
          ++failedCleanly;
        }
      } else if (o.status < 0) {
        ++aborted;
        fault = "abort (killed by a signal)";
      } else {
        ++otherStatus;
        fault = "exit status " + std::to_string(o.status);
      }
      if (s.over && o.acl != setting.acl) {
        ++aclLost;
        fault += std::string(fault.empty() ? "" : "; ") + "the document's ACL is not kept";
      }
      // An opened scene's settings name its texture folder, the run's own.
      if (s.over && (!o.settingsFound || (o.settings != setting.home[0].second &&
                                          vemrotest::SameFolderAs(o.settings, o.top, reference.top) !=
                                              reference.settings))) {
        ++settingsLost;
        fault += std::string(fault.empty() ? "" : "; ") + "the stored settings are not kept";
      }
      if (o.status == 0 ? !allTextures : !texturesWrong.empty()) {
        ++texturesOff;
        fault += std::string(fault.empty() ? "" : "; ") +
                 (o.status == 0 ? "textures not the undisturbed run's:"
                                : "a texture other than the undisturbed run's:") +
                 (texturesWrong.empty() ? std::string(" some missing") : texturesWrong);
      }
      // A rerun keeps the textures it started with, whatever its result.
      std::string startLost;
      for (const auto& file : setting.textures) {
        const auto left = o.textures.find(file.first);
        if (left == o.textures.end() || left->second != file.second) startLost += "\n  " + file.first;
      }
      if (!startLost.empty()) {
        ++startTexturesLost;
        fault += std::string(fault.empty() ? "" : "; ") + "a texture the run started with is lost or changed:" +
                 startLost;
      }
      const std::vector<std::string> runLines = vemrotest::sweeplines::RunLines(o.log, o.top, reference.top);
      // A listing is printed whole or not at all, and a run that succeeds prints each.
      const std::vector<std::vector<std::string>> listings = vemrotest::sweeplines::Listings(runLines);
      if (listings.size() > referenceListings.size() ||
          !std::equal(listings.begin(), listings.end(), referenceListings.begin()) ||
          (o.status == 0 && listings.size() != referenceListings.size())) {
        ++listingsOff;
        fault += std::string(fault.empty() ? "" : "; ") + "a listing not the undisturbed run's whole";
      }
      std::string lines;
      for (const std::string& line : vemrotest::sweeplines::AddedLines(runLines, undisturbedLines))
        lines += "\n  " + line;
      if (!lines.empty()) {
        ++otherCause;
        fault += std::string(fault.empty() ? "" : "; ") + "a line the undisturbed run does not print:" + lines;
      }
      if (!o.strays.empty()) {
        ++strayed;
        fault += std::string(fault.empty() ? "" : "; ") + "wrote where it does not belong:";
        for (const std::string& line : o.strays) fault += "\n  " + line;
      }
      if (!fault.empty()) {
        faults.push_back("point " + std::to_string(points[i]) + ": " + fault);
        // The first few show their whole log, enough to find the place.
        if (faults.size() <= 5) faults.back() += "\n" + o.log;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < s.jobs; ++j) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  if (g_stopSignal != 0) EndByStopSignal();

  std::sort(faults.begin(), faults.end());
  for (const std::string& f : faults) std::printf("%s\n", f.c_str());
  const bool someSites = s.sites > 0 && s.sites < static_cast<long long>(siteCount);
  const long long seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
  std::printf("kind %s: %lld allocations in the undisturbed run (%lld of the material-file library), %zu sites "
              "(%d return addresses deep), %zu points (%s, and the first of %s), %lld s\n",
              s.kind.c_str(), total, library, siteCount, s.siteFrames, points.size(),
              s.sample > 0 && s.sample < total
                  ? ("seeded sample, seed " + std::to_string(s.seed)).c_str()
                  : ("every " + std::to_string(s.every > 0 ? s.every : 1) + ". point").c_str(),
              someSites ? ("a seeded sample of " + std::to_string(s.sites) + " sites").c_str() : "each site",
              seconds);
  std::printf("failed with a message: %lld, succeeded identical: %lld, injected failure not reached: %lld\n",
              failedCleanly, identical, notReached);
  std::printf("success with a different document: %lld, aborts: %lld, "
              "failed with a target neither kept nor saved whole: %lld, "
              "failed silently: %lld, other exit status: %lld, sanitizer reports: %lld, "
              "wrote where it does not belong: %lld\n",
              different, aborted, savedAfterFailure, silent, otherStatus, sanitizer, strayed);
  if (s.over)
    std::printf("saved onto an existing document: its ACL not kept: %lld, the stored settings not kept: %lld\n",
                aclLost, settingsLost);
  std::printf("a line the undisturbed run does not print: %lld\n", otherCause);
  if (s.readBack) std::printf("read back: a listing not the undisturbed run's whole: %lld\n", listingsOff);
  if (s.open)
    std::printf("opened: textures not the undisturbed run's: %lld%s\n", texturesOff,
                s.rerun ? (", a texture the run started with lost or changed: " + std::to_string(startTexturesLost))
                              .c_str()
                        : "");
  return faults.empty() ? 0 : 1;
}
