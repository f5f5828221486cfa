// A failed COM call raised as an exception inside a deliverable: carries the
// HRESULT so that the COM method that catches it can return it.
//
//   HRESULT hr = doc->save(path);
//   if (FAILED(hr)) throw VelComError(hr);
//   ...
//   catch (const VelComError& e) { return e.Error(); }
#pragma once

#include <exception>

#include "platform/base/winerror.h"

class VelComError : public std::exception {
 public:
  explicit VelComError(HRESULT error) : error_(error) {}
  HRESULT Error() const { return error_; }
  const char* what() const noexcept override { return "COM call failed"; }

 private:
  HRESULT error_;
};

// Throws VelComError for a failure code; success codes pass.
inline HRESULT VelCheck(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr);
  return hr;
}
