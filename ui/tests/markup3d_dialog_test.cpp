// The 3D markup properties dialog on markups of every kind in the real 3D
// control and markup graph: what it loads by kind, what OK and a change of
// frame write (read back from the markup), the font and label colour
// written as they are chosen and kept after Cancel, the properties entries
// of the markup menus, and the links the open button refuses.
#include <gtest/gtest.h>

#include <string>

#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_note.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "ui/src/dialogs/markup3d_properties_dialog.h"
#include "ui/src/helpers/line_breaks.h"
#include "ui/src/helpers/markup_access.h"
#include "ui/src/helpers/markup_kind.h"
#include "ui/tests/markup_fixture.h"
#include "viewer3d/iks_reference_frame.h"

namespace markup3d_dialog_test {

using Dlg = ksui::Markup3DPropertiesDlg;

// Adds reference frames to the markup fixture and reads back which frame a markup hangs on, so
// that the tests check the markup itself and not what the dialog says about it.
class KsuiMarkupProperties : public ksui_test::KsuiMarkupTest {
 protected:
  // A frame named so, added to the control; its id.
  LONG AddFrame(const WCHAR* name) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    control->CreateReferenceFrame(frame.Put());
    // This name is what the dialog's frame list shows.
    frame->put_UserID(ks::Bstr(name).Get());
    // The collection takes a variant, so the frame is passed as its IDispatch. The id is read
    // after adding and stays -1 if it cannot be read.
    Frames()->Add(ks::Variant(static_cast<IDispatch*>(frame.Get())));
    LONG id = -1;
    frame->get_id(&id);
    return id;
  }
  ks::ComPtr<IKS_ReferenceFrames> Frames() {
    ks::ComPtr<IKS_ReferenceFrames> frames;
    control->get_ReferenceFrames(frames.Put());
    return frames;
  }
  // Gives null when the markup lacks the interface. The tests use the result unchecked, so it is
  // meant for markups known to have it.
  static ks::ComPtr<IKS_Markup2> Markup2(IKS_Markup* markup) {
    ks::ComPtr<IKS_Markup2> markup2;
    markup->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid());
    return markup2;
  }
  // The id of the markup's frame; -1 when it is not relative.
  static LONG FrameOf(IKS_Markup* markup) {
    // Relies on the distance interface, so it must be called with a distance markup.
    ks::ComPtr<IKS_MarkupDistance> distance = ksui::MarkupKindInterface<IKS_MarkupDistance>(markup);
    VARIANT_BOOL relative = VARIANT_FALSE;
    distance->get_Relative(&relative);
    if (!relative) return -1;
    ks::ComPtr<IDispatch> frame;
    // The frame comes back as a bare IDispatch and has to be asked for its own interface before
    // its id can be read. A relative markup without a frame gives -1 as well.
    distance->GetReferenceFrame(frame.Put());
    ks::ComPtr<IKS_ReferenceFrame> asFrame;
    if (frame) frame->QueryInterface(ks::IidOf<IKS_ReferenceFrame>(), asFrame.PutVoid());
    LONG id = -1;
    if (asFrame) asFrame->get_id(&id);
    return id;
  }
};
using KsuiLinks = KsuiMarkupProperties;

// As typing would: the text, then the edit's change heard by the dialog.
void Type(HWND dialog, int id, const char16_t* text) {
  SetDlgItemTextW(dialog, id, text);
  // The message is sent by hand because a multiline edit sends no EN_CHANGE for text set as a
  // whole. The low word carries the control's id, the high word the notification.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::u16string Text(HWND dialog, int id) {
  // Holds 511 characters and the terminator; longer text is cut off.
  WCHAR text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::u16string ListEntry(HWND dialog, int id, LRESULT index) {
  // CB_GETLBTEXT is not told the buffer's size, so entries must stay under 128 characters. For an
  // index without an entry, such as -1 when nothing is selected, the buffer stays zeroed and the
  // result is empty.
  WCHAR text[128] = {};
  SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(KsuiMarkupProperties, LoadsEveryKindWithItsTextEditableForNotesOnly) {
  const struct {
    const WCHAR* type;
    bool editable;
  } kinds[] = {{u"note", true},     {u"note2d", true},      {u"distance", false},      {u"3ptangle", false},
               {u"vertex", false},  {u"3ptcircle", false},  {u"boundbox", false},      {u"massproperties", false},
               {u"2ptdraftangle", false}, {u"freeedge", false}};
  for (const auto& kind : kinds) {
    ks::ComPtr<IKS_Markup> markup = Markup(kind.type);
    ASSERT_TRUE(markup) << ks::ToUtf8(kind.type);
    ks::wstring expected;
    // Each kind has its own interface, so the expected text is read through the type the helper
    // picks. The pointer handed to the lambda serves only to name that type.
    ksui::WithMarkupKindType(ksui::MarkupKind(markup.Get()), [&](auto* type) {
      using Kind = std::remove_pointer_t<decltype(type)>;
      ks::Bstr text;
      ksui::MarkupKindInterface<Kind>(markup.Get())->get_text(text.Out());
      expected = ksui::ConvertLfToCrLf(text.View());
    });
    Dlg dialog(nullptr);
    dialog.SetMarkup(markup.Get());
    dialog.SetViewer(control);
    ks::ui::ModalScript script;
    std::u16string shown;
    // The starting value of the text flag is the reverse of the one expected, and the open flag
    // starts true, so both must be set by the inspection to pass.
    bool textEnabled = !kind.editable, listEnabled = true, openEnabled = true;
    script
        .Inspect([&](HWND d) {
          shown = Text(d, Dlg::kTextEdit);
          textEnabled = Enabled(d, Dlg::kTextEdit);
          listEnabled = Enabled(d, Dlg::kFrameList);
          openEnabled = Enabled(d, Dlg::kOpenLinkButton);
        })
        .Click(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, expected) << ks::ToUtf8(kind.type);
    EXPECT_EQ(textEnabled, kind.editable) << ks::ToUtf8(kind.type);
    // Whether a new markup is relative depends on its kind, so the list is compared with what the
    // dialog itself holds. A markup that is not relative has no frame to choose.
    EXPECT_EQ(listEnabled, dialog.Relative()) << ks::ToUtf8(kind.type);
    EXPECT_FALSE(openEnabled) << ks::ToUtf8(kind.type) << " has no link";
  }
}

TEST_F(KsuiMarkupProperties, OkWritesANoteWithCrLfAndTheButtonsFollowTheFields) {
  ks::ComPtr<IKS_Markup> markup = Markup(u"note");
  ks::ComPtr<IKS_MarkupNote> note = ksui::MarkupKindInterface<IKS_MarkupNote>(markup.Get());
  // Stored with a bare line feed, to see the dialog show it as a carriage return and line feed.
  ASSERT_EQ(note->SetText(ks::Bstr(u"first\nsecond").Get()), S_OK);
  settings().put_UserName(ks::Bstr(u"Reviewer").Get());
  Dlg dialog(nullptr);
  dialog.SetMarkup(markup.Get());
  dialog.SetViewer(control);
  ks::ui::ModalScript script;
  std::u16string shown;
  bool okWhenEmpty = true, okAgain = false, openWithLink = false, openCleared = true;
  script
      .Inspect([&](HWND d) {
        shown = Text(d, Dlg::kTextEdit);
        // A note may not be left without text: the empty field disables OK and the next text
        // enables it again.
        Type(d, Dlg::kTextEdit, u"");
        okWhenEmpty = Enabled(d, IDOK);
        Type(d, Dlg::kTextEdit, u"one\ntwo");
        okAgain = Enabled(d, IDOK);
        // The open button follows the link field in both directions, on with text and off when it
        // is cleared.
        Type(d, Dlg::kLinkEdit, u"https://example.com");
        openWithLink = Enabled(d, Dlg::kOpenLinkButton);
        Type(d, Dlg::kLinkEdit, u"");
        openCleared = Enabled(d, Dlg::kOpenLinkButton);
        Type(d, Dlg::kLinkEdit, u"mailto:a@b.c");
        Type(d, Dlg::kExtraLineEdit, u"line");
        Type(d, Dlg::kExtraTextEdit, u"more");
      })
      .Click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, u"first\r\nsecond");
  EXPECT_FALSE(okWhenEmpty);
  EXPECT_TRUE(okAgain);
  EXPECT_TRUE(openWithLink);
  EXPECT_FALSE(openCleared);
  ks::Bstr text, line, extra, link, changer;
  note->get_text(text.Out());
  note->GetXLine(line.Out());
  note->GetXText(extra.Out());
  note->get_HREF(link.Out());
  Markup2(markup.Get())->GetChangerName(changer.Out());
  // Text typed with a bare line feed is read back from the note with just that.
  EXPECT_EQ(text.View(), u"one\ntwo");
  EXPECT_EQ(line.View(), u"line");
  EXPECT_EQ(extra.View(), u"more");
  EXPECT_EQ(link.View(), u"mailto:a@b.c");
  EXPECT_EQ(changer.View(), u"Reviewer");
  // OK has written everything, so nothing counts as changed any more. After a font or colour
  // choice and Cancel the flag stays set.
  EXPECT_FALSE(dialog.Changed());
  settings().put_UserName(ks::Bstr(u"User").Get());
}

TEST_F(KsuiMarkupProperties, AFrameChosenIsWrittenAtOnceAndStaysAfterCancel) {
  // Two frames are needed, one to start from and one to change to, so that the write can be seen.
  const LONG bracket = AddFrame(u"Bracket");
  const LONG pin = AddFrame(u"Pin");
  ks::ComPtr<IKS_Markup> markup = Markup(u"distance");
  ks::ComPtr<IKS_ReferenceFrame> frame;
  Frames()->GetFromID(bracket, frame.Put());
  VARIANT_BOOL attached = VARIANT_FALSE;
  // Attached before the dialog loads the markup, since the dialog's relative state and its
  // selected entry come from this.
  ASSERT_EQ(Markup2(markup.Get())->SetReferenceFrame(frame.Get(), &attached), S_OK);
  ASSERT_EQ(FrameOf(markup.Get()), bracket);

  Dlg dialog(nullptr);
  dialog.SetMarkup(markup.Get());
  dialog.SetViewer(control);
  EXPECT_TRUE(dialog.Relative());
  ks::ui::ModalScript script;
  std::vector<std::u16string> entries;
  std::u16string selected, textAfter;
  bool listEnabled = false;
  script
      .Inspect([&](HWND d) {
        // The list is read from inside the inspection because its window exists only while the
        // dialog runs.
        const LRESULT count = SendDlgItemMessageW(d, Dlg::kFrameList, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) entries.push_back(ListEntry(d, Dlg::kFrameList, i));
        selected = ListEntry(d, Dlg::kFrameList, SendDlgItemMessageW(d, Dlg::kFrameList, CB_GETCURSEL, 0, 0));
        listEnabled = Enabled(d, Dlg::kFrameList);
        // Typed before the frame is picked, so that an unsaved edit is pending when the change of
        // frame writes. It is later found in the markup despite Cancel.
        Type(d, Dlg::kExtraTextEdit, u"checked");
        // The user picks "Pin".
        for (LRESULT i = 0; i < count; ++i)
          if (SendDlgItemMessageW(d, Dlg::kFrameList, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == pin)
            SendDlgItemMessageW(d, Dlg::kFrameList, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        // CB_SETCURSEL does not notify the parent, so the selection alone would go unnoticed; the
        // notification is sent as a user's choice would cause it.
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(Dlg::kFrameList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, Dlg::kFrameList)));
        // Read after the change, as the dialog then reloads the measurement's text from the
        // markup.
        textAfter = Text(d, Dlg::kTextEdit);
      })
      .Click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The world entry leads, and the added frames follow in the order they were added.
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"(World)", u"Bracket", u"Pin"}));
  EXPECT_EQ(selected, u"Bracket");
  EXPECT_TRUE(listEnabled);
  EXPECT_EQ(FrameOf(markup.Get()), pin) << "the frame is written at once and Cancel keeps it";
  ks::Bstr extra, text;
  ks::ComPtr<IKS_MarkupDistance> distance = ksui::MarkupKindInterface<IKS_MarkupDistance>(markup.Get());
  distance->GetXText(extra.Out());
  distance->get_text(text.Out());
  EXPECT_EQ(extra.View(), u"checked") << "the other edits went with the frame";
  EXPECT_EQ(textAfter, ksui::ConvertLfToCrLf(text.View())) << "the disabled edit shows the markup's own text";

  // A frame id no listed frame has: the first entry is selected.
  Frames()->RemoveByID(pin);
  // A new dialog, because the first one has its list from before the removal. The markup still
  // refers to the removed frame when this one loads it.
  Dlg again(nullptr);
  again.SetMarkup(markup.Get());
  again.SetViewer(control);
  // The string still holds Bracket from the first run, so finding the world entry proves that this
  // inspection set it.
  script.Inspect([&](HWND d) { selected = ListEntry(d, Dlg::kFrameList, SendDlgItemMessageW(d, Dlg::kFrameList, CB_GETCURSEL, 0, 0)); })
      .Click(IDCANCEL);
  again.DoModal();
  EXPECT_EQ(selected, u"(World)");
}

TEST_F(KsuiMarkupProperties, FontAndLabelColourAreWrittenWhenChosen) {
  ks::ComPtr<IKS_Markup> markup = Markup(u"note");
  ks::ComPtr<IKS_Markup2> markup2 = Markup2(markup.Get());
  // The custom colours are shared by the whole process, so the first is set before the colour
  // dialog opens and put back to 0 at the end.
  Dlg::CustomColours()[0] = RGB(10, 20, 30);
  Dlg dialog(nullptr);
  dialog.SetMarkup(markup.Get());
  dialog.SetViewer(control);
  ks::ui::ModalScript script;
  // The font and colour buttons open dialogs of their own above this one. The inspection and the
  // first OK therefore go to the font dialog, the swatch and the second OK to the colour dialog,
  // and the last Cancel to the properties dialog.
  script.Click(Dlg::kFontButton)
      .Inspect([](HWND font) {
        SetDlgItemTextW(font, kFontSizeEdit, u"10.5");
        SendDlgItemMessageW(font, kFontStyleList, CB_SETCURSEL, 2, 0);  // bold: not the markup's to keep
        // The index -1 makes the search start at the first entry, and the result is the entry's
        // index, which the next line selects.
        const LRESULT blue = SendDlgItemMessageW(font, kFontColorList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(u"Blue"));
        SendDlgItemMessageW(font, kFontColorList, CB_SETCURSEL, static_cast<WPARAM>(blue), 0);
      })
      .Click(IDOK)
      .Click(Dlg::kColourButton)
      .Click(kColorCustomSwatch)  // the process's first custom colour
      .Click(IDOK)
      .Click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ks::Bstr face;
  int size = 0, red = 0, green = 0, blue = 0, charset = 0, pitch = 0;
  markup2->GetFont(face.Out(), &size, &red, &green, &blue, &charset, &pitch);
  // A negative size is a character height in pixels. At 96 dots per inch 10 points are 10 * 96 /
  // 72 = 13.3, stored as 13; the full 10.5 points would have given 14.
  EXPECT_EQ(size, -13) << "10.5 points stored as the pixels of 10";
  EXPECT_EQ(RGB(red, green, blue), RGB(0, 0, 255));
  LONG r = 0, g = 0, b = 0;
  markup2->GetLabelColor(&r, &g, &b);
  EXPECT_EQ(RGB(r, g, b), RGB(10, 20, 30));
  // Cancel takes back neither the colours and font already written nor the flag that records them.
  EXPECT_TRUE(dialog.Changed());
  Dlg::CustomColours()[0] = 0;
}

// The menus' properties entries open the dialog; the screen note's without
// the control (so a relative one lists no frames).
TEST_F(KsuiMarkupProperties, TheMenusOpenItForTheirKinds) {
  // With no frame added the test could hardly tell a filled list from an empty one.
  AddFrame(u"Bracket");
  const struct {
    const WCHAR* type;
    int command;
    bool framesListed;
  } cases[] = {{u"note", 325, true}, {u"note2d", 325, false}, {u"distance", 328, true}};
  for (const auto& c : cases) {
    ks::ComPtr<IKS_Markup> markup = Markup(c.type);
    ks::ComPtr<IKS_Markup2> markup2 = Markup2(markup.Get());
    ks::ComPtr<IKS_ReferenceFrame> frame;
    Frames()->GetFromID(0, frame.Put());
    VARIANT_BOOL attached = VARIANT_FALSE;
    markup2->SetReferenceFrame(frame.Get(), &attached);
    std::unique_ptr<ksui::Markup3DMenu> menu = ksui::CreateMarkup3DMenu(&context, control, markup.Get());
    // Loaded but not opened, this dialog tells whether the attachment took effect. Only a relative
    // markup lists frames, so the expectation further down needs both this and the control.
    Dlg probe(nullptr);
    probe.SetMarkup(markup.Get());
    const bool relative = probe.Relative();
    ks::ui::ModalScript script;
    // If the dialog never opened, the count would stay -1 and look like an empty list, so the
    // separate flag makes sure that it did.
    LRESULT listed = -1;
    bool opened = false;
    script
        .Inspect([&](HWND d) {
          opened = GetDlgItem(d, Dlg::kTextEdit) != nullptr;
          listed = SendDlgItemMessageW(d, Dlg::kFrameList, CB_GETCOUNT, 0, 0);
        })
        .Click(IDCANCEL);
    // Execute runs the dialog to its end, so the script with its Cancel has to be in place before.
    EXPECT_TRUE(menu->Execute(c.command)) << ks::ToUtf8(c.type);
    EXPECT_TRUE(opened) << ks::ToUtf8(c.type);
    EXPECT_EQ(listed > 0, c.framesListed && relative) << ks::ToUtf8(c.type);
    EXPECT_FALSE(context.modified) << "properties do not mark the scene modified";
  }
}

// The open button runs only what the link rule lets through; the rest is named in a box.
TEST_F(KsuiLinks, TheOpenButtonRefusesProgramsShellLinesAndMissingFiles) {
  ks::ComPtr<IKS_Markup> markup = Markup(u"note");
  const char16_t* refused[] = {u"/bin/sh", u"xdg-open http://a; rm -rf ~", u"/nonexistent/drawing.pdf",
                               u"file:///etc/passwd"};
  for (const char16_t* link : refused) {
    // The link is set on the markup before SetMarkup, because the dialog takes it over there.
    // Dialog and script are made anew for every link, so that the box counted below belongs to
    // this one.
    ksui::MarkupKindInterface<IKS_MarkupNote>(markup.Get())->put_HREF(ks::Bstr(link).Get());
    Dlg dialog(nullptr);
    dialog.SetMarkup(markup.Get());
    ks::ui::ModalScript script;
    // The open button can be clicked even for a link that will be refused; the rule applies on the
    // click. The box has to be answered before Cancel can reach the dialog.
    script.Click(Dlg::kOpenLinkButton).AnswerMessageBox(IDOK).Click(IDCANCEL);
    dialog.DoModal();
    ASSERT_EQ(script.MessageBoxes().size(), 1u) << ks::ToUtf8(link);
    // The box must quote the link in full, so that the user sees what was not opened.
    EXPECT_NE(script.MessageBoxes()[0].text.find(link), ks::wstring::npos) << ks::ToUtf8(link);
  }
}

}  // namespace markup3d_dialog_test
