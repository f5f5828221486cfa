// Opening documents through LoadDocument and LoadDocumentFromStorage: a
// document XML file, `.3D` packages (the catalogue's choices, nesting, the
// errors of each step), an image as a one-page document, a storage stream,
// and the control's state after a read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/storage.h"
#include "testing/file_bytes.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/tests/document_host.h"
#include "viewer2d/tests/drawable_fixture.h"
#include "viewer3d/package/package_3d.h"

namespace {

using plover_test::DocumentHost;

using plover_test::EmfBytes;

// Goes on the root element of the documents and catalogues written here; a namespace-aware parser
// reports an undeclared ks prefix as an error.
constexpr char kNs[] = "xmlns:ks='http://www.orvane.com/kestrane'";

// The smallest document the tests need: a page format of 150 DPI and the given number of empty
// pages. 150 differs from the 300 an image gets, so the DPI read back tells which of the two was
// opened.
std::string PageXml(int pages) {
  std::string text = std::string("<ks:PLVDOC ") + kNs + "><ks:PAGE_FORMAT><ks:DPI>150</ks:DPI></ks:PAGE_FORMAT>";
  for (int i = 0; i < pages; ++i) text += "<ks:PAGE/>";
  return text + "</ks:PLVDOC>";
}

// The entries are pasted in as raw XML, so a test can list several of them or leave one without
// text.
std::string Catalog(const std::string& entries) {
  return std::string("<ks:CATALOG ") + kNs + ">" + entries + "</ks:CATALOG>";
}

class PlvOpen : public DocumentHost {
 protected:
  // The stream is a temporary: it replaces an earlier file of that name and is closed when the
  // statement ends, so the text is on disk before the next line packs or loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(scratch_.File(name)) << text; }
  // A package of the named files of the scratch folder, written by the
  // package writer as the control's own saving does.
  std::u16string Pack(const std::string& package, std::initializer_list<std::string> files) {
    const std::u16string path = Path(package.c_str());
    Package3D pack(path.c_str(), Package3D::kCreate);
    EXPECT_TRUE(pack.IsOpen());
    for (const std::string& f : files) EXPECT_TRUE(pack.AddFileByName(Path(f.c_str()).c_str())) << f;
    // Closed before the path is returned, because callers load the package or read its bytes
    // straight away.
    pack.Close();
    return path;
  }
  // A document that cannot be read is not a failed call: LoadDocument is expected to answer S_OK
  // either way, and the flag carries the outcome. The reason is then found through Code() and
  // LastErrorText().
  bool Load(const std::u16string& name) {
    VARIANT_BOOL read = VARIANT_FALSE;
    EXPECT_EQ(control_->LoadDocument(ks::Bstr(ks::wstring_view(name)), VARIANT_FALSE, &read), S_OK);
    return read == VARIANT_TRUE;
  }
  LONG PageCount() {
    ks::ComPtr<IPlvDocPages> pages;
    // Stays -1 if the pages cannot be had, so that failure is not mistaken for the 0 of an empty
    // document.
    LONG count = -1;
    if (SUCCEEDED(control_->get_Pages(pages.Put())) && pages) pages->get_Count(&count);
    return count;
  }
  HRESULT Code() const { return control_->LastErrorCode(); }
  // Searches everything logged so far and clears nothing, so once an event has been heard the
  // answer stays true; a check that an event did not happen must come before anything that raises
  // it.
  bool Heard(DISPID id) const {
    for (const auto& e : log_->heard)
      if (e.id == id) return true;
    return false;
  }
};

TEST_F(PlvOpen, AnXmlFileReadsItsPagesAndEndsLoading) {
  Write("plan.xml", PageXml(2));
  EXPECT_TRUE(Load(Path("plan.xml")));
  EXPECT_EQ(PageCount(), 2);
  EXPECT_EQ(Code(), 0);
  EXPECT_TRUE(Heard(kPloverEventDocumentLoadComplete));
  // The flag the load set is cleared, so objects raise events again.
  EXPECT_FALSE(control_->Loading());
  EXPECT_NE(control_->CurrentDom(), nullptr);

  // An object made after the read raises its events.
  ks::ComPtr<IKS_Layer> layer;
  ASSERT_EQ(control_->CreateLayer(layer.Put()), S_OK);
  ASSERT_TRUE(layer);
  layer->put_Name(ks::Bstr(u"walls"));
  EXPECT_TRUE(Heard(kPloverEventLayerRenamed));
}

TEST_F(PlvOpen, XmlThatDoesNotParseReportsItsLineAndReason) {
  Write("bad.xml", std::string("<ks:PLVDOC ") + kNs + ">\n<ks:PAGE>\n</ks:PLVDOC>");
  EXPECT_FALSE(Load(Path("bad.xml")));
  EXPECT_EQ(Code(), static_cast<HRESULT>(0xC00B0078));
  // rfind with position 0 can match only at the start, so this tests the prefix of the message and
  // leaves the parser's own wording open.
  EXPECT_EQ(control_->LastErrorText().rfind(u"Error: XML Syntax Error in line [3]\n", 0), 0u)
      << ks::ToUtf8(control_->LastErrorText());
  // The prefix with its line break is 36 characters long.
  EXPECT_GT(control_->LastErrorText().size(), 37u);  // the parser's reason follows
  EXPECT_FALSE(control_->Loading());
  EXPECT_FALSE(Heard(kPloverEventDocumentLoadComplete));

  // A file that does not exist is reported with the same code as one that does not parse.
  EXPECT_FALSE(Load(Path("missing.xml")));
  EXPECT_EQ(Code(), static_cast<HRESULT>(0xC00B0078));
}

TEST_F(PlvOpen, APackageOpensThePloverDocumentOfItsCatalogue) {
  Write("plv_plan.xml", PageXml(1));
  // The image is listed first and the Plover document second, so a control that simply took the
  // first entry would fail the DPI check below.
  Write("ks_catalog.xml", Catalog("<ks:DOCUMENT TYPE='RASTER'>red.png</ks:DOCUMENT>"
                                  "<ks:DOCUMENT TYPE='Plover'>plv_plan.xml</ks:DOCUMENT>"));
  const std::u16string package = Pack("plan.3D", {"ks_catalog.xml", "plv_plan.xml", "red.png"});
  EXPECT_TRUE(Load(package));
  EXPECT_EQ(PageCount(), 1);
  LONG dpi = 0;
  control_->get_PageDpi(&dpi);
  EXPECT_EQ(dpi, 150);  // the document's format, not the image's 300
  LONG current = 0;
  control_->GetCurrentPageNumber(&current);
  // Pages are numbered from 1, and the first one is current after a load.
  EXPECT_EQ(current, 1);
  EXPECT_FALSE(control_->Loading());
}

TEST_F(PlvOpen, APackageOfAnImageOpensItAtThePageMargins) {
  Write("ks_catalog.xml", Catalog("<ks:DOCUMENT TYPE='EMF'>lines.emf</ks:DOCUMENT>"));
  EXPECT_TRUE(Load(Pack("lines.3D", {"ks_catalog.xml", "lines.emf"})));
  EXPECT_EQ(PageCount(), 1);
  LONG dpi = 0;
  control_->get_PageDpi(&dpi);
  // The package has no page format to read, so the page gets the same 300 as an image opened
  // without a package.
  EXPECT_EQ(dpi, 300);
}

// Each broken package: its code and text, and no page left behind.
TEST_F(PlvOpen, BrokenPackagesSayWhatIsWrong) {
  struct Case {
    const char* what;
    std::string catalog;  // "" writes no catalogue
    HRESULT code;
    // Null where the message carries the parser's reason; only the code is checked then.
    const char16_t* text;
  };
  // The five entries that cannot be used (another TYPE, no text, a file kind that is not read, a
  // path out of the package, an absolute path) share one code and text. The last case gets
  // further: its entry is accepted, and the load fails in the parser with the code of a syntax
  // error.
  const Case cases[] = {
      {"no catalogue", "", static_cast<HRESULT>(0xC00B02DB), u"Kestrane error in .3D file: the catalog is missing"},
      {"no entry the control reads", Catalog("<ks:DOCUMENT TYPE='Orbis'>a.xml</ks:DOCUMENT>"),
       static_cast<HRESULT>(0xC00B02DC), u"Error: the .3D file does not contain a compatible document"},
      {"an entry without text", Catalog("<ks:DOCUMENT TYPE='Plover'></ks:DOCUMENT>"),
       static_cast<HRESULT>(0xC00B02DC), u"Error: the .3D file does not contain a compatible document"},
      {"an entry of an unknown kind", Catalog("<ks:DOCUMENT TYPE='Plover'>notes.txt</ks:DOCUMENT>"),
       static_cast<HRESULT>(0xC00B02DC), u"Error: the .3D file does not contain a compatible document"},
      {"an entry outside the package", Catalog("<ks:DOCUMENT TYPE='Plover'>../notes.xml</ks:DOCUMENT>"),
       static_cast<HRESULT>(0xC00B02DC), u"Error: the .3D file does not contain a compatible document"},
      {"an absolute entry", Catalog("<ks:DOCUMENT TYPE='Plover'>/etc/passwd.xml</ks:DOCUMENT>"),
       static_cast<HRESULT>(0xC00B02DC), u"Error: the .3D file does not contain a compatible document"},
      {"a catalogue that does not parse", "<ks:CATALOG", static_cast<HRESULT>(0xC00B0078), nullptr},
      {"a document that does not parse", Catalog("<ks:DOCUMENT TYPE='Plover'>notes.xml</ks:DOCUMENT>"),
       static_cast<HRESULT>(0xC00B0078), nullptr},
  };
  Write("notes.txt", "text");
  // Cut off inside the start tag, so it is found and opened but cannot be parsed.
  Write("notes.xml", "<ks:PLVDOC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's catalogue. The result is ignored, since in the first case there
    // may be nothing to remove.
    std::remove(scratch_.File("ks_catalog.xml").c_str());
    if (!c.catalog.empty()) Write("ks_catalog.xml", c.catalog);
    // The case without a catalogue must not name one, because Pack expects each file it is given
    // to be added.
    const std::u16string package = c.catalog.empty() ? Pack("broken.3D", {"notes.txt"})
                                                     : Pack("broken.3D", {"ks_catalog.xml", "notes.txt", "notes.xml"});
    EXPECT_FALSE(Load(package));
    EXPECT_EQ(Code(), c.code);
    if (c.text) {
      EXPECT_EQ(control_->LastErrorText(), c.text);
    }
    // Also guards the next round: a page left behind here would make the control refuse the
    // following load for being full.
    EXPECT_EQ(PageCount(), 0);
    EXPECT_FALSE(control_->Loading());
  }
  // A file that is no archive has a code of its own, apart from the one for a package that opens
  // but lacks its catalogue.
  Write("junk.3D", "not a zip");
  EXPECT_FALSE(Load(Path("junk.3D")));
  EXPECT_EQ(Code(), static_cast<HRESULT>(0xC00B02DA));
  // The banner's text, then the package reader's reason.
  EXPECT_EQ(control_->LastErrorText().rfind(u"Kestrane was not able to uncompress the source 3D file: ", 0), 0u)
      << ks::ToUtf8(control_->LastErrorText());
}

// A document saved before pictures took their physical size keeps the
// size it was saved at: its drawing's W and H, whatever its layer's frame
// says (here a picture of 200 x 100 pixels in a frame of 52.9 x 26.5 mm,
// as page pictures were written).
using MetafileSizeSaved = PlvOpen;

TEST_F(MetafileSizeSaved, ASavedDrawingKeepsItsSize) {
  // An EMF header's bounds include their last pixel, so 0 to 199 is 200 wide, and its frame is in
  // hundredths of a millimetre, so 5291 is 52.91 mm. At the document's 150 DPI that frame would be
  // about 312 by 156 dots. Neither size can pass for the 200 by 100 of W and H.
  EmfBytes old({0, 0, 199, 99}, {0, 0, 5291, 2645});
  ASSERT_TRUE(plover_test::WriteBytes(scratch_.File("layer.emf"), old.Record(43, {10, 10, 110, 60}).Finish()));
  Write("plan.xml", std::string("<ks:PLVDOC ") + kNs +
                        "><ks:PAGE_FORMAT><ks:DPI>150</ks:DPI></ks:PAGE_FORMAT><ks:PAGE>"
                        "<ks:DRAWING ID='d' W='200' H='100'><ks:LAYER ID='l' TYPE='EMF'>layer.emf</ks:LAYER>"
                        "</ks:DRAWING></ks:PAGE></ks:PLVDOC>");
  ASSERT_TRUE(Load(Path("plan.xml"))) << ks::ToUtf8(control_->LastErrorText());
  ks::ComPtr<IPlvDocPages> pages;
  ks::ComPtr<IPlvDocPage> page;
  ks::ComPtr<IPlvDrawings> drawings;
  ks::ComPtr<IPlvDrawing> drawing;
  ASSERT_EQ(control_->get_Pages(pages.Put()), S_OK);
  // These collections count from 1, so item 1 is the first page, and below it the first drawing.
  ASSERT_EQ(pages->get_Item(1, page.Put()), S_OK);
  ASSERT_EQ(page->get_Drawings(drawings.Put()), S_OK);
  ASSERT_EQ(drawings->get_Item(1, drawing.Put()), S_OK);
  ks::ComPtr<IKS_BoundingBox2D> box;
  ASSERT_EQ(drawing->GetBoundingBox(box.Put()), S_OK);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  box->get_MinX(&x0), box->get_MinY(&y0), box->get_MaxX(&x1), box->get_MaxY(&y1);
  EXPECT_NEAR(x1 - x0, 200, 0.01);
  EXPECT_NEAR(y1 - y0, 100, 0.01);
}

// Other archivers' compression methods are refused by name.
TEST_F(PlvOpen, AnEntryCompressedWithAnotherMethodIsRefusedByName) {
  Write("ks_catalog.xml", Catalog("<ks:DOCUMENT TYPE='EMF'>lines.emf</ks:DOCUMENT>"));
  // A normal package is made first and then patched in memory. The compression method is a
  // two-byte little-endian field, 8 bytes into a local header and 10 into a central one, so
  // setting the low byte to 9 is enough. The entry data itself stays as it was packed.
  std::string zip = ks::testing::FileBytes(ks::ToUtf8(Pack("d64.3D", {"ks_catalog.xml", "lines.emf"})));
  // Every local and central header of the archive says Deflate64 (9).
  for (const auto& [signature, at] : {std::pair{std::string("PK\x03\x04"), 8}, {std::string("PK\x01\x02"), 10}})
    for (size_t k = zip.find(signature); k != std::string::npos; k = zip.find(signature, k + 4)) zip[k + at] = 9;
  // Replaces the package on disk with the patched bytes under the same name.
  Write("d64.3D", zip);
  EXPECT_FALSE(Load(Path("d64.3D")));
  // The code is the same as for a file that is no archive, so it is the method's name in the text
  // that tells the two apart.
  EXPECT_EQ(Code(), static_cast<HRESULT>(0xC00B02DA));
  EXPECT_NE(control_->LastErrorText().find(u"Deflate64"), std::u16string::npos) << ks::ToUtf8(control_->LastErrorText());
}

// Entry names in any case, as packages made where file names ignore case
// hold them: the catalogue, the document it names and a layer's picture.
using PackageNameCase = PlvOpen;

TEST_F(PackageNameCase, EntriesAreFoundWhateverTheirCase) {
  // The layer asks for red.png in lower case while both cases below store the picture under
  // another spelling, so the lookup inside the document is tested as well as the one from the
  // catalogue.
  const std::string document = std::string("<ks:PLVDOC ") + kNs +
                               "><ks:PAGE_FORMAT><ks:DPI>150</ks:DPI></ks:PAGE_FORMAT><ks:PAGE>"
                               "<ks:DRAWING ID='d' W='40' H='20'><ks:LAYER ID='l' TYPE='RASTER'>red.png</ks:LAYER>"
                               "</ks:DRAWING></ks:PAGE></ks:PLVDOC>";
  const std::string catalog = Catalog("<ks:DOCUMENT TYPE='Plover'>plv_plan.xml</ks:DOCUMENT>");
  const std::string picture = ks::testing::FileBytes(scratch_.File("red.png"));
  struct Case {
    const char* what;
    std::string catalogName, documentName, pictureName;
  };
  const Case cases[] = {
      {"all in capitals", "KS_CATALOG.XML", "PLV_PLAN.XML", "RED.PNG"},
      {"only the picture", "ks_catalog.xml", "plv_plan.xml", "Red.PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's index in the table gives each its own folder, case0/ and case1/. In one shared
    // folder, KS_CATALOG.XML and ks_catalog.xml would be the same file wherever file names ignore
    // case.
    const std::string folder = "case" + std::to_string(&c - cases) + "/";
    std::filesystem::create_directory(scratch_.File(folder));
    Write(folder + c.catalogName, catalog);
    Write(folder + c.documentName, document);
    Write(folder + c.pictureName, picture);
    EXPECT_TRUE(Load(Pack(folder + "plan.3D", {folder + c.catalogName, folder + c.documentName,
                                               folder + c.pictureName})));
    EXPECT_EQ(Code(), S_OK) << ks::ToUtf8(control_->LastErrorText());
    EXPECT_EQ(PageCount(), 1);
  }
}

// Package n holds package n-1; the innermost holds the document.
TEST_F(PlvOpen, PackagesNestEightDeepAndNoDeeper) {
  Write("plv_plan.xml", PageXml(1));
  Write("ks_catalog.xml", Catalog("<ks:DOCUMENT TYPE='Plover'>plv_plan.xml</ks:DOCUMENT>"));
  std::u16string package = Pack("n1.3D", {"ks_catalog.xml", "plv_plan.xml"});
  // Each round overwrites ks_catalog.xml, which is possible because the previous package is
  // already closed with its own copy inside. When the loop ends, `package` is the path of n9.3D.
  for (int n = 2; n <= 9; ++n) {
    const std::string inner = "n" + std::to_string(n - 1) + ".3D";
    Write("ks_catalog.xml", Catalog("<ks:DOCUMENT TYPE='Plover'>" + inner + "</ks:DOCUMENT>"));
    package = Pack("n" + std::to_string(n) + ".3D", {"ks_catalog.xml", inner});
  }
  // n8.3D is eight packages deep counting itself, the deepest that still opens.
  EXPECT_TRUE(Load(Path("n8.3D")));
  EXPECT_EQ(PageCount(), 1);
  // Needed before the next load: a control that holds a document refuses another, and the page of
  // n8 would spoil the count of 0 expected below.
  control_->ClearDocument();
  EXPECT_FALSE(Load(package));
  // The ninth level is reported as a package without a compatible document, not with a code of its
  // own.
  EXPECT_EQ(Code(), static_cast<HRESULT>(0xC00B02DC));
  EXPECT_EQ(PageCount(), 0);
}

TEST_F(PlvOpen, AnImageBecomesAOnePageDocument) {
  EXPECT_TRUE(Load(Path("red.png")));
  EXPECT_EQ(PageCount(), 1);
  LONG dpi = 0;
  control_->get_PageDpi(&dpi);
  EXPECT_EQ(dpi, 300);
  EXPECT_EQ(control_->GridStepX(), 6.0f);  // the options' 6.35 mm, in whole millimetres
  EXPECT_EQ(control_->GridStepY(), 6.0f);

  control_->ClearDocument();
  // The name is that of an image but there are no bytes to decode, so the load must fail and add
  // no page.
  Write("empty.png", "");
  EXPECT_FALSE(Load(Path("empty.png")));
  EXPECT_EQ(PageCount(), 0);
}

TEST_F(PlvOpen, OtherKindsAndAFullControlAreRefused) {
  Write("notes.txt", "text");
  EXPECT_FALSE(Load(Path("notes.txt")));
  EXPECT_EQ(Code(), 0);  // no message for a kind the control does not read

  Write("plan.xml", PageXml(1));
  EXPECT_TRUE(Load(Path("plan.xml")));
  // Starts as true, so the false expected below proves that the call wrote its answer.
  VARIANT_BOOL read = VARIANT_TRUE;
  EXPECT_EQ(control_->LoadDocument(ks::Bstr(u"plan.xml"), static_cast<VARIANT_BOOL>(-1), &read), S_OK);
  EXPECT_EQ(read, VARIANT_FALSE);
  EXPECT_EQ(PageCount(), 1);  // kept
}

TEST_F(PlvOpen, AStorageStreamIsReadByItsName) {
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(u"plan.xml", STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put()), S_OK);
  const std::string text = PageXml(3);
  ULONG written = 0;
  stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
  // Releases the writer before the load, so the control opens the stream with no other holder.
  stream = nullptr;

  VARIANT_BOOL read = VARIANT_FALSE;
  EXPECT_EQ(control_->LoadDocumentFromStorage(storage.Get(), ks::Bstr(u"plan.xml"), VARIANT_FALSE, &read), S_OK);
  EXPECT_EQ(read, VARIANT_TRUE);
  EXPECT_EQ(PageCount(), 3);

  // The storage has no plan.3D either, yet no error is set, whereas the missing other.xml below
  // gets one: the kind is judged by the name before any stream is looked for.
  EXPECT_EQ(control_->LoadDocumentFromStorage(storage.Get(), ks::Bstr(u"plan.3D"), VARIANT_FALSE, &read), S_OK);
  EXPECT_EQ(read, VARIANT_FALSE);
  EXPECT_EQ(Code(), 0);  // a package in a storage fails without a message

  EXPECT_EQ(control_->LoadDocumentFromStorage(storage.Get(), ks::Bstr(u"other.xml"), VARIANT_FALSE, &read), S_OK);
  EXPECT_EQ(read, VARIANT_FALSE);
  EXPECT_EQ(Code(), static_cast<HRESULT>(0xC00B02E2));
  EXPECT_EQ(control_->LastErrorText(), u"Kestrane cannot read the XML file within the given storage.");
  EXPECT_FALSE(control_->Loading());
}

}  // namespace
