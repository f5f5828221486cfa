// The test control of the control kit's tests: a gauge that fills its
// area in one colour and keeps what it was asked to draw.
#pragma once

#include <vector>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/com/stock_properties.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/messages.h"

struct ITestGauge : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Ping() = 0;
};
KS_DECLARE_IID(ITestGauge, "{6C1D3E60-2B77-4F0B-9E1A-3D2C5B7A9E01}");
// Adds no methods because events arrive through IDispatch::Invoke; the type exists to carry its
// own IID.
struct _ITestGaugeEvents : IDispatch {};
KS_DECLARE_IID(_ITestGaugeEvents, "{6C1D3E61-2B77-4F0B-9E1A-3D2C5B7A9E01}");
constexpr CLSID kGaugeClsid = ks::GuidLiteral("{6C1D3E62-2B77-4F0B-9E1A-3D2C5B7A9E01}");

// COLORREF keeps red in the lowest byte, so this value is 0x00281EC8.
inline constexpr COLORREF kGaugeColour = RGB(200, 30, 40);

class Gauge final : public ks::ComObject<Gauge, ITestGauge, ks::ActiveXControl> {
 public:
  HRESULT STDMETHODCALLTYPE Ping() override { return S_OK; }

  std::vector<ks::DrawInfo> draws;
  // Set during WM_CREATE, and only if ControlWindow() already returns the new window by then. Null
  // means that this didn't happen.
  HWND windowAtCreate = nullptr;
  using ActiveXControl::Container;
  using ActiveXControl::FirePropertyChanged;
  using ActiveXControl::FirePropertyRequestEdit;
  using ActiveXControl::FireViewChange;
  using ActiveXControl::SendOnDataChange;
  using ActiveXControl::PutStockProperty;
  using ActiveXControl::PutStockFont;
  ks::StockProperties stock;

 protected:
  const CLSID& ControlClassId() const override { return kGaugeClsid; }
  const IID& ControlEventsIid() const override { return ks::IidOf<_ITestGaugeEvents>(); }
  // Handles WM_CREATE alone and returns false for other messages to mark them unhandled. The
  // result 0 lets window creation go on; -1 would abort it.
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) override {
    if (message != WM_CREATE) return false;
    windowAtCreate = ControlWindow() == window ? window : nullptr;
    *result = 0;
    return true;
  }
  // Records the request before painting. The bounds are copied field by field into the RECT that
  // FillRect takes, and the brush is deleted afterwards so that repeated draws don't use up GDI
  // handles.
  HRESULT OnDraw(ks::DrawInfo& info) override {
    draws.push_back(info);
    const RECT area{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
    HBRUSH brush = CreateSolidBrush(kGaugeColour);
    FillRect(info.dc, &area, brush);
    DeleteObject(brush);
    return S_OK;
  }
};

