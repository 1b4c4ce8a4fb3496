// Readers of the host's resource text formats (string tables, dialog layouts, descriptions).
// Resource files come with plug-ins, so a reader checks every number and length it meets and
// reports the first bad line instead of guessing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host_types.h"

namespace host {

using StringTable = std::map<Int32, String>;

struct GadgetResource {
  String kind;  // CHECKBOX, EDITNUMBER, ...
  Int32 id = 0;
  String label;
  // The values a person can choose in a combo box the resource declares them for; empty: any.
  std::vector<Int32> choices;
  // The numbers a person can enter in a number field the resource gives a range for, in the
  // unit the field shows (degrees for an angle field, which holds radians); without: any.
  Bool hasRange = false;
  Float min = 0.0;
  Float max = 0.0;
  Bool degrees = false;
  // A text field that names a file or folder: a person's answer is a path, which the runner
  // hands on full, as a file dialog would.
  Bool path = false;
};

struct DialogResource {
  Int32 id = 0;
  String title;
  std::vector<GadgetResource> gadgets;
};

struct DescriptionEntry {
  Int32 id = 0;
  String type;
  String name;
};

struct DescriptionResource {
  String name;
  std::vector<DescriptionEntry> entries;
  Bool loaded = false;
};

struct ResourceError {
  Int32 line = 0;  // 1-based; 0 for the file as a whole
  String reason;
  String text;  // the line as a message may show it (control characters replaced, cut)
};

// Largest resource file read; larger ones are refused.
constexpr Int64 RESOURCE_FILE_LIMIT = 4 * 1024 * 1024;

// Parsers over the text of one file; false with the first error.
Bool ParseStringTable(const std::string& text, StringTable& table, ResourceError* error);
Bool ParseDialogResources(const std::string& text, std::vector<DialogResource>& dialogs,
                          ResourceError* error);
Bool ParseDescription(const std::string& text, DescriptionResource& description,
                      ResourceError* error);

// Reads a whole file within RESOURCE_FILE_LIMIT; false when missing, unreadable or too large.
Bool ReadTextFile(const Filename& name, std::string& text);
// Files of a folder whose names end in suffix (with the dot), sorted by name.
std::vector<Filename> ListFiles(const Filename& folder, const std::string& suffix);

// Loads every string table of res/strings_<language> of a plug-in folder.
Bool LoadStringTables(const Filename& pluginFolder, const String& language, StringTable& table);
// Loads every dialog of res/dialogs; why (when given) receives, for a file that cannot be read,
// its name and, for a line that cannot, the line's number, what is wrong and the line.
Bool LoadDialogResources(const Filename& pluginFolder, std::map<Int32, DialogResource>& dialogs,
                         String* why = nullptr);
// Loads res/description/<name>.res.
Bool LoadDescriptionResource(const Filename& pluginFolder, const String& name,
                             DescriptionResource& description);

// The host's own text (command lines, answers, resources, messages) as a String and back, character
// for character, one beyond the 16-bit range a surrogate pair (not the UTF-8 of text inside files,
// which keeps no such character). Bytes that are no UTF-8 text are decoded as such text inside files
// is; a text whose copy ran out of memory is empty. ToUtf8 writes a surrogate without its pair as a
// unit of its own; a path's name for the system is scenedoc::Utf8NameOf's.
String FromUtf8(const std::string& text);
std::string ToUtf8(const String& text);

}  // namespace host
