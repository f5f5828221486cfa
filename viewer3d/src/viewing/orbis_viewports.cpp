// The control's viewport list: the first viewport, the layout after a
// resize, and the splitter bars.
#include <algorithm>
#include <cstddef>

#include "renderer/iks_graphics.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/src/control/orbis.h"

// Creates a viewport only for an empty list, then makes the front one active and lays everything
// out. Without a renderer, sizes default to 300 by 300.
OX_Viewport* Orbis::EnsureViewport() {
  if (viewports_.empty()) {
    LONG width = 300, height = 300;
    LONG* camera = nullptr;
    if (renderer_) {
      renderer_->GetViewportWidth(&width);
      renderer_->GetViewportHeight(&height);
      renderer_->GetCamera(&camera);
    }
    const GL_Camera fallback;
    const GL_Camera* source = camera ? reinterpret_cast<const GL_Camera*>(camera) : &fallback;
    auto viewport = std::make_unique<OX_Viewport>(0, 0, width, height, source, borderWidth_);
    viewport->AssignSerial();
    viewports_.push_back(std::move(viewport));
  } else {
    // The existing first viewport keeps its camera; its state follows it.
    viewports_.front()->State().CaptureCamera(viewports_.front()->Record());
  }
  for (auto& viewport : viewports_) viewport->SetActive(false);
  viewports_.front()->SetActive(true);
  if (renderer_) {
    LONG width = 0, height = 0;
    renderer_->GetViewportWidth(&width);
    renderer_->GetViewportHeight(&height);
    ResizeViewports(width, height);
  } else {
    ResizeViewports(width_ > 0 ? width_ : 300, height_ > 0 ? height_ : 300);
  }
  // Read from the list again, since ResizeViewports may have put another viewport in front.
  return viewports_.front().get();
}

void Orbis::ResizeViewports(int width, int height) {
  for (auto& viewport : viewports_) viewport->Layout(width, height);
  OX_Viewport* active = ActiveViewport();
  if (!active) return;
  // A layout can leave the active viewport no client area. The first other one with a visible area
  // then takes over: with A and B empty, A B C becomes C A B. If none has any, the order stays.
  if (active->Record().GetClientWidth() <= 0 || active->Record().GetClientHeight() <= 0) {
    for (size_t i = 1; i < viewports_.size(); ++i) {
      OX_Viewport& next = *viewports_[i];
      if (next.Record().GetClientWidth() > 0 && next.Record().GetClientHeight() > 0) {
        active->SetActive(false);
        // The list keeps the active viewport first, the others in order.
        std::rotate(viewports_.begin(), viewports_.begin() + static_cast<std::ptrdiff_t>(i),
                    viewports_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        break;
      }
    }
  }
  viewports_.front()->SetActive(true);
}

OX_Viewport* Orbis::InsertViewport(std::unique_ptr<OX_Viewport> viewport) {
  if (!viewport) return nullptr;
  if (viewport->GetSerial() < 0) viewport->AssignSerial();
  // Must be set before push_back, while an empty list still shows that this is the first viewport;
  // later ones join inactive.
  viewport->SetActive(viewports_.empty());
  viewports_.push_back(std::move(viewport));
  // The list owns the viewport; the pointer is valid until it is removed.
  return viewports_.back().get();
}

void Orbis::InitSplitterBars() {
  horizontalBar_.Init(shadow_, face_, OX_SplitterBar::kHorizontal);
  verticalBar_.Init(shadow_, face_, OX_SplitterBar::kVertical);
}

// Destroys the viewports, so pointers to them end here. Callers run LeaveSectionViewport first and
// move out any viewport they keep.
void Orbis::RemoveAllViewports() { viewports_.clear(); }
