// VariationShaderData: payload of the variation shader (1033825). It keeps no state of its own:
// the settings and the texture entries live in the shader node's data container, entry i under
// 1050 + i (link), 9050 + i (active) and 10050 + i (weight), the count under 11050.
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseList2D;

enum : Int32 {
  VARIATION_TEXTURE_LINK = 1050,
  VARIATION_TEXTURE_ACTIVE = 9050,
  VARIATION_TEXTURE_WEIGHT = 10050,
  VARIATION_TEXTURE_COUNT = 11050,
  VARIATION_TEXTURE_MAX = 999,
};

struct VariationTexture {
  BaseList2D* shader = nullptr;  // may be null
  Bool active = true;
  Float weight = 1.0;
};

class VariationShaderData : public NodeData {
 public:
  static VariationShaderData* Alloc();

  // The defaults with one placeholder entry; false without an owner or when the gradient cannot
  // be made.
  Bool Init() override;
  // The payload adds nothing to a file.
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;

  // Appends an entry (its shader goes to the front of the owner's shader list); false when 999
  // entries exist or there is no owner.
  Bool AddTexture(const VariationTexture& texture);
  // Removes entry index and closes the gap; false for a list of one entry or an index outside.
  Bool RemoveTexture(Int32 index);
  Int32 GetTextureCount() const;
};

// Installs the payload maker for 1033825.
void InstallVariationShaderPayload();

}  // namespace scenedoc
