/*
 * Forwards undo, file, dialog and message calls to the host with the constant arguments filled in.
 * The functions keep no state of their own, and where the host reports a result it is returned
 * unchanged. Both open functions go through OpenFile, so they differ only in the mode.
 */
#include "tolvek_HostWrappers.h"

#include "host_dialog.h"
#include "host_documents.h"
#include "host_prompts.h"

namespace {

// Reading and writing share one byte order here; changing it for one alone would make numbers
// written by the other read back swapped.
bool OpenFile(host::BaseFile& file, const host::Filename& name, host::Int32 mode) {
  return file.Open(name, mode, 0, scenedoc::BASEFILE_BYTEORDER_LITTLE, FILE_TYPE_C4DC,
                   FILE_CREATOR_C4D1);
}

}  // namespace

// Call this while the object still exists, since the host receives its pointer.
void AddUndoDelete(host::BaseDocument* doc, host::BaseList2D* object) {
  host::AddUndo(doc, host::UNDOTYPE_DELETE, object);
}

void AddUndoNew(host::BaseDocument* doc, host::BaseList2D* object) {
  host::AddUndo(doc, host::UNDOTYPE_NEW, object);
}

void AddUndoChange(host::BaseDocument* doc, host::BaseList2D* object) {
  host::AddUndo(doc, host::UNDOTYPE_CHANGE, object);
}

bool OpenFileRead(host::BaseFile& file, const host::Filename& name) {
  return OpenFile(file, name, scenedoc::BASEFILE_MODE_READ);
}

bool OpenFileWrite(host::BaseFile& file, const host::Filename& name) {
  return OpenFile(file, name, scenedoc::BASEFILE_MODE_WRITE);
}

// The position counts from the start of the file, not from the current place.
bool SeekFile(host::BaseFile& file, host::Int64 position) {
  return file.Seek(position, scenedoc::BASEFILE_SEEK_START);
}

host::Int32 GetFileError(const host::BaseFile& file) { return file.GetError(); }

bool SelectSceneFile(host::Filename& name, const host::String& title) {
  return host::FileSelect(name, host::FILESELECTTYPE_SCENES, host::FILESELECT_LOAD, title);
}

void MessageBoxError(const host::String& text) {
  host::MessageBox(text, host::MSGBOX_OK | host::MSGBOX_ICONSTOP);
}

void MessageBoxWarning(const host::String& text) {
  host::MessageBox(text, host::MSGBOX_OK | host::MSGBOX_ICONEXCLAMATION);
}

void MessageBoxInfo(const host::String& text) {
  host::MessageBox(text, host::MSGBOX_OK | host::MSGBOX_ICONINFORMATION);
}

void SetHyperlinkGadget(host::GeDialog* dialog, host::Int32 id, const host::String& text,
                        const host::String& link) {
  if (dialog == nullptr) return;
  auto* gadget =
      static_cast<host::HyperlinkGui*>(dialog->FindCustomGui(id, host::CUSTOMGUI_HYPERLINK));
  // The cast above is unchecked and relies on the lookup asking for the hyperlink type, so the two
  // must change together.
  if (gadget == nullptr) return;
  // The host takes the link first and the text second, the reverse of this function's parameters.
  gadget->SetLinkString(&link, &text);
}
