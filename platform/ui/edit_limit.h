// The edit control's text limit: the most characters the user may enter.
//
//   SendMessageW(edit, EM_LIMITTEXT, 260, 0);
//
// Typing or EM_REPLACESEL past the limit is cut to it (a character that
// does not fit is refused) and the parent hears EN_MAXTEXT; WM_SETTEXT is
// never cut. The limit is 32767 at first; wParam 0 sets 0x7FFFFFFE.
#pragma once

#include "platform/base/types.h"

constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_MAXTEXT = 0x0501;
