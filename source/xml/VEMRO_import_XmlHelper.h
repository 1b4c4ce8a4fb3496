// Parameter value conversion: a record value becomes a GeData of the kind the mapping data gives
// (Int32, real, length, angle, vector, file name, enum name, shader list).
#pragma once

#include "VEMRO_import_XmlMap.h"
#include "VEMRO_import_XmlRecord.h"
#include "c4d_filename.h"

namespace scenedoc {

// The context through which values are read: the database, the length factor and the folder
// texture file names are resolved against.
class ValueReader {
 public:
  ValueReader(const MappingDatabase* database, Float64 lengthScale, const Filename& textureFolder);

  // 1 when out was set; 0 with a warning otherwise (out may still hold an empty text).
  Int32 GetXmlValue(Int32 code, const MaterialParamRecord& record, GeData& out) const;
  // Plain kinds 1 to 13 only; out untouched on 0.
  Int32 GetValueByType(Int32 code, const MaterialParamRecord& record, GeData& out) const;
  // The Int32 of the named enum value, -1 when not found.
  Int32 GetEnumValue(const XmlVersion& version, Int32 enumId, const GeData& value) const;

  const MappingDatabase* GetDatabase() const { return _database; }
  Float64 GetLengthScale() const { return _lengthScale; }
  const Filename& GetTextureFolder() const { return _textureFolder; }

 private:
  const MappingDatabase* _database;
  Float64 _lengthScale;
  Filename _textureFolder;
};

// The file's own name of a texture path: the text after its last folder part, without trailing
// blanks as a folder joined with it holds it; empty when that is only dots and spaces or holds a
// control character. Texture files are written and named under this name alone.
String PlainTextureName(const String& text);

// A type-13 parameter named exactly "FILE".
Bool IsFileParam(const String& name, const MappingParam& param);

inline Vector MakeVector(Float64 x, Float64 y, Float64 z) { return Vector(x, y, z); }

}  // namespace scenedoc
