// PlvDrawingEditor: selecting drawings, and moving, resizing and turning
// the selected one with the mouse.
#include "viewer2d/src/modes/plv_drawing_editor.h"

#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

constexpr int kPlvOnBody = 1000;
constexpr int kPlvOutside = -1;

// The drag state of each handle number 0-8: north-west, south-east,
// north-east, south-west, west, east, north, south, rotation.
constexpr int kPlvHandleStates[9] = {3, 7, 5, 9, 10, 6, 4, 8, PlvDrawingEditor::kRotating};

int32_t PlvIdOf(IPlvDrawing* drawing) {
  LONG id = -1;
  drawing->GetID(&id);
  return static_cast<int32_t>(id);
}

void PlvSetSelectFlag(IPlvDrawing* drawing, bool on) {
  if (ks::ComPtr<IPlvDrawingPrivate> flags = PlvQuery<IPlvDrawingPrivate>(drawing))
    flags->SetSelectFlag(on ? VARIANT_TRUE : VARIANT_FALSE);
}

Gdiplus::PointF PlvWindowPoint(const PlvMouseState& state) {
  return {static_cast<float>(state.x), static_cast<float>(state.y)};
}

}  // namespace

PlvDrawingEditor::PlvDrawingEditor(CPlover& control)
    : PlvMouseHandler(control),
      northSouthCursor_(LoadCursorW(nullptr, IDC_SIZENS)),
      westEastCursor_(LoadCursorW(nullptr, IDC_SIZEWE)),
      moveCursor_(LoadCursorW(nullptr, IDC_SIZEALL)),
      diagonalCursor1_(LoadCursorW(nullptr, IDC_SIZENWSE)),
      diagonalCursor2_(LoadCursorW(nullptr, IDC_SIZENESW)),
      handleCursor_(LoadCursorW(nullptr, IDC_CROSS)) {}

int PlvDrawingEditor::DragStateOf(int handle) {
  if (handle == kPlvOnBody) return kMoving;
  if (handle < 0 || handle > 8) return 0;
  return kPlvHandleStates[handle];
}

// ---- selection

bool PlvDrawingEditor::Select(IPlvDrawing* drawing) {
  if (!drawing) return false;
  if (drawing == current_.Get()) return Deselect(true);
  Deselect(false);
  current_ = drawing;
  PlvSetSelectFlag(drawing, true);
  state_ = 1;
  Control().FireEvent(kPloverEventDrawingSelectionChange, {ks::Variant(PlvIdOf(drawing))});
  return true;
}

bool PlvDrawingEditor::Deselect(bool fire) {
  state_ = 0;
  if (!current_) return false;
  PlvSetSelectFlag(current_.Get(), false);
  current_ = nullptr;
  if (fire) Control().FireEvent(kPloverEventDrawingSelectionChange, {ks::Variant(int32_t{-1})});
  return true;
}

// ---- repaints and drag steps

void PlvDrawingEditor::Repaint() {
  changed_ = false;
  overlay_ = false;
  Control().SkipNextPresent();
  Control().RedrawNow();
  overlay_ = true;
}

void PlvDrawingEditor::HoverRepaint() {
  overlay_ = false;
  Control().RedrawNow();
  overlay_ = true;
  changed_ = false;
}

int PlvDrawingEditor::HandleAt(const PlvMouseState& state) const {
  int handle = kPlvOutside;
  if (current_) current_->PickingHandle(static_cast<float>(state.x), static_cast<float>(state.y), &handle);
  return handle;
}

void PlvDrawingEditor::FireAt(DISPID event, IPlvDrawing* drawing, const PlvMouseState& state) {
  Control().FireEvent(event, {ks::Variant(PlvIdOf(drawing)), ks::Variant(int32_t{state.x}), ks::Variant(int32_t{state.y})});
}

void PlvDrawingEditor::Grab(const PlvMouseState& state) {
  grab_ = {0, 0};
  if (!camera_ || !current_) return;
  const Gdiplus::PointF p = camera_->ScreenPointToPaper(state.x, state.y);
  ks::ComPtr<IKS_BoundingBox2D> box;
  double minX = 0, minY = 0;
  if (SUCCEEDED(current_->GetBoundingBox(box.Put())) && box) {
    box->get_MinX(&minX);
    box->get_MinY(&minY);
  }
  const double u = camera_->unitMultiplier;
  grab_ = {static_cast<float>(p.X - minX * u), static_cast<float>(p.Y - minY * u)};
}

bool PlvDrawingEditor::PickAndMove(const PlvMouseState& state, int newState) {
  ks::ComPtr<IPlvDrawing> hit = Control().PickDrawingAtWindowPoint({state.x, state.y});
  if (!hit) return false;
  Select(hit.Get());
  if (!current_) return false;
  Repaint();
  overlay_ = true;
  changed_ = true;
  Grab(state);
  state_ = newState;
  return true;
}

void PlvDrawingEditor::DragStep(const PlvMouseState& state) {
  ks::ComPtr<IPlvResize> resize = PlvQuery<IPlvResize>(current_.Get());
  const Gdiplus::PointF p = camera_->ScreenToPaper(PlvWindowPoint(state));
  if (resize) {
    switch (state_) {
      case kMoving: resize->Move(p.X - grab_.X, p.Y - grab_.Y); break;
      case 3: resize->ResizeNW(p.X, p.Y); break;
      case 4: resize->ResizeN(p.X, p.Y); break;
      case 5: resize->ResizeNE(p.X, p.Y); break;
      case 6: resize->ResizeE(p.X, p.Y); break;
      case 7: resize->ResizeSE(p.X, p.Y); break;
      case 8: resize->ResizeS(p.X, p.Y); break;
      case 9: resize->ResizeSW(p.X, p.Y); break;
      case 10: resize->ResizeW(p.X, p.Y); break;
      case kRotating: {
        const Gdiplus::PointF from = camera_->ScreenToPaper(PlvWindowPoint(last_));
        resize->Rotate(from.X, from.Y, p.X, p.Y);
        break;
      }
      default: break;
    }
  }
  last_ = state;
  SetCursor(state_ == kMoving || state_ == kRotating ? moveCursor_ : handleCursor_);
}

// ---- the pointer

bool PlvDrawingEditor::OnLButtonDown(const PlvMouseState& state) {
  press_ = state;
  last_ = state;
  if (state_ == 0) return state.ModifiersAre(0) && PickAndMove(state, kMoving);
  if (state_ != 1 || !state.ModifiersAre(0)) return false;
  const int next = DragStateOf(HandleAt(state));
  if (next == 0 || !current_) return PickAndMove(state, kMoving);
  state_ = next;
  if (next == kMoving) Grab(state);
  Repaint();
  overlay_ = true;
  changed_ = true;
  if (ks::ComPtr<IPlvDrawingPrivate> bracket = PlvQuery<IPlvDrawingPrivate>(current_.Get())) bracket->BeginTransform();
  return true;
}

bool PlvDrawingEditor::OnMouseMove(const PlvMouseState& state, bool setCursor) {
  changed_ = false;
  if (!camera_ || !state.ModifiersAre(0)) return false;
  if (state_ == 0) {
    if (setCursor)
      SetCursor(Control().PickDrawingAtWindowPoint({state.x, state.y}) ? handleCursor_ : LoadCursorW(nullptr, IDC_ARROW));
    return false;
  }
  if (state_ == 1) {
    bool& onHandle = PlvHandleHoverFlag<PlvDrawingEditor>();
    const int handle = HandleAt(state);
    bool answer = false;
    if (handle == kPlvOutside) {
      Show(LoadCursorW(nullptr, IDC_ARROW), setCursor);
      if (onHandle) HoverRepaint();
      onHandle = false;
    } else if (handle >= 0 && handle <= 8) {
      Show(handleCursor_, setCursor);
      if (!onHandle) HoverRepaint();
      onHandle = true;
    } else {
      Show(moveCursor_, setCursor);
      if (onHandle) {
        HoverRepaint();
        answer = true;
      }
      onHandle = false;
    }
    return answer;
  }
  if (current_) DragStep(state);
  changed_ = true;
  return true;
}

bool PlvDrawingEditor::OnLButtonUp(const PlvMouseState& state) {
  last_ = state;
  switch (state_) {
    case 0: return false;
    case 1: {
      if (!current_) {
        state_ = 0;
        return false;
      }
      ks::ComPtr<IPlvDrawing> hit = Control().PickDrawingAtWindowPoint({state.x, state.y});
      return hit ? Select(hit.Get()) : Deselect(true);
    }
    default:
      changed_ = false;
      if (!current_) {
        state_ = 0;
        return true;
      }
      state_ = 1;
      if (ks::ComPtr<IPlvDrawingPrivate> bracket = PlvQuery<IPlvDrawingPrivate>(current_.Get()))
        bracket->EndTransform();
      Control().FireEvent(kPloverEventDrawingEditingComplete, {ks::Variant(PlvIdOf(current_.Get()))});
      return true;
  }
}

bool PlvDrawingEditor::OnRButtonUp(const PlvMouseState& state) {
  if (!state.ModifiersAre(0)) return false;
  if (state_ == 0) {
    if (PickAndMove(state, 1)) FireAt(kPloverEventRClickOnDrawing, current_.Get(), state);
    return false;
  }
  if (state_ != 1 || !current_) return false;
  if (HandleAt(state) == kPlvOutside && !PickAndMove(state, 1)) {
    Deselect(true);
    state_ = 0;
    return true;
  }
  if (current_) FireAt(kPloverEventRClickOnDrawing, current_.Get(), state);
  return false;
}

bool PlvDrawingEditor::OnLButtonDblClk(const PlvMouseState& state) {
  if (!state.ModifiersAre(0)) return false;
  if (state_ == 1 && current_ && HandleAt(state) != kPlvOutside) {
    FireAt(kPloverEventDoubleClickOnDrawing, current_.Get(), state);
  } else if (state_ == 0 || state_ == 1) {
    if (ks::ComPtr<IPlvDrawing> hit = Control().PickDrawingAtWindowPoint({state.x, state.y}))
      FireAt(kPloverEventDoubleClickOnDrawing, hit.Get(), state);
  }
  return false;
}

// ---- Stop and the selection mode

bool PlvDrawingEditor::Cancel() {
  if (state_ == 0) return false;
  changed_ = false;  // an abandoned drag no longer holds the view
  Deselect(true);
  return true;
}

void PlvDrawingEditor::OnSelectionModeChanged(int mode) {
  if (mode == 1) return;
  PlvMouseHandler::OnSelectionModeChanged(mode);
  if (Deselect(true)) Control().FireEvent(kPloverEventSelectionChange, {ks::Variant(static_cast<IDispatch*>(nullptr))});
}

}  // namespace plover
