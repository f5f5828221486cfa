/*
 * Builds the context menu of a 3D markup: CreateMarkup3DMenu reads the markup's type number and
 * makes the matching class, whose constructor registers the commands. A command is an id with an
 * action lambda and, in nearly all cases, a state lambda. Units, types and axes are read into
 * members that the state lambdas compare with, and the Refresh methods read them again. Actions
 * write to the markup's COM interfaces and then flag the change, through creator_ or
 * SetOwnModified. The lambdas hold raw pointers, so each menu's kind_ has to keep its reference
 * while commands can run.
 */
#include "ui/src/items/markup3d_menu.h"

#include <type_traits>

#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_bound_box.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_free_edge.h"
#include "markups/iks_markup_mass_properties.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "markups/iks_markup_vertex.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/dialogs/markup3d_properties_dialog.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/markup_clipboard.h"
#include "ui/src/helpers/markup_kind.h"
#include "ui/src/helpers/ui_texts.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iks_node.h"

namespace ksui {

namespace {

// The caption names what a click will do, so 86 belongs to a hidden markup and 87 to a visible
// one.
constexpr UINT kShowKind = 86;
constexpr UINT kHideKind = 87;

// Sets only the check mark; the null text means this state brings no caption of its own.
CommandState CheckedIf(bool checked) { return CommandState(checked ? kCommandChecked : 0, 0, nullptr); }

// Turns a null kind into an E_POINTER error that carries the interface's id. Thanks to this the
// common commands can be registered for a null kind and fail only when one of them runs. It
// returns the pointer so that a call can be chained to it.
template <class Kind>
Kind* RequireKind(Kind* kind) {
  if (!kind) throw VelComError(E_POINTER, ks::IidOf<Kind>());
  return kind;
}

// Any answer but S_OK with a pointer is reported as E_NOINTERFACE, whatever code QueryInterface
// gave. The returned pointer is therefore never null, and callers use it untested.
template <class I, class Kind>
ks::ComPtr<I> AskKind(Kind* kind) {
  ks::ComPtr<I> asked;
  if (RequireKind(kind)->QueryInterface(ks::IidOf<I>(), asked.PutVoid()) != S_OK || !asked)
    throw VelComError(E_NOINTERFACE, ks::IidOf<I>());
  return asked;
}

// Folds only the letters A to Z; other characters have to match exactly. The length test comes
// first because the loop indexes b by the length of a.
bool EqualsIgnoringCase(ks::wstring_view a, ks::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Accepts the ten codes that RegisterLengthUnitCommands has entries for; 5 to 9 and negative
// values are no length units here. The two lists have to change together.
bool IsLengthUnitCode(LONG unit) { return (unit >= 0 && unit <= 4) || (unit >= 10 && unit <= 14); }

// The code is the index in kNames, so "grads" gives 2. Unknown or empty text gives 0, the code of
// degrees. That also covers "Degrees", the plural BindAngleUnit writes: it matches no name and
// still comes back as 0.
int AngleUnitFromText(ks::wstring_view text) {
  static constexpr const char16_t* kNames[] = {u"Degree", u"Radians", u"Grads", u"DegreeMinSec"};
  for (int code = 0; code < 4; ++code)
    if (EqualsIgnoringCase(text, kNames[code])) return code;
  return 0;
}

// --- the base -------------------------------------------------------------------------

Markup3DMenu::Markup3DMenu(ks::wstring_view menuName, MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
    : CommandMap(menuName), creator_(context), contextCopy_(context ? *context : MenuContext{}), viewer_(viewer),
      markup_(markup) {
  // Neither query is checked: a markup without one of these interfaces leaves that pointer empty.
  // The users of measure_ test it for this reason, and the derived levels refuse a missing
  // markup2_.
  if (markup_) {
    markup_->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2_.PutVoid());
    markup_->QueryInterface(ks::IidOf<IKS_MarkupMeasure>(), measure_.PutVoid());
  }
  // Read once so that the entries 1111 to 1115 can show the current number of places. A failure
  // throws out of the constructor, and no menu is made.
  if (measure_) {
    int places = 0;
    VelCheck(measure_->GetDecimalPlaces(&places), ks::IidOf<IKS_MarkupMeasure>());
    decimalPlaces_ = places;
  }
}

Markup3DMenu::~Markup3DMenu() = default;

// The window goes unused, since TrackPopup takes no owner.
int Markup3DMenu::TrackPopupMenu(HWND) { return TrackPopup(); }

// Registers the six commands shared by all kinds: visibility, properties, stay in front, lock
// position, delete and copy. It is a template because StayFront, LockPosition and Delete are
// called on the kind's own interface, while visibility goes through IKS_Markup2. The lambdas keep
// `kind` without a reference of their own, so the caller has to hold it in a member, set before
// this call.
template <class Kind>
void Markup3DMenu::RegisterCommonCommands(Kind* kind, UINT kindNameId, LONG propertiesId) {
  const ks::wstring kindName = UiText(kindNameId);
  // Flags the change in the context the creator passed in, not in contextCopy_. creator_ may be
  // null, and then nothing is flagged. As the pointer is kept, the creator's context has to
  // outlive the use of the menu.
  auto setCreatorModified = [this] {
    if (creator_) creator_->modified = true;
  };
  Register(
      CMD_2DMARKUP_SHOW,
      [kind, setCreatorModified] {
        ks::ComPtr<IKS_Markup2> markup2 = AskKind<IKS_Markup2>(kind);
        VARIANT_BOOL visible = VARIANT_FALSE;
        VelCheck(markup2->GetVisible(&visible), ks::IidOf<IKS_Markup2>());
        // Any nonzero value counts as visible here and in the caption below, so the two agree.
        VelCheck(markup2->SetVisible(visible ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<IKS_Markup2>());
        setCreatorModified();
      },
      [kind, kindName] {
        ks::ComPtr<IKS_Markup2> markup2 = AskKind<IKS_Markup2>(kind);
        VARIANT_BOOL visible = VARIANT_FALSE;
        VelCheck(markup2->GetVisible(&visible), ks::IidOf<IKS_Markup2>());
        return CommandState(kCommandDefault, 0, UiTextWith(visible ? kHideKind : kShowKind, kindName).c_str());
      });
  Register(
      propertiesId,
      [this, kind] {
        // contextCopy_ is a member, so its address is valid even when the menu was made without a
        // context.
        Markup3DPropertiesDlg dialog(OwnerWindowOf(&contextCopy_));
        dialog.SetMarkup(AskKind<IKS_Markup>(kind).Get());
        // A screen note lies on the screen, not in the scene: no frames, no redraw.
        if constexpr (!std::is_same_v<Kind, IKS_MarkupNote2D>) dialog.SetViewer(viewer_.Get());
        dialog.DoModal();
      },
      [] { return CommandState(); });
  Register(
      296,
      [kind, setCreatorModified] {
        VARIANT_BOOL front = VARIANT_FALSE;
        VelCheck(RequireKind(kind)->get_StayFront(&front), ks::IidOf<Kind>());
        // RequireKind has thrown for a null kind by now, so the setter can use the pointer
        // directly.
        VelCheck(kind->put_StayFront(front ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<Kind>());
        setCreatorModified();
      },
      [kind] {
        VARIANT_BOOL front = VARIANT_FALSE;
        VelCheck(RequireKind(kind)->get_StayFront(&front), ks::IidOf<Kind>());
        return CheckedIf(front != VARIANT_FALSE);
      });
  Register(
      297,
      [kind, setCreatorModified] {
        VARIANT_BOOL locked = VARIANT_FALSE;
        VelCheck(RequireKind(kind)->get_LockPosition(&locked), ks::IidOf<Kind>());
        VelCheck(kind->put_LockPosition(locked ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<Kind>());
        setCreatorModified();
      },
      [kind] {
        VARIANT_BOOL locked = VARIANT_FALSE;
        VelCheck(RequireKind(kind)->get_LockPosition(&locked), ks::IidOf<Kind>());
        return CheckedIf(locked != VARIANT_FALSE);
      });
  Register(
      CMD_2DMARKUP_DELETE,
      [this, kind, setCreatorModified] {
        // AskKind also rejects a null kind, which the direct call of Delete further down relies
        // on.
        ks::ComPtr<IKS_Markup> markup = AskKind<IKS_Markup>(kind);
        LONG id = 0;
        VelCheck(markup->GetID(&id), ks::IidOf<IKS_Markup>());
        // A refusal returns before the delete, so neither the markup nor the creator's flag
        // changes.
        if (!ConfirmDeleteMarkup(OwnerWindowOf(creator_), id)) return;
        VelCheck(kind->Delete(), ks::IidOf<Kind>());
        setCreatorModified();
      },
      [] { return CommandState(); });
  Register(
      CMD_2DMARKUP_COPY,
      [this, kind] {
        ks::ComPtr<IKS_Markup> markup = AskKind<IKS_Markup>(kind);
        // Copying leaves the markup as it is, so no change is flagged.
        CopyItemToClipboard(creator_, markup.Get());
      },
      [] { return CommandState(); });
}

// Adds the unit display toggle (1110) and the number of decimal places. Works through measure_
// alone, which the base constructor may have left empty.
void Markup3DMenu::RegisterPrecisionCommands() {
  Register(
      1110,
      [this] {
        if (!measure_) {
          SetOwnModified();
          return;
        }
        VARIANT_BOOL shown = VARIANT_FALSE;
        VelCheck(measure_->GetShowUnit(&shown), ks::IidOf<IKS_MarkupMeasure>());
        VelCheck(measure_->SetShowUnit(shown == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE),
                 ks::IidOf<IKS_MarkupMeasure>());
        SetOwnModified();
      },
      [this] {
        VARIANT_BOOL shown = VARIANT_FALSE;
        // Without measure_ the entry simply stays unchecked.
        if (measure_) VelCheck(measure_->GetShowUnit(&shown), ks::IidOf<IKS_MarkupMeasure>());
        return CheckedIf(shown == VARIANT_TRUE);
      });
  // The id carries the number of places: 1111 stands for 0 and 1115 for 4, so choosing 1113 calls
  // SetDecimalPlaces(2).
  for (int places = 0; places <= 4; ++places)
    Register(
        1111 + places,
        [this, places] {
          if (!measure_) return;
          VelCheck(measure_->SetDecimalPlaces(places), ks::IidOf<IKS_MarkupMeasure>());
          SetOwnModified();
        },
        [this, places] { return CheckedIf(decimalPlaces_ == places); });
}

// --- the measuring level --------------------------------------------------------------

MeasureMarkup3DMenu::MeasureMarkup3DMenu(ks::wstring_view menuName, MenuContext* context, IOrbis* viewer,
                                         IKS_Markup* markup)
    : Markup3DMenu(menuName, context, viewer, markup) {
  // Both pointers are demanded here so that Refresh and SetLengthUnit can use markup2_ without a
  // test. Unlike the base, this level cannot be built without a viewer, because the viewer's unit
  // is one of the choices.
  if (!markup2_) throw VelComError(E_POINTER, ks::IidOf<IKS_Markup2>());
  VelCheck(markup2_->GetUnit(&unit_), ks::IidOf<IKS_Markup2>());
  if (!viewer_) throw VelComError(E_POINTER, ks::IidOf<IOrbis>());
  VelCheck(viewer_->GetUnit(&viewerUnit_), ks::IidOf<IOrbis>());
}

void MeasureMarkup3DMenu::Refresh() { VelCheck(markup2_->GetUnit(&unit_), ks::IidOf<IKS_Markup2>()); }

// Choosing the unit already set writes nothing and flags no change. unit_ is not assigned here; it
// takes the new value at the next Refresh.
void MeasureMarkup3DMenu::SetLengthUnit(LONG target) {
  if (unit_ == target) return;
  VelCheck(markup2_->SetUnit(target), ks::IidOf<IKS_Markup2>());
  SetOwnModified();
}

void MeasureMarkup3DMenu::RegisterLengthUnitCommands() {
  // Follows the viewer's unit. With a viewer unit of 12 the markup is set to 12; with 7, which is
  // no length code, it is set to -1. When the units agree, this entry and the unit's own are both
  // checked: for 12 these are 314 and 316.
  Register(
      314, [this] { SetLengthUnit(IsLengthUnitCode(viewerUnit_) ? viewerUnit_ : -1); },
      [this] { return CheckedIf(unit_ == viewerUnit_); });
  // The ids run in order but the unit codes do not (316 is 12, 317 is 0), so the unit cannot be
  // computed from the id.
  static constexpr struct {
    LONG id;
    LONG unit;
  } kUnits[] = {{315, 1}, {316, 12}, {317, 0}, {318, 2}, {319, 3}, {320, 4}, {321, 10}, {322, 11}, {323, 13}, {324, 14}};
  // The init-captures copy the unit into each lambda; C++17 does not allow a structured binding to
  // be captured by its plain name.
  for (const auto& [id, unit] : kUnits)
    Register(
        id, [this, unit = unit] { SetLengthUnit(unit); }, [this, unit = unit] { return CheckedIf(unit_ == unit); });
}

// --- the angle level ------------------------------------------------------------------

AngleMarkup3DMenu::AngleMarkup3DMenu(ks::wstring_view menuName, MenuContext* context, IOrbis* viewer,
                                     IKS_Markup* markup)
    : Markup3DMenu(menuName, context, viewer, markup) {
  // Only markup2_ is demanded; an angle needs no length unit, so this level does not ask the
  // viewer for one.
  if (!markup2_) throw VelComError(E_POINTER, ks::IidOf<IKS_Markup2>());
}

// readAngleUnit_ is empty until BindAngleUnit has run; until then the unit counts as 0, degrees.
void AngleMarkup3DMenu::Refresh() { angleUnit_ = readAngleUnit_ ? AngleUnitFromText(readAngleUnit_()) : 0; }

// Stores a reader and a writer made for this kind, so that Refresh, which is no template, can read
// the unit of either angle markup. It also registers the four unit commands, which compare codes
// but write text.
template <class Kind>
void AngleMarkup3DMenu::BindAngleUnit(Kind* kind) {
  readAngleUnit_ = [kind]() -> ks::wstring {
    // A null kind reads as empty text and so as degrees, which lets the menu be built; writing to
    // it throws E_POINTER instead.
    if (!kind) return {};
    ks::Bstr text;
    VelCheck(kind->get_AngleUnit(text.Out()), ks::IidOf<Kind>());
    return ks::wstring(text.View());
  };
  writeAngleUnit_ = [kind](const WCHAR* text) {
    VelCheck(RequireKind(kind)->put_AngleUnit(ks::Bstr(text).Get()), ks::IidOf<Kind>());
  };
  // The qualified name bypasses virtual dispatch. This runs inside derived constructors, where a
  // plain Refresh would reach DraftAngleMarkupMenu::Refresh and read the axis as well.
  AngleMarkup3DMenu::Refresh();
  // The codes have to match the order of the names in AngleUnitFromText. The last two cross over:
  // 339 is code 3 and 340 is code 2.
  static constexpr struct {
    LONG id;
    int code;
    const char16_t* text;
  } kUnits[] = {{337, 0, u"Degrees"}, {338, 1, u"Radians"}, {339, 3, u"DegreeMinSec"}, {340, 2, u"Grads"}};
  for (const auto& [id, code, text] : kUnits)
    Register(
        id,
        [this, code = code, text = text] {
          // Choosing the checked unit neither writes nor flags a change.
          if (angleUnit_ == code) return;
          writeAngleUnit_(text);
          SetOwnModified();
        },
        [this, code = code] { return CheckedIf(angleUnit_ == code); });
}

// --- the ten kinds --------------------------------------------------------------------

namespace {

// A markup without the note interface is not refused here: kind_ is then null and its commands
// throw E_POINTER when they run.
class NoteMarkupMenu final : public Markup3DMenu {
 public:
  NoteMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : Markup3DMenu(u"NOTE", context, viewer, markup), kind_(MarkupKindInterface<IKS_MarkupNote>(markup)) {
    RegisterCommonCommands(kind_.Get(), 65, CMD_3DNOTE_PROPERTIES);
  }

 private:
  // Holds the reference that the raw pointer in the registered lambdas depends on.
  ks::ComPtr<IKS_MarkupNote> kind_;
};

// Uses the same name text (65) and properties id as the 3D note. The difference lies in the type:
// with IKS_MarkupNote2D as Kind, the properties command compiles without the SetViewer call.
class Note2DMarkupMenu final : public Markup3DMenu {
 public:
  Note2DMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : Markup3DMenu(u"NOTE2D", context, viewer, markup), kind_(MarkupKindInterface<IKS_MarkupNote2D>(markup)) {
    RegisterCommonCommands(kind_.Get(), 65, CMD_3DNOTE_PROPERTIES);
  }

 private:
  ks::ComPtr<IKS_MarkupNote2D> kind_;
};

// A measuring kind without entries of its own: vertex, bounding box, free edge.
template <class Kind>
class PlainMeasureMenu final : public MeasureMarkup3DMenu {
 public:
  // kind_ is used by the common commands alone. The unit and precision commands go through
  // markup2_ and measure_, so they do not depend on it.
  PlainMeasureMenu(ks::wstring_view name, UINT kindNameId, MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : MeasureMarkup3DMenu(name, context, viewer, markup), kind_(MarkupKindInterface<Kind>(markup)) {
    RegisterCommonCommands(kind_.Get(), kindNameId, CMD_3DDIMENSION_PROPERTIES);
    RegisterLengthUnitCommands();
    RegisterPrecisionCommands();
  }

 private:
  ks::ComPtr<Kind> kind_;
};

// Adds the five distance types to the measuring commands. Types 0 to 3 sit at 303 to 306, and type
// 4, the centre line measurement, has the separate id 32854.
class DistanceMarkupMenu final : public MeasureMarkup3DMenu {
 public:
  DistanceMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : MeasureMarkup3DMenu(u"DISTANCE", context, viewer, markup) {
    kind_ = MarkupKindInterface<IKS_MarkupDistance>(markup);
    RegisterCommonCommands(kind_.Get(), 67, CMD_3DDIMENSION_PROPERTIES);
    // Has to come before ReadType, which uses kind_ untested, as do the type commands. The common
    // commands above only store the pointer, so they may be registered earlier.
    if (!kind_) throw VelComError(E_POINTER, ks::IidOf<IKS_MarkupDistance>());
    ReadType();
    for (LONG type = 0; type <= 3; ++type)
      Register(
          303 + type, [this, type] { SetType(type); }, [this, type] { return CheckedIf(distanceType_ == type); });
    Register(
        32854, [this] { SetType(4); },
        [this] {
          // Asked anew each time the state is wanted. When the markup cannot measure between
          // centre lines, the entry is disabled and its check mark is not considered.
          VARIANT_BOOL possible = VARIANT_FALSE;
          VelCheck(kind_->CenterLineMeasurementPossible(&possible), ks::IidOf<IKS_MarkupDistance>());
          if (!possible) return CommandState(kCommandDisabled, 0, nullptr);
          return CheckedIf(distanceType_ == 4);
        });
    RegisterLengthUnitCommands();
    RegisterPrecisionCommands();
  }

  // Both cached values have to be read again, or the check marks of units and types would show
  // what was set earlier.
  void Refresh() override {
    MeasureMarkup3DMenu::Refresh();
    ReadType();
  }

 private:
  void ReadType() { VelCheck(kind_->GetDType(&distanceType_), ks::IidOf<IKS_MarkupDistance>()); }
  // Choosing the current type changes nothing. distanceType_ follows at the next Refresh, as unit_
  // does after SetLengthUnit.
  void SetType(LONG type) {
    if (distanceType_ == type) return;
    VelCheck(kind_->SetDType(type), ks::IidOf<IKS_MarkupDistance>());
    SetOwnModified();
  }

  ks::ComPtr<IKS_MarkupDistance> kind_;
  LONG distanceType_ = 0;
};

// Adds a two-way circle type (333) and three display types to the measuring commands. The circle
// type is cached in circleType_, while the display type is asked of the markup whenever a state is
// needed.
class ThreePtCircleMarkupMenu final : public MeasureMarkup3DMenu {
 public:
  ThreePtCircleMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : MeasureMarkup3DMenu(u"3PTCIRCLE", context, viewer, markup) {
    kind_ = MarkupKindInterface<IKS_Markup3PtCircle>(markup);
    RegisterCommonCommands(kind_.Get(), 69, CMD_3DDIMENSION_PROPERTIES);
    if (!kind_) throw VelComError(E_POINTER, ks::IidOf<IKS_Markup3PtCircle>());
    ReadType();
    Register(
        333,
        [this] {
          // Type 0 becomes 1, and any other value becomes 0. The entry is checked while the type
          // is 1.
          circleType_ = circleType_ == 0 ? 1 : 0;
          VelCheck(kind_->SetCType(circleType_), ks::IidOf<IKS_Markup3PtCircle>());
          SetOwnModified();
        },
        [this] { return CheckedIf(circleType_ == 1); });
    // The display type is the id less 32840, so 32841 sets type 1.
    for (LONG display = 0; display <= 2; ++display)
      Register(
          32840 + display,
          [this, display] {
            VelCheck(kind_->put_DisplayType(display), ks::IidOf<IKS_Markup3PtCircle>());
            SetOwnModified();
          },
          [this, display] {
            LONG shown = 0;
            VelCheck(kind_->get_DisplayType(&shown), ks::IidOf<IKS_Markup3PtCircle>());
            return CheckedIf(shown == display);
          });
    RegisterLengthUnitCommands();
    RegisterPrecisionCommands();
  }

  void Refresh() override {
    MeasureMarkup3DMenu::Refresh();
    ReadType();
  }

 private:
  void ReadType() { VelCheck(kind_->GetCType(&circleType_), ks::IidOf<IKS_Markup3PtCircle>()); }

  ks::ComPtr<IKS_Markup3PtCircle> kind_;
  LONG circleType_ = 0;
};

// Adds the property types 0 to 2 at the ids 334 to 336 and disables those that the measured node
// cannot supply.
class MassPropertiesMarkupMenu final : public MeasureMarkup3DMenu {
 public:
  MassPropertiesMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : MeasureMarkup3DMenu(u"MASSPROPERTIES", context, viewer, markup) {
    kind_ = MarkupKindInterface<IKS_MarkupMassProperties>(markup);
    RegisterCommonCommands(kind_.Get(), 66, CMD_3DDIMENSION_PROPERTIES);
    if (!kind_) throw VelComError(E_POINTER, ks::IidOf<IKS_MarkupMassProperties>());
    VelCheck(kind_->GetPType(&propertyType_), ks::IidOf<IKS_MarkupMassProperties>());
    for (LONG type = 0; type <= 2; ++type)
      Register(
          334 + type,
          [this, type] {
            VelCheck(kind_->SetPType(type), ks::IidOf<IKS_MarkupMassProperties>());
            SetOwnModified();
          },
          [this, type] {
            // Type 1 is tested first, so its state never needs the node. For a triangle mesh 334
            // and 336 are disabled, and 335 remains available.
            if (type != 1 && MeasuresASurfaceOnly()) return CommandState(kCommandDisabled, 0, nullptr);
            return CheckedIf(propertyType_ == type);
          });
    RegisterLengthUnitCommands();
    RegisterPrecisionCommands();
  }

 private:
  // A triangle mesh, a polyline or a point set has no volume or centre of mass.
  bool MeasuresASurfaceOnly() const {
    ks::ComPtr<IUnknown> node;
    VelCheck(kind_->get_node(node.Put()), ks::IidOf<IKS_MarkupMassProperties>());
    ks::ComPtr<IKS_Node> asNode;
    // With no node, or one that is not an IKS_Node, the answer is false and all three entries stay
    // enabled. A failing get_node, in contrast, throws.
    if (!node || FAILED(node->QueryInterface(ks::IidOf<IKS_Node>(), asNode.PutVoid())) || !asNode) return false;
    KS_NodeType type = ksNodeTypeError;
    VelCheck(asNode->get_NodeType(&type), ks::IidOf<IKS_Node>());
    return type == ksTriangleMesh || type == ksPolyline || type == ksPointset;
  }

  ks::ComPtr<IKS_MarkupMassProperties> kind_;
  LONG propertyType_ = 0;
};

// Tolerates a null kind_ while it is built: BindAngleUnit then takes degrees, and the flip command
// makes its own check.
class ThreePtAngleMarkupMenu final : public AngleMarkup3DMenu {
 public:
  ThreePtAngleMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : AngleMarkup3DMenu(u"3PTANGLE", context, viewer, markup), kind_(MarkupKindInterface<IKS_Markup3PtAngle>(markup)) {
    RegisterCommonCommands(kind_.Get(), 70, CMD_3DDIMENSION_PROPERTIES);
    BindAngleUnit(kind_.Get());
    RegisterFlip();
    RegisterPrecisionCommands();
  }

 private:
  void RegisterFlip() {
    // Reads the flag when the command runs and writes its opposite. The id 304 is also a distance
    // type in DistanceMarkupMenu; ids need to be distinct only within one menu.
    Register(
        304,
        [this] {
          VARIANT_BOOL flipped = VARIANT_FALSE;
          VelCheck(RequireKind(kind_.Get())->GetFlipAngle(&flipped), ks::IidOf<IKS_Markup3PtAngle>());
          VelCheck(kind_->SetFlipAngle(flipped ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<IKS_Markup3PtAngle>());
          SetOwnModified();
        },
        nullptr);
  }

  ks::ComPtr<IKS_Markup3PtAngle> kind_;
};

// Adds flip and the choice of the draft direction to the angle commands. The constructor refuses a
// null kind_, so ReadAxis and the lambdas use it without a test.
class DraftAngleMarkupMenu final : public AngleMarkup3DMenu {
 public:
  DraftAngleMarkupMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup)
      : AngleMarkup3DMenu(u"2PTDRAFTANGLE", context, viewer, markup) {
    kind_ = MarkupKindInterface<IKS_Markup2PtDraftAngle>(markup);
    RegisterCommonCommands(kind_.Get(), 71, CMD_3DDIMENSION_PROPERTIES);
    if (!kind_) throw VelComError(E_POINTER, ks::IidOf<IKS_Markup2PtDraftAngle>());
    BindAngleUnit(kind_.Get());
    ReadAxis();
    Register(
        304,
        [this] {
          VARIANT_BOOL flipped = VARIANT_FALSE;
          VelCheck(kind_->GetFlipAngle(&flipped), ks::IidOf<IKS_Markup2PtDraftAngle>());
          VelCheck(kind_->SetFlipAngle(flipped ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<IKS_Markup2PtDraftAngle>());
          SetOwnModified();
        },
        nullptr);
    static constexpr const char16_t* kAxes[] = {u"X", u"Y", u"Z"};
    // The axis number is both the index in kAxes and the offset from 330, so 331 writes "Y".
    // ReadAxis has to map the text back to the same number.
    for (int axis = 0; axis < 3; ++axis)
      Register(
          330 + axis,
          [this, axis] {
            VelCheck(kind_->SetDirection(ks::Bstr(kAxes[axis]).Get()), ks::IidOf<IKS_Markup2PtDraftAngle>());
            SetOwnModified();
          },
          [this, axis] { return CheckedIf(axis_ == axis); });
    RegisterPrecisionCommands();
  }

  // Reads the axis in addition to the angle unit, so that the check marks at 330 to 332 follow the
  // markup.
  void Refresh() override {
    AngleMarkup3DMenu::Refresh();
    ReadAxis();
  }

 private:
  void ReadAxis() {
    ks::Bstr direction;
    VelCheck(kind_->GetDirection(direction.Out()), ks::IidOf<IKS_Markup2PtDraftAngle>());
    const ks::wstring_view text = direction.View();
    // The comparison is exact, including case. Any text but "Y" and "Z", empty text included,
    // counts as X.
    axis_ = text == u"Y" ? 1 : text == u"Z" ? 2 : 0;
  }

  ks::ComPtr<IKS_Markup2PtDraftAngle> kind_;
  int axis_ = 0;
};

}  // namespace

// Chooses the menu by the number the markup reports. A null markup and a failing read throw, as do
// the constructors, while a number without a case, such as 10 or 11, gives null. Callers have to
// handle both outcomes; SetMarkup returns E_FAIL for null and the error's code for a VelComError.
std::unique_ptr<Markup3DMenu> CreateMarkup3DMenu(MenuContext* context, IOrbis* viewer, IKS_Markup* markup) {
  if (!markup) throw VelComError(E_POINTER, ks::IidOf<IKS_Markup>());
  SHORT kind = 0;
  VelCheck(markup->type(&kind), ks::IidOf<IKS_Markup>());
  switch (kind) {
    case 1:
      return std::make_unique<NoteMarkupMenu>(context, viewer, markup);
    case 2:
      return std::make_unique<DistanceMarkupMenu>(context, viewer, markup);
    case 3:
      return std::make_unique<ThreePtAngleMarkupMenu>(context, viewer, markup);
    case 4:
      return std::make_unique<Note2DMarkupMenu>(context, viewer, markup);
    case 5:
      // Vertex, bounding box and free edge share one template and differ only in interface, menu
      // name and name text.
      return std::make_unique<PlainMeasureMenu<IKS_MarkupVertex>>(u"VERTEX", 72, context, viewer, markup);
    case 6:
      return std::make_unique<ThreePtCircleMarkupMenu>(context, viewer, markup);
    case 7:
      return std::make_unique<PlainMeasureMenu<IKS_MarkupBoundBox>>(u"BOUNDBOX", 68, context, viewer, markup);
    case 8:
      return std::make_unique<MassPropertiesMarkupMenu>(context, viewer, markup);
    case 9:
      return std::make_unique<DraftAngleMarkupMenu>(context, viewer, markup);
    case 12:
      return std::make_unique<PlainMeasureMenu<IKS_MarkupFreeEdge>>(u"FREEEDGE", 6082, context, viewer, markup);
    default:
      return nullptr;
  }
}

}  // namespace ksui
