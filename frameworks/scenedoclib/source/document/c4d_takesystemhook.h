// The take system: payload of scene hook 431000055. It owns the take list whose first take is
// the main take "Main"; further takes hang below the main take.
#pragma once

#include <vector>

#include "c4d_link.h"
#include "c4d_nodedata.h"
#include "c4d_rootlist2d.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class PluginNode;

enum : Int32 {
  TAKESYSTEM_CHUNK_LEVEL = 3,
  TAKESYSTEM_ID_TAKECOUNTER = 5000,  // hook container: number given to the last added take
  TAKESYSTEM_ID_FLAG = 5001,
  TAKE_ID_NUMBER = 1000,             // take container: the take's number
  TAKESYSTEM_MAX_NAME_TRIES = 1000,
};

class TakeSystemHook : public NodeData {
 public:
  TakeSystemHook() = default;
  ~TakeSystemHook() override;

  // Makes the take list with the main take "Main" and makes it current.
  Bool Init() override;
  // Empties the link arrays and deletes every take.
  void Free() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return TAKESYSTEM_CHUNK_LEVEL; }

  // The first take of the list; null for a null document or without takes.
  PluginNode* GetMainTake(const BaseDocument* document) const;
  // The take the current-take link resolves to; null for a null document or a dead link.
  PluginNode* GetCurrentTake(const BaseDocument* document) const;
  // Stores the old take's scene state and applies the new one's; the link moves only when both
  // succeed.
  void SetCurrentTake(BaseDocument* document, PluginNode* take);
  // A new take below parent (a top-level take) or, without parent, last below the main take.
  // Null for a null document, out of memory, or a parent that is not a top-level take.
  PluginNode* AddTake(BaseDocument* document, const String& name, PluginNode* parent);
  // Deletes a take (not the main take) with everything below it.
  void DeleteTake(BaseDocument* document, PluginNode* take);
  // Gives the take a name no sibling bears.
  void MakeUniqueName(PluginNode* take) const;

  RootPluginNode* GetTakeList() const { return _takes; }
  const String& GetBranchName() const { return _branchName; }
  std::vector<BaseLink*>& GetCameraLinks() { return _cameraLinks; }
  const std::vector<BaseLink*>& GetCameraLinks() const { return _cameraLinks; }
  std::vector<BaseLink*>& GetRenderDataLinks() { return _renderLinks; }
  const std::vector<BaseLink*>& GetRenderDataLinks() const { return _renderLinks; }

 private:
  void ClearLinkArrays();

  RootPluginNode* _takes = nullptr;  // owned
  String _branchName;
  BaseLink _current;
  Int32 _value1 = 0;
  Bool _flag1 = false;
  Int32 _value2 = 3;
  Bool _flag2 = false;
  std::vector<BaseLink*> _cameraLinks;  // owned links
  std::vector<BaseLink*> _renderLinks;  // owned links
  Int32 _value3 = 4095;
};

}  // namespace scenedoc
