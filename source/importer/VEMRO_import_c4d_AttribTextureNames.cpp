// cAttrib: the embedded texture a name means, and the name each embedded texture is written
// under, so that no two images of a scene share a file.
#include <string>
#include <unordered_set>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_EscapedName.h"
#include "VEMRO_import_c4d_FileNameFold.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderText.h"
#include "VEMRO_import_XmlHelper.h"

using namespace host;

namespace {

Int32 TextEncodingOf(const cLoader* loader) {
  return loader->Header().utf8 ? scenedoc::STRING_ENCODING_UTF8 : scenedoc::STRING_ENCODING_CODEPAGE;
}

// The text as a file of that encoding holds it.
std::string EncodedBytes(const String& text, Int32 encoding) {
  const Int32 length = text.GetCStringLen(encoding);
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  text.GetCString(&bytes[0], length + 1, encoding);
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

// Whether the text read is the scene's own: a character beyond 16 bits is not kept.
Bool ReadsAsWritten(const String& text, const std::string& bytes, Int32 encoding) {
  return EncodedBytes(text, encoding) == bytes;
}

// Names a file system that folds case takes for one have one key: every letter folded, as those of
// Windows and macOS fold them, whatever system writes the folder.
std::string FoldedName(const String& name) {
  return EncodedBytes(FoldedFileName(name), scenedoc::STRING_ENCODING_UTF8);
}

// The longest file name most file systems take, in bytes.
constexpr Int32 kFileNameBytes = 255;

// Whether a parameter's fixed text field holds a name longer than it, cut to fit: its first 255
// bytes, ending where they end (a writer that copies bytes) or, where the scene's text is UTF-8,
// on the character boundary before (a writer, or the reader, that cuts on characters).
Bool FieldCuts(const std::string& name, const std::string& bytes, Bool utf8) {
  constexpr Int32 kFieldBytes = static_cast<Int32>(sizeof(MaterialParamRecord::text)) - 1;
  if (name.size() <= static_cast<size_t>(kFieldBytes)) return false;
  // The byte after the cut tells whether it falls inside a character.
  const Int32 boundary = utf8 ? Utf8CutLength(name.data(), kFieldBytes + 1, kFieldBytes) : kFieldBytes;
  return (bytes.size() == static_cast<size_t>(kFieldBytes) || bytes.size() == static_cast<size_t>(boundary)) &&
         name.compare(0, bytes.size(), bytes) == 0;
}

Int32 Utf8Length(const String& name) { return name.GetCStringLen(scenedoc::STRING_ENCODING_UTF8); }

// Where a name's suffix begins: at its last '.' after its first character; at its end where it
// has none.
Int32 SuffixAt(const String& name) {
  for (Int32 i = name.GetLength() - 1; i > 0; --i)
    if (name.ConstCharRefAt(i).GetChar() == '.') return i;
  return name.GetLength();
}

// The name with mark before its suffix, within a file name's bytes: where it would be longer, the
// stem gives up characters from its end, never half a character, to make room.
String FittedName(const String& name, const String& mark) {
  const Int32 dot = SuffixAt(name);
  const String tail = mark + name.SubStr(dot, name.GetLength() - dot);
  const Int32 room = kFileNameBytes - Utf8Length(tail);
  String stem = name.SubStr(0, dot);
  // A suffix that leaves no room is no suffix to keep: the name stays, and its file is told not
  // written, with the system's reason.
  if (room < 1) return stem + tail;
  for (Int32 over = Utf8Length(stem) - room; over > 0 && stem.GetLength() > 0; over = Utf8Length(stem) - room) {
    // A character takes at most three bytes a unit: so many units go, and no more than must.
    Int32 length = stem.GetLength() - (over / 3 > 1 ? over / 3 : 1);
    if (length < 0) length = 0;
    // Never half a character: the first unit of a pair goes with its second.
    if (length > 0) {
      const UInt16 end = stem.ConstCharRefAt(length - 1).GetChar();
      if (end >= 0xD800 && end <= 0xDBFF) --length;
    }
    stem = stem.SubStr(0, length);
  }
  return stem + tail;
}

// The name with "-n" before its suffix, fitted to a file name.
String NumberedName(const String& name, Int32 n) { return FittedName(name, String("-") + String::FromInt32(n)); }

}  // namespace

Int32 cAttrib::FindTexture(const String& name, const std::string* bytes) const {
  const std::vector<AcTexture>& textures = _loader->Textures();
  const Int32 count = static_cast<Int32>(textures.size());
  // Names whose characters were not all kept read alike: their bytes tell them apart.
  for (Int32 i = 0; i < count; ++i)
    if (bytes != nullptr ? textures[i].fileBytes == *bytes : textures[i].fileName == name) return i;
  const String key = name.ToUpper();
  for (Int32 i = 0; i < count; ++i)
    if (textures[i].fileName.ToUpper() == key) return i;
  const Int32 encoding = TextEncodingOf(_loader);
  const Bool whole = bytes == nullptr || ReadsAsWritten(name, *bytes, encoding);
  for (Int32 i = 0; i < count && whole; ++i)
    if (textures[i].name == name && ReadsAsWritten(textures[i].fileName, textures[i].fileBytes, encoding)) return i;
  for (Int32 i = 0; i < count; ++i)
    if (textures[i].name.ToUpper() == key) return i;
  return -1;
}

std::vector<Int32> cAttrib::TexturesOfField(const std::string& bytes) const {
  const std::vector<AcTexture>& textures = _loader->Textures();
  const Bool utf8 = _loader->Header().utf8;
  std::vector<Int32> found;
  // A field that holds an embedded name whole names that one (the first of the name), though
  // longer names begin with it.
  for (size_t i = 0; i < textures.size(); ++i) {
    if (textures[i].fileBytes != bytes) continue;
    found.push_back(static_cast<Int32>(i));
    return found;
  }
  for (size_t i = 0; i < textures.size(); ++i) {
    if (!FieldCuts(textures[i].fileBytes, bytes, utf8)) continue;
    // Entries of one name are one texture: the first is taken.
    Bool seen = false;
    for (const Int32 earlier : found)
      seen = seen || textures[static_cast<size_t>(earlier)].fileBytes == textures[i].fileBytes;
    if (!seen) found.push_back(static_cast<Int32>(i));
  }
  return found;
}

Int32 cAttrib::FindTextureOfField(const String& name, const std::string& bytes) const {
  const std::vector<Int32> found = TexturesOfField(bytes);
  if (found.size() > 1) return TEXTURE_CUT_SEVERAL;
  return found.size() == 1 ? found.front() : FindTexture(name, &bytes);
}

// The scene's own names are taken first, in the scene's order, then the names that reading or a
// dropped folder part made; a texture whose name another took gets that name numbered, the first
// number no texture takes. All in the scene's order, so a later import into the same folder
// finds its files under the same names.
void cAttrib::NameTextures() {
  if (_texturesNamed) return;
  // Names chosen while an allocation failed may be cut short, or numbered past a name that was
  // free: none of them is kept, so that no texture is written under one (the import fails as out
  // of memory), and a later call names the textures again.
  const cAllocationWatch watch;
  const std::vector<AcTexture>& textures = _loader->Textures();
  const Int32 encoding = TextEncodingOf(_loader);
  std::vector<WrittenTexture> written(textures.size());
  std::vector<String> plain(textures.size());
  std::vector<Bool> asRead(textures.size());
  std::unordered_set<std::string> taken;
  for (size_t i = 0; i < textures.size(); ++i) {
    plain[i] = scenedoc::PlainTextureName(textures[i].fileName);
    asRead[i] = ReadsAsWritten(textures[i].fileName, textures[i].fileBytes, encoding);
  }
  // A name longer than a file name may be is cut to fit once the names that fit are taken.
  std::vector<Bool> fits(textures.size());
  for (size_t i = 0; i < textures.size(); ++i) fits[i] = Utf8Length(plain[i]) <= kFileNameBytes;
  for (const Bool ownName : {true, false}) {
    for (size_t i = 0; i < textures.size(); ++i) {
      if (!plain[i].Content() || !fits[i] || (asRead[i] && plain[i] == textures[i].fileName) != ownName) continue;
      if (!taken.insert(FoldedName(plain[i])).second) continue;
      written[i].name = plain[i];
      written[i].change = ownName ? NAME_AS_SCENE : asRead[i] ? NAME_REDUCED : NAME_NOT_KEPT;
    }
  }
  // Each number tried is a name another took or one that is no file name: as many as there are
  // textures do.
  const Int32 last = static_cast<Int32>(textures.size()) + 2;
  for (size_t i = 0; i < textures.size(); ++i) {
    if (!plain[i].Content() || written[i].name.Content()) continue;
    // A suffix that alone leaves no room is no suffix to keep, nor a name to cut: the texture is
    // told not written, by that cause.
    if (!fits[i] && FittedName(plain[i], String()) == plain[i]) {
      const Int32 dot = SuffixAt(plain[i]);
      const Int32 suffix = Utf8Length(plain[i].SubStr(dot, plain[i].GetLength() - dot));
      written[i].name = plain[i];
      written[i].change = suffix > kFileNameBytes ? NAME_UNFIT : NAME_SUFFIX_FILLS;
      continue;
    }
    // A name cut to fit is tried first as it is, then numbered as a taken one is.
    for (Int32 n = fits[i] ? 2 : 1; n <= last; ++n) {
      const String numbered = n == 1 ? FittedName(plain[i], String()) : NumberedName(plain[i], n);
      if (scenedoc::PlainTextureName(numbered) != numbered || !taken.insert(FoldedName(numbered)).second) continue;
      written[i].name = numbered;
      written[i].change = fits[i] ? NAME_TAKEN : NAME_CUT;
      break;
    }
  }
  if (watch.Lost()) {
    _written.assign(textures.size(), WrittenTexture());
    return;
  }
  _written = std::move(written);
  _texturesNamed = true;
}

const String& cAttrib::WrittenName(Int32 match) {
  NameTextures();
  return _written[static_cast<size_t>(match)].name;
}

Int32 cAttrib::RecordImage(Int32 record, Int32 param) const {
  if (record < 0 || static_cast<size_t>(record) >= _recordImages.size()) return IMAGE_UNSEEN;
  const std::vector<Int32>& images = _recordImages[static_cast<size_t>(record)];
  return param >= 0 && static_cast<size_t>(param) < images.size() ? images[static_cast<size_t>(param)] : IMAGE_UNSEEN;
}

String cAttrib::SceneTextureName(Int32 match) const {
  return ShownTextureName(_loader->Textures()[static_cast<size_t>(match)].fileBytes);
}

String cAttrib::ShownTextureName(const std::string& bytes) const {
  // A '?' in place of a byte would not say which: the bytes say what the scene holds.
  return EscapedSceneName(bytes, _loader->Header().utf8);
}
