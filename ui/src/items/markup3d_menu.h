// The context menus of one 3D markup: Markup3DMenu, the base of the ten
// per-kind menus ("NOTE", "DISTANCE", "3PTANGLE", "NOTE2D", "VERTEX",
// "3PTCIRCLE", "BOUNDBOX", "MASSPROPERTIES", "2PTDRAFTANGLE", "FREEEDGE"),
// the measuring and angle levels with the values their entries show as
// checked, and CreateMarkup3DMenu, which picks the menu by the markup's kind
// code (none for 10, 11 and codes without a menu):
//
//   std::unique_ptr<ksui::Markup3DMenu> menu = ksui::CreateMarkup3DMenu(&context, orbis, markup);
//   if (menu) {
//     const int chosen = menu->TrackPopupMenu(window);   // 0: none
//     if (chosen && menu->Execute(chosen)) orbis->Refresh();
//   }
//
// Every kind has show or hide (caption 86/87 with the kind's name), stay in
// front, lock position, delete (after ConfirmDeleteMarkup), copy and the
// properties entry; the measuring kinds add the length units 314 to 324,
// the angle kinds the angle units 337 to 340, both the precision entries
// 1110 to 1115. Show, stay in front, lock and delete set the creator's
// `modified`; the kind, unit and precision entries set the menu's own copy
// of the context (ContextCopy). The measuring and angle menus re-read their
// cached values before each popup. A failing markup or control call raises
// VelComError with the interface's IID; building a measuring or angle menu
// for a markup without IKS_Markup2, or a distance, circle, mass-properties
// or draft-angle menu without its kind interface, raises E_POINTER.
#pragma once

#include <functional>
#include <memory>

#include "markups/iks_markup.h"
#include "platform/com/comptr.h"
#include "ui/src/menus/command_map.h"
#include "viewer3d/iorbis.h"

namespace ksui {

// The length unit codes of the markup graph and the 3D control.
bool IsLengthUnitCode(LONG unit);
// The angle unit code (0 degrees, 1 radians, 2 grads, 3 degrees-minutes-
// seconds) of an AngleUnit text, compared without case against "Degree",
// "Radians", "Grads" and "DegreeMinSec"; any other text is 0.
int AngleUnitFromText(ks::wstring_view text);

class Markup3DMenu : public CommandMap {
 public:
  ~Markup3DMenu() override;

  // The chosen command id, 0 for none; the window is not used.
  int TrackPopupMenu(HWND window);
  // The menu's own copy of the creator's context, taken at creation.
  const MenuContext& ContextCopy() const { return contextCopy_; }

 protected:
  Markup3DMenu(ks::wstring_view menuName, MenuContext* context, IOrbis* viewer, IKS_Markup* markup);

  // Show, stay in front, lock, delete, copy and the properties entry
  // `propertiesId` on the kind interface `kind` (may be null: its commands
  // then raise E_POINTER), captioned with text `kindNameId`.
  template <class Kind>
  void RegisterCommonCommands(Kind* kind, UINT kindNameId, LONG propertiesId);
  // 1110 to 1115.
  void RegisterPrecisionCommands();
  void SetOwnModified() { contextCopy_.modified = true; }

  MenuContext* creator_ = nullptr;
  MenuContext contextCopy_;
  ks::ComPtr<IOrbis> viewer_;
  ks::ComPtr<IKS_Markup> markup_;
  ks::ComPtr<IKS_Markup2> markup2_;
  ks::ComPtr<IKS_MarkupMeasure> measure_;
  int decimalPlaces_ = 0;
};

// Distance, vertex, three-point circle, bounding box, mass properties, free edge.
class MeasureMarkup3DMenu : public Markup3DMenu {
 public:
  void OnBeforePopup() override { Refresh(); }
  virtual void Refresh();

  LONG Unit() const { return unit_; }
  LONG ViewerUnit() const { return viewerUnit_; }

 protected:
  MeasureMarkup3DMenu(ks::wstring_view menuName, MenuContext* context, IOrbis* viewer, IKS_Markup* markup);
  // 314 to 324.
  void RegisterLengthUnitCommands();
  void SetLengthUnit(LONG target);

  LONG unit_ = 0;
  LONG viewerUnit_ = 0;
};

// Two-point draft angle and three-point angle.
class AngleMarkup3DMenu : public Markup3DMenu {
 public:
  void OnBeforePopup() override { Refresh(); }
  virtual void Refresh();

  int AngleUnit() const { return angleUnit_; }

 protected:
  AngleMarkup3DMenu(ks::wstring_view menuName, MenuContext* context, IOrbis* viewer, IKS_Markup* markup);
  // 337 to 340, reading and writing the kind interface's AngleUnit text
  // (`kind` may be null: the angle unit is then 0 and a choice raises E_POINTER).
  template <class Kind>
  void BindAngleUnit(Kind* kind);

  std::function<ks::wstring()> readAngleUnit_;
  std::function<void(const WCHAR*)> writeAngleUnit_;
  int angleUnit_ = 0;
};

// The menu of the markup's kind, null for a kind without one. Raises
// VelComError when the kind cannot be read or the menu cannot be built.
std::unique_ptr<Markup3DMenu> CreateMarkup3DMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup);

}  // namespace ksui
