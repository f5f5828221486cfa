// KS_MarkupNote (coclass KS_MarkupNote, kind "note", type 1): a text note in
// the scene: a label at a position in space and, unless the note is made
// without one, an anchor point on the model with a leader and an arrowhead.
// The text is typed while the note is placed, set as plain text, or given
// as rich text, whose plain text the label shows. Not a measurement (no
// units) and blind to reference frames.
//
// Placing: a pick for the anchor point (or none), the label follows the
// mouse until the button is released, then the text is typed and Enter ends
// it. "Edit Note" in the context menu types it again.
#pragma once

#include "markups/iks_markup_note.h"
#include "markups/src/markup_comm_interfaces.h"
#include "markups/src/markup_kind_dual.h"
#include "markups/src/kinds/ombra_rich_text.h"
#include "platform/com/comobject.h"

namespace ombra {

class KS_MarkupNote
    : public ks::ComObject<KS_MarkupNote, KindDual<KS_MarkupNote, IKS_MarkupNote>, KS_MarkupCommInterfaces> {
 public:
  static constexpr double kTaperSize = 0.7;
  static constexpr int kEditNoteCommand = 500;

  KS_MarkupNote();

  // KS_MarkupCommon
  void AddMenuItems() override;
  // Does nothing: the note's menu has no state to show.
  void PrepareMenu() override {}
  void Recompute() override;
  bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) override;
  bool Parse(IKsXmlNode* node) override;
  void GoMouseEditingTo(bool on) override;
  void GoEditingTo(bool on) override;
  short KindType() const override { return 1; }
  const char16_t* KindName() const override { return u"note"; }
  bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) override;
  bool IsComplete() override { return positionSet_ && HasAnchor() && textSet_; }
  void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) override;
  void ScanMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h, IUnknown* printEngine) override;
  void WriteXml(MarkupXmlWriter& out) override;
  // The note ignores reference frames.
  void RecomputeIfRelative() override {}
  IUnknown* GetUnknown() override { return Identity(); }
  bool AttachFrame(IKS_ReferenceFrame*) override { return false; }
  bool PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) override;
  void ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) override;
  bool EndAutocomplete() override { return true; }
  bool BeginAutocomplete() override;
  bool EvRButtonDown(LONG x, LONG y) override;
  bool EvLButtonUp(LONG x, LONG y) override;
  bool EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) override;
  bool EvKey(LONG key) override;
  bool EvPick(LONG id) override;

  // IKS_MarkupNote (the shared members are KindDual's)
  HRESULT STDMETHODCALLTYPE get_text(BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_PositionX(double* v) override { return KindOutDouble(v, position_.x); }
  HRESULT STDMETHODCALLTYPE get_PositionY(double* v) override { return KindOutDouble(v, position_.y); }
  HRESULT STDMETHODCALLTYPE get_PositionZ(double* v) override { return KindOutDouble(v, position_.z); }
  HRESULT STDMETHODCALLTYPE get_PointX(double* v) override { return KindOutDouble(v, point_.x); }
  HRESULT STDMETHODCALLTYPE get_PointY(double* v) override { return KindOutDouble(v, point_.y); }
  HRESULT STDMETHODCALLTYPE get_PointZ(double* v) override { return KindOutDouble(v, point_.z); }
  HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetPoint(double x, double y, double z) override;
  HRESULT STDMETHODCALLTYPE SetText(BSTR labelText) override;
  HRESULT STDMETHODCALLTYPE SetWithoutPoint(VARIANT_BOOL withoutPoint) override;
  HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) override { return KindOutBool(value, false); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch*, VARIANT_BOOL* ok) override {
    if (ok) *ok = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) override {
    if (!frame) return E_POINTER;
    *frame = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetTemporaryText(BSTR tmpText) override;
  HRESULT STDMETHODCALLTYPE SetRTFText(BSTR rtfText) override;
  HRESULT STDMETHODCALLTYPE SetPlane(double baseX, double baseY, double baseZ, double upX, double upY,
                                     double upZ) override;
  HRESULT STDMETHODCALLTYPE DisplayIn3D(VARIANT_BOOL flag) override;

  using KS_MarkupCommInterfaces::get_id;
  using KS_MarkupCommInterfaces::GetType;

  const ks::wstring& PlainText() const { return text_; }
  const Ombra_RichText& RichText() const { return rich_; }
  bool WithoutPoint() const { return withoutPoint_; }
  bool ShownIn3D() const { return displayIn3D_; }

 private:
  bool HasAnchor() const { return pointSet_ || withoutPoint_; }
  bool Shown(bool force) const { return (drawable_ || force) && opacity_ >= 0.01f && visible_; }
  void StartLabelFollow();

  GP_Point<double> point_, position_;
  bool displayIn3D_ = false;
  GP_Point<double> base_{1, 0, 0}, up_{0, 1, 0};
  ks::wstring text_;
  Ombra_RichText rich_;
  bool pointSet_ = false, positionSet_ = false, textSet_ = false, withoutPoint_ = false;
  GP_Point<double> loadedPosition_;
  ks::wstring temporaryText_ = u"Your Text Here !";
  ks::wstring shownText_;
};

}  // namespace ombra
