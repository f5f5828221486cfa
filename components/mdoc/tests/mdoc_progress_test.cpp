// The progress dialog: what each report shows, remembers and leaves alone.
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/tests/mdoc_fixture.h"
#include "platform/ui/common_controls.h"

namespace mdoc_test {
namespace {

// Each test drives a dialog of its own, apart from the one the component keeps. Two things are
// compared after a report: the text the dialog remembers, which decides whether a later report
// changes anything, and the controls in its window.
class MDocProgress : public MDocTest {
 protected:
  void SetUp() override {
    Start();
    // The component's window is the parent, so Start has to come first. A failed assertion in
    // SetUp keeps the test body from running without a window.
    dialog_ = mdoc::KS_MDProgressDlg::Make(mdoc_->GetHwnd());
    ASSERT_TRUE(dialog_->CreateWindowModeless());
  }
  HWND Control(int id) const { return GetDlgItem(dialog_->GetHwnd(), id); }
  // IsWindowVisible also looks at the parents: while the dialog itself is hidden this is false for
  // every control in it, whatever the control's own state.
  bool Shown(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
  std::string Text(int id) const {
    WCHAR text[256] = {};
    GetWindowTextW(Control(id), text, 256);
    return ks::ToUtf8(ks::WView(text));
  }
  LRESULT BarPosition() const { return SendMessageW(Control(mdoc::KS_MDProgressDlg::kBar), PBM_GETPOS, 0, 0); }

  ks::ComPtr<mdoc::KS_MDProgressDlg> dialog_;
};

TEST_F(MDocProgress, StartsResetAndHidden) {
  EXPECT_FALSE(IsWindowVisible(dialog_->GetHwnd()));
  EXPECT_EQ(Text(mdoc::KS_MDProgressDlg::kCountText), "0%");
  EXPECT_EQ(Text(mdoc::KS_MDProgressDlg::kFirstLine), "");
  EXPECT_FALSE(Shown(mdoc::KS_MDProgressDlg::kBar));
  EXPECT_FALSE(Shown(mdoc::KS_MDProgressDlg::kCountText));
  EXPECT_EQ(dialog_->SetTitle(ks::Bstr(u"x").Get()), E_NOTIMPL);
  // The path comes back whole even with the last argument true.
  EXPECT_EQ(dialog_->SetLine(1, ks::Bstr(u"/a b/c.3D").Get(), VARIANT_TRUE), S_OK);
  EXPECT_EQ(Text(mdoc::KS_MDProgressDlg::kFirstLine), "/a b/c.3D");
  EXPECT_EQ(dialog_->SetLine(2, ks::Bstr(u"second").Get(), VARIANT_FALSE), S_OK);
  EXPECT_EQ(Text(mdoc::KS_MDProgressDlg::kSecondLine), "second");
  // There are two lines, numbered from 1; a number past them is refused instead of being ignored.
  EXPECT_EQ(dialog_->SetLine(3, ks::Bstr(u"third").Get(), VARIANT_FALSE), E_FAIL);
}

TEST_F(MDocProgress, CountReports) {
  struct Case {
    ULONG completed, total;
    const char* remembered;
  };
  // Text is remembered only while the count lies between 0 and the total, both excluded. The rows
  // run on one dialog, so 3 of 3 has to clear what 2 of 3 left, and 0 of 5 and 4 of 2 must not
  // bring any text back.
  const Case cases[] = {{1, 3, "Loading document 1 of 3"}, {2, 3, "Loading document 2 of 3"}, {3, 3, ""},
                        {0, 5, ""}, {4, 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.completed) + " of " + std::to_string(c.total));
    ASSERT_EQ(dialog_->UpdateProgress(c.completed, c.total), S_OK);
    EXPECT_EQ(ks::ToUtf8(ks::WView(dialog_->GetLastText())), c.remembered);
  }
  // The first count showed the window, the count text and no bar.
  EXPECT_TRUE(IsWindowVisible(dialog_->GetHwnd()));
  EXPECT_TRUE(Shown(mdoc::KS_MDProgressDlg::kCountText));
  EXPECT_FALSE(Shown(mdoc::KS_MDProgressDlg::kBar));
  // The cleared text reaches the control as well, but the control and the window stay visible.
  EXPECT_EQ(Text(mdoc::KS_MDProgressDlg::kCountText), "");
}

TEST_F(MDocProgress, FractionReports) {
  // Past 1 the bar is full and "100%" remembered; 1.7 is the same text, so
  // nothing changes.
  ASSERT_EQ(dialog_->UpdateProgressPct(1.5f), S_OK);
  EXPECT_EQ(ks::ToUtf8(ks::WView(dialog_->GetLastText())), "100%");
  EXPECT_TRUE(IsWindowVisible(dialog_->GetHwnd()));
  EXPECT_TRUE(Shown(mdoc::KS_MDProgressDlg::kBar));
  EXPECT_FALSE(Shown(mdoc::KS_MDProgressDlg::kCountText));
  EXPECT_EQ(BarPosition(), 100);
  // The bar is moved behind the dialog's back. Left at 100, it would look the same whether the
  // next report was ignored or applied again.
  SendMessageW(Control(mdoc::KS_MDProgressDlg::kBar), PBM_SETPOS, 50, 0);
  ASSERT_EQ(dialog_->UpdateProgressPct(1.7f), S_OK);
  EXPECT_EQ(BarPosition(), 50) << "an unchanged text changes nothing";
  // 0 after a fraction: forgotten, the bar at 0, a hidden window stays hidden.
  ShowWindow(dialog_->GetHwnd(), SW_HIDE);
  // Progress and UpdateProgressPct share the remembered text: the "100%" set through one is
  // cleared through the other.
  ASSERT_EQ(dialog_->Progress(0.0f), S_OK);
  EXPECT_EQ(ks::ToUtf8(ks::WView(dialog_->GetLastText())), "");
  EXPECT_EQ(BarPosition(), 0);
  EXPECT_FALSE(IsWindowVisible(dialog_->GetHwnd()));
  // The percentage is cut, not rounded: 0.257 gives 25, where rounding would give 26. The text and
  // the bar use the same number.
  ASSERT_EQ(dialog_->UpdateProgressPct(0.257f), S_OK);
  EXPECT_EQ(ks::ToUtf8(ks::WView(dialog_->GetLastText())), "25%");
  EXPECT_EQ(BarPosition(), 25);
  // A fraction that is no number, or below zero, shows nothing.
  ASSERT_EQ(dialog_->UpdateProgressPct(-2.0f), S_OK);
  EXPECT_EQ(ks::ToUtf8(ks::WView(dialog_->GetLastText())), "");
}

// Closing the window leaves the object: later reports find no window and
// still answer S_OK.
TEST_F(MDocProgress, ClosingTheWindowKeepsTheObject) {
  SendMessageW(dialog_->GetHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(dialog_->HasWindow());
  EXPECT_EQ(dialog_->UpdateProgress(1, 2), S_OK);
  EXPECT_EQ(dialog_->SetLine(1, ks::Bstr(u"x").Get(), VARIANT_FALSE), S_OK);
  EXPECT_EQ(dialog_->Progress(0.5f), S_OK);
  ks::ComPtr<IWorkspaceProgress> base;
  // Both progress interfaces still answer without a window, so a caller holding the object can go
  // on using either one.
  EXPECT_EQ(dialog_->QueryInterface(IID_IWorkspaceProgress, base.PutVoid()), S_OK);
  ks::ComPtr<IKS_TaskProgress> task;
  EXPECT_EQ(dialog_->QueryInterface(ks::IidOf<IKS_TaskProgress>(), task.PutVoid()), S_OK);
}

}  // namespace
}  // namespace mdoc_test
