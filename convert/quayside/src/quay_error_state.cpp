/*
 * Writes the reason for a failure to two places, the KSError object and the calling thread's COM
 * error information. Run names the member, calls Clear and hands what the body throws to
 * RecordCurrentException, which sorts it by type and fills both. The flag cause_ protects a
 * callback's record from later ones until the next Clear. Without a successful Create only the
 * thread's information is written.
 */
#include "convert/quayside/src/quay_error_state.h"

#include <new>

#include "convert/quayside/quayside_ids.h"
#include "convert/quayside/src/quay_errors.h"
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "results/kserr_ids.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"

namespace quayside {

HRESULT QuayErrorState::Create() {
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(kKSErrorVersionIndependentProgId, &clsid);
  if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IKSError>(), error_.PutVoid());
  if (FAILED(hr)) return hr;
  if (!error_) return E_FAIL;
  error_->put_ModuleName(ks::Bstr(u"Quayside.dll"));
  ready_ = true;
  return S_OK;
}

void QuayErrorState::Clear() {
  cause_ = false;
  // Comes before the test of error_, so the thread is cleared even when there is no error object.
  SetErrorInfo(0, nullptr);
  if (!error_) return;
  error_->put_Code(0);
  error_->put_Description(ks::Bstr(u""));
  error_->put_Title(ks::Bstr(u""));
}

void QuayErrorState::RecordCallbackFailure(bool cause) {
  if (cause_) return;
  RecordCurrentException();
  cause_ = cause;
}

void QuayErrorState::InstallErrorInfo(const ks::wstring& description, const GUID& guid) {
  ks::ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(create.Put())) || !create) return;
  // Local copies, because the setters take pointers to writable text. Before any member is named
  // the source is "Quayside".
  ks::wstring text(description), source(method_.empty() ? ks::wstring(u"Quayside") : method_);
  create->SetGUID(guid);
  create->SetDescription(text.data());
  create->SetSource(source.data());
  ks::ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create->QueryInterface(ks::IidOf<IErrorInfo>(), info.PutVoid()))) SetErrorInfo(0, info.Get());
}

void QuayErrorState::Fill(HRESULT code, const ks::wstring& title, const ks::wstring& description) {
  if (!error_) return;
  error_->put_Code(code);
  error_->put_Title(ks::Bstr(title));
  error_->put_Description(ks::Bstr(description));
}

void QuayErrorState::RecordCurrentException() {
  HRESULT code = E_FAIL;
  ks::wstring description;
  GUID guid = CLSID_QuayHostComp;
  try {
    // Rethrows the exception in flight to sort it by type; with none being handled this would
    // terminate the process.
    throw;
  } catch (const VelError& e) {
    ks::wstring text(ks::WView(e.GetMessage()));
    const ks::wstring details(ks::WView(e.GetDetails()));
    // Error information has one text, so message "M" with details "D" becomes "M\r\nDetails: D";
    // the error object gets the two separately.
    if (!details.empty()) text += u"\r\nDetails: " + details;
    InstallErrorInfo(text, guid);
    Fill(kQuayReadWriteFailed, ks::wstring(ks::WView(e.GetMessage())), details);
    return;
  } catch (const QuayError& e) {
    code = e.hr;
    description = e.description;
    // The raiser's GUID is used only along with its own description; otherwise the host's class
    // stays the source.
    if (!description.empty() && e.guid != GUID{}) guid = e.guid;
  } catch (const VelComError& e) {
    code = e.Error();
  } catch (const std::bad_alloc&) {
    code = E_OUTOFMEMORY;
  } catch (...) {
    code = E_FAIL;
  }
  const ks::wstring title = description.empty() ? QuayCodeText(code) : description;
  InstallErrorInfo(title, guid);
  Fill(code, title, method_);
}

void QuayErrorState::FailWithWorkspaceError(HRESULT code, IWorkspace* workspace) const {
  VARIANT_BOOL state = VARIANT_FALSE;
  ks::ComPtr<IKSError> last;
  if (workspace && SUCCEEDED(workspace->get_ErrorState(&state)) && state &&
      SUCCEEDED(workspace->get_LastError(last.Put())) && last) {
    ks::Bstr title;
    last->get_Title(title.Out());
    // Keeps at most 255 characters of the title. The code argument is not used on this path.
    const ks::wstring text(ks::BstrView(title).substr(0, 255));
    throw VelError(text.c_str());
  }
  throw QuayError(code);
}

}  // namespace quayside
