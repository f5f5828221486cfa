// The command-bar automation objects over the real kit: collections,
// controls added by scripts, parents, defaults of wrappers without a kit
// object, images.
#include <gtest/gtest.h>

#include <fstream>

#include "app/kestrane_cmdid.h"
#include "app/kestrane_ids.h"
#include "app/src/commandbars/command_bar_classes.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/commandbars/ks_command_bar_control.h"
#include "app/tests/commandbars/command_bars_fixture.h"
#include "platform/com/enumerator.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/ole/ole_picture.h"
#include "platform/ui/cursor_icon.h"
#include "testing/metafile_fixtures.h"
#include "testing/scratch_folder.h"

namespace kestrane_test {
namespace {

// Exercises the wrappers that scripts see over the command-bar kit, from bars to their control
// collections to single controls and popups. Most tests start the application with its bars, reach
// a control by position or by id, and compare the wrapper's answers with the kit or with recorded
// script events. They also pin down object identity, what a wrapper answers once its parent is
// gone or when it never had a kit object, and which values are accepted as button images.
class CommandBarObjectsTest : public CommandBarsTest {
 protected:
  ks::ComPtr<IKSCommandBar> Bar(LONG index) {
    ks::ComPtr<IKSCommandBar> bar;
    EXPECT_EQ(Bars()->get_Item(index, bar.Put()), S_OK);
    return bar;
  }
  ks::ComPtr<IKSCommandBarControls> ControlsOf(IKSCommandBar* bar) {
    ks::ComPtr<IKSCommandBarControls> controls;
    EXPECT_EQ(bar->get_Controls(controls.Put()), S_OK);
    return controls;
  }
  // The getter's result is not checked; a control that gives no id reads as 0.
  static LONG IdOf(IKSCommandBarControl* control) {
    LONG id = 0;
    control->get_ID(&id);
    return id;
  }
};

TEST_F(CommandBarObjectsTest, CollectionsCountFromOneAndEnumerate) {
  StartWithBars();
  ks::ComPtr<IKSCommandBar> bar;
  // Two bars exist after the start. Position 0 can never be valid and is an invalid argument,
  // while 3 is merely past the end and fails.
  EXPECT_EQ(Bars()->get_Item(0, bar.Put()), E_INVALIDARG);
  EXPECT_EQ(Bars()->get_Item(3, bar.Put()), E_FAIL);
  EXPECT_EQ(Bars()->get_Count(nullptr), E_POINTER);
  ks::ComPtr<IKSCommandBarControls> menus = ControlsOf(Bar(1).Get());
  LONG count = 0;
  menus->get_Count(&count);
  EXPECT_EQ(count, 6) << "File, Edit, Documents, Tools, Office, Help";
  ks::ComPtr<IKSCommandBarControl> help;
  // Counting from one makes the count itself the position of the last menu.
  ASSERT_EQ(menus->get_Item(count, help.Put()), S_OK);
  EXPECT_EQ(IdOf(help.Get()), CMDID_HELP_MENU);
  EXPECT_EQ(menus->get_Item(count + 1, help.Put()), E_FAIL);
  ks::ComPtr<IUnknown> unknown;
  ASSERT_EQ(menus->get__NewEnum(unknown.Put()), S_OK);
  ks::ComPtr<IEnumVARIANT> items;
  ASSERT_EQ(unknown.As(std::addressof(items)), S_OK);
  ks::ComPtr<IEnumVARIANT> clone;
  // The clone is taken before the first Next, so it has the whole collection ahead of it.
  ASSERT_EQ(items->Clone(clone.Put()), S_OK);
  LONG seen = 0;
  // Assigning a fresh variant after each round releases the item just read before Next writes the
  // following one.
  for (ks::Variant item; clone->Next(1, &item, nullptr) == S_OK; item = ks::Variant()) ++seen;
  EXPECT_EQ(seen, count);
  ks::ComPtr<IKSCommandBar> active;
  EXPECT_EQ(Bars()->get_ActiveMenuBar(active.Put()), S_OK);
  // Success comes with a null bar here, so callers have to test the pointer as well as the result.
  EXPECT_FALSE(active);
}

TEST_F(CommandBarObjectsTest, AddTakesButtonsAndPopupsWithScriptIds) {
  StartWithBars();
  ks::ComPtr<IKSCommandBar> mine;
  ASSERT_EQ(Bars()->Add(ks::Bstr(u"Mine").Get(), mine.Put()), S_OK);
  LONG count = 0;
  Bars()->get_Count(&count);
  // The two bars from the start plus the one just added.
  EXPECT_EQ(count, 3);
  ks::ComPtr<IKSCommandBarControls> controls = ControlsOf(mine.Get());
  struct Case {
    int type;
    int id;
    HRESULT answer;
  };
  // Ids are accepted up to 29999, and 30000 is refused; zero and negative ids pass. Type 3 is
  // refused although its id 100 is in range, so there the type decides.
  for (const Case& c : {Case{1, 29999, S_OK}, Case{1, 30000, E_INVALIDARG}, Case{3, 100, E_INVALIDARG},
                        Case{1, 0, S_OK}, Case{2, -7, S_OK}}) {
    ks::ComPtr<IKSCommandBarControl> added;
    EXPECT_EQ(controls->Add(ks::Variant(static_cast<int32_t>(c.type)), ks::Variant(static_cast<int32_t>(c.id)),
                            ks::Variant(u"Go"), ks::Variant::Missing(), added.Put()),
              c.answer)
        << c.type << " " << c.id;
    // A refused add leaves no control to read an id or type from.
    if (c.answer != S_OK) continue;
    EXPECT_EQ(IdOf(added.Get()), c.id);
    LONG type = 0;
    added->get_Type(&type);
    EXPECT_EQ(type, c.type);
  }
  ks::ComPtr<IKSCommandBarControl> popup;
  ASSERT_EQ(controls->Add(ks::Variant(int32_t{2}), ks::Variant(int32_t{501}), ks::Variant(u"More"),
                          ks::Variant::Missing(), popup.Put()),
            S_OK);
  EXPECT_EQ(IdOf(popup.Get()), 501) << "the popup takes its id after the add";
}

TEST_F(CommandBarObjectsTest, AScriptsButtonReachesScriptsWhenClicked) {
  StartWithBars();
  ks::ComPtr<IKSCommandBarControls> controls = ControlsOf(Bar(2).Get());
  ks::ComPtr<IKSCommandBarControl> button;
  ASSERT_EQ(controls->Add(ks::Variant(int32_t{1}), ks::Variant(int32_t{500}), ks::Variant(u"Mine"),
                          ks::Variant::Missing(), button.Put()),
            S_OK);
  // The kit's own object is fetched so that the click starts below the wrapper, as a user's click
  // would.
  ks::ComPtr<IDispatch> kit = KitControl(500);
  ASSERT_TRUE(kit);
  // Drops what was recorded while the button was being added, so that only the click's events are
  // compared.
  script_->events.clear();
  kestrane::KitCall(kit.Get(), kControlExecute, {});  // as the kit's click does
  // One click gives two events in a fixed order: 136 with the id and 0, then 134 with the id.
  EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"136(500,0)", "134(500)"}));
  script_->events.clear();
  // Executing through the wrapper must give scripts the same two events as a click in the kit.
  EXPECT_EQ(button->Execute(), S_OK);
  EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"136(500,0)", "134(500)"}));
}

TEST_F(CommandBarObjectsTest, ParentsAndFindControlThroughPopups) {
  StartWithBars();
  ks::ComPtr<IKSCommandBar> menu = Bar(1);
  ks::ComPtr<IKSCommandBarControl> file;
  ASSERT_EQ(ControlsOf(menu.Get())->get_Item(1, file.Put()), S_OK);
  ks::ComPtr<IKSCommandBar> parent;
  file->get_Parent(parent.Put());
  // Pointers are compared, not properties: the parent has to be the very wrapper the control was
  // reached through, not a second one for the same bar.
  EXPECT_EQ(parent.Get(), menu.Get());
  ks::ComPtr<IKSCommandBarPopup> popup;
  ASSERT_EQ(file.As(std::addressof(popup)), S_OK);
  ks::ComPtr<IKSCommandBar> sub, again;
  ASSERT_EQ(popup->get_CommandBar(sub.Put()), S_OK);
  popup->get_CommandBar(again.Put());
  // Asking twice gives the same bar object, so a popup keeps its wrapper instead of making one per
  // call.
  EXPECT_EQ(sub.Get(), again.Get());
  ks::ComPtr<IKSCommandBarControl> subParent;
  sub->get_Parent(subParent.Put());
  // The way back up is closed too: the popup's bar names the popup control as its parent.
  EXPECT_EQ(static_cast<IUnknown*>(subParent.Get()), static_cast<IUnknown*>(file.Get()));
  ks::ComPtr<IKSCommandBarControl> open;
  ASSERT_EQ(ControlsOf(sub.Get())->get_Item(1, open.Put()), S_OK);
  open->get_Parent(parent.Put());
  EXPECT_EQ(parent.Get(), sub.Get()) << "through popup.CommandBar.Controls";
  ks::ComPtr<IKSCommandBarControls> direct;
  ASSERT_EQ(file->get_Controls(direct.Put()), S_OK);
  ks::ComPtr<IKSCommandBarControl> viaControls;
  ASSERT_EQ(direct->get_Item(1, viaControls.Put()), S_OK);
  viaControls->get_Parent(parent.Put());
  // The route decides the parent. A control reached through the popup's bar names that bar, but
  // one reached through the popup's own collection has no bar to name and gives null.
  EXPECT_FALSE(parent) << "through popup.Controls";
  ks::ComPtr<IKSCommandBarControl> collectionParent;
  direct->get_Parent(collectionParent.Put());
  // The collection itself still knows its owner, the File popup.
  EXPECT_EQ(static_cast<IUnknown*>(collectionParent.Get()), static_cast<IUnknown*>(file.Get()));

  ks::ComPtr<IKSCommandBarControl> found;
  // The kit looks into drop-downs when told; the bar's wrappers are searched through popups.
  ASSERT_EQ(menu->FindControl(ks::Variant::Missing(), CMDID_APP_ABOUT, ks::Variant::Missing(), ks::Variant(true),
                              found.Put()),
            S_OK);
  EXPECT_EQ(IdOf(found.Get()), CMDID_APP_ABOUT) << "found depth first through the Help popup";
  ASSERT_EQ(Bars()->FindControl(ks::Variant::Missing(), CMDID_FILE_SAVECOPY, ks::Variant::Missing(),
                                ks::Variant(true), found.Put()),
            S_OK);
  // No control has the id 4242, and a search that finds nothing is a failure rather than success
  // with a null control.
  EXPECT_EQ(Bars()->FindControl(ks::Variant::Missing(), 4242, ks::Variant::Missing(), ks::Variant::Missing(),
                                found.Put()),
            E_FAIL);
}

TEST_F(CommandBarObjectsTest, WrappersWithoutAKitObjectAnswerTheirDefaults) {
  // A button made by its class, as a client makes it.
  std::vector<kestrane::ObjectMapEntry> classes;
  kestrane::AddCommandBarClasses(classes);
  // The order of the entries matters below, where the button's class is taken by its index 1.
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_TRUE(*classes[1].clsid == CLSID_KSCommandBarButton);
  ks::ComPtr<IClassFactory> factory;
  ASSERT_EQ(classes[1].getClassObject(IID_IClassFactory, factory.PutVoid()), S_OK);
  ks::ComPtr<IKSCommandBarButton> button;
  // Created through the class factory, the button is never attached to the kit, which is the state
  // the following checks need.
  ASSERT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IKSCommandBarButton>(), button.PutVoid()), S_OK);
  LONG value = 0;
  button->get_ID(&value);
  // -1 marks the missing kit object; the type is still known, because it belongs to the wrapper's
  // class.
  EXPECT_EQ(value, -1);
  button->get_Type(&value);
  EXPECT_EQ(value, 1);
  // Starts as a pointer that is not null, so the null check below proves that the getter wrote its
  // answer.
  BSTR caption = reinterpret_cast<BSTR>(1);
  button->get_Caption(&caption);
  EXPECT_EQ(caption, nullptr);
  // Setting a property without a kit object reports success but keeps nothing, so the caption
  // reads back as null and the flags as 0.
  EXPECT_EQ(button->put_Caption(ks::Bstr(u"ignored").Get()), S_OK);
  button->get_Caption(&caption);
  EXPECT_EQ(caption, nullptr);
  EXPECT_EQ(button->put_Flags(7), S_OK);
  button->get_Flags(&value);
  EXPECT_EQ(value, 0);
  // A number is no picture, and it is refused by its type before the missing kit object counts.
  EXPECT_EQ(button->put_Picture(ks::Variant(int32_t{5})), E_INVALIDARG);
  // A path loads first, with or without the kit: a missing file gives the loading error.
  EXPECT_EQ(button->put_Picture(ks::Variant(u"/nonexistent/picture.bmp")), CTL_E_FILENOTFOUND);
  EXPECT_EQ(button->put_Icon(0), E_INVALIDARG);
  EXPECT_EQ(button->Execute(), S_OK);

  ks::ComPtr<kestrane::KSCommandBarPopup> popup = ks::MakeComObject<kestrane::KSCommandBarPopup>();
  popup->get_Type(&value);
  EXPECT_EQ(value, 2);
  ks::ComPtr<IKSCommandBar> sub;
  EXPECT_EQ(popup->get_CommandBar(sub.Put()), S_OK);
  // As with the active menu bar, success does not promise an object.
  EXPECT_FALSE(sub);

  ks::ComPtr<kestrane::KSCommandBar> bar = ks::MakeComObject<kestrane::KSCommandBar>();
  // Unlike the button's setters, which succeed and do nothing, setting a bar's width answers that
  // it is not implemented.
  EXPECT_EQ(bar->put_Width(10), E_NOTIMPL);
  bar->get_Width(&value);
  EXPECT_EQ(value, 0);
  ks::ComPtr<IKSCommandBarControls> controls;
  bar->get_Controls(controls.Put());
  EXPECT_FALSE(controls);
}

TEST_F(CommandBarObjectsTest, AWrapperOutlivesItsCollection) {
  StartWithBars();
  ks::ComPtr<IKSCommandBarControl> file;
  ASSERT_EQ(ControlsOf(Bar(1).Get())->get_Item(1, file.Put()), S_OK);
  ks::ComPtr<IKSCommandBarControl> open;
  {
    // The collection's only reference in the test ends with this block, while the control taken
    // from it lives on.
    ks::ComPtr<IKSCommandBarControls> own;
    ASSERT_EQ(file->get_Controls(own.Put()), S_OK);
    ASSERT_EQ(own->get_Item(1, open.Put()), S_OK);
  }
  ks::ComPtr<IKSCommandBar> parent;
  // With the collection gone the control must not follow a stale pointer to it: it answers success
  // and a null parent.
  EXPECT_EQ(open->get_Parent(parent.Put()), S_OK);
  EXPECT_FALSE(parent);
  // The id is still right because the control does not need its collection to answer for itself.
  EXPECT_EQ(IdOf(open.Get()), CMDID_FILE_OPEN);
}

TEST_F(CommandBarObjectsTest, IconsBecomeButtonImages) {
  StartWithBars();
  ks::ComPtr<IKSCommandBarControl> save;
  ASSERT_EQ(Bars()->FindControl(ks::Variant::Missing(), CMDID_FILE_SAVE, ks::Variant::Missing(),
                                ks::Variant::Missing(), save.Put()),
            S_OK);
  ks::ComPtr<IKSCommandBarButton> button;
  ASSERT_EQ(save.As(std::addressof(button)), S_OK);
  // One opaque colour for each of the 256 pixels of a 16 x 16 icon.
  std::vector<uint32_t> pixels(16 * 16, 0xFF2060A0u);
  HICON icon = ks::ui::CreateIconFromPixels(16, 16, pixels.data());
  EXPECT_EQ(button->put_Icon(static_cast<LONG>(reinterpret_cast<intptr_t>(icon))), S_OK);
  // The button must not destroy or keep the handle it is given, so the caller still has to destroy
  // it, as the next line does.
  EXPECT_TRUE(ks::ui::CursorPictureOf(icon)) << "the icon stays the caller's";
  DestroyIcon(icon);
  EXPECT_EQ(button->put_Picture(ks::Variant(int32_t{1})), E_INVALIDARG);
}

TEST_F(CommandBarObjectsTest, PicturesBecomeButtonImages) {
  StartWithBars();
  ks::ComPtr<IKSCommandBarControl> save;
  ASSERT_EQ(Bars()->FindControl(ks::Variant::Missing(), CMDID_FILE_SAVE, ks::Variant::Missing(),
                                ks::Variant::Missing(), save.Put()),
            S_OK);
  ks::ComPtr<IKSCommandBarButton> button;
  ASSERT_EQ(save.As(std::addressof(button)), S_OK);
  // A 16 x 16 BMP on magenta, written by the GDI+ encoder.
  ks::testing::ScratchFolder dir;
  Gdiplus::Bitmap bitmap(16, 16);
  // Columns 4 to 11 are green and four columns on each side are magenta.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) bitmap.SetPixel(x, y, x > 3 && x < 12 ? Gdiplus::Color(0, 128, 0) : Gdiplus::Color(255, 0, 255));
  ASSERT_EQ(bitmap.Save(dir.Wide("save.bmp").c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  ks::ComPtr<IPictureDisp> picture;
  // Kept in a variable because OleLoadPicturePath takes a pointer to non-const text.
  ks::wstring path = dir.Wide("save.bmp");
  ASSERT_EQ(OleLoadPicturePath(path.data(), nullptr, 0, 0, ks::IidOf<IPictureDisp>(), picture.PutVoid()), S_OK);
  // A picture object and a path to a picture file are both accepted.
  EXPECT_EQ(button->put_Picture(ks::Variant(static_cast<IDispatch*>(picture.Get()))), S_OK);
  EXPECT_EQ(button->put_Picture(ks::Variant(path.c_str())), S_OK);
  // The picture is read, not taken: it is still whole.
  ks::ComPtr<IPicture> same;
  ASSERT_EQ(picture.As(std::addressof(same)), S_OK);
  SHORT type = 0;
  OLE_XSIZE_HIMETRIC width = 0;
  same->get_Type(&type);
  same->get_Width(&width);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  // HIMETRIC counts 2540 units to the inch: 16 * 2540 / 96 is 423.3, stored as 423.
  EXPECT_EQ(width, 423);  // 16 pixels at 96 dpi
  // A dispatch object that is no picture, and a picture with no image for the kit.
  ks::ComPtr<IKSCommandBars> bars(Bars());
  // The variant has an acceptable type here, so the failure comes from the object, not from the
  // argument check that refuses numbers.
  EXPECT_EQ(button->put_Picture(ks::Variant(static_cast<IDispatch*>(bars.Get()))), E_FAIL);
  const std::vector<uint8_t> wmf = ks::testing::GdiDrawingWmf();
  // The stream is a temporary, destroyed at the end of this statement; that flushes and closes the
  // file before put_Picture reads it.
  std::ofstream(dir.File("drawing.wmf"), std::ios::binary)
      .write(reinterpret_cast<const char*>(wmf.data()), static_cast<std::streamsize>(wmf.size()));
  EXPECT_EQ(button->put_Picture(ks::Variant(dir.Wide("drawing.wmf").c_str())), E_FAIL);
}

}  // namespace
}  // namespace kestrane_test
