// The settings tag 1027290 on every imported root: the import's settings and a few facts of the
// scene file, so a later import can update the model in place.
#pragma once

#include "host_plugins.h"

class cLoader;
class cParameters;

// Description ids of the settings tag.
enum : host::Int32 {
  VEMROTAG_VERSION_NOTE = 30002,
  VEMROTAG_NOTICE = 30003,
  VEMROTAG_FILE_VERSION = 30102,
  VEMROTAG_FILE_FOLDER = 30104,
  VEMROTAG_FILE_NAME = 30106,
  VEMROTAG_HEADER_TEXT = 30108,
  VEMROTAG_CENTER_AT_ORIGIN = 30704,
  VEMROTAG_CENTER_X = 30705,
  VEMROTAG_CENTER_Y = 30706,
  VEMROTAG_CENTER_Z = 30707,
};

// Bases of the three choices stored as description value ids.
enum : host::Int32 {
  VEMROTAG_MATERIAL_TARGET_BASE = 30290,
  VEMROTAG_PROJECTION_BASE = 30390,
  VEMROTAG_UNIT_BASE = 30580,
};

class cTagVemroPlugin : public host::TagData {
 public:
  static host::NodeData* Alloc();
  host::Bool InitTag(host::GeListNode* node, host::BaseContainer* data) override;
  host::Bool GetDDescription(host::GeListNode* node, host::Description* description,
                             host::Int32& flags, const host::DescriptionRequest& request) override;
  // Every parameter is shown disabled: the values change only through an import.
  host::Bool GetDEnabling(host::GeListNode* node, host::Int32 parameter, const host::GeData& value,
                          host::Int32 flags) override;
};

// Copies the settings and the scene file's facts (version text, folder, file name, header text;
// empty without a loader) into the tag's container. False without a tag.
host::Bool WriteSettingsToTag(host::BaseTag* tag, const cParameters& settings, const cLoader* loader);
// Copies the tag's container back into the settings; a missing id gives its fall-back. The scale
// is not taken from a tag of an import at the unit's scale. False without a tag (the settings
// unchanged).
host::Bool ReadSettingsFromTag(const host::BaseTag* tag, cParameters& settings);
