// The view name dialog on the library's template, driven by the modal
// script: OK follows the name, the check box and the name come back, an
// empty name cannot be confirmed, a short buffer gets a cut name.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "ui/src/dialogs/view_name_dialog.h"
#include "ui/tests/ui_fixture.h"

namespace {

using KsuiPartDialogs = ksui_test::UiTest;

// Types into the dialog's name edit as a user does (EN_CHANGE follows each key).
void TypeName(HWND dialog, const char16_t* text) {
  HWND edit = GetDlgItem(dialog, ksui::ViewNameDlg::kNameEdit);
  for (const char16_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
}

void EraseName(HWND dialog) {
  HWND edit = GetDlgItem(dialog, ksui::ViewNameDlg::kNameEdit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, 0x08, 0);
}

bool OkEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }

TEST_F(KsuiPartDialogs, ViewNameGivesTheNameAndTheStartViewChoice) {
  ksui::MenuContext context{false, ksui_test::ProcessHostWindow()};
  ksui::ViewNameDlg dialog(&context);
  ks::ui::ModalScript script;
  bool okAtFirst = true, okWithName = false;
  script
      .Inspect([&](HWND d) {
        okAtFirst = OkEnabled(d);
        TypeName(d, u"Detail A");
        okWithName = OkEnabled(d);
      })
      .Click(ksui::ViewNameDlg::kSetAsStartCheck)
      .Click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(okAtFirst) << "no name yet";
  EXPECT_TRUE(okWithName);
  WCHAR name[ksui::ViewNameDlg::kNameLength];
  dialog.GetName(name, ksui::ViewNameDlg::kNameLength);
  EXPECT_EQ(ks::ToUtf8(name), "Detail A");
  EXPECT_TRUE(dialog.GetSetAsStart());
  WCHAR shortName[4];
  dialog.GetName(shortName, 4);
  EXPECT_EQ(ks::ToUtf8(shortName), "Det");
  EXPECT_FALSE(context.modified) << "naming changes nothing by itself";
}

TEST_F(KsuiPartDialogs, ViewNameEmptiedCannotBeConfirmed) {
  ksui::ViewNameDlg dialog(nullptr);
  ks::ui::ModalScript script;
  bool okEmptied = true;
  script
      .Inspect([&](HWND d) {
        TypeName(d, u"x");
        EraseName(d);
        okEmptied = OkEnabled(d);
      })
      .Click(IDOK)
      .PressKey(VK_ESCAPE);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the disabled OK does not end it";
  EXPECT_FALSE(okEmptied);
  WCHAR name[8] = u"junk";
  dialog.GetName(name, 8);
  EXPECT_EQ(name[0], 0);
  EXPECT_FALSE(dialog.GetSetAsStart());
}

}  // namespace
