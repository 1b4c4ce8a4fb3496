#include "VEMRO_import_XmlHelper.h"

#include <string>

#include "VEMRO_import_XmlLog.h"
#include "c4d_geommath.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

namespace {

constexpr Float64 kPi = 3.141592653589793;

Bool IsNumber(const MaterialParamRecord& record) { return record.kind == PARAM_KIND_NUMBER; }
Bool IsText(const MaterialParamRecord& record) { return record.kind == PARAM_KIND_TEXT; }
// A vector needs three elements; shorter arrays are refused rather than read past their end.
Bool IsVector(const MaterialParamRecord& record) {
  return record.kind == PARAM_KIND_NUMBERS && (record.rows == 3 || record.columns == 0) &&
         RecordItemCount(record) >= 3;
}

Vector Elements(const MaterialParamRecord& record, Float64 factor, Float64 divisor) {
  return Vector(record.items[0].number * factor / divisor, record.items[1].number * factor / divisor,
                record.items[2].number * factor / divisor);
}

std::string RecordIdName(const MaterialParamRecord& record) {
  return std::string(record.idName, static_cast<size_t>(FieldLength(record.idName)));
}

}  // namespace

// Records come from either system, so both separators and a drive colon end the folder part on
// every platform; a name of only dots and spaces ("..", or ".. " that the join trims to it) would
// point out of the texture folder, and a control character is no part of a file name everywhere.
// The name is the one a folder joined with it holds (the join drops trailing blanks): the file
// written and the file a material names are one.
String PlainTextureName(const String& text) {
  Int32 start = 0;
  for (Int32 i = text.GetLength() - 1; i >= 0; --i) {
    const UInt16 c = text.ConstCharRefAt(i).GetChar();
    if (c == '/' || c == '\\' || c == ':') {
      start = i + 1;
      break;
    }
  }
  const String name = Filename(text.SubStr(start, text.GetLength() - start)).GetFileString();
  Bool dotsOnly = true;
  for (Int32 i = 0; i < name.GetLength(); ++i) {
    const UInt16 c = name.ConstCharRefAt(i).GetChar();
    if (c < 0x20 || c == 0x7f) return String();
    if (c != '.' && c != ' ') dotsOnly = false;
  }
  return dotsOnly ? String() : name;
}

ValueReader::ValueReader(const MappingDatabase* database, Float64 lengthScale, const Filename& textureFolder)
    : _database(database), _lengthScale(lengthScale), _textureFolder(textureFolder) {}

Int32 ValueReader::GetXmlValue(Int32 code, const MaterialParamRecord& record, GeData& out) const {
  Int32 result = 0;
  if (code >= MAPTYPE_ENUM_FIRST && code <= MAPTYPE_ENUM_LAST) {
    if (IsText(record)) {
      out = GeData(FieldString(record.text, STRING_ENCODING_UTF8));
      result = 1;
    }
  } else if (code > 1000) {
    if (IsText(record)) {
      const String text = FieldString(record.text, STRING_ENCODING_UTF8);
      out = GeData(text);
      result = text.Content() ? 1 : 0;
    }
  } else {
    result = GetValueByType(code, record, out);
  }
  if (!result) ConverterLog("Warning: Not found GetXmlValue: '%s'\n", RecordIdName(record).c_str());
  return result;
}

Int32 ValueReader::GetValueByType(Int32 code, const MaterialParamRecord& record, GeData& out) const {
  switch (code) {
    case MAPTYPE_SWITCH:
    case MAPTYPE_INTEGER:
      if (!IsNumber(record)) return 0;
      out = GeData(TruncateToInt32(record.value));
      return 1;
    case MAPTYPE_REAL:
    case MAPTYPE_REAL2:
    case MAPTYPE_REAL3:
      if (!IsNumber(record)) return 0;
      out = GeData(record.value);
      return 1;
    case MAPTYPE_LENGTH:
      if (!IsNumber(record)) return 0;
      out = GeData(record.value * _lengthScale);
      return 1;
    case MAPTYPE_ANGLE:
      if (!IsNumber(record)) return 0;
      out = GeData(record.value * kPi / 180.0);
      return 1;
    case MAPTYPE_VECTOR:
    case MAPTYPE_VECTOR2:
    case MAPTYPE_COLOR:
      if (!IsVector(record)) return 0;
      out = GeData(Elements(record, 1.0, 1.0));
      return 1;
    case MAPTYPE_ANGLE_VECTOR:
      if (!IsVector(record)) return 0;
      out = GeData(Elements(record, kPi, 180.0));
      return 1;
    case MAPTYPE_LENGTH_VECTOR:
      if (!IsVector(record)) return 0;
      out = GeData(Vector(_lengthScale * record.items[0].number, _lengthScale * record.items[1].number,
                          _lengthScale * record.items[2].number));
      return 1;
    case MAPTYPE_FILENAME: {
      if (!IsText(record)) return 0;
      const String idName = FieldString(record.idName, STRING_ENCODING_CODEPAGE);
      const String text = FieldString(record.text, STRING_ENCODING_UTF8);
      if (idName == String("C4D_SHIMAGE_FILE") || idName == String("C4D_PHO_FILE")) {
        // Only the file's own name counts: textures live in the texture folder.
        out = GeData(Filename(_textureFolder, Filename(PlainTextureName(text))));
      } else {
        ConverterLog("Warning: String value set: '%s' '%s'\n", RecordIdName(record).c_str(), LogText(text).c_str());
        out = GeData(text);
      }
      return 1;
    }
    default: return 0;
  }
}

Int32 ValueReader::GetEnumValue(const XmlVersion& version, Int32 enumId, const GeData& value) const {
  if (value.GetType() != GeDataType::String) {
    ConverterLog("Warning: Enum value is not string:\n");
    return -1;
  }
  const String& name = value.GetString();
  if (!name.Content()) {
    ConverterLog("Warning: Enum value is empty:\n");
    return -1;
  }
  const EnumValue* entry = _database ? _database->FindEnumValue(version.key, enumId, name) : nullptr;
  return entry ? entry->value : -1;
}

Bool IsFileParam(const String& name, const MappingParam& param) {
  return param.type == MAPTYPE_FILENAME && name == String("FILE");
}

}  // namespace scenedoc
