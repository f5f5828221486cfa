// The command bar on the real component and the kit's command-bars
// control: its height from "LargeIcons", the units list from "Units", the
// kinds of update under task mode, states that rename a tool, split-button
// faces after choices from their drop-downs, the units list running the
// scale commands, and the end of a command begun elsewhere.
#include <string>

#include "components/viewer3d/src/commandbar/command_bar_kinds.h"
#include "components/viewer3d/src/commandbar/ks3_command_bar.h"
#include "components/viewer3d/src/commands/ks3_vc_scale.h"
#include "components/viewer3d/src/commands/ks3_view_command.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "platform/ui/kit/icommand_bars.h"
#include "utility/vel_reg_key.h"

namespace {

using ksviewer::KS3_CommandBar;
using ksviewer::UpdateKind;
using viewer_test::ViewerTest;

// Read under HKEY_CURRENT_USER. The height test deletes this whole tree before each row, so
// nothing else a test needs may be stored below it.
constexpr const char16_t* kBarsKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Workspace\\CommandBars";
// Its "Units" value is shared both ways: a new bar picks its list entry from it, and the scale
// commands run by the list write it back.
constexpr const char16_t* kReaderKey = u"Software\\Orvane\\InstallApps\\Kestrane Reader\\General Options";

// A command whose state names it: value 0 renames the tool, 1 does not.
template <int Value>
class Named final : public ksviewer::KS3_ViewCommand {
 public:
  using KS3_ViewCommand::KS3_ViewCommand;
  // True tells the component that the command is already finished, so it would not stay as the
  // running one. The tests here only ask it for its state.
  bool Start() override { return true; }
  // Both instances answer the same flags and caption, so a difference between their two tools can
  // come only from value. Bit 1 makes the tool unavailable and kChecked marks it, which is why
  // 1025 ends up disabled and checked at once.
  ksviewer::KS3_ViewCommandState GetUIState() override {
    ksviewer::KS3_ViewCommandState state;
    state.flags = ksviewer::KS3_ViewCommandState::kChecked | 1;
    state.value = Value;
    state.caption = u"Renamed";
    return state;
  }
};
template <int Value>
ksviewer::KS3_ViewCommand* MakeNamed(ksviewer::KS3_ViewerComponent* component, int id) {
  // The table holds plain function pointers, so each Value needs its own instance of this
  // function. The new command is handed over as a raw pointer for the component to delete.
  return new Named<Value>(component, id);
}

// The helpers look a tool up by id and use the result without a null check, so an id passed to
// them must exist on the bar. Each test calls Start itself before it uses Bar().
class ViewerCommandBar : public ViewerTest {
 protected:
  // The bar reads the products' settings only for products listed as installed.
  void SetUp() override {
    for (const char16_t* product : {u"Software\\Orvane\\InstallApps\\Kestrane Professional",
                                    u"Software\\Orvane\\InstallApps\\Kestrane Reader"})
      VelRegKey().CreateRoot(HKEY_LOCAL_MACHINE, product, KEY_ALL_ACCESS);
  }
  KS3_CommandBar* Bar() { return component->GetCommandBar(); }
  // Without a bar the component's own one is searched; the height and units test passes the bars
  // it builds itself.
  ks::ComPtr<ICommandBarControl> Control(int id, KS3_CommandBar* bar = nullptr) {
    return (bar ? bar : Bar())->FindControl(id);
  }
  bool Enabled(int id) {
    // Starts as false, so a get_Enabled that writes nothing reads as a disabled tool.
    VARIANT_BOOL on = VARIANT_FALSE;
    Control(id)->get_Enabled(&on);
    return on != VARIANT_FALSE;
  }
  bool Checked(int id) {
    VARIANT_BOOL on = VARIANT_FALSE;
    Control(id)->get_Checked(&on);
    return on != VARIANT_FALSE;
  }
  std::string Caption(int id) {
    // The caller owns the returned BSTR: it is copied to UTF-8 and then freed. A null text becomes
    // an empty string, and SysFreeString accepts null.
    BSTR text = nullptr;
    Control(id)->get_Caption(&text);
    const std::string caption = text ? ks::ToUtf8(ks::BstrView(text)) : "";
    SysFreeString(text);
    return caption;
  }
  // A split button keeps the id of the command on its face as decimal text in its Parameter, so
  // the tests compare with strings such as "1021".
  std::string Face(int id) {
    BSTR text = nullptr;
    Control(id)->get_Parameter(&text);
    const std::string face = text ? ks::ToUtf8(ks::BstrView(text)) : "";
    SysFreeString(text);
    return face;
  }
  LONG UnitIndex(KS3_CommandBar* bar = nullptr) {
    ks::ComPtr<ICommandBarComboBox> combo;
    Control(ksviewer::kUnitsList, bar)->QueryInterface(ks::IidOf<ICommandBarComboBox>(), combo.PutVoid());
    // Index 0 is a real answer, given for an unknown unit name, so -1 is kept to show that no
    // index was read.
    LONG index = -1;
    combo->get_ListIndex(&index);
    return index;
  }
  // A null value removes the value but leaves the key in place, which is a different case from a
  // key that does not exist.
  static void SetValue(const char16_t* key, const char16_t* name, const char16_t* value) {
    VelRegKey k;
    k.CreateRoot(HKEY_CURRENT_USER, key, KEY_ALL_ACCESS);
    if (value)
      k.SetString(name, value);
    else
      k.DeleteValue(name);
  }
};

TEST(ViewerCommandBarKinds, IdsTellHowTheirUpdateIsAnswered) {
  struct Case {
    int id;
    UpdateKind kind;
  } cases[] = {{1022, UpdateKind::kDirectLocked}, {1072, UpdateKind::kDirectLocked}, {1182, UpdateKind::kDirectLocked},
               {1025, UpdateKind::kDirect},       {1193, UpdateKind::kDirect},       {1075, UpdateKind::kSplit},
               {1087, UpdateKind::kSplit},        {1079, UpdateKind::kSplitLocked},  {1126, UpdateKind::kSplitLocked},
               {1189, UpdateKind::kUnits},        {1021, UpdateKind::kNone},         {1173, UpdateKind::kNone}};
  for (const Case& c : cases) EXPECT_EQ(ksviewer::UpdateKindOf(c.id), c.kind) << c.id;
  // Being a split button and moving the face are separate questions: 1079 is a split kind whose
  // face stays, while 1043 is a command that can be on the face of 1080.
  EXPECT_TRUE(ksviewer::MovesItsFace(1080));
  EXPECT_FALSE(ksviewer::MovesItsFace(1079));
  EXPECT_FALSE(ksviewer::MovesItsFace(1043));
}

TEST_F(ViewerCommandBar, HeightFollowsLargeIconsAndTheUnitsListTheStoredUnit) {
  Start();
  ASSERT_NE(Bar(), nullptr);
  struct Height {
    const char16_t* value;  // null: no value; u"-": no key
    int height;
  } heights[] = {{u"0", 27}, {u"1", 35}, {nullptr, 35}, {u"-", 35}};
  for (const Height& h : heights) {
    // Deleting first keeps one row from seeing the value of the row before. The null row then has
    // the key without the value, and the u"-" row has no key at all; both give the large height,
    // 35.
    RegDeleteTreeW(HKEY_CURRENT_USER, kBarsKey);
    // The null test must come first, because a string view cannot be built from a null pointer.
    if (!h.value || ks::wstring_view(h.value) != u"-") SetValue(kBarsKey, u"LargeIcons", h.value);
    KS3_CommandBar bar(component.Get(), component.Get());
    bar.Create();
    EXPECT_EQ(bar.GetHeight(), h.height) << (h.value ? ks::ToUtf8(h.value) : "no value");
  }
  struct Unit {
    const char16_t* stored;
    LONG index;
  } units[] = {{u"Feet", 9}, {u"Microns", 1}, {u"feet", 0}, {u"Furlongs", 0}};
  // Names match by exact case: "Feet" selects entry 9, while "feet" falls back to entry 0 just as
  // the unknown "Furlongs" does.
  for (const Unit& u : units) {
    SetValue(kReaderKey, u"Units", u.stored);
    KS3_CommandBar bar(component.Get(), component.Get());
    bar.Create();
    EXPECT_EQ(UnitIndex(&bar), u.index) << ks::ToUtf8(u.stored);
  }
  // The message after the macro is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
}

TEST_F(ViewerCommandBar, KindsLockUnderTaskModeAndStatesRenameOnlyWithValueZero) {
  Start();
  component->CommandTable()[1025] = &MakeNamed<0>;
  component->CommandTable()[1091] = &MakeNamed<1>;
  component->OnRunningModeChanged(true);
  for (int id : {1022, 1025, 1091, 1077}) Bar()->OnUpdate(Control(id).Get());
  EXPECT_FALSE(Enabled(1022)) << "kind A is locked";
  EXPECT_FALSE(Enabled(1077)) << "kind D is locked";
  EXPECT_TRUE(Enabled(1075)) << "kind C is not";
  EXPECT_TRUE(Enabled(1189));
  EXPECT_FALSE(Enabled(1025)) << "flags 1: not available";
  EXPECT_TRUE(Checked(1025));
  EXPECT_EQ(Caption(1025), "Renamed");
  EXPECT_NE(Caption(1091), "Renamed") << "value 1 keeps the caption";
  component->OnRunningModeChanged(false);
  Bar()->OnUpdate(Control(1022).Get());
  Bar()->OnUpdate(Control(1077).Get());
  EXPECT_TRUE(Enabled(1022));
  EXPECT_TRUE(Enabled(1077));
}

TEST_F(ViewerCommandBar, ChoicesFromADropDownBecomeItsFaceButTheSectionsStays) {
  Start();
  EXPECT_EQ(Face(1075), "1021");
  EXPECT_EQ(Face(1080), "1043");
  EXPECT_EQ(Face(1079), "1032");
  // Two results are separate here: the face of 1080 moves to the chosen id although no command
  // runs for it.
  Control(1046)->Execute();
  EXPECT_EQ(Face(1080), "1046");
  EXPECT_EQ(component->GetRunningCommand(), nullptr) << "not in the table yet: the mark is cleared";
  EXPECT_EQ(Bar()->GetCurrentCommand(), -1);
  Control(1036)->Execute();
  EXPECT_EQ(Face(1079), "1032");
  Control(1022)->Execute();
  EXPECT_EQ(Face(1075), "1022");
  ASSERT_NE(component->GetRunningCommand(), nullptr);
  EXPECT_EQ(component->GetRunningCommand()->GetCommandId(), 1022);
  EXPECT_TRUE(Checked(1022));
  // Executing the split button itself, not an entry of its drop-down, runs the id on its face,
  // here 1022.
  Control(1075)->Execute();
  ASSERT_NE(component->GetRunningCommand(), nullptr) << "the face runs its command again";
  EXPECT_EQ(component->GetRunningCommand()->GetCommandId(), 1022);
}

TEST_F(ViewerCommandBar, UnitsListRunsTheScaleCommandOfItsEntry) {
  Start();
  // Starts from a unit that neither pass chooses, so the first stored name must come from the
  // command.
  SetValue(kReaderKey, u"Units", u"Millimeters");
  ks::ComPtr<ICommandBarComboBox> combo;
  Control(ksviewer::kUnitsList)->QueryInterface(ks::IidOf<ICommandBarComboBox>(), combo.PutVoid());
  // Entry n runs command 5000 + n: 9 runs 5009, which stores "Feet", and 10 runs 5010, which
  // stores "Miles".
  for (LONG index : {9L, 10L}) {
    combo->put_ListIndex(index);
    combo->Execute();
    WCHAR stored[32] = {};
    VelRegKey key(HKEY_CURRENT_USER, kReaderKey, KEY_READ);
    key.QueryString(u"Units", stored, 32, u"");
    EXPECT_EQ(ks::ToUtf8(ks::WView(stored)), index == 9 ? "Feet" : "Miles");
    Bar()->OnUpdate(Control(ksviewer::kUnitsList).Get());
    EXPECT_EQ(UnitIndex(), index) << "the list follows the stored unit";
  }
}

TEST_F(ViewerCommandBar, EndWithoutABegunCommandClearsTheMark) {
  Start();
  // Run on the component directly, so the bar has no command of its own begun when EndCommand
  // comes.
  component->RunCommand(1023);
  EXPECT_NO_THROW(Bar()->EndCommand());
  EXPECT_EQ(Bar()->GetCurrentCommand(), -1);
}

}  // namespace
