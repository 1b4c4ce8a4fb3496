// cLight: scene and element lights.
#include "VEMRO_import_c4d_Light.h"

#include <new>

#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_LightData.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Polygon.h"
#include "VEMRO_import_c4d_Progress.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_console.h"
#include "host_events.h"
#include "host_resources.h"
#include "tolvek_AllocFailure.h"
#include "tolvek_Console.h"

using namespace host;

namespace {
// The STATUS_ and IDS_ values are resource string numbers for GeLoadString; TARGET_LINK is the
// target tag's parameter that holds the linked object.
enum : Int32 {
  STATUS_LIGHTS = 10905,
  IDS_LIGHTS_NULL = 13000,
  IDS_TARGET_SUFFIX = 13005,
  IDS_ELEMENT_LIGHT = 13008,
  TARGET_LINK = 1001,
};
// Light parameters by the names of the light tables.
enum : Int32 {
  LIGHT_COLOR = 90000,
  LIGHT_INTENSITY = 90001,
  LIGHT_TYPE = 90002,
  LIGHT_SHADOWTYPE = 90003,
  LIGHT_INNERANGLE = 90010,
  LIGHT_OUTERANGLE = 90011,
  LIGHT_LENGTH = 90012,
  LIGHT_USEINNER = 90018,
  LIGHT_USEIES = 90042,
  // Unlike its neighbours this is no parameter id but the value that LIGHT_TYPE takes for an IES
  // light.
  LIGHT_IES = 9,
  VIS_USEFALLOFF = 70001,
  VIS_FALLOFF = 70004,
  VIS_INNERDISTANCE = 70009,
  VIS_OUTERDISTANCE = 70027,
};
// The record's seven values: length, inner and outer angle, one not used here, inner and outer
// distance, falloff.
enum { VALUE_LENGTH = 0, VALUE_INNER_ANGLE = 1, VALUE_OUTER_ANGLE = 2, VALUE_INNER_DISTANCE = 4,
       VALUE_OUTER_DISTANCE = 5, VALUE_FALLOFF = 6 };

void SetInt(BaseObject* op, Int32 id, Int32 v) { op->SetParameter(id, GeData(v)); }
void SetReal(BaseObject* op, Int32 id, Float64 v) { op->SetParameter(id, GeData(v)); }

// Allocations lost since the import began (its attributes' watch) or the sink went in. The tables
// are the plug-in's own: with memory to spare they register without a word, and once an allocation
// was lost, what they and the mapping complain of (a duplicate, a missing entry or root, a
// parameter read short) is what the loss made, not a cause. The import fails as out of memory and
// says so.
const cAttrib* g_sinkAttrib = nullptr;
cAllocationWatch g_sinkWatch;

// The message is passed as an argument of "%s", so a percent sign in it is printed and not read as
// a format.
void ConsoleSink(const char* message) {
  if (!g_sinkWatch.Lost() && (g_sinkAttrib == nullptr || !g_sinkAttrib->MemoryLost())) ConsolePrint("%s", message);
}
}  // namespace

cLight::cLight(cLoader* loader, cAttrib* attrib, cParameters* parameters)
    : _loader(loader), _attrib(attrib), _parameters(parameters) {
  // The sink is in place before the tables are registered, so their messages are seen too.
  _previousSink = scenedoc::GetConverterLogSink();
  // The watch lives at namespace scope and outlasts a single cLight, so each new one replaces it;
  // otherwise a loss in an earlier import would silence this one.
  g_sinkWatch = cAllocationWatch();
  g_sinkAttrib = attrib;
  scenedoc::SetConverterLogSink(ConsoleSink);
  // Counted, so the import fails as out of memory instead of building plain lights.
  _mapper.reset(tolvek_Checked(new (std::nothrow) scenedoc::LightMapper(parameters->lengthFactor)));
}

cLight::~cLight() {
  // The mapper goes first, while the sink is still in place for anything it logs. g_sinkAttrib is
  // cleared last because ConsoleSink reads it until the previous sink is back.
  _mapper.reset();
  scenedoc::SetConverterLogSink(_previousSink);
  g_sinkAttrib = nullptr;
}

// Builds the lights outside instance groups. 0 means success and also covers the cases with
// nothing to do: light import off, no records, or a group null that carries the no-update tag.
// Other codes stop the run, and lights inserted before that stay where they are.
Int32 cLight::CreateLights() {
  const std::vector<LightRecord>& lights = _loader->Lights();
  if (!_parameters->importLights || lights.empty()) return 0;
  StatusSetText(GeLoadString(STATUS_LIGHTS));
  const String groupName = GeLoadString(IDS_LIGHTS_NULL);
  // The group null is requested by this name, so a missing resource string is an error and not a
  // group without a name.
  if (!groupName.Content()) return BUILD_ERROR_RESOURCE;
  BaseObject* group = _attrib->GetGroupNull(groupName, _parameters->rootObject);
  if (group == nullptr) return BUILD_ERROR_LIGHT_GROUP;
  if (cAttrib::HasNoUpdateTag(group)) return 0;
  _attrib->SetNoSortTag(group, true);
  const std::vector<ElementRecord>& elements = _loader->Elements();
  const Int32 count = static_cast<Int32>(lights.size());
  // SetupLight inserts each light as the first child, so walking backwards keeps the record order:
  // records 2, 1, 0 are built in turn and end up as 0, 1, 2. visited counts upwards for the
  // progress bar.
  for (Int32 i = count - 1, visited = 0; i >= 0; --i, ++visited) {
    const LightRecord& light = lights[static_cast<size_t>(i)];
    if (light.instanceGroup == -1) {
      String name = light.name;
      // A negative fileValue means there is no number to add. A light "Lamp" with value 7 and no
      // element becomes "Lamp", the separator and "7". With an element inside the table the
      // element's id replaces that name, and SetupLight adds the 7 later.
      if (light.fileValue >= 0)
        name = name + _parameters->joinedSeparator + cAttrib::IntToString(light.fileValue);
      if (light.elementIndex >= 0 && light.elementIndex < static_cast<Int32>(elements.size()))
        name = elements[static_cast<size_t>(light.elementIndex)].elementId;
      // The element is passed as -1 even when the record names one: under the scene group the
      // light keeps scene coordinates and is not moved into element space.
      const Int32 code = CreateLight(group, i, -1, name, false);
      if (code != 0) return code;
      if (CheckUserBreak()) return BUILD_CANCELLED;
    }
    SetStatusPercent(visited, count);
  }
  StatusClear();
  StatusSetBar(0);
  return 0;
}

// Builds the lights whose record names this element as children of op. The element's lightFlag is
// tested first, so an element without it costs no scan of the light table. An element outside the
// table gives 0 as well.
Int32 cLight::CreateElementLights(BaseObject* op, Int32 element, Bool instanceBase,
                                  const String& name) {
  const std::vector<ElementRecord>& elements = _loader->Elements();
  if (element < 0 || element >= static_cast<Int32>(elements.size()) ||
      !elements[static_cast<size_t>(element)].lightFlag) {
    return 0;
  }
  const std::vector<LightRecord>& lights = _loader->Lights();
  const String lightName =
      name + _parameters->joinedSeparator + GeLoadString(IDS_ELEMENT_LIGHT);
  // Backwards for the same reason as in CreateLights: each light is inserted in front of the ones
  // before it.
  for (Int32 i = static_cast<Int32>(lights.size()) - 1; i >= 0; --i) {
    if (lights[static_cast<size_t>(i)].elementIndex != element) continue;
    const Int32 code = CreateLight(op, i, element, lightName, instanceBase);
    if (code != 0) return code;
  }
  return 0;
}

// Tries the mapped light first and falls back to a plain one when the record has no valid
// parameters, the mapping is not ready or it yields no object. Either way SetupLight finishes the
// light, and its plain flag tells where the type comes from. A parent with the no-update tag gets
// no light, which is not an error.
Int32 cLight::CreateLight(BaseObject* parent, Int32 index, Int32 element, const String& name,
                          Bool instanceBase) {
  if (cAttrib::HasNoUpdateTag(parent)) return 0;
  ConsolePrint("%s", vemro::RULE_LINE);
  ConsolePrintString(String("Create Light: ") + name + String("  Isbase: ") +
                     String(instanceBase ? "1" : "0") + String("  Element index ") +
                     cAttrib::IntToString(index));
  const LightRecord& light = _loader->Lights()[static_cast<size_t>(index)];
  BaseObject* op = nullptr;
  if (light.params.validParamCount > 0 && _mapper != nullptr) {
    cLightData mapping(*_mapper, _attrib, light.params, index);
    if (mapping.IsReady()) {
      mapping.CreateLightObject();
      // op is used after mapping has ended and SetupLight takes it over, so this relies on
      // GetLightObject giving up its ownership.
      op = mapping.GetLightObject();
    }
  }
  if (op != nullptr) return SetupLight(op, index, false, parent, element, name, instanceBase);
  op = BaseObject::Alloc(ID_OBJECT_LIGHT);
  if (op == nullptr) return BUILD_ERROR_LIGHT_OBJECT;
  return SetupLight(op, index, true, parent, element, name, instanceBase);
}

// Names, places and inserts a light, taking over op. For types other than 0 the target null is
// made before the insertion, so a failure there still frees the light; the tag that links the two
// follows at the end.
Int32 cLight::SetupLight(BaseObject* op, Int32 index, Bool plain, BaseObject* parent,
                         Int32 element, const String& name, Bool instanceBase) {
  // The object is this function's until it is inserted: an early return or a throw frees it.
  OwnedLightObject owned(op);
  const LightRecord& light = _loader->Lights()[static_cast<size_t>(index)];
  Int32 type = light.kind;
  if (!plain) {
    // The mapping may have set another type than the record's kind, so a mapped light is asked for
    // its own. A light with the IES switch on is forced to LIGHT_IES, which is not 0 and so brings
    // a target with it.
    GeData ies, value;
    op->GetParameter(LIGHT_USEIES, ies);
    if (!op->GetParameter(LIGHT_TYPE, value) || value.GetType() != scenedoc::GeDataType::Int32) {
      return BUILD_ERROR_LIGHT_TYPE;
    }
    type = value.GetInt32();
    if (ies.GetType() == scenedoc::GeDataType::Int32 && ies.GetInt32() != 0) {
      SetInt(op, LIGHT_TYPE, LIGHT_IES);
      type = LIGHT_IES;
    }
  }
  Vector position = light.position;
  // Only scene lights are shifted by the centre; element lights keep the record's position here
  // because ToElementSpace converts it below.
  if (element < 0 && _parameters->centerAtOrigin) position = position - _parameters->center;
  String fullName = name;
  // A light of an element outside the table kept its record's name, which carries the number.
  if (light.elementIndex >= 0 && light.elementIndex < static_cast<Int32>(_loader->Elements().size()) &&
      light.fileValue >= 0)
    fullName = name + _parameters->joinedSeparator + cAttrib::IntToString(light.fileValue);

  BaseObject* target = nullptr;
  if (type != 0) {
    target = _attrib->GetPositionedNull(
        fullName + _parameters->joinedSeparator + GeLoadString(IDS_TARGET_SUFFIX), parent,
        light.secondPoint);
    if (target == nullptr) {
      return BUILD_ERROR_TARGET_NULL;
    }
    if (element >= 0) ToElementSpace(target, element, instanceBase, light.secondPoint);
    const Int32 code = AssignLayer(target, index);
    if (code != 0) {
      return code;
    }
  }
  op->SetName(fullName);
  op->SetRelPos(position);
  // Replaces the position set just above with the one relative to the element.
  if (element >= 0) ToElementSpace(op, element, instanceBase, position);
  if (plain) SetPlainParameters(op, index);
  // From here on the scene owns the light: a later error return leaves it inserted and does not
  // free it.
  _attrib->InsertFirstChild(owned.release(), parent);
  EventAdd();
  const Int32 code = AssignLayer(op, index);
  if (code != 0) return code;
  if (type != 0) {
    BaseTag* tag = op->MakeTag(ID_TAG_TARGET);
    if (tag == nullptr) return BUILD_ERROR_TARGET_TAG;
    tag->GetDataInstance()->SetLink(TARGET_LINK, target);
  }
  return 0;
}

// Fills a light from the record's fixed fields, for use when no mapping applied. The inner angle,
// outer angle, length and falloff are set only for kinds other than 0. The result is the same on
// each path, and SetupLight does not read it.
Bool cLight::SetPlainParameters(BaseObject* op, Int32 index) {
  const LightRecord& light = _loader->Lights()[static_cast<size_t>(index)];
  SetInt(op, LIGHT_TYPE, light.kind);
  // The field called direction carries the colour here, as number carries the intensity and value
  // the shadow type.
  op->SetParameter(LIGHT_COLOR, GeData(light.direction));
  SetReal(op, LIGHT_INTENSITY, light.number);
  SetInt(op, LIGHT_SHADOWTYPE, light.value);
  SetInt(op, VIS_USEFALLOFF, 1);
  SetReal(op, VIS_INNERDISTANCE, light.values[VALUE_INNER_DISTANCE]);
  SetReal(op, VIS_OUTERDISTANCE, light.values[VALUE_OUTER_DISTANCE]);
  if (light.kind != 0) {
    SetInt(op, LIGHT_USEINNER, 1);
    SetReal(op, LIGHT_INNERANGLE, light.values[VALUE_INNER_ANGLE]);
    SetReal(op, LIGHT_LENGTH, light.values[VALUE_LENGTH]);
    SetReal(op, LIGHT_OUTERANGLE, light.values[VALUE_OUTER_ANGLE]);
    SetReal(op, VIS_FALLOFF, light.values[VALUE_FALLOFF]);
  }
  return true;
}

// Uses the layer of the element named in the light record, not the element being built, so scene
// lights that belong to an element get its layer too. Without layer grouping or a valid element it
// returns 0 and assigns nothing.
Int32 cLight::AssignLayer(BaseList2D* op, Int32 index) {
  const LightRecord& light = _loader->Lights()[static_cast<size_t>(index)];
  const std::vector<ElementRecord>& elements = _loader->Elements();
  if (!_parameters->groupByLayer || light.elementIndex < 0 ||
      light.elementIndex >= static_cast<Int32>(elements.size())) {
    return 0;
  }
  return _attrib->AssignLayer(op, elements[static_cast<size_t>(light.elementIndex)].layerIndex);
}

// p has to be the position before conversion: it is transformed and then overwrites the object's
// relative position, so passing a converted point would apply the transform twice.
void cLight::ToElementSpace(BaseObject* op, Int32 element, Bool instanceBase, const Vector& p) {
  op->SetRelPos(MakeElementSpace(_loader, element, instanceBase).Apply(p));
}
