// cAttrib: the import's material and texture builder. It fixes the texture folder and the
// material mode before anything is built, makes the materials of the shaders (plain, internal or
// taken from the material-file library's file), writes the embedded textures they need, and
// offers every object builder the group-null, tag and layer operations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_MadeFolders.h"
#include "VEMRO_import_c4d_NameMap.h"
#include "host_types.h"

class cLoader;
class cParameters;
class cScenedoc;
namespace scenedoc {
class BaseMaterial;
class LayerObject;
}  // namespace scenedoc

// Texture data of one material record, beside the reader's record array.
struct C4DMaterialInfo {
  host::Float64 horizontalSize = 0.0;
  host::Float64 verticalSize = 0.0;
  host::Float64 angle = 0.0;
  host::Bool grass = false;
  host::Bool fromLibrary = false;
  host::Bool sizeComplete = false;
};

enum : host::Int32 {
  MATERIAL_MODE_PLAIN = 1,
  MATERIAL_MODE_INTERNAL = 2,
  MATERIAL_MODE_ENGINE = 3,
};

// Result codes of scene building (string ids of the plug-in's messages).
enum : host::Int32 {
  BUILD_OK = 0,
  BUILD_ERROR_MEMORY = 10005,
  BUILD_ERROR_LIGHT_GROUP = 10016,
  BUILD_ERROR_CAMERA_GROUP = 10017,
  BUILD_ERROR_POLYGON_OBJECT = 10018,
  BUILD_ERROR_GROUP_NULL = 10019,
  BUILD_ERROR_LIGHT_OBJECT = 10020,
  BUILD_ERROR_CAMERA_OBJECT = 10021,
  BUILD_ERROR_RESOURCE = 10022,
  BUILD_ERROR_TARGET_NULL = 10023,
  BUILD_ERROR_TARGET_TAG = 10024,
  BUILD_ERROR_WELD = 10026,
  BUILD_ERROR_UVW_TAG = 10027,
  BUILD_ERROR_TEXTURE_TAG = 10028,
  BUILD_ERROR_PHONG = 10030,
  BUILD_ERROR_MARKER_TAG = 10031,
  BUILD_ERROR_GRASS_TAG = 10032,
  BUILD_ERROR_LAYER_LIST = 10033,
  BUILD_ERROR_LAYER = 10034,
  BUILD_ERROR_MATERIAL = 10035,
  BUILD_ERROR_NORMALS = 10036,
  BUILD_ERROR_OPTIMIZE = 10040,
  BUILD_ERROR_NO_BASE = 10041,
  BUILD_ERROR_INSTANCE = 10042,
  BUILD_ERROR_LIGHT_TYPE = 10059,
  BUILD_CANCELLED = 14001,
};

// Host ids scene building uses.
enum : host::Int32 {
  ID_OBJECT_POLYGON = 5100,
  ID_OBJECT_LIGHT = 5102,
  ID_OBJECT_CAMERA = 5103,
  ID_OBJECT_INSTANCE = 5126,
  ID_OBJECT_NULL = 5140,
  ID_TAG_PHONG = 5612,
  ID_TAG_TEXTURE = 5616,
  ID_TAG_UVW = 5671,
  ID_TAG_TARGET = 5676,
  ID_TAG_GRASS = 1028463,
  ID_MATERIAL_STANDARD = 5703,
  MSG_UPDATE = 5,
};

class cAttrib {
 public:
  // The folders the import makes are listed in madeFolders (or in a list of its own), so that a
  // failed import can take back those it left empty.
  cAttrib(cLoader* loader, cParameters* parameters, cMadeFolders* madeFolders = nullptr);
  ~cAttrib();
  cAttrib(const cAttrib&) = delete;
  cAttrib& operator=(const cAttrib&) = delete;

  cLoader* Loader() const { return _loader; }
  cParameters* Parameters() const { return _parameters; }
  host::BaseDocument* Document() const;
  host::Int32 GetMaterialMode() const { return _mode; }
  std::vector<C4DMaterialInfo>& MaterialInfos() { return _infos; }
  const host::Filename& BaseFolder() const { return _baseFolder; }

  // --- Material mode and texture folder
  host::Int32 SetupMaterialMode();
  host::Bool PrepareTextureFolder();

  // --- Materials and their assignment
  scenedoc::BaseMaterial* CreateMaterial(host::Int32 index);
  host::Bool SetupSurfaceValues(scenedoc::BaseMaterial* material, host::Int32 index);
  host::Int32 AssignMaterial(host::BaseObject* op, host::Int32 index);
  host::Int32 AddTextureTag(host::BaseObject* op, host::Int32 index,
                            scenedoc::BaseMaterial* material);
  host::Int32 AddGrassTag(host::BaseObject* op, scenedoc::BaseMaterial* material);
  // Puts op on the host layer of the reader's layer layer; none for a layer outside the reader's
  // or of no name.
  host::Int32 AssignLayer(host::BaseList2D* op, host::Int32 layer);

  // --- Tags
  host::Bool IsUpdateBlocked(host::BaseObject* op) const;
  static host::Bool HasNoUpdateTag(const host::BaseObject* op);
  static host::Bool HasImporterTag(const host::BaseObject* op);
  void SetNoSortTag(host::BaseObject* op, host::Bool flag);
  void AddNoUpdateTag(host::BaseObject* op);
  static void HideObject(host::BaseObject* op, host::Bool editor, host::Bool render);
  // Inserts tag after the object's last tag.
  void InsertTagLast(host::BaseObject* op, host::BaseTag* tag);

  // --- Textures
  host::Bool ReadMaterialTextureInfo(host::Int32 index);
  host::Bool ExtractTexture(const host::String& name, host::Filename* found);
  // ExtractTexture for a file value, given as the scene's bytes and found as a material's image
  // is: *written is the name the texture is written under, the file the value names as a
  // material's image does; empty where the scene does not hold the texture or its name is
  // refused. Either is told, and so is a texture the scene holds but that is not written. The
  // embedded texture whose file is now in the texture folder; -1 where none is.
  host::Int32 ExtractTextureOfValue(const std::string& bytes, host::String* written);
  // A warning, once per embedded texture, that a light could not take the file written for it as
  // its photometric file: why, by IESLight::LoadFile's result.
  void TellProfileNotTaken(host::Int32 match, host::Int32 result);
  // True once an allocation failed since the import began: what it then finds missing or short
  // may be what the loss made, and the import fails as out of memory.
  host::Bool MemoryLost() const { return _watch.Lost(); }
  host::Bool SetupTextureChannels(scenedoc::BaseMaterial* material, host::Int32 index);
  // The embedded texture a name means: the first entry of that file name, the scene's own
  // (byte for byte where bytes, the name as the file holds it, are given) before one that differs
  // in case, else the first of that name without suffix, in the same order; -1 for none.
  host::Int32 FindTexture(const host::String& name, const std::string* bytes = nullptr) const;
  // The embedded texture a parameter's fixed text field names, given as read and as its bytes:
  // the one whose name it holds whole; the field holds at most 255 bytes, so where it cut a longer
  // name (on its bytes or on a character boundary), the one texture whose name the field cuts to
  // those bytes; TEXTURE_CUT_SEVERAL where textures of several names cut so; else FindTexture's.
  enum : host::Int32 { TEXTURE_CUT_SEVERAL = -3 };
  host::Int32 FindTextureOfField(const host::String& name, const std::string& bytes) const;
  // The image files the material records name become the names their embedded entries are
  // written under, so the library's image shaders name the files ExtractTexture writes; an image
  // not written under a name of its own (not embedded, or its name refused) is taken out of the
  // record, so no material names a file that is not there. True when a record names an embedded
  // texture.
  host::Bool NameRecordImagesAsEmbedded();
  // True when an internal shader's texture, written with the texture switch on, is embedded.
  host::Bool InternalShadersNameTexture() const;

  // --- Group nulls
  // A null found again by name under parent is the one this import took for that name of the
  // scene's (name as read, bytes as the reader's records keep them: empty where the name gives
  // them back), else an earlier one of that host name; names the scene tells apart never share
  // one this import made, though the host reads them alike.
  host::BaseObject* GetGroupNull(const host::String& name, host::BaseObject* parent,
                                 const std::string& bytes = std::string());
  host::BaseObject* GetChildNull(const host::String& name, host::BaseObject* parent,
                                 const std::string& bytes = std::string());
  host::BaseObject* FindChildNullByName(const host::String& name, host::BaseObject* parent);
  host::BaseObject* GetChildObject(const host::String& name, host::BaseObject* parent,
                                   host::Int32 type, host::Bool addMarker);
  host::BaseObject* GetPositionedNull(const host::String& name, host::BaseObject* parent,
                                      const host::Vector& position);
  // Inserts op as the first child of parent (or first object of the document) and keeps the
  // name index of parent current.
  void InsertFirstChild(host::BaseObject* op, host::BaseObject* parent);

  static host::String IntToString(host::Int32 value);
  host::String JoinNames(const host::String& prefix, const host::String& name) const;

 private:
  // True (with a warning, once) when the texture folder is a link.
  host::Bool RefuseLinkedTextureFolder();
  // A warning, once per embedded texture, that it was not written and why.
  void TellTextureNotWritten(host::Int32 match, const host::String& plain, const host::String& why);
  // A warning, once per name, that the scene names a texture it does not hold; wayOn, where given,
  // is told with it (also when the name was told before).
  void TellTextureNotHeld(const host::String& name, const char* wayOn = nullptr);
  // ExtractTexture of the embedded texture match.
  host::Bool ExtractTextureEntry(host::Int32 match, host::Filename* found);
  // Gives every embedded texture, once, the name it is written under.
  void NameTextures();
  // The name embedded texture match is written under: no other texture of the scene's takes it,
  // also ignoring case; empty when its own name leaves no file name in the texture folder.
  const host::String& WrittenName(host::Int32 match);
  // The scene's own name of embedded texture match, as the console shows it.
  host::String SceneTextureName(host::Int32 match) const;
  // A name the scene gives, as its bytes, as the console shows it: the scene's own, each control
  // character and each byte that is no character as an escape (EscapedSceneName).
  host::String ShownTextureName(const std::string& bytes) const;
  // The embedded textures a fixed text field of those bytes names: the first whose name it holds
  // whole, else the first of each name it cuts to them.
  std::vector<host::Int32> TexturesOfField(const std::string& bytes) const;
  // A warning, once per name, that a field cut the name it gives (shown as the console shows it,
  // bytes as the field holds it) and that textures of several names begin with it.
  void TellCutNameOfSeveral(const host::String& shown, const std::string& bytes);
  // Tells the embedded textures after match whose names are match's to the byte: every name finds
  // match, so their images are written nowhere.
  void TellTexturesOfOneName(host::Int32 match);
  // The embedded texture that parameter param of material record record names, as
  // NameRecordImagesAsEmbedded found it; IMAGE_NOT_HELD for a name the scene does not embed,
  // TEXTURE_CUT_SEVERAL for a cut one several embedded names begin with (its field then keeps the
  // scene's bytes), IMAGE_UNSEEN for a parameter it did not look at.
  enum : host::Int32 { IMAGE_UNSEEN = -1, IMAGE_NOT_HELD = -2 };
  host::Int32 RecordImage(host::Int32 record, host::Int32 param) const;
  // The image name of that parameter as the scene gives it, as the console shows it (the field
  // holds the name written, or none, once NameRecordImagesAsEmbedded has looked at it).
  host::String RecordImageText(host::Int32 record, host::Int32 param) const;
  struct ChildIndex {
    // By host name, but for those this import found again by the scene's name (sceneNulls).
    NameMap<host::BaseObject*> nulls;
    NameMap<host::BaseObject*> objects;  // by type and name: key holds the type too
    NameMap<host::BaseObject*> sceneNulls;  // by the scene's name (SceneNameKey)
  };
  ChildIndex& IndexOf(host::BaseObject* parent);
  // sceneKey, where given, is the scene's name a null is found again by.
  void Remember(host::BaseObject* parent, host::BaseObject* op,
                const std::u16string* sceneKey = nullptr);
  void InsertChild(host::BaseObject* op, host::BaseObject* parent, const std::u16string* sceneKey);
  host::BaseObject* NewNamedObject(host::Int32 type, const host::String& name,
                                   host::BaseObject* parent,
                                   const std::u16string* sceneKey = nullptr);
  // The null of that scene name under parent that FindChildNullByName gives, told where the name
  // reads like another's; else a new one (*made), found again by the scene's name from now on.
  host::BaseObject* TakeChildNull(const host::String& name, const std::string& bytes,
                                  host::BaseObject* parent, host::Bool* made);
  // Scene names of one kind of thing that this import found again by name: per host name, the
  // first scene name (SceneNameKey) and how the console shows it; the scene names told.
  struct AlikeNames {
    struct First {
      std::u16string key;
      host::String shown;
    };
    NameMap<First> first;
    NameMap<host::Bool> told;
  };
  // A warning, once per scene name, that name (as read, and bytes as the records keep them) reads
  // in the host as another scene name of the same kind does; shared: both take one thing of the
  // document's that an earlier import left, else it has a thing of its own.
  void TellIfAlike(AlikeNames& names, const char* kind, const char* thing, const host::String& name,
                   const std::string& bytes, host::Bool shared);
  void FinishMaterial(scenedoc::BaseMaterial* material);
  scenedoc::BaseMaterial* FindDocumentMaterial(const host::String& name);
  void InsertMaterial(scenedoc::BaseMaterial* material);
  scenedoc::BaseMaterial* TakeLibraryMaterial(const host::String& name,
                                              const host::String& rename);
  // The folder with any missing parents; on false, reason says why (VEMRO_import_c4d_SystemReason.h).
  host::Bool EnsureFolder(const host::Filename& folder, int* reason);
  host::Bool MakeTextureFolder(const host::Filename& folder);
  host::Bool SettleTextureFolder();

  // Allocations lost since the import began: an import that lost one writes no texture.
  const cAllocationWatch _watch;
  std::unique_ptr<cScenedoc> _scenedoc;
  cMadeFolders _ownFolders;
  cMadeFolders* _madeFolders;
  cLoader* _loader;
  cParameters* _parameters;
  host::Int32 _mode = MATERIAL_MODE_PLAIN;
  host::Filename _baseFolder;
  host::Bool _textureFolderKnown = false;
  host::Bool _textureFolderReady = false;
  int _textureFolderReason = 0;  // why the texture folder last tried could not be made
  host::Bool _grassAvailable = false;
  std::vector<C4DMaterialInfo> _infos;
  std::vector<bool> _texturesTold;  // per embedded texture: extracted before
  std::vector<bool> _missingTold;   // per embedded texture: told as not written
  std::vector<bool> _profileTold;   // per embedded texture: told as no light's profile
  // Why the name a texture is written under is not the scene's.
  enum : host::Int32 {
    NAME_AS_SCENE,  // it is
    NAME_REDUCED,   // its folder part dropped
    NAME_NOT_KEPT,  // characters of it not kept when read
    NAME_TAKEN,     // another texture of the scene takes it: numbered
    NAME_CUT,       // longer than a file name may be: cut to fit, numbered where taken
    NAME_UNFIT,     // its suffix alone longer than a file name may be: no name to write it under
    NAME_SUFFIX_FILLS,  // its suffix alone as long as a file name may be: no room for a name
  };
  struct WrittenTexture {
    host::String name;
    host::Int32 change = NAME_AS_SCENE;
  };
  std::vector<WrittenTexture> _written;  // per embedded texture, once named
  host::Bool _texturesNamed = false;
  // Per material record whose image names NameRecordImagesAsEmbedded rewrote, per parameter:
  // the embedded texture it names, or one of the values of RecordImage.
  std::vector<std::vector<host::Int32>> _recordImages;
  // Per record and parameter as _recordImages, the image's name as the scene gives it, as the
  // console shows it; empty for a parameter not looked at.
  std::vector<std::vector<host::String>> _recordImageTexts;
  std::vector<host::String> _notHeldTold;  // names told as not in the scene, or as cut by their field
  // Per embedded texture, the next one whose name is its own to the byte, or -1; filled once.
  std::vector<host::Int32> _sameNameNext;
  std::unordered_map<host::BaseObject*, ChildIndex> _children;
  // The document's materials and layers as the import found them, by host name: an earlier
  // import's are found by the host's name, all that is kept of the scene's.
  NameMap<scenedoc::BaseMaterial*> _materials;
  host::Bool _materialsIndexed = false;
  NameMap<scenedoc::LayerObject*> _layers;
  host::Bool _layersIndexed = false;
  // Those this import took, by the scene's name (SceneNameKey).
  NameMap<scenedoc::BaseMaterial*> _sceneMaterials;
  NameMap<scenedoc::LayerObject*> _sceneLayers;
  AlikeNames _materialNames;
  AlikeNames _layerNames;
  AlikeNames _nullNames;
};
