// A 3D markup's kind interface (IKS_MarkupDistance, IKS_MarkupNote, ...):
// null when the markup is null or of another kind.
//
//   if (auto note = ksui::MarkupKindInterface<IKS_MarkupNote>(markup)) note->get_Text(text.Out());
#pragma once

#include "markups/iks_markup.h"
#include "platform/com/comptr.h"

namespace ksui {

template <class Kind>
ks::ComPtr<Kind> MarkupKindInterface(IKS_Markup* markup) {
  ks::ComPtr<Kind> kind;
  if (markup && FAILED(markup->QueryInterface(ks::IidOf<Kind>(), kind.PutVoid()))) kind.Reset();
  return kind;
}

}  // namespace ksui
