// What the component passes to the active viewer (printing, the
// clipboard, stopping, the tool-bar size, the exports), printing a named
// file, and the help opened in the browser.
#include "components/mdoc/tests/mdoc_fixture.h"
#include "testing/argument_recorder.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"

namespace mdoc_test {
namespace {

// The 3D viewer's printing, clipboard, stop and exports come with their
// members: the scenes here are the test viewer's, which record the calls.
class MDocPassThrough : public MDocTest {
 protected:
  MDocPassThrough() : MDocTest(Viewer3D::kTestViewer) {}
  // The flag starts as VARIANT_TRUE, so a false return can only come from the call writing its own
  // answer. The result code must be S_OK even for an export that is refused: refusal travels
  // through the flag alone, and this is what the helper returns.
  bool Export(const char16_t* type, const std::string& path, bool section = false) {
    VARIANT_BOOL done = VARIANT_TRUE;
    const HRESULT hr = section ? mdoc_->ExportSection(ks::Bstr(type).Get(), ks::Bstr(ks::ToUtf16(path)).Get(), &done)
                               : mdoc_->Export(ks::Bstr(type).Get(), ks::Bstr(ks::ToUtf16(path)).Get(), &done);
    EXPECT_EQ(hr, S_OK);
    return done == VARIANT_TRUE;
  }
};

TEST_F(MDocPassThrough, TheActiveViewerAnswers) {
  Start();
  ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
  mdoc::KS_MDCompHost* scene = Hosts().GetAt(1);
  mdoc::KS_MDCompHost* sheet = Hosts().GetAt(2);
  EXPECT_TRUE(mdoc_->PrintDocument());
  EXPECT_FALSE(mdoc_->PrintDocumentRegion());  // only the 2D viewer has it
  EXPECT_EQ(mdoc_->PrintPreview(), S_OK);
  EXPECT_EQ(mdoc_->ClpCopy(), S_OK);
  EXPECT_EQ(mdoc_->ClpPaste(), S_OK);
  // Starts true so that the VARIANT_FALSE expected below must have been written by the call.
  VARIANT_BOOL stopped = VARIANT_TRUE;
  EXPECT_EQ(mdoc_->Stop(&stopped), S_OK);
  EXPECT_EQ(stopped, VARIANT_FALSE);  // whatever the viewer answered
  // The search string has to appear unbroken in the log, so it checks the order of the calls and
  // also that the region print refused above left no entry between Print and PrintPreview.
  EXPECT_NE(ViewerCalls(scene).find("Print|PrintPreview|ClpCopy|ClpPaste|Stop"), std::string::npos)
      << ViewerCalls(scene);
  // With the drawing active, the same region print that was refused for the scene now succeeds,
  // because the call follows whichever document is active. It also makes the scene the hidden
  // viewer for the tool-bar check.
  mdoc_->ActivateDocument(sheet->GetKey());
  EXPECT_TRUE(mdoc_->PrintDocumentRegion());
  // Every viewer hears the tool-bar size, the hidden ones too.
  EXPECT_EQ(mdoc_->LargeToolbars(VARIANT_TRUE), S_OK);
  EXPECT_NE(ViewerCalls(scene).find("LargeToolbars true"), std::string::npos);
  EXPECT_NE(ViewerCalls(sheet).find("LargeToolbars true"), std::string::npos);
  // The command bars' "Print" is the viewer's own verb, not its member.
  const std::string before = ViewerCalls(sheet);
  // The search starts at the length the log had before the verb, so the earlier region print
  // cannot satisfy or spoil it. Only what the verb itself adds is examined.
  Perform(u"Print", u"");
  EXPECT_EQ(ViewerCalls(sheet).find("|Print", before.size()), std::string::npos);
}

// Each row runs in a new application object and checks three things together: the flag returned,
// what the active viewer heard, and whether a file appeared. A refusal by the component and a
// refusal by the viewer both return false, and only the viewer's log tells them apart: "JPG"
// reaches the viewer and still fails, while "PNG" never gets there.
TEST_F(MDocPassThrough, TheExports) {
  const struct {
    const char* what;
    const char16_t* type;
    int active;  // 0: nothing open, else the host's position
    bool section;
    bool result;
    const char* heard;  // in the active viewer's calls, or ""
  } cases[] = {
      {"bmp in any case", u"bmp", 1, false, true, "ExportBMP"},
      {"PNG is no export", u"PNG", 1, false, false, ""},
      {"an integer answer", u"JPG", 1, false, false, "ExportJPG"},
      {"U3D of a drawing", u"U3D", 2, false, false, ""},
      {"the section", u"emf", 1, true, true, "ExportSectionEMF"},
      {"the section as BMP", u"BMP", 1, true, false, ""},
      {"nothing open", u"BMP", 0, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    if (c.active) {
      ASSERT_TRUE(Perform(u"Open", Quoted(ThreeDocumentPackage())));
      // The table holds positions, which count from 1, while ActivateDocument takes a key, so the
      // position is turned into a host first.
      mdoc_->ActivateDocument(Hosts().GetAt(static_cast<size_t>(c.active))->GetKey());
    }
    const std::string target = scratch_.File("view.bmp");
    // The rows share one target path. The first row leaves view.bmp behind, and without this
    // removal the second row, which expects no file, would find it. Removing a file that does not
    // exist is no error.
    std::filesystem::remove(target);
    EXPECT_EQ(Export(c.type, target, c.section), c.result);
    if (c.active) {
      const std::string calls = ViewerCalls(mdoc_->GetActiveHost());
      // A row with a call to hear also checks that the path was handed on unchanged. A row without
      // one demands that no export of any kind was recorded, so the type was turned down before
      // the viewer was asked.
      if (*c.heard) EXPECT_NE(calls.find(std::string(c.heard) + " " + target), std::string::npos) << calls;
      else EXPECT_EQ(calls.find("Export"), std::string::npos) << calls;
    }
    // For a section export success shows only in the flag and the log: the "emf" row returns true,
    // yet no file is expected at the target.
    EXPECT_EQ(std::filesystem::exists(target), c.result && !c.section);
    // The next row calls Start again, so the component is closed first, then the frame and the
    // application object are dropped.
    CloseComponent();
    frame_.reset();
    app_.reset();
  }
}

TEST_F(MDocPassThrough, PrintFileOpensThenPrints) {
  Start();
  // A file that cannot be opened ends the verb before printing, and no host is left over.
  EXPECT_FALSE(Perform(u"PrintFile", Quoted(scratch_.File("missing.3D"))));
  EXPECT_EQ(Hosts().GetCount(), 0u);
  ASSERT_TRUE(Perform(u"PrintFile", Quoted(OneDocumentPackage("print.3D", "Plover", "Sheet"))));
  // The leading separator means that Print was not the viewer's first recorded call: something
  // else, such as loading, came before it.
  EXPECT_NE(ViewerCalls(mdoc_->GetActiveHost()).find("|Print"), std::string::npos);
}

TEST_F(MDocPassThrough, HelpOpensTheViewersTopicInTheBrowser) {
  Start();
  const std::string page =
      std::string(KESTRANE_BIN_DIR) + "/../Kernel/1033/Kestrane Professional Help/html/UI_Viewer.htm";
  // The topic is looked up in the product folder beside the binaries. A build without that folder
  // has nothing to open, so the test is skipped rather than failed.
  if (!std::filesystem::exists(page)) GTEST_SKIP() << "the product root is not made";
  ks::testing::WriteArgumentRecorder(scratch_.File("browser"), scratch_.File("argv.txt"));
  // For the length of the test the browser is a recorder that writes its arguments to argv.txt, so
  // no real browser starts and the opened page can be read back.
  ks::testing::EnvironmentGuard browser("BROWSER", scratch_.File("browser").c_str());
  // F1 opens it whatever the viewer would do with the key.
  ASSERT_TRUE(Perform(u"Open", Quoted(OneDocumentPackage("help.3D", "Plover", "Sheet"))));
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = VK_F1;
  EXPECT_TRUE(mdoc_->TranslateAccel(&key));
  ASSERT_TRUE(ks::testing::WaitForFile(scratch_.File("argv.txt")));
  // The recorded text must be exactly one bracketed path, although that path contains spaces. The
  // expected path is made canonical because the one built above goes through "..".
  EXPECT_EQ(ks::testing::FileBytes(scratch_.File("argv.txt")),
            "[" + std::filesystem::weakly_canonical(page).string() + "]");
  // The file from the F1 key has to go first, or the wait below would succeed at once without the
  // verb having opened anything.
  std::filesystem::remove(scratch_.File("argv.txt"));
  EXPECT_TRUE(Perform(u"DisplayHelp", u""));
  EXPECT_TRUE(ks::testing::WaitForFile(scratch_.File("argv.txt")));
}

// An application object that answers one interface besides IDispatch.
class FakeOfficeApplication final : public IDispatch {
 public:
  explicit FakeOfficeApplication(const IID& answered) : answered_(answered) {}
  // Every accepted identifier gets the same IDispatch pointer. That is enough for a caller that
  // only asks whether the interface exists; calling methods beyond IDispatch through it would run
  // off the end of the method table.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid != ks::IidOf<IUnknown>() && riid != IID_IDispatch && riid != answered_) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // Never deletes, since the tests keep these objects on the stack. The count starts at 1 for the
  // test's own reference and is read afterwards to find unbalanced calls.
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  ULONG refs_ = 1;

 private:
  IID answered_;
};

TEST_F(MDocPassThrough, AnOfficeApplicationTurnsThePictureModeOn) {
  Start();
  FakeOfficeApplication other(ks::GuidLiteral("{11111111-2222-3333-4444-555555555555}"));
  // The first object answers IDispatch but not the interface looked for, so being an automation
  // object is not enough: the call fails and the mode stays off.
  EXPECT_EQ(mdoc_->PutExternalApplication(&other), E_FAIL);
  EXPECT_FALSE(mdoc_->GetOfficePictureMode());
  FakeOfficeApplication excel(ks::GuidLiteral("{000208D5-0000-0000-C000-000000000046}"));
  EXPECT_EQ(mdoc_->PutExternalApplication(&excel), S_OK);
  EXPECT_TRUE(mdoc_->GetOfficePictureMode());
  EXPECT_EQ(mdoc_->PutExternalApplication(nullptr), E_FAIL);
  // Both counts are back at the test's own reference, so nothing still points at the two objects
  // when they leave the stack.
  EXPECT_EQ(other.refs_, 1u);
  EXPECT_EQ(excel.refs_, 1u);
}

}  // namespace
}  // namespace mdoc_test
