// One CreateScenedocMaterialFile call: the job that owns the document and the mapping database,
// and the converter that turns the records into materials one at a time.
#pragma once

#include <memory>

#include "VEMRO_import_XmlHelper.h"
#include "c4d_filename.h"

namespace scenedoc {

class BaseDocument;

// Allocation failures of both heaps (the library's hooks and the containers) on this thread so far.
Int ConversionAllocationFailures();

class MaterialConverter {
 public:
  MaterialConverter(BaseDocument* document, const MappingDatabase* database, const MaterialRecord* records,
                    Int32 recordCount, const Filename& textureFolder, Float64 lengthScale);

  // Every record whose valid-parameter count is not 0, in array order; materials are appended to
  // the document, each grass material after its base material. 1, or VEMRO_SCENEDOC_OUT_OF_MEMORY
  // when the document could not take a material (which is then freed).
  Int32 ConvertAll();

 private:
  BaseDocument* _document;
  const MaterialRecord* _records;
  Int32 _recordCount;
  ValueReader _reader;
};

class MaterialFileJob {
 public:
  MaterialFileJob(const Filename& outputPath, const Filename& textureFolder, const MaterialRecord* records,
                  Int32 recordCount, Float64 lengthScale);
  ~MaterialFileJob();
  MaterialFileJob(const MaterialFileJob&) = delete;
  MaterialFileJob& operator=(const MaterialFileJob&) = delete;

  // 1 when the file was written; 0 with a message when the run could not start, ran out of
  // memory or could not write the file.
  Int32 Run(Float64 unitScale, Int32 unit);

 private:
  BaseDocument* _document = nullptr;
  std::unique_ptr<MappingDatabase> _database;
  std::unique_ptr<MaterialConverter> _converter;
  const MaterialRecord* _records;
  Filename _outputPath;
  Filename _textureFolder;
  Float64 _lengthScale;
  Int32 _recordCount;
};

}  // namespace scenedoc
