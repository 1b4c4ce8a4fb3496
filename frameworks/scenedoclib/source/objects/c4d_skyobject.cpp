// Sky object payload: its links, forwarded and mirrored parameters, the video post it asks for,
// old-file conversions and copies.
#include "c4d_skyobject.h"

#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_baselist2d.h"
#include "c4d_customdatatype.h"
#include "c4d_datetime.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"
#include "c4d_renderdata.h"
#include "c4d_splinedata.h"
#include "c4d_string.h"
#include "c4d_videopost.h"

namespace scenedoc {

namespace {

// The linked node's values the sky mirrors at 4170, in this order.
constexpr Int32 kMirrored[] = {500, 501, 1101, 1112, 1100, 1102, 1115, 1116, 1109, 1113, 1108, 1114, 1110, 1111};

// Lets the sky act as a front for a linked node: a fixed set of parameter ids is read from and
// written to that node, and after each write its values are copied into the sky's own container.
// Init sets the date, shapes the spline and stores the defaults from both. Both links are written,
// read and copied in the same order, while the spline belongs to each payload alone.
Bool IsForwarded(Int32 id) { return id == 500 || (id >= 1100 && id <= 1102) || (id >= 1108 && id <= 1116); }

// Changing these leaves the named preset.
Bool LeavesPreset(Int32 id) { return id == 10200 || id == 10201 || (id >= 10208 && id <= 10211); }

// Adds the post only when the active render settings have none of this type, so switching the
// parameter on repeatedly does not stack them up.
void EnsureVideoPost(BaseDocument* document) {
  auto* renderData = document ? dynamic_cast<RenderData*>(document->GetActiveRenderData()) : nullptr;
  if (!renderData) return;
  for (BaseVideoPost* post = renderData->GetFirstVideoPost(); post; post = static_cast<BaseVideoPost*>(post->GetNext()))
    if (post->GetType() == VIDEOPOST_SKY) return;
  if (BaseVideoPost* post = BaseVideoPost::Alloc(VIDEOPOST_SKY)) renderData->AppendVideoPost(post);
}

}  // namespace

SkyShaderObjectData* SkyShaderObjectData::Alloc() { return NewObj<SkyShaderObjectData>(); }

SkyShaderObjectData::~SkyShaderObjectData() { SplineData::Free(spline); }

Bool SkyShaderObjectData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  // Noon of the day the sky is made.
  DateTimeData now;
  GetLocalDateTime(&now);
  now.hour = 12;
  now.minute = 0;
  now.second = 0;
  DateTimeData date;
  CopyDateTimeParts(date, now, true, true);
  const GeData dateValue(CUSTOMDATATYPE_DATETIME, &date);
  if (dateValue.GetType() == GeDataType::Nil) return false;
  data->SetData(10000, dateValue);
  // A spline from an earlier Init is reused, so calling it again does not leak one.
  if (!spline) spline = SplineData::Alloc();
  if (!spline) return false;
  spline->SetRange(0.0, 100.0, 1.0, 0.0, 1.0, 0.1);
  spline->SetCosineKnots(9);
  spline->FlipVertical();
  // Comes last because the defaults take the spline in its finished shape.
  StoreSkyDefaults(*data, *spline);
  return true;
}

// A forwarded id counts as handled even with no linked node; out then stays as the caller passed
// it.
Bool SkyShaderObjectData::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  const Int32 id = path.GetLevel(0).id;
  if (!IsForwarded(id)) return false;
  if (GeListNode* target = forward.GetLink()) target->GetParameter(ParameterPath(id), out, flags);
  return true;
}

Bool SkyShaderObjectData::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  const Int32 id = path.GetLevel(0).id;
  if (IsForwarded(id) || id == SKY_FORWARD_501) {
    if (auto* target = dynamic_cast<BaseList2D*>(forward.GetLink())) {
      // Id 9004 stands in for the node's 501, which is not forwarded under its own number. The
      // other ids pass through unchanged.
      target->SetParameter(ParameterPath(id == SKY_FORWARD_501 ? 501 : id), value, flags);
      BaseContainer mirror;
      const BaseContainer* values = target->GetDataInstance();
      // The mirror is rebuilt whole from what the node holds after the write, so it shows the
      // node's values even if the node did not take the new one as given.
      for (const Int32 m : kMirrored) mirror.SetData(m, values->GetData(m));
      data->SetContainer(SKY_MIRROR, mirror);
    }
  } else if (id == SKY_VIDEOPOST && value.GetInt32() != 0) {
    EnsureVideoPost(node->GetDocument());
  }
  // Stands apart from the chain above, so it is tested for each id.
  if (LeavesPreset(id)) {
    data->SetInt32(SKY_PRESET, -1);
    data->SetString(SKY_PRESET_NAME, String("-----custom-----"));
  }
  return false;
}

Bool SkyShaderObjectData::Write(HyperFile* hf) const { return forward.Write(hf) && second.Write(hf); }

Bool SkyShaderObjectData::ReadData(HyperFile* hf, Int32, Int32) {
  forward.Read(hf);
  second.Read(hf);
  BaseList2D* node = GetNode();
  // Versions up to and including 10818 are converted: a stored 0.5 at 10535 becomes 1.0, 0.8 at
  // 24003 becomes 1.0 and 0.4 at 25002 becomes 1.0.
  if (hf->GetFileVersion() <= SKY_LAST_OLD_VERSION && node) {
    // Old files kept these three on other scales.
    BaseContainer* data = node->GetDataInstance();
    data->SetFloat(10535, data->GetFloat(10535) * 2.0);
    data->SetFloat(24003, data->GetFloat(24003) * 1.25);
    data->SetFloat(25002, data->GetFloat(25002) * 2.5);
  }
  return true;
}

// Only the links are carried over, through the translation; the target keeps its own spline.
Bool SkyShaderObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  auto* target = dynamic_cast<SkyShaderObjectData*>(dest);
  if (!target) return false;
  if (target == this) return true;
  forward.CopyTo(&target->forward, translation);
  second.CopyTo(&target->second, translation);
  return true;
}

}  // namespace scenedoc
