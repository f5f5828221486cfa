// The command-bar model: bars, their controls and drop-downs, images,
// options, layouts, and the events the owner hears.
#include <algorithm>

#include "platform/base/resources.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/menus/command_bars_internals.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {

// Holds the tree behind a window's command bars and reports what happens to it. CommandBars owns
// bars, a bar owns its controls, and a popup control owns a nested bar; links upward are raw
// pointers that removal and destruction must clear, since callers may hold shared pointers longer.
// Changes that affect geometry go through Relayout, which lays out at once and reports a changed
// docked height, while others just repaint. Execute and update events go through RaiseExecute and
// RaiseUpdate, which keep the objects alive during handlers that may delete them.
CommandBarsEvents::~CommandBarsEvents() = default;
void CommandBarsEvents::OnExecute(CommandBarControl&) {}
void CommandBarsEvents::OnUpdate(CommandBarControl&) {}
void CommandBarsEvents::OnResize() {}
void CommandBarsEvents::OnInitPopup(CommandBar&) {}
void CommandBarsEvents::OnControlRightClick(CommandBarControl&) {}
void CommandBarsEvents::OnBarVisibleChanged(CommandBar&) {}

// Strips mnemonic marks: a single ampersand vanishes and a doubled one stands for itself. "&Open"
// gives "Open", "A && B" gives "A & B", and a lone ampersand at the end is dropped.
ks::wstring CommandBarPlainCaption(const ks::wstring& caption) {
  ks::wstring plain;
  plain.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == u'&') continue;
    plain += caption[i];
  }
  return plain;
}

// ---- controls

CommandBarControl::CommandBarControl(Passkey, CommandBar& bar, CommandBarControlType type, int id,
                                     ks::wstring caption, bool temporary)
    : bar_(&bar), type_(type), id_(id), caption_(std::move(caption)), temporary_(temporary) {
  if (HasDropDown(type)) {
    // The nested bar gets no owner of its own; it finds one through parentControl_, so it follows
    // the control wherever that is attached. Its title is the caption at creation, and SetCaption
    // does not update it.
    dropDown_ = CommandBarsInternals::NewBar(nullptr, CommandBarKind::kPopup, caption_, 0);
    dropDown_->parentControl_ = this;
  }
}

CommandBarControl::~CommandBarControl() {
  // The nested bar may be held elsewhere and outlive this control, so its raw back pointer is
  // cleared.
  if (dropDown_) dropDown_->parentControl_ = nullptr;
}

// Every setter that affects display ends here. Controls under a free-standing popup bar take no
// part in the docked layout and are read anew when the popup opens, so they trigger nothing. A
// control without an owner also does nothing.
void CommandBarControl::Changed(bool geometry) {
  if (bar_ && CommandBarsInternals::InPopupBar(*bar_)) return;
  if (CommandBars* owner = Owner()) {
    if (geometry) CommandBarsInternals::Relayout(*owner);
    else CommandBarsInternals::Repaint(*owner);
  }
}

void CommandBarControl::SetCaption(ks::wstring caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  // Dropped before the layout runs, so nothing kept for the old caption is used with the new one.
  captionImage_.reset();
  Changed(true);
}

void CommandBarControl::SetBeginGroup(bool begin) {
  if (begin == beginGroup_) return;
  beginGroup_ = begin;
  Changed(true);
}

void CommandBarControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(true);
}

// The early return matters for update handlers, which may set the same state on each round: an
// unchanged value costs no repaint. The neighbouring setters follow the same pattern.
void CommandBarControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed(false);
}

void CommandBarControl::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed(false);
}

void CommandBarControl::SetDefaultItem(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  Changed(true);
}

void CommandBarControl::SetIconId(int id) {
  if (id == iconId_) return;
  iconId_ = id;
  Changed(true);
}

void CommandBarControl::SetStyle(int style) {
  if (style == style_) return;
  style_ = style;
  Changed(true);
}

// One-based position in the bar, matching CommandBarControls::Item; 0 means the control belongs to
// no bar.
int CommandBarControl::Index() const {
  if (!bar_) return 0;
  const auto& all = bar_->Controls().All();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == this) return static_cast<int>(i + 1);
  return 0;
}

// index is the one-based item to insert before; 0 or a value past the end appends.
void CommandBarControl::AddItem(ks::wstring text, size_t index) {
  const size_t at = index == 0 || index > items_.size() ? items_.size() : index - 1;
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(at), std::move(text));
  // Keeps the same item selected. With b selected in a, b, c (listIndex_ 2), inserting before item
  // 1 makes it 3, while inserting before item 3 leaves it at 2.
  if (listIndex_ > 0 && at < static_cast<size_t>(listIndex_)) ++listIndex_;
}

// Drops the selection with the items but leaves text_ as it was.
void CommandBarControl::ClearItems() {
  items_.clear();
  listIndex_ = 0;
}

// Takes a one-based index, where 0 selects nothing and empties the text. An index out of range
// changes nothing and returns false. No event is raised; DropDown does that itself after a user's
// choice.
bool CommandBarControl::SetListIndex(int index) {
  if (index < 0 || index > static_cast<int>(items_.size())) return false;
  listIndex_ = index;
  text_ = index ? items_[static_cast<size_t>(index - 1)] : ks::wstring();
  Changed(false);
  return true;
}

// Selects the first item equal to the text, or none if there is no match, so free text is allowed
// and goes with listIndex_ 0.
void CommandBarControl::SetText(ks::wstring text) {
  text_ = std::move(text);
  listIndex_ = 0;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text_) {
      listIndex_ = static_cast<int>(i + 1);
      break;
    }
  Changed(false);
}

void CommandBarControl::SetWidth(int width) {
  width_ = std::max(0, width);
  Changed(true);
}

void CommandBarControl::SetHostedWindow(HWND window) {
  if (window == hosted_) return;
  if (hosted_ && IsWindow(hosted_)) {
    // The window is borrowed, not owned: it is hidden and returned to the parent it came with,
    // never destroyed here.
    ShowWindow(hosted_, SW_HIDE);
    SetParent(hosted_, hostedParent_);
  }
  hosted_ = window;
  // Read before Changed, while the window still has its own parent; Detach and CloseDropDownWindow
  // hand it back to this one.
  hostedParent_ = window ? GetParent(window) : nullptr;
  Changed(true);
}

// Relies on bounds_ being emptied whenever a control or its bar is taken out, so stale rectangles
// never count as shown.
bool CommandBarControl::Shown() const {
  return bar_ && bar_->Owner() && bounds_.right > bounds_.left && bounds_.bottom > bounds_.top;
}

// Acts like a user's click, so a disabled or hidden control ignores it. For popups and combo boxes
// it may run a modal menu before returning.
void CommandBarControl::Click() {
  CommandBars* owner = Owner();
  if (!owner || !enabled_ || !visible_) return;
  if (HasDropDown(type_) || type_ == CommandBarControlType::kComboBox)
    CommandBarsInternals::DropDown(*owner, *this);
  else
    CommandBarsInternals::RaiseExecute(*owner, *this);
}

// Unlike Click, raises the event even when the control is disabled or hidden, and does not open a
// drop-down.
void CommandBarControl::Execute() {
  if (CommandBars* owner = Owner()) CommandBarsInternals::RaiseExecute(*owner, *this);
}

void CommandBarControl::SetFocus() {
  CommandBars* owner = Owner();
  if (!owner) return;
  // Held weakly, so a focused control that is deleted simply stops being focused.
  owner->focused_ = weak_from_this();
  // Keyboard focus goes to the bars' window, as the control itself has none; the leading colons
  // pick the Win32 function over this method.
  if (owner->window_) ::SetFocus(owner->window_);
  CommandBarsInternals::Repaint(*owner);
}

bool CommandBarControl::Focused() const {
  CommandBars* owner = Owner();
  return owner && owner->focused_.lock().get() == this;
}

// Leaves a control that others may still hold without a bar and without bounds. It does not lay
// out again; Remove and Clear do so afterwards.
void CommandBarControl::Detach() {
  if (hosted_ && IsWindow(hosted_)) {
    ShowWindow(hosted_, SW_HIDE);
    SetParent(hosted_, hostedParent_);
  }
  bar_ = nullptr;
  bounds_ = {0, 0, 0, 0};
}

void CommandBarControl::Delete() {
  // The collection may hold the last reference, so this object can be gone when Remove returns and
  // no member may be used after it.
  if (bar_) bar_->Controls().Remove(*this);
}

// ---- collections

std::shared_ptr<CommandBarControl> CommandBarControls::Item(size_t index) const {
  // Positions are one-based; 0 and anything past the end give null.
  return index >= 1 && index <= controls_.size() ? controls_[index - 1] : nullptr;
}

std::shared_ptr<CommandBarControl> CommandBarControls::Add(CommandBarControlType type, int id, ks::wstring caption,
                                                            size_t before, bool temporary) {
  auto control = std::make_shared<CommandBarControl>(CommandBarControl::Passkey{}, bar_, type, id,
                                                     std::move(caption), temporary);
  // before is one-based: with three controls, 2 inserts at offset 1, while 0 or 4 appends at
  // offset 3.
  const size_t at = before == 0 || before > controls_.size() ? controls_.size() : before - 1;
  controls_.insert(controls_.begin() + static_cast<ptrdiff_t>(at), control);
  // A bar without an owner skips the layout, which lets ApplyLayout fill whole bars without laying
  // out for each control.
  if (CommandBars* owner = bar_.Owner(); owner && !CommandBarsInternals::InPopupBar(bar_))
    CommandBarsInternals::Relayout(*owner);
  return control;
}

std::shared_ptr<CommandBarControl> CommandBarControls::Find(int id, std::optional<CommandBarControlType> type,
                                                             std::optional<bool> visible, bool recursive) const {
  // Searches in order and tests a control before its drop-down, so with duplicate ids the earliest
  // wins. An unset type or visible matches anything.
  for (const auto& control : controls_) {
    if (control->Id() == id && (!type || control->Type() == *type) && (!visible || control->Visible() == *visible))
      return control;
    if (recursive && control->DropDown())
      if (auto found = control->DropDown()->Controls().Find(id, type, visible, true)) return found;
  }
  return nullptr;
}

void CommandBarControls::Remove(const CommandBarControl& control) {
  auto found = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &control; });
  if (found == controls_.end()) return;
  // The vector may hold the last reference to the control; without this copy, erase would destroy
  // it before Detach and leave the parameter dangling.
  std::shared_ptr<CommandBarControl> removed = *found;
  controls_.erase(found);
  removed->Detach();
  if (CommandBars* owner = bar_.Owner(); owner && !CommandBarsInternals::InPopupBar(bar_))
    CommandBarsInternals::Relayout(*owner);
}

void CommandBarControls::Clear() {
  std::vector<std::shared_ptr<CommandBarControl>> removed;
  // Emptied first, so the collection already reads as empty while Detach hides and reparents
  // windows.
  removed.swap(controls_);
  for (const auto& control : removed) control->Detach();
  if (CommandBars* owner = bar_.Owner(); owner && !CommandBarsInternals::InPopupBar(bar_))
    CommandBarsInternals::Relayout(*owner);
}

// ---- bars

CommandBar::CommandBar(Passkey, CommandBarKind kind, ks::wstring title, int id)
    : kind_(kind), title_(std::move(title)), id_(id) {}

// Controls held elsewhere outlive their bar: they are let go first.
CommandBar::~CommandBar() {
  for (const auto& control : controls_.All()) control->Detach();
}

// Climbs through parent controls to the outermost bar, the one that carries owner_. A nested bar's
// own owner_ is null.
CommandBars* CommandBar::Owner() const {
  if (parentControl_) return parentControl_->Owner();
  return owner_;
}

void CommandBar::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (CommandBars* owner = Owner()) {
    // Laid out before the event, so the handler sees the new geometry. The bar is then held, since
    // the handler may remove it.
    CommandBarsInternals::Relayout(*owner);
    std::shared_ptr<CommandBar> keep = shared_from_this();
    if (CommandBarsEvents* events = owner->Events()) events->OnBarVisibleChanged(*this);
  }
}

void CommandBar::SetShowGripper(bool show) {
  if (show == gripper_) return;
  gripper_ = show;
  if (CommandBars* owner = Owner()) CommandBarsInternals::Relayout(*owner);
}

// For a docked bar this is the right edge of its rightmost control plus 2, so 118 gives 120, and 0
// if no control has bounds. A popup gives the width of its widest visible control.
int CommandBar::Width() const {
  CommandBars* owner = Owner();
  if (kind_ != CommandBarKind::kPopup && owner) {
    owner->DockedHeight();  // lays out when needed
    int right = 0;
    for (const auto& control : controls_.All()) right = std::max<int>(right, control->Bounds().right);
    return right ? right + 2 : 0;
  }
  int widest = 0;
  if (owner)
    for (const auto& control : controls_.All())
      if (control->Visible())
        widest = std::max<int>(widest, CommandBarsInternals::Measure(*owner, *control, CommandBarKind::kPopup).cx);
  return widest;
}

// Runs the menu modally, at the cursor if no point is given. With returnCommand the chosen id is
// returned without an execute event; otherwise the event comes first. 0 means nothing was chosen
// or the bar has no owner.
int CommandBar::ShowPopup(std::optional<POINT> at, bool returnCommand) {
  CommandBars* owner = Owner();
  if (!owner) return 0;
  POINT where{0, 0};
  if (at) where = *at;
  else GetCursorPos(&where);
  std::shared_ptr<CommandBar> keep = shared_from_this();
  std::shared_ptr<CommandBarControl> chosen = CommandBarsInternals::TrackBar(*owner, *this, where);
  if (!chosen) return 0;
  if (!returnCommand) CommandBarsInternals::RaiseExecute(*owner, *chosen);
  return chosen->Id();
}

void CommandBar::Delete() {
  // Has an effect on bars listed in CommandBars. A control's nested bar has no owner_ of its own
  // and goes with its control.
  if (owner_) owner_->RemoveBar(*this);
}

// ---- the model

std::shared_ptr<CommandBar> CommandBarsInternals::NewBar(CommandBars* owner, CommandBarKind kind, ks::wstring title,
                                                         int id) {
  auto bar = std::make_shared<CommandBar>(CommandBar::Passkey{}, kind, std::move(title), id);
  bar->owner_ = owner;
  return bar;
}

std::shared_ptr<CommandBars> CommandBarsInternals::Create(HWND window) {
  return std::make_shared<CommandBars>(CommandBars::Passkey{}, window);
}

CommandBars::CommandBars(Passkey, HWND window) : window_(window), images_(std::make_unique<Images>()) {}

// No shared pointer to the bars exists any more at this point, so shared_from_this would throw.
// Detach must therefore keep to steps that raise no events, such as Repaint rather than Relayout.
CommandBars::~CommandBars() { CommandBarsInternals::Detach(*this); }

std::shared_ptr<CommandBar> CommandBars::Item(size_t index) const {
  return index >= 1 && index <= bars_.size() ? bars_[index - 1] : nullptr;
}

std::shared_ptr<CommandBar> CommandBars::AddBar(ks::wstring title, CommandBarPosition position) {
  // Just the popup position decides the kind; any other position makes a tool bar.
  const CommandBarKind kind = position == CommandBarPosition::kPopup ? CommandBarKind::kPopup : CommandBarKind::kToolBar;
  std::shared_ptr<CommandBar> bar = CommandBarsInternals::NewBar(this, kind, std::move(title), nextBarId_++);
  bars_.push_back(bar);
  if (!CommandBarsInternals::InPopupBar(*bar)) CommandBarsInternals::Relayout(*this);
  return bar;
}

void CommandBars::RemoveBar(const CommandBar& bar) {
  auto found = std::find_if(bars_.begin(), bars_.end(), [&](const auto& b) { return b.get() == &bar; });
  if (found == bars_.end()) return;
  // Keeps the bar alive past erase, which may drop its last reference while it is still being
  // taken apart.
  std::shared_ptr<CommandBar> removed = *found;
  bars_.erase(found);
  removed->owner_ = nullptr;
  // Empties the rectangles so that controls held elsewhere no longer report themselves as shown.
  for (const auto& control : removed->Controls().All()) control->bounds_ = {0, 0, 0, 0};
  if (!CommandBarsInternals::InPopupBar(*removed)) CommandBarsInternals::Relayout(*this);
}

std::shared_ptr<CommandBarControl> CommandBars::FindControl(int id, std::optional<CommandBarControlType> type,
                                                             std::optional<bool> visible, bool recursive) const {
  for (const auto& bar : bars_)
    if (auto found = bar->Controls().Find(id, type, visible, recursive)) return found;
  return nullptr;
}

// Writes the fields directly instead of calling setters, so no change is signalled per property.
// Nested entries are used where the control has a drop-down and are ignored otherwise. Meant for
// bars that have no owner yet.
void CommandBarsInternals::BuildControls(CommandBarControls& controls,
                                         const std::vector<CommandBarLayoutControl>& from) {
  for (const CommandBarLayoutControl& c : from) {
    std::shared_ptr<CommandBarControl> control = controls.Add(c.type, c.id, c.caption);
    control->tooltip_ = c.tooltip;
    control->description_ = c.description;
    control->parameter_ = c.parameter;
    control->beginGroup_ = c.beginGroup;
    control->visible_ = c.visible;
    control->enabled_ = c.enabled;
    control->checked_ = c.checked;
    control->default_ = c.defaultItem;
    control->iconId_ = c.iconId;
    control->style_ = c.style;
    control->width_ = std::max(0, c.width);
    control->items_ = c.items;
    if (control->DropDown()) BuildControls(control->DropDown()->Controls(), c.controls);
  }
}

// Replaces the bars in full or not at all. Pictures, the one part that can fail, are decoded
// before anything is touched, so on false the present bars and images remain and the surfaces
// already made are freed.
bool CommandBars::ApplyLayout(const CommandBarLayout& layout, std::string* why) {
  struct LayoutPicture {
    int id;
    bool large;
    cairo_surface_t* surface;
  };
  std::vector<LayoutPicture> pictures;
  for (const CommandBarLayoutImage& image : layout.images) {
    cairo_surface_t* surface = ImageSurfaceFromPng(image.png);
    if (!surface) {
      for (LayoutPicture& made : pictures) cairo_surface_destroy(made.surface);
      if (why) *why = "the image of command " + std::to_string(image.commandId) + " is no PNG picture";
      return false;
    }
    // Sizes up to 20 count as small: 16 and 20 go to the small set, 32 to the large one.
    pictures.push_back({image.commandId, image.size > 20, surface});
  }
  // The old bars live on in this vector until the function returns, though they are disowned at
  // once.
  std::vector<std::shared_ptr<CommandBar>> old;
  old.swap(bars_);
  for (const auto& bar : old) {
    bar->owner_ = nullptr;
    for (const auto& control : bar->Controls().All()) control->bounds_ = {0, 0, 0, 0};
  }
  // These refer to controls of the bars being replaced, which callers may still keep alive.
  hot_.reset();
  pressed_.reset();
  focused_.reset();
  // Built apart and joined at the end, so that the layout is made once.
  std::vector<std::shared_ptr<CommandBar>> built;
  for (const CommandBarLayoutBar& from : layout.bars) {
    std::shared_ptr<CommandBar> bar = CommandBarsInternals::NewBar(nullptr, from.kind, from.title, from.id);
    bar->visible_ = from.visible;
    CommandBarsInternals::BuildControls(bar->Controls(), from.controls);
    // Keeps later AddBar ids from colliding with those of the layout: if the next id is 3 and a
    // layout bar has 7, the next becomes 8.
    nextBarId_ = std::max(nextBarId_, from.id + 1);
    built.push_back(std::move(bar));
  }
  // Owners are set once the tree is complete; setting them earlier would make each added control
  // trigger a layout.
  for (auto& bar : built) bar->owner_ = this;
  bars_ = std::move(built);
  // The surfaces are handed to images_ and are not destroyed here any more.
  for (LayoutPicture& picture : pictures) images_->Put(picture.id, picture.surface, picture.large);
  CommandBarsInternals::Relayout(*this);
  CommandBarsInternals::NoteActivity(*this);
  return true;
}

bool CommandBars::LoadLayout(HMODULE module, int id, std::string* why) {
  // Integer resource names are 16 bits wide, so a larger id would be cut by the cast below and
  // could find a different resource.
  if (id < 1 || id > 0xFFFF) {
    if (why) *why = "layout id " + std::to_string(id) + " is outside 1 to 65535";
    return false;
  }
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), KsIntResource(kCommandBarsResourceType));
  if (!found) {
    if (why) *why = "the module holds no bar layout " + std::to_string(id);
    return false;
  }
  const void* bytes = LockResource(LoadResource(module, found));
  CommandBarLayout layout;
  std::string decodeWhy;
  if (!DecodeCommandBarLayout(bytes, SizeofResource(module, found), layout, &decodeWhy)) {
    if (why) *why = "bar layout " + std::to_string(id) + ": " + decodeWhy;
    return false;
  }
  return ApplyLayout(layout, why);
}

// Copies the pixels of an icon that has a cursor picture; for any other handle it returns false
// and the images stay as they were.
bool CommandBars::SetIcon(int commandId, HICON icon) {
  const CursorPicture* picture = CursorPictureOf(icon);
  if (!picture) return false;
  return SetImage(commandId, picture->width, picture->height, picture->pixels.data());
}

bool CommandBars::SetImage(int commandId, int width, int height, const uint32_t* argb) {
  cairo_surface_t* surface = ImageSurfaceFromArgb(width, height, argb);
  if (!surface) return false;
  images_->Put(commandId, surface);
  CommandBarsInternals::Relayout(*this);
  return true;
}

bool CommandBars::SetImagePng(int commandId, const std::string& png) {
  cairo_surface_t* surface = ImageSurfaceFromPng(png);
  if (!surface) return false;
  images_->Put(commandId, surface);
  CommandBarsInternals::Relayout(*this);
  return true;
}

bool CommandBars::HasImage(int commandId, bool large) const { return images_->Has(commandId, large); }

void CommandBars::SetLargeIcons(bool large) {
  if (large == options_.largeIcons) return;
  options_.largeIcons = large;
  CommandBarsInternals::Relayout(*this);
}

// Accepts 0 to 4 and leaves the present theme in place for anything else, so 5 returns false.
bool CommandBars::SetTheme(int theme) {
  if (theme < 0 || theme > 4) return false;
  theme_ = theme;
  return true;
}

// Lays out on demand if the layout is stale, so calling it is also the way to make control bounds
// current.
int CommandBars::DockedHeight() {
  if (!layoutValid_) CommandBarsInternals::LayOut(*this);
  return dockedHeight_;
}

RECT CommandBars::FreeClientRect() {
  RECT client{0, 0, 0, 0};
  if (window_) GetClientRect(window_, &client);
  client.top = DockedHeight();
  // Keeps the rectangle from turning inside out when the bars are taller than the window: 60
  // docked in a client height of 40 gives top and bottom 60.
  client.bottom = std::max(client.bottom, client.top);
  return client;
}

void CommandBars::RecalcLayout() { CommandBarsInternals::Relayout(*this); }

// Cleared first, so that activity noted by a handler during the round can start a new timer. The
// timer has to be killed because a Win32 timer keeps firing until then.
void CommandBars::UpdateShownControls() {
  updatePending_ = false;
  if (window_) KillTimer(window_, kCommandBarsUpdateTimer);
  // A copy, since handlers may add or remove bars while it is walked. The owner test below skips a
  // bar that an earlier handler has removed.
  std::vector<std::shared_ptr<CommandBar>> shown(bars_.begin(), bars_.end());
  for (const auto& bar : shown)
    if (bar->Kind() != CommandBarKind::kPopup && bar->Visible() && bar->Owner() == this)
      CommandBarsInternals::RaiseUpdate(*this, *bar, false);
}

std::shared_ptr<CommandBarControl> CommandBars::HitTest(POINT client) {
  // Called for its side effect: it brings the bounds up to date before they are compared.
  DockedHeight();
  for (const auto& bar : bars_) {
    if (bar->Kind() == CommandBarKind::kPopup || !bar->Visible()) continue;
    for (const auto& control : bar->Controls().All())
      if (control->Visible() && CommandBarsPointIn(control->bounds_, client)) return control;
  }
  return nullptr;
}

// ---- what changes and what is heard

bool CommandBarsInternals::InPopupBar(const CommandBar& bar) {
  // Judges by the outermost bar, not by the bar itself. A menu under a tool bar's popup button is
  // itself of kind kPopup but gives false, because the climb ends at the tool bar. A chain broken
  // by a detached control gives false too.
  const CommandBar* top = &bar;
  while (const CommandBarControl* parent = top->ParentControl()) {
    if (!parent->Bar()) return false;
    top = parent->Bar();
  }
  return top->Kind() == CommandBarKind::kPopup;
}

void CommandBarsInternals::Repaint(CommandBars& bars) {
  if (bars.window_) InvalidateRect(bars.window_, nullptr, FALSE);
}

// Lays out immediately rather than waiting for the next paint, and raises OnResize just when the
// docked height differs from before, so a change within the same height repaints without an event.
void CommandBarsInternals::Relayout(CommandBars& bars) {
  bars.layoutValid_ = false;
  const int before = bars.dockedHeight_;
  LayOut(bars);
  Repaint(bars);
  if (bars.dockedHeight_ != before)
    if (CommandBarsEvents* events = bars.events_) {
      std::shared_ptr<CommandBars> keep = bars.shared_from_this();
      events->OnResize();
    }
}

// Gathers a burst of activity into one update round. While a timer is pending it is not set again,
// since that would restart its delay and could postpone the update over and over. If SetTimer
// fails, the flag stays false and the next activity tries again.
void CommandBarsInternals::NoteActivity(CommandBars& bars) {
  if (!bars.window_ || bars.updatePending_) return;
  if (SetTimer(bars.window_, kCommandBarsUpdateTimer, kCommandBarsUpdateDelay, nullptr)) bars.updatePending_ = true;
}

void CommandBarsInternals::RaiseExecute(CommandBars& bars, CommandBarControl& control) {
  // The handler may delete the control or release the last outside reference to the bars; both are
  // held until NoteActivity is done.
  std::shared_ptr<CommandBars> keepBars = bars.shared_from_this();
  std::shared_ptr<CommandBarControl> keep = control.shared_from_this();
  if (CommandBarsEvents* events = bars.events_) events->OnExecute(control);
  NoteActivity(bars);
}

void CommandBarsInternals::RaiseUpdate(CommandBars& bars, CommandBar& bar, bool recursive) {
  CommandBarsEvents* events = bars.events_;
  if (!events) return;
  std::shared_ptr<CommandBars> keepBars = bars.shared_from_this();
  // A copy, because handlers may add or remove controls during the walk. A hidden control is
  // skipped together with its drop-down.
  const std::vector<std::shared_ptr<CommandBarControl>> controls = bar.Controls().All();
  for (const auto& control : controls) {
    if (!control->Visible()) continue;
    events->OnUpdate(*control);
    if (recursive && control->DropDown()) RaiseUpdate(bars, *control->DropDown(), true);
  }
}

void CommandBarsInternals::Detach(CommandBars& bars) {
  // Goes first, while the window and controls are still connected, so that hosted windows return
  // to their parents. Clearing window_ at the end turns later repaints and update requests into
  // no-ops.
  CloseDropDownWindow(bars);
  for (const auto& bar : bars.bars_) {
    bar->owner_ = nullptr;
    for (const auto& control : bar->Controls().All()) control->bounds_ = {0, 0, 0, 0};
  }
  if (bars.tooltip_ && IsWindow(bars.tooltip_)) DestroyWindow(bars.tooltip_);
  bars.tooltip_ = nullptr;
  bars.window_ = nullptr;
}

}  // namespace ks::ui
