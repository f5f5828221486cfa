// The "PMIMARKUP" element every annotation kind shares, through the note:
// what is written and in which order, the round trip, the readers' edge
// cases and the faults of reading built soundly.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "pmi/src/annotations/ks_geo_proxy.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/reading/pmi_xml.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/pmi_xml_fixture.h"

namespace {

using AnnotationXml = pmi_test::ComTest;
using pmi_test::AsSlot;
using pmi_test::FragmentOf;
using pmi_test::MakeNote;
using pmi_test::ParseElement;

// The cast goes by way of IKS_Leader, so the variant carries that interface's IUnknown. ASSERT_EQ
// leaves only this helper: after a failure the calling test runs on.
void AddLeader(pmi::KS_Annotation& a, std::vector<_KS_PointStruct> points) {
  ks::ComPtr<IKS_Leaders> leaders;
  ASSERT_EQ(a.get_Leaders(leaders.Put()), S_OK);
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  leader->AddLeader(points.data(), int(points.size()));
  ASSERT_EQ(leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get())))), S_OK);
}

void AddProxy(pmi::KS_Annotation& a, const char16_t* guid, LONG element) {
  ks::ComPtr<IKS_GeoProxys> proxies;
  ASSERT_EQ(a.get_GeoProxys(proxies.Put()), S_OK);
  auto proxy = ks::MakeComObject<pmi::KS_GeoProxy>();
  proxy->PutSGGeometryID(ks::Bstr(guid), element);
  ASSERT_EQ(proxies->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_GeoProxy*>(proxy.Get())))), S_OK);
}

// A name counts only when white space precedes it and an equals sign with a quote follows, so the
// element's own name is left out. Names with lower-case letters or digits would be missed.
std::vector<std::string> AttributeNames(const std::string& startTag) {
  std::vector<std::string> names;
  const std::regex attribute(R"(\s([A-Z]+)=")");
  for (auto it = std::sregex_iterator(startTag.begin(), startTag.end(), attribute); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// Making the note already draws an id, which stays unless the element brings one. ASSERT_EQ cannot
// stand in a function that returns a value, so a note comes back even when reading failed.
ks::ComPtr<pmi::KS_Note> ReadNote(const std::string& text, bool keepWhiteSpace = false) {
  auto note = MakeNote({});
  auto element = ParseElement(text, keepWhiteSpace);
  EXPECT_EQ(note->LoadFromMSXML(AsSlot(element.Get())), S_OK);
  return note;
}

// Indexes start at 1. An index without a leader and a leader without points both give an empty
// vector, so a test that must tell them apart also looks at the count.
std::vector<_KS_PointStruct> LeaderPoints(pmi::KS_Annotation& a, LONG index) {
  ks::ComPtr<IKS_Leaders> leaders;
  a.get_Leaders(leaders.Put());
  ks::ComPtr<IKS_Leader> leader;
  if (FAILED(leaders->get_Item(index, leader.Put())) || !leader) return {};
  _KS_PointStruct* points = nullptr;
  int n = 0;
  leader->GetLeader(&points, &n);
  return std::vector<_KS_PointStruct>(points, points + n);
}

TEST_F(AnnotationXml, WritesTheCommonAttributesInOrderAndTheChildren) {
  auto note = MakeNote({u"A", u"B"}, PMICircleFixedFrame);
  note->put_AnchorPoint(PMIAnchorTopLeft);
  note->put_Position({1, 2.5, -3});
  AddLeader(*note, {{0, 0, 0}, {4, 5, 6}});
  const std::string xml = FragmentOf(note.Get());
  // Cut at the first '>', so that attributes of child elements such as HEIGHT stay out of the
  // list.
  const std::string start = xml.substr(0, xml.find('>'));
  EXPECT_EQ(AttributeNames(start), (std::vector<std::string>{"ID", "TYPE", "VISIBLE", "FRAMETYPE", "ANCHORTYPE",
                                                             "ORIENTATION", "R", "G", "B", "NUMLABELSX", "NUMLABELSY"}));
  EXPECT_NE(start.find(R"(TYPE="NOTE" VISIBLE="true" FRAMETYPE="Circle" ANCHORTYPE="TopLeft")"), std::string::npos);
  EXPECT_NE(xml.find("<POSITION>1.00000000 2.50000000 -3.00000000</POSITION>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<POINT>4.00000000 5.00000000 6.00000000</POINT>"), std::string::npos);
  EXPECT_NE(xml.find(R"(<RTFFRAGMENT HEIGHT=")"), std::string::npos);
  EXPECT_NE(xml.find(R"(FONT="Arial" EOL="true">A</RTFFRAGMENT>)"), std::string::npos) << xml;
  // Without proxies no "GEOPROXYS"; "LEADERS" always.
  EXPECT_EQ(xml.find("GEOPROXYS"), std::string::npos);
  EXPECT_NE(FragmentOf(MakeNote({}).Get()).find("<LEADERS/>"), std::string::npos);
}

TEST_F(AnnotationXml, AWrittenElementReadsBackIntoTheSameElement) {
  auto note = MakeNote({u"Hole \u00D8 6", u"through"}, PMIDiamondFixedFrame);
  note->put_AnchorPoint(PMIAnchorBottomRight);
  note->put_Position({1, 2.5, -3});
  note->put_Orientation(33.25);
  note->SetRGB(0.25, 0.5, 0.75);
  note->put_Visible(VARIANT_FALSE);
  AddLeader(*note, {{0, 0, 0}, {4, 5, 6}, {7, 8, 9}});
  AddLeader(*note, {{1, 1, 1}, {2, 2, 2}});
  AddProxy(*note, u"{11111111-2222-3333-4444-555555555555}", 42);
  // The source is laid out before it is written, the copy never is. Equal texts therefore also
  // show that layout adds nothing to the element that reading does not bring back.
  pmi_test::LayOut(*note);
  const std::string first = FragmentOf(note.Get());
  // Straight from the writer's DOM (its indenting text nodes included).
  auto copy = MakeNote({});
  IDispatch* slot = nullptr;
  ASSERT_EQ(note->GetMSXMLFragment(&slot), S_OK);
  ASSERT_EQ(copy->LoadFromMSXML(slot), S_OK);
  // The reference handed over by GetMSXMLFragment is given back here, after the copy has read from
  // it and not before.
  reinterpret_cast<IUnknown*>(slot)->Release();
  const std::string second = FragmentOf(copy.Get());
  EXPECT_EQ(second, first);
  // Comparing texts cannot show this: both frame kinds are written under one name, so the change
  // is checked on the value itself.
  EXPECT_EQ(copy->Frame(), PMIDiamondFrame) << "a fixed frame comes back plain";
  EXPECT_EQ(LeaderPoints(*copy, 1).size(), 3u);
  ks::ComPtr<IKS_PMIText> text;
  copy->get_Text(text.Put());
  int runs = 0;
  ASSERT_TRUE(text);
  text->Count(&runs);
  EXPECT_EQ(runs, 2);
}

TEST_F(AnnotationXml, ReadsTheDocumentedEdgeCases) {
  struct Case {
    const char* element;
    LONG id;  // -1: the id the note was made with
    bool visible;
    int columns, rows;
    bool shared;
  };
  // VISIBLE is true as "true" or "TRUE"; "True" and a missing attribute both hide the note, though
  // a new note starts visible. An id may have other characters after its digits ("12abc" gives
  // 12), but "x12" leaves the id alone. A negative count becomes 0. When both label counts come to
  // 0, NUMROWS and NUMCOLUMNS step in, and they also mark the image as shared; without them the
  // grid is 1 by 1.
  const Case cases[] = {
      {R"(<PMIMARKUP ID="12abc" VISIBLE="TRUE"/>)", 12, true, 1, 1, false},
      {R"(<PMIMARKUP ID="x12" VISIBLE="True"/>)", -1, false, 1, 1, false},
      {R"(<PMIMARKUP VISIBLE="true" NUMROWS="2" NUMCOLUMNS="1"/>)", -1, true, 1, 2, true},
      {R"(<PMIMARKUP NUMLABELSX="3" NUMLABELSY="2"/>)", -1, false, 3, 2, false},
      {R"(<PMIMARKUP NUMLABELSX="-4" NUMLABELSY="2"/>)", -1, false, 0, 2, false},
      // Counts that come to none read as none given, as a saved 0 by 0 reads.
      {R"(<PMIMARKUP NUMLABELSX="-4" NUMLABELSY="0"/>)", -1, false, 1, 1, false},
      {R"(<PMIMARKUP NUMLABELSX="-1" NUMLABELSY="-1" NUMROWS="2" NUMCOLUMNS="3"/>)", -1, false, 3, 2, true},
      {R"(<PMIMARKUP ID=" +7"/>)", 7, false, 1, 1, false},
  };
  for (const Case& c : cases) {
    auto note = ReadNote(c.element);
    LONG id = 0, made = 0;
    note->get_ID(&id);
    VARIANT_BOOL visible = VARIANT_FALSE;
    note->get_Visible(&visible);
    auto fresh = MakeNote({});
    fresh->get_ID(&made);
    // The fresh note is made right after the one read, so its id less 1 is the id that one was
    // made with. A note made in between would upset this.
    EXPECT_EQ(id, c.id == -1 ? made - 1 : c.id) << c.element;
    EXPECT_EQ(visible == VARIANT_TRUE, c.visible) << c.element;
    EXPECT_EQ(note->Columns(), c.columns) << c.element;
    EXPECT_EQ(note->Rows(), c.rows) << c.element;
    EXPECT_EQ(note->SharedImage(), c.shared) << c.element;
  }
  // A grid past the cell limit keeps its first cells.
  EXPECT_EQ(ReadNote(R"(<PMIMARKUP NUMLABELSX="1000" NUMLABELSY="1000"/>)")->CellCount(), pmi::KS_Annotation::kMaxCells);
}

TEST_F(AnnotationXml, FrameAndAnchorNamesMapBothWays) {
  using A = pmi::KS_Annotation;
  // A trip by name can lose the exact frame: PMICircleFixedFrame writes "Circle" and comes back as
  // PMICircleFrame, and PMIDownTriangleFrame writes "None". PMICustomFixedFrame has a name of its
  // own and survives. Case matters when reading.
  EXPECT_EQ(A::FrameName(PMICircleFixedFrame), u"Circle");
  EXPECT_EQ(A::FrameName(PMIDownTriangleFrame), u"None");
  EXPECT_EQ(A::FrameName(PMICustomFixedFrame), u"CustomFixed");
  EXPECT_EQ(A::FrameName(FrameType(99)), u"None");
  EXPECT_EQ(A::FrameFromName(u"Circle"), PMICircleFrame);
  EXPECT_EQ(A::FrameFromName(u"circle"), PMINoFrame);
  EXPECT_EQ(A::FrameFromName(u"CustomFixed"), PMICustomFixedFrame);
  EXPECT_EQ(A::AnchorName(AnchorType(42)), u"Unknown");
  // Each of the nine values needs a name of its own; two under one name would read back as the
  // same anchor.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(A::AnchorFromName(A::AnchorName(AnchorType(i))), AnchorType(i));
  EXPECT_EQ(A::AnchorFromName(u"Unknown"), PMIAnchorUnknown);
}

TEST_F(AnnotationXml, OnlyPointElementsMakeLeaderPointsAndRunsKeepTheirOrder) {
  // White space is kept, so text nodes and comments stand between the elements, and none of them
  // may become a point or a run. Counting goes by element name: the empty LEADER counts and ARROW
  // does not, giving 2 leaders; EDGE is passed over, giving 2 proxies.
  auto note = ReadNote(R"(<PMIMARKUP TYPE="NOTE">
  <LEADERS>
    <LEADER>
      <POINT>1 2 3</POINT>
      <!-- bend -->
      <POINT>4 5 6</POINT>
    </LEADER>
    <LEADER/>
    <ARROW/>
  </LEADERS>
  <GEOPROXYS> <SURFACE GUID="{G}" ELEMENTID="5"/> <EDGE GUID="{H}"/> <SURFACE GUID="{I}"/> </GEOPROXYS>
  <TEXTDATA>
    <RTFFRAGMENT HEIGHT="3.527" FONT="Arial" EOL="TRUE">one</RTFFRAGMENT>
    <!-- two -->
    <RTFFRAGMENT HEIGHT="3.527" FONT="Arial" EOL="false">two</RTFFRAGMENT>
  </TEXTDATA>
</PMIMARKUP>)",
                       /*keepWhiteSpace=*/true);
  const auto points = LeaderPoints(*note, 1);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].x, 4.0);
  EXPECT_TRUE(LeaderPoints(*note, 2).empty()) << "a leader without points is still added";
  ks::ComPtr<IKS_Leaders> leaders;
  note->get_Leaders(leaders.Put());
  LONG count = 0;
  leaders->get_Count(&count);
  EXPECT_EQ(count, 2);
  LONG proxies = 0;
  note->GetGeometriesCount(&proxies);
  EXPECT_EQ(proxies, 2);
  ks::ComPtr<IKS_PMIText> text;
  note->get_Text(text.Put());
  ASSERT_TRUE(text);
  int runs = 0;
  text->Count(&runs);
  ASSERT_EQ(runs, 2);
  ks::Bstr body, font;
  double height = 0;
  VARIANT_BOOL eol = VARIANT_FALSE;
  // Runs are numbered from 0, unlike leaders, so index 1 is the second run.
  text->GetTextProperties(1, body.Out(), font.Out(), &height);
  text->get_EndOfLine(0, &eol);
  EXPECT_EQ(ks::BstrView(body.Get()), u"two");
  EXPECT_EQ(eol, VARIANT_TRUE);
}

TEST_F(AnnotationXml, NumberReadersFollowTheScanRules) {
  int i = 5;
  // Scanning skips leading blanks and stops at the first character that does not fit. On failure,
  // be it no digits or a number too large for an int, the target keeps its value: i is still -12
  // after both.
  EXPECT_TRUE(pmi::ScanInt(u"  -12abc", &i));
  EXPECT_EQ(i, -12);
  EXPECT_FALSE(pmi::ScanInt(u"abc", &i));
  EXPECT_FALSE(pmi::ScanInt(u"99999999999", &i));
  EXPECT_EQ(i, -12);
  double v[3] = {9, 9, 9};
  // The result is how many numbers were read. The x ends the scan after 1.5 and 20, so the third
  // slot keeps its 9.
  EXPECT_EQ(pmi::ScanDoubles(u"1.5 +2e1 x", v, 3), 2);
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v[1], 20.0);
  EXPECT_EQ(v[2], 9.0);
  // A point text with fewer than three numbers leaves the point as it was.
  auto element = ParseElement("<A><P>1 2</P><Q></Q></A>");
  double p[3] = {7, 7, 7};
  // True does not mean that the point was set: short text gives true and leaves p at 7, while an
  // empty or missing element gives false.
  EXPECT_TRUE(pmi::ReadPointElement(element.Get(), u"P", p));
  EXPECT_EQ(p[0], 7.0);
  EXPECT_FALSE(pmi::ReadPointElement(element.Get(), u"Q", p));
  EXPECT_FALSE(pmi::ReadPointElement(element.Get(), u"R", p));
}

}  // namespace
