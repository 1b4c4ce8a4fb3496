/*
 * Keeps user data as descriptions in one container, keyed by id, and addresses each by a path:
 * level 0 is USERDATA_ID with type 5, level 1 the entry's id and data type. Add hands out such a
 * path; Set, Find and Remove take it back and refuse other paths before they touch the container.
 * The container id of a description doubles as the data type in its path, so MakeDescription sets
 * it and Add and BrowseNext read it. A walk runs from BrowseInit through BrowseNext, until that
 * answers false, to BrowseFree.
 */
#include "c4d_userdata.h"

#include <limits>

#include "c4d_baselist2d.h"
#include "c4d_containerbrowser.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_matrix.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_string.h"
#include "c4d_vector.h"

namespace scenedoc {

namespace {

constexpr Int32 kUserDataLevelType = 5;

Bool IsUserDataPath(const ParameterPath& path) {
  const ParameterLevel& first = path.GetLevel(0);
  // Two levels are the minimum because the callers go on to read the entry's id from level 1;
  // deeper paths pass as well.
  return path.GetDepth() >= 2 && first.id == USERDATA_ID && first.dataType == kUserDataLevelType;
}

ParameterPath MakePath(Int32 id, Int32 dataType) {
  return ParameterPath(ParameterLevel(USERDATA_ID, kUserDataLevelType, 0), ParameterLevel(id, dataType, 0));
}

// The track's path starts with the given one, compared by ids.
Bool TrackStartsWith(const BaseList2D* track, const ParameterPath& path) {
  const NodeKindServices& services = GetNodeKindServices();
  const ParameterPath* trackPath = services.getTrackPath ? services.getTrackPath(track) : nullptr;
  // A track path may be longer than the given one but not shorter: a path of two levels matches a
  // track of three that begins with the same two ids.
  if (!trackPath || trackPath->GetDepth() == 0 || trackPath->GetDepth() < path.GetDepth()) return false;
  for (Int32 i = 0; i < path.GetDepth(); ++i)
    if (trackPath->GetLevel(i).id != path.GetLevel(i).id) return false;
  return true;
}

}  // namespace

ParameterPath UserDataList::Add(const BaseContainer& description) {
  // Takes the lowest free id from 1 up: with 1, 2 and 4 in use the new entry gets 3, so the id of
  // a removed entry is given out again.
  Int32 id = 1;
  while (_container->FindIndex(id) >= 0) ++id;
  if (!_container->SetData(id, GeData(description))) return ParameterPath();
  return MakePath(id, description.GetId());
}

Bool UserDataList::Set(const ParameterPath& path, const BaseContainer& description, BaseList2D* node) {
  if (!IsUserDataPath(path)) return false;
  _container->SetData(path.GetLevel(1).id, GeData(description));
  if (node) {
    // Entry 1 is where MakeDescription puts the name; tracks on this user data, or on a part of
    // it, are renamed to match.
    const String name = description.GetString(1);
    for (BaseList2D* track = node->GetFirstCTrack(); track; track = track->GetNext())
      if (TrackStartsWith(track, path)) track->SetName(name);
  }
  return true;
}

BaseContainer* UserDataList::Find(const ParameterPath& path) const {
  if (!IsUserDataPath(path)) return nullptr;
  return _container->GetContainerInstance(path.GetLevel(1).id);
}

Bool UserDataList::Remove(const ParameterPath& path) {
  if (!IsUserDataPath(path)) return false;
  _container->RemoveData(path.GetLevel(1).id);
  return true;
}

Bool UserDataList::CopyTo(BaseContainer* dest) const {
  if (!dest) return false;
  _container->CopyTo(dest, 0, nullptr);
  return true;
}

void UserDataList::MakeDescription(BaseContainer& d, Int32 dataType, const String& name) {
  d.FlushAll();
  // This id later becomes the data type in level 1 of the entry's path.
  d.SetId(dataType);
  d.SetString(1, String());
  d.SetString(2, String());
  d.SetInt32(3, 3);
  d.SetInt32(10, 0);
  const Float big = 1e20;
  // Each case adds to or replaces the common entries above. Type 19, for example, gets -1e20 and
  // 1e20 in entries 5 and 6, 1.0 in entry 9, and 1 in entry 10 in place of the 0; types 8, 11 and
  // 13 keep that 0. An unlisted type has only the common entries and no entry 21.
  switch (dataType) {
    case 3:
      d.SetVector(5, Vector(0.0));
      d.SetVector(6, Vector(1.0));
      d.SetBool(7, false);
      d.SetBool(8, false);
      d.SetVector(9, Vector(0.01));
      d.SetInt32(10, 1);
      d.SetInt32(12, 1718773089);
      d.SetInt32(21, 1000492);
      break;
    case 8:
    case 11:
    case 13:
      d.SetInt32(21, dataType);
      break;
    case 15:
      d.SetInt32(5, std::numeric_limits<Int32>::min());
      d.SetInt32(6, std::numeric_limits<Int32>::max());
      d.SetBool(7, false);
      d.SetBool(8, false);
      d.SetInt32(9, 1);
      d.SetInt32(10, 1);
      d.SetInt32(12, 1718382183);
      d.SetInt32(21, 15);
      break;
    case 19:
      d.SetFloat(5, -big);
      d.SetFloat(6, big);
      d.SetBool(7, false);
      d.SetBool(8, false);
      d.SetFloat(9, 1.0);
      d.SetInt32(10, 1);
      d.SetInt32(12, 1718773089);
      d.SetInt32(21, 19);
      break;
    case 23:
      d.SetVector(5, Vector(-big));
      d.SetVector(6, Vector(big));
      d.SetBool(7, false);
      d.SetBool(8, false);
      d.SetVector(9, Vector(1.0));
      d.SetInt32(10, 1);
      d.SetInt32(12, 1718773089);
      d.SetInt32(21, 23);
      break;
    case 25:
      d.SetInt32(10, 1);
      d.SetMatrix(16, Matrix());
      d.SetInt32(21, 0);
      break;
    case 130:
      d.SetInt32(10, 1);
      d.SetInt32(21, 130);
      break;
    case 131:
      d.SetInt32(10, 1);
      d.SetInt32(21, 1000478);
      break;
    case 133: {
      d.SetInt32(10, 1);
      BaseContainer accept(-1);
      accept.SetString(110050, String());
      d.SetContainer(17, accept);
      d.SetInt32(30, 1);
      d.SetInt32(21, 1009415);
      break;
    }
    case 400006001:
      d.SetInt32(5, 0);
      d.SetInt32(6, 1);
      d.SetBool(7, false);
      d.SetBool(8, false);
      d.SetInt32(9, 1);
      d.SetInt32(10, 1);
      d.SetInt32(21, 400006001);
      break;
    default:
      break;
  }
  d.SetString(1, name);
  d.SetString(2, name);
}

// The caller owns the browser and gives it back through BrowseFree. A null one is accepted by
// BrowseNext, which then answers false at once.
ContainerBrowser* UserDataList::BrowseInit() const { return NewObj<ContainerBrowser>(_container); }

Bool UserDataList::BrowseNext(ContainerBrowser* browser, ParameterPath& path, BaseContainer*& description) {
  if (!browser) return false;
  Int32 id = 0;
  GeData* value = nullptr;
  while (browser->GetNext(&id, &value)) {
    // Values that are not containers are no descriptions and are passed over without ending the
    // walk.
    if (!value || value->GetType() != GeDataType::Container) continue;
    // Points into the stored value and is no copy, so changes made through it reach the user data,
    // and the caller must not free it.
    description = value->GetContainer();
    path = MakePath(id, description ? description->GetId() : 0);
    return true;
  }
  return false;
}

void UserDataList::BrowseFree(ContainerBrowser*& browser) { DeleteObj(browser); }

Bool UserDataList::WriteBlock(const BaseContainer& container, HyperFile* hf) {
  // An empty container is stored as the single number 0; otherwise a 1 comes first and the
  // container follows.
  if (!container.GetIndexData(0)) return hf->WriteInt32(0);
  return hf->WriteInt32(1) && hf->WriteContainer(container);
}

Bool UserDataList::ReadBlock(BaseContainer& container, HyperFile* hf) {
  Int32 n = 0;
  if (!hf->ReadInt32(n)) return false;
  // Any positive number is followed by exactly one container. For 0 nothing more is read and the
  // given container keeps what it held.
  if (n > 0) return hf->ReadContainer(container, false);
  return true;
}

}  // namespace scenedoc
