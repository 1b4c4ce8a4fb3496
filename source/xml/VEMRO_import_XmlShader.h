// Shader building: a shader root of a material's channel tree becomes a shader node, a gradient,
// a spline, a layer shader, a variation shader or reflectance layers of the material.
#pragma once

#include <vector>

#include "VEMRO_import_XmlCollector.h"

namespace scenedoc {

class BaseShader;
class BlendLayer;
class Gradient;
class SplineData;
class iBlendDataType;
class Material;
class VariationShaderData;
class XReflectionLayer;
struct GradientKnotData;
struct SplineKnotData;

enum ShaderResultKind : Int32 {
  SHADERRESULT_NONE = 0,
  SHADERRESULT_SHADER = 1,
  SHADERRESULT_GRADIENT = 2,
  SHADERRESULT_SPLINE = 3,
  SHADERRESULT_REFLAYER = 5,
  SHADERRESULT_REFROOT = 6,
};

// What BuildShader made. It owns a shader node, gradient or spline until Release hands it over;
// whatever is still held when the result goes is freed.
struct ShaderResult {
  String key;
  Int32 kind = SHADERRESULT_NONE;
  BaseShader* shader = nullptr;
  Gradient* gradient = nullptr;
  SplineData* spline = nullptr;
  XReflectionLayer* layer = nullptr;  // owned by the material

  ShaderResult() = default;
  ShaderResult(ShaderResult&& other) noexcept;
  ShaderResult& operator=(ShaderResult&&) = delete;
  ShaderResult(const ShaderResult&) = delete;
  ~ShaderResult();
  BaseShader* ReleaseShader();
};

struct ImageAlphaValues {
  Int32 invImage = 0;
  Int32 useAlpha = 0;
  Int32 invAlpha = 0;
  Int32 alphaFromRgb = 0;
  Int32 accepted = 0;
};

const ShaderRoot* FindShaderRoot(const ChannelTree& tree, const String& key);

inline Bool IsEnumKind(Int32 type) { return type >= MAPTYPE_ENUM_FIRST && type <= MAPTYPE_ENUM_LAST; }
// Logs a message naming a root and one of its parameters ("%s_%s").
void LogRootParam(const Char* format, const ShaderRoot& root, const String& name);
ImageAlphaValues ReadImageAlpha(const ShaderRoot& root);

class ShaderBuilder {
 public:
  ShaderBuilder(const ValueReader* reader, const ChannelTree* tree, const XmlVersion* version)
      : _reader(reader), _tree(tree), _version(version) {}

  ShaderResult BuildShader(const String& key, Bool inLayer, const String& referringName, Material* material);
  Bool SetOnMaterial(BaseList2D* material, Int32 id, ShaderResult& result);
  Bool SetOnShader(BaseShader* shader, const XmlParam& param, ShaderResult& result);

  BaseShader* BuildSimpleShader(const ShaderRoot& root, const String& key, Bool inLayer);
  Bool SetShaderParameter(const ShaderRoot& root, BaseShader* node, const XmlParam& param, const String& name);
  Bool SetShaderParams(const ShaderRoot& root, BaseShader* node);
  void CheckIdlessParameter(const ShaderRoot& root, const String& name);
  Bool ApplyParentParameters(const ShaderRoot& root, BaseShader* node);

  // Gradients and splines.
  Gradient* BuildGradient(const ShaderRoot& root);
  Bool FillGradient(const ShaderRoot& root, Gradient* gradient);
  GradientKnotData MakeGradientKnot(const ShaderRoot& root);
  SplineData* BuildSpline(const ShaderRoot& root);
  Bool FillSplineKnot(const ShaderRoot& root, SplineKnotData* knot);

  // Layer shaders and image alpha.
  BaseShader* BuildLayerShader(const ShaderRoot& root, const String& key, Bool inLayer);
  Bool AddBlendLayer(BaseShader* node, iBlendDataType* data, const String& key, Int32 number);
  Bool ApplyLayerParentParameters(const ShaderRoot& root, BlendLayer* layer);
  Bool SetLayerParams(const ShaderRoot& root, BlendLayer* layer);
  Bool SetLayerImageAlpha(const XmlParam& param, BlendLayer* layer);
  const ShaderRoot* FindImageAlphaRoot(const XmlParam& param);
  Bool CheckImageAlpha(const XmlParam& param);
  static GeData MakeImgAlphaFlags(const ImageAlphaValues& values);

  // Variation shaders.
  BaseShader* BuildVariationShader(const ShaderRoot& root, const String& key, Bool inLayer);
  Bool ApplyVariationBlock(BaseShader* node, const String& key, VariationShaderData* data, Int32& counter);
  Bool AddVariationTextures(const String& key, VariationShaderData* data, Int32& counter);
  Bool AddVariationTexture(const String& key, VariationShaderData* data);

  // Reflectance layers.
  void BuildReflectanceLayers(const ShaderRoot& root, Material* material);
  XReflectionLayer* BuildReflectanceLayer(const ShaderRoot& root, const String& key, const String& referringName,
                              Material* material);
  Bool FillReflectanceLayer(const ShaderRoot& root, XReflectionLayer* layer, Material* material);

 private:
  // Cycle guard over roots being built or filled: a root met again inside itself is refused.
  class Visit {
   public:
    Visit(ShaderBuilder& builder, const String& key);
    ~Visit();
    Bool Refused() const { return _refused; }

   private:
    ShaderBuilder& _builder;
    Bool _refused;
  };

  // Sets a value under an id by the value rules (a)-(c); (d) is handled by the caller.
  Bool SetValue(BaseList2D* node, Int32 id, const ShaderRoot& root, const XmlParam& param, const String& name);
  Int32 EnumValue(const XmlParam& param) const;
  Bool SetOnSubstructure(const ShaderRoot& root, BaseShader* node, const XmlParam& param, const String& name);
  // A value or enum value set on a layer under the parameter's id; reports an enum miss.
  void SetLayerValue(const ShaderRoot& root, BlendLayer* layer, const XmlParam& param, const String& name);

  const ValueReader* _reader;
  const ChannelTree* _tree;
  const XmlVersion* _version;
  Int32 _layerCounter = 0;
  Int32 _buildBudget = 4096;  // nodes one material may make; bounds lists that multiply
  std::vector<String> _visiting;
};

}  // namespace scenedoc
