/*
 * Provides and registers the tag that exempts objects from sorting. The host creates instances
 * through Alloc, InitTag fills in the default setting and GetDDescription loads the settings'
 * layout; the sorter reads the setting directly from the tag's container.
 */
#include "VEMRO_import_c4d_Tag_NoSort.h"

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"
#include "VEMRO_import_c4d_TagIcon.h"
#include "c4d_memory.h"
#include "host_resources.h"

using namespace host;

NodeData* cTagSortPlugin::Alloc() { return scenedoc::NewObj<cTagSortPlugin>(); }

Bool cTagSortPlugin::InitTag(GeListNode*, BaseContainer* data) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (data == nullptr) return false;
    // The sorter reads this same id, 1000, as NOSORT_KEEP_CHILDREN, so a new tag keeps the
    // children in order until the user switches it off. Both constants must stay equal.
    data->SetBool(NOSORT_ENABLED, true);
    return true;
  });
}

Bool cTagSortPlugin::GetDDescription(GeListNode*, Description* description, Int32& flags,
                                     const DescriptionRequest&) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (description == nullptr || !description->LoadDescription(vemro::IDS_TAG_NOSORT)) return false;
    // Set only after the load has succeeded.
    flags |= DESCFLAGS_DESC_LOADED;
    return true;
  });
}

Int32 cTagSortPlugin::ExecuteTag(GeListNode*, BaseDocument*, BaseObject*) { return 0; }

Bool RegisterSortTag() {
  const String name = GeLoadString(vemro::IDS_TAG_NOSORT);
  if (!name.Content()) return false;
  return RegisterTagPlugin(vemro::ID_NOSORT_TAG, name, PLUGINFLAG_TAG_VISIBLE, cTagSortPlugin::Alloc,
                           String("tsorttag"), LoadTagIcon("Vemro_nosort.tif"), 0);
}
