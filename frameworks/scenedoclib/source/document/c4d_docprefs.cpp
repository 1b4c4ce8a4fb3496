// Document time settings: clamping setters and the file chunk.
#include "c4d_docprefs.h"

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {
const Float kDefaultMaxSeconds = 3.0;
// This floor is applied both by SetMinTime and when a chunk is read.
const Float kLowestMinSeconds = -600.0;
}  // namespace

BaseTime DocumentPref::GetLowestMinTime() { return BaseTime::FromSeconds(kLowestMinSeconds); }

// Both ends get the same value and both starts are default times, so the sub-range begins as the
// whole range.
DocumentPref::DocumentPref()
    : _maxTime(BaseTime::FromSeconds(kDefaultMaxSeconds)),
      _subRangeEnd(BaseTime::FromSeconds(kDefaultMaxSeconds)) {}

void DocumentPref::CopyFrom(const DocumentPref& other) {
  if (&other == this) return;
  // The settings are copied one by one and the GeListNode base is left alone, so a new field must
  // be added here or copies will lose it.
  _realSetting = other._realSetting;
  _fps = other._fps;
  _minTime = other._minTime;
  _maxTime = other._maxTime;
  _subRangeStart = other._subRangeStart;
  _subRangeEnd = other._subRangeEnd;
  _boolSetting = other._boolSetting;
  for (Int32 i = 0; i < 4; ++i) _flags[i] = other._flags[i];
}

void DocumentPref::SetFps(Int32 fps) {
  if (fps < DOCUMENTPREF_FPS_MIN) fps = DOCUMENTPREF_FPS_MIN;
  if (fps > DOCUMENTPREF_FPS_MAX) fps = DOCUMENTPREF_FPS_MAX;
  _fps = fps;
}

// Needs _minTime <= _maxTime, which both callers settle first. Both ends are clamped to the same
// bounds, so their order survives: with a range of 0 to 3 s and a sub-range of 1 to 2 s, a new
// minimum of 2.5 s moves both ends to 2.5 s.
void DocumentPref::ClampSubRange() {
  if (_subRangeStart < _minTime) _subRangeStart = _minTime;
  if (_subRangeStart > _maxTime) _subRangeStart = _maxTime;
  if (_subRangeEnd < _minTime) _subRangeEnd = _minTime;
  if (_subRangeEnd > _maxTime) _subRangeEnd = _maxTime;
}

void DocumentPref::SetMinTime(const BaseTime& t) {
  _minTime = t;
  const BaseTime lowest = GetLowestMinTime();
  if (_minTime < lowest) _minTime = lowest;
  // The maximum is never pushed up. To move a range of 0 to 3 s to 5 to 8 s, set the maximum
  // first; otherwise the new minimum stops at 3 s.
  if (_minTime > _maxTime) _minTime = _maxTime;
  ClampSubRange();
}

void DocumentPref::SetMaxTime(const BaseTime& t) {
  _maxTime = t;
  // Likewise the minimum stays put, so a range that moves to earlier times needs its minimum set
  // first.
  if (_maxTime < _minTime) _maxTime = _minTime;
  ClampSubRange();
}

void DocumentPref::SetSubRangeStart(const BaseTime& t) {
  _subRangeStart = t;
  if (_subRangeStart < _minTime) _subRangeStart = _minTime;
  if (_subRangeStart > _maxTime) _subRangeStart = _maxTime;
  // The end already lies inside the range, so this last step cannot push the start out of it. A
  // start asked for behind the end stops at the end, so moving the sub-range later means setting
  // the end first.
  if (_subRangeStart > _subRangeEnd) _subRangeStart = _subRangeEnd;
}

void DocumentPref::SetSubRangeEnd(const BaseTime& t) {
  _subRangeEnd = t;
  if (_subRangeEnd < _minTime) _subRangeEnd = _minTime;
  if (_subRangeEnd > _maxTime) _subRangeEnd = _maxTime;
  if (_subRangeEnd < _subRangeStart) _subRangeEnd = _subRangeStart;
}

Bool DocumentPref::GetDocumentParameter(Int32 id, GeData& out) const {
  switch (id) {
    case DOCUMENT_FPS:
      out = GeData(_fps);
      return true;
    case DOCUMENT_MINTIME:
      out = GeData(_minTime);
      return true;
    case DOCUMENT_MAXTIME:
      out = GeData(_maxTime);
      return true;
    case DOCUMENT_SUBRANGE_START:
      out = GeData(_subRangeStart);
      return true;
    case DOCUMENT_SUBRANGE_END:
      out = GeData(_subRangeEnd);
      return true;
    case DOCUMENT_REALSETTING:
      out = GeData(_realSetting);
      return true;
    case DOCUMENT_BOOLSETTING:
      // The flag is answered as an integer 0 or 1.
      out = GeData(Int32(_boolSetting ? 1 : 0));
      return true;
    default:
      return false;
  }
}

// True means that the id belongs here, even when the setter clamped the value;
// BaseDocument::SetParameter then stops looking further.
Bool DocumentPref::SetDocumentParameter(Int32 id, const GeData& value) {
  switch (id) {
    case DOCUMENT_FPS:
      SetFps(value.GetInt32());
      return true;
    case DOCUMENT_MINTIME:
      SetMinTime(value.GetTime());
      return true;
    case DOCUMENT_MAXTIME:
      SetMaxTime(value.GetTime());
      return true;
    case DOCUMENT_SUBRANGE_START:
      SetSubRangeStart(value.GetTime());
      return true;
    case DOCUMENT_SUBRANGE_END:
      SetSubRangeEnd(value.GetTime());
      return true;
    case DOCUMENT_REALSETTING:
      SetRealSetting(value.GetFloat());
      return true;
    case DOCUMENT_BOOLSETTING:
      SetBoolSetting(value.GetBool());
      return true;
    default:
      return false;
  }
}

Bool DocumentPref::Write(HyperFile* hf) const {
  if (!hf) return false;
  // The order of the values is the file layout and must stay in step with Read, which drops the
  // leading 0 and the two trailing false values. The && chain stops at the first write that fails.
  return hf->WriteChunkStart(ID_DOCUMENTPREF_CHUNK, DOCUMENTPREF_CHUNK_LEVEL) &&
         hf->WriteInt32(0) && hf->WriteInt32(_fps) && hf->WriteTime(_minTime) &&
         hf->WriteTime(_maxTime) && hf->WriteTime(_subRangeStart) && hf->WriteTime(_subRangeEnd) &&
         hf->WriteBool(_flags[0]) && hf->WriteBool(_flags[1]) && hf->WriteBool(_flags[2]) &&
         hf->WriteBool(_flags[3]) && hf->WriteReal(_realSetting) && hf->WriteBool(_boolSetting) &&
         hf->WriteBool(false) && hf->WriteBool(false) && hf->WriteChunkEnd();
}

Bool DocumentPref::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf || id != ID_DOCUMENTPREF_CHUNK) return false;
  // Each level adds values at the end of the chunk: a level 1 chunk brings _realSetting but leaves
  // _boolSetting as it was.
  if (level >= 0) {
    Int32 ignored = 0;
    hf->ReadInt32(ignored);
    hf->ReadInt32(_fps);
    hf->ReadTime(_minTime);
    const BaseTime lowest = GetLowestMinTime();
    if (_minTime < lowest) _minTime = lowest;
    hf->ReadTime(_maxTime);
    hf->ReadTime(_subRangeStart);
    hf->ReadTime(_subRangeEnd);
    for (Bool& flag : _flags) hf->ReadBool(flag);
  }
  if (level >= 1) hf->ReadReal(_realSetting);
  if (level >= 2) hf->ReadBool(_boolSetting);
  Bool ignoredFlag = false;
  if (level >= 3) hf->ReadBool(ignoredFlag);
  if (level >= 4) hf->ReadBool(ignoredFlag);
  // Moves past whatever was not read, such as values of a level above 4, so that the next chunk
  // starts at the right place.
  hf->SkipToChunkEnd();
  return true;
}

}  // namespace scenedoc
