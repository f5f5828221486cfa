/*
 * Adds unit, decimal place and toggle commands to the shared markup commands for measurement
 * markups. The base constructor reads the markup's unit and decimal places and the viewer's unit
 * once, and the check marks for units and places compare against those values. Each derived
 * constructor then registers the units that suit its kind, so it depends on the base having read
 * them. Toggles and the show-unit command ask the markup each time instead.
 */
#include "ui/src/items2d/measurement_menus.h"

#include "utility/vel_com_error.h"

namespace ksui {

namespace {

constexpr LONG kShowUnit = 1110;
constexpr LONG kFirstPlaces = 1111;
constexpr LONG kChoiceValue = 512;
constexpr LONG kViewerUnitCommand = 314;

void CheckMeasurementCall(HRESULT hr) { VelCheck(hr, ks::IidOf<IPlvMeasurementMarkup>()); }

}  // namespace

// The viewer must not be null, as its unit is read here. A null markup, or one without the
// measurement interface, raises E_NOINTERFACE, so a finished menu has a usable measurement
// pointer.
MeasurementMenuBase::MeasurementMenuBase(ks::wstring_view menuName, MenuContext* context, IPlover* viewer,
                                         IPlvMarkup* markup, UINT kindNameId, bool showsKindName)
    : Markup2DMenu(menuName, context, viewer, markup, ks::IidOf<IPlvMeasurementMarkup>(), kindNameId) {
  // The base class holds this interface only as IUnknown; the typed pointer is what the
  // measurement calls need.
  if (markup) markup->QueryInterface(ks::IidOf<IPlvMeasurementMarkup>(), measurement_.PutVoid());
  if (!measurement_) throw VelComError(E_NOINTERFACE, ks::IidOf<IPlvMeasurementMarkup>());
  CheckMeasurementCall(measurement_->GetMeasurementUnit(&unitAtOpen_));
  VelCheck(viewer->GetUnit(&viewerUnit_), ks::IidOf<IPlover>());
  CheckMeasurementCall(measurement_->GetDecimalPlaces(&placesAtOpen_));

  if (showsKindName)
    RegisterMarkupCommands([this] { return ShowCaptionState(); }, false);
  else
    RegisterMarkupCommands([] { return CommandState(); }, false);
  Register(
      kShowUnit,
      [this] {
        VARIANT_BOOL shown = VARIANT_FALSE;
        CheckMeasurementCall(Measurement()->GetShowUnit(&shown));
        CheckMeasurementCall(Measurement()->SetShowUnit(shown == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE));
        // Refreshes after the change has succeeded; a failed change raises first and skips it.
        VelCheck(Viewer()->Refresh(), ks::IidOf<IPlover>());
      },
      [this] {
        VARIANT_BOOL shown = VARIANT_FALSE;
        CheckMeasurementCall(Measurement()->GetShowUnit(&shown));
        return CommandState(shown ? kCommandChecked : 0, 0, nullptr);
      });
  // The ids run from 1111 for no decimals to 1115 for four, so 1113 sets two. The count is
  // captured by value because the loop variable has ended when a handler runs.
  for (LONG places = 0; places <= 4; ++places)
    Register(
        kFirstPlaces + places,
        [this, places] {
          VARIANT_BOOL set = VARIANT_FALSE;
          CheckMeasurementCall(Measurement()->SetDecimalPlaces(places, &set));
          VelCheck(Viewer()->Refresh(), ks::IidOf<IPlover>());
        },
        [this, places] {
          return CommandState(placesAtOpen_ == places ? kCommandChecked : 0, kChoiceValue, nullptr);
        });
}

IPlvMeasurementMarkup* MeasurementMenuBase::Measurement() const { return measurement_.Get(); }

// Commands made here act as a choice: the entry whose code equals the markup's unit is checked,
// and running that entry makes no call.
void MeasurementMenuBase::RegisterUnit(LONG id, LONG code, LONG value) {
  Register(
      id,
      [this, code] {
        if (unitAtOpen_ != code) CheckMeasurementCall(Measurement()->SetMeasurementUnit(code));
      },
      [this, code, value] { return CommandState(unitAtOpen_ == code ? kCommandChecked : 0, value, nullptr); });
}

// The command flips the flag, and checkedWhen says which flag value shows the check mark. With
// checkedWhen false, a flag of VARIANT_FALSE gives false == false and the entry is checked.
// Without hasState the state handler stays empty, but the command still works.
void MeasurementMenuBase::RegisterToggle(LONG id,
                                         HRESULT (STDMETHODCALLTYPE IPlvMeasurementMarkup::*get)(VARIANT_BOOL*),
                                         HRESULT (STDMETHODCALLTYPE IPlvMeasurementMarkup::*put)(VARIANT_BOOL),
                                         bool checkedWhen, bool hasState) {
  CommandMaps::StateHandler state;
  if (hasState)
    state = [this, get, checkedWhen] {
      VARIANT_BOOL flag = VARIANT_FALSE;
      CheckMeasurementCall((Measurement()->*get)(&flag));
      return CommandState((flag == VARIANT_TRUE) == checkedWhen ? kCommandChecked : 0, 0, nullptr);
    };
  Register(
      id,
      [this, get, put] {
        VARIANT_BOOL flag = VARIANT_FALSE;
        CheckMeasurementCall((Measurement()->*get)(&flag));
        CheckMeasurementCall((Measurement()->*put)(flag == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE));
      },
      std::move(state));
}

void MeasurementMenuBase::RegisterLengthUnits() {
  // The viewer's unit has an entry of its own besides the fixed list. If it is 12, ids 314 and 316
  // both stand for code 12 and are checked together.
  RegisterUnit(kViewerUnitCommand, viewerUnit_, 0);
  // The position gives the command id and the entry gives the unit code: 315 sets 1, 316 sets 12,
  // 317 sets 0 and 324 sets 14. The loop bound must match the table's length.
  constexpr LONG kCodes[] = {1, 12, 0, 2, 3, 4, 10, 11, 13, 14};
  for (LONG i = 0; i < 10; ++i) RegisterUnit(315 + i, kCodes[i], kChoiceValue);
}

MeasurementMarkupMenu::MeasurementMarkupMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
                                             UINT kindNameId)
    : MeasurementMenuBase(u"MEASUREMENT", context, viewer, markup, kindNameId, true) {
  RegisterLengthUnits();
}

CircleMeasurementMenu::CircleMeasurementMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
                                             UINT kindNameId)
    : MeasurementMenuBase(u"CIRCLE_MEASUREMENT", context, viewer, markup, kindNameId, true) {
  RegisterLengthUnits();
  RegisterToggle(42938, &IPlvMeasurementMarkup::GetMeasureRadius, &IPlvMeasurementMarkup::MeasureRadius, true, true);
  // Checked while the circle is not drawn, the reverse of 42938.
  RegisterToggle(42940, &IPlvMeasurementMarkup::GetDrawCircle, &IPlvMeasurementMarkup::DrawCircle, false, true);
}

// Passes false for showsKindName, so the show command gets a default state instead of the caption
// with the kind's name.
AngleMeasurementMenu::AngleMeasurementMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
                                           UINT kindNameId)
    : MeasurementMenuBase(u"ANGLE_MEASUREMENT", context, viewer, markup, kindNameId, false) {
  // The index is the unit code: 42929 sets 0, and 338 to 340 set 1 to 3. The ids are not
  // consecutive, so a table is needed.
  constexpr LONG kAngleCommands[] = {42929, 338, 339, 340};
  for (LONG code = 0; code < 4; ++code) RegisterUnit(kAngleCommands[code], code, kChoiceValue);
  RegisterToggle(42936, &IPlvMeasurementMarkup::GetMeasureLargerAngle, &IPlvMeasurementMarkup::MeasureLargerAngle,
                 true, false);
}

}  // namespace ksui
