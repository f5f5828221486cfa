/*
 * Parses the control's style text into the fields of OrbisStyle. Apply splits the text with
 * ForEachEntry and hands each entry to ApplyEntry, which lower-cases it, finds its key and sets
 * the matching fields. Entries run in order on the same object, so a later one overrides an
 * earlier one for the same key, and fields not mentioned keep their values.
 */
#include "viewer3d/src/settings/orbis_style.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/gdi/device_caps.h"

namespace orbis3d {

namespace {

// Values still carry their colon and must match whole: ": off", with a space, is not off.
bool StyleSaysOff(ks::wstring_view value) { return value == u":off" || value == u":false"; }
bool StyleSaysOn(ks::wstring_view value) { return value == u":on" || value == u":true"; }

// The leading decimal number of the text (0 when there is none).
int StyleNumber(ks::wstring_view text) {
  std::string digits;
  for (char16_t c : text) {
    // Stops before a character the narrow string cannot hold. "12pt" gives 12.
    if (c > 0x7f) break;
    digits.push_back(static_cast<char>(c));
  }
  return std::atoi(digits.c_str());
}

}  // namespace

void OrbisStyle::Apply(const WCHAR* text, int pixelsPerInchY) {
  ForEachEntry(text, [&](ks::wstring entry) { ApplyEntry(std::move(entry), pixelsPerInchY); });
}

void OrbisStyle::ApplyEntry(ks::wstring entry, int pixelsPerInchY) {
  for (char16_t& c : entry)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  const size_t colon = entry.find(u':');
  if (colon == ks::wstring::npos) return;
  // Both views point into `entry`, which must not change from here on.
  const ks::wstring_view value = ks::wstring_view(entry).substr(colon);
  const ks::wstring_view afterColon = value.substr(1);
  const auto has = [&](const char16_t* key) { return entry.find(key) != ks::wstring::npos; };

  if (has(u"recordcommands:")) {
    recordCommands = !StyleSaysOff(value);
  } else if (has(u"parttooltips:")) {
    partTooltips = !StyleSaysOff(value);
  } else if (has(u"rclickevents:")) {
    rightClickEvents = !StyleSaysOff(value);
  } else if (has(u"buttonlogo:")) {
    // Tests ":alwayson" in lower case because the entry was already lowered.
    buttonLogo = StyleSaysOff(value) ? 0 : value == u":alwayson" ? 2 : 1;
  } else if (has(u"mkfontface:")) {
    markupFontFace = ks::wstring(afterColon.substr(0, kMaxFontFace));
  } else if (has(u"mkfontsize:")) {
    // 12 points at 96 pixels per inch give -16; a text without a number gives 0.
    markupFontHeight = -MulDiv(StyleNumber(afterColon), pixelsPerInchY, 72);
  } else if (has(u"mkfontstyle:")) {
    // One entry sets both fields, so "mkfontstyle:bold" also turns italic off.
    markupFontBold = value.find(u"bold") != ks::wstring_view::npos;
    markupFontItalic = value.find(u"italic") != ks::wstring_view::npos;
  } else if (has(u"autoupdate:")) {
    autoUpdate = StyleSaysOn(value);
  } else if (has(u"standardmenu:")) {
    standardMenu = StyleSaysOn(value);
  } else if (has(u"othermenus:")) {
    otherMenus = StyleSaysOn(value);
  } else if (has(u"doubleclick:")) {
    doubleClick = StyleSaysOn(value);
  } else if (has(u"showsave:")) {
    showSave = StyleSaysOn(value);
  } else if (has(u"showopen:")) {
    showOpen = StyleSaysOn(value);
  } else if (has(u"showtools:")) {
    showTools = StyleSaysOn(value);
  } else if (has(u"errorevent:")) {
    errorEvent = StyleSaysOn(value);
  } else if (has(u"messageevent:")) {
    messageEvent = StyleSaysOn(value);
  }
}

}  // namespace orbis3d
