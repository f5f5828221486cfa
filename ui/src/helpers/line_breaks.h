// ConvertLfToCrLf: a text whose every line feed not already preceded by a
// carriage return gets one, as multi-line edits show line breaks.
//
//   ksui::ConvertLfToCrLf(u"a\nb\r\nc") == u"a\r\nb\r\nc"
#pragma once

#include "platform/base/wstr.h"

namespace ksui {

ks::wstring ConvertLfToCrLf(ks::wstring_view text);

}  // namespace ksui
