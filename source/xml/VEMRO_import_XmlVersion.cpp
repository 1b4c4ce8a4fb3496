/*
 * Makes a version from a key such as "1_9" or from two numbers. A key that does not split into
 * exactly two integers is logged and kept as text, with both numbers at 0.
 */
#include "VEMRO_import_XmlVersion.h"

#include "VEMRO_import_XmlLog.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

XmlVersion::XmlVersion(const String& versionKey) : key(versionKey) {
  const tolvek_Vector<Int32> parts = SplitStringToInts(versionKey, String("_"));
  if (parts.GetCount() == 2) {
    main = parts[0];
    sub = parts[1];
    return;
  }
  ConverterLog("Error: Cannot Convert to XmlVersion: %s\n", LogText(versionKey).c_str());
}

XmlVersion::XmlVersion(Int32 mainNumber, Int32 subNumber)
    : main(mainNumber), sub(subNumber), key(String::FromInt32(mainNumber) + String("_") + String::FromInt32(subNumber)) {}

}  // namespace scenedoc
