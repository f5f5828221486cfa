/*
 * Carries out the menu commands of one 2D drawing, or of a whole page when it has no drawing.
 * ToggleVisible and ShowOnly accept a missing drawing and then work on what FirstPageDrawings
 * returns; the other handlers fetch theirs through Drawing(), which raises E_POINTER. Failing
 * calls on the drawing or viewer mostly raise VelComError, and commands that change a drawing call
 * SetModified after the calls have succeeded.
 */
#include "ui/src/items2d/drawing_menu.h"

#include "platform/com/bstr.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/dialogs/rename_dialog.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/src/helpers/ui_texts.h"
#include "utility/vel_com_error.h"
#include "viewer2d/iplv_doc_page.h"

namespace ksui {

namespace {

constexpr LONG kToggleVisible = 42874;
constexpr LONG kShowOnly = 42877;
constexpr LONG kCopy = 42875;
constexpr LONG kPastePicture = 42887;
constexpr LONG kFitToPage = 42910;
constexpr LONG kNoOperation = 42906;
constexpr LONG kRefreshSnapshot = CMD_2DMARKUP_PASTE;
constexpr LONG kRename = 42880;
constexpr LONG kDelete = 42876;

void CheckDrawingCall(HRESULT hr) { VelCheck(hr, ks::IidOf<IPlvDrawing>()); }
void CheckViewerCall(HRESULT hr) { VelCheck(hr, ks::IidOf<IPlover>()); }

CommandState DrawingEnabled() { return CommandState(); }

ks::wstring NameOf(IPlvDrawing& drawing) {
  ks::Bstr name;
  CheckDrawingCall(drawing.GetName(name.Out()));
  return ks::wstring(name.View());
}

LONG IdOf(IPlvDrawing& drawing) {
  LONG id = 0;
  CheckDrawingCall(drawing.GetID(&id));
  return id;
}

// Calls `visit` on each drawing of the collection, first to last.
template <class Visit>
void ForEachDrawing(IPlvDrawings* drawings, Visit&& visit) {
  if (!drawings) return;
  LONG count = 0;
  VelCheck(drawings->get_Count(&count), ks::IidOf<IPlvDrawings>());
  // Items count from 1: a count of 3 fetches items 1, 2 and 3. The count is read once, so `visit`
  // must not add or remove drawings.
  for (LONG index = 1; index <= count; ++index) {
    ks::ComPtr<IPlvDrawing> drawing;
    VelCheck(drawings->get_Item(index, drawing.Put()), ks::IidOf<IPlvDrawings>());
    if (drawing) visit(*drawing);
  }
}

}  // namespace

// The handlers capture `this`, so the menu has to keep its address once built. The context is held
// by pointer and must outlive the menu.
DrawingMenu::DrawingMenu(MenuContext* context, IPlover* viewer, IPlvDrawing* drawing)
    : CommandMap(u"DRAWING"), viewer_(viewer), drawing_(drawing), context_(context) {
  Register(kToggleVisible, [this] { ToggleVisible(); }, [this] { return VisibleState(); });
  Register(kShowOnly, [this] { ShowOnly(); }, [this] { return ShowOnlyState(); });
  using Move = HRESULT (STDMETHODCALLTYPE IPlvDrawing::*)(VARIANT_BOOL*);
  // The four stacking commands differ only in the method they call, so each row pairs a command id
  // with a member function pointer.
  const struct {
    LONG id;
    Move move;
  } moves[] = {{CMD_2DMARKUP_BRINGTOFRONT, &IPlvDrawing::SendFront},
               {CMD_2DMARKUP_SENDTOBACK, &IPlvDrawing::SendBack},
               {CMD_2DMARKUP_BRINGFORWARD, &IPlvDrawing::SendForward},
               {CMD_2DMARKUP_SENDBACKWARD, &IPlvDrawing::SendBackward}};
  // Each handler copies its method pointer, because the table is gone when the constructor
  // returns.
  for (const auto& [id, move] : moves)
    Register(
        id,
        [this, move = move] {
          VARIANT_BOOL moved = VARIANT_FALSE;
          CheckDrawingCall((Drawing().*move)(&moved));
          SetModified();
        },
        DrawingEnabled);
  Register(kCopy, [this] { Copy2DDrawingToClipboard(context_, &Drawing()); }, DrawingEnabled);
  Register(
      kPastePicture,
      [this] {
        // Called only for its check: without a drawing it raises before the clipboard is touched,
        // though the paste itself needs just the viewer.
        Drawing();
        Paste2DDrawingFromClipboard(context_, viewer_.Get(), 0);
      },
      [] {
        // Either format is enough. The clipboard is asked each time the state is read, so the item
        // follows what was copied last.
        const bool picture = IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_ENHMETAFILE);
        return CommandState(picture ? 0 : kCommandDisabled, 0, nullptr);
      });
  Register(kFitToPage, [this] { FitToPage(); }, DrawingEnabled);
  // Changes nothing; it still raises E_POINTER when there is no drawing.
  Register(kNoOperation, [this] { Drawing(); }, nullptr);
  Register(kRefreshSnapshot, [this] { RefreshSnapshot(); }, nullptr);
  Register(kRename, [this] { Rename(); }, DrawingEnabled);
  Register(kDelete, [this] { Delete(); }, DrawingEnabled);
}

DrawingMenu::~DrawingMenu() = default;

int DrawingMenu::TrackPopupMenu(HWND) { return TrackPopup(); }

bool DrawingMenu::ExecuteCommand(LONG id) { return Execute(id); }

// Without a drawing the refresh is shown disabled, so that the menu of a
// tree node naming no drawing still opens.
void DrawingMenu::OnBeforePopup() {
  Register(kRefreshSnapshot, nullptr, [this] {
    VARIANT_BOOL snapshot = VARIANT_FALSE;
    if (drawing_) CheckDrawingCall(drawing_->IsSnapshot(&snapshot));
    return CommandState(snapshot == VARIANT_TRUE ? 0 : kCommandDisabled, 0, nullptr);
  });
}

// Once a handler has called this, it can use drawing_ directly without another null test, as
// FitToPage, Rename and Delete do.
IPlvDrawing& DrawingMenu::Drawing() const {
  if (!drawing_) throw VelComError(E_POINTER, ks::IidOf<IPlvDrawing>());
  return *drawing_;
}

CommandState DrawingMenu::VisibleState() const {
  if (!drawing_) return CommandState(kCommandDefault, 0, UiText(117).c_str());
  VARIANT_BOOL visible = VARIANT_FALSE;
  CheckDrawingCall(drawing_->GetVisible(&visible));
  // Visibility is read afresh on each call: text 87 goes with a visible drawing and 86 with a
  // hidden one, both filled with its name.
  return CommandState(kCommandDefault, 0, UiTextWith(visible ? 87 : 86, NameOf(*drawing_)).c_str());
}

// Three captions: 116 without a drawing, 107 for the drawing with id 0, and 110 with the name for
// the others. Id 0 is tested first because its text takes no name.
CommandState DrawingMenu::ShowOnlyState() const {
  if (!drawing_) return CommandState(0, 0, UiText(116).c_str());
  if (IdOf(*drawing_) == 0) return CommandState(0, 0, UiText(107).c_str());
  return CommandState(0, 0, UiTextWith(110, NameOf(*drawing_)).c_str());
}

void DrawingMenu::ToggleVisible() {
  if (drawing_) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    CheckDrawingCall(drawing_->GetVisible(&visible));
    CheckDrawingCall(drawing_->SetVisible(visible ? VARIANT_FALSE : VARIANT_TRUE));
  } else {
    // Without a drawing this hides and does not toggle: a second run leaves everything hidden.
    // ShowOnly is the counterpart that shows all of them again.
    ForEachDrawing(FirstPageDrawings(viewer_.Get()).Get(),
                   [](IPlvDrawing& each) { CheckDrawingCall(each.SetVisible(VARIANT_FALSE)); });
  }
  SetModified();
}

void DrawingMenu::ShowOnly() {
  if (drawing_) {
    ks::ComPtr<IPlvDocPage> page;
    CheckDrawingCall(drawing_->GetPage(page.Put()));
    ks::ComPtr<IPlvDrawings> drawings;
    if (page) VelCheck(page->get_Drawings(drawings.Put()), ks::IidOf<IPlvDocPage>());
    // Drawings are matched by id, since the page may hand out a different interface pointer for
    // the same drawing. With ids 4, 5 and 6 on the page and 5 bound, 4 and 6 are hidden and 5 is
    // shown.
    const LONG shown = IdOf(*drawing_);
    ForEachDrawing(drawings.Get(), [shown](IPlvDrawing& each) {
      CheckDrawingCall(each.SetVisible(IdOf(each) == shown ? VARIANT_TRUE : VARIANT_FALSE));
    });
  } else {
    ForEachDrawing(FirstPageDrawings(viewer_.Get()).Get(),
                   [](IPlvDrawing& each) { CheckDrawingCall(each.SetVisible(VARIANT_TRUE)); });
  }
  SetModified();
}

// Scaled to the area inside the borders with its aspect kept and centred on
// the whole page; an empty box or no area inside the borders leaves it as
// it is (the scale would divide by zero).
void DrawingMenu::FitToPage() {
  ks::ComPtr<IKS_BoundingBox2D> box;
  CheckDrawingCall(Drawing().GetBoundingBox(box.Put()));
  if (!box) return;
  double w = 0, h = 0;
  VelCheck(box->get_Width(&w), ks::IidOf<IKS_BoundingBox2D>());
  VelCheck(box->get_Height(&h), ks::IidOf<IKS_BoundingBox2D>());
  float pageW = 0, pageH = 0, left = 0, right = 0, top = 0, bottom = 0;
  CheckViewerCall(viewer_->get_PageWidth(&pageW));
  CheckViewerCall(viewer_->get_PageHeight(&pageH));
  CheckViewerCall(viewer_->get_LeftBorder(&left));
  CheckViewerCall(viewer_->get_RightBorder(&right));
  CheckViewerCall(viewer_->get_TopBorder(&top));
  CheckViewerCall(viewer_->get_BottomBorder(&bottom));
  const double areaW = static_cast<double>(pageW) - left - right;
  const double areaH = static_cast<double>(pageH) - bottom - top;
  // Written as !(x > 0) so that a NaN size is turned away along with zero and negative ones.
  if (!(w > 0) || !(h > 0) || !(areaW > 0) || !(areaH > 0)) return;
  // The larger ratio decides, so that both sides fit. A 95 x 100 box on a 210 x 297 page with
  // borders of 10 has an area of 190 x 277: sx is 0.5, sy about 0.36, so k is 2. The result is 190
  // x 200, placed at x = 10 and y = 48.5.
  const double sx = w / areaW, sy = h / areaH;
  const double k = 1.0 / (sx > sy ? sx : sy);
  const double fitW = w * k, fitH = h * k;
  const double x = (pageW - fitW) * 0.5, y = (pageH - fitH) * 0.5;
  // This interface is optional: with it, the move and the resize are bracketed as one transform;
  // without it they run as two plain calls.
  ks::ComPtr<IPlvDrawingPrivate> transform;
  drawing_->QueryInterface(ks::IidOf<IPlvDrawingPrivate>(), transform.PutVoid());
  if (transform) VelCheck(transform->BeginTransform(), ks::IidOf<IPlvDrawingPrivate>());
  CheckDrawingCall(drawing_->MoveTo(static_cast<float>(x), static_cast<float>(y)));
  CheckDrawingCall(drawing_->ResizeTo(static_cast<float>(fitW), static_cast<float>(fitH)));
  if (transform) VelCheck(transform->EndTransform(), ks::IidOf<IPlvDrawingPrivate>());
  SetModified();
  // Needed for callers that run the command directly, since the item's ExecuteCommand does not
  // refresh the control.
  CheckViewerCall(viewer_->Refresh());
}

// Looks only at the first drawable of the first layer, and hands it on if it is a snapshot. A
// missing step on the way ends the command quietly, so a drawing of another kind is left alone;
// only a missing drawing raises.
void DrawingMenu::RefreshSnapshot() {
  ks::ComPtr<IKS_PaperSpace> paper;
  if (FAILED(Drawing().QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid())) || !paper) return;
  ks::ComPtr<IKS_Layers> layers;
  if (FAILED(paper->get_Layers(layers.Put())) || !layers) return;
  ks::ComPtr<IKS_Layer> layer;
  if (FAILED(layers->get_Item(1, layer.Put())) || !layer) return;
  ks::ComPtr<IKS_Drawables> drawables;
  if (FAILED(layer->get_Drawables(drawables.Put())) || !drawables) return;
  ks::ComPtr<IKS_Drawable> drawable;
  if (FAILED(drawables->get_Item(1, drawable.Put())) || !drawable) return;
  ks::ComPtr<IPlvOrbisSnapshot> snapshot;
  if (FAILED(drawable->QueryInterface(ks::IidOf<IPlvOrbisSnapshot>(), snapshot.PutVoid())) || !snapshot) return;
  CheckSnapshotSource(viewer_.Get(), snapshot.Get());
}

void DrawingMenu::Rename() {
  // The current name is read before the dialog opens, so a missing drawing or a failing GetName
  // raises without showing it. Any answer but IDOK changes nothing.
  RenameDlg dialog(context_, NameOf(Drawing()));
  if (dialog.DoModal() != IDOK) return;
  CheckDrawingCall(drawing_->SetName(ks::Bstr(dialog.Name()).Get()));
  SetModified();
}

void DrawingMenu::Delete() {
  // The id itself is not used. The call makes sure that the drawing exists and still answers
  // before the user is asked to confirm.
  IdOf(Drawing());
  if (!ConfirmDeleteDrawing(OwnerWindowOf(context_))) return;
  VARIANT_BOOL deleted = VARIANT_FALSE;
  CheckDrawingCall(drawing_->Delete(&deleted));
  SetModified();
}

// The caller owns the menu. The heap object stays in place when the pointer is moved, which the
// handlers capturing `this` rely on.
std::unique_ptr<DrawingMenu> CreateDrawingMenu(MenuContext* context, IPlover* viewer, IPlvDrawing* drawing) {
  return std::make_unique<DrawingMenu>(context, viewer, drawing);
}

}  // namespace ksui
