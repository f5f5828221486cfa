/*
 * Pins down how a raw zip entry name becomes folders and a file, which names are refused, and how
 * bytes that are not UTF-8 are converted. The functions are called directly on literal names, with
 * no archive involved.
 */
#include "viewer3d/package/src/entry_name.h"

#include <gtest/gtest.h>

namespace orbis3d {
namespace {

TEST(PackageEntryName, SplitsBothSeparatorsBelowTheTop) {
  struct Case {
    std::string raw;
    std::vector<std::string> folders;
    std::string file;
  };
  const Case cases[] = {
      {"a.xml", {}, "a.xml"},
      {"\\P_PMI\\a.xml", {"P_PMI"}, "a.xml"},
      {"/x", {}, "x"},            // a leading separator means the top
      {"\\\\a/b\\c", {"a", "b"}, "c"},
      {"P_PMI\\", {"P_PMI"}, ""},  // a folder entry
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    EntryPath path;
    std::string reason;
    ASSERT_TRUE(ParseEntryName(c.raw, path, reason)) << c.raw << ": " << reason;
    EXPECT_EQ(path.folders, c.folders) << c.raw;
    EXPECT_EQ(path.file, c.file) << c.raw;
  }
}

TEST(PackageEntryName, RefusesWhatWouldLeaveTheTarget) {
  // Any ".." part is refused, even in "a/../x", which would still end inside the target. The
  // explicit length 3 keeps the NUL in the name; without it the string would be just "a".
  const std::string names[] = {"..\\x", "a\\..\\..\\x", "a/../x", "..", "C:\\x", "C:x", "a\\b:stream",
                               std::string("a\0b", 3), "a\\\\b", "./x"};
  for (const std::string& raw : names) {
    EntryPath path;
    std::string reason;
    EXPECT_FALSE(ParseEntryName(raw, path, reason)) << raw;
    EXPECT_FALSE(reason.empty()) << raw;
  }
}

TEST(PackageEntryName, NamesThatAreNotUtf8ReadAsWindows1252) {
  // The literal is split before "e" because that letter would be read as a further hex digit of
  // \x9F.
  EXPECT_TRUE(IsValidUtf8("Gr\xC3\xBC\xC3\x9F" "e.txt"));
  EXPECT_FALSE(IsValidUtf8("\xE9t\xE9.txt"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(IsValidUtf8("abc\xE2\x82"));       // cut short
  // Byte 0x80 tells Windows-1252 from Latin-1: it is the euro sign in the first and a control code
  // in the second.
  EXPECT_EQ(EntryNameAsUtf8("\xE9t\xE9\x80.txt"), "\xC3\xA9t\xC3\xA9\xE2\x82\xAC.txt");  // é, €
  EntryPath path;
  std::string reason;
  ASSERT_TRUE(ParseEntryName("\\d\xE9j\xE0\\f.txt", path, reason));
  EXPECT_EQ(path.folders, std::vector<std::string>{"d\xC3\xA9j\xC3\xA0"});
}

}  // namespace
}  // namespace orbis3d
