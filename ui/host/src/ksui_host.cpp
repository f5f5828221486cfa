/*
 * Starts a viewer control in a window, binds menu objects to it and answers whatever they open
 * without a user. Start makes the control, attaches it to a site, connects an event sink and hands
 * a HostContext to the settings object; Load and MakeMenu work through the control it made, so it
 * must succeed first. A right click travels from the control to Events or PloverEvents, on to
 * MakeMenu or MakePartItem, and then to the menu's popup. While an AnswerFile exists, message
 * boxes, menus and dialogs draw their replies from its three queues, and ApplyDialogAction carries
 * out the dialog ones.
 */
#include "ui/host/ksui_host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/clock.h"
#include "platform/com/bstr.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/comobject.h"
#include "platform/com/late_call.h"
#include "platform/com/event_sink.h"
#include "platform/com/variant.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/styles.h"
#include "platform/ui/trackbar.h"
#include "platform/ui/window.h"
#include "ui/iksui_annotation_items.h"
#include "ui/iksui_context.h"
#include "ui/iksui_menus.h"
#include "ui/iksui_part_item.h"
#include "ui/iksui_ref_frame_items.h"
#include "ui/iksui_xsection_menu.h"
#include "ui/iksui_settings.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/helpers/pmi_space.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/plover_ids.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace ksui_host {

namespace {

// The quiet time RunUntilIdle waits for. A one-shot timer set further ahead than this can still be
// pending when it returns.
constexpr UINT kIdleTimerWindowMs = 300;
// Ids of the 3D control's events, matched in Events::OnEvent. An id that matches none of them ends
// there with S_OK and opens no menu.
constexpr DISPID kRClick = 17;
constexpr DISPID kRClickOnRuler = 24;
constexpr DISPID kRClickOnPartElement = 25;
constexpr DISPID kRClickOnReferenceFrame = 18;
constexpr DISPID kRClickOnMarkup = 16;
constexpr DISPID kRClickOnAnnotationPlane = 29;
constexpr DISPID kRClickOnAnnotation = 30;
constexpr DISPID kRClickOnXSection = 23;

// Late-bound reads of the command-bars objects the popup is made of.
ks::Variant HostGet(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args = {}) {
  // DISPPARAMS wants the last argument first, so the list is copied backwards. The copies are
  // plain VARIANTARGs that own nothing; strings and objects in them stay alive because `args`
  // outlives the Invoke.
  std::vector<VARIANTARG> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  ks::Variant result;
  // The HRESULT is dropped on purpose of the callers: a null object or a failed read leaves the
  // result empty, which HostLong turns into 0 and HostObject into null.
  if (object) object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr);
  return result;
}

// Reads a member that yields an object. The QueryInterface gives `out` a reference of its own,
// which it needs because `v` gives up its reference on return.
ks::ComPtr<IDispatch> HostObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args = {}) {
  ks::Variant v = HostGet(object, id, args);
  ks::ComPtr<IDispatch> out;
  // Both variant types keep their pointer in the same union slot, and an IDispatch is an IUnknown,
  // so punkVal serves for either.
  if ((v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.punkVal)
    v.punkVal->QueryInterface(ks::IidOf<IDispatch>(), out.PutVoid());
  return out;
}

// Reads a member as a number, converting in place whatever type the object returned. An empty
// variant converts to 0, so a null object counts as 0 too.
LONG HostLong(IDispatch* object, DISPID id) {
  ks::Variant v = HostGet(object, id);
  return SUCCEEDED(VariantChangeType(&v, &v, 0, VT_I4)) ? v.lVal : 0;
}

// Writes one line per control and calls itself for nested popups, so the output follows the menu
// from top to bottom, with each submenu's controls right under its own line. The indent is two
// blanks a depth: a control at depth 2 starts after four.
void DescribeControls(IDispatch* controls, int depth, std::string& out) {
  const LONG count = HostLong(controls, 1);
  // The collection counts from 1 and its member 0 is the item itself. A null collection gives a
  // count of 0, so nothing is written.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IDispatch> control = HostObject(controls, 0, {ks::Variant(i)});
    const auto flag = [&](DISPID id) { return HostGet(control.Get(), id).boolVal != 0; };
    std::string state = flag(13) ? "enabled" : "disabled";
    if (flag(14)) state += ",checked";
    if (flag(17)) state += ",default";
    if (flag(3)) state += ",group";
    const ks::Variant caption = HostGet(control.Get(), 4);
    // A control whose member 11 reads 2 is a popup. It prints the word "popup" where the others
    // print their id, and its children follow.
    const bool popup = HostLong(control.Get(), 11) == 2;
    out += std::string(2 * depth, ' ') + (popup ? std::string("popup") : std::to_string(HostLong(control.Get(), 6))) +
           "\t" + state + "\t" + (caption.vt == VT_BSTR ? ks::ToUtf8(ks::BstrView(caption.bstrVal)) : "") + "\n";
    // Member 50 of the popup control gives its bar, and member 2 of that bar its controls, the
    // same member DescribePopup starts from.
    if (popup) DescribeControls(HostObject(HostObject(control.Get(), 50).Get(), 2).Get(), depth + 1, out);
  }
}

class HostContext final : public ks::ComObject<HostContext, ks::Dual<IKSUIContext>> {
 public:
  // The ids are the context's own copy, so it stays usable for as long as the library holds on to
  // it, whatever becomes of the HostOptions they came from.
  explicit HostContext(std::set<long> takes) : takes_(std::move(takes)) {}
  // Reports a module of 0 with success, so a caller must be ready for a host that has no resources
  // of its own.
  HRESULT STDMETHODCALLTYPE get_ResourceInstance(LONGLONG* module) override {
    if (!module) return E_POINTER;
    *module = 0;
    return S_OK;
  }
  // Declared for hosts that keep a reader; the library never calls it.
  HRESULT STDMETHODCALLTYPE SetReader(IUnknown*) override { return S_OK; }
  // The host's say on a command: an id in `takes_` is claimed through `handled`, another is handed
  // back. Both outcomes are printed, and S_OK is returned for both, so the flag alone carries the
  // decision.
  HRESULT STDMETHODCALLTYPE ExecuteCommand(LONG id, VARIANT_BOOL* handled) override {
    const bool taken = takes_.count(id) != 0;
    std::printf("host %ld %s\n", static_cast<long>(id), taken ? "taken" : "declined");
    // Output to a pipe or a file is block buffered, so without the flush this line would show up
    // late to a process reading along.
    std::fflush(stdout);
    if (handled) *handled = taken ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // Describes the popup while it is still unopened, so the listing comes before the line of any
  // command chosen from it.
  HRESULT STDMETHODCALLTYPE PreTrackMenu(IDispatch* popup) override {
    std::printf("popup\n%s", DescribePopup(popup).c_str());
    std::fflush(stdout);
    return S_OK;
  }

 private:
  std::set<long> takes_;
};

// What a key answer's NAME stands for.
WPARAM KeyOfName(const std::string& name) {
  static const std::pair<const char*, WPARAM> kKeys[] = {
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"UP", VK_UP}, {"DOWN", VK_DOWN},
      {"TAB", VK_TAB},       {"SPACE", VK_SPACE}};
  for (const auto& [key, code] : kKeys)
    if (name == key) return code;
  // The virtual key codes of letters and digits equal their upper-case ASCII codes, so "a" and "A"
  // both give 0x41 and "7" gives 0x37. Any longer unknown name gives 0, which ApplyDialogAction
  // takes as a failure.
  return name.size() == 1 ? static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(name[0]))) : 0;
}

// Returns 0 for an unknown name. AnswerFile::Read relies on that to refuse a bad "box" line, so
// OnMessageBox finds a valid name in its queue.
int ButtonOfName(const std::string& name) {
  if (name == "YES") return IDYES;
  if (name == "NO") return IDNO;
  if (name == "OK") return IDOK;
  if (name == "CANCEL") return IDCANCEL;
  return 0;
}

// Six hexadecimal digits, RRGGBB.
bool IsColourText(const std::string& text) {
  return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The reverse of ButtonOfName for printing. A default button outside the four names comes out as
// its number, for instance 4 for IDRETRY.
std::string AnswerName(int button) {
  switch (button) {
    case IDYES: return "YES";
    case IDNO: return "NO";
    case IDOK: return "OK";
    case IDCANCEL: return "CANCEL";
    default: return std::to_string(button);
  }
}

}  // namespace

// Starts at depth 1, so even the outermost controls are indented by two blanks and stand apart
// from the "popup" heading above them.
std::string DescribePopup(IDispatch* bar) {
  std::string out;
  DescribeControls(HostObject(bar, 2).Get(), 1, out);
  return out;
}

// Takes over as the process's modal answerer from here on, even before Read has queued an answer;
// with empty queues the defaults apply.
AnswerFile::AnswerFile() : previous_(ks::ui::SetModalAnswerer(this)) {}

// Puts back the answerer found at construction. Nested AnswerFiles must therefore go in the
// reverse order of their making, or a destroyed one would be installed again.
AnswerFile::~AnswerFile() { ks::ui::SetModalAnswerer(previous_); }

// Sorts the lines into three queues, so order counts within a kind of modal but not between kinds:
// a "box" line may stand before or after the "click" that raises the box. Lines read before a bad
// one stay queued, and a second call appends.
bool AnswerFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "the answers file " + path + " cannot be read";
    return false;
  }
  std::string line;
  // The number goes up for blank lines too, since `continue` still runs the increment, so the
  // error names the line as an editor counts it.
  for (int number = 1; std::getline(in, line); ++number) {
    // getline drops the line feed only; a file with CRLF endings would otherwise carry a carriage
    // return into paths and texts.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string kind, first;
    words >> kind >> first;
    const bool known = kind == "menu" || kind == "box" || kind == "click" || kind == "key" || kind == "text" ||
                       kind == "check" || kind == "select" || kind == "color" || kind == "slider" || kind == "file" ||
                       kind == "toolbar" || kind == "print" || kind == "font";
    // Checks just the kind and its first word. Button names and colours are tested here because
    // later code relies on them; ids and positions are left to ApplyDialogAction, which returns
    // false for a word that is no number.
    if (!known || first.empty() || (kind == "box" && ButtonOfName(first) == 0) ||
        (kind == "color" && !IsColourText(first))) {
      error = path + ":" + std::to_string(number) + ": not an answer: " + line;
      return false;
    }
    (kind == "menu" ? menus_ : kind == "box" ? boxes_ : dialogs_).push_back(line);
  }
  return true;
}

// Spends one answer per idle call, so the dialog works through the effects of one action before
// the next is taken. Returns true in either case, as the idle call was dealt with.
bool AnswerFile::OnModalIdle(HWND dialog) {
  if (dialogs_.empty()) {
    // The command a dialog gets for Escape. It is posted, so the dialog receives it from its own
    // message loop after this call has returned.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  // The line is copied and removed before it is carried out. A click is sent synchronously and may
  // open another modal dialog, whose idle call comes back in here and must find the next answer at
  // the front. An action that fails is used up all the same.
  const std::string action = dialogs_.front();
  dialogs_.pop_front();
  ApplyDialogAction(dialog, action);
  return true;
}

namespace {

// The dialog's control of that id, else the first shown one among its
// descendants (a control of a page the dialog holds); null when none.
HWND FindDialogControl(HWND dialog, int id) {
  // GetDlgItem sees direct children only, which is why the controls of a page inside the dialog
  // need the deeper search below.
  if (HWND control = GetDlgItem(dialog, id)) return control;
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // Pages may use the same ids; the visibility test skips those on a page that is not shown.
        // Returning TRUE goes on to the next window, FALSE ends the search.
        if (s->found || GetDlgCtrlID(child) != s->id || !IsWindowVisible(child)) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A click on the button `id` of the command bars hosted in one of the
// dialog's windows, as the bars deliver it; false when there is none.
bool ClickDialogToolbar(HWND dialog, int id) {
  // Carries the id in and the outcome out through the LPARAM, as a lambda that captures nothing is
  // needed for the Windows callback.
  struct Search {
    int id;
    bool clicked;
  } search{id, false};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        WCHAR name[32] = {};
        ks::ComPtr<IUnknown> control;
        ks::ComPtr<IDispatch> bars;
        // Passes over windows that are not ActiveX hosts, hosts that hold no control and controls
        // without IDispatch, so the search can run over whatever the dialog contains.
        if (!GetClassNameW(child, name, 32) || ks::wstring_view(name) != kAxHostWindowClass ||
            FAILED(AtlAxGetControl(child, control.Put())) || !control ||
            FAILED(control->QueryInterface(ks::IidOf<IDispatch>(), bars.PutVoid())))
          return TRUE;
        ks::Variant found;
        if (FAILED(ks::LateInvoke(bars.Get(), kCbFindControl, DISPATCH_METHOD,
                                  {ks::Variant(), ks::Variant(static_cast<int32_t>(s->id))}, &found)) ||
            found.vt != VT_DISPATCH || !found.pdispVal)
          return TRUE;
        // The first bar that has the button ends the search, even when executing it fails;
        // `clicked` then stays false and the action counts as failed.
        s->clicked = SUCCEEDED(ks::LateInvoke(found.pdispVal, kControlExecute, DISPATCH_METHOD, {}, nullptr));
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.clicked;
}

// "font FACE POINTS [bold] [italic] [RRGGBB]" on the font dialog: the face
// may hold blanks, so the words are read from the end; then OK.
bool AnswerFontDialog(HWND dialog, std::istringstream& words) {
  std::vector<std::string> parts;
  for (std::string word; words >> word;) parts.push_back(word);
  bool bold = false, italic = false;
  long colour = -1;
  // Takes the options off the end until a word is none of them, and leaves at least two words for
  // face and size. "Times New Roman 12 bold FF0000" loses FF0000 and bold, stops at 12, and leaves
  // "Times New Roman" as the face.
  while (parts.size() > 2) {
    const std::string& last = parts.back();
    if (last == "bold")
      bold = true;
    else if (last == "italic")
      italic = true;
    else if (IsColourText(last))
      colour = static_cast<long>(std::stoul(last, nullptr, 16));
    else
      break;
    parts.pop_back();
  }
  // Tested before anything is changed, so a short answer or a dialog that is no font dialog is
  // left as it was.
  if (parts.size() < 2 || !GetDlgItem(dialog, kFontFaceList)) return false;
  const std::string points = parts.back();
  parts.pop_back();
  std::string face;
  for (const std::string& part : parts) face += (face.empty() ? "" : " ") + part;
  // Looks for the whole name from the top of the list, without regard to case. A face the list
  // lacks ends the answer here, before the OK click, and the dialog stays open.
  const LRESULT at = SendDlgItemMessageW(dialog, kFontFaceList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(ks::ToUtf16(face).c_str()));
  if (at < 0) return false;
  SendDlgItemMessageW(dialog, kFontFaceList, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  // The style list is indexed by two bits: 0 regular, 1 italic, 2 bold, 3 bold italic. The order
  // of its entries has to stay that way.
  SendDlgItemMessageW(dialog, kFontStyleList, CB_SETCURSEL, (bold ? 2 : 0) | (italic ? 1 : 0), 0);
  SetDlgItemTextW(dialog, kFontSizeEdit, ks::ToUtf16(points).c_str());
  if (colour >= 0) {
    // The colour as the font dialog's entry of that value, added when it has none.
    const COLORREF rgb = RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    HWND list = GetDlgItem(dialog, kFontColorList);
    LRESULT entry = -1;
    // Compares item data, not captions. The value was rebuilt with RGB because a COLORREF holds
    // red in the low byte: FF0000 in the answer is 0x0000FF here.
    for (LRESULT i = 0, n = SendMessageW(list, CB_GETCOUNT, 0, 0); i < n && entry < 0; ++i)
      if (static_cast<COLORREF>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == rgb) entry = i;
    if (entry < 0) {
      entry = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Custom"));
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(entry), static_cast<LPARAM>(rgb));
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  }
  SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  return true;
}

}  // namespace

// Kinds whose argument is not a control id are handled first; the rest read an id and act on the
// control that has it. False means that the action could not be carried out, though AnswerFile
// goes on regardless.
bool ApplyDialogAction(HWND top, const std::string& action) {
  HWND dialog = top;
  std::istringstream words(action);
  std::string kind;
  int id = 0;
  words >> kind;
  // Needs no control, so success says only that the name was known and the key was posted.
  if (kind == "key") {
    std::string name;
    words >> name;
    const WPARAM key = KeyOfName(name);
    if (key == 0) return false;
    ks::ui::PostKey(nullptr, key);
    return true;
  }
  if (kind == "color") {
    std::string hex;
    words >> hex;
    // stoul throws on text that is no hexadecimal number. Lines from an AnswerFile were checked by
    // Read; another caller has to pass six digits itself.
    const unsigned long rgb = std::stoul(hex, nullptr, 16);
    // Fills three edits with consecutive ids in the order red, green, blue. FF8000 is shifted by
    // 16, 8 and 0 bits and gives 255, 128 and 0.
    for (int channel = 0; channel < 3; ++channel)
      SetDlgItemTextW(dialog, kColorRedEdit + channel,
                      ks::ToUtf16(std::to_string((rgb >> (16 - 8 * channel)) & 0xFF)).c_str());
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return true;
  }
  if (kind == "font") return AnswerFontDialog(dialog, words);
  if (kind == "file") {
    // A file dialog answered with the path, as typed and confirmed.
    std::string path;
    // Takes the rest of the line after the blanks, so a path with blanks in it stays whole.
    std::getline(words >> std::ws, path);
    if (path.empty() || !GetDlgItem(dialog, kSaveFileNameField)) return false;
    SetDlgItemTextW(dialog, kSaveFileNameField, ks::ToUtf16(path).c_str());
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return true;
  }
  if (kind == "print") {
    // The Print dialog answered with the output file, then OK.
    std::string path;
    std::getline(words >> std::ws, path);
    if (path.empty() || !GetDlgItem(dialog, kPrintOutputField)) return false;
    SetDlgItemTextW(dialog, kPrintOutputField, ks::ToUtf16(path).c_str());
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return true;
  }
  // From here on the second word must be a number. The kinds above had to come first, as a path or
  // a face would fail this read.
  if (!(words >> id)) return false;
  if (kind == "toolbar") return ClickDialogToolbar(top, id);
  // Searches from the top dialog, then switches `dialog` to the control's parent. The calls by id
  // below look at direct children only and would miss a control on a page if they were given the
  // top window.
  HWND control = FindDialogControl(top, id);
  if (!control) return false;
  // The control's own dialog (a page) hears what it sends.
  dialog = GetParent(control);
  if (kind == "click") {
    SendMessageW(control, BM_CLICK, 0, 0);
  } else if (kind == "text") {
    // With nothing after the id the text stays empty, so "text 12" clears control 12.
    std::string text;
    std::getline(words >> std::ws, text);
    SetDlgItemTextW(dialog, id, ks::ToUtf16(text).c_str());
    // As typing would: the dialog hears the edit's change.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(control));
  } else if (kind == "check") {
    // Sets the mark without a click notification. Where the dialog has to react to the change,
    // "click ID" is the answer to use.
    int value = 0;
    if (!(words >> value)) return false;
    CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
  } else if (kind == "slider") {
    int position = 0;
    if (!(words >> position)) return false;
    // Setting the position by message does not tell the parent, so the scroll notification that
    // ends a drag is sent separately.
    SendMessageW(control, TBM_SETPOS, TRUE, position);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(control));
  } else if (kind == "select") {
    int index = 0;
    if (!(words >> index)) return false;
    // CB_ERR stands for an index beyond the list and also for -1. A selection set by message
    // raises no CBN_SELCHANGE, so the next line sends it to the dialog.
    if (SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return false;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
  } else {
    return false;
  }
  return true;
}

HWND NewestModelessDialog() {
  HWND newest = nullptr;
  // Each match overwrites the one before and the callback does not stop early, so the last match
  // of the enumeration is returned. "#32770" is the class name of Windows dialogs.
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        WCHAR name[16] = {};
        if (IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 && ks::wstring_view(name) == u"#32770")
          *reinterpret_cast<HWND*>(found) = window;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&newest));
  return newest;
}

int AnswerFile::OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view caption, UINT type) {
  // The box type's own default stands unless an answer is queued. A queued answer is returned
  // without a check that the box has such a button.
  int answer = ks::ui::DefaultMessageBoxButton(type);
  if (!boxes_.empty()) {
    std::istringstream words(boxes_.front());
    boxes_.pop_front();
    std::string kind, name;
    words >> kind >> name;
    answer = ButtonOfName(name);
  }
  // Printed for default answers too, so the output shows a box that the answers file did not
  // foresee.
  std::printf("MessageBox \"%s\": %s -> %s\n", ks::ToUtf8(caption).c_str(), ks::ToUtf8(text).c_str(),
              AnswerName(answer).c_str());
  std::fflush(stdout);
  return answer;
}

// The result is the id of the chosen command, and 0 means that nothing was chosen.
int AnswerFile::OnPopupMenu(HMENU, int, int, HWND) {
  if (menus_.empty()) return 0;
  std::istringstream words(menus_.front());
  menus_.pop_front();
  std::string kind;
  int id = 0;
  // A word that is no number leaves 0 in `id`, so such a "menu" line dismisses the menu.
  words >> kind >> id;
  return id;
}

// The viewer's right clicks: the menu object of what was hit.
struct UiHost::Events final : ks::EventSink<UiHost::Events, _IOrbisEvents> {
  explicit Events(UiHost& host) : host(host) {}
  // Sends each kind of right click to the menu of what was hit. The argument count and type are
  // checked before a value is read, and an event with other arguments falls through to S_OK
  // without a menu.
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    if (id == kRClickOnPartElement) return OpenPartMenu(params);
    if (id == kRClickOnXSection) return OpenMenu("xsection");
    if (id == kRClickOnReferenceFrame && params && params->cArgs == 1 && params->rgvarg[0].vt == VT_I4)
      return OpenMenu("frame:" + std::to_string(params->rgvarg[0].lVal));
    if (id == kRClickOnMarkup && params && params->cArgs == 1 && params->rgvarg[0].vt == VT_I4)
      return OpenMenu("markup:" + std::to_string(params->rgvarg[0].lVal));
    if ((id == kRClickOnAnnotation || id == kRClickOnAnnotationPlane) && params && params->cArgs == 1 &&
        params->rgvarg[0].vt == VT_I4)
      return OpenMenu((id == kRClickOnAnnotation ? "annotation:" : "plane:") + std::to_string(params->rgvarg[0].lVal));
    const char* kind = id == kRClick ? "background" : id == kRClickOnRuler ? "ruler" : nullptr;
    if (!kind) return S_OK;
    // The background and ruler menus are opened through their own interfaces. Both are asked for,
    // and the one the made object supports is tracked; a null menu skips both.
    ks::ComPtr<IDispatch> menu = host.MakeMenu(kind);
    ks::ComPtr<IKsuiBackgroundMenu> shell;
    if (menu && SUCCEEDED(menu->QueryInterface(ks::IidOf<IKsuiBackgroundMenu>(), shell.PutVoid())))
      shell->TrackPopupMenu(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host.Window())));
    ks::ComPtr<IKsuiRulerMenu> ruler;
    if (menu && SUCCEEDED(menu->QueryInterface(ks::IidOf<IKsuiRulerMenu>(), ruler.PutVoid())))
      ruler->TrackPopupMenu(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host.Window())));
    return S_OK;
  }
  // The popup of a menu object whose TrackPopupMenu is its member 2.
  HRESULT OpenMenu(const std::string& kind) {
    ks::ComPtr<IDispatch> menu = host.MakeMenu(kind);
    if (!menu) return S_OK;
    // The window handle travels as a 64-bit integer, the owner argument of the menu's
    // TrackPopupMenu.
    ks::Variant window(static_cast<int64_t>(reinterpret_cast<intptr_t>(host.Window())));
    DISPPARAMS params{&window, nullptr, 1, 0};
    ks::Variant result;
    menu->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    // A command chosen from the menu may have left a modeless dialog open; it is reported as soon
    // as the menu call returns.
    host.PrintNewDialogs();
    std::fflush(stdout);
    return S_OK;
  }
  // The part item's menu of the instance and element hit (arguments last to first).
  HRESULT OpenPartMenu(const DISPPARAMS* params) {
    // The instance comes first in the event and the element second, so they sit at rgvarg[1] and
    // rgvarg[0].
    if (!params || params->cArgs != 2 || params->rgvarg[1].vt != VT_BSTR || params->rgvarg[0].vt != VT_I4) return S_OK;
    ks::ComPtr<IDispatch> item = host.MakePartItem(params->rgvarg[1].bstrVal, params->rgvarg[0].lVal);
    ks::ComPtr<IKsui3DPartItem> part;
    if (item && SUCCEEDED(item->QueryInterface(ks::IidOf<IKsui3DPartItem>(), part.PutVoid())))
      part->TrackPopupMenu(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host.Window())));
    return S_OK;
  }
  // A plain reference: the host must stay in place for as long as the control can raise events.
  UiHost& host;
};

namespace {

// The 2D control's right clicks: on a markup or a drawing (its id first),
// or on the page.
struct PloverEvents final : ks::EventSink<PloverEvents, _IPloverEvents> {
  explicit PloverEvents(UiHost& host) : host(host) {}
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
    std::string kind;
    // A click on the page needs no arguments. For a markup or drawing the id is the first of
    // three, hence rgvarg[2]; the prefix chosen with it tells MakeMenu which collection to search.
    if (id == kPloverEventRClick) {
      kind = "page";
    } else if ((id == kPloverEventRClickOnMarkup || id == kPloverEventRClickOnDrawing) && params && params->cArgs == 3 &&
               params->rgvarg[2].vt == VT_I4) {
      kind = std::string(id == kPloverEventRClickOnMarkup ? "2dmarkup:" : "drawing:") +
             std::to_string(params->rgvarg[2].lVal);
    } else {
      return S_OK;
    }
    ks::ComPtr<IDispatch> menu = host.MakeMenu(kind);
    if (!menu) return S_OK;
    // The plain copy outlives the temporary Variant, which is fine for an integer but would not be
    // for a string or an object.
    std::vector<VARIANTARG> args{ks::Variant(static_cast<int64_t>(reinterpret_cast<intptr_t>(host.Window())))};
    DISPPARAMS call{args.data(), nullptr, 1, 0};
    ks::Variant result;
    menu->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &call, &result, nullptr, nullptr);
    return S_OK;
  }
  UiHost& host;
};

}  // namespace

UiHost::UiHost() = default;

// The control is taken off its site while the window still exists, then released, and the window
// goes last. A window passed in by the caller is left alone.
UiHost::~UiHost() {
  if (site_) site_->Detach();
  control_.Reset();
  if (ownWindow_ && window_) DestroyWindow(window_);
}

// Runs in a fixed order: control, style, window, site, events, settings. It returns at the first
// failure with what was made so far kept in the members, and the destructor copes with such a
// half-started host because it tests each one.
bool UiHost::Start(const HostOptions& options) {
  // Kept for PrintNewDialogs, which reports only when the caller supplied the window.
  windowed_ = options.window != nullptr;
  const char16_t* progId = options.twoD ? kPloverProgId : kOrbisProgId;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IDispatch>(), control_.PutVoid()))) {
    std::fprintf(stderr, "ui-run: %s is not registered\n", ks::ToUtf8(progId).c_str());
    return false;
  }
  // Set before the control is attached. The 2D control has no IOrbis, so it skips this.
  if (ks::ComPtr<IOrbis> orbis = control_.As<IOrbis>())
    orbis->put_Style(ks::Bstr(u"rclickevents:on;standardmenu:off;othermenus:off").Get());
  window_ = options.window;
  if (!window_) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KsuiRunHost";
    // The result is not needed: for a second host in the process the class is registered already,
    // and creating the window works with that.
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, u"KsuiRunHost", u"ui-run", WS_POPUP | WS_VISIBLE, 0, 0, options.width,
                              options.height, nullptr, nullptr, nullptr, nullptr);
    ownWindow_ = true;
  }
  // The rectangle holds edges, not a size. A pane of 200 in a width of 640 leaves the control the
  // pixels from 200 to 640, which is 440 wide. For a caller's window, width and height must match
  // its client area.
  site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{options.pane, 0, options.width, options.height});
  if (FAILED(site_->Attach(control_.Get()))) {
    std::fprintf(stderr, "ui-run: the control cannot be activated\n");
    return false;
  }
  ks::ComPtr<IConnectionPointContainer> points = control_.As<IConnectionPointContainer>();
  ks::ComPtr<IConnectionPoint> point;
  const IID eventsIid = options.twoD ? ks::IidOf<_IPloverEvents>() : ks::IidOf<_IOrbisEvents>();
  // The two controls raise different event interfaces. A control without the expected connection
  // point does not fail Start; its right clicks simply open nothing.
  if (points && SUCCEEDED(points->FindConnectionPoint(eventsIid, point.Put()))) {
    // Takes a reference within the assignment, as the pointer returned by MakeComObject is gone at
    // the end of that statement.
    ks::ComPtr<IDispatch> events;
    if (options.twoD)
      events = static_cast<IDispatch*>(ks::MakeComObject<PloverEvents>(*this).Get());
    else
      events = static_cast<IDispatch*>(ks::MakeComObject<Events>(*this).Get());
    point->Advise(events.Get(), &cookie_);
    events_ = events.Get();
  }

  ks::ComPtr<IKsuiSettings> settings;
  CLSID settingsClass{};
  if (FAILED(CLSIDFromProgID(kKsuiSettingsVersionIndependentProgId, &settingsClass)) ||
      FAILED(CoCreateInstance(settingsClass, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiSettings>(),
                              settings.PutVoid()))) {
    std::fprintf(stderr, "ui-run: Orvane.UI.Settings is not registered\n");
    return false;
  }
  // The settings object gets its window first, then the key, level, user and style, and the
  // context last.
  settings->Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window_)));
  settings->SetApplicationKey(ks::Bstr(options.application).Get());
  settings->put_Level(options.level);
  // An empty name is not passed on, so the settings object keeps the user name it has.
  if (!options.user.empty()) settings->put_UserName(ks::Bstr(options.user).Get());
  settings->put_Style(ks::Bstr(options.style).Get());
  // `context_` and `settings_` hold both objects for the life of the host, beyond the local
  // pointers here.
  ks::ComPtr<HostContext> context = ks::MakeComObject<HostContext>(options.takes);
  settings->SetAppContext(static_cast<IKSUIContext*>(context.Get()));
  context_ = static_cast<IKSUIContext*>(context.Get());
  settings_ = settings;
  // Lets messages posted during the set-up be handled before the caller goes on.
  RunUntilIdle();
  return true;
}

// Whichever interface the control answers to picks the loading call. The message loop runs before
// the result is returned, so work that the load left in the queue is done by then.
bool UiHost::Load(const std::u16string& file) {
  if (ks::ComPtr<IOrbis> orbis = control_.As<IOrbis>()) {
    // Starts at the value that means failure, so a call that leaves it untouched is not taken for
    // a loaded file.
    LONG result = -1;
    const HRESULT hr = orbis->SceneImportFile(ks::Bstr(file).Get(), &result);
    RunUntilIdle();
    return SUCCEEDED(hr) && result != -1;
  }
  if (ks::ComPtr<IPlover> plover = control_.As<IPlover>()) {
    // The HRESULT can be ignored, because a failed call leaves this at VARIANT_FALSE.
    VARIANT_BOOL loaded = VARIANT_FALSE;
    plover->LoadDocument(ks::Bstr(file).Get(), VARIANT_FALSE, &loaded);
    RunUntilIdle();
    return loaded == VARIANT_TRUE;
  }
  return false;
}

namespace {

// The permanent GUID of the node below `node` (itself included) whose Path
// is `path`; every path seen is added to `seen`.
bool FindPartByPath(IKS_Node* node, const std::u16string& path, std::u16string& guid, std::string& seen) {
  ks::Bstr text;
  node->get_Path(text.Out());
  // Collected for MakeMenu's error message. A search without a match has visited the nodes it
  // could reach, so the list shows what the path might have been.
  seen += "\n  " + ks::ToUtf8(text.View());
  if (text.View() == path) {
    ks::Bstr id;
    LONG element = 0;
    node->GetPermanentID(id.Out(), &element);
    guid = std::u16string(id.View());
    return true;
  }
  ks::ComPtr<IDispatch> child;
  // Goes down into a child before moving on to its sibling, and stops at the first match, so of
  // two nodes with the same path the earlier in this order wins.
  node->GetFirstChild(child.Put());
  while (child) {
    ks::ComPtr<IKS_Node> childNode;
    if (FAILED(child->QueryInterface(ks::IidOf<IKS_Node>(), childNode.PutVoid())) || !childNode) break;
    if (FindPartByPath(childNode.Get(), path, guid, seen)) return true;
    // Emptied before the next sibling is asked for, so a call that returns nothing ends the loop.
    // `childNode` keeps the current node alive for that call.
    child.Reset();
    childNode->GetNextChild(child.Put());
  }
  return false;
}

// Accepts a decimal number that takes up the whole text: "12" gives 12, "12x" fails. Negative
// numbers pass, so a caller that cannot use them has to test the sign.
bool ParsePartElement(const std::string& text, long& element) {
  char* end = nullptr;
  element = std::strtol(text.c_str(), &end, 10);
  // For an empty text strtol stops at the terminator and returns 0, which would pass for a number
  // without the first test.
  return !text.empty() && *end == '\0';
}

// The markup or drawing of that id on the 2D control's shown page, as IDispatch.
ks::ComPtr<IDispatch> ShownPageObject(IDispatch* control, bool markup, long id) {
  ks::ComPtr<IPlover> plover;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid()))) return nullptr;
  // Goes from the current page number to the page and from there to its collection. A failure on
  // the way gives null, which the caller reports as an id the page lacks.
  LONG number = 0;
  ks::ComPtr<IPlvDocPages> pages;
  ks::ComPtr<IPlvDocPage> page;
  if (FAILED(plover->GetCurrentPageNumber(&number)) || FAILED(plover->get_Pages(pages.Put())) || !pages ||
      FAILED(pages->get_Item(number, page.Put())) || !page)
    return nullptr;
  ks::ComPtr<IUnknown> found;
  if (markup) {
    ks::ComPtr<IPlvMarkups> markups;
    ks::ComPtr<IPlvMarkup> one;
    if (SUCCEEDED(page->get_Markups(markups.Put())) && markups && SUCCEEDED(markups->FindByID(id, one.Put())))
      found = one;
  } else {
    ks::ComPtr<IPlvDrawings> drawings;
    ks::ComPtr<IPlvDrawing> one;
    if (SUCCEEDED(page->get_Drawings(drawings.Put())) && drawings && SUCCEEDED(drawings->FindByID(id, one.Put())))
      found = one;
  }
  ks::ComPtr<IDispatch> object;
  if (found) found->QueryInterface(ks::IidOf<IDispatch>(), object.PutVoid());
  return object;
}

}  // namespace

// Picks the class from KIND, creates the object and binds it by a late-bound call. Each failure
// prints its reason and returns null, so a caller never gets an unbound object.
ks::ComPtr<IDispatch> UiHost::MakeMenu(const std::string& kind) {
  // With start position 0, rfind matches only at the front. "2dmarkup:5" is therefore not taken
  // for "markup:", nor "part-id:3" for "part:".
  const bool partById = kind.rfind("part-id:", 0) == 0;
  const bool partByPath = kind.rfind("part:", 0) == 0;
  const bool markup2D = kind.rfind("2dmarkup:", 0) == 0;
  const bool drawing = kind.rfind("drawing:", 0) == 0;
  const bool frame = kind.rfind("frame:", 0) == 0;
  const bool markup3D = kind.rfind("markup:", 0) == 0;
  const bool annotation = kind.rfind("annotation:", 0) == 0;
  const bool plane = kind.rfind("plane:", 0) == 0;
  const char16_t* progId = kind == "background" ? kKsuiBackgroundMenuVersionIndependentProgId
                           : kind == "xsection" ? kKsuiXSectionMenuVersionIndependentProgId
                           : kind == "frames"   ? kKsui3DRefFrameItemsVersionIndependentProgId
                           : frame              ? kKsui3DRefFrameItemVersionIndependentProgId
                           : markup3D           ? kKsui3DMarkupItemVersionIndependentProgId
                           : annotation         ? kKsui3DAnnotationItemVersionIndependentProgId
                           : plane              ? kKsui3DAnnotationPlaneItemVersionIndependentProgId
                           : kind == "ruler"    ? kKsuiOxRulerMenuVersionIndependentProgId
                           : kind == "page"     ? kKsuiPageMenuVersionIndependentProgId
                           : markup2D           ? kKsui2DMarkupItemVersionIndependentProgId
                           : drawing            ? kKsuiPlvDrawingItemVersionIndependentProgId
                           : partById || partByPath ? kKsui3DPartItemVersionIndependentProgId
                                                : nullptr;
  if (!progId) {
    std::fprintf(stderr, "ui-run: no menu of kind %s\n", kind.c_str());
    return nullptr;
  }
  CLSID clsid{};
  ks::ComPtr<IDispatch> object;
  if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IDispatch>(), object.PutVoid()))) {
    std::fprintf(stderr, "ui-run: %s is not registered\n", ks::ToUtf8(progId).c_str());
    return nullptr;
  }
  // Arguments in the order of the member (reversed for DISPPARAMS below).
  std::vector<ks::Variant> args{ks::Variant(static_cast<IDispatch*>(control_.Get()))};
  // Member 1 binds with the control, followed by the object or id where the kind has one.
  // Background, ruler, page, xsection and frames pass the control alone.
  DISPID member = 1;
  if (markup2D || drawing) {
    long id = 0;
    const std::string number = kind.substr(kind.find(':') + 1);
    ks::ComPtr<IDispatch> object2D;
    if (!ParsePartElement(number, id) || !(object2D = ShownPageObject(control_.Get(), markup2D, id))) {
      std::fprintf(stderr, "ui-run: the shown page has no %s %s\n", markup2D ? "markup" : "drawing", number.c_str());
      return nullptr;
    }
    args.emplace_back(object2D.Get());
  } else if (frame) {
    long id = 0;
    if (!ParsePartElement(kind.substr(6), id)) {
      std::fprintf(stderr, "ui-run: frame: takes a frame id, not %s\n", kind.substr(6).c_str());
      return nullptr;
    }
    args.emplace_back(static_cast<int32_t>(id));
  } else if (markup3D) {
    long id = 0;
    ks::ComPtr<IOrbis> orbis;
    ks::ComPtr<IUnknown> markup;
    ks::ComPtr<IDispatch> asDispatch;
    // The chain stops at the first failure, so a bad number, a 2D control and an unknown id end in
    // the same message.
    if (!ParsePartElement(kind.substr(7), id) ||
        FAILED(control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis ||
        FAILED(orbis->SceneGetMarkup(static_cast<LONG>(id), markup.Put())) || !markup ||
        FAILED(markup->QueryInterface(ks::IidOf<IDispatch>(), asDispatch.PutVoid())) || !asDispatch) {
      std::fprintf(stderr, "ui-run: the scene has no markup %s\n", kind.substr(7).c_str());
      return nullptr;
    }
    args.emplace_back(asDispatch.Get());
  } else if (annotation || plane) {
    long id = 0;
    const std::string number = kind.substr(kind.find(':') + 1);
    ks::ComPtr<IOrbis> orbis;
    control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    ks::ComPtr<IKS_3DSpace> space = ksui::PmiSpaceOf(orbis.Get());
    ks::ComPtr<IDispatch> pmi;
    // `pmi` stays null for a bad number as well as for an id that is not found, and the test below
    // handles both.
    if (ParsePartElement(number, id)) {
      if (annotation) {
        if (ks::ComPtr<IKS_Annotation> found = ksui::AnnotationById(space.Get(), static_cast<LONG>(id)))
          pmi = found.As<IDispatch>();
      } else if (ks::ComPtr<IKS_AnnotationPlane> found = ksui::PlaneById(space.Get(), static_cast<LONG>(id))) {
        pmi = found.As<IDispatch>();
      }
    }
    if (!pmi) {
      std::fprintf(stderr, "ui-run: the scene has no %s %s\n", annotation ? "annotation" : "plane", number.c_str());
      return nullptr;
    }
    args.emplace_back(pmi.Get());
  } else if (partById) {
    long id = 0;
    // The parser lets a minus sign through, so negative node ids are turned away here.
    if (!ParsePartElement(kind.substr(8), id) || id < 0) {
      std::fprintf(stderr, "ui-run: part-id: takes a node id, not %s\n", kind.substr(8).c_str());
      return nullptr;
    }
    args.emplace_back(static_cast<int32_t>(id));
  } else if (partByPath) {
    std::string path = kind.substr(5);
    long element = 0;
    // Splits at the last '#', so the part's path may hold others: "part:A#B#2" is element 2 of
    // "A#B". Without a '#' the element is 0.
    const size_t hash = path.rfind('#');
    if (hash != std::string::npos) {
      if (!ParsePartElement(path.substr(hash + 1), element)) {
        std::fprintf(stderr, "ui-run: bad element in %s\n", kind.c_str());
        return nullptr;
      }
      path.resize(hash);
    }
    ks::ComPtr<IOrbis> orbis;
    ks::ComPtr<IKS_Node> root;
    std::u16string guid;
    std::string seen;
    if (FAILED(control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis ||
        FAILED(orbis->SceneGetRootNode(root.Put())) || !root ||
        !FindPartByPath(root.Get(), ks::ToUtf16(path), guid, seen)) {
      std::fprintf(stderr, "ui-run: no part at %s; the scene's paths:%s\n", path.c_str(), seen.c_str());
      return nullptr;
    }
    // A part found by path is bound through another member, which takes the control, the permanent
    // GUID and the element.
    member = 4;
    args.emplace_back(guid.c_str());
    args.emplace_back(static_cast<int32_t>(element));
  }
  // Plain copies in reverse order, as DISPPARAMS wants them. `args` still owns the strings and
  // objects and must live until Invoke has returned.
  std::vector<VARIANTARG> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  ks::Variant result;
  const HRESULT hr = object->Invoke(member, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  if (FAILED(hr)) {
    std::fprintf(stderr, "ui-run: binding %s failed (0x%08X)\n", kind.c_str(), static_cast<unsigned>(hr));
    return nullptr;
  }
  return object;
}

// Makes the same part item as MakeMenu, but from the instance and element an event supplies, so no
// path is searched. It prints nothing on failure; the event sink just opens no menu.
ks::ComPtr<IDispatch> UiHost::MakePartItem(BSTR instance, LONG element) {
  CLSID clsid{};
  ks::ComPtr<IKsui3DPartItem> item;
  ks::ComPtr<IDispatch> object;
  if (FAILED(CLSIDFromProgID(kKsui3DPartItemVersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsui3DPartItem>(), item.PutVoid())) ||
      FAILED(item->SetPartElement(control_.Get(), instance, static_cast<int>(element))) ||
      FAILED(item->QueryInterface(ks::IidOf<IDispatch>(), object.PutVoid())))
    return nullptr;
  return object;
}

namespace {

// "button ID X Y W H" (screen coordinates) for each shown button of a
// command bars window.
void PrintToolbarButtons(HWND window) {
  const std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(window);
  if (!bars) return;
  // The bars are numbered from 1 to Count, hence the <= in the condition.
  for (size_t i = 1; i <= bars->Count(); ++i) {
    const std::shared_ptr<ks::ui::CommandBar> bar = bars->Item(i);
    if (!bar) continue;
    for (const auto& control : bar->Controls().All()) {
      if (!control->Shown()) continue;
      RECT b = control->Bounds();
      // The bounds are relative to the bars' window. A RECT is two POINTs, so mapping two points
      // to the null window turns both corners into screen coordinates, the same space as the
      // "dialog" and "control" lines.
      MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&b), 2);
      std::printf("button %d %ld %ld %ld %ld\n", control->Id(), static_cast<long>(b.left), static_cast<long>(b.top),
                  static_cast<long>(b.right - b.left), static_cast<long>(b.bottom - b.top));
    }
  }
}

}  // namespace

// Does nothing for a host with its own hidden window. Otherwise `printedDialogs_` remembers what
// was reported, so a dialog that stays open is printed once, while one that was closed or hidden
// and shows again is printed anew.
void UiHost::PrintNewDialogs() {
  if (!windowed_) return;
  std::vector<HWND> shown;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        WCHAR name[16] = {};
        if (IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 && ks::wstring_view(name) == u"#32770")
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  for (HWND dialog : shown) {
    if (std::find(printedDialogs_.begin(), printedDialogs_.end(), dialog) != printedDialogs_.end()) continue;
    printedDialogs_.push_back(dialog);
    RECT r{};
    GetWindowRect(dialog, &r);
    std::printf("dialog 0x%lx %ld %ld %ld %ld\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(dialog)),
                static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right - r.left),
                static_cast<long>(r.bottom - r.top));
    // Reaches nested windows too, so the controls of a page are listed along with those of the
    // dialog. IsWindowVisible also looks at the parents, which leaves out the controls of a hidden
    // page.
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM) -> BOOL {
          if (!IsWindowVisible(child)) return TRUE;
          RECT c{};
          GetWindowRect(child, &c);
          std::printf("control %d %ld %ld %ld %ld\n", GetDlgCtrlID(child), static_cast<long>(c.left),
                      static_cast<long>(c.top), static_cast<long>(c.right - c.left), static_cast<long>(c.bottom - c.top));
          PrintToolbarButtons(child);
          return TRUE;
        },
        0);
  }
  // Dialogs that closed may hand their handles on.
  std::erase_if(printedDialogs_, [](HWND dialog) { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  std::fflush(stdout);
}

// Alternates between emptying the queue and watching it, and returns after a whole quiet window
// without a message. Each message that arrives starts a new window.
void UiHost::RunUntilIdle() {
  ks::Clock& clock = ks::CurrentClock();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The deadline and the sleeps below use the same clock, so they advance together.
    const uint64_t quietUntil = clock.Ticks() + kIdleTimerWindowMs;
    bool busy = false;
    while (clock.Ticks() < quietUntil) {
      // Only looks: a due timer shows up here as a message, and PM_NOREMOVE leaves it in the queue
      // for the loop above to dispatch.
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        busy = true;
        break;
      }
      clock.Sleep(10);
    }
    if (!busy) return;
  }
}

}  // namespace ksui_host
