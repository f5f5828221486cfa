// The component window's client message (the text its status strip shows),
// read by a host that prints or shows it (component-run's --status): a
// registered message to the component window, the text copied into the
// caller's buffer.
//
//   WCHAR text[256];
//   const LRESULT length = SendMessageW(componentWindow, KS3_ClientMessageQuery(), 256,
//                                       reinterpret_cast<LPARAM>(text));
//
// wParam is the buffer's size in characters, lParam the buffer. The answer
// is the message's whole length; at most wParam - 1 characters are copied,
// always terminated (nothing is written for a size of 0 or a null buffer).
#pragma once

#include "platform/ui/message_queue.h"

inline UINT KS3_ClientMessageQuery() { return RegisterWindowMessageW(u"KS3_ClientMessage"); }
