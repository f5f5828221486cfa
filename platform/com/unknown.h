// IUnknown, IClassFactory and the interface-identifier trait.
//
// Interfaces are abstract structs whose virtual functions are laid out as the
// COM vtable: IUnknown's QueryInterface, AddRef, Release first, then each
// derived interface's methods in declaration order. No interface has a
// virtual destructor (that would add vtable slots); objects delete
// themselves in Release.
//
// Declare an interface and its IID at global scope:
//   struct ICalculator : IDispatch {
//     virtual HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* sum) = 0;
//   };
//   KS_DECLARE_IID(ICalculator, "{0D9A3B5C-...}");
// then ks::IidOf<ICalculator>() is its IID, and ComPtr::As<ICalculator>()
// and the server framework's QueryInterface find it.
#pragma once

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/guid.h"

namespace ks {
// Specialised for each interface by KS_DECLARE_IID.
template <class I>
struct IidTraits;

template <class I>
constexpr const IID& IidOf() {
  return IidTraits<I>::iid;
}

// True when KS_DECLARE_IID gave I an identifier.
template <class I>
concept HasIid = requires { IidTraits<I>::iid; };
}  // namespace ks

// Gives interface I (declared at global scope) its IID, a literal in registry form.
#define KS_DECLARE_IID(I, text)                                   \
  template <>                                                     \
  struct ks::IidTraits<I> {                                       \
    static constexpr IID iid = ks::GuidLiteral(text);             \
  }

struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;
KS_DECLARE_IID(IUnknown, "{00000000-0000-0000-C000-000000000046}");

struct IClassFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};
KS_DECLARE_IID(IClassFactory, "{00000001-0000-0000-C000-000000000046}");

inline constexpr IID IID_IUnknown = ks::IidOf<IUnknown>();
inline constexpr IID IID_IClassFactory = ks::IidOf<IClassFactory>();
