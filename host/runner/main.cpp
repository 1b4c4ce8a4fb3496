// vemro-host: loads the plug-ins as the host does and performs what a user does in the host,
// with every dialog answered by a lenient scripted user (defaults unless told otherwise).
#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include <exception>
#include <memory>
#include <new>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_native_files.h"
#include "host_plugins.h"
#include "host_prompts.h"
#include "host_resource_files.h"
#include "host_runtime.h"
#include "host_runtime_internal.h"
#include "runner_answers.h"
#include "runner_console_problems.h"
#include "runner_documents.h"
#include "runner_file_kinds.h"
#include "runner_import_phases.h"
#include "runner_options.h"
#include "runner_paths.h"
#include "runner_progress.h"
#include "runner_reproducible.h"
#include "runner_signals.h"

#if defined(VEMRO_RUNNER_FAULTS)
// The sweep's build of the runner fails one chosen allocation of the whole run, counted from its
// start or from a named place on.
namespace runner {
void ArmAllocationFaults();
void ReachFaultPlace(const char* place);
}  // namespace runner
#else
namespace runner {
inline void ReachFaultPlace(const char*) {}
}  // namespace runner
#endif

namespace {

using namespace host;

constexpr Int32 IMPORT_COMMAND = 1027288;
constexpr Int32 MSG_CLOSE_LOADER_DOCUMENT = 1054062;

#if defined(_WIN32)
constexpr const char* kPluginSuffix = ".dll";

std::string ExecutableFolder() {
  wchar_t path[4096];
  const DWORD n = GetModuleFileNameW(nullptr, path, 4096);
  if (n == 0 || n >= 4096) return ".";
  const std::string p = Utf8Path(std::wstring(path, n));
  const size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? "." : p.substr(0, slash);
}
#else
constexpr const char* kPluginSuffix = ".so";

std::string ExecutableFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}
#endif

// Loads the plug-in libraries: one file, or every library file (.so, .dll) of a folder. After a
// failed allocation it says nothing (a list or a name may be cut short) and fails: the caller
// tells the run out of memory.
bool LoadPlugins(HostRuntime& rt, const std::string& where) {
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  std::vector<Filename> libraries;
  if (IsNativeFolder(where)) libraries = ListFiles(PathFilename(where), kPluginSuffix);
  else libraries.push_back(PathFilename(where));
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
  if (libraries.empty()) {
    std::fprintf(stderr, "vemro-host: no plug-in in %s\n", where.c_str());
    return false;
  }
  bool any = false;
  for (const Filename& lib : libraries) {
    String error;
    const Int32 result = rt.LoadPlugin(lib, &error);
    const std::string told = ToUtf8(error);
    if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
    if (result == LOADPLUGIN_OK) {
      any = true;
    } else if (result != LOADPLUGIN_NO_ENTRY || libraries.size() == 1) {
      std::fprintf(stderr, "vemro-host: %s\n", told.c_str());
    }
  }
  return any;
}

// File > Open: the first scene loader that knows the file loads it into a new document, which
// becomes the active one when the load succeeds (the loader may hand its content elsewhere and
// close it again). Once an allocation failed, the open tells no reason of its own (a file that
// could not be read, a loader's error, no loader knowing the file): the loss made it up, and the
// action tells the run out of memory.
bool OpenFile(HostRuntime& rt, const std::string& file) {
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const auto lost = [failedBefore] { return scenedoc::GetFailedAllocationCount() != failedBefore; };
  std::string probe;
  if (!runner::ReadProbe(file, probe)) {
    if (!lost()) runner::TellUnreadable(file, true);
    return false;
  }
  bool ok = false;
  const bool known = runner::WithKnowingSceneLoader(rt, file, probe, [&](SceneLoaderData& loader) {
    BaseDocument* doc = rt.NewDocument(false);
    if (doc == nullptr) {
      std::fprintf(stderr, "vemro-host: out of memory opening %s\n", file.c_str());
      return;
    }
    String error;
    const Filename name = PathFilename(file);
    // A name cut short would have the loader read another file, or none.
    if (lost()) {
      KillDocument(doc);
      return;
    }
    const Int32 result = loader.Load(nullptr, name, doc, 0, &error);
    if (result != 0) {
      KillDocument(doc);
      if (!lost())
        std::fprintf(stderr, "vemro-host: %s: load error %d%s%s\n", file.c_str(), result,
                     error.Content() ? ": " : "", ToUtf8(error).c_str());
      return;
    }
    SetActiveDocument(doc);
    ok = rt.RunPostedEvents();
    SendPluginMessage(MSG_CLOSE_LOADER_DOCUMENT, nullptr);
    if (!ok) std::fprintf(stderr, "vemro-host: the load of %s did not complete\n", file.c_str());
  });
  if (lost()) return false;
  // A document is told also when a loader took it by its suffix and failed.
  if (!ok && !runner::TellOtherKind(rt, file, "--open") && !known)
    std::fprintf(stderr, "vemro-host: no scene loader knows %s; --open and --import read a scene file\n",
                 file.c_str());
  return ok;
}

bool RunCommand(HostRuntime& rt, Int32 id) {
  if (FindCommandPlugin(id) == nullptr) {
    std::fprintf(stderr, "vemro-host: no command %d\n", id);
    return false;
  }
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  if (!IsCommandEnabled(id)) {
    // A state asked while memory ran out says nothing: the action tells the run out of memory.
    if (scenedoc::GetFailedAllocationCount() == failedBefore)
      std::fprintf(stderr, "vemro-host: command %d is disabled here\n", id);
    return false;
  }
  const Bool ok = CallCommand(id);
  return rt.RunPostedEvents() && ok;
}

const char* PluginTypeName(Int32 type) {
  switch (type) {
    case PLUGINTYPE_COMMAND: return "command";
    case PLUGINTYPE_TAG: return "tag";
    case PLUGINTYPE_SCENELOADER: return "scene loader";
    case PLUGINTYPE_MESSAGE: return "message";
    case PLUGINTYPE_NODE: return "node";
    default: return "other";
  }
}

// One line per registration, in id order: id, kind and name.
bool PrintPlugins(HostRuntime& rt) {
  for (auto& entry : rt.Registry()) {
    const RegisteredPlugin* reg = entry.second.get();
    std::printf("plugin %d %s \"%s\"\n", reg->id, PluginTypeName(reg->type), ToUtf8(reg->name).c_str());
  }
  return true;
}

bool PerformAction(HostRuntime& rt, const runner::Action& action) {
  if (action.name == "plugins") return PrintPlugins(rt);
  if (action.name == "open") return OpenFile(rt, action.argument);
  if (action.name == "import") {
    const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
    const auto lost = [failedBefore] { return scenedoc::GetFailedAllocationCount() != failedBefore; };
    // A name cut short by a failed allocation would have the plug-in open another file, or none,
    // and say it could not: the action tells the run out of memory instead.
    rt.User().ChooseFile(PathFilename(action.argument));
    const bool ok = !lost() && RunCommand(rt, IMPORT_COMMAND);
    // A command that never asked for the file leaves the step; it must not answer a later dialog.
    UserStep unused;
    rt.User().TakeIf(UserStep::ChooseFile, &unused);
    // The plug-in tells that it could not open the file or that it is none of its scenes; the
    // system knows why it could not, and a document is read by another option. After a failed
    // allocation neither is why.
    if (!ok && !lost() && !runner::TellUnreadable(action.argument, false))
      runner::TellOtherKind(rt, action.argument, "--import");
    return ok;
  }
  if (action.name == "command") return RunCommand(rt, std::atoi(action.argument.c_str()));
  if (action.name == "tree") return runner::PrintTree(rt);
  if (action.name == "materials") return runner::PrintMaterials(rt);
  if (action.name == "save") return runner::SaveActiveDocument(rt, action.argument);
  if (action.name == "load") return runner::LoadActiveDocument(rt, action.argument);
  if (action.name == "select") return runner::SelectObjects(rt, action.argument);
  std::fprintf(stderr, "vemro-host: unknown action --%s\n", action.name.c_str());
  return false;
}

// One action: whatever it throws ends that action as failed with a message, never the program;
// an allocation the library could not serve fails it too, since what it made or wrote is then
// incomplete.
bool RunAction(HostRuntime& rt, const runner::Action& action) {
  try {
    const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
    const bool ok = PerformAction(rt, action);
    if (scenedoc::GetFailedAllocationCount() == failedBefore) return ok;
    std::fprintf(stderr, "vemro-host: out of memory in --%s\n", action.name.c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "vemro-host: out of memory in --%s\n", action.name.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vemro-host: --%s stopped: %s\n", action.name.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "vemro-host: --%s stopped by an unknown exception\n", action.name.c_str());
  }
  return false;
}

// What a failed action told the person in its first message box that asked nothing (a question,
// "Do you want to cancel the import?", comes before the reason): the box's text on one line, or
// nothing where it showed none.
std::string ReasonShown(HostRuntime& rt, size_t boxesBefore) {
  const auto& boxes = rt.Records().messageBoxes;
  for (size_t i = boxesBefore; i < boxes.size(); ++i)
    if ((boxes[i].flags & 15) == MSGBOX_OK) return runner::ShownOnOneLine(boxes[i].text);
  return std::string();
}

}  // namespace

namespace {

// Where the run's settings live and whether the runtime's end stored them there.
struct SettingsEnd {
  std::string home;  // set once the home has passed its check
  bool stored = false;
  bool outOfMemory = false;  // not stored for want of memory
  int reason = 0;            // the system's reason the file could not be written for, where known
  std::string inTheWay;      // what stands where the file or its folder would be, with the way out
};

int RunHost(int argc, char** argv, runner::ConsoleProblems& problems, std::string& failure, SettingsEnd& settings) {
  runner::ReachFaultPlace("start");
  // The start (the plug-ins, the first document and its take folders) is checked like an action:
  // whatever it refuses after an allocation failed is out of memory, not a bad command line, and
  // its message is not told: a name in it may be cut short.
  const scenedoc::Int failedAtStart = scenedoc::GetFailedAllocationCount();
  // A refusal of the command line (status 2) is followed by the pointer to the usage, unless the
  // whole usage is given.
  auto startFailed = [failedAtStart](int status, const std::string& message, const char* usage = nullptr) {
    if (usage == nullptr) usage = status == 2 ? runner::UsagePointer() : "";
    // A name in it with a line break must not split the refusal.
    const std::string shown = runner::ShownOnOneLine(message);
    if (scenedoc::GetFailedAllocationCount() == failedAtStart) {
      if (!message.empty()) std::fprintf(stderr, "vemro-host: %s\n%s", shown.c_str(), usage);
      return status;
    }
    std::fprintf(stderr, "vemro-host: out of memory\n");
    return 1;
  };
#if defined(_WIN32)
  // The C run-time hands over the arguments in the ANSI code page; paths need them whole, in UTF-8.
  std::vector<std::string> utf8Args;
  std::vector<char*> utf8Argv;
  int wideCount = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
    // A surrogate without its pair is no Unicode text: such a name has no UTF-8, and the host
    // would carry it as another file's.
    int notText = 0;
    for (int i = 0; i < wideCount; ++i) {
      utf8Args.push_back(Utf8Path(wide[i]));
      if (i > 0 && notText == 0 && utf8Args.back().empty() && wide[i][0] != L'\0') notText = i;
    }
    LocalFree(wide);
    if (notText != 0)
      return startFailed(2, "argument " + std::to_string(notText) +
                                " is not Unicode text (it holds a surrogate without its pair), and the host takes "
                                "names of files and folders only as Unicode text: rename the file");
    for (std::string& a : utf8Args) utf8Argv.push_back(&a[0]);
    utf8Argv.push_back(nullptr);
    argc = wideCount;
    argv = utf8Argv.data();
  }
#endif
  runner::Options options;
  std::string error;
  bool wholeUsage = false;
  if (!runner::ParseOptions(argc, argv, options, error, wholeUsage))
    return startFailed(2, error, wholeUsage ? runner::Usage() : runner::UsagePointer());
  if (options.help) {
    std::fputs(runner::Usage(), stdout);
    return 0;
  }
  const runner::Options given = options;
  runner::MakePathsAbsolute(options);
  // A name of other bytes would be read as another file's; refused before anything runs.
  if (!runner::CheckNamesAreText(given, options, error)) return startFailed(2, error);
  // A save that cannot be written is told before an import that may take minutes.
  if (!runner::CheckSaveTargets(options, error)) return startFailed(2, error);
  // A save takes its rights from the document there now, not from a file put there while the run
  // goes on (another user sees its targets in its command line).
  if (!runner::IdentifySaveTargets(options, error)) return startFailed(2, error);
  // A file that is no regular file would keep its open waiting.
  if (!runner::CheckFilesRead(options, error)) return startFailed(2, error);
  // Set but made of blanks, the variable names no home, as an empty --home names none.
  if (options.home.empty() && runner::OnlyBlanks(NativeVariable("VEMRO_HOST_HOME")))
    return startFailed(2, "VEMRO_HOST_HOME needs a folder, not a name made only of blanks");
  // Before the first file is written: the settings at the end are written the same way as a save.
  runner::RemoveTemporaryFilesOnSignals();
  if (!runner::UseReproducibleRunIfAsked(error)) return startFailed(2, error);
  HostOptions hostOptions;
  hostOptions.echo = true;
  hostOptions.consoleLine = [&problems](const String& line) { problems.Note(line); };
  hostOptions.settingsEnd = [&settings](Bool stored, Bool outOfMemory, int reason, const std::string& inTheWay) {
    settings.stored = stored;
    settings.outOfMemory = outOfMemory;
    settings.reason = reason;
    settings.inTheWay = inTheWay;
  };
#if !defined(_WIN32)
  // Without HOME the home is the user's from the system's database, never a shared folder every
  // user may make first. A HOME that is no full path (blanks, a relative name) names no home
  // either: it would be made in the working folder.
  std::string homeGiven = options.home;
  if (homeGiven.empty() && NativeVariable("VEMRO_HOST_HOME").empty() && NativeVariable("HOME").rfind('/', 0) != 0) {
    std::string folder;
    if (!runner::UserHomeWithoutHome(folder, error)) return startFailed(2, error);
    if (!runner::IsUtf8Name(folder))
      return startFailed(2, "HOME is unset, empty or no full path, and the user database names the home " + folder + ": " +
                                runner::WhyNoUtf8Name(folder, folder) +
                                ", or name the home with --home DIR or VEMRO_HOST_HOME");
    homeGiven = (folder == "/" ? "" : folder) + "/.vemro-host";
  }
#else
  const std::string& homeGiven = options.home;
#endif
  if (!homeGiven.empty()) {
    // A home cut short by a failed allocation would leave the runtime to take the default one,
    // whose settings the user did not name.
    hostOptions.home = PathFilename(homeGiven);
    if (!hostOptions.home.Content() || scenedoc::GetFailedAllocationCount() != failedAtStart) {
      std::fprintf(stderr, "vemro-host: out of memory\n");
      return 1;
    }
  }
  runner::ProgressLine progress;
  if (progress.Enabled()) {
    hostOptions.statusChanged = [&progress](const String& text, Int32 percent) {
      progress.Show(ToUtf8(text), percent);
    };
    hostOptions.beforeEcho = [&progress] { progress.Clear(); };
  }
#if defined(VEMRO_RUNNER_FAULTS)
  // The sweep's runner can count allocations from the first console line on and say how many lie
  // before each later one, so a test can fail those of one step of an import.
  hostOptions.beforeEcho = [&progress] {
    progress.Clear();
    runner::ReachFaultPlace("console");
  };
#endif
  HostRuntime rt(hostOptions);
  // A run that ends with exit status 1 or 2 stores no settings of its own (its end, whichever
  // way the run leaves, comes before the runtime's, which stores them).
  struct StoreSettingsOnSuccess {
    HostRuntime& rt;
    bool succeeded = false;
    ~StoreSettingsOnSuccess() {
      if (!succeeded) rt.DropSettingsChanges();
    }
  } storeSettings{rt};
  // The runtime takes its home from the name given (or the default one) before it reads the
  // settings; where that failed for want of memory it has none, and the run has nothing to go on.
  const std::string home = rt.Home().Content() ? scenedoc::Utf8NameOf(rt.Home().GetString()) : std::string();
  if (home.empty() || scenedoc::GetFailedAllocationCount() != failedAtStart) {
    std::fprintf(stderr, "vemro-host: out of memory\n");
    return 1;
  }
  // A home that is no folder, or cannot be made or written into, would lose the settings and the
  // import's material files without a word: it is judged as a save target's folder is.
  const char* homeNamed = !options.home.empty()                        ? "--home"
                          : !NativeVariable("VEMRO_HOST_HOME").empty() ? "VEMRO_HOST_HOME"
                                                                       : "the home";
  const bool homeFine = runner::CheckHome(home, homeNamed, error);
  // A judgement that memory ran out for is none.
  if (scenedoc::GetFailedAllocationCount() != failedAtStart) {
    std::fprintf(stderr, "vemro-host: out of memory\n");
    return 1;
  }
  if (!homeFine) return startFailed(2, error);
  settings.home = home;
  rt.User().SetStrict(false);
  rt.User().SetCancelDialogs(options.cancelDialogs);
  runner::PrintRefusalsAsTheyCome(rt, progress);
  if (!runner::PresetAnswers(rt, options, error)) return startFailed(2, error);

  std::string plugins = options.plugin;
  if (plugins.empty()) {
    const std::string env = NativeVariable("VEMRO_HOST_PLUGINS");
    plugins = !env.empty() ? env : ExecutableFolder() + "/plugins";
  }
  if (!LoadPlugins(rt, plugins)) return startFailed(1, std::string());
  // A plug-in fails its menus only for want of memory; a start without them is no start.
  if (!rt.FinishStart()) {
    std::fprintf(stderr, "vemro-host: out of memory\n");
    return 1;
  }
  // A person learns of an answer no dialog can take before anything has run, told as every other
  // mistake of the command line is.
  if (!runner::CheckAnswersAgainstDialogs(rt, options, error)) return startFailed(2, error);
  if (!runner::MakePathAnswersAbsolute(rt, options, error)) return startFailed(2, error);
  // Named as given: a folder answer is a full path by now.
  runner::WarnAnswersUndoneByPreset(rt, given);
  progress.SetPhases(runner::ImportPhases(rt, IMPORT_COMMAND));
  // The host starts with one empty document, as it does for a person.
  if (rt.NewDocument(true) == nullptr || scenedoc::GetFailedAllocationCount() != failedAtStart) {
    std::fprintf(stderr, "vemro-host: out of memory\n");
    return 1;
  }

  for (const runner::Action& action : options.actions) {
    runner::ReachFaultPlace("action");
    rt.User().SetFailuresAtStep(scenedoc::GetFailedAllocationCount());
    const size_t boxesBefore = rt.Records().messageBoxes.size();
    // A document is saved only when every answer given has been taken by its dialog.
    bool ok = action.name != "save" || runner::ReportUnusedAnswers(rt, options);
    ok = ok && RunAction(rt, action);
    progress.Finish(ok);
    std::string refused;
    ok = runner::TakeRefusedAnswers(rt, refused) && ok;
    if (!ok) {
      const std::string argument = action.argument.empty() ? std::string() : " " + action.argument;
      std::fprintf(stderr, "vemro-host: --%s%s failed; the run stops here\n", action.name.c_str(), argument.c_str());
      // An answer a dialog refused is why: the box of the cancel it led to is not.
      const std::string reason = ReasonShown(rt, boxesBefore);
      if (!refused.empty()) failure = "--" + action.name + " failed: " + refused;
      else if (!reason.empty()) failure = "--" + action.name + " failed with the message: " + reason;
      return 1;
    }
  }
  storeSettings.succeeded = runner::ReportUnusedAnswers(rt, options);
  return storeSettings.succeeded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(VEMRO_RUNNER_FAULTS)
  runner::ArmAllocationFaults();
#endif
  // Start-up and the last clean-up run outside the actions; they too fail with a message.
  runner::ConsoleProblems problems;
  std::string failure;
  SettingsEnd settings;
  int status = 1;
  try {
    status = RunHost(argc, argv, problems, failure, settings);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "vemro-host: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vemro-host: stopped: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "vemro-host: stopped by an unknown exception\n");
  }
  // After the runtime's end, whose settings file may still have something to say, and after all
  // that went to standard output, so that in a log of both it is the last line.
  std::fflush(stdout);
  // Settings persist from run to run in the home; a run that succeeded says where, since they
  // change what later imports do, once the runtime's end has stored them: a write that failed
  // (its reason on the console) is not told as stored. A failed run stores none of its own.
  // What an earlier run stored and this one took, beside where this one stored its own.
  problems.TellStoredSettingsInUse();
  if (status == 0 && !settings.home.empty()) {
    if (settings.stored) {
      std::fprintf(stderr, "vemro-host: stored settings in %s\n", settings.home.c_str());
    } else if (settings.outOfMemory) {
      // Told as what it was; the actions are done and stand, as where the file could not be written.
      std::fprintf(stderr, "vemro-host: out of memory: the settings of this run were not stored in %s\n",
                   settings.home.c_str());
    } else if (!settings.inTheWay.empty()) {
      std::fprintf(stderr, "vemro-host: the settings of this run were not stored in %s: %s\n", settings.home.c_str(),
                   settings.inTheWay.c_str());
    } else if (settings.reason != 0) {
      std::fprintf(stderr, "vemro-host: the settings of this run were not stored in %s: %s%s\n", settings.home.c_str(),
                   std::strerror(settings.reason), runner::DescriptorsWayOn(settings.reason));
    } else {
      std::fprintf(stderr, "vemro-host: the settings of this run were not stored in %s\n", settings.home.c_str());
    }
  }
  problems.Tell();
  // Why the run failed, where a message box said it: last, where a person reading the end of the
  // error output looks first.
  if (!failure.empty()) std::fprintf(stderr, "vemro-host: %s\n", failure.c_str());
  return status;
}
