// The library's C exports: five, or three in the macOS form.
#include "VEMRO_scenedoc_Exports.h"

#include <atomic>
#include <memory>
#include <new>

#include "VEMRO_import_XmlLog.h"
#include "VEMRO_scenedoc_Converter.h"
#include "c4d_basefile.h"
#include "c4d_wholefile.h"

using namespace scenedoc;

namespace {

std::atomic<VemroScenedocTemporaryWatch> g_callerWatch{nullptr};
// The path and name told, staged here: telling them allocates nothing, so it cannot fail. The
// longest path the wide-character calls take; one writer at a time.
constexpr Int32 kRoom = 32768;
UInt16 g_temporary[kRoom];
UInt16 g_name[kRoom];
VemroScenedocFileIdentity g_made;

// The library's own writes tell this; it passes on over the C boundary what they tell. A path or
// name too long for any call to open is told as none.
void TellCallerWatch(const String* temporary, int folder, const String* name, const PlatformFileIdentity* made) {
  const VemroScenedocTemporaryWatch watch = g_callerWatch.load();
  if (watch == nullptr) return;
  if (temporary == nullptr || temporary->GetLength() >= kRoom || (name != nullptr && name->GetLength() >= kRoom)) {
    watch(nullptr, -1, nullptr, nullptr);
    return;
  }
  temporary->GetUtf16(g_temporary, temporary->GetLength() + 1);
  if (name != nullptr) name->GetUtf16(g_name, name->GetLength() + 1);
  if (made != nullptr) g_made = {made->device, made->number};
  watch(g_temporary, name != nullptr ? folder : -1, name != nullptr ? g_name : nullptr,
        made != nullptr ? &g_made : nullptr);
}

}  // namespace

extern "C" {

int32_t GetDllVersion(void) { return VEMRO_SCENEDOC_DLL_VERSION; }

#if !defined(VEMRO_SCENEDOC_MACOS_FORM)
int32_t GetCompilerVersion(void) { return VEMRO_SCENEDOC_COMPILER_VERSION; }

int32_t GetPlatform(void) { return VEMRO_SCENEDOC_PLATFORM; }
#endif

namespace {

int32_t CreateMaterialFile(const char* outputPath, const char* textureFolder, const MaterialRecord* records,
                           int32_t recordCount, double lengthScale, double unitScale, int32_t unit) {
  ConverterLog("-------------------------------------------\n");
  ConverterLog("       Scenedoc Tool v20\n");
  ConverterLog("-------------------------------------------\n");
  ConverterLog("\n");
  // The names made here are the run's too: a failure in them is out of memory like any later one.
  const Int failuresBefore = ConversionAllocationFailures();
  const Filename output(String(outputPath ? outputPath : "", STRING_ENCODING_UTF8));
  const Filename textures(String(textureFolder ? textureFolder : "", STRING_ENCODING_UTF8));
  std::unique_ptr<MaterialFileJob> job(
      new (std::nothrow) MaterialFileJob(output, textures, records, recordCount, lengthScale));
  if (!job) {
    ConverterLog("Error: Cannot create Scenedoc\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  // A name or the job's copy of one cut short would write another file, or name no textures.
  if (ConversionAllocationFailures() != failuresBefore) {
    ConverterLog("Error: Out of memory while naming the material file\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  const int32_t result = job->Run(unitScale, unit);
  // Whatever the job answered: it may not have seen every failure since the export began.
  if (ConversionAllocationFailures() != failuresBefore) {
    if (result == 1) RemoveDiskFile(output);
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  return result;
}

}  // namespace

void SetScenedocTemporaryFileWatch(VemroScenedocTemporaryWatch watch) {
  g_callerWatch.store(watch);
  SetTemporaryFileWatch(watch != nullptr ? TellCallerWatch : nullptr);
}

int32_t CreateScenedocMaterialFile(const char* outputPath, const char* textureFolder, const MaterialRecord* records,
                                   int32_t recordCount, double lengthScale, double unitScale, int32_t unit) {
  // No exception may reach the caller through a C function; the engine's standard containers
  // report a failed allocation by throwing.
  try {
    return CreateMaterialFile(outputPath, textureFolder, records, recordCount, lengthScale, unitScale, unit);
  } catch (const std::bad_alloc&) {
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
