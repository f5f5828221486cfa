// The Library's item model on real folders: the records' layout, listing
// and staleness, linked local folders and their files, the file list's
// sort, selection and opening, the folder tree, and the connected folders
// with their registry form.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "components/library/src/items/ks3_dr_item_info.h"
#include "components/library/src/items/ks3_dr_local_file.h"
#include "components/library/src/items/ks3_dr_local_link_folder.h"
#include "components/library/src/ks3_task_list.h"
#include "components/library/src/vel_control.h"
#include "components/library/tests/library_fixture.h"
#include "platform/ui/menu.h"
#include "testing/environment_guard.h"

namespace {

using ksdrep::KS3_DRFolder;
using ksdrep::KS3_DRLocalLinkFolder;
using Component = ksdrep::KS3_DesignRepositoryComponent;

class LibraryItemsTest : public library_test::LibraryTest {
 protected:
  void SetUp() override {
    // The base comes first: it makes the data folder and sets up the registry. The guard and the
    // test clock go on top, before a test calls Start.
    LibraryTest::SetUp();
    // The folders linked here live in the test's scratch folder, which lies
    // in the temporary folder the Library refuses: the system's moves away.
    std::filesystem::create_directories(scratch.File("tmp"));
    tmp_.emplace("TMPDIR", scratch.File("tmp").c_str());
    clockScope_.emplace(clock_);
  }
  void TearDown() override {
    // The base lets go of the host and the component and pumps their last messages while the test
    // clock is still installed; the clock is taken away after that.
    LibraryTest::TearDown();
    clockScope_.reset();
  }
  // A folder "data" with the files of the tests.
  std::string MakeData() {
    // Named "files" because the scratch folder's "data" is the home of the Trash; sharing it would
    // mix the Trash's own folders into the listing.
    const std::string data = scratch.File("files");
    std::filesystem::create_directories(data + "/sub");
    // The sizes 5000, 2000 and 1 differ, so a sort by size has one right order.
    Write(data + "/big.3d", std::string(5000, 'b'));
    Write(data + "/plan.xyz", std::string(2000, 'p'));
    Write(data + "/noext", "n");
    Write(data + "/.hidden", "h");
    // A named pipe is neither a file nor a folder, and opening one to read can block. The listing
    // must pass over it, as it does over the dot file.
    mkfifo((data + "/pipe").c_str(), 0600);
    return data;
  }
  // Reads column 0 from the control itself, so the names come in the order shown, sorting
  // included. A text longer than 259 characters would be cut.
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    const HWND list = component->GetFileList()->GetHwnd();
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
      WCHAR text[260] = {};
      ListView_GetItemText(list, row, 0, text, 260);
      names.push_back(ks::ToUtf8(ks::WView(text)));
    }
    return names;
  }
  std::string Cell(int row, int column) {
    WCHAR text[260] = {};
    ListView_GetItemText(component->GetFileList()->GetHwnd(), row, column, text, 260);
    return ks::ToUtf8(ks::WView(text));
  }
  // The map owns the folder, so the pointer holds until the folder is removed or the component
  // goes. A refused link's 0 or -1 is no key, and at() throws for it.
  KS3_DRFolder* Linked(int key) { return component->GetConnectedFolders().at(key).get(); }
  // Tests call this with 250 after Start because start-up work goes on after Start returns: the
  // tests of stored links look for them only after this wait.
  static void Run(unsigned ms) { component_host::ComponentHost::RunFor(ms); }

  // Declared before the scope that installs it, so it is destroyed after that scope.
  ks::TestClock clock_;

 private:
  std::optional<ks::testing::EnvironmentGuard> tmp_;
  // Optional so that SetUp can install the clock and TearDown can remove it at a chosen moment,
  // not when the fixture is destroyed.
  std::optional<ks::ScopedClock> clockScope_;
};

using LibraryItems = LibraryItemsTest;
using LinkedFolder = LibraryItemsTest;
using LocalFile = LibraryItemsTest;
using LibraryFileList = LibraryItemsTest;
using LibraryFolderTree = LibraryItemsTest;
using ConnectedFolders = LibraryItemsTest;

TEST_F(LibraryItems, RecordsKeepTheirLayoutAndAResetKeepsTheServerByte) {
  ksdrep::KS3_DRItemInfo info{};
  // Set before Reset to show the exception: the id, size and status get their start values, but
  // this byte at 2111 keeps its 1.
  info.serverItem = 1;
  info.Reset();
  // The records are compared as raw bytes at fixed offsets: id at 0, size at 8, server byte at
  // 2111, status at 2112. Moving or resizing a field breaks this test.
  unsigned char bytes[sizeof info];
  std::memcpy(bytes, &info, sizeof info);
  int32_t id = 0, status = 0;
  std::memcpy(&id, bytes + 0, 4);
  std::memcpy(&status, bytes + 2112, 4);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(bytes[2111], 1) << "the server-item byte is not reset";
  // Eight 0xff bytes are -1 in a 64-bit integer, whatever the byte order.
  EXPECT_EQ(std::memcmp(bytes + 8, "\xff\xff\xff\xff\xff\xff\xff\xff", 8), 0) << "size -1";

  const std::string file = scratch.File("part.3d");
  Write(file, std::string(300, 'x'));
  // Fills the record from the file on disk: the last part of the path as name, the full path as
  // location, and the 300 bytes as the low half of the size. A path with no file answers false.
  ASSERT_TRUE(info.FromPath(ks::ToUtf16(file).c_str()));
  EXPECT_EQ(ks::WView(info.name), u"part.3d");
  EXPECT_EQ(ks::ToUtf8(ks::WView(info.location)), file);
  EXPECT_EQ(info.sizeLow, 300u);
  EXPECT_FALSE(info.FromPath(ks::ToUtf16(scratch.File("none")).c_str()));

  ksdrep::KS3_DRFolderInfo folder{};
  // The folder object is a temporary that is gone after this statement, so the record has to hold
  // its own copies of the texts read below.
  KS3_DRLocalLinkFolder(u"Data", u"/data/projects/", nullptr).Describe(folder);
  EXPECT_EQ(folder.kind, 1);
  EXPECT_EQ(ks::WView(folder.path), u"/data/projects") << "no trailing separator";
  std::memcpy(bytes, reinterpret_cast<const unsigned char*>(&folder) + 2120, 8);
  // Four UTF-16 characters make the 8 bytes compared; the terminator is not part of the check.
  EXPECT_EQ(std::memcmp(bytes, u"Data", 8), 0) << "the folder name at 2120";
}

TEST_F(LinkedFolder, ListsFilesWithTheirKindsAndFoldersOnlyInTheTreeNeverHiddenOrDevices) {
  const std::string data = MakeData();
  Start();
  Run(250);
  // The last argument selects the new folder. With false nothing is listed yet, so the test fills
  // the list and the tree itself.
  const int key = component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, false);
  // Keys start at 10000; 0 and -1 are the answers for a folder that was not linked.
  ASSERT_EQ(key, 10000) << answers.dialogs.size();
  KS3_DRFolder* folder = Linked(key);
  // Counted before the tree is expanded: "sub" is the one folder in the data.
  EXPECT_EQ(folder->GetSubfolderCount(), 1);
  ASSERT_TRUE(folder->FillFileList(component->GetFileList()));
  ASSERT_TRUE(folder->ExpandInTree(component->GetFolderTree()));
  std::vector<std::string> names = ListedNames();
  // A directory is read in no fixed order, so a sorted copy is compared. The cells below need the
  // rows as shown, which is why the list is read again.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.3d", "noext", "plan.xyz"}))
      << "no folder, dot file or pipe among the files";
  const std::vector<std::string> rows = ListedNames();
  const int plan = static_cast<int>(std::find(rows.begin(), rows.end(), "plan.xyz") - rows.begin());
  const int plain = static_cast<int>(std::find(rows.begin(), rows.end(), "noext") - rows.begin());
  // 2000 bytes are 1.95 KB, shown as 2.
  EXPECT_EQ(Cell(plan, 1), "2 KB");
  EXPECT_EQ(Cell(plan, 2), "XYZ File") << "text 160 with the extension in capitals";
  EXPECT_EQ(Cell(plain, 2), "File") << "text 161";
  EXPECT_FALSE(Cell(plan, 3).empty()) << "the date and time";
  ASSERT_EQ(folder->GetSubfolders().size(), 1u);
  EXPECT_EQ(ks::WView(folder->GetSubfolders()[0]->GetName()), u"sub");
  // Depth counts from the linked root, so a direct subfolder is at 1.
  EXPECT_EQ(folder->GetSubfolders()[0]->GetDepth(), 1);
}

TEST_F(LinkedFolder, AShownFolderIsReadAgainOnlyAfter240SecondsOr20WhileAPublicationRuns) {
  const std::string data = MakeData();
  Start();
  Run(250);
  KS3_DRFolder* folder = Linked(component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, false));
  ASSERT_TRUE(folder->FillFileList(component->GetFileList()));
  // Kept to compare identity: the same object at 239 s proves that the files were not read again.
  // It is not used after the next reading, which may replace the objects.
  const auto* first = folder->GetFiles().front().get();
  clock_.Advance(239 * 1000);
  EXPECT_FALSE(folder->FillFileList(component->GetFileList())) << "the cached files";
  EXPECT_EQ(folder->GetFiles().front().get(), first);
  // 239 + 2 = 241 seconds since the reading, just past the limit of 240. This fill reads the
  // folder and starts the count again.
  clock_.Advance(2 * 1000);
  EXPECT_TRUE(folder->FillFileList(component->GetFileList())) << "stale after 240 s";
  // 21 seconds after the second reading lie between the two limits: stale by the 20 of a running
  // publication, fresh by the usual 240. Switching the flag alone changes the answer.
  clock_.Advance(21 * 1000);
  folder->SetPendingPublication(true);
  EXPECT_TRUE(folder->IsStale());
  folder->SetPendingPublication(false);
  EXPECT_FALSE(folder->IsStale());
}

TEST_F(LinkedFolder, ARootOffersRemoveLinkWhereASubfolderOffersRenameAndDelete) {
  KS3_DRLocalLinkFolder root(u"Data", u"/data", nullptr);
  // The parent pointer is what makes this a subfolder. The root is declared first and so outlives
  // it.
  KS3_DRLocalLinkFolder sub(u"sub", u"/data/sub", &root);
  auto ids = [](KS3_DRFolder& folder) {
    HMENU menu = CreatePopupMenu();
    folder.BuildMenu(menu);
    std::vector<int> found;
    // The id of a separator is 0, so separators show up as zeros in the lists and their places are
    // checked too.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) found.push_back(static_cast<int>(GetMenuItemID(menu, i)));
    DestroyMenu(menu);
    return found;
  };
  // The title (0), a separator (0), the commands with a separator before properties.
  EXPECT_EQ(ids(root), (std::vector<int>{0, 0, 65, 90, 110, 0, 1050}));
  // Compared with the root's list, 70 and 100 are added and 110 is gone; the other commands and
  // the order are the same.
  EXPECT_EQ(ids(sub), (std::vector<int>{0, 0, 65, 70, 90, 100, 0, 1050}));
}

TEST_F(LinkedFolder, ARenameChangesTheFolderOnlyWhenTheFileSystemTakesIt) {
  const std::string data = MakeData();
  Start();
  Run(250);
  // Selected as it is linked, so its subfolders are listed at once and can be used in the next
  // lines.
  KS3_DRFolder* root = Linked(component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, true));
  ASSERT_EQ(root->GetSubfolders().size(), 1u);
  auto* sub = static_cast<KS3_DRLocalLinkFolder*>(root->GetSubfolders()[0].get());
  std::filesystem::create_directories(data + "/taken");
  // With a file inside, "taken" is a folder whose replacement would lose something; a plain rename
  // also refuses a target that is not empty.
  Write(data + "/taken/x", "x");
  EXPECT_FALSE(sub->Rename(u"taken")) << "an existing folder is not replaced";
  EXPECT_EQ(ks::WView(sub->GetName()), u"sub");
  // A slash would turn the name into a path and the rename into a move to another folder.
  EXPECT_FALSE(sub->Rename(u"a/b"));
  EXPECT_TRUE(sub->Rename(u"renamed"));
  EXPECT_EQ(ks::WView(sub->GetName()), u"renamed");
  // Name and path change together. Had the path kept the old name, later work on this folder would
  // look in a place that no longer exists.
  EXPECT_EQ(ks::ToUtf8(ks::WView(sub->GetPathText())), data + "/renamed");
  EXPECT_TRUE(std::filesystem::is_directory(data + "/renamed"));
}

TEST_F(LocalFile, DeletesAsAnLDeleteTaskOrToTheTrashAndUploadAddsNoTask) {
  const std::string data = MakeData();
  Start();
  Run(250);
  KS3_DRFolder* folder = Linked(component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, true));
  ASSERT_FALSE(folder->GetFiles().empty()) << "listed as it was selected";
  auto* file = static_cast<ksdrep::KS3_DRlocalFile*>(folder->GetFiles().front().get());
  ksdrep::KS3_TaskList list(component.Get());
  // With a task list, deletion is only queued as an LDelete task; with a null list, as below, the
  // file goes at once. The false becomes the last parameter, which tells LDelete not to ask.
  file->Delete(&list, false);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.TaskAt(0).GetVerb(), u"LDelete");
  EXPECT_EQ(list.TaskAt(0).GetParameters().back(), u"false");
  // The upload fails by throwing, so a caller needs a handler. It throws before adding a task, and
  // the list is as it was.
  EXPECT_THROW(file->Upload(&list), VelError);
  EXPECT_EQ(list.Count(), 1u) << "nothing added";
  // Copied now because the deletion below destroys the file object, and its path with it.
  const std::string path = ks::ToUtf8(ks::WView(file->GetPath()));
  file->Delete(nullptr, false);  // the view refreshes: the file object goes
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::is_empty(scratch.File("data/Trash/files"))) << "in the Trash";
}

TEST_F(LibraryFileList, SizeSortsLargestFirstThenSmallestAndAFolderChangeStartsAgain) {
  const std::string data = MakeData();
  Start();
  Run(250);
  KS3_DRFolder* folder = Linked(component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, true));
  ASSERT_NE(folder, nullptr);
  ASSERT_EQ(component->GetCurrentFolder(), folder);
  NMLISTVIEW click{};
  // Column 1 is the size. The handler takes the structure of a header click as an LPARAM, so the
  // test can call it without a real click.
  click.iSubItem = 1;
  component->OnColumnClick(reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"big.3d", "plan.xyz", "noext"}));
  component->OnColumnClick(reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"noext", "plan.xyz", "big.3d"}));
  // The state is the column's index plus one, negative in the second direction: column 1 gives 2,
  // then -2. The plus one lets 0 mean unsorted.
  EXPECT_EQ(component->GetSortState(), -2);
  // Showing a folder clears the toggle. Without that, the next click would carry on from the -2 of
  // the last one.
  component->ShowCurrentFolder();
  component->OnColumnClick(reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(component->GetSortState(), 2) << "the toggle starts clear after a folder is shown";

  // Equal sizes are equal in both directions (a strict order for the sort).
  ksdrep::KS3_DRlocalFile a(u"a", nullptr, u"/a", u"", nullptr, 10, 0), b(u"b", nullptr, u"/b", u"", nullptr, 10, 0);
  // The comparison reads the sort state from the component, still 2 for size after the last click.
  // Both sizes are 10, so the answer is 0 either way round; the differing names do not break the
  // tie.
  EXPECT_EQ(Component::CompareFiles(reinterpret_cast<LPARAM>(&a), reinterpret_cast<LPARAM>(&b),
                                    reinterpret_cast<LPARAM>(component.Get())), 0);
  EXPECT_EQ(Component::CompareFiles(reinterpret_cast<LPARAM>(&b), reinterpret_cast<LPARAM>(&a),
                                    reinterpret_cast<LPARAM>(component.Get())), 0);
}

TEST_F(LibraryFileList, TheSelectedRowsAreTheSelectionAndActivationAsksTheHostToOpen) {
  const std::string data = MakeData();
  // A quote is allowed in a file name here, but the Open command wraps the path in quotes, where
  // another one would end it early.
  Write(data + "/say \"hi\".3d", "q");
  Start();
  Run(250);
  ASSERT_GT(component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, true), 0);
  const HWND list = component->GetFileList()->GetHwnd();
  const std::vector<std::string> rows = ListedNames();
  const int big = static_cast<int>(std::find(rows.begin(), rows.end(), "big.3d") - rows.begin());
  const int quoted = static_cast<int>(std::find(rows.begin(), rows.end(), "say \"hi\".3d") - rows.begin());
  // Changes the control and not the component; that GetSelection then holds one file shows that
  // the component follows the control's notifications.
  ListView_SetItemState(list, big, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(component->GetSelection().size(), 1u);
  EXPECT_TRUE(component->GetCommandStates().singleSelection);
  component->OnFileActivate(0);
  // A reference to the host's record, so calls made later appear in it as well.
  const auto& calls = Host().MainFrame()->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Perform Open \"" + data + "/big.3d\" async"), calls.end());

  // The first row is deselected before the other is selected, so that the second activation again
  // has a single file.
  ListView_SetItemState(list, big, 0, LVIS_SELECTED);
  ListView_SetItemState(list, quoted, LVIS_SELECTED, LVIS_SELECTED);
  // Marks where the new calls begin. The earlier Perform for big.3d must not count against the
  // refused file.
  const size_t before = calls.size();
  component->OnFileActivate(0);
  ASSERT_FALSE(answers.dialogs.empty());
  EXPECT_NE(answers.dialogs.back().find("double quote"), std::string::npos) << "refused with our message";
  for (size_t i = before; i < calls.size(); ++i) EXPECT_EQ(calls[i].find("Perform"), std::string::npos);
}

TEST_F(LibraryFolderTree, SelectingAnItemShowsItsFilesAndExpandingListsItsSubfolders) {
  const std::string data = MakeData();
  Start();
  Run(250);
  KS3_DRFolder* root = Linked(component->LinkLocalFolder(u"Data", ks::ToUtf16(data).c_str(), true, false));
  const HWND tree = component->GetFolderTree()->GetHwnd();
  // Linked without being selected, so the file list stays empty until the tree item is chosen.
  EXPECT_TRUE(ListedNames().empty());
  // Selecting in the control is all the test does; the change of folder and the three listed files
  // follow from its notification.
  TreeView_SelectItem(tree, root->GetTreeItem());
  EXPECT_EQ(component->GetCurrentFolder(), root);
  EXPECT_EQ(ListedNames().size(), 3u);
  ASSERT_EQ(root->GetSubfolders().size(), 1u) << "the shown folder's subfolders are listed too";
  KS3_DRFolder* sub = root->GetSubfolders()[0].get();
  component->ExpandTreeItem(sub->GetTreeItem(), TVE_EXPAND);
  // Listed and empty are different things: "sub" has no subfolders, but it counts as listed once
  // it was expanded, and the expand button goes.
  EXPECT_TRUE(sub->AreSubfoldersListed());
  TVITEMW item{};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = sub->GetTreeItem();
  TreeView_GetItem(tree, &item);
  EXPECT_EQ(item.cChildren, 0) << "no subfolders: no expand button";
  component->SetTreeItemText(sub->GetTreeItem(), u"Shown");
  EXPECT_EQ(ks::WView(sub->GetName()), u"sub") << "only the item's text changes";
}

TEST_F(ConnectedFolders, LinkingRefusesTemporaryFoldersDuplicatesAndMissingFoldersAndKeysAreNeverReused) {
  const std::string data = MakeData();
  std::filesystem::create_directories(scratch.File("tmp/inside"));
  std::filesystem::create_directories(scratch.File("other"));
  Start();
  Run(250);
  const size_t dialogs = answers.dialogs.size();
  // Upper-case TMP does not exist where the file system tells case apart, and still the answer is
  // 0 and not the -1 of a missing folder: the check for temporary folders comes first and ignores
  // case.
  EXPECT_EQ(component->LinkLocalFolder(u"Temp", ks::ToUtf16(scratch.File("TMP/inside")).c_str(), true, false), 0)
      << "the temporary folder in another case";
  EXPECT_EQ(answers.dialogs.size(), dialogs + 1) << "text 1104 shown";
  EXPECT_EQ(component->LinkLocalFolder(u"None", ks::ToUtf16(scratch.File("none")).c_str(), true, false), -1);
  // The trailing slash is dropped from the stored path, as the next line shows. This is the first
  // link to succeed, and it gets 10000: the two refused ones used up no key.
  EXPECT_EQ(component->LinkLocalFolder(u"Data", ks::ToUtf16(data + "/").c_str(), true, false), 10000);
  EXPECT_EQ(ks::ToUtf8(ks::WView(static_cast<KS3_DRLocalLinkFolder*>(Linked(10000))->GetPathText())), data);
  EXPECT_EQ(component->LinkLocalFolder(u"Data", ks::ToUtf16(scratch.File("other")).c_str(), true, false), 0)
      << "a duplicate name";
  EXPECT_EQ(component->LinkLocalFolder(u"Other", ks::ToUtf16(scratch.File("other")).c_str(), true, false), 10001);
  // Writes the links to the registry now, so that the removal below has a stored entry to delete.
  component->SaveConnectedFolders();
  const char16_t* other =
      u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Design Repository\\ConnectedFolder\\Other";
  ASSERT_TRUE(ks::testing::ReadText(HKEY_CURRENT_USER, other).has_value());
  EXPECT_TRUE(component->RemoveConnectedFolder(Linked(10001)));
  EXPECT_FALSE(ks::testing::ReadText(HKEY_CURRENT_USER, other).has_value()) << "its stored link goes";
  // The folder can be linked again once its link is gone, but 10001 is not given out a second
  // time. A key kept from the removed link therefore cannot lead to the new one.
  EXPECT_EQ(component->LinkLocalFolder(u"Again", ks::ToUtf16(scratch.File("other")).c_str(), true, false), 10002);
}

TEST_F(ConnectedFolders, CloseStoresTheLinksAndTheNextStartRestoresThem) {
  const std::string data = MakeData();
  Start();
  Run(250);
  // A backslash separates registry keys, so the name cannot serve as a key as it stands. The key
  // becomes Data_Set, and the Name value keeps the true text for the next start.
  ASSERT_GT(component->LinkLocalFolder(u"Data\\Set", ks::ToUtf16(data).c_str(), true, false), 0);
  ASSERT_TRUE(Perform(u"Close"));
  const char16_t* key = u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Design Repository\\ConnectedFolder\\Data_Set";
  // The key's default value holds the kind of link; the start-up load goes by it.
  EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, key), u"Local Folder");
  EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, key, u"Name"), u"Data\\Set");
  EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, key, u"Path"), ks::ToUtf16(data));
  component->WindowShow(SW_HIDE);
  component.Reset();

  component = ks::MakeComObject<Component>();
  // A second host of the test's own: the fixture's Host() would return the one that already ran
  // the first component.
  component_host::ComponentHost second(800, 600);
  second.Adopt(component.Get());
  ASSERT_EQ(second.Start(), S_OK);
  Run(250);
  ASSERT_EQ(component->GetConnectedFolders().size(), 1u);
  KS3_DRFolder* restored = component->GetConnectedFolders().begin()->second.get();
  EXPECT_EQ(ks::WView(restored->GetName()), u"Data\\Set");
  EXPECT_NE(restored->GetTreeItem(), nullptr) << "in the tree";
  // The same order as in TearDown, host first and then component. It has to happen here because
  // the local host ends with this test body, before the fixture's component member.
  second.Release();
  component.Reset();
}

TEST_F(ConnectedFolders, TheStartUpLoadStepsOverOtherKindsAndLeavesServerLogonsInTheStore) {
  const std::string data = MakeData();
  const ks::wstring store =
      u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Design Repository\\ConnectedFolder\\";
  // Written before Start because the links are read at start-up. The two entries that are not
  // local links come first by name, so loading has to get past them to reach C.
  ks::testing::PutText(HKEY_CURRENT_USER, (store + u"A").c_str(), nullptr, u"Network Drive");
  ks::testing::PutText(HKEY_CURRENT_USER, (store + u"B").c_str(), nullptr, u"Enterprise Folder");
  ks::testing::PutText(HKEY_CURRENT_USER, (store + u"B").c_str(), u"Address", u"https://docs");
  ks::testing::PutText(HKEY_CURRENT_USER, (store + u"C").c_str(), nullptr, u"Local Folder");
  ks::testing::PutText(HKEY_CURRENT_USER, (store + u"C").c_str(), u"Name", u"Data");
  ks::testing::PutText(HKEY_CURRENT_USER, (store + u"C").c_str(), u"Path", ks::ToUtf16(data).c_str());
  Start();
  Run(250);
  // Neither A nor B becomes a connected folder; the one found is the local link of C.
  ASSERT_EQ(component->GetConnectedFolders().size(), 1u) << "the link behind a foreign kind and a logon";
  EXPECT_EQ(ks::WView(component->GetConnectedFolders().begin()->second->GetName()), u"Data");
  ASSERT_TRUE(Perform(u"Close"));
  // Close stores the links again, and the entries that were not loaded must survive that. Clearing
  // the whole store first would lose the user's server address and the foreign entry.
  EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, (store + u"B").c_str(), u"Address"), u"https://docs");
  EXPECT_EQ(ks::testing::ReadText(HKEY_CURRENT_USER, (store + u"A").c_str()), u"Network Drive");
}

}  // namespace
