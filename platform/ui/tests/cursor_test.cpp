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
