// ui-run's picker steps: one of the UI library's drop-down pickers made by
// ProgID in an ActiveX host window of a pop-up window, as the 2D viewer
// shows it, its events printed as they come ("event NAME ARGS").
//
//   ui_run::PickerStage stage;
//   stage.Start("color");          // "picker 0xHWND W H" (the control's window and size)
//   stage.Set("CustomText=More...");
//   stage.Key("Right");            // Return, Space, Escape, Left, Right, Up, Down
//   stage.Pick(13);                // a click at the centre of entry 13
//
// Entries: the colour picker's cells 0 to 39 in its table's order, 40 the
// no-colour entry, 41 the custom entry, 42 the transparency entry; a line
// picker's rows from 0. Each step prints what went wrong and answers false
// on a failure.
#pragma once

#include <memory>
#include <string>

#include "platform/com/comptr.h"
#include "platform/ui/window_types.h"

namespace ui_run {

bool IsPickerKind(const std::string& kind);

class PickerStage {
 public:
  PickerStage();
  ~PickerStage();
  PickerStage(const PickerStage&) = delete;
  PickerStage& operator=(const PickerStage&) = delete;

  // KIND: color, weight or caps; a picker made before is closed first.
  bool Start(const std::string& kind);
  // NAME=VALUE put on the picker (as --set puts on the control).
  bool Set(const std::string& assignment);
  bool Key(const std::string& name);
  bool Pick(long entry);

 private:
  class Sink;
  bool Started(const char* step) const;
  // The centre of an entry in the control's window; false when there is none.
  bool EntryCentre(long entry, POINT& centre) const;
  void Close();

  std::string kind_;
  HWND parent_ = nullptr;
  HWND host_ = nullptr;
  HWND control_ = nullptr;
  ks::ComPtr<IDispatch> picker_;
  ks::ComPtr<Sink> sink_;
  ks::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace ui_run
