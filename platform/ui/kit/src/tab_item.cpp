/*
 * Answers COM calls on a single tab from the values the item keeps, so they can be read and set
 * with no control attached. Setters of values the strip shows store first and then ask the owner
 * to refresh, because Refresh reads the item's fields. Selection and index aren't stored here:
 * they are worked out from the owner's strip each time.
 */
#include "platform/ui/kit/src/tab_item.h"

#include "platform/com/com_guard.h"
#include "platform/ui/kit/src/tab_control.h"

namespace ks::ui::kit {

HRESULT TabItem::get_Caption(BSTR* caption) {
  if (!caption) return E_POINTER;
  return Guarded([&] {
    *caption = NewBstr(caption_);
    return S_OK;
  });
}

HRESULT TabItem::put_Caption(BSTR caption) {
  caption_ = wstring(BstrView(caption));
  if (owner_) owner_->Refresh(this);
  return S_OK;
}

HRESULT TabItem::get_Tag(VARIANT* tag) {
  if (!tag) return E_POINTER;
  // VariantCopy clears its target first, so the caller's possibly uninitialized variant must be
  // made empty.
  VariantInit(tag);
  return VariantCopy(tag, &tag_);
}

HRESULT TabItem::put_Tag(VARIANT tag) {
  Variant copy;
  // Copying into a local first leaves the old tag in place when the copy fails.
  const HRESULT hr = VariantCopy(&copy, &tag);
  if (SUCCEEDED(hr)) tag_ = std::move(copy);
  return hr;
}

HRESULT TabItem::get_Image(LONG* image) {
  if (!image) return E_POINTER;
  *image = image_;
  return S_OK;
}

HRESULT TabItem::put_Image(LONG image) {
  image_ = image;
  if (owner_) owner_->Refresh(this);
  return S_OK;
}

HRESULT TabItem::get_Selected(VARIANT_BOOL* selected) {
  if (!selected) return E_POINTER;
  *selected = ToVariantBool(owner_ && owner_->IndexOf(this) >= 0 && owner_->IndexOf(this) == owner_->Selected());
  return S_OK;
}

// Setting false clears the selection only if this item has it: with item 0 selected, false on item
// 2 changes nothing.
HRESULT TabItem::put_Selected(VARIANT_BOOL selected) {
  const int index = owner_ ? owner_->IndexOf(this) : -1;
  if (index < 0) return E_UNEXPECTED;
  if (selected) owner_->Select(index);
  else if (owner_->Selected() == index) owner_->Select(-1);
  return S_OK;
}

HRESULT TabItem::get_Closable(VARIANT_BOOL* closable) {
  if (!closable) return E_POINTER;
  *closable = ToVariantBool(closable_);
  return S_OK;
}

HRESULT TabItem::put_Closable(VARIANT_BOOL closable) {
  closable_ = closable != VARIANT_FALSE;
  if (owner_) owner_->Refresh(this);
  return S_OK;
}

HRESULT TabItem::get_Handle(LONGLONG* window) {
  if (!window) return E_POINTER;
  *window = reinterpret_cast<LONGLONG>(window_);
  return S_OK;
}

HRESULT TabItem::put_Handle(LONGLONG window) {
  window_ = reinterpret_cast<HWND>(window);
  if (owner_) owner_->Refresh(this);
  return S_OK;
}

HRESULT TabItem::get_Index(LONG* index) {
  if (!index) return E_POINTER;
  *index = owner_ ? owner_->IndexOf(this) : -1;
  return S_OK;
}

}  // namespace ks::ui::kit
