// One import run and the report of its result.
#pragma once

#include "host_types.h"

// Runs one import into the calling document: from the file dialog (or, when direct, the given
// file) to the timing log. 0 on success, else an error code: a negative file error or the id of
// the plug-in's message string (14001 when the user cancelled).
host::Int32 RunImport(host::BaseDocument* doc, host::Bool direct, const host::Filename& fileName);

// Shows the message of an import error code in a warning box; always true.
host::Bool ShowImportError(host::Int32 code);

// The message string id of an import error code: the reader's negative codes map to 10800-10812,
// every other code is its own id.
host::Int32 ImportErrorStringId(host::Int32 code);
