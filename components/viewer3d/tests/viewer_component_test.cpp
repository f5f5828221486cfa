// The component over the real 3D control: what it makes when it starts,
// the ready wait of verbs and members, the enabled states, the extended
// verbs' types, the host calls after each verb, and how it fails without
// the control; the swatch's colour dialog.
#include "components/viewer3d/tests/viewer_fixture.h"

#include "components/viewer3d/ks_viewer_ids.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using viewer_test::ViewerTest;

// Neither fixture adds anything to ViewerTest; the two names only group the tests, one for the
// component and its windows, the other for verbs and members. Every test calls Start itself,
// because several need the component before its control is ready.
class ViewerComponent : public ViewerTest {};
class ViewerVerbs : public ViewerTest {};

TEST_F(ViewerComponent, HostsTheControlInChildWindowOneAndAnswersItsContract) {
  Start();
  ks::ComPtr<IDispatch> control;
  ASSERT_EQ(Viewer()->GetControl(control.Put()), S_OK);
  ASSERT_NE(control, nullptr);
  ks::ComPtr<IOrbis> orbis;
  ASSERT_EQ(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()), S_OK);
  // Set to 0 first, so the 1 expected below must come from the control.
  SHORT frame = 0;
  orbis->get_ReferenceFrame(&frame);
  EXPECT_EQ(frame, 1);
  LONG number = 0;
  Viewer()->GetViewerHostWnd(&number);
  HWND hostWindow = component->GetControlHost();
  // The interface carries the window handle as a LONG, so the expected handle is narrowed the same
  // way before the comparison.
  EXPECT_EQ(number, static_cast<LONG>(reinterpret_cast<intptr_t>(hostWindow)));
  EXPECT_EQ(GetDlgCtrlID(hostWindow), 1);
  EXPECT_EQ(GetParent(hostWindow), Host().ComponentWindow());

  ks::ComPtr<IUnknown> marker;
  EXPECT_EQ(Viewer()->QueryInterface(ks::IidOf<IKS_Viewer>(), marker.PutVoid()), S_OK);
  ks::ComPtr<IOrvSaving> saving;
  ASSERT_EQ(Viewer()->QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid()), S_OK);
  // Only the E_NOTIMPL result is checked; the value left in saved is no part of the test.
  VARIANT_BOOL saved = VARIANT_TRUE;
  EXPECT_EQ(saving->orvSaveXML(ks::Bstr(u"/tmp/x.xml"), &saved), E_NOTIMPL);
  VARIANT_BOOL yes = VARIANT_FALSE;
  Viewer()->CanCopySnapshot(&yes);
  EXPECT_EQ(yes, VARIANT_TRUE) << "also without a document";
  EXPECT_EQ(Status(), "Ready");
  EXPECT_TRUE(answers.texts.empty());
}

TEST_F(ViewerVerbs, SetVerbsRunAtOnceAndOtherVerbsWaitForTheControl) {
  Start(/*ready=*/false);
  // Start(false) returns without waiting for the control. The ASSERT holds this precondition: with
  // a control already ready, the checks below would prove nothing about waiting.
  ASSERT_FALSE(component->IsReady()) << "ControlInitialized comes from the control's timer";
  EXPECT_TRUE(Perform(u"SetUID", u"{uid-1}"));
  EXPECT_FALSE(component->IsReady()) << "a Set verb does not wait";
  EXPECT_FALSE(Perform(u"SetName")) << "without its parameter";
  // New has to process messages while it waits, as the control reports itself ready from a timer.
  EXPECT_TRUE(Perform(u"New"));
  EXPECT_TRUE(component->IsReady()) << "New waited for the control";
  // The id was set before the control was ready and is still there after New has waited.
  EXPECT_EQ(component->GetUID(), u"{uid-1}");
}

TEST_F(ViewerVerbs, MembersWaitOrNotAsTheirTableSays) {
  Start(/*ready=*/false);
  VARIANT_BOOL made = VARIANT_FALSE;
  // The same wait as for the verb, reached through the interface member instead of Perform.
  EXPECT_EQ(Viewer()->New(&made), S_OK);
  EXPECT_EQ(made, VARIANT_TRUE);
  EXPECT_TRUE(component->IsReady()) << "New waited for the control";
}

TEST_F(ViewerVerbs, CloseRunsAtOnceAndLaterWaitsEndAtOnce) {
  Start(/*ready=*/false);
  VARIANT_BOOL closed = VARIANT_FALSE;
  ASSERT_EQ(Viewer()->Close(&closed), S_OK);
  EXPECT_EQ(closed, VARIANT_TRUE);
  EXPECT_FALSE(component->IsReady()) << "Close runs without waiting";
  // Starts as true, so the false below must have been written by New. The call itself still
  // returns S_OK: failure is told in the result, not in the HRESULT.
  VARIANT_BOOL made = VARIANT_TRUE;
  EXPECT_EQ(Viewer()->New(&made), S_OK);
  EXPECT_EQ(made, VARIANT_FALSE) << "no event reaches a closed component: the wait ends, the member fails";
  // Open is a verb that waits, so this would hang if the wait did not notice that the component is
  // closed.
  EXPECT_FALSE(Perform(u"Open", u"/tmp/none.qvm"));
}

TEST_F(ViewerVerbs, EnabledStatesFollowTheDocument) {
  Start();
  struct Case {
    const char16_t* verb;
    bool without, with;
  } cases[] = {
      {u"CopySnapshot", true, true}, {u"Import", true, true},      {u"Close", true, true},
      {u"New", false, true},         {u"Print", false, true},      {u"PrintPreview", false, true},
      {u"ExportBMP", false, true},   {u"SaveAs", false, true},     {u"Navigate", false, true},
      {u"Save", false, true},        {u"ExportSection", false, false}, {u"ClpPaste", false, false},
      {u"Frobnicate", false, false},
  };
  // The whole table is checked before a document is opened and again after, so each row shows
  // whether the verb depends on one. "ExportSection", "ClpPaste" and the unknown "Frobnicate" stay
  // disabled both times.
  for (const Case& c : cases) EXPECT_EQ(Enabled(c.verb), c.without) << ks::ToUtf8(c.verb) << " without a document";
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  for (const Case& c : cases) EXPECT_EQ(Enabled(c.verb), c.with) << ks::ToUtf8(c.verb) << " with a QVM open";
  // Save was enabled with this same document a moment ago, so only the read-only flag can disable
  // it.
  component->GetDocument()->SetReadOnly(true);
  EXPECT_FALSE(Enabled(u"Save")) << "a read-only document";
  EXPECT_TRUE(Perform(u"PrintPreview")) << "a verb the table does not name does nothing and answers true";
}

TEST_F(ViewerVerbs, HostHearsBusyAndUpdateAfterEachVerb) {
  Start();
  // The recorded calls are cleared before each verb, otherwise the "SetBusy false" of an earlier
  // one would satisfy the check.
  Host().MainFrame()->ClearCalls();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  EXPECT_TRUE(Called("SetBusy false"));
  EXPECT_TRUE(Called("UpdateInterface 20")) << "the sender is always 20";
  EXPECT_FALSE(Called("UpdateInterface " + std::to_string(-1)));
  Host().MainFrame()->ClearCalls();
  EXPECT_TRUE(Perform(u"Print")) << "the options dialog cancelled: no failure";
  EXPECT_TRUE(Called("SetBusy false"));
  Host().MainFrame()->ClearCalls();
  VARIANT_BOOL exported = VARIANT_TRUE;
  // The folder does not exist, so the file cannot be written. The member still returns S_OK and
  // tells the failure in exported, and the host is still told that the work is over.
  EXPECT_EQ(Viewer()->ExportBMP(ks::Bstr(ks::ToUtf16(scratch.File("no/folder/x.bmp"))), &exported), S_OK);
  EXPECT_EQ(exported, VARIANT_FALSE) << "a failed member answers false";
  EXPECT_TRUE(Called("SetBusy false"));
}

TEST_F(ViewerVerbs, ExtendedVerbsCheckTheirArgumentTypes) {
  Start();
  // The HRESULT is dropped, because these tests look only at the type and value of the returned
  // variant.
  auto perform2 = [&](const char16_t* verb, const ks::Variant& argument) {
    ks::Variant result;
    Host().Component()->Perform2(ks::Bstr(verb), argument, &result);
    return result;
  };
  // Without a document the verb still answers true, but nothing keeps the flag, so the read that
  // follows gives false.
  ks::Variant changed = perform2(u"SetHasChanged", ks::Variant(true));
  EXPECT_EQ(changed.vt, VT_BOOL);
  EXPECT_EQ(changed.boolVal, VARIANT_TRUE);
  EXPECT_EQ(perform2(u"GetHasChanged", ks::Variant()).boolVal, VARIANT_FALSE)
      << "no document holds the flag";
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  EXPECT_EQ(perform2(u"SetHasChanged", ks::Variant(int32_t{1})).boolVal, VARIANT_FALSE) << "a number is no VT_BOOL";
  // The rejected number must not have changed the flag either; only the VT_BOOL passed next sets
  // it.
  EXPECT_EQ(perform2(u"GetHasChanged", ks::Variant()).boolVal, VARIANT_FALSE);
  perform2(u"SetHasChanged", ks::Variant(true));
  EXPECT_EQ(perform2(u"GetHasChanged", ks::Variant()).boolVal, VARIANT_TRUE);
  EXPECT_EQ(perform2(u"GetControl", ks::Variant()).vt, VT_DISPATCH);
  ks::Variant copy = perform2(u"CopySnapshot", ks::Variant());
  EXPECT_EQ(copy.vt, VT_BOOL);
  EXPECT_EQ(copy.boolVal, VARIANT_FALSE) << "taken and enabled, but it does nothing";
}

TEST_F(ViewerComponent, WithoutTheControlVerbsFailAtOnce) {
  // The control's class is gone from this registry.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Orbis3D.Orbis");
  // Must come after the class is removed, since the control is created during Start.
  Start(/*ready=*/false);
  EXPECT_EQ(component->GetOrbis(), nullptr);
  // ASSERT rather than EXPECT, as front() on the next line needs at least one text.
  ASSERT_FALSE(answers.texts.empty());
  EXPECT_EQ(answers.texts.front(), "The 3D view cannot be created.");
  // There is no control to wait for, so the verb has to give up at once instead of waiting for a
  // ready report. Set verbs do not wait and still work, as the next check shows.
  EXPECT_FALSE(Perform(u"New")) << "nothing will ever make the control ready";
  EXPECT_TRUE(Perform(u"SetName", u"still named"));
  VARIANT_BOOL opened = VARIANT_TRUE;
  EXPECT_EQ(Viewer()->OpenXML(ks::Bstr(u"/tmp/none.xml"), &opened), S_OK);
  EXPECT_EQ(opened, VARIANT_FALSE);
}

}  // namespace

namespace {

// A double click on the swatch opens the colour dialog centred on the
// screen from the background colour; OK makes its colour the background,
// and the custom colours added stay for the next dialog. A double click
// beside the swatch opens nothing.
TEST_F(ViewerComponent, TheSwatchChoosesTheBackgroundInACentredColourDialog) {
  Start();
  ks::ComPtr<IDispatch> control;
  ASSERT_EQ(Viewer()->GetControl(control.Put()), S_OK);
  ks::ComPtr<IOrbis> orbis = control.As<IOrbis>();
  ASSERT_NE(orbis, nullptr);
  LONG before = 0;
  orbis->get_RGBBackgroundColor(&before);
  HWND window = Host().ComponentWindow();
  const auto doubleClick = [&](int x, int y) {
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  };
  // As typing would: the dialog hears each edit's change.
  const auto setColour = [](HWND d, const char16_t* r, const char16_t* g, const char16_t* b) {
    for (const auto& [id, text] : {std::pair{kColorRedEdit, r}, {kColorGreenEdit, g}, {kColorBlueEdit, b}}) {
      SetDlgItemTextW(d, id, text);
      SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
    }
  };
  // The swatch is measured from the right and bottom edges of an 800 by 600 component window,
  // which gives the point 765, 585.
  constexpr int kSwatchX = 800 - 35, kStripY = 600 - 15;

  // The script has to be ready before the double click: the dialog is modal, so SendMessage
  // returns only after it has closed.
  ks::ui::ModalScript script;
  RECT shown{};
  std::u16string initialRed;
  // The first step notes the dialog's place and its starting red, then enters 10, 20, 30, which
  // the next click keeps as a custom colour. The second edit enters 40, 50, 60, and this is the
  // colour that OK takes.
  script.Inspect([&](HWND d) {
          GetWindowRect(d, &shown);
          WCHAR text[8] = {};
          GetDlgItemTextW(d, kColorRedEdit, text, 8);
          initialRed = text;
          setColour(d, u"10", u"20", u"30");
        })
      .Click(kColorAddCustom)
      .Inspect([&](HWND d) { setColour(d, u"40", u"50", u"60"); })
      .Click(IDOK);
  doubleClick(kSwatchX, kStripY);
  // No steps left means that the dialog opened and the script ran to its OK.
  EXPECT_EQ(script.StepsLeft(), 0u);
  EXPECT_EQ(initialRed, ks::ToUtf16(std::to_string(GetRValue(static_cast<COLORREF>(before)))))
      << "it starts from the background";
  const int width = shown.right - shown.left, height = shown.bottom - shown.top;
  // The screen and the dialog are halved separately, each rounding down, so odd sizes do not put
  // the expected edge one pixel off.
  EXPECT_EQ(shown.left, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2);
  EXPECT_EQ(shown.top, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2);
  LONG after = 0;
  orbis->get_RGBBackgroundColor(&after);
  EXPECT_EQ(static_cast<COLORREF>(after), RGB(40, 50, 60));

  // The second script picks the first custom swatch, so it can give 10, 20, 30 only if the colour
  // outlived the first dialog.
  ks::ui::ModalScript again;
  again.Click(kColorCustomSwatch).Click(IDOK);
  // 40 pixels to the left, at x 725, misses the swatch. The unused script keeps both of its steps
  // and then serves the real double click.
  doubleClick(kSwatchX - 40, kStripY);
  EXPECT_EQ(again.StepsLeft(), 2u) << "beside the swatch: no dialog";
  doubleClick(kSwatchX, kStripY);
  EXPECT_EQ(again.StepsLeft(), 0u);
  orbis->get_RGBBackgroundColor(&after);
  EXPECT_EQ(static_cast<COLORREF>(after), RGB(10, 20, 30)) << "the custom colour added before";
}

// The settings written after a scene's save come back as the document
// loads again; the host's history hears a verb with its file, the third
// parameter of a remote one.
TEST_F(ViewerComponent, SettingsGoToTheWorkspaceAndVerbsToTheHistory) {
  Start();
  // The settings are stored under the document's UID, so it has to be set before anything is
  // saved.
  Viewer()->SetUID(ks::Bstr(u"{s1}"));
  component->SetBackgroundColor(0x102030, false);
  component->SetAnimateTransitions(false, false);
  component->SetBackgroundSmooth(false, false);
  // The two saves cover different settings: this one the colour, animation and smoothing, the next
  // one the split position and the collapsed pane.
  component->SaveViewSettings();
  component->SaveLayoutSettings();
  EXPECT_TRUE(Called("SetDocSetting {s1} BackgroundColor " + std::to_string(0x102030)));
  EXPECT_TRUE(Called("SetDocSetting {s1} AnimateTransitions false"));
  EXPECT_TRUE(Called("SetDocSetting {s1} BackgroundSmooth false"));
  EXPECT_TRUE(Called("SetDocSetting {s1} SplitbarPos " + std::to_string(component->GetSplitPosition())));
  // The stored value is the opposite of the component's state: a shown navigation bar is saved as
  // not collapsed.
  EXPECT_TRUE(Called(std::string("SetDocSetting {s1} PropPaneCollapsed ") +
                     (component->IsNavigationBarShown() ? "false" : "true")));

  // All three are changed to other values, so the saved ones can return only through the load done
  // by Open.
  component->SetBackgroundColor(0, false);
  component->SetAnimateTransitions(true, false);
  component->SetBackgroundSmooth(true, false);
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  LONG colour = 0;
  // The variables start with the opposite of what is expected, so a getter that writes nothing
  // makes the test fail.
  VARIANT_BOOL animate = VARIANT_TRUE, smooth = VARIANT_TRUE;
  component->GetOrbis()->get_RGBBackgroundColor(&colour);
  component->GetOrbis()->get_AnimateTransitions(&animate);
  component->GetOrbis()->get_BackgroundSmooth(&smooth);
  EXPECT_EQ(colour, 0x102030);
  EXPECT_EQ(animate, VARIANT_FALSE);
  EXPECT_EQ(smooth, VARIANT_FALSE);

  KS3_Task exported;
  exported.SetVerb(u"Export");
  // The quotes keep the comma inside one parameter, so the history gets the full path /tmp/a,
  // b.bmp and not just /tmp/a.
  exported.ParseParameters(u"\"/tmp/a, b.bmp\"");
  component->AddHistoryEntry(exported, u"a, b.bmp");
  EXPECT_TRUE(Called("UpdateHistory Export /tmp/a, b.bmp a, b.bmp"));
  KS3_Task remote;
  remote.SetVerb(u"Open");
  // Here the commas do separate: the parameters are (REMOTE), 7 and /docs/plan.3D, and the third
  // is the file passed to the history.
  remote.ParseParameters(u"(REMOTE),7,/docs/plan.3D");
  component->AddHistoryEntry(remote, u"plan");
  EXPECT_TRUE(Called("UpdateHistory Open /docs/plan.3D plan"));
}

}  // namespace
