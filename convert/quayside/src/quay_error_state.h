// QuayErrorState: the reason of the host's last failure. One KSError
// object (ModuleName "Quayside.dll") that callers read through ErrorState
// and LastError, and the calling thread's COM error information.
//
//   state.Run(u"Quayside::QuayHostComp::Open", [&] { ...; return true; });   // names, clears, records
//   state.FailWithWorkspaceError(kQuayWorkspaceRefused, workspace);          // throws
//
// A recorded COM error gets as its title its own description or the text
// of its code (the host's message table for facility 13, the system's
// otherwise), as description the member's name; a VelError is recorded as
// 0xC00D0065 with its message as title and its details as description.
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "results/iks_error.h"
#include "workspace/iworkspace.h"

namespace quayside {

class QuayErrorState {
 public:
  // Creates the error object; a failure is the host's construction failure.
  HRESULT Create();
  bool Ready() const { return ready_; }
  IKSError* Error() const { return error_.Get(); }

  void SetMethod(ks::wstring_view name) { method_ = ks::wstring(name.substr(0, 4095)); }
  const ks::wstring& Method() const { return method_; }
  // No error info on the thread; Code 0, empty Title and Description.
  void Clear();
  // Records the exception being handled (call inside a catch block).
  void RecordCurrentException();
  // Raises the workspace's own error (a VelError with its title) when it
  // reports one, else QuayError(code).
  [[noreturn]] void FailWithWorkspaceError(HRESULT code, IWorkspace* workspace) const;

  // Records a failure of a callback the member caused (inside its catch
  // block). A cause is a failure the callback answers the workspace with:
  // when the member then fails, the cause stays the record, not the
  // workspace's echo of it, and later failures of callbacks do not replace
  // it. Other failures are recorded as they come.
  void RecordCallbackFailure(bool cause);

  // The member frame: names the member, clears the state, runs body (true
  // for a true answer) and records what it throws, unless a callback the
  // member caused has recorded the cause.
  template <class Body>
  bool Run(const char16_t* method, Body&& body) {
    SetMethod(method);
    Clear();
    try {
      return body();
    } catch (...) {
      if (!cause_) RecordCurrentException();
      return false;
    }
  }

 private:
  void Fill(HRESULT code, const ks::wstring& title, const ks::wstring& description);
  void InstallErrorInfo(const ks::wstring& description, const GUID& guid);

  ks::ComPtr<IKSError> error_;
  bool ready_ = false;
  bool cause_ = false;
  ks::wstring method_;
};

}  // namespace quayside
