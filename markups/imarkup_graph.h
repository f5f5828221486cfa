// IMarkupGraph: the 3D control's model of notes and measurements. The
// control creates one graph, hands it its private interface (Init), then
// creates markups by kind name, inserts, finds, draws, prints and removes
// them. While a markup is placed or edited the control captures its input
// into the graph (the graph answers IOX_UserEventSink, IOX_UserEventSink2
// and IOX_KSEventSink, viewer3d/iox_event_sinks.h) and the graph routes it
// to that markup. The same object answers IKS_Markups
// (import/sdk3d/sdk3d_interfaces.h), the collection face.
//
//   graph->Init(control, nullptr, &ok);
//   graph->CreateMarkup(ks::Bstr(u"distance"), &mk);
//   graph->InsertMarkup(mk, &res);        // incomplete: placing starts
//   graph->Draw(0x20 | 2, 0, 0, w, h);    // the markups behind the model, then
//   graph->Draw(1, 0, 0, w, h);           // the ones that stay in front
//
// Booleans are VARIANT_BOOL, except InsertMarkup's res (1 or 0).
#pragma once

#include "markups/iombra_mkstate.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

struct IMarkupGraph : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Interpolate(double t, IOmbra_MKState* firstMKState,
                                                IOmbra_MKState* secondMKState) = 0;
  virtual HRESULT STDMETHODCALLTYPE Apply(IOmbra_MKState* mkState) = 0;
  virtual HRESULT STDMETHODCALLTYPE xmlParseMkState(IUnknown* xmlNode, BSTR name, IUnknown** newMKState) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateNamedMarkup(BSTR type, BSTR name, IUnknown** curr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFromID(LONG id, IUnknown** curr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR name, IUnknown** curr) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateMarkup(BSTR type, IUnknown** curr) = 0;
  // type is the XML text of one markup element.
  virtual HRESULT STDMETHODCALLTYPE CreateMarkupXML(BSTR type, IUnknown** curr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrent(IUnknown** curr) = 0;
  virtual HRESULT STDMETHODCALLTYPE XmlParseMarkup(IUnknown* xmlNode, IUnknown** curr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                              double* zmax) = 0;
  virtual HRESULT STDMETHODCALLTYPE Update() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertMarkup(IUnknown* mk, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawInEditing(LONG x, LONG y, LONG w, LONG h) = 0;
  // flags: 1 the markups that stay in front, 2 those in editing, 0x20 the others.
  virtual HRESULT STDMETHODCALLTYPE Draw(LONG flags, LONG x, LONG y, LONG w, LONG h) = 0;
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* xv, IUnknown* sg2, VARIANT_BOOL* retValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPosition(LONG x, LONG y, VARIANT_BOOL* onLink, BSTR* urlAddr,
                                                  VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GoEditByMouse(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  // markupType: "[id]", "<user id>", a kind name or "all".
  virtual HRESULT STDMETHODCALLTYPE ClearMarkup(BSTR markupType, LONG* n) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** mk) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNext(IUnknown** mk) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnder2DPos(LONG x, LONG y, IUnknown** mk) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCompleteFlag(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsInEditing(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopEditing() = 0;
  virtual HRESULT STDMETHODCALLTYPE ScanGraphicData(LONG flags, LONG x, LONG y, LONG w, LONG h,
                                                    IUnknown* printEngine) = 0;
  virtual HRESULT STDMETHODCALLTYPE HideXText() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVolumePrecision(int volumePrecision) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() = 0;
  virtual HRESULT STDMETHODCALLTYPE PickPoint(LONG scrX, LONG scrY, double* x, double* y, double* z,
                                              VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUnitMultiplier(double um) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext() = 0;
  virtual HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() = 0;
  virtual HRESULT STDMETHODCALLTYPE StartPrinting(float scaleFactor) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndPrinting() = 0;

 protected:
  ~IMarkupGraph() = default;
};
KS_DECLARE_IID(IMarkupGraph, "{C9A7BACE-60FF-490B-84B9-08AC68752C8E}");

// The graph's event interface: a dispinterface with no events.
struct _IMarkupGraphEvents : IDispatch {
 protected:
  ~_IMarkupGraphEvents() = default;
};
KS_DECLARE_IID(_IMarkupGraphEvents, "{0B14AB8A-879C-4FFA-80E5-071E29A85267}");
