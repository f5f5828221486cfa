// Writing a failure (or clearing) on an importer result object: the
// importer deliverables write code 1, a title naming the failing operation
// and a description, and a later failure replaces an earlier one.
#pragma once

#include "import/iks_importer.h"
#include "platform/com/bstr.h"

namespace sdkapp {

inline void ReportFailure(IKS_ImporterResult* result, const OLECHAR* title, const OLECHAR* description) {
  if (!result) return;
  result->put_ResultCode(1);
  result->put_Title(ks::Bstr(title));
  result->put_Description(ks::Bstr(description));
}

inline void ClearResult(IKS_ImporterResult* result) {
  if (result) result->Clear();
}

inline int ResultCodeOf(IKS_ImporterResult* result) {
  int code = 0;
  if (result) result->get_ResultCode(&code);
  return code;
}

}  // namespace sdkapp
