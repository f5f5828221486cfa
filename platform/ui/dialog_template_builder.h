// Builds dialog templates in memory in the binary form that
// DialogBoxIndirectParamW and CreateDialogIndirectParamW read.
//
//   ks::ui::DialogTemplateBuilder b(0x80C808C8, 0, 0, 0, 253, 133, u"Kestrane", 8, u"MS Shell Dlg");
//   b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 40, 39, 50, 14, WS_CHILD | WS_VISIBLE);
//   DialogBoxIndirectParamW(nullptr, b.Template(), owner, Proc, 0);
//
// DS_SETFONT is added to the style when a font is given.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/dialog.h"

namespace ks::ui {

// Predefined control classes by their template ordinals.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

class KS_PLATFORM_API DialogTemplateBuilder {
 public:
  // `pointSize` 0 leaves the font out.
  DialogTemplateBuilder(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, ks::wstring_view caption,
                        WORD pointSize = 0, ks::wstring_view face = {});
  // A predefined class by ordinal.
  void AddItem(WORD classOrdinal, ks::wstring_view text, WORD id, short x, short y, short cx, short cy, DWORD style,
               DWORD exStyle = 0);
  // A registered class by name.
  void AddItem(ks::wstring_view className, ks::wstring_view text, WORD id, short x, short y, short cx, short cy,
               DWORD style, DWORD exStyle = 0);
  const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  std::vector<uint8_t> Bytes() const;

 private:
  void PutDword(DWORD value);
  void PutText(ks::wstring_view text);
  void AlignDword();
  void BeginItem(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id);

  std::vector<WORD> words_;
};

}  // namespace ks::ui
