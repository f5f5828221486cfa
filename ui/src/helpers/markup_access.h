// A 3D markup's text, position and clipboard format, whatever its kind
// (IKS_Markup::type): 1 note, 2 distance, 3 three-point angle, 4 screen
// note, 5 vertex, 6 three-point circle, 7 bounding box, 8 mass properties,
// 9 two-point draft angle, 12 free edge. Screen notes and bounding boxes
// have a text but no position; other kinds have neither. Notes and screen
// notes travel as "Kestrane Note Markup", every other kind as "Kestrane
// Dimension Markup". A markup that does not give its kind's interface is
// treated as one without text or position.
//
//   ks::wstring text;  ksui::GetMarkupText(markup, text);
//   double x, y, z;    if (ksui::GetMarkupPosition(markup, x, y, z)) ksui::SetMarkupPosition(markup, x + 1, y, z);
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

struct IKS_Markup;

namespace ksui {

inline constexpr WCHAR kNoteMarkupFormat[] = u"Kestrane Note Markup";
inline constexpr WCHAR kDimensionMarkupFormat[] = u"Kestrane Dimension Markup";

// The markup's kind code, -1 when it cannot be read.
int MarkupKind(IKS_Markup* markup);
// Replaces `text` with the kind's text; its length, 0 without one.
size_t GetMarkupText(IKS_Markup* markup, ks::wstring& text);
// Zeroes the outputs, then reads the position; false for kinds without one.
bool GetMarkupPosition(IKS_Markup* markup, double& x, double& y, double& z);
void SetMarkupPosition(IKS_Markup* markup, double x, double y, double z);
// The registered clipboard format of the markup's kind.
UINT GetMarkupClipboardFormat(IKS_Markup* markup);

}  // namespace ksui
