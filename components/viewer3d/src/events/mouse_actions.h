// The operations the 3D control reports through its MouseAction event and
// what the component does with each: end the running view command with a
// prompt, follow the control's navigation mode, end a pick, or refresh
// the cross-section status line and the host's commands.
//
//   const ksviewer::MouseActionEffect effect = ksviewer::MouseActionOf(u"ZOOM_WINDOW_COMPLETE");
//   if (effect.kind == ksviewer::MouseActionKind::kAbort) ShowPrompt(effect.prompt);   // 503
//
// Names compare whole and case-sensitively; any other name does nothing.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksviewer {

enum class MouseActionKind {
  kNone,
  kAbort,          // abort the running command, then the prompt
  kMode,           // navigation mode = mode, default status text
  kButtonUp,       // the running command's button-up, then deselect all
  kSectionLine,    // the cross-section status line
  kSectionOn,      // the status line, then the interface update
  kSectionOff,     // back to rotate or pan, default status text, update
  kSectionCapping, // the interface update
};

struct MouseActionEffect {
  MouseActionKind kind = MouseActionKind::kNone;
  UINT prompt = 0;  // kAbort
  int mode = 0;     // kMode: 0 rotate, 1 pan, 2 zoom, 3 cross section
};

MouseActionEffect MouseActionOf(ks::wstring_view name);

}  // namespace ksviewer
