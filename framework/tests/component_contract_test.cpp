// The component contract as a host meets it: argument checks, the
// registration a component reads, the window it makes, verbs run at once,
// late-bound calls through Dispatch, hooks that throw, a failed start, and
// the anchoring layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "framework/tests/framework_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"

namespace {

class ComponentContract : public FrameworkTest {};

// Reads a dialog control's text through a fixed buffer; text beyond 599 characters is cut.
std::u16string ControlText(HWND dialog, int id) {
  WCHAR text[600] = {};
  GetDlgItemTextW(dialog, id, text, 600);
  return text;
}

TEST_F(ComponentContract, NullPointersAndVerbsAreRefused) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  IKS_ComponentPrivate* c = host.Component();
  // Valid arguments for the rest of each call, so that the null under test is what gets it
  // refused.
  ks::Bstr verb(u"AddNote");
  ks::Variant value(int32_t{1}), result;
  VARIANT_BOOL flag;
  // The calls are wrapped in lambdas so that one loop can make them and name the failing one. A
  // null parameter string is not an error by itself; a null verb, result or required object is.
  const std::pair<const char*, std::function<HRESULT()>> calls[] = {
      {"GetName", [&] { return c->GetName(nullptr); }},
      {"GetID", [&] { return c->GetID(nullptr); }},
      {"GetProgId", [&] { return c->GetProgId(nullptr); }},
      {"GetDllName", [&] { return c->GetDllName(nullptr); }},
      {"GetMainFrame", [&] { return c->GetMainFrame(nullptr); }},
      {"GetHWnd", [&] { return c->GetHWnd(nullptr); }},
      {"WindowDraw", [&] { return c->WindowDraw(nullptr); }},
      {"Perform verb", [&] { return c->Perform(nullptr, nullptr, VARIANT_FALSE, &flag); }},
      {"Perform result", [&] { return c->Perform(verb, nullptr, VARIANT_FALSE, nullptr); }},
      {"CheckPerform verb", [&] { return c->CheckPerform(nullptr, nullptr, &flag); }},
      {"CheckPerform result", [&] { return c->CheckPerform(verb, nullptr, nullptr); }},
      {"CheckUIState verb", [&] { return c->CheckUIState(nullptr, &flag); }},
      {"CheckUIState result", [&] { return c->CheckUIState(verb, nullptr); }},
      {"Perform2 verb", [&] { return c->Perform2(nullptr, value, &result); }},
      {"Perform2 result", [&] { return c->Perform2(verb, value, nullptr); }},
      {"CheckPerform2", [&] { return c->CheckPerform2(verb, value, nullptr); }},
      {"Perform3", [&] { return c->Perform3(nullptr, value, value, &result); }},
      {"CheckPerform3", [&] { return c->CheckPerform3(nullptr, value, value, &flag); }},
      {"Dispatch", [&] { return c->Dispatch(nullptr, &result, value, value, value); }},
      {"Initialize app", [&] { return c->Initialize(nullptr, reinterpret_cast<LONG*>(host.Frame()),
                                                   host.MainFrame()->Identity(), nullptr); }},
      {"Initialize mainFrame", [&] { return c->Initialize(reinterpret_cast<LONG*>(host.App()),
                                                          reinterpret_cast<LONG*>(host.Frame()), nullptr, nullptr); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(call(), E_INVALIDARG) << name;
  EXPECT_EQ(NoteCount(host), 0) << "nothing ran";
  // All arguments are valid this time, so the refusal comes from the component's state, and its
  // code differs from that of a bad argument.
  EXPECT_EQ(c->Initialize(reinterpret_cast<LONG*>(host.App()), reinterpret_cast<LONG*>(host.Frame()),
                          host.MainFrame()->Identity(), nullptr),
            E_UNEXPECTED)
      << "a started component makes no second window";
}

TEST_F(ComponentContract, ReadsItsRegistration) {
  struct Case {
    const char16_t* id;
    LONG expected;
  };
  // The ID is read as a leading number: blanks before it are skipped, reading stops at the first
  // character that does not fit (" 42x" gives 42), and text without a number gives 0.
  for (const Case& c : {Case{u"15", 15}, Case{u" 42x", 42}, Case{u"-3", -3}, Case{u"abc", 0}}) {
    Register(u"Notes", {{u"ID", c.id}, {u"ProgID", u"KestraneSample.Notes"}, {u"CLSID", u"{clsid}"},
                        {u"dll", u"KestraneSample.dll"}});
    // A new host for each case, made after Register, so that each component meets its own
    // registration. Only Create is called: the registered values can be read before the component
    // starts.
    component_host::ComponentHost host(100, 100);
    ASSERT_EQ(host.Create(kNotesProgId), S_OK);
    LONG id = 0;
    ks::Bstr progId, dll, name;
    EXPECT_EQ(host.Component()->GetID(&id), S_OK);
    EXPECT_EQ(id, c.expected) << ks::ToUtf8(c.id);
    host.Component()->GetProgId(progId.Out());
    host.Component()->GetDllName(dll.Out());
    host.Component()->GetName(name.Out());
    EXPECT_EQ(progId.Str(), u"KestraneSample.Notes");
    EXPECT_EQ(dll.Str(), u"KestraneSample.dll");
    EXPECT_EQ(name.Str(), u"Notes");
  }
}

TEST_F(ComponentContract, WorksWithoutRegistration) {
  component_host::ComponentHost host(100, 100);
  ASSERT_EQ(host.Create(kNotesProgId), S_OK);
  LONG id = 0;
  // Both start with text, so a null afterwards is the component's answer and not the initial
  // state.
  ks::Bstr progId(u"x"), dll(u"x");
  host.Component()->GetID(&id);
  host.Component()->GetProgId(progId.Out());
  host.Component()->GetDllName(dll.Out());
  // A missing ID gives -1, which tells it apart from the 0 of an ID that is not a number.
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(progId.IsNull());
  EXPECT_TRUE(dll.IsNull());
}

TEST_F(ComponentContract, StartsItsWindowInsideTheHostsWindow) {
  component_host::ComponentHost host(320, 240);
  ASSERT_EQ(host.Create(kNotesProgId), S_OK);
  // Not a real window: the value only has to differ from null, to show that GetHWnd writes null
  // before the start.
  HWND window = reinterpret_cast<HWND>(1);
  ks::ComPtr<IUnknown> frame;
  EXPECT_EQ(host.Component()->GetHWnd(&window), S_OK);
  EXPECT_EQ(window, nullptr);
  // A frame that is not there yet is E_FAIL; E_INVALIDARG is kept for a null out pointer.
  EXPECT_EQ(host.Component()->GetMainFrame(frame.Put()), E_FAIL) << "no main frame before Initialize";
  EXPECT_FALSE(frame);

  ASSERT_EQ(host.Start(), S_OK);
  window = host.ComponentWindow();
  ASSERT_NE(window, nullptr);
  WCHAR text[64] = {}, windowClass[64] = {};
  GetWindowTextW(window, text, 64);
  GetClassNameW(window, windowClass, 64);
  EXPECT_EQ(std::u16string(text), u"KS3_Component");
  EXPECT_EQ(std::u16string(windowClass), u"VelChildWindow");
  // The component's window must be a child of the frame's window, as a host expects to move, show
  // and destroy the two together.
  EXPECT_EQ(GetParent(window), host.Frame()->GetHwnd());
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(window));
  ASSERT_EQ(host.Component()->GetMainFrame(frame.Put()), S_OK);
  // COM objects are the same when their IUnknown pointers are equal, so the frame is compared by
  // its identity pointer.
  EXPECT_EQ(frame.Get(), host.MainFrame()->Identity());
  // S_FALSE means that the key was not used, so the caller goes on with its normal handling.
  MSG key{window, WM_KEYDOWN, 'A', 0, 0, {}};
  EXPECT_EQ(host.Component()->TranslateAcceleratorW(&key), S_FALSE) << "the sample translates Insert alone";
}

TEST_F(ComponentContract, PerformsVerbsAtOnce) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  struct Case {
    const char16_t* verb;
    const char16_t* parameters;
    VARIANT_BOOL async;
    VARIANT_BOOL result;
    LONG count;
  };
  // One component runs all cases, and count is the total after each. The quoted comma in the first
  // case does not split its item, so that case adds two notes and not three; a refused verb leaves
  // the total as it was.
  const Case cases[] = {
      {u"AddNote", u"first,\"second, with a comma\"", VARIANT_FALSE, VARIANT_TRUE, 2},
      {u"addnote", u"case counts", VARIANT_FALSE, VARIANT_FALSE, 2},
      {u"AddNote", nullptr, VARIANT_FALSE, VARIANT_FALSE, 2},
      // Only VARIANT_TRUE parks a verb: 1 runs it now.
      {u"AddNote", u"third", VARIANT_BOOL{1}, VARIANT_TRUE, 3},
      {u"Nope", u"x", VARIANT_TRUE, VARIANT_FALSE, 3},
      {u"Clear", nullptr, VARIANT_FALSE, VARIANT_TRUE, 0},
  };
  for (const Case& c : cases) {
    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so a result that was left unwritten cannot
    // pass.
    VARIANT_BOOL result = VARIANT_BOOL{7};
    // Perform reports a refused verb through its result and still returns S_OK, where DoCommand on
    // the automation interface returns E_FAIL.
    EXPECT_EQ(host.Component()->Perform(ks::Bstr(c.verb), ks::Bstr(c.parameters), c.async, &result), S_OK);
    EXPECT_EQ(result, c.result) << ks::ToUtf8(c.verb);
    EXPECT_EQ(NoteCount(host), c.count) << ks::ToUtf8(c.verb);
  }
  // The four are the start, the two AddNote cases that succeed and Clear; a refused verb must not
  // make the host refresh.
  EXPECT_EQ(std::count_if(host.MainFrame()->Calls().begin(), host.MainFrame()->Calls().end(),
                          [](const std::string& call) { return call.starts_with("UpdateInterface "); }),
            4)
      << "the sample tells its host of each change, at its start too";
  // Each flag starts as the opposite of the answer expected, so both calls have to write theirs.
  VARIANT_BOOL takes = VARIANT_FALSE, checked = VARIANT_TRUE;
  host.Component()->CheckPerform(ks::Bstr(u"Retry"), nullptr, &takes);
  host.Component()->CheckUIState(ks::Bstr(u"AddNote"), &checked);
  EXPECT_EQ(takes, VARIANT_TRUE);
  EXPECT_EQ(checked, VARIANT_FALSE) << "no notes held";
}

TEST_F(ComponentContract, EmptyVerbsReachTheComponent) {
  component_host::ComponentHost host(100, 100);
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  // The component refuses whatever it is asked, so the test ends at the question and nothing runs.
  probe->take = [](KS3_Task&) { return false; };
  host.Adopt(probe.Get());
  ASSERT_EQ(host.Start(), S_OK);
  VARIANT_BOOL result = VARIANT_TRUE;
  EXPECT_EQ(probe->Perform(ks::Bstr(u""), ks::Bstr(u"a, b"), VARIANT_FALSE, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  // The two blanks stand around the empty verb name. " b" arrives trimmed, since the parameters
  // were split before the component was asked.
  EXPECT_EQ(probe->seen.back(), "CanPerform  [a] [b]");
}

TEST_F(ComponentContract, VariantArgumentsReachTheComponent) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  ks::Variant result;
  // A component may answer with a value of its own: the sample returns the number of notes as a
  // VT_I4.
  ASSERT_EQ(host.Component()->Perform2(ks::Bstr(u"AddNote"), ks::Variant(u"from a variant"), &result), S_OK);
  ASSERT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 1);
  // Clear works through Perform, but the sample does not run it with a VARIANT argument. The call
  // still returns S_OK, so a caller has to look at the result.
  ASSERT_EQ(host.Component()->Perform2(ks::Bstr(u"Clear"), ks::Variant(u"x"), &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL) << "the base's answer for a verb the component does not run so";
  EXPECT_EQ(result.boolVal, VARIANT_FALSE);
  VARIANT_BOOL takes = VARIANT_FALSE;
  host.Component()->CheckPerform2(ks::Bstr(u"AddNote"), ks::Variant(u"x"), &takes);
  EXPECT_EQ(takes, VARIANT_TRUE);
  // The same verb is taken with one argument and refused with two, so the number of VARIANTs is
  // part of what a component decides on.
  host.Component()->CheckPerform3(ks::Bstr(u"AddNote"), ks::Variant(u"x"), ks::Variant(u"y"), &takes);
  EXPECT_EQ(takes, VARIANT_FALSE) << "the sample takes one argument only";
}

// Dispatch turns the usual codes round: S_FALSE comes back when the member was found and
// succeeded, S_OK when it is unknown or fails. A caller testing with SUCCEEDED cannot tell the two
// apart.
TEST_F(ComponentContract, DispatchCallsMembersByName) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  IKS_ComponentPrivate* c = host.Component();
  // The marker for an argument left out; Dispatch has a fixed number of argument places, so
  // shorter calls are filled up with it.
  const ks::Variant missing = ks::Variant::Missing();
  // Three arguments in their order: DoCommand(Command, Parameters, async).
  EXPECT_EQ(c->Dispatch(ks::Bstr(u"DoCommand"), nullptr, ks::Variant(u"AddNote"), ks::Variant(u"one,two"),
                        ks::Variant(false)),
            S_FALSE);
  EXPECT_EQ(NoteCount(host), 2);

  ks::Variant count;
  // The arguments end at the first missing one, whatever follows it.
  EXPECT_EQ(c->Dispatch(ks::Bstr(u"NoteCount"), &count, missing, ks::Variant(int32_t{5}), missing), S_FALSE);
  ASSERT_EQ(count.vt, VT_I4);
  EXPECT_EQ(count.lVal, 2);
  ks::Variant note;
  // Notes are numbered from 0, so 1 asks for the second, "two".
  EXPECT_EQ(c->Dispatch(ks::Bstr(u"Note"), &note, ks::Variant(int32_t{1}), missing, missing), S_FALSE);
  EXPECT_EQ(ks::BstrView(note.bstrVal), u"two");

  ks::Variant untouched(int32_t{77});
  EXPECT_EQ(c->Dispatch(ks::Bstr(u"NoSuchMember"), &untouched, missing, missing, missing), S_OK);
  EXPECT_EQ(untouched.lVal, 77) << "an unknown member leaves the result alone";
  // Only notes 0 and 1 exist, so index 9 makes the member itself fail; the answer is the same as
  // for an unknown name.
  EXPECT_EQ(c->Dispatch(ks::Bstr(u"Note"), &note, ks::Variant(int32_t{9}), missing, missing), S_OK)
      << "a member that fails";
}

// An exception must not cross a COM call, so each member catches what its hook throws and turns it
// into its own kind of failure.
TEST_F(ComponentContract, HooksThatThrowFailTheirMemberOnly) {
  component_host::ComponentHost host(100, 100);
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  host.Adopt(probe.Get());
  ASSERT_EQ(host.Start(), S_OK);
  probe->fail = true;
  // Replaces the hook that decides whether a verb is taken with one that throws.
  probe->take = [](KS3_Task&) -> bool { throw std::runtime_error("refused loudly"); };
  MSG key{};
  EXPECT_EQ(probe->WindowShow(SW_SHOW), E_FAIL);
  EXPECT_EQ(probe->TranslateAcceleratorW(&key), E_FAIL);
  // A real device context, because a null one would be refused as an argument before the drawing
  // hook is reached.
  HDC dc = GetDC(host.ComponentWindow());
  probe->failDraw = true;
  EXPECT_EQ(probe->WindowDraw(dc), E_FAIL);
  // Drawing has its own switch, which is on for this one call only, so other paints of the live
  // window do not throw.
  probe->failDraw = false;
  ReleaseDC(host.ComponentWindow(), dc);
  VARIANT_BOOL result = VARIANT_TRUE;
  // For verbs a throwing hook counts as a refusal: the call returns S_OK and the result changes
  // from true to false.
  EXPECT_EQ(probe->Perform(ks::Bstr(u"Anything"), nullptr, VARIANT_FALSE, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_EQ(probe->CheckPerform(ks::Bstr(u"Anything"), nullptr, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
}

TEST_F(ComponentContract, KeepsTheExternalApplication) {
  component_host::ComponentHost host(100, 100);
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  FakeApplication first, second;
  EXPECT_EQ(probe->PutExternalApplication(&first), S_OK);
  // The component holds exactly one reference to the application it was given.
  EXPECT_EQ(first.refs(), 1);
  probe->PutExternalApplication(&first);
  EXPECT_EQ(first.refs(), 1) << "the same object changes nothing";
  // Replacing the application must release the old one and hold the new one; a miss on either side
  // shows in the two counts.
  probe->PutExternalApplication(&second);
  EXPECT_EQ(first.refs(), 0);
  EXPECT_EQ(second.refs(), 1);
  // The applications are declared after probe and so would be destroyed before it. Dropping the
  // component here makes it release second while that object still exists.
  probe.Reset();
  EXPECT_EQ(second.refs(), 0) << "released with the component";
}

TEST_F(ComponentContract, KeepsStatusTextAndClientMessage) {
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  ks::Bstr text(u"x");
  EXPECT_EQ(probe->GetStatusText(text.Out()), S_OK);
  // Null means that no status text was ever set; after ClearStatusText the answer is an empty
  // string that is not null, and a host can tell the two apart.
  EXPECT_TRUE(text.IsNull()) << "no status message yet";
  probe->ClearStatusText();
  EXPECT_EQ(probe->GetStatusText(text.Out()), S_OK);
  ASSERT_FALSE(text.IsNull());
  EXPECT_EQ(text.Str(), u"");
  EXPECT_EQ(probe->GetStatusText(nullptr), E_INVALIDARG);

  // Longer than the message can hold: 300 characters go in and 255 come back, cut without an
  // error.
  const std::u16string longMessage(300, u'm');
  probe->SetClientMessage(longMessage.c_str());
  EXPECT_EQ(std::u16string(probe->GetClientMessage()), std::u16string(255, u'm'));
  // Null clears the message and does not leave the long one standing.
  probe->SetClientMessage(nullptr);
  EXPECT_EQ(std::u16string(probe->GetClientMessage()), u"");
  EXPECT_EQ(probe->GetBackColor(), 0xFFD2D2D2u);
}

TEST_F(ComponentContract, AFailedStartIsShownAndReportedAsSuccess) {
  component_host::ComponentHost host(100, 100);
  ASSERT_EQ(host.Create(kNotesProgId), S_OK);
  // A parent object without a window: the component window cannot be made.
  VelFrameWindow gone(host.App(), u"gone", nullptr);
  // The C++ object lives on and is still a valid pointer to pass; only its window is gone.
  DestroyWindow(gone.GetHwnd());
  // The failure is shown in a modal dialog, which holds Initialize until it is answered, so the
  // script has to be ready before the call.
  ks::ui::ModalScript script;
  std::u16string message, details;
  // The texts are read while the dialog is open, since its controls are gone once Enter has closed
  // it.
  script.Inspect([&](HWND dialog) {
          message = ControlText(dialog, VelMessageDlg::kMessage);
          details = ControlText(dialog, VelMessageDlg::kDetailsBox);
        })
      .PressKey(VK_RETURN);
  EXPECT_EQ(host.Component()->Initialize(reinterpret_cast<LONG*>(host.App()), reinterpret_cast<LONG*>(&gone),
                                         host.MainFrame()->Identity(), nullptr),
            S_OK);
  EXPECT_EQ(message, u"Component Initialization failed");
  EXPECT_NE(details.find(u"Cannot create window KS3_Component"), std::u16string::npos) << ks::ToUtf8(details);
  EXPECT_EQ(script.Unanswered(), 0);
  // As the return code reports success, the missing window is what tells a host that the start
  // failed.
  EXPECT_EQ(host.ComponentWindow(), nullptr);
}

class ComponentAnchor : public FrameworkTest {};

TEST_F(ComponentAnchor, PlacesTheWindowByItsAnchors) {
  // One WindowAnchor call. By the cases below, 1 is the left side, 2 the right, 4 the bottom, 8
  // the top, and 15 all four.
  struct Step {
    int bits, margin;
  };
  struct Case {
    const char* name;
    std::vector<Step> anchors;
    RECT placed;  // x, y, width, height
  };
  // Two opposite anchors stretch the window: left 10 and right 20 give a width of 800 - 10 - 20 =
  // 770. A single far anchor keeps the size of 1 and moves it: 800 - 20 - 1 = 779 for the right,
  // 600 - 30 - 1 = 569 for the bottom. A direction without an anchor stays at 0 with size 1.
  const Case cases[] = {
      {"all sides", {{15, 0}}, {0, 0, 800, 600}},
      {"left then right", {{1, 10}, {2, 20}}, {10, 0, 770, 1}},
      {"right only", {{2, 20}}, {779, 0, 1, 1}},
      {"top and bottom", {{8, 5}, {4, 5}}, {0, 5, 1, 590}},
      {"bottom only", {{4, 30}}, {0, 569, 1, 1}},
      {"none", {}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Each case needs a new component, because anchors add up from call to call.
    component_host::ComponentHost host(800, 600);
    ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
    host.Adopt(probe.Get());
    probe->Initialize(reinterpret_cast<LONG*>(host.App()), reinterpret_cast<LONG*>(host.Frame()),
                      host.MainFrame()->Identity(), nullptr);
    // Each side keeps the margin of its own call: adding the right side with 20 leaves the left
    // one at 10.
    for (const Step& s : c.anchors) EXPECT_EQ(probe->WindowAnchor(s.bits, s.margin), S_OK);
    // The anchors are in place before this call, which gives the size of the area they are
    // measured against.
    EXPECT_EQ(probe->WindowResize(800, 600), S_OK);
    EXPECT_EQ(probe->GetX(), c.placed.left) << c.name;
    EXPECT_EQ(probe->GetY(), c.placed.top) << c.name;
    EXPECT_EQ(probe->GetWidth(), c.placed.right) << c.name;
    EXPECT_EQ(probe->GetHeight(), c.placed.bottom) << c.name;
  }
}

}  // namespace
