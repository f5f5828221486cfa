// A module's own cursors: a resource that is not a PNG is refused.
#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/ui/cursor_icon.h"

namespace {

void CursorTestAnchor() {}

TEST(ModuleCursors, APictureThatIsNotAPngGivesNoCursor) {
  HMODULE own = ks::ModuleHandleOf(reinterpret_cast<const void*>(&CursorTestAnchor));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(LoadCursorW(own, MAKEINTRESOURCEW(5)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(LoadCursorW(own, MAKEINTRESOURCEW(6)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(5)), nullptr);  // no instance: the standard cursors only
  EXPECT_TRUE(DestroyCursor(LoadCursorW(nullptr, IDC_ARROW)));    // a standard cursor stays
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
}

}  // namespace

namespace {

TEST(ModuleCursors, LoadImageGivesTheCursorsAndIconsOfTheirLoaders) {
  for (LPCWSTR name : {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEALL, IDC_HAND}) {
    HANDLE image = LoadImageW(nullptr, name, IMAGE_CURSOR, 32, 32, LR_DEFAULTSIZE | LR_VGACOLOR);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, LoadCursorW(nullptr, name)) << "the shared standard cursor";
    EXPECT_EQ(ks::ui::StandardResourceId(static_cast<HICON>(image)),
              static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  }
  EXPECT_EQ(LoadImageW(nullptr, IDI_HAND, IMAGE_ICON, 0, 0, 0), LoadIconW(nullptr, IDI_HAND));
  SetLastError(0);
  EXPECT_EQ(LoadImageW(nullptr, IDC_ARROW, IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HMODULE own = ks::ModuleHandleOf(reinterpret_cast<const void*>(&CursorTestAnchor));
  EXPECT_EQ(LoadImageW(own, MAKEINTRESOURCEW(5), IMAGE_CURSOR, 32, 32, LR_DEFAULTSIZE), nullptr)
      << "a module's picture is read as LoadCursorW reads it";
}

}  // namespace
