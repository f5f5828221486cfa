// Picking the objects over the model: markups in the markup graph, the
// reference frames of the control's list and the PMI of the 3D space, all
// on the module's own objects, over the kernel's box (4 x 2 x 1 from the
// origin) seen from the front. Two frames share an origin in front of the
// box; an annotation plane with a note stands in front of it as well.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/bstr.h"
#include "pmi/iks_pmi.h"
#include "renderer/iks_graphics.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

constexpr char kObjectsScene[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" OX_BUILD=\"1347\">\n"
    "<ks:GEOMETRY ID=\"box\">box.qvm</ks:GEOMETRY>\n"
    "<ks:REFERENCEFRAME ID=\"first\"><ks:ORIGIN>2 1 3</ks:ORIGIN></ks:REFERENCEFRAME>\n"
    "<ks:REFERENCEFRAME ID=\"second\"><ks:ORIGIN>2 1 3</ks:ORIGIN></ks:REFERENCEFRAME>\n"
    "<ks:PMIDATA LOCATION=\"embedded\"><ks:KS_3DSPACE NAME=\"front\" UNITSMULTIPLIER=\"1.00000000\">\n"
    "<ANNOTATIONPLANE ID=\"4\" VISIBLE=\"true\" SCALING=\"1.00000000\">\n"
    "<ORIGIN>0 0 2</ORIGIN><XVECTOR>1 0 0</XVECTOR><YVECTOR>0 1 0</YVECTOR>\n"
    "<PMIMARKUP ID=\"12\" TYPE=\"NOTE\" VISIBLE=\"true\" FRAMETYPE=\"Rectangle\" ANCHORTYPE=\"TopLeft\" "
    "ORIENTATION=\"0\" R=\"1\" G=\"1\" B=\"1\" NUMLABELSX=\"1\" NUMLABELSY=\"1\">\n"
    "<POSITION>0.5 1.5 2</POSITION><LEADERS/>\n"
    "<TEXTDATA><RTFFRAGMENT HEIGHT=\"0.4\" FONT=\"Arial\" EOL=\"false\">Hole</RTFFRAGMENT></TEXTDATA>\n"
    "</PMIMARKUP></ANNOTATIONPLANE></ks:KS_3DSPACE></ks:PMIDATA>\n"
    "</ks:OXSCENE>\n";

// Each test calls Open first and then works on the control it returns. Picks are observed in two
// ways, through the control's own state and through the events the base fixture records; a test
// empties that record just before the pick it wants to observe.
class OrbisPickObjects : public orbis_test::OrbisFixture {
 protected:
  Orbis* Open() {
    EXPECT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
    std::ofstream(dir.File("scene.xml")) << kObjectsScene;
    Orbis* control = Start(u"errorevent:on");
    // Starts below zero so that an import which never writes its result fails the check that
    // follows.
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("scene.xml"))), &result), S_OK);
    EXPECT_GE(result, 0);
    GP_Point<double> low, high;
    control->SceneLink()->GetSceneBoundBox(low, high);
    OX_Viewport& viewport = *control->ActiveViewport();
    viewport.GetCamera()->SetViewType(GL_Camera::kFront);
    viewport.GetCamera()->SetAspect(double(viewport.GetWidth()) / viewport.GetHeight());
    // The fitted region leaves one unit around the 4 x 2 box in x and y, and reaches z = 3 so that
    // the frame origins are inside it. The view type and the aspect are set before the fit.
    viewport.FitBox(GP_Point<double>(-1, -1, 0), GP_Point<double>(5, 3, 3));
    return control;
  }
  // Runs `pick` inside the scene and the active viewport's world, as the
  // click handlers do.
  template <class Pick>
  static void InWorld(Orbis* control, const Pick& pick) {
    // A failed ASSERT in here leaves this helper and not the test that called it, so callers start
    // their results at values that cannot pass for a hit. The world is ended before the scene, the
    // reverse of how they were begun.
    VARIANT_BOOL begun = VARIANT_FALSE;
    control->Renderer()->BeginScene(VARIANT_TRUE, &begun);
    ASSERT_EQ(begun, VARIANT_TRUE);
    OX_Viewport& viewport = *control->ActiveViewport();
    ASSERT_TRUE(control->BeginViewportWorld(viewport, true));
    pick(viewport);
    control->EndViewportWorld(viewport, true, false);
    control->Renderer()->EndScene(VARIANT_TRUE);
  }
  // Runs `pick` inside the scene alone: the handlers that begin the world
  // themselves.
  template <class Pick>
  static void InScene(Orbis* control, const Pick& pick) {
    // Handlers that begin the viewport's world themselves go through here; InWorld would have
    // begun it already when they run.
    VARIANT_BOOL begun = VARIANT_FALSE;
    control->Renderer()->BeginScene(VARIANT_TRUE, &begun);
    ASSERT_EQ(begun, VARIANT_TRUE);
    pick();
    control->Renderer()->EndScene(VARIANT_TRUE);
  }
  // The window pixel (y from the bottom) of a world point.
  static POINT ScreenOf(Orbis* control, double x, double y, double z) {
    // Stays at (-1, -1) if the world could not be begun. Rounding goes to the nearest pixel: 199.6
    // becomes 200, where a plain cast would cut it to 199.
    POINT at{-1, -1};
    InWorld(control, [&](OX_Viewport&) {
      double sx = 0, sy = 0, sz = 0;
      control->Renderer()->GetScreenCoordinates(x, y, z, &sx, &sy, &sz);
      at = POINT{static_cast<LONG>(std::lround(sx)), static_cast<LONG>(std::lround(sy))};
    });
    return at;
  }
  // The ids come in the order the events were fired, taken from the first argument of each pick
  // event, so a test can check the order as well as the number of hits.
  std::vector<LONG> PickIds() {
    std::vector<LONG> ids;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventPick) ids.push_back(e.args.at(0).lVal);
    return ids;
  }
  // A pixel where the PMI pick alone finds an annotation (want true) or
  // only a plane (want false); x = -1 when there is none.
  static POINT FindPmi(Orbis* control, bool annotation) {
    // The scan looks at every second pixel of a 400 x 300 area, row by row from y = 0. Both loop
    // conditions test found.x, so the first match ends the inner and the outer loop together.
    POINT found{-1, -1};
    InWorld(control, [&](OX_Viewport& viewport) {
      for (LONG y = 0; y < 300 && found.x < 0; y += 2)
        for (LONG x = 0; x < 400 && found.x < 0; x += 2) {
          double d = 0;
          if (!control->PickPMI(x, y, viewport, &d, nullptr, false)) continue;
          // A hit without an annotation is a plane alone, so comparing the flag with the
          // annotation's presence serves both searches: true accepts a note, false accepts a bare
          // plane.
          if (annotation == static_cast<bool>(control->PickedAnnotation())) found = POINT{x, y};
        }
      // The scan leaves its last hit picked; clearing it lets the test start with no PMI held.
      control->ClearPMIPick();
    });
    return found;
  }

  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisPickObjects, TheFirstMarkupPickMakesTheGraphAndFindsNothingThere) {
  Orbis* control = Open();
  control->SetQuietMarkupCreation(true);
  // Checked before the pick, so that the graph found afterwards can only have been made by
  // PickMarkup.
  ASSERT_EQ(control->MarkupGraph(), nullptr);
  events.events.clear();
  EXPECT_FALSE(control->PickMarkup(200, 150, true));
  EXPECT_NE(control->MarkupGraph(), nullptr) << "made on first use";
  EXPECT_FALSE(control->PickSlots().markup);
  EXPECT_TRUE(PickIds().empty());
}

TEST_F(OrbisPickObjects, OfTwoFramesUnderThePointerTheLaterStaysPicked) {
  Orbis* control = Open();
  // The scene file declares two frames but the list holds three; the file's frames are taken to be
  // entries 1 and 2. The assertion also keeps those indices in range.
  ASSERT_EQ(control->FrameList().size(), 3u);
  // Worked out before the events are cleared and before InScene, because ScreenOf opens and closes
  // a scene of its own.
  const POINT at = ScreenOf(control, 2, 1, 3);
  events.events.clear();
  bool picked = false;
  InScene(control, [&] { picked = control->PickReferenceFrame(at.x, at.y, true); });
  ASSERT_TRUE(picked);
  // Both frames lie under the same pixel. Each hit overwrites the slot, so the later one in the
  // list remains although both were announced.
  EXPECT_EQ(control->PickSlots().frame.Get(), static_cast<IUnknown*>(control->FrameList()[2].Get()));
  LONG first = 0, second = 0;
  control->FrameList()[1]->get_id(&first);
  control->FrameList()[2]->get_id(&second);
  EXPECT_EQ(PickIds(), (std::vector<LONG>{first, second})) << "each hit is announced, in list order";
  events.events.clear();
  // A pixel near the corner, away from the frames: the miss must return false and fire no event.
  InScene(control, [&] { picked = control->PickReferenceFrame(5, 5, true); });
  EXPECT_FALSE(picked);
  EXPECT_TRUE(PickIds().empty());
}

TEST_F(OrbisPickObjects, AFrameOriginComesBeforeTheSurfaceBehindIt) {
  Orbis* control = Open();
  const POINT at = ScreenOf(control, 2, 1, 3);
  GP_Point<double> point;
  bool found = false;
  InScene(control, [&] { found = control->ProbePoint(at.x, at.y, point); });
  ASSERT_TRUE(found);
  // The pixel was rounded, so a point worked out along its ray could be slightly off; the tight
  // tolerance asks for the frame's stored origin itself.
  EXPECT_NEAR(point.z, 3.0, 1e-9) << "the origin, not the box's face at z = 1";
  EXPECT_NEAR(point.x, 2.0, 1e-9);
}

TEST_F(OrbisPickObjects, TheNoteBeforeItsPlaneIsPickedAloneUnlessBothAreKept) {
  Orbis* control = Open();
  ASSERT_TRUE(control->PMIInitialized());
  const POINT note = FindPmi(control, true);
  ASSERT_GE(note.x, 0) << "the note is on the screen";
  InWorld(control, [&](OX_Viewport& viewport) {
    double d = 0;
    GP_Point<double> hit;
    ASSERT_TRUE(control->PickPMI(note.x, note.y, viewport, &d, &hit, false));
    EXPECT_NE(control->PickedAnnotation(), nullptr);
    EXPECT_EQ(control->PickedAnnotationPlane(), nullptr);
    EXPECT_NEAR(hit.z, 2.0, 1e-6) << "the note lies in its plane";
    // 1000000 is the distance reported when nothing was hit, as the check further down shows, so a
    // smaller value means a real hit.
    EXPECT_LT(d, 1000000.0);
    double kept = 0;
    ASSERT_TRUE(control->PickPMI(note.x, note.y, viewport, &kept, nullptr, true));
    EXPECT_NE(control->PickedAnnotation(), nullptr);
    // Whether the plane is hit as well depends on which pixel of the note the scan found, so the
    // distance is checked only in the case without a plane.
    if (!control->PickedAnnotationPlane()) {
      EXPECT_EQ(kept, 1000000.0) << "keepBoth reports the plane's distance, here none";
    }
  });
  const POINT plane = FindPmi(control, false);
  ASSERT_GE(plane.x, 0) << "the plane's outline is on the screen";
  InWorld(control, [&](OX_Viewport& viewport) {
    double alone = 0, kept = 0;
    ASSERT_TRUE(control->PickPMI(plane.x, plane.y, viewport, &alone, nullptr, false));
    // Holding a reference across the second pick keeps the object alive, so equal pointers
    // afterwards mean the same plane and not a new one at a reused address.
    ks::ComPtr<IKS_AnnotationPlane> picked(control->PickedAnnotationPlane());
    ASSERT_TRUE(picked);
    ASSERT_TRUE(control->PickPMI(plane.x, plane.y, viewport, &kept, nullptr, true));
    EXPECT_EQ(control->PickedAnnotationPlane(), picked.Get());
    // With no note under the pixel, both modes report the plane's distance, so they must agree.
    EXPECT_DOUBLE_EQ(kept, alone);
    EXPECT_EQ(control->PickedAnnotation(), nullptr);
  });
}

TEST_F(OrbisPickObjects, TheNearerOfNoteAndModelStays) {
  Orbis* control = Open();
  const POINT note = FindPmi(control, true);
  const POINT plane = FindPmi(control, false);
  ASSERT_GE(note.x, 0);
  ASSERT_GE(plane.x, 0);
  // The part mode is what makes PickAt below set the highlighted node that each case starts from.
  control->PickingType(ks::Bstr(u"Parts"));
  struct Case {
    bool onPlane;
    double modelZ;  // the model point's depth; the PMI stands at z = 2
    // A note at z = 2 beats the model at z = 1 but loses to it at z = 2.5. A bare plane gives way
    // to the model even at z = 1, where the plane is the nearer of the two.
    bool nodeStays, pmiStays;
  } cases[] = {{false, 1.0, false, true}, {false, 2.5, true, false}, {true, 1.0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.onPlane ? "plane" : "note") << " with the model at z " << c.modelZ);
    const POINT at = c.onPlane ? plane : note;
    // Repeated for every case, because a case in which the PMI stays has dropped the highlighted
    // node.
    control->PickAt(200, 150, false);  // the box becomes the highlighted node
    ASSERT_TRUE(control->PickState().highlightedNode);
    InWorld(control, [&](OX_Viewport& viewport) {
      double d = 0;
      // Picks the PMI afresh and gives the distance d that ResolvePMIAgainstScene compares with
      // the model point.
      ASSERT_TRUE(control->PickPMI(at.x, at.y, viewport, &d, nullptr, false));
      // The model point is made up rather than picked, so its depth can be varied without changing
      // the scene.
      const GP_Point<double> model(2, 1, c.modelZ);
      control->ResolvePMIAgainstScene(at.x, at.y, viewport, model, d);
      EXPECT_EQ(static_cast<bool>(control->PickState().highlightedNode), c.nodeStays);
      EXPECT_EQ(control->PickedAnnotation() || control->PickedAnnotationPlane(), c.pmiStays);
    });
  }
}

TEST_F(OrbisPickObjects, APmiPickHoldsOneObjectAndResetShowsAllNormally) {
  Orbis* control = Open();
  ks::ComPtr<IDispatch> held;
  control->get_Scene3DSpace(held.Put());
  ks::ComPtr<IKS_3DSpace> space = held.As<IKS_3DSpace>();
  ASSERT_TRUE(space);
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  ks::ComPtr<IKS_AnnotationPlane> plane;
  ks::ComPtr<IKS_Annotations> notes;
  ks::ComPtr<IKS_Annotation> note;
  ASSERT_EQ(space->get_AnnotationPlanes(planes.Put()), S_OK);
  // Items are counted from 1 here, so this is the scene's single plane, and the same holds for its
  // note below.
  ASSERT_EQ(planes->get_Item(1, plane.Put()), S_OK);
  ASSERT_EQ(plane->get_Annotations(notes.Put()), S_OK);
  ASSERT_EQ(notes->get_Item(1, note.Put()), S_OK);

  // Both objects are passed on purpose, to show that the plane is ignored when an annotation comes
  // with it.
  control->SetPMIPick(note.Get(), plane.Get());
  EXPECT_EQ(control->PickedAnnotation(), note.Get());
  EXPECT_EQ(control->PickedAnnotationPlane(), nullptr) << "an annotation wins over its plane";
  control->SetPMIPick(nullptr, plane.Get());
  EXPECT_EQ(control->PickedAnnotation(), nullptr) << "released before replaced";
  EXPECT_EQ(control->PickedAnnotationPlane(), plane.Get());
  control->ClearPMIPick();
  EXPECT_EQ(control->PickedAnnotationPlane(), nullptr);

  // Both objects are first moved away from the normal state, so that the reset has something to
  // undo.
  plane->put_DisplayState(PMIDisplayPlaneHighlighted);
  note->put_DisplayState(PMIDisplaySelected);
  control->ResetPMIDisplayStates();
  // Preset to a state that is not expected, so a getter that writes nothing cannot pass the
  // checks.
  PMIDisplayState planeState = PMIDisplayHidden, noteState = PMIDisplayHidden;
  plane->get_DisplayState(&planeState);
  note->get_DisplayState(&noteState);
  EXPECT_EQ(planeState, PMIDisplayNormal);
  EXPECT_EQ(noteState, PMIDisplayNormal);
}

}  // namespace
