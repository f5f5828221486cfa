// The Open and Save As dialogs answered by the modal script.
#include "platform/ui/common_dialogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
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
        type = Text(d, kFileDialogFirstType);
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

TEST(CommonDialogOpen, WantsAnExistingFileAndSaysWhenItIsMissing) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("Plan.3D")) << "x";
  SaveAs s(dir.Wide());
  s.ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES;
  s.ofn.lpstrTitle = u"Kestrane Open ...";
  s.file[0] = 0;
  ks::ui::ModalScript script;
  std::u16string ok;
  script
      .Inspect([&](HWND d) {
        ok = Text(d, IDOK);
        SetDlgItemTextW(d, kSaveFileNameField, u"Gone.3D");
      })
      .Click(IDOK)
      .AnswerMessageBox(IDOK)
      .Inspect([](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, u"Plan.3D"); })
      .Click(IDOK);
  ASSERT_TRUE(GetOpenFileNameW(&s.ofn));
  EXPECT_EQ(ok, u"Open");
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].text,
            dir.Wide("Gone.3D") + u"\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane Open ...");
  EXPECT_EQ(std::u16string(s.file), dir.Wide("Plan.3D"));
  EXPECT_EQ(s.ofn.nFilterIndex, 1u);
}

TEST(CommonDialogOpen, AWrongLayoutFailsWithItsReason) {
  WCHAR file[8] = {};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = 76;  // another platform's layout
  ofn.lpstrFile = file;
  ofn.nMaxFile = 8;
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = nullptr;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// The hook of the tests: records what it saw and, on a type change to the
// second filter, puts ".jpg" behind the name.
std::vector<std::pair<UINT, DWORD>> g_hookSaw;

UINT_PTR TestHook(HWND, UINT message, WPARAM, LPARAM l) {
  if (message == WM_INITDIALOG) g_hookSaw.emplace_back(message, reinterpret_cast<OPENFILENAMEW*>(l)->nFilterIndex);
  if (message == WM_NOTIFY) {
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(l);
    g_hookSaw.emplace_back(notify->hdr.code, notify->lpOFN->nFilterIndex);
    if (notify->hdr.code == CDN_TYPECHANGE && notify->lpOFN->nFilterIndex == 2) {
      std::u16string name = notify->lpOFN->lpstrFile;
      name += u".jpg";
      name.copy(notify->lpOFN->lpstrFile, name.size());
      notify->lpOFN->lpstrFile[name.size()] = 0;
    }
  }
  return 0;
}

TEST(CommonDialogHook, SeesTheStartAndEachTypeChangeAndMayChangeTheName) {
  ks::testing::ScratchFolder dir;
  SaveAs s(dir.Wide());
  s.ofn.lpstrFilter = u"3D Files (*.3D)\0*.3D\0Images (*.jpg)\0*.jpg\0";
  s.ofn.Flags |= OFN_ENABLEHOOK;
  s.ofn.lpfnHook = TestHook;
  g_hookSaw.clear();
  ks::ui::ModalScript script;
  std::u16string field, second;
  UINT checkedFirst = 0, checkedSecond = 0;
  script.Inspect([](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, u"part"); })
      .Click(kFileDialogFirstType + 1)
      .Click(kFileDialogFirstType + 1)  // the same type again: no second notice
      .Inspect([&](HWND d) {
        field = Text(d, kSaveFileNameField);
        second = Text(d, kFileDialogFirstType + 1);
        checkedFirst = IsDlgButtonChecked(d, kFileDialogFirstType);
        checkedSecond = IsDlgButtonChecked(d, kFileDialogFirstType + 1);
      })
      .Click(IDOK);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  EXPECT_EQ(field, u"part.jpg");
  EXPECT_EQ(second, u"Images (*.jpg)");
  EXPECT_EQ(checkedFirst, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(checkedSecond, static_cast<UINT>(BST_CHECKED));
  const std::vector<std::pair<UINT, DWORD>> expected{{WM_INITDIALOG, 1}, {CDN_TYPECHANGE, 2}};
  EXPECT_EQ(g_hookSaw, expected);
  EXPECT_EQ(std::u16string(s.file), dir.Wide("part.jpg"));
  EXPECT_EQ(s.ofn.nFilterIndex, 2u);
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
