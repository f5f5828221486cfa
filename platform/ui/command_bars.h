// The command-bar model: every menu bar, tool bar and popup of the suite.
// A window of class "KsCommandBars" holds one CommandBars: its bars, each a
// row of controls (buttons, popups with their drop-down bars, button and
// split-button popups, combo boxes and custom controls that show a window
// of the caller's), the button images by command id, the icon size and the
// options. The window draws the bars docked at its top with cairo; a click
// on a button executes it, a popup drops its bar as a screen menu
// (TrackPopupMenu, which the modal answerer answers when headless), a combo
// box drops its list the same way. Everything is readable without a display
// and input is injected as the layer's messages (input.h).
//
//   HWND w = CreateWindowExW(0, ks::ui::kCommandBarsClass, nullptr, WS_CHILD | WS_VISIBLE,
//                            0, 0, 600, 35, parent, nullptr, nullptr, nullptr);
//   std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(w);
//   bars->SetEvents(&sink);                              // Execute, Update, Resize, popups
//   std::shared_ptr<ks::ui::CommandBar> tools = bars->AddBar(u"Standard", ks::ui::CommandBarPosition::kTop);
//   tools->Controls().Add(ks::ui::CommandBarControlType::kButton, 57601, u"&Open");
//   bars->LoadLayout(languageModule, 1000);              // or bars from a layout resource
//   bars->SetLargeIcons(false);                          // tool bars 27 pixels high
//   RECT free = bars->FreeClientRect();                  // what the docked bars leave
//
// Update events: after input on the window or a command, once the thread
// has nothing else to do (a 100 ms timer on the layer's clock, so at most
// every 100 ms), every shown control gets one; a drop-down's controls get
// theirs before it drops. Objects stay valid while held; a bar or control
// that was deleted, or whose window is gone, keeps its values and shows
// nowhere. Everything runs on the window's thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/command_bar_layout.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

inline constexpr WCHAR kCommandBarsClass[] = u"KsCommandBars";

// Row heights: the menu bar, and tool bars with large (24-pixel) or small
// (16-pixel) icons.
constexpr int kMenuBarHeight = 24;
constexpr int kLargeToolBarHeight = 35;
constexpr int kSmallToolBarHeight = 27;
constexpr int kLargeIconSize = 24;
constexpr int kSmallIconSize = 16;
// Combo boxes without a width of their own.
constexpr int kDefaultComboWidth = 100;
// How long the thread must be free of input before Update events follow.
constexpr UINT kCommandBarsUpdateDelay = 100;

// Where a bar stands: docked at the top, or a popup shown when asked.
enum class CommandBarPosition : int { kTop = 0, kPopup = 5 };

class CommandBars;
class CommandBar;
class CommandBarControl;
struct CommandBarsInternals;
struct CommandBarCaptionImage;

// What the owner of the bars hears; each does nothing by default.
class KS_PLATFORM_API CommandBarsEvents {
 public:
  virtual ~CommandBarsEvents();
  // A button was clicked, a menu item chosen, a combo box entry picked.
  virtual void OnExecute(CommandBarControl& control);
  // The control is to take its state (enabled, checked, caption) now.
  virtual void OnUpdate(CommandBarControl& control);
  // The height the docked bars take changed.
  virtual void OnResize();
  // A drop-down bar is about to drop (after its controls' Update events).
  virtual void OnInitPopup(CommandBar& popup);
  // A right button release on a control of a docked bar.
  virtual void OnControlRightClick(CommandBarControl& control);
  // A bar was shown or hidden.
  virtual void OnBarVisibleChanged(CommandBar& bar);
};

// A bar's controls, in order; indexes count from 1.
class KS_PLATFORM_API CommandBarControls {
 public:
  explicit CommandBarControls(CommandBar& bar) : bar_(bar) {}
  CommandBarControls(const CommandBarControls&) = delete;
  CommandBarControls& operator=(const CommandBarControls&) = delete;

  size_t Count() const { return controls_.size(); }
  // Null outside 1..Count.
  std::shared_ptr<CommandBarControl> Item(size_t index) const;
  // Inserts before the control at `before` (from 1; 0 or past the end
  // appends). A temporary control is one the caller will not keep across
  // runs; nothing here saves controls, so the mark is only kept.
  std::shared_ptr<CommandBarControl> Add(CommandBarControlType type, int id, ks::wstring caption, size_t before = 0,
                                         bool temporary = false);
  // The first control with `id` in order, looking into drop-downs
  // (depth first, before the next control) when recursive; with `type`
  // and `visible` only those of that type and visibility.
  std::shared_ptr<CommandBarControl> Find(int id, std::optional<CommandBarControlType> type = std::nullopt,
                                          std::optional<bool> visible = std::nullopt, bool recursive = false) const;
  void Remove(const CommandBarControl& control);
  void Clear();
  CommandBar& Bar() const { return bar_; }
  const std::vector<std::shared_ptr<CommandBarControl>>& All() const { return controls_; }

 private:
  CommandBar& bar_;
  std::vector<std::shared_ptr<CommandBarControl>> controls_;
};

class KS_PLATFORM_API CommandBar : public std::enable_shared_from_this<CommandBar> {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend class CommandBars;
    friend class CommandBarControl;
    friend struct CommandBarsInternals;
  };
  CommandBar(Passkey, CommandBarKind kind, ks::wstring title, int id);
  ~CommandBar();
  CommandBar(const CommandBar&) = delete;
  CommandBar& operator=(const CommandBar&) = delete;

  CommandBarKind Kind() const { return kind_; }
  CommandBarPosition Position() const {
    return kind_ == CommandBarKind::kPopup ? CommandBarPosition::kPopup : CommandBarPosition::kTop;
  }
  int Id() const { return id_; }
  const ks::wstring& Title() const { return title_; }
  void SetTitle(ks::wstring title) { title_ = std::move(title); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  CommandBarControls& Controls() { return controls_; }
  const CommandBarControls& Controls() const { return controls_; }
  // The popup control whose drop-down this is; null for the bars of the model.
  CommandBarControl* ParentControl() const { return parentControl_; }
  // The model it belongs to (through its popup for a drop-down); null once
  // deleted or when the window is gone.
  CommandBars* Owner() const;
  // Laid-out width of a docked bar, or the width its items need as a popup.
  int Width() const;
  // Flags kept for the caller (set, cleared): the style bits of a tool bar
  // and the sides it may dock on. This model docks every bar at the top.
  DWORD Flags() const { return flags_; }
  void ModifyFlags(DWORD add, DWORD remove) { flags_ = (flags_ | add) & ~remove; }
  DWORD DockingFlags() const { return docking_; }
  void SetDockingFlags(DWORD flags) { docking_ = flags; }
  // A gripper (the dotted handle at a tool bar's left end) is drawn when set.
  bool ShowGripper() const { return gripper_; }
  void SetShowGripper(bool show);
  // Floating bars are not made here; the choice is kept.
  bool Closeable() const { return closeable_; }
  void SetCloseable(bool closeable) { closeable_ = closeable; }
  // Shows the bar as a screen menu at (x, y) in screen coordinates (the
  // cursor position when none): Update events for its controls and
  // OnInitPopup first, then TrackPopupMenu. The chosen control's id, 0 for
  // none; with `returnCommand` false the chosen control is executed too.
  int ShowPopup(std::optional<POINT> at, bool returnCommand);
  // Takes a bar out of the model; a drop-down goes only with its popup
  // control, so nothing happens to one.
  void Delete();

 private:
  friend class CommandBars;
  friend class CommandBarControl;
  friend struct CommandBarsInternals;
  CommandBarKind kind_;
  ks::wstring title_;
  int id_;
  bool visible_ = true;
  bool gripper_ = false;
  bool closeable_ = false;
  DWORD flags_ = 0;
  DWORD docking_ = 0;
  CommandBars* owner_ = nullptr;
  CommandBarControl* parentControl_ = nullptr;
  CommandBarControls controls_{*this};
};

class KS_PLATFORM_API CommandBarControl : public std::enable_shared_from_this<CommandBarControl> {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend class CommandBarControls;
  };
  CommandBarControl(Passkey, CommandBar& bar, CommandBarControlType type, int id, ks::wstring caption,
                    bool temporary);
  ~CommandBarControl();
  CommandBarControl(const CommandBarControl&) = delete;
  CommandBarControl& operator=(const CommandBarControl&) = delete;

  CommandBarControlType Type() const { return type_; }
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  const ks::wstring& Caption() const { return caption_; }
  void SetCaption(ks::wstring caption);
  const ks::wstring& TooltipText() const { return tooltip_; }
  void SetTooltipText(ks::wstring text) { tooltip_ = std::move(text); }
  const ks::wstring& DescriptionText() const { return description_; }
  void SetDescriptionText(ks::wstring text) { description_ = std::move(text); }
  // The caller's text (a split button's current command, a tag).
  const ks::wstring& Parameter() const { return parameter_; }
  void SetParameter(ks::wstring text) { parameter_ = std::move(text); }
  bool BeginGroup() const { return beginGroup_; }
  void SetBeginGroup(bool begin);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // The default item of a drop-down, drawn in bold.
  bool DefaultItem() const { return default_; }
  void SetDefaultItem(bool isDefault);
  // The command id whose image it shows; 0 means its own id.
  int IconId() const { return iconId_; }
  void SetIconId(int id);
  int ImageId() const { return iconId_ ? iconId_ : id_; }
  // 0 default (an icon on tool bars when there is one, else the caption;
  // both in menus), 1 caption, 2 icon, 3 caption and icon.
  int Style() const { return style_; }
  void SetStyle(int style);
  bool Temporary() const { return temporary_; }
  // Its place among its bar's controls, from 1; 0 once removed.
  int Index() const;
  // The bar that holds it; null once removed.
  CommandBar* Bar() const { return bar_; }
  CommandBars* Owner() const { return bar_ ? bar_->Owner() : nullptr; }
  // The drop-down of a popup kind (made with the control); null otherwise.
  CommandBar* DropDown() const { return dropDown_.get(); }
  std::shared_ptr<CommandBar> DropDownShared() const { return dropDown_; }

  // Combo boxes: the list (1-based index; 0 none), the shown text, the width.
  const std::vector<ks::wstring>& Items() const { return items_; }
  // Inserts before `index` (from 1; 0 or past the end appends).
  void AddItem(ks::wstring text, size_t index = 0);
  void ClearItems();
  int ListIndex() const { return listIndex_; }
  // Sets the text to the entry's; outside 0..count: false and nothing changes.
  bool SetListIndex(int index);
  const ks::wstring& Text() const { return text_; }
  void SetText(ks::wstring text);
  int Width() const { return width_; }
  void SetWidth(int width);

  // Custom controls: the window shown in the control's place (it stays the
  // caller's; the model moves it there and shows or hides it).
  HWND HostedWindow() const { return hosted_; }
  void SetHostedWindow(HWND window);

  // Where it lies in the bars window's client area; empty when not shown.
  RECT Bounds() const { return bounds_; }
  // On a visible docked bar and laid out there.
  bool Shown() const;
  // What a click does: a drop-down kind drops (a split button's face
  // executes), a combo box drops its list, a button executes. Nothing for a
  // disabled or hidden control.
  void Click();
  // Raises the Execute event for this control (what choosing it does).
  void Execute();
  void SetFocus();
  bool Focused() const;
  void Delete();

 private:
  friend class CommandBar;
  friend class CommandBarControls;
  friend class CommandBars;
  friend struct CommandBarsInternals;
  void Changed(bool geometry);
  void Detach();
  // The window it was given with, restored when it is let go.
  HWND hostedParent_ = nullptr;
  CommandBar* bar_;
  CommandBarControlType type_;
  int id_;
  ks::wstring caption_;
  ks::wstring tooltip_;
  ks::wstring description_;
  ks::wstring parameter_;
  bool beginGroup_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  bool default_ = false;
  bool temporary_ = false;
  int iconId_ = 0;
  int style_ = 0;
  std::vector<ks::wstring> items_;
  int listIndex_ = 0;
  ks::wstring text_;
  int width_ = 0;
  HWND hosted_ = nullptr;
  std::shared_ptr<CommandBar> dropDown_;
  RECT bounds_{0, 0, 0, 0};
  // The caption drawn once in the bars' font, kept until it changes.
  mutable std::shared_ptr<CommandBarCaptionImage> captionImage_;
};

// The options every bar shares.
struct CommandBarsOptions {
  bool largeIcons = true;        // 24-pixel images and 35-pixel tool bars
  bool toolTips = true;          // a control's tooltip shows while the pointer rests on it
  bool tipDescriptions = false;  // a tooltip shows the control's description below its text
  bool menuAnimation = false;    // kept; menus open at once here
  bool showFullMenus = true;     // kept; every menu item always shows here
  bool textBelowIcons = false;   // kept; captions stand beside icons here
};

class KS_PLATFORM_API CommandBars : public std::enable_shared_from_this<CommandBars> {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend struct CommandBarsInternals;
  };
  CommandBars(Passkey, HWND window);
  ~CommandBars();
  CommandBars(const CommandBars&) = delete;
  CommandBars& operator=(const CommandBars&) = delete;

  // The window that shows the bars; null once it is destroyed.
  HWND Window() const { return window_; }
  void SetEvents(CommandBarsEvents* events) { events_ = events; }
  CommandBarsEvents* Events() const { return events_; }

  size_t Count() const { return bars_.size(); }
  // Null outside 1..Count.
  std::shared_ptr<CommandBar> Item(size_t index) const;
  std::shared_ptr<CommandBar> AddBar(ks::wstring title, CommandBarPosition position);
  void RemoveBar(const CommandBar& bar);
  // The first control with `id` in the bars, in order (see
  // CommandBarControls::Find).
  std::shared_ptr<CommandBarControl> FindControl(int id, std::optional<CommandBarControlType> type = std::nullopt,
                                                 std::optional<bool> visible = std::nullopt,
                                                 bool recursive = true) const;

  // Replaces the bars with the layout resource `id` of `module` (a
  // language module or a module with resources; command_bar_layout.h) and
  // adds its images. False (with why, nothing changed) when it is missing
  // or damaged.
  bool LoadLayout(HMODULE module, int id, std::string* why = nullptr);
  // The same from a layout at hand; false (with why, nothing changed) when
  // an image does not decode.
  bool ApplyLayout(const CommandBarLayout& layout, std::string* why = nullptr);

  // Button images by command id, small (16) and large (24); a picture of
  // another size is kept at the nearer one and scaled when drawn. The icon
  // stays the caller's. False for a handle that is no icon of the layer.
  bool SetIcon(int commandId, HICON icon);
  // Straight ARGB pixels (not premultiplied), rows from the top; false for
  // a size outside 1 to 256.
  bool SetImage(int commandId, int width, int height, const uint32_t* argb);
  // A PNG file's bytes; false when they do not decode.
  bool SetImagePng(int commandId, const std::string& png);
  bool HasImage(int commandId, bool large) const;

  const CommandBarsOptions& Options() const { return options_; }
  void SetLargeIcons(bool large);
  void SetToolTips(bool show) { options_.toolTips = show; }
  void SetTipDescriptions(bool show) { options_.tipDescriptions = show; }
  void SetMenuAnimation(bool animate) { options_.menuAnimation = animate; }
  void SetShowFullMenus(bool show) { options_.showFullMenus = show; }
  void SetTextBelowIcons(bool below) { options_.textBelowIcons = below; }
  // The visual theme, 0 to 4 (kept; one look is drawn); false outside.
  int Theme() const { return theme_; }
  bool SetTheme(int theme);
  // The user may not rearrange bars here; the caller's choice is kept.
  bool CustomizationEnabled() const { return customization_; }
  void EnableCustomization(bool enable) { customization_ = enable; }
  // 0 mnemonics hidden, 1 always underlined, 2 underlined while Alt is held
  // (kept; captions are drawn with their mnemonics underlined).
  int KeyboardCues() const { return keyboardCues_; }
  void SetKeyboardCues(int cues) { keyboardCues_ = cues; }

  // The window's client area below the docked bars.
  RECT FreeClientRect();
  // The height the docked bars take.
  int DockedHeight();
  // Lays the bars out again now (OnResize when the docked height changed).
  void RecalcLayout();
  // Update events for every shown control now.
  void UpdateShownControls();
  // The control a client point lies on; null for none.
  std::shared_ptr<CommandBarControl> HitTest(POINT client);
  // The control the pointer is over (drawn lit), the one pressed, the one
  // whose drop-down is open; null for none.
  std::shared_ptr<CommandBarControl> HotControl() const { return hot_.lock(); }
  std::shared_ptr<CommandBarControl> PressedControl() const { return pressed_.lock(); }
  std::shared_ptr<CommandBarControl> DroppedControl() const { return dropped_.lock(); }
  std::shared_ptr<CommandBarControl> FocusedControl() const { return focused_.lock(); }
  // Whether an Update pass waits for the thread to be free.
  bool UpdatePending() const { return updatePending_; }
  // The menu bar's keyboard (F10 or Alt in the window's top-level window,
  // through WM_SYSCOMMAND SC_KEYMENU): the first control of the first
  // shown menu bar lit, the keys to this window; Left and Right move along
  // the bar (round its ends), Return, Down or Up drop the lit control's
  // drop-down (a button executes), Escape, F10 or Alt leave, as does a
  // click or the focus going elsewhere. False when no menu bar shows.
  bool EnterMenuKeys();
  void LeaveMenuKeys();
  bool InMenuKeys() const { return menuKeys_; }
  // The image store, opaque to callers.
  struct Images;

 private:
  friend struct CommandBarsInternals;
  friend class CommandBar;
  friend class CommandBarControl;
  friend class CommandBarControls;

  HWND window_ = nullptr;
  CommandBarsEvents* events_ = nullptr;
  std::vector<std::shared_ptr<CommandBar>> bars_;
  std::unique_ptr<Images> images_;
  CommandBarsOptions options_;
  int theme_ = 0;
  bool customization_ = true;
  int keyboardCues_ = 1;
  int nextBarId_ = 1;
  int dockedHeight_ = 0;
  bool layoutValid_ = false;
  bool updatePending_ = false;
  HWND tooltip_ = nullptr;
  HWND dropDownWindow_ = nullptr;
  std::weak_ptr<CommandBarControl> hot_;
  std::weak_ptr<CommandBarControl> pressed_;
  std::weak_ptr<CommandBarControl> dropped_;
  std::weak_ptr<CommandBarControl> focused_;
  std::weak_ptr<CommandBarControl> tipped_;
  bool pressedOnArrow_ = false;
  bool menuKeys_ = false;
  HWND menuKeysFocus_ = nullptr;  // the focus before, given back on leaving
};

// The model of a "KsCommandBars" window; null for any other window.
KS_PLATFORM_API std::shared_ptr<CommandBars> CommandBarsOf(HWND window);

}  // namespace ks::ui
