// The PMI tree, the annotation menus and the annotation and plane items on
// the real 3D control: a scene of two box parts "Left" and "Right" with
// three annotation planes, two on the left part (the instance and one of
// its elements) and one naming no part.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/sdk3d_ids.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items/annotation_items.h"
#include "ui/src/items/annotation_menu.h"
#include "ui/src/trees/annotation_tree.h"
#include "ui/src/trees/asm_tree.h"
#include "ui/tests/ui_fixture.h"

namespace {

using ksui::Ksui3DAnnotationTree;
using ksui::TreeItem;

// Two box parts, the instances' GUIDs kept.
bool WriteBoxesQvm(const std::string& path, ks::wstring guids[2]) {
  // Returns true only once the file is written. The scene graph hands out the GUIDs as the parts
  // are created, so they go back to the caller, whose PMI text has to name the same instances.
  ks::ComPtr<ISceneGraph3> scene;
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return false;
  int err = 0;
  for (int i = 0; i < 2; ++i) {
    // An identity matrix with its translation in elements 12 to 14: i = 0 leaves Left at x 0 and i
    // = 1 moves Right to x 10.
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[12] = 10.0 * i;
    ks::Bstr instance;
    int part = 0;
    // The parent "0" stands for the scene's root, so both parts lie directly below it and no
    // assembly comes between.
    scene->CreatePartInstanceWithProperties(ks::Bstr(u"0"), instance.Out(), ks::Bstr(i ? u"Right" : u"Left"), nullptr,
                                            m, VARIANT_TRUE, &err);
    scene->CreatePart(instance, &part, &err);
    ks::testing::AddBoxMesh(scene.Get(), part);
    guids[i] = ks::wstring(instance.View());
  }
  // WriteQWDM reports success as 1 in err. Clearing it first keeps a value left by the calls in
  // the loop from passing for a written file.
  err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  return err == 1;
}

// Inner is placed after the position and the empty leader list, and must hold finished XML:
// nothing is escaped here, so a GUID, a row or a text goes into the document exactly as given.
std::string Markup(int id, const char* type, const std::string& inner, bool visible = true) {
  return "<PMIMARKUP ID=\"" + std::to_string(id) + "\" TYPE=\"" + type + "\" VISIBLE=\"" +
         (visible ? "true" : "false") + "\" FRAMETYPE=\"Rectangle\" ANCHORTYPE=\"TopLeft\" ORIENTATION=\"0\" " +
         "R=\"1\" G=\"1\" B=\"1\" NUMLABELSX=\"1\" NUMLABELSY=\"1\"><POSITION>0 0 2</POSITION><LEADERS/>" + inner +
         "</PMIMARKUP>\n";
}
// The proxies of an annotation: (instance GUID, element id) pairs.
std::string Proxies(std::initializer_list<std::pair<std::string, int>> surfaces) {
  // Element id 0 names the instance itself and a higher id one of its elements. Proxies({{left,
  // 0}, {right, 0}}) therefore ties one annotation to both parts, which makes it appear twice in
  // the assembly tree.
  std::string out = "<GEOPROXYS>";
  for (const auto& [guid, element] : surfaces)
    out += "<SURFACE GUID=\"" + guid + "\" ELEMENTID=\"" + std::to_string(element) + "\"/>";
  return out + "</GEOPROXYS>";
}
// Each name becomes one ROW of the tolerance. A single row gives the item its caption and picture,
// as "Flatness" does with 73; two rows, as in annotation 28, end up as "Geometrical Tolerance"
// without a picture.
std::string Tolerance(int id, std::initializer_list<const char*> rows, const std::string& proxies = "") {
  std::string inner = proxies;
  for (const char* row : rows) inner += std::string("<ROW TYPE=\"") + row + "\"/>";
  return Markup(id, "FCF", inner);
}
// An empty link makes a plane that names no part; its annotations are then grouped directly below
// the tree's root instead of below a part.
std::string Plane(int id, const std::string& link, const std::string& markups) {
  return "<ANNOTATIONPLANE ID=\"" + std::to_string(id) +
         "\" VISIBLE=\"true\" SCALING=\"1\"><ORIGIN>0 0 2</ORIGIN><XVECTOR>1 0 0</XVECTOR><YVECTOR>0 1 0</YVECTOR>" +
         link + markups + "</ANNOTATIONPLANE>\n";
}

// Holds one viewer control, the PMI space given to it and an annotation tree bound to it. The item
// tests reuse it under other suite names, and the assembly tree tests derive from it to put a
// second tree on the same control.
class KsuiAnnotationTree : public ksui_test::UiTest {
 protected:
  // The order matters: parts are imported first, because the PMI refers to their GUIDs, then the
  // space is filled and given to the control, and only then is the tree bound, so that its first
  // fill finds everything. A failed ASSERT ends this function early, and TearDown still runs.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(viewer_.Start());
    control = viewer_.control.Get();
    ASSERT_TRUE(WriteBoxesQvm(dir_.File("boxes.qvm"), guids));
    const std::string left = ks::ToUtf8(guids[0]), right = ks::ToUtf8(guids[1]);
    std::string lowerLeft = left;
    // Annotation 26 names the left part by a lower case GUID while the scene keeps its own
    // spelling, so it is found only if GUIDs are compared without case. The cast to unsigned char
    // keeps tolower defined for every char value.
    for (char& c : lowerLeft) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The note's proxy names the right part although its plane, 6, names none. The annotation tree
    // files it by the plane, the assembly tree by the proxy, so the two trees show it in different
    // places.
    const std::string text = Markup(27, "NOTE", Proxies({{right, 0}}) + "<TEXTDATA><RTFFRAGMENT HEIGHT=\"0.4\" FONT=\"Arial\" EOL=\"false\">Hole"
                                                "</RTFFRAGMENT></TEXTDATA>");
    // Plane 4 holds annotations 21 to 24 and belongs to the left instance; plane 5 holds 25 and 26
    // and belongs to its element 1; plane 6 holds 27 and 28. The tests use these ids as literals,
    // so a change here has to be carried into them.
    const std::string pmi =
        "<ks:KS_3DSPACE xmlns:ks=\"http://www.orvane.com/kestrane\" NAME=\"front\" UNITSMULTIPLIER=\"1\">\n" +
        Plane(4, "<PARTLINK GUID=\"" + left + "\" ELEMENTID=\"0\"/>",
              Tolerance(21, {"Flatness"}, Proxies({{left, 0}, {right, 0}})) + Tolerance(22, {"Straightness"}) + Tolerance(23, {"Position"}) +
                  Markup(24, "DATUM", "")) +
        Plane(5, "<PARTLINK GUID=\"" + left + "\" ELEMENTID=\"1\"/>",
              Tolerance(25, {"Circular runout"}, Proxies({{left, 1}})) + Markup(26, "DATUM", Proxies({{lowerLeft, 1}}))) +
        Plane(6, "", text + Tolerance(28, {"Flatness", "Position"})) + "</ks:KS_3DSPACE>\n";
    // The parts, then their PMI in a space of the control's own.
    LONG result = -2;
    // The result starts at -2, so the check below for 0 or more also proves that the import wrote
    // it.
    ASSERT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir_.File("boxes.qvm"))).Get(), &result), S_OK);
    ASSERT_GE(result, 0);
    ASSERT_EQ(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                               space.PutVoid()),
              S_OK);
    ks::ComPtr<IKsXmlDocument> document;
    ASSERT_EQ(KsXmlCreateDocument(document.Put()), S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // The outcome is read from loaded, which starts as false, so a call that fails without writing
    // it is caught as well as text that does not parse.
    document->loadXML(ks::Bstr(ks::ToUtf16(pmi)).Get(), &loaded);
    ASSERT_EQ(loaded, VARIANT_TRUE);
    ks::ComPtr<IKsXmlElement> element;
    document->get_documentElement(element.Put());
    ASSERT_EQ(space->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(element.Get()))), S_OK);
    // The control has to own the space before the tree is bound to it, since the tree takes its
    // PMI from the control; the last check in this function confirms that it found a space.
    ASSERT_EQ(control->put_Scene3DSpace(space.As<IDispatch>().Get()), S_OK);
    ksui_test::Pump();
    window_ = ksui_test::NewTestWindow(u"pmi");
    tree = ks::MakeComObject<Ksui3DAnnotationTree>();
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 300, 500});
    site_->Attach(static_cast<IKsui3DAnnotationTree*>(tree.Get()));
    ksui_test::Pump();
    // The inner tree exists only once the control has been attached to its site, so this is
    // checked before the binding that fills it.
    ASSERT_NE(tree->Tree(), nullptr);
    ASSERT_EQ(tree->SetViewerControl(control), S_OK);
    ASSERT_TRUE(tree->Space());
  }
  // Running mode is switched off here because the menu test leaves it on. The null checks cover a
  // SetUp that stopped halfway, and the tree leaves its site before the window that holds it is
  // destroyed.
  void TearDown() override {
    settings().put_RunningMode(VARIANT_FALSE);
    if (site_) site_->Detach();
    tree.Reset();
    space.Reset();
    if (window_) DestroyWindow(window_);
    UiTest::TearDown();
  }
  ks::ui::TreeItems& Items() { return *tree->Tree()->Items(); }
  // Every item depth first: depth, check, picture, caption.
  std::string Shown() {
    std::string out;
    ks::ui::TreeItems& items = Items();
    // A lambda cannot call itself by name, so the walk receives itself as its first argument. An
    // item handle of 0 ends a row of siblings, and as the starting parent it stands for the level
    // above the roots.
    const auto walk = [&](auto&& self, TreeItem parent) -> void {
      for (TreeItem item = items.ItemChild(parent); item; item = items.NextSiblingItem(item)) {
        // A line such as "4 1 73 Flatness" reads: depth 4, box checked, picture 73, caption. A
        // picture of -1 means the item has none.
        out += std::to_string(items.Depth(item)) + " " + std::to_string(items.CellState(item, 0)) + " " +
               std::to_string(items.CellImage(item, 0)) + " " + ks::ToUtf8(items.CellCaption(item, 0)) + "\n";
        self(self, item);
      }
    };
    walk(walk, 0);
    return out;
  }
  // The call's result is not looked at, so the id has to be one that SetUp wrote, 21 to 28; the
  // callers use the pointer without a null check.
  ks::ComPtr<IKS_Annotation> Annotation(LONG id) {
    ks::ComPtr<IKS_Annotation> annotation;
    space->GetAnnotationFromID(id, annotation.Put());
    return annotation;
  }
  ks::ComPtr<IKS_AnnotationPlane> PlaneOf(LONG id) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    space->GetAnnotationPlaneFromID(id, plane.Put());
    return plane;
  }
  // Serves annotations and planes alike, since both have get_Visible. The value starts as false,
  // so a call that writes nothing reads as hidden.
  template <class Pmi>
  static bool Visible(const ks::ComPtr<Pmi>& pmi) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    pmi->get_Visible(&visible);
    return visible == VARIANT_TRUE;
  }
  TreeItem Node(LONG id) { return tree->FindAnnotationNode(id); }
  // Expected captions are looked up by id in the same text table the tree uses, so the tests do
  // not depend on the wording of those texts.
  std::string Text(UINT id) { return ks::ToUtf8(ksui::UiText(id)); }

  ksui_test::RecordingContext host;
  ksui_test::ControlHost viewer_;
  ks::testing::ScratchFolder dir_;
  // Borrowed from viewer_, which holds the reference; it must not be released here or used once
  // viewer_ is gone.
  IOrbis* control = nullptr;
  ks::wstring guids[2];
  ks::ComPtr<IKS_3DSpace> space;
  ks::ComPtr<Ksui3DAnnotationTree> tree;
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

TEST_F(KsuiAnnotationTree, GroupsByGeometryTypeAndCategory) {
  // Grouping follows the plane's part link: annotations of planes 4 and 5 are merged below Left,
  // and those of plane 6 hang directly below the root, 27 among them despite its proxy on Right.
  // Flatness and Straightness share one category, Position and Circular runout get one each, and a
  // tolerance with two rows goes to the category of text 122.
  EXPECT_EQ(Shown(), "0 1 -1 " + Text(73) + "\n1 1 94 " + Text(125) + "\n" +
                         "2 1 -1 " + Text(124) + "\n2 1 -1 " + Text(124) + "\n2 1 -1 " + Text(124) + "\n" +
                         "1 1 6 Left\n"
                         "2 1 -1 " + Text(5216) + "\n"
                         "3 1 -1 " + Text(118) + "\n4 1 73 Flatness\n4 1 72 Straightness\n"
                         "3 1 -1 " + Text(120) + "\n4 1 81 Position\n"
                         "3 1 -1 " + Text(121) + "\n4 1 84 Circular runout\n"
                         "2 1 -1 " + Text(5206) + "\n3 1 -1 Simple Datum\n3 1 -1 Simple Datum\n"
                         "1 1 -1 " + Text(39) + "\n2 1 -1 Note\n"
                         "1 1 -1 " + Text(5216) + "\n2 1 -1 " + Text(122) + "\n3 1 -1 Geometrical Tolerance\n");
  LONG root = 0;
  EXPECT_EQ(tree->GetSceneNode(&root), S_OK);
  EXPECT_EQ(static_cast<TreeItem>(root), tree->Root());
  EXPECT_EQ(tree->GetSceneNode(nullptr), E_INVALIDARG);
  VARIANT_BOOL done = VARIANT_TRUE;
  // A command the tree does not carry out still succeeds and only reports false, whereas command 0
  // is rejected as an argument. Since done starts as true, the false must have been written by the
  // call.
  EXPECT_EQ(tree->ExecuteCommand(static_cast<CMDID>(344), 0, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(tree->ExecuteCommand(static_cast<CMDID>(0), 0, &done), E_INVALIDARG);
}

// Descriptions compared without case; none but the fourteen names has a picture.
TEST(KsuiAnnotationPictures, ByCharacteristic) {
  // The first entries differ from the tree's spelling in letter case only where that is the point.
  // An unknown name and an empty one both give -1, the value for no picture.
  const struct {
    const char16_t* description;
    int picture;
  } cases[] = {{u"Straightness", 72}, {u"flatness", 73},  {u"TOTAL RUNOUT", 85}, {u"Profile of a surface", 77},
               {u"Geometrical Tolerance", -1}, {u"Simple Datum", -1}, {u"", -1}};
  for (const auto& c : cases) EXPECT_EQ(ksui::CharacteristicPicture(c.description), c.picture) << ks::ToUtf8(c.description);
}

TEST_F(KsuiAnnotationTree, BeforeTheFirstFillTheSceneNodeIsZero) {
  // This tree has neither a site nor a viewer. The call still succeeds and has to overwrite the
  // -1, so a caller can tell an empty tree by the 0.
  ks::ComPtr<Ksui3DAnnotationTree> unbound = ks::MakeComObject<Ksui3DAnnotationTree>();
  LONG root = -1;
  EXPECT_EQ(unbound->GetSceneNode(&root), S_OK);
  EXPECT_EQ(root, 0);
}

TEST_F(KsuiAnnotationTree, BoxesShowAndHidePlanesAnnotationsAndGroups) {
  // A plane's box: the plane only.
  Items().SetCellState(tree->FindPlaneNode(4), 0, 0);
  // Annotation 21 lies on plane 4, yet its own flag and its box stay as they were: a plane's
  // visibility is kept apart from that of its annotations.
  EXPECT_FALSE(Visible(PlaneOf(4)));
  EXPECT_TRUE(Visible(Annotation(21)));
  EXPECT_EQ(Items().CellState(Node(21), 0), 1);
  // A group's box: every annotation below it, the scene's parts untouched.
  const TreeItem left = Items().ItemParent(Items().ItemParent(Items().ItemParent(Node(21))));
  // Three parent steps lead from Flatness at depth 4 through its category and the tolerance group
  // to Left at depth 1. Clearing that box reaches the annotations of both planes on the part, 21
  // to 26.
  Items().SetCellState(left, 0, 0);
  for (LONG id : {21, 22, 23, 24, 25, 26}) EXPECT_FALSE(Visible(Annotation(id))) << id;
  EXPECT_TRUE(Visible(Annotation(27)));
  EXPECT_FALSE(tree->Busy());
  EXPECT_TRUE(tree->Context().modified);
  ks::ComPtr<IKS_Node> part;
  ASSERT_EQ(control->SceneGetKSNodeFromID(ks::Bstr(guids[0]).Get(), 0, part.Put()), S_OK);
  // Starts as true so that the expected false can only come from the call.
  VARIANT_BOOL hidden = VARIANT_TRUE;
  part->IsHidden(&hidden);
  EXPECT_EQ(hidden, VARIANT_FALSE) << "a geometry node's box leaves its part as it is";
  // The root's box: everything again.
  Items().SetCellState(tree->Root(), 0, 0);
  // The root is cleared and then set, so the second call is a real change of state. It has to
  // bring back the annotations hidden through Left as well as plane 4, which was hidden by its own
  // box.
  Items().SetCellState(tree->Root(), 0, 1);
  for (LONG id : {21, 25, 27, 28}) EXPECT_TRUE(Visible(Annotation(id))) << id;
  EXPECT_TRUE(Visible(PlaneOf(4)));
}

TEST_F(KsuiAnnotationTree, FollowsTheViewersPmiEvents) {
  // A change made in the viewer reaches the node through UpdatePMI.
  ASSERT_EQ(Annotation(23)->put_Visible(VARIANT_FALSE), S_OK);
  // The receiver is called directly, in place of an event from the viewer. Setting the box from
  // here must not run the tree's own box handling, which would write the visibility back to the
  // annotation.
  tree->ViewerReceiver().OnUpdatePMI(23);
  EXPECT_EQ(Items().CellState(Node(23), 0), 0);
  EXPECT_FALSE(Visible(Annotation(23))) << "the node's box did not put it back";
  // An id without a node must be passed over; the test goes on with the same tree afterwards.
  tree->ViewerReceiver().OnUpdatePMI(999);
  ASSERT_EQ(PlaneOf(5)->put_Visible(VARIANT_FALSE), S_OK);
  tree->ViewerReceiver().OnUpdateAnnotationPlane(5);
  EXPECT_EQ(Items().CellState(tree->FindPlaneNode(5), 0), 0);
  // A right click in the view selects the node, which selects the PMI in the viewer.
  tree->ViewerReceiver().OnRClickOnAnnotation(25);
  // The count is checked before the item, as the click has to leave exactly one node selected for
  // SelectedItem(0) to mean anything.
  ASSERT_EQ(Items().SelectCount(), 1);
  EXPECT_EQ(Items().SelectedItem(0), Node(25));
  PMIDisplayState state{};
  Annotation(25)->get_DisplayState(&state);
  EXPECT_EQ(state, PMIDisplaySelected);
  tree->ViewerReceiver().OnRClickOnAnnotationPlane(6);
  EXPECT_EQ(Items().SelectedItem(0), tree->FindPlaneNode(6));
}

TEST_F(KsuiAnnotationTree, NodeMenusShowThePmiSelectedAndRunTheirCommands) {
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  // The choices are used up in order, one for each menu opened below: 0 dismisses the first, the
  // next hides annotation 22 and the last hides plane 6. They have to be queued before the menus
  // open.
  script.ChooseMenuItem(0).ChooseMenuItem(ksui::kPmiShowHide).ChooseMenuItem(ksui::kPmiShowHide);
  tree->ShowNodeMenu(Node(22));
  PMIDisplayState state{};
  Annotation(22)->get_DisplayState(&state);
  EXPECT_EQ(state, PMIDisplaySelected) << "a dismissed menu leaves it selected";
  EXPECT_TRUE(Visible(Annotation(22)));
  tree->ShowNodeMenu(Node(22));
  EXPECT_FALSE(Visible(Annotation(22)));
  EXPECT_EQ(Items().CellState(Node(22), 0), 0) << "the node follows";
  tree->ShowNodeMenu(tree->FindPlaneNode(6));
  EXPECT_FALSE(Visible(PlaneOf(6)));
  EXPECT_EQ(Items().CellState(tree->FindPlaneNode(6), 0), 0);
  ASSERT_EQ(host.popups.size(), 3u);
  // The first menu was built while annotation 22 was still visible, so its entry carries text 87,
  // the form used for a visible item; text 86 is the one for a hidden item.
  EXPECT_NE(host.popups[0].find("32788\tenabled,default\t" + ks::ToUtf8(ksui::UiTextWith(87, ksui::UiText(126)))),
            std::string::npos)
      << host.popups[0];
  // In running mode no menu is built at all, so the host's count stays at 3, and no scripted
  // choice is needed for this call.
  settings().put_RunningMode(VARIANT_TRUE);
  tree->ShowNodeMenu(Node(21));
  EXPECT_EQ(host.popups.size(), 3u);
}

// --- the item objects --------------------------------------------------------

using KsuiAnnotationItem = KsuiAnnotationTree;

// The suite name is an alias of the tree fixture, so the item works on the same scene, but it is
// bound by the test itself and does not go through the tree.
TEST_F(KsuiAnnotationItem, BindsByTypeAndRunsShowHideAndLookAt) {
  ks::ComPtr<ksui::Ksui3DAnnotationItem> item = ks::MakeComObject<ksui::Ksui3DAnnotationItem>();
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(ksui::kPmiShowHide), &done), E_FAIL) << "never bound";
  EXPECT_EQ(item->TrackPopupMenu(1), E_FAIL);
  // A missing viewer is an argument error, while an object of the wrong kind, here the control in
  // place of an annotation, fails on the interface it lacks.
  EXPECT_EQ(item->SetAnnotation(nullptr, Annotation(21).Get()), E_INVALIDARG);
  EXPECT_EQ(item->SetAnnotation(control, control), E_NOINTERFACE);
  ASSERT_EQ(item->SetAnnotation(control, Annotation(21).Get()), S_OK);
  // Annotation 21 has the type FCF, and that type decides which menu class the item creates when
  // it is bound.
  EXPECT_NE(dynamic_cast<ksui::ToleranceAnnotationMenu*>(item->Menu()), nullptr);
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(ksui::kPmiShowHide), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(Visible(Annotation(21)));
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(344), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(ksui::kPmiLookAt), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE) << "a view the viewer does not know changes nothing and still counts";
  // A failed rebinding leaves the item unbound.
  EXPECT_EQ(item->SetAnnotation(Annotation(21).Get(), Annotation(21).Get()), E_NOINTERFACE);
  EXPECT_EQ(item->Menu(), nullptr);
}

TEST_F(KsuiAnnotationItem, TheHostMayTakeACommandFirst) {
  // The host claims the command, so the item reports it as done but leaves the work to the host:
  // done becomes true while annotation 27 stays visible.
  host.claimed = {ksui::kPmiShowHide};
  settings().SetAppContext(&host);
  ks::ComPtr<ksui::Ksui3DAnnotationItem> item = ks::MakeComObject<ksui::Ksui3DAnnotationItem>();
  ASSERT_EQ(item->SetAnnotation(control, Annotation(27).Get()), S_OK);
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(ksui::kPmiShowHide), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_TRUE(Visible(Annotation(27)));
}

using KsuiPlaneItem = KsuiAnnotationTree;

TEST_F(KsuiPlaneItem, ShowsAndHidesItsPlaneWithTheLabelInTheCaption) {
  ks::ComPtr<ksui::Ksui3DAnnotationPlaneItem> item = ks::MakeComObject<ksui::Ksui3DAnnotationPlaneItem>();
  EXPECT_EQ(item->SetAnnotationPlane(control, nullptr), E_INVALIDARG);
  EXPECT_EQ(item->SetAnnotationPlane(control, Annotation(21).Get()), E_NOINTERFACE);
  ASSERT_EQ(item->SetAnnotationPlane(control, PlaneOf(4).Get()), S_OK);
  // The caption is worked out from the plane's state at each request: text 87 while the plane is
  // visible and text 86 once the command below has hidden it. Text 124 fills the label in both.
  EXPECT_EQ(ks::wstring(item->Commands()->GetCommandState(ksui::kPmiShowHide).Caption()),
            ksui::UiTextWith(87, ksui::UiText(124)));
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(ksui::kPmiShowHide), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(Visible(PlaneOf(4)));
  EXPECT_EQ(ks::wstring(item->Commands()->GetCommandState(ksui::kPmiShowHide).Caption()),
            ksui::UiTextWith(86, ksui::UiText(124)));
  EXPECT_EQ(item->TrackPopupMenu(0), E_INVALIDARG);
}

// --- PMI in the assembly tree -------------------------------------------------

class KsuiAsmTreePmi : public KsuiAnnotationTree {
 protected:
  // The base fixture comes first, as this tree is bound to the same control and needs the parts
  // and the PMI already in place.
  void SetUp() override {
    KsuiAnnotationTree::SetUp();
    asmWindow_ = ksui_test::NewTestWindow(u"assembly");
    asmTree = ks::MakeComObject<ksui::Ksui3DAsmTree>();
    asmSite_ = ks::MakeComObject<ks::ControlSite>(asmWindow_, RECT{0, 0, 260, 400});
    asmSite_->Attach(static_cast<IKsui3DAsmTree*>(asmTree.Get()));
    ksui_test::Pump();
    ASSERT_EQ(asmTree->SetViewerControl(control), S_OK);
  }
  // Taken down in the reverse order: this tree lets go of the control before the base fixture
  // releases the viewer's objects.
  void TearDown() override {
    if (asmSite_) asmSite_->Detach();
    asmTree.Reset();
    if (asmWindow_) DestroyWindow(asmWindow_);
    KsuiAnnotationTree::TearDown();
  }
  // Depth, check box ("box" or "-"), state, picture and caption of every item.
  std::string AsmShown() {
    std::string out;
    ks::ui::TreeItems& items = *asmTree->Tree()->Items();
    const auto walk = [&](auto&& self, TreeItem parent) -> void {
      for (TreeItem item = items.ItemChild(parent); item; item = items.NextSiblingItem(item)) {
        // Annotations have no check box in this tree, so "box" or "-" tells geometry from PMI in
        // the expected text.
        out += std::to_string(items.Depth(item)) + (items.CellHasCheckBox(item, 0) ? " box " : " - ") +
               std::to_string(items.CellState(item, 0)) + " " + std::to_string(items.CellImage(item, 0)) + " " +
               ks::ToUtf8(items.CellCaption(item, 0)) + "\n";
        self(self, item);
      }
    };
    walk(walk, 0);
    return out;
  }
  bool Suspended() {
    // Starts as true, so a call that writes nothing counts as suspended and fails the tests that
    // expect the drawing to run.
    VARIANT_BOOL suspended = VARIANT_TRUE;
    control->get_SuspendDrawing(&suspended);
    return suspended == VARIANT_TRUE;
  }

  ks::ComPtr<ksui::Ksui3DAsmTree> asmTree;
  HWND asmWindow_ = nullptr;
  ks::ComPtr<ks::ControlSite> asmSite_;
};

TEST_F(KsuiAsmTreePmi, AnnotationsHangBelowTheirGeometryOnceItIsListed) {
  // The note is hidden first and the tree bound again, so the rebuild has to take up the state:
  // the line for the note shows 0.
  ASSERT_EQ(Annotation(27)->put_Visible(VARIANT_FALSE), S_OK);
  asmTree->SetViewerControl(control);
  const std::string whole = AsmShown();
  // Annotation 21 has a proxy on each instance, so Flatness appears below Left and again below
  // Right.
  EXPECT_NE(whole.find("1 box 1 6 Left\n2 - 1 73 Flatness\n"), std::string::npos) << whole;
  EXPECT_NE(whole.find("1 box 1 6 Right\n2 - 1 73 Flatness\n2 - 0 -1 Note\n"), std::string::npos) << whole;
  EXPECT_EQ(whole.find("Circular runout"), std::string::npos) << "its element is not loaded yet";
  const TreeItem left = asmTree->FindItem(guids[0], 0);
  asmTree->Tree()->Items()->ExpandItem(left, true);
  const std::string expanded = AsmShown();
  // The element proxies match the instance whatever the letter case of their GUID.
  EXPECT_NE(expanded.find("3 - 1 84 Circular runout\n3 - 1 -1 Simple Datum\n"), std::string::npos) << expanded;
  // With two items for annotation 21 the lookup has to settle on one: Left comes before Right, and
  // its PMI comes before its elements.
  EXPECT_EQ(asmTree->FindAnnotationItem(21), asmTree->Tree()->Items()->ItemChild(left)) << "the first in item order";
}

TEST_F(KsuiAsmTreePmi, ARightClickInTheViewLoadsTheElementsAndSelects) {
  // Annotation 25 hangs on an element that has not been listed, so the tree must load the left
  // part's elements before there is an item to select.
  asmTree->ViewerReceiver().OnRClickOnAnnotation(25);
  const TreeItem item = asmTree->FindAnnotationItem(25);
  ASSERT_NE(item, 0u) << "the left part's elements were loaded first";
  EXPECT_TRUE(asmTree->Tree()->Items()->IsSelected(item));
  // Hands the selection over at once instead of waiting for the timer; only then is the annotation
  // shown as selected and the drawing resumed.
  asmTree->HandOverSelection();
  PMIDisplayState state{};
  Annotation(25)->get_DisplayState(&state);
  EXPECT_EQ(state, PMIDisplaySelected);
  EXPECT_FALSE(Suspended());
  asmTree->ViewerReceiver().OnRClickOnAnnotation(999);
  EXPECT_EQ(asmTree->Tree()->Items()->SelectCount(), 0);
  EXPECT_FALSE(Suspended()) << "nothing selected: the drawing resumes";
}

}  // namespace
