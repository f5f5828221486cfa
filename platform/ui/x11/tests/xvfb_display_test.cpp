// The tests' own X server (testing/xvfb_display.h) keeps none of its test's
// descriptors and does not outlive it: a server left running by a test that
// was killed at its time limit held a lock another program waited on.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testing/scratch_folder.h"
#include "testing/xvfb_display.h"

namespace {

// Whether a process is gone (or only waits to be reaped).
bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'Z';
}

}  // namespace

TEST(XvfbDisplayServer, HoldsNoDescriptorOfItsTest) {
  ks::testing::ScratchFolder dir;
  const std::string held = dir.File("held");
  std::ofstream(held) << "x";
  const int fd = open(held.c_str(), O_RDONLY);  // inherited across exec, as a lock's descriptor is
  ASSERT_GE(fd, 0);
  ks::testing::XvfbDisplay x({});
  if (!x.Running()) GTEST_SKIP() << x.Why();
  const std::string fds = "/proc/" + std::to_string(x.Pid()) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(fds)) {
    std::error_code error;
    EXPECT_NE(std::filesystem::read_symlink(entry.path(), error).string(), held) << entry.path();
  }
  close(fd);
}

// Run by the next test in a process of its own: starts the server, prints
// its process number and dies as a time limit kills a test.
TEST(XvfbDisplayServer, DISABLED_StartsAndIsKilled) {
  ks::testing::XvfbDisplay x({});
  if (!x.Running()) GTEST_SKIP() << x.Why();
  std::printf("server %d\n", static_cast<int>(x.Pid()));
  std::fflush(stdout);
  raise(SIGKILL);
}

TEST(XvfbDisplayServer, DiesWithItsTest) {
  if (!ks::testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                              " --gtest_also_run_disabled_tests"
                              " --gtest_filter=XvfbDisplayServer.DISABLED_StartsAndIsKilled 2>/dev/null";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  int server = 0;
  char line[256];
  while (std::fgets(line, sizeof line, child))
    if (std::sscanf(line, "server %d", &server) == 1) break;
  pclose(child);
  ASSERT_GT(server, 0) << "the child started no server";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ProcessGone(server) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ProcessGone(server)) << "the server of a killed test still runs";
  if (!ProcessGone(server)) kill(server, SIGKILL);
}
