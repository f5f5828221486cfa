// ks::RefCounted: AddRef and Release for the objects of the COM runtime
// itself (error objects, in-memory storages, XML nodes), which live outside
// any server module and so neither count towards its unloading nor use
// ks::ComObject.
//
//   class ErrorObject final : public ks::RefCounted<IErrorInfo, ICreateErrorInfo> {
//     HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
//     ...
//   };
//   ICreateErrorInfo* info = new (std::nothrow) ErrorObject();  // already holds one reference
//
// A new object starts with one reference, its creator's: hand the pointer
// out as it is, or give it to a ComPtr with Attach (never the AddRef'ing
// constructor). The last Release deletes the object through the virtual
// destructor; the count is atomic, so references may move between threads.
#pragma once

#include <atomic>

#include "platform/com/unknown.h"

namespace ks {

template <class... Interfaces>
class RefCounted : public Interfaces... {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

}  // namespace ks
