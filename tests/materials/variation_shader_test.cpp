// The variation shader's payload: defaults, appending and removing texture entries.
#include <gtest/gtest.h>

#include "c4d_basecontainer.h"
#include "c4d_baseshader.h"
#include "c4d_gradient.h"
#include "c4d_variationshader.h"

namespace scenedoc {
namespace {

// Tests the texture list of the variation shader, reached through the shader's node data and
// checked against the ids it writes into the shader's container. Entry i keeps its link at 1050 +
// i, a flag at 9050 + i and a number at 10050 + i, so removing an entry means moving later ones
// down. ShaderPtr frees the shader when a test ends, including when a failed ASSERT returns early.
struct ShaderPtr {
  explicit ShaderPtr(BaseShader* s) : shader(s) {}
  ~ShaderPtr() { BaseShader::Free(shader); }
  BaseShader* shader;
};

// Gives null if the node data is of another type; the shader itself must not be null.
VariationShaderData* Payload(BaseShader* shader) { return dynamic_cast<VariationShaderData*>(shader->GetNodeData()); }

// The one default entry is counted although no link is stored at 1050; only its flag and number
// exist.
TEST(VariationShader, DefaultsHoldOnePlaceholderEntry) {
  ShaderPtr s(BaseShader::Alloc(1033825));
  ASSERT_NE(Payload(s.shader), nullptr);
  const BaseContainer* data = s.shader->GetDataInstance();
  EXPECT_EQ(Payload(s.shader)->GetTextureCount(), 1);
  EXPECT_EQ(data->FindIndex(1050), -1);
  EXPECT_TRUE(data->GetBool(9050));
  EXPECT_DOUBLE_EQ(data->GetFloat(10050), 1.0);
  EXPECT_EQ(data->GetInt32(1000), 12345);
  EXPECT_EQ(data->GetInt32(30009), 28);
  const auto* gradient = static_cast<const Gradient*>(data->GetData(30005).GetValuePointer(CUSTOMDATATYPE_GRADIENT));
  ASSERT_NE(gradient, nullptr);
  ASSERT_EQ(gradient->GetKnotCount(), 2);
  EXPECT_EQ(gradient->GetKnot(0).col, Vector(0, 0, 1));
  EXPECT_DOUBLE_EQ(gradient->GetKnot(1).pos, 1.0);
}

// The default entry comes first, so a and b land at 1 and 2. Removing 0 moves them to 0 and 1,
// which leaves index 2 out of range. AddTexture also puts the shaders into the list of s, so they
// are not freed here.
TEST(VariationShader, AppendAndRemoveEntries) {
  ShaderPtr s(BaseShader::Alloc(1033825));
  VariationShaderData* payload = Payload(s.shader);
  BaseShader* a = BaseShader::Alloc(5833);
  BaseShader* b = BaseShader::Alloc(5833);
  ASSERT_TRUE(payload->AddTexture({a, false, 0.25}));
  ASSERT_TRUE(payload->AddTexture({b, true, 0.75}));
  EXPECT_EQ(s.shader->GetFirstShader(), b);  // the last appended stands first
  ASSERT_TRUE(payload->RemoveTexture(0));
  const BaseContainer* data = s.shader->GetDataInstance();
  EXPECT_EQ(payload->GetTextureCount(), 2);
  EXPECT_EQ(data->GetLink(1050), a);
  EXPECT_FALSE(data->GetBool(9050));
  EXPECT_EQ(data->GetLink(1051), b);
  EXPECT_DOUBLE_EQ(data->GetFloat(10051), 0.75);
  EXPECT_EQ(data->GetLink(1052), b);  // the former last entry's ids are not cleared
  EXPECT_DOUBLE_EQ(data->GetFloat(10052), 0.75);
  EXPECT_FALSE(payload->RemoveTexture(2));
  EXPECT_FALSE(payload->RemoveTexture(-1));
  ASSERT_TRUE(payload->RemoveTexture(1));
  EXPECT_FALSE(payload->RemoveTexture(0));  // never empties the list
}

TEST(VariationShader, ListHoldsAtMost999Entries) {
  ShaderPtr s(BaseShader::Alloc(1033825));
  VariationShaderData* payload = Payload(s.shader);
  // Counting starts at 1 because the default entry already fills one place: 998 appends make 999.
  // A null shader is accepted as an entry.
  for (Int32 i = 1; i < 999; ++i) ASSERT_TRUE(payload->AddTexture({nullptr, true, 1.0})) << i;
  EXPECT_EQ(payload->GetTextureCount(), 999);
  EXPECT_FALSE(payload->AddTexture({nullptr, true, 1.0}));
  EXPECT_EQ(payload->GetTextureCount(), 999);
}

}  // namespace
}  // namespace scenedoc
