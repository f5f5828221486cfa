// What the command bars' tests stand on: the application of app_fixture.h
// with the command bars and splash model, a script sink on the Application
// object's events, and the test component KsTestCommands
// (test_commands/server.cpp) registered under the ids a test names.
//
//   class MyTest : public CommandBarsTest {};
//   TEST_F(MyTest, ...) {
//     RegisterCommands(u"Docs", u"15");
//     kestrane::KS3_App& app = StartWithBars();
//     Execute(KitControl(CMDID_FILE_SAVECOPY).Get());   // as a click: the kit's Execute event
//   }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks3_command_bars_model.h"
#include "app/src/commandbars/ks_command_bars.h"
#include "app/tests/app_fixture.h"
#include "platform/ui/kit/icommand_bars.h"
#include "testing/recording_sink.h"

namespace kestrane_test {

inline constexpr const char16_t* kCommandsProgId = u"KsTestCommands.Component";

// The command bars' model with the test's sinks on the Application object's events.
class SinkModel final : public kestrane::KS3_CommandBarsModel {
 public:
  std::vector<ks::ComPtr<IDispatch>> sinks;
  const std::vector<ks::ComPtr<IDispatch>>& ApplicationEventSinks() const override { return sinks; }
  // What the model was told of firings: true as one starts, false as it ends.
  void EventsFiring(bool started) const override { firings.push_back(started); }
  mutable std::vector<bool> firings;
};

class CommandBarsTest : public AppTest {
 protected:
  CommandBarsTest() { EXPECT_EQ(RegisterTestServer("libKsTestCommands.so"), S_OK); }

  static void RegisterCommands(const char16_t* subkey, const char16_t* id) {
    Register(subkey, {{u"ID", id}, {u"ProgID", kCommandsProgId}});
  }
  kestrane::KS3_App& StartWithBars() {
    auto model = std::make_unique<SinkModel>();
    model->sinks.push_back(script_);
    model_ = model.get();
    return StartApp({u"kestrane"}, std::move(model));
  }
  kestrane::KSCommandBars* Bars() const { return kestrane::CommandBarsOf(app_.get()); }
  // The first kit control of the id in the frame's bars, drop-downs included.
  ks::ComPtr<IDispatch> KitControl(int id) const {
    ks::Variant found;
    ks::ComPtr<IDispatch> control;
    if (Bars() && SUCCEEDED(kestrane::KitCall(Bars()->Kit(), kCbFindControl,
                                              {ks::Variant::Missing(), ks::Variant(static_cast<int32_t>(id)),
                                               ks::Variant::Missing(), ks::Variant(true)},
                                              &found)) &&
        found.vt == VT_DISPATCH)
      control = found.pdispVal;
    return control;
  }
  static bool KitFlag(IDispatch* control, DISPID id) {
    VARIANT_BOOL value = VARIANT_FALSE;
    kestrane::KitGetBool(control, id, &value);
    return value != VARIANT_FALSE;
  }
  // The test component's calls and the states it answers.
  ks::wstring Calls(int id = 15) const { return DocumentCalls(*app_, id); }
  void SetUiStates(const char16_t* states, int id = 15) const {
    ks::ComPtr<IDispatch> component;
    component.Attach(app_->GetComponentDispatch(id));
    ASSERT_TRUE(component);
    LPOLESTR name = const_cast<LPOLESTR>(u"UiStates");
    DISPID dispid = DISPID_UNKNOWN;
    component->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid);
    EXPECT_EQ(kestrane::KitPut(component.Get(), dispid, ks::Variant(states)), S_OK);
  }
  // The script's command-bar events (134 to 137), as "dispid(arg,arg)".
  std::vector<std::string> ScriptEvents() const {
    std::vector<std::string> seen;
    for (const auto& event : script_->events) {
      if (event.id < kestrane::kEventCommandBarExecute || event.id > kestrane::kEventCommandBarBeforeUpdate) continue;
      std::string text = std::to_string(event.id) + "(";
      for (size_t i = 0; i < event.args.size(); ++i) {
        ks::Variant value(event.args[i]);
        if (value.vt == VT_BOOL) value = ks::Variant(static_cast<int32_t>(value.boolVal));
        VariantChangeType(&value, &value, 0, VT_BSTR);
        text += (i ? "," : "") + (value.vt == VT_BSTR ? ks::ToUtf8(ks::BstrView(value.bstrVal)) : std::string("?"));
      }
      seen.push_back(text + ")");
    }
    return seen;
  }

  ks::ComPtr<ks::testing::RecordingSink> script_ = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
  SinkModel* model_ = nullptr;  // the application's, once started with the bars
};

}  // namespace kestrane_test
