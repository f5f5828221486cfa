// The context menus of the 3D view on the real control and UI library: a
// markup's menu opens after a command started within its 100 ms (the
// command stopped first), an annotation's is dropped while a command runs,
// a frame the control no longer knows shows none, the background's opens
// at once; each tracked popup is answered by the modal answerer.
#include <vector>

#include "components/viewer3d/src/commands/ks3_view_command.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "markups/iks_markup.h"
#include "platform/com/activation.h"
#include "platform/ui/modal_script.h"
#include "ui/iksui_settings.h"
#include "ui/kestraneui_ids.h"
#include "viewer3d/iorbis.h"

namespace {

using viewer_test::ViewerTest;

// Counts the tracked popups and chooses nothing in them.
class PopupCounter final : public ks::ui::ModalAnswerer {
 public:
  explicit PopupCounter(ks::ui::ModalAnswerer* next) : next_(next), previous_(ks::ui::SetModalAnswerer(this)) {}
  ~PopupCounter() override { ks::ui::SetModalAnswerer(previous_); }
  bool OnModalIdle(HWND dialog) override { return next_->OnModalIdle(dialog); }
  int OnMessageBox(HWND owner, ks::wstring_view text, ks::wstring_view caption, UINT type) override {
    return next_->OnMessageBox(owner, text, caption, type);
  }
  int OnPopupMenu(HMENU, int, int, HWND owner) override {
    owners.push_back(owner);
    return 0;
  }
  std::vector<HWND> owners;

 private:
  ks::ui::ModalAnswerer* next_;
  ks::ui::ModalAnswerer* previous_;
};

class ViewerContextMenus : public ViewerTest {
 protected:
  // The UI library's menus are bars of the command window its settings
  // object makes for the main program's window, as the main program does.
  void StartWithMenus() {
    Start();
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kKsuiSettingsVersionIndependentProgId, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiSettings>(), settings.PutVoid()),
              S_OK);
    settings->Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(component->GetHwnd())));
  }
  ks::ComPtr<IKsuiSettings> settings;
  void Fire(DISPID id, std::vector<ks::Variant> arguments = {}) {
    std::vector<ks::Variant> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    component->OnControlEvent(id, &params);
  }
  // A markup in the control's scene; its id.
  LONG AddMarkup() {
    const char16_t* xml =
        u"<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"note\" VISIBLE=\"True\" UNITS=\" mm\" "
        u"DECIMALS=\"2\"><ks:POINT>1 2 3</ks:POINT><ks:POSITION>1 1 0</ks:POSITION><ks:TEXT>a note</ks:TEXT>"
        u"</ks:MARKUP>";
    ks::ComPtr<IUnknown> markup;
    component->GetOrbis()->SceneCreateMarkupXML(ks::Bstr(xml), markup.Put());
    EXPECT_TRUE(markup);
    if (!markup) return -1;
    component->GetOrbis()->SceneInsertMarkup(markup.Get());
    ks::ComPtr<IKS_Markup> common;
    markup->QueryInterface(ks::IidOf<IKS_Markup>(), common.PutVoid());
    LONG id = -1;
    if (common) common->GetID(&id);
    return id;
  }
};

TEST_F(ViewerContextMenus, AMarkupsMenuStopsACommandStartedWithinItsDelay) {
  StartWithMenus();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("grid.qvm"))));
  const LONG markup = AddMarkup();
  ks::ComPtr<IUnknown> held;
  component->GetOrbis()->SceneGetMarkup(markup, held.Put());
  ASSERT_TRUE(held) << "markup " << markup << " is in the scene";
  held.Reset();
  PopupCounter popups(&answers);
  Fire(kOrbisEventRClickOnMarkup, {ks::Variant(int32_t{markup})});
  component->RunCommand(1022);
  ASSERT_TRUE(component->IsBusy());
  component_host::ComponentHost::RunFor(300);
  EXPECT_EQ(popups.owners.size(), 1u);
  EXPECT_FALSE(component->IsBusy()) << "the command was stopped first";
  Fire(kOrbisEventRClickOnMarkup, {ks::Variant(int32_t{markup + 1000})});
  component_host::ComponentHost::RunFor(300);
  EXPECT_EQ(popups.owners.size(), 1u) << "a markup the scene does not hold shows none";
}

TEST_F(ViewerContextMenus, BusyOrUnknownTargetsShowNoMenuAndTheBackgroundsOpensAtOnce) {
  StartWithMenus();
  ASSERT_TRUE(Perform(u"Open", Quote(Grid("grid.qvm"))));
  PopupCounter popups(&answers);
  component->RunCommand(1023);
  Fire(kOrbisEventRClickOnAnnotation, {ks::Variant(int32_t{1})});
  component->ShowAnnotationMenu(1);
  Fire(kOrbisEventRClick);
  component_host::ComponentHost::RunFor(300);
  EXPECT_TRUE(popups.owners.empty()) << "dropped at the event and at the menu while a command runs";
  component->AbortCommand();
  Fire(kOrbisEventRClickOnReferenceFrame, {ks::Variant(int32_t{4242})});
  component_host::ComponentHost::RunFor(300);
  EXPECT_TRUE(popups.owners.empty()) << "a frame the control does not know";
  Fire(kOrbisEventRClick);
  EXPECT_EQ(popups.owners.size(), 1u) << "the background's menu, at once";
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
}

}  // namespace
