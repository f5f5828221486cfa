// VantreValueGrid: a rows x columns grid of growable arrays of doubles,
// for measurements that gather samples per cell.
//
//   VantreValueGrid grid;
//   grid.Setup(rows, 3, 6, 2);        // room for 6 values per cell, grows by 2
//   grid.Add(r, c, x);
//   size_t n = 0;  const double* v = grid.Values(r, c, n);
//
// Each array keeps its bookkeeping in its first two slots, as doubles read
// with ceil: slot 0 the highest slot that may be written without growing
// (c - 0.1 - 1 at first), slot 1 the next free slot (1.9 at first); values
// start at slot 2. With c = 6 and growBy 2 the fifth Add of a cell finds
// the next slot (6) past the last writable one (5) and grows the array.
// Out-of-range cells throw std::out_of_range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VantreValueGrid {
 public:
  // Drops any earlier arrays and gives every cell room for `capacity` values.
  void Setup(uint32_t rows, uint32_t columns, uint32_t capacity, uint32_t growBy);
  void Add(uint32_t row, uint32_t column, double value);
  // The first value of the cell and, through count, how many there are.
  const double* Values(uint32_t row, uint32_t column, size_t& count) const;
  bool allocated() const { return allocated_; }
  // Slots the cell's array holds (bookkeeping included).
  size_t SlotCount(uint32_t row, uint32_t column) const { return Cell(row, column).size(); }

 private:
  std::vector<double>& Cell(uint32_t row, uint32_t column);
  const std::vector<double>& Cell(uint32_t row, uint32_t column) const;

  std::vector<std::vector<double>> cells_;
  uint32_t rows_ = 0;
  uint32_t columns_ = 0;
  uint32_t growBy_ = 0;
  bool allocated_ = false;
};
