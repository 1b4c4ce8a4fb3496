// Tracks: construction for a parameter, curves, parameters and copies; the installation of the
// track kind into the node core.
#include "c4d_ctrack.h"

#include "c4d_basedocument.h"
#include "c4d_ckey.h"
#include "c4d_gedata.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_rootlist2d.h"

namespace scenedoc {

namespace {

constexpr Int32 kDocumentBitDirty = 31;

Bool IsPluginTrackId(Int32 id) { return id == 100004812 || id == 100004822 || id == 1029124; }

// Data type of the last level with an id.
Int32 TrackDataType(const ParameterPath& path) { return path.GetLevel(-1).dataType; }

// Path ids compared in turn; the track's path must be at least as deep.
Bool StartsWith(const ParameterPath& trackPath, const ParameterPath& path) {
  // Only ids are compared, not data types. A track path of depth 2 matches a search path of depth
  // 1 or 2 with the same leading ids, but never one of depth 3. A track path without levels
  // matches nothing.
  if (trackPath.GetDepth() == 0 || trackPath.GetDepth() < path.GetDepth()) return false;
  for (Int32 i = 0; i < path.GetDepth(); ++i)
    if (trackPath.GetLevel(i).id != path.GetLevel(i).id) return false;
  return true;
}

// The type is set on the new track because the constructor makes it a plain one, and a plug-in
// track has to keep its raw type 5353.
BaseList2D* MakeTrack(Int32 type) {
  CTrack* track = NewObj<CTrack>();
  if (track) track->SetType(type);
  return track;
}

// The casts in these helpers let the node core pass any node: one that is no track gives null here
// and is left unchanged by the two setters below.
const ParameterPath* TrackPathOf(const BaseList2D* node) {
  const CTrack* track = dynamic_cast<const CTrack*>(node);
  return track ? track->GetParameterPath() : nullptr;
}

void SetOwnerOf(BaseList2D* node, BaseList2D* owner) {
  if (CTrack* track = dynamic_cast<CTrack*>(node)) track->SetOwner(owner);
}

// The track's mode field that object rotation tracks take: its value kind.
void SetModeOf(BaseList2D* node, Int32 mode) {
  if (CTrack* track = dynamic_cast<CTrack*>(node)) track->SetValueKind(mode);
}

// Tracks can be read as soon as this module is part of the program.
const Bool g_trackKindInstalled = (InstallTrackKind(), true);

}  // namespace

// The node core reaches tracks through these function pointers alone. It runs during static
// initialisation of this module, through the constant above.
void InstallTrackKind() {
  SetNodeKindMaker(NODEKIND_TRACK, &MakeTrack);
  NodeKindServices services;
  services.getTrackPath = &TrackPathOf;
  services.setTrackOwner = &SetOwnerOf;
  services.setTrackMode = &SetModeOf;
  SetNodeKindServices(services);
}

// The main curve is a member rather than an allocation, so it needs its way back to the track from
// the start.
CTrack::CTrack() : BaseList4D(NODETYPE_TRACK) { _mainCurve.SetTrack(this); }

CTrack::~CTrack() {
  // The further curves are owned by the track and freed here; the main curve goes with the object
  // itself.
  for (CCurve*& curve : _curves) CCurve::Free(curve);
  Remove();
}

CTrack* CTrack::Alloc(BaseList2D* node, const ParameterPath& path, const String& name) {
  CTrack* track = NewObj<CTrack>();
  if (!track) return nullptr;
  const Int32 first = path.GetLevel(0).id;
  // The raw type must be set before InitForParameter, which reads it to choose the plug-in value
  // kind, and the id must be kept because GetType reports it.
  if (IsPluginTrackId(first)) {
    track->SetType(TRACK_TYPE_PLUGIN);
    track->_pluginTrackId = first;
  }
  if (!node) {
    Free(track);
    return nullptr;
  }
  track->InitForParameter(node, path);
  // Comes after InitForParameter, so the caller's name replaces the one a time track gives itself.
  track->SetName(name);
  return track;
}

void CTrack::Free(CTrack*& track) {
  GeListNode* node = track;
  FreeListNode(node);
  // Only the local copy was handed to FreeListNode, so the caller's pointer is cleared here.
  track = nullptr;
}

Bool CTrack::IsInstanceOf(Int32 type) const {
  // For a plug-in track the first test matches its plug-in id and the third the raw type 5353, so
  // it answers to both.
  return type == GetType() || type == NODETYPE_NAMEDNODE || type == BaseList2D::GetType() || type == 0;
}

Int32 CTrack::GetType() const {
  return BaseList2D::GetType() == TRACK_TYPE_PLUGIN ? _pluginTrackId : BaseList2D::GetType();
}

Bool CTrack::InitForParameter(BaseList2D*, const ParameterPath& path) {
  _valueKind = TRACK_VALUE_NONE;
  if (BaseList2D::GetType() == TRACK_TYPE_PLUGIN) {
    _path = path;
    _valueKind = TRACK_VALUE_PLUGIN;
    return true;
  }
  // A time track is asked for with data type 0 but stored as Float, so later readers of the path
  // see a real-valued parameter.
  if (path == ParameterPath(ParameterLevel(TRACK_ID_TIME, 0))) {
    _path = ParameterPath(ParameterLevel(TRACK_ID_TIME, GeDataType::Float));
    _valueKind = TRACK_VALUE_REAL;
    SetName(String("Time Track"));
    return true;
  }
  // The default differs by id. Up to 10, only a Float last level gives real keys, so an Int32
  // under id 5 becomes data. Above 10, only a String gives data keys, so an Int32 under id 903
  // becomes real.
  if (path.GetLevel(0).id <= 10)
    _valueKind = TrackDataType(path) == GeDataType::Float ? TRACK_VALUE_REAL : TRACK_VALUE_DATA;
  else
    _valueKind = TrackDataType(path) == GeDataType::String ? TRACK_VALUE_DATA : TRACK_VALUE_REAL;
  _path = path;
  return true;
}

// The curve stays owned by the track. Any number outside 2 to 10 yields the main curve, so a wrong
// number does not show up as null.
CCurve* CTrack::GetCurve(Int32 number, Bool create) {
  if (number < TRACK_CURVE_FIRST || number > TRACK_CURVE_LAST) {
    _mainCurve.SetTrack(this);
    return &_mainCurve;
  }
  // A reference to the slot, so the allocation below lands in the track directly. If it fails the
  // slot stays null and a later call can try again.
  CCurve*& curve = FurtherCurve(number);
  if (curve || !create) return curve;
  curve = CCurve::Alloc();
  if (curve) curve->SetTrack(this);
  return curve;
}

// Compares addresses and creates nothing; number is left alone when the curve is not one of this
// track's.
Bool CTrack::GetCurveIndex(const CCurve* curve, Int32& number) const {
  if (!curve) return false;
  if (curve == &_mainCurve) {
    number = 0;
    return true;
  }
  for (Int32 n = TRACK_CURVE_FIRST; n <= TRACK_CURVE_LAST; ++n) {
    if (FurtherCurve(n) == curve) {
      number = n;
      return true;
    }
  }
  return false;
}

BaseList2D* CTrack::GetOwner() const {
  // A track in a list belongs to the list's node, whoever moved it there.
  const RootList2D* head = GetListHead();
  GeListNode* owner = head ? head->GetOwner() : nullptr;
  // The list owner is only known as a GeListNode, so the check has to precede the cast. Without a
  // suitable one the stored owner is used.
  if (owner && owner->IsBaseList()) return static_cast<BaseList2D*>(owner);
  return _owner;
}

// --- Parameters

Bool CTrack::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  switch (path.GetLevel(0).id) {
    // The flag is stored inverted: a clear TRACKFLAG_OFF reads as 1.
    case ID_TRACK_ON: out = GeData(Int32(GetBit(TRACKFLAG_OFF) ? 0 : 1)); return true;
    case ID_TRACK_905: out = GeData(Int32(GetBit(TRACKFLAG_905) ? 1 : 0)); return true;
    case ID_TRACK_TIMETRACK: out = GeData(_timeTrack); return true;
    case ID_TRACK_BEFORE: out = GeData(_beforeMode); return true;
    case ID_TRACK_AFTER: out = GeData(_afterMode); return true;
    default: return BaseList2D::GetParameter(path, out, flags);
  }
}

Bool CTrack::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  switch (path.GetLevel(0).id) {
    case ID_TRACK_ON:
      if (value.GetInt32() != 0)
        DelBit(TRACKFLAG_OFF);
      else
        SetBit(TRACKFLAG_OFF);
      return true;
    case ID_TRACK_905: {
      if (value.GetInt32() != 0)
        SetBit(TRACKFLAG_905);
      else
        DelBit(TRACKFLAG_905);
      const BaseList2D* owner = GetOwner();
      // The owner's document is preferred, and the track's own is asked only when there is no
      // owner.
      BaseDocument* document = owner ? owner->GetDocument() : GetDocument();
      if (document && document->GetNodeBit(kDocumentBitDirty)) document->ChangeBit(kDocumentBitDirty, BITMODE_CLEAR);
      return true;
    }
    case ID_TRACK_TIMETRACK: {
      // A value of another type or an empty link removes the time track.
      BaseList2D* target = value.GetType() == GeDataType::BaseLink ? value.GetLink() : nullptr;
      if (target)
        _timeTrack.SetLink(target);
      else
        _timeTrack.Clear();
      return true;
    }
    case ID_TRACK_BEFORE: _beforeMode = value.GetInt32(); return true;
    case ID_TRACK_AFTER: _afterMode = value.GetInt32(); return true;
    case ID_TRACK_918:
      if (value.GetInt32() != 0)
        SetBit(TRACKFLAG_918);
      else
        DelBit(TRACKFLAG_918);
      return true;
    default: return BaseList2D::SetParameter(path, value, flags);
  }
}

// --- Copies

GeListNode* CTrack::GetClone(Int32 flags, LinkTranslation* translation) const {
  CTrack* clone = NewObj<CTrack>();
  if (!clone) return nullptr;
  // Takes the raw type, not GetType(), which gives the plug-in id for plug-in tracks; with that id
  // as raw type the clone would no longer be recognised as one. The id itself is carried over by
  // CopyTo.
  clone->SetType(BaseList2D::GetType());
  if (!CopyNode(clone, flags, translation)) {
    Free(clone);
    return nullptr;
  }
  return clone;
}

// Copies settings first and keys last. The owner is not copied, and a failure part way leaves the
// destination partly changed, which is why GetClone frees its clone then.
Bool CTrack::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (!BaseList2D::CopyTo(dest, flags, translation)) return false;
  CTrack* d = dynamic_cast<CTrack*>(dest);
  if (!d) return false;
  // Without this exit, copying a track onto itself would flush its own keys below.
  if (d == this) return true;
  d->_path = _path;
  d->_valueKind = _valueKind;
  d->_beforeMode = _beforeMode;
  d->_afterMode = _afterMode;
  for (Int32 i = 0; i < 4; ++i) d->_reserved[i] = _reserved[i];
  d->_componentFlag = _componentFlag;
  d->_pluginTrackId = _pluginTrackId;
  if (!_timeTrack.CopyTo(&d->_timeTrack, translation)) return false;
  // With this flag the destination gets the settings but keeps its own keys.
  if (flags & COPYFLAGS_NO_LISTS) return true;
  // All destination curves are emptied first, so a further curve that the source lacks ends up
  // without keys, though it stays allocated.
  d->_mainCurve.FlushKeys();
  for (CCurve* curve : d->_curves)
    if (curve) curve->FlushKeys();
  if (!_mainCurve.CopyTo(&d->_mainCurve, flags, translation)) return false;
  for (Int32 n = TRACK_CURVE_FIRST; n <= TRACK_CURVE_LAST; ++n) {
    const CCurve* source = FurtherCurve(n);
    if (!source) continue;
    CCurve* target = d->GetCurve(n, true);
    if (!target || !source->CopyTo(target, flags, translation)) return false;
  }
  return true;
}

// --- Vector components

Bool FindVectorComponentTracks(const BaseList2D* node, const ParameterPath& path, CTrack*& x, CTrack*& y,
                               CTrack*& z) {
  if (!node || path.GetLevel(0).dataType != GeDataType::Vector) return false;
  CTrack* found[3] = {nullptr, nullptr, nullptr};
  for (Int32 c = 0; c < 3; ++c) {
    // Components are the sub-ids 1000, 1001 and 1002 below the vector's own level, so a track on
    // the whole vector, with a path of one level, is not found.
    const ParameterPath search(path.GetLevel(0), ParameterLevel(1000 + c, GeDataType::Float));
    // The first matching track in list order wins. A component without a track gives null while
    // the function still returns true, so callers must check each output.
    for (BaseList2D* t = node->GetFirstCTrack(); t && !found[c]; t = t->GetNext()) {
      CTrack* track = dynamic_cast<CTrack*>(t);
      if (track && StartsWith(*track->GetParameterPath(), search)) found[c] = track;
    }
  }
  x = found[0];
  y = found[1];
  z = found[2];
  return true;
}

}  // namespace scenedoc
