/*
 * Stores the values of two kinds of settings node in a single container and restores them from it.
 * BaseSettings handles the common members and calls the kind's InitKind, ReadKind, WriteKind,
 * CopyKind and FreeKind at fixed points. Reading starts from the current values and replaces those
 * the container has, so Init should come first to supply the defaults. The timeline kind also owns
 * a link and needs the file's document to read or write its values.
 */
#include "c4d_scenehook_settings.h"

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

// These ids are the file format: changing one makes values in existing files unreachable. Common
// values use 100xx, the kinds 300xx and 200xx, so a kind's ids do not collide with the common ones
// in the shared container.
enum : Int32 {
  ID_NAME = 10001,
  ID_S1 = 10002,
  ID_F1 = 10003,
  ID_F3 = 10012,
  ID_S2 = 10014,
  ID_F4 = 10021,
  ID_DATA = 10022,
  ID_F5 = 10025,
  ID_F2 = 10027,
  ID_OM_FIRST = 30000,
  ID_TL_NAME = 20001,
  ID_TL_TIMEA = 20002,
  ID_TL_TIMEB = 20003,
  ID_TL_NUMBERB = 20006,
  ID_TL_NUMBERC = 20007,
  ID_TL_TIMEC = 20008,
  ID_TL_REALA = 20009,
  ID_TL_REALB = 20010,
  ID_TL_MODE = 20015,
  ID_TL_REALC = 20016,
  ID_TL_NUMBERD = 20017,
  ID_TL_NUMBERE = 20018,
  ID_TL_NUMBERF = 20019,
  ID_TL_LINK = 20020,
  ID_TL_NUMBERA = 20021,
  ID_TL_RATE = 20022,
  ID_TL_NUMBERG = 20023,
};

// FindIndex tells a missing entry from a stored time of zero; only a missing one keeps the current
// value.
BaseTime TimeOrKeep(const BaseContainer& bc, Int32 id, const BaseTime& current) {
  return bc.FindIndex(id) >= 0 ? bc.GetTime(id) : current;
}

BaseContainer ContainerOrKeep(const BaseContainer& bc, Int32 id, const BaseContainer& current) {
  const BaseContainer* sub = bc.GetContainerInstance(id);
  return sub ? *sub : current;
}

}  // namespace

// --- BaseSettings

Bool BaseSettings::Init() {
  _name = String();
  _lowerName = String();
  _s1 = 1;
  _f1 = false;
  _f2 = true;
  _f3 = false;
  _f4 = false;
  _s2 = -1;
  _data = BaseContainer();
  _f5 = false;
  // Set even though nothing has been read, so the flag tells an initialised object from a merely
  // constructed one.
  _loaded = true;
  return InitKind();
}

void BaseSettings::Free() { FreeKind(); }

Bool BaseSettings::Write(HyperFile* hf) const {
  if (!hf) return false;
  BaseContainer bc;
  bc.SetString(ID_NAME, _name);
  bc.SetInt32(ID_S1, _s1);
  bc.SetBool(ID_F1, _f1);
  bc.SetBool(ID_F3, _f3);
  bc.SetBool(ID_F4, _f4);
  bc.SetInt32(ID_S2, _s2);
  bc.SetContainer(ID_DATA, _data);
  bc.SetBool(ID_F5, _f5);
  bc.SetBool(ID_F2, _f2);
  // The kind adds its values before the container is written, so both sets travel as one.
  WriteKind(bc, hf->GetDocument());
  if (!hf->WriteContainer(bc)) return false;
  // An empty plug-in node list follows, under the id every list of the format uses.
  RootPluginNode empty;
  return empty.WriteChunk(hf, CHUNK_PLUGINNODE_LIST);
}

Bool BaseSettings::ReadData(HyperFile* hf, Int32, Int32 level) {
  // A negative level counts as nothing to read: the call succeeds, takes nothing from the file and
  // leaves the members as they are.
  if (level < 0) return true;
  if (!hf) return false;
  BaseContainer bc;
  if (!hf->ReadContainer(bc, true)) return false;
  _name = bc.GetString(ID_NAME, _name);
  // The lower-case name is not stored in the file, so it has to be derived again whenever the name
  // is read.
  _lowerName = _name.ToLower();
  // A missing id keeps the member: after Init, a container without 10002 leaves _s1 at 1.
  _s1 = bc.GetInt32(ID_S1, _s1);
  _f1 = bc.GetBool(ID_F1, _f1);
  _f3 = bc.GetBool(ID_F3, _f3);
  _f4 = bc.GetBool(ID_F4, _f4);
  _s2 = bc.GetInt32(ID_S2, _s2);
  _data = ContainerOrKeep(bc, ID_DATA, _data);
  _f5 = bc.GetBool(ID_F5, _f5);
  _f2 = bc.GetBool(ID_F2, _f2);
  _loaded = true;
  RootPluginNode list;
  // The list is read only to move past the chunk Write puts there, and its content is dropped. If
  // that fails, the kind's values stay untouched although the common ones are already replaced.
  if (!list.ReadChunk(hf, true)) return false;
  ReadKind(bc, hf->GetDocument());
  return true;
}

Bool BaseSettings::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  BaseSettings* to = dynamic_cast<BaseSettings*>(dest);
  if (!to) return false;
  if (to == this) return true;
  to->_name = _name;
  to->_lowerName = _lowerName;
  to->_s1 = _s1;
  to->_f1 = _f1;
  to->_f2 = _f2;
  to->_f3 = _f3;
  to->_f4 = _f4;
  to->_s2 = _s2;
  to->_data = _data;
  to->_f5 = _f5;
  to->_loaded = _loaded;
  // Only CopyKind checks that both objects are of the same kind, so on a mismatch the common
  // members are already overwritten when false comes back.
  return CopyKind(to, translation);
}

// --- OMSettings

Bool OMSettings::InitKind() {
  _flags[0] = true;
  _flags[1] = false;
  _flags[2] = false;
  _flags[3] = false;
  return true;
}

Bool OMSettings::CopyKind(BaseSettings* dest, LinkTranslation*) const {
  OMSettings* to = dynamic_cast<OMSettings*>(dest);
  if (!to) return false;
  for (Int32 i = 0; i < 4; ++i) to->_flags[i] = _flags[i];
  return true;
}

void OMSettings::ReadKind(const BaseContainer& bc, const BaseDocument*) {
  for (Int32 i = 0; i < 4; ++i) _flags[i] = bc.GetBool(ID_OM_FIRST + i, _flags[i]);
}

void OMSettings::WriteKind(BaseContainer& bc, const BaseDocument*) const {
  // ReadKind looks the flags up by id, so it does not depend on this order of 30002, 30000, 30001,
  // 30003.
  for (Int32 i : {2, 0, 1, 3}) bc.SetBool(ID_OM_FIRST + i, _flags[i]);
}

// --- TLSettings

TLSettings::~TLSettings() { FreeKind(); }

// Can run twice on one object, from Free and then from the destructor, and so relies on DeleteObj
// leaving _link null.
void TLSettings::FreeKind() { DeleteObj(_link); }

Bool TLSettings::InitKind() {
  _tName = String();
  // The times are fractions over 30, the same number as the default _rate: -2/30, 92/30 and 2/30
  // are about -0.067, 3.067 and 0.067.
  _timeA = BaseTime::FromFraction(-2, 30);
  _timeB = BaseTime::FromFraction(92, 30);
  _timeC = BaseTime::FromFraction(2, 30);
  _mode = 0;
  _rate = 30.0;
  _realA = 1.0;
  _realB = 0.0;
  _realC = 0.1;
  _numberA = 2;
  _numberB = 556;
  _numberC = 172630090;
  _numberD = 0;
  _numberE = 2202;
  _numberF = 4692;
  _numberG = 0;
  _readFlag = false;
  // Repeated initialisation keeps an existing link and whatever it points to; only the plain
  // values go back to their defaults.
  if (!_link) _link = NewObj<BaseLink>();
  return _link != nullptr;
}

Bool TLSettings::CopyKind(BaseSettings* dest, LinkTranslation* translation) const {
  TLSettings* to = dynamic_cast<TLSettings*>(dest);
  if (!to) return false;
  to->_tName = _tName;
  to->_timeA = _timeA;
  to->_timeB = _timeB;
  to->_timeC = _timeC;
  to->_mode = _mode;
  to->_rate = _rate;
  to->_realA = _realA;
  to->_realB = _realB;
  to->_realC = _realC;
  to->_numberA = _numberA;
  to->_numberB = _numberB;
  to->_numberC = _numberC;
  to->_numberD = _numberD;
  to->_numberE = _numberE;
  to->_numberF = _numberF;
  to->_numberG = _numberG;
  to->_readFlag = _readFlag;
  // A source without a link is copied faithfully: the destination loses its own link and the copy
  // still succeeds.
  if (!_link) {
    to->FreeKind();
    return true;
  }
  // Each object owns its link, so the target is copied into the destination's own one and the
  // pointer is never shared.
  if (!to->_link) to->_link = NewObj<BaseLink>();
  return to->_link && _link->CopyTo(to->_link, translation);
}

void TLSettings::ReadKind(const BaseContainer& bc, const BaseDocument* document) {
  // Without a document the timeline values have nothing to refer to.
  if (!document) return;
  _rate = bc.GetFloat(ID_TL_RATE, _rate);
  _numberA = bc.GetInt32(ID_TL_NUMBERA, _numberA);
  _tName = bc.GetString(ID_TL_NAME, _tName);
  _timeA = TimeOrKeep(bc, ID_TL_TIMEA, _timeA);
  _timeB = TimeOrKeep(bc, ID_TL_TIMEB, _timeB);
  _timeC = TimeOrKeep(bc, ID_TL_TIMEC, _timeC);
  _realC = bc.GetFloat(ID_TL_REALC, _realC);
  _numberB = bc.GetInt32(ID_TL_NUMBERB, _numberB);
  _numberD = bc.GetInt32(ID_TL_NUMBERD, _numberD);
  _numberC = bc.GetInt32(ID_TL_NUMBERC, _numberC);
  _realB = bc.GetFloat(ID_TL_REALB, _realB);
  _realA = bc.GetFloat(ID_TL_REALA, _realA);
  _numberE = bc.GetInt32(ID_TL_NUMBERE, _numberE);
  _numberF = bc.GetInt32(ID_TL_NUMBERF, _numberF);
  _numberG = bc.GetInt32(ID_TL_NUMBERG, _numberG);
  const Int32 mode = bc.GetInt32(ID_TL_MODE, _mode);
  // Modes other than 1 and 2 become 0, so a stored 5 reads as 0. A missing entry falls back to the
  // current mode first.
  _mode = (mode == 1 || mode == 2) ? mode : 0;
  // Unlike the values above, the link has no fallback to its current target: whatever GetLink
  // returns is set.
  if (_link) _link->SetLink(bc.GetLink(ID_TL_LINK));
  _readFlag = true;
}

void TLSettings::WriteKind(BaseContainer& bc, const BaseDocument* document) const {
  // The container then holds the common values only, and reading it back leaves the timeline
  // members at their current values.
  if (!document) return;
  bc.SetFloat(ID_TL_RATE, _rate);
  bc.SetInt32(ID_TL_NUMBERA, _numberA);
  bc.SetString(ID_TL_NAME, _tName);
  bc.SetTime(ID_TL_TIMEA, _timeA);
  bc.SetTime(ID_TL_TIMEB, _timeB);
  bc.SetTime(ID_TL_TIMEC, _timeC);
  bc.SetFloat(ID_TL_REALC, _realC);
  bc.SetInt32(ID_TL_NUMBERB, _numberB);
  bc.SetInt32(ID_TL_NUMBERD, _numberD);
  bc.SetInt32(ID_TL_NUMBERC, _numberC);
  bc.SetFloat(ID_TL_REALB, _realB);
  bc.SetFloat(ID_TL_REALA, _realA);
  bc.SetInt32(ID_TL_NUMBERE, _numberE);
  bc.SetInt32(ID_TL_NUMBERF, _numberF);
  bc.SetInt32(ID_TL_NUMBERG, _numberG);
  bc.SetInt32(ID_TL_MODE, _mode);
  if (_link) bc.SetData(ID_TL_LINK, GeData(*_link));
}

}  // namespace scenedoc
