// Module resources embedded in this test program by kestrane_resources.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"

namespace {

std::string ResourceText(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return "(none)";
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(bytes, SizeofResource(module, found));
}

TEST(ModuleResources, FoundByNumberOrNameAndByTypeNumberOrName) {
  HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&ResourceText));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(ResourceText(self, u"greeting", RT_RCDATA), "module resource bytes\n");
  EXPECT_EQ(ResourceText(self, KsIntResource(7), u"Picture"), "module resource bytes\n");
  EXPECT_EQ(ResourceText(nullptr, u"greeting", RT_RCDATA), "module resource bytes\n");  // null: the program
  EXPECT_EQ(ResourceText(self, u"GREETING", RT_RCDATA), "(none)");  // names are exact
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(ResourceText(self, KsIntResource(7), u"picture"), "(none)");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceW(self, nullptr, RT_RCDATA), nullptr);
  EXPECT_EQ(LoadResource(self, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(self, nullptr), 0u);
  int onTheStack = 0;
  EXPECT_EQ(ks::ModuleHandleOf(&onTheStack), nullptr);
}

TEST(ModuleResources, ADataModulesTableIsFoundByItsHandle) {
  static const unsigned char kBytes[] = {'s', 't', 'a', 'm', 'p'};
  const ks::ModuleResource rows[] = {{12, nullptr, 10, nullptr, kBytes, sizeof kBytes}};
  int standIn = 0;  // any address serves as the loader's handle
  HMODULE data = &standIn;
  const ks::ModuleResourceTable table(ks::DataModule{data}, rows, 1);
  EXPECT_EQ(ResourceText(data, KsIntResource(12), RT_RCDATA), "stamp");
  EXPECT_EQ(ResourceText(data, KsIntResource(13), RT_RCDATA), "(none)");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(ResourceText(data, KsIntResource(12), RT_CURSOR), "(none)");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  // The program's own resources are not the data module's.
  EXPECT_EQ(ResourceText(data, u"greeting", RT_RCDATA), "(none)");
}

TEST(ModuleResources, AModuleIsNamedByItsWholeHandleOrItsLow32Bits) {
  static const unsigned char kBytes[] = {'x'};
  const ks::ModuleResource rows[] = {{1, nullptr, 10, nullptr, kBytes, sizeof kBytes}};
  int standIn = 0;
  HMODULE data = &standIn;
  const ks::ModuleResourceTable table(ks::DataModule{data}, rows, 1);
  const auto whole = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data));
  EXPECT_EQ(ks::ResourceModuleNamed(whole, false), data);
  EXPECT_EQ(ks::ResourceModuleNamed(whole & 0xFFFFFFFFu, true), data);
  HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&ResourceText));
  const auto program = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(self));
  EXPECT_EQ(ks::ResourceModuleNamed(program, false), self) << "the program carries resources";
  EXPECT_EQ(ks::ResourceModuleNamed(program & 0xFFFFFFFFu, true), self);
  EXPECT_EQ(ks::ResourceModuleNamed(1000, false), nullptr);
  EXPECT_EQ(ks::ResourceModuleNamed(0, true), nullptr);
}

}  // namespace
