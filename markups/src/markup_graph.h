// MarkupGraph (coclass MarkupGraph): the 3D control's model of notes and
// measurements. It owns the markups in a tree of Ombra_MarkupNode, creates
// them by kind name, files them when they are complete, routes the
// control's captured events to the markup being placed or edited, draws,
// prints and finds them, and reads markup elements. It holds the control
// without a reference (the control owns the graph).
//
// The markups reach it through their graph link (Link(), weak, so a markup
// that outlives its graph finds none) for the calls that are not on a COM
// interface: user ids, EditCurrentByMouse, the shown extra text.
#pragma once

#include <map>
#include <memory>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "markups/imarkup_graph.h"
#include "markups/iks_markup.h"
#include "markups/src/markup_node.h"
#include "markups/src/ombra_xtext.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iox_event_sinks.h"

namespace ombra {
class MarkupGraph;
}  // namespace ombra

// The graph object behind an IUnknown of this module.
struct IOmbraGraphSelf : IUnknown {
  virtual ombra::MarkupGraph* STDMETHODCALLTYPE Self() = 0;

 protected:
  ~IOmbraGraphSelf() = default;
};
KS_DECLARE_IID(IOmbraGraphSelf, "{44ECC452-BE3C-4D4C-B4D1-8CC1C2F5714E}");

namespace ombra {

class MarkupGraph : public ks::ComObject<MarkupGraph, IMarkupGraph, IOX_UserEventSink, IOX_UserEventSink2,
                                         IOX_KSEventSink, IKS_Markups, IOmbraGraphSelf,
                                         ks::ConnectionPointContainerImpl> {
 public:
  MarkupGraph();
  ~MarkupGraph() override;

  static MarkupGraph* FromUnknown(IUnknown* unknown);
  std::weak_ptr<MarkupGraph*> Link() const { return self_; }
  MarkupGraph* STDMETHODCALLTYPE Self() override { return this; }

  // Called by the markups.
  bool UserIdChanged(int id, const ks::wstring& oldName, const ks::wstring& newName);
  void ForgetUserIds(int id);
  bool EditCurrentByMouse();
  void RemoveDeleted();
  bool HoverTips() const { return hoverTips_; }
  void SetHoverTips(bool on) { hoverTips_ = on; }
  void SetShownXText(const std::shared_ptr<Ombra_XText>& xtext);
  void ForgetXText(const Ombra_XText* xtext);
  void HideShownXText();
  int VolumePrecision() const { return volumePrecision_; }
  IKS_OrbisPrivate* Control() const { return control_; }

  // IMarkupGraph
  HRESULT STDMETHODCALLTYPE Interpolate(double t, IOmbra_MKState* first, IOmbra_MKState* second) override;
  HRESULT STDMETHODCALLTYPE Apply(IOmbra_MKState* mkState) override;
  HRESULT STDMETHODCALLTYPE xmlParseMkState(IUnknown* xmlNode, BSTR name, IUnknown** newMKState) override;
  HRESULT STDMETHODCALLTYPE CreateNamedMarkup(BSTR type, BSTR name, IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE GetFromID(LONG id, IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR name, IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE CreateMarkup(BSTR type, IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE CreateMarkupXML(BSTR type, IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE GetCurrent(IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE XmlParseMarkup(IUnknown* xmlNode, IUnknown** curr) override;
  HRESULT STDMETHODCALLTYPE GetLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                      double* zmax) override;
  HRESULT STDMETHODCALLTYPE Update() override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE InsertMarkup(IUnknown* mk, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE DrawInEditing(LONG x, LONG y, LONG w, LONG h) override;
  HRESULT STDMETHODCALLTYPE Draw(LONG flags, LONG x, LONG y, LONG w, LONG h) override;
  HRESULT STDMETHODCALLTYPE Init(IUnknown* xv, IUnknown* sg2, VARIANT_BOOL* retValue) override;
  HRESULT STDMETHODCALLTYPE CheckPosition(LONG x, LONG y, VARIANT_BOOL* onLink, BSTR* urlAddr,
                                          VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GoEditByMouse(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE ClearMarkup(BSTR markupType, LONG* n) override;
  HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** mk) override;
  HRESULT STDMETHODCALLTYPE GetNext(IUnknown** mk) override;
  HRESULT STDMETHODCALLTYPE GetUnder2DPos(LONG x, LONG y, IUnknown** mk) override;
  HRESULT STDMETHODCALLTYPE GetCompleteFlag(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE IsInEditing(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE StopEditing() override;
  HRESULT STDMETHODCALLTYPE ScanGraphicData(LONG flags, LONG x, LONG y, LONG w, LONG h,
                                            IUnknown* printEngine) override;
  HRESULT STDMETHODCALLTYPE HideXText() override;
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(int volumePrecision) override;
  HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() override;
  HRESULT STDMETHODCALLTYPE PickPoint(LONG scrX, LONG scrY, double* x, double* y, double* z,
                                      VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetUnitMultiplier(double um) override;
  HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext() override;
  HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() override;
  HRESULT STDMETHODCALLTYPE StartPrinting(float scaleFactor) override;
  HRESULT STDMETHODCALLTYPE EndPrinting() override;

  // IOX_UserEventSink
  HRESULT STDMETHODCALLTYPE OnSize(LONG x, LONG y, LONG width, LONG height, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnLButtonDown(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnLButtonUp(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnLButtonDblClk(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnRButtonDown(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnRButtonUp(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMouseMoveRay(double xs, double ys, double zs, double xd, double yd, double zd,
                                           VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnKey(LONG key, VARIANT_BOOL* res) override;
  // IOX_UserEventSink2
  HRESULT STDMETHODCALLTYPE OnMouseNoMove(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMButtonDown(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMButtonUp(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMouseWheel(LONG x, LONG y, VARIANT_BOOL* res) override;
  // IOX_KSEventSink
  HRESULT STDMETHODCALLTYPE OnRPick(LONG id, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnPick(LONG id, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG vportId, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG cmdId, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG modId, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override;
  // IKS_Markups
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_MarkupObj** out) override;
  HRESULT STDMETHODCALLTYPE Add(IKS_MarkupObj* markup) override;
  HRESULT STDMETHODCALLTYPE Remove(LONG index) override;
  HRESULT STDMETHODCALLTYPE ClearMarkups() override;

 private:
  bool HasTree() const { return initialised_ && root_ != nullptr; }
  void RefreshUnitMultiplier();
  // The three placing steps, in this order after most events.
  bool FileIfComplete();
  void PlaceNextIncomplete();
  void EndPlacement();
  void Forget(IKS_Markup* markup);
  void AddUserId(const ks::wstring& name, int id);
  void ClearUserIds();
  // Calls method on the named sink of the markup (none: skipped).
  template <class Sink, class Call>
  static void Forward(IKS_Markup* markup, Call&& call);
  // A button press: to the markup being placed (then filed when complete),
  // else to the markup under (x, y), after which deleted markups go and the
  // next incomplete one is placed.
  template <class Call>
  void RoutePress(LONG x, LONG y, Call&& call);
  // To the markup under (x, y); with none there the shown extra text goes.
  template <class Call>
  void RouteToMarkupUnder(LONG x, LONG y, Call&& call);

  bool initialised_ = false;
  bool completeFlag_ = false;
  bool editing_ = false;
  int volumePrecision_ = 1;
  std::unique_ptr<Ombra_MarkupNode> root_;
  ks::ComPtr<IKS_Markup> current_;
  IKS_OrbisPrivate* control_ = nullptr;
  ks::ComPtr<IKS_Markup> lastComplete_;
  std::map<ks::wstring, int> userIds_;
  std::multimap<int, ks::wstring> userIdNames_;  // the same entries by markup id
  std::weak_ptr<Ombra_XText> shownXText_;
  bool hoverTips_ = true;
  std::shared_ptr<MarkupGraph*> self_;
};

}  // namespace ombra
