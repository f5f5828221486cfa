/*
 * Checks that a normal table gives equal normals one index, and that indices stay usable through
 * clearing, writing, reading, merging and compacting. Operations that renumber normals report it
 * in a remap from old to new index, which holds only the entries that changed. The grid speeds up
 * the search but confines it to one cell, so a gridded and a plain table can answer differently
 * for near-equal normals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "kernel/mesh/vantre_normal_table.h"

TEST(VantreNormalTable, InsertSharesNormalsWithinToleranceOfTheSameCell) {
  struct Case {
    float second;
    bool grid;
    bool same;
  };
  // 1.000004 lies in cell 200 with 1; 1.000009 is equal but in cell 201.
  const Case cases[] = {{1.000004f, true, true}, {1.00002f, true, false}, {1.000009f, true, false},
                        {1.000009f, false, true}};
  for (const Case& c : cases) {
    VantreNormalTable table;
    // With a grid only the new normal's own cell is searched, so 1.000009 gets an entry of its
    // own; without one it is compared with the normals already there and shares the index of 1.
    if (c.grid) table.BuildGrid();
    const uint32_t a = table.Insert({1, 0, 0});
    EXPECT_EQ(table.Insert({1, 0, 0}), a);
    EXPECT_EQ(table.Insert({c.second, 0, 0}) == a, c.same) << c.second << " grid " << c.grid;
  }
}

TEST(VantreNormalTable, ClearForgetsOldIndices) {
  VantreNormalTable table;
  table.BuildGrid();
  table.Insert({0, 0, 1});
  table.Insert({0, 1, 0});
  table.Clear();
  table.BuildGrid();
  // This normal had index 1 before the clear. Getting 0 shows that the rebuilt grid holds nothing
  // left over from the old contents.
  EXPECT_EQ(table.Insert({0, 1, 0}), 0u);
  EXPECT_EQ(table.Count(), 1u);
}

TEST(VantreNormalTable, WriteThenReadKeepsIndicesAndRemapsOnlyMovedOnes) {
  VantreNormalTable source;
  source.Insert({0, 0, 1});
  source.Insert({0, 0, -1});
  source.Insert({1, 0, 0});
  std::vector<uint8_t> bytes;
  source.Write(bytes);
  // A 4-byte count, then two 4-byte floats per normal.
  ASSERT_EQ(bytes.size(), 4u + 3 * 8);
  float phi;
  // Skips the count, the first normal and the second normal's first float. What remains is the
  // second angle of (0, 0, -1), which is pi.
  std::memcpy(&phi, &bytes[4 + 8 + 4], 4);
  EXPECT_FLOAT_EQ(phi, static_cast<float>(M_PI));

  VantreNormalTable empty;
  VantreNormalTable::Remap remap;
  const uint8_t* cursor = bytes.data();
  empty.Read(cursor, bytes.data() + bytes.size(), 1102, remap);
  EXPECT_EQ(cursor, bytes.data() + bytes.size());
  // Reading into an empty table keeps the written numbering, so nothing needs to be translated.
  EXPECT_TRUE(remap.empty());
  ASSERT_EQ(empty.Count(), 3u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_TRUE(VantreNormalTable::AreEqual(empty.At(i), source.At(i)));

  VantreNormalTable filled;
  filled.Insert({1, 0, 0});
  cursor = bytes.data();
  filled.Read(cursor, bytes.data() + bytes.size(), 1102, remap);
  // (1, 0, 0) was already at 0, so written index 2 maps there, and the two new normals move up to
  // 1 and 2.
  EXPECT_EQ(remap, (VantreNormalTable::Remap{{0, 1}, {1, 2}, {2, 0}}));
}

TEST(VantreNormalTable, TruncatedReadFailsWithoutEnteringNormals) {
  VantreNormalTable source;
  source.Insert({0, 0, 1});
  source.Insert({0, 1, 0});
  std::vector<uint8_t> bytes;
  source.Write(bytes);
  // The count still promises two normals but only 15 of their 16 bytes are left. The first is
  // complete, yet it must not be entered, and the cursor must not move.
  bytes.pop_back();
  VantreNormalTable target;
  VantreNormalTable::Remap remap;
  const uint8_t* cursor = bytes.data();
  EXPECT_THROW(target.Read(cursor, bytes.data() + bytes.size(), 1102, remap), std::runtime_error);
  EXPECT_EQ(target.Count(), 0u);
  EXPECT_EQ(cursor, bytes.data());
}

TEST(VantreNormalTable, MergeAndCompact) {
  VantreNormalTable a, b;
  b.Insert({0, 0, 1});
  b.Insert({0, 1, 0});
  EXPECT_EQ(a.Merge(b), 0u);
  EXPECT_FALSE(a.NeedsCompaction());  // an empty table gains no duplicates
  // Merge returns the index at which the other table's normals begin. They are appended without a
  // search, so the second merge makes 2 and 3 duplicates of 0 and 1, and Compact folds them back.
  EXPECT_EQ(a.Merge(b), 2u);
  EXPECT_TRUE(a.NeedsCompaction());
  VantreNormalTable::Remap remap;
  a.Compact(remap);
  EXPECT_EQ(a.Count(), 2u);
  EXPECT_EQ(remap, (VantreNormalTable::Remap{{2, 0}, {3, 1}}));
  EXPECT_FALSE(a.NeedsCompaction());
}

TEST(VantreNormalTable, AtPastTheEndGivesTheFirstAndAnEmptyTableThrows) {
  VantreNormalTable table;
  EXPECT_THROW(table.At(0), std::out_of_range);
  table.Insert({0, 1, 0});
  // Index 1 is past the single entry and falls back to index 0.
  EXPECT_EQ(table.At(1).y, 1.0f);
}

// Many cells, added in every order the table allows (grid from the start,
// grid made over plain inserts, merged into a grid, compacted): each
// normal is found again at its first index, and no two cells share a chain.
// The larger table fills more cells than the grid's hashed form holds.
TEST(VantreNormalTable, GridFindsEveryNormalHoweverItWasAdded) {
  for (const int count : {2000, 100000}) {
    std::vector<VantreMeshVector> normals;
    for (int i = 0; i < count; ++i) {
      // Two angles running at different rates spread the unit vectors over many cells.
      const double a = i * 0.0031, b = i * 0.0017;
      normals.push_back(VantreMeshVector{static_cast<float>(std::cos(a) * std::sin(b)),
                                         static_cast<float>(std::sin(a) * std::sin(b)),
                                         static_cast<float>(std::cos(b))});
    }
    const size_t half = normals.size() / 2;
    // Order 0 inserts into a grid, 1 builds the grid afterwards, 2 merges a second gridded table,
    // and 3 goes through a compacted copy.
    for (int order = 0; order < 4; ++order) {
      if (order == 1 && count > 2000) continue;  // plain inserts search every normal
      VantreNormalTable table;
      if (order != 1) table.BuildGrid();
      for (size_t i = 0; i < half; ++i) table.Insert(normals[i]);
      if (order == 1) table.BuildGrid();
      if (order == 2) {
        VantreNormalTable rest;
        rest.BuildGrid();
        for (size_t i = half; i < normals.size(); ++i) rest.Insert(normals[i]);
        table.Merge(rest);
      } else if (order == 3) {
        VantreNormalTable copy;
        copy.BuildGrid();
        copy.Merge(table);
        // The second merge doubles the contents on purpose, giving Compact duplicates to remove;
        // the count must come back to that of the original table.
        copy.Merge(table);
        VantreNormalTable::Remap remap;
        copy.Compact(remap);
        EXPECT_EQ(copy.Count(), table.Count());
        table = copy;
      }
      const size_t before = table.Count();
      for (size_t i = 0; i < normals.size(); ++i) {
        const uint32_t index = table.Insert(normals[i]);
        ASSERT_LT(index, table.Count());
        EXPECT_TRUE(VantreNormalTable::AreEqual(table.At(index), normals[i])) << "order " << order << " normal " << i;
        // The first half was in the table before this loop, so it must be found below the old
        // count. Except after the merge, the second half may be new and is entered here.
        if (i < half) {
          EXPECT_LT(index, before) << "order " << order << " normal " << i;
        }
      }
      const size_t after = table.Count();
      if (order == 2) {
        EXPECT_EQ(after, before);  // the merge brought every normal
      }
      // By now each normal has an entry in its own cell, so another full pass must add nothing.
      for (const auto& n : normals) table.Insert(n);
      EXPECT_EQ(table.Count(), after) << "order " << order;
    }
  }
}
