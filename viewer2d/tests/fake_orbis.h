// FakeOrbis: a stand-in for the 3D viewer control as the 2D control's
// snapshot reaches it through IOrbis. It answers the members the snapshot
// calls (and ModelName): views with ids from 100, named and hidden, the
// scene size, and SceneSaveAsRaster writing an x × y BMP through the
// platform's encoder; it records each call by name. Every other member
// answers E_NOTIMPL.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis_members_not_implemented.h"

namespace plover_test {

// The base answers for the members not overridden here. A test sets the public fields to choose
// the answers, runs the snapshot, then reads the call list and the stored state. The overrides
// write straight through their result pointers, so callers must pass real ones.
class FakeOrbis final : public ks::OrbisMembersNotImplemented<ks::testing::FakeUnknown<ks::testing::NoDispatch<IOrbis>>> {
 public:
  struct View {
    std::u16string name;
    bool hidden = false;
  };

  // What the fake answers and holds.
  ULONG sceneWidth = 800, sceneHeight = 600;
  // When false, SceneSaveAsRaster writes no file and reports VARIANT_FALSE, still with S_OK.
  bool writesPicture = true;
  bool animate = true;
  bool makesViews = true;  // false: NewView answers E_NOTIMPL
  std::map<LONG, View> views;
  // The names are kept in call order, so a test can check the sequence as well as the presence of
  // calls.
  std::vector<std::string> calls;
  ULONG lastRasterX = 0, lastRasterY = 0;
  LONG shownView = 0;
  std::u16string modelName = u"/models/part.qvm";

  // This one adds nothing to the call list.
  HRESULT STDMETHODCALLTYPE get_ModelName(BSTR* value) override {
    *value = ks::NewBstr(modelName);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AnimateTransitions(VARIANT_BOOL* value) override {
    calls.push_back("get_AnimateTransitions");
    *value = animate ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AnimateTransitions(VARIANT_BOOL value) override {
    calls.push_back("put_AnimateTransitions");
    // Only VARIANT_TRUE, which is -1, switches it on. A plain 1 would count as off.
    animate = value == VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NewView(LONG* viewID) override {
    calls.push_back("NewView");
    // A refused call is already in the list, and the caller's id is left unwritten.
    if (!makesViews) return E_NOTIMPL;
    *viewID = nextView_++;
    views[*viewID] = {};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewSetName(LONG viewID, BSTR name, LONG* id) override {
    calls.push_back("ViewSetName");
    // An unknown id still gets S_OK, with -1 as the result, as in ViewSetHidden and ViewDelete.
    auto it = views.find(viewID);
    *id = it == views.end() ? -1 : viewID;
    if (it != views.end()) it->second.name = std::u16string(ks::BstrView(name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewSetHidden(LONG viewID, VARIANT_BOOL flag, LONG* res) override {
    calls.push_back("ViewSetHidden");
    auto it = views.find(viewID);
    *res = it == views.end() ? -1 : viewID;
    if (it != views.end()) it->second.hidden = flag == VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewGetID(BSTR viewName, LONG* viewID) override {
    calls.push_back("ViewGetID");
    *viewID = -1;
    // The map is ordered by id, so when two views share a name the lowest id wins. Hidden views
    // are found too, and -1 stands when no name matches.
    for (const auto& [id, view] : views)
      if (view.name == ks::BstrView(viewName)) {
        *viewID = id;
        break;
      }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewRemoveGeoState(LONG viewID, VARIANT_BOOL* res) override {
    calls.push_back("ViewRemoveGeoState");
    *res = viewID >= 100 && views.count(viewID) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewApply(LONG viewID, LONG, LONG* resID) override {
    calls.push_back("ViewApply");
    // The id is not looked up, so an unknown view is reported as applied too. Deleting a view
    // later leaves this value as it was.
    shownView = viewID;
    *resID = viewID;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ViewDelete(LONG viewID, LONG* resID) override {
    calls.push_back("ViewDelete");
    *resID = views.erase(viewID) ? viewID : -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SceneGetWidthHeight(ULONG* width, ULONG* height) override {
    calls.push_back("SceneGetWidthHeight");
    *width = sceneWidth, *height = sceneHeight;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SceneSaveAsRaster(BSTR fileName, ULONG x, ULONG y, VARIANT_BOOL* res) override {
    calls.push_back("SceneSaveAsRaster");
    // Stored before the size is tested, so a test can see that a zero size was asked for even
    // though nothing was written.
    lastRasterX = x, lastRasterY = y;
    *res = VARIANT_FALSE;
    if (!writesPicture || x == 0 || y == 0) return S_OK;
    Gdiplus::Bitmap picture(static_cast<INT>(x), static_cast<INT>(y));
    // Blue dots at every seventh pixel each way keep the picture from being blank at little cost.
    // At 800 by 600 that is 115 by 86, or 9890 calls instead of 480000.
    for (INT j = 0; j < static_cast<INT>(y); j += 7)
      for (INT i = 0; i < static_cast<INT>(x); i += 7) picture.SetPixel(i, j, Gdiplus::Color(255, 0, 0, 255));
    if (picture.Save(fileName, &Gdiplus::kBmpEncoderClsid) == Gdiplus::Ok) *res = VARIANT_TRUE;
    return S_OK;
  }

 private:
  // The number only grows, so the id of a deleted view is not given out again.
  LONG nextView_ = 100;
};

}  // namespace plover_test
