#include "runner_file_kinds.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "c4d_basefile.h"
#include "c4d_bmpcodec.h"
#include "c4d_docsave.h"
#include "c4d_hyperfile.h"
#include "c4d_jpegcodec.h"
#include "host_native_files.h"
#include "host_runtime_internal.h"
#include "runner_paths.h"

namespace runner {

namespace {

using namespace host;

// Scene loaders identify a file by its first bytes.
constexpr size_t PROBE_SIZE = 1024;

// The plug-in's scene files begin with these bytes, and its loader knows them by their suffix
// alone: one under another name is known by no loader.
constexpr char SCENE_MAGIC[] = "VMRXBIN";
constexpr char SCENE_SUFFIX[] = ".VEMRO";

struct PayloadFree {
  void operator()(NodeData* data) const { FreePluginData(data); }
};

}  // namespace

bool ReadProbe(const std::string& file, std::string& probe, std::string* why) {
  std::string reason;
  const NativeFile f = OpenToRead(file, reason);
  if (!f) {
    if (why != nullptr) *why = reason;
    return false;
  }
  probe.resize(PROBE_SIZE);
  errno = 0;
  const size_t got = std::fread(&probe[0], 1, probe.size(), f.get());
  const bool ok = std::ferror(f.get()) == 0;
  if (!ok && why != nullptr) *why = std::strerror(errno != 0 ? errno : EIO);
  probe.resize(got);
  return ok;
}

bool WithKnowingSceneLoader(HostRuntime& rt, const std::string& file, const std::string& probe,
                            const std::function<void(SceneLoaderData&)>& use) {
  const Filename name = PathFilename(file);
  for (auto& entry : rt.Registry()) {
    RegisteredPlugin* reg = entry.second.get();
    if (reg->type != PLUGINTYPE_SCENELOADER) continue;
    PluginScope scope(reg->owner);
    std::unique_ptr<NodeData, PayloadFree> data(reg->allocator());
    auto* loader = static_cast<SceneLoaderData*>(data.get());
    if (loader == nullptr ||
        !loader->Identify(nullptr, name, reinterpret_cast<const UChar*>(probe.data()),
                          static_cast<Int32>(probe.size())))
      continue;
    use(*loader);
    return true;
  }
  return false;
}

namespace {

// The check the library's loader opens a document with: its header, and nothing beyond. Read
// without taking a lock, which a save that has just moved its file there still holds. 0, or the
// library's error (HYPERFILE_ERROR_FORMAT: no document).
Int32 DocumentHeaderError(const std::string& file) {
  scenedoc::HyperFile hf;
  if (!hf.Open(scenedoc::SCENEFILE_IDENT, PathFilename(file), scenedoc::BASEFILE_MODE_SHAREDREAD)) {
    const Int32 error = hf.GetError();
    return error != 0 ? error : scenedoc::HYPERFILE_ERROR_FORMAT;
  }
  hf.Close();
  return 0;
}

}  // namespace

bool IsDocumentFile(const std::string& file) { return DocumentHeaderError(file) == 0; }

namespace {

// One look at the target; unreadable says the answer came from a file that could not be read.
bool MayReplaceBySaveOnce(const std::string& file, std::string& what, bool& unreadable) {
  std::string probe, why;
  unreadable = false;
  if (!ReadProbe(file, probe, &why)) {
    unreadable = true;
    what = "it cannot be read to tell whether it is a .c4d document: " + why;
    return false;
  }
  // An empty file holds nothing a save could lose.
  if (probe.empty()) return true;
  const Int32 header = DocumentHeaderError(file);
  if (header == 0) return true;
  if (header != scenedoc::HYPERFILE_ERROR_FORMAT) {
    unreadable = true;
    what = "it cannot be read to tell whether it is a .c4d document";
    return false;
  }
  const Filename name = PathFilename(file);
  const auto* bytes = reinterpret_cast<const UChar*>(probe.data());
  const auto size = static_cast<Int32>(probe.size());
  if (probe.compare(0, sizeof SCENE_MAGIC - 1, SCENE_MAGIC) == 0) what = "it is a scene file";
  else if (scenedoc::BmpLoader().Identify(name, bytes, size) || scenedoc::JpgLoader().Identify(name, bytes, size))
    what = "it is an image";
  else what = "it is some other file";
  what += ", not a .c4d document; a save replaces only a .c4d document or an empty file";
  return false;
}

}  // namespace

bool MayReplaceBySave(const std::string& file, std::string& what) {
  bool unreadable = false;
  bool may = MayReplaceBySaveOnce(file, what, unreadable);
#if defined(_WIN32)
  // Windows lets no one open a file while another run's save moves its own into place: that
  // lasts a moment, so a target that cannot be read is looked at again for a few seconds.
  for (int tries = 0; !may && unreadable && tries < 150; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    may = MayReplaceBySaveOnce(file, what, unreadable);
  }
#endif
  return may;
}

bool TellOtherKind(HostRuntime& rt, const std::string& file, const char* option) {
  std::string probe;
  if (!ReadProbe(file, probe)) return false;
  const bool load = std::strcmp(option, "--load") == 0;
  if (!load && IsDocumentFile(file)) {
    std::fprintf(stderr, "vemro-host: %s %s: it is a .c4d document, which --load reads; %s reads a scene file\n",
                 option, file.c_str(), option);
    return true;
  }
  // A scene a loader would know by the suffix it lacks.
  if (!load && probe.compare(0, sizeof SCENE_MAGIC - 1, SCENE_MAGIC) == 0 &&
      !WithKnowingSceneLoader(rt, file, probe, [](SceneLoaderData&) {}) &&
      WithKnowingSceneLoader(rt, file + SCENE_SUFFIX, probe, [](SceneLoaderData&) {})) {
    std::fprintf(stderr, "vemro-host: %s %s: it is a scene file; its suffix must be %s\n", option, file.c_str(),
                 SCENE_SUFFIX);
    return true;
  }
  if (load && WithKnowingSceneLoader(rt, file, probe, [](SceneLoaderData&) {})) {
    std::fprintf(stderr,
                 "vemro-host: --load %s: it is a scene file, which --open or --import reads; --load reads a .c4d "
                 "document\n",
                 file.c_str());
    return true;
  }
  return false;
}

}  // namespace runner
