// Parameter paths: levels, depth, wildcard matching, prefixes and building.
#include <gtest/gtest.h>

#include "c4d_parameterpath.h"

using namespace scenedoc;

namespace {

using L = ParameterLevel;

// Checks ParameterPath, a list of levels in which the first level with id 0 ends the meaningful
// part: the count includes such levels, the depth stops before them. Reading, appending, matching
// and cutting are all tested against that difference. A zero in a level's other two fields acts as
// a wildcard when paths are compared, both for equality and for prefixes.
TEST(ParameterPathLevels, CountDepthAndLastLevel) {
  ParameterPath p(L(700, 5), L(3, 19), L(0));
  EXPECT_EQ(p.GetCount(), 3);
  EXPECT_EQ(p.GetDepth(), 2);

  const ParameterPath q(L(903), L(1001), L(0));
  EXPECT_EQ(q.GetLevel(-1).id, 1001);
  EXPECT_EQ(q.GetLevel(3).id, 0);
  EXPECT_EQ(q.GetLevel(-2).id, 0);
  EXPECT_EQ(ParameterPath().GetLevel(-1).id, 0);

  p.SetLastLevel(L(4));
  EXPECT_EQ(p.GetDepth(), 3);
  EXPECT_EQ(p.PopLevel(), 2);
  EXPECT_EQ(p.GetLevel(1).dataType, 19);
  ParameterPath empty;
  empty.SetLastLevel(L(8));
  EXPECT_EQ(empty.GetCount(), 1);
  EXPECT_EQ(empty.PopLevel(), 0);
  EXPECT_EQ(empty.PopLevel(), 0);
}

// A zero matches anything, but only in its own field: in the second case the type is open and 7
// against 8 still fails. Matching is therefore not transitive, since 23 and 19 both match 0 but
// not each other. Levels behind a zero id are ignored, so 6 against 9 does no harm.
TEST(ParameterPathMatch, EqualityWithWildcards) {
  struct Case {
    ParameterPath a;
    ParameterPath b;
    bool equal;
  } cases[] = {
      {ParameterPath(L(903, 23)), ParameterPath(L(903)), true},
      {ParameterPath(L(903, 23, 7)), ParameterPath(L(903, 0, 8)), false},
      {ParameterPath(L(903, 23, 7)), ParameterPath(L(903, 23, 0)), true},
      {ParameterPath(L(903, 23)), ParameterPath(L(903, 19)), false},
      {ParameterPath(L(903, 23), L(1000, 19)), ParameterPath(L(903, 23)), false},
      {ParameterPath(L(903, 23)), ParameterPath(L(903, 23), L(1000, 19)), false},
      {ParameterPath(L(5, 19), L(0), L(6)), ParameterPath(L(5), L(0), L(9)), true},
      {ParameterPath(L(1), L(2), L(3)), ParameterPath(L(1), L(2), L(4)), false},
      {ParameterPath(), ParameterPath(L(0)), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetLevel(0).id << "/" << c.a.GetDepth() << " vs " << c.b.GetDepth();
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(ParameterPathMatch, PartOf) {
  Int32 matched = -1;
  EXPECT_TRUE(ParameterPath(903).IsPartOf(ParameterPath(L(903), L(1000)), &matched));
  EXPECT_EQ(matched, 1);
  // The longer path is not part of the shorter one, yet the number of levels that matched is still
  // reported.
  EXPECT_FALSE(ParameterPath(L(903), L(1000)).IsPartOf(ParameterPath(903), &matched));
  EXPECT_EQ(matched, 1);
  // An empty path is part of nothing, although it would be a prefix of everything in the usual
  // sense.
  EXPECT_FALSE(ParameterPath().IsPartOf(ParameterPath(903), &matched));
  EXPECT_EQ(matched, 0);
  EXPECT_TRUE(ParameterPath(L(903, 23), L(1001)).IsPartOf(ParameterPath(L(903), L(1001, 19), L(4)), nullptr));
}

TEST(ParameterPathBuild, ConcatenateCopyAndSubPath) {
  const ParameterPath head(L(1), L(2), L(0));
  const ParameterPath tail(L(3), L(0), L(99));
  const ParameterPath joined(head, tail);
  EXPECT_EQ(joined.GetCount(), 4) << "all of the first path, the second up to its depth";
  EXPECT_EQ(joined.GetLevel(3).id, 3);
  // The zero level of head was copied too, at index 2, so it still ends the path there: the 3 at
  // index 3 is stored but does not count towards the depth.
  EXPECT_EQ(joined.GetDepth(), 2);

  ParameterPath copy;
  copy = joined;
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_EQ(copy.GetLevel(3).id, 3);

  ParameterPath grown(L(1));
  grown.AppendLevel(L(2)).AppendLevel(L(3));
  // Source and destination are the same object, so the number of levels to copy must be fixed
  // before it grows: 3 levels become 6, and index 5 holds the last one again.
  grown.AppendPath(grown);  // appending itself
  EXPECT_EQ(grown.GetDepth(), 6);
  EXPECT_EQ(grown.GetLevel(5).id, 3);

  const ParameterPath sub = ParameterPath(L(1), L(2), L(3)).SubPathFrom(1);
  EXPECT_EQ(sub.GetCount(), 2);
  EXPECT_EQ(sub.GetLevel(0).id, 2);
  // The path ends at its zero level, so its depth is 1 and nothing is left from index 1 on,
  // although a third level is stored.
  EXPECT_EQ(ParameterPath(L(1), L(0), L(3)).SubPathFrom(1).GetCount(), 0);
  EXPECT_EQ(ParameterPath(L(1)).SubPathFrom(5).GetCount(), 0);
  EXPECT_EQ(ParameterPath(L(1)).SubPathFrom(-1).GetCount(), 0);
}

}  // namespace
