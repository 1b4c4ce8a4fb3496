// The host's channel calls on top of the library's standard material.
#include "host_channels.h"

#include "c4d_baseshader.h"
#include "c4d_material.h"

namespace host {

namespace {

const ChannelParameters* ChannelOfId(Int32 id) {
  // The same numbering as the library's Material::GetChannel.
  Int32 index = 0;
  if (id >= 1 && id <= 12)
    index = id;
  else if (id == -1)
    index = 13;
  return &kChannelParameters[index];
}

Bool Has(const BaseContainer& data, Int32 id, Int32 type) {
  return data.FindIndex(id) >= 0 && data.GetData(id).GetType() == type;
}

// The texture file the data names: the file entry, else the text; empty when neither has content.
Filename TextureOf(const BaseContainer& data) {
  if (Has(data, CHANNEL_TEXTURE_FILE, scenedoc::GeDataType::Filename)) {
    const Filename file = data.GetFilename(CHANNEL_TEXTURE_FILE);
    if (file.Content()) return file;
  }
  if (Has(data, CHANNEL_TEXTURE, scenedoc::GeDataType::String)) {
    const String text = data.GetString(CHANNEL_TEXTURE);
    if (text.Content()) return Filename(text);
  }
  return Filename();
}

// Whether the shader is one of the material's own (top level of its shader list).
Bool OwnsShader(const scenedoc::BaseList2D* material, const scenedoc::BaseList2D* shader) {
  for (const GeListNode* s = material->GetFirstShader(); s != nullptr; s = s->GetNext())
    if (s == shader) return true;
  return false;
}

}  // namespace

MaterialChannel GetMaterialChannel(scenedoc::BaseMaterial* material, Int32 id) {
  MaterialChannel channel;
  channel._material = dynamic_cast<scenedoc::Material*>(material);
  if (channel._material != nullptr) channel._parameters = ChannelOfId(id);
  return channel;
}

BaseContainer MaterialChannel::GetData() const {
  BaseContainer data;
  if (_material == nullptr) return data;
  const BaseContainer& own = _material->GetDataContainer();
  if (_parameters->color != 0) data.SetVector(CHANNEL_COLOR, own.GetVector(_parameters->color));
  if (_parameters->brightness != 0) data.SetFloat(CHANNEL_BRIGHTNESS, own.GetFloat(_parameters->brightness));
  if (_parameters->shader != 0) {
    const auto* shader = dynamic_cast<const scenedoc::BaseShader*>(own.GetLink(_parameters->shader));
    if (shader != nullptr && shader->HasBitmapFile()) {
      data.SetString(CHANNEL_TEXTURE, shader->GetBitmapFile().GetString());
      data.SetFilename(CHANNEL_TEXTURE_FILE, shader->GetBitmapFile());
    }
  }
  return data;
}

Bool MaterialChannel::SetData(const BaseContainer& data) {
  if (_material == nullptr) return false;
  if (_parameters->color != 0 && Has(data, CHANNEL_COLOR, scenedoc::GeDataType::Vector))
    _material->SetParameter(_parameters->color, GeData(data.GetVector(CHANNEL_COLOR)));
  if (_parameters->brightness != 0 && Has(data, CHANNEL_BRIGHTNESS, scenedoc::GeDataType::Float))
    _material->SetParameter(_parameters->brightness, GeData(data.GetFloat(CHANNEL_BRIGHTNESS)));
  const Filename texture = TextureOf(data);
  if (_parameters->shader == 0 || !texture.Content()) return true;

  scenedoc::BaseList2D* linked = _material->GetLinkedNode(_parameters->shader);
  auto* shader = dynamic_cast<scenedoc::BaseShader*>(linked);
  if (shader != nullptr && shader->GetType() == scenedoc::SHADER_BITMAP) {
    shader->SetBitmapFile(texture);
    return true;
  }
  // Whatever else the channel held gives way to the texture; a shader of its own goes with it.
  if (linked != nullptr) _material->GetDataContainer().SetLink(_parameters->shader, nullptr);
  if (shader != nullptr && OwnsShader(_material, shader)) {
    shader->Remove();
    scenedoc::BaseShader::Free(shader);
  }
  return _material->GetChannelBitmapShader(_parameters->shader, texture) != nullptr;
}

}  // namespace host
