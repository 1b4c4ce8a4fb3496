// DocumentPref: the time settings of a document (frame rate, time range, the preview sub-range
// and a few flags). Every document embeds exactly one; it is no named node and never stands in
// a list. The document forwards its parameters 1001 to 1007 to the getters and setters here and
// hands it chunk 110015 when it reads a file.
#pragma once

#include "c4d_basetime.h"
#include "c4d_gelistnode.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  ID_DOCUMENTPREF_CHUNK = 110015,
  DOCUMENTPREF_CHUNK_LEVEL = 4,
  DOCUMENTPREF_FPS_MIN = 1,
  DOCUMENTPREF_FPS_MAX = 1000,
};

// Document parameters that map onto the preferences.
enum : Int32 {
  DOCUMENT_FPS = 1001,
  DOCUMENT_MINTIME = 1002,
  DOCUMENT_MAXTIME = 1003,
  DOCUMENT_SUBRANGE_START = 1004,
  DOCUMENT_SUBRANGE_END = 1005,
  DOCUMENT_REALSETTING = 1006,
  DOCUMENT_BOOLSETTING = 1007,
};

class DocumentPref : public GeListNode {
 public:
  DocumentPref();
  ~DocumentPref() override = default;

  // Chunk 110015 level 4 with its chunk end; false at the first failing value.
  Bool Write(HyperFile* hf) const override;
  // Only chunk 110015 (false for any other id). Values are taken as stored, apart from the
  // -600 s floor of the minimum time; values a level lacks keep what they were. The rest of the
  // chunk is skipped; true even when a value failed to read (the error stays in the file).
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;

  Int32 GetFps() const { return _fps; }
  // Clamped to 1 .. 1000.
  void SetFps(Int32 fps);
  Float64 GetRealSetting() const { return _realSetting; }
  void SetRealSetting(Float64 value) { _realSetting = value; }
  Bool GetBoolSetting() const { return _boolSetting; }
  void SetBoolSetting(Bool value) { _boolSetting = value; }

  BaseTime GetMinTime() const { return _minTime; }
  BaseTime GetMaxTime() const { return _maxTime; }
  BaseTime GetSubRangeStart() const { return _subRangeStart; }
  BaseTime GetSubRangeEnd() const { return _subRangeEnd; }
  // Not below -600 s and not above the maximum; the sub-range is pulled inside.
  void SetMinTime(const BaseTime& t);
  // Not below the minimum; the sub-range is pulled inside.
  void SetMaxTime(const BaseTime& t);
  // Inside the range and not after the sub-range end.
  void SetSubRangeStart(const BaseTime& t);
  // Inside the range and not before the sub-range start.
  void SetSubRangeEnd(const BaseTime& t);

  // The four further flags (index 0 .. 3; false and ignored outside).
  Bool GetFlag(Int32 index) const { return index >= 0 && index < 4 ? _flags[index] : false; }
  void SetFlag(Int32 index, Bool value) {
    if (index >= 0 && index < 4) _flags[index] = value;
  }

  // Takes over every setting of another document's preferences (no clamping: the source
  // already holds what its document had).
  void CopyFrom(const DocumentPref& other);

  // Document parameter access (ids 1001 to 1007); false for other ids.
  Bool GetDocumentParameter(Int32 id, GeData& out) const;
  Bool SetDocumentParameter(Int32 id, const GeData& value);

  static BaseTime GetLowestMinTime();

 private:
  void ClampSubRange();

  Float64 _realSetting = 1.0;
  Int32 _fps = 30;
  BaseTime _minTime;
  BaseTime _maxTime;
  BaseTime _subRangeStart;
  BaseTime _subRangeEnd;
  Bool _boolSetting = false;
  Bool _flags[4] = {true, true, true, true};
};

}  // namespace scenedoc
