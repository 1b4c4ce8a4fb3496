// The file of the world plug-in containers in the host's preferences folder: one HyperFile holding
// a container whose entries are the plug-ins' containers keyed by plug-in id. It is read once at
// the start and written whole at the end, only when what it would hold changed; a file that
// cannot be read or written is left as it was, and the console says so.
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "c4d_basefile.h"
#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "c4d_wholefile.h"
#include "host_console.h"
#include "host_native_files.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

constexpr Int32 WORLD_FILE_IDENT = 0x56485750;  // "VHWP"

// Empty without a home or when the name could not be made whole: the settings are then neither
// read nor stored, rather than read or written somewhere else.
Filename WorldFile(const Filename& home) {
  if (!home.Content()) return Filename();
  const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
  Filename file(Filename(home, Filename("prefs")), Filename("world_plugins.prefs"));
  return scenedoc::GetFailedAllocationCount() == failed ? file : Filename();
}

// A path for a line: a control character in it is shown as '?'.
String ShownPath(const Filename& file) {
  String path = file.GetString();
  for (Int32 i = 0; i < path.GetLength(); ++i) {
    const UInt16 c = path.ConstCharRefAt(i);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) path.CharRefAt(i) = UInt16('?');
  }
  return path;
}

// One console line naming the file.
void SayAboutSettingsFile(const char* before, const Filename& file, const char* after) {
  ConsoleOutput(String(before) + ShownPath(file) + String(after));
}

// What stands where the preferences folder or the settings file would be, with the way out; empty
// where nothing there is in the way (a folder, a link to one, and a file or nothing at the file's
// name).
String InTheWayOfSettings(const Filename& file) {
  const Filename folder = file.GetDirectory();
  const std::string kind = NativeEntryKind(scenedoc::Utf8NameOf(folder.GetString()));
  if (kind == "a link that leads nowhere")
    return ShownPath(folder) + String(" is a link that leads nowhere; remove it or make its target");
  if (!kind.empty() && kind != "a folder" && kind != "a link")
    return ShownPath(folder) + String(" is ") + String(kind.c_str()) + String(", not a folder; remove it");
  const std::string there = NativeEntryKind(scenedoc::Utf8NameOf(file.GetString()));
  if (there.empty() || there == "a file" || there == "a link") return String();
  return ShownPath(file) + String(" is ") + String(there.c_str()) + String(", not a file; remove it");
}

Bool ParseSettings(std::string& bytes, BaseContainer& all) {
  Filename memory;
  memory.SetMemoryReadMode(&bytes[0], static_cast<scenedoc::Int64>(bytes.size()));
  HyperFile hf;
  if (!hf.Open(WORLD_FILE_IDENT, memory, scenedoc::HYPERFILE_MODE_READ)) return false;
  const Bool ok = hf.ReadContainer(all, true);
  hf.Close();
  return ok;
}

// The bytes of the file that holds the containers.
Bool SerializeSettings(const std::map<Int32, BaseContainer>& world, std::string& bytes) {
  BaseContainer all;
  for (const auto& entry : world) all.SetContainer(entry.first, entry.second);
  scenedoc::MemoryFile descriptor;
  Filename memory;
  memory.SetMemoryWriteMode(&descriptor);
  HyperFile hf;
  if (!hf.Open(WORLD_FILE_IDENT, memory, scenedoc::HYPERFILE_MODE_WRITE)) return false;
  const Bool written = hf.WriteContainer(all);
  if (!hf.Close() || !written) return false;
  void* data = nullptr;
  scenedoc::Int64 size = 0;
  if (!descriptor.Join(data, size) || data == nullptr) return false;
  bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
  return true;
}

scenedoc::WholeFileWrite WriteSettingsBytes(const Filename& temporary, void* context) {
  const auto* bytes = static_cast<const std::string*>(context);
  scenedoc::BaseFile file;
  if (!file.Open(temporary, scenedoc::BASEFILE_MODE_WRITENEW)) return scenedoc::WholeFileWrite::NotOpened;
  const Bool written = file.WriteBytes(bytes->data(), static_cast<scenedoc::Int64>(bytes->size()));
  return file.Close() && written ? scenedoc::WholeFileWrite::Written : scenedoc::WholeFileWrite::Failed;
}

}  // namespace

Bool HostRuntime::LoadPreferences() {
  const Filename file = WorldFile(_home);
  if (!file.Content()) return false;
  const std::string path = scenedoc::Utf8NameOf(file.GetString());
  // None yet: the defaults, and a file is made at the end.
  if (!IsNativeFile(path) && !IsNativeFolder(path)) return false;
  const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
  std::string bytes;
  BaseContainer all;
  Bool read = false;
  try {
    read = ReadTextFile(file, bytes) && ParseSettings(bytes, all);
  } catch (const std::bad_alloc&) {
    scenedoc::NoteFailedAllocation();
  }
  if (!read || scenedoc::GetFailedAllocationCount() != failed) {
    // Replacing it would lose what it holds for good.
    _settingsKept = true;
    SayAboutSettingsFile("The stored settings in ", file,
                         scenedoc::GetFailedAllocationCount() != failed
                             ? " cannot be read for want of memory; the file is left as it is."
                             : " cannot be read: this run uses the defaults and leaves the file as it is.");
    return false;
  }
  for (Int32 i = 0; all.GetIndexData(i) != nullptr; ++i) {
    const Int32 id = all.GetIndexId(i);
    if (BaseContainer* bc = all.GetContainerInstance(id)) _world[id] = *bc;
  }
  _settingsRead = true;
  _settingsBytes.swap(bytes);
  return true;
}

Bool HostRuntime::SavePreferences(int& reason, std::string& inTheWay) {
  reason = 0;
  inTheWay.clear();
  if (!_home.Content() || _settingsKept) return false;
  const Filename file = WorldFile(_home);
  if (!file.Content()) {
    // Only a failed allocation leaves the name of the file unmade: said like any other.
    SayAboutSettingsFile("The settings were not stored in ", _home,
                         " for want of memory: the file there is left as it was.");
    return false;
  }
  const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
  std::string bytes;
  if (!SerializeSettings(_world, bytes) || scenedoc::GetFailedAllocationCount() != failed) {
    SayAboutSettingsFile("The settings were not stored in ", file,
                         " for want of memory: the file there is left as it was.");
    return false;
  }
  if (_settingsRead && bytes == _settingsBytes) return true;
  // The system's reason for a folder or write it refused is the last one it gave.
  errno = 0;
  if (!EnsureFolder(file.GetDirectory()) || !scenedoc::WriteWholeFile(file, WriteSettingsBytes, &bytes)) {
    reason = errno;
    // What stands in the way says more than the system's reason (a folder of the path that is
    // none, a name taken).
    const String why = reason != 0 ? InTheWayOfSettings(file) : String();
    if (scenedoc::GetFailedAllocationCount() != failed) {
      SayAboutSettingsFile("The settings were not stored in ", file,
                           " for want of memory: the file there is left as it was.");
    } else if (why.Content()) {
      inTheWay = scenedoc::Utf8NameOf(why);
      ConsoleOutput(String("The settings were not stored in ") + ShownPath(file) + String(": ") + why + String("."));
    } else if (reason != 0) {
      // A process out of descriptors (each save target of a run holds some) is told by that cause.
      const bool descriptors = reason == EMFILE || reason == ENFILE;
      SayAboutSettingsFile("The settings were not stored in ", file,
                           (std::string(": the file could not be written (") + std::strerror(reason) +
                            "), and the one there is left as it was" +
                            (descriptors ? "; fewer files open at once, or a higher limit of them (ulimit -n), let "
                                           "it be written."
                                         : "."))
                               .c_str());
    } else {
      SayAboutSettingsFile("The settings were not stored in ", file,
                           ": the file could not be written, and the one there is left as it was.");
    }
    return false;
  }
  _settingsRead = true;
  _settingsBytes.swap(bytes);
  return true;
}

}  // namespace host
