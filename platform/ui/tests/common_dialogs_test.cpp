// The Save As dialog answered by the modal script.
#include "platform/ui/common_dialogs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/scratch_folder.h"

namespace {

struct SaveAs {
  WCHAR file[260] = u"Plan.3D";
  OPENFILENAMEW ofn{};
  explicit SaveAs(const ks::wstring& folder) : folder_(folder) {
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = u"3D Files (*.3D)\0*.3D\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 260;
    ofn.lpstrInitialDir = folder_.c_str();
    ofn.lpstrTitle = u"Kestrane Save As ...";
    ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_NODEREFERENCELINKS | OFN_OVERWRITEPROMPT;
  }
  ks::wstring folder_;
};

std::u16string Text(HWND dialog, int id) {
  WCHAR text[512];
  GetDlgItemTextW(dialog, id, text, 512);
  return text;
}

TEST(SaveFileDialog, ShowsTheProposalAndTakesTheTypedNameInTheInitialFolder) {
  ks::testing::ScratchFolder dir;
  SaveAs s(dir.Wide());
  ks::ui::ModalScript script;
  std::u16string caption, field, type;
  script
      .Inspect([&](HWND d) {
        WCHAR title[128];
        GetWindowTextW(d, title, 128);
        caption = title;
        field = Text(d, kSaveFileNameField);
        type = Text(d, kSaveFileTypeText);
        SetDlgItemTextW(d, kSaveFileNameField, u"other.3D");
      })
      .Click(IDOK);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  EXPECT_EQ(caption, u"Kestrane Save As ...");
  EXPECT_EQ(field, u"Plan.3D");
  EXPECT_EQ(type, u"3D Files (*.3D)");
  const std::u16string chosen = s.file;
  EXPECT_EQ(chosen, dir.Wide("other.3D"));
  EXPECT_EQ(chosen.substr(s.ofn.nFileOffset), u"other.3D");
  EXPECT_EQ(chosen.substr(s.ofn.nFileExtension), u"3D");
}

TEST(SaveFileDialog, CancelAndEscapeFailWithoutAReason) {
  ks::testing::ScratchFolder dir;
  SaveAs s(dir.Wide());
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    EXPECT_FALSE(GetSaveFileNameW(&s.ofn));
  }
  EXPECT_FALSE(GetSaveFileNameW(&s.ofn));  // the headless default presses Escape
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(std::u16string(s.file), u"Plan.3D");
}

TEST(SaveFileDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("Plan.3D")) << "old";
  SaveAs s(dir.Wide());
  ks::ui::ModalScript script;
  script.Click(IDOK).AnswerMessageBox(IDNO).Click(IDOK).AnswerMessageBox(IDYES);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  ASSERT_EQ(script.MessageBoxes().size(), 2u);
  EXPECT_EQ(script.MessageBoxes()[0].text, dir.Wide("Plan.3D") + u" already exists.\nDo you want to replace it?");
  EXPECT_EQ(std::u16string(s.file), dir.Wide("Plan.3D"));

  s.ofn.nMaxFile = 4;
  ks::ui::ModalScript again;
  again.Click(IDOK).AnswerMessageBox(IDYES);
  EXPECT_FALSE(GetSaveFileNameW(&s.ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

}  // namespace
