// The markup element: writing, reading back, and the reader's tolerances.
#include "markups/tests/markup_fixture.h"

namespace {

using MarkupXmlTest = MarkupTest;

// Points 0 0 0 and 3 4 0 give round numbers for each kind of distance: 5 overall, 3 along X, 4
// along Y. The type is spelled with a capital here and is still recognised, though the writer uses
// lower case.
const char16_t kDistanceElement[] =
    u"<ks:MARKUP xmlns:ks='http://www.orvane.com/kestrane' TYPE='Distance' ID='d1' %ATTR%>"
    u"<ks:FIRST>0 0 0</ks:FIRST><ks:SECOND>3 4 0</ks:SECOND><ks:POSITION>1 1 0</ks:POSITION></ks:MARKUP>";

std::u16string Element(const std::u16string& attributes) {
  std::u16string text = kDistanceElement;
  // The 6 is the length of the placeholder. An empty argument simply removes it, which gives the
  // element with default attributes.
  text.replace(text.find(u"%ATTR%"), 6, attributes);
  return text;
}

TEST_F(MarkupXmlTest, AnElementReadsBackAsItWasWritten) {
  // The ID holds characters that XML reserves, so it survives only if the writer escapes them and
  // the reader undoes it.
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {3, 4, 0}, {1, 2, 0}, u"a<b&c\"d");
  ks::ComPtr<IKS_Markup2> m = As<IKS_Markup2>(d.Get());
  m->SetHREF(ks::Bstr(u"http://example.com/?a=1&b=2"));
  m->SetTransparency(0.25);
  m->SetLockPosition(VARIANT_TRUE);
  m->SetLabelColor(51, 102, 153);
  m->SetFont(ks::Bstr(u"DejaVu Serif"), 17, 10, 20, 30, 204, 16);
  d->SetXText(ks::Bstr(u"more <text>"));
  d->SetXLine(ks::Bstr(u"second line"));
  d->SetFirstConnector(-1, 0, 0);
  d->SetCenterLineDirection(0, 0, 2);
  d->SetDType(3);
  ks::Bstr first;
  ASSERT_EQ(As<IKS_Markup>(d.Get())->GetXMLFragment(first.Out()), S_OK);
  ks::ComPtr<IUnknown> read;
  // Reading the text makes a second markup. Writing that one again and comparing the whole texts
  // covers everything the element holds, so a property that is written but not read back shows up
  // as a difference.
  ASSERT_EQ(graph->CreateMarkupXML(first, &read), S_OK);
  ASSERT_TRUE(read);
  ks::Bstr second;
  As<IKS_Markup>(read.Get())->GetXMLFragment(second.Out());
  EXPECT_EQ(second.Str(), first.Str());
  ks::ComPtr<IKS_MarkupDistance> copy = As<IKS_MarkupDistance>(read.Get());
  ks::Bstr id;
  copy->get_id(id.Out());
  EXPECT_EQ(id.View(), u"a<b&c\"d");
  // Type 3 measures along Z, and both points have Z = 0. The label proves that the type was
  // applied and not just carried through the text.
  EXPECT_EQ(Text(copy.Get()), u"Dz=0.00 mm");
}

// Every optional child, in order, each on its own line; the closing tag
// follows the last child. The last change's time is the clock's, so it is
// left out of the comparison.
TEST_F(MarkupXmlTest, TheElementIsWrittenChildByChild) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {3, 4, 0}, {1, 2, 0}, u"a<b&c\"d");
  ks::ComPtr<IKS_Markup2> m = As<IKS_Markup2>(d.Get());
  m->SetHREF(ks::Bstr(u"http://example.com/?a=1&b=2"));
  m->SetLabelColor(51, 102, 153);
  m->SetFont(ks::Bstr(u"DejaVu Serif"), 17, 10, 20, 30, 204, 16);
  m->SetCreationDate(2020, 7, 10, 8, 30, 0);
  d->SetXText(ks::Bstr(u"more <text>"));
  d->SetXLine(ks::Bstr(u"second line"));
  d->SetFirstConnector(-1, 0, 0);
  d->SetCenterLineDirection(0, 0, 2);
  m->SetCreatorName(ks::Bstr(u"ann"));
  m->SetChangerName(ks::Bstr(u"bob"));
  ks::ComPtr<IUnknown> fragment;
  // Through IKS_Markup2 the fragment comes as an XML node, while the member of the same name in
  // IKS_Markup gives a string.
  ASSERT_EQ(m->GetXMLFragment(&fragment), S_OK);
  ks::ComPtr<IKsXmlNode> node = As<IKsXmlNode>(fragment.Get());
  ASSERT_TRUE(node);
  ks::Bstr xml;
  node->get_xml(xml.Out());
  std::u16string text = xml.Str();
  const size_t from = text.find(u"<ks:LASTMODIFIED>"), to = text.find(u"</ks:LASTMODIFIED>");
  ASSERT_TRUE(from != std::u16string::npos && to != std::u16string::npos);
  // The replaced range starts at the opening tag and stops before the closing one, so the opening
  // tag is put back and only the time between them disappears.
  text.replace(from, to - from, u"<ks:LASTMODIFIED>");
  // Colours are written as fractions of 255 in single precision: 51 / 255 = 0.2, and 102 / 255
  // shows as 0.40000001. The direction 0 0 2 is written at unit length as 0 0 1, the weekday is
  // worked out from the date, and the font's 204 and 16 become the names of the Windows charset
  // and family.
  EXPECT_EQ(text,
            u"<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"distance\" ID=\"a&lt;b&amp;c&quot;d\" "
            u"STAYFRONT=\"True\" LOCKPOSITION=\"False\" VISIBLE=\"True\" TRANSPARENCY=\"0.00000000\" EDITABLE=\"True\" "
            u"UNITS=\" mm\" DECIMALS=\"2\" SHOWUNIT=\"true\" DTYPE=\"NORMAL\">"
            u"\n\t<ks:A HREF=\"http://example.com/?a=1&amp;b=2\"/>"
            u"\n\t<ks:COLOR LABEL=\"0.20000000 0.40000001 0.60000002\"/>"
            u"\n\t<ks:XTEXT>more &lt;text&gt;</ks:XTEXT>"
            u"\n\t<ks:XLINE>second line</ks:XLINE>"
            u"\n\t<ks:LASTMODIFIED></ks:LASTMODIFIED>"
            u"\n\t<ks:CREATION_TIME>Fri 07 10 08:30:00 2020</ks:CREATION_TIME>"
            u"\n\t<ks:CREATOR>ann</ks:CREATOR>"
            u"\n\t<ks:CHANGER>bob</ks:CHANGER>"
            u"\n\t<ks:FONT face=\"DejaVu Serif\" size=\"17\" RGBcolor=\"0.03921569 0.07843138 0.11764706\" "
            u"CharSet=\"RUSSIAN_CHARSET\" PitchAndFamily=\"FF_ROMAN\"/>"
            u"\n\t<ks:FIRST>0.00000000 0.00000000 0.00000000</ks:FIRST>"
            u"\n\t<ks:SECOND>3.00000000 4.00000000 0.00000000</ks:SECOND>"
            u"\n\t<ks:DIRECTION>0.00000000 0.00000000 1.00000000</ks:DIRECTION>"
            u"\n\t<ks:POSITION>1.00000000 2.00000000 0.00000000</ks:POSITION>"
            u"\n\t<ks:FIRSTCONNECTOR>-1.00000000 0.00000000 0.00000000</ks:FIRSTCONNECTOR></ks:MARKUP>");
}

TEST_F(MarkupXmlTest, CommonAttributesReadAsTheirRulesSay) {
  struct Case {
    const char16_t* attributes;
    double transparency;
    bool visible;
    bool locked;
  };
  // Transparency is held between 0 and 1, so 1.5 gives 1 and -1 gives 0. Only the exact spelling
  // NO hides a markup; lower-case no leaves it visible.
  const Case cases[] = {
      {u"TRANSPARENCY='1.5'", 1.0, true, false}, {u"TRANSPARENCY='-1'", 0.0, true, false},
      {u"", 0.0, true, false},                   {u"TRANSPARENCY='0.25'", 0.25, true, false},
      {u"VISIBLE='NO'", 0.0, false, false},      {u"VISIBLE='no'", 0.0, true, false},
      {u"LOCKPOSITION='True'", 0.0, true, true}, {u"LOCKPOSITION='false'", 0.0, true, false},
  };
  for (const Case& c : cases) {
    ks::ComPtr<IUnknown> read;
    // Every case reads into a new markup, so nothing set by one case can affect the next.
    ASSERT_EQ(graph->CreateMarkupXML(ks::Bstr(Element(c.attributes).c_str()), &read), S_OK) << ks::ToUtf8(c.attributes);
    ks::ComPtr<IKS_Markup2> m = As<IKS_Markup2>(read.Get());
    ASSERT_TRUE(m);
    double t = -1;
    m->GetTransparency(&t);
    EXPECT_NEAR(t, c.transparency, 1e-6) << ks::ToUtf8(c.attributes);
    VARIANT_BOOL b;
    m->GetVisible(&b);
    EXPECT_EQ(b == VARIANT_TRUE, c.visible) << ks::ToUtf8(c.attributes);
    m->GetLockPosition(&b);
    EXPECT_EQ(b == VARIANT_TRUE, c.locked) << ks::ToUtf8(c.attributes);
  }
  // "False" never unlocks a locked markup.
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {1, 0, 0}, {0.5, 1, 0});
  d->put_LockPosition(VARIANT_TRUE);
  // This loads into an existing markup, so the lock set beforehand is there to be overwritten.
  // Only True changes the lock; any code that must unlock has to call the setter.
  ASSERT_EQ(d->loadXML(ks::Bstr(Element(u"LOCKPOSITION='False'").c_str())), S_OK);
  VARIANT_BOOL locked = VARIANT_FALSE;
  d->get_LockPosition(&locked);
  EXPECT_EQ(locked, VARIANT_TRUE);
}

TEST_F(MarkupXmlTest, DistanceAttributesAndTypes) {
  struct Case {
    const char16_t* attributes;
    const char16_t* text;
    const char16_t* written;
  };
  // The decimals are held between 0 and 6: 7 prints six and -1 prints none. The type names are
  // case-sensitive, so alongz is not taken and the full distance is shown, 5 / 25.4 = 0.197 as
  // 0.20 in. The unit carries its own leading space, which separates it from the number.
  const Case cases[] = {
      {u"DTYPE='NORMAL' DECIMALS='7'", u"D=5.000000 mm", u"DTYPE=\"NORMAL\""},
      {u"DTYPE='AlongX' DECIMALS='-1'", u"Dx=3 mm", u"DTYPE=\"AlongX\""},
      {u"DTYPE='AlongY' SHOWUNIT='FALSE'", u"Dy=4.00", u"SHOWUNIT=\"false\""},
      {u"DTYPE='alongz' UNITS=' in'", u"D=0.20 in", u"UNITS=\" in\""},
  };
  for (const Case& c : cases) {
    ks::ComPtr<IUnknown> read;
    ASSERT_EQ(graph->CreateMarkupXML(ks::Bstr(Element(c.attributes).c_str()), &read), S_OK);
    ks::ComPtr<IKS_MarkupDistance> d = As<IKS_MarkupDistance>(read.Get());
    ASSERT_TRUE(d);
    EXPECT_EQ(Text(d.Get()), c.text) << ks::ToUtf8(c.attributes);
    ks::Bstr xml;
    d->GetXML(xml.Out());
    // Only the attribute of interest is looked for, since the rest of the element is covered by
    // the tests that compare it whole.
    EXPECT_NE(xml.Str().find(c.written), std::u16string::npos) << ks::ToUtf8(xml.Str());
  }
}

TEST_F(MarkupXmlTest, ReaderFailuresAreReportedNotCrashed) {
  ks::ComPtr<IUnknown> read;
  // Text that is not well-formed gives S_FALSE, whereas well-formed text with a foreign root gives
  // E_FAIL, so callers can tell the two apart.
  EXPECT_EQ(graph->CreateMarkupXML(ks::Bstr(u"<ks:MARKUP TYPE='distance'"), &read), S_FALSE);
  EXPECT_EQ(graph->CreateMarkupXML(ks::Bstr(u"<other/>"), &read), E_FAIL);
  // An incomplete distance is rejected: no markup, and the reader says so.
  EXPECT_EQ(graph->CreateMarkupXML(ks::Bstr(u"<MARKUP TYPE='distance'><FIRST>1 2</FIRST></MARKUP>"), &read), S_OK);
  EXPECT_FALSE(read);
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(&doc);
  VARIANT_BOOL ok;
  doc->loadXML(ks::Bstr(u"<MARKUP TYPE='vertex'/>"), &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(&root);
  // A vertex without its point and position is refused.
  EXPECT_EQ(graph->XmlParseMarkup(root.Get(), &read), E_FAIL);
  EXPECT_FALSE(read);
  doc->loadXML(ks::Bstr(u"<VIEW/>"), &ok);
  doc->get_documentElement(&root);
  // An element that is no markup at all is passed over without an error, so success alone does not
  // mean a markup was made; the pointer has to be checked as well.
  EXPECT_EQ(graph->XmlParseMarkup(root.Get(), &read), S_OK);
  EXPECT_FALSE(read);
  // The graph is a valid object but no XML node, and here that is reported as an error.
  EXPECT_EQ(graph->XmlParseMarkup(static_cast<IMarkupGraph*>(graph.Get()), &read), E_NOINTERFACE);
}

TEST_F(MarkupXmlTest, MixParseBlendsPositionsAndVisibility) {
  ks::ComPtr<IUnknown> read;
  ASSERT_EQ(graph->CreateMarkupXML(ks::Bstr(Element(u"").c_str()), &read), S_OK);
  ks::ComPtr<IKS_Markup> m = As<IKS_Markup>(read.Get());
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(&doc);
  VARIANT_BOOL ok;
  // The first state is hidden with its label at 5 1 0. The second is empty, so it stands for a
  // visible markup and gives no position of its own.
  doc->loadXML(ks::Bstr(u"<r><MARKUP VISIBLE='NO'><POSITION>5 1 0</POSITION></MARKUP><MARKUP/></r>"), &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(&root);
  ks::ComPtr<IKsXmlNode> a, b;
  root->get_firstChild(&a);
  a->get_nextSibling(&b);
  // The second state has no position: the label goes toward the loaded one (1 1 0).
  m->xmlMixParse(0.5, a.Get(), b.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  ks::ComPtr<IKS_MarkupDistance> d = As<IKS_MarkupDistance>(read.Get());
  double x = 0;
  d->get_PositionX(&x);
  // Halfway from 5 to the loaded 1 is 5 + 0.5 * (1 - 5) = 3.
  EXPECT_DOUBLE_EQ(x, 3);
  double t = 0;
  As<IKS_Markup2>(read.Get())->GetTransparency(&t);
  // A hidden state counts as fully transparent, so the way from hidden (1) to visible (0) passes
  // through 0.5 and the markup fades in instead of jumping.
  EXPECT_NEAR(t, 0.5, 1e-6);
  // Blending needs both states; with one of them null the flag turns false.
  m->xmlMixParse(0.5, a.Get(), nullptr, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

}  // namespace
