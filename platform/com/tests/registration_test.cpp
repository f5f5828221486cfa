// What unregistration leaves to others, and the registration tool. What a
// server writes and removes is proven by the registration check
// (tests/data/registration.txt).
#include <gtest/gtest.h>

#include <string>

#include "platform/com/registration.h"
#include "platform/com/src/classes_root.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"
#include "platform/registry/registry.h"

namespace {

using ks::detail::ReadClassesRootText;
using ks::detail::WriteClassesRootText;

using Registration = ks::testing::FreshRegistryWithCom;

TEST_F(Registration, LeavesNamesThatAnotherServerTookOver) {
  ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
  // Another server re-registered the version-independent ProgID and an interface.
  const ks::wstring other = u"{11111111-2222-3333-4444-555555555555}";
  ASSERT_EQ(WriteClassesRootText(u"KSComTest.Calculator\\CLSID", {}, other), 0);
  const ks::wstring itf = u"Interface\\" + ks::FormatGuid(ks::IidOf<_ICalculatorEvents>()) + u"\\TypeLib";
  ASSERT_EQ(WriteClassesRootText(itf, {}, other), 0);
  ASSERT_EQ(ks::testing::CallServerEntry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ReadClassesRootText(u"KSComTest.Calculator\\CLSID"), other);
  EXPECT_EQ(ReadClassesRootText(itf), other);
  EXPECT_FALSE(ReadClassesRootText(u"KSComTest.Calculator.1\\CLSID").has_value());
  EXPECT_FALSE(ReadClassesRootText(u"CLSID\\" + ks::FormatGuid(kCalculatorClsid)).has_value());
}

TEST_F(Registration, ToolRegistersAndUnregisters) {
  const std::string tool = std::string(KESTRANE_BIN_DIR) + "/ksregsvr";
  const std::string env = "KESTRANE_REGISTRY_ROOT=" + root_ + " ";
  ASSERT_EQ(std::system((env + tool + " -s " + ks::testing::TestServerPath()).c_str()), 0);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"KSComTest.Calculator", &clsid), S_OK);
  ASSERT_EQ(std::system((env + tool + " -s -u " + ks::testing::TestServerPath()).c_str()), 0);
  EXPECT_EQ(CLSIDFromProgID(u"KSComTest.Calculator", &clsid), CO_E_CLASSSTRING);
  EXPECT_NE(std::system((env + tool + " -s /nonexistent.so 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((tool + " 2>/dev/null").c_str()), 0);
}

}  // namespace
