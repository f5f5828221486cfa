// PlvMarkupBase: the part every 2D markup kind shares. It carries
// IPlvMarkup (its 57 members in plv_markup_base.cpp, plv_markup_xml.cpp and
// plv_markup_render.cpp) and hands kind-specific work to the kind through
// the virtual operations below, declared in their slot order. A kind lists
// the base among its COM bases:
//
//   class PlvLineMarkup final
//       : public ks::ComObject<PlvLineMarkup, ks::Dual<IPlvLineMarkup>, PlvMarkupBase> {
//     bool HitTest(Gdiplus::PointF p) override;   // page millimetres
//     ...
//   };
//
// Geometry is page millimetres (y downwards). The base turns window pixels
// of the input members into page points once, with the control's camera;
// handle tolerances go back to window pixels through HandleAt. Ids come
// from a process-wide counter of their own (atomic), starting at 1.
#pragma once

#include <string>

#include "platform/com/comptr.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/pen.h"
#include "platform/ui/common_controls.h"
#include "platform/xml/dom.h"
#include "utility/vel_time.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"

namespace plover {

class CPlover;

class PlvMarkupBase : public IPlvMarkup {
 public:
  using Interface = IPlvMarkup;
  // The tooltip's text limit and width.
  static constexpr size_t kMaxTooltipText = 1023;
  static constexpr int kTooltipWidth = 240;

  PlvMarkupBase();

  // IPlvMarkup
  HRESULT STDMETHODCALLTYPE Init(VARIANT control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Render() override;
  HRESULT STDMETHODCALLTYPE RenderEdit() override;
  HRESULT STDMETHODCALLTYPE SetPage(IPlvDocPage* page) override;
  HRESULT STDMETHODCALLTYPE GetBoundingBox(IKS_BoundingBox2D** box) override;
  HRESULT STDMETHODCALLTYPE Picking(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE PickingHandle(LONG x, LONG y, int* handle) override;
  HRESULT STDMETHODCALLTYPE Select(VARIANT_BOOL flag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE IsSelected(VARIANT_BOOL* selected) override;
  HRESULT STDMETHODCALLTYPE StartAutoComplete() override;
  HRESULT STDMETHODCALLTYPE OnLMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnLMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnChar(LONG c, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnLDoubleClick(LONG x, LONG y, VARIANT_BOOL* goEdit) override;
  HRESULT STDMETHODCALLTYPE OnMMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnMMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnRMouseDown(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE OnRMouseUp(LONG x, LONG y, VARIANT_BOOL* complete) override;
  HRESULT STDMETHODCALLTYPE StartEditing() override;
  HRESULT STDMETHODCALLTYPE StopEditing() override;
  HRESULT STDMETHODCALLTYPE SendBack(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendFront(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendBackward(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendForward(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE GetUserID(BSTR* id) override;
  HRESULT STDMETHODCALLTYPE SetUserID(BSTR id) override;
  HRESULT STDMETHODCALLTYPE SetCreationDate(LONG year, LONG month, LONG day, LONG hour, LONG mins,
                                            LONG sec) override;
  HRESULT STDMETHODCALLTYPE GetCreationDate(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins,
                                            LONG* sec) override;
  HRESULT STDMETHODCALLTYPE SetLastChangeDate(LONG year, LONG month, LONG day, LONG hour, LONG mins,
                                              LONG sec) override;
  HRESULT STDMETHODCALLTYPE GetLastChangeDate(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins,
                                              LONG* sec) override;
  HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE GetChangerName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetChangerName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) override;
  HRESULT STDMETHODCALLTYPE LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetXText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE SetHREF(BSTR link) override;
  HRESULT STDMETHODCALLTYPE GetHREF(BSTR* link) override;
  HRESULT STDMETHODCALLTYPE ShowXText(VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE SetSelectFlag(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE MoveTo(float x, float y) override;
  HRESULT STDMETHODCALLTYPE MoveBy(float dx, float dy) override;
  HRESULT STDMETHODCALLTYPE GetMetafile(HENHMETAFILE* metafile) override;
  HRESULT STDMETHODCALLTYPE Pick(VARIANT_BOOL flag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetEditable(VARIANT_BOOL* editable) override;
  HRESULT STDMETHODCALLTYPE SetEditable(VARIANT_BOOL editable) override;
  HRESULT STDMETHODCALLTYPE ShadowingGet(VARIANT_BOOL* shadowing) override;
  HRESULT STDMETHODCALLTYPE ShadowingSet(VARIANT_BOOL shadowing) override;

  // ---- what the kinds fill in, in slot order. "bool" answers of the
  // input handlers mean "complete". Points are page millimetres.
  virtual bool ResetCreation() = 0;
  virtual bool OnPointerMove(Gdiplus::PointF p) = 0;
  virtual bool OnLeftDown(Gdiplus::PointF p) = 0;
  virtual bool OnLeftUp(Gdiplus::PointF p) = 0;
  virtual bool OnMiddleDown(Gdiplus::PointF) { return false; }
  virtual bool OnMiddleUp(Gdiplus::PointF) { return false; }
  virtual bool OnRightDown(Gdiplus::PointF) { return false; }
  virtual bool OnRightUp(Gdiplus::PointF) { return false; }
  virtual bool IsDefined() = 0;
  virtual bool BeginEdit() = 0;
  virtual bool EndEdit() = 0;
  virtual bool OnKey(LONG c) = 0;
  virtual bool OnDoubleClickAt(Gdiplus::PointF) { return false; }
  virtual void AfterInit() {}
  // -1 none, 1000 the body, other values the kind's handles.
  virtual int HandleAtWindowPoint(int x, int y) = 0;
  virtual int HandleAt(Gdiplus::PointF p);
  virtual bool HitTest(Gdiplus::PointF p) = 0;
  // On the surface given, or on the control's when null.
  virtual void Draw(Gdiplus::Graphics* surface) = 0;
  virtual void DrawEditDecorations() = 0;
  virtual void MoveToPoint(Gdiplus::PointF p) = 0;
  virtual void MoveByOffset(float dx, float dy) = 0;
  virtual void GrowBy(float, float) {}
  virtual bool GetShadowFlag() { return shadowing_; }
  // Stores the new value, answers the old one.
  virtual bool SwapShadowFlag(bool shadowing);
  // Attributes and children of the open ks:MARKUP element.
  virtual void WriteKindXml(VelXmlSerializer& out) = 0;
  // True when the markup is complete.
  virtual bool ReadKindXml(IKsXmlNode* element, IPlvContext* ctx) = 0;
  virtual ~PlvMarkupBase();
  virtual void UpdateBounds() = 0;
  virtual void DrawHandles() = 0;
  // Where the extra-text tooltip points, page millimetres.
  virtual Gdiplus::PointF TooltipAnchor() = 0;

  // ---- shared with the kinds and read by the page and the tests
  // Set by the kind's constructor ("LineMarkup", "TextMarkup", ...).
  void SetKindName(std::u16string name) { kindName_ = std::move(name); }
  // The text the tooltip shows: at most 1023 characters, then "(...)".
  static std::u16string TooltipText(const std::u16string& text);
  HWND TooltipWindow() const { return tooltip_; }
  bool Bound() const { return bound_; }
  bool Visible() const { return visible_; }
  bool Editable() const { return editable_; }
  bool SelectedFlag() const { return selected_; }
  bool PickedFlag() const { return picked_; }
  LONG Id() const { return id_; }
  const VelTime& Created() const { return created_; }
  const VelTime& Modified() const { return modified_; }
  // The control when bound and still alive.
  CPlover* LiveControl() const;
  PlvBoundBox2D* Bounds() const { return bounds_.Get(); }
  IPlvDocPage* Page() const { return page_; }
  // The point on the grid when the control snaps and snapping is not
  // suspended (halves round upwards); else unchanged.
  Gdiplus::PointF SnapPoint(Gdiplus::PointF p) const;
  void SuspendSnap(bool suspended) { snapSuspended_ = suspended; }
  // The window point as a page point (the camera's inverse).
  Gdiplus::PointF ToPage(LONG x, LONG y) const;
  void Touch();
  // The visible flag alone: no event, whatever the editable flag.
  void SetVisibleQuietly(bool visible) { visible_ = visible; }
  float angle_ = 0;
  Gdiplus::PointF pointer_{0, 0};
  Gdiplus::Pen shadowPen_{Gdiplus::Color(0x20202020u), 1.0f};
  Gdiplus::SolidBrush shadowBrush_{Gdiplus::Color(0x20202020u)};
  float shadowOffset_ = 1.0f;

 private:
  // Bound and the control holding a document.
  bool HasDocument() const;
  // Runs an input handler on the page point of (x, y); false unbound.
  template <class F>
  HRESULT Forward(LONG x, LONG y, VARIANT_BOOL* out, F&& handler);
  HRESULT SendToPage(HRESULT (STDMETHODCALLTYPE IPlvDocPage::*move)(IPlvMarkup*, VARIANT_BOOL*),
                     VARIANT_BOOL* res);
  HRESULT SetTime(VelTime& time, LONG year, LONG month, LONG day, LONG hour, LONG mins, LONG sec, bool stamp);
  static HRESULT GetTime(const VelTime& time, LONG* year, LONG* month, LONG* day, LONG* hour, LONG* mins,
                         LONG* sec);
  void CreateTooltip();
  void DestroyTooltip();
  TTTOOLINFOW ToolInfo(LPWSTR text) const;
  void ReadCommonChildren(IKsXmlNode* element);

  LONG id_;
  std::u16string kindName_;
  std::u16string userId_;
  bool bound_ = false;
  bool visible_ = true;
  bool editable_ = true;
  CPlover* control_ = nullptr;
  IPlvDocPage* page_ = nullptr;
  ks::ComPtr<PlvBoundBox2D> bounds_;
  std::u16string extraText_;
  HWND tooltip_ = nullptr;
  std::u16string tooltipText_;
  std::u16string link_;
  bool snapSuspended_ = false;
  bool shadowing_ = true;
  bool selected_ = false;
  bool picked_ = false;
  VelTime created_;
  VelTime modified_;
  std::u16string creator_;
  std::u16string changer_;
};

// The next markup id (1, 2, 3, ... in creation order, whatever the kind).
LONG PlvNextMarkupId();

}  // namespace plover
