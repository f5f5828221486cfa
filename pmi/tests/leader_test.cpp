// The leader: its points copied in, its own array handed out, and the
// terminator types that it keeps none of.
#include <gtest/gtest.h>

#include <vector>

#include "pmi/src/annotations/ks_leader.h"

namespace {

// Copies the points into plain numbers, three per point, so results can be compared as vectors and
// do not depend on the leader's array once it is replaced.
std::vector<double> Flat(IKS_Leader& leader) {
  // Both outputs start with junk values, so an empty leader must write a null pointer and a count
  // of 0 itself.
  _KS_PointStruct* points = reinterpret_cast<_KS_PointStruct*>(1);
  int n = -1;
  EXPECT_EQ(leader.GetLeader(&points, &n), S_OK);
  std::vector<double> flat;
  if (n == 0) {
    EXPECT_EQ(points, nullptr);
  }
  for (int i = 0; i < n; ++i) flat.insert(flat.end(), {points[i].x, points[i].y, points[i].z});
  return flat;
}

TEST(LeaderTest, PointsAreCopiedInAndReplacedWhole) {
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  EXPECT_TRUE(Flat(*leader).empty()) << "a new leader has no points";

  _KS_PointStruct three[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  ASSERT_EQ(leader->AddLeader(three, 3), S_OK);
  three[0].x = 100;  // the caller's array is the caller's
  EXPECT_EQ(Flat(*leader), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  _KS_PointStruct* own = nullptr;
  int n = 0;
  leader->GetLeader(&own, &n);
  _KS_PointStruct* again = nullptr;
  leader->GetLeader(&again, &n);
  EXPECT_EQ(own, again) << "the leader's own array, not a copy";

  _KS_PointStruct two[] = {{-1, 0, 0}, {0, -1, 0}};
  ASSERT_EQ(leader->AddLeader(two, 2), S_OK);
  EXPECT_EQ(Flat(*leader), (std::vector<double>{-1, 0, 0, 0, -1, 0}));

  // The cases run in order on one leader, which holds two points at the start. valuesAfter counts
  // coordinates, so two points give 6. A null array is refused only with a positive count: with 2
  // it gives E_POINTER, with -4 it empties the leader.
  struct Case {
    _KS_PointStruct* points;
    int count;
    HRESULT expected;
    size_t valuesAfter;
  };
  const Case cases[] = {
      {nullptr, 2, E_POINTER, 6},  // refused: the leader keeps its two points
      {two, 0, S_OK, 0},           // 0 or below empties it
      {two, 1, S_OK, 3},
      {nullptr, -4, S_OK, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leader->AddLeader(c.points, c.count), c.expected) << c.count;
    EXPECT_EQ(Flat(*leader).size(), c.valuesAfter) << c.count;
    if (c.expected == E_POINTER) {
      // Stores two points again, so the next case, count 0, has something to empty.
      ASSERT_EQ(leader->AddLeader(two, 2), S_OK);
    }
  }
  EXPECT_EQ(leader->GetLeader(nullptr, &n), E_POINTER);
}

TEST(LeaderTest, TerminatorTypesKeepNothing) {
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  for (LeaderTerminatorType t : {FilledArrowTerminator, WaveTerminator, StandardTerminator}) {
    EXPECT_EQ(leader->put_StartTerminatorType(t), S_OK);
    EXPECT_EQ(leader->put_EndTerminatorType(t), S_OK);
    // Both start as the type just put, so a getter that wrote nothing would fail the comparison
    // with NoTerminator.
    LeaderTerminatorType start = t, end = t;
    ASSERT_EQ(leader->get_StartTerminatorType(&start), S_OK);
    ASSERT_EQ(leader->get_EndTerminatorType(&end), S_OK);
    EXPECT_EQ(start, NoTerminator);
    EXPECT_EQ(end, NoTerminator);
  }
  EXPECT_EQ(leader->get_EndTerminatorType(nullptr), E_POINTER);
}

}  // namespace
