// A nothrow allocation of the import that fails fails the import as out of memory: it never
// builds a lesser scene and reports success. The program's nothrow operator new (and so the
// plug-in's) counts the allocations of one size and fails the chosen one of them.
#include <algorithm>
#include <cstddef>

#include "VEMRO_import_XmlMap.h"
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "importrun_allocation_switch.h"
#include "importrun_fixture.h"
#include "sweep_points.h"

namespace importtest {
namespace {

using NothrowFailure = ImportTest;


// Every nothrow allocation of the size of one of these, the object's own among them, fails the
// import with the out-of-memory message alone: a missing light mapper would leave the plain light,
// a missing shader definition ("Fatal: Cannot allocate ShaderMap") a shorter document.
TEST_F(NothrowFailure, FailedLightMapperOrShaderDefinitionFailsTheImport) {
  struct Case {
    const char* what;
    std::size_t size;
  };
  const Case cases[] = {{"light mapper", sizeof(scenedoc::LightMapper)},
                        {"shader definition", sizeof(scenedoc::ShaderDef)}};
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The import with the n-th allocation of that size failing (0: none); how many there were.
    const auto importFailingAt = [&](long n, bool* result) {
      runtime_->Records() = host::HostRecords();
      allocations::FailNothrowOfSize(c.size, n);
      *result = Import(path);
      const long seen = allocations::NothrowOfSizeSeen();
      allocations::FailNothrowOfSize(0, 0);
      return seen;
    };
    // The first import stores settings the later ones read: those are counted.
    bool result = false;
    importFailingAt(0, &result);
    ASSERT_TRUE(result);
    vemrotest::sites::Start();
    const long total = importFailingAt(0, &result);
    const std::vector<int> sites = vemrotest::sites::Finish();
    ASSERT_TRUE(result);
    ASSERT_GE(total, 1) << "not made with nothrow new";
    // Points spread over all of them and the first of each site (every one with
    // VEMRO_EVERY_POINT=1).
    for (const long n : vemrotest::SweepPoints(1, total, 120, 40, sites)) {
      SCOPED_TRACE(n);
      importFailingAt(n, &result);
      EXPECT_FALSE(result);
      EXPECT_EQ(MessageTexts(), FailureMessages(10005));
      EXPECT_EQ(UndoStarts(), UndoEnds());
    }
  }
}

}  // namespace
}  // namespace importtest
