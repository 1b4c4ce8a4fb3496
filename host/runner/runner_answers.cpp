#include "runner_answers.h"

#include <cstdio>

#include "host_resource_files.h"
#include "runner_instance_choice.h"

namespace runner {

using namespace host;

bool PresetAnswers(HostRuntime& rt, const Options& options, std::string& error) {
  for (const auto& answer : options.answers)
    rt.User().PresetGadget(answer.first, FromUtf8(answer.second));
  for (const auto& group : options.instances) {
    ScriptedUser::RowClicks clicks;
    clicks.gadget = INSTANCE_TREE;
    clicks.row = FromUtf8(group.first);
    if (!ClicksForChoice(group.second, clicks.columns)) {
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
