// How a viewer component prints: the print options ("Orvane.UI.PrintOptions",
// the 3D or 2D control's print-options dialog) and the print preview
// ("Orvane.UI.PrintPreview", a maximised modal window showing the view as
// one printed page). Both are handed the viewer control (the 3D control
// wins when an object is both) and shown over the component's window:
//
//   ks::ComPtr<IKsuiPrintOptions> options;     // CoCreateInstance(CLSID_KsuiPrintOptions, ...)
//   options->SetViewerControl(control);        // E_INVALIDARG for null
//   options->ShowDialog(reinterpret_cast<LONGLONG>(window));   // E_FAIL without a control
//   VARIANT_BOOL ok = VARIANT_FALSE;
//   options->ClickedOK(&ok);                   // print only when VARIANT_TRUE
//
//   ks::ComPtr<IKsuiPrintPreview> preview;     // CoCreateInstance(CLSID_KsuiPrintPreview, ...)
//   orbis->SetPrintCommentData(file, name);    // 3D: what the page's comments name
//   preview->SetViewerControl(control);        // E_INVALIDARG for null
//   preview->ShowDialog(reinterpret_cast<LONGLONG>(window));   // E_FAIL without a control
//
// ShowDialog returns S_OK once the preview closed, whatever the user did
// there (zoomed, printed onto the virtual printer, changed the print
// options or the printer set-up, which stay with the control and the
// process). The control draws the page itself through its print members
// (ScenePrintToDevice, PrintToDevice), so a component only hands it over.
// A window travels as a 64-bit integer. Neither object declares events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"

struct IKsuiPrintOptions : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* viewControl) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowDialog(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClickedOK(VARIANT_BOOL* clicked) = 0;

 protected:
  ~IKsuiPrintOptions() = default;
};
KS_DECLARE_IID(IKsuiPrintOptions, "{A2A19604-F769-4A10-BAE0-12179001A759}");
KS_DISPATCH_TABLE(IKsuiPrintOptions,
  ks::DispMethod<&IKsuiPrintOptions::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsuiPrintOptions::ShowDialog>(u"ShowDialog", 2),
  ks::DispMethod<&IKsuiPrintOptions::ClickedOK>(u"ClickedOK", 3))

struct _IKsuiPrintOptionsEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiPrintOptionsEvents, "{0DB139B1-30E1-435F-8F80-8CF331F0D4EF}");

struct IKsuiPrintPreview : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* viewControl) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowDialog(LONGLONG window) = 0;

 protected:
  ~IKsuiPrintPreview() = default;
};
KS_DECLARE_IID(IKsuiPrintPreview, "{6245141A-603B-4776-8ED5-B8D8C1B82AA5}");
KS_DISPATCH_TABLE(IKsuiPrintPreview,
  ks::DispMethod<&IKsuiPrintPreview::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsuiPrintPreview::ShowDialog>(u"ShowDialog", 2))

struct _IKsuiPrintPreviewEvents : IDispatch {};
KS_DECLARE_IID(_IKsuiPrintPreviewEvents, "{D6AA93F8-3B6D-43CF-8FFD-E747CDEB8334}");
