// Shader nodes: type answers, their chunks, child shaders through a file, clones and comparison.
#include <gtest/gtest.h>

#include "c4d_baseshader.h"
#include "c4d_hyperfile.h"
#include "document_fixture.h"

namespace doctest {
namespace {

// Owns a shader and frees it.
struct ShaderPtr {
  BaseShader* s;
  explicit ShaderPtr(BaseShader* shader) : s(shader) {}
  ~ShaderPtr() { BaseShader::Free(s); }
  BaseShader* operator->() const { return s; }
};

// The items a shader writes as one chunk 5707, as a scene file in memory.
Bytes WriteShader(const BaseShader& shader) {
  // Every shader is written under the same chunk id, whatever its own type is, which is why the
  // tests below look for its parts under SHADER_BASE_TYPE. A failed write is reported by the
  // EXPECT inside the lambda, but the bytes written so far are still returned.
  return memfile::WriteFile([&](HyperFile& hf) { EXPECT_TRUE(shader.WriteChunk(&hf, SHADER_BASE_TYPE)); },
                            SCENEFILE_IDENT);
}

TEST(Shader, TypeAnswers) {
  ShaderPtr plain(BaseShader::Alloc(SHADER_LAYER));
  EXPECT_EQ(plain->GetType(), SHADER_LAYER);
  EXPECT_EQ(plain->GetChunkType(), SHADER_LAYER);
  EXPECT_TRUE(plain->IsInstanceOf(SHADER_LAYER));
  EXPECT_TRUE(plain->IsInstanceOf(SHADER_BASE_TYPE));
  EXPECT_TRUE(plain->IsInstanceOf(110050));
  EXPECT_FALSE(plain->IsInstanceOf(SHADER_BITMAP));
  EXPECT_EQ(plain->GetNodeData(), nullptr);
  // GetIndexId goes by position, so this fixes both the entries a new layer shader starts with and
  // their order.
  EXPECT_EQ(plain->GetDataContainer().GetIndexId(0), 1001068);
  EXPECT_EQ(plain->GetDataContainer().GetIndexId(1), 1001069);

  // A shader allocated with the base type takes its type answer from the plug-in id, here 777,
  // while its chunk type stays the base type. A shader of a specific type answers the same value
  // to both questions.
  ShaderPtr generic(BaseShader::Alloc(SHADER_BASE_TYPE));
  generic->SetPluginId(777);
  EXPECT_EQ(generic->GetType(), 777);
  EXPECT_EQ(generic->GetChunkType(), SHADER_BASE_TYPE);
  EXPECT_TRUE(generic->IsInstanceOf(777));
}

TEST(Shader, BitmapFileOnlyForBitmapShaders) {
  ShaderPtr bitmap(BaseShader::Alloc(SHADER_BITMAP));
  EXPECT_FALSE(bitmap->HasBitmapFile());
  bitmap->SetBitmapFile(Filename("maps/brick.jpg"));
  EXPECT_TRUE(bitmap->HasBitmapFile());
  EXPECT_EQ(Text(bitmap->GetBitmapFile().GetString()), "maps/brick.jpg");

  ShaderPtr layer(BaseShader::Alloc(SHADER_LAYER));
  layer->SetBitmapFile(Filename("maps/brick.jpg"));
  EXPECT_FALSE(layer->GetBitmapFile().Content());
  // The setter does nothing on a shader of another type: the getter gives an empty name, and index
  // -1 shows that no entry was left behind in the container either.
  EXPECT_EQ(layer->GetDataContainer().FindIndex(BITMAPSHADER_FILENAME), -1);
}

TEST(Shader, DataChunkLevelsAndChildList) {
  // Each row gives a shader type, the level its data chunk must be written with, and how many
  // child shaders to hang under it. The level depends on the type alone: the rows with and without
  // children both include level 0.
  const struct {
    Int32 type;
    Int32 level;
    int children;
  } cases[] = {{SHADER_LAYER, 0, 2}, {1012161, 5, 0}, {1012166, 6, 1}, {SHADER_BITMAP, 0, 0}};
  for (const auto& c : cases) {
    ShaderPtr shader(BaseShader::Alloc(c.type));
    shader->SetName(String("named"));
    for (int i = 0; i < c.children; ++i) BaseShader::Alloc(SHADER_BITMAP)->InsertUnderLast(shader.s);
    const Bytes file = WriteShader(*shader.s);
    const std::vector<Item> items = Items(file);
    const std::vector<Int32> inShader = {SHADER_BASE_TYPE};
    const int data = FindChunk(items, CHUNK_SHADERDATA, inShader);
    // FindChunk gives a negative index when the chunk is absent, so the test has to stop here
    // before items is indexed with it.
    ASSERT_GE(data, 0) << c.type;
    EXPECT_EQ(items[data].level, c.level) << c.type;
    // The items right after the chunk start are checked by position: first the shader's type, then
    // a zero, then one item of tag 130, then the end of the chunk. The type has to be stored here
    // because the enclosing chunk id is the same for all shaders.
    EXPECT_EQ(Int32At(file, items[data + 1]), c.type);
    EXPECT_EQ(Int32At(file, items[data + 2]), 0);
    EXPECT_EQ(items[data + 3].tag, 130);
    EXPECT_EQ(items[data + 4].tag, 2);  // nothing else in the chunk

    const std::vector<Int32> ids = ChunkIdsIn(file, inShader);
    // The child list is written after the data chunk, and only when there are children. With 2
    // children the last id is CHUNK_NODELIST; with none the data chunk itself is the last.
    EXPECT_EQ(ids.back(), c.children ? CHUNK_NODELIST : CHUNK_SHADERDATA) << c.type;
    // Children use the base type as chunk id too, so 2 bitmap children give the id twice and 0
    // children give an empty vector. The round brackets matter: braces would build a vector of the
    // two values instead of a count and a value.
    EXPECT_EQ(ChunkIdsIn(file, {SHADER_BASE_TYPE, CHUNK_NODELIST}),
              std::vector<Int32>(std::size_t(c.children), SHADER_BASE_TYPE));
  }
}

// A document holding a small shader tree in its own shader list.
void AddShaderTree(BaseDocument* doc) {
  // The layer gets the children a and b in this order, and b gets c, so the tree has siblings as
  // well as a second level.
  BaseShader* layer = BaseShader::Alloc(SHADER_LAYER);
  layer->SetName(String("mix"));
  layer->GetDataContainer().SetInt32(5, 55);
  BaseShader* a = BaseShader::Alloc(SHADER_BITMAP);
  a->SetBitmapFile(Filename("a.jpg"));
  BaseShader* b = BaseShader::Alloc(SHADER_LAYER);
  BaseShader* c = BaseShader::Alloc(SHADER_BITMAP);
  c->SetBitmapFile(Filename("c.png"));
  a->InsertUnderLast(layer);
  b->InsertUnderLast(layer);
  c->InsertUnderLast(b);
  // The link points into the tree itself. After loading it has to lead to the loaded copy of a,
  // not to this object.
  layer->GetDataContainer().SetLink(6, a);
  doc->InsertShaderLast(layer);
}

TEST_F(DocumentTest, ShaderTreeSurvivesAFile) {
  DocPtr doc(NewSceneDocument());
  AddShaderTree(doc.get());
  DocPtr loaded(Load(Save(doc.get())));
  ASSERT_NE(loaded.get(), nullptr);
  BaseShader* layer = static_cast<BaseShader*>(loaded->GetFirstShader());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetType(), SHADER_LAYER);
  EXPECT_EQ(Text(layer->GetName()), "mix");
  BaseShader* a = layer->GetDown();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Text(a->GetBitmapFile().GetString()), "a.jpg");
  EXPECT_EQ(a->GetUp(), layer);
  BaseShader* b = a->GetNext();
  ASSERT_NE(b, nullptr);
  // Together with the step from a to b above, this shows that the layer has exactly two children:
  // b follows a and is also the last one.
  EXPECT_EQ(layer->GetDownLast(), b);
  ASSERT_NE(b->GetDown(), nullptr);
  EXPECT_EQ(Text(b->GetDown()->GetBitmapFile().GetString()), "c.png");
  // The link from the layer to its child was re-established.
  EXPECT_EQ(layer->GetDataContainer().GetLink(6), a);
  // Compare walks the entries of its first argument, so the original goes first: every entry it
  // had must be found again in the loaded shader.
  EXPECT_TRUE(BaseShader::Compare(static_cast<BaseShader*>(doc->GetFirstShader()), layer));
}

TEST(Shader, CloneWithAndWithoutChildren) {
  ShaderPtr layer(BaseShader::Alloc(SHADER_LAYER));
  BaseShader::Alloc(SHADER_BITMAP)->InsertUnderLast(layer.s);
  BaseShader::Alloc(SHADER_LAYER)->InsertUnderLast(layer.s);
  // Flags of 0 clone the whole subtree. The order of the children is kept, and the pointer check
  // below shows that they are new shaders and not shared ones.
  ShaderPtr full(static_cast<BaseShader*>(layer->GetClone(0, nullptr)));
  ASSERT_NE(full.s, nullptr);
  ASSERT_NE(full->GetDown(), nullptr);
  EXPECT_EQ(full->GetDown()->GetType(), SHADER_BITMAP);
  EXPECT_EQ(full->GetDownLast()->GetType(), SHADER_LAYER);
  EXPECT_NE(full->GetDown(), layer->GetDown());

  // With COPYFLAGS_LIST_CLONE only the shader itself is copied, so the clone of a layer with two
  // children has none.
  ShaderPtr bare(static_cast<BaseShader*>(layer->GetClone(COPYFLAGS_LIST_CLONE, nullptr)));
  ASSERT_NE(bare.s, nullptr);
  EXPECT_EQ(bare->GetDown(), nullptr);
}

TEST(Shader, CompareContainers) {
  ShaderPtr a(BaseShader::Alloc(SHADER_LAYER));
  ShaderPtr b(BaseShader::Alloc(SHADER_LAYER));
  a->GetDataContainer().SetInt32(1, 5);
  b->GetDataContainer().SetInt32(1, 5);
  b->GetDataContainer().SetInt32(2, 9);  // only in the second: not looked at
  EXPECT_TRUE(BaseShader::Compare(a.s, b.s));
  // With the arguments swapped, entry 2 is looked for in the shader that lacks it, so the answer
  // depends on the order of the arguments.
  EXPECT_FALSE(BaseShader::Compare(b.s, a.s));
  EXPECT_FALSE(BaseShader::Compare(a.s, nullptr));

  // Linked shaders are compared by their containers.
  ShaderPtr x(BaseShader::Alloc(SHADER_BITMAP));
  ShaderPtr y(BaseShader::Alloc(SHADER_BITMAP));
  x->GetDataContainer().SetInt32(3, 1);
  y->GetDataContainer().SetInt32(3, 2);
  // From here on a and b link to two different shaders under the same id. What decides is the
  // content of x and y: 1 against 2 under id 3 differs, and once both hold 1 the links count as
  // equal although the pointers still differ.
  a->GetDataContainer().SetLink(4, x.s);
  b->GetDataContainer().SetLink(4, y.s);
  EXPECT_FALSE(BaseShader::Compare(a.s, b.s));
  y->GetDataContainer().SetInt32(3, 1);
  EXPECT_TRUE(BaseShader::Compare(a.s, b.s));

  // A link against a value of another kind differs; a link to a non-shader differs.
  b->GetDataContainer().SetInt32(4, 0);
  EXPECT_FALSE(BaseShader::Compare(a.s, b.s));
  BaseList2D other(12345);
  b->GetDataContainer().SetLink(4, &other);
  EXPECT_FALSE(BaseShader::Compare(a.s, b.s));
}

TEST(Shader, CompareEndsOnLinkLoops) {
  ShaderPtr a(BaseShader::Alloc(SHADER_LAYER));
  ShaderPtr b(BaseShader::Alloc(SHADER_LAYER));
  // The two shaders link to each other, so a comparison that simply followed links would go from a
  // to b and back without end. It has to notice pairs it is already comparing and treat them as
  // equal.
  a->GetDataContainer().SetLink(1, b.s);
  b->GetDataContainer().SetLink(1, a.s);
  EXPECT_TRUE(BaseShader::Compare(a.s, b.s));
  // Comparing a shader with itself runs through the same loop and must end as well.
  EXPECT_TRUE(BaseShader::Compare(a.s, a.s));
}

}  // namespace
}  // namespace doctest
