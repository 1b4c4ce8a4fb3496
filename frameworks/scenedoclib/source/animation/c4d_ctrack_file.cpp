// A track's chunks: the plug-in header, its curves and its settings.
#include "c4d_ctrack.h"

#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {

// Curves 5 to 10 follow presence flags, in this order.
constexpr Int32 kFlaggedCurves[] = {5, 6, 7, 8, 10, 9};
// Level 2 of the curve chunk held eight more curves that no longer mean anything.
constexpr Int32 kDroppedCurves = 8;

// A curve chunk: its start (id and level unused), then the curve's chunks to its end.
Bool ReadCurveBody(HyperFile* hf, CCurve& curve) {
  Int32 tag = 0, id = 0, level = 0;
  if (!hf->ReadTag(tag) || tag != HyperFileTag::ChunkStart || !hf->ReadChunkHeader(id, level)) return false;
  return curve.ReadChunks(hf, true) && hf->GetError() == 0;
}

}  // namespace

Bool CTrack::WriteCurveChunk(HyperFile* hf, const CCurve& curve) const {
  return hf->WriteChunkStart(CHUNK_TRACK_CURVE, 0) && curve.Write(hf) && hf->WriteChunkEnd();
}

Bool CTrack::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf)) return false;
  if (BaseList2D::GetType() == TRACK_TYPE_PLUGIN) {
    if (!hf->WriteChunkStart(CHUNK_TRACK_PLUGIN, 0) || !hf->WriteInt32(_pluginTrackId) || !hf->WriteInt32(0) ||
        !hf->WriteString(GetName()) || !hf->WriteChunkEnd())
      return false;
  }
  // Curves 2 to 4 are always there in the file; a missing one is written empty, with a zero
  // identifier so that the bytes do not depend on the moment of writing.
  CCurve empty;
  empty.SetUuid(Uuid());
  if (!hf->WriteChunkStart(CHUNK_TRACK_CURVES, TRACK_CURVES_LEVEL) || !WriteCurveChunk(hf, _mainCurve)) return false;
  for (Int32 n = 2; n <= 4; ++n) {
    const CCurve* curve = FurtherCurve(n);
    if (!WriteCurveChunk(hf, curve ? *curve : empty)) return false;
  }
  for (Int32 n : kFlaggedCurves) {
    const CCurve* curve = FurtherCurve(n);
    if (!hf->WriteBool(curve != nullptr)) return false;
    if (curve && !WriteCurveChunk(hf, *curve)) return false;
  }
  if (!hf->WriteChunkEnd()) return false;
  if (!hf->WriteChunkStart(CHUNK_TRACK_SETTINGS, TRACK_SETTINGS_LEVEL) || !hf->WriteInt32(_beforeMode) ||
      !hf->WriteInt32(_afterMode) || !_timeTrack.Write(hf) || !_path.Write(hf) || !hf->WriteInt32(_valueKind))
    return false;
  for (Int32 value : _reserved)
    if (!hf->WriteInt32(value)) return false;
  return hf->WriteBool(_componentFlag) && hf->WriteChunkEnd();
}

Bool CTrack::ReadCurveChunk(HyperFile* hf, Int32 number) {
  CCurve* curve = GetCurve(number, true);
  if (!curve) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (!ReadCurveBody(hf, *curve)) return false;
  // Further curves are made on demand: one the file left without keys is dropped again.
  if (number >= TRACK_CURVE_FIRST && !curve->GetKeyList()->GetFirst()) CCurve::Free(FurtherCurve(number));
  return true;
}

Bool CTrack::ReadCurves(HyperFile* hf, Int32 level) {
  if (!ReadCurveChunk(hf, 0) || !ReadCurveChunk(hf, 2) || !ReadCurveChunk(hf, 3)) return false;
  if (level >= 1 && !ReadCurveChunk(hf, 4)) return false;
  if (level == 2) {
    for (Int32 i = 0; i < kDroppedCurves; ++i) {
      CCurve dropped;
      if (!ReadCurveBody(hf, dropped)) return false;
    }
  }
  if (level >= 3) {
    for (Int32 n : kFlaggedCurves) {
      Bool present = false;
      if (!hf->ReadBool(present)) return false;
      if (present && !ReadCurveChunk(hf, n)) return false;
    }
  }
  return hf->SkipToChunkEnd();
}

Bool CTrack::ReadSettings(HyperFile* hf, Int32 level) {
  if (!hf->ReadInt32(_beforeMode) || !hf->ReadInt32(_afterMode) || !_timeTrack.Read(hf) || !_path.Read(hf))
    return false;
  if (level >= 1 && !hf->ReadInt32(_valueKind)) return false;
  if (level >= 2) {
    for (Int32& value : _reserved)
      if (!hf->ReadInt32(value)) return false;
  }
  if (level >= 3 && !hf->ReadBool(_componentFlag)) return false;
  return hf->SkipToChunkEnd();
}

Bool CTrack::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  switch (id) {
    case CHUNK_TRACK_PLUGIN: {
      Int32 dropped = 0;
      String name;
      if (!hf->ReadInt32(_pluginTrackId) || !hf->ReadInt32(dropped) || !hf->ReadString(name)) return MarkBroken(hf);
      SetName(name);
      hf->SkipToChunkEnd();
      return true;
    }
    case CHUNK_TRACK_CURVES:
      if (!ReadCurves(hf, level)) MarkBroken(hf);
      return true;
    case CHUNK_TRACK_SETTINGS:
      if (!ReadSettings(hf, level)) MarkBroken(hf);
      return true;
    default: return false;
  }
}

}  // namespace scenedoc
