#include "runner_documents.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_memory.h"
#include "c4d_wholefile.h"
#include "host_document_listing.h"
#include "host_documents.h"
#include "host_native_files.h"
#include "host_resource_files.h"
#include "host_selection.h"
#include "runner_file_kinds.h"
#include "runner_paths.h"
#include "runner_reproducible.h"
#include "runner_utf8.h"

namespace runner {

#if defined(VEMRO_RUNNER_FAULTS)
// The sweep's build of the runner can count its allocations from a named place on.
void ReachFaultPlace(const char* place);
#else
inline void ReachFaultPlace(const char*) {}
#endif

namespace {

using namespace host;

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
}

// The document at each --save target as the run began, by the target's full path.
std::map<std::string, std::unique_ptr<scenedoc::WholeFileOrigin>>& SaveOrigins() {
  static std::map<std::string, std::unique_ptr<scenedoc::WholeFileOrigin>> origins;
  return origins;
}

// Writes each line of text to standard error after "vemro-host: ", in UTF-8 (a lone surrogate as
// U+FFFD), allocating nothing: told once the document is replaced, it has nothing left to fail.
void TellLinesUnallocated(const String& text) {
  char line[512];
  std::size_t used = 0;
  const auto flush = [&line, &used] {
    std::fwrite(line, 1, used, stderr);
    used = 0;
  };
  const scenedoc::Int32 length = text.GetLength();
  bool lineStarts = true;
  for (scenedoc::Int32 i = 0; i < length; ++i) {
    const unsigned long unit = static_cast<scenedoc::UInt16>(text.ConstCharRefAt(i));
    const unsigned long next = i + 1 < length ? static_cast<scenedoc::UInt16>(text.ConstCharRefAt(i + 1)) : 0;
    bool pair = false;
    const long character = CharacterOfUnits(unit, next, &pair);
    if (pair) ++i;
    const unsigned long c = character < 0 ? 0xFFFD : static_cast<unsigned long>(character);
    if (lineStarts) {
      flush();
      std::fputs("vemro-host: ", stderr);
      lineStarts = false;
    }
    if (used + 4 > sizeof line) flush();
    used += PutUtf8(c, line + used);
    lineStarts = c == '\n';
  }
  if (used == sizeof line) flush();
  if (!lineStarts) line[used++] = '\n';
  flush();
}

BaseDocument* ActiveOrComplain(const char* action) {
  BaseDocument* doc = GetActiveDocument();
  if (doc == nullptr) std::fprintf(stderr, "vemro-host: --%s: no active document\n", action);
  return doc;
}

// A listing is made whole before any of it is printed: one that lost an allocation on the way
// (a name, a type's name or a channel read back empty) tells what the document does not hold, so
// none of it is printed, and the action tells the run out of memory.
bool PrintListing(const char* action, std::vector<std::string> (*list)(const BaseDocument*)) {
  BaseDocument* doc = ActiveOrComplain(action);
  if (doc == nullptr) return false;
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const std::vector<std::string> lines = list(doc);
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
  PrintLines(lines);
  return true;
}
}  // namespace

bool IdentifySaveTargets(const Options& options, std::string& error) {
  for (const Action& action : options.actions) {
    if (action.name != "save" || SaveOrigins().count(action.argument) != 0) continue;
    errno = 0;
    auto origin = std::make_unique<scenedoc::WholeFileOrigin>(PathFilename(action.argument));
    if (!origin->Identified()) {
      error = "--save " + action.argument + ": cannot look at it: " + std::strerror(errno);
      return false;
    }
    SaveOrigins()[action.argument] = std::move(origin);
  }
  return true;
}

const char* DescriptorsWayOn(int reason) {
  return reason == EMFILE || reason == ENFILE
             ? "; fewer files open at once, or a higher limit of them (ulimit -n), let it be written"
             : "";
}

bool PrintTree(HostRuntime&) { return PrintListing("tree", ListObjectTree); }

bool PrintMaterials(HostRuntime&) { return PrintListing("materials", ListMaterials); }

bool SaveActiveDocument(HostRuntime&, const std::string& file) {
  BaseDocument* doc = ActiveOrComplain("save");
  if (doc == nullptr) return false;
  // The target was judged before anything ran; an action since may have written a file there.
  const scenedoc::Int failedAtCheck = scenedoc::GetFailedAllocationCount();
  std::string refused;
  const bool mayReplace = CheckSaveTargetAtSave(file, refused);
  // A check that lost an allocation on the way may have judged less than the whole target, or
  // made its reason short: nothing is replaced, and the action tells the lack.
  if (scenedoc::GetFailedAllocationCount() != failedAtCheck) return false;
  if (!mayReplace) {
    std::fprintf(stderr, "vemro-host: %s\n", refused.c_str());
    return false;
  }
  const ReproducibleSave saving;
  // The document takes its new name before the file is written: once the file is there, nothing
  // that could still fail (and fail the action) is left to do. A name or path cut short by a
  // failed allocation fails the save before anything is written.
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  ReachFaultPlace("save-name");
  const Filename name = PathFilename(file);
  const Filename oldPath = doc->GetDocumentPath();
  const Filename oldName = doc->GetDocumentName();
  doc->SetDocumentPath(name.GetDirectory());
  doc->SetDocumentName(name.GetFile());
  ReachFaultPlace("save-write");
  // Rights come from the document there as the run began, not from a file put there since (a
  // second save of the name keeps those of the first's document too).
  const auto origin = SaveOrigins().find(file);
  const scenedoc::WholeFileOriginExpected expected(origin != SaveOrigins().end() ? origin->second.get() : nullptr);
  String error;
  // The system's reason for a write it refused (no room, no right, a file too large) is the
  // last one it gave.
  errno = 0;
  if (scenedoc::GetFailedAllocationCount() != failedBefore ||
      !scenedoc::WriteSceneFile(doc, name, 0, &error)) {
    const int reason = errno;
    doc->SetDocumentPath(oldPath);
    doc->SetDocumentName(oldName);
    // A write that lost an allocation on its way is told as out of memory by the action: its
    // reason here would be one the loss made up (a name cut short names no folder).
    if (reason == ENOMEM && scenedoc::GetFailedAllocationCount() == failedBefore) scenedoc::NoteFailedAllocation();
    if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
    if (error.GetLength() > 0) std::fprintf(stderr, "vemro-host: %s\n", ToUtf8(error).c_str());
    if (reason != 0)
      std::fprintf(stderr, "vemro-host: cannot write %s: %s%s\n", file.c_str(), std::strerror(reason),
                   DescriptorsWayOn(reason));
    else std::fprintf(stderr, "vemro-host: cannot write %s\n", file.c_str());
    return false;
  }
  std::printf("Saved %s\n", file.c_str());
  std::fflush(stdout);
  // What the save could not keep of the document it replaced (its owner's access, an attribute),
  // made before the document was replaced: the document is saved all the same.
  if (error.GetLength() > 0) TellLinesUnallocated(error);
  return true;
}

bool LoadActiveDocument(HostRuntime& rt, const std::string& file) {
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  BaseDocument* doc = LoadDocumentFile(PathFilename(file), SCENEFILTER_LOAD_OBJECTS | SCENEFILTER_LOAD_MATERIALS);
  if (doc == nullptr) {
    // A file that cannot be read is told with the system's reason alone, a scene with the options
    // that read it; a load that ran out of memory is told so by the action.
    if (scenedoc::GetFailedAllocationCount() == failedBefore && !TellUnreadable(file, false) &&
        !TellOtherKind(rt, file, "--load"))
      std::fprintf(stderr, "vemro-host: cannot load %s: it is damaged or not a .c4d document\n", file.c_str());
    return false;
  }
  // Until the list holds it, the document is the runner's: a list that cannot grow must not lose it.
  try {
    InsertBaseDocument(doc);
  } catch (...) {
    FreeDocument(doc);
    throw;
  }
  SetActiveDocument(doc);
  std::printf("Loaded %s\n", file.c_str());
  std::fflush(stdout);
  return true;
}

bool SelectObjects(HostRuntime&, const std::string& name) {
  BaseDocument* doc = ActiveOrComplain("select");
  if (doc == nullptr) return false;
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const Int32 selected = SelectObjectsByName(doc, FromUtf8(name));
  // A name or an object's name cut short by a failed allocation finds nothing that is not there:
  // the action tells the run out of memory.
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
  if (selected == 0) {
    std::fprintf(stderr, "vemro-host: --select: no object named %s\n", name.c_str());
    return false;
  }
  return true;
}

}  // namespace runner
