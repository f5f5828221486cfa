// The "commandbars" kind of a language file: a bar layout, read into the
// command bars' binary form (platform/ui/command_bar_layout.h).
//
//   <commandbars id="1000">
//     <menubar id="1" title="Menu Bar">
//       <popup caption="&amp;File">
//         <button id="57601" caption="&amp;Open..." tooltip="Open" description="Opens a document"/>
//         <button id="57665" caption="E&amp;xit" group="true"/>
//       </popup>
//     </menubar>
//     <toolbar id="2" title="Standard">
//       <button id="57601" caption="Open" style="2"/>
//       <splitbutton id="1080" caption="Vertex" parameter="1043"><button id="1043" caption="Vertex"/></splitbutton>
//       <combobox id="1189" width="100"><item text="Microns"/><item text="Millimeters"/></combobox>
//       <custom id="7000"/>
//     </toolbar>
//     <popupbar id="3" title="Context">...</popupbar>
//     <image command="57601" size="16">iVBORw0KGgo...</image>   (a PNG, base64)
//   </commandbars>
//
// Bars are menubar, toolbar or popupbar (id 0..65535, title, visible);
// controls are button, popup, buttonpopup, splitbutton (the last three hold
// their drop-down's controls), combobox (holding item elements) and custom,
// with id (32-bit), caption, tooltip, description, parameter, icon (a command
// id), style (0..3), width (0..4096), and the flags group, visible, enabled,
// checked and default ("true"/"false", "1"/"0"). Drop-downs nest at most 16
// deep; an image's size is 16 or 24. Anything else is a malformed file.
#include <string>

#include "platform/base/wstr.h"
#include "platform/ui/command_bar_layout.h"
#include "utility/src/vel_resource_kinds.h"

namespace vel_resources {
namespace {

using ks::ui::CommandBarControlType;
using ks::ui::CommandBarLayoutControl;

struct ControlElement {
  const char* name;
  CommandBarControlType type;
};
constexpr ControlElement kControlElements[] = {
    {"button", CommandBarControlType::kButton},
    {"popup", CommandBarControlType::kPopup},
    {"buttonpopup", CommandBarControlType::kButtonPopup},
    {"splitbutton", CommandBarControlType::kSplitButtonPopup},
    {"combobox", CommandBarControlType::kComboBox},
    {"custom", CommandBarControlType::kCustom},
};

bool SkippedBarNode(xmlNode* node) { return node->type == XML_TEXT_NODE || node->type == XML_COMMENT_NODE; }

bool BarFlag(xmlNode* node, const char* name, bool fallback, bool& value) {
  if (!HasAttribute(node, name)) {
    value = fallback;
    return true;
  }
  const std::string text = Attribute(node, name);
  if (text == "true" || text == "1") value = true;
  else if (text == "false" || text == "0") value = false;
  else return false;
  return true;
}

bool BarNumber(xmlNode* node, const char* name, long long low, long long high, long long fallback, int& value) {
  long long read = fallback;
  if (HasAttribute(node, name) && !ParseNumber(Attribute(node, name), low, high, read)) return false;
  value = static_cast<int>(read);
  return true;
}

ks::wstring BarText(xmlNode* node, const char* name) { return ks::ToUtf16(Attribute(node, name)); }

bool ReadBarControls(xmlNode* parent, std::vector<CommandBarLayoutControl>& controls, int depth);

bool ReadBarControl(xmlNode* node, CommandBarLayoutControl& c, int depth) {
  const ControlElement* kind = nullptr;
  for (const ControlElement& e : kControlElements)
    if (IsElement(node, e.name)) kind = &e;
  if (!kind) return false;
  c.type = kind->type;
  c.caption = BarText(node, "caption");
  c.tooltip = BarText(node, "tooltip");
  c.description = BarText(node, "description");
  c.parameter = BarText(node, "parameter");
  if (!BarNumber(node, "id", -2147483648LL, 2147483647LL, 0, c.id) ||
      !BarNumber(node, "icon", -2147483648LL, 2147483647LL, 0, c.iconId) || !BarNumber(node, "style", 0, 3, 0, c.style) ||
      !BarNumber(node, "width", 0, 4096, 0, c.width) || !BarFlag(node, "group", false, c.beginGroup) ||
      !BarFlag(node, "visible", true, c.visible) || !BarFlag(node, "enabled", true, c.enabled) ||
      !BarFlag(node, "checked", false, c.checked) || !BarFlag(node, "default", false, c.defaultItem))
    return false;
  if (c.type == CommandBarControlType::kComboBox) {
    for (xmlNode* item = node->children; item; item = item->next) {
      if (SkippedBarNode(item)) continue;
      if (!IsElement(item, "item") || !HasAttribute(item, "text")) return false;
      c.items.push_back(BarText(item, "text"));
    }
    return true;
  }
  if (ks::ui::HasDropDown(c.type)) return ReadBarControls(node, c.controls, depth + 1);
  for (xmlNode* child = node->children; child; child = child->next)
    if (!SkippedBarNode(child)) return false;  // a button or custom control holds nothing
  return true;
}

bool ReadBarControls(xmlNode* parent, std::vector<CommandBarLayoutControl>& controls, int depth) {
  for (xmlNode* node = parent->children; node; node = node->next) {
    if (SkippedBarNode(node)) continue;
    if (depth > ks::ui::kMaxCommandBarDepth) return false;
    CommandBarLayoutControl control;
    if (!ReadBarControl(node, control, depth)) return false;
    controls.push_back(std::move(control));
  }
  return true;
}

}  // namespace

bool ReadCommandBars(xmlNode* element, std::string& bytes) {
  ks::ui::CommandBarLayout layout;
  for (xmlNode* node = element->children; node; node = node->next) {
    if (SkippedBarNode(node)) continue;
    if (IsElement(node, "image")) {
      ks::ui::CommandBarLayoutImage image;
      if (!BarNumber(node, "command", -2147483648LL, 2147483647LL, 0, image.commandId) ||
          !HasAttribute(node, "command") || !BarNumber(node, "size", 16, 24, 16, image.size) ||
          (image.size != 16 && image.size != 24))
        return false;
      xmlChar* content = xmlNodeGetContent(node);
      const bool decoded = DecodeBase64(content ? reinterpret_cast<const char*>(content) : "", image.png);
      xmlFree(content);
      if (!decoded || image.png.empty()) return false;
      layout.images.push_back(std::move(image));
      continue;
    }
    ks::ui::CommandBarLayoutBar bar;
    if (IsElement(node, "menubar")) bar.kind = ks::ui::CommandBarKind::kMenuBar;
    else if (IsElement(node, "toolbar")) bar.kind = ks::ui::CommandBarKind::kToolBar;
    else if (IsElement(node, "popupbar")) bar.kind = ks::ui::CommandBarKind::kPopup;
    else return false;
    if (!BarNumber(node, "id", 0, 0xFFFF, 0, bar.id) || !BarFlag(node, "visible", true, bar.visible)) return false;
    bar.title = BarText(node, "title");
    if (!ReadBarControls(node, bar.controls, 1)) return false;
    layout.bars.push_back(std::move(bar));
  }
  bytes = ks::ui::EncodeCommandBarLayout(layout);
  return true;
}

}  // namespace vel_resources
