// A document with one null object at position (5, 6, 7) and a take "Red" below the main take,
// with deterministic clock and ids so saved files can be compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include "c4d_baseobject.h"
#include "c4d_baseoverride.h"
#include "c4d_customdatatype.h"
#include "c4d_nodelinklist.h"
#include "c4d_overridegroup.h"
#include "c4d_scenehook.h"
#include "c4d_takecontext.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"
#include "c4d_takesystemhook.h"
#include "takes_fixture.h"
#include "../objects/objects_fixture.h"

namespace takes_test {

constexpr Int32 kRealType = 19;
constexpr Int32 kVectorType = 23;

// A component of the object's position: 1000 x, 1001 y, 1002 z.
inline ParameterPath PositionPath(Int32 component) {
  return ParameterPath(ParameterLevel(ID_BASEOBJECT_REL_POSITION, kVectorType), ParameterLevel(component, kRealType));
}

class OverrideDocument : public objtest::DeterministicDocument {
 protected:
  void SetUp() override {
    objtest::DeterministicDocument::SetUp();
    doc.reset(NewSceneDocument());
    ASSERT_TRUE(doc);
    context = doc->GetTakeHelper();
    system = GetTakeSystemHook(doc.get());
    ASSERT_NE(system, nullptr);
    main = system->GetMainTake(doc.get());
    cube = BaseObject::Alloc(OBJECT_NULL);
    ASSERT_NE(cube, nullptr);
    cube->SetName(String("Cube"));
    doc->InsertObject(cube, nullptr, nullptr);
    cube->SetParameter(ParameterPath(ID_BASEOBJECT_REL_POSITION), GeData(Vector(5, 6, 7)), 0);
    red = system->AddTake(doc.get(), String("Red"), nullptr);
    ASSERT_NE(red, nullptr);
  }
  void TearDown() override {
    doc.reset();
    objtest::DeterministicDocument::TearDown();
  }

  PluginNode* Override(PluginNode* take, Int32 component, Float value, BaseList2D* node = nullptr) {
    return TakeNode::FindOrAddOverrideParameter(take, context, node ? node : cube, PositionPath(component),
                                                GeData(value), GeData(), false);
  }
  Float Position(Int32 component, const BaseList2D* node = nullptr) const {
    GeData value;
    (node ? node : cube)->GetParameter(PositionPath(component), value, 0);
    return value.GetFloat();
  }
  // The overrides in the node's override list.
  static Int32 OverrideCount(const BaseList2D* node) {
    Int32 count = 0;
    for (GeListNode* n = node->GetPluginNodeList()->GetFirst(); n; n = n->GetNext()) count += BaseOverride::GetData(n) ? 1 : 0;
    return count;
  }

  DocumentPtr doc;
  TakeContext* context = nullptr;
  TakeSystemHook* system = nullptr;
  PluginNode* main = nullptr;
  PluginNode* red = nullptr;
  BaseObject* cube = nullptr;
};

}  // namespace takes_test
