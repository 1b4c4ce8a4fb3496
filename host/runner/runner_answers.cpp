#include "runner_answers.h"

#include <cstdio>

#include "host_resource_files.h"

namespace runner {

namespace {

using namespace host;

constexpr Int32 FourCC(char a, char b, char c, char d) {
  return (Int32(a) << 24) | (Int32(b) << 16) | (Int32(c) << 8) | Int32(d);
}

// The import's instance dialog: its tree of groups and the tree's state columns.
constexpr Int32 INSTANCE_TREE = 20002;
constexpr Int32 COLUMN_OBJECT = FourCC('c', 'o', 'b', 'j');
constexpr Int32 COLUMN_INSTANCE = FourCC('c', 'i', 'n', 's');
constexpr Int32 COLUMN_PROTECTED = FourCC('c', 'u', 'p', 'd');

// A click in a state column toggles it from whatever the row shows, so each choice starts with
// clicks that end in "object" from every state (instance, then object), then goes on from there.
bool ClicksFor(const std::string& choice, std::vector<Int32>& columns) {
  columns = {COLUMN_INSTANCE, COLUMN_OBJECT};
  if (choice == "object") return true;
  if (choice == "none") {
    columns.push_back(COLUMN_OBJECT);
    return true;
  }
  if (choice == "instance" || choice == "protected") {
    columns.push_back(COLUMN_INSTANCE);
    if (choice == "protected") columns.push_back(COLUMN_PROTECTED);
    return true;
  }
  return false;
}

}  // namespace

bool PresetAnswers(HostRuntime& rt, const Options& options, std::string& error) {
  for (const auto& answer : options.answers)
    rt.User().PresetGadget(answer.first, FromUtf8(answer.second));
  for (const auto& group : options.instances) {
    ScriptedUser::RowClicks clicks;
    clicks.gadget = INSTANCE_TREE;
    clicks.row = FromUtf8(group.first);
    if (!ClicksFor(group.second, clicks.columns)) {
      error = "--instance " + group.first + ": \"" + group.second +
              "\" is not one of object, instance, protected, none";
      return false;
    }
    rt.User().PresetRowClicks(clicks);
  }
  return true;
}

bool ReportRefusedAnswers(HostRuntime& rt) {
  const std::vector<String> errors = rt.User().TakePresetErrors();
  for (const String& e : errors) std::fprintf(stderr, "vemro-host: %s\n", ToUtf8(e).c_str());
  return errors.empty();
}

bool ReportUnusedAnswers(HostRuntime& rt, const Options& options) {
  bool ok = true;
  for (const auto& answer : options.answers) {
    if (rt.User().PresetUsed(answer.first)) continue;
    std::fprintf(stderr, "vemro-host: --answer %d: no dialog of this run has gadget %d\n",
                 answer.first, answer.first);
    ok = false;
  }
  for (size_t i = 0; i < options.instances.size(); ++i) {
    if (rt.User().RowPresetUsed(i)) continue;
    std::fprintf(stderr, "vemro-host: --instance %s: no instance dialog opened in this run\n",
                 options.instances[i].first.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace runner
