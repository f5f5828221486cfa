// The 3D note and the screen note: typing, paste, plain and rich text, the
// label's text, notes without a point, placing in the viewport, printing and
// their markup elements.
#include <cmath>
#include <string>

#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "markups/src/kinds/markup_note.h"
#include "markups/src/kinds/markup_note2d.h"
#include "markups/tests/markup_fixture.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/modal_script.h"

namespace {

using Note = IKS_MarkupNote;
using Note2D = IKS_MarkupNote2D;

// Sends one key through the note's event sink and answers whether the note handled it. The flag
// starts false, so a sink that writes nothing counts as not handling the key. A note without the
// sink interface would crash here, as the query isn't checked.
template <class I>
bool SendKey(I* note, LONG key) {
  VARIANT_BOOL res = VARIANT_FALSE;
  ks::ComPtr<IOX_UserEventSink> sink;
  note->QueryInterface(ks::IidOf<IOX_UserEventSink>(), sink.PutVoid());
  sink->OnKey(key, &res);
  return res == VARIANT_TRUE;
}

// Asks the note through IKS_Markup whether it has all it needs; an answer that isn't written
// counts as incomplete.
template <class I>
bool Complete(I* note) {
  VARIANT_BOOL res = VARIANT_FALSE;
  ks::ComPtr<IKS_Markup> m;
  note->QueryInterface(ks::IidOf<IKS_Markup>(), m.PutVoid());
  m->CheckComplete(&res);
  return res == VARIANT_TRUE;
}

class MarkupNoteTest : public MarkupTest {
 protected:
  // A note waiting for its text: point and position set.
  ks::ComPtr<Note> Typing() {
    ks::ComPtr<Note> n = NewKind<Note>(u"note");
    if (!n) return n;
    // Point and position come before editing is switched on, so that only the text is still
    // wanting when the first key arrives.
    n->SetPoint(0, 0, 0);
    n->SetPosition(1, 1, 1);
    As<IKS_Markup>(n.Get())->GoEditing(VARIANT_TRUE);  // as placing does once the label is down
    return n;
  }
  // What the label displays, including the cursor bar and any shortening. TextOf answers the
  // note's own text, so the two differ while typing and for long texts.
  static std::u16string Shown(Note* n) {
    return ImplOf<ombra::KS_MarkupNote>(n)->Label()->GetText();
  }
};

TEST_F(MarkupNoteTest, TypingEditsThePlainTextBehindACursor) {
  ks::ComPtr<Note> n = Typing();
  EXPECT_EQ(Shown(n.Get()), u"|");
  // Key 8 removes one character and is still handled when nothing is left. Key 10 adds two
  // characters, so it takes two presses of 8 to undo, yet it's reported as not handled; keys 3 and
  // 300 are refused and change nothing. Key 13 ends the typing and takes the cursor away.
  struct Key {
    LONG key;
    bool handled;
    const char16_t* shown;
  } keys[] = {
      {'a', true, u"a|"}, {8, true, u"|"}, {8, true, u"|"}, {'b', true, u"b|"}, {3, false, u"b|"},
      {10, false, u"b\n\r|"}, {8, true, u"b\n|"}, {8, true, u"b|"}, {0xE9, true, u"bé|"}, {300, false, u"bé|"},
      {13, true, u"bé"},
  };
  // All rows go to one note, so each starts from the text the row before left; rows can't be
  // reordered or removed on their own.
  for (const Key& k : keys) {
    EXPECT_EQ(SendKey(n.Get(), k.key), k.handled) << k.key;
    EXPECT_EQ(Shown(n.Get()), k.shown) << k.key;
  }
  EXPECT_TRUE(Complete(n.Get()));
  EXPECT_EQ(TextOf(n.Get()), u"bé");
  EXPECT_FALSE(SendKey(n.Get(), 'c'));  // typing has ended
  EXPECT_EQ(TextOf(n.Get()), u"bé");
}

TEST_F(MarkupNoteTest, PasteAppendsTheClipboardTextWhole) {
  ks::ComPtr<Note> n = Typing();
  const std::u16string big(5000, u'p');
  ASSERT_TRUE(ks::SetClipboardUnicodeText(big.c_str(), big.size()));
  // A typed character first shows that pasting with key 22 appends to the text and doesn't replace
  // it.
  SendKey(n.Get(), 'x');
  EXPECT_TRUE(SendKey(n.Get(), 22));
  SendKey(n.Get(), 13);
  EXPECT_EQ(TextOf(n.Get()), u"x" + big);
  // The label shows its first 180 characters; the element keeps it whole.
  EXPECT_EQ(Shown(n.Get()), (u"x" + big).substr(0, 180) + u"\r\n(\u2026)");
  ks::Bstr xml;
  n->GetXML(xml.Out());
  // The closing tag is part of the search, so a text cut at its end would be noticed.
  EXPECT_NE(xml.Str().find(u"x" + big + u"</ks:TEXT>"), std::u16string::npos);
  // Without text on the clipboard nothing is pasted.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // EmptyClipboard works only while the clipboard is open, and it must be closed again before the
  // note can open it to paste.
  EmptyClipboard();
  CloseClipboard();
  ks::ComPtr<Note> other = Typing();
  EXPECT_FALSE(SendKey(other.Get(), 22));
  EXPECT_EQ(Shown(other.Get()), u"|");
}

TEST_F(MarkupNoteTest, PlainAndRichTextReplaceEachOther) {
  ks::ComPtr<Note> n = Typing();
  // Setting a text ends the typing, so the note is complete without key 13. The two hex escapes
  // are the UTF-8 bytes of one letter.
  EXPECT_EQ(n->SetRTFText(ks::Bstr(u"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Rich \\'c3\\'a9}")), S_OK);
  EXPECT_EQ(TextOf(n.Get()), u"Rich é");
  EXPECT_EQ(Shown(n.Get()), u"Rich é");
  EXPECT_TRUE(Complete(n.Get()));
  n->SetText(ks::Bstr(u"Plain"));
  EXPECT_EQ(Shown(n.Get()), u"Plain");
  // Only one of the two texts is held at a time: setting the plain text empties the rich one, and
  // the check on PlainText below shows the reverse.
  EXPECT_TRUE(ImplOf<ombra::KS_MarkupNote>(n.Get())->RichText().Empty());
  // A long rich text answers a short form of its plain text.
  n->SetRTFText(ks::Bstr(u"{abcdefghijklmnopqrstuvwxyz0123}"));
  // Of the 30 characters the first 25 are answered, up to y.
  EXPECT_EQ(TextOf(n.Get()), u"abcdefghijklmnopqrstuvwxy");
  EXPECT_TRUE(ImplOf<ombra::KS_MarkupNote>(n.Get())->PlainText().empty());
  // The element carries the rich text whole, not the short form, so the copy shows all 30
  // characters.
  ks::ComPtr<Note> copy = RoundTrip(n.Get(), u"note");
  ASSERT_TRUE(copy);
  EXPECT_EQ(Shown(copy.Get()), u"abcdefghijklmnopqrstuvwxyz0123");
  // A new note shows the temporary text.
  ks::ComPtr<Note> fresh = NewKind<Note>(u"note");
  EXPECT_EQ(Shown(fresh.Get()), u"Your Text Here !");
  fresh->SetTemporaryText(ks::Bstr(u"Type here"));
  EXPECT_EQ(Shown(fresh.Get()), u"Your Text Here !");  // until the label is refreshed
  As<IKS_Markup>(fresh.Get())->Update();
  EXPECT_EQ(Shown(fresh.Get()), u"Type here");
}

TEST_F(MarkupNoteTest, EditNoteTypesTheTextAgain) {
  ks::ComPtr<Note> n = Typing();
  n->SetText(ks::Bstr(u"Done"));
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(n.Get(), &res);
  // InsertMarkup answers 1 here, not VARIANT_TRUE, which is -1; a comparison with VARIANT_TRUE
  // would fail.
  ASSERT_EQ(res, 1);
  {
    ks::ui::ModalScript script;
    // The menu choice must be set up before the right click, because the menu is answered inside
    // that call.
    script.ChooseMenuItem(500);
    ks::ComPtr<IOX_UserEventSink> sink = As<IOX_UserEventSink>(n.Get());
    sink->OnRButtonDown(5, 5, &res);
  }
  EXPECT_EQ(res, VARIANT_TRUE);
  // Choosing the item makes the finished note incomplete again until key 13, with the cursor
  // behind the old text.
  EXPECT_FALSE(Complete(n.Get()));
  EXPECT_TRUE(SendKey(n.Get(), '!'));
  EXPECT_EQ(Shown(n.Get()), u"Done!|");
  SendKey(n.Get(), 13);
  EXPECT_TRUE(Complete(n.Get()));
  EXPECT_EQ(TextOf(n.Get()), u"Done!");
}

TEST_F(MarkupNoteTest, WithoutPointNoMarkerNoLeaderNoPointElement) {
  ks::ComPtr<Note> n = NewKind<Note>(u"note");
  n->SetWithoutPoint(VARIANT_TRUE);
  n->SetPosition(4, 5, 6);
  n->SetText(ks::Bstr(u"Floating"));
  EXPECT_TRUE(Complete(n.Get()));
  EXPECT_TRUE(Printed(n.Get()).empty());
  ks::Bstr xml;
  n->GetXML(xml.Out());
  EXPECT_NE(xml.Str().find(u"NTYPE=\"NoPoint\""), std::u16string::npos);
  // The search text fits both the opening and the closing tag, so neither may occur.
  EXPECT_EQ(xml.Str().find(u"ks:POINT>"), std::u16string::npos);
  // The first three numbers come back as the base vector and the last three as the up vector.
  n->SetPlane(0, 0, 1, 1, 0, 0);
  n->DisplayIn3D(VARIANT_TRUE);
  ks::ComPtr<Note> copy = RoundTrip(n.Get(), u"note");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(ImplOf<ombra::KS_MarkupNote>(copy.Get())->WithoutPoint());
  EXPECT_TRUE(ImplOf<ombra::KS_MarkupNote>(copy.Get())->ShownIn3D());
  ks::Bstr again;
  copy->GetXML(again.Out());
  // The copy's element is searched, so the vectors must have been read as well as written.
  // Starting at the bracket leaves room for attributes in the opening tag.
  EXPECT_NE(again.Str().find(u">0.00000000 0.00000000 1.00000000</ks:BASEVECTOR>"), std::u16string::npos);
  EXPECT_NE(again.Str().find(u">1.00000000 0.00000000 0.00000000</ks:UPVECTOR>"), std::u16string::npos);
  EXPECT_TRUE(Complete(copy.Get()));
  // With a point: the taper and the leader are printed.
  ks::ComPtr<Note> pointed = Typing();
  pointed->SetText(ks::Bstr(u"Here"));
  const std::vector<KindPrintRecorder::Line> lines = Printed(pointed.Get());
  // Four lines make up the taper and the fifth is the leader, which ends at the label's position.
  ASSERT_EQ(lines.size(), 4u + 1u);
  EXPECT_EQ(lines[4].points.size(), 2u);
  EXPECT_NEAR((lines[4].points[1] - GP_Point<double>(1, 1, 1)).Length(), 0, 1e-12);
  // Both flags start true, so the note has to write the refusal.
  VARIANT_BOOL ok = VARIANT_TRUE, relative = VARIANT_TRUE;
  pointed->SetReferenceFrame(nullptr, &ok);
  pointed->get_Relative(&relative);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(relative, VARIANT_FALSE);
}

TEST_F(MarkupNoteTest, ElementReadsDisplayIn3DAndNeedsText) {
  // Only the values listed as false switch the 3D display off; a missing attribute or another word
  // such as yes leaves it on.
  struct Case {
    const char16_t* attribute;
    bool shown;
  } cases[] = {{u" DISPLAYIN3D=\"False\"", false}, {u" DISPLAYIN3D=\"0\"", false}, {u"", true},
               {u" DISPLAYIN3D=\"yes\"", true}};
  for (const Case& c : cases) {
    ks::ComPtr<Note> n = NewKind<Note>(u"note");
    const std::u16string text = std::u16string(u"<ks:MARKUP xmlns:ks=\"u\" TYPE=\"note\"") + c.attribute +
                                u"><ks:POINT>0 0 0</ks:POINT><ks:POSITION>1 1 1</ks:POSITION>"
                                u"<ks:TEXT>t</ks:TEXT></ks:MARKUP>";
    EXPECT_EQ(n->loadXML(ks::Bstr(text.c_str())), S_OK);
    EXPECT_EQ(ImplOf<ombra::KS_MarkupNote>(n.Get())->ShownIn3D(), c.shown) << ks::ToUtf8(c.attribute);
  }
  ks::ComPtr<Note> n = NewKind<Note>(u"note");
  // Point and position alone aren't enough: without a text the load fails and the note stays
  // incomplete.
  EXPECT_NE(n->loadXML(ks::Bstr(u"<ks:MARKUP xmlns:ks=\"u\" TYPE=\"note\"><ks:POINT>0 0 0</ks:POINT>"
                                u"<ks:POSITION>1 1 1</ks:POSITION></ks:MARKUP>")),
            S_OK);
  EXPECT_FALSE(Complete(n.Get()));
}

TEST_F(MarkupNoteTest, PlacedOnTheHostPickDragReleaseThenTyped) {
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {10, 10, 10}));
  host->FitView({-2, -2, -2}, {12, 12, 12}, false);
  ASSERT_TRUE(host->Render());
  ks::ComPtr<Note> n = NewKind<Note>(u"note");
  VARIANT_BOOL res = VARIANT_FALSE;
  // Inserting an unplaced note starts the picking. The steps then have to follow in order: a pick
  // sets the point, the mouse carries the label, the release puts it down, and the keys give the
  // text.
  graph->InsertMarkup(n.Get(), &res);
  ASSERT_EQ(host->PickingTypes().back(), u"Points");
  EXPECT_TRUE(host->PickPoint({10, 10, 10}));
  EXPECT_TRUE(host->MouseMoveRay(60, 200));
  host->LButtonDown(60, 200);
  host->LButtonUp(60, 200);
  EXPECT_FALSE(Complete(n.Get()));
  for (LONG key : {LONG('H'), LONG('i'), LONG(13)}) host->Key(key);
  EXPECT_TRUE(Complete(n.Get()));
  EXPECT_EQ(TextOf(n.Get()), u"Hi");
  // The note was filed once, on insertion; placing and typing add no second one.
  EXPECT_EQ(Count(), 1);
  double x = 0;
  n->get_PointX(&x);
  // Dragging moves the label only, so the picked corner is kept exactly.
  EXPECT_EQ(x, 10);
}

class MarkupNote2DTest : public MarkupTest {};

TEST_F(MarkupNote2DTest, PlacedAsViewportFractionsAndDrawnAtTheViewportsSize) {
  ks::ComPtr<Note2D> n = NewKind<Note2D>(u"note2d");
  ks::ComPtr<IOX_UserEventSink> sink = As<IOX_UserEventSink>(n.Get());
  VARIANT_BOOL res = VARIANT_FALSE;
  // Before the viewport's size is known the note stays put.
  sink->OnMouseMove(200, 150, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  double x = -1, y = -1;
  n->get_PositionX(&x);
  EXPECT_EQ(x, 0);
  // The size turns pixels into fractions: 200 / 800 and 150 / 600 are both 0.25. Until it's known,
  // a move is reported as not handled.
  sink->OnSize(0, 0, 800, 600, &res);
  sink->OnMouseMove(200, 150, &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  n->get_PositionX(&x), n->get_PositionY(&y);
  EXPECT_EQ(x, 0.25);
  EXPECT_EQ(y, 0.25);
  sink->OnLButtonUp(200, 150, &res);  // placed: typing starts
  EXPECT_EQ(ImplOf<ombra::KS_MarkupNote2D>(n.Get())->Label()->GetText(), u"|");
  // The opening brace and key 200 are refused, so only a, the blank and z arrive. The 3D note is
  // wider here, as it takes 0xE9.
  for (LONG key : {LONG('a'), LONG(' '), LONG('{'), LONG('z'), LONG(200)}) SendKey(n.Get(), key);
  EXPECT_EQ(ImplOf<ombra::KS_MarkupNote2D>(n.Get())->Label()->GetText(), u"a z|");
  EXPECT_FALSE(SendKey(n.Get(), '}'));
  EXPECT_TRUE(SendKey(n.Get(), 13));
  EXPECT_TRUE(Complete(n.Get()));
  ASSERT_TRUE(host->BeginFrame(false));
  // Drawing needs an open frame. The viewport passed here differs from the one used for placing,
  // and the label follows it: 0.25 * 400 = 100 and 0.25 * 300 = 75.
  As<IKS_Markup>(n.Get())->Draw(VARIANT_TRUE, 0, 0, 400, 300);
  host->EndFrame();
  const GP_Point<double> at = ImplOf<ombra::KS_MarkupNote2D>(n.Get())->Label()->GetAnchor();
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, 75);
  // Always in front, never printed, no box, no pick.
  n->put_StayFront(VARIANT_FALSE);
  VARIANT_BOOL front = VARIANT_FALSE;
  n->get_StayFront(&front);
  EXPECT_EQ(front, VARIANT_TRUE);
  EXPECT_TRUE(Printed(n.Get()).empty());
  double box[6] = {1, 2, 3, 4, 5, 6};
  As<IKS_Markup>(n.Get())->GetLimits(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
  // The first and last values still add up to 1 + 6, so GetLimits left them as they were.
  EXPECT_EQ(box[0] + box[5], 7);
}

TEST_F(MarkupNote2DTest, PlacedOnTheHostFollowsTheMouseOnceAFrameIsDrawn) {
  ks::ComPtr<Note2D> n = NewKind<Note2D>(u"note2d");
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(n.Get(), &res);
  ASSERT_TRUE(host->HasCapture());
  ASSERT_TRUE(host->Render());  // the frame tells the note its viewport
  EXPECT_TRUE(host->MouseMove(80, 180));
  double x = 0, y = 0;
  n->get_PositionX(&x), n->get_PositionY(&y);
  // Exact equality holds because the fraction comes from the same division.
  EXPECT_EQ(x, 80.0 / kWidth);
  EXPECT_EQ(y, 180.0 / kHeight);
  host->LButtonDown(80, 180);
  host->LButtonUp(80, 180);
  for (LONG key : {LONG('O'), LONG('k'), LONG(13)}) host->Key(key);
  EXPECT_TRUE(Complete(n.Get()));
  EXPECT_EQ(TextOf(n.Get()), u"Ok");
  EXPECT_EQ(Count(), 1);
}

TEST_F(MarkupNote2DTest, ElementNeedsPositionAndText) {
  ks::ComPtr<Note2D> n = NewKind<Note2D>(u"note2d");
  // Both fractions are exact in binary and fit the eight decimals written, so the copy can be
  // compared without a tolerance.
  n->SetPosition(0.5, 0.125);
  n->SetText(ks::Bstr(u"Screen"));
  ks::Bstr xml;
  n->GetXML(xml.Out());
  EXPECT_NE(xml.Str().find(u">0.50000000 0.12500000</ks:POSITION>"), std::u16string::npos);
  ks::ComPtr<Note2D> copy = RoundTrip(n.Get(), u"note2d");
  ASSERT_TRUE(copy);
  EXPECT_EQ(TextOf(copy.Get()), u"Screen");
  double y = 0;
  copy->get_PositionY(&y);
  EXPECT_EQ(y, 0.125);
  ks::ComPtr<Note2D> partial = NewKind<Note2D>(u"note2d");
  // The position is there but the text isn't; any result other than S_OK passes.
  EXPECT_NE(partial->loadXML(ks::Bstr(u"<ks:MARKUP xmlns:ks=\"u\" TYPE=\"note2d\"><ks:POSITION>0.1 0.2</ks:POSITION>"
                                      u"</ks:MARKUP>")),
            S_OK);
  EXPECT_FALSE(Complete(partial.Get()));
}

}  // namespace
