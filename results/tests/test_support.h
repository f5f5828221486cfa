// Small builders shared by the result-object tests: objects made directly
// from the module's classes, their XML as UTF-8, and golden files.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/com/comptr.h"
#include "results/src/ks_error.h"
#include "results/src/ks_result.h"
#include "testing/golden.h"

namespace kserr::testing {

inline ks::ComPtr<IKSResult> NewResult() { return ks::ComPtr<IKSResult>(ks::MakeComObject<KSResult>().Get()); }

struct ErrorFields {
  INT code = 0;
  INT type = 1;
  const OLECHAR* moduleName = nullptr;
  const OLECHAR* title = nullptr;
  const OLECHAR* description = nullptr;
};

inline ks::ComPtr<IKSError> NewError(const ErrorFields& f) {
  ks::ComPtr<IKSError> error(ks::MakeComObject<KSError>().Get());
  error->put_Code(f.code);
  error->put_Type(f.type);
  if (f.moduleName) error->put_ModuleName(ks::Bstr(f.moduleName));
  if (f.title) error->put_Title(ks::Bstr(f.title));
  if (f.description) error->put_Description(ks::Bstr(f.description));
  return error;
}

inline INT SuccessOf(IKSResult* result) {
  INT success = 0;
  EXPECT_EQ(result->get_Success(&success), S_OK);
  return success;
}

inline std::string XmlOf(IKSResult* result) {
  ks::Bstr text;
  EXPECT_EQ(result->GetResultXmlText(text.Out()), S_OK);
  return text.Utf8();
}

inline std::string GoldenPath(const std::string& name) { return std::string(KESTRANE_TEST_DATA_DIR) + "/" + name; }
inline std::string ReadGolden(const std::string& name) { return ks::testing::ReadGolden(GoldenPath(name)); }

// The date in the XML comes from the process clock: fix it at 2024-01-01.
class FixedDate : public ::testing::Test {
 protected:
  ks::TestClock clock_;
  ks::ScopedClock use_{clock_};
};

}  // namespace kserr::testing
