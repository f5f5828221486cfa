// The control's events as the component hears them: the navigation mode
// and the cross-section status line from MouseAction, errors shown once
// after a burst, links to the workspace's documents and to the outside,
// the changes that mark the document, and failures recorded by kind.
#include <vector>

#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "results/iks_error.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "viewer3d/iorbis.h"

namespace {

using viewer_test::ViewerTest;

// Fire calls the component's event handler directly and the handler runs to its end before Fire
// returns, so a test can check the result on the next line. Start has to come first, because the
// component pointer is empty until then.
class ViewerEvents : public ViewerTest {
 protected:
  // Raises the event with its arguments in written order.
  void Fire(DISPID id, std::vector<ks::Variant> arguments = {}) {
    // Automation passes arguments last to first: for {url, cancel} the handler finds cancel at
    // index 0 and url at index 1. The reversed copy is a named local because params points into it
    // for the whole call.
    std::vector<ks::Variant> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    component->OnControlEvent(id, &params);
  }
  VARIANT_BOOL Navigate(const char16_t* url) {
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT byRef{};
    // The handler answers through pboolVal. Fire copies the variant, but the copy still points at
    // the local cancel, so the answer arrives here. VARIANT_TRUE means that the control must not
    // follow the link itself.
    byRef.vt = VT_BOOL | VT_BYREF;
    byRef.pboolVal = &cancel;
    Fire(kOrbisEventBeforeNavigate, {ks::Variant(ks::Bstr(url)), ks::Variant(byRef)});
    return cancel;
  }
};

TEST_F(ViewerEvents, MouseActionsFollowTheNavigationMode) {
  Start();
  struct Case {
    const char16_t* name;
    int mode;
  } cases[] = {{u"PAN_MODE", 1}, {u"ZOOM_MODE", 2}, {u"XSECTION_MODE", 3}, {u"ROTATE_MODE", 0},
               {u"pan_mode", 0}, {u"PAN_MODE ", 0}};
  // One component takes all the names in turn. ROTATE_MODE follows mode 3, so its 0 shows a real
  // change back, while the last two rows show that another letter case or a trailing space does
  // not select mode 1.
  for (const Case& c : cases) {
    Fire(kOrbisEventMouseAction, {ks::Variant(ks::Bstr(c.name))});
    EXPECT_EQ(component->GetNavigationMode(), c.mode) << ks::ToUtf8(c.name);
  }
}

TEST_F(ViewerEvents, SectionStatusLineShowsTheLengthInTheControlsUnit) {
  Start();
  Fire(kOrbisEventMouseAction, {ks::Variant(ks::Bstr(u"XSECTION_CHANGED"))});
  double length = 0;
  // The expected length is read from the control rather than fixed here, so the test checks the
  // text around it and its three decimals: a length of 12.5 must read "12.500 Millimeters".
  component->GetOrbis()->SceneGetXSectionLength(&length);
  char expected[64];
  std::snprintf(expected, sizeof expected, "Cross section: %.3f Millimeters", length);
  EXPECT_EQ(Status(), expected);
}

TEST_F(ViewerEvents, ErrorsShowOnceAfterABurst) {
  Start();
  // Messages recorded while starting are dropped, so the sizes below count just what these events
  // cause.
  answers.texts.clear();
  Fire(kOrbisEventError, {ks::Variant(int32_t{0x7}), ks::Variant(ks::Bstr(u"first"))});
  Fire(kOrbisEventError, {ks::Variant(int32_t{0x8}), ks::Variant(ks::Bstr(u"second"))});
  // Both errors are raised before the message loop runs again, so one timer message answers the
  // two of them. Without running the loop the timer could not fire.
  component_host::ComponentHost::RunFor(800);
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0], "The 3D view reported an error.");
  Fire(kOrbisEventError, {ks::Variant(int32_t{0x7}), ks::Variant(ks::Bstr(u""))});
  component_host::ComponentHost::RunFor(800);
  EXPECT_EQ(answers.texts.size(), 1u) << "an empty text arms the timer but shows nothing";
}

TEST_F(ViewerEvents, LinksGoToTheWorkspaceOrOnlyToWebAndMail) {
  Start();
  // The document's name includes its quotes and holds a ] of its own, the character that otherwise
  // ends the name in a link.
  Host().MainFrame()->AddDocument(u"{d2}", u"\"Bracket]2\"");
  EXPECT_EQ(Navigate(u"#view"), VARIANT_FALSE) << "the control follows its own anchors";
  // The part in brackets names the document and the rest is passed on: here "Bracket]2" with its
  // quotes finds {d2}, and camera1 becomes the second argument of ActivateComponent.
  EXPECT_EQ(Navigate(u"[\"Bracket]2\"]camera1"), VARIANT_TRUE);
  EXPECT_TRUE(Called("ActivateComponent {d2} camera1")) << "the quotes keep the ] of the name";
  EXPECT_EQ(Navigate(u"[Nowhere]x"), VARIANT_TRUE);
  EXPECT_EQ(Status(), "No document named Nowhere is in this workspace.");
  EXPECT_EQ(Navigate(u"file:///etc/passwd"), VARIANT_TRUE) << "refused, never handed to the shell";
  EXPECT_EQ(Status(), "Only web and mail links are opened: file:///etc/passwd");
  EXPECT_EQ(Navigate(u"/usr/bin/xterm"), VARIANT_TRUE);
  EXPECT_NE(Status().find("Only web and mail links"), std::string::npos);
}

TEST_F(ViewerEvents, SceneUpdatesMarkTheDocumentOnlyOnceTheModelLoaded) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  ASSERT_TRUE(WaitFor([&] { return component->IsModelLoaded(); }));
  // Loading may set the flag by itself, so it is cleared after the load has finished; the true
  // below then comes from the update event.
  Viewer()->SetHasChanged(VARIANT_FALSE);
  Fire(kOrbisEventUpdatePart, {ks::Variant(int32_t{1})});
  EXPECT_TRUE(component->GetHasChangedFlag());
  Perform(u"Close");
  EXPECT_FALSE(component->IsModelLoaded()) << "the reset forgets the model";
  Fire(kOrbisEventImportModelCompleted, {ks::Variant(int32_t{-1})});
  EXPECT_FALSE(component->IsModelLoaded()) << "a failed load changes nothing";
}

TEST_F(ViewerEvents, ReportExceptionRecordsTheFailureByKind) {
  Start();
  answers.texts.clear();
  try {
    throw VelError(u"the message", u"the details");
  } catch (...) {
    // The exception is not passed as an argument, so the call has to stand inside the catch block,
    // where the exception is still the current one.
    component->ReportException(ksviewer::kTextVerbFailed);
  }
  INT code = 0;
  ks::Bstr title;
  ASSERT_NE(component->GetLastError(), nullptr) << "KSErr is registered";
  component->GetLastError()->get_Code(&code);
  component->GetLastError()->get_Title(title.Out());
  EXPECT_EQ(static_cast<HRESULT>(code), E_FAIL);
  EXPECT_EQ(ks::ToUtf8(title.View()), "the message");
  try {
    throw VelComError(E_ACCESSDENIED);
  } catch (...) {
    component->ReportException(ksviewer::kTextVerbFailed);
  }
  component->GetLastError()->get_Code(&code);
  // A COM error keeps its own HRESULT, where the VelError above was recorded as E_FAIL.
  EXPECT_EQ(static_cast<HRESULT>(code), E_ACCESSDENIED);
  try {
    // An int belongs to neither error class. It is recorded as E_FAIL, which also shows that the
    // E_ACCESSDENIED of the step before was replaced.
    throw 42;
  } catch (...) {
    component->ReportException(u"something else");
  }
  EXPECT_EQ(component->GetLastErrorCode(), static_cast<int>(E_FAIL));
  // The user sees the text given to ReportException, not the exception's own message, which goes
  // to the error object's title.
  EXPECT_EQ(answers.texts, (std::vector<std::string>{"The viewer could not run the command.",
                                                     "The viewer could not run the command.", "something else"}));
}

}  // namespace
