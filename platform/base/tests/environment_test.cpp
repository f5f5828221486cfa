/*
 * Checks environment variables, their expansion in text, user and computer names, and the lookup
 * of module files, mostly for what each call reports about buffer sizes. The conventions differ
 * from call to call: some count the terminator, some don't, and a short buffer may be left alone
 * or filled with a cut text. Tests that set a variable remove it again, as the environment is
 * shared by the whole process.
 */
#include "platform/base/environment.h"

#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "platform/base/module.h"
#include "platform/base/wstr.h"

namespace ks {
namespace {

TEST(Environment, VariablesWithWindowsBufferRules) {
  ASSERT_TRUE(SetEnvironmentVariableW(u"KS_BASE_TEST", u"v\u00E9lo"));
  WCHAR buffer[16];
  EXPECT_EQ(GetEnvironmentVariableW(u"KS_BASE_TEST", buffer, 16), 4u);
  EXPECT_EQ(WView(buffer), u"v\u00E9lo");
  // The four letters would fit without the terminator, but it must fit too, so 5 is asked for.
  EXPECT_EQ(GetEnvironmentVariableW(u"KS_BASE_TEST", buffer, 4), 5u);  // needed, with terminator
  ASSERT_TRUE(SetEnvironmentVariableW(u"KS_BASE_TEST", nullptr));
  EXPECT_EQ(GetEnvironmentVariableW(u"KS_BASE_TEST", buffer, 16), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
}

TEST(Environment, ExpandReplacesKnownNamesOnly) {
  ASSERT_TRUE(SetEnvironmentVariableW(u"KS_ROOT", u"/opt/ks"));
  struct Case {
    const char16_t* source;
    const char16_t* expanded;
  };
  // A percent sign that closes no known name stays as text and may still open the next one: in
  // "100% of %KS_ROOT%" the second sign ends the unknown name " of " and then begins KS_ROOT.
  const Case cases[] = {
      {u"%KS_ROOT%\\bin", u"/opt/ks\\bin"},
      {u"%KS_UNSET_NAME%\\x", u"%KS_UNSET_NAME%\\x"},
      {u"100% of %KS_ROOT%", u"100% of /opt/ks"},
      {u"50%", u"50%"},
      {u"%%KS_ROOT%", u"%/opt/ks"},
  };
  for (const auto& c : cases) {
    WCHAR out[64];
    const DWORD needed = ExpandEnvironmentStringsW(c.source, out, 64);
    EXPECT_EQ(WView(out), c.expanded) << ToUtf8(c.source);
    EXPECT_EQ(needed, WStrLen(c.expanded) + 1);
  }
  WCHAR small[4] = {u'k', 0};
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%KS_ROOT%", small, 4), 8u);
  EXPECT_EQ(WView(small), u"k");  // left alone when too small
  SetEnvironmentVariableW(u"KS_ROOT", nullptr);
}

TEST(Environment, UserAndComputerNames) {
  WCHAR name[254];
  DWORD size = 254;
  ASSERT_TRUE(GetUserNameW(name, &size));
  EXPECT_EQ(size, WStrLen(name) + 1);
  DWORD tiny = 1;
  EXPECT_FALSE(GetUserNameW(name, &tiny));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The refused call writes the size it needs, the same count the successful call gave.
  EXPECT_EQ(tiny, size);

  size = 254;
  ASSERT_TRUE(GetComputerNameW(name, &size));
  // Unlike the user name above, this size leaves out the terminator.
  EXPECT_EQ(size, WStrLen(name));
  EXPECT_EQ(WView(name).find(u'.'), wstring_view::npos);
}

TEST(Module, ProgramPathAndAddressLookup) {
  WCHAR path[1024];
  const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
  ASSERT_GT(length, 0u);
  EXPECT_NE(ToUtf8(WView(path)).find("ks_base_tests"), std::string::npos);
  WCHAR cut[4];
  // A cut path returns the full buffer size, while the text holds three units and a terminator.
  EXPECT_EQ(GetModuleFileNameW(nullptr, cut, 4), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(WStrLen(cut), 3u);

  // The address of a function inside the library is enough to find the library's file.
  const wstring library = ModuleFileOf(reinterpret_cast<const void*>(&GetModuleFileNameW));
  EXPECT_NE(ToUtf8(library).find("libks_base.so"), std::string::npos);
}

// A loaded module's handle names its file; a handle no module has (a made-up
// instance value) is refused without being read.
TEST(Module, FileOfAHandle) {
  const wstring library = ModuleFileOf(reinterpret_cast<const void*>(&GetModuleFileNameW));
  // The library is already loaded, so this takes another reference to it, which FreeLibrary below
  // gives back.
  HMODULE module = LoadLibraryW(library.c_str());
  ASSERT_NE(module, nullptr);
  WCHAR path[1024];
  EXPECT_EQ(GetModuleFileNameW(module, path, 1024), library.size());
  EXPECT_EQ(wstring(path), library);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(static_cast<intptr_t>(0x7E57)), path, 1024), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

}  // namespace
}  // namespace ks
