#include "runner_import_phases.h"

#include "host_resource_files.h"
#include "host_runtime_internal.h"

namespace runner {

namespace {

struct PhaseShare {
  host::Int32 text;  // string id of the phase's status text
  int share;
};

// In the order of an import. The shares follow where the time of a large building goes (its
// timing log, 1,000,000 polygons): a third reading, half building the polygon objects.
constexpr PhaseShare kImportPhases[] = {
    {10900, 1},   // reading the counts
    {10901, 32},  // reading the scene
    {10909, 3},   // removing the objects of an earlier import
    {10903, 50},  // polygon objects
    {10904, 3},   // instanced objects
    {10906, 1},   // cameras
    {10905, 1},   // lights
    {10902, 1},   // cleaning the hierarchy
    {10907, 6},   // optimising
    {10910, 1},   // sorting
    {10908, 1},   // refreshing
};

}  // namespace

std::vector<ProgressLine::Phase> ImportPhases(host::HostRuntime& rt, host::Int32 importCommand) {
  std::vector<ProgressLine::Phase> phases;
  const auto found = rt.Registry().find(importCommand);
  if (found == rt.Registry().end() || found->second->owner == nullptr) return phases;
  const host::StringTable& strings = found->second->owner->strings;
  for (const PhaseShare& p : kImportPhases) {
    const auto text = strings.find(p.text);
    // A phase without its text cannot be told; its share goes to none.
    phases.push_back({text != strings.end() ? host::ToUtf8(text->second) : std::string(), p.share});
  }
  return phases;
}

}  // namespace runner
