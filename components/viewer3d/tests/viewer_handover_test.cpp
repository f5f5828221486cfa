// Handing the view on: exports in every format (through the export dialog
// with its title, filter and proposed name, and to a path), printing and
// the print preview through the UI library onto the virtual PDF printer,
// printing a file, share or send through the dialog, copy, stop, and
// markups pasted from the clipboard with the process's paste offset.
#include <filesystem>
#include <fstream>
#include <array>
#include <cstring>
#include <regex>

#include "components/viewer3d/src/clipboard/markup_paste.h"
#include "components/viewer3d/src/dialogs/share_or_send_dialog.h"
#include "components/viewer3d/src/handover/export_formats.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "framework/src/documents/ks3_share_parameters.h"
#include "markups/iks_markup.h"
#include "markups/iks_markup_bound_box.h"
#include "markups/iks_markup_note.h"
#include "platform/base/global_memory.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/print_dialog.h"
#include "viewer3d/iorbis.h"

namespace {

using viewer_test::Shell;
using viewer_test::ViewerTest;


class ViewerHandover : public ViewerTest {
 protected:
  // Starts the component as well, so a test calls this instead of Start. Open may answer before
  // the model is there, hence the wait; exports, printing and markups in the tests build on a
  // loaded model.
  void OpenGrid(const std::string& name) {
    Start();
    ASSERT_TRUE(Perform(u"Open", Quote(Grid(name))));
    ASSERT_TRUE(WaitFor([&] { return component->IsModelLoaded(); }));
  }
};

// These classes add nothing to the fixture. They give each subject its own suite name, so that one
// of them can be run alone with a filter such as ViewerPrint.*.
class ViewerExport : public ViewerHandover {};
class ViewerPrint : public ViewerHandover {};
class ViewerShare : public ViewerHandover {};
class ViewerCopy : public ViewerHandover {};
class ViewerMarkupPaste : public ViewerHandover {};

TEST(ViewerExportNames, ProposalsKeepAnExtensionAndFitTheBuffer) {
  // A name that already has an extension is kept, even one that does not belong to the export
  // format.
  EXPECT_EQ(ksviewer::ProposedExportName(u"part.stp", u".BMP"), u"part.stp");
  EXPECT_EQ(ksviewer::ProposedExportName(u"plan", u".BMP"), u"plan.BMP");
  const ks::wstring long_name(257, u'a');
  EXPECT_EQ(ksviewer::ProposedExportName(long_name, u".BMP"), long_name) << "260 with its terminator would not fit";
  // 255 + 4 gives 259 characters, 260 with the terminator, so the extension is added. With 257
  // characters it would be 261 before the terminator, and the name above stays as it was.
  EXPECT_EQ(ksviewer::ProposedExportName(ks::wstring(255, u'a'), u".BMP").size(), 259u);
}

// Each row's dialog: its title and one filter, the proposed name; the
// chosen path is written and goes to the host's history.
TEST_F(ViewerExport, TheDialogOfEachFormatProposesWritesAndRecords) {
  OpenGrid("plan.qvm");
  // The name has no extension on purpose, so each row's own is added to it. As plan.qvm it would
  // be proposed unchanged.
  Viewer()->SetName(ks::Bstr(u"plan"));
  // The last row exports the cross section, so it is switched on before the loop.
  component->GetOrbis()->SceneEnableXSection(VARIANT_TRUE);
  struct Row {
    // A pointer to the interface's member lets one loop run the five exports, which share the same
    // signature.
    HRESULT (IKSViewerComponent::*member)(BSTR, VARIANT_BOOL*);
    const char16_t* title;
    const char16_t* filter;
    const char16_t* proposed;
    const char* file;
    // The view's metafile needs the control's line-art converter, which
    // this machine has not: the control refuses it.
    bool written;
  } rows[] = {
      {&IKSViewerComponent::ExportBMP, u"Export as Bitmap", u"*.BMP", u"plan.BMP", "out.bmp", true},
      {&IKSViewerComponent::ExportJPG, u"Export as JPEG", u"*.JPG;*.JPEG", u"plan.JPG", "out.jpg", true},
      {&IKSViewerComponent::ExportU3D, u"Export as U3D", u"*.U3D;*.", u"plan.U3D", "out.u3d", true},
      {&IKSViewerComponent::ExportEMF, u"Export as EMF", u"*.EMF;*.", u"plan.EMF", "out.emf", false},
      {&IKSViewerComponent::ExportSectionEMF, u"Export as EMF", u"*.EMF;*.", u"plan.EMF", "section.emf", true},
  };
  for (const Row& row : rows) {
    const std::string target = scratch.File(row.file);
    std::u16string title, filter, proposed;
    ks::ui::ModalScript script;
    // The steps run while the export call below is waiting in its dialog. They fill locals by
    // reference, and these are compared once the call has returned.
    script.Inspect([&](HWND d) {
            WCHAR text[300] = {};
            GetWindowTextW(d, text, 300);
            title = text;
            GetDlgItemTextW(d, kFileDialogFirstType, text, 300);
            filter = text;
            GetDlgItemTextW(d, kSaveFileNameField, text, 300);
            proposed = text;
            // The field is overwritten last, after the proposed name has been read from it.
            SetDlgItemTextW(d, kSaveFileNameField, ks::ToUtf16(target).c_str());
          })
        .Click(IDOK);
    VARIANT_BOOL done = VARIANT_FALSE;
    // An empty path asks for the dialog, whereas a given path would export at once.
    ASSERT_EQ((Viewer()->*row.member)(ks::Bstr(u""), &done), S_OK);
    // A refused export still returns S_OK and reports the refusal through done, so the check of
    // the HRESULT above holds for the EMF row too.
    EXPECT_EQ(done == VARIANT_TRUE, row.written) << row.file;
    EXPECT_EQ(title, row.title) << row.file;
    EXPECT_EQ(filter, row.filter) << row.file;
    EXPECT_EQ(proposed, row.proposed) << row.file;
    EXPECT_EQ(std::filesystem::exists(target), row.written) << row.file;
    // The history entry carries the full path and then the bare file name. A refused export must
    // not leave an entry.
    EXPECT_EQ(Called("UpdateHistory Export " + target + " " + row.file), row.written) << row.file;
  }
  // Three characters are compared, so a longer format name that starts with BMP passes as well.
  EXPECT_EQ(Shell("identify -format '%m' '" + scratch.File("out.bmp") + "'").substr(0, 3), "BMP");
  EXPECT_EQ(Shell("identify -format '%m' '" + scratch.File("out.jpg") + "'"), "JPEG");
  for (const char* emf : {"section.emf"}) {
    std::ifstream in(scratch.File(emf), std::ios::binary);
    char header[44] = {};
    // 44 bytes reach just to the end of the signature: the record type is in the first byte, and "
    // EMF" stands at offsets 40 to 43.
    in.read(header, sizeof header);
    EXPECT_EQ(header[0], 1) << emf << ": EMR_HEADER";
    EXPECT_EQ(std::string(header + 40, 4), " EMF") << emf;
  }
  const std::string u3d = Shell(std::string(KESTRANE_BIN_DIR) + "/u3d-dump '" + scratch.File("out.u3d") + "'");
  // Shell puts "failed: " before the output when the tool exits with an error, so this covers a
  // file the reader could not parse.
  EXPECT_EQ(u3d.find("failed"), std::string::npos) << u3d;

  // Cancelled: false, nothing recorded.
  ks::ui::ModalScript cancel;
  cancel.Click(IDCANCEL);
  EXPECT_FALSE(Perform(u"ExportBMP"));
}

TEST_F(ViewerExport, APathExportsAtOnceAndWithoutADocumentFails) {
  Start();
  const std::string target = scratch.File("early.bmp");
  // No document is open yet, so the export is refused and must not leave an empty file behind.
  EXPECT_FALSE(Perform(u"ExportBMP", Quote(target)));
  EXPECT_FALSE(std::filesystem::exists(target));
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("part.qvm"))));
  ASSERT_TRUE(WaitFor([&] { return component->IsModelLoaded(); }));
  // The target becomes early.bmp.jpg, a different file from the one refused above.
  EXPECT_TRUE(Perform(u"ExportJPG", Quote(target + ".jpg")));
  EXPECT_EQ(Status(), "The export is done.");
  EXPECT_EQ(Shell("identify -format '%m' '" + target + ".jpg'"), "JPEG");
  // The folder does not exist, so writing fails even though a model is loaded. The failure comes
  // as a false answer and a status text.
  EXPECT_FALSE(Perform(u"ExportBMP", Quote(scratch.File("no/such/folder/x.bmp"))));
  EXPECT_NE(Status().find("could not be exported"), std::string::npos) << Status();
}

// OK on the options, then the printer's dialog names the PDF; Cancel
// prints nothing and is no failure.
TEST_F(ViewerPrint, PrintsThroughTheOptionsOrNothingWhenCancelled) {
  OpenGrid("part.qvm");
  Host().MainFrame()->SetCurrentFilename(u"/data/work.3D");
  const std::string pdf = scratch.File("page.pdf");
  {
    ks::ui::ModalScript script;
    // The steps belong to two dialogs in a row: the first OK closes the options, then the output
    // field is filled and OK pressed in the printer's dialog.
    script.Click(IDOK).Inspect([&](HWND d) { SetDlgItemTextW(d, kPrintOutputField, ks::ToUtf16(pdf).c_str()); })
        .Click(IDOK);
    VARIANT_BOOL printed = VARIANT_FALSE;
    ASSERT_EQ(Viewer()->Print(&printed), S_OK);
    EXPECT_EQ(printed, VARIANT_TRUE);
    // No step left over means that the printer's dialog did come up after the options.
    EXPECT_EQ(script.StepsLeft(), 0u);
  }
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  // The expression allows for the padding after the label, and the line break after the 1 keeps a
  // count such as 10 from matching.
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\n"))) << info;
  // A coarse rendering is enough here, since what counts is that an outside reader can draw the
  // page.
  EXPECT_EQ(Shell("pdftoppm -r 10 -gray '" + pdf + "' '" + scratch.File("page") + "'").find("failed"), std::string::npos);
  // The first PDF is removed, so that the check for a file after the cancelled run cannot find the
  // old one.
  std::filesystem::remove(pdf);
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    VARIANT_BOOL printed = VARIANT_FALSE;
    ASSERT_EQ(Viewer()->Print(&printed), S_OK);
    EXPECT_EQ(printed, VARIANT_TRUE) << "cancelled is no failure";
    EXPECT_EQ(script.Unanswered(), 0) << "no printer dialog followed";
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // The preview is the UI library's window over the component's.
  {
    ks::ui::ModalScript script;
    HWND shown = nullptr;
    // The preview is modal, and Escape closes it so that PrintPreview can return. The window is
    // noted before that.
    script.Inspect([&](HWND d) { shown = d; }).PressKey(VK_ESCAPE);
    VARIANT_BOOL previewed = VARIANT_FALSE;
    ASSERT_EQ(Viewer()->PrintPreview(VARIANT_FALSE, &previewed), S_OK);
    EXPECT_EQ(previewed, VARIANT_TRUE);
    EXPECT_NE(shown, nullptr) << "the preview came up";
  }
}

TEST_F(ViewerPrint, AFileThatDoesNotOpenIsNotPrinted) {
  OpenGrid("part.qvm");
  answers.texts.clear();
  // The answer starts as true, so the false below must have been written by PrintFile.
  VARIANT_BOOL printed = VARIANT_TRUE;
  ASSERT_EQ(Viewer()->PrintFile(ks::Bstr(ks::ToUtf16(scratch.File("missing.qvm"))), &printed), S_OK);
  EXPECT_EQ(printed, VARIANT_FALSE);
  // The text is searched for among the messages, because the failed opening may show one of its
  // own as well.
  EXPECT_NE(std::find(answers.texts.begin(), answers.texts.end(), "The document cannot be printed."),
            answers.texts.end());
}

TEST(ViewerShareText, CommasAreQuotedAndQuotesRefused) {
  // Each field is written with a comma in front. One holding a comma is put in quotes, so a,b.qvm
  // becomes ,"a,b.qvm" and stays one field. A quote inside could end such a field early, so it is
  // refused and the text is left unchanged.
  struct Case {
    const char16_t* field;
    bool carried;
    const char16_t* written;
  } cases[] = {{u"part.qvm", true, u",part.qvm"}, {u"a,b.qvm", true, u",\"a,b.qvm\""}, {u"a\"b", false, u""}};
  for (const Case& c : cases) {
    ks::wstring text;
    EXPECT_EQ(AppendShareField(&text, c.field), c.carried) << ks::ToUtf8(c.field);
    EXPECT_EQ(text, c.written) << ks::ToUtf8(c.field);
  }
}

// The dialog's answers: OK with share asks the host (the verb answers
// false), OK with send mails through the control, Cancel does nothing.
TEST_F(ViewerShare, OkSharesOrSendsAndCancelDoesNothing) {
  // The comma in the file name makes both the document's name and its path need quotes in the
  // share command.
  const std::string grid = Grid("a, part.qvm");
  Start();
  ASSERT_TRUE(Perform(u"Open", Quote(grid)));
  {
    ks::ui::ModalScript script;
    script.Click(IDOK);
    EXPECT_FALSE(Perform(u"SendMail"));
  }
  // The fields follow the order (LOCAL), document name, path. The function behind the message runs
  // just when the check fails, and lists the calls the host did receive.
  EXPECT_TRUE(Called("Perform StartNewShare (LOCAL),\"a, part.qvm\",\"" + grid + "\" async")) << [&] {
    std::string all;
    for (const auto& call : Host().MainFrame()->Calls()) all += call + "\n";
    return all;
  }();
  {
    ks::ui::ModalScript script;
    script.Click(ksviewer::KS3_ShareOrSendDlg::kSendOption).Click(IDOK);
    VARIANT_BOOL sent = VARIANT_TRUE, mailed = VARIANT_FALSE;
    // Whether mail can be sent depends on the machine, so the control is asked directly first and
    // the component must give the same answer. The two flags start out different, so they cannot
    // agree by being left alone.
    component->GetOrbis()->SceneEMailTo(ks::Bstr(u""), &mailed);
    ASSERT_EQ(Viewer()->SendMail(&sent), S_OK);
    EXPECT_EQ(sent, mailed) << "the control's answer";
  }
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    // Cancelling counts as handled, so the verb answers true.
    EXPECT_TRUE(Perform(u"SendMail"));
  }
}

TEST_F(ViewerShare, ShareOrSendDialogStartsOnShareAndRecordsTheChoice) {
  Start();
  // The choice is recorded apart from the button that closes the dialog: after send and Cancel,
  // IsShare is false. In the last row the help button leaves the dialog open, so the clicks after
  // it still take effect and share wins as the last choice.
  struct Case {
    std::vector<int> clicks;
    int result;
    bool share;
  } cases[] = {{{IDOK}, IDOK, true},
               {{ksviewer::KS3_ShareOrSendDlg::kSendOption, IDCANCEL}, IDCANCEL, false},
               {{ksviewer::KS3_ShareOrSendDlg::kHelpButton, ksviewer::KS3_ShareOrSendDlg::kSendOption,
                 ksviewer::KS3_ShareOrSendDlg::kShareOption, IDOK},
                IDOK, true}};
  for (const Case& c : cases) {
    ks::ui::ModalScript script;
    bool checked = false;
    // The button's state is read before any click of the case, so it shows the dialog's own
    // starting choice.
    script.Inspect([&](HWND d) {
      checked = SendMessageW(GetDlgItem(d, ksviewer::KS3_ShareOrSendDlg::kShareOption), BM_GETCHECK, 0, 0) ==
                BST_CHECKED;
    });
    for (int id : c.clicks) script.Click(id);
    ksviewer::KS3_ShareOrSendDlg dialog(component.Get());
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.IsShare(), c.share);
    EXPECT_TRUE(checked) << "share is checked at the start";
  }
}

TEST_F(ViewerCopy, CopyPutsTheViewOnTheClipboardAndStopStopsTheSpin) {
  OpenGrid("part.qvm");
  // The clipboard is emptied first, so a bitmap found afterwards was put there by ClpCopy.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  ASSERT_EQ(Viewer()->ClpCopy(), S_OK);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP));
  component->GetOrbis()->put_SpinX(3);
  VARIANT_BOOL stopped = VARIANT_FALSE;
  ASSERT_EQ(Viewer()->Stop(&stopped), S_OK);
  EXPECT_EQ(stopped, VARIANT_TRUE);
  // The local starts at 1, so the 0 below must have come from the control, which was spinning at 3
  // before Stop.
  double spin = 1;
  component->GetOrbis()->get_SpinX(&spin);
  EXPECT_EQ(spin, 0.0);
}

// Puts `bytes` on the clipboard under `format` (the clipboard emptied first when `empty`).
void PutBlock(UINT format, const void* bytes, size_t size, bool empty = true) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  if (empty) EmptyClipboard();
  // SetClipboardData hands the block over to the clipboard, so it is not freed here. It has to be
  // movable memory and is unlocked before it is handed over.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  SetClipboardData(format, block);
  CloseClipboard();
}

void PutText(UINT format, const ks::wstring& text, bool empty = true) {
  // The size counts the terminating zero, because a block without one is refused when pasted.
  PutBlock(format, text.c_str(), (text.size() + 1) * sizeof(WCHAR), empty);
}

class ViewerMarkupPasteOnAModel : public ViewerMarkupPaste {
 protected:
  // The control writes the XML itself, so a paste reads what a copy would hold. The position
  // applies to notes; for other kinds the conversion gives null and the coordinates are ignored.
  // The markup made here does not join the scene: after one fragment and two pastes the test below
  // counts two notes.
  ks::wstring Fragment(const WCHAR* kind, double x, double y, double z) {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(component->GetOrbis()->SceneCreateMarkup(ks::Bstr(kind).Get(), made.Put()), S_OK);
    if (auto note = made.As<IKS_MarkupNote>()) note->SetPosition(x, y, z);
    ks::Bstr xml;
    made.As<IKS_Markup>()->GetXMLFragment(xml.Out());
    return ks::wstring(ks::BstrView(xml.Get()));
  }
  // The positions of the scene's notes, in their order.
  std::vector<std::array<double, 3>> NotePositions() {
    std::vector<std::array<double, 3>> positions;
    IOrbis* control = component->GetOrbis();
    ks::ComPtr<IUnknown> markup;
    // The walk ends when the control returns a failure or hands out no markup. Markups of other
    // kinds are passed over.
    for (HRESULT hr = control->SceneGetFirstMarkup(markup.Put()); SUCCEEDED(hr) && markup;
         hr = control->SceneGetNextMarkup(markup.Put()))
      if (auto note = markup.As<IKS_MarkupNote>()) {
        std::array<double, 3> p{};
        note->get_PositionX(&p[0]);
        note->get_PositionY(&p[1]);
        note->get_PositionZ(&p[2]);
        positions.push_back(p);
      }
    return positions;
  }
};

TEST_F(ViewerMarkupPasteOnAModel, NotesMoveByTheGrowingOffsetOthersStayAndBadBlocksAreRefused) {
  OpenGrid("part.qvm");
  // The offset belongs to the process and may have been moved by an earlier test, so the expected
  // values are counted from where it stands now.
  const double start = ksviewer::PasteOffset();
  const UINT note = ksviewer::NoteMarkupFormat(), dimension = ksviewer::DimensionMarkupFormat();
  PutText(note, Fragment(u"note", 10, 20, 30));
  EXPECT_TRUE(Enabled(u"ClpPaste"));
  ASSERT_EQ(Viewer()->ClpPaste(), S_OK);
  ASSERT_EQ(Viewer()->ClpPaste(), S_OK);
  std::vector<std::array<double, 3>> notes = NotePositions();
  ASSERT_EQ(notes.size(), 2u);
  // Each paste adds 2 to the offset before it moves the note. From a start of 0 the offsets are 2
  // and 4: x goes from 10 to 12 in the first note, and y from 20 to 24 in the second.
  const double first = 2.0 + start, second = first + 2.0;
  EXPECT_NEAR(notes[0][0], 10 + first, 1e-9);
  EXPECT_NEAR(notes[0][2], 30 + first, 1e-9);
  EXPECT_NEAR(notes[1][1], 20 + second, 1e-9);
  EXPECT_NEAR(ksviewer::PasteOffset(), second, 1e-9);

  // Negative coordinates lower the offset.
  PutText(note, Fragment(u"note", -30, -30, -30));
  // PasteMarkup is called directly from here on because its result shows a refusal, which ClpPaste
  // hides behind S_OK.
  ASSERT_TRUE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0));
  EXPECT_LT(ksviewer::PasteOffset(), second);
  const double lowered = ksviewer::PasteOffset();

  // A bound box has no position here: unshifted, the offset kept. With
  // both formats offered, format 0 takes the note's.
  PutText(dimension, Fragment(u"boundbox", 0, 0, 0));
  EXPECT_TRUE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0));
  EXPECT_EQ(ksviewer::PasteOffset(), lowered);
  // The clipboard is not emptied this time, so the note stands beside the bound box and both
  // formats are on offer.
  PutText(note, Fragment(u"note", 1, 1, 1), /*empty=*/false);
  // Counting before the paste makes the check independent of the notes pasted so far.
  const size_t before = NotePositions().size();
  EXPECT_TRUE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0));
  EXPECT_EQ(NotePositions().size(), before + 1) << "the note's format won";

  // Blocks of an odd size or without a zero inside are refused.
  const ks::wstring xml = Fragment(u"note", 1, 2, 3);
  // The size leaves out the terminator that the string has in memory, so the block ends right
  // after the last character.
  PutBlock(note, xml.data(), xml.size() * sizeof(WCHAR));
  EXPECT_FALSE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0)) << "no terminator";
  // One byte is cut from the full size: 100 characters would give 101 * 2 - 1 = 201 bytes, which
  // is no whole number of characters.
  PutBlock(note, xml.c_str(), (xml.size() + 1) * sizeof(WCHAR) - 1);
  EXPECT_FALSE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0)) << "an odd size";
  PutText(note, u"<not a markup/>");
  // This block has an even size and a terminator, so it is refused for its content.
  EXPECT_FALSE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0));
  EXPECT_EQ(Viewer()->ClpPaste(), S_OK) << "the member swallows the failure";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  // With no markup format on the clipboard the verb is disabled, and a direct call still answers
  // false.
  EXPECT_FALSE(Enabled(u"ClpPaste"));
  EXPECT_FALSE(ksviewer::PasteMarkup(component->GetOrbis(), nullptr, 0));
}

}  // namespace
