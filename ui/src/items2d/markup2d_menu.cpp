/*
 * Builds the menu for a markup by its kind code and supplies the commands the kinds share. The
 * factory picks the menu class, its name, the kind interface and the kind's name text; the base
 * constructor stores them in the binding, and the derived constructor then registers the commands.
 * The handlers capture the menu itself and read the binding when they run, so the menu has to stay
 * at its address while its commands are in use.
 */
#include "ui/src/items2d/markup2d_menu.h"

#include "ui/ksui_cmdid.h"
#include "ui/src/dialogs/markup2d_properties_dialog.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items2d/measurement_menus.h"
#include "utility/vel_com_error.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/iplv_text_markup.h"

namespace ksui {

namespace {

void CheckMarkupCall(HRESULT hr) { VelCheck(hr, ks::IidOf<IPlvMarkup>()); }

// Kind names of the drawn markups by kind code, 1 to 20.
UINT DrawnKindNameId(int kind) {
  if (kind <= kMarkup2DLastLine) return 5100 + kind;
  if (kind == kMarkup2DText) return 5115;
  if (kind <= kMarkup2DLastShape) return kind >= 10 ? 5121 : 5111 + kind;
  return 5122;
}

}  // namespace

// A null context gives a default copy for the properties dialog, while the binding keeps the
// caller's pointer, through which the modified flag is set. That context must therefore outlive
// the menu.
Markup2DMenu::Markup2DMenu(ks::wstring_view menuName, MenuContext* context, IPlover* viewer, IPlvMarkup* markup,
                           const IID& kindIid, UINT kindNameId)
    : CommandMap(menuName), contextCopy_(context ? *context : MenuContext{}) {
  binding_.context = context;
  binding_.viewer = viewer;
  binding_.markup = markup;
  // The result is not checked: a markup without the kind interface still gets a menu, with a null
  // kind.
  if (markup) markup->QueryInterface(kindIid, binding_.kind.PutVoid());
  binding_.kindName = UiText(kindNameId);
}

Markup2DMenu::~Markup2DMenu() = default;

int Markup2DMenu::TrackPopupMenu(HWND) { return TrackPopup(); }

bool Markup2DMenu::ExecuteCommand(LONG id) { return Execute(id); }

CommandState Markup2DMenu::ShowCaptionState() const {
  VARIANT_BOOL visible = VARIANT_FALSE;
  CheckMarkupCall(Markup()->GetVisible(&visible));
  return CommandState(kCommandDefault, 0, UiTextWith(visible ? 87 : 86, binding_.kindName).c_str());
}

void Markup2DMenu::RegisterMarkupCommands(CommandMaps::StateHandler showState, bool drawnStates) {
  const CommandMaps::StateHandler enabled = [] { return CommandState(); };
  // With drawnStates false only the four z-order commands get an empty state handler; copy, paste,
  // properties and delete keep the enabled one.
  const CommandMaps::StateHandler orderState = drawnStates ? enabled : nullptr;
  Register(
      CMD_2DMARKUP_SHOW,
      [this] {
        VARIANT_BOOL visible = VARIANT_FALSE;
        CheckMarkupCall(Markup()->GetVisible(&visible));
        CheckMarkupCall(Markup()->SetVisible(visible ? VARIANT_FALSE : VARIANT_TRUE));
        SetModified();
      },
      std::move(showState));
  using Move = HRESULT (STDMETHODCALLTYPE IPlvMarkup::*)(VARIANT_BOOL*);
  // The four moves share one signature, so a table of member pointers serves them with a single
  // handler.
  const struct {
    LONG id;
    Move move;
  } moves[] = {{CMD_2DMARKUP_BRINGTOFRONT, &IPlvMarkup::SendFront},
               {CMD_2DMARKUP_SENDTOBACK, &IPlvMarkup::SendBack},
               {CMD_2DMARKUP_BRINGFORWARD, &IPlvMarkup::SendForward},
               {CMD_2DMARKUP_SENDBACKWARD, &IPlvMarkup::SendBackward}};
  // The init-capture copies the member pointer into the handler, because a structured binding
  // cannot be captured by plain name in C++17 and the loop variable is gone when the command runs.
  for (const auto& [id, move] : moves)
    Register(
        id,
        [this, move = move] {
          VARIANT_BOOL moved = VARIANT_FALSE;
          CheckMarkupCall((Markup()->*move)(&moved));
          // Reached when the call succeeded, whatever it reported in the moved flag.
          SetModified();
        },
        orderState);
  Register(CMD_2DMARKUP_COPY, [this] { Copy2DMarkupToClipboard(binding_.context, Markup()); }, enabled);
  Register(CMD_2DMARKUP_PASTE, [this] { Paste2DMarkupFromClipboard(binding_.context, Viewer(), 0); }, enabled);
  Register(CMD_2DMARKUP_PROPERTIES, [this] { ShowProperties(); }, enabled);
  Register(
      CMD_2DMARKUP_DELETE,
      [this] {
        VARIANT_BOOL deleted = VARIANT_FALSE;
        CheckMarkupCall(Markup()->Delete(&deleted));
        SetModified();
      },
      enabled);
}

// The markup is obtained again from the kind interface, not from the binding, so a menu whose kind
// is null hands the dialog a null markup. The dialog works with the copied context, and its result
// is not used here.
void Markup2DMenu::ShowProperties() {
  Markup2DPropertiesDlg dialog(&contextCopy_);
  ks::ComPtr<IPlvMarkup> markup;
  if (binding_.kind) binding_.kind->QueryInterface(ks::IidOf<IPlvMarkup>(), markup.PutVoid());
  dialog.SetMarkup(markup.Get());
  dialog.DoModal();
}

DrawnMarkupMenu::DrawnMarkupMenu(ks::wstring_view menuName, MenuContext* context, IPlover* viewer,
                                 IPlvMarkup* markup, const IID& kindIid, UINT kindNameId)
    : Markup2DMenu(menuName, context, viewer, markup, kindIid, kindNameId) {
  RegisterMarkupCommands([] { return CommandState(); }, true);
}

// Returns null when no range matches, which callers must test. Stamps are bound through the shape
// interface, as shapes are, and differ from them in menu name and name text.
std::unique_ptr<Markup2DMenu> Create2DMarkupMenu(MenuContext* context, IPlover* viewer, IPlvMarkup* markup) {
  const int kind = Get2DMarkupKind(markup);
  if (kind >= kMarkup2DFirstLine && kind <= kMarkup2DLastLine)
    return std::make_unique<DrawnMarkupMenu>(u"LINE", context, viewer, markup, ks::IidOf<IPlvLineMarkup>(),
                                             DrawnKindNameId(kind));
  if (kind == kMarkup2DText)
    return std::make_unique<DrawnMarkupMenu>(u"TEXTBOX", context, viewer, markup, ks::IidOf<IPlvTextMarkup>(),
                                             DrawnKindNameId(kind));
  if (kind >= kMarkup2DFirstShape && kind <= kMarkup2DLastShape)
    return std::make_unique<DrawnMarkupMenu>(u"SHAPE", context, viewer, markup, ks::IidOf<IPlvShapeMarkup>(),
                                             DrawnKindNameId(kind));
  if (kind >= kMarkup2DFirstStamp && kind <= kMarkup2DLastStamp)
    return std::make_unique<DrawnMarkupMenu>(u"STAMP", context, viewer, markup, ks::IidOf<IPlvShapeMarkup>(),
                                             DrawnKindNameId(kind));
  // Kinds 24 to 26 are tested before the general measurement range, which would otherwise catch
  // those that lie inside it and give them the plain menu.
  if (kind == 24) return std::make_unique<CircleMeasurementMenu>(context, viewer, markup, 69);
  if (kind == 25 || kind == 26) return std::make_unique<AngleMeasurementMenu>(context, viewer, markup, 70);
  if (kind >= kMarkup2DFirstMeasurement && kind <= kMarkup2DLastMeasurement)
    return std::make_unique<MeasurementMarkupMenu>(context, viewer, markup, kind == 27 ? 5219 : 67);
  return nullptr;
}

}  // namespace ksui
