// What registration writes and what unregistration takes away.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/com/registration.h"
#include "platform/com/src/classes_root.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"
#include "platform/registry/registry.h"

namespace {

using ks::detail::ReadClassesRootText;
using ks::detail::WriteClassesRootText;

// Every key and value under HKCR as "path" and "path|name=value" lines.
void Dump(HKEY key, const std::string& path, std::set<std::string>* out) {
  out->insert(path);
  for (DWORD i = 0;; ++i) {
    WCHAR name[256];
    BYTE data[1024];
    DWORD nameLen = 256, dataLen = sizeof data, type = 0;
    if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS) break;
    const ks::wstring text(reinterpret_cast<const WCHAR*>(data), dataLen / 2);
    out->insert(path + "|" + ks::ToUtf8(ks::wstring_view(name, nameLen)) + "=" + ks::ToUtf8(text));
  }
  for (DWORD i = 0;; ++i) {
    WCHAR name[256];
    DWORD nameLen = 256;
    if (RegEnumKeyExW(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY child;
    ASSERT_EQ(RegOpenKeyExW(key, name, 0, KEY_READ, &child), ERROR_SUCCESS);
    Dump(child, path + "\\" + ks::ToUtf8(ks::wstring_view(name, nameLen)), out);
    RegCloseKey(child);
  }
}

std::set<std::string> DumpClassesRoot() {
  std::set<std::string> out;
  Dump(HKEY_CLASSES_ROOT, "HKCR", &out);
  return out;
}

using Registration = ks::testing::FreshRegistry;

TEST_F(Registration, WritesTheStandardKeys) {
  ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
  const ks::wstring clsid = ks::FormatGuid(kCalculatorClsid);
  const ks::wstring libid = ks::FormatGuid(kCalculatorLibId);
  const ks::wstring iid = ks::FormatGuid(ks::IidOf<ICalculator>());
  const ks::wstring path = ks::ToUtf16(ks::testing::TestServerPath());
  const struct {
    ks::wstring key, name, value;
  } expected[] = {
      {u"CLSID\\" + clsid, u"", u"Calculator Class"},
      {u"CLSID\\" + clsid + u"\\InprocServer32", u"", path},
      {u"CLSID\\" + clsid + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
      {u"CLSID\\" + clsid + u"\\ProgID", u"", u"KSComTest.Calculator.1"},
      {u"CLSID\\" + clsid + u"\\VersionIndependentProgID", u"", u"KSComTest.Calculator"},
      {u"CLSID\\" + clsid + u"\\TypeLib", u"", libid},
      {u"CLSID\\" + clsid + u"\\Version", u"", u"1.0"},
      {u"KSComTest.Calculator", u"", u"Calculator Class"},
      {u"KSComTest.Calculator\\CLSID", u"", clsid},
      {u"KSComTest.Calculator\\CurVer", u"", u"KSComTest.Calculator.1"},
      {u"KSComTest.Calculator.1\\CLSID", u"", clsid},
      {u"TypeLib\\" + libid + u"\\1.0", u"", u"KSComTest 1.0 Type Library"},
      {u"TypeLib\\" + libid + u"\\1.0\\0\\linux", u"", path},
      {u"TypeLib\\" + libid + u"\\1.0\\FLAGS", u"", u"0"},
      {u"TypeLib\\" + libid + u"\\1.0\\HELPDIR", u"", ks::ToUtf16(KESTRANE_BIN_DIR)},
      {u"Interface\\" + iid, u"", u"ICalculator"},
      {u"Interface\\" + iid + u"\\ProxyStubClsid32", u"", u"{00020424-0000-0000-C000-000000000046}"},
      {u"Interface\\" + iid + u"\\TypeLib", u"", libid},
      {u"Interface\\" + iid + u"\\TypeLib", u"Version", u"1.0"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(ks::ToUtf8(e.key + u" " + e.name));
    EXPECT_EQ(ReadClassesRootText(e.key, e.name), e.value);
  }
}

TEST_F(Registration, UnregisterRemovesExactlyWhatRegisterWrote) {
  // Neighbours that others wrote under the same parents.
  ASSERT_EQ(WriteClassesRootText(u"CLSID\\{11111111-2222-3333-4444-555555555555}", {}, u"Other Class"), 0);
  ASSERT_EQ(WriteClassesRootText(u"TypeLib\\" + ks::FormatGuid(kCalculatorLibId) + u"\\2.0", {}, u"Newer"), 0);
  ASSERT_EQ(WriteClassesRootText(u"Interface\\{11111111-2222-3333-4444-555555555556}", {}, u"IOther"), 0);
  const auto before = DumpClassesRoot();

  ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
  EXPECT_GT(DumpClassesRoot().size(), before.size());
  ASSERT_EQ(ks::testing::CallServerEntry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(DumpClassesRoot(), before);
  EXPECT_EQ(ks::testing::CallServerEntry("DllUnregisterServer"), S_OK);  // twice is harmless
}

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
