// The document's sky: a sky object and its hidden material, linked both ways.
#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_basematerial.h"
#include "c4d_baseobject.h"
#include "c4d_gedata.h"
#include "c4d_rootlist2d.h"
#include "c4d_skyobject.h"
#include "c4d_string.h"

namespace scenedoc {

BaseList2D* BaseDocument::CreateSky() {
  BaseObject* sky = BaseObject::Alloc(OBJECT_SKY);
  BaseList2D* material = BaseMaterial::Alloc(MATERIAL_SKY);
  auto* payload = sky ? dynamic_cast<SkyShaderObjectData*>(sky->GetNodeData()) : nullptr;
  // A document whose object or material list could not be made holds no sky.
  if (!material || !payload || !GetObjectList() || !GetMaterialList()) {
    BaseObject::Free(sky);
    BaseMaterial::Free(material);
    return nullptr;
  }
  sky->SetName(String("Sky"));
  GetObjectList()->Append(sky);
  sky->SetDocument(this);
  GetMaterialList()->Append(material);
  material->SetDocument(this);
  BaseContainer* materialData = material->GetDataInstance();
  materialData->SetLink(3001, sky);
  payload->forward.SetLink(material);
  sky->GetDataInstance()->SetData(1101, materialData->GetData(1101));
  materialData->SetBool(1101, true);
  materialData->SetFloat(1112, 1.0);
  materialData->SetBool(1100, false);
  materialData->SetFloat(1102, 0.0);
  materialData->SetBool(1109, false);
  materialData->SetBool(1108, false);
  materialData->SetBool(501, true);
  material->ChangeBit(63, BITMODE_SET);
  return sky;
}

}  // namespace scenedoc
