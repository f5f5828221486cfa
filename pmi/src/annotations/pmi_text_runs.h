// Reading the runs of a PMI text as the kinds need them: how many runs it
// has (0 for a null text or one that cannot be read) and the text of one
// run ("" when it cannot be read).
//
//   if (TextRunCount(upText) > 0) letter = TextOfRun(upText, 0).substr(0, 1);
#pragma once

#include <algorithm>
#include <string>

#include "platform/com/bstr.h"
#include "pmi/iks_pmi.h"

namespace pmi {

inline int TextRunCount(IKS_PMIText* text) {
  int count = 0;
  if (!text || FAILED(text->Count(&count))) return 0;
  return std::max(count, 0);
}

inline std::u16string TextOfRun(IKS_PMIText* text, int index) {
  ks::Bstr body, font;
  double height = 0;
  if (!text || FAILED(text->GetTextProperties(index, body.Out(), font.Out(), &height))) return {};
  return std::u16string(ks::BstrView(body.Get()));
}

// The first character of the first run, "" without one.
inline std::u16string FirstLetterOf(IKS_PMIText* text) {
  if (TextRunCount(text) == 0) return {};
  return TextOfRun(text, 0).substr(0, 1);
}

// A held text handed out with a reference added (null when none).
inline HRESULT HandOutText(IKS_PMIText* text, IKS_PMIText** out) {
  if (!out) return E_POINTER;
  *out = text;
  if (text) text->AddRef();
  return S_OK;
}

}  // namespace pmi
