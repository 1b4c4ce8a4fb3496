/*
 * Fills a variation shader with its defaults and manages its list of weighted textures. The list
 * is kept as parallel ranges of ids in the owner's container: entry i sits at the same offset in
 * each range, and the stored count decides which offsets are valid. Each method that uses settings
 * fetches that container through the node first, so the payload must be attached to a node before
 * Init or any list call can work. Init seeds one entry, AddTexture writes behind the last one, and
 * RemoveTexture shifts later entries down.
 */
#include "c4d_variationshader.h"

#include "c4d_baselist2d.h"
#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_previewdata.h"

namespace scenedoc {

namespace {

constexpr Int32 VARIATION_GRADIENT = 30005;
constexpr Int32 VARIATION_PREVIEW = 520000000;

NodeData* MakeVariationPayload(Int32) { return VariationShaderData::Alloc(); }

// Null when the payload is not attached to a node. The container belongs to the node, which is why
// a const payload can still hand out a writable one.
BaseContainer* OwnerContainer(const NodeData* data) {
  BaseList2D* node = data->GetNode();
  return node ? node->GetDataInstance() : nullptr;
}

}  // namespace

void InstallVariationShaderPayload() { SetPayloadMaker(PAYLOAD_SHADER, 1033825, &MakeVariationPayload); }

VariationShaderData* VariationShaderData::Alloc() { return NewObj<VariationShaderData>(); }

Bool VariationShaderData::ReadData(HyperFile*, Int32, Int32) { return true; }

Bool VariationShaderData::Init() {
  BaseContainer* data = OwnerContainer(this);
  if (!data) return false;
  data->SetInt32(1000, 12345);
  data->SetInt32(1002, 1);
  data->SetInt32(1003, 0);
  data->SetInt32(1006, 1);
  data->SetFloat(1004, 1.0);
  data->SetData(1005, GeData::OfType(GeDataType::BaseLink));
  data->SetData(30003, GeData::OfType(GeDataType::BaseLink));
  data->SetFloat(30004, 1.0);
  data->SetInt32(30009, 28);
  data->SetFloat(30007, 1.0);
  data->SetInt32(30011, 28);
  for (Int32 id = 10001; id <= 10006; ++id) data->SetFloat(id, 0.0);
  data->SetVector(40001, Vector(0.0, 0.0, 0.0));
  data->SetBool(40004, false);
  data->SetBool(40005, false);
  data->SetFloat(40003, 0.0);
  data->SetInt32(40006, 0);
  data->SetVector(40007, Vector(0.0, 0.0, 0.0));
  data->SetBool(50002, true);

  Gradient* gradient = Gradient::Alloc();
  if (!gradient) return false;
  GradientKnotData knot;
  knot.col = Vector(0.0, 0.0, 1.0);
  knot.brightness = 1.0;
  knot.pos = 0.0;
  knot.bias = 0.5;
  knot.interpolation = 2;
  gradient->InsertKnot(knot);
  // Only colour and position change here; brightness, bias and interpolation carry over from the
  // first knot.
  knot.col = Vector(1.0, 1.0, 1.0);
  knot.pos = 1.0;
  gradient->InsertKnot(knot);
  const GeData gradientValue(CUSTOMDATATYPE_GRADIENT, gradient);
  // The gradient is freed as soon as the value is built, so the value has to hold its own copy. A
  // Nil type means that copy could not be made.
  Gradient::Free(gradient);
  if (gradientValue.GetType() == GeDataType::Nil) return false;
  data->SetData(VARIATION_GRADIENT, gradientValue);
  data->SetFloat(30006, 0.0);
  data->SetInt32(30010, 28);

  // The preview is optional: if it cannot be made, Init goes on and still succeeds, unlike with
  // the gradient.
  if (PreviewData* preview = NewObj<PreviewData>()) {
    preview->SetMode(PREVIEW_MODE_VARIATION);
    const GeData previewValue(CUSTOMDATATYPE_PREVIEW, preview);
    DeleteObj(preview);
    if (previewValue.GetType() != GeDataType::Nil) data->SetData(VARIATION_PREVIEW, previewValue);
  }
  data->SetInt32(VARIATION_TEXTURE_COUNT, 1);
  data->SetBool(VARIATION_TEXTURE_ACTIVE, true);
  data->SetFloat(VARIATION_TEXTURE_WEIGHT, 1.0);
  return true;
}

Int32 VariationShaderData::GetTextureCount() const {
  const BaseContainer* data = OwnerContainer(this);
  return data ? data->GetInt32(VARIATION_TEXTURE_COUNT) : 0;
}

Bool VariationShaderData::AddTexture(const VariationTexture& texture) {
  BaseContainer* data = OwnerContainer(this);
  if (!data) return false;
  const Int32 n = data->GetInt32(VARIATION_TEXTURE_COUNT);
  // With 998 entries the new one gets offset 998, giving ids 10048 for active and 11048 for
  // weight, still below the next range. A negative count would lead to ids in front of the ranges.
  if (n >= VARIATION_TEXTURE_MAX || n < 0) return false;
  data->SetInt32(VARIATION_TEXTURE_COUNT, n + 1);
  data->SetBool(VARIATION_TEXTURE_ACTIVE + n, texture.active);
  data->SetFloat(VARIATION_TEXTURE_WEIGHT + n, texture.weight);
  if (texture.shader) {
    data->SetLink(VARIATION_TEXTURE_LINK + n, texture.shader);
    GetNode()->InsertShader(texture.shader, nullptr);
  } else {
    // An empty link is written on purpose: RemoveTexture only lowers the count, so this slot may
    // still hold the link of an entry that was there before.
    data->SetData(VARIATION_TEXTURE_LINK + n, GeData::OfType(GeDataType::BaseLink));
  }
  return true;
}

Bool VariationShaderData::RemoveTexture(Int32 index) {
  BaseContainer* data = OwnerContainer(this);
  if (!data) return false;
  const Int32 n = data->GetInt32(VARIATION_TEXTURE_COUNT);
  if (n < 2 || index < 0 || index >= n) return false;
  // With n = 4 and index 1, entry 2 moves to 1 and entry 3 to 2, then the count becomes 3. Going
  // upwards matters, as each source must be read before it is overwritten.
  for (Int32 j = index; j <= n - 2; ++j) {
    data->SetLink(VARIATION_TEXTURE_LINK + j, data->GetLink(VARIATION_TEXTURE_LINK + j + 1));
    data->SetBool(VARIATION_TEXTURE_ACTIVE + j, data->GetBool(VARIATION_TEXTURE_ACTIVE + j + 1));
    data->SetFloat(VARIATION_TEXTURE_WEIGHT + j, data->GetFloat(VARIATION_TEXTURE_WEIGHT + j + 1));
  }
  data->SetInt32(VARIATION_TEXTURE_COUNT, n - 1);
  return true;
}

}  // namespace scenedoc
