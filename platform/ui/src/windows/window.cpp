// Window classes, creation and destruction, window longs, texts and the
// links between windows.
#include "platform/ui/window.h"

#include <dlfcn.h>

#include <algorithm>
#include <utility>

#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "platform/base/winerror.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/paint.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"

using namespace ks::ui;

namespace {

// Top-level windows created with CW_USEDEFAULT.
constexpr RECT kDefaultTopLevel{40, 40, 840, 640};

// CW_USEDEFAULT in x also replaces y, and in width also replaces height; the value passed in the
// second place is then ignored. Top-level windows default to 800 by 600 at (40, 40), children to
// an empty rectangle at the origin. Negative sizes become 0: (10, 20) with width -5 and height 30
// gives {10, 20, 10, 50}.
RECT InitialRect(DWORD style, int x, int y, int width, int height) {
  const bool child = style & WS_CHILD;
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : kDefaultTopLevel.left;
    y = child ? 0 : kDefaultTopLevel.top;
  }
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultTopLevel.right - kDefaultTopLevel.left;
    height = child ? 0 : kDefaultTopLevel.bottom - kDefaultTopLevel.top;
  }
  return {x, y, x + std::max(0, width), y + std::max(0, height)};
}

// The top-level window above `window` through its parents.
HWND TopLevelLocked(HWND window) {
  // The caller holds the state lock. A window without a parent is its own answer, and owners are
  // not followed; an unknown handle gives null.
  Window* at = FindLocked(window);
  while (at && at->parent) at = FindLocked(at->parent);
  return at ? at->handle : nullptr;
}

void DestroyOne(HWND window);

// A class outlives the module whose window procedure it names: the shared
// library holding the procedure is made never to unload, so a server freed
// by CoFreeUnusedLibraries (or any dlclose) leaves its classes pointing at
// live code, and loading it again finds them as it left them.
void KeepProcedureLoaded(WNDPROC procedure) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(procedure), &info) || !info.dli_fname || !*info.dli_fname) return;
  // RTLD_NOLOAD finds the library only if it is already loaded, and RTLD_NODELETE marks it as
  // permanent. The dlclose merely gives back the reference taken here; the mark remains.
  if (void* module = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(module);
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  // The class must have a real, non-empty name; an integer atom in its place is refused, and so is
  // a structure of another size.
  if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXW) || !windowClass->lpszClassName ||
      !windowClass->lpfnWndProc || IS_INTRESOURCE(windowClass->lpszClassName) ||
      !*windowClass->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  State& state = GetState();
  std::unique_lock lock(state.mutex);
  if (FindClassLocked(windowClass->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto made = std::make_shared<WindowClass>();
  made->name = ks::wstring(ks::WView(windowClass->lpszClassName));
  made->info = *windowClass;
  // The copied structure still points at the caller's strings, which may vanish after the call. It
  // is redirected to the strings the class owns, so those must not change while the class is in
  // use.
  made->info.lpszClassName = made->name.c_str();
  // An integer resource id is not a string, so it stays in the field as it came.
  if (windowClass->lpszMenuName && !IS_INTRESOURCE(windowClass->lpszMenuName)) {
    made->menuName = ks::wstring(ks::WView(windowClass->lpszMenuName));
    made->info.lpszMenuName = made->menuName.c_str();
  }
  // The class named #32770 has a fixed atom, 0x8002, which is 32770 in decimal. The others take
  // the next free number.
  made->atom = made->name == u"#32770" ? 0x8002 : state.nextAtom++;
  state.classes.push_back(made);
  // The loader's lock is taken outside ours: a module's constructors may
  // register classes while another thread loads one.
  lock.unlock();
  KeepProcedureLoaded(windowClass->lpfnWndProc);
  return made->atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  auto found = FindClassLocked(className);
  if (!found) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // CreateWindowExW raises this count and DestroyOne lowers it once the window leaves the table,
  // so a class cannot go while a window still uses it.
  if (found->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  std::erase(state.classes, found);
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* windowClass) {
  // Built-in classes must exist before the lookup, or asking for one before the first window is
  // created would fail.
  EnsureBuiltinClasses();
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  auto found = FindClassLocked(className);
  if (!found || !windowClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *windowClass = found->info;
  // The atom serves as the TRUE result. The name pointers in the filled structure belong to the
  // class and not to the caller.
  return found->atom;
}

ULONG_PTR GetClassLongPtrW(HWND window, int index) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* found = FindOrFailLocked(window);
  // A result of 0 can mean an unknown window, an unsupported index or a stored value of 0; only
  // the last error tells them apart.
  if (!found) return 0;
  const WNDCLASSEXW& info = found->windowClass->info;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(info.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(info.hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(info.hIcon);
    case GCL_STYLE: return info.style;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* found = FindOrFailLocked(window);
  if (!found) return 0;
  // This is the class's shared record, so a change here reaches all windows of the class, not just
  // the one passed in.
  WNDCLASSEXW& info = found->windowClass->info;
  ULONG_PTR previous = 0;
  switch (index) {
    case GCLP_HBRBACKGROUND:
      previous = reinterpret_cast<ULONG_PTR>(std::exchange(info.hbrBackground, reinterpret_cast<HBRUSH>(value)));
      break;
    case GCLP_HCURSOR:
      previous = reinterpret_cast<ULONG_PTR>(std::exchange(info.hCursor, reinterpret_cast<HCURSOR>(value)));
      break;
    case GCLP_HICON:
      previous = reinterpret_cast<ULONG_PTR>(std::exchange(info.hIcon, reinterpret_cast<HICON>(value)));
      break;
    case GCL_STYLE:
      previous = std::exchange(info.style, static_cast<UINT>(value));
      break;
    default:
      SetLastError(ERROR_INVALID_INDEX);
  }
  return previous;
}

int GetClassNameW(HWND window, LPWSTR name, int size) {
  Window copy;
  if (!Snapshot(window, &copy) || !name || size <= 0) return 0;
  // The snapshot shares ownership of the class, so the name stays valid without the state lock.
  const ks::wstring& text = copy.windowClass->name;
  // One place is kept for the terminator: "Button" with a size of 4 gives "But" and returns 3.
  const int count = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::copy_n(text.data(), count, name);
  name[count] = 0;
  return count;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  EnsureBuiltinClasses();
  CurrentQueue();  // the thread's queue: sends to its windows answer 0 once it ends
  State& state = GetState();
  HWND handle = nullptr;
  {
    std::lock_guard lock(state.mutex);
    auto windowClass = FindClassLocked(className);
    // The checks come before a handle is taken or a list is changed, so a failed call leaves no
    // trace in the tables.
    if (!windowClass) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (parent && !FindLocked(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if ((style & WS_CHILD) && !parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    auto window = std::make_unique<Window>();
    handle = reinterpret_cast<HWND>(state.nextHandle);
    // Handles only grow and are not handed out again; EnumWindows relies on this for its order.
    state.nextHandle += 4;
    window->handle = handle;
    window->windowClass = windowClass;
    // Each window gets its own copy of the procedure, so replacing it through SetWindowLongPtrW
    // affects that window alone.
    window->proc = windowClass->info.lpfnWndProc;
    // Overlapped top-level windows always have a caption, as on Windows.
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    // The window starts hidden whatever the caller asked for. The local `style` keeps WS_VISIBLE,
    // and ShowWindow acts on it at the end, after the creation messages.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    if (style & WS_CHILD) {
      window->parent = parent;
      // For a child the menu argument carries its control id, the number GetDlgItem looks for.
      window->id = reinterpret_cast<LONG_PTR>(menu);
      FindLocked(parent)->children.push_back(handle);
    } else {
      // Owners are top-level windows: a popup created with a button as its parent is owned by the
      // window at the top of that button's parent chain.
      window->owner = parent ? TopLevelLocked(parent) : nullptr;
    }
    window->rect = InitialRect(style, x, y, width, height);
    window->normalRect = window->rect;
    window->instance = instance;
    window->thread = GetCurrentThreadId();
    ++windowClass->windows;
    // From here on the handle is valid for other calls. The rest runs without the state lock,
    // since the backend and the window procedure may call back into these functions.
    state.windows.emplace(handle, std::move(window));
  }
  if (DisplayBackend* backend = CurrentDisplayBackend()) backend->WindowCreated(handle);
  ResizeSurface(handle);

  CREATESTRUCTW create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  // A procedure can refuse the window by answering 0 to WM_NCCREATE, in which case WM_CREATE is
  // not sent, or -1 to WM_CREATE.
  if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
      SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    // Set after the destruction, whose handlers may have changed the last error.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The procedure may have destroyed the window while handling a message, so its existence is
  // checked again after each group of messages.
  if (!IsWindow(handle)) return nullptr;
  RECT client{};
  GetClientRect(handle, &client);
  // The low word carries the width and the high word the height: a client area of 800 by 600 is
  // 0x02580320.
  SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  Window copy;
  if (Snapshot(handle, &copy)) {
    const POINT origin = ClientOrigin(copy);
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  if (!IsWindow(handle)) return nullptr;
  // WS_MAXIMIZE is tested first, so it shows the window even without WS_VISIBLE.
  if (style & WS_MAXIMIZE) ShowWindow(handle, SW_SHOWMAXIMIZED);
  else if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

namespace {

std::vector<HWND> OwnedWindows(HWND owner) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  std::vector<HWND> owned;
  // The list is gathered before any of the windows is destroyed, because destruction erases
  // entries from this table. Windows already being destroyed are left to the call that started it.
  for (auto& [handle, window] : state.windows)
    if (window->owner == owner && !window->destroying) owned.push_back(handle);
  return owned;
}

void SendDestroy(HWND window) {
  SendMessageW(window, WM_DESTROY, 0, 0);
  Window copy;
  // The children are read only after the parent's handler has run, so those it destroyed itself
  // get no second WM_DESTROY from here. The others still exist while their parent handles the
  // message.
  if (!Snapshot(window, &copy)) return;
  for (HWND child : copy.children) SendDestroy(child);
}

// WM_NCDESTROY goes children first; then the window leaves the tables.
void DestroyOne(HWND window) {
  Window copy;
  if (!Snapshot(window, &copy)) return;
  // The loop walks a copy, as each child removes itself from the parent's live list further down.
  for (HWND child : copy.children) DestroyOne(child);
  ForgetWindowInput(window);
  ForgetWindowMessages(window);
  // The last message the window gets. It must be sent before the table entry is erased, since
  // SendMessageW looks up the procedure there.
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  if (DisplayBackend* backend = CurrentDisplayBackend()) backend->WindowDestroyed(window);
  // Declared outside the locked block so that the window object and its surface are released after
  // the state lock.
  std::unique_ptr<Window> doomed;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    auto found = state.windows.find(window);
    // The entry is looked up again because handlers have run since the snapshot and may have
    // removed it.
    if (found == state.windows.end()) return;
    doomed = std::move(found->second);
    state.windows.erase(found);
    if (Window* parent = doomed->parent ? FindLocked(doomed->parent) : nullptr) std::erase(parent->children, window);
    // Lets UnregisterClassW succeed once the last window of the class is gone.
    --doomed->windowClass->windows;
    if (state.foreground == window) state.foreground = nullptr;
  }
  ks::gdi::ReleaseSurface(doomed->surface);
}

}  // namespace

BOOL DestroyWindow(HWND window) {
  bool already = false;
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  // Only the thread that created a window may destroy it, so the destruction messages run directly
  // in its own procedures.
  if (copy.thread != GetCurrentThreadId()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return FALSE;
  }
  // A handler may call DestroyWindow again on the same window. The exchange lets the first call
  // through, and later ones return TRUE at once without repeating the messages.
  Modify(window, [&](Window& w) { already = std::exchange(w.destroying, true); });
  if (already) return TRUE;
  // The order matters: owned windows go first, then the window is hidden. WM_DESTROY then runs
  // from parent to children with the whole tree intact, and DestroyOne takes it apart from the
  // children up.
  for (HWND owned : OwnedWindows(window)) DestroyWindow(owned);
  if (copy.style & WS_VISIBLE) ShowWindow(window, SW_HIDE);
  SendDestroy(window);
  DestroyOne(window);
  return TRUE;
}

// Stays TRUE during destruction until DestroyOne erases the entry, so handlers of WM_DESTROY and
// WM_NCDESTROY can still use the handle.
BOOL IsWindow(HWND window) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  return FindLocked(window) ? TRUE : FALSE;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM w, LPARAM l) {
  // A null procedure falls back to the default handling instead of being called.
  return procedure ? procedure(window, message, w, l) : DefWindowProcW(window, message, w, l);
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  LONG_PTR value = 0;
  bool valid = true;
  if (!Inspect(window, [&](const Window& w) {
        switch (index) {
          case GWL_STYLE: value = static_cast<LONG_PTR>(w.style); return;
          case GWL_EXSTYLE: value = w.exStyle; return;
          case GWLP_WNDPROC: value = reinterpret_cast<LONG_PTR>(w.proc); return;
          case GWLP_HINSTANCE: value = reinterpret_cast<LONG_PTR>(w.instance); return;
          // Gives the owner of any window without a parent, whereas GetParent does so only for
          // popups.
          case GWLP_HWNDPARENT: value = reinterpret_cast<LONG_PTR>(w.parent ? w.parent : w.owner); return;
          case GWLP_ID: value = w.id; return;
          case GWLP_USERDATA: value = w.userData; return;
        }
        // The whole value must fit in the class's extra bytes. With cbWndExtra 16 and 8-byte
        // values, index 8 is accepted (8 + 8 = 16) and index 9 is not.
        valid = index >= 0 && index + static_cast<int>(sizeof(LONG_PTR)) <= w.windowClass->info.cbWndExtra;
        if (!valid) return;
        auto found = w.extra.find(index);
        // A slot that was never written reads as 0 and takes no entry.
        value = found == w.extra.end() ? 0 : found->second;
      }))
    return 0;
  if (!valid) SetLastError(ERROR_INVALID_INDEX);
  return value;
}

// Stores the value and returns the old one; no message is sent and nothing is repainted. Since 0
// is also a possible old value, the result alone does not show a failure.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  LONG_PTR previous = 0;
  bool valid = true;
  const bool found = Modify(window, [&](Window& w) {
    switch (index) {
      case GWL_STYLE:
        previous = std::exchange(w.style, static_cast<DWORD>(value));
        break;
      case GWL_EXSTYLE:
        previous = std::exchange(w.exStyle, static_cast<DWORD>(value));
        break;
      case GWLP_WNDPROC:
        // SendMessageW reads the procedure for each message, so the new one applies from the next
        // message on. The new procedure can pass messages to the returned old one through
        // CallWindowProcW.
        previous = reinterpret_cast<LONG_PTR>(std::exchange(w.proc, reinterpret_cast<WNDPROC>(value)));
        break;
      case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(std::exchange(w.instance, reinterpret_cast<HINSTANCE>(value)));
        break;
      case GWLP_ID:
        previous = std::exchange(w.id, value);
        break;
      case GWLP_USERDATA:
        previous = std::exchange(w.userData, value);
        break;
      default:
        if (index >= 0 && index + static_cast<int>(sizeof(LONG_PTR)) <= w.windowClass->info.cbWndExtra)
          previous = std::exchange(w.extra[index], value);
        else
          valid = false;
    }
  });
  if (!found) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (!valid) SetLastError(ERROR_INVALID_INDEX);
  return previous;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  // Checked up front because SendMessageW answers 0 for an unknown window, just as a procedure may
  // when it refuses the text.
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The text travels as a message, so the window's own procedure decides how it is stored and
  // whether the call succeeds.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Leaves a valid empty string in the buffer even if the window is unknown or its procedure
  // writes nothing.
  text[0] = 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND window) { return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)); }

HWND GetParent(HWND window) {
  HWND parent = nullptr;
  // Only a popup reports its owner here; another top-level window answers null even when it has
  // one.
  Inspect(window, [&](const Window& w) { parent = w.parent ? w.parent : ((w.style & WS_POPUP) ? w.owner : nullptr); });
  return parent;
}

HWND SetParent(HWND window, HWND parent) {
  HWND previous = nullptr;
  RECT was{};
  bool visible = false;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Window* found = FindLocked(window);
    Window* newParent = parent ? FindLocked(parent) : nullptr;
    if (!found || (parent && !newParent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // The old parent, place and visibility are taken under the lock, for the repainting that
    // follows once it is released.
    previous = found->parent;
    was = found->rect;
    visible = found->style & WS_VISIBLE;
    if (Window* old = previous ? FindLocked(previous) : nullptr) std::erase(old->children, window);
    found->parent = parent;
    // The window joins the end of the new parent's list, which makes it the last sibling for
    // GetWindow and GetDlgItem.
    if (newParent) newParent->children.push_back(window);
  }
  // With the parent unchanged nothing needs repainting, though the window has still moved to the
  // end of the list.
  if (previous == parent) return previous;
  // Where it was shows the old parent again; it paints anew in its new place.
  if (visible && previous) InvalidateRect(previous, &was, TRUE);
  if (visible) InvalidateRect(window, nullptr, TRUE);
  if (DisplayBackend* backend = CurrentDisplayBackend()) backend->WindowChanged(window);
  return previous;
}

HWND GetWindow(HWND window, UINT relation) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* found = FindOrFailLocked(window);
  if (!found) return nullptr;
  switch (relation) {
    case GW_CHILD: return found->children.empty() ? nullptr : found->children.front();
    case GW_OWNER: return found->owner;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      Window* parent = found->parent ? FindLocked(found->parent) : nullptr;
      // Top-level windows have no sibling list, so asking for their neighbours gives null.
      if (!parent) return nullptr;
      auto& siblings = parent->children;
      auto at = std::find(siblings.begin(), siblings.end(), window);
      // Neighbours follow the parent's list: with children A, B and C, the next after B is C and
      // the one before it is A. Both ends give null.
      if (relation == GW_HWNDNEXT) return at + 1 < siblings.end() ? *(at + 1) : nullptr;
      return at > siblings.begin() ? *(at - 1) : nullptr;
    }
  }
  return nullptr;
}

HWND GetAncestor(HWND window, UINT kind) {
  if (!IsWindow(window)) return nullptr;
  // GetParent would report a popup's owner, which is not an ancestor, so owned windows without
  // WS_CHILD answer null here.
  if (kind == GA_PARENT) return GetWindow(window, GW_OWNER) && !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)
                                     ? nullptr
                                     : GetParent(window);
  HWND root = nullptr;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Values of `kind` other than GA_PARENT all start from this root; GA_ROOTOWNER then climbs the
    // owners from there.
    root = TopLevelLocked(window);
  }
  if (kind == GA_ROOTOWNER)
    for (HWND owner = GetWindow(root, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) root = owner;
  return root;
}

BOOL IsChild(HWND parent, HWND window) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  // Climbs through any number of levels. The comparison starts at the parent, so a window is not
  // its own child.
  for (Window* at = FindLocked(window); at && at->parent; at = FindLocked(at->parent))
    if (at->parent == parent) return TRUE;
  return FALSE;
}

namespace {
bool EnumDescendants(HWND parent, WNDENUMPROC callback, LPARAM l) {
  Window copy;
  if (!Snapshot(parent, &copy)) return true;
  // Each child comes before its own descendants. The list is a copy and no lock is held, so the
  // callback may create or destroy windows; a child it destroyed has no snapshot and the walk goes
  // on.
  for (HWND child : copy.children) {
    if (!callback(child, l)) return false;
    // False means the callback asked to stop, and it is passed up through all levels to end the
    // walk.
    if (!EnumDescendants(child, callback, l)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM l) {
  if (!callback) return FALSE;
  EnumDescendants(parent, callback, l);
  // TRUE even if the callback stopped the walk early, so the result does not tell whether all
  // children were seen.
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM l) {
  if (!callback) return FALSE;
  std::vector<HWND> tops;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Handles are collected under the lock and the callbacks run after it, so a callback may call
    // any window function.
    for (auto& [handle, window] : state.windows)
      if (!window->parent && !window->destroying) tops.push_back(handle);
  }
  // Handles grow as windows are made: their order is the order of making.
  std::sort(tops.begin(), tops.end(),
            [](HWND a, HWND b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
  // An earlier callback may have destroyed a window on the list, so each one is checked just
  // before its turn.
  for (HWND top : tops)
    if (IsWindow(top) && !callback(top, l)) break;
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* found = FindOrFailLocked(dialog);
  if (!found) return nullptr;
  // Only direct children are searched. If several share an id, the first in the parent's list
  // wins.
  for (HWND child : found->children)
    if (Window* c = FindLocked(child); c && static_cast<int>(c->id) == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND window) { return static_cast<int>(GetWindowLongPtrW(window, GWLP_ID)); }

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  auto windowClass = className ? FindClassLocked(className) : nullptr;
  // No window can belong to an unknown class, so the search ends here. A null class name matches
  // windows of each class.
  if (className && !windowClass) return nullptr;
  for (auto& [handle, window] : state.windows) {
    if (window->parent || window->destroying) continue;
    if (windowClass && window->windowClass != windowClass) continue;
    // Compares the stored text exactly, including case. No WM_GETTEXT is sent, so no window
    // procedure runs under the lock.
    if (windowName && window->text != ks::WView(windowName)) continue;
    return handle;
  }
  return nullptr;
}
