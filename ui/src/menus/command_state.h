// The UI state of one command, as every state handler returns it, and the
// record a tree or item object lends its commands and dialogs.
//
//   return ksui::CommandState(ksui::kCommandChecked, 0, nullptr);
//   ksui::CommandState s = map.GetCommandState(359);     // a copy owns its caption
//
// Flags are the menu-item state bits: 0x1 greyed or 0x2 disabled (state
// handlers write 3), 0x8 checked, 0x1000 the default item. The all-zero
// state is enabled, not checked, with the menu's own text.
#pragma once

#include <optional>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ksui {

inline constexpr DWORD kCommandDisabled = 0x3;
inline constexpr DWORD kCommandChecked = 0x8;
inline constexpr DWORD kCommandDefault = 0x1000;

class CommandState {
 public:
  CommandState() = default;
  // A null caption leaves the menu's text.
  CommandState(DWORD flags, LONG value, const WCHAR* caption)
      : flags_(flags), value_(value), caption_(caption ? std::optional<ks::wstring>(caption) : std::nullopt) {}

  DWORD Flags() const { return flags_; }
  LONG Value() const { return value_; }
  const WCHAR* Caption() const { return caption_ ? caption_->c_str() : nullptr; }
  bool Enabled() const { return (flags_ & kCommandDisabled) == 0; }
  bool Checked() const { return (flags_ & kCommandChecked) != 0; }
  bool IsDefault() const { return (flags_ & kCommandDefault) != 0; }

 private:
  DWORD flags_ = 0;
  LONG value_ = 0;
  std::optional<ks::wstring> caption_;
};

// `modified` is set by commands that change the document; `owner` owns
// message boxes, dialogs and the clipboard (null: the settings object's
// main window).
struct MenuContext {
  bool modified = false;
  HWND owner = nullptr;
};

// The owner window a context stands for.
HWND OwnerWindowOf(const MenuContext* context);

}  // namespace ksui
