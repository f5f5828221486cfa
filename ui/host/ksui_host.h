// A host of the UI library standing in for the viewer components, for the
// tests and ui-run: the real 3D control (or the 2D control) activated in a
// window of its own with "rclickevents:on;standardmenu:off;othermenus:off"
// and loaded, the settings object made by ProgID and initialised as a host
// does, an IKSUIContext that claims the ids it is given and prints every
// command and popup, menu objects made by ProgID on the viewer's
// right-click events (the 2D control's on a markup, a drawing or the page),
// and modal answers read from a file.
//
//   ksui_host::HostOptions options;  options.takes = {359};
//   ksui_host::UiHost host;
//   if (!host.Start(options) || !host.Load(u"box.qvm")) return 1;
//   ks::ComPtr<IDispatch> menu = host.MakeMenu("background");    // bound to the control
//
// Prints, one a line, to standard output:
//   host ID taken|declined          each command offered to the host
//   popup                           each popup before it shows, then per
//     ID<TAB>STATE<TAB>CAPTION      control (two blanks a depth; STATE
//     popup<TAB>STATE<TAB>CAPTION   enabled|disabled then ,checked ,default ,group)
//   MessageBox "CAPTION": TEXT -> ANSWER
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/com/dispatch.h"
#include "platform/ui/modal_script.h"

namespace ksui_host {

struct HostOptions {
  bool twoD = false;
  int width = 640;
  int height = 480;
  long level = 2;
  std::u16string application = u"Kestrane";
  std::u16string user;
  // The 3D viewer component's style text unless given.
  std::u16string style = u"show3dassemblytoolbar=1;show3dviewstoolbar=1;allownamechanges=1;allowdrawingselection=1;";
  std::set<long> takes;
  // A window of the caller's (--window) instead of a hidden one.
  HWND window = nullptr;
  // Pixels kept free at the left of the window (a tree's pane); the
  // control takes the rest.
  int pane = 0;
};

// The popup bar's controls as the host prints them.
std::string DescribePopup(IDispatch* bar);

// Answers, one a line, in order: "menu ID", "box YES|NO|OK|CANCEL", and on
// the innermost modal dialog "click ID", "key NAME", "text ID TEXT",
// "check ID 0|1", "select ID INDEX", "color RRGGBB" (the colour dialog's
// colour, then OK), "slider ID POS" (the trackbar at POS, then its
// end-track notification), "file PATH" (a file dialog's name, then OK),
// "toolbar ID" (a click on the button of the dialog's tool bar),
// "print PATH" (the Print dialog's output file, then OK) and "font FACE
// POINTS [bold] [italic] [RRGGBB]" (the font dialog's choice, then OK). Out of answers: a menu chooses 0, a box its
// default button, a dialog Escape.
class AnswerFile final : public ks::ui::ModalAnswerer {
 public:
  AnswerFile();
  ~AnswerFile() override;
  AnswerFile(const AnswerFile&) = delete;
  AnswerFile& operator=(const AnswerFile&) = delete;
  // False with `error` set for a file that cannot be read or a bad line.
  bool Read(const std::string& path, std::string& error);

  bool OnModalIdle(HWND dialog) override;
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override;
  int OnPopupMenu(HMENU menu, int x, int y, HWND owner) override;

 private:
  std::deque<std::string> menus_;
  std::deque<std::string> boxes_;
  std::deque<std::string> dialogs_;
  ks::ui::ModalAnswerer* previous_;
};

// One dialog action, as an answer's line ("click ID", "key NAME", "text ID
// TEXT", "check ID 0|1", "select ID INDEX"), on `dialog` or, for an id it
// lacks, on the shown control of that id in a page it holds; false for a line
// that is none of these, a control the dialog lacks or an index out of its
// list.
bool ApplyDialogAction(HWND dialog, const std::string& action);

// The newest visible modeless dialog of the process (the newest dialog-class
// top-level window: while no modal loop runs, every dialog is modeless);
// null when there is none.
HWND NewestModelessDialog();

class UiHost {
 public:
  UiHost();
  ~UiHost();
  UiHost(const UiHost&) = delete;
  UiHost& operator=(const UiHost&) = delete;

  // Makes the control and the settings object; false with the reason printed.
  bool Start(const HostOptions& options);
  // Loads a file into the control; false when it does not load.
  bool Load(const std::u16string& file);
  // The control (IOrbis or IPlover) as IDispatch.
  IDispatch* Control() const { return control_.Get(); }
  HWND Window() const { return window_; }
  ks::ControlSite* Site() const { return site_.Get(); }
  // The menu object of KIND ("background", "ruler", "part:PATH[#ELEMENT]",
  // "part-id:N"; on the 2D control "page", "2dmarkup:ID", "drawing:ID" of
  // the shown page) bound to the control and, for a part, markup or
  // drawing, to it; null with the reason printed.
  ks::ComPtr<IDispatch> MakeMenu(const std::string& kind);
  // The part item bound to an instance and element of the control (as a
  // right click on a part element gives them); null when it cannot be made.
  ks::ComPtr<IDispatch> MakePartItem(BSTR instance, LONG element);
  // The window's message loop until the thread is idle and no timer is due
  // within 300 ms.
  void RunUntilIdle();
  // With a window of the host's own on the display: each modeless dialog
  // shown since the last call as "dialog 0xHWND X Y W H" and a line
  // "control ID X Y W H" per control (screen coordinates).
  void PrintNewDialogs();

 private:
  struct Events;
  HWND window_ = nullptr;
  bool ownWindow_ = false;
  ks::ComPtr<IDispatch> control_;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<IDispatch> settings_;
  ks::ComPtr<IUnknown> context_;
  ks::ComPtr<IUnknown> events_;
  DWORD cookie_ = 0;
  bool windowed_ = false;
  std::vector<HWND> printedDialogs_;
};

}  // namespace ksui_host
