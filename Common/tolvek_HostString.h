// String and file-name helpers of the makers' common library that work on the host's types
// (the plain string routines are in tolvek_StringUtil.h).
#pragma once

#include <vector>

#include "host_types.h"

namespace scenedoc {
class Gradient;
class SplineData;
}  // namespace scenedoc

// True when the file name's text is empty.
bool FilenameIsEmpty(const host::Filename& name);
// Decodes 7-bit text with \uXXXX escapes (the dialogs' fixed texts); null gives an empty String.
host::String StringFromCString7Bit(const char* text);
// True when find occurs in text (an empty find is found).
bool StringContains(const host::String& text, const host::String& find);
// name: the file part without its suffix; suffix: the suffix without the dot (empty when none).
void SplitFileName(const host::Filename& file, host::String& name, host::String& suffix);
// The pieces of SplitString into an array that is cleared first.
void SplitStringToArray(const host::String& text, const host::String& separator,
                        std::vector<host::String>& out);
// Sets one parameter of a node; false for a missing node or when the node refuses it.
bool SetNodeParameter(host::BaseList2D* node, host::Int32 id, const host::GeData& value);
// Stores a gradient (custom data 1000481) or a spline (1009060) under id in the node's data
// container; false for a missing node or value.
bool SetGradientParameter(host::BaseList2D* node, host::Int32 id, const scenedoc::Gradient* gradient);
bool SetSplineParameter(host::BaseList2D* node, host::Int32 id, const scenedoc::SplineData* spline);
