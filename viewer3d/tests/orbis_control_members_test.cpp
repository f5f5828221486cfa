// The members about the control as a whole (fast display, importers, new
// views, display and refresh, the work-folder base, new frames), the
// picking type with its spellings and effects, and the new scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/clock.h"
#include "platform/base/thread.h"
#include "platform/base/wintime.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// Starts controls and checks what their control-wide calls leave behind: the return code, the out
// parameters and the state read back through accessors. Several refusals come back as S_OK with -1
// or a null pointer, so the tests look at the out value too. A load goes on after the call that
// starts it, hence the new-view test pumps messages until the scene is ready. The picking tests
// share a helper that sets a type by name and reads its code back, and the last test fills a scene
// before resetting it.
VARIANT_BOOL FastDisplay(Orbis* control) {
  VARIANT_BOOL on = VARIANT_FALSE;
  control->IsRapidel(&on);
  return on;
}

class OrbisControl : public OrbisFixture {
 protected:
  // Pumps until the control's scene is ready again (10 s at most).
  bool WaitReady(Orbis* control) {
    for (int i = 0; i < 1000 && !control->IsSceneReady(); ++i) {
      Pump();
      Sleep(10);
    }
    // Handles messages still queued when the loop stopped, before the final answer is taken.
    Pump();
    return control->IsSceneReady();
  }
  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisControl, FastDisplayIsOnOnlyForVariantTrue) {
  Orbis* control = Start();
  // The order matters: 1 and VARIANT_FALSE each follow a VARIANT_TRUE, so both must switch the
  // display off and cannot pass because it was off already. VARIANT_TRUE is -1, which is why a
  // plain 1 does not count as true.
  const struct {
    VARIANT_BOOL flag;
    VARIANT_BOOL expected;
  } cases[] = {{VARIANT_TRUE, VARIANT_TRUE}, {static_cast<VARIANT_BOOL>(1), VARIANT_FALSE},
               {VARIANT_TRUE, VARIANT_TRUE}, {VARIANT_FALSE, VARIANT_FALSE}};
  for (const auto& c : cases) {
    EXPECT_EQ(control->Rapidel(c.flag), S_OK);
    EXPECT_EQ(FastDisplay(control), c.expected) << c.flag;
  }
}

TEST_F(OrbisControl, ImportersAreCountedOnlyOnceInitialised) {
  ks::ComPtr<Orbis> idle = ks::MakeComObject<Orbis>();
  // Starts at 5 so that the -1 below must have been written by the call.
  LONG id = 5;
  EXPECT_EQ(idle->GetFirstImporter(&id), S_OK);
  EXPECT_EQ(id, -1);
  Orbis* control = Start();
  ASSERT_EQ(control->GetFirstImporter(&id), S_OK);
  int seen = 1;
  // -1 marks the end of the importers. The cap of 1000 turns an enumeration that never ends into a
  // failed check instead of a hang.
  while (id != -1 && seen < 1000) {
    control->GetNextImporter(&id);
    ++seen;
  }
  EXPECT_EQ(id, -1) << "the enumeration ends";
}

TEST_F(OrbisControl, ANewViewWaitsForTheSceneAndCapturesTheActiveCamera) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = Start();
  ASSERT_TRUE(control->StartLoad(ks::ToUtf16(dir.File("box.qvm")).c_str()));
  LONG view = 0;
  EXPECT_EQ(control->NewView(&view), S_OK);
  // The refusal shows only in the id, as the call itself answers S_OK; once the scene is ready the
  // same call gives an id of 100 or more.
  EXPECT_EQ(view, -1) << "while the load runs";
  ASSERT_TRUE(WaitReady(control));
  ASSERT_EQ(control->NewView(&view), S_OK);
  ASSERT_GE(view, 100);
  VARIANT_BOOL camera = VARIANT_FALSE;
  control->ViewHasCamera(view, &camera);
  EXPECT_EQ(camera, VARIANT_TRUE);
}

TEST_F(OrbisControl, AHiddenDisplayHoldsTheEventsBack) {
  Orbis* control = Start();
  control->EnableDisplay(VARIANT_FALSE);
  EXPECT_TRUE(control->EventsFrozen());
  control->EnableDisplay(VARIANT_TRUE);
  EXPECT_FALSE(control->EventsFrozen());
  // Showing the display again only asks for a full redraw; the paint itself is still to come.
  EXPECT_TRUE(control->FullRedrawPending());
  // Refresh paints before it returns.
  ASSERT_EQ(control->Refresh(), S_OK);
  EXPECT_FALSE(control->FullRedrawPending());
}

TEST_F(OrbisControl, AWorkFolderBaseThatDoesNotFitIsRefused) {
  Orbis* control = Start();
  // The limit falls between these two lengths: 259 characters are taken, 260 are refused whole and
  // not cut to fit.
  const ks::wstring fits(259, u'a'), tooLong(260, u'b');
  EXPECT_EQ(control->put_WorkingFolder(ks::Bstr(fits.c_str())), S_OK);
  EXPECT_EQ(control->put_WorkingFolder(ks::Bstr(tooLong.c_str())), E_INVALIDARG);
  BSTR base = nullptr;
  control->get_WorkingFolder(&base);
  EXPECT_EQ(ks::wstring(ks::BstrView(base)), fits) << "the old base stays";
  // The getter hands over a string that the caller must free.
  SysFreeString(base);
}

TEST_F(OrbisControl, ANewFrameIsNotAddedAndNoSceneDocumentMeansNoXmlScene) {
  Orbis* control = Start();
  ks::ComPtr<IKS_ReferenceFrame> frame;
  ASSERT_EQ(control->CreateReferenceFrame(frame.Put()), S_OK);
  EXPECT_TRUE(frame);
  // Creating a frame only hands it to the caller; the control's list does not grow.
  EXPECT_EQ(control->FrameList().size(), 1u) << "the world frame alone";
  ks::ComPtr<IUnknown> scene;
  ASSERT_EQ(control->GetXMLScene(scene.Put()), S_OK);
  EXPECT_FALSE(scene);
}

TEST_F(OrbisControl, MalformedViewTextGivesNoView) {
  Orbis* control = Start();
  LONG view = 0;
  // The first text breaks off inside its tag, the second is well formed but has another root
  // element; both are refused through the id alone.
  EXPECT_EQ(control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE ID='a'"), &view), S_OK);
  EXPECT_EQ(view, -1);
  EXPECT_EQ(control->NewViewXMLText(ks::Bstr(u"<OTHER/>"), &view), S_OK);
  EXPECT_EQ(view, -1);
}

TEST_F(OrbisControl, AViewByPlaneTakesItsUpDirectionAndProjection) {
  Orbis* control = Start();
  LONG view = -1;
  ASSERT_EQ(control->NewView2(ks::Bstr(u"Top"), 0, 1, 0, 0, 0, 0, 0, 0, 1, VARIANT_FALSE, ks::Bstr(u"me"),
                              ks::Bstr(u"you"), VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE, &view),
            S_OK);
  ASSERT_GE(view, 100);
  const OX_State* state = control->FindView(view);
  // Stops the test here if the view or its camera is missing, since the lines below dereference
  // both.
  ASSERT_TRUE(state && state->GetCamera());
  EXPECT_TRUE(state->GetCamera()->IsParallel());
  EXPECT_EQ(ks::wstring(state->GetName()), u"Top");
  // A zero normal names no plane.
  control->NewView2(ks::Bstr(u"Bad"), 0, 1, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, nullptr, nullptr, VARIANT_FALSE,
                    VARIANT_FALSE, VARIANT_FALSE, &view);
  // The variable still held the valid id of the first view, so the failed call must have
  // overwritten it.
  EXPECT_EQ(view, -1);
}

// --- the picking type ----------------------------------------------------------------

class OrbisPicking : public OrbisFixture {
 protected:
  // Returns the code the control holds after the call, which is the earlier one if the call was
  // ignored.
  int Code(Orbis* control, const char16_t* name) {
    control->PickingType(ks::Bstr(name));
    return control->Input().pickingType;
  }
};

TEST_F(OrbisPicking, SpellingsGiveTheirCodes) {
  Orbis* control = Start();
  const struct {
    const char16_t* name;
    int code;
  } cases[] = {{u"points", 1},          {u"POINTS", 1},        {u"pOINTS", 0},           {u"ReferenceFrames", 256},
               {u"rEFERENCEfRAME", 256}, {u"Parts", 2},         {u"Markup", 4},           {u"STRAIGHTEDGES", 8},
               {u"arc", 16},            {u"Edges", 32},        {u"PartPoints", 64},      {u"screenPOINTS", 128},
               {u"PMI", 512},           {u"FreeFormEdge", 1024}, {u"lastfreeformEDGE", 2048},
               {u"CoplanarFreeFormEdge", 4096}, {u"xyz", 0},   {u"None", 0}};
  // All cases run on one control, so a name that is not recognised must reset the code: "pOINTS"
  // comes after a 1 and "xyz" after 4096, yet both read 0.
  for (const auto& c : cases) EXPECT_EQ(Code(control, c.name), c.code) << ks::ToUtf8(c.name);
}

TEST_F(OrbisPicking, NoneEndsAPendingPickWhateverCameBefore) {
  Orbis* control = Start();
  for (const char16_t* before : {u"Parts", u"Edges"}) {
    Code(control, before);
    control->SetPendingPickCommand(520);
    EXPECT_EQ(Code(control, u"NONE"), 0) << ks::ToUtf8(before);
    EXPECT_EQ(control->PendingPickCommand(), 0) << ks::ToUtf8(before);
  }
}

TEST_F(OrbisPicking, FrozenEventsLeaveTheCodeAlone) {
  Orbis* control = Start();
  Code(control, u"Parts");
  control->FreezeEvents(TRUE);
  // "Parts" set 2 before the freeze, and "Edges" would have made it 32.
  EXPECT_EQ(Code(control, u"Edges"), 2);
  control->FreezeEvents(FALSE);
  EXPECT_EQ(Code(control, u"Edges"), 32);
}

// --- the new scene -------------------------------------------------------------------

class OrbisNewScene : public OrbisControl {};

TEST_F(OrbisNewScene, OneViewportAtFiveFiveFiveTheWorldFrameAloneAndNoViews) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  Orbis* control = Start();
  LONG result = -1;
  control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
  ASSERT_GE(result, 0);
  LONG id = 0;
  // Splits the window and adds a view so that the reset has something to undo; without them the
  // counts checked below could hold by themselves.
  control->New2ViewsVertViewport(&id);
  control->NewView(&id);
  ASSERT_FALSE(control->Views().empty());
  // Drops the events of the set-up, so a ROTATE_MODE found later was sent during NewScene.
  events.events.clear();

  ASSERT_EQ(control->NewScene(), S_OK);
  EXPECT_TRUE(control->IsInitialized());
  ASSERT_EQ(control->Viewports().size(), 1u);
  const GL_Camera& camera = *control->ActiveViewport()->GetCamera();
  EXPECT_EQ(camera.GetEye().x, 5.0);
  EXPECT_EQ(camera.GetEye().y, 5.0);
  EXPECT_EQ(camera.GetEye().z, 5.0);
  EXPECT_EQ(camera.GetTarget().x, 0.0);
  EXPECT_EQ(camera.GetProjection(), GL_Camera::kPerspective);
  EXPECT_FALSE(control->ActiveViewport()->IsLocked());
  EXPECT_TRUE(control->Views().empty());
  EXPECT_EQ(control->FrameList().size(), 1u);
  ASSERT_NE(control->SceneLink(), nullptr);
  EXPECT_TRUE(control->ImportedModels().empty());
  EXPECT_EQ(control->MarkupGraph(), nullptr);
  bool rotate = false;
  // The event may stand anywhere among those sent, so the whole list is searched.
  for (const auto& e : events.events)
    rotate |= e.id == kOrbisEventMouseAction && ks::BstrView(e.args.at(0).bstrVal) == u"ROTATE_MODE";
  EXPECT_TRUE(rotate);
}

}  // namespace
