#include "docserver/onyxui/src/open_in_application.h"

#include <vector>

#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"

namespace onyxui {

VARIANT_BOOL OpenInApplication(BSTR location) {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kApplicationProgId, &clsid))) return VARIANT_FALSE;
  ks::ComPtr<IDispatch> application;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, kIID_IKSApplication, application.PutVoid())) ||
      !application)
    return VARIANT_FALSE;
  DISPID openEx = DISPID_UNKNOWN;
  LPOLESTR name[] = {const_cast<LPOLESTR>(u"OpenEx")};
  if (FAILED(application->GetIDsOfNames(IID_NULL, name, 1, LOCALE_USER_DEFAULT, &openEx))) return VARIANT_FALSE;
  // OpenEx(fileName, fileType, nOpenFlags): the arguments last first.
  std::vector<ks::Variant> args;
  args.emplace_back(static_cast<int32_t>(0));
  args.emplace_back(kSharepointFileType);
  args.emplace_back(ks::BstrView(location));
  DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  ks::Variant result;
  UINT argErr = 0;
  if (FAILED(application->Invoke(openEx, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                                 &argErr)) ||
      FAILED(result.ChangeType(VT_BOOL)))
    return VARIANT_FALSE;
  return result.boolVal;
}

}  // namespace onyxui
