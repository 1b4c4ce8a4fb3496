// cAttrib: the material of a shader (made once per name and reused), its texture and grass tags,
// the internal material's surface values, and host layers.
#include <cmath>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Scenedoc.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_layerobject.h"
#include "c4d_material.h"
#include "c4d_rootlist2d.h"
#include "host_channels.h"
#include "host_events.h"
#include "tolvek_Console.h"
#include "tolvek_HostWrappers.h"

using namespace host;
using scenedoc::BaseMaterial;
using scenedoc::LayerObject;

namespace {

// Texture tag entries.
enum : Int32 {
  TEXTURE_TILE_X = 1002,
  TEXTURE_TILE_Y = 1003,
  TEXTURE_PROJECTION = 1004,
  TEXTURE_MATERIAL = 1010,
  TEXTURE_SIZE = 1012,
  TEXTURE_ROTATION = 1013,
};
// These ids belong to three different things: the material link of the grass tag, the channel
// asked of a new standard material, and a parameter of that material.
enum : Int32 { GRASS_MATERIAL = 2000, CHANNEL_COLOR_ID = 0, MATERIAL_MODEL = 1134 };
// Stands in for the tag's size where its data has no TEXTURE_SIZE entry; AddTextureTag derives its
// sizes and tiles from it.
const Vector kTextureSizeDefault(100.0, 100.0, 100.0);

// Surface values of an internal shader: s1 and s2 in the mapping pair, then s3, c1, s4 to s7
// and c2 in the eleven values.
struct Surface {
  Float64 s1, s3, s4, s5, s6, s7;
  Vector c1, c2;
};

Surface SurfaceOf(const AcInternalShader& r) {
  const Float64* m = r.mappingValues;
  // The initialisers follow the order in which Surface declares its fields, so moving a field
  // there means moving its value here. The values must reach index 10.
  return Surface{r.mapping[0], m[0], m[4], m[5], m[6], m[7],
                 Vector(m[1], m[2], m[3]), Vector(m[8], m[9], m[10])};
}

// This only switches on. Where a caller's condition fails, the parameter keeps the value the
// material already had.
void SetSwitch(BaseMaterial* m, Int32 id) { m->SetParameter(id, GeData(static_cast<Int32>(1))); }

}  // namespace

BaseMaterial* cAttrib::FindDocumentMaterial(const String& name) {
  // The flag is set before the walk, so a document without materials is walked once too.
  if (!_materialsIndexed) {
    _materialsIndexed = true;
    for (scenedoc::BaseList2D* m = Document()->GetFirstMaterial(); m != nullptr;
         m = static_cast<scenedoc::BaseList2D*>(m->GetNext())) {
      BaseMaterial* material = dynamic_cast<BaseMaterial*>(m);
      // emplace keeps the entry already there, so of several materials whose names give the same
      // key the first in the document wins.
      if (material != nullptr) _materials.emplace(NameKey(material->GetName()), material);
    }
  }
  auto found = _materials.find(NameKey(name));
  return found != _materials.end() ? found->second : nullptr;
}

// The index by host name stays the document's as the import found it: the first material this
// import makes is asked for by name first, and its own are found by the scene's name.
void cAttrib::InsertMaterial(BaseMaterial* material) {
  Document()->InsertMaterial(material, nullptr);
  EventAdd();
}

void cAttrib::FinishMaterial(BaseMaterial* material) {
  material->Message(MSG_UPDATE, nullptr);
  if (_parameters->useUndo) AddUndoNew(Document(), material);
}

// The name is the one the library's scene uses, made from the record's index ("3" or "3_grass");
// rename is what the user will see. Null means there is no such scene or no such material, and the
// callers then go on with another material.
BaseMaterial* cAttrib::TakeLibraryMaterial(const String& name, const String& rename) {
  if (_scenedoc == nullptr) return nullptr;
  BaseMaterial* copy = _scenedoc->FindScenedocMaterial(name);
  if (copy == nullptr) return nullptr;
  copy->SetName(rename);
  InsertMaterial(copy);
  FinishMaterial(copy);
  return copy;
}

// Whether a record carries parameters the library converted.
static Bool HasUsableParameters(cLoader* loader, Int32 index) {
  std::vector<MaterialRecord>& records = loader->Materials();
  return index >= 0 && index < static_cast<Int32>(records.size()) &&
         records[static_cast<size_t>(index)].validParamCount != 0;
}

// Looks in order among the scene names already met, the document's own materials, the library's
// materials and last makes a standard one. Null covers assignment switched off, an index out of
// range, lost memory and a failed step alike; AssignMaterial turns it into BUILD_ERROR_MATERIAL.
BaseMaterial* cAttrib::CreateMaterial(Int32 index) {
  if (!_parameters->assignMaterials) return nullptr;
  std::vector<AcShader>& shaders = _loader->Shaders();
  if (index < 0 || index >= static_cast<Int32>(shaders.size())) return nullptr;
  const AcShader& shader = shaders[static_cast<size_t>(index)];
  const std::u16string key = SceneNameKey(shader.name, shader.nameBytes);
  auto taken = _sceneMaterials.find(key);
  if (taken != _sceneMaterials.end()) return taken->second;
  BaseMaterial* existing = FindDocumentMaterial(shader.name);
  TellIfAlike(_materialNames, "Material", "material", shader.name, shader.nameBytes, existing != nullptr);
  // A material the document already had is taken as it stands: no colour, texture or surface value
  // is written to it. Storing it under the scene's key lets the next request end at the lookup
  // above.
  if (existing != nullptr) return _sceneMaterials.emplace(key, existing).first->second;

  if (_mode == MATERIAL_MODE_ENGINE && HasUsableParameters(_loader, index) &&
      index < static_cast<Int32>(_infos.size())) {
    C4DMaterialInfo& info = _infos[static_cast<size_t>(index)];
    // Cleared first and set again only once the library's material is taken, because AddTextureTag
    // chooses by it between the record's sizes and the internal shader's mapping.
    info.fromLibrary = false;
    // This fills the grass flag, sizes and angle that AssignMaterial and AddTextureTag read later,
    // and extracts the record's images.
    ReadMaterialTextureInfo(index);
    if (BaseMaterial* copy = TakeLibraryMaterial(IntToString(index), shader.name)) {
      info.fromLibrary = true;
      return _sceneMaterials.emplace(key, copy).first->second;
    }
    // After a loss the import fails as out of memory: the material did not fail, and no material of
    // the plug-in's is made (and told) in its place.
    if (_watch.Lost()) return nullptr;
    ConsolePrint("Warning: Import C4D material failed, use internal material");
  }

  BaseMaterial* material = BaseMaterial::Alloc(ID_MATERIAL_STANDARD);
  if (material == nullptr) return nullptr;
  material->SetName(shader.name);
  InsertMaterial(material);
  // Found again even where what follows fails: the material is in the document.
  _sceneMaterials.emplace(key, material);
  MaterialChannel color = GetMaterialChannel(material, CHANNEL_COLOR_ID);
  if (!color) return nullptr;
  // Starting from the channel's present data lets its other entries go back unchanged with the new
  // colour.
  BaseContainer colorData = color.GetData();
  colorData.SetVector(CHANNEL_COLOR, Vector(shader.red, shader.green, shader.blue));
  if (!color.SetData(colorData)) return nullptr;
  material->SetParameter(MATERIAL_MODEL, GeData(static_cast<Int32>(0)));

  std::vector<AcInternalShader>& internals = _loader->InternalShaders();
  if (_mode != MATERIAL_MODE_PLAIN && index < static_cast<Int32>(internals.size())) {
    const AcInternalShader& internal = internals[static_cast<size_t>(index)];
    if (internal.hasSurface && _parameters->useTextures &&
        !SetupTextureChannels(material, index)) {
      return nullptr;
    }
    if (internal.hasMapping) SetupSurfaceValues(material, index);
  }
  FinishMaterial(material);
  return material;
}

// The caller has checked the index against both lists. Values go straight into the material's
// container, and the update message follows from FinishMaterial.
Bool cAttrib::SetupSurfaceValues(BaseMaterial* m, Int32 index) {
  const Surface s = SurfaceOf(_loader->InternalShaders()[static_cast<size_t>(index)]);
  const AcShader& shader = _loader->Shaders()[static_cast<size_t>(index)];
  BaseContainer* data = m->GetDataInstance();
  if (s.s4 > 0.0) SetSwitch(m, 1002);
  if (s.s5 > 0.0) SetSwitch(m, 1000);
  if (s.s6 > 0.0) SetSwitch(m, 1001);
  if (s.s3 > 0.0) SetSwitch(m, 2002);
  data->SetVector(2300, s.c1);
  data->SetFloat(2301, s.s3);
  // Entry 1005 is written only for a positive s1, while 2401 below takes s1 in either case.
  if (s.s1 > 0.0) {
    SetSwitch(m, 2003);
    data->SetFloat(1005, 1.45);
  }
  data->SetVector(2400, Vector(shader.red, shader.green, shader.blue));
  data->SetFloat(2401, s.s1);
  // s6 and s7 must both be positive, and s7 must either reach s6 or exceed 0.5. With s6 = 0.9, an
  // s7 of 0.6 passes by the second test and 0.4 fails both; with s6 = 0.3, 0.4 passes by the
  // first.
  const Bool specular = s.s7 > 0.0 && s.s6 > 0.0 && (s.s7 >= s.s6 || s.s7 > 0.5);
  if (specular) SetSwitch(m, 2004);
  data->SetFloat(2501, s.s7 / 3.0);
  data->SetVector(2500, s.c2);
  SetSwitch(m, 2009);
  // std::tan takes radians: an s7 of 0 gives 1.0, and 0.5 gives about 0.454.
  data->SetFloat(1016, 1.0 - std::tan(s.s7));
  data->SetFloat(1017, s.s7);
  // The counterpart of 2004 above: one call switches on one of the two, not both.
  if (!specular) SetSwitch(m, 2010);
  data->SetVector(3100, s.c2);
  EventAdd();
  return true;
}

// An object that already has a texture tag is left alone and counts as success, so no material is
// made for it either.
Int32 cAttrib::AssignMaterial(BaseObject* op, Int32 index) {
  if (op->GetTag(ID_TAG_TEXTURE) != nullptr) return 0;
  BaseMaterial* material = CreateMaterial(index);
  if (material == nullptr) return BUILD_ERROR_MATERIAL;
  BaseMaterial* tagMaterial = material;
  // CreateMaterial has to run before this test, since the grass flag is read from the record on
  // its way.
  if (_mode == MATERIAL_MODE_ENGINE && HasUsableParameters(_loader, index) &&
      index < static_cast<Int32>(_infos.size()) && _infos[static_cast<size_t>(index)].grass &&
      _grassAvailable) {
    const String& shaderName = _loader->Shaders()[static_cast<size_t>(index)].name;
    BaseMaterial* grass = TakeLibraryMaterial(IntToString(index) + String("_grass"), shaderName);
    if (grass != nullptr) {
      // Added before the texture tag, so the grass tag stands ahead of it, and a failure here
      // leaves the object without a texture tag.
      const Int32 code = AddGrassTag(op, grass);
      if (code != 0) return code;
      tagMaterial = grass;
    }
  }
  // On the grass path the texture tag carries the grass material; the record's own material is
  // in the document all the same.
  return AddTextureTag(op, index, tagMaterial);
}

// The mapping comes from the internal shader, from the library record's sizes, or stays at the
// tag's defaults when neither applies. The tag is inserted last, with its values complete.
Int32 cAttrib::AddTextureTag(BaseObject* op, Int32 index, BaseMaterial* material) {
  BaseTag* tag = BaseTag::Alloc(ID_TAG_TEXTURE);
  if (tag == nullptr) return BUILD_ERROR_TEXTURE_TAG;
  BaseContainer* data = tag->GetDataInstance();
  data->SetLink(TEXTURE_MATERIAL, material);
  const Bool fromLibrary = _mode == MATERIAL_MODE_ENGINE &&
                           index < static_cast<Int32>(_infos.size()) &&
                           _infos[static_cast<size_t>(index)].fromLibrary;
  std::vector<AcInternalShader>& internals = _loader->InternalShaders();
  const Vector size = data->GetVector(TEXTURE_SIZE, kTextureSizeDefault);
  if ((_mode == MATERIAL_MODE_INTERNAL || (_mode == MATERIAL_MODE_ENGINE && !fromLibrary)) &&
      index < static_cast<Int32>(internals.size()) &&
      internals[static_cast<size_t>(index)].hasSurface) {
    const AcInternalShader& r = internals[static_cast<size_t>(index)];
    const Float64 sx = r.negateWidth ? -1.0 : 1.0;
    const Float64 sy = r.negateHeight ? -1.0 : 1.0;
    // The sign carries the mirroring into both tile and size. With a width of 2, a height of 4, a
    // scale of 1 and the default size, the tiles are 2 and 4 and the size is (50, 50, 25): x and y
    // divide by the width, z by the height.
    const Float64 w = sx * r.width;
    const Float64 h = sy * r.height;
    const Float64 u = _parameters->scale;
    data->SetFloat(TEXTURE_TILE_X, w);
    data->SetFloat(TEXTURE_TILE_Y, h);
    // A texture of no extent keeps the default size instead of dividing by zero.
    if (w * u != 0.0 && h * u != 0.0)
      data->SetVector(TEXTURE_SIZE, Vector(size.x / (w * u), size.y / (w * u), size.z / (h * u)));
    data->SetVector(TEXTURE_ROTATION, Vector(0.0, 0.0, -r.angle));
  } else if (fromLibrary && _infos[static_cast<size_t>(index)].sizeComplete) {
    const C4DMaterialInfo& info = _infos[static_cast<size_t>(index)];
    // The record's size is divided by the tag's: 250 over 100 gives 2.5 tiles. The vertical size
    // goes with z, and a zero axis leaves its tile unset.
    if (size.x != 0.0) data->SetFloat(TEXTURE_TILE_X, info.horizontalSize / size.x);
    if (size.z != 0.0) data->SetFloat(TEXTURE_TILE_Y, info.verticalSize / size.z);
    // Already in radians from ReadMaterialTextureInfo, and not negated as the internal shader's
    // angle is.
    data->SetVector(TEXTURE_ROTATION, Vector(0.0, 0.0, info.angle));
  }
  data->SetInt32(TEXTURE_PROJECTION, _parameters->textureProjection);
  InsertTagLast(op, tag);
  EventAdd();
  return 0;
}

// The link is set before the tag joins the object; if no tag can be allocated, the object stays
// unchanged.
Int32 cAttrib::AddGrassTag(BaseObject* op, BaseMaterial* material) {
  BaseTag* tag = BaseTag::Alloc(ID_TAG_GRASS);
  if (tag == nullptr) return BUILD_ERROR_GRASS_TAG;
  tag->GetDataInstance()->SetLink(GRASS_MATERIAL, material);
  InsertTagLast(op, tag);
  EventAdd();
  return 0;
}

Int32 cAttrib::AssignLayer(BaseList2D* op, Int32 index) {
  const std::vector<LayerRecord>& layers = _loader->Layers();
  // An index out of range or an empty name means the object has no layer to take, which is no
  // error; a missing document or layer list is one.
  if (index < 0 || index >= static_cast<Int32>(layers.size())) return 0;
  const LayerRecord& record = layers[static_cast<size_t>(index)];
  const String& name = record.name;
  if (!name.Content()) return 0;
  BaseDocument* doc = Document();
  if (doc == nullptr || doc->GetLayerList() == nullptr) return BUILD_ERROR_LAYER_LIST;
  if (!_layersIndexed) {
    _layersIndexed = true;
    for (scenedoc::BaseList2D* l = doc->GetFirstLayer(); l != nullptr;
         l = static_cast<scenedoc::BaseList2D*>(l->GetNext())) {
      if (LayerObject* layer = dynamic_cast<LayerObject*>(l))
        _layers.emplace(NameKey(layer->GetName()), layer);
    }
  }
  const std::u16string key = SceneNameKey(name, record.nameBytes);
  // A reference into the map: a name not met before gets a null entry here, and assigning to layer
  // below fills it.
  LayerObject*& layer = _sceneLayers[key];
  if (layer == nullptr) {
    // Layers made by this import are not added to _layers, so a second scene name that reads the
    // same gets a layer of its own unless the document already had one.
    auto earlier = _layers.find(NameKey(name));
    TellIfAlike(_layerNames, "Layer", "layer", name, record.nameBytes, earlier != _layers.end());
    if (earlier != _layers.end()) {
      layer = earlier->second;
    } else if ((layer = LayerObject::Alloc()) == nullptr) {
      // Removes the null entry made above. The reference is invalid from here on, so the function
      // returns without touching it.
      _sceneLayers.erase(key);
      return BUILD_ERROR_LAYER;
    } else {
      layer->SetName(name);
      doc->InsertLayer(layer, nullptr, nullptr);
      doc->GetLayerList()->Message(MSG_UPDATE, nullptr);
      EventAdd();
      if (_parameters->useUndo) AddUndoNew(doc, layer);
    }
  }
  op->SetLinkTarget(layer);
  return 0;
}
