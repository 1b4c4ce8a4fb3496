// Container defaults of a new standard material. Their order is the order in which a material
// saves its container, so it is kept exactly.
#include "c4d_basecontainer.h"
#include "c4d_material.h"

namespace scenedoc {

// Called from the constructor before the reflectance defaults. New entries belong where the saved
// order wants them, so neither sort the calls by id nor merge them by type.
void Material::InitContainerDefaults() {
  BaseContainer& c = GetDataContainer();
  const Vector one(1.0, 1.0, 1.0);

  // Id 8001 comes after 8009 on purpose of the order; a plain counting loop would change it.
  for (Int32 id : {8000, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8001, 8012}) c.SetLink(id, nullptr);

  c.SetFloat(3300, 1.0);
  for (Int32 id : {3302, 3303, 3304, 3306}) c.SetBool(id, false);
  c.SetInt32(3305, 0);

  c.SetVector(2100, Vector(0.8, 0.8, 0.8));
  c.SetFloat(2101, 1.0);
  c.SetFloat(2102, 1.0);
  c.SetInt32(2103, 0);
  c.SetInt32(2110, 0);
  c.SetFloat(1135, 0.5);
  c.SetFloat(1138, 1.0);
  c.SetFloat(1136, 0.0);

  c.SetFloat(2200, 1.0);
  c.SetFloat(2201, 1.0);
  c.SetInt32(2202, 0);

  // Four channel groups of colour, two reals and a mode.
  struct Group {
    Int32 base;
    Float second;
    Int32 mode;
  };
  // Each group fills four ids in a row. Group 2600 sets the vector 2600 to one, 2601 to 1.0, 2602
  // to 1.0 and 2603 to 3; group 2500 differs in 2501, which is 0.0.
  for (const Group& g : {Group{2300, 1.0, 0}, Group{2400, 1.0, 0}, Group{2500, 0.0, 0}, Group{2600, 1.0, 3}}) {
    c.SetVector(g.base, one);
    c.SetFloat(g.base + 1, g.second);
    c.SetFloat(g.base + 2, 1.0);
    c.SetInt32(g.base + 3, g.mode);
  }

  c.SetVector(2700, one);
  c.SetFloat(2701, 1.0);
  c.SetVector(2900, one);
  c.SetVector(3100, one);
  c.SetFloat(3101, 1.0);
  c.SetFloat(3102, 1.0);
  c.SetInt32(3103, 0);
  c.SetVector(3200, one);
  c.SetFloat(3201, 1.0);

  c.SetFloat(8020, 0.0);
  c.SetInt32(1122, 5);
  c.SetInt32(1123, 128);
  c.SetFloat(1121, 0.5);
  c.SetInt32(8100, 0);
  c.SetFloat(8021, 0.0);
  c.SetFloat(8101, 0.5);
  c.SetFloat(8102, 0.0);
  c.SetInt32(1132, 5);
  c.SetInt32(1133, 128);
  c.SetFloat(1131, 0.5);
  c.SetBool(8022, false);
  c.SetBool(8110, true);

  c.SetBool(1000, true);
  c.SetBool(1001, false);
  c.SetBool(1002, false);
  c.SetBool(1003, true);
  // Ids 2404 to 2408 are set here, apart from the group at 2400, because of the saved order.
  c.SetFloat(2404, 1.0);
  c.SetBool(1004, false);
  c.SetFloat(1005, 1.0);
  c.SetVector(2405, one);
  c.SetFloat(2406, 100.0);
  c.SetBool(2407, true);
  c.SetVector(2408, Vector(0.0, 0.0, 0.0));
  c.SetFloat(1006, 1.0);
  c.SetFloat(1007, 1.0);
  // New materials start with true, while ConvertAfterRead sets false for files before version
  // 8080.
  c.SetBool(1028, true);
  c.SetFloat(1008, 1000.0);
  // Stored as a fraction: for files before version 7802 the value is multiplied by 0.01 on
  // reading, so 20 there equals 0.2 here.
  c.SetFloat(1009, 0.2);
  c.SetFloat(10110, 0.0);
  c.SetInt32(10111, 8);
  c.SetBool(1010, true);
  c.SetVector(1011, Vector(0.1, 0.1, 0.1));
  c.SetBool(1012, true);
  c.SetBool(1027, false);

  c.SetFloat(1016, 0.5);
  c.SetFloat(1017, 0.2);
  c.SetFloat(1137, 0.0);
  c.SetFloat(1139, 0.0);
  c.SetInt32(1018, 0);
  c.SetFloat(1019, 1.0);
  c.SetFloat(1020, 5.0);
  c.SetFloat(1021, 10.0);
  c.SetFloat(1022, 0.0);
  c.SetFloat(1023, 1.0);
  c.SetBool(1024, true);
  c.SetFloat(1025, 1.0);
  c.SetFloat(1026, 5.0);

  c.SetBool(3202, false);
  // An exponent, not a count: files before version 8650 hold a sample count, and SampleExponent
  // turns 20 into 4.
  c.SetInt32(3203, 4);
  c.SetBool(3205, true);
  c.SetBool(3206, true);
  c.SetBool(3207, false);
  c.SetBool(3208, false);
  c.SetBool(3209, true);
  c.SetBool(3211, true);
  c.SetBool(3212, false);
  c.SetBool(3213, false);
  // Files before version 8620 get 0 here on reading, unlike new materials.
  c.SetInt32(3210, 1);
  c.SetInt32(3220, 0);
  c.SetFloat(3221, 8.0);
  c.SetFloat(3222, 8.0);
  c.SetString(3223, String("0 (GPU support not available)"));

  c.SetBool(1014, false);
  c.SetBool(1013, true);
  for (Int32 id : {2050, 2051, 2052, 2053, 2055, 2057, 2059, 2060, 2063, 2058, 2064}) c.SetBool(id, true);
  c.SetInt32(3224, 256);
  c.SetLink(3225, nullptr);
  c.SetInt32(3226, 64);
}

}  // namespace scenedoc
