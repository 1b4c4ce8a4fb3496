// The library's C exports: four, or two in the macOS form.
#include "VEMRO_scenedoc_Exports.h"

#include <memory>
#include <new>

#include "VEMRO_import_XmlLog.h"
#include "VEMRO_scenedoc_Converter.h"

using namespace scenedoc;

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
  const int32_t result = job->Run(unitScale, unit);
  if (result == 0 && ConversionAllocationFailures() != failuresBefore) return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  return result;
}

}  // namespace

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
