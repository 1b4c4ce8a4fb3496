// Message boxes, the file and rename dialogs, and opened pages, answered by the scripted user.
#include "host_prompts.h"

#include "host_runtime_internal.h"

namespace host {

namespace {

// What a person accepting the defaults presses: OK, or Yes when asked.
Int32 DefaultAnswer(Int32 flags) {
  // The low four bits of the flags choose the set of buttons; the higher bits are masked off so
  // that they cannot change the answer.
  switch (flags & 0xF) {
    case MSGBOX_YESNO:
    case MSGBOX_YESNOCANCEL: return MSGBOX_ANSWER_YES;
    default: return MSGBOX_ANSWER_OK;
  }
}

// The safe way out of an unexpected prompt.
Int32 SafeAnswer(Int32 flags) {
  // A box with a Cancel button is cancelled even when it also offers No.
  switch (flags & 0xF) {
    case MSGBOX_YESNO: return MSGBOX_ANSWER_NO;
    case MSGBOX_OKCANCEL:
    case MSGBOX_YESNOCANCEL: return MSGBOX_ANSWER_CANCEL;
    default: return MSGBOX_ANSWER_OK;
  }
}

// Whether the box has a button for the answer. MessageBox asks this so that a scripted Yes is not
// returned from a box that offers just OK and Cancel.
Bool AnswerFits(Int32 flags, Int32 answer) {
  switch (flags & 0xF) {
    case MSGBOX_YESNO: return answer == MSGBOX_ANSWER_YES || answer == MSGBOX_ANSWER_NO;
    case MSGBOX_YESNOCANCEL:
      return answer == MSGBOX_ANSWER_YES || answer == MSGBOX_ANSWER_NO ||
             answer == MSGBOX_ANSWER_CANCEL;
    case MSGBOX_OKCANCEL: return answer == MSGBOX_ANSWER_OK || answer == MSGBOX_ANSWER_CANCEL;
    default: return answer == MSGBOX_ANSWER_OK;
  }
}

// Does nothing unless the user is strict. The failure text also describes the step at the front of
// the script, if there is one, to show where script and program parted.
void Unexpected(HostRuntime* rt, const char* what, const String& detail) {
  if (!rt->User().IsStrict()) return;
  String text = FromUtf8(what) + String(": ") + detail;
  if (const UserStep* front = rt->User().Front()) text += String(" (next step: ") + front->Describe() + String(")");
  rt->User().Fail(text);
}

}  // namespace

Int32 MessageBox(const String& text, Int32 flags) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return SafeAnswer(flags);
  UserStep step;
  Int32 answer;
  // Breaking off is tried before the script, so no Answer step is taken for this box. It applies
  // just where Yes is a possible answer; other boxes go on to the branches below.
  if (rt->User().BreakingOff() && AnswerFits(flags, MSGBOX_ANSWER_YES)) {
    rt->User().ConfirmBreakOff();
    answer = MSGBOX_ANSWER_YES;
  } else if (rt->User().TakeIf(UserStep::Answer, &step) && AnswerFits(flags, step.id)) {
    answer = step.id;
  } else if (rt->User().IsStrict()) {
    Unexpected(rt, "unexpected message box", text);
    answer = SafeAnswer(flags);
  } else {
    answer = DefaultAnswer(flags);
  }
  // Recorded whichever branch answered, together with the answer returned.
  rt->Records().messageBoxes.push_back({text, flags, answer});
  rt->Echo(String("[message] ") + text);
  return answer;
}

Bool FileSelect(Filename& name, Int32, Int32, const String& title, const String& forceSuffix) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return false;
  UserStep step;
  if (rt->User().TakeIf(UserStep::ChooseFile, &step)) {
    name = step.file;
    // The forced suffix goes on the scripted file too, so the caller may get another name than the
    // script gave.
    if (forceSuffix.Content()) name.SetSuffix(forceSuffix);
    return true;
  }
  if (rt->User().TakeIf(UserStep::CancelFile, nullptr)) return false;
  // Nobody to choose a file: the person closes the dialog.
  Unexpected(rt, "unexpected file dialog", title);
  return false;
}

Bool RenameDialog(String* name) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || name == nullptr) return false;
  UserStep step;
  if (rt->User().TakeIf(UserStep::Rename, &step)) {
    *name = step.text;
    return true;
  }
  if (rt->User().TakeIf(UserStep::CancelRename, nullptr)) return false;
  // Without a Rename or CancelRename step, a strict user reports a failure and the dialog counts
  // as cancelled; otherwise *name is left as it was.
  if (rt->User().IsStrict()) {
    Unexpected(rt, "unexpected rename dialog", *name);
    return false;
  }
  return true;  // the prefilled name, confirmed
}

void OpenUrl(const String& url) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return;
  rt->Records().urls.push_back(url);
  rt->Echo(String("[open] ") + url);
}

}  // namespace host
