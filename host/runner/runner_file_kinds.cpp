#include "runner_file_kinds.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "c4d_docsave.h"
#include "c4d_hyperfile.h"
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

bool ReadProbe(const std::string& file, std::string& probe) {
  std::string why;
  const NativeFile f = OpenToRead(file, why);
  if (!f) return false;
  probe.resize(PROBE_SIZE);
  const size_t got = std::fread(&probe[0], 1, probe.size(), f.get());
  const bool ok = std::ferror(f.get()) == 0;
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

bool IsDocumentProbe(const std::string& probe) {
  if (probe.size() < 8) return false;
  const auto word = [&probe](size_t at) {
    return static_cast<scenedoc::Int32>((static_cast<unsigned char>(probe[at]) << 24) |
                                        (static_cast<unsigned char>(probe[at + 1]) << 16) |
                                        (static_cast<unsigned char>(probe[at + 2]) << 8) |
                                        static_cast<unsigned char>(probe[at + 3]));
  };
  // The magic ("QC4D", or a single-precision one: its first letter differs), then the document's
  // ident, both big-endian.
  return (word(0) & 0xFFFFFF) == (scenedoc::HYPERFILE_MAGIC & 0xFFFFFF) && word(4) == scenedoc::SCENEFILE_IDENT;
}

bool TellOtherKind(HostRuntime& rt, const std::string& file, const char* option) {
  std::string probe;
  if (!ReadProbe(file, probe)) return false;
  const bool load = std::strcmp(option, "--load") == 0;
  if (!load && IsDocumentProbe(probe)) {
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
