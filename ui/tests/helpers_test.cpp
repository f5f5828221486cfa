// The shared helpers: the unit scale and names, the confirmation boxes
// answered by the modal script, copy and paste of real 3D markups, start
// views, frame names, lookups and the frame combo box on real frames, the
// PMI codes of real annotations.
#include <gtest/gtest.h>

#include <cstring>

#include "markups/iks_markup.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_note2d.h"
#include "platform/base/global_memory.h"
#include "platform/com/bstr.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_script.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/item_texts.h"
#include "ui/src/helpers/markup_access.h"
#include "ui/src/helpers/markup_clipboard.h"
#include "ui/src/helpers/unit_scale.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/tests/ui_fixture.h"
#include "viewer3d/iks_reference_frame.h"

namespace {

using KsuiHelpers = ksui_test::UiTest;

// Each factor is millimetres per unit, so code 13 turns 2 units into 609.6 mm. The tested codes
// with no unit of their own, 5, 9, 15 and the largest unsigned value, give 1.0, the same as code
// 1, so a caller cannot tell an unknown code from millimetres by the factor alone.
TEST(KsuiHelpersUnits, UnitScaleUsesTheControlsOwnFactors) {
  struct Case {
    unsigned long code;
    double millimetres;
  } const cases[] = {{0, 0.001},       {1, 1.0},     {2, 10.0},  {3, 1000.0},  {4, 1000000.0},  {5, 1.0},  {9, 1.0},
                     {10, 0.0000254}, {11, 0.0254}, {12, 25.4}, {13, 304.8}, {14, 1609344.0}, {15, 1.0},
                     {static_cast<unsigned long>(-1), 1.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ksui::GetUnitScale(c.code), c.millimetres) << c.code;
}

TEST_F(KsuiHelpers, UnitNamesAndTheirBuffer) {
  WCHAR name[64];
  ksui::GetUnitName(12, name, 64);
  EXPECT_EQ(ks::wstring(name), u"Inches");
  // Code 7 lies between the two runs of units, 0 to 4 and 10 to 14. The fallback name agrees with
  // the factor of 1.0 that the scale gives for codes such as 5 and 9.
  ksui::GetUnitName(7, name, 64);
  EXPECT_EQ(ks::wstring(name), u"Millimeters") << "a code without a unit";
  // The size counts characters including the terminator: 4 leaves room for three letters and the
  // null.
  ksui::GetUnitName(0, name, 4);
  EXPECT_EQ(ks::wstring(name), u"Mic") << "cut to the buffer";
}

TEST_F(KsuiHelpers, ConfirmationsAskYesOrNoWithTheirStrings) {
  HWND owner = ksui_test::ProcessHostWindow();
  ks::ui::ModalScript script;
  // Answers are used in the order the boxes open: Yes for the markup, No for the parts, Yes for
  // the layer, Yes for the view. Adding a confirmation between them shifts every later answer.
  script.AnswerMessageBox(IDYES).AnswerMessageBox(IDNO).AnswerMessageBox(IDYES).AnswerMessageBox(IDYES);
  EXPECT_TRUE(ksui::ConfirmDeleteMarkup(owner, 5));
  EXPECT_FALSE(ksui::ConfirmDeleteParts(owner));
  // A zero id returns false without using up an answer. If this call opened a box, it would take
  // the Yes meant for the layer and return true.
  EXPECT_FALSE(ksui::ConfirmDeleteMarkup(owner, 0)) << "id 0: no box";
  EXPECT_FALSE(ksui::ConfirmDeleteReferenceFrame(owner, 0));
  EXPECT_TRUE(ksui::ConfirmDeleteLayer(nullptr));
  ksui_test::ControlHost host;
  ASSERT_TRUE(host.Start());
  LONG view = -1;
  ASSERT_EQ(host.control->NewView(&view), S_OK);
  LONG named = 0;
  // The view gets a name because the question quotes it, as the text of the last box checks below.
  host.control->ViewSetName(view, ks::Bstr(u"Side").Get(), &named);
  EXPECT_TRUE(ksui::ConfirmDeleteView(owner, host.control.Get(), view));
  // Six confirmations have run but four boxes were recorded, which shows that the two zero ids
  // opened none. The count is taken before the unanswered box at the end of the test.
  ASSERT_EQ(script.MessageBoxes().size(), 4u);
  const auto& boxes = script.MessageBoxes();
  EXPECT_EQ(boxes[0].caption, u"Delete Markup");
  EXPECT_EQ(boxes[0].text, u"Do you want to delete the selected markup?");
  // The second button of a Yes/No box is No, so pressing Enter by reflex does not delete anything.
  EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_EQ(boxes[1].caption, u"Delete Parts");
  EXPECT_EQ(boxes[2].caption, u"Delete Layer");
  EXPECT_EQ(boxes[3].text, u"Do you want to delete the view \"Side\"?");
  // Unanswered, a box takes its default button: No.
  EXPECT_FALSE(ksui::ConfirmDeleteNotes(owner));
  EXPECT_EQ(ks::ui::DefaultMessageBoxButton(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2), IDNO);
}

// Gives each test its own running control with a box model already imported. The control pointer
// is borrowed from the host member and must not be used after the fixture is gone.
class KsuiHelpersOnAModel : public ksui_test::UiTest {
 protected:
  // The base set-up runs before the host starts. A failed assertion returns from here, and the
  // test framework then skips the test body, so the tests can rely on the control and the imported
  // box.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    control = host_.control.Get();
    ASSERT_TRUE(ks::testing::WriteBoxQvm(dir_.File("box.qvm")));
    LONG result = -1;
    ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir_.File("box.qvm"))).Get(), &result), S_OK);
    // The import reports twice, by its return code and by this value. It starts at -1, so an
    // import that never writes it fails too.
    ASSERT_NE(result, -1);
    ksui_test::Pump();
  }
  // Makes a markup of the named type without adding it to the scene; a test that needs it there
  // inserts it itself. The result is null when creation fails or the object lacks the interface,
  // so callers assert on it. The check is a non-fatal one because a fatal one cannot be used in a
  // function that returns a value.
  ks::ComPtr<IKS_Markup> Markup(const WCHAR* type) {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(control->SceneCreateMarkup(ks::Bstr(type).Get(), made.Put()), S_OK);
    ks::ComPtr<IKS_Markup> markup;
    if (made) made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    return markup;
  }
  IOrbis* control = nullptr;

 private:
  ksui_test::ControlHost host_;
  ks::testing::ScratchFolder dir_;
};

// Returns a copy of the text, or an empty string when the clipboard cannot be opened or lacks the
// format. The block stays the clipboard's property, so it is unlocked but never freed, and the
// copy must be made before the unlock. Reading stops at the first null character.
ks::wstring ClipboardText(UINT format) {
  ks::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HGLOBAL block = GetClipboardData(format)) {
    text = static_cast<const WCHAR*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

TEST_F(KsuiHelpersOnAModel, ThreePastesOfADistanceShiftByTwoFourAndSix) {
  ks::ComPtr<IKS_Markup> markup = Markup(u"distance");
  ASSERT_TRUE(markup);
  ks::ComPtr<IKS_MarkupDistance> distance = markup.As<IKS_MarkupDistance>();
  ASSERT_TRUE(distance);
  distance->SetFirstPoint(0, 0, 0);
  distance->SetSecondPoint(10, 0, 0);
  distance->SetPosition(10, 20, 30);
  ASSERT_EQ(control->SceneInsertMarkup(markup.Get()), S_OK);
  double x, y, z;
  ASSERT_TRUE(ksui::GetMarkupPosition(markup.Get(), x, y, z));
  EXPECT_DOUBLE_EQ(y, 20);

  ksui::MenuContext context;
  ASSERT_TRUE(ksui::CopyItemToClipboard(&context, markup.Get()));
  // The name is spelled out instead of taken from the constant, so a change to the registered
  // string shows up here. Registering a known name again just returns the same format id.
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(u"kestrane dimension markup")));
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatW(ksui::kNoteMarkupFormat)));
  ks::wstring text;
  ksui::GetMarkupText(markup.Get(), text);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(ClipboardText(CF_UNICODETEXT), text);
  // The offset grows by one step with each paste, 2, then 4, then 6, so copies do not land on each
  // other. The step is not a fixed number: the distance markup in the next test moves by 0.3.
  // Format 0 leaves the choice of format to the paste.
  for (double expected : {2.0, 4.0, 6.0}) {
    ASSERT_TRUE(ksui::Paste3DMarkupFromClipboard(&context, control, 0));
    EXPECT_NEAR(ksui::PasteOffset(), expected, 1e-9);
  }
  EXPECT_TRUE(context.modified);
  ASSERT_TRUE(ksui::CopyItemToClipboard(&context, markup.Get()));
  // An exact comparison fits here, since the offset is set back to zero and not reached by
  // arithmetic.
  EXPECT_EQ(ksui::PasteOffset(), 0.0) << "a copy starts the series again";
  ASSERT_TRUE(ksui::Paste3DMarkupFromClipboard(&context, control, 0));
  EXPECT_NEAR(ksui::PasteOffset(), 2.0, 1e-9);
}

TEST_F(KsuiHelpersOnAModel, ScreenNotesTravelAsNotesAndKeepThePasteOffset) {
  ks::ComPtr<IKS_Markup> note = Markup(u"note2d");
  ASSERT_TRUE(note);
  note.As<IKS_MarkupNote2D>()->SetText(ks::Bstr(u"Top view").Get());
  ASSERT_EQ(control->SceneInsertMarkup(note.Get()), S_OK);
  ksui::MenuContext context;
  ASSERT_TRUE(ksui::CopyItemToClipboard(&context, note.Get()));
  const UINT noteFormat = RegisterClipboardFormatW(ksui::kNoteMarkupFormat);
  EXPECT_TRUE(IsClipboardFormatAvailable(noteFormat));
  EXPECT_EQ(ksui::GetMarkupClipboardFormat(note.Get()), noteFormat);
  // Starting from 1 shows that the failed call still writes its outputs: the sum falls from 3 to
  // 0.
  double x = 1, y = 1, z = 1;
  EXPECT_FALSE(ksui::GetMarkupPosition(note.Get(), x, y, z));
  EXPECT_EQ(x + y + z, 0.0);

  // Both formats on the clipboard, the note's XML without its terminator:
  // format 0 takes the note, read within its block, and leaves the offset.
  const ks::wstring xml = ClipboardText(noteFormat);
  // An empty text would make the block below empty too, and the read limit would no longer be
  // tested.
  ASSERT_FALSE(xml.empty());
  ksui::MenuContext copied;
  ks::ComPtr<IKS_Markup> distance = Markup(u"distance");
  distance.As<IKS_MarkupDistance>()->SetPosition(3, 3, 3);
  ASSERT_TRUE(ksui::CopyItemToClipboard(&copied, distance.Get()));
  // The clipboard is deliberately not emptied, so the note's format joins the dimension format
  // that the copy has just put there.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The block holds exactly the characters, with no room for a terminator: 100 characters would
  // take 200 bytes. The reader therefore has to stop at the block's size. Clipboard data must be
  // in movable memory.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, xml.size() * sizeof(WCHAR));
  std::memcpy(GlobalLock(block), xml.data(), xml.size() * sizeof(WCHAR));
  GlobalUnlock(block);
  // From here on the system owns the block, so it is not freed in this test.
  SetClipboardData(noteFormat, block);
  CloseClipboard();
  ASSERT_TRUE(ksui::Paste3DMarkupFromClipboard(&context, control, 0));
  EXPECT_EQ(ksui::PasteOffset(), 0.0);
  // Naming the dimension format passes over the note that format 0 would take. This is the first
  // paste since the copy to move the offset, by one step from 0 to 0.3.
  ASSERT_TRUE(ksui::Paste3DMarkupFromClipboard(&context, control, RegisterClipboardFormatW(ksui::kDimensionMarkupFormat)));
  EXPECT_NEAR(ksui::PasteOffset(), 0.3, 1e-9);
  EXPECT_FALSE(ksui::Paste3DMarkupFromClipboard(&context, control, RegisterClipboardFormatW(u"Nothing Here")));
}

TEST_F(KsuiHelpersOnAModel, TheStartViewIsMadeOnceAndFramesAreNamedFoundAndListed) {
  const LONG start = ksui::GetStartView(control);
  ASSERT_GE(start, 0);
  EXPECT_TRUE(ksui::IsStartView(control, start));
  EXPECT_EQ(ksui::GetStartView(control), start) << "found again, not made twice";
  // 26 is the last standard view id and 27 the first beyond the range.
  EXPECT_TRUE(ksui::IsStandardViewId(26));
  EXPECT_FALSE(ksui::IsStandardViewId(27));
  EXPECT_EQ(ksui::GetStartView(nullptr), -1);

  ks::ComPtr<IKS_ReferenceFrames> frames;
  ASSERT_EQ(control->get_ReferenceFrames(frames.Put()), S_OK);
  std::vector<LONG> ids;
  for (const WCHAR* name : {u"Frame", u"Frame (1)"}) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    ASSERT_EQ(control->CreateReferenceFrame(frame.Put()), S_OK);
    frame->put_UserID(ks::Bstr(name).Get());
    ASSERT_EQ(frames->Add(ks::Variant(static_cast<IDispatch*>(frame.Get()))), S_OK);
    LONG frameId = 0;
    frame->get_id(&frameId);
    // The ids are read back from the frames, not assumed. Index 0 is "Frame" and index 1 is "Frame
    // (1)", an order the lookups and the combo box checks below depend on.
    ids.push_back(frameId);
  }
  WCHAR unique[260];
  ksui::UniqueReferenceFrameName(control, u"Frame", unique, 260);
  // Both "Frame" and "Frame (1)" are taken, so the number goes up to 2. A free name such as
  // "Datum" comes back without a suffix.
  EXPECT_EQ(ks::wstring(unique), u"Frame (2)");
  ksui::UniqueReferenceFrameName(control, u"Datum", unique, 260);
  EXPECT_EQ(ks::wstring(unique), u"Datum");

  ks::ComPtr<IKS_ReferenceFrame> found;
  EXPECT_TRUE(ksui::GetReferenceFrameById(control, ids[1], found.Put()));
  ASSERT_TRUE(found);
  ks::Bstr name;
  found->get_UserID(name.Out());
  EXPECT_EQ(name.View(), u"Frame (1)");
  // A non-null marker that is never dereferenced; it shows that a failed lookup sets the caller's
  // pointer to null.
  IKS_ReferenceFrame* none = reinterpret_cast<IKS_ReferenceFrame*>(1);
  EXPECT_FALSE(ksui::GetReferenceFrameById(control, 987654, &none));
  EXPECT_EQ(none, nullptr);

  HWND combo = CreateWindowExW(0, u"ComboBox", nullptr, WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 20,
                               ksui_test::ProcessHostWindow(), nullptr, nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  // The third argument is the active frame and the fourth the one to leave out. Here -1 matches no
  // frame, so the world entry is selected.
  ksui::FillReferenceFrameCombo(control, combo, -1, ids[0]);
  std::vector<ks::wstring> labels;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    WCHAR label[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(label));
    labels.emplace_back(label);
  }
  EXPECT_EQ(labels, (std::vector<ks::wstring>{u"(World)", u"Frame (1)"})) << "the excluded frame is left out";
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // Each entry carries its frame id as item data, with 0 for the world, so the selection is read
  // by id and not by label.
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0), 0) << "no active frame: world";
  // No frame has id -5, so none is left out: the world plus two frames makes 3. The old 2 entries
  // must have been cleared first, or the count would be 5.
  ksui::FillReferenceFrameCombo(control, combo, ids[1], -5);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(SendMessageW(combo, CB_GETCURSEL, 0, 0)), 0),
            ids[1]);
  DestroyWindow(combo);
}

TEST_F(KsuiHelpers, PmiCodesAndToleranceCategoriesOfRealAnnotations) {
  struct Kind {
    CLSID clsid;
    BYTE code;
  } const kinds[] = {{CLSID_KS_Datum, 0},
                     {CLSID_KS_FeatureControlFrame, 1},
                     {CLSID_KS_Dimension, 2},
                     {CLSID_KS_Note, 3},
                     {CLSID_KS_SurfaceFinish, 4}};
  for (const Kind& k : kinds) {
    ks::ComPtr<IKS_Annotation> annotation;
    ASSERT_EQ(CoCreateInstance(k.clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Annotation>(),
                               annotation.PutVoid()),
              S_OK);
    EXPECT_EQ(ksui::GetPmiTypeCode(annotation.Get()), k.code);
  }
  // Null has a code of its own, so it cannot be mistaken for a datum, whose code is 0.
  EXPECT_EQ(ksui::GetPmiTypeCode(nullptr), ksui::kPmiUnknownType);

  struct Category {
    FCFType type;
    const char16_t* name;
  } const categories[] = {{FCFFlatness, u"Form"},          {FCFSurfaceProfile, u"Profile"},
                          {FCFParallelism, u"Orientation"}, {FCFSymmetry, u"Location"},
                          {FCFCircularRunout, u"Runout"},   {FCFNoType, u"Other"}};
  for (const Category& c : categories) {
    ks::ComPtr<IKS_Annotation> annotation;
    ASSERT_EQ(CoCreateInstance(CLSID_KS_FeatureControlFrame, nullptr, CLSCTX_INPROC_SERVER,
                               ks::IidOf<IKS_Annotation>(), annotation.PutVoid()),
              S_OK);
    ks::ComPtr<IKS_FeatureControlFramePrivate> rows = annotation.As<IKS_FeatureControlFramePrivate>();
    int row = 0;
    // The tolerance type belongs to a row, so a row has to exist before the type is set. AddRow
    // hands back the index that put_type needs.
    rows->AddRow(&row);
    annotation.As<IKS_FeatureControlFrame>()->put_type(row, c.type);
    WCHAR category[64];
    ksui::GetToleranceCategoryName(annotation.Get(), category, 64);
    EXPECT_EQ(ks::wstring(category), c.name) << c.type;
  }
  ks::ComPtr<IKS_Annotation> note;
  CoCreateInstance(CLSID_KS_Note, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Annotation>(), note.PutVoid());
  // The buffer starts non-empty to show that an annotation without a tolerance, such as a note,
  // has its category cleared and not left as it was.
  WCHAR category[64] = u"x";
  ksui::GetToleranceCategoryName(note.Get(), category, 64);
  EXPECT_EQ(category[0], u'\0');
}

}  // namespace
