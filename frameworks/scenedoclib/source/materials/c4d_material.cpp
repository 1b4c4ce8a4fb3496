// The standard material: construction, channel states, channel shaders and parameters.
#include "c4d_material.h"

#include "c4d_baseshader.h"
#include "c4d_gedata.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Channel index of a state parameter id for reading (2010 reads channel 8); -1 for other ids.
Int32 ChannelOfStateId(Int32 id) {
  switch (id) {
    case 2000: return 0;
    // This id falls outside the run below: 2001 is channel 12, while 2002 is channel 1.
    case 2001: return 12;
    case 2009:
    case 2010: return 8;
    case 2013: return 13;
    default: break;
  }
  // Ids 2002 to 2008 give channels 1 to 7. The next line uses the same offset, so 2011 gives 10
  // and 2012 gives 11.
  if (id >= 2002 && id <= 2008) return id - 2001;
  if (id == 2011 || id == 2012) return id - 2001;
  return -1;
}

}  // namespace

Material::Material() : BaseMaterial(NODETYPE_MATERIAL, -1) {
  // The states start as false through their initializer, so just these two channels are switched
  // on here.
  _states[MATERIAL_CHANNEL_COLOR] = true;
  _states[MATERIAL_CHANNEL_REFLECTION] = true;
  InitContainerDefaults();
  // Runs after the container defaults, so the reflectance setup meets a filled container.
  _reflections.InitDefaults(this);
}

Material::~Material() = default;

Bool Material::GetChannelState(Int32 index) const {
  // The range tests come first and stop the evaluation, so an index such as -1 or 14 never touches
  // the array.
  return index >= 0 && index < MATERIAL_CHANNEL_COUNT && _states[index];
}

void Material::SetChannelState(Int32 index, Bool state) {
  if (index >= 0 && index < MATERIAL_CHANNEL_COUNT) _states[index] = state;
}

BaseChannel* Material::GetChannel(Int32 id) {
  if (id >= 1 && id <= 12) return &_channels[id];
  if (id == -1) return &_channels[13];
  return &_channels[0];
}

BaseList2D* Material::GetLinkedNode(Int32 id) const { return GetDataContainer().GetLink(id); }

// Null is passed through, which lets CreateChannelShader hand over a failed allocation unchecked.
BaseShader* Material::AttachShader(BaseShader* shader, Int32 id) {
  if (!shader) return nullptr;
  InsertShaderLast(shader);
  GetDataContainer().SetLink(id, shader);
  // The link is read back to learn whether it was stored. If not, the shader leaves the list
  // before it is freed, since the list would otherwise keep a pointer to a dead node.
  if (GetDataContainer().GetLink(id) != shader) {
    shader->Remove();
    BaseShader::Free(shader);
    return nullptr;
  }
  return shader;
}

BaseShader* Material::GetChannelBitmapShader(Int32 id, Filename file) {
  BaseList2D* linked = GetLinkedNode(id);
  // An existing link wins and the file is then ignored. A linked node that is no shader gives
  // null, and the link stays as it is.
  if (linked) return dynamic_cast<BaseShader*>(linked);
  BaseShader* shader = BaseShader::Alloc(SHADER_BITMAP);
  if (!shader) return nullptr;
  shader->SetBitmapFile(file);
  return AttachShader(shader, id);
}

BaseShader* Material::CreateChannelShader(Int32 id, Int32 shaderType) {
  return AttachShader(BaseShader::Alloc(shaderType), id);
}

void Material::GetMainReflectionLayers(Int32& reflectionIndex, Int32& specularIndex) const {
  _reflections.FindMainLayers(GetDataContainer(), reflectionIndex, specularIndex);
}

Bool Material::IsReflectanceParameter(const ParameterPath& path) const {
  const Int32 id = path.GetLevel(0).id;
  return (id >= MATERIAL_REFLECTANCE_FIRST && id <= MATERIAL_REFLECTANCE_LAST) ||
         (id >= REFLAYER_PARAMETER_FIRST && id <= REFLAYER_PARAMETER_LAST);
}

Bool Material::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  const Int32 id = path.GetLevel(0).id;
  const Int32 channel = ChannelOfStateId(id);
  if (channel >= 0) {
    // States live in the array and not in the container, so they are answered here, as an Int32 of
    // 1 or 0.
    out = GeData(Int32(_states[channel] ? 1 : 0));
    return true;
  }
  // The preview and the separate-pass flag of a layer are answered by the layer.
  if (id >= REFLAYER_PARAMETER_FIRST && id <= REFLAYER_PARAMETER_LAST) {
    const Int32 offset = MaterialReflections::GetLayerParameterIndex(id);
    // Other layer parameters, and these two when the layer does not exist, are answered by the
    // base class below.
    if ((offset == REFLAYER_PREVIEW || offset == REFLAYER_SEPARATEPASS) &&
        _reflections.GetLayerById(MaterialReflections::GetLayerIdOfParameter(id)))
      return _reflections.GetParameter(path, out);
  }
  return BaseMaterial::GetParameter(path, out, flags);
}

Bool Material::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  const Int32 id = path.GetLevel(0).id;
  if (id == 2010) {
    _states[9] = true;
    return true;
  }
  const Int32 channel = ChannelOfStateId(id);
  if (channel >= 0) {
    _states[channel] = value.GetInt32() != 0;
    return true;
  }
  // No return here: the reflectance layers take the value first, then the base class receives it
  // too.
  if (IsReflectanceParameter(path)) _reflections.SetParameter(path, value);
  return BaseMaterial::SetParameter(path, value, flags);
}

Bool Material::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  Material* to = dynamic_cast<Material*>(dest);
  if (!to) return false;
  // The base class knows nothing of this array, so the states are copied here. A destination of
  // another type was refused before anything changed.
  for (Int32 i = 0; i < MATERIAL_CHANNEL_COUNT; ++i) to->_states[i] = _states[i];
  return BaseMaterial::CopyTo(dest, flags, translation);
}

}  // namespace scenedoc
