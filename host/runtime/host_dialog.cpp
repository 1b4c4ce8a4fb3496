// Dialogs and the scripted user's work on them.
#include "host_dialog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "c4d_memory.h"
#include "host_dialog_state.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

GeData InitialValue(const String& kind) {
  const std::string k = ToUtf8(kind);
  if (k == "CHECKBOX" || k == "RADIO" || k == "COMBOBOX") return GeData(Int32(0));
  if (k == "EDITNUMBER") return GeData(Float(0.0));
  if (k == "EDITTEXT" || k == "STATIC") return GeData(String());
  return GeData();
}

// A check box or radio button: on/off or 1/0, as a person sets it.
Bool IsSwitch(const String& kind) {
  const std::string k = ToUtf8(kind);
  return k == "CHECKBOX" || k == "RADIO";
}

Bool IsButton(const String& kind) { return ToUtf8(kind) == "BUTTON"; }

// A whole number in decimal digits with an optional sign: what a person types into a field.
Bool IsDecimalWhole(const std::string& t) {
  size_t at = t.empty() || (t[0] != '-' && t[0] != '+') ? 0 : 1;
  if (at == t.size()) return false;
  for (; at < t.size(); ++at)
    if (t[at] < '0' || t[at] > '9') return false;
  return true;
}

// A decimal number ("12", "-0.5", ".25", "1e-3"), or one that is not finite ("nan", "inf"), which
// the range check then refuses by name. Hexadecimal and leading blanks, which the C conversion
// takes, are not numbers a person types.
Bool IsDecimalNumber(const std::string& t) {
  size_t at = t.empty() || (t[0] != '-' && t[0] != '+') ? 0 : 1;
  std::string word = t.substr(at);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "nan" || word == "inf" || word == "infinity") return true;
  size_t digits = 0;
  for (; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at) ++digits;
  if (at < t.size() && t[at] == '.')
    for (++at; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at) ++digits;
  if (digits == 0) return false;
  if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
    ++at;
    if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
    if (at == t.size()) return false;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
  }
  return at == t.size();
}

}  // namespace

Bool TextToGadgetValue(const Gadget& gadget, const String& text, GeData& out) {
  const std::string t = ToUtf8(text);
  // A button holds nothing: a person can only press it.
  if (IsButton(gadget.kind)) {
    out = GeData();
    return t == "on" || t == "1";
  }
  switch (gadget.value.GetType()) {
    case scenedoc::GeDataType::Int32: {
      // A combo box offers numbered entries only.
      if ((t == "on" || t == "off") && ToUtf8(gadget.kind) != "COMBOBOX") {
        out = GeData(Int32(t == "on" ? 1 : 0));
        return true;
      }
      if (IsSwitch(gadget.kind)) {
        if (t != "1" && t != "0") return false;
        out = GeData(Int32(t == "1" ? 1 : 0));
        return true;
      }
      if (!IsDecimalWhole(t)) return false;
      errno = 0;
      char* end = nullptr;
      const long long v = std::strtoll(t.c_str(), &end, 10);
      if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
      out = GeData(static_cast<Int32>(v));
      return true;
    }
    case scenedoc::GeDataType::Float: {
      if (!IsDecimalNumber(t)) return false;
      char* end = nullptr;
      const double v = std::strtod(t.c_str(), &end);
      // A number beyond the double's reach becomes infinite or 0, which the range check judges.
      if (*end != '\0') return false;
      out = GeData(Float(gadget.format == FORMAT_DEGREE ? v * ANGLE_FIELD_DEGREE : v));
      return true;
    }
    case scenedoc::GeDataType::Filename:
      out = GeData(Filename(text));
      return true;
    default:
      out = GeData(text);
      return true;
  }
}

void TakeGadgetResource(const GadgetResource& resource, Gadget& gadget) {
  gadget.kind = resource.kind;
  gadget.value = InitialValue(resource.kind);
  gadget.choices = resource.choices;
  if (resource.hasRange) {
    const Float unit = resource.degrees ? ANGLE_FIELD_DEGREE : 1.0;
    gadget.min = resource.min * unit;
    gadget.max = resource.max * unit;
    gadget.format = resource.degrees ? FORMAT_DEGREE : FORMAT_FLOAT;
  }
}

GeDialog::GeDialog() : _state(std::make_unique<HostDialogState>()) {}

GeDialog::~GeDialog() {
  if (HostRuntime* rt = Runtime()) {
    auto& open = rt->OpenDialogs();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
  }
}

Bool GeDialog::CreateLayout() { return true; }
Bool GeDialog::InitValues() { return true; }
Bool GeDialog::Command(Int32, const BaseContainer&) { return true; }
Bool GeDialog::CoreMessage(Int32, const BaseContainer&) { return true; }

Bool GeDialog::LoadDialogResource(Int32 id) {
  HostRuntime::Plugin* p = CurrentPluginRecord();
  if (p == nullptr) return false;
  auto it = p->dialogs.find(id);
  if (it == p->dialogs.end()) return false;
  for (const GadgetResource& g : it->second.gadgets) {
    Gadget& gadget = _state->gadgets[g.id];
    TakeGadgetResource(g, gadget);
    if (ToUtf8(g.kind) == "HYPERLINK") gadget.hyperlink = std::make_unique<HyperlinkGui>();
    if (ToUtf8(g.kind) == "TREEVIEW") gadget.treeView = std::make_unique<TreeViewGui>();
    if (g.label.Content() && gadget.value.GetType() == scenedoc::GeDataType::String)
      gadget.value = GeData(g.label);
  }
  if (it->second.title.Content()) _state->title = it->second.title;
  _state->layoutLoaded = true;
  return true;
}

void GeDialog::SetTitle(const String& title) { _state->title = title; }
String GeDialog::GetTitle() const { return _state->title; }

Bool GeDialog::SetBool(Int32 id, Bool value) {
  _state->gadgets[id].value = GeData(Int32(value ? 1 : 0));
  return true;
}

Bool GeDialog::SetInt32(Int32 id, Int32 value, Int32 min, Int32 max, Int32) {
  Gadget& g = _state->gadgets[id];
  g.value = GeData(static_cast<Int32>(HoldToRange(Float(value), min, max)));
  g.min = min;
  g.max = max;
  return true;
}

Bool GeDialog::SetFloat(Int32 id, Float value, Float min, Float max, Float, Int32 format) {
  Gadget& g = _state->gadgets[id];
  g.value = GeData(HoldToRange(value, min, max));
  g.min = min;
  g.max = max;
  g.format = format;
  return true;
}

Bool GeDialog::SetString(Int32 id, const String& value) {
  _state->gadgets[id].value = GeData(value);
  return true;
}

Bool GeDialog::SetFilename(Int32 id, const Filename& value) {
  _state->gadgets[id].value = GeData(value);
  return true;
}

Bool GeDialog::GetBool(Int32 id, Bool& value) const {
  const Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  value = g->value.GetType() == scenedoc::GeDataType::Float ? g->value.GetFloat() != 0.0
                                                            : g->value.GetInt32() != 0;
  return true;
}

Bool GeDialog::GetInt32(Int32 id, Int32& value) const {
  const Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  value = g->value.GetType() == scenedoc::GeDataType::Float ? static_cast<Int32>(g->value.GetFloat())
                                                            : g->value.GetInt32();
  return true;
}

Bool GeDialog::GetFloat(Int32 id, Float& value) const {
  const Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  value = g->value.GetType() == scenedoc::GeDataType::Int32 ? Float(g->value.GetInt32())
                                                            : g->value.GetFloat();
  return true;
}

Bool GeDialog::GetString(Int32 id, String& value) const {
  const Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  value = g->value.GetType() == scenedoc::GeDataType::Filename ? g->value.GetFilename().GetString()
                                                               : g->value.GetString();
  return true;
}

Bool GeDialog::GetFilename(Int32 id, Filename& value) const {
  const Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  value = g->value.GetType() == scenedoc::GeDataType::String ? Filename(g->value.GetString())
                                                             : g->value.GetFilename();
  return true;
}

Bool GeDialog::Enable(Int32 id, Bool enabled) {
  Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  g->enabled = enabled;
  return true;
}

Bool GeDialog::IsEnabled(Int32 id) const {
  const Gadget* g = _state->Find(id);
  return g != nullptr && g->enabled;
}

Bool GeDialog::AddChild(Int32 id, Int32 subId, const String& text) {
  _state->gadgets[id].children.emplace_back(subId, text);
  return true;
}

Bool GeDialog::FreeChildren(Int32 id) {
  Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  g->children.clear();
  return true;
}

Bool GeDialog::AttachUserArea(GeUserArea& area, Int32 id, Int32 flags) {
  Gadget* g = _state->Find(id);
  if (g == nullptr) return false;
  g->area = &area;
  area.HostAttach(this, flags);
  return true;
}

void* GeDialog::FindCustomGui(Int32 id, Int32 type) {
  Gadget* g = _state->Find(id);
  if (g == nullptr) return nullptr;
  if (type == CUSTOMGUI_HYPERLINK) return g->hyperlink.get();
  if (type == CUSTOMGUI_TREEVIEW) return g->treeView.get();
  return nullptr;
}

Bool GeDialog::IsOpen() const { return _state->open; }

Bool GeDialog::Close(Bool result) {
  if (!_state->open) return false;
  _state->open = false;
  _state->result = result;
  if (HostRuntime* rt = Runtime()) {
    auto& open = rt->OpenDialogs();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
  }
  return true;
}

namespace {

// Applies one dialog step of the scripted user; false when it does not fit the dialog.
Bool ApplyStep(GeDialog& dialog, HostDialogState& state, const UserStep& step) {
  const BaseContainer msg;
  switch (step.kind) {
    case UserStep::SetGadget: {
      Gadget* g = state.Find(step.id);
      if (g == nullptr || !g->enabled || !ValueIsAChoice(OfferedChoices(*g), step.value, nullptr)) return false;
      GeData value = step.value;
      const Int32 type = value.GetType();
      // A person cannot type beyond a gadget's range.
      if (type == scenedoc::GeDataType::Float)
        value = GeData(HoldToRange(value.GetFloat(), g->min, g->max));
      else if (type == scenedoc::GeDataType::Int32)
        value = GeData(static_cast<Int32>(HoldToRange(Float(value.GetInt32()), g->min, g->max)));
      g->value = value;
      dialog.Command(step.id, msg);
      return true;
    }
    case UserStep::Click: {
      const Gadget* g = state.Find(step.id);
      if (g == nullptr || !g->enabled) return false;
      dialog.Command(step.id, msg);
      return true;
    }
    case UserStep::PressOk:
      dialog.Command(IDC_OK, msg);
      if (state.open) dialog.Close(true);
      return true;
    case UserStep::PressCancel:
      dialog.Command(IDC_CANCEL, msg);
      if (state.open) dialog.Close(false);
      return true;
    case UserStep::SelectRow: {
      Gadget* g = state.Find(step.id);
      if (g == nullptr || g->listView == nullptr || !g->enabled) return false;
      if (!g->listView->HostSelectRow(step.column)) return false;
      dialog.Command(step.id, msg);
      return true;
    }
    case UserStep::TreeClick:
    case UserStep::TreeDoubleClick: {
      Gadget* g = state.Find(step.id);
      if (g == nullptr || g->treeView == nullptr) return false;
      void* row = g->treeView->HostFindRow(step.text);
      if (row == nullptr) return false;
      if (step.kind == UserStep::TreeClick) g->treeView->HostMouseDown(row, step.column, false);
      else g->treeView->HostDoubleClick(row, step.column);
      return true;
    }
    case UserStep::TreeHeaderClick: {
      Gadget* g = state.Find(step.id);
      if (g == nullptr || g->treeView == nullptr) return false;
      g->treeView->HostHeaderClick(step.column, 1, false);
      return true;
    }
    default:
      return false;
  }
}

void CancelDialog(GeDialog& dialog, HostDialogState& state) {
  UserStep cancel;
  cancel.kind = UserStep::PressCancel;
  ApplyStep(dialog, state, cancel);
}

const char* ValueKindName(const Gadget& gadget) {
  if (IsButton(gadget.kind)) return "a press (on or 1)";
  switch (gadget.value.GetType()) {
    case scenedoc::GeDataType::Int32:
      if (IsSwitch(gadget.kind)) return "on or off (or 1 or 0)";
      return ToUtf8(gadget.kind) == "COMBOBOX" ? "a whole number" : "a whole number, on or off";
    case scenedoc::GeDataType::Float: return "a decimal number";
    default: return "a text";
  }
}

// A number field's range as a person reads it: "0.0001 to 1000", "0 to 180 degrees".
String RangeText(Float min, Float max, Bool degrees) {
  char text[80];
  std::snprintf(text, sizeof text, "%g to %g%s", min, max, degrees ? " degrees" : "");
  return String(text);
}

// A combo box's entries as "0 \"Defaults\", 1 \"Last import\"" (a separator, id -1, is none).
String EntryNames(const Gadget& gadget) {
  String names;
  for (const auto& child : gadget.children) {
    if (child.first < 0) continue;
    names += (names.Content() ? String(", ") : String()) + String(std::to_string(child.first).c_str()) +
             String(" \"") + child.second + String("\"");
  }
  return names;
}

String AnswerPrefix(Int32 id) { return String("--answer ") + String(std::to_string(id).c_str()) + String(": "); }

// A check box whose value keeps a gadget disabled: the value, and whether the dialog's defaults
// have it too.
struct DisablingBox {
  Int32 id = 0;
  Bool on = false;
  Bool sameInDefaults = false;
};

// A gadget that an answer could not set because the dialog keeps it disabled, and what keeps it
// so: the fewest check boxes whose values disable it, as the dialog's own rules tell when the
// boxes are flipped (none: no check boxes enable it).
struct DisabledAnswer {
  Int32 id = 0;
  std::vector<DisablingBox> boxes;
  Bool enabledByDefaults = false;  // the defaults enable the gadget
};

Bool IsOn(const Gadget& g) {
  return g.value.GetType() == scenedoc::GeDataType::Float ? g.value.GetFloat() != 0.0 : g.value.GetInt32() != 0;
}

Bool IsEnabledCheckBox(const Gadget& g) { return g.enabled && ToUtf8(g.kind) == "CHECKBOX"; }

// The most check boxes flipped together in the search for those that disable a gadget: the
// settings dialog chains three at most (the texture folder takes material groups, their
// assignment and textures), and each more multiplies the flips by the number of boxes.
constexpr size_t MOST_DISABLING_BOXES = 3;

// Sets a check box as a person's click does, its command and all.
void SetBox(GeDialog& dialog, HostDialogState& state, Int32 box, const GeData& value) {
  if (Gadget* g = state.Find(box)) g->value = value;
  dialog.Command(box, BaseContainer());
}

// Flips `left` more check boxes after those flipped, each enabled as its turn comes, as a person
// trying them would, and flips each back: true with the boxes in flipped when they enable the
// gadget. A set of boxes enabled from the start is tried once, in the order of their ids.
Bool FlipsEnable(GeDialog& dialog, HostDialogState& state, Int32 id, size_t left,
                 const std::vector<Int32>& enabledAtStart, std::vector<DisablingBox>& flipped) {
  std::vector<Int32> boxes;
  for (const auto& entry : state.gadgets) {
    const Int32 box = entry.first;
    if (box == id || !IsEnabledCheckBox(entry.second)) continue;
    const auto isBox = [box](const DisablingBox& b) { return b.id == box; };
    if (std::any_of(flipped.begin(), flipped.end(), isBox)) continue;
    const Bool fromStart = std::find(enabledAtStart.begin(), enabledAtStart.end(), box) != enabledAtStart.end();
    if (!flipped.empty() && box < flipped.back().id && fromStart) continue;
    boxes.push_back(box);
  }
  for (const Int32 box : boxes) {
    Gadget* g = state.Find(box);
    if (!state.open) return false;
    if (g == nullptr || !IsEnabledCheckBox(*g)) continue;
    const GeData before = g->value;
    DisablingBox disabling;
    disabling.id = box;
    disabling.on = IsOn(*g);
    flipped.push_back(disabling);
    SetBox(dialog, state, box, GeData(Int32(disabling.on ? 0 : 1)));
    const Gadget* target = state.Find(id);
    const Bool enables = left == 1 ? target != nullptr && target->enabled
                                   : FlipsEnable(dialog, state, id, left - 1, enabledAtStart, flipped);
    SetBox(dialog, state, box, before);
    if (enables) return true;
    flipped.pop_back();
  }
  return false;
}

// The fewest check boxes whose flips, together, enable the gadget; none when no such set is found.
std::vector<DisablingBox> DisablingBoxes(GeDialog& dialog, HostDialogState& state, Int32 id) {
  std::vector<Int32> enabledAtStart;
  for (const auto& entry : state.gadgets)
    if (IsEnabledCheckBox(entry.second)) enabledAtStart.push_back(entry.first);
  std::vector<DisablingBox> flipped;
  for (size_t n = 1; n <= MOST_DISABLING_BOXES && state.open; ++n)
    if (FlipsEnable(dialog, state, id, n, enabledAtStart, flipped)) return flipped;
  return {};
}

// Finds what keeps each refused gadget disabled and, where that is a value the dialog started
// with, whether its defaults have it too and would enable the gadget: the defaults are chosen
// last, since they change every value (the dialog is cancelled after the refusal anyway).
void FindDisablers(GeDialog& dialog, HostDialogState& state, const ScriptedUser& user,
                   std::vector<DisabledAnswer>& refused) {
  for (DisabledAnswer& r : refused) r.boxes = DisablingBoxes(dialog, state, r.id);
  const ScriptedUser::DefaultsChoice& defaults = user.Defaults();
  Gadget* combo = defaults.gadget != 0 ? state.Find(defaults.gadget) : nullptr;
  if (combo == nullptr || !combo->enabled || user.PresetFor(defaults.gadget) != nullptr || !state.open) return;
  Bool asked = false;
  for (const DisabledAnswer& r : refused)
    for (const DisablingBox& box : r.boxes) asked = asked || user.PresetFor(box.id) == nullptr;
  if (!asked) return;
  combo->value = GeData(defaults.value);
  dialog.Command(defaults.gadget, BaseContainer());
  for (DisabledAnswer& r : refused) {
    for (DisablingBox& b : r.boxes) {
      const Gadget* box = state.Find(b.id);
      b.sameInDefaults = box != nullptr && IsOn(*box) == b.on;
    }
    const Gadget* g = state.Find(r.id);
    r.enabledByDefaults = g != nullptr && g->enabled;
  }
}

String Number(Int32 n) { return String(std::to_string(n).c_str()); }

// Where a disabling box's value came from.
enum class ValueFrom { CommandLine, Defaults, DialogStart };

// Where a disabling box's value came from, in words: this command line, the settings an answer
// there chooses, the defaults, or what the dialog starts from.
String ValueSource(const DisablingBox& b, const ScriptedUser& user, ValueFrom& from) {
  const ScriptedUser::DefaultsChoice& defaults = user.Defaults();
  const String* given = user.PresetFor(b.id);
  const String* chosen = defaults.gadget != 0 ? user.PresetFor(defaults.gadget) : nullptr;
  from = ValueFrom::CommandLine;
  if (given != nullptr)
    return String("--answer ") + Number(b.id) + String("=") + *given + String(" on this command line");
  if (chosen != nullptr)
    return String("the settings that --answer ") + Number(defaults.gadget) + String("=") + *chosen +
           String(" on this command line chooses");
  from = ValueFrom::Defaults;
  if (defaults.gadget != 0 && b.sameInDefaults) return String("the defaults");
  from = ValueFrom::DialogStart;
  return defaults.startsFrom.Content() ? defaults.startsFrom : String("the dialog's first values");
}

String BoxValue(const DisablingBox& b, Bool flipped) {
  return Number(b.id) + String(b.on != flipped ? "=on" : "=off");
}

// The refusal of an answer for a gadget the dialog keeps disabled: with the check boxes whose
// values disable it, where each value came from and the answers that enable it; where no check
// boxes do, with what the dialog tells of the cause.
String DisabledAnswerText(const DisabledAnswer& r, const HostDialogState& state, const ScriptedUser& user) {
  String text = AnswerPrefix(r.id) + String("gadget ") + Number(r.id) +
                String(" is disabled in this dialog (dialog \"") + state.title + String("\"); a person cannot set it");
  if (r.boxes.empty()) {
    const String cause = user.FixedCauseOf(state, r.id);
    return cause.Content() ? text + String(": ") + cause : text;
  }
  const size_t n = r.boxes.size();
  String values;
  String sources;
  String enabling;
  Bool fromLine = false;
  Bool fromStart = false;
  for (size_t i = 0; i < n; ++i) {
    const DisablingBox& b = r.boxes[i];
    ValueFrom from = ValueFrom::CommandLine;
    const String source = ValueSource(b, user, from);
    fromLine = fromLine || from == ValueFrom::CommandLine;
    fromStart = fromStart || from == ValueFrom::DialogStart;
    const String between(i == 0 ? "" : i + 1 < n ? ", " : " and ");
    values += between + BoxValue(b, false);
    // Each box's source, told by its id where there are several.
    sources += String(i == 0 ? "" : "; ") + (n == 1 ? source : Number(b.id) + String(": ") + source);
    enabling += String(i == 0 ? "--answer " : " --answer ") + BoxValue(b, true);
  }
  text += String(n == 1 ? ": gadget " : ": gadgets ") + values + String(n == 1 ? " disables it (" : " disable it (") +
          sources + String("); ") + enabling + String(n == 1 ? " enables it" : " enable it");
  // The defaults put back the values the dialog started with, not those this command line gives.
  const ScriptedUser::DefaultsChoice& defaults = user.Defaults();
  if (defaults.gadget != 0 && fromStart && !fromLine && r.enabledByDefaults)
    text += String(", or --answer ") + Number(defaults.gadget) + String("=") + Number(defaults.value) +
            String(" for the defaults");
  return text;
}

// The presets of a lenient user, as a person sets them when the dialog opens. A value that does
// not fit its gadget or its range, or a gadget the dialog keeps disabled, is recorded and the
// dialog is cancelled: the person would not go on. failedAtOpen: the library's count of failed
// allocations as the dialog began to open.
void ApplyPresets(GeDialog& dialog, HostDialogState& state, ScriptedUser& user, scenedoc::Int failedAtOpen) {
  const BaseContainer msg;
  // A refusal once an allocation failed since the person began (the action, or else the dialog's
  // opening) is one the loss may have made up: a row or an entry the import could not make, a text
  // cut short. No answer is blamed and the dialog goes on with what it has; the import fails as out
  // of memory. True when the refusal was recorded.
  const scenedoc::Int failedBefore = user.FailuresAtStep() >= 0 ? user.FailuresAtStep() : failedAtOpen;
  const auto refuse = [&user, failedBefore](const String& why) {
    if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
    user.PresetError(why);
    return true;
  };
  // Answers for gadgets disabled at their turn wait, in their order: a later answer may enable
  // them, and they act as soon as one does.
  std::vector<std::pair<Int32, String>> waiting;
  auto apply = [&](Int32 id, const String& text, Gadget& g) {
    GeData value;
    if (!TextToGadgetValue(g, text, value)) {
      if (refuse(AnswerPrefix(id) + String("\"") + text + String("\" is not ") + String(ValueKindName(g)) +
                 String(" (dialog \"") + state.title + String("\")")))
        CancelDialog(dialog, state);
      return false;
    }
    String allowed;
    const char* beyond = nullptr;
    if (!ValueIsAChoice(OfferedChoices(g), value, &allowed)) {
      beyond = "one of the choices";
      // Without choices of its resource they are the entries the dialog made: told with their
      // names, as the person sees them.
      if (g.choices.empty()) allowed = EntryNames(g);
    } else if (!ValueIsInRange(g, value, &allowed)) {
      beyond = "within the range";
    }
    if (beyond != nullptr) {
      if (refuse(AnswerPrefix(id) + String("\"") + text + String("\" is not ") + String(beyond) +
                 String(" of gadget ") + String(std::to_string(id).c_str()) + String(": ") + allowed +
                 String(" (dialog \"") + state.title + String("\")")))
        CancelDialog(dialog, state);
      return false;
    }
    if (!IsButton(g.kind)) g.value = value;
    dialog.Command(id, msg);
    return state.open;
  };
  // The waiting answers an answer just taken has enabled, and those these enable in turn.
  auto applyEnabled = [&]() {
    for (bool enabledOne = true; enabledOne && !waiting.empty();) {
      enabledOne = false;
      for (auto it = waiting.begin(); it != waiting.end();) {
        Gadget* g = state.Find(it->first);
        if (g == nullptr || !g->enabled) {
          ++it;
          continue;
        }
        const std::pair<Int32, String> preset = *it;
        it = waiting.erase(it);
        enabledOne = true;
        if (!apply(preset.first, preset.second, *g)) return false;
        break;  // the list changed under the loop: start over from the first waiting answer
      }
    }
    return true;
  };
  for (const auto& preset : user.Presets()) {
    Gadget* g = state.Find(preset.first);
    if (g == nullptr) continue;
    user.MarkPresetUsed(preset.first);
    if (!g->enabled) {
      waiting.push_back(preset);
      continue;
    }
    if (!apply(preset.first, preset.second, *g) || !applyEnabled()) return;
  }
  // Judged with every answer in, whatever their order: an answer that another one disables is
  // as much beyond a person as one that waited for a gadget no answer enabled.
  std::vector<DisabledAnswer> refused;
  for (const auto& preset : user.Presets()) {
    const Gadget* g = state.Find(preset.first);
    if (g == nullptr || g->enabled) continue;
    refused.emplace_back();
    refused.back().id = preset.first;
  }
  if (!refused.empty()) {
    // The check boxes still waiting are judged holding the values the person gave them, as they
    // would once enabled: an answer that keeps a box off disables what the box enables.
    for (const auto& preset : waiting) {
      Gadget* g = state.Find(preset.first);
      GeData value;
      if (g != nullptr && ToUtf8(g->kind) == "CHECKBOX" && TextToGadgetValue(*g, preset.second, value))
        g->value = value;
    }
    FindDisablers(dialog, state, user, refused);
    bool told = false;
    for (const DisabledAnswer& r : refused) told = refuse(DisabledAnswerText(r, state, user)) || told;
    if (told) CancelDialog(dialog, state);
    return;
  }
  const auto& rows = user.RowPresets();
  for (size_t i = 0; i < rows.size(); ++i) {
    Gadget* g = state.Find(rows[i].gadget);
    if (g == nullptr || g->treeView == nullptr) continue;
    user.MarkRowPresetUsed(i);
    for (Int32 column : rows[i].columns) {
      void* row = g->treeView->HostFindRow(rows[i].row);
      if (row == nullptr) {
        // The rows the dialog has, so the person sees how the group is written there.
        String names;
        for (const String& name : g->treeView->HostRowNames())
          names += (names.Content() ? String(", \"") : String("\"")) + name + String("\"");
        if (refuse(String("--instance ") + rows[i].row + String(": no row \"") + rows[i].row +
                   String("\" in dialog \"") + state.title + String("\"; its rows: ") +
                   (names.Content() ? names : String("none"))))
          CancelDialog(dialog, state);
        return;
      }
      g->treeView->HostMouseDown(row, column, false);
      if (HostRuntime* rt = Runtime()) rt->DeliverEventsToDialogs();
      if (!state.open) return;
    }
  }
}

}  // namespace

std::vector<Int32> OfferedChoices(const Gadget& gadget) {
  if (!gadget.choices.empty() || ToUtf8(gadget.kind) != "COMBOBOX") return gadget.choices;
  std::vector<Int32> entries;
  for (const auto& child : gadget.children)
    if (child.first >= 0) entries.push_back(child.first);
  return entries;
}

Bool ValueIsAChoice(const std::vector<Int32>& choices, const GeData& value, String* allowed) {
  if (choices.empty() || value.GetType() != scenedoc::GeDataType::Int32) return true;
  if (std::find(choices.begin(), choices.end(), value.GetInt32()) != choices.end()) return true;
  if (allowed != nullptr) {
    std::string text;
    for (const Int32 c : choices) text += (text.empty() ? "" : ", ") + std::to_string(c);
    *allowed = String(text.c_str());
  }
  return false;
}

Float HoldToRange(Float value, Float min, Float max) {
  if (std::isnan(value)) return min;
  return std::min(std::max(value, min), max);
}

Bool ValueIsInRange(const Gadget& gadget, const GeData& value, String* range) {
  Float v = 0.0;
  if (value.GetType() == scenedoc::GeDataType::Float) v = value.GetFloat();
  else if (value.GetType() == scenedoc::GeDataType::Int32) v = Float(value.GetInt32());
  else return true;
  if (std::isfinite(v) && v >= gadget.min && v <= gadget.max) return true;
  if (range != nullptr) {
    const Bool degrees = gadget.format == FORMAT_DEGREE;
    const Float unit = degrees ? ANGLE_FIELD_DEGREE : 1.0;
    *range = RangeText(gadget.min / unit, gadget.max / unit, degrees);
  }
  return false;
}

Bool TextFitsGadgetKind(const String& kind, const String& text, String* takes) {
  Gadget g;
  g.kind = kind;
  g.value = InitialValue(kind);
  GeData value;
  if (TextToGadgetValue(g, text, value)) return true;
  if (takes != nullptr) *takes = String(ValueKindName(g));
  return false;
}

Bool GeDialog::Open(Int32 type, Int32, Int32, Int32, Int32, Int32) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || _state->open) return false;
  _state->open = true;
  _state->modal = type == DLG_TYPE_MODAL;
  _state->result = false;
  _state->owner = rt->CurrentPlugin();
  const scenedoc::Int failedAtOpen = scenedoc::GetFailedAllocationCount();
  rt->OpenDialogs().push_back(this);
  if (!CreateLayout() || !InitValues()) {
    Close(false);
    return false;
  }
  rt->Records().dialogTitles.push_back(_state->title);
  rt->Echo(String("[dialog] ") + _state->title);
  for (auto& entry : _state->gadgets) {
    Gadget& g = entry.second;
    if (g.area == nullptr) continue;
    Int32 w = 0, h = 0;
    g.area->GetMinSize(w, h);
    g.area->HostResize(w, h);
    g.area->HostDraw();
  }

  ScriptedUser& user = rt->User();
  if (!user.IsStrict()) {
    ApplyPresets(*this, *_state, user, failedAtOpen);
    rt->DeliverEventsToDialogs();
  }
  while (_state->open) {
    const UserStep* front = user.Front();
    if (front != nullptr && front->IsDialogStep()) {
      const UserStep step = user.Take();
      if (!ApplyStep(*this, *_state, step) && user.IsStrict())
        user.Fail(String("dialog step does not fit \"") + _state->title + String("\": ") +
                  step.Describe());
      // What the step posted reaches the open dialogs before the person's next step.
      rt->DeliverEventsToDialogs();
      continue;
    }
    if (!_state->modal) return true;  // stays open for later steps
    if (user.IsStrict()) {
      user.Fail(String("dialog \"") + _state->title + String("\" opened with no step to close it"));
      Command(IDC_CANCEL, BaseContainer());
      if (_state->open) Close(false);
      break;
    }
    // A person accepting the defaults confirms (or, when told to, cancels).
    UserStep close;
    close.kind = user.CancelDialogs() ? UserStep::PressCancel : UserStep::PressOk;
    ApplyStep(*this, *_state, close);
  }
  return _state->result;
}

void HyperlinkGui::SetLinkString(const String* link, const String* text) {
  if (link != nullptr) _link = *link;
  if (text != nullptr) _text = *text;
}

}  // namespace host
