// The ruler options menu: a right click on the ruler band of a viewport
// shows it, and the chosen command runs at once on that viewport: the
// ruler, the grid, the lock and tracking, the length unit, and the way
// out of the 2D mode.
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_length_units.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/orbis_menu_items.h"

namespace orbis3d::ruler_menu_detail {
namespace {

struct RulerUnit {
  int command;
  long unitId;  // the length unit's id (orbis_length_units.h), whose factor it sets
  const WCHAR* text;
  bool separatorBefore;
};

constexpr RulerUnit kRulerUnitTable[] = {
    {601, 1, u"Millimeters", false}, {602, 12, u"Inches", false}, {603, 0, u"Microns", true},
    {604, 2, u"Centimeters", false}, {605, 3, u"Meters", false},  {606, 4, u"Kilometers", false},
    {607, 10, u"Microinches", true}, {608, 11, u"Mils", false},   {609, 13, u"Feet", false},
    {610, 14, u"Miles", false},
};

double RulerUnitFactor(const RulerUnit& unit) {
  double factor = 1.0;
  UnitFactorOfId(unit.unitId, &factor);
  return factor;
}

// The unit the GL scale holds now (single precision, as it keeps it).
bool RulerUnitIsCurrent(const RulerUnit& unit) {
  return static_cast<float>(RulerUnitFactor(unit)) == GL_GetUnitScale();
}

constexpr uint8_t kButtonsAfterRulerMenu = 0x3B;

}  // namespace
}  // namespace orbis3d::ruler_menu_detail

namespace orm = orbis3d::ruler_menu_detail;

void Orbis::BuildRulerMenu() {
  using namespace orbis3d;
  OrbisMenus& m = menus_;
  m.ruler = CreatePopupMenu();
  m.units = CreatePopupMenu();
  if (!m.ruler || !m.units) throw VelError(u"Error while creating context menu (rulerMenu)");
  bool built = true;
  for (const orm::RulerUnit& unit : orm::kRulerUnitTable) {
    if (unit.separatorBefore) built = built && AppendMenuSeparator(m.units);
    built = built && AppendMenuText(m.units, static_cast<UINT>(unit.command), unit.text,
                                    orm::RulerUnitIsCurrent(unit) ? MFS_CHECKED : MFS_UNCHECKED);
  }
  built = built && AppendMenuText(m.ruler, kRulerTitle, u"Ruler Options", MFS_DEFAULT) &&
          AppendMenuSeparator(m.ruler) && AppendMenuText(m.ruler, kRulerShow, u"Hide Ruler") &&
          AppendMenuText(m.ruler, kRulerGrid, u"Hide Grid") && AppendMenuText(m.ruler, kRulerLock, u"Lock") &&
          AppendMenuText(m.ruler, kRulerTracking, u"Tracking") && AppendMenuSeparator(m.ruler) &&
          AppendMenuPopup(m.ruler, m.units, u"Units", kRulerUnits) &&
          AppendMenuText(m.ruler, kRulerExitMode, u"Exit This Mode");
  if (!built) throw VelError(u"Error while creating context menu (rulerMenu)");
}

void Orbis::SyncRulerMenu(const OX_Viewport& viewport) {
  using namespace orbis3d;
  HMENU ruler = menus_.ruler;
  if (!ruler) return;
  const GL_Viewport& record = viewport.Record();
  SetMenuItemText(ruler, kRulerShow, record.IsRulerShown() ? u"Hide Ruler" : u"Show Ruler");
  SetMenuItemText(ruler, kRulerGrid, record.IsGridShown() ? u"Hide Grid" : u"Show Grid");
  const int kind = viewport.GetCamera() ? viewport.GetCamera()->GetViewType() : 0;
  const bool standard = kind >= 1 && kind <= 6;
  for (UINT id : {kRulerShow, kRulerGrid, kRulerLock, kRulerTracking}) EnableMenuCommand(ruler, id, standard);
  CheckMenuItems(ruler, {kRulerLock}, viewport.IsLocked());
  CheckMenuItems(ruler, {kRulerTracking}, record.GetRuler().IsTracking());
  // A unit a script chose since shows too.
  for (const orm::RulerUnit& unit : orm::kRulerUnitTable)
    CheckMenuItems(menus_.units, {static_cast<UINT>(unit.command)}, orm::RulerUnitIsCurrent(unit));
}

void Orbis::RunRulerCommand(OX_Viewport& viewport, int id) {
  using namespace orbis3d;
  GL_Viewport& record = viewport.Record();
  if (id > kRulerUnits && id < kRulerExitMode) {
    CheckMenuRange(menus_.units, kRulerFirstUnit, kRulerLastUnit, false);
    CheckMenuItems(menus_.units, {static_cast<UINT>(id)}, true);
  }
  switch (id) {
    case kRulerShow:
      // A viewport of 250 pixels or less keeps its ruler hidden, and so the default.
      record.SetRulerVisible(!record.IsRulerShown());
      ruler_ = record.IsRulerShown();
      break;
    case kRulerGrid:
      record.SetGridVisible(!record.IsGridShown());
      grid_ = record.IsGridShown();
      break;
    case kRulerLock:
      viewport.SetLocked(!viewport.IsLocked());
      break;
    case kRulerTracking:
      // The renderer sets every ruler's tracking from the default at its
      // next world: the default follows, or the choice would not last.
      record.GetRuler().SetTracking(!record.GetRuler().IsTracking());
      tracking_ = record.GetRuler().IsTracking();
      break;
    case kRulerExitMode:
      LeaveForPerspective(true);
      break;
    default:
      for (const orm::RulerUnit& unit : orm::kRulerUnitTable)
        if (unit.command == id) SetUnitFromRulerMenu(orm::RulerUnitFactor(unit));
      break;
  }
  menus_.pending = -1;  // a choice parked from the context menu goes
  ApplyRulerAndGrid();
}

void Orbis::SetUnitFromRulerMenu(double factor) {
  GL_SetUnitScale(static_cast<float>(factor));
  if (!markupGraph_) return;
  // Shown measurements are worked out again in the new unit.
  markupGraph_->SetUnitMultiplier(factor);
  markupGraph_->Update();
}

bool Orbis::RightClickOnRuler(int x, int y) {
  for (auto& viewport : viewports_) {
    if (!viewport->HitTestRuler(x, height_ - y)) continue;
    events_.Fire_RClickOnRuler();
    if (style_.otherMenus && menus_.ruler && ControlWindow()) {
      SyncRulerMenu(*viewport);
      RECT window{};
      GetWindowRect(ControlWindow(), &window);
      menus_.pendingRuler = TrackPopupMenu(menus_.ruler, TPM_RETURNCMD | TPM_RIGHTBUTTON, window.left + x,
                                           window.top + y, 0, ControlWindow(), nullptr);
      RunRulerCommand(*viewport, menus_.pendingRuler);
    }
    Redraw(true, 0);
    input_.buttons &= orm::kButtonsAfterRulerMenu;
    return true;
  }
  return false;
}
