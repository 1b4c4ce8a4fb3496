/*
 * Registers a tag that is purely a marker: it has no settings of its own and does nothing when
 * executed, so its presence on an object is all it conveys.
 */
#include "VEMRO_import_c4d_Tag_NoUpdate.h"

#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"
#include "VEMRO_import_c4d_TagIcon.h"
#include "c4d_memory.h"
#include "host_resources.h"

using namespace host;

NodeData* cTagUpdatePlugin::Alloc() { return scenedoc::NewObj<cTagUpdatePlugin>(); }

Int32 cTagUpdatePlugin::ExecuteTag(GeListNode*, BaseDocument*, BaseObject*) { return 0; }

Bool RegisterUpdateTag() {
  const String name = GeLoadString(vemro::IDS_TAG_NOUPDATE);
  // Without its name string the tag is not registered.
  if (!name.Content()) return false;
  return RegisterTagPlugin(vemro::ID_NOUPDATE_TAG, name, PLUGINFLAG_TAG_VISIBLE,
                           cTagUpdatePlugin::Alloc, String("tupdatetag"),
                           LoadTagIcon("Vemro_noupdate.tif"), 0);
}
