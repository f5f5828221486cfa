// The naming dialogs on the library's own English templates, driven by a
// modal script: the OK rule of each (a preset name, the old name in other
// case, one character more, an empty box), the title, and the results of
// OK and Cancel.
#include "components/library/src/ks3_dr_naming_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "utility/vel_resource_dll.h"

namespace {

class NamingDialogs : public ks::testing::FreshRegistry {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistry::SetUp();
    resources = VelLoadResourceDll(1033, u"KS_DRepRes.dll");
    ASSERT_NE(resources, nullptr);
  }
  // Types `text` into the name box (each change is heard) and records whether OK is enabled.
  static std::function<void(HWND)> TypeAndCheck(const char16_t* text, bool okEnabled) {
    return [text, okEnabled](HWND dialog) {
      SetWindowTextW(GetDlgItem(dialog, 210), text);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(210, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 210)));
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE, okEnabled) << std::string(text, text + 1);
    };
  }
  static std::u16string TextOf(HWND window) {
    WCHAR text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
  }

  HMODULE resources = nullptr;
};

TEST_F(NamingDialogs, NewNameTakesAnyChangedTextAndShowsItsTitle) {
  ksdrep::KS3_DRNewNameDlg dialog(resources, nullptr);
  EXPECT_EQ(std::u16string(dialog.m_title), u"New Name");
  ksdrep::CopyName(dialog.m_name, u"Folder");
  ksdrep::CopyName(dialog.m_title, u"Add Exclusion");
  ks::ui::ModalScript script;
  script
      .Inspect([&](HWND d) {
        EXPECT_EQ(TextOf(d), u"Add Exclusion");
        EXPECT_EQ(TextOf(GetDlgItem(d, 210)), u"Folder");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));  // preset, but not changed yet
      })
      .Inspect(TypeAndCheck(u"", false))
      .Inspect(TypeAndCheck(u"Drawings", true))
      .Click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::u16string(dialog.m_name), u"Drawings");

  ksdrep::KS3_DRNewNameDlg cancelled(resources, nullptr);
  script.Inspect(TypeAndCheck(u"Other", true)).Click(IDCANCEL);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(NamingDialogs, RenameWantsANameThatDiffersWithoutCase) {
  ksdrep::KS3_DRRenameDlg dialog(resources, nullptr);
  ksdrep::CopyName(dialog.m_oldName, u"Bracket.3d");
  ks::ui::ModalScript script;
  script
      .Inspect([&](HWND d) {
        EXPECT_EQ(TextOf(GetDlgItem(d, 209)), u"Bracket.3d");
        EXPECT_EQ(TextOf(GetDlgItem(d, 210)), u"Bracket.3d");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
      })
      .Inspect(TypeAndCheck(u"BRACKET.3D", false))
      .Inspect(TypeAndCheck(u"Bracket.3dx", true))
      .Inspect(TypeAndCheck(u"", false))
      .Inspect(TypeAndCheck(u"Bracket2.3d", true))
      .Click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::u16string(dialog.m_newName), u"Bracket2.3d");
}

}  // namespace
