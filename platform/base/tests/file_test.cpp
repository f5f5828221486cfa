/*
 * Runs the Windows-style file calls against real files in a scratch folder and checks results,
 * last-error values and what is left on disk. Most tests prepare files with the fixture's helpers,
 * make the call under test, then read the file back by another route. The rest covers the
 * whole-file writers, path resolution, temporary names and the two ways a run folder is removed.
 * Last-error checks must directly follow the call they concern, since later calls may overwrite
 * the value.
 */
#include "platform/base/file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/signal_safe_removal.h"
#include "platform/base/tempfile.h"
#include "testing/scratch_folder.h"
#include "platform/base/wholefile.h"
#include "platform/base/wintime.h"

namespace ks {
namespace {

// GoogleTest builds a new fixture for each test, so each has its own folder_ object and files made
// by one test aren't counted on by another.
class FileTest : public ::testing::Test {
 protected:
  wstring Path(const std::string& name) const { return folder_.Wide(name); }
  // Suite form of the path: backslashes, as the suite writes them.
  wstring Suite(const std::string& name) const {
    wstring p = Path(name);
    for (auto& c : p)
      if (c == u'/') c = u'\\';
    return p;
  }
  // A failed ASSERT leaves just this helper, not the calling test, which then goes on with the
  // file absent or old.
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomically(folder_.path() + "/" + name, bytes));
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failure
  // the caller still gets a string to compare.
  std::string Read(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(folder_.path() + "/" + name, bytes)) << GetLastError();
    return bytes;
  }
  ks::testing::ScratchFolder folder_;
};

TEST_F(FileTest, CreateWriteReadSeekAndSize) {
  const wstring name = Suite("data.bin");
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);

  // Starts at a value the call must overwrite with 0.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);
  // Five back from the end of 11 bytes is offset 6, where "world" begins.
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));  // end of file is success with 0 bytes
  EXPECT_EQ(done, 0u);

  // The position is 11 after the reads, so 100 back would lie before the start of the file.
  EXPECT_EQ(SetFilePointer(file, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  LARGE_INTEGER to{}, at{};
  to.QuadPart = 5;
  ASSERT_TRUE(SetFilePointerEx(file, to, &at, FILE_BEGIN));
  EXPECT_EQ(at.QuadPart, 5);
  // Cuts the file at the current position, 5, which leaves "hello".
  ASSERT_TRUE(SetEndOfFile(file));
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 5);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Read("data.bin"), "hello");

  // A closed handle is refused, not reused.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReadFile(file, buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileTest, DispositionsAndTheirErrors) {
  Write("old.txt", "old contents");
  const wstring existing = Path("old.txt"), fresh = Path("new.txt"), nowhere = Path("none/new.txt");
  struct Case {
    const wstring* name;
    DWORD disposition;
    bool opens;
    DWORD error;  // last error after the call
  };
  // The rows run in order and depend on each other: the first CREATE_ALWAYS makes new.txt, so the
  // second finds it and reports ERROR_ALREADY_EXISTS though it succeeds.
  const Case cases[] = {
      {&existing, CREATE_NEW, false, ERROR_FILE_EXISTS},
      {&existing, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS},
      {&existing, OPEN_EXISTING, true, ERROR_SUCCESS},
      {&fresh, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
      {&fresh, CREATE_ALWAYS, true, ERROR_SUCCESS},
      {&fresh, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS},
      {&nowhere, CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND},
      {&existing, 99, false, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << ToUtf8(*c.name) << " disposition " << c.disposition);
    // A marker that no row expects, so ERROR_SUCCESS must have been set by the call itself.
    SetLastError(12345);
    HANDLE file = CreateFileW(c.name->c_str(), GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  EXPECT_EQ(Read("old.txt"), "old contents");  // none of the opens above truncated it

  // An empty name gives the scratch folder itself, and a folder can't be opened as a file.
  HANDLE folder = CreateFileW(Path("").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(folder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  // The last part alone already has MAX_PATH letters, before the folder is counted.
  const wstring tooLong = Path(std::string(MAX_PATH, 'x'));
  EXPECT_EQ(CreateFileW(tooLong.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(FileTest, WrongAccessIsDenied) {
  Write("a.txt", "abc");
  HANDLE file = CreateFileW(Path("a.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Starts at 1 to show that a refused write resets the count to 0.
  DWORD done = 1;
  EXPECT_FALSE(WriteFile(file, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(done, 0u);
  CloseHandle(file);
  EXPECT_EQ(Read("a.txt"), "abc");
}

TEST_F(FileTest, DeleteOnCloseRemovesTheFile) {
  HANDLE file = CreateFileW(Path("t.tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The file keeps its name while the handle is open; closing it is what removes it.
  EXPECT_NE(GetFileAttributesW(Path("t.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  CloseHandle(file);
  EXPECT_EQ(GetFileAttributesW(Path("t.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileTest, AttributesAndTimes) {
  Write("f.txt", "12345");
  ASSERT_TRUE(CreateDirectoryW(Suite("sub").c_str(), nullptr));
  EXPECT_EQ(GetFileAttributesW(Path("f.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(Path("sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  Write(".hidden", "");
  EXPECT_EQ(GetFileAttributesW(Path(".hidden").c_str()), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_EQ(::chmod((folder_.path() + "/f.txt").c_str(), 0444), 0);
  EXPECT_EQ(GetFileAttributesW(Path("f.txt").c_str()), FILE_ATTRIBUTE_READONLY);

  EXPECT_EQ(GetFileAttributesW(Path("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  // A missing last part and a missing folder on the way give different errors, here and in the
  // delete and create calls.
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(Path("missing/x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // A last-write time set on the handle reads back through every path.
  SYSTEMTIME when{2021, 3, 0, 14, 15, 9, 26, 535};
  FILETIME stamp{};
  ASSERT_TRUE(SystemTimeToFileTime(&when, &stamp));
  // Undoes the read-only mode set above, which would otherwise stand in the way of opening the
  // file for writing.
  ASSERT_EQ(::chmod((folder_.path() + "/f.txt").c_str(), 0644), 0);
  HANDLE file = CreateFileW(Path("f.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The null arguments are the creation and access times, which are not being set.
  ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &stamp));
  FILETIME written{};
  ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
  EXPECT_EQ(CompareFileTime(&written, &stamp), 0);
  CloseHandle(file);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(Path("f.txt").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &stamp), 0);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
}

TEST_F(FileTest, DeleteMoveAndCopy) {
  Write("a.txt", "AAA");
  Write("b.txt", "BBB");
  ASSERT_TRUE(CreateDirectoryW(Path("sub").c_str(), nullptr));

  // Without the replace flag an existing target makes the move fail and keeps its contents.
  EXPECT_FALSE(MoveFileW(Path("a.txt").c_str(), Path("b.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Read("b.txt"), "BBB");
  ASSERT_TRUE(MoveFileExW(Path("a.txt").c_str(), Path("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("b.txt"), "AAA");
  ASSERT_TRUE(MoveFileW(Suite("b.txt").c_str(), Suite("sub\\c.txt").c_str()));
  EXPECT_EQ(Read("sub/c.txt"), "AAA");
  EXPECT_FALSE(MoveFileW(Path("gone.txt").c_str(), Path("x.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  Write("d.txt", "DDD");
  // The last argument TRUE means fail if the target exists; FALSE below allows overwriting.
  EXPECT_FALSE(CopyFileW(Path("d.txt").c_str(), Path("sub/c.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  ASSERT_TRUE(CopyFileW(Path("d.txt").c_str(), Path("sub/c.txt").c_str(), FALSE));
  EXPECT_EQ(Read("sub/c.txt"), "DDD");
  // Copying a file onto itself must not truncate it.
  EXPECT_FALSE(CopyFileW(Path("d.txt").c_str(), Suite("sub/../d.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(Read("d.txt"), "DDD");

  EXPECT_FALSE(DeleteFileW(Path("sub").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(RemoveDirectoryW(Path("sub").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(RemoveDirectoryW(Path("d.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  EXPECT_TRUE(DeleteFileW(Path("sub/c.txt").c_str()));
  EXPECT_TRUE(RemoveDirectoryW(Path("sub").c_str()));
  // The folder is gone as well by now, so the path is reported missing and not the file.
  EXPECT_FALSE(DeleteFileW(Path("sub/c.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_TRUE(CreateDirectoryW(Path("sub").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(Path("sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(Path("x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// Both writers go through the same checks. The unary plus turns each lambda into a plain function
// pointer, giving the list one element type.
TEST_F(FileTest, WholeFileWritersReplaceAndLeaveNoTemporary) {
  // Synced or not, the file is renamed into place whole.
  for (auto* write : {+[](wstring_view p, std::string_view b, unsigned m) { return WriteFileAtomically(p, b, m); },
                      +[](wstring_view p, std::string_view b, unsigned m) { return WriteFileWhole(p, b, m); }}) {
    // Puts the old contents back on each pass, so the second writer also has a file to replace.
    Write("hive", "first");
    ASSERT_TRUE(write(Path("hive"), "second", 0600));
    EXPECT_EQ(Read("hive"), "second");
    struct stat st {};
    ASSERT_EQ(::stat((folder_.path() + "/hive").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // One entry, the target itself: a temporary left behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);

    EXPECT_FALSE(write(Path("none/hive"), "x", 0644));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  }
  std::string bytes = "kept";
  EXPECT_FALSE(ReadWholeFile(Path("missing"), bytes));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A failed read must leave the caller's string as it was.
  EXPECT_EQ(bytes, "kept");
}

// A file written piece by piece replaces the target once whole; a producer
// that gives up midway leaves the target as it was and no temporary.
TEST_F(FileTest, FileFedInPiecesReplacesOnlyWhenWhole) {
  Write("doc", "old");
  // The pieces include an empty one, which must not end the writing, and one of 100000 bytes. The
  // lambda returns false as soon as a write fails.
  ASSERT_TRUE(WriteFileAtomically(Path("doc"), [](const FileSink& write) {
    return write("a") && write("") && write(std::string(100000, 'b')) && write("c");
  }));
  EXPECT_EQ(Read("doc"), "a" + std::string(100000, 'b') + "c");
  // The write itself succeeds and the producer then returns false, so the data already taken must
  // be thrown away.
  EXPECT_FALSE(WriteFileAtomically(Path("doc"), [](const FileSink& write) { return write("partial") && false; }));
  EXPECT_EQ(Read("doc"), "a" + std::string(100000, 'b') + "c");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  EXPECT_FALSE(WriteFileAtomically(Path("none/doc"), [](const FileSink& write) { return write("x"); }));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileTest, FullPathNameResolvesDots) {
  WCHAR buffer[MAX_PATH];
  WCHAR* name = nullptr;
  // "." is dropped, ".." cancels "b" and the backslash becomes '/'. The last argument receives a
  // pointer into the buffer, at the file name.
  const DWORD length = GetFullPathNameW(u"/a/./b/../c\\d.txt", MAX_PATH, buffer, &name);
  EXPECT_EQ(wstring(buffer, length), u"/a/c/d.txt");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(WView(name), u"d.txt");
  EXPECT_EQ(GetFullPathNameW(u"/a/b", 3, buffer, nullptr), 5u);  // size needed with terminator

  // With no buffer the answer counts the terminator; the successful call below doesn't, hence
  // needed - 1.
  DWORD needed = GetCurrentDirectoryW(0, nullptr);
  ASSERT_GT(needed, 1u);
  std::u16string current(needed, u'\0');
  EXPECT_EQ(GetCurrentDirectoryW(needed, current.data()), needed - 1);
}

TEST_F(FileTest, TempFileNamesAreUniqueAndCreated) {
  WCHAR first[MAX_PATH], second[MAX_PATH];
  const UINT a = GetTempFileNameW(Path("").c_str(), u"kspnt_", 0, first);
  const UINT b = GetTempFileNameW(Path("").c_str(), u"kspnt_", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(WView(first), WView(second));
  const wstring name = PathName(WView(first));
  // Three letters of the prefix are used: "kspnt_" gives "ksp", and "Logo" below gives "Log".
  EXPECT_EQ(name.substr(0, 3), u"ksp");
  EXPECT_EQ(name.substr(name.size() - 4), u".TMP");
  EXPECT_NE(GetFileAttributesW(first), INVALID_FILE_ATTRIBUTES);

  // A number other than 0 is used as it is, in upper-case hex, and returned unchanged.
  EXPECT_EQ(GetTempFileNameW(Path("").c_str(), u"Logo", 0x1A2B, first), 0x1A2Bu);
  EXPECT_EQ(WView(first), Path("Log1A2B.TMP"));
  EXPECT_EQ(GetFileAttributesW(first), INVALID_FILE_ATTRIBUTES);  // a given number creates nothing

  EXPECT_EQ(GetTempFileNameW(Path("missing").c_str(), u"x", 0, first), 0u);
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);

  WCHAR temp[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, temp);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(temp[length - 1], u'/');
  struct stat st {};
  ASSERT_EQ(::stat(ToUtf8(WView(temp)).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Too small a buffer gives the size with the terminator, one more than the length returned
  // above.
  EXPECT_EQ(GetTempPathW(2, temp), length + 1);
}

// The run folder's clean-up at exit: empty folders go, deepest first, and
// with them the folders that only held them; a file keeps its folder and
// the folders above it, and a link is not followed.
TEST_F(FileTest, RemovingEmptyFoldersKeepsThoseHoldingFiles) {
  namespace fs = std::filesystem;
  const fs::path run = fs::path(folder_.path()) / "run";
  fs::create_directories(run / "Kestrane" / "ksws0");
  fs::create_directories(run / "kept" / "empty");
  Write("run/kept/file.txt", "x");
  fs::create_directories(folder_.path() + "/elsewhere/empty");
  fs::create_directory_symlink(fs::path(folder_.path()) / "elsewhere", run / "link");
  // Passed with a trailing '/', the form TempFolder returns; the second call below goes without
  // it, and both must work.
  RemoveEmptyFolders(run.string() + "/");
  EXPECT_FALSE(fs::exists(run / "Kestrane"));
  EXPECT_FALSE(fs::exists(run / "kept" / "empty"));
  EXPECT_TRUE(fs::exists(run / "kept" / "file.txt"));
  EXPECT_TRUE(fs::exists(run)) << "it holds a file below it";
  EXPECT_TRUE(fs::exists(fs::path(folder_.path()) / "elsewhere" / "empty")) << "the link was followed";
  // With the file and the link gone, nothing but empty folders is left, so this time the run
  // folder goes too.
  fs::remove(run / "kept" / "file.txt");
  fs::remove(run / "link");
  RemoveEmptyFolders(run.string());
  EXPECT_FALSE(fs::exists(run));
}

// A run's folder removed from a signal handler: everything below goes,
// folders full enough to need several listings among it, and a link goes
// without what it points to.
TEST_F(FileTest, RemovingATreeFromASignalTakesAllBelowAndNoLinkTarget) {
  namespace fs = std::filesystem;
  const fs::path run = fs::path(folder_.path()) / "run";
  fs::create_directories(run / "Kestrane" / "ksws1" / "P_PMI");
  // Enough long names that one directory read is unlikely to return them all, so removal has to
  // carry on over several reads.
  for (int i = 0; i < 300; ++i) Write("run/Kestrane/ksws1/entry-with-a-long-name-" + std::to_string(i) + ".qvm", "x");
  Write("run/Kestrane/ksws1/P_PMI/a.xml", "<a/>");
  fs::create_directories(folder_.path() + "/elsewhere");
  Write("elsewhere/kept.txt", "kept");
  fs::create_directory_symlink(fs::path(folder_.path()) / "elsewhere", run / "link");
  RemoveTreeFromSignal(run.c_str());
  // Both nested folders, the 300 files and the link itself must be gone for this to hold.
  EXPECT_FALSE(fs::exists(run));
  EXPECT_TRUE(fs::exists(fs::path(folder_.path()) / "elsewhere" / "kept.txt")) << "the link was followed";
  RemoveTreeFromSignal((folder_.path() + "/absent").c_str());  // nothing to do
}

}  // namespace
}  // namespace ks
