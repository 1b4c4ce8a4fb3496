// Installs the payload classes of the object and tag kinds with data of their own into the
// payload factory.
#include "c4d_payloadkinds.h"

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_cloud.h"
#include "c4d_expressiontag.h"
#include "c4d_fractureobject.h"
#include "c4d_hnweighttag.h"
#include "c4d_jointobject.h"
#include "c4d_lightobject.h"
#include "c4d_lodobject.h"
#include "c4d_meshdeformer.h"
#include "c4d_nodefactory.h"
#include "c4d_plainpayloads.h"
#include "c4d_skinobject.h"
#include "c4d_skyobject.h"
#include "c4d_volumeobjects.h"
#include "c4d_weighttag.h"

namespace scenedoc {

namespace {

// One instance per payload class gives each Alloc the same signature, so that its address can be
// registered as a maker. The Int32 argument is ignored because the class alone decides what is
// built.
template <typename T>
NodeData* Make(Int32) {
  return T::Alloc();
}

}  // namespace

// Each entry pairs a family and a type id with a maker. Nothing is created here; a maker builds
// its payload when it is called, and the result is not yet set up: the Init of PointGenerator,
// InstanceObjectData or HairLightTagData, for example, fails until the payload has a node to put
// its defaults in.
void InstallPayloadKinds() {
  SetPayloadMaker(PAYLOAD_OBJECT, 5102, &Make<LightObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_CLOUDGROUP, &Make<CloudGroupData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_CLOUD, &Make<CloudData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_POINTGENERATOR, &Make<PointGenerator>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_INSTANCE, &Make<InstanceObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_JOINT, &Make<JointObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_MESHDEFORMER, &Make<MeshDeformerObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_SKIN, &Make<SkinObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_LOD, &Make<LodObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_SKY, &Make<SkyShaderObjectData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_VOLUMEGROUP, &Make<VolumeGroupData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_VOLUMEBUILDER, &Make<VolumeBuilderData>);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_FRACTURE, &Make<MoGraphFractureVoronoiObject>);
  // Tag kinds go in under their own family constant, so a maker for a tag must not be added with
  // PAYLOAD_OBJECT.
  SetPayloadMaker(PAYLOAD_TAG, TAG_EXPRESSION, &Make<GvExpressionData>);
  SetPayloadMaker(PAYLOAD_TAG, TAG_HAIRLIGHT, &Make<HairLightTagData>);
  SetPayloadMaker(PAYLOAD_TAG, TAG_HNWEIGHT, &Make<HNWeightTagData>);
  SetPayloadMaker(PAYLOAD_TAG, TAG_WEIGHT, &Make<WeightTagData>);
}

}  // namespace scenedoc
