// The scripted user: a queue of what a person does, in order. Dialogs and prompts take their
// answers from the front of the queue. A strict user (tests) records every prompt or dialog
// that finds no matching step as a failure and answers it the safe way (Cancel, No); a lenient
// user (the runner) answers such prompts as a person accepting the defaults would.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "host_types.h"

namespace host {

class HostDialogState;

struct UserStep {
  enum Kind : Int32 {
    SetGadget,   // set a gadget of the open dialog and fire its command
    Click,       // fire a gadget's command
    PressOk,
    PressCancel,
    Answer,      // the button of the next message box
    ChooseFile,
    CancelFile,
    Rename,
    CancelRename,
    SelectRow,   // a list view row (gadget, row id)
    TreeClick,   // mouse down in a tree view row (gadget, row name, column)
    TreeDoubleClick,
    TreeHeaderClick,
    PressKey,    // the key the next input-state query finds
  };
  Kind kind = Click;
  Int32 id = 0;  // gadget id, answer, key code or column
  Int32 column = 0;
  GeData value;
  String text;
  Filename file;

  Bool IsDialogStep() const;
  String Describe() const;
};

class ScriptedUser {
 public:
  explicit ScriptedUser(Bool strict = true) : _strict(strict) {}

  // Steps, in the order the person takes them.
  ScriptedUser& SetGadget(Int32 id, const GeData& value);
  ScriptedUser& Click(Int32 id);
  ScriptedUser& PressOk();
  ScriptedUser& PressCancel();
  ScriptedUser& Answer(Int32 button);
  ScriptedUser& ChooseFile(const Filename& file);
  ScriptedUser& CancelFile();
  ScriptedUser& Rename(const String& name);
  ScriptedUser& CancelRename();
  ScriptedUser& SelectRow(Int32 gadget, Int32 row);
  ScriptedUser& TreeClick(Int32 gadget, const String& rowName, Int32 column);
  ScriptedUser& TreeDoubleClick(Int32 gadget, const String& rowName);
  ScriptedUser& TreeHeaderClick(Int32 gadget, Int32 column);
  ScriptedUser& PressKey(Int32 key);

  // Lenient defaults: gadget values set in every dialog that has the gadget, as text converted
  // to the gadget's value type, in the order given, as a person's clicks come (a second value
  // for a gadget replaces the first in its place); and whether dialogs left to the defaults are
  // cancelled.
  void PresetGadget(Int32 id, const String& value);
  const std::vector<std::pair<Int32, String>>& Presets() const { return _presets; }
  // The value preset for a gadget; null when none.
  const String* PresetFor(Int32 id) const;
  // Rows of a tree view clicked, in the columns given and in that order, in every dialog that
  // has the tree (found by the row's name).
  struct RowClicks {
    Int32 gadget = 0;
    String row;
    std::vector<Int32> columns;
  };
  void PresetRowClicks(const RowClicks& clicks) { _rowPresets.push_back(clicks); }
  const std::vector<RowClicks>& RowPresets() const { return _rowPresets; }
  // What became of the presets: which a dialog took (gadget ids; rows by their index in
  // RowPresets), and the presets a dialog could not take, in words.
  Bool PresetUsed(Int32 id) const { return _usedPresets.count(id) != 0; }
  void MarkPresetUsed(Int32 id) { _usedPresets.insert(id); }
  Bool RowPresetUsed(size_t index) const { return _usedRowPresets.count(index) != 0; }
  void MarkRowPresetUsed(size_t index) { _usedRowPresets.insert(index); }
  void PresetError(const String& what) {
    _presetErrors.push_back(what);
    if (_presetErrorListener) _presetErrorListener(what);
  }
  // Told of each refused preset as it is refused, before anything the refusal leads to.
  void SetPresetErrorListener(std::function<void(const String&)> listener) {
    _presetErrorListener = std::move(listener);
  }
  // The library's count of failed allocations as the person began the current step of the run (an
  // action of the runner); -1 when not told. An answer refused after a failure since is not blamed:
  // the loss may have left out what it names (host_dialog.cpp).
  void SetFailuresAtStep(Int64 count) { _failuresAtStep = count; }
  Int64 FailuresAtStep() const { return _failuresAtStep; }
  // Takes the errors recorded so far; the break-off they started ends with them.
  std::vector<String> TakePresetErrors() {
    std::vector<String> errors;
    errors.swap(_presetErrors);
    _breakConfirmed = false;
    return errors;
  }
  // A person whose answer a dialog refused does not go on with what runs: while a refusal is
  // untaken, Esc is down at every keyboard query, and the first yes/no question after it (the
  // command's "cancel?") is answered Yes.
  Bool BreakingOff() const { return !_presetErrors.empty() && !_breakConfirmed; }
  void ConfirmBreakOff() { _breakConfirmed = true; }
  void SetCancelDialogs(Bool cancel) { _cancelDialogs = cancel; }
  Bool CancelDialogs() const { return _cancelDialogs; }
  // The choice that sets a dialog back to its defaults (a preset combo's "Defaults" entry), and
  // what the dialog's values are taken from otherwise, in words. An answer refused for a gadget
  // that another gadget's value keeps disabled is told with where that value came from.
  struct DefaultsChoice {
    Int32 gadget = 0;  // 0: none
    Int32 value = 0;
    String startsFrom;
  };
  void SetDefaultsChoice(const DefaultsChoice& choice) { _defaults = choice; }
  const DefaultsChoice& Defaults() const { return _defaults; }
  // What keeps a gadget disabled where no check boxes of its dialog enable it, in words, as the
  // dialog shows it (the file is too old for it, there is nothing to update) and what enables it;
  // empty where it is not known.
  using FixedCause = std::function<String(const HostDialogState& dialog, Int32 gadget)>;
  void SetFixedCause(FixedCause cause) { _fixedCause = std::move(cause); }
  String FixedCauseOf(const HostDialogState& dialog, Int32 gadget) const {
    return _fixedCause ? _fixedCause(dialog, gadget) : String();
  }

  Bool IsStrict() const { return _strict; }
  void SetStrict(Bool strict) { _strict = strict; }

  // Host side.
  const UserStep* Front() const { return _steps.empty() ? nullptr : &_steps.front(); }
  UserStep Take();
  // Takes the front step when it is of that kind.
  Bool TakeIf(UserStep::Kind kind, UserStep* out);
  void Fail(const String& what);

  // For tests: steps still waiting and what went unexpected.
  Int32 PendingSteps() const { return static_cast<Int32>(_steps.size()); }
  const std::vector<String>& Failures() const { return _failures; }
  void ClearFailures() { _failures.clear(); }

 private:
  ScriptedUser& Push(UserStep step);

  std::deque<UserStep> _steps;
  std::vector<String> _failures;
  std::vector<std::pair<Int32, String>> _presets;
  std::vector<RowClicks> _rowPresets;
  std::set<Int32> _usedPresets;
  std::set<size_t> _usedRowPresets;
  std::vector<String> _presetErrors;
  std::function<void(const String&)> _presetErrorListener;
  Bool _breakConfirmed = false;
  Int64 _failuresAtStep = -1;
  Bool _strict;
  Bool _cancelDialogs = false;
  DefaultsChoice _defaults;
  FixedCause _fixedCause;
};

}  // namespace host
