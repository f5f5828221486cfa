// The 2D control driven by injected input: a sited control on a test clock
// with a sink that records every event with its arguments as text, and
// presses, moves, releases, wheel turns and keys through the message loop.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/com/bstr.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/tests/document_host.h"
#include "viewer2d/tests/plover_event_sink.h"

namespace plover_test {

// Every event: its dispid and its arguments in order, as text.
class TextEventLog final : public PloverEventSink<TextEventLog> {
 public:
  struct Heard {
    DISPID id;
    std::vector<std::u16string> args;
  };
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    Heard e{id, {}};
    for (UINT i = params->cArgs; i-- > 0;) {  // arguments arrive reversed
      const VARIANT& v = params->rgvarg[i];
      if (v.vt == VT_BSTR) e.args.emplace_back(ks::BstrView(v.bstrVal));
      else if (v.vt == VT_I4) e.args.push_back(ks::ToUtf16(std::to_string(v.lVal)));
      else e.args.emplace_back(u"?");
    }
    heard.push_back(std::move(e));
    return S_OK;
  }
  std::vector<Heard> heard;
};

class InputHost : public DocumentHost {
 protected:
  void SetUp() override {
    ks::SetClock(&clock_);
    ks::ui::ResetInputState();
    DocumentHost::SetUp();
    texts_ = ks::MakeComObject<TextEventLog>();
    ks::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(texts_.Get()), &cookie), S_OK);
    window_ = control_->ControlWindow();
    SetFocus(window_);
    Pump();
    texts_->heard.clear();
  }
  void TearDown() override {
    DocumentHost::TearDown();
    ks::ui::ResetInputState();
    ks::SetClock(nullptr);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // A mouse message; time moves on first, so that no two presses make a
  // double click unless a test posts one.
  void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    clock_.Advance(1000);
    ks::ui::PostMouse(window_, message, x, y, keys);
    Pump();
  }
  void Wheel(int notches) {
    ks::ui::PostWheel(window_, 100, 100, notches);
    Pump();
  }
  void HoldKey(WPARAM key) {
    ks::ui::PostKeyDown(window_, key);
    Pump();
  }
  void DropKey(WPARAM key) {
    ks::ui::PostKeyUp(window_, key);
    Pump();
  }
  // Left press, moves through the points, release at the last.
  void LeftDrag(std::initializer_list<POINT> points, WPARAM keys = 0) {
    const POINT* first = points.begin();
    Mouse(WM_LBUTTONDOWN, first->x, first->y, keys | MK_LBUTTON);
    for (const POINT& p : points) Mouse(WM_MOUSEMOVE, p.x, p.y, keys | MK_LBUTTON);
    const POINT& last = *(points.end() - 1);
    Mouse(WM_LBUTTONUP, last.x, last.y, keys);
  }
  // The events heard since the last call, each as "Name arg arg".
  std::vector<std::u16string> TakeEvents() {
    std::vector<std::u16string> out;
    for (const TextEventLog::Heard& e : texts_->heard) {
      std::u16string line = Name(e.id);
      for (const std::u16string& a : e.args) line += u" " + a;
      out.push_back(line);
    }
    texts_->heard.clear();
    return out;
  }
  static std::u16string Name(DISPID id) {
    switch (id) {
      case kPloverEventMouseAction: return u"MouseAction";
      case kPloverEventRClick: return u"RClick";
      case kPloverEventPick: return u"Pick";
      case kPloverEventRClickOnDrawing: return u"RClickOnDrawing";
      case kPloverEventRClickOnMarkup: return u"RClickOnMarkup";
      case kPloverEventSelectionModeChanged: return u"SelectionModeChanged";
      case kPloverEventOnBeforeNavigate: return u"OnBeforeNavigate";
      default: return ks::ToUtf16(std::to_string(id));
    }
  }
  // A page of the default set-up shown in the window, millimetres as the
  // interface unit.
  ks::ComPtr<IPlvDocPage> ShowPage() {
    control_->SetUnit(1);
    ks::ComPtr<IPlvDocPage> page;
    EXPECT_EQ(control_->CreatePage(page.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    EXPECT_EQ(pages->Add(plover::PlvDispatchVariant(page.Get())), S_OK);
    EXPECT_EQ(control_->DisplayPageNumber(1), S_OK);
    control_->Camera().ComputeViewMatrix();
    Pump();
    TakeEvents();
    return page;
  }
  POINT WindowOf(float x, float y) {
    const Gdiplus::PointF w = control_->Camera().PaperToScreen({x, y});
    return {static_cast<LONG>(std::lround(w.X)), static_cast<LONG>(std::lround(w.Y))};
  }

  ks::TestClock clock_;
  ks::ComPtr<TextEventLog> texts_;
  HWND window_ = nullptr;
};

}  // namespace plover_test
