/*
 * Checks the renderer as an object: its properties and preferences, how its GL context is set up
 * or refused, how it changes between the window world and an off-screen one, and how it is created
 * through COM. The tests on the fixture call Initialize first, since the state they look at lives
 * in the world it makes. The plain tests do without the fixture to see null arguments, failed
 * setup or a GL_Context on its own. Contexts and renderers are let go before the window or bitmap
 * they draw to is destroyed.
 */
#include "renderer/tests/renderer_fixture.h"

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "renderer/ksgraphics_ids.h"
#include "renderer/src/frames/gl_context.h"
#include "viewer3d/gl/gl_image.h"

namespace {

TEST(RendererProperties, AnswerAndRefuseNullPointers) {
  ks::ComPtr<Renderer> r = ks::MakeComObject<Renderer>();
  LONG version = 0;
  EXPECT_EQ(r->get_BuildVersion(nullptr), E_INVALIDARG);
  EXPECT_EQ(r->get_BuildVersion(&version), S_OK);
  EXPECT_EQ(version, 1347);
  EXPECT_EQ(r->get_ErrorState(nullptr), E_INVALIDARG);
  EXPECT_EQ(r->get_InstanceID(nullptr), E_INVALIDARG);
  // Starts at -1, so the 0 expected below must have been written by the call.
  LONG id = -1;
  r->get_InstanceID(&id);
  EXPECT_EQ(id, 0) << "no world before Initialize";
  r->put_ErrorMode(static_cast<ErrorMode>(7));
  ErrorMode mode = ErrorModeCSharp;
  r->get_ErrorMode(&mode);
  EXPECT_EQ(mode, 7) << "stored without a range check";
  VARIANT_BOOL ready = VARIANT_TRUE;
  r->IsReady(&ready);
  EXPECT_EQ(ready, VARIANT_FALSE);
}

using RendererObject = RendererFixture;

TEST_F(RendererObject, PreferencesAnswerTheirSwitches) {
  ASSERT_TRUE(Initialize());
  struct Case {
    RendererPreference pref;
    bool reported;  // whether GetRendererPreference shows the switch
  } cases[] = {
      {RendererPreferenceLighting, false},           {RendererPreference3DGrid, false},
      {RendererPreferenceCullface, false},           {RendererPreferenceDisplayLogo, true},
      {RendererPreferenceDisplayButtonLogo, true},   {RendererPreferenceDisplayInfo, true},
      {RendererPreferenceWireFrameAntialiasing, false}, {RendererPreferenceCoordianteTracking, true},
      {RendererPreferenceDisplayProgressBar, true},
  };
  for (const Case& c : cases) {
    // Each variable starts with the opposite of what a reported switch should answer, so a getter
    // that writes nothing fails for those switches.
    VARIANT_BOOL on = VARIANT_FALSE, off = VARIANT_TRUE;
    EXPECT_EQ(renderer->EnableRendererPreference(c.pref), S_OK);
    renderer->GetRendererPreference(c.pref, &on);
    renderer->DisableRendererPreference(c.pref);
    renderer->GetRendererPreference(c.pref, &off);
    EXPECT_EQ(on, c.reported ? VARIANT_TRUE : VARIANT_FALSE) << c.pref;
    EXPECT_EQ(off, VARIANT_FALSE) << c.pref;
  }
  // The loop left lighting disabled. Its getter answers false whether it is on or off, so the
  // stored value can be seen only in the world's own field.
  EXPECT_FALSE(renderer->CurrentWorld()->lighting) << "stored even when not reported";
  // 0 and 10 lie just outside the nine preferences above. Setting one is accepted with S_OK, and
  // reading it back still writes an answer, false.
  for (int outside : {0, 10}) {
    EXPECT_EQ(renderer->EnableRendererPreference(static_cast<RendererPreference>(outside)), S_OK);
    VARIANT_BOOL answer = VARIANT_TRUE;
    renderer->GetRendererPreference(static_cast<RendererPreference>(outside), &answer);
    EXPECT_EQ(answer, VARIANT_FALSE);
  }
}

TEST_F(RendererObject, TwoRenderersHaveDistinctInstances) {
  ASSERT_TRUE(Initialize());
  HWND second = ks::gl::CreateHeadlessWindow(8, 8);
  ks::ComPtr<Renderer> other = ks::MakeComObject<Renderer>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  other->Initialize(second, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  LONG first = 0, next = 0;
  renderer->get_InstanceID(&first);
  other->get_InstanceID(&next);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, next);
  // A renderer made after one has gone (its world's memory free for reuse)
  // still gets a number of its own.
  other = nullptr;
  other = ks::MakeComObject<Renderer>();
  other->Initialize(second, &ok);
  LONG third = 0;
  other->get_InstanceID(&third);
  EXPECT_NE(third, next);
  EXPECT_NE(third, first);
  // The renderer goes before its window, in the same order as in the fixture's destructor.
  other = nullptr;
  ks::gl::DestroyHeadlessWindow(second);
}

TEST_F(RendererObject, OnlyTheFirstWorldShowsTheButtonLogo) {
  // The image is static and may remain from an earlier test in the same process. Clearing it makes
  // the world below count as the first one again.
  GL_World::buttonLogoImage.reset();
  ASSERT_TRUE(Initialize());
  ASSERT_NE(GL_World::buttonLogoImage.get(), nullptr);
  EXPECT_EQ(GL_World::buttonLogoImage->GetWidth(), 40);
  ASSERT_NE(GL_World::logoImage.get(), nullptr);
  EXPECT_EQ(GL_World::logoImage->GetWidth(), 200);
  // Pixels take four bytes, so byte 3 is the alpha of the first pixel.
  EXPECT_EQ(GL_World::logoImage->GetPixels()[3], 0) << "the corner is the transparent colour key";
  VARIANT_BOOL shown = VARIANT_FALSE;
  renderer->GetRendererPreference(RendererPreferenceDisplayButtonLogo, &shown);
  EXPECT_EQ(shown, VARIANT_TRUE);

  HWND second = ks::gl::CreateHeadlessWindow(8, 8);
  ks::ComPtr<Renderer> other = ks::MakeComObject<Renderer>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  other->Initialize(second, &ok);
  other->GetRendererPreference(RendererPreferenceDisplayButtonLogo, &shown);
  EXPECT_EQ(shown, VARIANT_FALSE);
  other = nullptr;
  ks::gl::DestroyHeadlessWindow(second);
}

TEST(RendererInitialize, FailsWithTheStatusOfTheContext) {
  // No such window: no device context, so no pixel format.
  ks::ComPtr<Renderer> r = ks::MakeComObject<Renderer>();
  VARIANT_BOOL ok = VARIANT_TRUE;
  // The call itself returns S_OK; the failure is reported through ok alone. The world is kept, so
  // the status of its context can still be read afterwards.
  EXPECT_EQ(r->Initialize(reinterpret_cast<HWND>(0x10), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  ASSERT_NE(r->CurrentWorld(), nullptr);
  EXPECT_EQ(r->CurrentWorld()->context.getStatus(), 1);
  EXPECT_EQ(r->CurrentWorld()->context.getDeviceContext(), nullptr);
  // Status 1 stands for more than one failure, and this flag tells them apart: it is false here,
  // where there was no device context to set a format on, and true in the test below, where the
  // window refuses the format.
  EXPECT_FALSE(r->CurrentWorld()->context.isPixelFormatRejected());
  r->BeginScene(VARIANT_TRUE, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE) << "a world without a context is never drawn with";
}

TEST(GLContextSetup, ReportsARefusedPixelFormat) {
  HWND window = ks::gl::CreateHeadlessWindow(8, 8);
  HDC dc = ks::gl::GetDC(window);
  PIXELFORMATDESCRIPTOR single = GL_Context::descriptorOf(GL_PIXELFORMAT_WINDOW);
  single.dwFlags &= ~PFD_DOUBLEBUFFER;
  // Windows lets a window's pixel format be set only once. Giving it a single-buffered format
  // first means that the double-buffered one GL_Context asks for must be refused.
  ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &single), &single));
  {
    GL_Context context(window);
    EXPECT_EQ(context.getStatus(), 1);
    EXPECT_TRUE(context.isPixelFormatRejected());
    EXPECT_EQ(context.getDeviceContext(), nullptr);
    EXPECT_FALSE(context.makeCurrent());
  }
  ks::gl::ReleaseDC(window, dc);
  {
    // Without a device context the status is the same 1, but no pixel format was refused.
    GL_Context context(nullptr, GL_PIXELFORMAT_BITMAP);
    EXPECT_EQ(context.getStatus(), 1);
    EXPECT_FALSE(context.isPixelFormatRejected());
  }
  ks::gl::DestroyHeadlessWindow(window);
}

TEST(GLContextSetup, SetsUpWithDepthAndProbesPoints) {
  std::vector<uint32_t> bits(16 * 16);
  HDC dc = ks::gl::CreateBitmapDC(bits.data(), 16, 16);
  {
    // A global flag that setting up a context may raise. It is cleared first so that the check
    // below sees this constructor's work and not that of an earlier context.
    smoothLargePoints = false;
    GL_Context context(dc, GL_PIXELFORMAT_BITMAP);
    EXPECT_EQ(context.getStatus(), 0);
    EXPECT_GE(context.getDepthBits(), 24);
    // The constructor needs the context current to probe it but gives it back, so a caller has to
    // call makeCurrent before any GL call of its own.
    EXPECT_TRUE(context.isReleased());
    EXPECT_TRUE(smoothLargePoints) << "llvmpipe draws points up to 255 pixels";
    EXPECT_TRUE(context.makeCurrent());
    EXPECT_NE(wglGetCurrentContext(), nullptr);
    context.release();
    // A second release in a row must change nothing.
    context.release();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
  }
  ks::gl::DeleteDC(dc);
}

TEST_F(RendererObject, OffscreenStartAndStopPairSafely) {
  ASSERT_TRUE(Initialize());
  GL_World* windowWorld = renderer->CurrentWorld();
  std::vector<uint32_t> bits(kWidth * kHeight);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);

  // A Stop without a Start keeps the window world.
  renderer->StopAlternateRenderingContext();
  EXPECT_EQ(renderer->CurrentWorld(), windowWorld);

  // Two settings that part ways at a Start: the border width is carried into the off-screen world,
  // while the frame display code is not. The 23 stays with the parked window world and is read
  // back after the Stop.
  renderer->SetBorderWidth(3);
  renderer->SetReferenceFrame(23);
  renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, 0, 0, 0, 1, 1, 1, VARIANT_FALSE);
  GL_World* offscreen = renderer->CurrentWorld();
  ASSERT_NE(offscreen, windowWorld);
  EXPECT_EQ(offscreen->borderWidth, 3);
  EXPECT_EQ(offscreen->frameDisplayCode, 0) << "the frame display code starts afresh";
  EXPECT_FALSE(offscreen->trackingEnabled);
  EXPECT_EQ(offscreen->viewportWidth, kWidth);
  // The extents given to Start are the unit cube from (0, 0, 0) to (1, 1, 1), whose diagonal is
  // the root of 1 + 1 + 1.
  EXPECT_DOUBLE_EQ(offscreen->sceneDiagonal, std::sqrt(3.0));

  // A second Start does not park the off-screen world over the window's.
  renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, 0, 0, 0, 1, 1, 1, VARIANT_FALSE);
  EXPECT_EQ(renderer->CurrentWorld(), offscreen);
  EXPECT_EQ(renderer->ParkedWorld(), windowWorld);

  // One Stop undoes both Starts, because the second reused the off-screen world and left the
  // window's parked. The extra Stop further down finds nothing parked and keeps the window world.
  renderer->StopAlternateRenderingContext();
  EXPECT_EQ(renderer->CurrentWorld(), windowWorld);
  EXPECT_EQ(renderer->ParkedWorld(), nullptr);
  short code = 0;
  renderer->GetReferenceFrame(&code);
  EXPECT_EQ(code, 23);
  renderer->StopAlternateRenderingContext();
  EXPECT_EQ(renderer->CurrentWorld(), windowWorld);

  // A Start whose context cannot be set up still pairs with its Stop.
  renderer->StartAlternateRenderingContext(nullptr, kWidth, kHeight, 0, 0, 0, 1, 1, 1, VARIANT_FALSE);
  // Even this failed world becomes the current one, so the Stop below has something to replace.
  // Until then BeginScene answers false.
  EXPECT_NE(renderer->CurrentWorld()->context.getStatus(), 0);
  VARIANT_BOOL ok = VARIANT_TRUE;
  renderer->BeginScene(VARIANT_FALSE, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  renderer->StopAlternateRenderingContext();
  EXPECT_EQ(renderer->CurrentWorld(), windowWorld);
  ks::gl::DeleteDC(memory);
}

TEST_F(RendererObject, ScreenSpaceAndMouseMembersKeepTheirState) {
  ASSERT_TRUE(Initialize());
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_TRUE, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  renderer->SetupWorld(Viewport(), VARIANT_FALSE, &ok);
  GLint depthMask = GL_TRUE;
  // The glGet and glIsEnabled calls read the current context, so these checks have to stay between
  // BeginScene and EndScene.
  renderer->EnableScreenSpace(VARIANT_FALSE);
  glGetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_EQ(depthMask, GL_FALSE);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  renderer->DisableScreenSpace();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  // The depth mask is set with glDepthMask. Passing it to glEnable would raise GL_INVALID_ENUM,
  // which the glGetError check below would find, and would leave the mask off.
  renderer->EnableRenderState(KSG_DEPTH_MASK);
  glGetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_EQ(depthMask, GL_TRUE) << "the depth mask is no capability";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  renderer->EndScene(VARIANT_FALSE);
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "no context stays current after a frame";

  // The busy indicator advances three phases a frame, modulo 40.
  renderer->EnableRendererPreference(RendererPreferenceDisplayProgressBar);
  // 38 + 3 = 41, which wraps to 1, so this one frame shows both the step and the modulo.
  renderer->CurrentWorld()->progressPhase = 38;
  renderer->BeginScene(VARIANT_TRUE, &ok);
  renderer->EndScene(VARIANT_FALSE);
  EXPECT_EQ(renderer->CurrentWorld()->progressPhase, 1);
  renderer->ResetProgressBar();
  EXPECT_EQ(renderer->CurrentWorld()->progressPhase, 0);

  // Called with no frame open. The answer is false, yet the position is stored and
  // GetCursorPosition returns it.
  renderer->OnMouseMoveViewport(Viewport(), 10, 4, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE) << "no ruler in a free view";
  int x = 0, y = 0;
  renderer->GetCursorPosition(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 4);
}

TEST(RendererServer, IsCreatedByProgIdAndBindsLate) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    // The inner block ends before CoUninitialize, so the interface pointer is released while COM
    // is still running.
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"KSGraphicsLib.Renderer", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Renderer);
    ks::ComPtr<IDispatch> graphics;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, graphics.PutVoid()), S_OK);
    // Written in lower case although the property is BuildVersion: names are matched without
    // regard to case.
    OLECHAR name[] = u"buildversion";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    ASSERT_EQ(graphics->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, 1);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    // Reads the property by its id with no arguments. The late-bound answer arrives as a VT_I4
    // holding the same 1347 that get_BuildVersion gives when called directly.
    ASSERT_EQ(graphics->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                               nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 1347);
  }
  CoUninitialize();
}

}  // namespace
