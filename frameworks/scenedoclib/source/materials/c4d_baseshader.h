// BaseShader: the one node class of every shader. The shader kind is only its type id; the
// settings live in the data container, child shaders in the node's child list. Shader data this
// build cannot interpret is kept as the node's kept chunk and written back unchanged.
#pragma once

#include "c4d_baselist4d.h"
#include "c4d_filename.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Node type of a shader whose real kind is its plug-in id.
constexpr Int32 SHADER_BASE_TYPE = 5707;
constexpr Int32 SHADER_BITMAP = 5833;
constexpr Int32 SHADER_LAYER = 1011123;
constexpr Int32 SHADER_VARIATION = 1033825;
constexpr Int32 CHUNK_SHADERDATA = 110064;
// Container id of a bitmap shader's file name.
constexpr Int32 BITMAPSHADER_FILENAME = 1000;

class BaseShader : public BaseList4D {
 public:
  BaseShader();
  explicit BaseShader(Int32 type);
  ~BaseShader() override;

  // New shader on the library heap; type 1033825 also gets its payload. Null when out of memory.
  static BaseShader* Alloc(Int32 type);
  // Destroys and frees the shader (null allowed).
  static void Free(BaseShader* shader);

  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // The plug-in id for node type 5707, else the node type.
  Int32 GetType() const override;
  Int32 GetBaseType() const override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  // The node type, which a shader list writes in front of the shader.
  Int32 GetChunkType() const override;

  BaseShader* GetNext() const { return static_cast<BaseShader*>(GeListNode::GetNext()); }
  BaseShader* GetPrev() const { return static_cast<BaseShader*>(GeListNode::GetPrev()); }
  BaseShader* GetUp() const { return static_cast<BaseShader*>(GeListNode::GetUp()); }
  BaseShader* GetDown() const { return static_cast<BaseShader*>(GeListNode::GetDown()); }
  BaseShader* GetDownLast() const { return static_cast<BaseShader*>(GeListNode::GetDownLast()); }

  // The file of a bitmap shader (type 5833); empty for every other kind.
  Filename GetBitmapFile() const;
  void SetBitmapFile(Filename name);
  Bool HasBitmapFile() const;

  // True when every entry of a's container has an equal entry in b's; linked shaders are
  // compared by their containers, each once.
  static Bool Compare(const BaseShader* a, const BaseShader* b);

 private:
  // Installs an empty child list owned by the shader; false when out of memory.
  Bool MakeChildList();
  Bool ReadChildShaders(HyperFile* hf);
  Bool ReadShaderData(HyperFile* hf, Int32 level);
  Bool WriteShaderData(HyperFile* hf) const;
};

// Installs the shader maker with the node core, so shader lists read from files make shaders.
void RegisterShaderKind();

}  // namespace scenedoc
