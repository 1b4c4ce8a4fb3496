/* The material-file library's C interface (VEMRO_scenedoc_v20.so in the "scenedoc" folder beside
 * the plug-in). The plug-in loads the library at run time, compares the three build answers and
 * then calls CreateScenedocMaterialFile; the pointer types below are what it casts the looked-up
 * symbols to. */
#ifndef VEMRO_SCENEDOC_EXPORTS_H
#define VEMRO_SCENEDOC_EXPORTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define VEMRO_SCENEDOC_API __declspec(dllexport)
#else
#define VEMRO_SCENEDOC_API __attribute__((visibility("default")))
#endif

/* The macOS form exports only GetDllVersion, CreateScenedocMaterialFile and
 * SetScenedocTemporaryFileWatch, and reads records laid out with 8-byte integers (2080 bytes each);
 * VEMRO_RECORDS_MACOS builds that form elsewhere. */
#if defined(__APPLE__) || defined(VEMRO_RECORDS_MACOS)
#define VEMRO_SCENEDOC_MACOS_FORM 1
#endif

struct MaterialRecord; /* VEMRO_import_c4d_RecordsMaterial.h, 2072 bytes each (2080 in the macOS form) */

/* The answers the plug-in expects of this build. */
#define VEMRO_SCENEDOC_DLL_VERSION 262
#define VEMRO_SCENEDOC_COMPILER_VERSION 1900
#define VEMRO_SCENEDOC_PLATFORM 64

/* The answer of CreateScenedocMaterialFile when memory ran out: the caller must not take it for a
 * refusal of the records, since its own next steps would fail the same way. Any value but 1 is a
 * failure to a caller that knows only 0 and 1. */
#define VEMRO_SCENEDOC_OUT_OF_MEMORY (-1)

VEMRO_SCENEDOC_API int32_t GetDllVersion(void);
#if !defined(VEMRO_SCENEDOC_MACOS_FORM)
VEMRO_SCENEDOC_API int32_t GetCompilerVersion(void);
VEMRO_SCENEDOC_API int32_t GetPlatform(void);
#endif

/* Converts the records into materials (named by record index) and writes them as a .c4d file.
 * outputPath and textureFolder are UTF-8. 1 when the file was written, VEMRO_SCENEDOC_OUT_OF_MEMORY
 * when memory ran out, 0 otherwise (no file is left behind then). The records are only read, and
 * nothing is kept after the call. */
VEMRO_SCENEDOC_API int32_t CreateScenedocMaterialFile(const char* outputPath, const char* textureFolder,
                                                      const struct MaterialRecord* records, int32_t recordCount,
                                                      double lengthScale, double unitScale, int32_t unit);

/* A file as the system knows it, whatever names it: its device and number (on Windows its volume's
 * serial number and its index on that volume). */
typedef struct VemroScenedocFileIdentity {
  uint64_t device;
  uint64_t number;
} VemroScenedocFileIdentity;

/* Told the path of each temporary file the library writes (its UTF-16 units, ending in 0) before
 * the file is created (made null), again with made once the library's open created it, and with
 * a null path once the file has moved onto its target or is gone: a program that ends on a signal
 * can remove the file the library was writing, and only that file. Where the library made it in a
 * folder it opened (Linux and macOS), folder is that folder's descriptor and name the file's name
 * in it (its UTF-16 units, ending in 0), so that it is removed there whatever the folder's path
 * names by then; otherwise folder is -1 and name null. What is told is valid during the call only.
 * Called on the thread that writes, allocating nothing; null, the default, tells no one. */
typedef void (*VemroScenedocTemporaryWatch)(const uint16_t* temporary, int folder, const uint16_t* name,
                                            const VemroScenedocFileIdentity* made);
VEMRO_SCENEDOC_API void SetScenedocTemporaryFileWatch(VemroScenedocTemporaryWatch watch);

typedef int32_t (*VemroScenedocVersionFn)(void);
typedef int32_t (*VemroScenedocCreateFn)(const char* outputPath, const char* textureFolder,
                                         const struct MaterialRecord* records, int32_t recordCount,
                                         double lengthScale, double unitScale, int32_t unit);
typedef void (*VemroScenedocSetWatchFn)(VemroScenedocTemporaryWatch watch);

#ifdef __cplusplus
}
#endif

#endif
