#include "convert/transmute/src/transmute_errors.h"

#include <new>

#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "results/kserr_ids.h"
#include "utility/vel_error.h"

namespace transmute {

ks::wstring TransmuteTitle(ks::wstring_view module) {
  ks::wstring text = u"An error occured in " + ks::wstring(module);
  if (text.size() > 1023) text.resize(1023);
  return text;
}

void RecordError(IKSResult* result, HRESULT code, INT type, ks::wstring_view title, ks::wstring_view description) {
  if (!result) return;
  ks::ComPtr<IKSError> error;
  if (FAILED(CoCreateInstance(CLSID_KSError, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(), error.PutVoid())) ||
      !error)
    return;
  error->put_Code(code);
  error->put_Type(type);
  error->put_ModuleName(ks::Bstr(kTransmuteModule));
  error->put_Description(ks::Bstr(description));
  error->put_Title(ks::Bstr(title));
  result->AddError(error.Get());
}

HRESULT TransmuteCheck(HRESULT hr) {
  if (SUCCEEDED(hr)) return hr;
  TransmuteComError error{hr, {}, {}};
  ks::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) == S_OK && info) {
    ks::Bstr source, description;
    info->GetSource(source.Out());
    info->GetDescription(description.Out());
    error.source = source.Str();
    error.description = description.Str();
  }
  throw error;
}

void HostFailure(HRESULT code, IQuayHostComp* host) {
  VARIANT_BOOL state = VARIANT_FALSE;
  ks::ComPtr<IKSError> last;
  if (host && SUCCEEDED(host->get_ErrorState(&state)) && state && SUCCEEDED(host->get_LastError(last.Put())) &&
      last) {
    ks::Bstr title;
    last->get_Title(title.Out());
    const ks::wstring text(title.View().substr(0, 255));
    throw VelError(text.c_str());
  }
  throw TransmuteComError{code, {}, {}};
}

void ReportException(IKSResult* result) {
  try {
    throw;
  } catch (const TransmuteComError& e) {
    const ks::wstring module = e.source.empty() ? ks::wstring(kTransmuteModule) : e.source;
    RecordError(result, e.hr, 1, TransmuteTitle(module), e.description);
  } catch (const VelError& e) {
    ks::wstring description(ks::WView(e.GetMessage()));
    const ks::wstring_view details = ks::WView(e.GetDetails());
    if (!details.empty()) description += u"\r\nDetails: " + ks::wstring(details);
    RecordError(result, kTransmuteLibraryError, 1, TransmuteTitle(kTransmuteModule), description);
  } catch (...) {
    RecordError(result, E_FAIL, 1, TransmuteTitle(kTransmuteModule), u"");
  }
}

}  // namespace transmute
