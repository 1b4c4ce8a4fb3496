// Shader building of the light mapping: gradients only, from the light tables' gradient roots and
// knots, stored on the host light object.
#pragma once

#include "VEMRO_import_XmlShader.h"

namespace scenedoc {

class LightShaderBuilder {
 public:
  LightShaderBuilder(const ValueReader* reader, const ChannelTree* tree, const XmlVersion* version)
      : _shaders(reader, tree, version), _tree(tree) {}

  // The gradient that the tree's root of this key describes (result kind 2), or nothing.
  ShaderResult BuildShader(const String& key);
  Gradient* BuildGradient(const ShaderRoot& root);
  // Stores a gradient under the id; false, with a message, when there is nothing to store.
  Bool SetOnLight(BaseList2D* light, Int32 id, ShaderResult& result) { return _shaders.SetOnMaterial(light, id, result); }

 private:
  ShaderBuilder _shaders;
  const ChannelTree* _tree;
};

}  // namespace scenedoc
