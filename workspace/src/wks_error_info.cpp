/*
 * Turns a failure into the COM error info of the current thread and returns the HRESULT the caller
 * should pass on. Both public methods compose a description and share one helper that creates and
 * installs the error object.
 */
#include "workspace/src/wks_error_info.h"

#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "utility/vel_error.h"
#include "workspace/src/wks_errors.h"

namespace atelier3d {
namespace wks_error_info_detail {

HRESULT InstallWksErrorInfo(ks::wstring_view description, const CLSID& clsid, ks::wstring_view operation) {
  ks::ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(create.Put())) || !create) return E_FAIL;
  // Copies, because a view need not be terminated and the setters take writable, terminated
  // strings.
  ks::wstring text(description), source(operation.empty() ? ks::wstring_view(u"Atelier3D") : operation);
  create->SetGUID(clsid);
  create->SetDescription(text.data());
  create->SetSource(source.data());
  ks::ComPtr<IErrorInfo> info;
  if (FAILED(create->QueryInterface(ks::IidOf<IErrorInfo>(), info.PutVoid()))) return E_FAIL;
  // Replaces the error info the thread held before; COM takes its own reference, so the local
  // pointer may go.
  SetErrorInfo(0, info.Get());
  return S_OK;
}

}  // namespace wks_error_info_detail

HRESULT WksSupportErrorInfo::ReportVelError(const VelError& error, const CLSID& clsid, ks::wstring_view operation) {
  ks::wstring description(ks::WView(error.GetMessage()));
  const ks::wstring_view details = ks::WView(error.GetDetails());
  if (!details.empty()) description += u"\r\nDetails: " + ks::wstring(details);
  if (FAILED(wks_error_info_detail::InstallWksErrorInfo(description, clsid, operation))) return E_FAIL;
  return kWksReadWriteFailed;
}

HRESULT WksSupportErrorInfo::ReportComError(HRESULT hr, ks::wstring_view description, const CLSID& clsid,
                                            ks::wstring_view operation) {
  // An explicit description wins; the code's text is only looked up when there is none.
  const ks::wstring text = description.empty() ? WksCodeText(hr) : ks::wstring(description);
  if (FAILED(wks_error_info_detail::InstallWksErrorInfo(text, clsid, operation))) return E_FAIL;
  return hr;
}

}  // namespace atelier3d
