#include "platform/base/open_failure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "testing/scratch_folder.h"

namespace ks {
namespace {

// Each row makes a path that does not open for one reason, opens it as the
// readers do and checks the cause given for the last error.
TEST(OpenFailureCause, NamesWhyTheFileDidNotOpen) {
  testing::ScratchFolder folder;
  struct Case {
    const char* label;
    std::function<std::string()> make;  // the local (byte) path
    std::function<std::string(const std::string&)> cause;
  };
  auto fixed = [](const char* text) { return [text](const std::string&) { return std::string(text); }; };
  const Case cases[] = {
      {"missing", [&] { return folder.File("absent.qvm"); }, fixed("the file does not exist")},
      {"missing folder", [&] { return folder.File("none/a.qvm"); }, fixed("a folder on its path does not exist")},
      {"folder",
       [&] {
         std::filesystem::create_directory(folder.File("sub.qvm"));
         return folder.File("sub.qvm");
       },
       fixed("it is a folder, not a file")},
      {"permission denied",
       // root opens a file of mode 000, so the row cannot fail as root.
       ::geteuid() == 0 ? std::function<std::string()>() : [&] {
         std::ofstream(folder.File("locked.qvm")) << "x";
         ::chmod(folder.File("locked.qvm").c_str(), 0);
         return folder.File("locked.qvm");
       },
       fixed("permission denied")},
      {"over the length limit", [&] { return folder.File(std::string(300, 'a')); },
       [](const std::string& path) {
         return "the path is " + std::to_string(path.size()) + " characters long, over the limit of 259";
       }},
      {"not UTF-8",
       [&] {
         std::ofstream(folder.File("bad\xFF.qvm")) << "x";  // the file exists under its byte name
         return folder.File("bad\xFF.qvm");
       },
       fixed("the name is not valid UTF-8")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.make == nullptr) continue;
    const std::string local = c.make();
    const wstring path = ToUtf16(local);
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ToUtf8(OpenFailureCause(path, GetLastError())), c.cause(local));
  }
}

}  // namespace
}  // namespace ks
