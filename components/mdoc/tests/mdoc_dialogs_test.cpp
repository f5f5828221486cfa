// The document dialogs on the component's English templates, driven by a
// modal script: the rename dialog's OK rule and trimming, the reorder
// dialog's moves at the ends, the share-or-send dialog's choice, pictures
// and help button.
#include "components/mdoc/src/md_document_dialogs.h"
#include "components/mdoc/src/md_share_or_send_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "components/mdoc/src/mdoc_texts.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "testing/argument_recorder.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "utility/vel_resource_dll.h"

namespace {

// Each test opens a real dialog and drives it from a ModalScript. The steps are queued before
// DoModal, run against the live window while DoModal blocks, and end with a click on OK; results
// are then read from the dialog object or from the data it was given. The fixture points the
// resource lookup at the build folder and loads the component's resources first, since the dialogs
// are built from those templates.
class MDocDialogs : public ks::testing::FreshRegistry {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistry::SetUp();
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
    DWORD error = 0;
    ASSERT_TRUE(mdoc::MDocLoadResources(&error)) << error;
  }
  void TearDown() override { VelSetResourceFolder(nullptr); }
  // The command goes straight to the dialog with SendMessageW, so its handler has finished before
  // the next step looks. The button itself receives nothing, so any change in a check mark is the
  // dialog's own doing.
  static std::function<void(HWND)> Click(int id) {
    return [id](HWND dialog) {
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    };
  }
  static bool Checked(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) != 0; }
};

TEST_F(MDocDialogs, RenameWantsATextAndTrimsItsSpaces) {
  const struct {
    const char16_t* typed;
    bool okEnabled;
  } cases[] = {{u"", false}, {u" ", true}, {u"Part 2", true}};
  // OK depends on the text as typed, before trimming: one space already enables it, and only the
  // empty box disables it.
  mdoc::KS_MDRenameDocDlg dialog(nullptr, nullptr);
  dialog.SetCurrentName(u"Part1");
  ks::ui::ModalScript script;
  script.Inspect([](HWND d) {
    WCHAR label[64] = {}, box[64] = {};
    GetDlgItemTextW(d, mdoc::KS_MDRenameDocDlg::kCurrentNameLabel, label, 64);
    GetDlgItemTextW(d, mdoc::KS_MDRenameDocDlg::kNameBox, box, 64);
    EXPECT_EQ(std::u16string(label), u"Part1");
    EXPECT_EQ(std::u16string(box), u"Part1");
  });
  for (const auto& c : cases) {
    // The case is captured by value because the step runs later, inside DoModal, when this loop is
    // over.
    script.Inspect([c](HWND d) {
      HWND box = GetDlgItem(d, mdoc::KS_MDRenameDocDlg::kNameBox);
      SetWindowTextW(box, c.typed);
      // The change notice is sent by hand, so the OK rule is evaluated for this text whether or
      // not setting the text raises a notice.
      SendMessageW(d, WM_COMMAND, MAKEWPARAM(mdoc::KS_MDRenameDocDlg::kNameBox, EN_CHANGE), reinterpret_cast<LPARAM>(box));
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, IDOK)) != FALSE, c.okEnabled) << ks::ToUtf8(c.typed);
    });
  }
  script.Inspect([](HWND d) { SetDlgItemTextW(d, mdoc::KS_MDRenameDocDlg::kNameBox, u"   "); }).Click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetNewName(), u"");  // a name of spaces is the empty name
}

TEST_F(MDocDialogs, ReorderMovesAndMarksEvenAtTheEnds) {
  const struct {
    int startRow;
    int button;
    const char* order;
    int row;
  } cases[] = {
      {0, mdoc::KS_MDReorderDocsDlg::kUp, "A|B|C", 0},    // Up on the first row
      {2, mdoc::KS_MDReorderDocsDlg::kDown, "A|B|C", 2},  // Down on the last
      {1, mdoc::KS_MDReorderDocsDlg::kUp, "B|A|C", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    std::vector<KS3_DocumentEntry> entries(3);
    // Only the first character is written, giving "A", "B" and "C"; the rest of each name stays
    // zero from the vector's value-initialised entries and ends the string.
    for (size_t i = 0; i < 3; ++i) entries[i].name[0] = static_cast<WCHAR>(u'A' + i);
    mdoc::KS_MDReorderDocsDlg dialog(nullptr);
    // The dialog gets a pointer to the vector and reorders it in place, so the entries must
    // outlive the dialog and are read back after DoModal.
    dialog.SetEntries(&entries, c.startRow);
    ks::ui::ModalScript script;
    script.Inspect([](HWND d) {
      // No check boxes on this list.
      const LRESULT styles = SendMessageW(GetDlgItem(d, mdoc::KS_MDReorderDocsDlg::kList),
                                          LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
      EXPECT_EQ(styles & LVS_EX_CHECKBOXES, 0);
    });
    script.Inspect(Click(c.button)).Click(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Moved() is expected to be true in every case, even where the order stays "A|B|C": it reports
    // that a move was asked for, not that the order differs.
    EXPECT_TRUE(dialog.Moved());
    std::string order;
    for (const KS3_DocumentEntry& e : entries) order += (order.empty() ? "" : "|") + ks::ToUtf8(ks::WView(e.name));
    EXPECT_EQ(order, c.order);
    // The selection follows the moved entry: B starts in row 1, Up swaps it with A, and the
    // remembered row is 0.
    EXPECT_EQ(dialog.GetRememberedRow(), c.row);
  }
}

TEST_F(MDocDialogs, ShareOrSendChoosesAndOpensItsHelp) {
  ks::testing::ScratchFolder dir;
  std::filesystem::create_directories(dir.File("Help/html"));
  std::ofstream(dir.File("Help/html/UI_ShareYourDesignDialog.htm")) << "<html/>";
  ks::testing::WriteArgumentRecorder(dir.File("browser"), dir.File("argv.txt"));
  // BROWSER names the recorder script, so opening help writes the arguments to argv.txt instead of
  // starting a real browser.
  ks::testing::EnvironmentGuard browser("BROWSER", dir.File("browser").c_str());
  mdoc::KS_MDShareOrSendDlg dialog(nullptr);
  // Help.chm is never created here. The dialog takes the page from the folder of the same name
  // beside it, so "Help.chm" leads to "Help/html/UI_ShareYourDesignDialog.htm".
  dialog.SetHelpFile(dir.Wide("Help.chm").c_str());
  ks::ui::ModalScript script;
  script
      .Inspect([](HWND d) {
        EXPECT_TRUE(Checked(d, mdoc::KS_MDShareOrSendDlg::kShareOption));
        EXPECT_FALSE(Checked(d, mdoc::KS_MDShareOrSendDlg::kSendOption));
      })
      .Inspect(Click(mdoc::KS_MDShareOrSendDlg::kSendOption))
      .Inspect([](HWND d) {
        EXPECT_FALSE(Checked(d, mdoc::KS_MDShareOrSendDlg::kShareOption));
        EXPECT_TRUE(Checked(d, mdoc::KS_MDShareOrSendDlg::kSendOption));
      })
      .Inspect(Click(mdoc::KS_MDShareOrSendDlg::kHelpButton))
      .Click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.IsShare());
  // The recorder runs as its own process and may finish after DoModal has returned, so the file
  // has to be waited for before it is read.
  ASSERT_TRUE(ks::testing::WaitForFile(dir.File("argv.txt")));
  EXPECT_EQ(ks::testing::FileBytes(dir.File("argv.txt")), "[" + dir.File("Help/html/UI_ShareYourDesignDialog.htm") + "]");
  // Both pictures are drawn on the key colour of their corner.
  for (UINT id : {mdoc::KS_MDShareOrSendDlg::kSharePicture, mdoc::KS_MDShareOrSendDlg::kSendPicture}) {
    std::unique_ptr<Gdiplus::Bitmap> picture = mdoc::KS_MDShareOrSendDlg::DrawPicture(id);
    Gdiplus::Color corner, inside;
    picture->GetPixel(0, 0, &corner);
    // A picture that failed to draw would have one colour everywhere, so a point inside it must
    // differ from the corner.
    picture->GetPixel(7, 19, &inside);
    EXPECT_NE(corner.GetValue(), inside.GetValue());
  }
}

}  // namespace
