// VantreNodeLinks: the chains linked at one end of an edge-chain node, in
// order. It works as a std::vector of node pointers, but holds up to three
// links in itself: most chain ends meet one to three others, and a large
// part has a million chains, which would otherwise be two small heap
// blocks each.
//
//   node.endLinks.push_back(other);
//   for (VantreEdgeNode* n : node.endLinks) ...
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <vector>

// Stores the pointers in one of two places that share memory, the inline slots or a heap array,
// with capacity_ alone telling which is live. Reading goes through data(), which makes that choice
// on each call; growing goes through Regrow and moving through Take. The nodes themselves are not
// owned: only the pointer array is freed. Iterators into the list go stale when it grows or is
// moved from.
class VantreEdgeNode;

class VantreNodeLinks {
 public:
  using value_type = VantreEdgeNode*;
  using size_type = size_t;
  using iterator = VantreEdgeNode**;
  using const_iterator = VantreEdgeNode* const*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  VantreNodeLinks() = default;
  VantreNodeLinks(std::initializer_list<VantreEdgeNode*> links) { Assign(links.begin(), links.size()); }
  VantreNodeLinks(const VantreNodeLinks& other) { Assign(other.data(), other.size_); }
  VantreNodeLinks(VantreNodeLinks&& other) noexcept { Take(other); }
  ~VantreNodeLinks() { Release(); }
  VantreNodeLinks& operator=(const VantreNodeLinks& other) {
    if (this != &other) {
      // The copy is made before anything is freed, so a failed allocation leaves this list as it
      // was.
      VantreNodeLinks copy(other);
      Release();
      Take(copy);
    }
    return *this;
  }
  VantreNodeLinks& operator=(VantreNodeLinks&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  VantreNodeLinks& operator=(std::initializer_list<VantreEdgeNode*> links) { return *this = VantreNodeLinks(links); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  VantreEdgeNode** data() { return OnHeap() ? heap_ : inline_; }
  VantreEdgeNode* const* data() const { return OnHeap() ? heap_ : inline_; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  VantreEdgeNode* operator[](size_t i) const { return data()[i]; }
  VantreEdgeNode*& operator[](size_t i) { return data()[i]; }
  VantreEdgeNode* front() const { return data()[0]; }
  VantreEdgeNode* back() const { return data()[size_ - 1]; }

  void reserve(size_t n) {
    if (n > capacity_) Regrow(n);
  }
  void push_back(VantreEdgeNode* node) {
    // Widened before doubling so the product cannot wrap at 32 bits; Regrow then rejects what
    // capacity_ cannot hold. Capacities run 3, 6, 12 unless reserve picked another.
    if (size_ == capacity_) Regrow(size_t(capacity_) * 2);
    data()[size_++] = node;
  }
  iterator insert(const_iterator at, VantreEdgeNode* node) {
    // Taken as an index first, since Regrow replaces the storage that at points into.
    const size_t i = size_t(at - begin());
    if (size_ == capacity_) Regrow(size_t(capacity_) * 2);
    VantreEdgeNode** d = data();
    std::copy_backward(d + i, d + size_, d + size_ + 1);
    d[i] = node;
    ++size_;
    return d + i;
  }
  // Keeps the capacity, so a heap block stays in place for the next links.
  void clear() { size_ = 0; }

  friend bool operator==(const VantreNodeLinks& a, const VantreNodeLinks& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const VantreNodeLinks& a, const std::vector<VantreEdgeNode*>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr uint32_t kInline = 3;

  // Regrow is called only with n above capacity_, which is at least 3, so a heap block has a
  // capacity over 3 and the two states cannot be confused.
  bool OnHeap() const { return capacity_ > kInline; }

  void Assign(VantreEdgeNode* const* links, size_t n) {
    reserve(n);
    std::copy(links, links + n, data());
    size_ = uint32_t(n);
  }
  // Takes other's links, leaving it empty.
  void Take(VantreNodeLinks& other) {
    // Overwrites the storage without freeing it, so this list must be new or just released.
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (other.OnHeap()) {
      heap_ = other.heap_;
    } else {
      std::copy(other.inline_, other.inline_ + other.size_, inline_);
    }
    // Back to the inline state, so other's destructor does not free the block handed over.
    other.size_ = 0;
    other.capacity_ = kInline;
  }
  void Release() {
    if (OnHeap()) delete[] heap_;
    capacity_ = kInline;
    size_ = 0;
  }
  void Regrow(size_t n) {
    if (n > UINT32_MAX) throw std::bad_alloc();
    auto* grown = new VantreEdgeNode*[n];
    // Copied out before heap_ is set: heap_ overlays inline_, and writing it first would destroy
    // links still to be moved.
    std::copy(begin(), end(), grown);
    if (OnHeap()) delete[] heap_;
    heap_ = grown;
    capacity_ = uint32_t(n);
  }

  union {
    VantreEdgeNode* inline_[kInline];
    VantreEdgeNode** heap_;
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
};
