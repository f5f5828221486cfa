// ui-run: the UI library's menus on a real viewer control, as a viewer
// component hosts them.
//
//   ui-run [--2d] [--size WxH] [--level N] [--app NAME] [--user NAME] [--style TEXT]
//          [--host-takes ID,...] [--answers FILE] STEP... [--image OUT.png] [--window] [FILE]
//
// The 3D control ("Orbis3D.Orbis.1"; --2d: the 2D control) is activated in
// a window of the size (640x480 unless given) with
// "rclickevents:on;standardmenu:off;othermenus:off" and FILE loaded (the
// 2D control without FILE shows one blank page); the
// settings object is made and initialised as a host does it (level 2,
// application "Kestrane" and the 3D viewer component's style text unless
// given) and handed a UI context that takes the ids of --host-takes. Each
// command reaching the host prints "host ID taken|declined". The STEPs run
// in order, each followed by the message loop until the thread is idle and
// no timer is due within 300 ms:
//
//   --menu KIND           the menu object of KIND (background, ruler, xsection,
//                         frame:ID the reference frame of that id; with
//                         --2d page, 2dmarkup:ID, drawing:ID of the shown
//                         page; annotation:ID and plane:ID the PMI items of
//                         that annotation and plane; the part item: part:PATH[#ELEMENT] bound with
//                         SetPartElement to the node whose Path is PATH and
//                         the element, 0 unless given; part-id:N with SetPart
//                         to scene node N) made,
//                         bound and asked for TrackPopupMenu; the popup
//                         prints as "popup", then per control two blanks a
//                         depth and "ID<TAB>STATE<TAB>CAPTION" (STATE
//                         enabled|disabled, then ,checked ,default ,group),
//                         a sub-popup as "popup<TAB>STATE<TAB>CAPTION"; the
//                         choice is the next "menu ID" answer (none: 0)
//   --execute KIND=ID     prints "execute ID result true|false hr 0xHHHHHHHH"
//                         (KIND also frames: all reference frames, which
//                         have no popup)
//   --call, --get, --set  members of the control by name (examples/common/call_options.h)
//   --node PATH           the node of PATH (names below the root joined by
//                         "/"): "node PATH status S shading M ext R G B int
//                         R G B transparency T min X Y Z max X Y Z" (S the
//                         visibility status: 0 visible, 1 hidden, 2 partly),
//                         or "node PATH -" where there is none (the 2D control
//                         has no nodes)
//   --markups-in FILE     each ks:MARKUP child of FILE's root made by the
//                         control (2D: CreateMarkupXML, put on the shown page;
//                         3D: SceneCreateMarkupXML and SceneInsertMarkup)
//   --markups             (3D) a line per markup in the graph's order:
//                         "markup ID TYPE VISIBLE<TAB>TEXT" (TYPE the kind code)
//   --section             "section pos X Y Z dir X Y Z enabled E handler H"
//                         (E and H 0 or 1)
//   --frames              a line per reference frame: "frame ID NAME active A
//                         visible V origin X Y Z"
//   --pmi, --views        (3D) the PMI's planes and annotations, the views
//                         (examples/ui-run/pmi_view_steps.h)
//   --list2d              (2D) the shown page: "drawing ID VISIBLE<TAB>NAME",
//                         its layers "layer ID DRAWING VISIBLE<TAB>NAME", then
//                         "markup ID KIND VISIBLE<TAB>TEXT<TAB>CHANGER<TAB>XTEXT
//                         <TAB>HREF" (KIND the UI library's 2D kind code)
//   --clipboard FORMAT=OUT  the clipboard's data of FORMAT (a registered
//                         name, CF_UNICODETEXT, CF_ENHMETAFILE) into OUT,
//                         texts as UTF-8 ("wrote OUT")
//   --print-tree          (--tree) every item depth first:
//                         "D<TAB>C<TAB>I<TAB>F<TAB>CAPTION" (D the depth from 0,
//                         C the check state or "-", I the picture or "-", F
//                         the letters of selected s, expanded e, not loaded l,
//                         or ".")
//   --expand PATH, --check PATH=0|1, --select PATH[;PATH...], --rclick PATH,
//   --edit PATH=TEXT, --drag PATH[;PATH...]=>PATH
//                         (--tree) on the rows of PATH (captions from the
//                         top item joined by "/"), through mouse and key
//                         messages posted at the row: its expander, its check
//                         box, clicks (Ctrl for the rest), a right click (the
//                         menu's choice is the next "menu ID" answer), the
//                         rename command (a 2D tree: the cell's editor) with
//                         TEXT typed and Return, a drag of
//                         the selected rows onto the last PATH
//   --toolbar ID          (--tree asm, views) the tool bar's control ID: prints
//                         "toolbar ID enabled|disabled" and runs it when enabled
//   --tree-execute ID:FLAGS  (--tree) the tree's ExecuteCommand: prints
//                         "tree-execute ID result true|false hr 0xHHHHHHHH"
//   --dialog ACTION       on the newest modeless dialog: "text ID=TEXT",
//                         "click ID", "check ID=0|1", "select ID=INDEX",
//                         "key NAME"; a step that fails where there is no
//                         modeless dialog, or no such control in it
//   --print-options       the print options (ShowDialog over the host
//                         window): "print-options clicked true|false"
//   --print-settings      the control's print options: 3D "print type T dpi
//                         D width W height H aspect A fit F units U", 2D
//                         "print type T dpi D bw B fit F scale S", then
//                         "comment NAME SHOW LOCATION JUSTIFICATION" a row
//   --print-preview       the print preview (ShowDialog over the host window)
//   --picker KIND         a picker (color, weight, caps) in a pop-up host
//                         window: "picker 0xHWND W H", then each of its
//                         events as "event NAME ARGS"
//   --picker-set NAME=VALUE, --picker-key NAME (Return, Space, Escape, Left,
//                         Right, Up, Down), --picker-pick N (a click at the
//                         centre of entry N: cells 0 to 39, 40 no colour, 41
//                         custom, 42 transparency; a line picker's row N)
//
// --tree asm puts the 3D assembly tree ("Orvane.UI.3DAssemblyTree"), --tree
// markups3d the 3D markup tree ("Orvane.UI.3DMarkupTree"), --tree views the
// 3D view tree ("Orvane.UI.PanopticTree"), --tree pmi the PMI tree
// ("Orvane.UI.3DAnnotationTree"), and with
// --2d --tree markups2d and --tree drawings the 2D markup tree
// ("Orvane.UI.2DMarkupTree") and the 2D drawing tree ("Orvane.UI.2DDrawingTree"),
// in a 260-pixel pane at the left of the window, bound to the viewer control
// with SetViewerControl; the assembly tree's OrbisModified events print
// "event OrbisModified",
// and --window prints "pane 0xID X Y W H rows Y0 R" (the pane in the
// host's client area, the first row's top and the row height).
// --image OUT.png (.bmp, .jpg) writes the 3D view at the window's size after
// the steps ("wrote FILE"; examples/view3d-run/output_options.h).
//
// Answers (--answers FILE), one a line, in order: "menu ID",
// "box YES|NO|OK|CANCEL", and on the innermost modal dialog "click ID",
// "key NAME", "text ID TEXT", "check ID 0|1", "select ID INDEX",
// "color RRGGBB" (the colour dialog's colour, then OK), "slider ID POS"
// (a trackbar let go at POS), "file PATH" (a file dialog answered with
// PATH), "font FACE POINTS [bold] [italic] [RRGGBB]" (the font dialog's
// choice, then OK); message
// boxes print 'MessageBox "CAPTION": TEXT -> ANSWER'. --window shows the
// control on the X display titled "Kestrane UI - NAME" (as view3d-run
// --window): a right click in the view opens the menu of what was hit (on
// the 2D control a markup's, a drawing's or the page's; on the cross
// section or a reference frame theirs), and each modeless dialog shown
// prints "dialog 0xHWND X Y W H" and a line "control ID X Y W H" per
// control (screen coordinates), and "button ID X Y W H" per shown button
// of a dialog's tool bar; the print preview prints them while it shows.
// Exit status: 0 done, 1 not loaded, 2 bad usage, 4 a step failed.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "examples/common/arguments.h"
#include "examples/common/build_app_data.h"
#include "examples/common/call_options.h"
#include "examples/common/window_mode.h"
#include "examples/ui-run/markup3d_steps.h"
#include "examples/ui-run/picker_steps.h"
#include "examples/ui-run/plover_steps.h"
#include "examples/ui-run/print_steps.h"
#include "examples/ui-run/pmi_view_steps.h"
#include "examples/ui-run/tree_steps.h"
#include "examples/view3d-run/output_options.h"
#include "platform/com/bstr.h"
#include "platform/com/apartment.h"
#include "platform/com/variant.h"
#include "ui/host/ksui_host.h"
#include "ui/iksui_menus.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace {

constexpr int kNotLoaded = 1;
constexpr int kBadUsage = 2;
constexpr int kStepFailed = 4;

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "ui-run: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: ui-run [--2d] [--size WxH] [--level N] [--app NAME] [--user NAME] [--style TEXT]\n"
               "              [--host-takes ID,...] [--answers FILE] [--tree asm|markups3d|views|pmi|markups2d|drawings] STEP... [--image OUT.png] [--window] [FILE]\n"
               "steps: --menu KIND | --execute KIND=ID | --call MEMBER[=ARG,...] | --get NAME | --set NAME=VALUE\n"
               "       --node PATH | --dialog text ID=TEXT|click ID|check ID=0|1|select ID=INDEX|key NAME\n"
               "       --markups-in FILE | --list2d | --markups | --clipboard FORMAT=OUT | --section | --frames\n"
               "       with --tree: --print-tree | --expand PATH | --check PATH=0|1 | --select PATH[;PATH...]\n"
               "       --rclick PATH | --edit PATH=TEXT | --drag PATH[;PATH...]=>PATH | --toolbar ID | --tree-execute ID:FLAGS\n"
               "       --print-options | --print-settings | --print-preview\n"
               "       --picker color|weight|caps | --picker-set NAME=VALUE | --picker-key NAME | --picker-pick N\n"
               "kinds: background, ruler, xsection, frame:ID, frames (--execute only), markup:ID, annotation:ID, plane:ID,\n"
               "       part:PATH[#ELEMENT], part-id:N,\n"
               "       page, 2dmarkup:ID, drawing:ID\n");
  return kBadUsage;
}

struct Step {
  enum class Kind {
    kMenu, kExecute, kCall, kNode, kDialog, kMarkupsIn, kList2D, kMarkups3D, kClipboard, kSection, kFrames, kPmi, kViews, kTree,
    kPrintOptions, kPrintSettings, kPrintPreview, kPicker, kPickerSet, kPickerKey, kPickerPick
  } kind;
  // The menu's kind, the node's path or the dialog action.
  std::string menu;
  long id = 0;
  examples::CallStep call;
};

bool IsImageName(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png" || extension == ".bmp" || extension == ".jpg" || extension == ".jpeg";
}

bool IsMenuKind(const std::string& kind) {
  return kind == "background" || kind == "ruler" || kind == "page" || kind == "xsection" || kind == "frames" ||
         kind.rfind("frame:", 0) == 0 || kind.rfind("markup:", 0) == 0 || kind.rfind("part:", 0) == 0 ||
         kind.rfind("part-id:", 0) == 0 || kind.rfind("2dmarkup:", 0) == 0 || kind.rfind("drawing:", 0) == 0 ||
         kind.rfind("annotation:", 0) == 0 || kind.rfind("plane:", 0) == 0;
}

bool ParseIds(const std::string& text, std::set<long>& ids) {
  std::istringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    const long id = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0') return false;
    ids.insert(id);
  }
  return true;
}

bool ParseLong(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

HRESULT CallMember(IDispatch* object, DISPID id, std::vector<ks::Variant> args, ks::Variant& result) {
  std::vector<VARIANTARG> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  EXCEPINFO error{};
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &error, nullptr);
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr == DISP_E_EXCEPTION && FAILED(error.scode) ? error.scode : hr;
}

// A dialog action as the answers spell it: the first '=' of "text ID=TEXT",
// "check ID=0|1" and "select ID=INDEX" becomes a blank. Empty when malformed.
std::string DialogAnswer(const std::string& action) {
  const size_t blank = action.find(' ');
  if (blank == std::string::npos || blank + 1 == action.size()) return {};
  const std::string kind = action.substr(0, blank);
  std::string rest = action.substr(blank + 1);
  const size_t equals = rest.find('=');
  const bool valued = kind == "text" || kind == "check" || kind == "select";
  if (valued != (equals != std::string::npos) || (kind != "click" && kind != "key" && !valued)) return {};
  if (valued) rest[equals] = ' ';
  return kind + " " + rest;
}

ks::ComPtr<IKS_Node> AsNode(IDispatch* object) {
  ks::ComPtr<IKS_Node> node;
  if (object) object->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid());
  return node;
}

// The child of `parent` named `name`, by the node walk (a name may repeat:
// the first one).
ks::ComPtr<IKS_Node> ChildNamed(IKS_Node& parent, const std::u16string& name) {
  ks::ComPtr<IDispatch> child;
  parent.GetFirstChild(child.Put());
  while (ks::ComPtr<IKS_Node> node = AsNode(child.Get())) {
    ks::Bstr childName;
    node->get_Name(childName.Out());
    if (ks::BstrView(childName.Get()) == name) return node;
    child = nullptr;
    node->GetNextChild(child.Put());
  }
  return nullptr;
}

ks::ComPtr<IKS_Node> NodeOfPath(IDispatch* control, const std::string& path) {
  ks::ComPtr<IOrbis> orbis;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()))) return nullptr;
  ks::ComPtr<IKS_Node> node;
  if (FAILED(orbis->SceneGetRootNode(node.Put())) || !node) return nullptr;
  std::istringstream names(path);
  std::string name;
  while (node && std::getline(names, name, '/')) node = ChildNamed(*node, ks::ToUtf16(name));
  return node;
}

bool PrintPoint(const char* label, IDispatch* object) {
  ks::ComPtr<IKS_Point> point;
  double x = 0, y = 0, z = 0;
  if (!object || FAILED(object->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid())) ||
      FAILED(point->get_x(&x)) || FAILED(point->get_y(&y)) || FAILED(point->get_z(&z)))
    return false;
  std::printf(" %s %g %g %g", label, x, y, z);
  return true;
}

bool PrintNode(IDispatch* control, const std::string& path) {
  ks::ComPtr<IKS_Node> node = NodeOfPath(control, path);
  if (!node) {
    std::printf("node %s -\n", path.c_str());
    return true;
  }
  KS_VisibilityStatus status = ksVisible;
  SHORT shading = 0;
  float ext[3] = {}, in[3] = {}, transparency = 0;
  ks::ComPtr<IDispatch> min, max;
  const bool read = SUCCEEDED(node->GetVisibilityStatus(&status)) && SUCCEEDED(node->get_ShadingMode(&shading)) &&
                    SUCCEEDED(node->get_ExtColorRed(&ext[0])) && SUCCEEDED(node->get_ExtColorGreen(&ext[1])) &&
                    SUCCEEDED(node->get_ExtColorBlue(&ext[2])) && SUCCEEDED(node->get_IntColorRed(&in[0])) &&
                    SUCCEEDED(node->get_IntColorGreen(&in[1])) && SUCCEEDED(node->get_IntColorBlue(&in[2])) &&
                    SUCCEEDED(node->get_Transparency(&transparency)) && SUCCEEDED(node->get_MinPoint(min.Put())) &&
                    SUCCEEDED(node->get_MaxPoint(max.Put()));
  if (!read) {
    std::printf("node %s: a member failed\n", path.c_str());
    return false;
  }
  std::printf("node %s status %ld shading %d ext %g %g %g int %g %g %g transparency %g", path.c_str(),
              static_cast<long>(status), shading, ext[0], ext[1], ext[2], in[0], in[1], in[2], transparency);
  const bool points = PrintPoint("min", min.Get()) && PrintPoint("max", max.Get());
  std::printf("\n");
  return points;
}

// x, y, z of an IKS_Point or IKS_Vector; false for none.
bool ReadXyz(IUnknown* object, double out[3]) {
  ks::ComPtr<IKS_Point> point;
  if (object && SUCCEEDED(object->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid())) && point)
    return SUCCEEDED(point->get_x(&out[0])) && SUCCEEDED(point->get_y(&out[1])) && SUCCEEDED(point->get_z(&out[2]));
  return false;
}

bool PrintSection(IDispatch* control) {
  ks::ComPtr<IOrbis> orbis;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()))) {
    std::printf("section: the step needs the 3D control\n");
    return false;
  }
  ks::ComPtr<IUnknown> pos, dir;
  double p[3] = {}, n[3] = {};
  VARIANT_BOOL enabled = VARIANT_FALSE, handler = VARIANT_FALSE;
  if (FAILED(orbis->SceneGetXSectionPos(pos.Put())) || FAILED(orbis->SceneGetXSectionDir(dir.Put())) ||
      !ReadXyz(pos.Get(), p) || !ReadXyz(dir.Get(), n) || FAILED(orbis->SceneGetXSectionEnabled(&enabled)) ||
      FAILED(orbis->SceneGetXSectionHandler(&handler))) {
    std::printf("section: the control gave no section\n");
    return false;
  }
  std::printf("section pos %g %g %g dir %g %g %g enabled %d handler %d\n", p[0], p[1], p[2], n[0], n[1], n[2],
              enabled ? 1 : 0, handler ? 1 : 0);
  return true;
}

bool PrintFrames(IDispatch* control) {
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IKS_ReferenceFrames> frames;
  LONG count = 0;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) ||
      FAILED(orbis->get_ReferenceFrames(frames.Put())) || !frames || FAILED(frames->get_Count(&count))) {
    std::printf("frames: the control gave no frames\n");
    return false;
  }
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    if (FAILED(frames->get_Item(i, frame.Put())) || !frame) continue;
    LONG id = -1;
    ks::Bstr name;
    VARIANT_BOOL active = VARIANT_FALSE, visible = VARIANT_FALSE;
    ks::ComPtr<IKS_Point> origin;
    double o[3] = {};
    frame->get_id(&id);
    frame->get_UserID(name.Out());
    frame->get_Active(&active);
    frame->get_Visible(&visible);
    frame->GetOrigin(nullptr, origin.Put());
    ReadXyz(origin.Get(), o);
    std::printf("frame %ld %s active %d visible %d origin %g %g %g\n", static_cast<long>(id), name.Utf8().c_str(),
                active ? 1 : 0, visible ? 1 : 0, o[0], o[1], o[2]);
  }
  return true;
}

bool RunDialogAction(const std::string& action) {
  HWND dialog = ksui_host::NewestModelessDialog();
  if (!dialog) {
    std::printf("dialog %s: no modeless dialog is open\n", action.c_str());
    return false;
  }
  if (ksui_host::ApplyDialogAction(dialog, DialogAnswer(action))) return true;
  std::printf("dialog %s: the dialog has no such control or item\n", action.c_str());
  return false;
}

bool Run2DStep(ksui_host::UiHost& host, const Step& step) {
  if (step.kind == Step::Kind::kClipboard) {
    const size_t equals = step.menu.rfind('=');
    return ui_run::WriteClipboard(step.menu.substr(0, equals), step.menu.substr(equals + 1));
  }
  ks::ComPtr<IPlover> plover;
  ks::ComPtr<IOrbis> orbis;
  if (step.kind != Step::Kind::kList2D &&
      SUCCEEDED(host.Control()->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) && orbis)
    return step.kind == Step::Kind::kMarkups3D ? ui_run::List3DMarkups(*orbis)
                                               : ui_run::Add3DMarkupsFromFile(*orbis, step.menu);
  if (step.kind == Step::Kind::kMarkups3D) {
    std::printf("markups: the step needs the 3D control\n");
    return false;
  }
  if (FAILED(host.Control()->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid())) || !plover) {
    std::printf("%s: the step needs the 2D control (--2d)\n", step.kind == Step::Kind::kList2D ? "list2d" : "markups-in");
    return false;
  }
  return step.kind == Step::Kind::kList2D ? ui_run::ListShownPage(*plover)
                                          : ui_run::AddMarkupsFromFile(*plover, step.menu);
}

constexpr int kTreePane = 260;

// A tree step: `step.call.name` the option without "--", `step.menu` its value.
bool RunTreeStep(ui_run::AsmTree* tree, const Step& step) {
  const std::string& name = step.call.name;
  if (!tree) {
    std::printf("%s: the step needs --tree\n", name.c_str());
    return false;
  }
  const std::string& value = step.menu;
  if (name == "print-tree") return tree->Print();
  if (name == "expand") return tree->Expand(value);
  if (name == "select") return tree->Select(value);
  if (name == "rclick") return tree->RightClick(value);
  if (name == "toolbar") return tree->Toolbar(std::strtol(value.c_str(), nullptr, 10));
  const size_t equals = value.rfind('=');
  if (name == "check") return tree->Check(value.substr(0, equals), value.substr(equals + 1) == "1" ? 1 : 0);
  if (name == "edit") return tree->Edit(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
  if (name == "drag") {
    const size_t arrow = value.find("=>");
    return tree->Drag(value.substr(0, arrow), value.substr(arrow + 2));
  }
  const size_t colon = value.find(':');
  return tree->Execute(std::strtol(value.c_str(), nullptr, 10),
                       std::strtoul(value.c_str() + colon + 1, nullptr, 10));
}

// The value of a tree step is well formed.
bool IsTreeStep(const std::string& name, const std::string& value) {
  if (name == "expand" || name == "select" || name == "rclick") return !value.empty();
  if (name == "check") {
    const size_t equals = value.rfind('=');
    return equals != std::string::npos && equals > 0 &&
           (value.substr(equals + 1) == "0" || value.substr(equals + 1) == "1");
  }
  if (name == "edit") return value.find('=') != std::string::npos && value.find('=') > 0;
  if (name == "drag") {
    const size_t arrow = value.find("=>");
    return arrow != std::string::npos && arrow > 0 && arrow + 2 < value.size();
  }
  if (name == "toolbar") {
    long number = 0;
    return ParseLong(value, number);
  }
  if (name == "tree-execute") {
    const size_t colon = value.find(':');
    long number = 0;
    return colon != std::string::npos && ParseLong(value.substr(0, colon), number) &&
           ParseLong(value.substr(colon + 1), number);
  }
  return false;
}

bool RunPrintOrPickerStep(ksui_host::UiHost& host, ui_run::PickerStage& picker, const Step& step) {
  switch (step.kind) {
    case Step::Kind::kPrintOptions: return ui_run::ShowPrintOptions(*host.Control(), host.Window());
    case Step::Kind::kPrintSettings: return ui_run::PrintSettings(*host.Control());
    case Step::Kind::kPrintPreview:
      return ui_run::ShowPrintPreview(*host.Control(), host.Window(), [&host] { host.PrintNewDialogs(); });
    case Step::Kind::kPicker: return picker.Start(step.menu);
    case Step::Kind::kPickerSet: return picker.Set(step.menu);
    case Step::Kind::kPickerKey: return picker.Key(step.menu);
    default: return picker.Pick(step.id);
  }
}

bool RunStep(ksui_host::UiHost& host, ui_run::AsmTree* tree, ui_run::PickerStage& picker, const Step& step) {
  if (step.kind == Step::Kind::kTree) return RunTreeStep(tree, step);
  if (step.kind >= Step::Kind::kPrintOptions) return RunPrintOrPickerStep(host, picker, step);
  if (step.kind == Step::Kind::kCall) return examples::RunCallStep(*host.Control(), step.call);
  if (step.kind == Step::Kind::kMarkupsIn || step.kind == Step::Kind::kList2D ||
      step.kind == Step::Kind::kMarkups3D || step.kind == Step::Kind::kClipboard)
    return Run2DStep(host, step);
  if (step.kind == Step::Kind::kNode) return PrintNode(host.Control(), step.menu);
  if (step.kind == Step::Kind::kSection) return PrintSection(host.Control());
  if (step.kind == Step::Kind::kFrames) return PrintFrames(host.Control());
  if (step.kind == Step::Kind::kPmi || step.kind == Step::Kind::kViews) {
    if (!host.Control()) return false;
    return step.kind == Step::Kind::kPmi ? ui_run::ListPmi(*host.Control()) : ui_run::ListViews(*host.Control());
  }
  if (step.kind == Step::Kind::kDialog) return RunDialogAction(step.menu);
  ks::ComPtr<IDispatch> menu = host.MakeMenu(step.menu);
  if (!menu) return false;
  ks::Variant result;
  if (step.kind == Step::Kind::kMenu) {
    const HRESULT hr = CallMember(
        menu.Get(), 2, {ks::Variant(static_cast<int64_t>(reinterpret_cast<intptr_t>(host.Window())))}, result);
    if (FAILED(hr)) std::printf("menu %s: error 0x%08X\n", step.menu.c_str(), static_cast<unsigned>(hr));
    return SUCCEEDED(hr);
  }
  // The result comes back as the call's value (the last out parameter); the
  // all-frames item has no popup, its ExecuteCommand is member 2.
  const DISPID execute = step.menu == "frames" ? 2 : 3;
  const HRESULT hr = CallMember(menu.Get(), execute, {ks::Variant(static_cast<int32_t>(step.id))}, result);
  const bool done = SUCCEEDED(hr) && result.vt == VT_BOOL && result.boolVal == VARIANT_TRUE;
  std::printf("execute %ld result %s hr 0x%08X\n", step.id, done ? "true" : "false", static_cast<unsigned>(hr));
  return SUCCEEDED(hr);
}

}  // namespace

int main(int argc, char** argv) {
  examples::UseBuildAppData();
  const bool windowed = examples::TakeWindowOption(argc, argv);
  ksui_host::HostOptions options;
  ui_run::TreeKind treeKind = ui_run::TreeKind::kAssembly;
  std::string answers;
  std::string image;
  std::vector<Step> steps;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string value = hasValue ? argv[i + 1] : std::string();
    if (option == "--2d") {
      options.twoD = true;
      continue;
    }
    if (option == "--list2d" || option == "--markups") {
      steps.push_back({option == "--markups" ? Step::Kind::kMarkups3D : Step::Kind::kList2D, {}, 0, {}});
      continue;
    }
    if (option == "--print-options" || option == "--print-settings" || option == "--print-preview") {
      const Step::Kind kind = option == "--print-options"    ? Step::Kind::kPrintOptions
                              : option == "--print-settings" ? Step::Kind::kPrintSettings
                                                             : Step::Kind::kPrintPreview;
      steps.push_back({kind, {}, 0, {}});
      continue;
    }
    if (option == "--pmi" || option == "--views") {
      steps.push_back({option == "--pmi" ? Step::Kind::kPmi : Step::Kind::kViews, {}, 0, {}});
      continue;
    }
    if (option == "--section" || option == "--frames") {
      steps.push_back({option == "--section" ? Step::Kind::kSection : Step::Kind::kFrames, {}, 0, {}});
      continue;
    }
    if (option == "--print-tree") {
      Step step{Step::Kind::kTree, {}, 0, {}};
      step.call.name = "print-tree";
      steps.push_back(step);
      continue;
    }
    if (option.rfind("--", 0) != 0) {
      if (!file.empty()) return Usage("one file only");
      file = option;
      continue;
    }
    if (!hasValue) return Usage(option + " needs a value");
    ++i;
    long number = 0;
    if (option == "--size") {
      if (!examples::ParseSize(value, options.width, options.height)) return Usage("bad size " + value);
    } else if (option == "--level") {
      if (!ParseLong(value, options.level)) return Usage("bad level " + value);
    } else if (option == "--app") {
      options.application = ks::ToUtf16(value);
    } else if (option == "--user") {
      options.user = ks::ToUtf16(value);
    } else if (option == "--style") {
      options.style = ks::ToUtf16(value);
    } else if (option == "--host-takes") {
      if (!ParseIds(value, options.takes)) return Usage("bad id list " + value);
    } else if (option == "--answers") {
      answers = value;
    } else if (option == "--menu") {
      if (!IsMenuKind(value) || value == "frames") return Usage("no menu of kind " + value);
      steps.push_back({Step::Kind::kMenu, value, 0, {}});
    } else if (option == "--execute") {
      const size_t equals = value.rfind('=');
      if (equals == std::string::npos || !IsMenuKind(value.substr(0, equals)) ||
          !ParseLong(value.substr(equals + 1), number))
        return Usage("--execute takes KIND=ID");
      steps.push_back({Step::Kind::kExecute, value.substr(0, equals), number, {}});
    } else if (option == "--markups-in") {
      steps.push_back({Step::Kind::kMarkupsIn, value, 0, {}});
    } else if (option == "--clipboard") {
      const size_t equals = value.rfind('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        return Usage("--clipboard takes FORMAT=OUT");
      steps.push_back({Step::Kind::kClipboard, value, 0, {}});
    } else if (option == "--tree") {
      if (value == "asm" || value == "markups3d" || value == "views" || value == "pmi") {
        treeKind = value == "asm"         ? ui_run::TreeKind::kAssembly
                   : value == "markups3d" ? ui_run::TreeKind::kMarkups3D
                   : value == "views"     ? ui_run::TreeKind::kViews
                                          : ui_run::TreeKind::kPmi;
      } else if (value == "markups2d" || value == "drawings") {
        treeKind = value == "drawings" ? ui_run::TreeKind::kDrawings : ui_run::TreeKind::kMarkups2D;
      } else {
        return Usage("no tree of kind " + value);
      }
      options.pane = kTreePane;
    } else if (option == "--expand" || option == "--check" || option == "--select" || option == "--rclick" ||
               option == "--edit" || option == "--drag" || option == "--tree-execute" || option == "--toolbar") {
      if (!IsTreeStep(option.substr(2), value)) return Usage("bad value for " + option + ": " + value);
      Step step{Step::Kind::kTree, value, 0, {}};
      step.call.name = option.substr(2);
      steps.push_back(step);
    } else if (option == "--node") {
      steps.push_back({Step::Kind::kNode, value, 0, {}});
    } else if (option == "--dialog") {
      if (DialogAnswer(value).empty()) return Usage("bad dialog action " + value);
      steps.push_back({Step::Kind::kDialog, value, 0, {}});
    } else if (option == "--picker") {
      if (!ui_run::IsPickerKind(value)) return Usage("no picker of kind " + value);
      steps.push_back({Step::Kind::kPicker, value, 0, {}});
    } else if (option == "--picker-set") {
      steps.push_back({Step::Kind::kPickerSet, value, 0, {}});
    } else if (option == "--picker-key") {
      steps.push_back({Step::Kind::kPickerKey, value, 0, {}});
    } else if (option == "--picker-pick") {
      if (!ParseLong(value, number)) return Usage("bad entry " + value);
      steps.push_back({Step::Kind::kPickerPick, {}, number, {}});
    } else if (option == "--image") {
      if (!IsImageName(value)) return Usage("--image writes .png, .bmp or .jpg files: " + value);
      image = value;
    } else if (examples::IsCallOption(option)) {
      Step step{Step::Kind::kCall, {}, 0, {}};
      std::string error;
      if (!examples::ParseCallStep(option, value, step.call, error)) return Usage(error);
      steps.push_back(step);
    } else {
      return Usage("unknown option " + option);
    }
  }

  const bool tree2D = treeKind == ui_run::TreeKind::kMarkups2D || treeKind == ui_run::TreeKind::kDrawings;
  if (options.pane && tree2D != options.twoD)
    return Usage(options.twoD ? "--tree asm, markups3d, views and pmi show the 3D control's trees" : "the 2D trees need --2d");
  ks::ComInit com;
  ksui_host::AnswerFile answerFile;
  std::string error;
  if (!answers.empty() && !answerFile.Read(answers, error)) return Usage(error);
  if (windowed) {
    if (!examples::StartPresenting("ui-run")) return kBadUsage;
    const std::string name = file.empty() ? "no file" : std::filesystem::path(file).filename().string();
    options.window = examples::CreateHostWindow("Kestrane UI - " + name, options.width, options.height);
  }
  int status = 0;
  {
    ksui_host::UiHost host;
    ui_run::PickerStage picker;
    if (!host.Start(options)) return kNotLoaded;
    if (!file.empty() && !host.Load(ks::ToUtf16(file))) {
      std::fprintf(stderr, "ui-run: %s was not loaded\n", file.c_str());
      return kNotLoaded;
    }
    if (file.empty() && options.twoD && !ui_run::ShowBlankPage(*host.Control())) {
      std::fprintf(stderr, "ui-run: the 2D control took no page\n");
      return kNotLoaded;
    }
    std::unique_ptr<ui_run::AsmTree> tree;
    if (options.pane) {
      tree = std::make_unique<ui_run::AsmTree>(treeKind);
      if (!tree->Start(host.Window(), options.pane, options.height, *host.Control())) return kNotLoaded;
      host.RunUntilIdle();
      if (windowed) examples::SetLeftPane(options.pane);
    }
    for (const Step& step : steps) {
      const bool done = RunStep(host, tree.get(), picker, step);
      std::fflush(stdout);
      host.RunUntilIdle();
      host.PrintNewDialogs();
      if (!done) {
        status = kStepFailed;
        break;
      }
    }
    ks::ComPtr<IOrbis> orbis;
    host.Control()->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    if (status == 0 && !image.empty()) {
      view3d_run::Outputs outputs;
      outputs.width = options.width;
      outputs.height = options.height;
      outputs.image = image;
      if (!orbis) {
        std::fprintf(stderr, "ui-run: --image writes the 3D view only\n");
        status = kStepFailed;
      } else {
        status = view3d_run::WriteOutputs(*orbis, outputs);
      }
      std::fflush(stdout);
    }
    if (windowed && status == 0 && tree) {
      tree->PrintPane();
      std::fflush(stdout);
    }
    if (windowed && status == 0)
      status = orbis ? examples::RunWindow(*orbis, *host.Site(), host.Window())
                     : examples::RunWindow(*host.Site(), host.Window());
  }
  if (windowed) examples::StopPresenting();
  return status;
}
