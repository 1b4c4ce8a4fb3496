// Thin wrappers of the makers' common library around host services that the plug-in always
// calls with the same fixed arguments, so callers name only the role.
#pragma once

#include "host_types.h"

namespace host {
class GeDialog;
}

// Undo steps: object about to be deleted (45), new object (44), changed object (40).
void AddUndoDelete(host::BaseDocument* doc, host::BaseList2D* object);
void AddUndoNew(host::BaseDocument* doc, host::BaseList2D* object);
void AddUndoChange(host::BaseDocument* doc, host::BaseList2D* object);

// Host files: no error dialog, Intel byte order, file type 'C4DC' and creator 'C4D1'.
bool OpenFileRead(host::BaseFile& file, const host::Filename& name);
bool OpenFileWrite(host::BaseFile& file, const host::Filename& name);
bool SeekFile(host::BaseFile& file, host::Int64 position);
// 0 or the file's negative error code.
host::Int32 GetFileError(const host::BaseFile& file);

// The scene file dialog (scenes, load mode, the title, no forced suffix); true when chosen.
bool SelectSceneFile(host::Filename& name, const host::String& title);

// Modal message boxes with the stop, exclamation and information icons.
void MessageBoxError(const host::String& text);
void MessageBoxWarning(const host::String& text);
void MessageBoxInfo(const host::String& text);

// Sets link and text of the dialog's hyperlink gadget; nothing when the gadget is absent.
void SetHyperlinkGadget(host::GeDialog* dialog, host::Int32 id, const host::String& text,
                        const host::String& link);

// The host's four-character file type and creator codes.
constexpr host::Int32 FILE_TYPE_C4DC = 0x43344443;
constexpr host::Int32 FILE_CREATOR_C4D1 = 0x43344431;
