// The component list: what the registry names, components scripts add,
// look-ups, icons, and components that cannot be made.
#include "app/src/components/ks3_ext_component.h"
#include "app/src/components/ks3_std_component.h"
#include "app/tests/app_fixture.h"
#include "platform/com/com_guard.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"

namespace {

using kestrane::KS3_App;
using kestrane::KS3_Component;
using kestrane_test::AppTest;

// An outside component, as a script hands one to Components.Add.
class ScriptComponent final : public ks::ComObject<ScriptComponent, ks::Dual<IKSComponent>> {
 public:
  HRESULT STDMETHODCALLTYPE CreateComponentWindow(LONG parent, LONG* window) override {
    madeIn = reinterpret_cast<HWND>(static_cast<LONG_PTR>(parent));
    made = CreateWindowExW(0, u"Static", u"script", WS_CHILD, 0, 0, 10, 10, madeIn, nullptr, nullptr, nullptr);
    *window = static_cast<LONG>(reinterpret_cast<LONG_PTR>(made));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override {
    *name = ks::NewBstr(u"Script Pane");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetResourceDll(BSTR* dll) override {
    *dll = ks::NewBstr(resources);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ActivateWindow(VARIANT_BOOL activate) override {
    activations.push_back(activate == VARIANT_TRUE);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TranslateAcceleratorW(MSG*, VARIANT_BOOL*) override { return E_NOTIMPL; }

  HWND madeIn = nullptr;
  HWND made = nullptr;
  ks::wstring resources = u"libKsTestDocuments.so";
  std::vector<bool> activations;
};

class ComponentListTest : public AppTest {};

TEST(ComponentList, IdValuesAreReadAsAtoiReadsThem) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"15", 15}, {u"0", 0}, {u"", 0}, {u"x7", 0}, {u" 42", 42}, {u"-3", -3}, {u"1000abc", 1000},
      {u"99999999999", 2147483647}};
  for (const auto& [text, id] : cases)
    EXPECT_EQ(kestrane::KS3_StdComponentFactory::ParseId(text), id) << ks::ToUtf8(text);
}

TEST_F(ComponentListTest, RegisteredComponentsAreHostedInIdOrder) {
  RegisterSample(u"Home", u"0");
  RegisterSample(u"Library", u"5");
  RegisterDocuments();
  RegisterSample(u"Control", u"1000");
  // Texts of a component of its own: its name is their text 100; a
  // subkey with texts but no "ID" is no component.
  WriteTexts("LibraryTexts.ksres", "<ksres version='1'><strings><string id='100'>Design Library</string></strings></ksres>");
  WriteTexts("Orphan.ksres", "<ksres version='1'><strings><string id='100'>Orphan</string></strings></ksres>");
  Register(u"Library", {{u"ResDll", u"LibraryTexts.dll"}});
  Register(u"Texts", {{u"ResDll", u"Orphan.dll"}});
  KS3_App& app = StartApp();
  std::vector<int> ids;
  for (const auto& [id, entry] : app.Components()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{0, 5, 15, 1000}));
  EXPECT_EQ(app.FindComponent(5)->GetName(), u"Design Library");
  EXPECT_EQ(app.FindComponent(0)->GetName(), u"Home");
  EXPECT_NE(VelLoadResourceDll(1033, u"Orphan.dll"), nullptr);  // loaded, and kept
  // Names ignore case; a number is looked for as a name.
  EXPECT_EQ(app.FindComponentByName(u"home"), app.FindComponent(0));
  EXPECT_EQ(app.FindComponentByName(u"15"), nullptr);
  // Icon 1 of the component's library, a file of the program's folder.
  EXPECT_NE(app.FindComponent(15)->GetIcon(), nullptr);
  EXPECT_EQ(app.FindComponent(0)->GetIcon(), nullptr);  // the sample has none
  EXPECT_EQ(app.FindComponent(0)->GetIcon(), nullptr);  // tried again, still none
  EXPECT_TRUE(app.FindComponent(15)->CanPerformVerb(kestrane::KS3_UiVerb::Print));
  EXPECT_FALSE(app.FindComponent(15)->CanPerformVerb(kestrane::KS3_UiVerb::Save));
  EXPECT_EQ(ks::WView(kestrane::UiVerbName(kestrane::KS3_UiVerb::ExecDataDlg)), u"ExecDataDlg");
}

TEST_F(ComponentListTest, ScriptComponentsGetTheirOwnTabAndNoVerbs) {
  RegisterSample(u"Home", u"0");
  KS3_App& app = StartApp();
  auto first = ks::MakeComObject<ScriptComponent>(), second = ks::MakeComObject<ScriptComponent>();
  second->resources = u"../bin/libKsTestDocuments.so";  // a file outside the program's folder is refused
  const int id = app.AddExtComponent(first.Get());
  EXPECT_GE(id, 5000);
  EXPECT_EQ(app.AddExtComponent(second.Get()), id + 1);
  KS3_Component* entry = app.FindComponent(id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetName(), u"Script Pane");
  EXPECT_EQ(app.FindComponentByName(u"script pane"), entry);  // the first of that name
  EXPECT_NE(entry->GetIcon(), nullptr);
  EXPECT_EQ(app.FindComponent(id + 1)->GetIcon(), nullptr);
  // Its window lies in the child the host made for it, in the tab window.
  auto* ext = static_cast<kestrane::KS3_ExtComponent*>(entry->Component());
  EXPECT_EQ(first->madeIn, ext->GetHwnd());
  WCHAR title[32] = {};
  GetWindowTextW(GetParent(ext->GetHwnd()), title, 32);
  EXPECT_EQ(ks::WView(title), u"Addin");
  // It answers no verb and is never given one; activation reaches it.
  EXPECT_FALSE(entry->CanPerformVerb(kestrane::KS3_UiVerb::Print));
  ks::Bstr add(u"AddNote"), note(u"n");
  EXPECT_TRUE(app.Perform(add.Get(), note.Get(), false));
  EXPECT_EQ(app.ActiveComponentId(), 0);
  EXPECT_TRUE(app.SwitchComponent(id, false));
  app.SwitchComponent(0, false);
  EXPECT_EQ(first->activations, (std::vector<bool>{true, false}));
  app.Terminate();
  EXPECT_FALSE(IsWindow(first->made));  // its window went with its tab
}

TEST_F(ComponentListTest, ComponentThatCannotBeMadeRaisesItsText) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"No.Such.Component", u"The component \"No.Such.Component\" is not installed or cannot be created."},
      {u"Orvane.UI.Settings", u"\"Orvane.UI.Settings\" is not a Kestrane component."},
  };
  for (const auto& [progId, text] : cases) {
    Register(u"Broken", {{u"ID", u"7"}, {u"ProgID", progId}, {u"dll", u"libBroken.so"}});
    KS3_App& app = MakeApp();
    try {
      app.Initialize();
      ADD_FAILURE() << "the start went on";
    } catch (const VelError& error) {
      EXPECT_EQ(ks::WView(error.GetMessage()), ks::WView(text));
    }
  }
}

TEST_F(ComponentListTest, UnregisteredComponentEndsTheProgramWithItsText) {
  Register(u"Broken", {{u"ID", u"7"}, {u"ProgID", u"No.Such.Component"}, {u"dll", u"libBroken.so"}});
  EXPECT_EXIT(
      {
        // As the program's start does with an error it cannot go on after.
        try {
          KS3_App app(nullptr, u"", 1);
          app.Initialize();
        } catch (const VelError& error) {
          std::fprintf(stderr, "%s\n", ks::ToUtf8(ks::WView(error.GetMessage())).c_str());
          std::exit(1);
        }
      },
      ::testing::ExitedWithCode(1), "The component \"No.Such.Component\" is not installed");
}

}  // namespace
