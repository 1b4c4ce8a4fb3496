// Blend layers: the common base of the layer kinds of a layer shader, the folder that nests a
// further list and the shader layer that links a shader node. The effect kinds are in
// c4d_blendlayer_effects.h.
#pragma once

#include "c4d_layershader.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseLink;
class GeData;
class HyperFile;
class LinkTranslation;
class ParameterPath;

// Parameters every layer answers.
enum : Int32 {
  BLENDLAYER_ACTIVE = 1000,      // Int32 0/1
  BLENDLAYER_SELECTED = 1001,    // Int32 0/1
  BLENDLAYER_IMAGEALPHA = 1002,  // Int32 image-alpha flags
  BLENDLAYER_FIRST_OWN = 2000,   // first id of a kind's own parameters
};

// Set in the flags word of the value accessors when the index belongs to the kind.
constexpr Int32 BLENDLAYER_DESCFLAGS_DONE = 2;
// Source name of the blend layers' debug stops.
constexpr const char* BLENDLAYER_DEBUG_SOURCE = "blendlayers";

// Parameters of the folder and shader layers.
enum : Int32 {
  BLENDLAYER_MODE = 2000,      // Int32 blend mode
  BLENDLAYER_STRENGTH = 2001,  // Float blend strength
  BLENDFOLDER_SWITCH = 2002,   // Int32 0/1
  BLENDFOLDER_FIRST = 2003,    // read only: pointer to the first child
  BLENDSHADER_LINK = 2002,     // read only: pointer to the layer's BaseLink
};

// Range limit of the animatable values; a NaN passes unchanged.
inline Float BlendClamp(Float v, Float lo, Float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Name a shader layer shows while it links nothing.
extern const char* const kBlendShaderEmptyName;

class BlendLayer {
 public:
  BlendLayer() = default;
  virtual ~BlendLayer() = default;
  BlendLayer(const BlendLayer&) = delete;
  BlendLayer& operator=(const BlendLayer&) = delete;

  // A copy of the display name.
  virtual String GetName();
  // Copies this layer into a layer of the same kind; false for another kind.
  virtual Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const = 0;
  // The kind's own record; level is the level of the list being read.
  virtual Bool Read(HyperFile* hf, Int32 level) = 0;
  virtual Bool Write(HyperFile* hf) const = 0;
  // 0 when equal, else 1. The base compares the common fields.
  virtual Int32 Compare(const BlendLayer* other) const;
  // Same kind and name (the flag is for the kinds).
  virtual Bool IsSame(const BlendLayer* other, Bool flag) const;
  // Parameter by id; false for an id the kind does not know.
  virtual Bool GetParameter(Int32 id, GeData& out) const;
  // Animatable value by index; sets BLENDLAYER_DESCFLAGS_DONE when the index is the kind's.
  virtual void GetDataParameter(Int32 index, const ParameterPath& subPath, GeData& out, Int32& flags) const;
  virtual Bool SetParameter(Int32 id, const GeData& value);
  virtual void SetDataParameter(Int32 index, const ParameterPath& subPath, const GeData& value, Int32& flags);
  // Deletes the shader nodes the layer links (which it does not own).
  virtual void DeleteShaders(BaseDocument* document, Bool undo);

  // The common fields into another layer.
  void CopyBase(BlendLayer* destination) const;
  // The entry after this one in its list; null at the end or without a list.
  BlendLayer* GetNext() const;
  Int32 GetType() const { return _kind; }

  CBlendLayers* GetOwner() const { return _owner; }
  void SetOwner(CBlendLayers* owner) { _owner = owner; }
  const String& GetStoredName() const { return _name; }
  void SetName(const String& name) { _name = name; }
  Bool IsReady() const { return _ready != 0; }
  void SetReady(Bool ready) { _ready = ready ? 1 : 0; }
  Bool IsSelected() const { return _selected; }
  void SetSelected(Bool selected) { _selected = selected; }
  Bool IsActive() const { return _active; }
  void SetActive(Bool active) { _active = active; }
  Int32 GetLayerId() const { return _layerId; }
  void SetLayerId(Int32 id) { _layerId = id; }
  Int32 GetImageAlpha() const { return _imageAlpha; }
  void SetImageAlpha(Int32 flags) { _imageAlpha = flags; }

 protected:
  // The kind's allocator sets it once.
  void SetKind(Int32 kind) { _kind = kind; }
  // Shared by the kinds: false (with a report from the kinds that ask for one) when the other
  // layer is not of this kind.
  Bool SameKind(const BlendLayer* other) const { return other && other->_kind == _kind; }

 private:
  CBlendLayers* _owner = nullptr;
  String _name;
  Int32 _kind = 0;
  UChar _ready = 0;
  Bool _selected = false;
  Bool _active = true;
  Int32 _layerId = 0;
  Int32 _imageAlpha = 0;
};

// Kind 1: a folder of layers.
class BlendFolder : public BlendLayer {
 public:
  // Null when memory fails.
  static BlendFolder* Alloc();
  // Frees the child list with all its layers.
  ~BlendFolder() override;

  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;
  Bool IsSame(const BlendLayer* other, Bool flag) const override;
  Bool GetParameter(Int32 id, GeData& out) const override;
  void GetDataParameter(Int32 index, const ParameterPath& subPath, GeData& out, Int32& flags) const override;
  Bool SetParameter(Int32 id, const GeData& value) override;
  void SetDataParameter(Int32 index, const ParameterPath& subPath, const GeData& value, Int32& flags) override;
  void DeleteShaders(BaseDocument* document, Bool undo) override;

  CBlendLayers* GetChildren() { return &_children; }
  const CBlendLayers* GetChildren() const { return &_children; }
  Int32 GetMode() const { return _mode; }
  Float GetStrength() const { return _strength; }
  Bool GetSwitch() const { return _switch; }

  // Use Alloc; public for the memory hooks' constructor call.
  BlendFolder();

 private:
  Int32 _mode = 1;
  Float _strength = 1.0;
  Bool _switch = true;
  CBlendLayers _children;
};

// Kind 2: shows a shader node through a link.
class BlendShader : public BlendLayer {
 public:
  // Null when memory fails.
  static BlendShader* Alloc();
  // Frees the link object (not the shader it points to).
  ~BlendShader() override;

  // The linked node's name (which also becomes the layer's name), "BlendShader" without one.
  String GetName() override;
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;
  Bool IsSame(const BlendLayer* other, Bool flag) const override;
  Bool GetParameter(Int32 id, GeData& out) const override;
  void GetDataParameter(Int32 index, const ParameterPath& subPath, GeData& out, Int32& flags) const override;
  Bool SetParameter(Int32 id, const GeData& value) override;
  void SetDataParameter(Int32 index, const ParameterPath& subPath, const GeData& value, Int32& flags) override;
  // Removes the linked node from its list and deletes it.
  void DeleteShaders(BaseDocument* document, Bool undo) override;

  // The layer's own link; point it at the shader node the layer shows.
  BaseLink* GetLink() const { return _link; }
  Int32 GetMode() const { return _mode; }
  Float GetStrength() const { return _strength; }

  // Use Alloc; public for the memory hooks' constructor call.
  BlendShader() = default;

 private:
  Int32 _mode = 1;
  Float _strength = 1.0;
  BaseLink* _link = nullptr;
  Int32 _extra = -1;
};

// The library's type name of a kind ("Unknown Blend Layer" outside 1 to 10).
const char* GetBlendLayerTypeName(Int32 kind);

}  // namespace scenedoc
