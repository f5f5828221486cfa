// view3d-run --window on an Xvfb of each test's own, driven by xdotool as a
// person would: drags orbit and pan, the wheel zooms, a double click and
// Escape; the window's pixels against the off-screen frame; the cursor
// shown for the place and the drag; closing the window and SIGTERM end it
// with status 0 and its work folder gone; how a run ends (a signal, a
// closed output, a window destroyed from outside, a lost display) and the
// temporary folder it leaves: none.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;

namespace {

const std::string kBin = KESTRANE_BIN_DIR;

struct Camera {
  double eye[3] = {};
  double target[3] = {};
  double Distance() const {
    return std::sqrt(std::pow(eye[0] - target[0], 2) + std::pow(eye[1] - target[1], 2) +
                     std::pow(eye[2] - target[2], 2));
  }
};

bool Near(const double a[3], const double b[3], double tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  return true;
}

// One view3d-run, its output read line by line as it comes.
class Viewer {
 public:
  explicit Viewer(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<char*> argv;
    const std::string program = kBin + "/view3d-run";
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    reader_ = std::thread([this, fd = out[0]] {
      std::string line;
      char c;
      while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
          line += c;
          continue;
        }
        std::lock_guard hold(lock_);
        lines_.push_back(std::exchange(line, {}));
        arrived_.notify_all();
      }
      close(fd);
    });
  }
  ~Viewer() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
  }

  // The next line (after those already taken) that starts with `prefix`;
  // empty after a minute without one (a sanitizer build on a busy machine
  // starts slowly).
  std::string Next(const std::string& prefix) {
    std::unique_lock hold(lock_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      while (taken_ < lines_.size()) {
        const std::string& line = lines_[taken_++];
        if (line.rfind(prefix, 0) == 0) return line;
      }
      if (arrived_.wait_until(hold, until) == std::cv_status::timeout) return {};
    }
  }
  Camera NextCamera() {
    Camera c;
    const std::string line = Next("camera eye ");
    std::sscanf(line.c_str(), "camera eye %lf %lf %lf target %lf %lf %lf", &c.eye[0], &c.eye[1], &c.eye[2],
                &c.target[0], &c.target[1], &c.target[2]);
    return c;
  }
  std::string All() {
    std::lock_guard hold(lock_);
    std::string all;
    for (const std::string& l : lines_) all += l + "\n";
    return all;
  }
  // The exit status (-1 for a signal or none within 20 seconds).
  int Wait() {
    for (int i = 0; i < 2000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        diedOf_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  pid_t Pid() const { return pid_; }
  // The signal that ended it (after Wait), 0 for an exit.
  int DiedOf() const { return diedOf_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int diedOf_ = 0;
  std::thread reader_;
  std::mutex lock_;
  std::condition_variable arrived_;
  std::vector<std::string> lines_;
  size_t taken_ = 0;
};

// RGB rows of a PNG file; empty when it cannot be read.
std::vector<uint8_t> ReadPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return rgb;
}

class OrbisWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    setenv("LSAN_OPTIONS", (std::string("suppressions=") + KESTRANE_TEST_DATA_DIR + "/x11-leaks.supp").c_str(), 1);
    model_ = scratch_.File("window.qvm");
    ASSERT_EQ(std::system((kBin + "/qvm-dump --write " + model_ + " > /dev/null").c_str()), 0);
    // The viewers' temporary folders (their work folders within) where a
    // test can look.
    temp_ = scratch_.File("temp");
    std::filesystem::create_directory(temp_);
    const char* saved = std::getenv("TMPDIR");
    savedTemp_ = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TMPDIR", temp_.c_str(), 1);
  }
  void TearDown() override {
    if (temp_.empty()) return;
    if (savedTemp_) {
      setenv("TMPDIR", savedTemp_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // The control work folders (Kestrane/kswsN) and their lock files in the
  // viewers' temporary folders.
  std::vector<std::string> WorkFolders() const {
    std::vector<std::string> found;
    for (const auto& run : std::filesystem::directory_iterator(temp_)) {
      std::error_code missing;
      for (const auto& work : std::filesystem::directory_iterator(run.path() / "Kestrane", missing))
        if (work.path().filename().string().rfind("ksws", 0) == 0) found.push_back(work.path().string());
    }
    return found;
  }
  // Starts the viewer and reads its window line; the X window's id.
  std::string Open(Viewer& viewer) {
    const std::string line = viewer.Next("window 0x");
    EXPECT_FALSE(line.empty()) << viewer.All();
    char id[32] = {};
    int width = 0, height = 0;
    std::sscanf(line.c_str(), "window %31s %dx%d", id, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    return id;
  }
  void Xdotool(const std::string& commands) { ASSERT_EQ(x_.Run("xdotool " + commands), 0) << commands; }
  void SendClose(const std::string& id) {
    Display* display = XOpenDisplay(x_.Name().c_str());
    ASSERT_NE(display, nullptr);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = std::stoul(id, nullptr, 16);
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
    XCloseDisplay(display);
  }

  ks::testing::XvfbDisplay x_;
  ks::testing::ScratchFolder scratch_;
  std::string model_;
  std::string temp_;
  std::optional<std::string> savedTemp_;
};

// The name of the cursor the display shows (the presenter names each after
// its role), once it is `want` or after five seconds.
std::string ShownCursor(Display* display, const std::string& want) {
  std::string name;
  for (int i = 0; i < 50 && name != want; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    name = image && image->name ? image->name : "";
    if (image) XFree(image);
  }
  return name;
}

// A drag held still before its release, so that no spin follows.
std::string Drag(const std::string& id, int button, const std::string& modifier = "") {
  const std::string down = modifier.empty() ? "" : "keydown " + modifier + " ";
  const std::string up = modifier.empty() ? "" : " keyup " + modifier;
  const std::string b = std::to_string(button);
  return "mousemove --window " + id + " 320 240 " + down + "mousedown " + b + " mousemove --window " + id +
         " 350 250 sleep 0.1 mousemove --window " + id + " 380 260 sleep 0.6 mouseup " + b + up;
}

TEST_F(OrbisWindow, DragsOrbitAndPanTheWheelZooms) {
  // A double click fires its text instead of opening the document.
  Viewer viewer({"--window", "--size", "640x480", "--set", "Style=doubleclick:off", model_});
  const std::string id = Open(viewer);
  const Camera start = viewer.NextCamera();
  ASSERT_GT(start.Distance(), 0) << viewer.All();

  Xdotool(Drag(id, 1));
  EXPECT_FALSE(viewer.Next("MouseAction LEFT_MOUSE_BUTTON_UP").empty());
  const Camera orbited = viewer.NextCamera();
  EXPECT_FALSE(Near(orbited.eye, start.eye, 1e-3)) << viewer.All();
  EXPECT_TRUE(Near(orbited.target, start.target, 1e-3)) << viewer.All();
  EXPECT_NEAR(orbited.Distance(), start.Distance(), start.Distance() * 1e-3);

  Xdotool("click 4");
  EXPECT_FALSE(viewer.Next("MouseAction WHEEL_MOUSE_BUTTON").empty());
  const Camera zoomed = viewer.NextCamera();
  EXPECT_TRUE(Near(zoomed.target, orbited.target, 1e-3)) << viewer.All();
  EXPECT_GT(std::fabs(zoomed.Distance() - orbited.Distance()), orbited.Distance() * 1e-3) << viewer.All();

  Xdotool(Drag(id, 1, "shift"));
  const Camera panned = viewer.NextCamera();
  EXPECT_FALSE(Near(panned.target, zoomed.target, 1e-3)) << viewer.All();
  EXPECT_NEAR(panned.Distance(), zoomed.Distance(), zoomed.Distance() * 1e-3);

  Xdotool(Drag(id, 2));
  EXPECT_FALSE(viewer.Next("MouseAction MIDDLE_MOUSE_BUTTON_UP").empty());
  const Camera middle = viewer.NextCamera();
  EXPECT_FALSE(Near(middle.target, panned.target, 1e-3)) << viewer.All();

  Xdotool("mousemove --window " + id + " 100 100 click --repeat 2 --delay 80 1");
  EXPECT_FALSE(viewer.Next("MouseAction LEFT_MOUSE_BUTTON_DBLCLICK").empty()) << viewer.All();
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

TEST_F(OrbisWindow, EscapeStopsTheSpin) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  viewer.NextCamera();
  Display* display = XOpenDisplay(x_.Name().c_str());
  ASSERT_NE(display, nullptr);
  // A hash of the window's pixels, some time after the last look.
  const auto frame = [&](int afterMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    XImage* image = XGetImage(display, std::stoul(id, nullptr, 16), 0, 0, 640, 480, AllPlanes, ZPixmap);
    const size_t hash = image ? std::hash<std::string_view>()(std::string_view(
                                    image->data, static_cast<size_t>(image->bytes_per_line) * 480))
                              : 0;
    if (image) XDestroyImage(image);
    return hash;
  };
  // Released while moving: the view keeps turning. A busy machine may
  // merge the moves of a flick into one that starts no spin: flick again.
  bool turning = false;
  for (int flick = 0; flick < 3 && !turning; ++flick) {
    Xdotool("mousemove --window " + id + " 320 240 mousedown 1 mousemove --window " + id +
            " 340 240 sleep 0.05 mousemove --window " + id + " 360 240 mouseup 1");
    viewer.NextCamera();
    for (int i = 0; i < 6 && !turning; ++i) {
      const size_t before = frame(0);
      turning = frame(300) != before;
    }
  }
  EXPECT_TRUE(turning) << "no spin to stop\n" << viewer.All();
  Xdotool("key Escape");
  // The frames on their way when the key came (and the still frame after
  // the motion) are drawn first: wait for a still picture, then it stays.
  // A sanitizer build on a busy machine may take most of a second a frame,
  // and the still frame after the motion comes late: still means the same
  // picture for three seconds, within twenty.
  size_t last = frame(0);
  int same = 0;
  for (int i = 0; i < 20 && same < 3; ++i) {
    const size_t now = frame(1000);
    same = now == last ? same + 1 : 0;
    last = now;
  }
  EXPECT_EQ(same, 3) << viewer.All();
  XCloseDisplay(display);
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

// How well the X window's pixels match an RGB picture: rasterisers may
// differ on edges, so most pixels close and the mean difference small.
bool Matches(Display* display, unsigned long window, const std::vector<uint8_t>& expected, int width, int height,
             std::string* why) {
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) return false;
  long close = 0;
  double total = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const uint8_t* want = &expected[(static_cast<size_t>(y) * width + x) * 3];
      const int d = std::abs(static_cast<int>((pixel >> 16) & 0xFF) - want[0]) +
                    std::abs(static_cast<int>((pixel >> 8) & 0xFF) - want[1]) +
                    std::abs(static_cast<int>(pixel & 0xFF) - want[2]);
      total += d;
      if (d <= 24) ++close;
    }
  XDestroyImage(image);
  const double pixels = static_cast<double>(width) * height;
  *why = "close " + std::to_string(close / pixels) + ", mean difference " + std::to_string(total / pixels);
  return close >= pixels * 0.97 && total / pixels < 4.0;
}

TEST_F(OrbisWindow, TheWindowShowsTheOffscreenFrameAtStartAndAfterAResize) {
  // The headless window's own pictures, painted as on the screen.
  const auto painted = [&](const char* size, int* width, int* height) {
    const std::string file = scratch_.File(std::string("painted-") + size + ".png");
    EXPECT_EQ(std::system((kBin + "/view3d-run --size " + size + " --paint " + file + " " + model_ + " > /dev/null").c_str()),
              0);
    return ReadPng(file, width, height);
  };
  int width = 0, height = 0;
  const std::vector<uint8_t> start = painted("640x480", &width, &height);
  ASSERT_EQ(width, 640);
  const std::vector<uint8_t> grown = painted("800x600", &width, &height);
  ASSERT_EQ(width, 800);

  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  Display* display = XOpenDisplay(x_.Name().c_str());
  ASSERT_NE(display, nullptr);
  const unsigned long window = std::stoul(id, nullptr, 16);
  // A frame is copied to X once X has mapped the window, which under load
  // can come after the program names it: the window shows it soon after.
  const auto shows = [&](const std::vector<uint8_t>& expected, int w, int h, std::string* why) {
    for (int i = 0; i < 100; ++i) {
      if (Matches(display, window, expected, w, h, why)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  };
  std::string why;
  EXPECT_TRUE(shows(start, 640, 480, &why)) << why;
  Xdotool("windowsize " + id + " 800 600");
  EXPECT_TRUE(shows(grown, 800, 600, &why)) << why;
  XCloseDisplay(display);
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

TEST_F(OrbisWindow, ARotateDragHoldsThePointer) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  Display* display = XOpenDisplay(x_.Name().c_str());
  ASSERT_NE(display, nullptr);
  const auto othersGrab = [&] {
    const int result = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return result;
  };
  Xdotool("mousemove --window " + id + " 320 240 mousedown 1 mousemove --window " + id + " 330 245 sleep 0.5");
  int grabbed = GrabSuccess;
  for (int i = 0; i < 50 && grabbed != AlreadyGrabbed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    grabbed = othersGrab();
  }
  EXPECT_EQ(grabbed, AlreadyGrabbed);
  Xdotool("mouseup 1");
  viewer.NextCamera();
  for (int i = 0; i < 50 && grabbed != GrabSuccess; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    grabbed = othersGrab();
  }
  EXPECT_EQ(grabbed, GrabSuccess);
  XCloseDisplay(display);
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

TEST_F(OrbisWindow, TheCursorFollowsThePlaceAndTheDrag) {
  // Two viewports side by side: the column bar stands in the middle.
  Viewer viewer({"--window", "--size", "640x480", "--call", "New2ViewsVertViewport", model_});
  const std::string id = Open(viewer);
  Display* display = XOpenDisplay(x_.Name().c_str());
  ASSERT_NE(display, nullptr);
  int event = 0, error = 0;
  ASSERT_TRUE(XFixesQueryExtension(display, &event, &error));
  Xdotool("mousemove --window " + id + " 480 240");
  EXPECT_EQ(ShownCursor(display, "left_ptr"), "left_ptr") << "the default 3D cursor at rest";
  Xdotool("mousedown 1 mousemove --window " + id + " 490 245 sleep 0.2 mousemove --window " + id + " 500 250");
  EXPECT_EQ(ShownCursor(display, "fleur"), "fleur") << "the drag cursor during a rotate";
  Xdotool("sleep 0.5 mouseup 1");
  viewer.NextCamera();
  EXPECT_EQ(ShownCursor(display, "left_ptr"), "left_ptr") << "the default 3D cursor after the drag";
  Xdotool("mousemove --window " + id + " 320 240");
  EXPECT_EQ(ShownCursor(display, "sb_h_double_arrow"), "sb_h_double_arrow") << "over the column bar";
  XCloseDisplay(display);
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

TEST_F(OrbisWindow, ClosingTheWindowRemovesTheWorkFolder) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  ASSERT_FALSE(WorkFolders().empty()) << "no work folder while the control is open";
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
  EXPECT_EQ(WorkFolders(), std::vector<std::string>{});
}

TEST_F(OrbisWindow, RestingOnAPartShowsItsNameInATooltip) {
  Viewer viewer({"--window", "--size", "640x480", "--set", "Style=parttooltips:on", model_});
  const std::string id = Open(viewer);
  // The pin stands in the middle of the start view.
  Xdotool("mousemove --window " + id + " 370 280 sleep 0.2 mousemove --window " + id + " 372 282");
  std::string tip;
  for (int i = 0; i < 50 && tip.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tip = x_.Output("xdotool search --onlyvisible --name '^Pin$'");
  }
  EXPECT_FALSE(tip.empty()) << viewer.All();
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

TEST_F(OrbisWindow, SigtermEndsItInOrder) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  Open(viewer);
  ASSERT_FALSE(WorkFolders().empty()) << "no work folder while the control is open";
  kill(viewer.Pid(), SIGTERM);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
  EXPECT_EQ(WorkFolders(), std::vector<std::string>{});
}

// The control's context menu on the screen.
class X11MenuWindow : public OrbisWindow {
 protected:
  struct Level {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The shown menu levels (override-redirect windows), waiting up to ten
  // seconds for `count` of them.
  std::vector<Level> Levels(size_t count) {
    Display* display = XOpenDisplay(x_.Name().c_str());
    std::vector<Level> levels;
    for (int i = 0; i < 1000 && display; ++i) {
      levels.clear();
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n);
      for (unsigned k = 0; k < n; ++k) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display, children[k], &a) && a.override_redirect && a.map_state == IsViewable)
          levels.push_back({a.x, a.y, a.width, a.height});
      }
      if (children) XFree(children);
      if (levels.size() == count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (display) XCloseDisplay(display);
    return levels;
  }
};

// The full menu holds 11 items of one height and 4 separators ahead of
// Help; "Zoom" comes after the title, a separator, "Rotate" and "Pan".
TEST_F(X11MenuWindow, ARightClickShowsTheFullMenuAndAClickOnZoomFiresZoomMode) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  Xdotool("mousemove --window " + id + " 320 240 click 3");
  const std::vector<Level> levels = Levels(1);
  ASSERT_EQ(levels.size(), 1u) << viewer.All();
  const Level& menu = levels[0];
  const int border = 2, separator = 7;
  const int item = (menu.height - 2 * border - 4 * separator) / 11;
  const int zoomY = menu.y + border + item + separator + 2 * item + item / 2;
  Xdotool("mousemove " + std::to_string(menu.x + menu.width / 2) + " " + std::to_string(zoomY) + " sleep 0.2 click 1");
  EXPECT_EQ(viewer.Next("MouseAction ZOOM"), "MouseAction ZOOM_MODE") << viewer.All();
  EXPECT_TRUE(Levels(0).empty());
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
}

TEST_F(X11MenuWindow, EscapeDismissesTheMenu) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  Xdotool("mousemove --window " + id + " 320 240 click 3");
  ASSERT_EQ(Levels(1).size(), 1u) << viewer.All();
  Xdotool("key Escape");
  EXPECT_TRUE(Levels(0).empty()) << viewer.All();
  SendClose(id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
  EXPECT_EQ(viewer.All().find("_MODE"), std::string::npos) << "nothing was chosen";
}

// ---- how a run ends ---------------------------------------------------------

// What lies below a temporary folder, one path a line.
std::string Leftovers(const std::string& folder) {
  std::string found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    found += std::filesystem::relative(e.path(), folder).string() + "\n";
  return found;
}

// A headless run in a temporary folder of the test's own.
class ViewerSignalsHeadless : public ::testing::Test {
 protected:
  ViewerSignalsHeadless() : temp_(scratch_.File("temp")) {
    std::filesystem::create_directory(temp_);
    tmpdir_.emplace("TMPDIR", temp_.c_str());
  }
  ks::testing::ScratchFolder scratch_;
  std::string temp_;
  std::optional<ks::testing::EnvironmentGuard> tmpdir_;
};

// A loopback server that takes a connection and never answers: a viewer
// loading from it waits, its control started and its folders made.
class StalledServer {
 public:
  StalledServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~StalledServer() {
    if (fd_ >= 0) close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/model.qvm"; }
  bool Ready() const { return port_ != 0; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// SIGINT, SIGTERM or SIGHUP in the middle of a load: the run ends by the
// signal and takes its temporary folder with it.
TEST_F(ViewerSignalsHeadless, AnInterruptedRunRemovesItsTemporaryFolder) {
  StalledServer server;
  ASSERT_TRUE(server.Ready());
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    Viewer viewer({server.Url()});
    ASSERT_FALSE(viewer.Next("ControlInitialized").empty()) << viewer.All();
    ASSERT_NE(Leftovers(temp_), "") << "the run has made its folder";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the load
    kill(viewer.Pid(), signal);
    EXPECT_EQ(viewer.Wait(), -1) << viewer.All();
    EXPECT_EQ(viewer.DiedOf(), signal);
    EXPECT_EQ(Leftovers(temp_), "") << "signal " << signal;
  }
}

// A reader that went away: the writes fail instead of a SIGPIPE ending
// the run, which ends with status 4 and its folder gone.
TEST_F(ViewerSignalsHeadless, AClosedOutputIsAFailedWrite) {
  const std::string model = scratch_.File("sample.qvm");
  ASSERT_EQ(std::system((kBin + "/qvm-dump --write " + model + " > /dev/null").c_str()), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);
  const std::string program = kBin + "/view3d-run";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(model.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_FALSE(WIFSIGNALED(status)) << "died of signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << status;
  EXPECT_EQ(Leftovers(temp_), "");
}

// The window ends as a close does when another client destroys it, and a
// lost display ends the run with its folder gone.
class ViewerSignalsWindow : public OrbisWindow {};

TEST_F(ViewerSignalsWindow, AWindowDestroyedFromOutsideEndsTheRun) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  const std::string id = Open(viewer);
  Xdotool("windowclose " + id);
  EXPECT_EQ(viewer.Wait(), 0) << viewer.All();
  EXPECT_EQ(Leftovers(temp_), "");
}

TEST_F(ViewerSignalsWindow, ALostDisplayEndsTheRunWithoutItsFolder) {
  Viewer viewer({"--window", "--size", "640x480", model_});
  Open(viewer);
  ASSERT_NE(Leftovers(temp_), "");
  kill(x_.Pid(), SIGTERM);  // reaped when the fixture stops it
  EXPECT_EQ(viewer.Wait(), 1) << viewer.All();
  EXPECT_EQ(Leftovers(temp_), "");
}

TEST(OrbisWindowWithoutDisplay, SaysSoAndExits1) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  Viewer viewer({"--window", "nothing.qvm"});
  EXPECT_EQ(viewer.Next("view3d-run: "), "view3d-run: --window needs an X display (DISPLAY is not set)");
  EXPECT_EQ(viewer.Wait(), 1);
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
