/*
 * Builds the queue of scripted steps and hands them out again, with preset gadget values and
 * failures kept beside it. Each builder fills a fresh UserStep and appends it through Push, which
 * returns the user so that calls can be chained. Steps leave only from the front, so one that
 * nobody takes holds back those behind it. Presets are not part of the queue, and looking one up
 * does not use it up.
 */
#include "host_scripted_user.h"

#include <string>

#include "host_native_files.h"
#include "host_runtime_internal.h"

namespace host {

// A new kind counts as no dialog step until it is listed here, because the default answers false.
Bool UserStep::IsDialogStep() const {
  switch (kind) {
    case SetGadget:
    case Click:
    case PressOk:
    case PressCancel:
    case SelectRow:
    case TreeClick:
    case TreeDoubleClick:
    case TreeHeaderClick:
      return true;
    default:
      return false;
  }
}

String UserStep::Describe() const {
  // Indexed by kind, so the order must follow UserStep::Kind entry for entry: Answer is 4 and
  // finds "answer".
  static const char* const names[] = {
      "set gadget", "click",       "press OK",          "press Cancel",      "answer",
      "choose file", "cancel file", "rename",           "cancel rename",     "select row",
      "tree click", "tree double click", "tree header click", "press key"};
  // The id is added for every kind; a step that sets none reads with 0, as in "press OK 0".
  return FromUtf8(std::string(names[kind]) + " " + std::to_string(id));
}

ScriptedUser& ScriptedUser::Push(UserStep step) {
  _steps.push_back(std::move(step));
  return *this;
}

ScriptedUser& ScriptedUser::SetGadget(Int32 id, const GeData& value) {
  UserStep s;
  s.kind = UserStep::SetGadget;
  s.id = id;
  s.value = value;
  return Push(s);
}

ScriptedUser& ScriptedUser::Click(Int32 id) {
  UserStep s;
  s.kind = UserStep::Click;
  s.id = id;
  return Push(s);
}

ScriptedUser& ScriptedUser::PressOk() {
  UserStep s;
  s.kind = UserStep::PressOk;
  return Push(s);
}

ScriptedUser& ScriptedUser::PressCancel() {
  UserStep s;
  s.kind = UserStep::PressCancel;
  return Push(s);
}

ScriptedUser& ScriptedUser::Answer(Int32 button) {
  UserStep s;
  s.kind = UserStep::Answer;
  s.id = button;
  return Push(s);
}

ScriptedUser& ScriptedUser::ChooseFile(const Filename& file) {
  UserStep s;
  s.kind = UserStep::ChooseFile;
  s.file = PathFilename(file);  // as a file dialog gives it
  return Push(s);
}

ScriptedUser& ScriptedUser::CancelFile() {
  UserStep s;
  s.kind = UserStep::CancelFile;
  return Push(s);
}

ScriptedUser& ScriptedUser::Rename(const String& name) {
  UserStep s;
  s.kind = UserStep::Rename;
  s.text = name;
  return Push(s);
}

ScriptedUser& ScriptedUser::CancelRename() {
  UserStep s;
  s.kind = UserStep::CancelRename;
  return Push(s);
}

ScriptedUser& ScriptedUser::SelectRow(Int32 gadget, Int32 row) {
  UserStep s;
  s.kind = UserStep::SelectRow;
  s.id = gadget;
  // The id already holds the gadget, so the row travels in column.
  s.column = row;
  return Push(s);
}

ScriptedUser& ScriptedUser::TreeClick(Int32 gadget, const String& rowName, Int32 column) {
  UserStep s;
  s.kind = UserStep::TreeClick;
  s.id = gadget;
  s.text = rowName;
  s.column = column;
  return Push(s);
}

ScriptedUser& ScriptedUser::TreeDoubleClick(Int32 gadget, const String& rowName) {
  UserStep s;
  s.kind = UserStep::TreeDoubleClick;
  s.id = gadget;
  s.text = rowName;
  return Push(s);
}

ScriptedUser& ScriptedUser::TreeHeaderClick(Int32 gadget, Int32 column) {
  UserStep s;
  s.kind = UserStep::TreeHeaderClick;
  s.id = gadget;
  s.column = column;
  return Push(s);
}

ScriptedUser& ScriptedUser::PressKey(Int32 key) {
  UserStep s;
  s.kind = UserStep::PressKey;
  s.id = key;
  return Push(s);
}

// A known id keeps its place: presets 5, 7 and then 5 again leave 5 first, with the new value.
void ScriptedUser::PresetGadget(Int32 id, const String& value) {
  for (auto& preset : _presets)
    if (preset.first == id) {
      preset.second = value;
      return;
    }
  _presets.emplace_back(id, value);
}

// The pointer leads into _presets, so a later PresetGadget may change the text or leave the
// pointer dangling.
const String* ScriptedUser::PresetFor(Int32 id) const {
  for (const auto& preset : _presets)
    if (preset.first == id) return &preset.second;
  return nullptr;
}

// The queue must not be empty; TakeIf checks that before it calls here. The step is copied out
// first, since pop_front destroys it.
UserStep ScriptedUser::Take() {
  UserStep s = _steps.front();
  _steps.pop_front();
  return s;
}

Bool ScriptedUser::TakeIf(UserStep::Kind kind, UserStep* out) {
  // Only the front is compared: with Click before Answer, asking for Answer returns false and
  // leaves both queued, and out untouched.
  if (_steps.empty() || _steps.front().kind != kind) return false;
  UserStep s = Take();
  if (out != nullptr) *out = s;
  return true;
}

void ScriptedUser::Fail(const String& what) { _failures.push_back(what); }

}  // namespace host
