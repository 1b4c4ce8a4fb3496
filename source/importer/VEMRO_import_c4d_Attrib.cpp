// cAttrib: construction, the material mode and the texture folder.
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Ids.h"

#include <cerrno>
#include <new>

#include "VEMRO_import_c4d_FreshFile.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Scenedoc.h"
#include "VEMRO_import_c4d_SystemReason.h"
#include "c4d_basedocument.h"
#include "c4d_wholefile.h"
#include "host_paths.h"
#include "host_plugins.h"
#include "tolvek_AllocFailure.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

const String kTexFolder("tex");

}  // namespace

cAttrib::cAttrib(cLoader* loader, cParameters* parameters, cMadeFolders* madeFolders)
    : _madeFolders(madeFolders != nullptr ? madeFolders : &_ownFolders),
      _loader(loader),
      _parameters(parameters) {
  _grassAvailable = GetPluginName(ID_TAG_GRASS).Content();
  _scenedoc.reset(tolvek_Checked(new (std::nothrow) cScenedoc(loader, parameters)));
}

cAttrib::~cAttrib() = default;

BaseDocument* cAttrib::Document() const {
  return _parameters != nullptr ? _parameters->document : nullptr;
}

Int32 cAttrib::SetupMaterialMode() {
  cParameters& p = *_parameters;
  const Filename documentFolder =
      p.document != nullptr ? p.document->GetDocumentPath() : Filename();
  // A name that memory ran out for must not give way to another folder.
  if (documentFolder.Failed()) return BUILD_ERROR_MEMORY;
  if (!documentFolder.Content()) {
    ConsolePrint("Not found previous texture path");
    _baseFolder = p.fileName.GetDirectory();
  } else {
    _baseFolder = documentFolder;
  }
  const String folderText = p.textureFolder.GetString();
  if (folderText.Failed()) return BUILD_ERROR_MEMORY;
  if (!folderText.Content() || folderText == kTexFolder)
    p.textureFolder = Filename(_baseFolder, Filename(kTexFolder));
  if (_baseFolder.Failed() || p.textureFolder.Failed()) return BUILD_ERROR_MEMORY;

  _mode = MATERIAL_MODE_PLAIN;
  const cLoaderTally& tally = _loader->Tally();
  const Bool allInternal = tally.shaders == tally.internalShaders;
  const Int32 headerMode = _loader->GetRequestedMaterialMode();
  if (_loader->GetVersion() < SCENE_VERSION_220) {
    if (allInternal) _mode = MATERIAL_MODE_INTERNAL;
  } else if (headerMode > 1) {
    if (allInternal) _mode = MATERIAL_MODE_INTERNAL;
    if (headerMode == 3 && tally.materials == tally.shaders) {
      // Another material mode is taken only when the library refused; memory that ran out fails
      // the import.
      if (_scenedoc == nullptr) return BUILD_ERROR_MEMORY;
      // The library's materials name the texture folder: it is settled before they are made.
      if (NameRecordImagesAsEmbedded() && p.assignMaterials && !SettleTextureFolder())
        return BUILD_ERROR_MEMORY;
      const cAllocationWatch watch;
      if (_scenedoc->CreateScenedocMaterials() && _scenedoc->LoadScenedocMaterialFiles())
        _mode = MATERIAL_MODE_ENGINE;
      if (_scenedoc->OutOfMemory()) return BUILD_ERROR_MEMORY;
      // Materials of another mode look otherwise: the user is told why, and what brings the
      // library's back. A scene without materials loses nothing.
      if (_mode != MATERIAL_MODE_ENGINE && tally.materials > 0) {
        const String why = _scenedoc->WhyNotUsed();
        const String warning = String("Warning: C4D Engine Material Mode not used, the import makes ") +
                               String(_mode == MATERIAL_MODE_INTERNAL ? "internal" : "plain") +
                               String(" materials instead: ") +
                               (why.Content() ? why : String("the material file could not be had"));
        // A fall-back that memory running out caused, or a reason cut short, fails the import,
        // untold: its reason is one the loss made up (a folder name cut short is a folder missing).
        if (watch.Lost()) return BUILD_ERROR_MEMORY;
        ConsolePrintString(warning);
        if (watch.Lost()) return BUILD_ERROR_MEMORY;
      }
    }
  }
  _infos.assign(static_cast<size_t>(tally.materials > 0 ? tally.materials : 0),
                C4DMaterialInfo());
  // So is the folder the internal materials name, and the one the console shows.
  if (_mode != MATERIAL_MODE_PLAIN && p.assignMaterials && InternalShadersNameTexture() &&
      !SettleTextureFolder())
    return BUILD_ERROR_MEMORY;

  if (_mode == MATERIAL_MODE_INTERNAL || _mode == MATERIAL_MODE_ENGINE) {
    ConsolePrint("%s", vemro::RULE_LINE);
    ConsolePrint("%s", _mode == MATERIAL_MODE_INTERNAL ? "Internal Engine Material Mode!"
                                                       : "C4D Engine Material Mode!");
    ConsolePrint("%s", vemro::RULE_LINE);
  }
  ConsolePrintString(String("Project texture path:") + p.textureFolder.GetString());
  return 0;
}

Bool cAttrib::EnsureFolder(const Filename& folder, int* reason) {
  if (GeFExist(folder, true)) return true;
  const Filename parent = folder.GetDirectory();
  if (!parent.Content()) {
    *reason = ENOENT;
    return false;
  }
  if (parent.GetString() != folder.GetString() && !GeFExist(parent, true) &&
      !EnsureFolder(parent, reason)) {
    return false;
  }
  return _madeFolders->Make(folder, reason);
}

// A texture folder that is a link may point anywhere (it can come in an archive with the scene),
// so it is refused once, with a warning, and no texture is written.
Bool cAttrib::RefuseLinkedTextureFolder() {
  if (!IsFolderLink(_parameters->textureFolder)) return false;
  _textureFolderReason = REASON_NONE;  // told here
  ConsolePrintString(String("Warning: Texture folder refused, it is a link: ") +
                     _parameters->textureFolder.GetString());
  _textureFolderKnown = true;
  _textureFolderReady = false;
  return true;
}

// A folder in /dev, /proc or /sys, or on their file systems, by what the system opens for its
// path (a link on the way followed), is one an import makes nothing in and writes nothing into: it
// counts as a folder that cannot be made.
Bool cAttrib::MakeTextureFolder(const Filename& folder) {
  if (scenedoc::SystemFolderOnPath(folder) != nullptr) {
    _textureFolderReason = REASON_SYSTEM_FOLDER;
    return false;
  }
  return EnsureFolder(folder, &_textureFolderReason);
}

Bool cAttrib::PrepareTextureFolder() {
  if (_textureFolderKnown) return _textureFolderReady;
  _textureFolderReason = REASON_NONE;
  cParameters& p = *_parameters;
  if (RefuseLinkedTextureFolder()) return false;
  const cAllocationWatch watch;
  if (MakeTextureFolder(p.textureFolder)) {
    _textureFolderKnown = _textureFolderReady = true;
    // What imports killed while they wrote here left would otherwise stay for good.
    RemoveAbandonedFreshFiles(p.textureFolder);
    return true;
  }
  // A folder not made for want of memory is no reason to take another: the import fails.
  if (watch.Lost()) {
    _textureFolderReason = REASON_NONE;
    return false;
  }
  const Filename beside(_baseFolder, Filename(kTexFolder));
  // Where the folder that failed is the one beside the scene, there is no other to take; the
  // next texture tries it again.
  if (beside.GetString() == p.textureFolder.GetString()) return false;
  p.textureFolder = beside;
  if (RefuseLinkedTextureFolder()) return false;
  if (!MakeTextureFolder(p.textureFolder)) return false;
  // Told only once the textures can go there: a change to a folder that could not be made either
  // would name a folder holding nothing.
  ConsolePrintString(String("Warning: Texture Location Changed:") + p.textureFolder.GetString());
  _textureFolderKnown = _textureFolderReady = true;
  RemoveAbandonedFreshFiles(p.textureFolder);
  return true;
}

// The texture folder found or made (or its replacement) ahead of the first texture; false only
// when memory ran out, as a folder that cannot be had is tried again at the first texture.
Bool cAttrib::SettleTextureFolder() {
  const cAllocationWatch watch;
  return PrepareTextureFolder() || !watch.Lost();
}

String cAttrib::IntToString(Int32 value) { return String::FromInt32(value); }

String cAttrib::JoinNames(const String& prefix, const String& name) const {
  if (!prefix.Content()) return name;
  return prefix + _parameters->joinedSeparator + name;
}
