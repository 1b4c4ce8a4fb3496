// cLightData: the light parameter mapping of one light. A light record's parameter block, laid out
// like a material record, is scanned into channel and shader groups, made into a channel tree
// through the light mapper, and applied to a new host light object.
#pragma once

#include <memory>
#include <string>

#include "VEMRO_import_XmlCollector.h"
#include "host_types.h"

class cAttrib;
namespace scenedoc {
class LightMapper;
}

// Frees a light object that belongs to no document yet.
struct FreeLightObject {
  void operator()(host::BaseObject* light) const;
};
using OwnedLightObject = std::unique_ptr<host::BaseObject, FreeLightObject>;

class cLightData {
 public:
  // Scans the block, selects the version "ALL" and extracts the photometric file it names.
  cLightData(const scenedoc::LightMapper& mapper, cAttrib* attrib, const MaterialRecord& block,
             host::Int32 light);
  ~cLightData();
  cLightData(const cLightData&) = delete;
  cLightData& operator=(const cLightData&) = delete;

  host::Int32 IsReady() const { return _ready; }
  // Builds the channel tree, allocates the light object and applies the tree to it.
  void CreateLightObject();
  // The mapped light, the caller's from now on; null when it could not be allocated. Not taken,
  // it goes with this object (an exception out of the mapping included).
  host::BaseObject* GetLightObject() { return _light.release(); }

  host::Int32 ValidCount() const { return _valid; }
  host::Int32 InvalidCount() const { return _invalid; }

 private:
  void ScanParameters();
  void SelectVersion();
  // Keeps the records of a group that the light channel knows; the others are reported.
  void KeepMappedParams(const host::String& channel, scenedoc::ParamRecordList& records);
  void ApplyChannelTree(scenedoc::ChannelTree& tree, host::BaseObject* light);
  // The light goes without a photometric file it could not take; the user learns why.
  void TellProfileNotTaken(const host::BaseObject* light);

  const scenedoc::LightMapper& _mapper;
  cAttrib* _attrib;
  const MaterialRecord& _block;
  scenedoc::ValueReader _reader;
  scenedoc::ParameterGroups _groups;
  scenedoc::ChannelTreeBuilder _builder;
  host::Int32 _count = 0;
  host::Int32 _valid = 0;
  host::Int32 _invalid = 0;
  scenedoc::XmlVersion _version;
  std::string _photometricFile;  // as the scene holds it
  host::Int32 _photometricTexture = -1;  // the embedded texture written for it; -1: none
  // The photometric file's parameter as the value reader takes it: naming the file the texture
  // is written under, or of no kind where none is (then no value of the light's).
  MaterialParamRecord _photometricRecord{};
  host::Int32 _ready = 0;
  scenedoc::ChannelTree _tree;
  host::Int32 _index;
  OwnedLightObject _light;
};
