/*
 * Collects font families through a GDI callback into a map keyed by face name, then walks that
 * map. First triggers the one enumeration and puts the shared position at the start; Next moves
 * it, so two walks of one list at once disturb each other.
 */
#include "components/viewer2d/src/fonts/ks_font_name_list.h"

#include "platform/gdi/font_families.h"
#include "platform/ui/paint.h"

namespace ks2dviewer {

void KS_FontNameList::Enumerate() {
  if (m_enumerated) return;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesW(screen, nullptr, &KS_FontNameList::EnumerateOne, reinterpret_cast<LPARAM>(this));
  if (screen) ReleaseDC(nullptr, screen);
  m_enumerated = true;
}

int KS_FontNameList::EnumerateOne(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM list) {
  // A TrueType family (type 4) passes, since 4 & 1 is 0.
  if ((fontType & RASTER_FONTTYPE) == 0 && font->lfCharSet != SYMBOL_CHARSET)
    reinterpret_cast<KS_FontNameList*>(list)->Add(font->lfFaceName, fontType);
  // A nonzero answer keeps the enumeration going, also after a family that was left out.
  return 1;
}

void KS_FontNameList::Add(const WCHAR* faceName, DWORD fontType) {
  const ks::wstring name(faceName ? faceName : u"");
  m_entries.try_emplace(name, KS_FontNameEntry{name, fontType});
}

const KS_FontNameEntry* KS_FontNameList::First() {
  Enumerate();
  m_position = m_entries.begin();
  return m_position == m_entries.end() ? nullptr : &m_position->second;
}

const KS_FontNameEntry* KS_FontNameList::Next() {
  // Stops at the end, because advancing an end iterator is undefined.
  if (m_position == m_entries.end()) return nullptr;
  ++m_position;
  return m_position == m_entries.end() ? nullptr : &m_position->second;
}

}  // namespace ks2dviewer
