// The library's C exports: four, or two in the macOS form.
#include "VEMRO_scenedoc_Exports.h"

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

int32_t CreateScenedocMaterialFile(const char* outputPath, const char* textureFolder, const MaterialRecord* records,
                                   int32_t recordCount, double lengthScale, double unitScale, int32_t unit) {
  ConverterLog("-------------------------------------------\n");
  ConverterLog("       Scenedoc Tool v20\n");
  ConverterLog("-------------------------------------------\n");
  ConverterLog("\n");
  const Filename output(String(outputPath ? outputPath : "", STRING_ENCODING_UTF8));
  const Filename textures(String(textureFolder ? textureFolder : "", STRING_ENCODING_UTF8));
  MaterialFileJob* job =
      new (std::nothrow) MaterialFileJob(output, textures, records, recordCount, lengthScale);
  if (!job) {
    ConverterLog("Error: Cannot create Scenedoc\n");
    return 0;
  }
  const int32_t result = job->Run(unitScale, unit);
  delete job;
  return result;
}

}  // extern "C"
