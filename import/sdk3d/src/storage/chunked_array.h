// A growable array kept in fixed blocks, so growing never copies what is
// stored (no doubling peak) and reading it out can free each block as soon
// as it has been copied. Mesh storage keeps its lists in these. The first
// block starts small and doubles up to the block size (copying less than
// one block), so the many small meshes of a model do not each take whole
// blocks.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace sdk3d {

template <class T, size_t kBlock = 16384>
class ChunkedArray {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Appends n values read from `values`; returns the index of the first.
  size_t Append(const T* values, size_t n) {
    const size_t first = size_;
    if (size_ < kBlock) GrowFirst(std::min(size_ + n, kBlock));
    while (n > 0) {
      const size_t at = size_ % kBlock;
      if (at == 0 && size_ / kBlock == blocks_.size()) blocks_.emplace_back(new T[kBlock]);
      const size_t take = std::min(n, kBlock - at);
      std::memcpy(blocks_[size_ / kBlock].get() + at, values, take * sizeof(T));
      values += take;
      size_ += take;
      n -= take;
    }
    return first;
  }
  size_t Append(const T& value) { return Append(&value, 1); }

  T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

  // Calls f(block pointer, count) for every block in order, then empties the
  // array, freeing each block after f has seen it.
  template <class F>
  void Drain(F&& f) {
    size_t left = size_;
    for (auto& block : blocks_) {
      const size_t n = std::min(left, kBlock);
      if (n > 0) f(static_cast<const T*>(block.get()), n);
      left -= n;
      block.reset();
    }
    clear();
  }
  template <class F>
  void ForEachBlock(F&& f) const {
    size_t left = size_;
    for (const auto& block : blocks_) {
      const size_t n = std::min(left, kBlock);
      if (n == 0) break;
      f(static_cast<const T*>(block.get()), n);
      left -= n;
    }
  }

  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    size_ = 0;
    firstCapacity_ = 0;
  }

 private:
  static constexpr size_t kFirstBlock = std::min<size_t>(64, kBlock);

  // Makes the first block hold at least `needed` values (at most kBlock).
  void GrowFirst(size_t needed) {
    if (!blocks_.empty() && needed <= firstCapacity_) return;
    size_t capacity = std::max(kFirstBlock, firstCapacity_ * 2);
    while (capacity < needed) capacity *= 2;
    capacity = std::min(capacity, kBlock);
    std::unique_ptr<T[]> block(new T[capacity]);
    if (blocks_.empty()) {
      blocks_.push_back(std::move(block));
    } else {
      std::memcpy(block.get(), blocks_[0].get(), size_ * sizeof(T));
      blocks_[0] = std::move(block);
    }
    firstCapacity_ = capacity;
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
  size_t firstCapacity_ = 0;  // of blocks_[0] while it is the only block
};

}  // namespace sdk3d
