// KSCommandBarControl: the automation wrapper of one control of the frame's
// command bars, and its two kinds KSCommandBarButton and KSCommandBarPopup
// (IKSCommandBarButton, IKSCommandBarPopup; both also answer
// IKSCommandBarControl). Every property reads or writes the kit's control
// at once, by the dispatch ids of platform/ui/kit/icommand_bars.h.
//
//   ks::ComPtr<KSCommandBarButton> button = KSCommandBarButton::Wrap(collection, kitControl, kitButton);
//
// A wrapper made by a client (by its class id) wraps no kit control and
// answers the defaults: ID, IconId and Index -1, texts null, flags false;
// its writes do nothing and succeed. The collection that made a wrapper is
// not counted: it tells its wrappers when it goes (Forget), after which
// Parent is null. A popup keeps its sub-bar's wrapper, made on the first
// CommandBar, and lets it know when it goes.
#pragma once

#include "app/iks_command_bars.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace kestrane {

class KS3_App;
class KSCommandBar;
class KSCommandBarControls;

// What both kinds share: the kit control, the collection that made it and
// the members of IKSCommandBarControl.
class KSCommandBarControl {
 public:
  KSCommandBarControl(const KSCommandBarControl&) = delete;
  KSCommandBarControl& operator=(const KSCommandBarControl&) = delete;

  // The kit control's identifier; -1 without one.
  LONG KitId() const;
  IDispatch* Kit() const { return m_kit.Get(); }
  IDispatch* KitSpecific() const { return m_specific.Get(); }
  void Forget() { m_collection = nullptr; }
  IKSCommandBarControl* Face() { return Self(); }
  KS3_App* App() const;
  // The sub-bar of a popup (made on demand); null for a button or without a kit popup.
  virtual KSCommandBar* SubBar() { return nullptr; }

 protected:
  KSCommandBarControl() = default;
  virtual ~KSCommandBarControl() = default;
  void Attach(KSCommandBarControls* collection, IDispatch* kit, IDispatch* specific);
  virtual IKSCommandBarControl* Self() = 0;
  // KSControlType.
  virtual LONG Kind() const = 0;

  HRESULT Application(IDispatch** application);
  HRESULT GetFlag(DISPID id, VARIANT_BOOL* value);
  HRESULT PutFlag(DISPID id, VARIANT_BOOL value);
  HRESULT GetText(DISPID id, BSTR* text);
  HRESULT PutText(DISPID id, BSTR text);
  HRESULT GetLong(DISPID id, LONG* value);
  HRESULT Controls(IKSCommandBarControls** controls);
  HRESULT Parent(IKSCommandBar** bar);
  HRESULT Type(LONG* type);
  HRESULT Run(DISPID method);
  HRESULT GetStyle(DISPID id, LONG* style);
  HRESULT PutStyle(DISPID id, LONG style);
  HRESULT Picture(const VARIANT& picture);
  HRESULT Icon(LONG icon);

 private:
  KSCommandBarControls* m_collection = nullptr;
  ks::ComPtr<IDispatch> m_kit;
  ks::ComPtr<IDispatch> m_specific;
};

// The IKSCommandBarControl members of both kinds, on the common base.
template <class I>
class KSCommandBarControlFace : public ks::Dual<I>, public KSCommandBarControl {
 public:
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override { return Application(application); }
  HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL* v) override { return GetFlag(3, v); }
  HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL v) override { return PutFlag(3, v); }
  HRESULT STDMETHODCALLTYPE get_Controls(IKSCommandBarControls** controls) override { return Controls(controls); }
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* text) override { return GetText(4, text); }
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR text) override { return PutText(4, text); }
  HRESULT STDMETHODCALLTYPE get_Checked(VARIANT_BOOL* v) override { return GetFlag(14, v); }
  HRESULT STDMETHODCALLTYPE put_Checked(VARIANT_BOOL v) override { return PutFlag(14, v); }
  HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR* text) override { return GetText(5, text); }
  HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR text) override { return PutText(5, text); }
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* v) override { return GetFlag(13, v); }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL v) override { return PutFlag(13, v); }
  HRESULT STDMETHODCALLTYPE get_DefaultItem(VARIANT_BOOL* v) override { return GetFlag(17, v); }
  HRESULT STDMETHODCALLTYPE put_DefaultItem(VARIANT_BOOL v) override { return PutFlag(17, v); }
  HRESULT STDMETHODCALLTYPE get_ID(LONG* id) override { return GetLong(6, id); }
  HRESULT STDMETHODCALLTYPE get_IconId(LONG* id) override { return GetLong(15, id); }
  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override { return GetLong(7, index); }
  HRESULT STDMETHODCALLTYPE get_Parent(IKSCommandBar** bar) override { return Parent(bar); }
  HRESULT STDMETHODCALLTYPE get_Tag(BSTR* text) override { return GetText(8, text); }
  HRESULT STDMETHODCALLTYPE put_Tag(BSTR text) override { return PutText(8, text); }
  HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR* text) override { return GetText(10, text); }
  HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR text) override { return PutText(10, text); }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override { return Type(type); }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* v) override { return GetFlag(12, v); }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL v) override { return PutFlag(12, v); }
  HRESULT STDMETHODCALLTYPE get_Flags(LONG* flags) override {
    if (!flags) return E_INVALIDARG;
    *flags = 0;
    return S_OK;
  }
  // A control keeps no flags (get_Flags answers 0): a value set is dropped.
  HRESULT STDMETHODCALLTYPE put_Flags(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Execute() override { return Run(22); }
  HRESULT STDMETHODCALLTYPE SetFocus() override { return Run(21); }
  HRESULT STDMETHODCALLTYPE put_Picture(VARIANT picture) override { return Picture(picture); }
  HRESULT STDMETHODCALLTYPE put_Icon(LONG icon) override { return Icon(icon); }

 protected:
  IKSCommandBarControl* Self() override { return this; }
};

class KSCommandBarButton final
    : public ks::ComObject<KSCommandBarButton, KSCommandBarControlFace<IKSCommandBarButton>> {
 public:
  static constexpr bool kAggregatable = true;
  static constexpr bool kApartmentThreaded = true;
  static ks::ComPtr<KSCommandBarButton> Wrap(KSCommandBarControls* collection, IDispatch* kit, IDispatch* button);

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);
  HRESULT STDMETHODCALLTYPE get_Style(LONG* style) override { return GetStyle(50, style); }
  HRESULT STDMETHODCALLTYPE put_Style(LONG style) override { return PutStyle(50, style); }

 private:
  LONG Kind() const override { return ksControlTypeButton; }
};

class KSCommandBarPopup final : public ks::ComObject<KSCommandBarPopup, KSCommandBarControlFace<IKSCommandBarPopup>> {
 public:
  static constexpr bool kAggregatable = true;
  static constexpr bool kApartmentThreaded = true;
  ~KSCommandBarPopup() override;
  static ks::ComPtr<KSCommandBarPopup> Wrap(KSCommandBarControls* collection, IDispatch* kit, IDispatch* popup);

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);
  KSCommandBar* SubBar() override;
  HRESULT STDMETHODCALLTYPE get_CommandBar(IKSCommandBar** bar) override;
  HRESULT STDMETHODCALLTYPE get_Style(LONG* style) override { return GetStyle(51, style); }
  HRESULT STDMETHODCALLTYPE put_Style(LONG style) override { return PutStyle(51, style); }

 private:
  LONG Kind() const override { return ksControlTypePopup; }
  ks::ComPtr<KSCommandBar> m_subBar;
};

}  // namespace kestrane
