// The clipboard store and the global memory blocks it holds.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor_icon.h"

namespace {

void ClearClipboardStore() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

TEST(ClipboardGlobalMemory, LocksCountAndStaleHandlesFailWithoutTouchingMemory) {
  HGLOBAL block = GlobalAlloc(GHND, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 8u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[7], 0);  // zero-filled
  EXPECT_EQ(GlobalLock(block), bytes);
  EXPECT_TRUE(GlobalUnlock(block));   // one lock left
  EXPECT_FALSE(GlobalUnlock(block));  // none left
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GlobalFree(block), nullptr);
  // The freed handle and a made-up one name no block.
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  int local = 0;
  EXPECT_EQ(GlobalFree(&local), &local);
  EXPECT_EQ(GlobalSize(&local), 0u);
}

TEST(ClipboardStore, TextRoundTripsAndTheStoreOwnsWhatItIsGiven) {
  ClearClipboardStore();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // not open
  const char16_t text[] = u"pasted é";
  ASSERT_TRUE(ks::SetClipboardUnicodeText(text, std::char_traits<char16_t>::length(text)));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL h = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(h))), text);
  GlobalUnlock(h);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  // A new text replaces (and frees) the old block.
  HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(second), u"x", 4);
  GlobalUnlock(second);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, second), second);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GlobalSize(second), 0u);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(ClipboardStore, OneThreadAtATime) {
  ClearClipboardStore();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(OpenClipboard(nullptr));  // the same thread again
  BOOL otherOpened = TRUE, otherEmptied = TRUE;
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    otherEmptied = EmptyClipboard();
  }).join();
  EXPECT_FALSE(otherOpened);
  EXPECT_FALSE(otherEmptied);
  EXPECT_TRUE(CloseClipboard());
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    if (otherOpened) CloseClipboard();
  }).join();
  EXPECT_TRUE(otherOpened);
}

// Numbers are the process's: each case uses names of its own.
TEST(ClipboardFormats, OneNumberPerNameWhateverItsCase) {
  const UINT note = RegisterClipboardFormatW(u"Test Note Format");
  const UINT dimension = RegisterClipboardFormatW(u"Test Dimension Format");
  EXPECT_GE(note, 0xC000u);
  EXPECT_GE(dimension, 0xC000u);
  EXPECT_NE(note, dimension);
  EXPECT_EQ(RegisterClipboardFormatW(u"test NOTE format"), note);
  WCHAR name[64];
  EXPECT_EQ(GetClipboardFormatNameW(note, name, 64), 16);
  EXPECT_EQ(std::u16string(name), u"Test Note Format");  // the first spelling
  EXPECT_EQ(GetClipboardFormatNameW(note, name, 5), 4);
  EXPECT_EQ(std::u16string(name), u"Test");
  // A registered format is a format of the store like any other.
  ClearClipboardStore();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), u"n", 4);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(note, block), block);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(note));
  EXPECT_FALSE(IsClipboardFormatAvailable(dimension));
  ClearClipboardStore();
}

TEST(ClipboardFormats, EmptyNamesAndUnknownFormatsFail) {
  EXPECT_EQ(RegisterClipboardFormatW(nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
  WCHAR name[16] = u"kept";
  EXPECT_EQ(GetClipboardFormatNameW(CF_UNICODETEXT, name, 16), 0);  // predefined formats have no name
  EXPECT_EQ(GetClipboardFormatNameW(0xFFFF, name, 16), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  const UINT format = RegisterClipboardFormatW(u"Test Sized Format");
  EXPECT_EQ(GetClipboardFormatNameW(format, name, 0), 0);
  EXPECT_EQ(std::u16string(name), u"kept");
}

}  // namespace

namespace {

HENHMETAFILE SmallMetafile() {
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(recorder, 1, 1, 20, 10);
  return CloseEnhMetaFile(recorder);
}

}  // namespace

// The store owns a metafile it is given: it hands the same handle back and
// deletes it when replaced or emptied; a handle that is no metafile is refused.
TEST(ClipboardMetafile, TheStoreOwnsAndDeletesItsMetafile) {
  ClearClipboardStore();
  HENHMETAFILE first = SmallMetafile();
  HENHMETAFILE second = SmallMetafile();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, first), first);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), first);
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, second), second);
  EXPECT_EQ(ks::gdi::EnhMetaFileBytes(first), nullptr);  // deleted on replacement
  EXPECT_NE(ks::gdi::EnhMetaFileBytes(second), nullptr);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, block), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  GlobalFree(block);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(ks::gdi::EnhMetaFileBytes(second), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

// CopyImage makes a bitmap of its own with the same pixels; other types and
// handles that are no bitmap are refused.
TEST(ClipboardMetafile, CopyImageCopiesABitmapsPixels) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP original = CreateCompatibleBitmap(nullptr, 6, 4);
  HGDIOBJ old = SelectObject(dc, original);
  SetPixel(dc, 2, 1, RGB(200, 10, 30));
  SelectObject(dc, old);
  auto copy = static_cast<HBITMAP>(CopyImage(original, IMAGE_BITMAP, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  DeleteObject(original);  // the copy stands alone
  BITMAP info{};
  ASSERT_NE(GetObjectW(copy, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 6);
  EXPECT_EQ(info.bmHeight, 4);
  old = SelectObject(dc, copy);
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(200, 10, 30));
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));
  SelectObject(dc, old);
  EXPECT_EQ(CopyImage(copy, IMAGE_ICON, 0, 0, 0), nullptr);
  EXPECT_EQ(CopyImage(dc, IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DeleteObject(copy);
  DeleteDC(dc);
}
