// A generic COM enumerator over a shared snapshot (not installed).
//
// Itf is the enumerator interface, Out the element type its Next hands out,
// Stored the owning element type kept in the snapshot; CopyOut(stored, out)
// gives the caller its own reference.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/comobject.h"

namespace ks::detail {

template <class Itf, class Out, class Stored, void (*CopyOut)(const Stored&, Out*)>
class Enumerator final : public ComObject<Enumerator<Itf, Out, Stored, CopyOut>, Itf> {
 public:
  using Items = std::shared_ptr<const std::vector<Stored>>;
  explicit Enumerator(Items items, size_t pos = 0) : items_(std::move(items)), pos_(pos) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG celt, Out* out, ULONG* fetched) override {
    if (!out || (celt > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    while (n < celt && pos_ < items_->size()) CopyOut((*items_)[pos_++], &out[n++]);
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    const size_t left = items_->size() - pos_;
    pos_ += celt < left ? celt : left;
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    pos_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(Itf** out) override {
    return CreateComObject<Enumerator>(IidOf<Itf>(), reinterpret_cast<void**>(out), items_, pos_);
  }

 private:
  Items items_;
  size_t pos_;
};

}  // namespace ks::detail
