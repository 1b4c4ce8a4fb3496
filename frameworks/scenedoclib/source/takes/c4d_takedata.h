// BaseTakeData: the payload of a take. It marks the main take and owns the take's override
// folders and override groups; camera, render settings and registered overrides live in the
// take node's data container.
#pragma once

#include <vector>

#include "c4d_nodedata.h"
#include "c4d_rootlist2d.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseList2D;
class PluginNode;
class TakeContext;

enum : Int32 {
  TAKEDATA_CHUNK_LEVEL = 2,
  TAKE_ID_CAMERA = 10002,         // take container: link to the take's camera
  TAKE_ID_RENDERDATA = 10003,     // take container: link to the take's render settings
  TAKE_ID_CAMERACHOICE = 10004,   // parameter: 0 none, 1 the view's own camera, n camera link n - 2
  TAKE_ID_RENDERCHOICE = 10005,   // parameter: 0 none, n render-settings link n - 1
  TAKE_ID_OVERRIDES = 20000,      // take container: node link list of the registered overrides
  TAKEFOLDER_ID_KIND = 10000,     // folder container: folder kind
  TAKEFOLDER_ID_TYPE = 10001,     // folder container: node type of the kind
  TAKEFOLDER_KIND_COUNT = 7,
  TAKE_CHUNK_FOLDERS = 0,
  TAKE_CHUNK_GROUPS = 431000075,
};

// A take's override lists: the folders and the override groups, each with its branch name.
struct TakeLists {
  RootPluginNode* folders = nullptr;  // owned
  String folderName;
  RootPluginNode* groups = nullptr;  // owned
  String groupName;
};

class BaseTakeData : public NodeData {
 public:
  // Both lists made (empty), names empty.
  BaseTakeData();
  ~BaseTakeData() override;

  // A new payload; null when out of memory.
  static BaseTakeData* Alloc();

  // Container entry 20000, the lists' owner and names, the seven folders.
  Bool Init() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return TAKEDATA_CHUNK_LEVEL; }
  // The camera and render-settings choices 10004 and 10005.
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;

  Bool IsMain() const { return _main; }
  void SetMain(Bool main) { _main = main; }

  // A folder of the kind; "None" lies in the folder list, every other kind becomes the first
  // child of "None" (made first when missing). Null when out of memory.
  PluginNode* AddFolder(Int32 kind);
  // Top-level folders only.
  PluginNode* FindFolder(Int32 kind) const;
  PluginNode* FindOrAddFolder(Int32 kind);

  RootPluginNode* GetFolderList() const { return _lists.folders; }
  RootPluginNode* GetGroupList() const { return _lists.groups; }
  const String& GetFolderBranchName() const { return _lists.folderName; }
  const String& GetGroupBranchName() const { return _lists.groupName; }
  BaseList2D* GetFirstOverrideGroup() const;
  // Appends every registered override that still resolves; false without take node.
  Bool GetOverrides(std::vector<PluginNode*>& overrides) const;
  Bool GetOverrideGroups(std::vector<BaseList2D*>& groups) const;
  // A new group "New Group" at the end of the group list; null without list, take node,
  // document or take context.
  BaseList2D* AddOverrideGroup();
  // The registered override lying in the scene node's override list; null when none.
  PluginNode* FindRegisteredOverride(const BaseDocument* document, const BaseList2D* node) const;

  // The node linked at 10002 / 10003 of the take's container.
  BaseList2D* GetCamera() const;
  BaseList2D* GetRenderData() const;
  // The take's own link or that of the nearest ancestor take that has one; take receives the
  // take that holds it (only when found).
  BaseList2D* GetEffectiveCamera(PluginNode** take) const;
  BaseList2D* GetEffectiveRenderData(PluginNode** take) const;

  // Link the camera (render settings); when the take is the current take or an ancestor of it,
  // the active view (the document) follows.
  void SetCamera(const TakeContext* context, BaseList2D* camera);
  void SetRenderData(const TakeContext* context, BaseList2D* renderData);
  // Run on the take that stops being current / becomes current.
  Bool StoreSceneState(BaseDocument* document);
  Bool ApplySceneState(BaseDocument* document);
  // Before the take is deleted: its camera, groups and render settings go.
  void DeleteContents();

  // The take node this payload belongs to; null when unattached.
  PluginNode* GetTakeNode() const;

 private:
  BaseList2D* GetEffectiveLink(Int32 id, PluginNode** take) const;

  Bool _main = false;
  TakeLists _lists;
};

// Name and node type of a folder kind (empty name and -1 outside 0 to 6).
String GetTakeFolderName(Int32 kind);
Int32 GetTakeFolderType(Int32 kind);

}  // namespace scenedoc
