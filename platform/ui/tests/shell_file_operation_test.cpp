// The shell's folder browser answered by the modal script, and the shell's file operation on real files: moves, copies and renames that
// never replace without a Yes, deletions into the freedesktop Trash with
// their records, the questions it asks and the codes of a refusal.
#include "platform/ui/shell_file_operation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/shell_properties.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder and points XDG_DATA_HOME at "data" inside it, so recycled
// files land there and not in the Trash of whoever runs the tests. The script holds the answers to
// message boxes and keeps a list of the boxes shown, which lets a test prove both that a question
// was asked and that none was.
class ShellFileOperation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv need not survive the
    // setenv below.
    if (const char* data = std::getenv("XDG_DATA_HOME")) saved_ = data;
    fs::create_directories(dir.File("data"));
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
  }
  void TearDown() override {
    // An unset and an empty variable both leave saved_ empty, and both end up unset here.
    if (!saved_.empty()) setenv("XDG_DATA_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  static void Write(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  // A missing file reads as empty text, so comparing with non-empty text also proves that the file
  // exists.
  static std::string Read(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
      std::fclose(f);
    }
    return text;
  }
  // The operation on one source (and target); its result.
  int Run(UINT function, const std::string& from, const std::string& to, FILEOP_FLAGS flags, BOOL* aborted = nullptr) {
    // The operation takes lists of paths, each path ended by a null and the list by one more. The
    // null appended here and the one c_str() supplies make a list of one path.
    const std::u16string source = ks::ToUtf16(from) + u'\0', target = ks::ToUtf16(to) + u'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = function;
    op.pFrom = source.c_str();
    // An empty target becomes a null pTo. Deletions pass it that way, and so does the copy that
    // has to be refused for want of a target.
    op.pTo = to.empty() ? nullptr : target.c_str();
    op.fFlags = flags;
    const int result = SHFileOperationW(&op);
    if (aborted) *aborted = op.fAnyOperationsAborted;
    return result;
  }
  ks::testing::ScratchFolder dir;
  ks::ui::ModalScript script;

 private:
  std::string saved_;
};

TEST_F(ShellFileOperation, MovesCopiesAndRenamesAskingBeforeAnExistingTargetIsReplaced) {
  fs::create_directories(dir.File("to"));
  Write(dir.File("a.3d"), "new");
  Write(dir.File("to/a.3d"), "old");
  BOOL aborted = FALSE;
  // The answer is queued before the call because the box is modal: SHFileOperationW does not
  // return until it is answered.
  script.AnswerMessageBox(IDNO);
  // A No gives a result other than 0, sets the aborted flag and leaves the old target as it was.
  EXPECT_EQ(Run(FO_COPY, dir.File("a.3d"), dir.File("to"), 0, &aborted), 1223);
  EXPECT_TRUE(aborted);
  EXPECT_EQ(Read(dir.File("to/a.3d")), "old");
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  // Masking with MB_YESNO leaves out the other bits of the type, so an icon or default button
  // would not matter.
  EXPECT_EQ(script.MessageBoxes()[0].type & MB_YESNO, static_cast<UINT>(MB_YESNO));

  script.AnswerMessageBox(IDYES);
  EXPECT_EQ(Run(FO_COPY, dir.File("a.3d"), dir.File("to"), 0, &aborted), 0);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(Read(dir.File("to/a.3d")), "new");
  EXPECT_EQ(Read(dir.File("a.3d")), "new");

  Write(dir.File("b.3d"), "b");
  // Nothing named b.3d is in the target folder, so no answer is queued and none is used up.
  EXPECT_EQ(Run(FO_MOVE, dir.File("b.3d"), dir.File("to"), 0), 0);
  EXPECT_EQ(Read(dir.File("to/b.3d")), "b");
  EXPECT_FALSE(fs::exists(dir.File("b.3d")));
  // The copy above left to/a.3d in place, so this move does meet an existing target; only the flag
  // keeps the question away.
  EXPECT_EQ(Run(FO_MOVE, dir.File("a.3d"), dir.File("to"), FOF_NOCONFIRMATION), 0) << "the Yes taken as given";
  // A rename names the new path in full, where the copies and moves above name the folder to put
  // the item in.
  EXPECT_EQ(Run(FO_RENAME, dir.File("to/a.3d"), dir.File("to/c.3d"), 0), 0);
  EXPECT_EQ(Read(dir.File("to/c.3d")), "new");
  // The two boxes are the No and the Yes above; the moves and the rename added none.
  EXPECT_EQ(script.MessageBoxes().size(), 2u);
}

TEST_F(ShellFileOperation, RefusesWhatItCannotDo) {
  Write(dir.File("a.3d"), "a");
  EXPECT_EQ(Run(FO_MOVE, dir.File("none.3d"), dir.File(""), 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Run(FO_MOVE, dir.File("a.3d"), dir.File("no-such-folder"), 0), ERROR_PATH_NOT_FOUND);
  // The empty target reaches the operation as a null pTo.
  EXPECT_EQ(Run(FO_COPY, dir.File("a.3d"), "", 0), ERROR_INVALID_PARAMETER);
  // The function code 9 is outside the range of move, copy, delete and rename, which are 1 to 4.
  EXPECT_EQ(Run(9, dir.File("a.3d"), dir.File(""), 0), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SHFileOperationW(nullptr), ERROR_INVALID_PARAMETER);
  // The inner folder makes the outer one non-empty, which is what FOF_NORECURSION has to refuse.
  fs::create_directories(dir.File("folder/inner"));
  EXPECT_EQ(Run(FO_DELETE, dir.File("folder"), "", FOF_NORECURSION | FOF_NOCONFIRMATION), ERROR_DIR_NOT_EMPTY);
  EXPECT_TRUE(fs::exists(dir.File("folder/inner")));
  // The refused move, copy and unknown function all named this file, and it is still whole.
  EXPECT_EQ(Read(dir.File("a.3d")), "a");
}

TEST_F(ShellFileOperation, DeletesIntoTheTrashWithARecordAndAsksFirstUnlessToldNotTo) {
  Write(dir.File("a.3d"), "one");
  // One answer serves the first deletion only; the later ones pass FOF_NOCONFIRMATION and need
  // none.
  script.AnswerMessageBox(IDNO);
  EXPECT_EQ(Run(FO_DELETE, dir.File("a.3d"), "", FOF_ALLOWUNDO), 1223);
  EXPECT_EQ(Read(dir.File("a.3d")), "one");
  EXPECT_EQ(Run(FO_DELETE, dir.File("a.3d"), "", FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
  EXPECT_FALSE(fs::exists(dir.File("a.3d")));
  EXPECT_EQ(Read(dir.File("data/Trash/files/a.3d")), "one");
  const std::string record = Read(dir.File("data/Trash/info/a.3d.trashinfo"));
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the record begins with this header and key.
  EXPECT_EQ(record.rfind("[Trash Info]\nPath=", 0), 0u) << record;
  EXPECT_NE(record.find("\nDeletionDate="), std::string::npos);
  // A second item of the same name takes the next free name.
  Write(dir.File("a.3d"), "two");
  EXPECT_EQ(Run(FO_DELETE, dir.File("a.3d"), "", FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
  // The number goes after the whole name, extension included: a.3d becomes a.3d.2, and the first
  // item keeps its name and text.
  EXPECT_EQ(Read(dir.File("data/Trash/files/a.3d.2")), "two");
  EXPECT_EQ(Read(dir.File("data/Trash/files/a.3d")), "one");
  // Without FOF_ALLOWUNDO the file is gone for good.
  Write(dir.File("b.3d"), "b");
  EXPECT_EQ(Run(FO_DELETE, dir.File("b.3d"), "", FOF_NOCONFIRMATION), 0);
  EXPECT_FALSE(fs::exists(dir.File("b.3d")));
  EXPECT_FALSE(fs::exists(dir.File("data/Trash/files/b.3d")));
}

TEST_F(ShellFileOperation, PropertiesShowTheItemsFactsAndOtherVerbsOrMissingItemsFail) {
  Write(dir.File("part.3d"), "12345");
  // The mode is set outright, so the umask of the process cannot change the rw-r----- expected
  // below: 6 is rw-, 4 is r-- and 0 is ---.
  chmod(dir.File("part.3d").c_str(), 0640);
  // The structure keeps bare pointers, so the converted paths live in locals that outlast each
  // call.
  const std::u16string path = ks::ToUtf16(dir.File("part.3d")), missing = ks::ToUtf16(dir.File("none"));
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI | SEE_MASK_UNICODE;
  info.lpVerb = u"properties";
  info.lpFile = path.c_str();
  ASSERT_TRUE(ShellExecuteExW(&info));
  // By the Windows convention a value above 32 in hInstApp means success and a smaller one is an
  // error code, as with the missing file below.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), 33);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  const std::string text = ks::ToUtf8(script.MessageBoxes()[0].text);
  for (const char* fact : {"Name: part.3d", "Kind: File", "Size: 5 bytes", "Permissions: rw-r-----", "Owner: "})
    EXPECT_NE(text.find(fact), std::string::npos) << fact << " in " << text;
  info.lpFile = missing.c_str();
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), ERROR_FILE_NOT_FOUND);
  info.lpFile = path.c_str();
  // The file exists this time, so the failure comes from the verb alone.
  info.lpVerb = u"open";
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_EQ(script.MessageBoxes().size(), 1u) << "no box for a failure";
}

TEST_F(ShellFileOperation, AnItemOnAnotherFileSystemGoesToThatFileSystemsTrash) {
  // /dev/shm is a file system of its own where it is mounted apart.
  struct stat shm {}, home {};
  // Differing device numbers show that the two folders are on separate file systems. Without that
  // the item would go to the home Trash and the test would prove nothing.
  if (stat("/dev/shm", &shm) != 0 || stat(dir.File("data").c_str(), &home) != 0 || shm.st_dev == home.st_dev ||
      access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no writable file system apart from the scratch folder's";
  // The process id keeps runs at the same time apart and makes the record easy to find again.
  const std::string folder = "/dev/shm/ks-shell-test-" + std::to_string(getpid());
  fs::create_directories(folder);
  Write(folder + "/a.3d", "far");
  EXPECT_EQ(Run(FO_DELETE, folder + "/a.3d", "", FOF_ALLOWUNDO | FOF_NOCONFIRMATION), 0);
  const std::string trash = "/dev/shm/.Trash-" + std::to_string(getuid());
  std::string entry;
  // This Trash is shared with whatever else the user deleted there, and a.3d may already be taken
  // in it. The record is therefore found by its path, and its file name without .trashinfo gives
  // the name of the stored item.
  for (const auto& info : fs::directory_iterator(trash + "/info"))
    if (Read(info.path().string()).find("Path=ks-shell-test-" + std::to_string(getpid()) + "/a.3d") !=
        std::string::npos)
      entry = info.path().stem().string();
  ASSERT_FALSE(entry.empty()) << "a record with the path below the top directory";
  EXPECT_EQ(Read(trash + "/files/" + entry), "far");
  EXPECT_FALSE(fs::exists(folder + "/a.3d"));
  // Only this test's item and record are removed, because the rest of that Trash is not the test's
  // own.
  fs::remove(trash + "/files/" + entry);
  fs::remove(trash + "/info/" + entry + ".trashinfo");
  fs::remove_all(folder);
}

class FolderBrowser : public ::testing::Test {
 protected:
  // The browser with the title and flags; the path typed (null: Cancel).
  std::u16string Browse(const char* typed, UINT flags, std::u16string* name = nullptr) {
    if (typed) {
      // The path is put into the edit box once the dialog is up, and the click on OK comes after
      // it in the script's order.
      script.Inspect([typed](HWND d) { SetDlgItemTextW(d, kFolderBrowserPathBox, ks::ToUtf16(typed).c_str()); });
      script.Click(IDOK);
    } else {
      script.Click(IDCANCEL);
    }
    WCHAR display[260] = {};
    BROWSEINFOW info{};
    info.lpszTitle = u"Choose a folder";
    info.pszDisplayName = display;
    info.ulFlags = flags;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    // The marker sets a cancelled dialog apart from a chosen path, even an empty one.
    if (!chosen) return u"(none)";
    WCHAR path[260] = {};
    EXPECT_TRUE(SHGetPathFromIDListW(chosen, path));
    CoTaskMemFreeLike(chosen);
    // The name is handed over only when a folder was chosen; after Cancel the caller's string is
    // left alone.
    if (name) *name = display;
    return path;
  }
  static void CoTaskMemFreeLike(void* p) { std::free(p); }
  ks::testing::ScratchFolder dir;
  ks::ui::ModalScript script;
};

TEST_F(FolderBrowser, GivesTheTypedFolderAndItsNameAndNoneOnCancel) {
  fs::create_directories(dir.File("Designs"));
  std::u16string name;
  // The trailing slash is typed on purpose: the path must come back without it and the name must
  // still be the last folder, not an empty string.
  EXPECT_EQ(Browse(dir.File("Designs/").c_str(), BIF_EDITBOX | BIF_VALIDATE, &name), ks::ToUtf16(dir.File("Designs")));
  EXPECT_EQ(name, u"Designs");
  EXPECT_EQ(Browse(nullptr, 0x374), u"(none)");
  EXPECT_TRUE(script.MessageBoxes().empty());
}

TEST_F(FolderBrowser, ValidateRefusesAPathThatIsNoFolderAndKeepsTheDialog) {
  // The refusal's message box takes the next answer, then the dialog
  // stays for Cancel.
  script.Inspect([&](HWND d) { SetDlgItemTextW(d, kFolderBrowserPathBox, ks::ToUtf16(dir.File("none")).c_str()); })
      .Click(IDOK)
      .AnswerMessageBox(IDOK)
      .Click(IDCANCEL);
  BROWSEINFOW info{};
  info.ulFlags = BIF_VALIDATE;
  // The null result belongs to the final Cancel. OK on the bad path only brought up the refusal.
  EXPECT_EQ(SHBrowseForFolderW(&info), nullptr);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_NE(script.MessageBoxes()[0].text.find(u"is not a folder"), std::u16string::npos);
  // Without BIF_VALIDATE the path is taken as typed.
  EXPECT_EQ(Browse(dir.File("none").c_str(), 0), ks::ToUtf16(dir.File("none")));
  EXPECT_EQ(SHGetPathFromIDListW(nullptr, nullptr), FALSE);
}

}  // namespace
