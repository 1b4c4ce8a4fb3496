// cAttrib: names the scene tells apart that the host reads alike (a byte the code page gives no
// character, a character beyond 16 bits). Materials, layers and group nulls are found again by
// the scene's own name, so each keeps its own; the console says which names read alike.
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_EscapedName.h"
#include "VEMRO_import_c4d_Loader.h"
#include "tolvek_Console.h"

using namespace host;

void cAttrib::TellIfAlike(AlikeNames& names, const char* kind, const char* thing, const String& name,
                          const std::string& bytes, Bool shared) {
  const std::u16string key = SceneNameKey(name, bytes);
  // Bytes are kept only where the name as read does not give them back.
  const auto shown = [&] {
    return bytes.empty() ? EscapedText(name) : EscapedSceneName(bytes, _loader->Header().utf8);
  };
  auto first = names.first.emplace(NameKey(name), AlikeNames::First{key, String()});
  if (first.second) {
    first.first->second.shown = shown();
    return;
  }
  if (first.first->second.key == key || !names.told.emplace(key, true).second) return;
  const String host = EscapedText(name);
  ConsolePrintString(String("Warning: ") + String(kind) + String(" ") + shown() + String(" reads as ") + host +
                     String(" in the host, as ") + first.first->second.shown + String(" does: ") +
                     (shared ? String("both take the document's ") + String(thing) + String(" ") + host
                             : String("it has a ") + String(thing) + String(" of its own")));
}
