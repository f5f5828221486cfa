// Verbs parked for later, on the test clock: the 300 ms delay, retries every
// 500 ms, the one pending verb, refused verbs never parked, and a component
// that goes before its verb runs.
#include <gtest/gtest.h>

#include "framework/tests/framework_fixture.h"
#include "platform/base/clock.h"

namespace {

class ComponentAsync : public FrameworkTest {
 protected:
  // Posts a verb for later and returns whether it was accepted. Perform itself must answer S_OK
  // even for a refused verb, so a refusal shows only in the returned flag.
  VARIANT_BOOL Post(IKS_ComponentPrivate* component, const char16_t* verb, const char16_t* parameters) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    EXPECT_EQ(component->Perform(ks::Bstr(verb), ks::Bstr(parameters), VARIANT_TRUE, &accepted), S_OK);
    return accepted;
  }

  ks::TestClock clock;
  // Declared after clock, so it is destroyed first, while the clock it was given still exists.
  ks::ScopedClock use{clock};
};

TEST_F(ComponentAsync, RunsAParkedVerbAfter300Milliseconds) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  EXPECT_EQ(Post(host.Component(), u"AddNote", u"later"), VARIANT_TRUE) << "accepted at once";
  EXPECT_EQ(NoteCount(host), 0) << "not inside the call that asked for it";
  // 290 and then 10 ms meet the 300 ms delay exactly, which shows that the verb runs neither early
  // nor late.
  host.RunFor(290);
  EXPECT_EQ(NoteCount(host), 0);
  host.RunFor(10);
  EXPECT_EQ(NoteCount(host), 1);
  host.RunFor(2000);
  EXPECT_EQ(NoteCount(host), 1) << "it runs once";
}

TEST_F(ComponentAsync, TheLaterOfTwoVerbsRunsOnce) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  Post(host.Component(), u"AddNote", u"first");
  // The second verb is posted at 200 ms and is due at 500. A timer still running from the first
  // post would fire at 300, inside the 290 ms waited next.
  host.RunFor(200);
  Post(host.Component(), u"AddNote", u"second,third");
  host.RunFor(290);
  EXPECT_EQ(NoteCount(host), 0) << "setting the timer again restarts its 300 ms";
  host.RunFor(10);
  // Two notes, both from "second,third": the later verb replaced the first one and did not queue
  // behind it.
  ASSERT_EQ(NoteCount(host), 2);
  ks::Bstr note;
  NotesOf(host)->Note(0, note.Out());
  EXPECT_EQ(note.Str(), u"second");
  host.RunFor(1000);
  EXPECT_EQ(NoteCount(host), 2);
}

TEST_F(ComponentAsync, RetriesEvery500MillisecondsWhileAsked) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  // The attempts fall at 300, 800 and 1300 ms. The first two ask for a retry and the third adds
  // the note, so the count stays 0 until 1300.
  Post(host.Component(), u"Retry", nullptr);
  host.RunFor(300);
  EXPECT_EQ(NoteCount(host), 0) << "the first attempt asks for a retry";
  host.RunFor(499);
  EXPECT_EQ(NoteCount(host), 0);
  host.RunFor(1);
  EXPECT_EQ(NoteCount(host), 0) << "the second one too";
  host.RunFor(500);
  ASSERT_EQ(NoteCount(host), 1) << "the third attempt adds its note";
  ks::Bstr note;
  NotesOf(host)->Note(0, note.Out());
  EXPECT_EQ(note.Str(), u"retried");
  host.RunFor(2000);
  EXPECT_EQ(NoteCount(host), 1);
}

TEST_F(ComponentAsync, ARefusedVerbIsNotParked) {
  component_host::ComponentHost host(320, 240);
  StartSample(host);
  Post(host.Component(), u"AddNote", u"kept");
  host.RunFor(100);
  EXPECT_EQ(Post(host.Component(), u"Nope", u"x"), VARIANT_FALSE);
  // 100 and 200 ms make up the 300 ms of the first verb; a restarted timer would not have fired
  // until 400.
  host.RunFor(200);
  EXPECT_EQ(NoteCount(host), 1) << "the parked verb stayed and its timer kept its time";
}

TEST_F(ComponentAsync, WithoutItsWindowNothingIsParked) {
  // The Probe is not given to a host, so it has no window to carry a timer.
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  EXPECT_EQ(Post(probe.Get(), u"Later", nullptr), VARIANT_FALSE) << "no timer would ever run it";
  component_host::ComponentHost::RunFor(1000);
  // The component was asked whether it takes the verb, but was not told to run it.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"CanPerform Later"}));
}

TEST_F(ComponentAsync, AVerbMayParkAnotherWhileItRuns) {
  component_host::ComponentHost host(100, 100);
  ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  host.Adopt(probe.Get());
  ASSERT_EQ(host.Start(), S_OK);
  std::vector<std::u16string> read;
  probe->run = [&](KS3_Task& task, bool*) {
    if (task.Is(u"Outer")) {
      VARIANT_BOOL parked = VARIANT_FALSE;
      // Parks Inner before the loop below reads. If the running task shared its strings with the
      // pending one, the loop would find x, y, z instead of a, b.
      probe->Perform(ks::Bstr(u"Inner"), ks::Bstr(u"x,y,z"), VARIANT_TRUE, &parked);
    }
    // The running verb's parameters are still its own.
    ks::wstring p;
    for (bool more = task.FirstParameter(p); more; more = task.NextParameter(p)) read.push_back(p);
    return true;
  };
  Post(probe.Get(), u"Outer", u"a,b");
  host.RunFor(300);
  EXPECT_EQ(read, (std::vector<std::u16string>{u"a", u"b"}));
  // Inner was parked at 300 ms, while Outer ran, so its own delay ends at 600.
  host.RunFor(300);
  EXPECT_EQ(read, (std::vector<std::u16string>{u"a", u"b", u"x", u"y", u"z"}));
  EXPECT_EQ(probe->GetPendingVerb().GetVerb(), u"Inner") << "the pending verb is kept after it ran";
}

TEST_F(ComponentAsync, AVerbOfADestroyedComponentNeverRuns) {
  // Declared outside the block because the hook holds a reference to it and the clock runs on
  // after the block.
  int runs = 0;
  {
    component_host::ComponentHost host(100, 100);
    ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
    probe->run = [&](KS3_Task&, bool*) {
      ++runs;
      return true;
    };
    host.Adopt(probe.Get());
    ASSERT_EQ(host.Start(), S_OK);
    Post(probe.Get(), u"Later", nullptr);
    // The host and the test each hold the component, so both must let go before it is destroyed
    // with its verb still parked.
    host.Release();
    probe.Reset();
  }
  // Well past the 300 ms delay, and run without a host, since none is left.
  component_host::ComponentHost::RunFor(1000);
  EXPECT_EQ(runs, 0);
}

}  // namespace
