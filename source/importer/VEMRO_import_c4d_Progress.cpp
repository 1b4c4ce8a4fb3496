/*
 * Polls for Esc with a confirming question, and turns work counts into a whole percent for the
 * status bar.
 */
#include "VEMRO_import_c4d_Progress.h"

#include "VEMRO_import_c4d_Ids.h"
#include "host_console.h"
#include "host_events.h"
#include "host_prompts.h"
#include "host_resources.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

constexpr Int32 kQuestionFlags = MSGBOX_YESNO | MSGBOX_ICONQUESTION;

}  // namespace

Int32 CheckUserBreak() {
  BaseContainer state;
  if (!GetInputState(INPUT_DEVICE_KEYBOARD, KEY_ESC, state)) return 0;
  if (state.GetInt32(INPUT_CHANNEL) != KEY_ESC) return 0;
  ConsolePrint("%s", vemro::FRAME_LINE);
  ConsolePrint("CANCELED");
  ConsolePrint("%s", vemro::FRAME_LINE);
  // Esc alone cancels nothing: any answer but Yes returns 0, as if no key was pressed.
  if (MessageBox(GeLoadString(vemro::IDS_CANCEL_QUESTION), kQuestionFlags) != MSGBOX_ANSWER_YES)
    return 0;
  EventAdd();
  return 1;
}

Int32 StatusPercent(Int32 done, Int32 total) {
  // Leaving here also keeps a zero total out of the division.
  if (total <= 0) return 100;
  // Divided as doubles, since integers would drop the fraction: 1 of 3 gives 33.3, returned as 33,
  // and 5 of 4 gives 125, held to 100.
  const double percent = static_cast<double>(done) / static_cast<double>(total) * 100.0;
  if (percent <= 0.0) return 0;
  if (percent >= 100.0) return 100;
  return static_cast<Int32>(percent);
}

void SetStatusPercent(Int32 done, Int32 total) { StatusSetBar(StatusPercent(done, total)); }
