// The material-file export over records decoded from the fuzz input: names, groups, parameters,
// shader numbers, value kinds, array shapes, item texts and reals, and text fields that fill their
// whole size without a terminating zero.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_RecordsMaterial.h"
#include "VEMRO_scenedoc_Exports.h"

namespace {

const char* const kGroups[] = {"VER",        "CHCOL",       "CHTRA",    "CHRFL",     "CHGRA",       "CHLUM",
                               "CHBUM",      "ShNoise",     "ShLayer",  "ShFolder",  "ShVariation", "ColVar",
                               "VSH",        "VAS",         "GradientRGB", "GradientRGBA", "GKRGB", "SplineStruct",
                               "SplineKnot", "RLS",         "RefLayer", "RefLayerT", "ImgAlpha",    "EfColorize",
                               "EfClamp",    "ShImage",     "RLColor",  "SimpleShader", "GradCurves", "BrTexDet"};
const char* const kParams[] = {"MAIN",     "SUB",      "STATE",     "TEXTURE", "COLOR",     "BRIGHTNESS", "MIXMODE",
                               "SHADERS",  "KNOTS",    "ALPHA",     "CV",      "VSH",       "VAS",        "TXT",
                               "ACT",      "PRO",      "REFLAYER",  "REFLAYERT", "AMOUNT",  "IMGALPHA",   "BLENDMODE",
                               "GRADIENT", "FILE",     "RLS",       "TRAREFPRE", "POSX",    "INTERPOL",   "SEED",
                               "RLCO",     "INVIMAGE", "POSITION",  "HORSIZE"};
// Used for both parameter texts and item texts. Besides plain numbers and names it holds lists
// with empty parts, such as "1," and ",", and an empty text.
const char* const kTexts[] = {"1", "2", "3", "4", "1,2", "2,1,3", "3,3", "", "Multiply", "Beer", "Normal",
                              "maps/a.jpg", "GrassGRRGB", "1,", ",", "Linear Knot"};

// A cursor over the fuzz input. Reading past the end yields zeros instead of failing, so an input
// of any length decodes to complete records; an empty one gives a single record without
// parameters.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  std::uint8_t Byte() { return _pos < _size ? _data[_pos++] : 0; }
  // Takes any eight bytes as they are, so NaN, infinities and tiny values can reach the export.
  double Real() {
    double value = 0;
    unsigned char bytes[8] = {};
    for (unsigned char& b : bytes) b = Byte();
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  // Either a known name or raw bytes that may fill the whole field.
  template <size_t N>
  void Field(char (&field)[N], const char* const* table, size_t count) {
    std::memset(field, 0, N);
    const std::uint8_t choice = Byte();
    // Of the 256 choices, 240 pick a table entry by remainder: 0x14 is 20, which in a table of 16
    // gives entry 4. The copy stops at N - 1 characters, so the zero from memset ends the text.
    if (choice < 0xF0) {
      const char* text = table[choice % count];
      std::memcpy(field, text, std::min(std::strlen(text), N - 1));
      return;
    }
    // 0xFF fills all N characters and leaves no terminating zero; 0xF0 to 0xFE give at most N - 1.
    // Setting the low bit below keeps each byte nonzero, so the text cannot end early.
    const size_t length = (choice == 0xFF) ? N : Byte() % N;
    for (size_t i = 0; i < length; ++i) field[i] = static_cast<char>(Byte() | 1);
  }

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _pos = 0;
};

// The precisions cap how many characters are taken from each part, since group and parameter may
// lack a terminating zero. "C4D", "VER" and "MAIN" give "C4D_VER_MAIN".
template <size_t N>
void Compose(char (&field)[N], const char* a, const char* b, const char* c) {
  std::snprintf(field, N, "%.*s_%.*s_%.*s", 8, a, 20, b, 20, c);
}

}  // namespace

// The order of the reads from in is the input format: adding, removing or moving one changes what
// existing inputs decode to.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const int recordCount = 1 + in.Byte() % 4;
  std::vector<MaterialRecord> records(static_cast<size_t>(recordCount));
  // Records and parameters hold raw pointers into these vectors, so both deques must live until
  // the export returns. Growing a deque at its end does not move the vectors already in it.
  std::deque<std::vector<MaterialParamRecord>> params;
  std::deque<std::vector<MaterialParamItem>> items;
  for (MaterialRecord& record : records) {
    std::memset(&record, 0, sizeof record);
    const std::uint8_t nameLength = in.Byte();
    for (size_t i = 0; i < nameLength; ++i) record.name[i] = static_cast<char>(in.Byte() | 1);
    std::vector<MaterialParamRecord>& list = params.emplace_back(in.Byte() % 32);
    for (MaterialParamRecord& p : list) {
      std::memset(&p, 0, sizeof p);
      in.Field(p.group, kGroups, sizeof kGroups / sizeof *kGroups);
      in.Field(p.parameter, kParams, sizeof kParams / sizeof *kParams);
      // The top three bits act independently: 0xA0 gives an idName without a terminating zero and
      // an invalid parameter, but still reads a number.
      const std::uint8_t flags = in.Byte();
      std::memcpy(p.part, "C4D", 4);
      if (flags & 0x80) {
        std::memset(p.idName, 'X', sizeof p.idName);  // no terminating zero
      } else {
        Compose(p.idName, "C4D", p.group, p.parameter);
      }
      p.number = (flags & 0x40) ? 0 : in.Byte() % 8;
      p.valid = (flags & 0x20) ? 0 : 1;
      p.kind = in.Byte() % 5;
      p.value = in.Real();
      // The signed cast lets negative shapes through: byte 0xFF becomes -1.
      p.rows = static_cast<std::int8_t>(in.Byte());
      p.columns = static_cast<std::int8_t>(in.Byte());
      in.Field(p.text, kTexts, sizeof kTexts / sizeof *kTexts);
      if (p.kind >= 3) {
        // The array holds exactly what rows and columns say, as the reader allocates it; shapes
        // with fewer than three elements are the interesting ones.
        long long count = p.columns > 0 ? static_cast<long long>(p.rows) * p.columns : p.rows;
        if (count < 0) count = 0;
        // The shape is rewritten along with the count so that both still agree: 10 rows of 10
        // columns would need 100 items and become 64 rows with 0 columns.
        if (count > 64) count = 64, p.rows = 64, p.columns = 0;
        std::vector<MaterialParamItem>& array = items.emplace_back(static_cast<size_t>(count));
        for (MaterialParamItem& item : array) {
          std::memset(&item, 0, sizeof item);
          in.Field(item.text, kTexts, sizeof kTexts / sizeof *kTexts);
          item.number = in.Real();
        }
        p.items = array.empty() ? nullptr : array.data();
      }
    }
    record.paramCount = static_cast<int>(list.size());
    record.params = list.empty() ? nullptr : list.data();
    // An odd byte reports all parameters as valid and an even one none, whatever the valid fields
    // of the single parameters say.
    record.validParamCount = in.Byte() % 2 ? record.paramCount : 0;
  }
  // The process id keeps fuzzers running side by side from writing to the same file; the path is
  // built once and reused for each input.
  static const std::string path = "/tmp/vemro_fuzz_materialfile_" + std::to_string(getpid()) + ".c4d";
  const double scales[] = {1.0, 0.01, -1.0, 1e-7, 2.54};
  CreateScenedocMaterialFile(path.c_str(), "tex", records.data(), recordCount, scales[in.Byte() % 5], 1.0, 3);
  std::remove(path.c_str());
  return 0;
}
