// The control's captured views: the list members, the view XML with its
// camera, section and geometry-state cases (hostile numbers included), a
// scene description read, written and read again, kernel statuses that
// leave with their views, and the camera members on views and viewports.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "testing/box_model.h"
#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/properties_file.h"
#include "viewer3d/tests/orbis_fixture.h"
#include "viewer3d/tests/orbis_markups.h"

namespace {

using orbis_test::OrbisFixture;

// Views are fed to the control as XML text or as a scene file, changed through its view members,
// and checked on three sides: the stored OX_State, the XML written back and the recorded events.
// The helpers build that text, so a test spells out only the part it is about. Saved views are
// numbered from 100 in each control, and several tests rely on this when they name a view by
// number. Tests that need real geometry use OrbisViewDocument, which adds a scene with one box
// model.
class OrbisView : public OrbisFixture {
 protected:
  LONG NewView(Orbis* control, const std::string& xml) {
    // Starts at -2, a value distinct from the -1 that reports a refused view, so an output left
    // unwritten can be told apart.
    LONG id = -2;
    EXPECT_EQ(control->NewViewXMLText(ks::Bstr(ks::ToUtf16(xml).c_str()), &id), S_OK);
    return id;
  }
  // A view element with the given camera children (and optional extra children).
  static std::string View(const std::string& name, const std::string& camera, const std::string& extra = "",
                          const std::string& attributes = "") {
    // The prefix is declared on the element itself, so the text can be parsed alone as well as
    // inside a scene. An empty camera leaves out the CAMERA element altogether. Name and
    // attributes go in unescaped: a name must not hold a single quote, and attributes must begin
    // with a space.
    return "<ks:PSTATE xmlns:ks='urn:k' ID='" + name + "'" + attributes + ">" +
           (camera.empty() ? "" : "<ks:CAMERA>" + camera + "</ks:CAMERA>") + extra + "</ks:PSTATE>";
  }
  static std::string Free(const std::string& target, const std::string& eye, const std::string& up,
                          const std::string& more = "") {
    // Each vector is passed as text rather than as numbers, so that a test can also put in "nan",
    // "inf" or a decimal comma.
    return "<ks:PROJ>Perspective</ks:PROJ><ks:TARGET>" + target + "</ks:TARGET><ks:EYE>" + eye +
           "</ks:EYE><ks:VUV>" + up + "</ks:VUV>" + more;
  }
  // Returns the ids in the order in which the events came, so a comparison checks the order of
  // removal as well as the set.
  std::vector<LONG> Removed() const {
    std::vector<LONG> ids;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventViewRemoved) ids.push_back(e.args.at(0).lVal);
    return ids;
  }
  ks::wstring Text(Orbis* control, LONG id) {
    ks::Bstr text;
    control->ViewGetXMLText(id, text.Out());
    // A null string from the control becomes an empty one, so a search in it simply finds nothing.
    return text.Get() ? ks::wstring(ks::BstrView(text.Get())) : ks::wstring();
  }
  static bool Has(const ks::wstring& text, const char16_t* part) { return text.find(part) != ks::wstring::npos; }

  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisView, NamesNumbersAndTheHistory) {
  Orbis* control = Start();
  const LONG a = NewView(control, View("", Free("0 0 0", "0 0 5", "0 1 0")));
  EXPECT_EQ(a, 100);
  ks::Bstr name;
  control->ViewGetName(a, name.Out());
  EXPECT_EQ(ks::wstring(ks::BstrView(name.Get())), u"View#100");
  const LONG b = NewView(control, View("Second", ""));
  const LONG c = NewView(control, View("panoptic40 start view", ""));  // the legacy start name: skipped
  const LONG d = NewView(control, View("Third", "", "", " HIDE='True'"));  // only "true" hides
  LONG id = 0;
  control->ViewGetFirst(&id);
  EXPECT_EQ(id, a);
  // The walk visits 100, 101 and 103. View 102 carries the legacy start name and is passed over,
  // though it does exist: its removal is reported further down.
  control->ViewGetNext(&id);
  EXPECT_EQ(id, b);
  control->ViewGetNext(&id);
  EXPECT_EQ(id, d);
  EXPECT_NE(id, c);
  control->ViewGetPrev(&id);
  EXPECT_EQ(id, b);
  control->ViewGetPrev(&id);
  EXPECT_EQ(id, a);
  // Going back past the first view gives -1, and a repeated step gives -1 again rather than
  // starting over from the other end.
  control->ViewGetPrev(&id);
  EXPECT_EQ(id, -1);
  control->ViewGetPrev(&id);
  EXPECT_EQ(id, -1);  // the first stays in the history
  control->ViewGetID(ks::Bstr(u"Second"), &id);
  EXPECT_EQ(id, b);
  // An id without a view overwrites the earlier name with an empty string. Id 11 has a name
  // although no view was created for it here, because ids below 100 can stand for standard views.
  control->ViewGetName(7, name.Out());
  EXPECT_EQ(ks::wstring(ks::BstrView(name.Get())), u"");
  control->ViewGetName(11, name.Out());
  EXPECT_EQ(ks::wstring(ks::BstrView(name.Get())), u"Front");

  // Deleting an id that does not exist returns -1 but still raises the removed event, which is why
  // 50 heads the list below. A listener must not take the event as proof that the view existed.
  control->ViewDelete(50, &id);
  EXPECT_EQ(id, -1);
  control->ViewDelete(b, &id);
  EXPECT_EQ(id, b);
  control->ViewDeleteAll();
  // After the two single deletions, the remaining views go in ascending order of id: 100, 102,
  // 103.
  EXPECT_EQ(Removed(), (std::vector<LONG>{50, b, a, c, d}));
  EXPECT_EQ(NewView(control, View("", "")), 100);  // numbering starts again
}

TEST_F(OrbisView, TheStartViewIsTheLastMarkedAndALegacyOneGives) {
  Orbis* control = Start();
  // The legacy name is recognised in this spelling with capitals too, as well as in the lower-case
  // one used in the test above.
  NewView(control, View("Panoptic40 Start View", "", "", " START='true'"));
  const LONG b = NewView(control, View("B", ""));
  const LONG c = NewView(control, View("C", "", "", " START='True'"));  // drops the legacy start view
  // Three views were added and two remain. START is accepted as 'True', unlike the HIDE attribute
  // of a view, which counts only in lower case.
  EXPECT_EQ(control->Views().size(), 2u);
  LONG start = 0;
  control->ViewGetStart(&start);
  EXPECT_EQ(start, c);
  // An explicit choice replaces the mark that came with the XML; the view marked before stays in
  // the list but is no longer the start view.
  control->ViewSetAsStart(b, &start);
  control->ViewGetStart(&start);
  EXPECT_EQ(start, b);
}

// A camera is taken whole or not at all: one unusable number or a missing vector drops it, while
// the view itself is kept. A section camera additionally needs a section in the same view, as the
// third and fourth rows show.
TEST_F(OrbisView, CameraCases) {
  Orbis* control = Start();
  struct Case {
    const char* what;
    std::string view;
    bool camera;
    // Compared only when a camera is expected; the rows without one carry 0 as a filler.
    int viewType;
    const char16_t* written;  // a part of the written PROJ, or null
  } cases[] = {
      {"Std-Front reads as 21", View("a", "<ks:PROJ>Std-Front</ks:PROJ><ks:TARGET>0 0 0</ks:TARGET><ks:EYE>0 0 5</ks:EYE><ks:VUV>0 1 0</ks:VUV>"), true, 21, u"<ks:PROJ>Iso-Alt-Front</ks:PROJ>"},
      // The camera places the isometric view 20 and then counts it as a free view.
      {"Std-ISO reads as 20", View("b", "<ks:PROJ>Std-ISO</ks:PROJ><ks:TARGET>0 0 0</ks:TARGET><ks:EYE>0 0 5</ks:EYE><ks:VUV>0 1 0</ks:VUV>"), true, 0, u"<ks:PROJ>Ortho</ks:PROJ>"},
      {"section camera without section", View("c", "<ks:PROJ>X-Section</ks:PROJ><ks:XSECDISTANCE>4</ks:XSECDISTANCE><ks:VUV>0 1 0</ks:VUV>"), false, 0, nullptr},
      {"section camera with section", View("d", "<ks:PROJ>X-Section</ks:PROJ><ks:XSECDISTANCE>4</ks:XSECDISTANCE><ks:VUV>0 1 0</ks:VUV>", "<ks:XSECTION><ks:POSITION>1 2 3</ks:POSITION><ks:DIRECTION>0 0 2</ks:DIRECTION></ks:XSECTION>"), true, 9, u"<ks:XSECDISTANCE>4.00000000</ks:XSECDISTANCE>"},
      {"missing up vector", View("e", "<ks:TARGET>0 0 0</ks:TARGET><ks:EYE>0 0 5</ks:EYE>"), false, 0, nullptr},
      {"not finite", View("f", Free("0 0 0", "nan 0 5", "0 1 0")), false, 0, nullptr},
      {"infinite target", View("g", Free("inf 0 0", "0 0 5", "0 1 0")), false, 0, nullptr},
      {"zero up vector", View("h", Free("0 0 0", "0 0 5", "0 0 0")), false, 0, nullptr},
      {"eye on its target", View("i", Free("1 1 1", "1 1 1", "0 1 0")), false, 0, nullptr},
      {"infinite zoom", View("j", Free("0 0 0", "0 0 5", "0 1 0", "<ks:ZOOMFACTOR>inf</ks:ZOOMFACTOR>")), false, 0, nullptr},
      {"decimal commas are not read", View("k", Free("0 0 0", "0 0 5,5", "0 1 0")), true, 0, u"<ks:EYE>0.00000000 0.00000000 5.00000000</ks:EYE>"},
  };
  for (const Case& c : cases) {
    const LONG id = NewView(control, c.view);
    ASSERT_GE(id, 100) << c.what;  // the view stays in every case
    const OX_State* view = control->FindView(id);
    ASSERT_NE(view, nullptr) << c.what;
    EXPECT_EQ(view->HasCamera(), c.camera) << c.what;
    // The remaining checks dereference the camera, so rows that expect none have to stop here.
    if (!c.camera) continue;
    EXPECT_EQ(view->GetCamera()->GetViewType(), c.viewType) << c.what;
    if (c.written) {
      EXPECT_TRUE(Has(Text(control, id), c.written)) << c.what << ": " << ks::ToUtf8(Text(control, id));
    }
  }
  // An eye x above 1e9 becomes (0, 0, 10); a zoom factor multiplies the zoom.
  const LONG far = NewView(control, View("far", Free("0 0 0", "1e10 0 0", "0 1 0", "<ks:ZOOMFACTOR>2</ks:ZOOMFACTOR>")));
  const GL_Camera* camera = control->FindView(far)->GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetEye().x, 0.0);
  EXPECT_EQ(camera->GetEye().z, 10.0);
  EXPECT_DOUBLE_EQ(camera->GetZoom(), 2.0);
  EXPECT_DOUBLE_EQ(camera->GetPreviousZoom(), 1.0);
  // The section direction is normalised.
  const OX_State* section = control->FindView(103);
  ASSERT_TRUE(section && section->HasCrossSection());
  EXPECT_DOUBLE_EQ(section->GetCrossSection()->GetNormal().z, 1.0);
  LONG bad = 0;
  // Text that is not well-formed XML creates no view, unlike a well-formed view with a bad camera,
  // which keeps its id.
  control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE"), &bad);
  EXPECT_EQ(bad, -1);
}

// A scene description of the box with views: the geometry element names
// the box model, which the loader puts under the assembly "Box".
class OrbisViewDocument : public OrbisView {
 protected:
  // Writes the model beside the description, because the geometry element names it without a
  // folder. A second call in the same test overwrites both files, so a control has to load the
  // path before the next call.
  std::string Scene(const std::string& views) {
    EXPECT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
    const std::string path = dir.File("view3D.xml");
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before its path is returned.
    std::ofstream(path) << "<?xml version='1.0'?><ks:OXSCENE xmlns:ks='urn:k' INFO='Kestrane '>"
                           "<ks:GEOMETRY ID='Box'>box.qvm</ks:GEOMETRY>" +
                               views + "</ks:OXSCENE>";
    return path;
  }
  Orbis* Load(const std::string& path) {
    Orbis* control = Start(u"errorevent:on");
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(path).c_str()), &result);
    // An EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a value.
    // The caller gets the control even after a failed import.
    EXPECT_GE(result, 0);
    return control;
  }
  // The path of the node the geometry element made, as the scene link names it.
  ks::wstring BoxPath(Orbis* control) {
    ks::Bstr name;
    // Takes the node from the first imported model, so the control must have loaded a scene;
    // without one, at() throws.
    control->SceneLink()->GetFullNodeName(int(control->ImportedModels().at(0).second), name.Out());
    return name.Get() ? ks::wstring(ks::BstrView(name.Get())) : ks::wstring();
  }
};

TEST_F(OrbisViewDocument, GeometryStateEntries) {
  // The entries have to name the node by its full path, which is known only after a load, so a
  // first scene without views is loaded to ask for it.
  Orbis* probe = Load(Scene(""));
  const ks::wstring box = BoxPath(probe);
  ASSERT_FALSE(box.empty());
  const std::string id = ks::ToUtf8(box);
  std::string entries =
      "<ks:GEOSTATE xmlns:ks='urn:k'>"
      "<ks:GEOMETRY ID='" + id + "'/>"  // an ID alone adds nothing
      "<ks:GEOMETRY ID='" + id + "' HIDE='True'/>"
      "<ks:GEOMETRY ID='" + id + "'><ks:TMATRIX>1 0 0 0 0 1 0 0\n0 0 1 0   7 8 9 1</ks:TMATRIX></ks:GEOMETRY>"
      "<ks:GEOMETRY ID='" + id + "'><ks:TMATRIX>1 0 0 0+0 1 0 0+0 0 1 0+7 8 9 1</ks:TMATRIX></ks:GEOMETRY>"
      "<ks:GEOMETRY ID='" + id + "'><ks:TMATRIX>0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0</ks:TMATRIX></ks:GEOMETRY>"  // singular
      "<ks:GEOMETRY ID='" + id + "'><ks:TRANSLATE>nan 0 0</ks:TRANSLATE></ks:GEOMETRY>"
      "<ks:GEOMETRY ID='" + id + "'><ks:ROTATE>0 0 0 90</ks:ROTATE></ks:GEOMETRY>"  // no axis
      "<ks:GEOMETRY ID='" + id + "' EXTCOLOR='0.5 inf 0'/>"
      "<ks:GEOMETRY ID='" + id + "' SHADING='WireFrames' TRANSPARENCY='1.5' COLOR='1 0 0' EXTCOLOR='0 1 0'/>"
      "<ks:GEOMETRY ID='/No/Such/Node' HIDE='true'/>"
      "</ks:GEOSTATE>";
  const LONG view = NewView(probe, View("entries", "", entries));
  const OX_State& state = *probe->FindView(view);
  // Four of the ten entries survive: the hidden one, the two readable matrices and the last one
  // with a known ID. An entry that says nothing, holds unusable numbers or names an unknown node
  // is dropped by itself, without taking its neighbours along.
  ASSERT_EQ(state.GeometryStates().size(), 4u);
  // HIDE='True' counts here, giving the same mode 0 that the round trip below expects of 'true'.
  EXPECT_EQ(state.GeometryStates()[0]->GetDisplayMode(), 0);
  // One matrix is separated by line breaks and runs of spaces, the other by plus signs, and both
  // must give the same sixteen numbers. The translation 7 8 9 sits in elements 12 to 14, the last
  // row of the text.
  for (int i : {1, 2}) {
    const double* m = state.GeometryStates()[i]->GetTransform().Matrix();
    EXPECT_EQ(m[12], 7.0);
    EXPECT_EQ(m[13], 8.0);
    EXPECT_EQ(m[14], 9.0);
    EXPECT_EQ(m[15], 1.0);
  }
  const OX_GeometryState& last = *state.GeometryStates()[3];
  EXPECT_EQ(last.GetDisplayMode(), 2);
  // The text says 1.5, which is limited to 1.
  EXPECT_FLOAT_EQ(last.GetTransparency(), 1.0f);
  EXPECT_FLOAT_EQ(last.GetExternalColor()->Green(), 1.0f);  // EXTCOLOR wins
  const ks::wstring text = Text(probe, view);
  // The entry had no HIDE attribute, yet the writer states it as false.
  EXPECT_TRUE(Has(text, u"HIDE=\"false\" SHADING=\"WireFrames\"")) << ks::ToUtf8(text);
  EXPECT_TRUE(Has(text, u"7.0000 8.0000 9.0000 1.0000</ks:TMATRIX>")) << ks::ToUtf8(text);
}

TEST_F(OrbisViewDocument, ReadWrittenAndReadAgainKeepsTheViews) {
  // Times are written as local wall-clock text without a zone. The two dates fall in winter and
  // summer, so in Berlin they have different offsets, and an error in daylight saving would move
  // one of them by an hour; UTC has no such shift and serves as the plain case.
  for (const char* zone : {"Europe/Berlin", "UTC"}) {
    ks::testing::EnvironmentGuard tz("TZ", zone);
    // Changing TZ alone does not promise that the C library notices; tzset makes it read the
    // variable again before the scene is loaded.
    tzset();
    const std::string views =
        View("Front", Free("1 2 3", "1 2 13", "0 1 0", "<ks:ZOOMFACTOR>1.5</ks:ZOOMFACTOR>"),
             "<ks:XSECTION><ks:POSITION>0 0 1</ks:POSITION><ks:DIRECTION>0 0 1</ks:DIRECTION></ks:XSECTION>"
             "<ks:CREATOR>ann</ks:CREATOR><ks:LASTCHANGER>bob</ks:LASTCHANGER>"
             "<ks:LASTCHANGETIME>Fri 07 17 10:00:00 2009</ks:LASTCHANGETIME>"
             "<ks:CREATIONTIME>Thu 01 15 10:00:00 2009</ks:CREATIONTIME>"
             "",
             " AUTOJUMP='true' NEXT='Side' START='true'") +
        View("Side", "",
             "<ks:VIEWBYPLANE><ks:PLANENORMAL>1 0 0</ks:PLANENORMAL></ks:VIEWBYPLANE>"
             "<ks:GEOSTATE><ks:GEOMETRY ID='//Box' HIDE='true'/></ks:GEOSTATE>",
             " HIDE='true'");
    Orbis* first = Load(Scene(views));
    ASSERT_EQ(first->Views().size(), 2u) << zone;
    // The document opened on its start view, which went on to the next one.
    EXPECT_EQ(first->CurrentViewId(), 101);

    // The geometry element is written by hand, since WriteViewsXml contributes only the views. The
    // file goes into the same folder as box.qvm, so the bare model name still resolves.
    VelXmlSerializer out(ks::ToUtf16(dir.File("again.xml")).c_str());
    out.BeginElement(u"ks:OXSCENE", u"urn:k");
    out.BeginElement(u"ks:GEOMETRY");
    out.SetAttribute(u"ID", u"Box");
    out.SetNodeText(u"box.qvm");
    out.EndElement();
    first->WriteViewsXml(out);
    out.EndElement();
    // The file is read while the serializer still exists, so the test counts on everything being
    // on disk once the root element has ended.
    std::ifstream written(dir.File("again.xml"));
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<ks:CREATIONTIME>Thu 01 15 10:00:00 2009</ks:CREATIONTIME>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ks:LASTCHANGETIME>Fri 07 17 10:00:00 2009</ks:LASTCHANGETIME>"), std::string::npos) << text;

    Orbis* second = Load(dir.File("again.xml"));
    ASSERT_EQ(second->Views().size(), 2u);
    // Views are looked up by position: Front was written first and so has the lower id.
    const OX_State& a = *second->Views().begin()->second;
    const OX_State& b = *std::next(second->Views().begin())->second;
    EXPECT_EQ(ks::wstring(a.GetName()), u"Front");
    EXPECT_TRUE(a.IsStart());
    EXPECT_TRUE(a.IsAutoJump());
    EXPECT_EQ(ks::wstring(a.GetNextStateName()), u"Side");
    EXPECT_EQ(a.GetCreator(), u"ann");
    EXPECT_EQ(a.GetChanger(), u"bob");
    ASSERT_TRUE(a.HasCamera());
    EXPECT_NEAR(a.GetCamera()->GetEye().z, 13.0, 1e-6);
    EXPECT_NEAR(a.GetCamera()->GetZoom(), 1.5, 1e-6);
    ASSERT_TRUE(a.HasCrossSection());
    EXPECT_NEAR(a.GetCrossSection()->GetPoint().z, 1.0, 1e-9);
    EXPECT_TRUE(b.IsViewByPlane());
    EXPECT_EQ(b.GetPlaneNormal().x, 1.0);
    EXPECT_TRUE(b.IsHidden());
    ASSERT_EQ(b.GeometryStates().size(), 1u);
    EXPECT_EQ(b.GeometryStates()[0]->GetDisplayMode(), 0);
    int y, mo, d, h, mi, s;
    ASSERT_TRUE(a.GetCreationTime().GetLocal(y, mo, d, h, mi, s));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2009, 1, 15, 10, 0, 0})) << zone;
    ASSERT_TRUE(a.GetChangeTime().GetLocal(y, mo, d, h, mi, s));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2009, 7, 17, 10, 0, 0})) << zone;
    // Both controls of this pass are given up here, so that the next zone starts with empty lists.
    // The pointers first and second must not be used after this.
    for (auto& site : sites_) site->Detach();
    sites_.clear();
    controls_.clear();
  }
  // The guard has gone out of scope by now, so this call lets the C library take up TZ as it
  // stands after the loop, for the tests that follow.
  tzset();
}

TEST_F(OrbisViewDocument, EncodedGeometryStatesTravelAsTheirFiles) {
  Orbis* first = Load(Scene(""));
  const LONG view = NewView(first, View("Encoded", Free("0 0 0", "0 0 10", "0 1 0")));
  VARIANT_BOOL done = VARIANT_FALSE;
  first->ViewCaptureGeoState(view, nullptr, &done);
  ASSERT_EQ(done, VARIANT_TRUE);
  const ks::wstring guid = first->FindView(view)->GeometryStates()[0]->GetGuidText();
  // The states are saved into the folder that will also hold encoded.xml, because the XML refers
  // to them by bare file name.
  first->SaveEncodedGeometryStates(ks::ToUtf16(dir.path()).c_str());
  VelXmlSerializer out(ks::ToUtf16(dir.File("encoded.xml")).c_str());
  out.BeginElement(u"ks:OXSCENE", u"urn:k");
  out.BeginElement(u"ks:GEOMETRY");
  out.SetNodeText(u"box.qvm");
  out.EndElement();
  first->WriteViewsXml(out);
  out.EndElement();

  Orbis* second = Load(dir.File("encoded.xml"));
  ASSERT_EQ(second->Views().size(), 1u);
  const OX_State& read = *second->Views().begin()->second;
  ASSERT_EQ(read.GeometryStates().size(), 1u);
  EXPECT_TRUE(read.HasEncodedGeometry());
  EXPECT_GT(read.GeometryStates()[0]->GetStatusId(), 0);
  // The GUID is what ties a view to its file, so it has to survive the trip unchanged, while the
  // status id is only required to be a positive number in the new control.
  EXPECT_EQ(read.GeometryStates()[0]->GetGuidText(), guid);

  // A file name with a separator is refused, even where that file exists.
  std::filesystem::create_directories(dir.File("sub"));
  first->SaveEncodedGeometryStates(ks::ToUtf16(dir.File("sub")).c_str());
  // The GUID text has one enclosing character on each side; substr(1, 36) keeps the 36 characters
  // between them, which form the middle of the file name.
  const std::string file = "ox_" + ks::ToUtf8(guid.substr(1, 36)) + ".geostate";
  const std::string nested = View("Nested", "", "<ks:GEOSTATE TYPE='Encoded'><ks:GEOSTATEFILE ID='" + ks::ToUtf8(guid) +
                                                    "'>sub/" + file + "</ks:GEOSTATEFILE></ks:GEOSTATE>");
  Orbis* third = Load(Scene(nested));
  ASSERT_EQ(third->Views().size(), 1u);
  // The view is still loaded; only its geometry state is left out.
  EXPECT_TRUE(third->Views().begin()->second->GeometryStates().empty());
}

// A .3D package opens on its start view, whose encoded geometry state comes
// from the package's own entry (the file is nowhere else).
TEST_F(OrbisViewDocument, APackageOpensOnItsStartView) {
  Orbis* first = Load(Scene(""));
  // This view serves only to obtain a geometry state and its file; it is not part of the package.
  const LONG captured = NewView(first, View("c", ""));
  VARIANT_BOOL done = VARIANT_FALSE;
  first->ViewCaptureGeoState(captured, nullptr, &done);
  ASSERT_EQ(done, VARIANT_TRUE);
  const ks::wstring guid = first->FindView(captured)->GeometryStates()[0]->GetGuidText();
  const std::string status = "ox_" + ks::ToUtf8(guid.substr(1, 36)) + ".geostate";
  const std::string parts = dir.File("parts");
  std::filesystem::create_directories(parts);
  first->SaveEncodedGeometryStates(ks::ToUtf16(parts).c_str());
  std::filesystem::copy_file(dir.File("box.qvm"), parts + "/box.qvm");
  std::ofstream(parts + "/view3D.xml")
      << "<?xml version='1.0'?><ks:OXSCENE xmlns:ks='urn:k' INFO='Kestrane '>"
         "<ks:GEOMETRY ID='Box'>box.qvm</ks:GEOMETRY>" +
             View("Plain", Free("0 0 0", "0 0 10", "0 1 0")) +
             View("Start", Free("0 0 0", "7 0 0", "0 0 1"),
                  "<ks:GEOSTATE TYPE='Encoded'><ks:GEOSTATEFILE ID='" + ks::ToUtf8(guid) + "'>" + status +
                      "</ks:GEOSTATEFILE></ks:GEOSTATE>",
                  " START='true'") +
             "</ks:OXSCENE>";
  ASSERT_TRUE(orbis3d::WriteProperties(ks::ToUtf16(parts + "/properties.xml").c_str()));
  {
    // The block ends the life of the package object before the folder is removed and the package
    // is loaded again.
    Package3D pack(ks::ToUtf16(dir.File("doc.3D")).c_str(), Package3D::kCreate);
    ASSERT_TRUE(pack.IsOpen());
    for (const char* name : {"view3D.xml", "box.qvm", "properties.xml"})
      ASSERT_TRUE(pack.AddFileByName(ks::ToUtf16(parts + "/" + name).c_str())) << name;
    ASSERT_TRUE(pack.AddFileByName(ks::ToUtf16(parts + "/" + status).c_str()));
    pack.Close();
  }
  // With the loose files gone, a loader that looked for the state on disk instead of in the
  // package would find nothing and the status check at the end would fail.
  std::filesystem::remove_all(parts);

  Orbis* control = Load(dir.File("doc.3D"));
  LONG start = -1;
  control->ViewGetStart(&start);
  ASSERT_GE(start, 100);
  EXPECT_EQ(control->CurrentViewId(), start);
  const GL_Camera& camera = *control->ActiveViewport()->GetCamera();
  // The plain view comes first and looks from (0, 0, 10) with y up, so an eye x of 7 with z up
  // shows that the marked view was applied and not simply the first one.
  EXPECT_NEAR(camera.GetEye().x, 7.0, 1e-9);
  EXPECT_NEAR(camera.GetUp().z, 1.0, 1e-9);
  const OX_State& view = *control->FindView(start);
  ASSERT_TRUE(view.HasEncodedGeometry());
  EXPECT_GT(view.GeometryStates()[0]->GetStatusId(), 0);
}

TEST_F(OrbisView, ContentMembersRaiseAddedChangedAndRemoved) {
  Orbis* control = Start();
  const LONG view = NewView(control, View("v", ""));
  const LONG vp = control->ActiveViewport()->GetSerial();
  INT changed = 0;
  VARIANT_BOOL done = VARIANT_FALSE;
  // The view starts without a camera, so the first call adds one and the second, with identical
  // arguments, counts as a change.
  control->ViewUpdateCamera(view, vp, &changed);  // added
  EXPECT_EQ(changed, view);
  control->ViewUpdateCamera(view, vp, &changed);  // changed
  control->ViewCaptureXSection(view, &done);       // added
  control->ViewCaptureXSection(view, &done);       // added again: a disabled plane does not count
  VARIANT_BOOL has = VARIANT_FALSE;
  control->ViewHasXSection(view, &has);
  EXPECT_EQ(has, VARIANT_FALSE);  // the scene's section is off: nothing counts
  control->ViewRemoveXSection(view, &done);
  // No section counted, so nothing is removed and no event follows.
  EXPECT_EQ(done, VARIANT_FALSE);
  control->ViewRemoveCamera(view, &changed);
  // The removed event is raised even though this view never held a geometry state.
  control->ViewRemoveGeoState(view, &done);
  control->ViewUpdateCamera(view, 999, &changed);  // no such viewport
  EXPECT_EQ(changed, -1);
  std::vector<DISPID> ids;
  for (const auto& e : events.events) ids.push_back(e.id);
  // The list is compared with everything recorded since the start, so an additional event fails
  // the test just as a missing one does. It also shows that the call with the unknown viewport
  // raised nothing.
  EXPECT_EQ(ids, (std::vector<DISPID>{kOrbisEventViewCameraAdded, kOrbisEventViewCameraChanged,
                                      kOrbisEventViewXSectionAdded, kOrbisEventViewXSectionAdded,
                                      kOrbisEventViewCameraRemoved, kOrbisEventViewGeoStateRemoved}));

  // Members that need a pick set the pending command for the pick handling.
  LONG vid = 0;
  // There is one pending command, not a queue: each of these calls replaces the one before it.
  control->ViewFocusOnPoint(123, nullptr, &vid);
  EXPECT_EQ(control->PendingPickCommand(), 530);
  control->ViewFocusOnPart(0, nullptr, &vid);
  EXPECT_EQ(control->PendingPickCommand(), 520);
  control->ViewLookAtAnnotationPlane(0, nullptr, &vid);
  EXPECT_EQ(control->PendingPickCommand(), 560);
}

TEST_F(OrbisView, KernelStatusesLeaveWithTheirViews) {
  Orbis* control = Start();
  // The status ids are kept outside the views, so that a status can still be tried after the view
  // that owned it is gone.
  std::vector<int> statuses;
  auto capture = [&] {
    const LONG id = NewView(control, View("s", ""));
    VARIANT_BOOL done = VARIANT_FALSE;
    control->ViewCaptureGeoState(id, nullptr, &done);
    EXPECT_EQ(done, VARIANT_TRUE);
    statuses.push_back(control->FindView(id)->GeometryStates().at(0)->GetStatusId());
    return id;
  };
  auto live = [&] {
    int n = 0;
    // A status counts as live if it can be applied. Probing therefore changes the scene, which is
    // harmless here because only the count matters.
    for (int status : statuses) n += control->SceneLink()->ApplyStatus(status) ? 1 : 0;
    return n;
  };
  const LONG a = capture();
  capture();
  EXPECT_EQ(live(), 2);
  LONG id = 0;
  control->ViewDelete(a, &id);
  EXPECT_EQ(live(), 1);
  control->ViewDeleteAll();
  EXPECT_EQ(live(), 0);
  // A view that still holds its status when the control ends deletes it
  // before the scene link goes (the sanitizer tree sees a late delete).
  capture();
  // Do not call live after this point: it uses the control that has just been stopped.
  Stop(0);
}

TEST_F(OrbisView, MovesOnViewsAndOnTheActiveViewport) {
  Orbis* control = Start();
  const LONG view = NewView(control, View("v", Free("0 0 0", "0 0 10", "0 1 0")));
  struct Case {
    LONG view;
    const char16_t* move;
    double value;
    LONG result;
  } cases[] = {{0, u"ROTATEX", 90, -1}, {view, u"ZOOM_PERC", 50, view}, {view, u"SWING", 5, -1},
               {view, u"TILT", 5, view}, {0, u"rotatex", 90, -1}};
  for (const Case& c : cases) {
    LONG id = 0;
    control->ViewMove(c.view, ks::Bstr(c.move), c.value, &id);
    EXPECT_EQ(id, c.result) << ks::ToUtf8(c.move);
  }
  const GL_Camera& moved = *control->FindView(view)->GetCamera();
  // The eye starts 10 away from its target, ZOOM_PERC 50 halves that to 5, and the tilt afterwards
  // turns the camera without changing the distance.
  EXPECT_NEAR((moved.GetEye() - moved.GetTarget()).Length(), 5.0, 1e-6);

  // A locked active viewport does not rotate.
  GL_Camera& active = *control->ActiveViewport()->GetCamera();
  // A copy, not a reference: compared with itself, the camera would be equal whatever the move
  // did.
  const GL_Camera before(active);
  LONG id = 0;
  control->ViewportSetLock(-1, VARIANT_TRUE, &id);
  control->ViewMove(0, ks::Bstr(u"ROTATEX"), 30, &id);
  EXPECT_TRUE(active.Equals(before));

  // A zero direction is treated differently by target: the active viewport falls back to the y
  // axis, while a saved view ignores it.
  control->ViewSetVuvDir(0, 0, 0, 0, &id);
  EXPECT_EQ(active.GetUp().y, 1.0);
  const GP_UnitVector<double> up = moved.GetUp();
  control->ViewSetVuvDir(view, 0, 0, 0, &id);  // a view keeps its up vector
  EXPECT_TRUE(control->FindView(view)->GetCamera()->GetUp() == up);

  IKS_Point* eye = nullptr;
  control->ViewGetEyePoint(0, &eye);
  ASSERT_NE(eye, nullptr);
  double x = -1;
  eye->get_x(&x);
  EXPECT_EQ(x, active.GetEye().x);
  // The point comes back as a raw interface pointer with a reference that belongs to the caller,
  // so it has to be released by hand.
  eye->Release();
}

TEST_F(OrbisView, ChainsApplyEachViewOnceAndTransitionsFollowTheSpeed) {
  Orbis* control = Start();
  const LONG a = NewView(control, View("A", Free("0 0 0", "0 0 10", "0 1 0"), "", " AUTOJUMP='true' NEXT='B'"));
  const LONG b = NewView(control, View("B", Free("0 0 0", "10 0 0", "0 1 0"), "", " AUTOJUMP='true' NEXT='A'"));
  const LONG vp = control->ActiveViewport()->GetSerial();
  LONG id = 0;
  control->put_AnimateTransitions(VARIANT_FALSE);
  control->ViewportSetView(vp, a, &id);
  EXPECT_EQ(id, vp);
  // A and B name each other as next. Without the guard, the chain would run forever; with it, each
  // is applied once and B, the second, remains current with its eye at x = 10.
  EXPECT_EQ(control->CurrentViewId(), b);  // A, then B, then the loop guard
  EXPECT_NEAR(control->ActiveViewport()->GetCamera()->GetEye().x, 10.0, 1e-9);
  LONG type = -1;
  control->ViewportGetView(vp, &type);
  EXPECT_EQ(type, 0);  // a saved view without standard type

  control->put_AnimateTransitions(VARIANT_TRUE);
  int steps[2] = {};
  for (int speed : {0, 4}) {
    control->SetAnimationSpeed(speed);
    control->ViewportSetView(vp, 1, &id);  // a standard view resets the current saved view
    control->ViewportSetView(vp, b, &id);
    // Speed 0 fills steps[0] and speed 4 fills steps[1]. Both runs begin from standard view 1, so
    // the step counts differ only through the speed: the higher one takes fewer steps, but still
    // at least one.
    steps[speed == 4] = control->LastTransitionSteps();
  }
  EXPECT_GT(steps[0], steps[1]);
  EXPECT_GT(steps[1], 0);
  control->ViewportSetView(vp, 10, &id);
  EXPECT_TRUE(control->ActiveViewport()->IsLocked());
}

TEST_F(OrbisView, WithoutAMarkupGraphMarkupStatesAreWrittenBackAsRead) {
  // Must come before Start, so that the control finds no markup graph when it sets itself up.
  orbis_test::RegistryWithout registry("libOmbra.so");
  ASSERT_TRUE(registry.Ready());
  Orbis* control = Start();
  const LONG id = NewView(control, View("v", "", "<ks:MKSTATE xmlns:ks='urn:k'><ks:MARKUP ID='m1'>kept</ks:MARKUP></ks:MKSTATE>"));
  EXPECT_TRUE(control->FindView(id)->MarkupStates().empty());
  // Nothing is parsed into states, yet the markup survives in the written text. Dropping it would
  // lose a user's markups when a scene is saved without the library.
  EXPECT_TRUE(Has(Text(control, id), u"ID=\"m1\">kept</ks:MARKUP></ks:MKSTATE>")) << ks::ToUtf8(Text(control, id));
}

TEST_F(OrbisView, MarkupStatesGoThroughTheMarkupGraph) {
  Orbis* control = Start();
  IMarkupGraph* graph = orbis_test::MarkupGraphOf(control);
  ASSERT_TRUE(graph);
  ks::ComPtr<IKS_MarkupDistance> seven = orbis_test::AddDistance(graph, u"m7", 1);
  ks::ComPtr<IKS_MarkupDistance> nine = orbis_test::AddDistance(graph, u"m9", 1);
  ASSERT_TRUE(seven && nine);
  auto distance = [](const char* id, int length, const char* visible) {
    return std::string("<ks:MARKUP ID='") + id + "' TYPE='distance' VISIBLE='" + visible +
           "'><ks:FIRST>0 0 0</ks:FIRST><ks:SECOND>" + std::to_string(length) +
           " 0 0</ks:SECOND><ks:POSITION>1 1 0</ks:POSITION></ks:MARKUP>";
  };
  // States of markups the graph does not hold (no id, an unknown one) are not kept.
  const std::string from = "<ks:MKSTATE xmlns:ks='urn:k'>" + distance("m7", 2, "NO") + "<MK ID=''/>" +
                           distance("m8", 5, "YES") + distance("m9", 3, "YES") + "</ks:MKSTATE>";
  // The order of the two markups is reversed against the first view on purpose. Matching by
  // position would lead m7 from 2 towards 6; matching by id leads it from 2 to 4 and m9 from 3 to
  // 6.
  const std::string to = "<ks:MKSTATE xmlns:ks='urn:k'>" + distance("m9", 6, "YES") + distance("m7", 4, "YES") +
                         "</ks:MKSTATE>";
  const LONG first = NewView(control, View("from", Free("0 0 0", "0 0 10", "0 1 0"), from));
  const LONG second = NewView(control, View("to", Free("0 0 0", "0 0 20", "0 1 0"), to));
  ASSERT_EQ(control->FindView(first)->MarkupStates().size(), 2u);
  EXPECT_TRUE(Has(Text(control, second), u"ID=\"m7\" TYPE=\"distance\" VISIBLE=\"YES\"")) << ks::ToUtf8(Text(control, second));

  LONG id = 0;
  control->put_AnimateTransitions(VARIANT_FALSE);
  // With transitions off, the states are in force when the call returns, so the texts can be read
  // at once: 2 and 3 instead of the length 1 both markups were made with.
  control->ViewportSetView(-1, first, &id);
  VARIANT_BOOL visible = VARIANT_TRUE;
  seven->GetVisible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  EXPECT_EQ(orbis_test::TextOf(seven.Get()), u"D=2.00 mm");
  EXPECT_EQ(orbis_test::TextOf(nine.Get()), u"D=3.00 mm");
  // Blended on the way, each markup ends in its own state of the view.
  control->put_AnimateTransitions(VARIANT_TRUE);
  control->ViewportSetView(-1, second, &id);
  EXPECT_GT(control->LastTransitionSteps(), 0);
  seven->GetVisible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
  EXPECT_EQ(orbis_test::TextOf(seven.Get()), u"D=4.00 mm");
  EXPECT_EQ(orbis_test::TextOf(nine.Get()), u"D=6.00 mm");
  control->ViewDeleteAll();
}

}  // namespace
