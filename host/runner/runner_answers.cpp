#include "runner_answers.h"

#include <cstdio>
#include <string>

#include "host_dialog_state.h"
#include "host_resource_files.h"
#include "host_runtime_internal.h"
#include "runner_instance_choice.h"

namespace runner {

using namespace host;

namespace {

// The import's settings dialog starts from the last import's settings; entry 0 of its preset
// combo sets it back to the defaults.
constexpr Int32 SETTINGS_PRESETS = 11404;

}  // namespace

bool PresetAnswers(HostRuntime& rt, const Options& options, std::string& error) {
  rt.User().SetDefaultsChoice({SETTINGS_PRESETS, 0, String("the stored settings of the last import")});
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

namespace {

// The gadget of that id in a dialog resource of a loaded plug-in, with its dialog; null when none.
const GadgetResource* FindGadgetResource(HostRuntime& rt, Int32 id, const DialogResource** dialog) {
  for (const auto& plugin : rt.Plugins())
    for (const auto& entry : plugin->dialogs)
      for (const GadgetResource& gadget : entry.second.gadgets)
        if (gadget.id == id) {
          *dialog = &entry.second;
          return &gadget;
        }
  return nullptr;
}

}  // namespace

bool CheckAnswersAgainstDialogs(HostRuntime& rt, const Options& options, std::string& error) {
  for (const auto& answer : options.answers) {
    const std::string id = "--answer " + std::to_string(answer.first) + ": ";
    const DialogResource* dialog = nullptr;
    const GadgetResource* gadget = FindGadgetResource(rt, answer.first, &dialog);
    if (gadget == nullptr) {
      error = id + "no dialog of the plug-ins has gadget " + std::to_string(answer.first);
      return false;
    }
    String takes;
    if (!TextFitsGadgetKind(gadget->kind, FromUtf8(answer.second), &takes)) {
      error = id + "\"" + answer.second + "\" is not " + ToUtf8(takes) + " (dialog \"" +
              ToUtf8(dialog->title) + "\")";
      return false;
    }
    // A combo box offers only its entries, a number field the finite numbers of its range: no
    // person can enter another value.
    Gadget typed;
    TakeGadgetResource(*gadget, typed);
    GeData value;
    String allowed;
    if (!TextToGadgetValue(typed, FromUtf8(answer.second), value)) continue;
    const char* beyond = !ValueIsAChoice(typed.choices, value, &allowed) ? "one of the choices"
                         : !ValueIsInRange(typed, value, &allowed)      ? "within the range"
                                                                         : nullptr;
    if (beyond != nullptr) {
      error = id + "\"" + answer.second + "\" is not " + beyond + " of gadget " +
              std::to_string(answer.first) + ": " + ToUtf8(allowed) + " (dialog \"" + ToUtf8(dialog->title) +
              "\")";
      return false;
    }
  }
  return true;
}

void PrintRefusalsAsTheyCome(HostRuntime& rt, ProgressLine& progress) {
  rt.User().SetPresetErrorListener([&progress](const String& e) {
    progress.Clear();
    std::fprintf(stderr, "vemro-host: %s\n", ToUtf8(e).c_str());
  });
}

bool TakeRefusedAnswers(HostRuntime& rt) { return rt.User().TakePresetErrors().empty(); }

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
