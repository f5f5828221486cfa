// The text a completed markup shows in the measurement results pane: its
// kind (IKS_Markup::type) names the interface whose `text` is read (1 note,
// 2 distance, 3 three-point angle, 4 2D note, 5 vertex, 6 three-point
// circle, 7 bound box, 8 mass properties, 9 draft angle, 12 free edge).
//
//   const ks::wstring text = ksviewer::MarkupResultText(markup);   // "D=10.00 mm"
//
// Any other kind, a markup without that interface, or none, gives an empty text.
#pragma once

#include "platform/base/wstr.h"

struct IUnknown;

namespace ksviewer {

ks::wstring MarkupResultText(IUnknown* markup);

}  // namespace ksviewer
