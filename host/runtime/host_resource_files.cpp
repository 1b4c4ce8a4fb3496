/*
 * Turns a plug-in's text resources into string tables, dialogs and descriptions. A loader picks
 * files below the plug-in's res folder, ReadTextFile takes each one whole into memory, and a
 * parser hands the text to ForEachLine, which splits every line with Tokenize and passes the
 * tokens back to the parser's own function. The first bad line ends the parse, and its number,
 * reason and shown text go into the ResourceError if the caller gave one.
 */
#include "host_resource_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "host_native_files.h"

namespace host {

// Tries the exact conversion first and falls back to the library's own UTF-8 decoding for text the
// exact one refuses.
String FromUtf8(const std::string& text) {
  String s;
  if (text.empty()) return s;
  // The count is taken beforehand because a false return alone does not tell refused text from a
  // failed allocation; only the first may go on to the fallback.
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  if (scenedoc::StringFromUtf8Name(text, s)) return s;
  // A name whose copy ran out of memory becomes none rather than another one.
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return String();
  s.SetCString(text.c_str(), static_cast<Int32>(text.size()), scenedoc::STRING_ENCODING_UTF8);
  return s;
}

std::string ToUtf8(const String& text) {
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  // An empty result can mean an empty text, one with no exact UTF-8 form, or a failed allocation.
  // The count rules out the last, and the length check below settles the first.
  std::string exact = scenedoc::Utf8NameOf(text);
  if (!exact.empty()) return exact;
  // A text whose copy ran out of memory becomes none, not its pairs of surrogates spelt apart.
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return std::string();
  const Int32 n = text.GetCStringLen(scenedoc::STRING_ENCODING_UTF8);
  if (n <= 0) return std::string();
  // One byte more than the text needs, as GetCString is given room for the terminator; the resize
  // then drops it again.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  text.GetCString(&out[0], n + 1, scenedoc::STRING_ENCODING_UTF8);
  out.resize(static_cast<size_t>(n));
  return out;
}

namespace {

// One line split into tokens: bare words and quoted texts with \" \\ \n \t escapes.
struct Token {
  std::string text;
  // Keeps "12" in quotes apart from a bare 12: ids, numbers and keywords after a label must be
  // bare, labels and titles quoted.
  bool quoted = false;
};

// A blank line or one with just a comment succeeds with no tokens, and ForEachLine then skips it.
// On failure the reason is set and the tokens so far are of no use.
bool Tokenize(const std::string& line, std::vector<Token>& tokens, String& reason) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A '#' inside quotes does not get here, since the loop for quoted text consumes it.
    if (c == '#') break;  // comment to the end of the line
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // A backslash as the last character leaves the text unclosed, so it is reported as
          // unterminated rather than as an unknown escape.
          if (i >= line.size()) break;
          const char e = line[i++];
          switch (e) {
            case 'n': d = '\n'; break;
            case 't': d = '\t'; break;
            case '"': d = '"'; break;
            case '\\': d = '\\'; break;
            default:
              reason = String("unknown escape");
              return false;
          }
        }
        t.text.push_back(d);
      }
      if (!closed) {
        reason = String("unterminated text");
        return false;
      }
    } else {
      // A bare word also ends at a quote or '#', so 5"Name" gives the two tokens 5 and Name. The
      // first character has passed the tests above, so each round takes at least one and the outer
      // loop moves on.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"' && line[i] != '#')
        t.text.push_back(line[i++]);
    }
    tokens.push_back(std::move(t));
  }
  return true;
}

// Takes a whole bare token as a decimal number: 12 and -3 pass, 12a fails because end stops at the
// a. The id is written only on success.
bool ParseId(const Token& t, Int32& id) {
  if (t.quoted || t.text.empty()) return false;
  // strtoll reports overflow through errno and does not clear it, so an older error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(t.text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0') return false;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  id = static_cast<Int32>(v);
  return true;
}

// A finite number written out in full.
bool ParseNumber(const Token& t, Float& number) {
  if (t.quoted || t.text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(t.text.c_str(), &end);
  // strtod also accepts words such as inf and nan, which isfinite keeps out; a range with nan
  // would slip past the comparison of its lowest and highest number.
  if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
  number = v;
  return true;
}

// The length of the UTF-8 sequence at i that is one character, and whether it is a control
// character (C0, DEL or C1); 0 for a byte that starts no valid sequence.
size_t CharacterAt(const std::string& text, size_t i, bool& control) {
  // Reading past the end gives 0, which is no continuation byte, so a sequence cut off by the end
  // of the text fails the tail tests without a length check of its own.
  const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  const unsigned c = byte(i);
  control = c < 0x20 || c == 0x7F;
  if (c < 0x80) return 1;
  const auto tail = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  // Lead bytes C0 and C1 could only spell ASCII in two bytes, so the range starts at C2. C2 80 to
  // C2 9F are the C1 controls; C2 A0 is the first character after them.
  if (c >= 0xC2 && c <= 0xDF && tail(i + 1)) {
    control = c == 0xC2 && byte(i + 1) < 0xA0;
    return 2;
  }
  // E0 followed by less than A0 is an overlong form, and ED followed by A0 or more is a surrogate;
  // neither is valid UTF-8.
  if (c >= 0xE0 && c <= 0xEF && tail(i + 1) && tail(i + 2) && !(c == 0xE0 && byte(i + 1) < 0xA0) &&
      !(c == 0xED && byte(i + 1) >= 0xA0))
    return 3;
  // F0 followed by less than 90 is overlong, and F4 followed by 90 or more lies beyond U+10FFFF.
  if (c >= 0xF0 && c <= 0xF4 && tail(i + 1) && tail(i + 2) && tail(i + 3) && !(c == 0xF0 && byte(i + 1) < 0x90) &&
      !(c == 0xF4 && byte(i + 1) >= 0x90))
    return 4;
  return 0;
}

// A line as a message shows it: control characters and bytes that are no UTF-8 replaced by '?',
// cut after so many characters (a resource line may be anything, of any length).
String ShownLine(const std::string& line) {
  constexpr size_t kShown = 120;
  std::string shown;
  size_t characters = 0;
  for (size_t i = 0; i < line.size(); ++characters) {
    // Tested before the next character is added, so a line of exactly 120 characters is shown
    // whole and one of 121 ends in "...".
    if (characters == kShown) {
      shown += "...";
      break;
    }
    bool control = false;
    const size_t n = CharacterAt(line, i, control);
    if (n == 0 || control)
      shown += '?';
    else
      shown.append(line, i, n);
    // An invalid byte is stepped over alone, so each one shows as its own '?', while a two-byte
    // control character is skipped whole and shows as one.
    i += n == 0 ? 1 : n;
  }
  return FromUtf8(shown);
}

// Calls fn(lineNumber, tokens) for every line with tokens; stops at the first failure.
template <typename Fn>
bool ForEachLine(const std::string& text, ResourceError* error, Fn fn) {
  Int32 lineNo = 0;
  size_t pos = 0;
  std::vector<Token> tokens;
  // The <= lets the last line be read without a newline after it. For "a\nb" pos goes 0, 2, 4 and
  // stops above the size of 3; an empty text is one empty line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    ++lineNo;
    String reason;
    const std::string line = text.substr(pos, end - pos);
    // The reason comes from whichever of the two failed. The function is not called without
    // tokens, so parsers may read tokens[0] unchecked.
    if (!Tokenize(line, tokens, reason) || (!tokens.empty() && !fn(tokens, reason))) {
      if (error != nullptr) {
        error->line = lineNo;
        error->reason = reason;
        // A line's end of CR LF is no part of what it says.
        error->text = ShownLine(!line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
      }
      return false;
    }
    pos = end + 1;
  }
  return true;
}

}  // namespace

Bool ParseStringTable(const std::string& text, StringTable& table, ResourceError* error) {
  return ForEachLine(text, error, [&](const std::vector<Token>& tokens, String& reason) {
    Int32 id = 0;
    if (tokens.size() != 2 || !ParseId(tokens[0], id) || !tokens[1].quoted) {
      reason = String("expected: id \"text\"");
      return false;
    }
    // An id given again replaces the earlier text, also across files, as LoadStringTables passes
    // the same table for each.
    table[id] = FromUtf8(tokens[1].text);
    return true;
  });
}

Bool ParseDialogResources(const std::string& text, std::vector<DialogResource>& dialogs,
                          ResourceError* error) {
  // Points into the vector, which may move its elements when it grows. That is harmless because a
  // new DIALOG is refused until END has set this back to null.
  DialogResource* open = nullptr;
  const bool ok = ForEachLine(text, error, [&](const std::vector<Token>& tokens, String& reason) {
    const std::string& word = tokens[0].text;
    if (word == "DIALOG") {
      Int32 id = 0;
      if (open != nullptr || tokens.size() < 2 || tokens.size() > 3 || !ParseId(tokens[1], id) ||
          (tokens.size() == 3 && !tokens[2].quoted)) {
        reason = String("expected: DIALOG id [\"title\"] outside a dialog");
        return false;
      }
      dialogs.emplace_back();
      open = &dialogs.back();
      open->id = id;
      if (tokens.size() == 3) open->title = FromUtf8(tokens[2].text);
      return true;
    }
    if (word == "END") {
      if (open == nullptr || tokens.size() != 1) {
        reason = String("END without DIALOG");
        return false;
      }
      open = nullptr;
      return true;
    }
    GadgetResource g;
    // What a person may enter follows the label: CHOICES and the value of each entry of a combo
    // box, or RANGE and the lowest and highest number of a number field (DEGREES: an angle), or
    // PATH for a text field that names a file or folder.
    size_t end = tokens.size();
    // Runs from the last token down to index 2, so end is left at the first keyword. For COMBOBOX
    // 5 "Axis" CHOICES 0 1 it is 3: kind, id and label come before it. A quoted label that reads
    // PATH is not taken for the keyword.
    for (size_t i = tokens.size(); i-- > 2;)
      if (!tokens[i].quoted && (tokens[i].text == "CHOICES" || tokens[i].text == "RANGE" || tokens[i].text == "PATH"))
        end = i;
    if (open == nullptr || tokens[0].quoted || end < 2 || end > 3 || !ParseId(tokens[1], g.id) ||
        (end == 3 && !tokens[2].quoted)) {
      reason = String(
          "expected: KIND id [\"label\"] [CHOICES value... | RANGE min max [DEGREES] | PATH] inside a dialog");
      return false;
    }
    g.kind = FromUtf8(word);
    if (end == 3) g.label = FromUtf8(tokens[2].text);
    if (end < tokens.size() && tokens[end].text == "PATH") {
      g.path = true;
      if (word != "EDITTEXT" || end + 1 != tokens.size()) {
        reason = String("PATH ends the line of an EDITTEXT");
        return false;
      }
    } else if (end < tokens.size() && tokens[end].text == "RANGE") {
      const size_t count = tokens.size() - end - 1;
      g.hasRange = true;
      g.degrees = count == 3 && !tokens.back().quoted && tokens.back().text == "DEGREES";
      // The count must be tested first: it guarantees that the two tokens after RANGE exist before
      // they are read. With RANGE 0 360 DEGREES count is 3 and degrees is true; a third token
      // other than that is refused. Equal limits are allowed.
      if (word != "EDITNUMBER" || (count != 2 && !g.degrees) ||
          !ParseNumber(tokens[end + 1], g.min) || !ParseNumber(tokens[end + 2], g.max) ||
          g.min > g.max) {
        reason = String("RANGE needs an EDITNUMBER and two numbers, the lower first, then DEGREES or nothing");
        return false;
      }
    } else if (end < tokens.size()) {
      if (word != "COMBOBOX" || end + 1 == tokens.size()) {
        reason = String("CHOICES needs values and a COMBOBOX");
        return false;
      }
      for (size_t i = end + 1; i < tokens.size(); ++i) {
        Int32 value = 0;
        if (!ParseId(tokens[i], value) ||
            std::find(g.choices.begin(), g.choices.end(), value) != g.choices.end()) {
          reason = String("a choice is a whole number, each given once");
          return false;
        }
        g.choices.push_back(value);
      }
    }
    open->gadgets.push_back(g);
    return true;
  });
  // Every line was fine but the text ended inside a dialog. No single line is to blame, so the
  // line is 0, which LoadDialogResources takes as the sign to leave out the line number.
  if (ok && open != nullptr) {
    if (error != nullptr) {
      error->line = 0;
      error->reason = String("DIALOG without END");
    }
    return false;
  }
  return ok;
}

Bool ParseDescription(const std::string& text, DescriptionResource& description,
                      ResourceError* error) {
  return ForEachLine(text, error, [&](const std::vector<Token>& tokens, String& reason) {
    DescriptionEntry e;
    // The type must be a bare word and the name a quoted text. Entries keep the order of the file,
    // and an id given twice makes two entries.
    if (tokens.size() < 2 || tokens.size() > 3 || !ParseId(tokens[0], e.id) || tokens[1].quoted ||
        (tokens.size() == 3 && !tokens[2].quoted)) {
      reason = String("expected: id TYPE [\"name\"]");
      return false;
    }
    e.type = FromUtf8(tokens[1].text);
    if (tokens.size() == 3) e.name = FromUtf8(tokens[2].text);
    description.entries.push_back(e);
    return true;
  });
}

Bool ReadTextFile(const Filename& name, std::string& text) {
  const std::string path = scenedoc::Utf8NameOf(name.GetString());
  if (path.empty()) return false;
  // Binary mode brings the bytes in unchanged, so a CR may stand before each newline; Tokenize
  // treats it as a blank.
  const NativeFile file = OpenNativeFile(path, "rb");
  if (!file) return false;
  FILE* f = file.get();
  text.clear();
  char buffer[8192];
  bool ok = true;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, f);
    if (n == 0) break;
    // Checked before appending, so the text does not grow past the limit; a file of exactly that
    // size is still accepted.
    if (static_cast<Int64>(text.size() + n) > RESOURCE_FILE_LIMIT) {
      ok = false;
      break;
    }
    text.append(buffer, n);
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  if (std::ferror(f)) ok = false;
  return ok;
}

std::vector<Filename> ListFiles(const Filename& folder, const std::string& suffix) {
  std::vector<std::string> names;
  for (const std::string& n : ListNativeFolder(scenedoc::Utf8NameOf(folder.GetString())))
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(n);
  // Sorted so that the load order, and with it which file wins when two give the same id, does not
  // depend on how the system lists the folder.
  std::sort(names.begin(), names.end());
  std::vector<Filename> files;
  for (const std::string& n : names) {
    // A name that is no UTF-8 text would be read as another file's.
    String name;
    if (scenedoc::StringFromUtf8Name(n, name)) files.emplace_back(folder, Filename(name));
  }
  return files;
}

namespace {

Filename ResFolder(const Filename& pluginFolder, const char* sub) {
  return Filename(Filename(pluginFolder, Filename("res")), Filename(sub));
}

}  // namespace

Bool LoadStringTables(const Filename& pluginFolder, const String& language, StringTable& table) {
  const std::string sub = "strings_" + ToUtf8(language);
  const std::vector<Filename> files = ListFiles(ResFolder(pluginFolder, sub.c_str()), ".str");
  // A language without any .str file is a failure here, while LoadDialogResources accepts a
  // plug-in without dialogs.
  if (files.empty()) return false;
  for (const Filename& f : files) {
    std::string text;
    if (!ReadTextFile(f, text) || !ParseStringTable(text, table, nullptr)) return false;
  }
  return true;
}

Bool LoadDialogResources(const Filename& pluginFolder, std::map<Int32, DialogResource>& dialogs, String* why) {
  for (const Filename& f : ListFiles(ResFolder(pluginFolder, "dialogs"), ".dlg")) {
    std::string text;
    std::vector<DialogResource> list;
    ResourceError error;
    if (!ReadTextFile(f, text)) {
      if (why != nullptr)
        *why = f.GetString() + String(" cannot be read (missing, unreadable or larger than ") +
               FromUtf8(std::to_string(RESOURCE_FILE_LIMIT / (1024 * 1024))) + String(" MB)");
      return false;
    }
    if (!ParseDialogResources(text, list, &error)) {
      if (why != nullptr)
        *why = error.line == 0 ? f.GetString() + String(": ") + error.reason
                               : f.GetString() + String(", line ") + FromUtf8(std::to_string(error.line)) +
                                     String(": ") + error.reason + String(": ") + error.text;
      return false;
    }
    // Reached once the whole file has parsed, so a bad file adds none of its dialogs, though those
    // of earlier files stay. A later dialog with the same id replaces the earlier one.
    for (DialogResource& d : list) dialogs[d.id] = d;
  }
  return true;
}

Bool LoadDescriptionResource(const Filename& pluginFolder, const String& name,
                             DescriptionResource& description) {
  // The name comes from plug-in code; it must stay a plain file name inside the folder.
  const std::string n = ToUtf8(name);
  // An empty name is refused as well, which covers one that ToUtf8 gave up for want of memory.
  if (n.empty() || n.find('/') != std::string::npos || n.find('\\') != std::string::npos ||
      n == "." || n == "..")
    return false;
  std::string text;
  const Filename file(ResFolder(pluginFolder, "description"), Filename(FromUtf8(n + ".res")));
  // Parsed into a local object, so the caller's description is untouched on failure and is marked
  // loaded only when complete.
  DescriptionResource parsed;
  parsed.name = name;
  if (!ReadTextFile(file, text) || !ParseDescription(text, parsed, nullptr)) return false;
  parsed.loaded = true;
  description = parsed;
  return true;
}

}  // namespace host
