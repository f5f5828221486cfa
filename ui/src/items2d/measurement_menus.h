// The menus of 2D measurements: "MEASUREMENT" (distances, area),
// "CIRCLE_MEASUREMENT" and "ANGLE_MEASUREMENT". Beside the nine markup
// commands they show or hide the unit (1110), set 0 to 4 decimal places
// (1111 to 1115) and the unit (314 to 324 for lengths, 42929, 338, 339, 340
// for angles), and toggle what a circle (radius 42938, full circle 42940)
// or an angle (the larger one, 42936) measures.
//
//   ksui::MeasurementMarkupMenu menu(&context, plover, markup, 67);   // 67: the kind's name
//
// The markup's unit, its decimal places and the control's unit are read
// once, when the menu is built (a failing read raises VelComError and no
// menu is built): a unit command does nothing when the unit at building
// already is its unit, and the checks follow those readings. Visibility,
// unit display, radius and circle are read anew at each popup.
#pragma once

#include "ui/src/items2d/markup2d_menu.h"
#include "viewer2d/iplv_measurement_markup.h"

namespace ksui {

class MeasurementMenuBase : public Markup2DMenu {
 public:
  LONG UnitAtOpen() const { return unitAtOpen_; }
  LONG ViewerUnit() const { return viewerUnit_; }
  LONG PlacesAtOpen() const { return placesAtOpen_; }

 protected:
  MeasurementMenuBase(ks::wstring_view menuName, MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
                      UINT kindNameId, bool showsKindName);

  // A unit command: `code` set unless it was the unit at building.
  void RegisterUnit(LONG id, LONG code, LONG value);
  // A toggle of the measurement's flag; checked by `checkedWhen` of the flag.
  void RegisterToggle(LONG id, HRESULT (STDMETHODCALLTYPE IPlvMeasurementMarkup::*get)(VARIANT_BOOL*),
                      HRESULT (STDMETHODCALLTYPE IPlvMeasurementMarkup::*put)(VARIANT_BOOL), bool checkedWhen,
                      bool hasState);
  IPlvMeasurementMarkup* Measurement() const;
  void RegisterLengthUnits();

 private:
  ks::ComPtr<IPlvMeasurementMarkup> measurement_;
  LONG unitAtOpen_ = 0;
  LONG viewerUnit_ = 0;
  LONG placesAtOpen_ = 0;
};

class MeasurementMarkupMenu final : public MeasurementMenuBase {
 public:
  MeasurementMarkupMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup, UINT kindNameId);
};

class CircleMeasurementMenu final : public MeasurementMenuBase {
 public:
  CircleMeasurementMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup, UINT kindNameId);
};

class AngleMeasurementMenu final : public MeasurementMenuBase {
 public:
  AngleMeasurementMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup, UINT kindNameId);
};

}  // namespace ksui
