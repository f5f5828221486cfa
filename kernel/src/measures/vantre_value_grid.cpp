/*
 * Keeps one growable array per cell in a single row-major vector, with the fill state inside each
 * array. Setup must come first: until then the grid has no cells and access throws. Add advances
 * the marker from which Values derives its count.
 */
#include "kernel/src/measures/vantre_value_grid.h"

#include <cmath>
#include <stdexcept>
#include <string>

void VantreValueGrid::Setup(uint32_t rows, uint32_t columns, uint32_t capacity, uint32_t growBy) {
  cells_.clear();
  // The markers are the float constants widened, as readers of ceil expect.
  const double last = double(capacity) - double(0.1f) - 1.0;
  const double next = double(1.9f);
  cells_.assign(size_t(rows) * columns, std::vector<double>(size_t(capacity) + 2, 0.0));
  for (auto& cell : cells_) {
    cell[0] = last;
    cell[1] = next;
  }
  rows_ = rows;
  columns_ = columns;
  growBy_ = growBy;
  allocated_ = true;
}

std::vector<double>& VantreValueGrid::Cell(uint32_t row, uint32_t column) {
  // Reuses the bounds check of the const overload; casting const away is allowed because this
  // object is not const here.
  return const_cast<std::vector<double>&>(static_cast<const VantreValueGrid*>(this)->Cell(row, column));
}

const std::vector<double>& VantreValueGrid::Cell(uint32_t row, uint32_t column) const {
  if (row >= rows_ || column >= columns_)
    throw std::out_of_range("value grid cell (" + std::to_string(row) + ", " + std::to_string(column) +
                            ") outside " + std::to_string(rows_) + " x " + std::to_string(columns_));
  return cells_[size_t(row) * columns_ + column];
}

void VantreValueGrid::Add(uint32_t row, uint32_t column, double value) {
  std::vector<double>& cell = Cell(row, column);
  const auto cap = static_cast<size_t>(std::ceil(cell[0]));
  const auto next = static_cast<size_t>(std::ceil(cell[1]));
  // With capacity 6 and growBy 2, four Adds leave the markers at 4.9 and 5.9, read as 5 and 6; the
  // array is then sized to 8 slots and the last writable slot becomes 7.
  if (cap < next) {
    cell.resize(cap + growBy_ + 1);
    cell[0] += growBy_;
  }
  // A growBy of 0 would leave no room: the array then grows by what is needed.
  if (next >= cell.size()) cell.resize(next + 1);
  cell[next] = value;
  cell[1] += 1.0;
}

const double* VantreValueGrid::Values(uint32_t row, uint32_t column, size_t& count) const {
  const std::vector<double>& cell = Cell(row, column);
  // After three Adds the marker is 4.9, giving 5 - 2 = 3. The returned pointer lasts until the
  // cell's array is reallocated or Setup runs again.
  count = static_cast<size_t>(std::ceil(cell[1])) - 2;
  return cell.data() + 2;
}
