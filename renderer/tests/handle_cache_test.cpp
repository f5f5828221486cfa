/*
 * Checks the per-world handle cache and the pick point set as plain containers, with no rendering
 * context. Worlds are bare addresses, and the release callbacks merely count or note the records
 * they are given. Each test fills its own container, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "renderer/src/decorations/gl_pick_point_set.h"
#include "renderer/src/drawing/gl_handle_cache.h"

namespace {

// Distinct addresses standing for two worlds; the cache only orders them.
const GL_World* const kWindow = reinterpret_cast<const GL_World*>(0x1000);
// The higher of the two addresses, which fixes the order expected of ReleaseAll.
const GL_World* const kOffscreen = reinterpret_cast<const GL_World*>(0x2000);

// The width serves as a tag that tells a test which record it got back.
std::unique_ptr<GL_TextureRecord> Texture(unsigned width) {
  auto record = std::make_unique<GL_TextureRecord>();
  record->width = width;
  return record;
}

TEST(HandleCache, HandlesAreKeptPerWorld) {
  GL_TextureCache cache;
  EXPECT_EQ(cache.Find(1, kWindow), nullptr);
  EXPECT_FALSE(cache.HasWorld(kWindow)) << "a lookup never makes an entry";

  const uint32_t handle = cache.NextHandle();
  EXPECT_EQ(handle, 1u);
  cache.Store(kWindow, handle, Texture(8));
  EXPECT_EQ(cache.Find(handle, kOffscreen), nullptr) << "not there until re-created in that world";
  cache.Store(kOffscreen, handle, Texture(8));
  ASSERT_NE(cache.Find(handle, kOffscreen), nullptr);

  // A second record under a used handle is not stored.
  EXPECT_EQ(cache.Store(kWindow, handle, Texture(99))->width, 8u);
  // Three Store calls under handle 1 have not advanced the counter, so the next handle is 2.
  EXPECT_EQ(cache.NextHandle(), 2u);
}

TEST(HandleCache, ReleasingAWorldLeavesTheOthers) {
  GL_TextureCache cache;
  cache.Store(kWindow, 1, Texture(1));
  cache.Store(kOffscreen, 1, Texture(2));
  cache.Store(kOffscreen, 2, Texture(3));
  int released = 0;
  cache.ReleaseWorld(kOffscreen, true, [&](GL_TextureRecord&) { ++released; });
  EXPECT_EQ(released, 2);
  EXPECT_FALSE(cache.HasWorld(kOffscreen));
  ASSERT_NE(cache.Find(1, kWindow), nullptr);
  EXPECT_EQ(cache.Find(1, kWindow)->width, 1u);

  // Without erase the entry stays, empty.
  cache.ReleaseWorld(kWindow, false, [&](GL_TextureRecord&) { ++released; });
  EXPECT_TRUE(cache.HasWorld(kWindow));
  EXPECT_EQ(cache.Find(1, kWindow), nullptr);
  cache.ReleaseWorld(kOffscreen, true, [&](GL_TextureRecord&) { ++released; });
  // Two records came from the off-screen world and one from the window's; the erased world adds
  // none.
  EXPECT_EQ(released, 3) << "a world not in the cache releases nothing";
}

TEST(HandleCache, ReleaseAllVisitsEveryWorldOnceInAddressOrder) {
  GL_TextureCache cache;
  // Stored against address order, so the expected {1, 2} cannot come from insertion order.
  cache.Store(kOffscreen, 1, Texture(2));
  cache.Store(kWindow, 1, Texture(1));
  std::vector<unsigned> order;
  cache.ReleaseAll([&](GL_TextureRecord& record) { order.push_back(record.width); });
  EXPECT_EQ(order, (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(cache.WorldCount(), 0u);
}

TEST(PickPointSet, PointsWithEqualCoordinateSumsAreOne) {
  GL_PickPointSet points;
  EXPECT_TRUE(points.insert(GP_Point<double>(1, 0, 0)).second);
  // Both points sum to 1, so the second counts as a duplicate although it lies elsewhere.
  EXPECT_FALSE(points.insert(GP_Point<double>(0, 1, 0)).second);
  EXPECT_TRUE(points.insert(GP_Point<double>(0, 0, 2)).second);
  EXPECT_TRUE(points.insert(GP_Point<double>(-1, 0, 0)).second);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points.begin()->x, -1);
  EXPECT_DOUBLE_EQ(std::next(points.begin())->x, 1) << "the first of equal sums is kept";
}

}  // namespace
