// The control's reference frames: the frame list (world frame first), the
// collection scripts see it through, the active frame, the display code
// (the ReferenceFrame property) and the frames the overlay pass draws.
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/frames/ks_reference_frame.h"
#include "viewer3d/src/frames/ks_reference_frames.h"

void Orbis::InitializeFrames() {
  frames_.Reset();
  frameList_.clear();
  ks::ComPtr<KS_ReferenceFrame> world = ks::MakeComObject<KS_ReferenceFrame>();
  if (world) {
    world->Init(Identity());
    world->SetAsWorldReference();
    frameList_.push_back(world.As<IKS_ReferenceFrame>());
  }
  activeFrameId_ = 0;
  ks::ComPtr<KS_ReferenceFrames> frames = KS_ReferenceFrames::Make(Identity());
  if (frames) frames_ = frames.As<IKS_ReferenceFrames>();
}

void Orbis::ReleaseFrames() {
  frameList_.clear();
  frames_.Reset();
}

void Orbis::ForgetSceneFrames() {
  std::erase_if(frameList_, [](const ks::ComPtr<IKS_ReferenceFrame>& frame) {
    LONG id = 0;
    return SUCCEEDED(frame->get_id(&id)) && id > 0;
  });
  if (activeFrameId_ != 0) SetActiveReferenceFrame(0, false);
}

HRESULT Orbis::get_ReferenceFrames(IKS_ReferenceFrames** value) {
  if (!value || *value) return E_INVALIDARG;
  if (frames_) return frames_->QueryInterface(ks::IidOf<IKS_ReferenceFrames>(), reinterpret_cast<void**>(value));
  return S_OK;
}

bool Orbis::SetActiveReferenceFrame(LONG id, bool on) {
  const LONG wanted = on && id >= 1 ? id : 0;
  const LONG old = activeFrameId_;
  // A copy: a frame's own calls may change the list while it is walked.
  const std::vector<ks::ComPtr<IKS_ReferenceFrame>> frames = frameList_;
  for (const auto& frame : frames)
    if (ks::ComPtr<IKS_RefFramePrivate> face = frame.As<IKS_RefFramePrivate>()) face->ResetActive();
  bool found = false;
  for (const auto& frame : frames) {
    LONG its = -1;
    if (FAILED(frame->get_id(&its)) || its != wanted) continue;
    if (ks::ComPtr<IKS_RefFramePrivate> face = frame.As<IKS_RefFramePrivate>()) face->UpdateGLWorldReference();
    activeFrameId_ = wanted;
    found = true;
    break;
  }
  if (activeFrameId_ != old && IsSceneReady()) {
    Redraw();
    events_.Fire_ActiveFrameChanged(activeFrameId_, old);
  }
  return found;
}

ks::ComPtr<IKS_ReferenceFrame> Orbis::FindActiveReferenceFrame() {
  for (const auto& frame : frameList_) {
    VARIANT_BOOL active = VARIANT_FALSE;
    if (SUCCEEDED(frame->get_Active(&active)) && active == VARIANT_TRUE) return frame;
  }
  return nullptr;
}

HRESULT Orbis::get_ReferenceFrame(SHORT* value) {
  if (!value) return E_POINTER;
  // A ready control follows its renderer, which the private interface's
  // SetReferenceFrame and holders of the renderer set directly.
  if (IsReady() && renderer_) renderer_->GetReferenceFrame(&referenceFrame_);
  *value = referenceFrame_;
  return S_OK;
}

HRESULT Orbis::put_ReferenceFrame(SHORT value) {
  constexpr DISPID kReferenceFrameDispId = 1003;
  referenceFrame_ = value;
  return ChangeProperty(kReferenceFrameDispId, 0, [this] {
    if (renderer_) renderer_->SetReferenceFrame(referenceFrame_);
  });
}

void Orbis::DrawOtherReferenceFrames() {
  // A copy: a frame's own calls may change the list while it is walked.
  const std::vector<ks::ComPtr<IKS_ReferenceFrame>> frames = frameList_;
  for (const auto& frame : frames) {
    LONG id = 0;
    if (FAILED(frame->get_id(&id)) || id == activeFrameId_) continue;
    ks::ComPtr<IKS_RefFramePrivate> face = frame.As<IKS_RefFramePrivate>();
    if (!face) continue;
    face->Scale(-1.0);  // automatic: the tripod follows the scene's size
    face->Draw(0);
  }
}
