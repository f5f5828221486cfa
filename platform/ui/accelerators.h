// Keyboard accelerators: tables of (key, modifiers) -> command id, loaded
// from a module's resources or built in memory, and the message loop's
// translation of a key message into the command.
//
//   HACCEL keys = LoadAcceleratorsW(languageModule, MAKEINTRESOURCEW(1048));
//   while (GetMessageW(&msg, nullptr, 0, 0)) {
//     if (TranslateAcceleratorW(frame, keys, &msg)) continue;   // WM_COMMAND sent to frame
//     TranslateMessage(&msg);
//     DispatchMessageW(&msg);
//   }
//   DestroyAcceleratorTable(keys);
//
// A resource of type RT_ACCELERATOR holds 8-byte entries (flags, key,
// command, padding), the last one flagged 0x80; a language file's
// "accelerators" kind is read into that form (utility/vel_resource_dll.h).
// An entry with FVIRTKEY matches WM_KEYDOWN or WM_SYSKEYDOWN of that virtual
// key when Shift, Ctrl and Alt are down exactly as its flags say; one
// without matches WM_CHAR or WM_SYSCHAR of that character, with Alt as
// FALT says. A match sends WM_COMMAND (command, 1) to the window given.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

// Null (ERROR_RESOURCE_NAME_NOT_FOUND, or ERROR_INVALID_DATA for a resource
// that is not a whole table) when the module has no such table.
KS_PLATFORM_API HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
// A table of `count` entries (at least one); null otherwise.
KS_PLATFORM_API HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
// With a null `entries`: the number of entries; else copies at most
// `count` of them and answers how many it copied. 0 for a bad handle.
KS_PLATFORM_API int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count);
KS_PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// Non-zero when the message was a key of the table (its command was sent
// to `window`); 0 for any other message, a bad table or no window.
KS_PLATFORM_API int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message);
