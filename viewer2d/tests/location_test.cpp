// Document locations: types and kinds of every form of name, relative
// names on and off a web page, the URL parts, the Save As dialog, the
// deferred src load and the working folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/tempfile.h"
#include "platform/com/storage.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/modal_script.h"
#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"
#include "viewer2d/src/documents/plv_document_location.h"
#include "viewer2d/tests/page_host.h"
#include "viewer2d/tests/plover_site.h"

namespace {

using plover::PlvDocumentLocation;

std::u16string CurrentFolder() {
  WCHAR current[MAX_PATH];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
  return std::u16string(current, n);
}

TEST(PlvLocation, EachFormOfNameGetsItsTypeKindAndTitle) {
  struct Row {
    const char16_t* name;
    int type, kind;
    const char16_t* title;
  };
  const Row rows[] = {
      {u"http://www.example.com/x/plan.3D", 1, 1, u"plan"},
      {u"https://h/a/drawing.XML?v=2", 1, 2, u"drawing"},
      {u"file:///home/u/plan.xml", 2, 2, u"plan"},
      {u"C:\\d\\photo.JPG", 2, 3, u"photo"},
      {u"C:\\d\\photo.Jpg", 2, 0, u"photo"},
      {u"C:\\d\\sheet.emf", 2, 4, u"sheet"},
      {u"\\\\srv\\share\\dir\\plan.3D", 3, 1, u"plan"},
      {u"/plan.3D", 2, 1, u"plan"},
      {u"/home/u/scan.tiff", 2, 3, u"scan"},
      {u"\\plan.3D", 5, 0, u"plan"},
      {u"\"C:\\quoted\\plan.3d\"", 2, 1, u"plan"},
      {u"mailto:someone@example.com", 2, 0, u"mailto:someone@example"},
      {u"", 0, 0, u""},
  };
  for (const Row& r : rows) {
    PlvDocumentLocation where;
    where.Set(r.name, nullptr);
    EXPECT_EQ(where.GetType(), r.type) << ks::ToUtf8(r.name);
    EXPECT_EQ(where.GetKind(), r.kind) << ks::ToUtf8(r.name);
    EXPECT_EQ(where.Title(), r.title) << ks::ToUtf8(r.name);
  }
  PlvDocumentLocation share;
  share.Set(u"\\\\srv\\share\\dir\\plan.3D", nullptr);
  EXPECT_EQ(share.Host(), u"\\\\srv");
  EXPECT_EQ(share.UrlPath(), u"\\share\\dir\\");
}

TEST(PlvLocation, RelativeNamesResolveOnThePageOrInTheCurrentFolder) {
  PlvDocumentLocation where;
  where.Set(u"plan.3D", nullptr);
  EXPECT_TRUE(where.Relative());
  EXPECT_EQ(where.Name(), CurrentFolder() + u"/plan.3D");
  EXPECT_EQ(where.GetType(), 2);
  EXPECT_EQ(where.GetKind(), 1);

  auto page = ks::MakeComObject<plover_test::PageSite>(u"http://www.example.com/x/page.htm");
  where.Set(u"plan.3D", static_cast<IServiceProvider*>(page.Get()));
  EXPECT_EQ(where.Name(), u"http://www.example.com/x/plan.3D");
  EXPECT_EQ(where.GetType(), 1);
  EXPECT_EQ(where.UrlPath(), u"/x/plan.3D");

  // A resolved name that would pass 259 characters is refused whole.
  where.Set(std::u16string(250, u'n') + u".3D", static_cast<IServiceProvider*>(page.Get()));
  EXPECT_EQ(where.GetType(), 0);
  EXPECT_EQ(where.GetKind(), 0);
  where.Set(std::u16string(261, u'/'), nullptr);
  EXPECT_EQ(where.GetType(), 0);
}

TEST(PlvLocation, UrlPartsAreDecodedAsPythonsUrllibReadsThem) {
  const std::string url = "https://ann:p%40ss%20word@files.example.org/My%20Plans/Gr%C3%BC%C3%9Fe.3D?rev=%2F2";
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("split.py")) << "import sys\nfrom urllib.parse import urlsplit, unquote\n"
                                         "s = urlsplit(sys.argv[1])\n"
                                         "print('|'.join([s.hostname, unquote(s.username), unquote(s.password),\n"
                                         "                unquote(s.path), unquote('?' + s.query)]))\n";
  std::string python;
  if (FILE* p = popen(("python3 '" + dir.File("split.py") + "' '" + url + "'").c_str(), "r")) {
    char line[1024];
    if (fgets(line, sizeof line, p)) python = line;
    pclose(p);
  }
  ASSERT_FALSE(python.empty()) << "python3 did not answer";
  python.pop_back();
  PlvDocumentLocation where;
  where.Set(ks::ToUtf16(url), nullptr);
  EXPECT_EQ(where.GetType(), 1);
  EXPECT_EQ(where.GetKind(), 1);
  EXPECT_EQ(where.Title(), u"Gr\u00FC\u00DFe");
  EXPECT_EQ(ks::ToUtf8(where.Host() + u"|" + where.User() + u"|" + where.Password() + u"|" + where.UrlPath() + u"|" +
                       where.ExtraInfo()),
            python);
}

TEST(PlvLocation, AStorageIsHeldUntilTheNextLocation) {
  ks::ComPtr<IStorage> first, second;
  ASSERT_EQ(ks::CreateMemoryStorage(first.Put()), S_OK);
  ASSERT_EQ(ks::CreateMemoryStorage(second.Put()), S_OK);
  PlvDocumentLocation where;
  where.SetStorage(first.Get(), u"plv_plan.xml");
  EXPECT_EQ(where.GetType(), 6);
  EXPECT_EQ(where.GetKind(), 2);
  EXPECT_EQ(where.Storage(), first.Get());
  where.SetStorage(first.Get(), u"again.xml");  // the same storage stays referenced
  EXPECT_EQ(where.Storage(), first.Get());
  first->AddRef();
  EXPECT_EQ(first->Release(), 2u);  // ours and the location's
  where.SetStorage(second.Get(), u"other.xml");
  first->AddRef();
  EXPECT_EQ(first->Release(), 1u);
  where.SetStorage(second.Get(), std::u16string(300, u'x') + u".xml");
  EXPECT_EQ(where.GetType(), 0);
  EXPECT_EQ(where.GetKind(), 0);
}

class PlvLocationSaveAs : public ::testing::Test {
 protected:
  ks::testing::ScratchFolder dir_;
  ks::testing::EnvironmentGuard documents_{"XDG_DOCUMENTS_DIR", dir_.File("Documents").c_str()};
};

TEST_F(PlvLocationSaveAs, TheDialogOpensInMy3DWithTheProposedName) {
  std::filesystem::create_directories(dir_.File("Documents"));
  ks::ui::ModalScript script;
  std::u16string field, folder;
  script
      .Inspect([&](HWND d) {
        WCHAR text[512];
        GetDlgItemTextW(d, kSaveFileNameField, text, 512);
        field = text;
        GetDlgItemTextW(d, kFileDialogLookIn, text, 512);
        folder = text;
      })
      .Click(IDOK);
  PlvDocumentLocation where;
  ASSERT_TRUE(where.AskSaveFile(u"Plan"));
  EXPECT_EQ(field, u"Plan.3D");
  EXPECT_EQ(folder, dir_.Wide("Documents/My.3D"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("Documents/My.3D")));
  EXPECT_EQ(where.Name(), dir_.Wide("Documents/My.3D/Plan.3D"));
  EXPECT_EQ(where.GetType(), 2);
  EXPECT_EQ(where.GetKind(), 1);
}

TEST_F(PlvLocationSaveAs, AScriptedPathIsTakenAndCancelKeepsTheLocation) {
  ks::ui::ModalScript script;
  PlvDocumentLocation where;
  EXPECT_FALSE(where.AskSaveFile(u"Plan"));  // no documents folder to make My.3D in: no dialog
  EXPECT_EQ(script.Unanswered(), 0);
  std::filesystem::create_directories(dir_.File("Documents"));
  script.Inspect([&](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, dir_.Wide("elsewhere.3D").c_str()); })
      .Click(IDOK)
      .Click(IDCANCEL);
  ASSERT_TRUE(where.AskSaveFile(u"Plan"));
  EXPECT_EQ(where.Name(), dir_.Wide("elsewhere.3D"));
  EXPECT_FALSE(where.AskSaveFile(u"Plan"));
  EXPECT_EQ(where.Name(), dir_.Wide("elsewhere.3D"));
}

class PlvLocationControl : public plover_test::SitedPlover {
 protected:
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
};

TEST_F(PlvLocationControl, SrcSetBeforeTheWindowLoadsAfter100MillisecondsAndAfterItAtOnce) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  ks::Bstr name(u"plan.3D");
  ASSERT_EQ(control_->put_src(name), S_OK);
  Site();
  Pump();
  EXPECT_EQ(control_->LoadDocumentCalls(), 0);
  clock.Advance(99);
  Pump();
  EXPECT_EQ(control_->LoadDocumentCalls(), 0);
  clock.Advance(1);
  Pump();
  ASSERT_EQ(control_->LoadDocumentCalls(), 1);
  EXPECT_EQ(control_->LastLoadName(), u"plan.3D");
  EXPECT_EQ(control_->LastLoadFailIfNotEmpty(), static_cast<VARIANT_BOOL>(1));
  EXPECT_FALSE(control_->DeferredLoadTimerStarted());
  clock.Advance(500);
  Pump();
  EXPECT_EQ(control_->LoadDocumentCalls(), 1);  // the timer is gone

  ks::Bstr other(u"other.xml");
  control_->put_src(other);
  EXPECT_EQ(control_->LoadDocumentCalls(), 2);
  EXPECT_EQ(control_->LastLoadName(), u"other.xml");
  EXPECT_EQ(control_->LastLoadFailIfNotEmpty(), VARIANT_FALSE);
  BSTR back = nullptr;
  control_->get_src(&back);
  EXPECT_EQ(std::u16string(ks::WView(back)), u"other.xml");
  SysFreeString(back);
}

TEST_F(PlvLocationControl, TheWorkingFolderIsSharedAndTooShortAOneMeansTheTemporaryFolder) {
  ks::testing::EnvironmentGuard documents("XDG_DOCUMENTS_DIR", nullptr);
  ks::testing::EnvironmentGuard home("HOME", nullptr);
  auto other = ks::MakeComObject<plover::CPlover>();  // a new control empties the shared folder
  WCHAR folder[MAX_PATH];
  ks::Bstr shortName(u"C:");
  control_->put_WorkingFolder(shortName);
  other->GetPersonalFolder(folder);
  WCHAR temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  EXPECT_EQ(std::u16string(folder), std::u16string(temp));
  ks::Bstr work(u"/srv/work/");
  control_->put_WorkingFolder(work);
  other->GetPersonalFolder(folder);
  EXPECT_EQ(std::u16string(folder), u"/srv/work/");
  BSTR mine = nullptr, theirs = nullptr;
  control_->get_WorkingFolder(&mine);
  other->get_WorkingFolder(&theirs);
  EXPECT_EQ(std::u16string(ks::WView(mine)), u"/srv/work/");
  EXPECT_EQ(std::u16string(ks::WView(theirs)), u"");  // each keeps its own copy
  SysFreeString(mine);
  SysFreeString(theirs);
  control_->put_WorkingFolder(nullptr);
  other->GetPersonalFolder(folder);
  EXPECT_EQ(std::u16string(folder), std::u16string(temp));
}

}  // namespace
