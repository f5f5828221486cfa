// A bar layout: the bars of a command-bars window with their controls,
// drop-downs and button images, as a module carries it. The language file's
// "commandbars" kind (utility/vel_resource_dll.h) is read into this record
// and kept in its binary form as a resource of type kCommandBarsResourceType;
// CommandBars::LoadLayout (command_bars.h) finds it by id and builds the bars.
//
//   ks::ui::CommandBarLayout layout;
//   layout.bars.push_back({1, u"Standard", ks::ui::CommandBarKind::kToolBar});
//   layout.bars[0].controls.push_back({ks::ui::CommandBarControlType::kButton, 57601, u"&Open"});
//   std::string bytes = ks::ui::EncodeCommandBarLayout(layout);
//   ks::ui::CommandBarLayout back;
//   std::string why;
//   if (!ks::ui::DecodeCommandBarLayout(bytes.data(), bytes.size(), back, &why)) ...
//
// The binary form is little-endian: "KSCB", version 1, the bars, then the
// images; texts as a count of UTF-16 units and the units. Decoding checks
// every count against the bytes left and nests drop-downs at most
// kMaxCommandBarDepth deep, so a damaged resource is refused, never read
// past its end.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks::ui {

// The resource type of a layout: a number of its own, past Windows'
// predefined types (FindResourceW with KsIntResource(kCommandBarsResourceType)).
constexpr WORD kCommandBarsResourceType = 0x4B42;

// What a control is; the numbers are those callers pass and read.
enum class CommandBarControlType : int {
  kButton = 1,
  kPopup = 2,
  kButtonPopup = 3,
  kSplitButtonPopup = 4,
  kComboBox = 5,
  kCustom = 7,  // a place that shows a window of the caller's
};
// Popup, button-popup and split-button-popup: the kinds with a drop-down.
constexpr bool HasDropDown(CommandBarControlType type) {
  return type == CommandBarControlType::kPopup || type == CommandBarControlType::kButtonPopup ||
         type == CommandBarControlType::kSplitButtonPopup;
}
// Whether a number names a control type.
constexpr bool IsCommandBarControlType(int type) { return (type >= 1 && type <= 5) || type == 7; }

// How a bar shows: a tool bar of buttons, the menu bar of drop-down
// captions, or a popup bar shown only when asked (a context menu).
enum class CommandBarKind : int { kToolBar = 0, kMenuBar = 1, kPopup = 2 };

constexpr int kMaxCommandBarDepth = 16;

struct CommandBarLayoutControl {
  CommandBarLayoutControl() = default;
  CommandBarLayoutControl(CommandBarControlType type, int id, ks::wstring caption)
      : type(type), id(id), caption(std::move(caption)) {}
  CommandBarControlType type = CommandBarControlType::kButton;
  int id = 0;
  ks::wstring caption;
  ks::wstring tooltip;
  ks::wstring description;
  ks::wstring parameter;
  bool beginGroup = false;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  bool defaultItem = false;
  int iconId = 0;  // 0: the image of the control's id
  int style = 0;   // button style: 0 default, 1 caption, 2 icon, 3 both
  int width = 0;   // combo boxes; 0: the standard width
  std::vector<ks::wstring> items;                 // combo boxes
  std::vector<CommandBarLayoutControl> controls;  // the drop-down of a popup kind
};

struct CommandBarLayoutBar {
  CommandBarLayoutBar() = default;
  CommandBarLayoutBar(int id, ks::wstring title, CommandBarKind kind, bool visible = true)
      : id(id), title(std::move(title)), kind(kind), visible(visible) {}
  int id = 0;
  ks::wstring title;
  CommandBarKind kind = CommandBarKind::kToolBar;
  bool visible = true;
  std::vector<CommandBarLayoutControl> controls;
};

// A button image: a PNG for a command id at one size (16 small, 24 large;
// the size names the slot, the picture is drawn at the slot's size).
struct CommandBarLayoutImage {
  int commandId = 0;
  int size = 16;
  std::string png;
};

struct CommandBarLayout {
  std::vector<CommandBarLayoutBar> bars;
  std::vector<CommandBarLayoutImage> images;
};

KS_PLATFORM_API std::string EncodeCommandBarLayout(const CommandBarLayout& layout);
// False (with why) for bytes that are not a whole layout of version 1.
KS_PLATFORM_API bool DecodeCommandBarLayout(const void* bytes, size_t size, CommandBarLayout& layout,
                                            std::string* why = nullptr);

}  // namespace ks::ui
