// Saving the 2D document: the pieces a host packs (SaveBinaries, SaveXMLas)
// and whole `.3D` packages (SaveDocument and its IOrvSaving forward), read
// back by the control and checked by outside readers (zipfile, xmllint).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/file_bytes.h"
#include "testing/tool_output.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

namespace fs = std::filesystem;
using plover::PlvDispatchVariant;
using plover::PlvQuery;

// The tests build pages through the control's own interfaces, save them to a scratch folder and
// judge the result by files, events and a reload. The fixture adds pages with a chosen number of
// drawings, sends a save through either of two entry points, counts logged events and lists a
// package's entries with Python. A save reports its outcome in a flag while the call itself
// returns S_OK, so the tests check both. Expectations that do not end the test let a helper go on
// after a failure, hence the null checks in them.
class PlvSave : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
  }
  // A page (added) holding `drawings` drawings of red.png.
  ks::ComPtr<IPlvDocPage> AddPage(int drawings) {
    ks::ComPtr<IPlvDocPage> page;
    EXPECT_EQ(control_->CreatePage(page.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    // The page joins the document before it gets its drawings, so they are added to a page the
    // document already holds.
    EXPECT_EQ(pages->Add(PlvDispatchVariant(page.Get())), S_OK);
    ks::ComPtr<IPlvDrawings> list;
    page->get_Drawings(list.Put());
    for (int i = 0; i < drawings; ++i) {
      ks::ComPtr<IKS_PaperSpace> drawing;
      // Each pass creates a drawing object of its own, though all of them show the same picture
      // file.
      EXPECT_EQ(control_->CreateImage(ks::Bstr(ks::wstring_view(Path("red.png"))), drawing.Put()), S_OK);
      EXPECT_TRUE(drawing);
      // EXPECT_TRUE only records the failure; without this check the loop would go on to add an
      // empty pointer.
      if (drawing) {
        EXPECT_EQ(list->Add(PlvDispatchVariant(drawing.Get())), S_OK);
      }
    }
    return page;
  }
  bool Save(const std::u16string& name, bool throughOrv = false) {
    VARIANT_BOOL saved = VARIANT_FALSE;
    const ks::Bstr target{ks::wstring_view(name)};
    // Both routes must return S_OK even when nothing is saved. Refusal shows only in the flag,
    // which is what the helper hands back.
    EXPECT_EQ(throughOrv ? control_->orvSaveAs(target.Get(), &saved) : control_->SaveDocument(target.Get(), &saved),
              S_OK);
    return saved == VARIANT_TRUE;
  }
  int Heard(DISPID id) const {
    int n = 0;
    // Adds 1 for each logged event with this id. The log is not emptied here, so the count covers
    // the whole test so far.
    for (const auto& e : log_->heard) n += e.id == id;
    return n;
  }
  std::string Entries(const std::string& package) {
    // Prints the archive's comment first, then the sorted names as a Python list. Names therefore
    // appear in single quotes, which the tests use to match them whole. The path is quoted for the
    // shell because a package name may hold a space.
    return ks::testing::ToolOutput("python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
               "print(z.comment.decode()); print(sorted(z.namelist()))\" '" +
               package + "'");
  }
  LONG Count(IPlvDocPage* page) {
    ks::ComPtr<IPlvDrawings> list;
    // Stays -1 for a null page or a failed call, so neither can be mistaken for a page with no
    // drawings.
    LONG n = -1;
    if (page && SUCCEEDED(page->get_Drawings(list.Put()))) list->get_Count(&n);
    return n;
  }
};

TEST_F(PlvSave, APackageCarriesTheDocumentItsCatalogueAndProperties) {
  ks::ComPtr<IPlvDocPage> shown = AddPage(2);
  AddPage(0);
  ks::ComPtr<IDispatch> line;
  ASSERT_EQ(control_->CreateMarkup(ks::Bstr(u"line"), line.Put()), S_OK);
  ASSERT_TRUE(line);
  ks::ComPtr<IPlvLineMarkup> face = PlvQuery<IPlvLineMarkup>(line.Get());
  face->SetStartPos(10, 10);
  face->SetEndPos(40, 30);
  ks::ComPtr<IPlvMarkups> markups;
  shown->get_Markups(markups.Put());
  ASSERT_EQ(markups->Add(PlvDispatchVariant(line.Get())), S_OK);
  // Page 1 must be on display before the camera moves, since the position set next is expected
  // back as that page's start view.
  ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
  control_->Camera().SetPosition(33, 44);
  const std::string package = scratch_.File("Plan B.3D");
  ASSERT_TRUE(Save(ks::ToUtf16(package)));
  EXPECT_EQ(Heard(kPloverEventDocumentSaveComplete), 1);
  EXPECT_FALSE(control_->ProgressBanner().Visible());
  // The banner is hidden after the save, yet its progress must have reached the end.
  EXPECT_FLOAT_EQ(control_->ProgressBanner().Progress(), 1.0f);

  const std::string entries = Entries(package);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // on the archive's comment.
  EXPECT_EQ(entries.rfind("3Dv1.0\n", 0), 0u) << entries;
  // The document's entry takes the package's name without its extension, so Plan B.3D gives
  // plv_Plan B.xml. For the picture only the end of the name is checked.
  for (const char* name : {"'ks_catalog.xml'", "'plv_Plan B.xml'", "'properties.xml'", "}.jpg'"})
    EXPECT_NE(entries.find(name), std::string::npos) << name << " in " << entries;

  const std::string unpacked = scratch_.File("unpacked");
  fs::create_directories(unpacked);
  // extractall writes into the current folder, so the shell changes to the empty one first.
  ks::testing::ToolOutput("cd '" + unpacked + "' && python3 -c \"import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall()\" '" +
      package + "'");
  // The echo runs only if xmllint accepts every file, which turns its exit status into text to
  // compare. The asterisk stands outside the quotes so that the shell expands it.
  EXPECT_EQ(ks::testing::ToolOutput("xmllint --noout '" + unpacked + "'/*.xml && echo valid"), "valid\n");
  const std::string catalog = ks::testing::FileBytes(unpacked + "/ks_catalog.xml");
  EXPECT_NE(catalog.find("<ks:DOCUMENT TYPE=\"Plover\" ID=\"Plan B\">plv_Plan B.xml</ks:DOCUMENT>"),
            std::string::npos)
      << catalog;
  const std::string properties = ks::testing::FileBytes(unpacked + "/properties.xml");
  for (const char* element : {"<VERSION3D>1003</VERSION3D>", "<VERSIONTDG>1102</VERSIONTDG>",
                              "<VERSIONPMI>938</VERSIONPMI>", "<CLIENTID>Plover</CLIENTID>"})
    EXPECT_NE(properties.find(element), std::string::npos) << element << " in " << properties;
  EXPECT_EQ(properties.find("xmlns"), std::string::npos) << properties;

  // Read back: the pages and their drawings.
  ASSERT_EQ(control_->ClearDocument(), S_OK);
  // The document was just cleared, so the counts below can come only from the package.
  VARIANT_BOOL read = VARIANT_FALSE;
  ASSERT_EQ(control_->LoadDocument(ks::Bstr(ks::wstring_view(ks::ToUtf16(package))), VARIANT_FALSE, &read), S_OK);
  ASSERT_EQ(read, VARIANT_TRUE) << ks::ToUtf8(control_->LastErrorText());
  ks::ComPtr<IPlvDocPages> pages;
  control_->get_Pages(pages.Put());
  LONG count = 0;
  pages->get_Count(&count);
  ASSERT_EQ(count, 2);
  ks::ComPtr<IPlvDocPage> first, second;
  // Items are numbered from 1; the page with two drawings was added first and must come back
  // first.
  pages->get_Item(1, first.Put());
  pages->get_Item(2, second.Put());
  EXPECT_EQ(Count(first.Get()), 2);
  EXPECT_EQ(Count(second.Get()), 0);
  ks::ComPtr<IPlvMarkups> kept;
  first->get_Markups(kept.Put());
  LONG lines = 0;
  kept->get_Count(&lines);
  EXPECT_EQ(lines, 1);
  // The start view the page kept.
  EXPECT_NEAR(control_->Camera().GetPosition().X, 33, 1e-3);
  EXPECT_NEAR(control_->Camera().GetPosition().Y, 44, 1e-3);
}

TEST_F(PlvSave, OrvSaveAsIsSaveDocument) {
  AddPage(1);
  const std::string package = scratch_.File("orv.3D");
  // The second argument sends the save through orvSaveAs; the completion event must still be heard
  // exactly once.
  ASSERT_TRUE(Save(ks::ToUtf16(package), true));
  EXPECT_EQ(Heard(kPloverEventDocumentSaveComplete), 1);
  EXPECT_NE(Entries(package).find("'plv_orv.xml'"), std::string::npos);
}

TEST_F(PlvSave, OtherKindsAreNotSavedButBecomeTheLocation) {
  AddPage(1);
  for (const char* name : {"plan.xml", "plan.png", "plan.emf", "plan"}) {
    const std::string target = scratch_.File(name);
    EXPECT_FALSE(Save(ks::ToUtf16(target))) << name;
    EXPECT_FALSE(fs::exists(target)) << name;
    // The location takes the refused name as well, even though no file came into being.
    EXPECT_EQ(control_->Location().Name(), ks::ToUtf16(target)) << name;
  }
  // A URL names no file here: nothing is written under the current folder.
  EXPECT_FALSE(Save(u"https://example.invalid/plans/plan.3D"));
  // Read as a relative path, the URL would begin with a folder called https:, so its absence shows
  // that none was made.
  EXPECT_FALSE(fs::exists("https:"));
  // Covers all five attempts, because the log keeps everything heard since the test began.
  EXPECT_EQ(Heard(kPloverEventDocumentSaveComplete), 0);
}

TEST_F(PlvSave, APageThatCannotWriteItsFilesFailsTheSave) {
  AddPage(1);
  const std::string missing = scratch_.File("no/such/folder/");
  // Preset to true, so the false expected below must have been written by the call.
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(control_->SaveBinaries(ks::Bstr(ks::wstring_view(ks::ToUtf16(missing))), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  done = VARIANT_TRUE;
  EXPECT_EQ(control_->orvSaveBinaries(ks::Bstr(ks::wstring_view(ks::ToUtf16(missing))), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

TEST_F(PlvSave, BinariesAndTheDocumentXmlGoWhereTheHostSays) {
  const std::u16string folder = Folder() + u"host/";
  fs::create_directories(ks::ToUtf8(folder));
  VARIANT_BOOL done = VARIANT_FALSE;
  // The folder exists but the document has no pages yet. That counts as success, unlike the
  // missing folder in the test before.
  EXPECT_EQ(control_->SaveBinaries(ks::Bstr(ks::wstring_view(folder)), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);  // no pages: nothing to write
  EXPECT_TRUE(fs::is_empty(ks::ToUtf8(folder)));

  AddPage(1);
  // Set back to false, or the success of the empty save would hide a call that writes nothing to
  // its flag.
  done = VARIANT_FALSE;
  EXPECT_EQ(control_->SaveBinaries(ks::Bstr(ks::wstring_view(folder)), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(fs::is_empty(ks::ToUtf8(folder)));
  const std::u16string xml = folder + u"doc.xml";
  done = VARIANT_FALSE;
  EXPECT_EQ(control_->orvSaveXML(ks::Bstr(ks::wstring_view(xml)), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  const std::string text = ks::testing::FileBytes(ks::ToUtf8(xml));
  // The XML must name the page and carry its start view, the part from which a reload restores the
  // camera.
  EXPECT_NE(text.find("<ks:PAGE "), std::string::npos) << text;
  EXPECT_NE(text.find("Plover Start View"), std::string::npos) << text;
  EXPECT_EQ(ks::testing::ToolOutput("xmllint --noout '" + ks::ToUtf8(xml) + "' && echo valid"), "valid\n");
}

}  // namespace
}  // namespace plover_test
