// The shortcut bar and its caption strip: a navigation pane of items, each
// showing a window of the caller's in the bar's client area while it is
// selected, and the strip above it that names the pane shown.
//
//   HWND bar = CreateWindowExW(0, ks::ui::kShortcutBarClass, nullptr, WS_CHILD | WS_VISIBLE,
//                              0, 24, 200, 400, parent, nullptr, nullptr, nullptr);
//   std::shared_ptr<ks::ui::ShortcutBar> model = ks::ui::ShortcutBarOf(bar);
//   model->SetEvents(&sink);                        // SelectedChanging/-Changed, expand button, mouse up
//   auto drawings = model->Add(1, u"Drawings", drawingTreeHost);
//   model->SetImage(1, 24, 24, argb);               // images by item id, large and small
//   model->Select(drawings);
//   HWND strip = CreateWindowExW(0, ks::ui::kShortcutCaptionClass, ...);
//   ks::ui::ShortcutCaptionOf(strip)->SetText(drawings->Caption());
//
// The bar lays out from the bottom: a strip of small icons for the items
// past the expanded count with the expand button at its right, above it
// one row per expanded item (large icon and caption), and above those the
// client area, where the selected item's window is shown at its size; the
// other items' windows are hidden. A left press on an enabled item selects
// it (SelectedChanging may refuse); every button release is reported. A
// press on the expand button raises ExpandButtonDown and, unless that
// cancels it, drops the collapsed items as a screen menu to select from.
// The caption strip shows its text in its font (12-point bold by default).
// Both draw with cairo and are readable without a display.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

inline constexpr WCHAR kShortcutBarClass[] = u"KsShortcutBar";
inline constexpr WCHAR kShortcutCaptionClass[] = u"KsShortcutCaption";

constexpr int kShortcutItemHeight = 32;    // an expanded item's row
constexpr int kShortcutStripHeight = 26;   // the strip of collapsed items
constexpr int kShortcutStripSlot = 24;     // one collapsed item in the strip
constexpr int kShortcutExpandWidth = 18;   // the expand button

class ShortcutBar;
struct ShortcutBarInternals;

class KS_PLATFORM_API ShortcutBarItem : public std::enable_shared_from_this<ShortcutBarItem> {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend class ShortcutBar;
  };
  ShortcutBarItem(Passkey, ShortcutBar& bar, int id, ks::wstring caption, HWND client);
  ShortcutBarItem(const ShortcutBarItem&) = delete;
  ShortcutBarItem& operator=(const ShortcutBarItem&) = delete;

  int Id() const { return id_; }
  const ks::wstring& Caption() const { return caption_; }
  void SetCaption(ks::wstring caption);
  const ks::wstring& TooltipText() const { return tooltip_; }
  void SetTooltipText(ks::wstring text) { tooltip_ = std::move(text); }
  // The window shown in the client area while the item is selected.
  HWND ClientWindow() const { return client_; }
  void SetClientWindow(HWND window);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Selected() const;
  // An icon of its own (drawn at both sizes) instead of the bar's images;
  // the picture is copied, the icon stays the caller's. False for a handle
  // that is no icon of the layer; null clears it.
  bool SetIcon(HICON icon);
  bool HasIcon() const { return !iconPixels_.empty(); }
  // Its place in the bar, from 1; 0 once removed.
  int Index() const;
  ShortcutBar* Bar() const { return bar_; }
  // Its row or strip slot in the bar's client coordinates; empty when not shown.
  RECT Bounds() const { return bounds_; }
  // Whether it shows as a row (else in the strip of collapsed items).
  bool Expanded() const { return expanded_; }

 private:
  friend class ShortcutBar;
  friend struct ShortcutBarInternals;
  ShortcutBar* bar_;
  int id_;
  ks::wstring caption_;
  ks::wstring tooltip_;
  HWND client_ = nullptr;
  HWND clientParent_ = nullptr;
  bool enabled_ = true;
  int iconWidth_ = 0, iconHeight_ = 0;
  std::vector<uint32_t> iconPixels_;
  RECT bounds_{0, 0, 0, 0};
  bool expanded_ = false;
};

class KS_PLATFORM_API ShortcutBarEvents {
 public:
  virtual ~ShortcutBarEvents();
  // The selection is about to move to `item`; setting cancel keeps it.
  virtual void OnSelectedChanging(ShortcutBarItem& item, bool& cancel);
  virtual void OnSelectedChanged(ShortcutBarItem& item);
  // The expand button was pressed; setting cancelMenu keeps its menu closed.
  virtual void OnExpandButtonDown(bool& cancelMenu);
  // A mouse button was released over the bar: button 1 left, 2 right,
  // 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; client coordinates.
  virtual void OnMouseUp(int button, int shift, int x, int y);
};

class KS_PLATFORM_API ShortcutBar : public std::enable_shared_from_this<ShortcutBar> {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend struct ShortcutBarInternals;
  };
  ShortcutBar(Passkey, HWND window);
  ~ShortcutBar();
  ShortcutBar(const ShortcutBar&) = delete;
  ShortcutBar& operator=(const ShortcutBar&) = delete;

  HWND Window() const { return window_; }
  void SetEvents(ShortcutBarEvents* events) { events_ = events; }

  std::shared_ptr<ShortcutBarItem> Add(int id, ks::wstring caption, HWND client);
  void Remove(const ShortcutBarItem& item);
  size_t Count() const { return items_.size(); }
  // Null outside 1..Count.
  std::shared_ptr<ShortcutBarItem> Item(size_t index) const;
  std::shared_ptr<ShortcutBarItem> Find(int id) const;
  const std::vector<std::shared_ptr<ShortcutBarItem>>& Items() const { return items_; }

  std::shared_ptr<ShortcutBarItem> Selected() const { return selected_.lock(); }
  // Selects an item of this bar (null: none), raising SelectedChanging
  // (which may refuse: false) and SelectedChanged when it changes.
  bool Select(const std::shared_ptr<ShortcutBarItem>& item);

  // How many items show as rows; the rest go to the strip (default all).
  int ExpandedCount() const { return expandedCount_; }
  void SetExpandedCount(int count);

  // Images by item id: a picture up to 20 pixels a side is the small one
  // (the strip), a larger one the large one (rows); each is drawn at its
  // slot's size. False for a size outside 1 to 256.
  bool SetImage(int itemId, int width, int height, const uint32_t* argb);
  bool HasImage(int itemId, bool large) const;
  void ClearImages();

  // The client area, where the selected item's window lies.
  RECT ClientArea() const { return client_; }
  RECT ExpandButton() const { return expand_; }
  // The item a client point lies on; null for none.
  std::shared_ptr<ShortcutBarItem> HitTest(POINT client) const;
  std::shared_ptr<ShortcutBarItem> HotItem() const { return hot_.lock(); }

 private:
  friend class ShortcutBarItem;
  friend struct ShortcutBarInternals;
  struct Images;
  HWND window_ = nullptr;
  ShortcutBarEvents* events_ = nullptr;
  std::vector<std::shared_ptr<ShortcutBarItem>> items_;
  std::weak_ptr<ShortcutBarItem> selected_;
  std::weak_ptr<ShortcutBarItem> hot_;
  std::unique_ptr<Images> images_;
  int expandedCount_ = 1 << 16;
  RECT client_{0, 0, 0, 0};
  RECT expand_{0, 0, 0, 0};
};

// The caption strip above a shortcut bar.
class KS_PLATFORM_API ShortcutCaption {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend struct ShortcutBarInternals;
  };
  ShortcutCaption(Passkey, HWND window);
  ShortcutCaption(const ShortcutCaption&) = delete;
  ShortcutCaption& operator=(const ShortcutCaption&) = delete;

  HWND Window() const { return window_; }
  const ks::wstring& Text() const { return text_; }
  void SetText(ks::wstring text);
  // The font it draws with: lfHeight negative for a character height in
  // pixels, as CreateFontIndirectW takes it.
  const LOGFONTW& Font() const { return font_; }
  void SetFont(const LOGFONTW& font);

 private:
  friend struct ShortcutBarInternals;
  HWND window_;
  ks::wstring text_;
  LOGFONTW font_{};
};

// The models of the two windows; null for any other window.
KS_PLATFORM_API std::shared_ptr<ShortcutBar> ShortcutBarOf(HWND window);
KS_PLATFORM_API std::shared_ptr<ShortcutCaption> ShortcutCaptionOf(HWND window);

}  // namespace ks::ui
