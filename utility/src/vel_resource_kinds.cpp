#include "utility/src/vel_resource_kinds.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"

namespace vel_resources {

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool HasAttribute(xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

bool IsElement(xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name)) &&
         !node->ns;
}

// RFC 4648 base64 with white space between the characters; false for
// anything else.
bool DecodeBase64(const std::string& text, std::string& bytes) {
  uint32_t bits = 0;
  int count = 0, padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '+') value = 62;
    else if (c == '/') value = 63;
    else if (c == '=') value = 0;
    if (value < 0 || (padding > 0 && c != '=')) return false;
    if (c == '=') ++padding;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      if (padding > 2) return false;
      const char group[3] = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
      bytes.append(group, 3 - padding);
      bits = 0;
      count = 0;
    }
  }
  return count == 0;
}

bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  const bool negative = text[0] == '-';
  const bool hex = !negative && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  size_t at = negative ? 1 : hex ? 2 : 0;
  if (at == text.size()) return false;
  long long number = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    number = number * (hex ? 16 : 10) + digit;
  }
  if (negative) number = -number;
  if (number < low || number > high) return false;
  value = number;
  return true;
}

namespace {

bool SkippedNode(xmlNode* node) { return node->type == XML_TEXT_NODE || node->type == XML_COMMENT_NODE; }

bool NumberAttribute(xmlNode* node, const char* name, long long low, long long high, long long& value) {
  return ParseNumber(Attribute(node, name), low, high, value);
}

// An optional number: `fallback` when the attribute is missing.
bool OptionalNumber(xmlNode* node, const char* name, long long low, long long high, long long fallback,
                    long long& value) {
  if (!HasAttribute(node, name)) {
    value = fallback;
    return true;
  }
  return NumberAttribute(node, name, low, high, value);
}

void PutWord(std::string& bytes, WORD value) { bytes.append(reinterpret_cast<const char*>(&value), 2); }

void PutText(std::string& bytes, const ks::wstring& text) {
  for (WCHAR c : text) PutWord(bytes, static_cast<WORD>(c));
  PutWord(bytes, 0);
}

// The words of a list such as "ctrl+shift" or "grayed checked".
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c == '+' || c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

bool VirtualKey(const std::string& name, WORD& key) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    key = static_cast<WORD>(name[0]);
    return true;
  }
  long long number = 0;
  if (name.size() >= 2 && name[0] == 'F' && ParseNumber(name.substr(1), 1, 24, number) && name[1] != '0') {
    key = static_cast<WORD>(VK_F1 + number - 1);
    return true;
  }
  static const std::pair<const char*, WPARAM> kNames[] = {
      {"Back", VK_BACK},   {"Tab", VK_TAB},   {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
      {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"End", VK_END}, {"Home", VK_HOME},       {"Left", VK_LEFT},
      {"Up", VK_UP},       {"Right", VK_RIGHT}, {"Down", VK_DOWN},   {"Insert", VK_INSERT}, {"Delete", VK_DELETE}};
  for (const auto& [known, vk] : kNames)
    if (name == known) {
      key = static_cast<WORD>(vk);
      return true;
    }
  if (ParseNumber(name, 1, 0xFE, number)) {
    key = static_cast<WORD>(number);
    return true;
  }
  return false;
}

bool ReadAccelerator(xmlNode* entry, ACCEL& accel) {
  long long command = 0;
  if (!IsElement(entry, "accel") || !NumberAttribute(entry, "command", 0, 0xFFFF, command)) return false;
  accel = {0, 0, static_cast<WORD>(command)};
  const bool byKey = HasAttribute(entry, "key");
  if (byKey == HasAttribute(entry, "char")) return false;  // exactly one of them
  if (byKey) {
    accel.fVirt |= FVIRTKEY;
    if (!VirtualKey(Attribute(entry, "key"), accel.key)) return false;
  } else {
    const ks::wstring character = ks::ToUtf16(Attribute(entry, "char"));
    if (character.size() != 1) return false;
    accel.key = static_cast<WORD>(character[0]);
  }
  for (const std::string& modifier : Words(Attribute(entry, "modifiers"))) {
    if (modifier == "ctrl") accel.fVirt |= FCONTROL;
    else if (modifier == "shift" && byKey) accel.fVirt |= FSHIFT;
    else if (modifier == "alt") accel.fVirt |= FALT;
    else return false;
  }
  return true;
}

bool MenuState(xmlNode* node, WORD& flags) {
  for (const std::string& state : Words(Attribute(node, "state"))) {
    if (state == "grayed") flags |= MF_GRAYED;
    else if (state == "disabled") flags |= MF_DISABLED;
    else if (state == "checked") flags |= MF_CHECKED;
    else return false;
  }
  return true;
}

constexpr int kMaxMenuDepth = 16;

bool WriteMenuLevel(xmlNode* parent, std::string& bytes, int depth) {
  if (depth > kMaxMenuDepth) return false;
  std::vector<xmlNode*> items;
  for (xmlNode* n = parent->children; n; n = n->next)
    if (!SkippedNode(n)) items.push_back(n);
  // A popup needs an item: its level's last one carries the end flag.
  if (items.empty()) return depth == 0;
  for (size_t i = 0; i < items.size(); ++i) {
    xmlNode* item = items[i];
    WORD flags = i + 1 == items.size() ? MF_END : 0;
    if (IsElement(item, "separator")) {
      PutWord(bytes, flags);
      PutWord(bytes, 0);
      PutWord(bytes, 0);
      continue;
    }
    if (!MenuState(item, flags)) return false;
    const ks::wstring text = ks::ToUtf16(Attribute(item, "text"));
    if (IsElement(item, "popup")) {
      PutWord(bytes, static_cast<WORD>(flags | MF_POPUP));
      PutText(bytes, text);
      if (!WriteMenuLevel(item, bytes, depth + 1)) return false;
    } else if (IsElement(item, "item")) {
      long long command = 0;
      // An item with command 0 and no text would read back as a separator.
      if (!NumberAttribute(item, "command", 0, 0xFFFF, command) || (command == 0 && text.empty())) return false;
      PutWord(bytes, flags);
      PutWord(bytes, static_cast<WORD>(command));
      PutText(bytes, text);
    } else {
      return false;
    }
  }
  return true;
}

struct ClassOrdinal {
  const char* name;
  WORD ordinal;
};
constexpr ClassOrdinal kPredefinedClasses[] = {{"Button", 0x80}, {"Edit", 0x81},      {"Static", 0x82},
                                               {"ListBox", 0x83}, {"ScrollBar", 0x84}, {"ComboBox", 0x85}};

struct Box {
  long long x = 0, y = 0, width = 0, height = 0, style = 0, exStyle = 0;
};

bool ReadBox(xmlNode* node, long long defaultStyle, Box& box) {
  return NumberAttribute(node, "x", -32768, 32767, box.x) && NumberAttribute(node, "y", -32768, 32767, box.y) &&
         NumberAttribute(node, "width", -32768, 32767, box.width) &&
         NumberAttribute(node, "height", -32768, 32767, box.height) &&
         OptionalNumber(node, "style", 0, 0xFFFFFFFFLL, defaultStyle, box.style) &&
         OptionalNumber(node, "exstyle", 0, 0xFFFFFFFFLL, 0, box.exStyle);
}

}  // namespace

bool ReadAccelerators(xmlNode* element, std::string& bytes) {
  std::vector<ACCEL> entries;
  for (xmlNode* n = element->children; n; n = n->next) {
    if (SkippedNode(n)) continue;
    ACCEL accel{};
    if (!ReadAccelerator(n, accel)) return false;
    entries.push_back(accel);
  }
  if (entries.empty()) return false;
  bytes.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    const WORD flags = static_cast<WORD>(entries[i].fVirt | (i + 1 == entries.size() ? 0x80 : 0));
    PutWord(bytes, flags);
    PutWord(bytes, entries[i].key);
    PutWord(bytes, entries[i].cmd);
    PutWord(bytes, 0);
  }
  return true;
}

bool ReadMenu(xmlNode* element, std::string& bytes) {
  bytes.clear();
  PutWord(bytes, 0);  // version
  PutWord(bytes, 0);  // the items follow at once
  return WriteMenuLevel(element, bytes, 0);
}

bool ReadDialog(xmlNode* element, std::string& bytes) {
  Box box;
  long long font = 0;
  if (!ReadBox(element, 0, box) || !OptionalNumber(element, "font", 1, 0xFFFF, 0, font)) return false;
  // A font needs its size; a style asking for one needs the font.
  if (font == 0 && (HasAttribute(element, "face") || (box.style & 0x48))) return false;
  ks::ui::DialogTemplateBuilder builder(static_cast<DWORD>(box.style), static_cast<DWORD>(box.exStyle),
                                        static_cast<short>(box.x), static_cast<short>(box.y),
                                        static_cast<short>(box.width), static_cast<short>(box.height),
                                        ks::ToUtf16(Attribute(element, "caption")), static_cast<WORD>(font),
                                        ks::ToUtf16(Attribute(element, "face")));
  int count = 0;
  for (xmlNode* n = element->children; n; n = n->next) {
    if (SkippedNode(n)) continue;
    Box item;
    long long id = 0;
    const std::string className = Attribute(n, "class");
    if (!IsElement(n, "control") || className.empty() || !NumberAttribute(n, "id", 0, 0xFFFF, id) ||
        !ReadBox(n, 0x50000000, item) || ++count > 0xFFFF)
      return false;
    const ks::wstring text = ks::ToUtf16(Attribute(n, "text"));
    const auto place = [&](auto windowClass) {
      builder.AddItem(windowClass, text, static_cast<WORD>(id), static_cast<short>(item.x), static_cast<short>(item.y),
                      static_cast<short>(item.width), static_cast<short>(item.height),
                      static_cast<DWORD>(item.style), static_cast<DWORD>(item.exStyle));
    };
    bool predefined = false;
    for (const ClassOrdinal& known : kPredefinedClasses)
      if (className == known.name) {
        place(known.ordinal);
        predefined = true;
      }
    if (!predefined) place(ks::wstring_view(ks::ToUtf16(className)));
  }
  const std::vector<uint8_t> made = builder.Bytes();
  bytes.assign(reinterpret_cast<const char*>(made.data()), made.size());
  return true;
}

}  // namespace vel_resources
