// BaseShader: construction, type answers, chunks, copies and the bitmap file accessors.
#include "c4d_baseshader.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_variationshader.h"

namespace scenedoc {

namespace {

// Builds shader nodes, moves them to and from scene files and copies them with their children. A
// shader has a type, a settings container, a child list and, for some kinds, a NodeData payload.
// Reading the shader-data chunk settles the type and then either attaches a payload or, for an
// unknown kind in a newer file, keeps the raw bytes. Writing follows the same split, with kept
// bytes taking precedence over a payload, and puts the children in a node list after the shader
// data.
BaseList2D* MakeShader(Int32 type) { return BaseShader::Alloc(type); }

// Level of the shader-data chunk: two sketch shaders carry later layouts.
Int32 ShaderDataLevel(Int32 type) {
  if (type == 1012161) return 5;
  if (type == 1012166) return 6;
  return 0;
}

// For a kind without payload support, a file of version 11599 has its shader data skipped, while
// one of version 11600 has it kept.
constexpr Int32 FIRST_KEPT_SHADER_VERSION = 11600;

// Shaders of the payload kinds this library knows can be made and read as soon as the shader
// module is part of the program.
const Bool g_shaderPayloadsInstalled = (InstallVariationShaderPayload(), true);

}  // namespace

void RegisterShaderKind() { SetNodeKindMaker(NODEKIND_SHADER, &MakeShader); }

BaseShader::BaseShader() : BaseShader(SHADER_BITMAP) {}

BaseShader::BaseShader(Int32 type) : BaseList4D(type) {
  SetType(type);
  // The result is not checked: after a failed allocation the shader has no child list, which
  // Write() treats as no children and ReadChildShaders() tries to make good.
  MakeChildList();
  GetDataContainer().SetFloat(1001068, 0.0);
  GetDataContainer().SetFloat(1001069, 0.0);
}

BaseShader::~BaseShader() = default;

Bool BaseShader::MakeChildList() {
  RootShader* list = NewObj<RootShader>();
  if (!list) return false;
  SetChildList(list);
  return true;
}

BaseShader* BaseShader::Alloc(Int32 type) {
  BaseShader* shader = NewObj<BaseShader>(type);
  if (!shader) return nullptr;
  // Other kinds leave here without a payload; theirs is attached in ReadShaderData() once the file
  // has named the kind.
  if (type == SHADER_VARIATION) {
    Bool known = false;
    if (NodeData* data = AllocShaderData(type, known)) {
      // The payload must know its node before Init(), which fills defaults into that node's
      // container. If no payload could be made, the plain shader is still returned.
      data->SetNode(shader);
      shader->SetNodeData(data);
      data->Init();
    }
  }
  return shader;
}

void BaseShader::Free(BaseShader* shader) {
  if (!shader) return;
  GeListNode* node = shader;
  FreeListNode(node);
}

Int32 BaseShader::GetType() const {
  const Int32 type = BaseList2D::GetType();
  // A node stored under the general base type is told apart by its plug-in id; GetChunkType()
  // returns the stored type without this substitution.
  return type == SHADER_BASE_TYPE ? GetPluginId() : type;
}

Int32 BaseShader::GetBaseType() const { return SHADER_BASE_TYPE; }

Int32 BaseShader::GetChunkType() const { return BaseList2D::GetType(); }

Bool BaseShader::IsInstanceOf(Int32 type) const {
  if (type == GetType() || type == SHADER_BASE_TYPE) return true;
  return BaseList4D::IsInstanceOf(type);
}

// ---------------------------------------------------------------------------------------------
// Writing

Bool BaseShader::Write(HyperFile* hf) const {
  if (!hf || !BaseList4D::Write(hf)) return false;
  if (!WriteShaderData(hf)) return false;

  const RootList2D* children = GetChildList();
  // A shader without children writes no node list chunk at all.
  if (!children || children->IsEmpty()) return true;
  if (!hf->WriteChunkStart(CHUNK_NODELIST, 0)) return false;
  for (const GeListNode* child = children->GetFirst(); child; child = child->GetNext()) {
    if (!child->WriteChunk(hf, SHADER_BASE_TYPE)) return false;
  }
  return hf->WriteChunkEnd();
}

Bool BaseShader::WriteShaderData(HyperFile* hf) const {
  Int64 keptSize = 0;
  Int32 keptLevel = 0;
  const void* kept = GetKeptChunk(keptSize, keptLevel);
  const Bool hasKept = HasKeptChunk();
  // Kept bytes must go back under the level they were read with, because the level describes their
  // layout. Bytes kept from a level 3 chunk are written at level 3, even though ShaderDataLevel()
  // would give 0 for that kind.
  const Int32 level = hasKept ? keptLevel : ShaderDataLevel(GetType());
  // Id, number and name are written in both cases: ReadShaderData() consumes them before keeping
  // the rest, so the kept bytes do not include them.
  if (!hf->WriteChunkStart(CHUNK_SHADERDATA, level) || !hf->WriteInt32(GetType()) ||
      !hf->WriteInt32(0) || !hf->WriteString(GetName())) {
    return false;
  }
  // Data of a shader kind this build does not know goes back as it was read.
  if (hasKept) {
    if (keptSize > 0 && !hf->WriteRawChunk(kept, keptSize, true)) return false;
  } else if (const NodeData* data = GetNodeData()) {
    if (!data->Write(hf)) return false;
  }
  return hf->WriteChunkEnd();
}

// ---------------------------------------------------------------------------------------------
// Reading

Bool BaseShader::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf) return false;
  // The base class is asked first; only chunks it does not accept are matched against the two
  // shader chunks.
  if (BaseList4D::Read(hf, id, level)) return true;
  if (id == CHUNK_NODELIST) return ReadChildShaders(hf);
  if (id == CHUNK_SHADERDATA) return ReadShaderData(hf, level);
  return false;
}

Bool BaseShader::ReadChildShaders(HyperFile* hf) {
  // Children are read into a separate list, so a failed read leaves the shader's present children
  // as they were.
  RootShader* read = NewObj<RootShader>();
  if (!read) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  RootList2D* readList = read;
  if (!read->ReadChunk(hf, false)) {
    FreeRootList(readList);
    return false;
  }
  if (!GetChildList() && !MakeChildList()) {
    FreeRootList(readList);
    return hf->Fail(HYPERFILE_ERROR_MEMORY);
  }
  while (GeListNode* child = read->GetFirst()) {
    // Each child is unlinked before it joins the other list; this also advances the loop, which
    // ends when the temporary list is empty. Children already present stay in front.
    read->Remove(child);
    GetChildList()->Append(child);
    child->SetDocument(GetDocument());
  }
  FreeRootList(readList);
  return true;
}

Bool BaseShader::ReadShaderData(HyperFile* hf, Int32 level) {
  Int32 pluginId = 0;
  Int32 dropped = 0;
  String name;
  if (!hf->ReadInt32(pluginId) || !hf->ReadInt32(dropped) || !hf->ReadString(name)) return false;
  SetPluginId(pluginId);
  // The id in the chunk replaces whatever type the node was made with, and the payload below is
  // chosen by it.
  SetType(pluginId);
  // A name already read with the node part is preferred; the one in this chunk only fills a gap.
  if (GetName().GetLength() == 0) SetName(name);
  SetNodeData(nullptr);
  // Leftover kept bytes from an earlier read would win over the new payload in WriteShaderData(),
  // so both are dropped before either is set again.
  FreeKeptChunk();

  Bool known = false;
  NodeData* data = AllocShaderData(pluginId, known);
  if (!data) {
    // A known kind without a payload is a failure, not an unknown shader, so its data is not put
    // aside as raw bytes.
    if (known) return false;
    // Older files carry nothing worth keeping; newer ones get their data back on the next save.
    if (hf->GetFileVersion() < FIRST_KEPT_SHADER_VERSION) {
      hf->SkipToChunkEnd();
    } else {
      KeepChunk(hf, level);
    }
    return true;
  }
  data->SetNode(this);
  SetNodeData(data);
  // Init fills defaults into the container; what was read wins.
  BaseContainer read = GetDataContainer();
  data->Init();
  // After the flush and merge the container holds exactly the entries saved before Init(): a
  // 1001068 read as 0.5 is 0.5 again, whatever Init() set.
  GetDataContainer().FlushAll();
  GetDataContainer().MergeContainer(read);
  if (known && !data->ReadData(hf, CHUNK_SHADERDATA, level)) return false;
  hf->SkipToChunkEnd();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Copies

Bool BaseShader::CopyTo(PrivateChunk* destNode, Int32 flags, LinkTranslation* translation) const {
  // The cast is unchecked, so the caller must pass a shader; only null is caught.
  BaseShader* dest = static_cast<BaseShader*>(destNode);
  if (!dest) return false;
  dest->SetType(GetType());
  if (!BaseList4D::CopyTo(dest, flags, translation)) return false;
  return CopyKeptChunk(dest);
}

GeListNode* BaseShader::GetClone(Int32 flags, LinkTranslation* translation) const {
  BaseShader* clone = Alloc(GetType());
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) {
    Free(clone);
    return nullptr;
  }
  // With the list-clone flag the children are left out here. Otherwise each child's own GetClone()
  // runs, so deeper levels are copied by recursion, and appending last keeps their order.
  if (!(flags & COPYFLAGS_LIST_CLONE)) {
    for (const GeListNode* child = GetDown(); child; child = child->GetNext()) {
      GeListNode* copy = child->GetClone(flags, translation);
      if (!copy) {
        Free(clone);
        return nullptr;
      }
      copy->InsertUnderLast(clone);
    }
  }
  return clone;
}

// ---------------------------------------------------------------------------------------------
// Bitmap file

Filename BaseShader::GetBitmapFile() const {
  // Other kinds yield an empty name, and SetBitmapFile() leaves them unchanged, so callers need
  // not test the type first.
  if (GetType() != SHADER_BITMAP) return Filename();
  return GetDataContainer().GetFilename(BITMAPSHADER_FILENAME);
}

void BaseShader::SetBitmapFile(Filename name) {
  if (GetType() == SHADER_BITMAP) GetDataContainer().SetFilename(BITMAPSHADER_FILENAME, name);
}

Bool BaseShader::HasBitmapFile() const {
  return GetType() == SHADER_BITMAP && GetBitmapFile().Content();
}

}  // namespace scenedoc
