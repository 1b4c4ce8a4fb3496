// cAttrib: the embedded textures written into the texture folder, the texture data of a material
// record, and an internal shader's texture in the channels of its material.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_EscapedName.h"
#include "VEMRO_import_c4d_FreshFile.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_ProfileRefusal.h"
#include "VEMRO_import_c4d_SystemReason.h"
#include "VEMRO_import_XmlHelper.h"
#include "c4d_basefile.h"
#include "c4d_geommath.h"
#include "c4d_baseshader.h"
#include "c4d_ieslight.h"
#include "c4d_material.h"
#include "host_channels.h"
#include "host_events.h"
#include "tolvek_Console.h"

using namespace host;
using scenedoc::BaseMaterial;

namespace {

constexpr Float64 kDegToRad = 0.017453292519943295;
constexpr Float64 kMappingEpsilon = 9.999999974752427e-07;
constexpr Int32 kSizeNamesForComplete = 7;

enum : Int32 {
  CHANNEL_ID_COLOR = 0,
  CHANNEL_ID_BUMP = 6,
  CHANNEL_ID_ALPHA = 7,
  SHADER_NORMAL = 1011128,
  SHADER_BITMAP = 5833,
  BITMAP_FILE = 1000,
  NORMAL_FLAG = 1005,
  NORMAL_LINK = 1001,
  MATERIAL_NORMAL_LINK = 8006,
};

Bool IdIs(const MaterialParamRecord& p, const char* name) {
  return std::strncmp(p.idName, name, sizeof(p.idName)) == 0;
}

String TextOf(const char* text, size_t size, Int32 encoding = scenedoc::STRING_ENCODING_UTF8) {
  return String(std::string(text, strnlen(text, size)).c_str(), encoding);
}

// The text as UTF-8 into the field; false (the field unchanged) when it does not fit.
Bool StoreUtf8(const String& text, char* field, size_t size) {
  if (text.GetCStringLen(scenedoc::STRING_ENCODING_UTF8) >= static_cast<Int32>(size)) return false;
  std::memset(field, 0, size);
  text.GetCString(field, static_cast<Int32>(size), scenedoc::STRING_ENCODING_UTF8);
  return true;
}

// The texture file in the channel's data, stored back into the material.
Bool StoreTexture(MaterialChannel& channel, const Filename& file) {
  BaseContainer data = channel.GetData();
  data.SetString(CHANNEL_TEXTURE, file.GetString());
  data.SetFilename(CHANNEL_TEXTURE_FILE, file);
  return channel.SetData(data);
}

}  // namespace

Bool cAttrib::ReadMaterialTextureInfo(Int32 index) {
  MaterialRecord& record = _loader->Materials()[static_cast<size_t>(index)];
  C4DMaterialInfo& info = _infos[static_cast<size_t>(index)];
  info.grass = false;
  info.sizeComplete = false;
  // The header's factor alone: the quotient of the length scale and the user's scale.
  const Float64 factor =
      _parameters->scale != 0.0 ? _parameters->lengthFactor / _parameters->scale : 1.0;
  Int32 found = 0;
  Bool horizontal = false, vertical = false;
  for (Int32 i = 0; i < record.paramCount && record.params != nullptr; ++i) {
    const MaterialParamRecord& p = record.params[i];
    // An image NameRecordImagesAsEmbedded took out of the record is told all the same.
    const Int32 image = RecordImage(index, i);
    if (image == IMAGE_UNSEEN && (p.kind == PARAM_KIND_NONE || p.valid == 0)) continue;
    if (p.number != 0) {
      if (IdIs(p, "C4D_SHIMAGE_FILE") && p.kind == PARAM_KIND_TEXT) {
        Filename scratch;
        const String value = RecordImageText(index, i);
        if (image == IMAGE_NOT_HELD) TellTextureNotHeld(value);
        // The field keeps its bytes for this (NameRecordImagesAsEmbedded).
        if (image == TEXTURE_CUT_SEVERAL)
          TellCutNameOfSeveral(value, std::string(p.text, strnlen(p.text, sizeof(p.text))));
        const Bool extracted = image >= 0 ? ExtractTextureEntry(image, &scratch)
                                          : image == IMAGE_UNSEEN && ExtractTexture(value, &scratch);
        // A texture the scene does not hold, or not told apart, is told once, as such; one that
        // failed once memory ran out is no failure of the texture's: the import fails.
        if (!extracted && image != IMAGE_NOT_HELD && image != TEXTURE_CUT_SEVERAL && !_watch.Lost()) {
          const String shown =
              image >= 0 ? EscapedSceneName(_loader->Textures()[static_cast<size_t>(image)].fileBytes,
                                            _loader->Header().utf8)
                         : EscapedText(value);
          if (!_watch.Lost()) ConsolePrintString(String("Warning: Extract texture failed: ") + shown);
        }
      }
      continue;
    }
    if (IdIs(p, "C4D_CHGRA_STATE")) {
      // The material-file library's rule: grass when the value truncates to a non-zero whole
      // number, so the plug-in asks for a grass material exactly when the library made one.
      if (p.kind == PARAM_KIND_NUMBER) info.grass = scenedoc::TruncateToInt32(p.value) != 0;
    } else if (IdIs(p, "C4D_VER_MAIN") || IdIs(p, "C4D_VER_SUB") ||
               IdIs(p, "C4D_CHSIZE_DEPSIZE") || IdIs(p, "C4D_CHSIZE_KEEPPROP") ||
               IdIs(p, "C4D_CHSIZE_RANDORIG")) {
      ++found;
    } else if (IdIs(p, "C4D_CHSIZE_HORSIZE")) {
      info.horizontalSize = p.value * factor;
      horizontal = true;
      ++found;
    } else if (IdIs(p, "C4D_CHSIZE_VERSIZE")) {
      info.verticalSize = p.value * factor;
      vertical = true;
      ++found;
    } else if (IdIs(p, "C4D_CHSIZE_ANGLE")) {
      info.angle = p.value * kDegToRad;
      ++found;
    }
  }
  // Seven of the eight names may do, but the texture tag divides by both sizes: without one of
  // them the sizes are not complete.
  info.sizeComplete = found >= kSizeNamesForComplete && horizontal && vertical;
  return true;
}

Bool cAttrib::NameRecordImagesAsEmbedded() {
  Bool namesTexture = false;
  std::vector<MaterialRecord>& records = _loader->Materials();
  const std::vector<AcTexture>& textures = _loader->Textures();
  // The record's texts are in the file's encoding, as the embedded names are; the library and
  // the texture extraction read them as UTF-8 afterwards.
  const Int32 encoding =
      _loader->Header().utf8 ? scenedoc::STRING_ENCODING_UTF8 : scenedoc::STRING_ENCODING_CODEPAGE;
  _recordImages.assign(records.size(), std::vector<Int32>());
  _recordImageTexts.assign(records.size(), std::vector<String>());
  for (size_t r = 0; r < records.size(); ++r) {
    MaterialRecord& record = records[r];
    for (Int32 i = 0; i < record.paramCount && record.params != nullptr; ++i) {
      MaterialParamRecord& p = record.params[i];
      if (p.kind != PARAM_KIND_TEXT || p.valid == 0 || p.number == 0 ||
          !IdIs(p, "C4D_SHIMAGE_FILE"))
        continue;
      const std::string bytes(p.text, strnlen(p.text, sizeof(p.text)));
      const String text = TextOf(p.text, sizeof(p.text), encoding);
      // A name longer than the field is cut there: the texture it begins is found all the same.
      const Int32 match = FindTextureOfField(text, bytes);
      std::vector<Int32>& images = _recordImages[r];
      if (images.empty()) images.assign(static_cast<size_t>(record.paramCount), IMAGE_UNSEEN);
      images[static_cast<size_t>(i)] = match >= 0 || match == TEXTURE_CUT_SEVERAL ? match : IMAGE_NOT_HELD;
      // Every line about the image shows the scene's own name.
      std::vector<String>& texts = _recordImageTexts[r];
      if (texts.empty()) texts.assign(static_cast<size_t>(record.paramCount), String());
      texts[static_cast<size_t>(i)] = ShownTextureName(bytes);
      // Not told apart: no image, and the field keeps the scene's bytes to tell which textures
      // begin with them.
      if (match == TEXTURE_CUT_SEVERAL) {
        p.valid = 0;
        continue;
      }
      // The entry's whole name where the texture is written under its file name, as the library
      // names it by its file name alone; else the name it is written under.
      if (match >= 0 && WrittenName(match).Content()) {
        const String& embedded = textures[static_cast<size_t>(match)].fileName;
        const String& written = WrittenName(match);
        const String& named = scenedoc::PlainTextureName(embedded) == written ? embedded : written;
        if (StoreUtf8(named, p.text, sizeof(p.text))) {
          namesTexture = true;
          continue;
        }
      }
      // No file of its own to name (not embedded, its name refused or too long for the field):
      // the library's material goes without this image rather than name another file or the
      // folder. The text stays, in UTF-8 where it fits.
      if (encoding != scenedoc::STRING_ENCODING_UTF8) StoreUtf8(text, p.text, sizeof(p.text));
      p.valid = 0;
    }
  }
  return namesTexture;
}

String cAttrib::RecordImageText(Int32 record, Int32 param) const {
  const MaterialParamRecord& p = _loader->Materials()[static_cast<size_t>(record)].params[param];
  if (static_cast<size_t>(record) < _recordImageTexts.size()) {
    const std::vector<String>& texts = _recordImageTexts[static_cast<size_t>(record)];
    if (static_cast<size_t>(param) < texts.size() && texts[static_cast<size_t>(param)].Content())
      return texts[static_cast<size_t>(param)];
  }
  // Not looked at by NameRecordImagesAsEmbedded: the field's text, UTF-8 or not.
  return TextOf(p.text, sizeof(p.text),
                _loader->Header().utf8 ? scenedoc::STRING_ENCODING_UTF8 : scenedoc::STRING_ENCODING_CODEPAGE);
}

Bool cAttrib::InternalShadersNameTexture() const {
  if (!_parameters->useTextures) return false;
  for (const AcInternalShader& shader : _loader->InternalShaders())
    if (shader.hasSurface && FindTexture(shader.textureName, &shader.textureBytes) >= 0) return true;
  return false;
}

Bool cAttrib::ExtractTexture(const String& name, Filename* found) {
  const Int32 match = FindTexture(name);
  return match >= 0 && ExtractTextureEntry(match, found);
}

Int32 cAttrib::ExtractTextureOfValue(const std::string& bytes, String* written) {
  const String name(bytes.c_str(),
                    _loader->Header().utf8 ? scenedoc::STRING_ENCODING_UTF8 : scenedoc::STRING_ENCODING_CODEPAGE);
  // Names whose characters were not all kept read alike: the scene's bytes find its own file, also
  // where the field cut them.
  const Int32 match = FindTextureOfField(name, bytes);
  const String shown = ShownTextureName(bytes);
  if (match < 0) {
    if (match == TEXTURE_CUT_SEVERAL)
      TellCutNameOfSeveral(shown, bytes);
    else
      TellTextureNotHeld(shown);
    *written = String();
    return -1;
  }
  *written = WrittenName(match);
  Filename found;
  if (ExtractTextureEntry(match, &found)) return match;
  // As for a material's image: after a loss the import fails as out of memory, nothing else.
  if (_watch.Lost()) return -1;
  const String escaped = EscapedSceneName(bytes, _loader->Header().utf8);
  if (!_watch.Lost()) ConsolePrintString(String("Warning: Extract texture failed: ") + escaped);
  return -1;
}

void cAttrib::TellProfileNotTaken(Int32 match, Int32 result) {
  // A profile lost for want of memory fails the import as out of memory.
  if (result == scenedoc::IES_ERROR_MEMORY || _watch.Lost()) return;
  const size_t count = _loader->Textures().size();
  if (_profileTold.size() != count) _profileTold.assign(count, false);
  if (_profileTold[static_cast<size_t>(match)]) return;
  _profileTold[static_cast<size_t>(match)] = true;
  // The scene's bytes tell the cause where the file read holds them; a file of the user's kept
  // under the name is told by the result alone.
  const char* bytes = reinterpret_cast<const char*>(_loader->GetTextureBytes(match));
  const size_t size = static_cast<size_t>(_loader->Textures()[static_cast<size_t>(match)].byteCount);
  const Bool own = FileHoldsBytes(_parameters->textureFolder, WrittenName(match), bytes, size);
  if (_watch.Lost()) return;
  const char* why = ProfileRefusal(result, own ? (bytes != nullptr ? bytes : "") : nullptr, size);
  ConsolePrintString(String("Warning: Photometric file not taken, the light goes without it: ") +
                     WrittenName(match) + String(": ") + String(why));
}

Bool cAttrib::ExtractTextureEntry(Int32 match, Filename* found) {
  std::vector<AcTexture>& textures = _loader->Textures();
  const AcTexture& texture = textures[static_cast<size_t>(match)];
  const String plain = WrittenName(match);
  // An import that lost an allocation writes no texture and tells none refused: a name or the bytes
  // read, or a name chosen (NameTextures), may be cut short or another texture's. The import fails
  // as out of memory.
  if (_watch.Lost()) return false;
  if (!plain.Content()) {
    // A name shown while an allocation failed may show escapes for letters: it is not told.
    const String shown = EscapedSceneName(texture.fileBytes, _loader->Header().utf8);
    if (!_watch.Lost()) ConsolePrintString(String("Warning: Texture name refused: ") + shown);
    return false;
  }
  *found = Filename(plain);
  // No folder takes such a name: that is why it is not written, wherever it would go.
  const Int32 unfit = _written[static_cast<size_t>(match)].change;
  if (unfit == NAME_UNFIT || unfit == NAME_SUFFIX_FILLS) {
    TellTextureNotWritten(match, plain,
                          String(unfit == NAME_UNFIT ? "its suffix alone is longer than the 255 bytes a file name may "
                                                       "have"
                                                     : "its suffix alone is as long as the 255 bytes a file name may "
                                                       "have, leaving no room for a name"));
    return false;
  }
  if (!PrepareTextureFolder()) {
    if (_textureFolderReason != REASON_NONE)
      TellTextureNotWritten(match, plain, String("its folder cannot be made: ") + ReasonText(_textureFolderReason));
    return false;
  }
  // What is worth telling about an entry is told once, on its first extraction.
  if (_texturesTold.size() != textures.size()) _texturesTold.assign(textures.size(), false);
  const Bool told = _texturesTold[static_cast<size_t>(match)];
  _texturesTold[static_cast<size_t>(match)] = true;
  if (!told) TellTexturesOfOneName(match);
  const void* bytes = _loader->GetTextureBytes(match);
  const size_t size = static_cast<size_t>(texture.byteCount);
  // The name a texture is written under is told once it is written under it: one that could not be
  // is told by that alone.
  const Int32 change = _written[static_cast<size_t>(match)].change;
  const auto tellRename = [&]() {
    if (change == NAME_AS_SCENE) return;
    const char* what = change == NAME_REDUCED    ? "Warning: Texture name reduced to its file name: "
                       : change == NAME_NOT_KEPT ? "Warning: Texture written under another name, characters of "
                                                   "its own are not kept: "
                       : change == NAME_CUT ? "Warning: Texture written under another name, its own is longer "
                                              "than a file name may be: "
                                                 : "Warning: Texture written under another name, another "
                                                   "texture of the scene takes its own: ";
    ConsolePrintString(String(what) + SceneTextureName(match) + String(" as ") + plain);
  };
  // An existing file of the name is never overwritten.
  int reason = REASON_NONE;
  switch (WriteFreshFile(_parameters->textureFolder, plain, bytes, size, FreshNameSource(), &reason)) {
    case FreshFileResult::Written:
      // Written once only: later extractions keep the file. An earlier one may have failed.
      tellRename();
      return true;
    case FreshFileResult::Kept: {
      if (!told) tellRename();
      // The user keeps a file of their own, but is told that it is not the scene's image. A
      // comparison that lost an allocation (its name cut short) says nothing of the file: the
      // import fails as out of memory.
      const Bool holds = told || FileHoldsBytes(_parameters->textureFolder, plain, bytes, size);
      if (_watch.Lost()) return false;
      if (!holds)
        ConsolePrintString(String("Warning: Texture file kept, it is not the scene's image: ") +
                           Filename(_parameters->textureFolder, *found).GetString());
      return true;
    }
    case FreshFileResult::TargetIsLink:
      ConsolePrintString(String("Warning: Texture not written, its name in the texture folder is a link: ") +
                         plain);
      return false;
    case FreshFileResult::FolderIsLink:  // made a link after it was checked
      RefuseLinkedTextureFolder();
      return false;
    case FreshFileResult::Failed:
      // Memory that ran out is told as such by the import's failure, not as this texture's.
      if (reason != ENOMEM) TellTextureNotWritten(match, plain, ReasonText(reason));
      break;
  }
  return false;
}

// Once per embedded texture, whichever material asks for it again: where it would have gone and
// what the system said, so the user can choose a folder that takes it.
void cAttrib::TellTextureNotWritten(Int32 match, const String& plain, const String& why) {
  const size_t count = _loader->Textures().size();
  if (_missingTold.size() != count) _missingTold.assign(count, false);
  if (_missingTold[static_cast<size_t>(match)]) return;
  _missingTold[static_cast<size_t>(match)] = true;
  // A name it would have been written under that is not the scene's is shown beside the scene's,
  // as the line that tells a texture written under it does.
  const String scene = SceneTextureName(match);
  ConsolePrintString(String("Warning: Texture not written: ") + (scene != plain ? scene + String(" as ") : String()) +
                     Filename(_parameters->textureFolder, Filename(plain)).GetString() + String(": ") + why);
}

// A scene can name a texture it does not hold: the material has no image to take.
void cAttrib::TellTextureNotHeld(const String& name, const char* wayOn) {
  // After a loss the name (or the table it was sought in) may be short: the import fails as out of
  // memory, and no texture is told missing for it.
  if (_watch.Lost()) return;
  for (const String& told : _notHeldTold)
    if (told == name) {
      // Told already without the consequence this time brings.
      if (wayOn != nullptr) ConsolePrintString(String("Texture missing: ") + name + String("; ") + String(wayOn));
      return;
    }
  _notHeldTold.push_back(name);
  ConsolePrintString(String("Warning: Texture missing: ") + name + String(": the scene names it but does not hold it") +
                     (wayOn != nullptr ? String("; ") + String(wayOn) : String()));
}

void cAttrib::TellCutNameOfSeveral(const String& shown, const std::string& bytes) {
  // After a loss the name or the textures found may be short: the import fails as out of memory.
  if (_watch.Lost()) return;
  for (const String& told : _notHeldTold)
    if (told == shown) return;
  _notHeldTold.push_back(shown);
  // Each by its place, as the scene may give them names that read alike.
  const std::vector<Int32> found = TexturesOfField(bytes);
  String places;
  for (size_t i = 0; i < found.size(); ++i)
    places += String(i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + String::FromInt32(found[i] + 1);
  ConsolePrintString(String("Warning: Texture not taken, the scene's field cut its name to 255 bytes and which of "
                            "its textures it names cannot be told: ") +
                     shown + String(" (textures ") + places + String(" of the scene begin so)"));
}

// Once, on the first extraction of the texture every one of these names finds.
void cAttrib::TellTexturesOfOneName(Int32 match) {
  const std::vector<AcTexture>& textures = _loader->Textures();
  if (_sameNameNext.size() != textures.size()) {
    std::vector<Int32> next(textures.size(), -1);
    std::unordered_map<std::string, Int32> last;
    for (size_t i = 0; i < textures.size(); ++i) {
      const auto found = last.emplace(textures[i].fileBytes, static_cast<Int32>(i));
      if (found.second) continue;
      next[static_cast<size_t>(found.first->second)] = static_cast<Int32>(i);
      found.first->second = static_cast<Int32>(i);
    }
    _sameNameNext = std::move(next);
  }
  // Entries of one name are told apart by their place in the scene.
  for (Int32 i = _sameNameNext[static_cast<size_t>(match)]; i >= 0; i = _sameNameNext[static_cast<size_t>(i)])
    ConsolePrintString(String("Warning: Texture not written, an earlier texture of the scene has its name and is "
                              "taken in its place: ") + SceneTextureName(i) + String(" (texture ") +
                       String::FromInt32(i + 1) + String(" of the scene)"));
}

Bool cAttrib::SetupTextureChannels(BaseMaterial* material, Int32 index) {
  const AcInternalShader& r = _loader->InternalShaders()[static_cast<size_t>(index)];
  const String shown = ShownTextureName(r.textureBytes);
  ConsolePrintString(String("Material Use texture: ") + shown);
  const Int32 match = FindTexture(r.textureName, &r.textureBytes);
  if (match < 0) {
    // The import stops here: the user learns how it goes on.
    TellTextureNotHeld(shown, "its material cannot be made without it: \"Use textures\" off "
                                      "(--answer 12204=off) imports without textures");
    return false;
  }
  Filename file;
  // A name that leaves no file name is told; the material goes on without the image. A texture
  // not written stops the import, told already with why: the user learns how it goes on.
  if (!ExtractTextureEntry(match, &file)) {
    if (!WrittenName(match).Content()) return true;
    // Memory that ran out is told by the import's failure alone.
    const size_t at = static_cast<size_t>(match);
    if (!_watch.Lost() && at < _missingTold.size() && _missingTold[at])
      ConsolePrintString(String("Texture not written: ") + SceneTextureName(match) +
                         String("; its material cannot be made without it: \"Use textures\" off (--answer "
                                "12204=off) imports without textures"));
    return false;
  }
  MaterialChannel color = GetMaterialChannel(material, CHANNEL_ID_COLOR);
  if (!color || !StoreTexture(color, file)) return false;

  if (r.surfaceFlag1) {
    MaterialChannel bump = GetMaterialChannel(material, CHANNEL_ID_BUMP);
    if (!bump) return false;
    const BaseContainer bumpData = bump.GetData();
    material->SetParameter(2007, GeData(static_cast<Int32>(1)));
    scenedoc::BaseShader* normal = scenedoc::BaseShader::Alloc(SHADER_NORMAL);
    scenedoc::BaseShader* bitmap = scenedoc::BaseShader::Alloc(SHADER_BITMAP);
    if (normal == nullptr || bitmap == nullptr) {
      if (normal != nullptr) scenedoc::BaseShader::Free(normal);
      if (bitmap != nullptr) scenedoc::BaseShader::Free(bitmap);
      return false;
    }
    bitmap->GetDataInstance()->SetFilename(BITMAP_FILE,
                                           Filename(_parameters->textureFolder, file));
    normal->SetParameter(NORMAL_FLAG, GeData(static_cast<Int32>(1)));
    normal->GetDataInstance()->SetLink(NORMAL_LINK, bitmap);
    normal->InsertShader(bitmap);
    EventAdd();
    material->GetDataInstance()->SetLink(MATERIAL_NORMAL_LINK, normal);
    material->InsertShader(normal);
    if (!bump.SetData(bumpData)) return false;
    const Vector c2(r.mappingValues[8], r.mappingValues[9], r.mappingValues[10]);
    material->SetParameter(1009, GeData(c2.x + c2.y + c2.z > 0.5 ? -0.4 : 0.4));
  }
  if (r.surfaceFlag2) {
    MaterialChannel alpha = GetMaterialChannel(material, CHANNEL_ID_ALPHA);
    if (!alpha) return false;
    material->SetParameter(2008, GeData(static_cast<Int32>(r.mapping[0] > kMappingEpsilon ? 1 : 0)));
    if (!StoreTexture(alpha, file)) return false;
    material->SetParameter(1014, GeData(static_cast<Int32>(1)));
  }
  return true;
}
