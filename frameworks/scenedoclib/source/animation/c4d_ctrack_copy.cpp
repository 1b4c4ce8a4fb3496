// Tracks that follow a parameter's value when it is copied to another parameter or node.
#include "c4d_ckey.h"
#include "c4d_ctrack.h"
#include "c4d_gedata.h"

namespace scenedoc {

namespace {

void CopyTrack(const BaseList2D* source, BaseList2D* dest, BaseList2D* allocOwner, const ParameterPath& from,
               const ParameterPath& to, Bool scale, Float factor) {
  const CTrack* found = dynamic_cast<const CTrack*>(source->FindCTrack(from));
  if (!found) return;
  // Components of a vector carry their own types; other values take the found track's type.
  ParameterPath path = to;
  if (to.GetDepth() == 1) path = ParameterPath(ParameterLevel(to.GetLevel(0).id, found->GetParameterPath()->GetLevel(0).dataType));
  // One track per parameter: an existing one takes the copy instead of a second track.
  CTrack* track = dynamic_cast<CTrack*>(dest->FindCTrack(path));
  const Bool made = track == nullptr;
  if (made) track = CTrack::Alloc(allocOwner ? allocOwner : dest, path, String());
  if (!track) return;
  if (found != track && !found->CopyTo(track, 0, nullptr)) {
    if (made) CTrack::Free(track);
    return;
  }
  if (scale) {
    CCurve* curve = track->GetCurve(0, false);
    for (Int32 i = 0; i < curve->GetKeyCount(); ++i) {
      CKey* key = curve->GetKey(i);
      key->SetValue(curve, key->GetValue() * factor);
    }
  }
  track->InitForParameter(dest, path);
  if (made) dest->InsertTrackSorted(track);
}

}  // namespace

void CopyParameterTracks(const BaseList2D* source, BaseList2D* dest, BaseList2D* allocOwner, Int32 sourceId,
                         Int32 destId, Bool vector, Bool scale, Float factor) {
  if (!source || !dest || !source->GetFirstCTrack()) return;
  if (!vector) {
    CopyTrack(source, dest, allocOwner, ParameterPath(sourceId), ParameterPath(destId), scale, factor);
    return;
  }
  for (Int32 c = 0; c < 3; ++c) {
    const ParameterLevel component(1000 + c, GeDataType::Float);
    CopyTrack(source, dest, allocOwner, ParameterPath(ParameterLevel(sourceId, GeDataType::VectorAlias), component),
              ParameterPath(ParameterLevel(destId, GeDataType::VectorAlias), component), scale, factor);
  }
}

}  // namespace scenedoc
