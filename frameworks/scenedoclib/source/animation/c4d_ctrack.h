// CTrack: the animation of one parameter of one node. It names the parameter by its path, holds
// the keys in a main curve and up to nine further curves, and carries the settings for the time
// before the first and after the last key, a link to a time track and a few flags. Every named
// node owns a list of tracks (RootCTrack); this module installs the track kind with the node core.
#pragma once

#include "c4d_baselist4d.h"
#include "c4d_ccurve.h"
#include "c4d_link.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

enum : Int32 {
  TRACK_TYPE_PLUGIN = 5353,
  CHUNK_TRACK_PLUGIN = 110064,
  CHUNK_TRACK_CURVES = 110418,
  CHUNK_TRACK_SETTINGS = 110414,
  CHUNK_TRACK_CURVE = 110415,
  TRACK_CURVES_LEVEL = 3,
  TRACK_SETTINGS_LEVEL = 3,
  TRACK_CURVE_FIRST = 2,   // numbers of the further curves
  TRACK_CURVE_LAST = 10,
  TRACK_ID_TIME = -1,      // the parameter of a time track
};

// Track parameters.
enum : Int32 {
  ID_TRACK_ON = 904,
  ID_TRACK_905 = 905,
  ID_TRACK_TIMETRACK = 909,
  ID_TRACK_BEFORE = 910,
  ID_TRACK_AFTER = 911,
  ID_TRACK_918 = 918,
};

// Flag-word bits of a track.
enum : Int32 {
  TRACKFLAG_OFF = 0x20000,
  TRACKFLAG_905 = 0x40000,
  TRACKFLAG_918 = 0x80000,
};

// What the keys of a track hold.
enum : Int32 {
  TRACK_VALUE_NONE = 0,
  TRACK_VALUE_REAL = 1,
  TRACK_VALUE_DATA = 2,
  TRACK_VALUE_PLUGIN = 3,
};

class CTrack : public BaseList4D {
 public:
  CTrack();
  ~CTrack() override;

  // A track for the parameter of node, in no list yet; null without a node or out of memory.
  static CTrack* Alloc(BaseList2D* node, const ParameterPath& path, const String& name);
  static void Free(CTrack*& track);

  // --- Virtual operations
  // The type, 110050, the raw type and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // The plug-in id for plug-in tracks, else 5350.
  Int32 GetType() const override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  // The raw type, 5350 or 5353.
  Int32 GetChunkType() const override { return BaseList2D::GetType(); }
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

  // Stores the path and the value kind; a path (-1) makes a time track. True.
  Bool InitForParameter(BaseList2D* node, const ParameterPath& path);

  const ParameterPath* GetParameterPath() const { return &_path; }
  // 0 or 1 (or any number outside 2 .. 10): the main curve. 2 .. 10: that curve, made when
  // missing and create is set (null when that fails or create is clear).
  CCurve* GetCurve(Int32 number = 0, Bool create = false);
  // The number under which the track holds the curve.
  // (Curves call GetCurveIndex FindCurveIndex, GetOwner GetOwnerNode and GetComponentFlag
  // IsComponentLinked; the track's own names stay.)
  Bool GetCurveIndex(const CCurve* curve, Int32& number) const;
  // The node whose track list holds the track (or that it was made for).
  BaseList2D* GetOwner() const;
  void SetOwner(BaseList2D* owner) { _owner = owner; }
  Bool GetComponentFlag() const { return _componentFlag; }
  void SetComponentFlag(Bool on) { _componentFlag = on; }
  Int32 GetValueKind() const { return _valueKind; }
  void SetValueKind(Int32 kind) { _valueKind = kind; }
  Int32 GetBeforeMode() const { return _beforeMode; }
  Int32 GetAfterMode() const { return _afterMode; }
  CTrack* GetNext() const { return static_cast<CTrack*>(GeListNode::GetNext()); }

 private:
  Bool ReadCurves(HyperFile* hf, Int32 level);
  Bool ReadCurveChunk(HyperFile* hf, Int32 number);
  Bool ReadSettings(HyperFile* hf, Int32 level);
  Bool WriteCurveChunk(HyperFile* hf, const CCurve& curve) const;
  CCurve*& FurtherCurve(Int32 number) { return _curves[number - TRACK_CURVE_FIRST]; }
  CCurve* FurtherCurve(Int32 number) const { return _curves[number - TRACK_CURVE_FIRST]; }

  Int32 _pluginTrackId = 0;
  BaseList2D* _owner = nullptr;
  CCurve _mainCurve;
  CCurve* _curves[TRACK_CURVE_LAST - TRACK_CURVE_FIRST + 1] = {};
  ParameterPath _path;
  Int32 _beforeMode = 1;
  Int32 _afterMode = 1;
  BaseLink _timeTrack;
  Int32 _reserved[4] = {-1, -1, -1, -1};
  Int32 _valueKind = TRACK_VALUE_NONE;
  Bool _componentFlag = false;
};

// The tracks of the x, y and z components of a vector parameter of node; false (outputs left
// alone) when the path's first level is no vector.
Bool FindVectorComponentTracks(const BaseList2D* node, const ParameterPath& path, CTrack*& x, CTrack*& y,
                               CTrack*& z);

// The animation of parameter sourceId of source follows its value to parameter destId of dest:
// each track found (for a vector, the tracks of its three components) is copied into dest's track
// of the destination parameter, made on allocOwner and inserted in order when dest has none. With
// scale the main curve's key values are multiplied by factor.
void CopyParameterTracks(const BaseList2D* source, BaseList2D* dest, BaseList2D* allocOwner, Int32 sourceId,
                         Int32 destId, Bool vector, Bool scale, Float factor);

// Installs the track maker and services with the node core.
void InstallTrackKind();

}  // namespace scenedoc
