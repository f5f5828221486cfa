// The kit's shortcut bar and caption strip controls: ActiveX controls whose
// windows hold one "KsShortcutBar" or "KsShortcutCaption" window of the
// window layer (platform/ui/shortcut_bar.h) filling them; the bar's items,
// its image list and the kit's font object.
#pragma once

#include <memory>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "platform/ui/shortcut_bar.h"

namespace ks::ui::kit {

// The control is its own listener: it inherits ShortcutBarEvents privately, so the model can call
// it back while users of the class can't reach those callbacks. Calls from COM clients come in
// through the dual interface and news from the model through the private overrides.
class ShortcutBarControl final : public ComObject<ShortcutBarControl, Dual<IShortcutBar>, ActiveXControl>,
                                 private ShortcutBarEvents {
 public:
  ShortcutBarControl();
  ~ShortcutBarControl();

  HRESULT STDMETHODCALLTYPE AddItem(LONG id, BSTR caption, LONGLONG window, IShortcutBarItem** item) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(IShortcutBarItem* item) override;
  HRESULT STDMETHODCALLTYPE get_Selected(IShortcutBarItem** item) override;
  HRESULT STDMETHODCALLTYPE putref_Selected(IShortcutBarItem* item) override;
  HRESULT STDMETHODCALLTYPE get_ExpandedLinesCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE put_ExpandedLinesCount(LONG count) override;
  HRESULT STDMETHODCALLTYPE get_ItemCount(LONG* count) override;
  // Under COM's rules an interface pointer handed out through an out parameter carries a reference
  // that the caller must release.
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IShortcutBarItem** item) override;
  HRESULT STDMETHODCALLTYPE get_Icons(IShortcutBarImages** images) override;

  // Gives a reference to the control's own pointer; code that needs the model beyond the control's
  // life must copy the shared_ptr.
  const std::shared_ptr<ShortcutBar>& Model() const { return model_; }

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;

 private:
  // The cancel flag is passed by reference, so the answer has to be written before the callback
  // returns.
  void OnSelectedChanging(ShortcutBarItem& item, bool& cancel) override;
  void OnSelectedChanged(ShortcutBarItem& item) override;
  void OnExpandButtonDown(bool& cancelMenu) override;
  void OnMouseUp(int button, int shift, int x, int y) override;
  void LetGoOfModel();

  // Being a reference, it must be bound in the constructor's initializer list and can't be pointed
  // elsewhere later.
  ConnectionPoint& events_;
  HWND barWindow_ = nullptr;
  std::shared_ptr<ShortcutBar> model_;
};

class ShortcutCaptionControl final
    : public ComObject<ShortcutCaptionControl, Dual<IShortcutCaption>, ActiveXControl> {
 public:
  ShortcutCaptionControl();
  ~ShortcutCaptionControl();

  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) override;
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) override;
  // A property that takes an object needs both forms: automation clients reach put_Font by plain
  // assignment and putref_Font by reference assignment.
  HRESULT STDMETHODCALLTYPE putref_Font(IDispatch* font) override;

  const std::shared_ptr<ShortcutCaption>& Model() const { return model_; }

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;

 private:
  HWND captionWindow_ = nullptr;
  std::shared_ptr<ShortcutCaption> model_;
};

// The kit's font object over a LOGFONTW of its own.
class KitFont final : public ComObject<KitFont, Dual<IKitFont>> {
 public:
  // Copies the record, so later changes to the caller's LOGFONTW don't reach this object.
  explicit KitFont(const LOGFONTW& font) : font_(font) {}
  // The reference shows later changes made through the put methods and is valid only while the
  // object lives.
  const LOGFONTW& Font() const { return font_; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  // LOGFONTW stores a height in logical units and no size in points, so the size has to be derived
  // from it.
  HRESULT STDMETHODCALLTYPE get_Size(double* points) override;
  HRESULT STDMETHODCALLTYPE put_Size(double points) override;
  // LOGFONTW has no bold flag; boldness can only come from lfWeight, the field behind Weight too,
  // so changing one property can change the other.
  HRESULT STDMETHODCALLTYPE get_Bold(VARIANT_BOOL* bold) override;
  HRESULT STDMETHODCALLTYPE put_Bold(VARIANT_BOOL bold) override;
  HRESULT STDMETHODCALLTYPE get_Italic(VARIANT_BOOL* italic) override;
  HRESULT STDMETHODCALLTYPE put_Italic(VARIANT_BOOL italic) override;
  HRESULT STDMETHODCALLTYPE get_Underline(VARIANT_BOOL* underline) override;
  HRESULT STDMETHODCALLTYPE put_Underline(VARIANT_BOOL underline) override;
  HRESULT STDMETHODCALLTYPE get_Strikethrough(VARIANT_BOOL* strike) override;
  HRESULT STDMETHODCALLTYPE put_Strikethrough(VARIANT_BOOL strike) override;
  HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) override;
  HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) override;
  HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) override;
  // The property is a SHORT but lfCharSet is a single byte, so only 0 to 255 fit.
  HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) override;

 private:
  LOGFONTW font_;
};

// A font as the standard font properties of any font object give it;
// false when the object has no name or size.
bool ReadFontObject(IDispatch* object, LOGFONTW& font);

}  // namespace ks::ui::kit
