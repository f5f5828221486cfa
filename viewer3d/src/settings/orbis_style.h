// OrbisStyle: what the control's settings text (`IOrbis::Style`) sets, and
// the reading of that text.
//
//   OrbisStyle style;                          // the defaults before any entry
//   style.Apply(u"RClickEvents:ON;ButtonLogo:AlwaysOn", 96);
//   style.rightClickEvents == true, style.buttonLogo == 2
//
// The text is a list of entries "key:value" separated by ";". Each entry is
// lower-cased whole; its value is the text from its first colon on (":on").
// A key is found anywhere in the entry, keys tested in the order of the
// members below, and the first found decides. The first four switches are
// on unless the value is ":off" or ":false"; the later ones off unless it is
// ":on" or ":true". An entry without a colon, or a rest of fewer than two
// characters, changes nothing; nothing fails.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

struct OrbisStyle {
  static constexpr size_t kMaxText = 4093;      // characters of the text read
  static constexpr size_t kMaxFontFace = 254;   // characters of a face name kept

  bool recordCommands = true;   // "recordcommands:"
  bool partTooltips = false;    // "parttooltips:"
  bool rightClickEvents = false;  // "rclickevents:"
  int buttonLogo = 1;           // "buttonlogo:": 0 off, 1 on until a load ends, 2 always
  ks::wstring markupFontFace;   // "mkfontface:"
  int markupFontHeight = 0;     // "mkfontsize:", in pixels (negative: a character height)
  bool markupFontBold = false;  // "mkfontstyle:"
  bool markupFontItalic = false;
  // The update check stays off unless a host asks for it.
  bool autoUpdate = false;      // "autoupdate:"
  bool standardMenu = true;     // "standardmenu:"
  bool otherMenus = true;       // "othermenus:"
  bool doubleClick = true;      // "doubleclick:"
  bool showSave = true;         // "showsave:"
  bool showOpen = true;         // "showopen:"
  bool showTools = false;       // "showtools:"
  bool errorEvent = false;      // "errorevent:"
  bool messageEvent = false;    // "messageevent:"

  // Applies every entry of the text in order; null or empty changes
  // nothing. `pixelsPerInchY` turns "mkfontsize:" points into pixels.
  void Apply(const WCHAR* text, int pixelsPerInchY);
  // Hands each entry of such a text (at most kMaxText characters of it) to
  // `apply`, as it stands; the saving options read theirs the same way.
  template <class Apply>
  static void ForEachEntry(const WCHAR* text, Apply&& apply) {
    if (!text || !*text) return;
    ks::wstring buffer(text);
    if (buffer.size() > kMaxText) buffer.resize(kMaxText);
    size_t at = 0;
    while (buffer.size() - at >= 2) {
      const size_t end = buffer.find(u';', at);
      const size_t stop = end == ks::wstring::npos ? buffer.size() : end;
      apply(buffer.substr(at, stop - at));
      if (end == ks::wstring::npos) break;
      at = end + 1;
    }
  }
  // One entry (without its ";").
  void ApplyEntry(ks::wstring entry, int pixelsPerInchY);
};

}  // namespace orbis3d
