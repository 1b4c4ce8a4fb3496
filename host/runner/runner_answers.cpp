#include "runner_answers.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host_dialog_state.h"
#include "host_native_files.h"
#include "host_resource_files.h"
#include "host_runtime_internal.h"
#include "runner_console_problems.h"
#include "runner_instance_choice.h"
#include "runner_paths.h"

namespace runner {

using namespace host;

namespace {

// The import's settings dialog starts from the last import's settings; entry 0 of its preset
// combo sets it back to the defaults. Its load button loads the preset the combo shows again.
constexpr Int32 SETTINGS_PRESETS = 11404;
constexpr Int32 SETTINGS_PRESET_LOAD = 11405;

// Gadgets of the settings dialog that no check box enables: grouping by element, which a file
// older than 2.50 does not have, and the update of an earlier import, which needs one in the
// active document. What the dialog shows of them: the file's facts, with the version line (its
// label a string of the plug-in), and the list of earlier imports.
constexpr Int32 SETTINGS_GROUP_BY_ELEMENT = 12110;
constexpr Int32 SETTINGS_UPDATE = 11306;
constexpr Int32 SETTINGS_FILE_FACTS = 11206;
constexpr Int32 SETTINGS_EARLIER_IMPORTS = 11307;
constexpr Int32 STRING_VERSION_LABEL = 11202;

// The file's version as the settings dialog's facts show it ("Version:   2.20"); empty when they
// do not.
String ShownVersion(const HostDialogState& dialog) {
  const Gadget* facts = dialog.Find(SETTINGS_FILE_FACTS);
  if (facts == nullptr || dialog.owner == nullptr) return String();
  const auto label = dialog.owner->strings.find(STRING_VERSION_LABEL);
  if (label == dialog.owner->strings.end() || !label->second.Content()) return String();
  const std::string prefix = ToUtf8(label->second) + ":";
  for (const auto& line : facts->children) {
    const std::string text = ToUtf8(line.second);
    if (text.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t at = text.find_first_not_of(' ', prefix.size());
    return at == std::string::npos ? String() : FromUtf8(text.substr(at));
  }
  return String();
}

String SettingsFixedCause(const HostDialogState& dialog, Int32 gadget) {
  if (gadget == SETTINGS_GROUP_BY_ELEMENT) {
    const String version = ShownVersion(dialog);
    return String("the file's version") + (version.Content() ? String(" ") + version : String()) +
           String(" disables it; a file of version 2.50 or later enables it");
  }
  const Gadget* list = dialog.Find(SETTINGS_EARLIER_IMPORTS);
  if (gadget == SETTINGS_UPDATE && list != nullptr && list->listView != nullptr && list->listView->GetItemCount() == 0)
    return String("the active document holds no earlier import, which disables it; --load a document that holds "
                  "one before the import enables it");
  return String();
}

}  // namespace

bool PresetAnswers(HostRuntime& rt, const Options& options, std::string& error) {
  rt.User().SetDefaultsChoice({SETTINGS_PRESETS, 0, String("the stored settings of the last import")});
  rt.User().SetFixedCause(SettingsFixedCause);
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

bool MakePathAnswersAbsolute(HostRuntime& rt, Options& options, std::string& error) {
  for (auto& answer : options.answers) {
    const DialogResource* dialog = nullptr;
    const GadgetResource* gadget = FindGadgetResource(rt, answer.first, &dialog);
    // An empty field is the dialog's own default, no folder named.
    if (gadget == nullptr || !gadget->path || answer.second.empty()) continue;
    const std::string given = answer.second;
    answer.second = AbsoluteNativePath(answer.second);
    // Other bytes would be read as another folder's name.
    const std::string why = WhyNoUtf8Name(given, answer.second);
    if (!why.empty()) {
      error = "--answer " + std::to_string(answer.first) + "=" + given + ": " + why;
      return false;
    }
    // The import would make folders and write files there.
    if (const char* system = SystemFolderLedTo(answer.second)) {
      error = "--answer " + std::to_string(answer.first) + ": " + answer.second + " leads into " + system +
              " or onto its file system, the system's own folder, where an import writes nothing: answer "
              "another folder";
      return false;
    }
    rt.User().PresetGadget(answer.first, FromUtf8(answer.second));
  }
  return true;
}

namespace {

// What a preset sets again: the settings dialog's check boxes, fields and combo boxes but the
// preset combo itself and the file's facts. Where the import goes (its target buttons) is no
// setting.
bool PresetSetsIt(const GadgetResource& gadget) {
  if (gadget.id == SETTINGS_PRESETS || gadget.id == SETTINGS_FILE_FACTS) return false;
  const std::string kind = ToUtf8(gadget.kind);
  return kind == "CHECKBOX" || kind == "EDITNUMBER" || kind == "EDITTEXT" || kind == "COMBOBOX";
}

}  // namespace

void WarnAnswersUndoneByPreset(HostRuntime& rt, const Options& options) {
  const DialogResource* settings = nullptr;
  if (FindGadgetResource(rt, SETTINGS_PRESETS, &settings) == nullptr) return;
  // The answers for settings since the last preset answer.
  std::vector<std::string> undone;
  for (const auto& answer : options.answers) {
    const std::string given = "--answer " + std::to_string(answer.first) + "=" + answer.second;
    if (answer.first != SETTINGS_PRESETS && answer.first != SETTINGS_PRESET_LOAD) {
      for (const GadgetResource& gadget : settings->gadgets)
        if (gadget.id == answer.first && PresetSetsIt(gadget)) undone.push_back(given);
      continue;
    }
    if (undone.empty()) continue;
    std::string list;
    for (size_t i = 0; i < undone.size(); ++i)
      list += (i == 0 ? "" : i + 1 < undone.size() ? ", " : " and ") + undone[i];
    std::fprintf(stderr, "%s\n",
                 ShownOnOneLine("vemro-host: warning: " + given + " undoes " +
                                (undone.size() == 1 ? "the answer" : "the answers") + " given before it, " + list +
                                ": choosing a preset (entry 0: the defaults) or loading one sets every setting of "
                                "the dialog again; put " + given + " first")
                     .c_str());
    undone.clear();
  }
}

void PrintRefusalsAsTheyCome(HostRuntime& rt, ProgressLine& progress) {
  rt.User().SetPresetErrorListener([&progress](const String& e) {
    progress.Clear();
    std::fprintf(stderr, "vemro-host: %s\n", ShownOnOneLine(e).c_str());
  });
}

bool TakeRefusedAnswers(HostRuntime& rt, std::string& first) {
  const std::vector<String> refused = rt.User().TakePresetErrors();
  if (refused.empty()) return true;
  first = ShownOnOneLine(refused.front());
  return false;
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
