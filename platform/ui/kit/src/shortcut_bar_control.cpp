/*
 * Wraps the shortcut bar and the shortcut caption windows as COM controls. On WM_CREATE each
 * control creates its inner window as a child and takes the model from it; its members then work
 * on that model, and they return E_UNEXPECTED before creation and after WM_DESTROY. Model items go
 * out wrapped in KitShortcutItem and are recognised on the way back through a private interface.
 * Events travel the other way, from the model through the On... methods to the connection point.
 * The last part converts between font objects and LOGFONTW.
 */
#include "platform/ui/kit/src/shortcut_bar_control.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "platform/com/com_guard.h"
#include "platform/com/errorinfo.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/kit/src/command_bar_objects.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui::kit {
namespace shortcut_kit_detail {

constexpr const OLECHAR* kShortcutSource = u"KsShortcutBar";

// The model item behind a kit item object, for the bar's members that take one.
struct IKitShortcutItemModel : IUnknown {
  virtual ShortcutBarItem* ModelItem() = 0;

 protected:
  // Protected and not virtual, so nobody can delete an object through this interface; its lifetime
  // is left to Release.
  ~IKitShortcutItemModel() = default;
};

}  // namespace shortcut_kit_detail
}  // namespace ks::ui::kit

// The namespaces are closed around this line so that the declaration stands at global scope, ahead
// of the IidOf calls that need it.
KS_DECLARE_IID(ks::ui::kit::shortcut_kit_detail::IKitShortcutItemModel, "{B1E6F024-7A39-4C85-9D12-6E04A3C7F58B}");

namespace ks::ui::kit {
namespace shortcut_kit_detail {

// A thin face over one model item, with no state besides the shared pointer. HandOutItem makes a
// new one each time, so two faces of the same item are different COM objects, and callers should
// compare Id and not pointers. The members use item_ unchecked, which relies on HandOutItem not
// wrapping a null item.
class KitShortcutItem final : public ComObject<KitShortcutItem, Dual<IShortcutBarItem>, IKitShortcutItemModel> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit KitShortcutItem(std::shared_ptr<ShortcutBarItem> item) : item_(std::move(item)) {}
  ShortcutBarItem* ModelItem() override { return item_.get(); }

  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override { return OutText(item_->Caption(), caption); }
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override {
    // Building the string can throw, and an exception must not cross a COM method, so the work
    // runs inside Guarded.
    return Guarded([&] {
      item_->SetCaption(ks::wstring(BstrView(caption)));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Id(LONG* id) override { return Give(id, item_->Id()); }
  HRESULT STDMETHODCALLTYPE get_Selected(VARIANT_BOOL* selected) override {
    return OutBool(item_->Selected(), selected);
  }
  HRESULT STDMETHODCALLTYPE get_Tooltip(BSTR* text) override { return OutText(item_->TooltipText(), text); }
  HRESULT STDMETHODCALLTYPE put_Tooltip(BSTR text) override {
    return Guarded([&] {
      item_->SetTooltipText(ks::wstring(BstrView(text)));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) override { return OutBool(item_->Enabled(), enabled); }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) override {
    // Any nonzero value counts as true, not just VARIANT_TRUE (-1), so a caller that passes 1 also
    // enables the item.
    item_->SetEnabled(enabled != VARIANT_FALSE);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Icon(LONGLONG icon) override {
    if (!item_->SetIcon(reinterpret_cast<HICON>(static_cast<intptr_t>(icon))))
      return ReportError(E_INVALIDARG, kShortcutSource, u"The handle is no icon");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handle(LONGLONG* window) override {
    if (!window) return E_POINTER;
    *window = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(item_->ClientWindow()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handle(LONGLONG window) override {
    HWND shown = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
    // Zero is accepted and means no client window; any other value must be a window that exists at
    // the time of the call.
    if (shown && !IsWindow(shown)) return E_INVALIDARG;
    item_->SetClientWindow(shown);
    return S_OK;
  }

 private:
  std::shared_ptr<ShortcutBarItem> item_;
};

// Wraps a model item for a caller, who receives the reference and has to release it. A null item
// is no error: it gives a null pointer and S_OK, which is how get_Selected reports that nothing is
// selected.
HRESULT HandOutItem(std::shared_ptr<ShortcutBarItem> item, IShortcutBarItem** out) {
  if (!out) return E_POINTER;
  *out = item ? static_cast<IShortcutBarItem*>(MakeComObject<KitShortcutItem>(std::move(item)).Detach()) : nullptr;
  return S_OK;
}

// Finds the model item behind an object handed in by a caller. An object that is null or does not
// answer to the private interface gives null. The result is not owned: it stays valid because the
// caller's object still holds the item.
ShortcutBarItem* ModelItemOf(IUnknown* object) {
  ComPtr<IKitShortcutItemModel> model;
  if (!object || FAILED(object->QueryInterface(IidOf<IKitShortcutItemModel>(), model.PutVoid()))) return nullptr;
  return model->ModelItem();
}

// Straight ARGB pixels of a GDI bitmap (any alpha kept when `alpha`, else
// opaque) or of an icon; false for a handle that is neither.
bool PicturePixels(LONGLONG handle, bool alpha, int& width, int& height, std::vector<uint32_t>& pixels) {
  auto* opaque = reinterpret_cast<void*>(static_cast<intptr_t>(handle));
  // Icons are tried first and return here, so `alpha` has no effect on them; their pixels are
  // taken as stored.
  if (const CursorPicture* icon = CursorPictureOf(static_cast<HICON>(opaque))) {
    width = icon->width;
    height = icon->height;
    pixels = icon->pixels;
    return true;
  }
  BITMAP info{};
  auto bitmap = static_cast<HBITMAP>(opaque);
  if (!GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The pixels are read through the cairo surface of a memory DC into which the bitmap is
  // selected. A surface in another format than ARGB32 is not converted; the function then returns
  // false.
  cairo_surface_t* surface = ks::gdi::SurfaceOf(dc);
  bool read = false;
  if (surface && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(surface);
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      // Rows are located by the stride in bytes, which cairo may make larger than width * 4.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        const uint32_t a = alpha ? p >> 24 : 255;
        // Premultiplied to straight.
        auto channel = [&](int shift) {
          // Dividing by alpha undoes the premultiplication, with a / 2 added to round: a = 128 and
          // c = 64 give (16320 + 64) / 128 = 128. The cap at 255 covers a channel larger than its
          // alpha, and a = 0 gives 0 instead of a division by zero.
          const uint32_t c = (p >> shift) & 0xFF;
          return alpha ? (a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0) : c;
        };
        pixels[static_cast<size_t>(y) * width + x] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
      }
    }
    read = true;
  }
  // The bitmap belongs to the caller, so it is taken out of the DC before the DC is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  return read;
}

class KitShortcutImages final : public ComObject<KitShortcutImages, Dual<IShortcutBarImages>> {
 public:
  // Shares ownership of the bar model, so an images object that a caller still holds keeps working
  // on a live model after the control has let go of it.
  explicit KitShortcutImages(std::shared_ptr<ShortcutBar> bar) : bar_(std::move(bar)) {}
  HRESULT STDMETHODCALLTYPE AddBitmap(LONGLONG bitmap, VARIANT itemId, LONG state, VARIANT_BOOL alpha) override {
    int64_t id = 0;
    if (!IntegerOf(itemId, id)) return ReportError(E_INVALIDARG, kShortcutSource, u"The item id is no number");
    if (state != 0)
      return ReportError(E_INVALIDARG, kShortcutSource, u"Only the normal image (state 0) is kept: "
                                                        u"disabled items are drawn faded");
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!PicturePixels(bitmap, alpha != VARIANT_FALSE, width, height, pixels))
      return ReportError(E_INVALIDARG, kShortcutSource, u"The handle is no bitmap or icon");
    // The vector is a local that ends with this call. SetImage also checks the size, and a refusal
    // comes back to the caller as an error.
    if (!bar_->SetImage(static_cast<int>(id), width, height, pixels.data()))
      return ReportError(E_INVALIDARG, kShortcutSource, u"A picture is 1 to 256 pixels a side");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveAll() override {
    bar_->ClearImages();
    return S_OK;
  }

 private:
  std::shared_ptr<ShortcutBar> bar_;
};

// The variant points at the caller's variable and does not copy it, so that variable must outlive
// the event call. A sink answers by writing through the pointer.
VARIANT ByRefBool(VARIANT_BOOL* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BYREF | VT_BOOL;
  v.pboolVal = value;
  return v;
}

}  // namespace shortcut_kit_detail

namespace skd = shortcut_kit_detail;

// ---- the bar

ShortcutBarControl::ShortcutBarControl() : events_(AddConnectionPoint(IidOf<_DShortcutBarEvents>())) {}

ShortcutBarControl::~ShortcutBarControl() { LetGoOfModel(); }

const CLSID& ShortcutBarControl::ControlClassId() const { return CLSID_KsShortcutBar; }

const IID& ShortcutBarControl::ControlEventsIid() const { return IidOf<_DShortcutBarEvents>(); }

// Runs from WM_DESTROY and again from the destructor; the second run finds model_ empty and does
// nothing. The events are detached first because others may share the model, which would otherwise
// keep calling a control that is gone.
void ShortcutBarControl::LetGoOfModel() {
  if (model_) model_->SetEvents(nullptr);
  model_.reset();
  barWindow_ = nullptr;
}

bool ShortcutBarControl::ProcessWindowMessage(HWND window, UINT message, WPARAM, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(window, &client);
      barWindow_ = CreateWindowExW(0, kShortcutBarClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                   client.right, client.bottom, window, nullptr, nullptr, nullptr);
      model_ = ShortcutBarOf(barWindow_);
      // Without a model the control is of no use, and -1 as the answer to WM_CREATE makes the
      // creation of the window fail.
      if (!model_) {
        *result = -1;
        return true;
      }
      model_->SetEvents(this);
      *result = 0;
      return true;
    }
    case WM_SIZE:
      // The inner bar always fills the client area. The check covers a WM_SIZE that comes while
      // there is no inner window.
      if (barWindow_) MoveWindow(barWindow_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      *result = 0;
      return true;
    case WM_DESTROY:
      LetGoOfModel();
      // False, although work was done, so that the destruction goes on to whatever handling the
      // caller has for it.
      return false;
  }
  return false;
}

void ShortcutBarControl::OnSelectedChanging(ShortcutBarItem& item, bool& cancel) {
  // Holds the control through the event, as a sink may release the last outside reference while it
  // runs. The other event methods do the same.
  ComPtr<ShortcutBarControl> keep(this);
  ComPtr<IShortcutBarItem> face;
  skd::HandOutItem(item.shared_from_this(), face.Put());
  VARIANT_BOOL refuse = VARIANT_FALSE;
  events_.FireDispatch(kSbEventSelectedChanging,
                       {Variant(static_cast<IDispatch*>(face.Get())), Variant(skd::ByRefBool(&refuse))});
  // Read after the sinks have run: refuse starts as VARIANT_FALSE, so the change goes ahead unless
  // a sink wrote another value.
  cancel = refuse != VARIANT_FALSE;
}

void ShortcutBarControl::OnSelectedChanged(ShortcutBarItem& item) {
  ComPtr<ShortcutBarControl> keep(this);
  ComPtr<IShortcutBarItem> face;
  skd::HandOutItem(item.shared_from_this(), face.Put());
  events_.FireDispatch(kSbEventSelectedChanged, {Variant(static_cast<IDispatch*>(face.Get()))});
}

void ShortcutBarControl::OnExpandButtonDown(bool& cancelMenu) {
  ComPtr<ShortcutBarControl> keep(this);
  VARIANT_BOOL cancel = VARIANT_FALSE;
  events_.FireDispatch(kSbEventExpandButtonDown, {Variant(skd::ByRefBool(&cancel))});
  cancelMenu = cancel != VARIANT_FALSE;
}

void ShortcutBarControl::OnMouseUp(int button, int shift, int x, int y) {
  ComPtr<ShortcutBarControl> keep(this);
  events_.FireDispatch(kSbEventMouseUp, {Variant(static_cast<int16_t>(button)), Variant(static_cast<int16_t>(shift)),
                                         Variant(static_cast<int32_t>(x)), Variant(static_cast<int32_t>(y))});
}

HRESULT ShortcutBarControl::AddItem(LONG id, BSTR caption, LONGLONG window, IShortcutBarItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!model_) return E_UNEXPECTED;
  HWND shown = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
  if (shown && !IsWindow(shown)) return ReportError(E_INVALIDARG, skd::kShortcutSource, u"The handle is no window");
  return Guarded([&] { return skd::HandOutItem(model_->Add(id, ks::wstring(BstrView(caption)), shown), item); });
}

HRESULT ShortcutBarControl::RemoveItem(IShortcutBarItem* item) {
  if (!model_) return E_UNEXPECTED;
  ShortcutBarItem* found = skd::ModelItemOf(item);
  // An item of another bar, or one this bar no longer owns, is refused here and does not reach
  // Remove.
  if (!found || found->Bar() != model_.get()) return E_INVALIDARG;
  model_->Remove(*found);
  return S_OK;
}

HRESULT ShortcutBarControl::get_Selected(IShortcutBarItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!model_) return E_UNEXPECTED;
  return skd::HandOutItem(model_->Selected(), item);
}

HRESULT ShortcutBarControl::putref_Selected(IShortcutBarItem* item) {
  if (!model_) return E_UNEXPECTED;
  ShortcutBarItem* found = skd::ModelItemOf(item);
  // Null is allowed and passes null on to Select. An object that is given but is not an item of
  // this bar is an error, and is not mistaken for null.
  if (item && (!found || found->Bar() != model_.get())) return E_INVALIDARG;
  // S_FALSE tells the caller that Select returned false; it is a success code, so code that tests
  // only for failure does not see it.
  return model_->Select(found ? found->shared_from_this() : nullptr) ? S_OK : S_FALSE;
}

HRESULT ShortcutBarControl::get_ExpandedLinesCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!model_) return E_UNEXPECTED;
  *count = model_->ExpandedCount();
  return S_OK;
}

HRESULT ShortcutBarControl::put_ExpandedLinesCount(LONG count) {
  if (!model_) return E_UNEXPECTED;
  if (count < 0) return E_INVALIDARG;
  model_->SetExpandedCount(count);
  return S_OK;
}

HRESULT ShortcutBarControl::get_ItemCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!model_) return E_UNEXPECTED;
  *count = static_cast<LONG>(model_->Count());
  return S_OK;
}

HRESULT ShortcutBarControl::get_Item(LONG index, IShortcutBarItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!model_) return E_UNEXPECTED;
  // Positions count from 1. The test comes before the cast because a negative index would turn
  // into a huge size_t.
  std::shared_ptr<ShortcutBarItem> found = index > 0 ? model_->Item(static_cast<size_t>(index)) : nullptr;
  if (!found) return E_INVALIDARG;
  return skd::HandOutItem(std::move(found), item);
}

HRESULT ShortcutBarControl::get_Icons(IShortcutBarImages** images) {
  if (!images) return E_POINTER;
  *images = nullptr;
  if (!model_) return E_UNEXPECTED;
  *images = MakeComObject<skd::KitShortcutImages>(model_).Detach();
  return *images ? S_OK : E_OUTOFMEMORY;
}

// ---- the caption strip

ShortcutCaptionControl::ShortcutCaptionControl() = default;

ShortcutCaptionControl::~ShortcutCaptionControl() = default;

const CLSID& ShortcutCaptionControl::ControlClassId() const { return CLSID_KsShortcutCaption; }

// The strip raises no events; its source interface is the bar's.
const IID& ShortcutCaptionControl::ControlEventsIid() const { return IidOf<_DShortcutBarEvents>(); }

bool ShortcutCaptionControl::ProcessWindowMessage(HWND window, UINT message, WPARAM, LPARAM l, LRESULT* result) {
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(window, &client);
      captionWindow_ = CreateWindowExW(0, kShortcutCaptionClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                       client.bottom, window, nullptr, nullptr, nullptr);
      // The same scheme as in the bar, except that no event sink is attached.
      model_ = ShortcutCaptionOf(captionWindow_);
      *result = model_ ? 0 : -1;
      return true;
    }
    case WM_SIZE:
      if (captionWindow_) MoveWindow(captionWindow_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      *result = 0;
      return true;
    case WM_DESTROY:
      model_.reset();
      captionWindow_ = nullptr;
      return false;
  }
  return false;
}

HRESULT ShortcutCaptionControl::get_Caption(BSTR* caption) {
  if (!caption) return E_POINTER;
  if (!model_) return E_UNEXPECTED;
  return OutText(model_->Text(), caption);
}

HRESULT ShortcutCaptionControl::put_Caption(BSTR caption) {
  if (!model_) return E_UNEXPECTED;
  return Guarded([&] {
    model_->SetText(ks::wstring(BstrView(caption)));
    return S_OK;
  });
}

HRESULT ShortcutCaptionControl::get_Font(IDispatch** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  // The setters of KitFont change its own font_ and do not call SetFont, so a caller who edits the
  // returned font must assign it back to make the caption use it.
  if (!model_) return E_UNEXPECTED;
  *font = static_cast<IKitFont*>(MakeComObject<KitFont>(model_->Font()).Detach());
  return *font ? S_OK : E_OUTOFMEMORY;
}

HRESULT ShortcutCaptionControl::put_Font(IDispatch* font) {
  if (!model_) return E_UNEXPECTED;
  LOGFONTW read = model_->Font();
  // ReadFontObject writes to `read` only on success, so a refused object leaves the caption's font
  // untouched.
  if (!font || !ReadFontObject(font, read))
    return ReportError(E_INVALIDARG, skd::kShortcutSource, u"The font object has no name and size");
  model_->SetFont(read);
  return S_OK;
}

HRESULT ShortcutCaptionControl::putref_Font(IDispatch* font) { return put_Font(font); }

// ---- fonts

namespace {

// At 96 pixels to the inch a pixel is 0.75 points, so 9 points make 12 pixels.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// Reads one property late-bound and converts it to the wanted type. False covers both a missing
// property and a value that does not convert, so callers can treat the two alike.
bool ReadProperty(IDispatch* object, DISPID id, VARTYPE type, Variant& value) {
  DISPPARAMS none{};
  Variant read;
  if (FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &read, nullptr, nullptr))) return false;
  return SUCCEEDED(VariantChangeType(&value, &read, 0, type));
}

}  // namespace

// Accepts any dispatch object that answers to the kFont ids, not only a KitFont. Name and size are
// required; the rest is optional.
bool ReadFontObject(IDispatch* object, LOGFONTW& font) {
  Variant name, size;
  if (!ReadProperty(object, kFontName, VT_BSTR, name) || !ReadProperty(object, kFontSize, VT_R8, size)) return false;
  const ks::wstring_view face = BstrView(name.bstrVal);
  // A face name must leave room for the terminating zero, so its limit is LF_FACESIZE - 1. Written
  // as !(x > 0), the size test also rejects NaN.
  if (face.empty() || face.size() >= LF_FACESIZE || !(size.dblVal > 0) || size.dblVal > 1000) return false;
  // Starts from zero and not from the font passed in, so an attribute the object lacks gets its
  // default instead of the old value.
  LOGFONTW made{};
  std::copy(face.begin(), face.end(), made.lfFaceName);
  // Negative, because GDI reads a negative height as the character height without internal
  // leading: 9 points become -12.
  made.lfHeight = -static_cast<LONG>(std::lround(size.dblVal / kPointsPerPixel));
  Variant flag;
  made.lfWeight = ReadProperty(object, kFontBold, VT_BOOL, flag) && flag.boolVal ? 700 : 400;
  // Read after Bold so that a usable Weight wins: Bold true with Weight 600 gives 600, while a
  // Weight of 0 leaves the 700 in place.
  if (ReadProperty(object, kFontWeight, VT_I4, flag) && flag.lVal > 0 && flag.lVal <= 1000) made.lfWeight = flag.lVal;
  made.lfItalic = ReadProperty(object, kFontItalic, VT_BOOL, flag) && flag.boolVal ? 1 : 0;
  made.lfUnderline = ReadProperty(object, kFontUnderline, VT_BOOL, flag) && flag.boolVal ? 1 : 0;
  made.lfStrikeOut = ReadProperty(object, kFontStrikethrough, VT_BOOL, flag) && flag.boolVal ? 1 : 0;
  if (ReadProperty(object, kFontCharset, VT_I4, flag) && flag.lVal >= 0 && flag.lVal <= 255)
    made.lfCharSet = static_cast<BYTE>(flag.lVal);
  font = made;
  return true;
}

HRESULT KitFont::get_Name(BSTR* name) { return OutText(ks::wstring_view(font_.lfFaceName), name); }
HRESULT KitFont::put_Name(BSTR name) {
  const ks::wstring_view face = BstrView(name);
  if (face.empty() || face.size() >= LF_FACESIZE) return E_INVALIDARG;
  // The whole array is cleared first. Otherwise a shorter name would keep the tail of a longer
  // one, as std::copy writes no terminator.
  std::fill(std::begin(font_.lfFaceName), std::end(font_.lfFaceName), u'\0');
  std::copy(face.begin(), face.end(), font_.lfFaceName);
  return S_OK;
}
// The height is stored in whole pixels, so a size may not come back as it was set: 10 points are
// 13.33 pixels, stored as 13 and read as 9.75.
HRESULT KitFont::get_Size(double* points) { return Give(points, std::abs(font_.lfHeight) * kPointsPerPixel); }
HRESULT KitFont::put_Size(double points) {
  if (!(points > 0) || points > 1000) return E_INVALIDARG;
  font_.lfHeight = -static_cast<LONG>(std::lround(points / kPointsPerPixel));
  return S_OK;
}
// Bold is derived from the weight and not stored: 600 and above read as true, 500 as false.
HRESULT KitFont::get_Bold(VARIANT_BOOL* bold) { return OutBool(font_.lfWeight >= 600, bold); }
HRESULT KitFont::put_Bold(VARIANT_BOOL bold) {
  // Replaces a finer weight set earlier: after Weight 300, setting Bold to false leaves 400.
  font_.lfWeight = bold ? 700 : 400;
  return S_OK;
}
HRESULT KitFont::get_Italic(VARIANT_BOOL* italic) { return OutBool(font_.lfItalic, italic); }
HRESULT KitFont::put_Italic(VARIANT_BOOL italic) {
  font_.lfItalic = italic ? 1 : 0;
  return S_OK;
}
HRESULT KitFont::get_Underline(VARIANT_BOOL* underline) { return OutBool(font_.lfUnderline, underline); }
HRESULT KitFont::put_Underline(VARIANT_BOOL underline) {
  font_.lfUnderline = underline ? 1 : 0;
  return S_OK;
}
HRESULT KitFont::get_Strikethrough(VARIANT_BOOL* strike) { return OutBool(font_.lfStrikeOut, strike); }
HRESULT KitFont::put_Strikethrough(VARIANT_BOOL strike) {
  font_.lfStrikeOut = strike ? 1 : 0;
  return S_OK;
}
HRESULT KitFont::get_Weight(SHORT* weight) { return Give(weight, font_.lfWeight); }
HRESULT KitFont::put_Weight(SHORT weight) {
  if (weight <= 0 || weight > 1000) return E_INVALIDARG;
  font_.lfWeight = weight;
  return S_OK;
}
HRESULT KitFont::get_Charset(SHORT* charset) { return Give(charset, font_.lfCharSet); }
HRESULT KitFont::put_Charset(SHORT charset) {
  // The range is that of the BYTE it is stored in; without the test, 256 would wrap to 0.
  if (charset < 0 || charset > 255) return E_INVALIDARG;
  font_.lfCharSet = static_cast<BYTE>(charset);
  return S_OK;
}

}  // namespace ks::ui::kit
