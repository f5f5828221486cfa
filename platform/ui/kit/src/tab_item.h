// One item of the kit's tab strip control: its values, kept here, and the
// control it belongs to while it is in the strip.
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/comobject.h"
#include "platform/com/variant.h"
#include "platform/ui/kit/itab_control.h"

namespace ks::ui::kit {

// Declared only, because tab_control.h includes this header and can't be included back.
class TabControl;

// The client's tag_ stays inside the item and is separate from the strip's tag, which is the
// pointer to this object.
class TabItem final : public ComObject<TabItem, Dual<IKsTabItem>> {
 public:
  static constexpr bool kApartmentThreaded = true;

  // Takes no reference, since the control already holds its items and a reference back would keep
  // both alive forever. The control must therefore call Detach before it goes.
  void Attach(TabControl* owner) { owner_ = owner; }
  void Detach() { owner_ = nullptr; }
  const wstring& Caption() const { return caption_; }
  LONG Image() const { return image_; }
  HWND Window() const { return window_; }
  bool IsClosable() const { return closable_; }
  // Stores the values without refreshing the strip; InsertItem calls it before the item has an
  // owner and then sends the values itself.
  void Set(wstring caption, HWND window, LONG image) {
    caption_ = std::move(caption);
    window_ = window;
    image_ = image;
  }

  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
  HRESULT STDMETHODCALLTYPE get_Tag(VARIANT* tag) override;
  HRESULT STDMETHODCALLTYPE put_Tag(VARIANT tag) override;
  HRESULT STDMETHODCALLTYPE get_Image(LONG* image) override;
  HRESULT STDMETHODCALLTYPE put_Image(LONG image) override;
  HRESULT STDMETHODCALLTYPE get_Selected(VARIANT_BOOL* selected) override;
  HRESULT STDMETHODCALLTYPE put_Selected(VARIANT_BOOL selected) override;
  HRESULT STDMETHODCALLTYPE get_Closable(VARIANT_BOOL* closable) override;
  HRESULT STDMETHODCALLTYPE put_Closable(VARIANT_BOOL closable) override;
  HRESULT STDMETHODCALLTYPE get_Handle(LONGLONG* window) override;
  HRESULT STDMETHODCALLTYPE put_Handle(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override;

 private:
  TabControl* owner_ = nullptr;  // not owned: the control holds its items
  wstring caption_;
  Variant tag_;
  // An index for which no icon is normally added, so the item shows none.
  LONG image_ = -1;
  bool closable_ = false;
  HWND window_ = nullptr;
};

}  // namespace ks::ui::kit
