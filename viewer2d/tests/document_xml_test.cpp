// The 2D document file and the saved view: what the reader accepts and the
// defaults it applies, what the writer writes, the fit of a saved view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "testing/golden.h"
#include "testing/scratch_folder.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace {

using ks::wstring_view;

// Spliced into the root tag of the test documents, since a ks: prefix without a declaration would
// make the text ill-formed for a namespace-aware reader.
constexpr char16_t kDocNs[] = u"xmlns:ks='http://www.orvane.com/kestrane'";

// A failed load marks the test as failed but does not stop it: ASSERT needs a function returning
// void, so the document is returned either way.
ks::ComPtr<IKsXmlDocument> PlvTestDocument(const std::u16string& text) {
  ks::ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(wstring_view(text)).Get(), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  return doc;
}

// Handed back as a node because ReadPageFormat and ReadXml are called with one. The returned
// pointer lives to the end of the caller's full expression, so PlvTestRoot(...).Get() may stand
// directly in an argument list.
ks::ComPtr<IKsXmlNode> PlvTestRoot(IKsXmlDocument* doc) {
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  return root.As<IKsXmlNode>();
}


class PlvDocumentXml : public ks::testing::FreshRegistryWithCom {
 protected:
  // GoogleTest builds a new fixture for each test, so a unit or margin set in one test does not
  // reach the next.
  ks::ComPtr<plover::CPlover> control_ = ks::MakeComObject<plover::CPlover>();
};

// The first root has the right local name in a foreign namespace and is read; the second has the
// right namespace and a wrong local name and is refused.
TEST_F(PlvDocumentXml, RootIsKnownByItsLocalNameOnly) {
  auto other = PlvTestDocument(u"<x:PLVDOC xmlns:x='urn:other'><ks:PAGE_FORMAT " + std::u16string(kDocNs) +
                               u"/></x:PLVDOC>");
  EXPECT_TRUE(control_->OpenXmlDocument(other.Get(), nullptr));  // no pages: read, and none made
  EXPECT_DOUBLE_EQ(control_->Progress(), 0.2);
  EXPECT_EQ(control_->ProgressText(), u"Open Document");

  auto wrong = PlvTestDocument(u"<ks:DOC " + std::u16string(kDocNs) + u"/>");
  EXPECT_FALSE(control_->OpenXmlDocument(wrong.Get(), nullptr));
  // The literal does not fit a positive signed 32-bit value, so it is cast to HRESULT to compare
  // like with like.
  EXPECT_EQ(control_->LastErrorCode(), static_cast<HRESULT>(0xC00B0082));
  EXPECT_EQ(control_->LastErrorText(), u"Scene description XML parsing error. Missing <ks:PLVDOC>.");

  // The root is right here, but PAGE_FORMAT is missing, and that alone refuses the document.
  auto noFormat = PlvTestDocument(u"<ks:PLVDOC " + std::u16string(kDocNs) + u"/>");
  EXPECT_FALSE(control_->OpenXmlDocument(noFormat.Get(), nullptr));
}

// The order matters: the second read starts from the margins and unit that the first read and the
// setters left in the control.
TEST_F(PlvDocumentXml, PageFormatDefaultsAndMarginsOneByOne) {
  auto bare = PlvTestDocument(u"<ks:PAGE_FORMAT " + std::u16string(kDocNs) + u"/>");
  ASSERT_TRUE(control_->ReadPageFormat(PlvTestRoot(bare.Get()).Get()));
  EXPECT_TRUE(control_->PageFormatRead());
  EXPECT_EQ(control_->PageUnit(), 1.0);  // no ks:UNITS: millimetres
  float f = 0;
  control_->get_GridX(&f);
  EXPECT_FLOAT_EQ(f, 25.4f);
  control_->get_BottomBorder(&f);
  EXPECT_FLOAT_EQ(f, 5);
  control_->put_PageDpi(1);
  const auto page = PlvTestDocument(u"<ks:PAGE_FORMAT " + std::u16string(kDocNs) +
                                    u"><ks:UNITS DATA='millimeters' API='Inches'/><ks:DPI>150.9</ks:DPI>"
                                    u"<ks:WIDTH>100.5</ks:WIDTH><ks:MARGINS LEFT='10'/></ks:PAGE_FORMAT>");
  // Set while the unit is still millimetres. The next read switches the API unit to inches, so the
  // same margin then reads 7 / 25.4, about 0.276.
  control_->put_TopBorder(7);
  ASSERT_TRUE(control_->ReadPageFormat(PlvTestRoot(page.Get()).Get()));
  EXPECT_EQ(control_->PageUnit(), 25.4);
  // The file gives margins in its DATA unit and the getter answers in its API unit: 10 mm comes
  // back as about 0.394.
  control_->get_LeftBorder(&f);
  EXPECT_FLOAT_EQ(f, 10 / 25.4f);  // in inches now
  control_->get_TopBorder(&f);
  EXPECT_FLOAT_EQ(f, 7 / 25.4f);  // a margin not written stays (7 mm)
  EXPECT_FALSE(control_->ReadPageFormat(PlvTestRoot(PlvTestDocument(u"<PAGE/>").Get()).Get()));
}

// The side whose pixel size changed more sets the new scale. For a 1000 x 650 window the width
// moved by 200 and the height by 50, so the scale is 1000 / 400 = 2.5. For 850 x 900 the height
// moved by 300 against 50, giving 900 / 300 = 3. Flags accept "true" in several letter cases, but
// not "yes".
TEST_F(PlvDocumentXml, ViewStateFlagsAndTheFitToTheWindow) {
  struct Case {
    const char16_t* attributes;
    float windowWidth, windowHeight;
    bool start, hide;
    float dpm;
  };
  // WIDTH * DPM = 800, HEIGHT * DPM = 600 pixels when saved.
  const Case cases[] = {
      {u"START='TRUE' HIDE='True' WIDTH='400' HEIGHT='300'", 1000, 650, true, false, 2.5f},  // the width moved more
      {u"START='True' HIDE='true' WIDTH='400' HEIGHT='300'", 850, 900, true, true, 3.0f},   // the height did
      {u"START='yes' WIDTH='400' HEIGHT='300'", 0, 650, false, false, 2.0f},                 // no window size
      {u"START='true' WIDTH='400'", 1000, 650, true, false, 2.0f},                           // no HEIGHT
      {u"WIDTH='0' HEIGHT='0'", 1000, 650, false, false, 2.0f},                              // nothing to fit
  };
  for (const Case& c : cases) {
    auto doc = PlvTestDocument(u"<ks:PLVSTATE " + std::u16string(kDocNs) + u" ID='v' " + c.attributes +
                               u"><ks:CAMERA><ks:DPM>2</ks:DPM><ks:POS>3.5 -4</ks:POS></ks:CAMERA></ks:PLVSTATE>");
    plover::PlvViewState view;
    ASSERT_TRUE(view.ReadXml(PlvTestRoot(doc.Get()).Get(), c.windowWidth, c.windowHeight));
    EXPECT_EQ(view.start, c.start) << ks::ToUtf8(c.attributes);
    EXPECT_EQ(view.hide, c.hide) << ks::ToUtf8(c.attributes);
    EXPECT_FLOAT_EQ(view.dpm, c.dpm) << ks::ToUtf8(c.attributes);
    EXPECT_FLOAT_EQ(view.posX, 3.5f);
    EXPECT_FLOAT_EQ(view.posY, -4);
  }
  // False does not mean an untouched record: the identity is already filled in, here from NAME
  // because there is no ID.
  auto noCamera = PlvTestDocument(u"<ks:PLVSTATE " + std::u16string(kDocNs) + u" NAME='n'/>");
  plover::PlvViewState view;
  EXPECT_FALSE(view.ReadXml(PlvTestRoot(noCamera.Get()).Get(), 100, 100));
  EXPECT_EQ(view.id, u"n");
}

TEST_F(PlvDocumentXml, ViewStateRoundTripKeepsItsTimesAndIdentity) {
  plover::PlvViewState saved;
  saved.id = u"Plover Start View";
  saved.start = true;
  saved.autoJump = true;
  saved.next = u"Second";
  saved.dpm = 1.5f;
  saved.angle = -90;
  saved.width = 200;
  saved.height = 100;
  saved.created = VelTime(2021, 1, 15, 9, 5, 3, -1);
  saved.creator = u"someone else";
  ks::ComPtr<IKsXmlNode> node = saved.ToXmlNode();
  ASSERT_TRUE(node);
  ks::Bstr xml;
  node->get_xml(xml.Out());
  const std::string text = ks::ToUtf8(ks::WView(xml.Get()));
  EXPECT_NE(text.find("xmlns:ks=\"http://www.orvane.com/kestrane\""), std::string::npos) << text;
  EXPECT_NE(text.find("<ks:CREATIONTIME>Fri 01 15 09:05:03 2021</ks:CREATIONTIME>"), std::string::npos) << text;
  EXPECT_NE(text.find("WIDTH=\"200.00000000\""), std::string::npos) << text;

  plover::PlvViewState read;
  // The window size of zero switches the fit off, so the saved 1.5 comes back unchanged; a real
  // size could rescale it.
  ASSERT_TRUE(read.ReadXml(node.Get(), 0, 0));
  EXPECT_EQ(read.id, saved.id);
  EXPECT_TRUE(read.start);
  EXPECT_TRUE(read.autoJump);
  EXPECT_EQ(read.next, u"Second");
  EXPECT_FLOAT_EQ(read.dpm, 1.5f);
  EXPECT_FLOAT_EQ(read.angle, -90);
  EXPECT_EQ(read.created.Value(), saved.created.Value());  // into the creation time, not the last change
  EXPECT_EQ(read.creator, u"someone else");
  EXPECT_EQ(read.width, 0);  // WIDTH and HEIGHT are not taken into the record
}

TEST_F(PlvDocumentXml, TheWrittenFileReadsBackAndXmllintAcceptsIt) {
  ks::testing::ScratchFolder folder;
  const std::string path = folder.path() + "/plv_page.xml";
  control_->put_PageDpi(600);
  ASSERT_TRUE(control_->WriteDocumentXml(ks::ToUtf16(path).c_str()));
  const std::string bytes = ks::testing::FileBytes(path);
  // The golden file covers the whole output; the searches after it pin single fragments and print
  // the text when one is absent.
  EXPECT_TRUE(ks::testing::MatchesGolden(bytes, std::string(KESTRANE_TEST_DATA_DIR) + "/document_frame.xml"));
  EXPECT_NE(bytes.find("<ks:UNITS DATA=\"millimeters\" API=\"Inches\"/>"), std::string::npos) << bytes;
  // The width is 10.5 inches written in millimetres, with three decimals, while the margin
  // attributes carry eight.
  EXPECT_NE(bytes.find("<ks:WIDTH>266.700</ks:WIDTH>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<ks:GRID>0.000 0.000</ks:GRID>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("LEFT=\"5.00000000\" RIGHT=\"5.00000000\" TOP=\"5.00000000\" BOTTOM=\"5.00000000\""),
            std::string::npos)
      << bytes;
  // The check runs only where the shell finds xmllint and is passed over elsewhere. The quotes
  // keep a path with spaces in one argument.
  if (std::system("command -v xmllint > /dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
  }
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(doc.Put());
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->load(ks::Bstr(ks::ToUtf16(path)).Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // A second control reads the file, so its unit and margins cannot be left over from the control
  // that wrote it.
  auto copy = ks::MakeComObject<plover::CPlover>();
  EXPECT_TRUE(copy->OpenXmlDocument(doc.Get(), nullptr));
  EXPECT_EQ(copy->PageUnit(), 25.4);
  float border = 0;
  copy->get_RightBorder(&border);
  EXPECT_FLOAT_EQ(border, 5 / 25.4f);
}

TEST(PlvXmlText, NumbersAndTimesInTheCLocale) {
  // Leading blanks are skipped and reading stops at the first character that is not part of the
  // number; with no digits at all there is no value.
  EXPECT_EQ(plover::PlvReadNumber(u"  12.5abc").value(), 12.5);
  EXPECT_FALSE(plover::PlvReadNumber(u"abc"));
  EXPECT_EQ(plover::PlvFormatFixed3(2), u"2.000");
  // A COLORREF is 0x00BBGGRR and its digits are written in that order, so this text means red
  // here, although HTML would read it as blue.
  EXPECT_EQ(plover::PlvFormatColorref(0x0000FF), u"#0000ff");  // red, blue in the top digits
  EXPECT_EQ(plover::PlvReadColorref(u"#0000ff").value(), 0x0000FFu);
  EXPECT_FALSE(plover::PlvReadColorref(u"0000ff"));
  // The seconds and the year are missing, and a partial time gives no value.
  EXPECT_FALSE(plover::PlvReadViewTime(u"Mon 01 15 09:05"));
  const std::u16string longDay(200, u'x');
  EXPECT_FALSE(plover::PlvReadViewTime(longDay + u" 01 15 09:05:03 2021"));  // a bounded weekday
  const auto t = plover::PlvReadViewTime(u"Fri 01 15 09:05:03 2021");
  ASSERT_TRUE(t);
  EXPECT_EQ(plover::PlvFormatViewTime(*t), u"Fri 01 15 09:05:03 2021");
  // A year near the end of an int keeps its weekday (that of 2311, 400-year cycles on).
  const auto far = plover::PlvReadViewTime(u"Sun 01 15 09:05:03 2026111111");
  // 400 Gregorian years are 146097 days, exactly 20871 weeks, so the weekday depends on the year
  // modulo 400; 2026111111 and 2311 both leave 311.
  ASSERT_TRUE(far);
  EXPECT_EQ(plover::PlvFormatViewTime(*far), u"Sun 01 15 09:05:03 2026111111");
}

}  // namespace
