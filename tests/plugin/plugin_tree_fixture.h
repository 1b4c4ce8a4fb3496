// A host with the plug-in and one active document whose object tree the tests build by hand and
// read back as text: "root(a,b(c))" lists names, children in brackets.
#pragma once

#include <string>

#include "VEMRO_import_c4d_Ids.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_documents.h"
#include "host_geometry.h"
#include "host_selection.h"
#include "host_tags.h"
#include "plugin_fixture.h"

namespace plugintest {

enum : host::Int32 {
  kPolygon = 5100,
  kCamera = 5103,
  kNull = 5140,
  kPlain = 5154,
};

class TreeTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    Start();
    doc_ = scenedoc::NewSceneDocument();
    ASSERT_NE(doc_, nullptr);
    host::InsertBaseDocument(doc_);
    host::SetActiveDocument(doc_);
  }

  // A new object appended under parent (at the top level when null); polygon objects get the
  // given geometry.
  host::BaseObject* Add(host::BaseObject* parent, host::Int32 type, const char* name,
                        host::Int32 points = 0, host::Int32 polygons = 0) {
    host::BaseObject* op = host::BaseObject::Alloc(type);
    EXPECT_NE(op, nullptr);
    if (op == nullptr) return nullptr;
    op->SetName(host::String(name));
    if (points > 0 || polygons > 0) {
      EXPECT_TRUE(host::PolygonObject::ResizeObjectOf(op, points, polygons, -1));
    }
    doc_->InsertObject(op, parent, nullptr);
    return op;
  }
  host::BaseTag* Tag(host::BaseObject* op, host::Int32 id) {
    host::BaseTag* tag = host::MakePluginTag(op, id);
    EXPECT_NE(tag, nullptr);
    return tag;
  }
  static void Select(host::BaseObject* op) { host::SetObjectSelected(op, true); }

  static std::string Tree(const host::BaseObject* first) {
    std::string out;
    for (const host::BaseObject* op = first; op != nullptr; op = op->GetNext()) {
      if (op != first) out += ",";
      out += Utf8(op->GetName());
      if (op->GetDown() != nullptr) out += "(" + Tree(op->GetDown()) + ")";
    }
    return out;
  }
  std::string Tree() const {
    return Tree(dynamic_cast<host::BaseObject*>(doc_->GetFirstObject()));
  }

  host::BaseDocument* doc_ = nullptr;  // owned by the host
};

}  // namespace plugintest
