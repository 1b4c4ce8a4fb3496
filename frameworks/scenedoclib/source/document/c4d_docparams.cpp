// Document parameters: the ids the document answers itself; all others go to the named node.
#include <algorithm>
#include <cstring>

#include "c4d_basedocument.h"
#include "c4d_datetime.h"

namespace scenedoc {

namespace {

// Creator or saver as shown: the text, then the writer id when there is one.
String WriterDisplay(const BaseContainer& bc, Int32 textId, Int32 idId) {
  String text = bc.GetString(textId);
  const Int32 id = bc.GetInt32(idId);
  // Id 0 stands for no writer id. With the text "Studio" and id 7 the result is "Studio (#7)";
  // with an empty text it is "#7".
  if (id == 0) return text;
  if (text.GetLength() > 0) return text + String(" (#") + String::FromInt32(id) + String(")");
  return String("#") + String::FromInt32(id);
}

// A stored day number as local date text; empty when absent or not convertible.
String DayNumberText(const BaseContainer& bc, Int32 id) {
  const Int64 bits = bc.GetInt64(id);
  // All-zero bits are also how the day number 0.0 is stored, so that day reads as absent too.
  if (bits == 0) return String();
  Float64 day = 0.0;
  // The container entry holds the raw bits of a Float64, not a whole number of days. They are
  // copied bit for bit, since a numeric cast would turn them into a meaningless huge day.
  std::memcpy(&day, &bits, sizeof(day));
  DateTimeData utc;
  utc.FromJulianDay(day);
  DateTimeData local;
  if (!utc.UtcToLocal(local)) return String();
  String text;
  FormatDateTime(text, "%Y/%m/%d %H:%M:%S", local);
  return text;
}

}  // namespace

// The flags behind ids 1014 to 1017 depend on _modeId: modes A, B and C have a group each, and
// every other value shares the fourth. The pointer is never null, and callers index it with 0 to
// 3.
Bool* BaseDocument::GetFlagGroup() {
  switch (_modeId) {
    case DOCUMENT_MODE_A: return _flagGroups[0];
    case DOCUMENT_MODE_B: return _flagGroups[1];
    case DOCUMENT_MODE_C: return _flagGroups[2];
    default: return _flagGroups[3];
  }
}

const Bool* BaseDocument::GetFlagGroup() const {
  // The cast is harmless because the other overload only reads _modeId and hands out an address,
  // which becomes const again here.
  return const_cast<BaseDocument*>(this)->GetFlagGroup();
}

Float BaseDocument::GetRangePreset(Float& lower, Float& upper, const GeData* mode) const {
  const BaseContainer& bc = GetDataContainer();
  // A given mode replaces the stored preset, which lets SetParameter resolve an incoming value
  // with the same table.
  const Int32 preset = mode ? mode->GetInt32() : bc.GetInt32(DOCUMENT_RANGE_PRESET);
  // In each fixed preset the upper bound is 100000 times the lower, for example 0.1 and 10000.
  switch (preset) {
    case 0: lower = 0.1; upper = 10000.0; break;
    case 1: lower = 1.0; upper = 100000.0; break;
    case 2: lower = 10.0; upper = 1000000.0; break;
    case 3: lower = 0.01; upper = 1000.0; break;
    case 4: lower = 100.0; upper = 10000000.0; break;
    // Any other preset value keeps the bounds stored in the container.
    default:
      lower = bc.GetFloat(DOCUMENT_RANGE_LOWER);
      upper = bc.GetFloat(DOCUMENT_RANGE_UPPER);
      break;
  }
  // The lower bound is raised first so that the comparison below sees its final value. Stored
  // bounds of 0 and 0 come out as 0.0001 and 1.0001.
  lower = std::max(lower, 0.0001);
  if (lower >= upper) upper = lower + 1.0;
  return lower;
}

Bool BaseDocument::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  const Int32 id = path.GetLevel(0).id;
  const BaseContainer& bc = GetDataContainer();
  // The preferences answer ids 1001 to 1007 and return false for the rest, so the switch sees only
  // the ids they do not know.
  if (_prefs.GetDocumentParameter(id, out)) return true;
  switch (id) {
    case DOCUMENT_TIME: out = GeData(_time); return true;
    case 1008: case 1009: case 1010: case 1011:
      out = GeData(Int32(_prefs.GetFlag(id - 1008) ? 1 : 0));
      return true;
    case DOCUMENT_FOLDER: out = GeData(_folder); return true;
    case DOCUMENT_FILENAME: out = GeData(_fileName); return true;
    case 1014: case 1015: case 1016: case 1017:
      out = GeData(Int32(GetFlagGroup()[id - 1014] ? 1 : 0));
      return true;
    case DOCUMENT_VALUE1019: out = GeData(_value1019); return true;
    case DOCUMENT_MODE: out = GeData(_modeId); return true;
    case DOCUMENT_INVERTED_FLAG:
      // The flag is shown as the opposite of the stored value: true reads as 0, false as 1.
      // SetParameter inverts again, so a value of 0 or 1 reads back as it was set.
      out = GeData(Int32(bc.GetBool(DOCUMENT_INVERTED_SOURCE) ? 0 : 1));
      return true;
    case DOCUMENT_CREATOR_DISPLAY:
      out = GeData(WriterDisplay(bc, DOCUMENT_CREATOR, DOCUMENT_CREATOR_ID));
      return true;
    case DOCUMENT_SAVER_DISPLAY:
      out = GeData(WriterDisplay(bc, DOCUMENT_SAVER, DOCUMENT_SAVER_ID));
      return true;
    case DOCUMENT_FILE_FORMAT: out = GeData(String("CINEMA 4D (*.c4d)")); return true;
    case DOCUMENT_FILE_VERSION_TEXT:
      // The version is kept in thousandths: 20004 becomes 20.004. Version 0 gives an empty text.
      out = GeData(_fileVersion == 0 ? String()
                                     : String::FromFloat(Float(_fileVersion) / 1000.0, -1, 3));
      return true;
    case DOCUMENT_CREATION_TIME_TEXT:
      out = GeData(DayNumberText(bc, DOCUMENT_CREATION_TIME));
      return true;
    case DOCUMENT_SAVE_TIME_TEXT:
      out = GeData(DayNumberText(bc, DOCUMENT_SAVE_TIME));
      return true;
    case DOCUMENT_COLOR: {
      const Int32 mode = bc.GetInt32(DOCUMENT_COLOR_MODE);
      // Only colour modes 0 and 1 have a fixed colour here; other modes leave the switch and are
      // answered by the base class.
      if (mode != 0 && mode != 1) break;
      const Vector colour = mode == 0 ? Vector(0.8, 0.8, 0.8) : Vector(0.35, 0.38, 0.41);
      // The second path level picks the part: 0 is the whole vector, 1000, 1001 and 1002 are x, y
      // and z.
      const Int32 component = path.GetLevel(1).id;
      if (component == 0) {
        out = GeData(colour);
      } else if (component == 1000) {
        out = GeData(colour.x);
      } else if (component == 1001) {
        out = GeData(colour.y);
      } else if (component == 1002) {
        out = GeData(colour.z);
      }
      return true;
    }
    default: break;
  }
  return BaseList2D::GetParameter(path, out, flags);
}

Bool BaseDocument::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  const Int32 id = path.GetLevel(0).id;
  // The setters behind this clamp, and true only means that the id was known: a minimum time of
  // -700 s is accepted and stored as -600 s.
  if (_prefs.SetDocumentParameter(id, value)) return true;
  switch (id) {
    case DOCUMENT_TIME: _time = value.GetTime(); return true;
    case 1008: case 1009: case 1010: case 1011:
      _prefs.SetFlag(id - 1008, value.GetBool());
      return true;
    case DOCUMENT_FOLDER: _folder = value.GetFilename(); return true;
    case DOCUMENT_FILENAME: _fileName = value.GetFilename(); return true;
    case 1014: case 1015: case 1016: case 1017:
      // The write lands in the group of the current mode, so when mode and flags both change, the
      // mode has to be set first.
      GetFlagGroup()[id - 1014] = value.GetBool();
      return true;
    case DOCUMENT_VALUE1019: _value1019 = value.GetInt32(); return true;
    case DOCUMENT_MODE: _modeId = value.GetInt32(); return true;
    case DOCUMENT_INVERTED_FLAG:
      GetDataContainer().SetBool(DOCUMENT_INVERTED_SOURCE, value.GetInt32() == 0);
      return true;
    case DOCUMENT_RANGE_PRESET: {
      Float lower = 0.0;
      Float upper = 0.0;
      // Preset 2 stores the bounds 10 and 1000000. A value outside the table reads the stored
      // bounds, puts them in order and writes them back.
      GetRangePreset(lower, upper, &value);
      GetDataContainer().SetFloat(DOCUMENT_RANGE_LOWER, lower);
      GetDataContainer().SetFloat(DOCUMENT_RANGE_UPPER, upper);
      return true;
    }
    default: break;
  }
  return BaseList2D::SetParameter(path, value, flags);
}

}  // namespace scenedoc
