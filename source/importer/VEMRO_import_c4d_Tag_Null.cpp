/*
 * Registers the hidden tag that the sorter looks for when it may move marked objects only. It acts
 * by its presence alone, since executing it does nothing.
 */
#include "VEMRO_import_c4d_Tag_Null.h"

#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"
#include "c4d_memory.h"
#include "host_resources.h"

using namespace host;

namespace {

// Hidden from the plug-in lists and menus; not a visible tag.
constexpr Int32 kHiddenTagInfo = PLUGINFLAG_HIDE | PLUGINFLAG_HIDEPLUGINMENU;

}  // namespace

NodeData* cTagNewNullPlugin::Alloc() { return scenedoc::NewObj<cTagNewNullPlugin>(); }

Int32 cTagNewNullPlugin::ExecuteTag(GeListNode*, BaseDocument*, BaseObject*) { return 0; }

Bool RegisterNewNullTag() {
  const String name = GeLoadString(vemro::IDS_TAG_NEWNULL);
  if (!name.Content()) return false;
  // No icon is loaded, as the tag is hidden.
  return RegisterTagPlugin(vemro::ID_NEWNULL_TAG, name, kHiddenTagInfo, cTagNewNullPlugin::Alloc,
                           String("tnewnulltag"), nullptr, 0);
}
