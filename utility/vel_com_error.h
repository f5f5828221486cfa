// A failed COM call raised as an exception inside a deliverable: carries the
// HRESULT, and the interface whose call failed when the raiser names it, so
// that the COM method that catches it can return the code and tell which
// service refused.
//
//   HRESULT hr = doc->save(path);
//   if (FAILED(hr)) throw VelComError(hr);
//   VelCheck(renderer->PopMatrix(KSG_MODELVIEW), IID_IKSGraphics);
//   ...
//   catch (const VelComError& e) { return e.Error(); }
#pragma once

#include <exception>

#include "platform/base/types.h"
#include "platform/base/winerror.h"

class VelComError : public std::exception {
 public:
  explicit VelComError(HRESULT error, const IID& iid = IID{}) : error_(error), iid_(iid) {}
  HRESULT Error() const { return error_; }
  // The interface of the failed call; all zero when the raiser named none.
  const IID& Interface() const { return iid_; }
  const char* what() const noexcept override { return "COM call failed"; }

 private:
  HRESULT error_;
  IID iid_;
};

// Throws VelComError for a failure code; success codes pass.
inline HRESULT VelCheck(HRESULT hr, const IID& iid = IID{}) {
  if (FAILED(hr)) throw VelComError(hr, iid);
  return hr;
}
