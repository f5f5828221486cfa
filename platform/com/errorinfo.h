// Rich error information: a failing method may leave an IErrorInfo (source,
// description) on its thread for the caller, who takes it with GetErrorInfo.
//
//   return ks::ReportError(E_INVALIDARG, u"KSComTest.Calculator", u"Division by zero");
// leaves an error object (source, description) and returns the code; late
// binding hands the description on in EXCEPINFO. Servers say which
// interfaces leave one with ks::SupportErrorInfo<I...> (a ComObject base).
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

struct IErrorInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSource(BSTR* pBstrSource) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* pBstrDescription) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* pBstrHelpFile) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* pdwHelpContext) = 0;

 protected:
  ~IErrorInfo() = default;
};
KS_DECLARE_IID(IErrorInfo, "{1CF2B120-547D-101B-8E65-08002B2BD119}");

struct ICreateErrorInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR szSource) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR szDescription) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR szHelpFile) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD dwHelpContext) = 0;

 protected:
  ~ICreateErrorInfo() = default;
};
KS_DECLARE_IID(ICreateErrorInfo, "{22F03340-547D-101B-8E65-08002B2BD119}");

struct ISupportErrorInfo : IUnknown {
  // S_OK when methods of riid leave error information, else S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};
KS_DECLARE_IID(ISupportErrorInfo, "{DF0B3D60-548F-101B-8E65-08002B2BD119}");

extern "C" {
// Replaces the calling thread's error object (null clears it).
KS_PLATFORM_API HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
// Hands over and clears the thread's error object; S_FALSE (and null) when there is none.
KS_PLATFORM_API HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
KS_PLATFORM_API HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);
}

namespace ks {

// Sets the thread's error object (source and description, either may be
// null) and returns hr, for `return ReportError(...)` in a failing method.
KS_PLATFORM_API HRESULT ReportError(HRESULT hr, const OLECHAR* source, const OLECHAR* description,
                                    REFGUID iid = GUID_NULL);

// ISupportErrorInfo answering S_OK for the listed interfaces.
template <class... Interfaces>
class SupportErrorInfo : public ISupportErrorInfo {
 public:
  using Interface = ISupportErrorInfo;
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return ((riid == IidOf<Interfaces>()) || ...) ? S_OK : S_FALSE;
  }
};

}  // namespace ks
