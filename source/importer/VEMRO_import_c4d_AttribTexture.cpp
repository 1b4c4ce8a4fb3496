// cAttrib: the embedded textures written into the texture folder, the texture data of a material
// record, and an internal shader's texture in the channels of its material.
#include <cmath>
#include <cstring>
#include <string>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_FreshFile.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_SystemReason.h"
#include "VEMRO_import_XmlHelper.h"
#include "c4d_basefile.h"
#include "c4d_geommath.h"
#include "c4d_baseshader.h"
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

// The name an embedded texture is written under and the materials name it by: its own file name
// without any folder part; false when that leaves no file name in the texture folder.
Bool TextureFileName(const String& embedded, String* plain) {
  *plain = scenedoc::PlainTextureName(embedded);
  return plain->Content();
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
    if (p.kind == PARAM_KIND_NONE || p.valid == 0) continue;
    if (p.number != 0) {
      if (IdIs(p, "C4D_SHIMAGE_FILE") && p.kind == PARAM_KIND_TEXT) {
        Filename scratch;
        // UTF-8 by now: NameRecordImagesAsEmbedded has rewritten the image names.
        const String value = TextOf(p.text, sizeof(p.text));
        if (!ExtractTexture(value, &scratch))
          ConsolePrintString(String("Warning: Extract texture failed: ") + value);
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

Int32 cAttrib::FindTexture(const String& name) const {
  const String key = name.ToUpper();
  const std::vector<AcTexture>& textures = _loader->Textures();
  for (size_t i = 0; i < textures.size(); ++i)
    if (textures[i].fileName.ToUpper() == key) return static_cast<Int32>(i);
  for (size_t i = 0; i < textures.size(); ++i)
    if (textures[i].name.ToUpper() == key) return static_cast<Int32>(i);
  return -1;
}

Bool cAttrib::NameRecordImagesAsEmbedded() {
  Bool namesTexture = false;
  const std::vector<AcTexture>& textures = _loader->Textures();
  // The record's texts are in the file's encoding, as the embedded names are; the library and
  // the texture extraction read them as UTF-8 afterwards.
  const Int32 encoding =
      _loader->Header().utf8 ? scenedoc::STRING_ENCODING_UTF8 : scenedoc::STRING_ENCODING_CODEPAGE;
  for (MaterialRecord& record : _loader->Materials()) {
    for (Int32 i = 0; i < record.paramCount && record.params != nullptr; ++i) {
      MaterialParamRecord& p = record.params[i];
      if (p.kind != PARAM_KIND_TEXT || p.valid == 0 || p.number == 0 ||
          !IdIs(p, "C4D_SHIMAGE_FILE"))
        continue;
      const String text = TextOf(p.text, sizeof(p.text), encoding);
      const Int32 match = FindTexture(text);
      // The entry's whole name, which leads ExtractTexture back to the same entry; the library
      // names it by its file name alone, the name it is written under. An embedded name refused
      // as a file or too long for the field leaves the record's own text, turned into UTF-8
      // where it fits.
      String plain;
      if (match >= 0) {
        const String& embedded = textures[static_cast<size_t>(match)].fileName;
        if (TextureFileName(embedded, &plain) && StoreUtf8(embedded, p.text, sizeof(p.text))) {
          namesTexture = true;
          continue;
        }
      }
      if (encoding != scenedoc::STRING_ENCODING_UTF8) StoreUtf8(text, p.text, sizeof(p.text));
    }
  }
  return namesTexture;
}

Bool cAttrib::InternalShadersNameTexture() const {
  if (!_parameters->useTextures) return false;
  for (const AcInternalShader& shader : _loader->InternalShaders())
    if (shader.hasSurface && FindTexture(shader.textureName) >= 0) return true;
  return false;
}

Bool cAttrib::ExtractTexture(const String& name, Filename* found) {
  const Int32 match = FindTexture(name);
  if (match < 0) return false;
  std::vector<AcTexture>& textures = _loader->Textures();

  const AcTexture& texture = textures[static_cast<size_t>(match)];
  String plain;
  if (!TextureFileName(texture.fileName, &plain)) {
    ConsolePrintString(String("Warning: Texture name refused: ") + texture.fileName);
    return false;
  }
  *found = Filename(plain);
  if (!PrepareTextureFolder()) {
    if (_textureFolderReason != REASON_NONE)
      TellTextureNotWritten(match, plain, String("its folder cannot be made: ") + ReasonText(_textureFolderReason));
    return false;
  }
  // What is worth telling about an entry is told once, on its first extraction.
  if (_texturesTold.size() != textures.size()) _texturesTold.assign(textures.size(), false);
  const Bool told = _texturesTold[static_cast<size_t>(match)];
  _texturesTold[static_cast<size_t>(match)] = true;
  if (!told && plain != texture.fileName)
    ConsolePrintString(String("Warning: Texture name reduced to its file name: ") + texture.fileName +
                       String(" as ") + plain);
  const void* bytes = _loader->GetTextureBytes(match);
  const size_t size = static_cast<size_t>(texture.byteCount);
  // An existing file of the name is never overwritten.
  int reason = REASON_NONE;
  switch (WriteFreshFile(_parameters->textureFolder, plain, bytes, size, FreshNameSource(), &reason)) {
    case FreshFileResult::Written:
      return true;
    case FreshFileResult::Kept:
      // The user keeps a file of their own, but is told that it is not the scene's image.
      if (!told && !FileHoldsBytes(_parameters->textureFolder, plain, bytes, size))
        ConsolePrintString(String("Warning: Texture file kept, it is not the scene's image: ") +
                           Filename(_parameters->textureFolder, *found).GetString());
      return true;
    case FreshFileResult::TargetIsLink:
      ConsolePrintString(String("Warning: Texture not written, its name in the texture folder is a link: ") +
                         plain);
      return false;
    case FreshFileResult::FolderIsLink:  // made a link after it was checked
      RefuseLinkedTextureFolder();
      return false;
    case FreshFileResult::Failed:
      TellTextureNotWritten(match, plain, ReasonText(reason));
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
  ConsolePrintString(String("Warning: Texture not written: ") +
                     Filename(_parameters->textureFolder, Filename(plain)).GetString() + String(": ") + why);
}

Bool cAttrib::SetupTextureChannels(BaseMaterial* material, Int32 index) {
  const AcInternalShader& r = _loader->InternalShaders()[static_cast<size_t>(index)];
  ConsolePrintString(String("Material Use texture: ") + r.textureName);
  Filename file;
  if (!ExtractTexture(r.textureName, &file)) return false;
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
