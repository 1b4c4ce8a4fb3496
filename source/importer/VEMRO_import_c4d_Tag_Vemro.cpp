/*
 * Keeps the importer's settings in a scene tag and restores them from it. A new tag starts with
 * the defaults of a fresh cParameters; after an import WriteSettingsToTag overwrites the container
 * with the values used, and ReadSettingsFromTag brings them back for a later import. The three
 * copying functions are tied together only by the numeric container ids, so a setting that gets a
 * new id must get the same one in the writer and the reader. The plug-in class itself supplies the
 * default values, the two fixed text lines of the description and the disabled state of the
 * parameters, and RegisterVemroTag hands its factory to the host.
 */
#include "VEMRO_import_c4d_Tag_Vemro.h"

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Register.h"
#include "VEMRO_import_c4d_TagIcon.h"
#include "c4d_basetag.h"
#include "c4d_memory.h"
#include "host_resources.h"

using namespace host;

namespace {

constexpr const char* kNoticeText = "Settings of the last import; read-only";

// Values a new tag receives, in the order they are set.
void InitValues(BaseContainer& bc) {
  // A default-constructed cParameters is the one source of defaults, here and in
  // ReadSettingsFromTag, so a changed default reaches new tags and missing ids alike.
  const cParameters d;
  bc.SetFloat(30507, d.scale);
  bc.SetBool(30509, d.useUnitScale);
  bc.SetFloat(30510, d.unitLength);
  // Choices are stored as description value ids, which are base plus index: unit index 2 becomes
  // 30580 + 2 = 30582. The reader subtracts the same base.
  bc.SetInt32(30511, VEMROTAG_UNIT_BASE + d.unitIndex);
  bc.SetBool(30206, d.groupNulls);
  bc.SetBool(30202, d.groupByStory);
  bc.SetBool(30203, d.groupByClass);
  bc.SetBool(30204, d.groupByLayer);
  bc.SetBool(30207, d.useInstances);
  bc.SetBool(30402, d.importLights);
  bc.SetBool(30403, d.importCameras);
  bc.SetBool(30301, d.assignMaterials);
  bc.SetInt32(30208, VEMROTAG_MATERIAL_TARGET_BASE + d.materialTarget);
  bc.SetInt32(30302, VEMROTAG_PROJECTION_BASE + d.textureProjection);
  bc.SetBool(30303, d.useTextures);
  bc.SetFilename(30304, d.textureFolder);
  bc.SetBool(30411, d.importUvw);
  bc.SetFloat(30412, d.uvwScale);
  bc.SetBool(30407, d.usePhong);
  bc.SetFloat(30408, d.phongAngle);
  bc.SetBool(30405, d.normalsCommand);
  bc.SetBool(30602, d.optimize);
  bc.SetBool(30605, d.optimizePoints);
  bc.SetBool(30604, d.optimizeUnusedPoints);
  bc.SetFloat(30606, d.optimizeTolerance);
  bc.SetBool(30603, d.optimizePolygons);
  bc.SetBool(30608, d.untriangulate);
  bc.SetBool(30609, d.untriangulateAngleLimit);
  bc.SetBool(30610, d.untriangulateNgons);
  bc.SetFloat(30611, d.untriangulateAngle);
  bc.SetBool(30701, d.useUndo);
  bc.SetBool(30708, d.removeEmptyPolygons);
  bc.SetBool(30702, d.sortObjects);
  bc.SetBool(30703, d.sortImporterNullsOnly);
  bc.SetBool(30704, d.centerAtOrigin);
  // 30705 to 30707 are VEMROTAG_CENTER_X to VEMROTAG_CENTER_Z. The centre starts at zero here, the
  // same fall-back the reader uses for these ids.
  bc.SetFloat(30705, 0.0);
  bc.SetFloat(30706, 0.0);
  bc.SetFloat(30707, 0.0);
}

// Names a static entry of the description; false when the entry cannot be written back.
Bool SetDescriptionName(Description* description, Int32 id, const String& name) {
  // The whole entry is fetched, changed and stored again, so its properties other than the name
  // stay as the description resource gave them.
  BaseContainer entry;
  if (!description->GetParameter(id, &entry)) return true;  // not in this description
  entry.SetString(DESC_NAME, name);
  return description->SetParameter(id, entry);
}

}  // namespace

// Factory function that RegisterVemroTag passes to the host, which calls it whenever it needs the
// data object of a tag.
NodeData* cTagVemroPlugin::Alloc() { return scenedoc::NewObj<cTagVemroPlugin>(); }

// Fills the container before any import has written to it. A null container makes it fail with
// nothing set.
Bool cTagVemroPlugin::InitTag(GeListNode*, BaseContainer* data) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (data == nullptr) return false;
    InitValues(*data);
    return true;
  });
}

// Loads the tag's description and puts the version and notice texts into it as entry names. With a
// request for a single id, only the text asked for is set.
Bool cTagVemroPlugin::GetDDescription(GeListNode* node, Description* description, Int32& flags,
                                      const DescriptionRequest& request) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    // The description must be loaded first: SetDescriptionName skips ids it cannot find, so before
    // this step both texts would be silently left out.
    if (description == nullptr || !description->LoadDescription(vemro::ID_SETTINGS_TAG)) return false;
    if (request.All() || request.id == VEMROTAG_VERSION_NOTE) {
      // A name that cannot be written back ends the call here, before the loaded flag is set and
      // before the base class is asked.
      if (!SetDescriptionName(description, VEMROTAG_VERSION_NOTE, String(vemro::PRODUCT_TEXT)))
        return true;
    }
    if (request.All() || request.id == VEMROTAG_NOTICE) {
      if (!SetDescriptionName(description, VEMROTAG_NOTICE, String(kNoticeText))) return true;
    }
    // Added with |= because the flags belong to the caller and may already carry other bits; the
    // base class then receives them with this one set.
    flags |= DESCFLAGS_DESC_LOADED;
    return TagData::GetDDescription(node, description, flags, request);
  });
}

Bool cTagVemroPlugin::GetDEnabling(GeListNode*, Int32, const GeData&, Int32) { return false; }

// Ids not written here keep what the container held before, since values are set one by one and
// the container is not emptied first.
Bool WriteSettingsToTag(BaseTag* tag, const cParameters& s, const cLoader* loader) {
  if (tag == nullptr) return false;
  BaseContainer& bc = *tag->GetDataInstance();
  bc.SetFloat(30507, s.scale);
  bc.SetBool(30509, s.useUnitScale);
  bc.SetFloat(30510, s.unitLength);
  bc.SetInt32(30511, VEMROTAG_UNIT_BASE + s.unitIndex);
  // This text and the header text come from the loader, the folder and file name from the
  // settings. Without a loader the two are written as empty strings, which clears texts left by an
  // earlier import.
  bc.SetString(VEMROTAG_FILE_VERSION, loader != nullptr ? loader->Header().versionText : String());
  // The path is split into folder and file name for display. ReadSettingsFromTag takes neither
  // back, so the file name in the settings is not touched by a read.
  bc.SetString(VEMROTAG_FILE_FOLDER, s.fileName.GetDirectory().GetString());
  bc.SetString(VEMROTAG_FILE_NAME, s.fileName.GetFileString());
  bc.SetString(VEMROTAG_HEADER_TEXT, loader != nullptr ? loader->Header().textB : String());
  bc.SetBool(30202, s.groupByStory);
  bc.SetBool(30203, s.groupByClass);
  bc.SetBool(30204, s.groupByLayer);
  bc.SetBool(30209, s.groupByElement);
  bc.SetBool(30206, s.groupNulls);
  bc.SetString(30211, s.nameSeparator);
  bc.SetBool(30212, s.separatorSpaces);
  bc.SetInt32(30208, VEMROTAG_MATERIAL_TARGET_BASE + s.materialTarget);
  bc.SetBool(30207, s.useInstances);
  bc.SetBool(30402, s.importLights);
  bc.SetBool(30403, s.importCameras);
  bc.SetBool(30301, s.assignMaterials);
  bc.SetInt32(30302, VEMROTAG_PROJECTION_BASE + s.textureProjection);
  bc.SetBool(30303, s.useTextures);
  bc.SetFilename(30304, s.textureFolder);
  bc.SetBool(30411, s.importUvw);
  bc.SetFloat(30412, s.uvwScale);
  bc.SetBool(30407, s.usePhong);
  bc.SetFloat(30408, s.phongAngle);
  bc.SetBool(30405, s.normalsCommand);
  bc.SetBool(30602, s.optimize);
  bc.SetBool(30605, s.optimizePoints);
  bc.SetBool(30604, s.optimizeUnusedPoints);
  bc.SetFloat(30606, s.optimizeTolerance);
  bc.SetBool(30603, s.optimizePolygons);
  bc.SetBool(30608, s.untriangulate);
  bc.SetBool(30609, s.untriangulateAngleLimit);
  bc.SetBool(30610, s.untriangulateNgons);
  bc.SetFloat(30611, s.untriangulateAngle);
  bc.SetBool(30701, s.useUndo);
  bc.SetBool(30708, s.removeEmptyPolygons);
  bc.SetBool(30702, s.sortObjects);
  bc.SetBool(30703, s.sortImporterNullsOnly);
  bc.SetBool(VEMROTAG_CENTER_AT_ORIGIN, s.centerAtOrigin);
  // The centre is stored whether or not centring is on, so the three values survive an import with
  // the option off.
  bc.SetFloat(VEMROTAG_CENTER_X, s.center.x);
  bc.SetFloat(VEMROTAG_CENTER_Y, s.center.y);
  bc.SetFloat(VEMROTAG_CENTER_Z, s.center.z);
  return true;
}

Bool ReadSettingsFromTag(const BaseTag* tag, cParameters& s) {
  if (tag == nullptr) return false;
  const BaseContainer& bc = *tag->GetDataInstance();
  // Supplies the fall-back for each id the container lacks, such as 30209, 30211 and 30212, which
  // InitValues does not set.
  const cParameters d;
  s.groupByStory = bc.GetBool(30202, d.groupByStory);
  s.groupByClass = bc.GetBool(30203, d.groupByClass);
  s.groupByLayer = bc.GetBool(30204, d.groupByLayer);
  s.groupNulls = bc.GetBool(30206, d.groupNulls);
  s.useInstances = bc.GetBool(30207, d.useInstances);
  // The base is added to the fall-back because it is subtracted from whatever comes back: a stored
  // 30291 gives 1, and a missing id gives the default index itself.
  s.materialTarget =
      bc.GetInt32(30208, VEMROTAG_MATERIAL_TARGET_BASE + d.materialTarget) - VEMROTAG_MATERIAL_TARGET_BASE;
  s.groupByElement = bc.GetBool(30209, d.groupByElement);
  s.nameSeparator = bc.GetString(30211, d.nameSeparator);
  s.separatorSpaces = bc.GetBool(30212, d.separatorSpaces);
  s.assignMaterials = bc.GetBool(30301, d.assignMaterials);
  s.textureProjection =
      bc.GetInt32(30302, VEMROTAG_PROJECTION_BASE + d.textureProjection) - VEMROTAG_PROJECTION_BASE;
  s.useTextures = bc.GetBool(30303, d.useTextures);
  s.textureFolder = bc.GetFilename(30304, d.textureFolder);
  s.importLights = bc.GetBool(30402, d.importLights);
  s.importCameras = bc.GetBool(30403, d.importCameras);
  s.normalsCommand = bc.GetBool(30405, d.normalsCommand);
  s.usePhong = bc.GetBool(30407, d.usePhong);
  s.phongAngle = bc.GetFloat(30408, d.phongAngle);
  s.importUvw = bc.GetBool(30411, d.importUvw);
  s.uvwScale = bc.GetFloat(30412, d.uvwScale);
  // Must be read before the scale, because the fresh value decides below whether the stored scale
  // is taken.
  s.useUnitScale = bc.GetBool(30509, d.useUnitScale);
  // With the unit's scale on, the tag holds the scale the import used, the unit's, which no one
  // typed: the scale field keeps the value it has.
  if (!s.useUnitScale) s.scale = bc.GetFloat(30507, d.scale);
  s.unitLength = bc.GetFloat(30510, d.unitLength);
  s.unitIndex = bc.GetInt32(30511, VEMROTAG_UNIT_BASE + d.unitIndex) - VEMROTAG_UNIT_BASE;
  s.optimize = bc.GetBool(30602, d.optimize);
  s.optimizePolygons = bc.GetBool(30603, d.optimizePolygons);
  s.optimizeUnusedPoints = bc.GetBool(30604, d.optimizeUnusedPoints);
  s.optimizePoints = bc.GetBool(30605, d.optimizePoints);
  s.optimizeTolerance = bc.GetFloat(30606, d.optimizeTolerance);
  s.untriangulate = bc.GetBool(30608, d.untriangulate);
  s.untriangulateAngleLimit = bc.GetBool(30609, d.untriangulateAngleLimit);
  s.untriangulateNgons = bc.GetBool(30610, d.untriangulateNgons);
  s.untriangulateAngle = bc.GetFloat(30611, d.untriangulateAngle);
  s.useUndo = bc.GetBool(30701, d.useUndo);
  s.sortObjects = bc.GetBool(30702, d.sortObjects);
  s.sortImporterNullsOnly = bc.GetBool(30703, d.sortImporterNullsOnly);
  s.centerAtOrigin = bc.GetBool(VEMROTAG_CENTER_AT_ORIGIN, d.centerAtOrigin);
  s.center.x = bc.GetFloat(VEMROTAG_CENTER_X, 0.0);
  s.center.y = bc.GetFloat(VEMROTAG_CENTER_Y, 0.0);
  s.center.z = bc.GetFloat(VEMROTAG_CENTER_Z, 0.0);
  s.removeEmptyPolygons = bc.GetBool(30708, d.removeEmptyPolygons);
  // Runs last so that it sees every field read above; a container can hold numbers outside the
  // choices, for example a value id below its base, which gives a negative index.
  s.KeepStoredValuesInRange();
  return true;
}

Bool RegisterVemroTag() {
  const String name = GeLoadString(vemro::IDS_TAG_VEMRO);
  // An empty name means the string resource could not be had, and the tag is then not registered
  // at all.
  if (!name.Content()) return false;
  // The id is the one GetDDescription loads the description by, so the two must stay the same.
  return RegisterTagPlugin(vemro::ID_SETTINGS_TAG, name, PLUGINFLAG_TAG_VISIBLE,
                           cTagVemroPlugin::Alloc, String("tvemrotag"),
                           LoadTagIcon("Vemro_tag.tif"), 0);
}
