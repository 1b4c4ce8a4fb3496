// Track lookup and ordering on a named node, with tracks that carry a parameter path.
#include <gtest/gtest.h>

#include <map>

#include "c4d_userdata.h"
#include "node_fixture.h"

namespace nodetest {
namespace {

// Holds the path of each test track by its address, shared between Track and the service in the
// fixture. Being a static inside a function, it is created on first use.
std::map<const BaseList2D*, ParameterPath>& Paths() {
  static std::map<const BaseList2D*, ParameterPath> paths;
  return paths;
}

BaseList2D* Track(const ParameterPath& path, const char* name = "") {
  TestNode* track = NewObj<TestNode>(NODETYPE_TRACK, false);
  track->SetName(String(name));
  // The path has to be recorded before the track is inserted, because sorted insertion asks the
  // service for it.
  Paths()[track] = path;
  return track;
}

class Tracks : public testing::Test {
 protected:
  void SetUp() override {
    NodeKindServices services;
    services.getTrackPath = [](const BaseList2D* track) -> const ParameterPath* {
      auto it = Paths().find(track);
      // A node without an entry has no path, told by null. Otherwise the pointer leads into the
      // map and stays valid while more tracks are added, since std::map does not move its
      // elements.
      return it == Paths().end() ? nullptr : &it->second;
    };
    SetNodeKindServices(services);
  }
  // Without this, a later track allocated at the same address could be found with an old path.
  void TearDown() override { Paths().clear(); }
};

std::string Order(const BaseList2D& node) {
  std::string s;
  for (BaseList2D* t = node.GetFirstCTrack(); t; t = t->GetNext()) s += Text(t->GetName());
  return s;
}

TEST_F(Tracks, FindByLeadingIds) {
  TestNode node;
  node.AppendCTrack(Track(ParameterPath(), "empty"));
  node.AppendCTrack(Track(ParameterPath(ParameterLevel(903), ParameterLevel(1000)), "pos"));
  // The search for 903 must pass over the track with an empty path and match this one by its first
  // id alone. A longer search path must match in its second id too, so (903, 1001) finds nothing.
  EXPECT_EQ(node.FindCTrack(ParameterPath(903)), node.GetFirstCTrack()->GetNext());
  EXPECT_EQ(node.FindCTrack(ParameterPath(ParameterLevel(903), ParameterLevel(1001))), nullptr);
  EXPECT_EQ(node.FindCTrack(ParameterPath(904)), nullptr);
}

TEST_F(Tracks, SortedInsertOrdersByFirstDifferingId) {
  TestNode node;
  node.InsertTrackSorted(Track(ParameterPath(ParameterLevel(903), ParameterLevel(1002)), "c"));
  node.InsertTrackSorted(Track(ParameterPath(ParameterLevel(903), ParameterLevel(1000)), "a"));
  node.InsertTrackSorted(Track(ParameterPath(905), "d"));
  node.InsertTrackSorted(Track(ParameterPath(ParameterLevel(903), ParameterLevel(1001)), "b"));
  // 904 comes after all the 903 paths and before 905, which puts x between c and d.
  node.InsertTrackSorted(Track(ParameterPath(904), "x"));
  EXPECT_EQ(Order(node), "abcxd");

  // On objects 904 and 905 trade places at the first level.
  TestNode object(NODETYPE_OBJECTBASE);
  object.InsertTrackSorted(Track(ParameterPath(904), "rot"));
  object.InsertTrackSorted(Track(ParameterPath(905), "scale"));
  EXPECT_EQ(Order(object), "scalerot");
}

TEST_F(Tracks, UserDataSetNamesTheTracksOfTheParameter) {
  TestNode node;
  const ParameterPath param(ParameterLevel(700, 5), ParameterLevel(1, 19));
  // This track's path goes one level deeper than the parameter, yet it is renamed because its
  // leading levels match. The other track differs at the second level, 2 against 1, and keeps its
  // name.
  node.AppendCTrack(Track(ParameterPath(param, ParameterPath(ParameterLevel(1000))), "old"));
  node.AppendCTrack(Track(ParameterPath(ParameterLevel(700, 5), ParameterLevel(2, 19)), "other"));
  BaseContainer description;
  UserDataList::MakeDescription(description, 19, String("speed"));
  EXPECT_TRUE(UserDataList(node.GetUserDataContainer()).Set(param, description, &node));
  EXPECT_EQ(Order(node), "speedother");
  EXPECT_NE(UserDataList(node.GetUserDataContainer()).Find(param), nullptr);
}

}  // namespace
}  // namespace nodetest
