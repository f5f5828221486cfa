// A failed COM call raised as an exception inside a deliverable: carries the
// HRESULT, the interface whose call failed when the raiser names it, and the
// description of the call's error information when the raiser took it, so
// that the COM method that catches it can return the code and tell which
// service refused, and a message dialog can show it (utility/ui/vel_message_dlg.h).
//
//   HRESULT hr = doc->save(path);
//   if (FAILED(hr)) throw VelComError(hr);
//   VelCheck(renderer->PopMatrix(KSG_MODELVIEW), IID_IKSGraphics);
//   if (FAILED(hr)) throw VelComError::WithErrorInfo(hr);   // takes the thread's error information
//   ...
//   catch (const VelComError& e) { return e.Error(); }
#pragma once

#include <exception>

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

class VelComError : public std::exception {
 public:
  explicit VelComError(HRESULT error, const IID& iid = IID{}) : error_(error), iid_(iid) {}
  VelComError(HRESULT error, const IID& iid, ks::wstring description)
      : error_(error), iid_(iid), description_(std::move(description)) {}
  // The error with the description of the error information the failed
  // call left on this thread (GetErrorInfo takes it); none leaves it empty.
  static VelComError WithErrorInfo(HRESULT error, const IID& iid = IID{});

  HRESULT Error() const { return error_; }
  // The interface of the failed call; all zero when the raiser named none.
  const IID& Interface() const { return iid_; }
  const ks::wstring& Description() const { return description_; }
  // The system's text of the code without a trailing line break; for a
  // code without one, "IDispatch error #N" (N the low 16 bits of code -
  // 0x200) for 0x80040201 to 0x8004FFFF, else "Unknown error 0xXXXXXXXX".
  ks::wstring ErrorMessage() const;
  const char* what() const noexcept override { return "COM call failed"; }

 private:
  HRESULT error_;
  IID iid_;
  ks::wstring description_;
};

// Throws VelComError for a failure code; success codes pass.
inline HRESULT VelCheck(HRESULT hr, const IID& iid = IID{}) {
  if (FAILED(hr)) throw VelComError(hr, iid);
  return hr;
}
