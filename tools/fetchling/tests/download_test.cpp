// Downloads through the tool from a loopback server: what the progress
// window shows, a cancel answered both ways, failures with and without the
// window, usage errors in their box, and the program's exit codes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/common_controls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "testing/child_process.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"
#include "testing/scratch_folder.h"
#include "tools/fetchling/src/cbs_callback_impl.h"
#include "tools/fetchling/src/fetchling_app.h"
#include "tools/fetchling/src/fetchling_texts.h"
#include "tools/fetchling/src/progress_template.h"

namespace {

using ks::testing::HttpRoute;

// One state of the window: the bar's position and the status text that belongs to it.
struct Sample {
  int position;
  ks::wstring status;
};

// Watches the progress window from another thread while the tool runs on
// the test's: what its source line, bar and status line show, and one
// action done on it once a condition holds.
class WindowWatcher {
 public:
  using Condition = std::function<bool(const Sample&)>;
  using Action = std::function<void(HWND dialog)>;

  // The thread starts inside the constructor, so `thread_` has to stay the last member: everything
  // Watch() touches is then initialised before it runs. `act` must be given whenever `when` is.
  WindowWatcher(Condition when = nullptr, Action act = nullptr)
      : thread_([this, when = std::move(when), act = std::move(act)] { Watch(when, act); }) {}
  ~WindowWatcher() {
    stop_ = true;
    thread_.join();
  }
  // Ends the watching before the test reads the results. The empty thread put in place gives the
  // destructor something to join; joining the finished one twice would throw.
  void Stop() {
    stop_ = true;
    thread_.join();
    thread_ = std::thread([] {});
  }
  // Filled by the watching thread without a lock, so read these two only after Stop() has joined
  // it.
  std::vector<Sample> samples;
  ks::wstring sourceLine;

 private:
  static ks::wstring TextOf(HWND window) {
    WCHAR text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
  }
  void Watch(const Condition& when, const Action& act) {
    HWND dialog = nullptr;
    // The window is found by its caption, which must match the one in ProgressTemplate(). `stop_`
    // ends the wait when no window ever comes.
    while (!stop_ && !(dialog = FindWindowW(nullptr, u"Downloading ...")))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool acted = false;
    while (!stop_ && IsWindow(dialog)) {
      // The bar and the status line read between two reports: the same
      // position before and after the text.
      HWND bar = GetDlgItem(dialog, fetchling::kProgressBarId);
      const auto position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
      Sample s{position, TextOf(GetDlgItem(dialog, fetchling::kStatusLineId))};
      // If a report moves the bar from 30 to 40 between the reads, the text may already say 40
      // while `position` is 30; such a pair is dropped and read again at once.
      if (SendMessageW(bar, PBM_GETPOS, 0, 0) != position) continue;
      if (sourceLine.empty()) sourceLine = TextOf(GetDlgItem(dialog, fetchling::kSourceLineId));
      // Keeps one sample for each change of text, not one for each poll. The text buffer starts
      // zeroed, so a window that vanished during the read gives an empty status, which is skipped.
      if (!s.status.empty() && (samples.empty() || samples.back().status != s.status)) samples.push_back(s);
      // Runs on the watching thread and at most once, on the first sample that meets the
      // condition.
      if (!acted && when && when(s)) {
        act(dialog);
        acted = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class FetchlingDownload : public ::testing::Test {
 protected:
  FetchlingDownload() {
    // Ten pieces of 2000 bytes, a tenth of the file each, give the watcher percentages between 0
    // and 100 to see.
    server_.Add("/a.bin", HttpRoute::Ok(std::string(20000, 'a')).InPieces(2000, 30));
    server_.Add("/unsized.bin", HttpRoute::Ok(std::string(20000, 'u')).WithoutLength().InPieces(2000, 30));
    server_.Add("/slow.bin", HttpRoute::Ok(std::string(100000, 's')).InPieces(1000, 20));
  }
  // Blocks the test's thread until the tool is done, so a watcher has to be started before it. The
  // leading word stands for the program name, which the command-line split skips.
  int Run(const ks::wstring& arguments) { return fetchling::RunFetchling(u"fetchling " + arguments, [] {}); }
  ks::wstring Url(const std::string& path) const { return ks::ToUtf16(server_.Url(path)); }
  ks::wstring Dest(const std::string& name = "out.bin") const { return dir_.Wide(name); }
  bool Landed(const std::string& name = "out.bin") const { return std::filesystem::exists(dir_.File(name)); }
  // The server is destroyed on return, so the URL names a port that is expected to refuse the
  // connection.
  static ks::wstring DeadUrl() {
    ks::testing::LoopbackHttpServer gone;
    return ks::ToUtf16(gone.Url("/a.bin"));
  }

  ks::testing::ScratchFolder dir_;
  ks::testing::LoopbackHttpServer server_;
};

TEST_F(FetchlingDownload, TheWindowShowsTheSourceAndEachPercentageAndTheFileLands) {
  const struct {
    ks::wstring extra;
    ks::wstring prefix;
  } cases[] = {{u"", u"Downloading Component: "}, {u" Sample", u"Downloading Sample: "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.prefix));
    // Without this the second case could find the first one's file and pass on it.
    std::filesystem::remove(dir_.File("out.bin"));
    WindowWatcher watcher;
    EXPECT_EQ(Run(Url("/a.bin") + u" " + Dest() + c.extra), fetchling::kExitDownloaded);
    watcher.Stop();
    EXPECT_EQ(ks::testing::FileBytes(dir_.File("out.bin")), std::string(20000, 'a'));
    EXPECT_EQ(watcher.sourceLine, Url("/a.bin"));
    ASSERT_FALSE(watcher.samples.empty());
    bool between = false;
    for (const Sample& s : watcher.samples) {
      EXPECT_EQ(s.status, c.prefix + ks::ToUtf16(std::to_string(s.position)) + u" % complete");
      // One position strictly between the ends shows that the bar moved along rather than jumping
      // from 0 to 100.
      between = between || (s.position > 0 && s.position < 100);
    }
    EXPECT_TRUE(between);
    EXPECT_EQ(watcher.samples.back().position, 100);
  }
}

// With no total to divide by, PercentOf() answers 0 however many bytes have come, so only the
// final report moves the bar.
TEST_F(FetchlingDownload, WithoutATotalSizeThePercentageStaysZeroUntilTheEnd) {
  WindowWatcher watcher;
  EXPECT_EQ(Run(Url("/unsized.bin") + u" " + Dest()), fetchling::kExitDownloaded);
  watcher.Stop();
  EXPECT_EQ(ks::testing::FileBytes(dir_.File("out.bin")), std::string(20000, 'u'));
  ASSERT_GE(watcher.samples.size(), 2u);
  EXPECT_EQ(watcher.samples.front().position, 0);
  EXPECT_EQ(watcher.samples.back().position, 100);
  // Stops before the last sample, the 100; writing `i + 1` avoids subtracting from an unsigned
  // size.
  for (size_t i = 0; i + 1 < watcher.samples.size(); ++i) EXPECT_EQ(watcher.samples[i].position, 0);
}

// Cancel (the button or the close request) asks first; OK stops the
// download and nothing lands, Cancel lets it go on to the end.
TEST_F(FetchlingDownload, ACancelAskedAndAnsweredStopsOrGoesOn) {
  const struct {
    const char* name;
    UINT message;
    int answer;
    int exit;
    bool landed;
  } cases[] = {
      {"Cancel button, OK", WM_COMMAND, IDOK, fetchling::kExitWindowFailed, false},
      {"close request, Cancel", WM_CLOSE, IDCANCEL, fetchling::kExitDownloaded, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_.File("out.bin"));
    ks::ui::ModalScript script;
    // The answer is set up beforehand because the box opens inside Run(), while this thread is
    // busy there.
    script.AnswerMessageBox(c.answer);
    // Waits for the first percentage above 0, so the cancel meets a download that is under way.
    WindowWatcher watcher([](const Sample& s) { return s.position > 0; },
                          [&](HWND dialog) {
                            // Posted rather than sent: a send would hold the watcher until the
                            // question had been answered. The button's command carries IDCANCEL as
                            // its id, the close request carries nothing.
                            PostMessageW(dialog, c.message, c.message == WM_COMMAND ? IDCANCEL : 0, 0);
                          });
    EXPECT_EQ(Run(Url("/slow.bin") + u" " + Dest()), c.exit);
    watcher.Stop();
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, fetchling::kQuitQuestion);
    EXPECT_EQ(script.MessageBoxes()[0].caption, fetchling::kQuitTitle);
    // The mask leaves only the button set, so an icon or default-button flag would not matter.
    EXPECT_EQ(script.MessageBoxes()[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(Landed(), c.landed);
    if (c.landed) EXPECT_EQ(ks::testing::FileBytes(dir_.File("out.bin")), std::string(100000, 's'));
    EXPECT_EQ(watcher.samples.back().position, c.landed ? 100 : watcher.samples.back().position);
  }
}

TEST_F(FetchlingDownload, FailuresAndRefusalsGiveTheirExitCodesAndBoxes) {
  const ks::wstring dead = DeadUrl();
  const ks::wstring tooLong = u"http://h/" + ks::wstring(251, u'a');
  const struct {
    const char* name;
    ks::wstring arguments;
    int exit;
    // `-s` alone still gets a box because its error is raised before the silent flag counts; with
    // one URL after it the flag holds and nothing is shown.
    const char16_t* box;  // the text shown, null for none
  } cases[] = {
      {"unreachable with the window", dead + u" " + Dest(), fetchling::kExitWindowFailed, nullptr},
      {"unreachable silently", u"-s " + dead + u" " + Dest(), fetchling::kExitSilentFailed, nullptr},
      {"an HTTP error silently", u"-s " + Url("/missing") + u" " + Dest(), fetchling::kExitSilentFailed, nullptr},
      {"-s alone", u"-s", fetchling::kExitUsage, fetchling::kShortUsage},
      {"one URL", Url("/a.bin"), fetchling::kExitUsage, fetchling::kShortUsage},
      {"-s and one URL", u"-s " + Url("/a.bin"), fetchling::kExitUsage, nullptr},
      {"260 characters", tooLong + u" " + Dest(), fetchling::kExitUsage, fetchling::kShortUsage},
      {"an empty source", u"\"\" " + Dest(), fetchling::kExitUsage, fetchling::kInvalidUrl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new script for each case, so the boxes counted below are this case's own.
    ks::ui::ModalScript script;
    EXPECT_EQ(Run(c.arguments), c.exit);
    EXPECT_FALSE(Landed());
    if (!c.box) {
      EXPECT_TRUE(script.MessageBoxes().empty());
      continue;
    }
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, c.box);
    EXPECT_EQ(script.MessageBoxes()[0].caption, fetchling::kErrorTitle);
  }
  // A good silent download in the same process, after the failures above, still lands.
  EXPECT_EQ(Run(u"-s " + Url("/a.bin") + u" " + Dest()), fetchling::kExitDownloaded);
  EXPECT_EQ(ks::testing::FileBytes(dir_.File("out.bin")), std::string(20000, 'a'));
}

// The products need more than 32 bits: 0xF0000000 * 100 is 402653184000, which over 0xFFFFFFFF
// gives 93.75, cut to 93. Wrapped to 32 bits the product would be 3221225472 and the answer 0. A
// total of 0 answers 0 instead of dividing.
TEST(FetchlingProgress, ThePercentageIsFormedIn64Bits) {
  EXPECT_EQ(fetchling::PercentOf(0, 0), 0u);
  EXPECT_EQ(fetchling::PercentOf(500, 0), 0u);
  EXPECT_EQ(fetchling::PercentOf(1, 3), 33u);
  EXPECT_EQ(fetchling::PercentOf(0xF0000000u, 0xFFFFFFFFu), 93u);
  EXPECT_EQ(fetchling::PercentOf(0xFFFFFFFFu, 0xFFFFFFFFu), 100u);
}

// The program as its callers start it, without a display: exit codes, and
// the HRESULT of a failed silent download on its standard error.
TEST_F(FetchlingDownload, TheProgramExitsWithTheCodeOfItsOutcome) {
  const std::string program = std::string(KESTRANE_BIN_DIR) + "/../Kernel/fetchling";
  const std::string dead = ks::ToUtf8(DeadUrl());
  // The exit codes are written as plain numbers, so renumbering the constants in fetchling_texts.h
  // fails here, as it would for callers of the program. The blank in "my out.bin" also takes the
  // path through the quoting in JoinArguments().
  const struct {
    std::vector<std::string> arguments;
    int exit;
    std::string errors;
  } cases[] = {
      {{server_.Url("/a.bin"), dir_.File("my out.bin"), "Sample"}, 0, ""},
      {{"-s", dead, dir_.File("x.bin")}, 3, "0x800C0004\n"},
      {{"-s", server_.Url("/a.bin")}, 1, ""},
      {{dead, dir_.File("x.bin")}, 2, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // An empty DISPLAY makes main() skip presenting altogether, so its "the window is not shown"
    // line cannot appear in the error output compared below.
    ks::testing::ChildProcess run(argv, {"DISPLAY="});
    EXPECT_EQ(run.Wait(), c.exit) << c.arguments[0] << "\n" << run.Errors();
    // The whole error output is compared: only the failed silent download writes its HRESULT,
    // while the usage error and the failure with the window leave it empty.
    EXPECT_EQ(run.Errors(), c.errors);
  }
  EXPECT_EQ(ks::testing::FileBytes(dir_.File("my out.bin")), std::string(20000, 'a'));
  EXPECT_FALSE(Landed("x.bin"));
}

}  // namespace
