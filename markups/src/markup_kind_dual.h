// KindDual: the members every kind's dual interface shares (stay-front and
// lock flags, user id, link, transparency, type name, XML text in and out,
// extra text, system id, deletion, visibility, second label line, label
// colour), written once over the common base. A kind derives its COM object
// from it in place of ks::Dual<I>:
//
//   class KS_MarkupNote
//       : public ks::ComObject<KS_MarkupNote, KindDual<KS_MarkupNote, IKS_MarkupNote>,
//                              KS_MarkupCommInterfaces> { ... };
//
// Style is the type of SetXTextFont's last argument in the kind's interface.
#pragma once

#include "markups/src/markup_comm_interfaces.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/dispatchtable.h"

namespace ombra {

HRESULT KindOutText(BSTR* out, ks::wstring_view text);
HRESULT KindOutDouble(double* out, double value);
HRESULT KindOutBool(VARIANT_BOOL* out, bool value);

template <class Derived, class I, class Style = LONG>
class KindDual : public ks::Dual<I> {
 public:
  HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) override { return Common().GetStayFront(value); }
  HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) override {
    Common().ChangeStayFront(value != VARIANT_FALSE);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) override { return Common().GetPositionLock(value); }
  HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) override {
    Common().lockPosition_ = value != VARIANT_FALSE;
    Common().MarkChanged();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_id(BSTR* value) override { return KindOutText(value, Common().userId_); }
  HRESULT STDMETHODCALLTYPE put_id(BSTR value) override {
    LONG id = 0;
    return Common().SetUserID(value, &id);
  }
  HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) override { return Common().GetHREF(value); }
  HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) override { return Common().SetHREF(value); }
  HRESULT STDMETHODCALLTYPE get_Transparency(double* value) override { return Common().GetTransparency(value); }
  HRESULT STDMETHODCALLTYPE put_Transparency(double value) override { return Common().SetTransparency(value); }
  HRESULT STDMETHODCALLTYPE GetType(BSTR* type) override { return KindOutText(type, Common().KindName()); }
  HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) override {
    return ks::Guarded([&] { return Common().ParseXmlText(xmlText); });
  }
  HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) override {
    if (!xmlText) return E_POINTER;
    *xmlText = nullptr;
    return ks::Guarded([&] {
      Common().WriteXmlText(xmlText);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE SetXText(BSTR text) override {
    return ks::Guarded([&] {
      Common().KS_MarkupCommon::SetXText(ks::BstrView(text));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) override {
    return KindOutText(text, Common().xtext_ ? Common().xtext_->Text() : ks::wstring());
  }
  // The balloon keeps the system's font: only the change is recorded.
  HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR, LONG, Style) override {
    if (Common().control_ && Common().xtext_) Common().MarkChanged();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) override { return Common().GetID(id); }
  HRESULT STDMETHODCALLTYPE Delete() override { return Common().KS_MarkupCommInterfaces::Delete(); }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override {
    return Common().KS_MarkupCommInterfaces::SetVisible(visible);
  }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override {
    return Common().KS_MarkupCommInterfaces::GetVisible(visible);
  }
  HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) override {
    return ks::Guarded([&] {
      Common().KS_MarkupCommon::SetXLine(ks::BstrView(text));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) override {
    return KindOutText(text, Common().showXLine_ ? Common().xline_ : ks::wstring());
  }
  // A kind whose colour change does more overrides this one.
  HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) override {
    return ks::Guarded([&] {
      Common().ChangeLabelColor(GL_Color(float(r), float(g), float(b)));
      return S_OK;
    });
  }

 private:
  KS_MarkupCommInterfaces& Common() { return static_cast<KS_MarkupCommInterfaces&>(static_cast<Derived&>(*this)); }
};

}  // namespace ombra
