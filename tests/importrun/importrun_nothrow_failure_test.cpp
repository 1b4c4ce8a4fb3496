// A nothrow allocation of the import that fails fails the import as out of memory: it never
// builds a lesser scene and reports success. The program's nothrow operator new (and so the
// plug-in's) counts the allocations of one size and fails the chosen one of them.
#include <atomic>
#include <cstddef>
#include <new>

#include "VEMRO_import_XmlMap_LightMapper.h"
#include "importrun_fixture.h"

namespace {

std::atomic<std::size_t> g_size{0};
std::atomic<long> g_seen{0};
std::atomic<long> g_failAt{0};

bool FailsNow(std::size_t size) {
  if (size == 0 || size != g_size.load()) return false;
  return g_seen.fetch_add(1) + 1 == g_failAt.load();
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (FailsNow(size)) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace importtest {
namespace {

using NothrowFailure = ImportTest;

// Every nothrow allocation of the light mapper's size, the mapper's own among them, fails the
// import with the out-of-memory message alone.
TEST_F(NothrowFailure, FailedLightMapperFailsTheImport) {
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  // The import with the n-th allocation of that size failing (0: none); how many there were.
  const auto importFailingAt = [&](long n, bool* result) {
    runtime_->Records() = host::HostRecords();
    g_seen.store(0);
    g_failAt.store(n);
    g_size.store(sizeof(scenedoc::LightMapper));
    *result = Import(path);
    g_size.store(0);
    return g_seen.load();
  };
  // The first import stores settings the later ones read: those are counted.
  bool result = false;
  importFailingAt(0, &result);
  ASSERT_TRUE(result);
  const long total = importFailingAt(0, &result);
  ASSERT_TRUE(result);
  ASSERT_GE(total, 1) << "the light mapper was not made with nothrow new";
  for (long n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    importFailingAt(n, &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(MessageTexts(), FailureMessages(10005));
    EXPECT_EQ(UndoStarts(), UndoEnds());
  }
}

}  // namespace
}  // namespace importtest
