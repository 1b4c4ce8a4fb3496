// Payloads of the settings plug-in nodes of the settings scene hook. Both keep their values in
// members and write them as one container.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_basetime.h"
#include "c4d_link.h"
#include "c4d_nodedata.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;

// The public methods handle the common values and then call the protected ones, so a new kind
// overrides only the latter. An object holds its defaults only after Init; construction alone
// leaves plain zeros and false.
class BaseSettings : public NodeData {
 public:
  BaseSettings() = default;
  ~BaseSettings() override = default;

  // The defaults, then the kind's own initialisation.
  Bool Init() override;
  void Free() override;
  // The values as one container, then an empty plug-in node list.
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  const String& GetName() const { return _name; }
  // Follows GetName: Init empties both, reading derives this one from the name, and copying takes
  // both over.
  const String& GetLowerName() const { return _lowerName; }
  Bool IsLoaded() const { return _loaded; }
  const BaseContainer& GetData() const { return _data; }

 protected:
  // Hooks of the kinds.
  virtual Bool InitKind() = 0;
  // A kind that owns memory must override this and also call it from its own destructor, because a
  // base destructor can no longer reach the override.
  virtual void FreeKind() {}
  // The destination may be another kind; the implementation has to check that and return false.
  virtual Bool CopyKind(BaseSettings* dest, LinkTranslation* translation) const = 0;
  // Called after the common values are set, with the same container. The document may be null.
  virtual void ReadKind(const BaseContainer& bc, const BaseDocument* document) = 0;
  virtual void WriteKind(BaseContainer& bc, const BaseDocument* document) const = 0;

 private:
  String _name;
  String _lowerName;
  // Init replaces some of these zeros with other defaults: _s1 becomes 1, _s2 becomes -1 and _f2
  // becomes true.
  Int32 _s1 = 0;
  Bool _f1 = false;
  Bool _f2 = false;
  Bool _f3 = false;
  Bool _f4 = false;
  Int32 _s2 = 0;
  BaseContainer _data;
  Bool _f5 = false;
  Bool _loaded = false;
};

// Plug-in node 100004805.
class OMSettings : public BaseSettings {
 public:
  Bool GetFlag(Int32 index) const { return index >= 0 && index < 4 ? _flags[index] : false; }

 protected:
  Bool InitKind() override;
  Bool CopyKind(BaseSettings* dest, LinkTranslation* translation) const override;
  void ReadKind(const BaseContainer& bc, const BaseDocument* document) override;
  void WriteKind(BaseContainer& bc, const BaseDocument* document) const override;

 private:
  Bool _flags[4] = {false, false, false, false};  // container ids 30000 to 30003
};

// Plug-in node 465001515.
class TLSettings : public BaseSettings {
 public:
  ~TLSettings() override;

  // Stays within 0 to 2, since reading turns other numbers into 0.
  Int32 GetMode() const { return _mode; }
  // True once ReadKind has run with a document, or after copying from such an object; Init sets it
  // back to false.
  Bool WasReadFromContainer() const { return _readFlag; }
  const BaseTime& GetTimeA() const { return _timeA; }
  Float64 GetRate() const { return _rate; }
  Int32 GetNumberC() const { return _numberC; }

 protected:
  Bool InitKind() override;
  void FreeKind() override;
  Bool CopyKind(BaseSettings* dest, LinkTranslation* translation) const override;
  void ReadKind(const BaseContainer& bc, const BaseDocument* document) override;
  void WriteKind(BaseContainer& bc, const BaseDocument* document) const override;

 private:
  String _tName;
  BaseTime _timeA;
  BaseTime _timeB;
  BaseTime _timeC;
  Int32 _mode = 0;
  Float64 _rate = 0.0;
  Float64 _realA = 0.0;
  Float64 _realB = 0.0;
  Float64 _realC = 0.0;
  // Null until InitKind makes it, and again after FreeKind, so users inside the class test it
  // first.
  BaseLink* _link = nullptr;  // owned
  Int32 _numberA = 0;
  Int32 _numberB = 0;
  Int32 _numberC = 0;
  Int32 _numberD = 0;
  Int32 _numberE = 0;
  Int32 _numberF = 0;
  Int32 _numberG = 0;
  Bool _readFlag = false;
};

}  // namespace scenedoc
