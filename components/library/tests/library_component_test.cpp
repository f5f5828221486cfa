// The Library component's contract and verbs: the verb list, the UI
// states, the automation interface's dispatch ids and members, the local
// file verbs with the shell's questions, the unbuilt verbs failing plainly,
// and the enterprise client's progress events.
#include <gtest/gtest.h>

#include <filesystem>

#include "components/library/iks_library_component.h"
#include "components/library/tests/library_fixture.h"
#include "framework/iks_task_progress.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/kseap/ikseap_events.h"

// An enterprise client's stand-in: the source of _IKseAPEvents.
struct IKseSource : IUnknown {};
KS_DECLARE_IID(IKseSource, "{3C7D2A91-6E48-4B05-9F12-8A4E0B7C5D63}");
struct _IKseAPEvents : IDispatch {};
// KseSource names its connection point with IidOf of this interface, so the hook test rests on
// this declaration.
KS_DECLARE_IID(_IKseAPEvents, "{EBDD1124-5E93-4E35-B5F7-1230D562C4EA}");

namespace {

using library_test::LibraryTest;

// What the running verb reports, in order.
class Heard final : public ks::ComObject<Heard, IKS_TaskProgress> {
 public:
  // Fractions in the order they came. Nothing here empties the list, so a test that runs several
  // verbs with one Heard clears it between them.
  std::vector<float> heard;
  HRESULT STDMETHODCALLTYPE Progress(float fraction) override {
    heard.push_back(fraction);
    return S_OK;
  }
};

// Three empty classes over one fixture give three suite names, so one group can be run by itself;
// gtest wants the tests of a suite to share a single fixture class.
class LibraryComponent : public LibraryTest {};
class LibraryLocalVerbs : public LibraryTest {};
class LibraryVerbs : public LibraryTest {};

TEST_F(LibraryComponent, TakesItsNineteenVerbsCaseSensitivelyAndSaysWhyItRefusesOthers) {
  Start();
  for (const char16_t* verb : {u"DisplayHelp", u"AddNewServer", u"Share", u"StartNewShare", u"Upload",
                               u"ExternalShare", u"Download", u"LDelete", u"RDelete", u"LMove", u"RMove", u"LCopy",
                               u"RCopy", u"ClpCopy", u"ClpPaste", u"RPublish", u"MessageBox", u"Close",
                               u"FolderShare"}) {
    // Starts at the opposite of the expected answer, so VARIANT_TRUE can come only from the call.
    // The refused verb below starts at VARIANT_TRUE for the same reason.
    VARIANT_BOOL can = VARIANT_FALSE;
    ASSERT_EQ(component->CheckPerform(ks::Bstr(verb), ks::Bstr(u""), &can), S_OK);
    EXPECT_EQ(can, VARIANT_TRUE) << ks::ToUtf8(verb) << " with nothing selected";
  }
  VARIANT_BOOL can = VARIANT_TRUE;
  // Differs from the accepted "Share" in the case of one letter, which is enough for a refusal.
  // The refusal arrives through the out value, and its reason is left as the client message that
  // StatusText reads.
  component->CheckPerform(ks::Bstr(u"share"), ks::Bstr(u""), &can);
  EXPECT_EQ(can, VARIANT_FALSE);
  EXPECT_EQ(StatusText(), "The Library does not take the command \"share\".");
}

// The state follows the selection: with nothing selected these four verbs answer VARIANT_FALSE,
// and one selected file turns ClpCopy to VARIANT_TRUE.
TEST_F(LibraryComponent, ShowsNoVerbCheckedAndDoCommand2AnswersFalse) {
  Start();
  for (const char16_t* verb : {u"ClpCopy", u"ClpPaste", u"LCopy", u"Close"}) {
    VARIANT_BOOL state = VARIANT_TRUE;
    component->CheckUIState(ks::Bstr(verb), &state);
    EXPECT_EQ(state, VARIANT_FALSE) << ks::ToUtf8(verb);
  }
  // The selected file has no folder and a path under /nowhere, so the state has to come from the
  // selection and not from a file on disk.
  SelectFiles(1);
  VARIANT_BOOL state = VARIANT_FALSE;
  component->CheckUIState(ks::Bstr(u"ClpCopy"), &state);
  EXPECT_EQ(state, VARIANT_TRUE) << "a file is selected";
  ks::Variant result;
  // S_OK says the call went through; the answer itself is the VT_BOOL in the result. A caller that
  // looks at the HRESULT alone would take this false for success.
  ASSERT_EQ(static_cast<IKSLibraryComponent*>(component.Get())->DoCommand2(ks::Bstr(u"LCopy"), ks::Variant(1), &result),
            S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_FALSE);
}

TEST_F(LibraryComponent, AnswersItsMembersByTheirDispatchIds) {
  Start();
  IKSLibraryComponent* library = component.Get();
  // Automation clients may keep these numbers, so a member must not be renumbered when others are
  // added. The message box is MessageBoxW as a member but "MessageBox" as a verb.
  const struct {
    const char16_t* name;
    DISPID id;
  } kIds[] = {{u"Name", 1},         {u"DoCommand2", 6},    {u"DisplayHelp", 100}, {u"Close", 101},
              {u"MessageBoxW", 103}, {u"StartNewShare", 104}, {u"LDelete", 109},  {u"LCopy", 113},
              {u"ClpCopy", 115},    {u"FolderShare", 117},  {u"ExternalShare", 118}, {u"LargeToolbars", 119}};
  for (const auto& c : kIds) {
    // GetIDsOfNames takes an array of non-const strings, hence the cast; one name is passed, so
    // one id comes back.
    LPOLESTR name = const_cast<LPOLESTR>(c.name);
    // -1 is DISPID_UNKNOWN and none of the expected ids, so an id left unwritten cannot pass.
    DISPID id = -1;
    ASSERT_EQ(library->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK) << ks::ToUtf8(c.name);
    EXPECT_EQ(id, c.id) << ks::ToUtf8(c.name);
  }
  LONG number = 0;
  library->get_ID(&number);
  ks::Bstr name;
  library->get_Name(name.Out());
  EXPECT_EQ(ks::BstrView(name.Get()), u"Library");
}

TEST_F(LibraryComponent, HelpWithoutTheHelpFoldersPageFailsNamingThePageAndF1ShowsThat) {
  Start();
  EXPECT_FALSE(Perform(u"DisplayHelp"));
  // rfind from position 0 matches at the start or nowhere, so this tests that the text begins with
  // the phrase.
  EXPECT_EQ(StatusText().rfind("The help page \"", 0), 0u) << StatusText();
  EXPECT_NE(StatusText().find("UI_Library.htm"), std::string::npos);
  // The member reports the same failure as E_FAIL. Neither it nor the verb opens a dialog: the
  // count of one after F1 below shows that the key alone did.
  EXPECT_EQ(component->DisplayHelp(), E_FAIL);
  MSG f1{};
  f1.message = WM_KEYDOWN;
  f1.wParam = VK_F1;
  // S_OK means the key was taken, although the help page could not be shown. The user learns the
  // reason from the dialog.
  EXPECT_EQ(component->TranslateAcceleratorW(&f1), S_OK);
  ASSERT_EQ(answers.dialogs.size(), 1u);
  EXPECT_NE(answers.dialogs[0].find("UI_Library.htm"), std::string::npos);
}

TEST_F(LibraryComponent, MessageBoxShowsItsTextUnderTheLibrarysCaption) {
  Start();
  EXPECT_EQ(component->MessageBoxW(ks::Bstr(u"Hello")), S_OK);
  // The member and the verb end in the same kind of dialog. The fixture's Answerer records the
  // text and clicks the first button, which lets each modal call return.
  EXPECT_TRUE(Perform(u"MessageBox", u"From a verb"));
  ASSERT_EQ(answers.dialogs.size(), 2u);
  EXPECT_EQ(answers.dialogs[0], "Hello");
  EXPECT_EQ(answers.dialogs[1], "From a verb");
}

TEST_F(LibraryComponent, CloseStoresTheLayout) {
  Start();
  EXPECT_EQ(component->Close(), S_OK);
  // The registry starts fresh and no test step moves anything, so these are the start-up values:
  // the split bar at 250, four column widths joined by commas, and sort 0 because no header was
  // clicked.
  EXPECT_EQ(StoredLayout(u"SplitBarPos"), u"250");
  EXPECT_EQ(StoredLayout(u"FilesList Columns"), u"200,80,200,200");
  EXPECT_EQ(StoredLayout(u"FilesList Sort"), u"0");
}

TEST_F(LibraryVerbs, VerbsWhoseHandlersAreNotBuiltFailWithText1005) {
  Start();
  // CheckPerform accepts these verbs, as the first test shows, so the failure appears when the
  // verb is run, with its name in the text.
  for (const char16_t* verb : {u"ExternalShare", u"RPublish", u"RCopy", u"Upload", u"ClpPaste"}) {
    EXPECT_FALSE(Perform(verb)) << ks::ToUtf8(verb);
    EXPECT_EQ(StatusText(), "The Library cannot run the command \"" + ks::ToUtf8(verb) + "\" yet.");
  }
  // A restore task of a list reaches DoPerform without the host's check.
  KS3_Task restore;
  // RRestore is not among the nineteen accepted verbs, so the task is handed straight to
  // DoPerform. It must fail there with the same text as the others.
  restore.SetVerb(u"RRestore");
  // Starts true so that the false below has to be written by DoPerform: a verb that cannot run is
  // not to be tried again.
  bool retry = true;
  EXPECT_FALSE(component->DoPerform(restore, &retry));
  EXPECT_FALSE(retry);
  EXPECT_EQ(StatusText(), "The Library cannot run the command \"RRestore\" yet.");
  // As members, such verbs answer E_NOTIMPL, which a caller can tell from the E_FAIL of a handler
  // that ran and failed.
  EXPECT_EQ(component->RCopy(ks::Bstr(u"a,b")), E_NOTIMPL);
  EXPECT_EQ(component->ExternalShare(ks::Bstr(u"")), E_NOTIMPL) << "nothing shared, and nothing says so";
}

TEST_F(LibraryVerbs, AMemberWhoseHandlerFailsAnswersEFailWithTheReason) {
  Start();
  // One parameter is the source and the folder is absent. The member has just an HRESULT to
  // return, so the reason must be fetched from the client message.
  EXPECT_EQ(component->LMove(ks::Bstr(u"/only/a/source")), E_FAIL);
  EXPECT_EQ(StatusText(), "No folder to move the file to was given.");
}

TEST_F(LibraryLocalVerbs, CopyAndMoveReachTheFolderAndNeverReplaceWithoutAYes) {
  Start();
  const std::string source = scratch.File("Bracket.3d"), folder = scratch.File("designs");
  std::filesystem::create_directories(folder);
  Write(source, "bracket");
  // The folder is passed with its trailing slash, and the failure texts below repeat it as given,
  // slash included.
  const ks::wstring args = Quote(source) + u"," + Quote(folder + "/");
  EXPECT_TRUE(Perform(u"LCopy", args));
  EXPECT_EQ(Read(folder + "/Bracket.3d"), "bracket");
  EXPECT_TRUE(answers.questions.empty());

  // New contents in the source make a replaced target visible: it would read "newer" instead of
  // "bracket".
  Write(source, "newer");
  // No answer is queued, so Answerer replies IDNO. The verb then fails and the target keeps its
  // old contents.
  EXPECT_FALSE(Perform(u"LCopy", args)) << "No to the replace question";
  EXPECT_EQ(StatusText(), "\"" + source + "\" could not be copied to \"" + folder + "/\".");
  EXPECT_EQ(Read(folder + "/Bracket.3d"), "bracket");
  EXPECT_FALSE(Perform(u"LMove", args));
  EXPECT_EQ(StatusText(), "\"" + source + "\" could not be moved to \"" + folder + "/\".");
  EXPECT_EQ(Read(folder + "/Bracket.3d"), "bracket");
  EXPECT_TRUE(Exists(source));
  // One question for the refused copy and one for the refused move; the first copy met no existing
  // file and asked nothing.
  ASSERT_EQ(answers.questions.size(), 2u);

  // A single yes is queued, enough for the one question of this move. The target is replaced, and
  // the source goes because this is a move.
  answers.answers = {IDYES};
  EXPECT_TRUE(Perform(u"LMove", args));
  EXPECT_EQ(Read(folder + "/Bracket.3d"), "newer");
  EXPECT_FALSE(Exists(source));
}

TEST_F(LibraryLocalVerbs, MissingParametersFailWithTheirTextsAndTheProgressStaysAtZero) {
  Start();
  auto progress = ks::MakeComObject<Heard>();
  component->SetTaskProgress(progress.Get());
  const struct {
    const char16_t* verb;
    const char16_t* parameters;
    const char* text;
  } kCases[] = {{u"LMove", u"", "No file to move was given."},
                {u"LMove", u"/a/b.3d", "No folder to move the file to was given."},
                {u"LMove", u"/a/b.3d,\"  \"", "No folder to move the file to was given."},
                {u"LCopy", u"", "No file to copy was given."},
                {u"LCopy", u"/a/b.3d", "No folder to copy the file to was given."},
                {u"LDelete", u"", "No file to delete was given."}};
  for (const auto& c : kCases) {
    // One Heard serves all cases, so it is emptied first; each case must then report exactly one
    // 0.0, the start, and nothing after it. A quoted folder of blanks counts as no folder.
    progress->heard.clear();
    EXPECT_FALSE(Perform(c.verb, c.parameters)) << ks::ToUtf8(c.verb);
    EXPECT_EQ(StatusText(), c.text);
    EXPECT_EQ(progress->heard, std::vector<float>{0.0f}) << ks::ToUtf8(c.verb);
  }
  // Takes the sink away from the component before the test's own reference to it goes out of
  // scope.
  component->SetTaskProgress(nullptr);
}

TEST_F(LibraryLocalVerbs, DeleteGoesToTheTrashAskingUnlessTheSecondParameterIsFalse) {
  Start();
  const struct {
    const char16_t* confirm;  // null: no second parameter
    // 0 queues no answer. In the FALSE case a question would then get No and the file would stay,
    // so the deletion also proves that nothing was asked.
    int answer;
    bool asked;
    bool deleted;
  } kCases[] = {{u"FALSE", 0, false, true}, {u"no", IDYES, true, true}, {nullptr, IDYES, true, true},
                {u"true", IDNO, true, false}};
  int n = 0;
  for (const auto& c : kCases) {
    // A new name for each case keeps the files apart in the Trash, where doc1.3d to doc3.3d are
    // looked up by name.
    const std::string file = scratch.File("doc" + std::to_string(++n) + ".3d");
    Write(file, "x");
    answers.questions.clear();
    if (c.answer) answers.answers = {c.answer};
    ks::wstring args = Quote(file);
    // "no" is not taken for FALSE: it asks, as "true" and a missing parameter do.
    if (c.confirm) args += u"," + ks::wstring(c.confirm);
    EXPECT_EQ(Perform(u"LDelete", args), c.deleted) << n;
    EXPECT_EQ(!answers.questions.empty(), c.asked) << n;
    EXPECT_EQ(Exists(file), !c.deleted) << n;
    if (c.deleted) {
      EXPECT_EQ(Read(scratch.File("data/Trash/files/doc" + std::to_string(n) + ".3d")), "x") << n;
      // The Trash keeps the file under files and a .trashinfo beside it under info; its Path entry
      // holds the place the file came from.
      EXPECT_NE(Read(scratch.File("data/Trash/info/doc" + std::to_string(n) + ".3d.trashinfo")).find("Path=" + file),
                std::string::npos);
    } else {
      EXPECT_EQ(StatusText(), "\"" + file + "\" could not be deleted.");
    }
  }
}


class KseSource final : public ks::ComObject<KseSource, IKseSource, ks::ConnectionPointContainerImpl> {
 public:
  KseSource() : events(AddConnectionPoint(ks::IidOf<_IKseAPEvents>())) {}
  // Refers to a connection point held by the container base, which is built before this member and
  // lives as long as the object.
  ks::ConnectionPoint& events;
};

TEST_F(LibraryVerbs, HookedTransferEventsReportTheirPercentageAsProgress) {
  Start();
  auto progress = ks::MakeComObject<Heard>();
  component->SetTaskProgress(progress.Get());
  auto source = ks::MakeComObject<KseSource>();
  // Selector 2 is refused with -1, which is not one of the named COM codes. Selector 0 below hooks
  // event 1.
  EXPECT_EQ(component->HookTransferProgress(2, source->Identity()), static_cast<HRESULT>(-1));
  ASSERT_EQ(component->HookTransferProgress(0, source->Identity()), S_OK);
  // The third argument is a percentage and the sink hears a fraction: 50 becomes 0.5, which a
  // float holds exactly, so the comparison below can be for equality.
  EXPECT_EQ(source->events.FireDispatch(1, {ks::Variant(7), ks::Variant(8), ks::Variant(int16_t{50})}), S_OK);
  EXPECT_EQ(source->events.FireDispatch(2, {ks::Variant(7), ks::Variant(8), ks::Variant(int16_t{20})}), S_OK)
      << "the download event is not hooked";
  // Event 3 is accepted with its single argument but adds no progress, so 0.5 stays the one value
  // heard.
  EXPECT_EQ(source->events.FireDispatch(3, {ks::Variant(int32_t{3})}), S_OK);
  EXPECT_EQ(progress->heard, std::vector<float>{0.5f});

  // The sink checks the arguments before it reports: two instead of three is a bad count, a text
  // in the second place a type mismatch, and event 9 is unknown.
  EXPECT_EQ(source->events.FireDispatch(1, {ks::Variant(7), ks::Variant(8)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(source->events.FireDispatch(1, {ks::Variant(7), ks::Variant(u"x"), ks::Variant(int16_t{5})}),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(source->events.FireDispatch(9, {}), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(progress->heard.size(), 1u) << "no handler runs for a malformed event";

  // Unhooking names the same selector and source as the hook. The 90 fired next would be heard as
  // 0.9 if the connection were still there.
  ASSERT_EQ(component->UnhookTransferProgress(0, source->Identity()), S_OK);
  source->events.FireDispatch(1, {ks::Variant(7), ks::Variant(8), ks::Variant(int16_t{90})});
  EXPECT_EQ(progress->heard.size(), 1u) << "unadvised";
  component->SetTaskProgress(nullptr);
}

}  // namespace
