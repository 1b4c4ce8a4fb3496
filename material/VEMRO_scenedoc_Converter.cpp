#include "VEMRO_scenedoc_Converter.h"

#include <cmath>
#include <iterator>
#include <new>

#include "VEMRO_import_XmlCollector.h"
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_scenedoc_Exports.h"
#include "c4d_basedocument.h"
#include "c4d_basefile.h"
#include "c4d_basematerial.h"
#include "c4d_docsave.h"
#include "c4d_memory.h"
#include "c4d_unitscale.h"
#include "tolvek_AllocFailure.h"

namespace scenedoc {

namespace {

constexpr Int32 DOCUMENT_UNIT_SCALE = 2117;

void LogRule(const Char* line) {
  ConverterLog("-------------------------------------------\n");
  ConverterLog("%s", line);
  ConverterLog("-------------------------------------------\n");
  ConverterLog("\n");
}

}  // namespace

Int ConversionAllocationFailures() { return GetFailedAllocationCount() + static_cast<Int>(tolvek_allocFailures); }

MaterialConverter::MaterialConverter(BaseDocument* document, const MappingDatabase* database,
                                     const MaterialRecord* records, Int32 recordCount, const Filename& textureFolder,
                                     Float64 lengthScale)
    : _document(document),
      _records(records),
      _recordCount(recordCount),
      _reader(database, lengthScale, textureFolder) {}

Int32 MaterialConverter::ConvertAll() {
  for (Int32 i = 0; i < _recordCount; ++i) {
    if (_records[i].validParamCount == 0) continue;
    MaterialProcessor processor(&_reader, _records, i);
    if (!processor.convertible) continue;
    try {
      processor.CreateMaterials();
    } catch (...) {
      // A container of the conversion that could not grow throws (the run then answers out of
      // memory): the materials made so far are no one's.
      BaseList2D* made[] = {processor.material, processor.grassMaterial};
      for (BaseList2D*& material : made) BaseMaterial::Free(material);
      throw;
    }
    // A material the document did not take is no one's: freed here, and the run is out of memory.
    BaseList2D* made[] = {processor.material, processor.grassState != 0 ? processor.grassMaterial : nullptr};
    for (BaseList2D*& material : made) {
      if (!material || _document->InsertMaterial(material, nullptr)) continue;
      for (BaseList2D** left = &material; left != std::end(made); ++left) BaseMaterial::Free(*left);
      return VEMRO_SCENEDOC_OUT_OF_MEMORY;
    }
  }
  return 1;
}

MaterialFileJob::MaterialFileJob(const Filename& outputPath, const Filename& textureFolder,
                                 const MaterialRecord* records, Int32 recordCount, Float64 lengthScale)
    : _records(records),
      _outputPath(outputPath),
      _textureFolder(textureFolder),
      _lengthScale(lengthScale),
      _recordCount(recordCount) {}

MaterialFileJob::~MaterialFileJob() {
  if (_document) FreeSceneDocument(_document);
  _converter.reset();
  _database.reset();
}

Int32 MaterialFileJob::Run(Float64 unitScale, Int32 unit) {
  const Int failuresBefore = ConversionAllocationFailures();
  _document = NewSceneDocument();
  if (!_document) {
    ConverterLog("Error: Cannot create BaseDocument\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  UnitScaleData* scale = UnitScaleData::Alloc();
  if (!scale) {
    ConverterLog("Error: Cannot create Scenedoc Material Class\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  scale->Set(unitScale, unit);
  _document->SetParameter(DOCUMENT_UNIT_SCALE, GeData(CUSTOMDATATYPE_UNITSCALE, scale));
  UnitScaleData::Free(scale);

  _database.reset(new (std::nothrow) MappingDatabase(_lengthScale));
  if (!_database) {
    ConverterLog("Error: Cannot create Material Map\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  if (!_records) {
    ConverterLog("Error: Loader Params Empty\n");
    return 0;
  }
  // NaN fails this test as well: it would scale every length into NaN.
  if (!(std::fabs(_lengthScale) >= 1e-6)) {
    ConverterLog("Error: To small Material converter length\n");
    return 0;
  }
  _converter.reset(new (std::nothrow) MaterialConverter(_document, _database.get(), _records, _recordCount,
                                                          _textureFolder, _lengthScale));
  if (!_converter) {
    ConverterLog("Error: Cannot create Scenedoc Material Class\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  // A run that lost anything to a failed allocation would write an incomplete file.
  if (_converter->ConvertAll() != 1 || ConversionAllocationFailures() != failuresBefore) {
    ConverterLog("Error: Out of memory while converting materials\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  Bool written = WriteSceneFile(_document, _outputPath, 0);
  FreeSceneDocument(_document);
  // The writer also records facts in the document while it writes; when one of those ran out of
  // memory the file may lack them, so it is not kept.
  if (ConversionAllocationFailures() != failuresBefore) {
    if (written) RemoveDiskFile(_outputPath);
    ConverterLog("Error: Out of memory while writing the material file\n");
    return VEMRO_SCENEDOC_OUT_OF_MEMORY;
  }
  if (!written) {
    ConverterLog("Error: Cannot write material file\n");
    return 0;
  }
  LogRule("Scene build was successful\n");
  return 1;
}

}  // namespace scenedoc
