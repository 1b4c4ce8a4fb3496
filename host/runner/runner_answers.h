// What the command line answers in the dialogs: gadget values (--answer) and the instance
// dialog's choice per group (--instance), and the check that every answer found its dialog.
#pragma once

#include <string>

#include "host_runtime.h"
#include "runner_options.h"
#include "runner_progress.h"

namespace runner {

// Hands the answers to the scripted user; false with a message for an unknown choice.
bool PresetAnswers(host::HostRuntime& rt, const Options& options, std::string& error);

// Checks each --answer against the dialogs of the loaded plug-ins' resources: a gadget of that id
// exists and the value fits its kind. False with a message naming the first that does not.
bool CheckAnswersAgainstDialogs(host::HostRuntime& rt, const Options& options, std::string& error);

// Makes each answer for a text field that names a file or folder (PATH in its resource) a full
// path against the current folder, as the command line's own paths are, in the options and for
// the scripted user. Run after the plug-ins are loaded: their resources tell the fields. False
// with a message for one that leads into /dev, /proc or /sys or onto their file systems.
bool MakePathAnswersAbsolute(host::HostRuntime& rt, Options& options, std::string& error);

// Warns on standard error of the answers for the settings dialog's settings that come before an
// answer choosing or loading one of its presets, which sets every setting again: it undoes them.
void WarnAnswersUndoneByPreset(host::HostRuntime& rt, const Options& options);

// Prints each answer a dialog refuses as it is refused: its reason comes before the cancel and
// the failure it leads to.
void PrintRefusalsAsTheyCome(host::HostRuntime& rt, ProgressLine& progress);

// Takes the answers the dialogs opened so far refused (printed already); false when there were
// any, with the first of them on one line in first.
bool TakeRefusedAnswers(host::HostRuntime& rt, std::string& first);

// Prints the answers that no dialog of the run has taken; false when there are any.
bool ReportUnusedAnswers(host::HostRuntime& rt, const Options& options);

}  // namespace runner
