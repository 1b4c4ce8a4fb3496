// Modal prompts: message boxes, the file dialog, the rename dialog, and opening a page in the
// browser. This host answers them through its scripted user.
#pragma once

#include "host_types.h"

namespace host {

// Message box flags (buttons in the low bits, icon above) and answers.
enum : Int32 {
  MSGBOX_OK = 0,
  MSGBOX_OKCANCEL = 1,
  MSGBOX_YESNOCANCEL = 3,
  MSGBOX_YESNO = 4,
  MSGBOX_ICONSTOP = 16,
  MSGBOX_ICONQUESTION = 32,
  MSGBOX_ICONEXCLAMATION = 48,
  MSGBOX_ICONINFORMATION = 64,

  MSGBOX_ANSWER_OK = 1,
  MSGBOX_ANSWER_CANCEL = 2,
  MSGBOX_ANSWER_YES = 6,
  MSGBOX_ANSWER_NO = 7,
};

// Shows a modal message box; the pressed button.
Int32 MessageBox(const String& text, Int32 flags);

// File dialog types and modes.
enum : Int32 {
  FILESELECTTYPE_ANYTHING = 0,
  FILESELECTTYPE_IMAGES = 1,
  FILESELECTTYPE_SCENES = 2,
  FILESELECT_LOAD = 0,
  FILESELECT_SAVE = 1,
  FILESELECT_DIRECTORY = 2,
};

// Lets the user choose a file; true with name set when one was chosen.
Bool FileSelect(Filename& name, Int32 type, Int32 mode, const String& title,
                const String& forceSuffix = String());

// Lets the user edit a name; true with name changed when confirmed.
Bool RenameDialog(String* name);

// Opens a web address or a local page in the browser.
void OpenUrl(const String& url);

}  // namespace host
