// The component's own texts for the 3D control's error codes: where the
// language module is not English, an Error event the control raises with
// one of these 45 codes is shown in the module's words instead of the
// control's English ones.
//
//   const ks::wstring shown = ksviewer::ControlErrorText(0xC00401F4, controlText);
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksviewer {

struct ControlErrorCode {
  uint32_t code;
  UINT text;
};
extern const ControlErrorCode kControlErrorCodes[45];

// The text number of a code; 0 for a code not in the table.
UINT ControlErrorTextId(uint32_t code);
// The text to show for an Error event: the language module's text of the
// code when its language is not 1033 and it has one, else the control's.
ks::wstring ControlErrorText(uint32_t code, const ks::wstring& controlText, LANGID language, HMODULE module);
// The same with the component's loaded language module.
ks::wstring ControlErrorText(uint32_t code, const ks::wstring& controlText);

}  // namespace ksviewer
