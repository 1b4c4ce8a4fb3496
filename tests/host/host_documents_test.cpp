// The host's documents: the list over the library's documents, loading scene files, and the undo
// groups a command records.
#include <gmock/gmock.h>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_docsave.h"
#include "c4d_pointobject.h"
#include "host_documents.h"
#include "host_plugins.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::ElementsAre;

constexpr host::Int32 ID_BUILD_COMMAND = 1000006;

host::BaseObject* NewNull(const char* name) {
  host::BaseObject* op = host::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  if (op != nullptr) op->SetName(host::String(name));
  return op;
}

// The document written to the file and loaded back as a new one; null with the reason in error.
host::BaseDocument* SaveAndLoad(host::BaseDocument* doc, const std::string& file, host::String& error) {
  if (!scenedoc::WriteSceneFile(doc, host::Filename(host::FromUtf8(file)))) {
    error = host::String("cannot write");
    return nullptr;
  }
  return host::LoadDocumentFile(host::Filename(host::FromUtf8(file)), host::SCENEFILTER_LOAD_OBJECTS, &error);
}

TEST_F(HostTest, NewDocumentsJoinTheListAndLoadedOnesStayOutside) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* first = rt.NewDocument(true);
  host::BaseDocument* second = rt.NewDocument(false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(host::GetActiveDocument(), first);  // a new document is active only when asked
  EXPECT_EQ(host::GetNextDocument(first), second);

  // A file written from one document loads as a new one the caller owns.
  first->InsertObject(NewNull("Kept"), nullptr, nullptr);
  host::String error;
  host::BaseDocument* loaded = SaveAndLoad(first, home_ + "/doc.c4d", error);
  ASSERT_NE(loaded, nullptr) << Utf8(error);
  ASSERT_NE(loaded->GetFirstObject(), nullptr);
  EXPECT_EQ(Utf8(loaded->GetFirstObject()->GetName()), "Kept");
  EXPECT_EQ(host::GetNextDocument(second), nullptr);  // not listed
  host::FreeDocument(loaded);
  EXPECT_EQ(loaded, nullptr);

  // Missing and damaged files give no document and a reason.
  const std::string junk = home_ + "/junk.c4d";
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("not a scene file at all", f);
  std::fclose(f);
  for (const std::string& bad : {home_ + "/missing.c4d", junk}) {
    error = host::String();
    EXPECT_EQ(host::LoadDocumentFile(host::Filename(host::FromUtf8(bad)), 3, &error), nullptr);
    EXPECT_THAT(Utf8(error), ::testing::HasSubstr("cannot load")) << bad;
  }

  // Freeing a listed document takes it out of the list; the next one becomes active.
  host::FreeDocument(first);
  EXPECT_EQ(host::GetFirstDocument(), second);
  EXPECT_EQ(host::GetActiveDocument(), second);
}

TEST_F(HostTest, NewObjectsHaveTheHostsNameForTheirKindAndFilesKeepTheirOwn) {
  host::HostRuntime& rt = Start();
  struct Kind {
    host::Int32 type;
    const char* name;
  };
  const Kind kinds[] = {{scenedoc::OBJECT_POLYGON, "Polygon"}, {scenedoc::OBJECT_NULL, "Null"},
                        {scenedoc::OBJECT_LIGHT, "Light"},     {scenedoc::OBJECT_CAMERA, "Camera"},
                        {5126, "Instance"},                    {scenedoc::OBJECT_SPLINE, "Spline"}};
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  for (const Kind& k : kinds) {
    host::BaseObject* op = host::BaseObject::Alloc(k.type);
    ASSERT_NE(op, nullptr) << k.name;
    EXPECT_EQ(Utf8(op->GetName()), k.name);
    doc->InsertObject(op, nullptr, nullptr);
  }
  scenedoc::PolygonObject* mesh = scenedoc::PolygonObject::Alloc(3, 1);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(Utf8(mesh->GetName()), "Polygon");
  // A name the plug-in gives, or takes away, stays: the file shows what the document holds.
  mesh->SetName(host::String());
  doc->InsertObject(mesh, nullptr, nullptr);
  doc->InsertObject(NewNull("Wall"), nullptr, nullptr);

  host::String error;
  host::BaseDocument* loaded = SaveAndLoad(doc, home_ + "/named.c4d", error);
  ASSERT_NE(loaded, nullptr) << Utf8(error);
  std::vector<std::string> names;
  for (scenedoc::BaseList2D* op = loaded->GetFirstObject(); op != nullptr;
       op = static_cast<scenedoc::BaseList2D*>(op->GetNext()))
    names.push_back(Utf8(op->GetName()));
  EXPECT_THAT(names, ElementsAre("Polygon", "Null", "Light", "Camera", "Instance", "Spline", "", "Wall"));
  host::FreeDocument(loaded);
}

TEST_F(HostTest, CommandRecordsOneClosedUndoGroup) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_TRUE(host::CallCommand(ID_BUILD_COMMAND));
  const auto& groups = rt.UndoGroups()[doc];
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_FALSE(groups[0].open);
  EXPECT_FALSE(groups[0].leftOpen);
  std::vector<std::string> steps;
  for (const host::UndoStep& s : groups[0].steps)
    steps.push_back(std::to_string(s.type) + " " + Utf8(s.name));
  EXPECT_THAT(steps, ElementsAre("44 Building", "44 Story 1", "44 Story 2", "44 Wall"));
  // The flat record pairs the start with the end.
  const auto& trail = rt.Records().undo;
  ASSERT_FALSE(trail.empty());
  EXPECT_EQ(trail.front().type, 0);
  EXPECT_EQ(trail.back().type, -1);
}

TEST_F(HostTest, UndoStepsNeedAnOpenGroupOfTheirDocument) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* a = rt.NewDocument(true);
  host::BaseDocument* b = rt.NewDocument(false);
  host::BaseObject* op = NewNull("Old");
  a->InsertObject(op, nullptr, nullptr);

  EXPECT_FALSE(host::AddUndo(a, host::UNDOTYPE_NEW, op));  // no group yet
  EXPECT_FALSE(host::EndUndo(a));
  EXPECT_FALSE(host::StartUndo(nullptr));
  ASSERT_TRUE(host::StartUndo(a));
  EXPECT_FALSE(host::AddUndo(b, host::UNDOTYPE_CHANGE, op));  // b has no group open
  EXPECT_FALSE(host::AddUndo(a, 12345, op));                  // unknown kind
  EXPECT_FALSE(host::AddUndo(a, host::UNDOTYPE_CHANGE, nullptr));
  EXPECT_TRUE(host::AddUndo(a, host::UNDOTYPE_DELETE, op));
  op->Remove();
  host::BaseObject::Free(op);  // the step keeps what the node was
  // A run that failed left its group open: the next start closes it.
  ASSERT_TRUE(host::StartUndo(a));
  EXPECT_TRUE(host::EndUndo(a));
  EXPECT_FALSE(host::EndUndo(a));

  const auto& groups = rt.UndoGroups()[a];
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_TRUE(groups[0].leftOpen);
  ASSERT_EQ(groups[0].steps.size(), 1u);
  EXPECT_EQ(groups[0].steps[0].type, host::UNDOTYPE_DELETE);
  EXPECT_EQ(Utf8(groups[0].steps[0].name), "Old");
  EXPECT_EQ(groups[0].steps[0].nodeType, scenedoc::OBJECT_NULL);
  EXPECT_FALSE(groups[1].open);
  EXPECT_TRUE(groups[1].steps.empty());

  // A document's groups go with it.
  host::KillDocument(a);
  EXPECT_EQ(rt.UndoGroups().count(a), 0u);
}

}  // namespace
}  // namespace hosttest
