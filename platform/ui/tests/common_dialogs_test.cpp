// The Open and Save As dialogs answered by the modal script.
#include "platform/ui/common_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/scratch_folder.h"

namespace {

// Holds the dialog's structure together with the buffers it points to. Because ofn keeps pointers
// into file and folder_, a copied or moved object would still point at the old one; use it in
// place and keep it alive through the dialog call.
struct SaveAs {
  WCHAR file[260] = u"Plan.3D";
  OPENFILENAMEW ofn{};
  explicit SaveAs(const ks::wstring& folder) : folder_(folder) {
    ofn.lStructSize = sizeof ofn;
    // The filter is a list of label and pattern pairs, each string ended by a null. The literal's
    // own terminator supplies the extra null that closes the list.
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

// Reads at most 511 characters plus the terminator, so a longer control text would come back cut.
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
  // Nothing runs yet: the steps are queued here and played while GetSaveFileNameW is modal. The
  // lambdas capture by reference, so the locals they fill must outlive that call.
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
  // The name was typed without a folder, so the result is the initial folder joined with it.
  EXPECT_EQ(chosen, dir.Wide("other.3D"));
  // Both offsets index into the returned full path: nFileOffset is where the name starts, and
  // nFileExtension is the first character after the dot, hence "3D" without it.
  EXPECT_EQ(chosen.substr(s.ofn.nFileOffset), u"other.3D");
  EXPECT_EQ(chosen.substr(s.ofn.nFileExtension), u"3D");
}

TEST(CommonDialogOpen, WantsAnExistingFileAndSaysWhenItIsMissing) {
  ks::testing::ScratchFolder dir;
  // The temporary stream is closed at the end of the statement, so the file exists on disk before
  // the dialog looks for it.
  std::ofstream(dir.File("Plan.3D")) << "x";
  SaveAs s(dir.Wide());
  s.ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES;
  s.ofn.lpstrTitle = u"Kestrane Open ...";
  // An empty buffer means no proposed name, so the names used below come from the script alone.
  s.file[0] = 0;
  ks::ui::ModalScript script;
  std::u16string ok;
  // The first OK meets a missing file and raises a message box. Answering it returns to the open
  // dialog, where the second name is typed and accepted.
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
  // The message names the full path rather than the typed name, and its caption is the dialog's
  // own title.
  EXPECT_EQ(script.MessageBoxes()[0].text,
            dir.Wide("Gone.3D") + u"\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Kestrane Open ...");
  EXPECT_EQ(std::u16string(s.file), dir.Wide("Plan.3D"));
  EXPECT_EQ(s.ofn.nFilterIndex, 1u);
}

TEST(CommonDialogOpen, TheOlderLayoutIsTakenAndAWrongOneFailsWithItsReason) {
  {
    // The inner scope ends the script before the failing calls below, which are expected to return
    // without a dialog to answer.
    ks::testing::ScratchFolder dir;
    std::ofstream(dir.File("Plan.3D")) << "x";
    SaveAs older(dir.Wide());
    older.ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    ks::ui::ModalScript script;
    script.Click(IDOK);
    EXPECT_TRUE(GetOpenFileNameW(&older.ofn));
  }
  WCHAR file[8] = {};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = 76;  // another platform's layout
  ofn.lpstrFile = file;
  ofn.nMaxFile = 8;
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  ofn.lStructSize = sizeof ofn;
  // The size is right again, so the missing buffer alone causes this failure. It is reported with
  // the same code as a wrong size.
  ofn.lpstrFile = nullptr;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// The hook of the tests: records what it saw and, on a type change to the
// second filter, puts ".jpg" behind the name.
std::vector<std::pair<UINT, DWORD>> g_hookSaw;

// The meaning of lParam depends on the message: the OPENFILENAMEW itself for WM_INITDIALOG, an
// OFNOTIFYW for WM_NOTIFY. Returning 0 leaves the default handling in force, so CDN_FILEOK is
// accepted.
UINT_PTR TestHook(HWND, UINT message, WPARAM, LPARAM l) {
  if (message == WM_INITDIALOG) g_hookSaw.emplace_back(message, reinterpret_cast<OPENFILENAMEW*>(l)->nFilterIndex);
  if (message == WM_NOTIFY) {
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(l);
    g_hookSaw.emplace_back(notify->hdr.code, notify->lpOFN->nFilterIndex);
    if (notify->hdr.code == CDN_TYPECHANGE && notify->lpOFN->nFilterIndex == 2) {
      std::u16string name = notify->lpOFN->lpstrFile;
      name += u".jpg";
      // The copy writes no terminator, so the next line adds it: "part" becomes "part.jpg", with
      // the null at index 8. The buffer in SaveAs has 260 characters, which leaves room for the
      // suffix.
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
  // The record is a global shared by the tests that use this hook, so entries from an earlier test
  // must be dropped first.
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
  // This covers the whole round trip: the typed "part" reaches lpstrFile before the notice, the
  // hook extends it there, and the dialog puts the result back into the field.
  EXPECT_EQ(field, u"part.jpg");
  EXPECT_EQ(second, u"Images (*.jpg)");
  EXPECT_EQ(checkedFirst, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(checkedSecond, static_cast<UINT>(BST_CHECKED));
  // The order matters as well as the content. Two clicks on the second type give one
  // CDN_TYPECHANGE, and from then on the notices carry filter index 2.
  const std::vector<std::pair<UINT, DWORD>> expected{
      {WM_INITDIALOG, 1}, {CDN_INITDONE, 1}, {CDN_TYPECHANGE, 2}, {CDN_FILEOK, 2}};
  EXPECT_EQ(g_hookSaw, expected);
  EXPECT_EQ(std::u16string(s.file), dir.Wide("part.jpg"));
  EXPECT_EQ(s.ofn.nFilterIndex, 2u);
}

TEST(SaveFileDialog, CancelAndEscapeFailWithoutAReasonAndLeaveTheBuffersAsTheyWere) {
  ks::testing::ScratchFolder dir;
  SaveAs s(dir.Wide());
  s.ofn.lpstrFilter = u"3D Files (*.3D)\0*.3D\0Images (*.jpg)\0*.jpg\0";
  s.ofn.Flags |= OFN_ENABLEHOOK;
  s.ofn.lpfnHook = TestHook;
  {
    // The script lives only in this block, so the second call further down runs without one.
    ks::ui::ModalScript script;
    script.Inspect([](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, u"typed"); })
        .Click(kFileDialogFirstType + 1)  // the hook sees "typed" in the buffer
        .Click(IDCANCEL);
    EXPECT_FALSE(GetSaveFileNameW(&s.ofn));
  }
  // During the dialog the buffer went from "typed" to "typed.jpg" and the filter index to 2.
  // Cancelling must undo both, the hook's change included.
  EXPECT_EQ(std::u16string(s.file), u"Plan.3D");
  EXPECT_EQ(s.ofn.nFilterIndex, 1u);
  EXPECT_FALSE(GetSaveFileNameW(&s.ofn));  // the headless default presses Escape
  // An extended error of 0 is how a caller tells a cancelled dialog from one that failed.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(std::u16string(s.file), u"Plan.3D");
}

TEST(SaveFileDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("Plan.3D")) << "old";
  SaveAs s(dir.Wide());
  ks::ui::ModalScript script;
  // Answering No keeps the dialog open with the same name, so the second OK asks again, and Yes
  // then ends it. That is why two message boxes are counted.
  script.Click(IDOK).AnswerMessageBox(IDNO).Click(IDOK).AnswerMessageBox(IDYES);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  ASSERT_EQ(script.MessageBoxes().size(), 2u);
  EXPECT_EQ(script.MessageBoxes()[0].text, dir.Wide("Plan.3D") + u" already exists.\nDo you want to replace it?");
  EXPECT_EQ(std::u16string(s.file), dir.Wide("Plan.3D"));

  // Only the declared size shrinks; the array still has 260 characters. The full path cannot fit
  // in 4, so the call fails although the replacement is confirmed.
  s.ofn.nMaxFile = 4;
  ks::ui::ModalScript again;
  again.Click(IDOK).AnswerMessageBox(IDYES);
  EXPECT_FALSE(GetSaveFileNameW(&s.ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

// A child template of the tests' own, found by the layer's template finder
// as a language module's would be: stc32 where the standard controls go,
// a check box (227) and a button (229) of the template's own.
HINSTANCE const kTemplateModule = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(0x7E57));
// Passed through MAKEINTRESOURCEW, which carries the number inside the pointer value; no string
// stands behind the name.
constexpr WORD kTemplateId = 700;

// Sets up a Save As dialog with a child template and a hook that logs into seen. Each test gets a
// fresh object, and the log is checked for both content and order.
class FileDialogTemplate : public ::testing::Test {
 protected:
  FileDialogTemplate() : s(dir.Wide()) {
    ks::ui::SetDialogTemplateFinder([](HINSTANCE module, LPCWSTR name) -> std::vector<uint8_t> {
      // Comparing the pointers is right here, since both sides are integer resource names. An
      // empty vector tells the layer that no such template exists.
      if (module != kTemplateModule || name != MAKEINTRESOURCEW(kTemplateId)) return {};
      ks::ui::DialogTemplateBuilder b(WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_3DLOOK, 0, 0, 0, 380, 140, u"", 8,
                                      u"MS Shell Dlg");
      b.AddItem(ks::ui::kButtonClass, u"All documents", 227, 4, 4, 70, 10, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX);
      b.AddItem(ks::ui::kButtonClass, u"More", 229, 4, 20, 40, 14, WS_CHILD | WS_VISIBLE);
      // This empty static reserves the place where the dialog puts its standard controls; the hook
      // later compares positions against it.
      b.AddItem(ks::ui::kStaticClass, u"", kFileDialogStandardArea, 90, 0, 280, 100, WS_CHILD | WS_VISIBLE);
      return b.Bytes();
    });
    s.ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
    s.ofn.hInstance = kTemplateModule;
    s.ofn.lpTemplateName = MAKEINTRESOURCEW(kTemplateId);
    s.ofn.lpfnHook = Hook;
    // The hook is a static function, so the test object reaches it through lCustData.
    s.ofn.lCustData = reinterpret_cast<LPARAM>(this);
    seen.clear();
  }
  // The finder is set for the whole layer rather than for one dialog, so leaving it in place would
  // let later tests find this template.
  ~FileDialogTemplate() override { ks::ui::SetDialogTemplateFinder(nullptr); }

  // Records what the hook hears as "<message> <detail>"; refuses the
  // first CDN_FILEOK when asked.
  static UINT_PTR Hook(HWND child, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
      // Only WM_INITDIALOG carries the OPENFILENAMEW directly. The test pointer is therefore
      // stored in DWLP_USER, where the later messages pick it up.
      auto* test = reinterpret_cast<FileDialogTemplate*>(reinterpret_cast<OPENFILENAMEW*>(l)->lCustData);
      SetWindowLongPtrW(child, DWLP_USER, reinterpret_cast<LONG_PTR>(test));
      test->seen.push_back(GetDlgItem(child, 227) ? "init with 227" : "init without 227");
      return TRUE;
    }
    auto* test = reinterpret_cast<FileDialogTemplate*>(GetWindowLongPtrW(child, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG, such as an early WM_SIZE, find no stored pointer
    // and are left alone.
    if (!test) return FALSE;
    if (message == WM_COMMAND && LOWORD(w) == 229) test->seen.push_back("command 229");
    if (message == WM_SIZE) test->lastSize = {LOWORD(l), HIWORD(l)};
    if (message != WM_NOTIFY) return FALSE;
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(l);
    if (notify->hdr.code == CDN_INITDONE) {
      RECT area{}, field{};
      GetWindowRect(GetDlgItem(child, kFileDialogStandardArea), &area);
      // The name field belongs to the dialog and the reserved area to the child, hence GetParent.
      // Both rectangles are in screen coordinates, so they can be compared directly.
      GetWindowRect(GetDlgItem(GetParent(child), kSaveFileNameField), &field);
      test->seen.push_back(field.left > area.left && field.top > area.top ? "done, standard controls in stc32"
                                                                          : "done, standard controls elsewhere");
    } else if (notify->hdr.code == CDN_FOLDERCHANGE) {
      test->seen.push_back("folder");
    } else if (notify->hdr.code == CDN_FILEOK) {
      test->seen.push_back("fileok " + ks::ToUtf8(notify->lpOFN->lpstrFile));
      if (test->refuseOnce) {
        // The flag is cleared first so that only one file is refused. A dialog procedure passes
        // its result through DWLP_MSGRESULT and returns TRUE to make it count; the nonzero value
        // keeps the dialog open.
        test->refuseOnce = false;
        SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
        return TRUE;
      }
    }
    return FALSE;
  }
  // Finds the template's window as the direct child that contains the check box 227, and returns
  // null when there is none.
  static HWND Child(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, 227)) return c;
    return nullptr;
  }

  ks::testing::ScratchFolder dir;
  // Must stay declared after dir, because members are initialised in declaration order and the
  // constructor builds s from dir.Wide().
  SaveAs s;
  std::vector<std::string> seen;
  bool refuseOnce = false;
  POINT lastSize{};
};

TEST_F(FileDialogTemplate, TheChildTemplateHoldsTheStandardControlsAndHearsItsOwnCommands) {
  ks::ui::ModalScript script;
  RECT dialogClient{}, childRect{};
  bool lookInKept = false;
  script
      .Inspect([&](HWND d) {
        HWND child = Child(d);
        // A failed ASSERT leaves only this lambda, so the remaining script steps would still run.
        ASSERT_NE(child, nullptr);
        GetClientRect(d, &dialogClient);
        GetClientRect(child, &childRect);
        lookInKept = GetDlgItem(d, kFileDialogLookInLabel) && GetDlgItem(d, kFileDialogLookIn);
        // The click makes the button send WM_COMMAND to its parent, the template's child window,
        // which is how the hook comes to log "command 229".
        SendMessageW(GetDlgItem(child, 229), BM_CLICK, 0, 0);
        // The resize comes after both rectangles were taken, so the old dialog width can be
        // compared with the last WM_SIZE the child received.
        MoveWindow(d, 0, 0, 900, 500, TRUE);
      })
      .Click(IDOK);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  const std::vector<std::string> expected{"init with 227", "done, standard controls in stc32", "command 229",
                                          "fileok " + dir.File("Plan.3D")};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(childRect.right, dialogClient.right);  // the child covers the dialog
  EXPECT_EQ(childRect.bottom, dialogClient.bottom);
  EXPECT_TRUE(lookInKept);
  EXPECT_GT(lastSize.x, dialogClient.right);  // it followed the dialog's new size
}

TEST_F(FileDialogTemplate, TheHookMayRefuseAFileAndTheBufferComesBack) {
  refuseOnce = true;
  ks::ui::ModalScript script;
  std::u16string during;
  script.Click(IDOK)
      .Inspect([&](HWND d) {
        // Read after the refusal and before the next OK: the buffer holds the original proposal
        // again, not the full path that the hook was shown.
        during = s.file;
        SetDlgItemTextW(d, kSaveFileNameField, u"second.3D");
      })
      .Click(IDOK);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  EXPECT_EQ(during, u"Plan.3D");
  EXPECT_EQ(std::u16string(s.file), dir.Wide("second.3D"));
  EXPECT_EQ(seen.back(), "fileok " + dir.File("second.3D"));
}

TEST_F(FileDialogTemplate, AFolderTypedIntoTheFieldIsWhereTheDialogMoves) {
  std::filesystem::create_directories(dir.File("sub"));
  ks::ui::ModalScript script;
  std::u16string shown, field;
  script
      .Inspect([](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, u"sub/"); })
      .Click(IDOK)
      .Inspect([&](HWND d) {
        shown = Text(d, kFileDialogLookIn);
        field = Text(d, kSaveFileNameField);
        SetDlgItemTextW(d, kSaveFileNameField, u"in-sub.3D");
      })
      .Click(IDOK);
  ASSERT_TRUE(GetSaveFileNameW(&s.ofn));
  // Accepting a folder does not close the dialog. It moves there and empties the field, so the
  // next plain name resolves inside "sub".
  EXPECT_EQ(shown, dir.Wide("sub"));
  EXPECT_EQ(field, u"");
  EXPECT_EQ(std::u16string(s.file), dir.Wide("sub/in-sub.3D"));
  // One entry means that the move was announced and the opening in the initial folder was not.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "folder"), 1);
}

TEST_F(FileDialogTemplate, AMissingTemplateFailsTheDialogWithItsReason) {
  // The finder answers only for id 700, so 701 yields an empty template and the call fails with
  // the buffer unchanged.
  s.ofn.lpTemplateName = MAKEINTRESOURCEW(701);
  EXPECT_FALSE(GetSaveFileNameW(&s.ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);
  EXPECT_EQ(std::u16string(s.file), u"Plan.3D");
}

}  // namespace
