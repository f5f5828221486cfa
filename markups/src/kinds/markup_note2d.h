// KS_MarkupNote2D (coclass KS_MarkupNote2D, kind "note2d", type 4): a text
// note fixed to the view window: its place is a fraction of the viewport's
// width and height, so it stays where it is while the model moves. No
// anchor, leader, units or frame; always in front; not printed.
//
// Placing: the label follows the mouse in the viewport (OnMouseMove) until
// the button is released, then the text is typed and Enter ends it.
#pragma once

#include "markups/iks_markup_note2d.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "platform/com/comobject.h"

namespace ombra {

class KS_MarkupNote2D
    : public ks::ComObject<KS_MarkupNote2D, KindDual<KS_MarkupNote2D, IKS_MarkupNote2D>, KS_MarkupCommInterfaces> {
 public:
  static constexpr int kEditNoteCommand = 500;

  KS_MarkupNote2D();

  // KS_MarkupCommon
  void AddMenuItems() override;
  // Does nothing: the note's menu has no state to show.
  void PrepareMenu() override {}
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 4; }
  const char16_t* KindName() const override { return u"note2d"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override { return placed_ && textSet_; }
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  // Does nothing: the screen note is not printed.
  void ScanMarkup(IKSGraphics*, bool, LONG, LONG, LONG, LONG, IUnknown*) override {}
  void WriteXml(MarkupXmlWriter& out) override;
  void RecomputeIfRelative() override {}
  bool StaysFront() const override { return true; }
  void ChangeStayFront(bool) override { stayFront_ = true; }
  IUnknown* GetUnknown() override { return Identity(); }
  bool AttachFrame(IKS_ReferenceFrame*) override { return false; }
  bool PickMarkupPoint(IKSGraphics*, LONG, LONG, double&, double&, double&) override { return false; }
  // Does nothing: the note does not extend the scene's box.
  void ExtendLimits(GP_Point<double>&, GP_Point<double>&) override {}
  bool EndAutocomplete() override { return true; }
  bool BeginAutocomplete() override;
  bool EvSize(LONG x, LONG y, LONG w, LONG h) override;
  bool EvRButtonDown(LONG x, LONG y) override;
  bool EvLButtonUp(LONG x, LONG y) override;
  bool EvMouseMove(LONG x, LONG y) override;
  bool EvMouseMoveRay(const GP_Point<double>&, const GP_UnitVector<double>&) override { return false; }
  bool EvKey(LONG key) override;

  // IKS_MarkupNote2D (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) override { return KindOutBool(value, true); }
  HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL) override {
    stayFront_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override { return KindOutText(value, text_); }
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y) override;
  HRESULT STDMETHODCALLTYPE SetText(BSTR labelText) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, false); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch*, VARIANT_BOOL* flag) override {
    if (flag) *flag = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override {
    if (!frame) return E_POINTER;
    *frame = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetTemporaryText(BSTR tmpText) override;

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  const GP_Point<double>& Position() const { return position_; }

 private:
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }

  GP_Point<double> position_;
  ks::wstring text_;
  bool placed_ = false, textSet_ = false;
  GP_Point<double> loadedPosition_;
  int viewportWidth_ = 0, viewportHeight_ = 0, viewportX_ = 0, viewportY_ = 0;
  ks::wstring temporaryText_ = u"Your Text Here !";
};

}  // namespace ombra
