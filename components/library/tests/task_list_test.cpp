// The task list on a component of the framework base: what the progress
// object hears for empty, silent, failing and stopped lists, the failure's
// message and its details, the question of policy 2, the copies Add keeps,
// and the task progress the verbs see while the list runs.
#include "components/library/src/ks3_task_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/library/tests/task_fixture.h"
#include "platform/com/apartment.h"
#include "platform/ui/modal_script.h"
#include "testing/fresh_registry.h"

namespace {

using Calls = std::vector<std::string>;

// The description is the verb plus " it", so MakeTask(u"Upload") reads "Upload it". The caption
// stays empty unless given, and the calls expected below then show the verb as the task's name.
KS3_Task MakeTask(const char16_t* verb, int32_t policy = 1, bool silent = false, const char16_t* caption = u"") {
  KS3_Task task;
  task.SetVerb(verb);
  task.SetCaption(caption);
  task.SetDescription((std::u16string(verb) + u" it").c_str());
  task.SetMode(policy);
  task.SetFlag(silent);
  return task;
}

// One verbs component and one recorder serve every Run of a test, so what they note piles up
// across runs until the test clears it.
class TaskList : public ks::testing::FreshRegistryWithCom {
 protected:
  // Runs the tasks with a recorder as progress; what it heard.
  Calls Run(const std::vector<KS3_Task>& tasks) {
    // A fresh list for each call, so the ids the recorder hears start again at 0.
    ksdrep::KS3_TaskList list(verbs.Get());
    for (const KS3_Task& task : tasks) list.Add(task);
    list.SetProgress(recorder->Identity());
    // 0 is expected for lists with failed or stopped tasks too, so a failure shows only in the
    // recorded calls and the messages.
    EXPECT_EQ(list.Run(), 0);
    return recorder->calls;
  }
  // Answers each failure message (and question) in order with the button
  // of that label, noting the message, title and details shown.
  void Answer(const std::vector<const char16_t*>& labels) {
    // Answers are queued before Run, because the message dialogs are modal and come up while the
    // list is running.
    for (const char16_t* label : labels)
      script.Inspect([this, label](HWND d) {
        // The texts are read before the button is pressed, while the dialog is still up. They are
        // joined as "title / message / details".
        shown.push_back(ks::ToUtf8(TextOf(d) + u" / " + TextOf(GetDlgItem(d, VelMessageDlg::kMessage)) + u" / " +
                                   TextOf(GetDlgItem(d, VelMessageDlg::kDetailsBox))));
        PressButton(d, label);
      });
  }

  ks::ComPtr<Verbs> verbs = ks::MakeComObject<Verbs>();
  ks::ComPtr<Recorder> recorder = ks::MakeComObject<Recorder>();
  ks::ui::ModalScript script;
  std::vector<std::string> shown;
};

// Each case lists the calls the recorder should hear, the verbs that should run and the buttons
// that answer the messages on the way.
TEST_F(TaskList, TellsTheProgressWhatRunsEndsAndFails) {
  struct Case {
    const char* name;
    std::vector<KS3_Task> tasks;
    std::vector<const char16_t*> answers;
    Calls calls;
    std::vector<std::string> ran;
  };
  // An id is the task's position in the whole list, silent tasks included: with Refresh silent in
  // place 1, Download is still started as 2, not 1. The AddTask calls for the visible tasks come
  // before the first Start. Under policy 2 with a task still to come there are two answers, OK for
  // the failure message and then Yes or No for the question.
  const Case cases[] = {
      {"an empty list ends only", {}, {}, {"EndTaskList"}, {}},
      {"a silent second task is neither shown nor reported",
       {MakeTask(u"Upload"), MakeTask(u"Refresh", 1, true), MakeTask(u"Download")},
       {},
       {"AddTask Upload|Upload it", "Start 0", "End 0", "Start 2", "End 2", "EndTaskList"},
       {"Upload", "Refresh", "Download"}},
      {"policy 1 stops the list",
       {MakeTask(u"FailUpload"), MakeTask(u"Download")},
       {u"OK"},
       {"AddTask FailUpload|FailUpload it", "AddTask Download|Download it", "Start 0",
        "Fail 0 FailUpload refused", "EndTaskList"},
       {"FailUpload"}},
      {"policy 0 goes on, the next task keeps its own position",
       {MakeTask(u"FailUpload", 0), MakeTask(u"Download")},
       {u"OK"},
       {"AddTask FailUpload|FailUpload it", "AddTask Download|Download it", "Start 0",
        "Fail 0 FailUpload refused", "Start 1", "End 1", "EndTaskList"},
       {"FailUpload", "Download"}},
      {"policy 2 asks, and No stops",
       {MakeTask(u"FailUpload", 2), MakeTask(u"Download")},
       {u"OK", u"&No"},
       {"AddTask FailUpload|FailUpload it", "AddTask Download|Download it", "Start 0",
        "Fail 0 FailUpload refused", "EndTaskList"},
       {"FailUpload"}},
      {"policy 2 asks, and Yes goes on",
       {MakeTask(u"FailUpload", 2), MakeTask(u"Download")},
       {u"OK", u"&Yes"},
       {"AddTask FailUpload|FailUpload it", "AddTask Download|Download it", "Start 0",
        "Fail 0 FailUpload refused", "Start 1", "End 1", "EndTaskList"},
       {"FailUpload", "Download"}},
      {"policy 2 in the last place asks nothing",
       {MakeTask(u"Download"), MakeTask(u"FailUpload", 2)},
       {u"OK"},
       {"AddTask Download|Download it", "AddTask FailUpload|FailUpload it", "Start 0", "End 0", "Start 1",
        "Fail 1 FailUpload refused", "EndTaskList"},
       {"Download", "FailUpload"}},
      {"a silent failing task is reported failed",
       {MakeTask(u"FailRefresh", 0, true)},
       {u"OK"},
       {"Fail 0 FailRefresh refused", "EndTaskList"},
       {"FailRefresh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder, the verbs and the shown texts belong to the fixture, so without clearing them
    // a case would be compared with the calls of the cases before it.
    recorder->calls.clear();
    verbs->ran.clear();
    shown.clear();
    // Taken before the run and compared after it, so a count left by an earlier case does not fail
    // this one.
    const int unanswered = script.Unanswered();
    Answer(c.answers);
    const Calls heard = Run(c.tasks);
    // Progress calls are the verbs' own; the list's calls are compared.
    Calls listCalls;
    // Each verb reports 0.5 from DoPerform, which puts a "Progress 0.500000" between the list's
    // own calls. Only calls that begin with "Progress" are dropped.
    for (const std::string& call : heard)
      if (call.rfind("Progress", 0) != 0) listCalls.push_back(call);
    EXPECT_EQ(listCalls, c.calls);
    EXPECT_EQ(verbs->ran, c.ran);
    // A message that never came up would leave fewer texts than answers.
    EXPECT_EQ(shown.size(), c.answers.size());
    EXPECT_EQ(script.Unanswered(), unanswered);
  }
}

TEST_F(TaskList, AFailureIsShownUnderItsNameWithTheStatusTextAsDetails) {
  // With no caption the message must name the task by its verb, FailLogon. The parameters added
  // next must not reach the title, the message or the details.
  KS3_Task secret = MakeTask(u"FailLogon", 0, false, u"");
  secret.AddParameter(u"https://server.example");
  secret.AddParameter(u"s3cret-password");
  KS3_Task named = MakeTask(u"FailUpload", 0, false, u"Upload Bracket.3d");
  Answer({u"OK", u"OK"});
  Run({secret, named});
  // Fatal on a wrong count, since both entries are indexed below.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            "Error while perfoming a task / Task \"FailLogon\" failed to complete, Please click details for more "
            "information. / FailLogon refused");
  EXPECT_NE(shown[1].find("Task \"Upload Bracket.3d\" failed"), std::string::npos) << shown[1];
  for (const std::string& text : shown) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  EXPECT_EQ(recorder->calls[0], "AddTask FailLogon|FailLogon it");
  EXPECT_EQ(recorder->calls[1], "AddTask Upload Bracket.3d|FailUpload it");
}

TEST_F(TaskList, AVerbThatRaisesFailsItsTaskAndTheListStillEnds) {
  // This hook replaces the default one, so Download and Copy raise although their names do not
  // start with "Fail". DoPerform notes the verb before it calls the hook, which is why both still
  // appear in ran.
  verbs->run = [](Verbs& self, KS3_Task&) -> bool {
    self.SetClientMessage(u"disk full");
    throw std::runtime_error("no room");
  };
  Answer({u"OK", u"OK"});
  // Policy 0 on the first task lets the second one run after the exception.
  const Calls heard = Run({MakeTask(u"Download", 0), MakeTask(u"Copy", 1)});
  EXPECT_EQ(verbs->ran, (std::vector<std::string>{"Download", "Copy"}));
  EXPECT_EQ(heard.back(), "EndTaskList");
  // The reported text is the client message set before the throw, "disk full", and not the
  // exception's own "no room".
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Fail 1 disk full"), heard.end());
  ASSERT_EQ(shown.size(), 2u);
}

TEST_F(TaskList, KeepsCopiesAndLendsItsTaskProgressToTheVerbsOnly) {
  ksdrep::KS3_TaskList list(verbs.Get());
  // Mode, flag and caption all differ from MakeTask's defaults, so a field that was not copied
  // would show.
  KS3_Task task = MakeTask(u"Download", 3, true, u"Fetch");
  task.AddParameter(u" first ");
  task.AddParameter(u"second");
  VARIANT argument{};
  argument.vt = VT_I4;
  task.AddVariant(argument);
  task.SetText(u"stale");
  list.Add(task);
  // Changed after Add: the list's copy must still say Download.
  task.SetVerb(u"Changed");

  ASSERT_EQ(list.Count(), 1u);
  const KS3_Task& copy = list.TaskAt(0);
  EXPECT_EQ(copy.GetVerb(), u"Download");
  EXPECT_EQ(copy.GetCaption(), u"Fetch");
  EXPECT_EQ(copy.GetDescription(), u"Download it");
  EXPECT_EQ(copy.GetMode(), 3);
  EXPECT_TRUE(copy.GetFlag());
  // The blanks around " first " are gone in the copy, and the order of the parameters is kept.
  EXPECT_EQ(copy.GetParameters(), (std::list<ks::wstring>{u"first", u"second"}));
  // The status text and the variants do not travel with the copy: "stale" reads "No Errors" again,
  // and the one variant added is not there.
  EXPECT_EQ(ks::BstrView(copy.GetText()), u"No Errors");
  EXPECT_EQ(copy.GetVariantCount(), 0u);

  list.SetProgress(recorder->Identity());
  list.Run();
  EXPECT_EQ(verbs->hadProgress, std::vector<bool>{true});
  // The component holds the progress only during the run, so a verb performed later by other means
  // does not report to this recorder.
  EXPECT_EQ(verbs->GetTaskProgress(), nullptr);
  // The silent flag hides the task from the list's own calls, but what the verb itself reports
  // still arrives.
  EXPECT_NE(std::find(recorder->calls.begin(), recorder->calls.end(), "Progress 0.500000"), recorder->calls.end());

  // Without progress the run is the same, and nothing is told.
  verbs->hadProgress.clear();
  // The same list runs a second time, now without a progress object, and the verb must find none
  // set.
  list.SetProgress(nullptr);
  list.Run();
  EXPECT_EQ(verbs->hadProgress, std::vector<bool>{false});
}

}  // namespace
