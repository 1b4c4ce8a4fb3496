// Parameter lists of the material descriptions and of lights.
#include <cstdlib>
#include <vector>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderInput.h"
#include "VEMRO_import_c4d_LoaderText.h"

using namespace scenedoc;

namespace {
// The fewest bytes a parameter (name count and kind) and an array element take.
constexpr Int64 kMinParamBytes = 8;
constexpr Int64 kMinItemBytes = 4;
}  // namespace

// Returns the input's error code, 0 on success. An empty list leaves dst untouched.
Int32 cLoader::ReadParamList(MaterialRecord* dst) {
  Int32 n = 0;
  if (!ReadInt(&n)) return ReadFailed();
  if (n == 0) return _input->Error();
  if (!CheckCount(n, kMinParamBytes)) return ReadFailed();
  // Zeroed, so a parameter whose name does not split keeps empty split fields.
  auto* params = static_cast<MaterialParamRecord*>(std::calloc(static_cast<size_t>(n),
                                                               sizeof(MaterialParamRecord)));
  if (!params) return OutOfMemory();
  // Attached before the loop, so what has been read stays reachable through dst when a later
  // parameter fails. paramCount is then already the full n, and the unread records are still zero.
  dst->params = params;
  dst->paramCount = n;
  const Int32 encoding = _header.utf8 ? STRING_ENCODING_UTF8 : STRING_ENCODING_CODEPAGE;
  for (Int32 i = 0; i < n; ++i) {
    MaterialParamRecord& p = params[i];
    char name[256];
    if (!ReadFixedString(name)) return ReadFailed();
    CopyTextField(p.name, sizeof p.name, name, sizeof name);
    String text;
    text.SetCString(name, -1, encoding);
    // A name that does not split is no error: the record keeps its raw name and value and is
    // merely left out of validParamCount.
    if (SplitParamName(text, &p)) ++dst->validParamCount;
    if (!ReadInt(&p.kind)) return ReadFailed();
    // This kind has no data after it, so the next bytes belong to the next parameter.
    if (p.kind == PARAM_KIND_NONE) continue;
    if (p.kind == PARAM_KIND_NUMBER) {
      if (!ReadReal(&p.value)) return ReadFailed();
      continue;
    }
    if (p.kind == PARAM_KIND_TEXT) {
      if (!ReadFixedString(p.text)) return ReadFailed();
      continue;
    }
    // Any kind not handled above is taken as an array with rows and columns.
    if (!ReadInt(&p.rows) || !ReadInt(&p.columns)) return ReadFailed();
    const Int64 count = ParamItemCount(p.rows, p.columns);
    if (!CheckCount(count, kMinItemBytes)) return ReadFailed();
    if (count == 0) continue;
    p.items = static_cast<MaterialParamItem*>(std::calloc(static_cast<size_t>(count),
                                                          sizeof(MaterialParamItem)));
    if (!p.items) return OutOfMemory();
    for (Int64 k = 0; k < count; ++k) {
      // Only PARAM_KIND_TEXTS holds strings; the items of every other array kind are read as
      // numbers.
      const Bool ok = p.kind == PARAM_KIND_TEXTS ? ReadFixedString(p.items[k].text)
                                                 : ReadReal(&p.items[k].number);
      if (!ok) return ReadFailed();
    }
  }
  return _input->Error();
}

// Accepts three or four pieces joined by underscores. "C4D_mat_color_2" gives group MAT, parameter
// COLOR, idName C4D_MAT_COLOR and number 2. On false dst is not written to.
Bool cLoader::SplitParamName(const String& name, MaterialParamRecord* dst) const {
  std::vector<String> parts;
  Int32 start = 0;
  Int32 hit = -1;
  // Empty pieces count; at most five are needed to tell a bad name.
  while (parts.size() < 5 && name.FindFirstChar('_', &hit, start)) {
    parts.push_back(name.SubStr(start, hit - start));
    start = hit + 1;
  }
  // Adds the tail after the last underscore. With five pieces found the name is bad already, so
  // the tail no longer matters.
  if (parts.size() < 5) parts.push_back(name.SubStr(start, name.GetLength() - start));
  // The prefix is compared as written, before the upper-casing below.
  if (parts.size() < 3 || parts.size() > 4 || parts[0] != String("C4D")) return false;
  const String part = parts[0].ToUpper();
  const String group = parts[1].ToUpper();
  const String parameter = parts[2].ToUpper();
  StringToField(part, dst->part, sizeof dst->part);
  StringToField(group, dst->group, sizeof dst->group);
  StringToField(parameter, dst->parameter, sizeof dst->parameter);
  StringToField(part + String("_") + group + String("_") + parameter, dst->idName,
                sizeof dst->idName);
  // The number stays out of idName, so numbered variants share one idName; a name of three pieces
  // gets 0.
  dst->number = parts.size() == 4 ? parts[3].ToInt32() : 0;
  dst->valid = 1;
  return true;
}
