// The accelerator, menu, dialog, icon and bitmap kinds of language files, read back
// through the window layer's loaders, from a language file and from the
// test program's own embedded one.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/scratch_folder.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "utility/vel_resource_dll.h"

namespace {

namespace fs = std::filesystem;

// Read by the accelerator, menu and dialog tests, which load ids 1048, 135 and 101 from it. The
// XML entity &amp; reaches the menu as a plain ampersand. The dialog style has bit 0x40 set (0xC8
// = 0x80 + 0x40 + 0x08), so the font and face attributes must stay: without a font such a dialog
// is refused.
const char kKinds[] = R"(<ksres version="1">
  <strings><string id="100">Texts</string></strings>
  <accelerators id="1048">
    <accel key="O" modifiers="ctrl" command="57601"/>
    <accel key="F1" command="57664"/>
    <accel key="S" modifiers="ctrl+shift" command="57604"/>
    <accel char="?" command="57665"/>
  </accelerators>
  <menu id="135">
    <popup text="&amp;Document">
      <item command="32777" text="&amp;Rename..."/>
      <separator/>
      <item command="32790" text="Reorder" state="grayed checked"/>
      <popup text="New">
        <item command="32799" text="2D"/>
        <item command="32800" text="3D"/>
      </popup>
    </popup>
  </menu>
  <dialog id="101" style="0x80C800C8" x="0" y="0" width="200" height="80" caption="Rename" font="8" face="MS Shell Dlg">
    <control class="Edit" id="1000" text="name" x="10" y="10" width="120" height="14" style="0x50810080"/>
    <control class="Button" id="1" text="OK" x="140" y="10" width="50" height="14" style="0x50010001"/>
  </dialog>
</ksres>)";

// Gives each test its own scratch folder as the resource folder. Load writes a language file there
// and opens it through the same call that a program would use.
class ResourceKindsTest : public ::testing::Test {
 protected:
  void SetUp() override { VelSetResourceFolder(ks::ToUtf16(fs::path(folder_.path()).string()).c_str()); }
  // The folder setting is made through a free function and outlives the fixture object, so it is
  // reset here, before folder_ is destroyed.
  void TearDown() override { VelSetResourceFolder(nullptr); }

  // Writes content as 1033/name.ksres but asks for name.dll, so the loader has to map the library
  // name to the language file. The result is null when the file is refused. Tests that load
  // several files give each one a new name.
  HMODULE Load(const char* name, const std::string& content) {
    fs::create_directories(fs::path(folder_.path()) / "1033");
    // The stream is a temporary, so it is closed and flushed at the end of this statement. A named
    // stream would still be open when the loader reads the file.
    std::ofstream(fs::path(folder_.path()) / "1033" / (std::string(name) + ".ksres"), std::ios::binary) << content;
    return VelLoadResourceDll(1033, ks::ToUtf16(std::string(name) + ".dll").c_str());
  }

  ks::testing::ScratchFolder folder_;
};

// A window that counts the commands it is sent.
struct CommandWindow {
  CommandWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A window procedure is a plain function pointer, so this lambda can capture nothing. It
    // passes the command on through the static Last() instead of a member.
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_COMMAND) Last() = LOWORD(wp);
      return DefWindowProcW(w, m, wp, lp);
    };
    wc.lpszClassName = u"ResourceKindsCommands";
    RegisterClassExW(&wc);
    window = CreateWindowExW(0, u"ResourceKindsCommands", u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                             nullptr, nullptr, nullptr);
  }
  ~CommandWindow() { DestroyWindow(window); }
  // One value shared by all windows of this type. It keeps the last command until Translate clears
  // it.
  static WORD& Last() {
    static WORD last = 0;
    return last;
  }
  // Runs the queue through the table; the command sent (0: none).
  WORD Translate(HACCEL table) {
    // Cleared first, so a command from an earlier run cannot pass for a match in this one.
    Last() = 0;
    MSG msg;
    // The null window takes messages for any window of this thread. TranslateAcceleratorW sends
    // WM_COMMAND straight to the window procedure, so Last() is already set when it returns
    // nonzero, and a translated message must not be dispatched again.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!TranslateAcceleratorW(window, table, &msg)) DispatchMessageW(&msg);
    return Last();
  }
  HWND window;
};

TEST_F(ResourceKindsTest, AcceleratorsMatchKeyAndModifiersExactly) {
  HMODULE module = Load("Kinds", kKinds);
  ASSERT_NE(module, nullptr);
  HACCEL table = LoadAcceleratorsW(module, KsIntResource(1048));
  ASSERT_NE(table, nullptr);
  // With a null destination the call copies nothing and returns the number of entries, here the
  // three key entries and the one character entry.
  EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 4);
  CommandWindow frame;
  SetFocus(frame.window);
  // The keys in held go down before key and come up after it; command 0 means that no entry may
  // match. For O, Ctrl alone gives 57601, while no modifier or Ctrl with Shift gives 0.
  struct Case {
    std::vector<WPARAM> held;
    WPARAM key;
    WORD command;
  } cases[] = {
      {{VK_CONTROL}, 'O', 57601},
      {{}, 'O', 0},                          // Ctrl missing
      {{VK_CONTROL, VK_SHIFT}, 'O', 0},      // Shift extra
      {{}, VK_F1, 57664},
      {{VK_CONTROL, VK_SHIFT}, 'S', 57604},
      {{VK_CONTROL}, 'S', 0},
  };
  for (const Case& c : cases) {
    // The whole sequence, releases included, is queued before Translate runs. The match must
    // therefore use the modifiers as they stand at the key's place in the queue, not as they stand
    // once everything is posted.
    for (WPARAM key : c.held) ks::ui::PostKeyDown(frame.window, key);
    ks::ui::PostKeyDown(frame.window, c.key);
    ks::ui::PostKeyUp(frame.window, c.key);
    for (WPARAM key : c.held) ks::ui::PostKeyUp(frame.window, key);
    EXPECT_EQ(frame.Translate(table), c.command) << c.key;
  }
  // The entry for the question mark is defined by character, not by key, so it is tested with
  // posted characters. Translate never calls TranslateMessage to make characters out of key
  // presses.
  ks::ui::PostChars(frame.window, u"?");
  EXPECT_EQ(frame.Translate(table), 57665);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // A second destroy of the same handle reports failure, so a stale handle is recognised.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  // F1 needs no modifier and matched in the loop above, so a result of 0 can only come from the
  // table being destroyed.
  MSG key{};
  key.hwnd = frame.window;
  key.message = WM_KEYDOWN;
  key.wParam = VK_F1;
  EXPECT_EQ(TranslateAcceleratorW(frame.window, table, &key), 0);  // gone
  ks::ui::ResetInputState();
}

TEST_F(ResourceKindsTest, MenuHasPopupsItemsSeparatorsAndStates) {
  HMODULE module = Load("Kinds", kKinds);
  ASSERT_NE(module, nullptr);
  HMENU bar = LoadMenuW(module, KsIntResource(135));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 1);
  WCHAR text[32];
  // The size of 32 is in characters and includes the terminator. The mnemonic ampersand is part of
  // the stored text and is not stripped.
  GetMenuStringW(bar, 0, text, 32, MF_BYPOSITION);
  EXPECT_EQ(ks::WView(text), u"&Document");
  HMENU document = GetSubMenu(bar, 0);
  // Separators and popups take positions too: Rename is 0, the separator 1, Reorder 2 and New 3.
  ASSERT_EQ(GetMenuItemCount(document), 4);
  EXPECT_EQ(GetMenuItemID(document, 0), 32777u);
  // The separator has no command id, so it can be asked for only by position; the two items below
  // are found by command.
  EXPECT_TRUE(GetMenuState(document, 1, MF_BYPOSITION) & MF_SEPARATOR);
  // Masked to the two flags under test, so other state bits cannot disturb the comparison.
  EXPECT_EQ(GetMenuState(document, 32790, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), MF_GRAYED | MF_CHECKED);
  EXPECT_EQ(GetMenuState(document, 32777, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), 0u);
  HMENU added = GetSubMenu(document, 3);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(GetMenuItemID(added, 1), 32800u);
  // Destroying the bar destroys its submenus as well, so document and added need no call of their
  // own and are invalid from here on.
  DestroyMenu(bar);
  // The file is valid but holds no menu 136, so the loader itself fails, with an error that says
  // the name was not found.
  EXPECT_EQ(LoadMenuW(module, KsIntResource(136)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(ResourceKindsTest, AMenuMayBeNamed) {
  HMODULE module = Load("Named", "<ksres version='1'><menu name='IDM2_PART'><popup text='Part'>"
                                 "<item command='344' text='Show'/></popup></menu>"
                                 "<menu id='2'><popup text='Two'><item command='2' text='x'/></popup></menu></ksres>");
  ASSERT_NE(module, nullptr);
  HMENU named = LoadMenuW(module, u"IDM2_PART");
  ASSERT_NE(named, nullptr);
  // A loaded menu is a bar, so position 0 is the popup and the item lies one level below it.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(named, 0), 0), 344u);
  DestroyMenu(named);
  EXPECT_EQ(LoadMenuW(module, u"IDM1_PART"), nullptr);
  HMENU numbered = LoadMenuW(module, KsIntResource(2));
  EXPECT_NE(numbered, nullptr);
  DestroyMenu(numbered);
  // A name is a name: not a number, not both, not twice.
  int file = 0;
  // In turn: a name that starts with a digit, a name with a space, a name together with an id, and
  // one name used for two menus. Each refuses the whole file, so Load gives null.
  for (const char* bad : {"<menu name='2X'><popup text='a'><item command='1' text='x'/></popup></menu>",
                          "<menu name='A B'><popup text='a'><item command='1' text='x'/></popup></menu>",
                          "<menu name='A' id='3'><popup text='a'><item command='1' text='x'/></popup></menu>",
                          "<menu name='A'><popup text='a'><item command='1' text='x'/></popup></menu>"
                          "<menu name='A'><popup text='b'><item command='2' text='y'/></popup></menu>"})
    EXPECT_EQ(Load(("BadName" + std::to_string(++file)).c_str(), std::string("<ksres version='1'>") + bad + "</ksres>"),
              nullptr)
        << bad;
}

TEST_F(ResourceKindsTest, DialogComesFromTheLanguageFile) {
  HMODULE module = Load("Kinds", kKinds);
  ASSERT_NE(module, nullptr);
  // DialogBoxParamW does not return until the dialog ends, so the steps have to be set up
  // beforehand.
  ks::ui::ModalScript script;
  ks::wstring caption, edit, button;
  RECT box{};
  script
      .Inspect([&](HWND dialog) {
        WCHAR text[64];
        GetWindowTextW(dialog, text, 64);
        caption = text;
        GetDlgItemTextW(dialog, 1000, text, 64);
        edit = text;
        GetDlgItemTextW(dialog, 1, text, 64);
        button = text;
        GetWindowRect(GetDlgItem(dialog, 1), &box);
      })
      .Click(IDOK);
  const INT_PTR result = DialogBoxParamW(
      module, KsIntResource(101), nullptr,
      [](HWND d, UINT m, WPARAM w, LPARAM) -> INT_PTR {
        // The button's id in the file is 1, which is IDOK, so the scripted click arrives here as
        // that command. EndDialog's second argument becomes the result of DialogBoxParamW.
        if (m == WM_COMMAND && LOWORD(w) == IDOK) return EndDialog(d, IDOK);
        // True for WM_INITDIALOG lets the system set the focus; false for the rest leaves them to
        // the default dialog handling.
        return m == WM_INITDIALOG;
      },
      0);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(caption, u"Rename");
  EXPECT_EQ(edit, u"name");
  EXPECT_EQ(button, u"OK");
  EXPECT_GT(box.right - box.left, 50);  // dialog units became pixels by the font
  // There is no dialog 102, so the call returns -1 without creating a window, and the null
  // procedure is never needed.
  EXPECT_EQ(DialogBoxParamW(module, KsIntResource(102), nullptr, nullptr, 0), -1);
}

// Icons are PNG pictures: LoadIconW and LoadImageW read them by id, a
// picture that is no PNG gives no icon, bytes that are no base64 no file.
TEST_F(ResourceKindsTest, IconsArePicturesTheIconLoadersRead) {
  HMODULE module = Load("Icons", "<ksres version='1'><icon id='131'>iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAALElEQVR42mP8z8DwnwEPYMQry8DAxEAhGDVgMBjAyMDwP4WAkjmjgTjsDQAAOj4FHazpqBgAAAAASUVORK5CYII=</icon>"
                                 "<icon id='132'>bm90IGEgcG5n</icon></ksres>");
  // The file loads although icon 132 is no PNG. Base64 is checked when the file is read, the
  // picture only when its icon is asked for.
  ASSERT_NE(module, nullptr);
  HICON icon = LoadIconW(module, KsIntResource(131));
  ASSERT_NE(icon, nullptr);
  // Looks behind the handle at the decoded picture. It is read only while the icon still exists.
  const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(icon);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 16);
  // The first pixel, with alpha in the top byte: FF alpha, FF red, 00 green, 00 blue is opaque
  // red.
  EXPECT_EQ(picture->pixels[0], 0xFFFF0000u);  // its red quadrant
  EXPECT_EQ(picture->resourceId, 131);
  DestroyIcon(icon);
  // Asks for 32 by 32 from a picture 16 wide, so a size other than the stored one must not make
  // the load fail.
  auto image = static_cast<HICON>(LoadImageW(module, KsIntResource(131), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  EXPECT_NE(image, nullptr);
  DestroyIcon(image);
  EXPECT_EQ(LoadIconW(module, KsIntResource(132)), nullptr);
  // No icon has id 133: a missing id and an undecodable picture both end in null.
  EXPECT_EQ(LoadIconW(module, KsIntResource(133)), nullptr);
  EXPECT_EQ(Load("BadIcon", "<ksres version='1'><icon id='1'>not base64!</icon></ksres>"), nullptr);
}

// Bitmaps are PNG pictures too, decoded by id as RT_BITMAP; a picture that
// is no PNG decodes to nothing, bytes that are no base64 give no file.
TEST_F(ResourceKindsTest, BitmapsArePicturesTheBitmapLoaderDecodes) {
  HMODULE module = Load("Bitmaps", "<ksres version='1'><bitmap id='2'>iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAALElEQVR42mP8z8DwnwEPYMQry8DAxEAhGDVgMBjAyMDwP4WAkjmjgTjsDQAAOj4FHazpqBgAAAAASUVORK5CYII=</bitmap>"
                                   "<bitmap id='3'>bm90IGEgcG5n</bitmap></ksres>");
  ASSERT_NE(module, nullptr);
  // The object does its loading in the constructor; a null Bitmap() is how it reports failure, so
  // that is checked before any use.
  CGdiPlusBitmapResource picture(KsIntResource(2), RT_BITMAP, module);
  ASSERT_NE(picture.Bitmap(), nullptr);
  EXPECT_EQ(picture.Bitmap()->GetWidth(), 16u);
  Gdiplus::Color corner;
  picture.Bitmap()->GetPixel(0, 0, &corner);
  EXPECT_EQ(corner.GetValue(), 0xFFFF0000u);  // its red quadrant
  // The temporary lives until the end of the statement, so its pointer can still be compared here.
  EXPECT_EQ(CGdiPlusBitmapResource(KsIntResource(3), RT_BITMAP, module).Bitmap(), nullptr);
  EXPECT_EQ(CGdiPlusBitmapResource(KsIntResource(4), RT_BITMAP, module).Bitmap(), nullptr);
  EXPECT_EQ(Load("BadBitmap", "<ksres version='1'><bitmap id='1'>not base64!</bitmap></ksres>"), nullptr);
}

TEST_F(ResourceKindsTest, MalformedKindsRefuseTheFile) {
  // Each entry spoils one rule. F25 is past the last function key, F24; 70000 is over 65535, the
  // most 16 bits hold; the popup has no items; one menu id is used twice; the control has no
  // class; and button is no known child of a dialog.
  const char* const bad[] = {
      "<accelerators id='1'/>",                                                     // no entry
      "<accelerators id='1'><accel key='Q' char='q' command='1'/></accelerators>",  // both forms
      "<accelerators id='1'><accel key='F25' command='1'/></accelerators>",
      "<accelerators id='1'><accel key='A' modifiers='meta' command='1'/></accelerators>",
      "<accelerators id='1'><accel key='A' command='70000'/></accelerators>",
      "<menu id='1'><popup text='empty'/></menu>",
      "<menu id='1'><item text='no command'/></menu>",
      "<menu id='1'><item command='1' text='x' state='bold'/></menu>",
      "<menu id='1'><item command='1' text='x'/></menu><menu id='1'><item command='2' text='y'/></menu>",
      "<dialog id='1' x='0' y='0' width='10' height='10' style='0x40'/>",  // font style without a font
      "<dialog id='1' x='0' y='0' width='10' height='70000'/>",
      "<dialog id='1' x='0' y='0' width='10' height='10'><control id='1' x='0' y='0' width='1' height='1'/></dialog>",
      "<dialog id='1' x='0' y='0' width='10' height='10'><button/></dialog>",
  };
  int n = 0;
  for (const char* kind : bad) {
    const std::string name = "Bad" + std::to_string(n++);
    EXPECT_EQ(Load(name.c_str(), std::string("<ksres version='1'>") + kind + "</ksres>"), nullptr) << kind;
    // The error tells refused content from a file that was not found. It is read right after the
    // load, before another call can replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << kind;
  }
  // The same id in two kinds is two resources; an empty menu is a menu.
  HMODULE both = Load("Both", "<ksres version='1'><menu id='7'/><rcdata id='7'>YQ==</rcdata></ksres>");
  ASSERT_NE(both, nullptr);
  HMENU empty = LoadMenuW(both, KsIntResource(7));
  // A menu without items is accepted, although the popup without items and the accelerator table
  // without entries were refused above.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GetMenuItemCount(empty), 0);
  DestroyMenu(empty);
}

// Uses no fixture and sets no resource folder, so what it reads has to come from the file embedded
// in the test program.
TEST(ResourceKinds, ModuleCarriesItsOwnLanguageFile) {
  // Static, so that its address lies inside this module's image, by which the module is found. A
  // local on the stack belongs to no module.
  static const int anchor = 0;
  HMODULE self = ks::ModuleHandleOf(&anchor);
  ks::wstring text;
  ASSERT_TRUE(VelLoadStringResource(self, 100, text));  // attaches on first use
  EXPECT_EQ(text, u"Own texts");
  // The string load has already attached the module; attaching it again still succeeds.
  EXPECT_TRUE(VelAttachModuleResources(self));
  HMENU menu = LoadMenuW(self, KsIntResource(200));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemID(menu, 0), 4u);
  DestroyMenu(menu);
  HACCEL keys = LoadAcceleratorsW(self, KsIntResource(201));
  ASSERT_NE(keys, nullptr);
  DestroyAcceleratorTable(keys);
  EXPECT_FALSE(VelAttachModuleResources(nullptr));
}

}  // namespace
