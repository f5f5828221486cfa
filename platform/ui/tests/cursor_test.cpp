// A module's own cursors (a resource that is not a PNG is refused) and
// icons made from pixels or a module's pictures.
#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/ui/cursor_icon.h"

namespace {

// Only the address of this empty function is used: it lies in the test's own binary, so
// ModuleHandleOf can turn it into the handle of the module whose resources the tests load.
void CursorTestAnchor() {}

TEST(ModuleCursors, APictureThatIsNotAPngGivesNoCursor) {
  HMODULE own = ks::ModuleHandleOf(reinterpret_cast<const void*>(&CursorTestAnchor));
  ASSERT_NE(own, nullptr);
  // Resources 5 and 6 both give null, so only the error tells them apart: 5 is found but its data
  // is refused, 6 is not found. The error has to be read right after each call, before another one
  // can replace it.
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
    // The IDC_ names are small integers cast to pointers, so casting one back gives the id that
    // the handle is expected to report.
    EXPECT_EQ(ks::ui::StandardResourceId(static_cast<HICON>(image)),
              static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  }
  EXPECT_EQ(LoadImageW(nullptr, IDI_HAND, IMAGE_ICON, 0, 0, 0), LoadIconW(nullptr, IDI_HAND));
  // Clearing the last error first proves that the value read below was set by this failing call
  // and not left by an earlier one.
  SetLastError(0);
  EXPECT_EQ(LoadImageW(nullptr, IDC_ARROW, IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HMODULE own = ks::ModuleHandleOf(reinterpret_cast<const void*>(&CursorTestAnchor));
  EXPECT_EQ(LoadImageW(own, MAKEINTRESOURCEW(5), IMAGE_CURSOR, 32, 32, LR_DEFAULTSIZE), nullptr)
      << "a module's picture is read as LoadCursorW reads it";
}

}  // namespace

namespace {

TEST(Icons, MadeFromPixelsOrAModulesPictureTheyFitIn32BitsUntilDestroyed) {
  const uint32_t pixels[4] = {0xFF112233, 0x80445566, 0x00000000, 0xFFFFFFFF};
  HICON made = ks::ui::CreateIconFromPixels(2, 2, pixels);
  ASSERT_NE(made, nullptr);
  HMODULE own = ks::ModuleHandleOf(reinterpret_cast<const void*>(&CursorTestAnchor));
  HICON loaded = LoadIconW(own, MAKEINTRESOURCEW(472));
  ASSERT_NE(loaded, nullptr);
  for (HICON icon : {made, loaded}) {
    // A handle up to 0x7FFFFFFF has its top bit clear, so it survives being cut to 32 bits and
    // widened again, signed or unsigned. The id 0 below marks an icon that is not a standard one.
    EXPECT_LE(reinterpret_cast<uintptr_t>(icon), 0x7FFFFFFFu);
    EXPECT_EQ(ks::ui::StandardResourceId(icon), 0);
  }
  const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(made);
  ASSERT_NE(picture, nullptr);
  // The half-transparent pixel comes back exactly as it was given, so its colour is not multiplied
  // by its alpha.
  EXPECT_EQ(picture->pixels[1], 0x80445566u);
  const ks::ui::CursorPicture* red = ks::ui::CursorPictureOf(loaded);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->width, 2);
  EXPECT_EQ(red->pixels[3], 0xFFFF0000u);
  EXPECT_TRUE(DestroyIcon(made));
  EXPECT_EQ(ks::ui::CursorPictureOf(made), nullptr);
  EXPECT_FALSE(DestroyIcon(made));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(DestroyIcon(loaded));
  EXPECT_TRUE(DestroyIcon(LoadIconW(nullptr, IDI_HAND))) << "a standard icon stays";
  EXPECT_EQ(ks::ui::CreateIconFromPixels(0, 2, pixels), nullptr);
  // The array holds four pixels, so a width of 257 has to be refused before any pixel is read.
  EXPECT_EQ(ks::ui::CreateIconFromPixels(257, 1, pixels), nullptr);
  EXPECT_EQ(LoadIconW(own, MAKEINTRESOURCEW(473)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
