// cAttrib: the embedded textures written into the texture folder, the texture data of a material
// record, and an internal shader's texture in the channels of its material.
#include <cmath>
#include <cstring>
#include <string>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_FreshFile.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_basechannel.h"
#include "c4d_geommath.h"
#include "c4d_baseshader.h"
#include "c4d_material.h"
#include "host_events.h"
#include "tolvek_Console.h"

using namespace host;
using scenedoc::BaseMaterial;

namespace {

constexpr Float64 kDegToRad = 0.017453292519943295;
constexpr Float64 kMappingEpsilon = 9.999999974752427e-07;
constexpr Int32 kSizeNamesForComplete = 7;

enum : Int32 {
  CHANNEL_TEXT = 1002,
  CHANNEL_FILE = 1017,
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

String TextOf(const char* text, size_t size) {
  return String(std::string(text, strnlen(text, size)).c_str(), scenedoc::STRING_ENCODING_UTF8);
}

// The last part of a texture name from the file, when it is a plain file name that stays in the
// texture folder: no separators, drive letters, colons, control characters, "." or "..".
Bool SafeFileName(const String& name, String* plain) {
  const Int32 n = name.GetLength();
  if (n == 0) return false;
  for (Int32 i = 0; i < n; ++i) {
    const UInt16 c = name.ConstCharRefAt(i).GetChar();
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  if (name == String(".") || name == String("..")) return false;
  *plain = name;
  return true;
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

Bool cAttrib::ExtractTexture(const String& name, Filename* found) {
  const String key = name.ToUpper();
  std::vector<TextureRecord>& textures = _loader->Textures();
  Int32 match = -1;
  for (size_t i = 0; i < textures.size() && match < 0; ++i)
    if (textures[i].fileName.ToUpper() == key) match = static_cast<Int32>(i);
  for (size_t i = 0; i < textures.size() && match < 0; ++i)
    if (textures[i].name.ToUpper() == key) match = static_cast<Int32>(i);
  if (match < 0) return false;

  const TextureRecord& texture = textures[static_cast<size_t>(match)];
  String plain;
  if (!SafeFileName(texture.fileName, &plain)) {
    ConsolePrintString(String("Warning: Texture name refused: ") + texture.fileName);
    return false;
  }
  *found = Filename(plain);
  if (!PrepareTextureFolder()) return false;
  // An existing file of the name is never overwritten.
  switch (WriteFreshFile(_parameters->textureFolder, plain, _loader->GetTextureBytes(match),
                         static_cast<size_t>(texture.byteCount))) {
    case FreshFileResult::Written:
    case FreshFileResult::Kept:
      return true;
    case FreshFileResult::TargetIsLink:
      ConsolePrintString(String("Warning: Texture not written, its name in the texture folder is a link: ") +
                         plain);
      return false;
    case FreshFileResult::FolderIsLink:  // made a link after it was checked
      RefuseLinkedTextureFolder();
      return false;
    case FreshFileResult::Failed:
      break;
  }
  return false;
}

Bool cAttrib::SetupTextureChannels(BaseMaterial* material, Int32 index) {
  const InternalShaderRecord& r = _loader->InternalShaders()[static_cast<size_t>(index)];
  ConsolePrintString(String("Material Use texture: ") + r.textureName);
  Filename file;
  if (!ExtractTexture(r.textureName, &file)) return false;
  scenedoc::Material* m = dynamic_cast<scenedoc::Material*>(material);
  if (m == nullptr) return false;
  scenedoc::BaseChannel* color = m->GetChannel(0);
  if (color == nullptr) return false;
  color->GetDataInstance()->SetString(CHANNEL_TEXT, file.GetString());
  color->GetDataInstance()->SetFilename(CHANNEL_FILE, file);

  if (r.surfaceFlag1) {
    scenedoc::BaseChannel* bump = m->GetChannel(6);
    if (bump == nullptr) return false;
    m->SetParameter(2007, GeData(static_cast<Int32>(1)));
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
    m->GetDataInstance()->SetLink(MATERIAL_NORMAL_LINK, normal);
    m->InsertShader(normal);
    const Vector c2(r.mappingValues[8], r.mappingValues[9], r.mappingValues[10]);
    m->SetParameter(1009, GeData(c2.x + c2.y + c2.z > 0.5 ? -0.4 : 0.4));
  }
  if (r.surfaceFlag2) {
    scenedoc::BaseChannel* alpha = m->GetChannel(7);
    if (alpha == nullptr) return false;
    m->SetParameter(2008, GeData(static_cast<Int32>(r.mapping[0] > kMappingEpsilon ? 1 : 0)));
    alpha->GetDataInstance()->SetString(CHANNEL_TEXT, file.GetString());
    alpha->GetDataInstance()->SetFilename(CHANNEL_FILE, file);
    m->SetParameter(1014, GeData(static_cast<Int32>(1)));
  }
  return true;
}
