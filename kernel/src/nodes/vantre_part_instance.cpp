#include "kernel/src/nodes/vantre_part_instance.h"

#include <mutex>

#include "kernel/src/nodes/assembly_xml.h"
#include "kernel/src/parts/scene_point_tolerance.h"

VantrePartInstance::~VantrePartInstance() { VantrePart::ReleaseInstance(part_); }

namespace {

// Orders a pin against the exchange of an instance's part, so a pinned part
// is never one already released.
std::mutex& PartExchangeLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void VantrePartInstance::SetPart(VantrePart* part) {
  if (part == part_) return;
  if (part) part->AddInstance();
  VantrePart* old = nullptr;
  {
    std::lock_guard hold(PartExchangeLock());
    old = part_;
    part_ = part;
  }
  VantrePart::ReleaseInstance(old);
  UpdateBoundingBox();
}

VantrePart* VantrePartInstance::PinPart() const {
  std::lock_guard hold(PartExchangeLock());
  if (part_) part_->AddInstance();
  return part_;
}

int VantrePartInstance::GetChildrenCount() const {
  return part_ ? static_cast<int>(part_->ElementCount()) : 0;
}

bool VantrePartInstance::GetChildItem(int index, ks::wstring& text, int& element) const {
  text = guidText();
  if (index > GetChildrenCount()) return false;
  element = index;
  return true;
}

VantrePart* VantrePartInstance::FindPartById(uint32_t id) {
  return part_ && part_->id() == id ? part_ : nullptr;
}

int VantrePartInstance::RemoveById(uint32_t id) {
  if (internalId() != id) return 0;
  UpdateBoundingBox();
  return 1;
}

void VantrePartInstance::ApplyExplodeToTransform() {
  // W = own world x own explode x parent's inverse world: the instance keeps
  // its drawn place with the explode now part of its transform.
  VantreMatrix w = AccumulatedMatrix(Slot::kTransform);
  if (const VantreMatrix* explode = explodeTransform()) {
    w.Multiply(*explode);
    DropMatrix(Slot::kExplode);
  }
  if (parent()) w.Multiply(parent()->AccumulatedMatrix(Slot::kTransform).Inverted());
  ReplaceMatrix(Slot::kTransform, w);
  UpdateBoundingBox();
}

void VantrePartInstance::PushExplodeDown(uint32_t, const VantreMatrix& x, const VantreMatrix& m,
                                         const VantreMatrix& parentWorld) {
  const VantreMatrix own = MatrixOrIdentity(Slot::kExplode);
  // W = own world x Q x N x parent's inverse world, with Q = own explode x X
  // and N = M x inverse(own explode).
  VantreMatrix w = MatrixOrIdentity(Slot::kTransform);
  w.Multiply(parentWorld);
  w.Multiply(own);
  w.Multiply(x);
  w.Multiply(m);
  w.Multiply(own.Inverted());
  w.Multiply(parentWorld.Inverted());
  ReplaceMatrix(Slot::kTransform, w);
}

void VantrePartInstance::ScaleGeometry(float sx, float sy, float sz) {
  if (!part_) return;
  part_->ScaleGeometry(sx, sy, sz);
  // The part is shared: every instance of it, and every assembly above one,
  // now holds a box of the old size, which the picks' pre-test would trust.
  UpdateBoundingBox();
}

void VantrePartInstance::SetRenderMode(uint32_t flags) {
  if (part_) part_->SetRenderMode(guidText(), flags);
}

void VantrePartInstance::ApplyRenderMode(uint32_t bits) {
  if (part_) part_->ApplyRenderMode(guidText(), bits);
}

void VantrePartInstance::RemoveRenderMode(uint32_t bits) {
  if (part_) part_->RemoveRenderMode(guidText(), bits);
}

bool VantrePartInstance::CheckRenderModeFlag(uint32_t bits, int& state) {
  return !part_ || part_->CheckRenderModeFlag(guidText(), bits, state);
}

void VantrePartInstance::ShowEntities(int entityType, bool visible) {
  if (part_) part_->ShowEntities(guidText(), entityType, visible);
}

bool VantrePartInstance::GetEntityTypeRenderMode(int entityType, uint32_t& flags) {
  return part_ && part_->GetEntityTypeRenderMode(guidText(), entityType, flags);
}

void VantrePartInstance::SetEntityColors(uint32_t external, uint32_t internal, uint32_t edges, uint32_t border,
                                         uint32_t background, float transparency, uint32_t mask) {
  if (part_) part_->SetColors(guidText(), external, internal, edges, border, background, transparency, mask);
}

void VantrePartInstance::PushVisualProperties() {
  if (part_) part_->PushAppearance(guidText());
}

void VantrePartInstance::PopVisualProperties() {
  if (part_) part_->PopAppearance(guidText());
}

void VantrePartInstance::SetViewingType(uint16_t code) {
  if (part_) part_->SetViewingType(guidText(), code);
}

void VantrePartInstance::SetPointTolerance(float tolerance) {
  if (part_) part_->SetPointTolerance(tolerance);
}

void VantrePartInstance::SetThresholdAngle(float degrees) {
  if (!part_) return;
  SetVantreThresholdAngle(degrees);
  part_->DropRenderData();  // normals and strips follow the new angle
  part_->GeometryChanged();
}

void VantrePartInstance::DuplicateMaterial(const ks::wstring& sourceGuidText) {
  if (part_) part_->CopyColors(sourceGuidText, guidText());
}

VantreBBox VantrePartInstance::ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                                  const VantreMatrix& reference) {
  if (!part_) return VantreBBox();
  // S = (own transform x T) x (own explode x E).
  VantreMatrix s = MatrixOrIdentity(Slot::kTransform);
  s.Multiply(t);
  VantreMatrix explode = MatrixOrIdentity(Slot::kExplode);
  explode.Multiply(e);
  s.Multiply(explode);
  const VantreBBox box = part_->GetBoundBox(guidText(), s, flag, reference);
  StoreBoundingBox(box);
  return box;
}

size_t VantrePartInstance::XmlLength() const {
  return vantre::TreeXmlLength(const_cast<VantrePartInstance&>(*this), true);
}

size_t VantrePartInstance::StructureXmlLength() const {
  return vantre::TreeXmlLength(const_cast<VantrePartInstance&>(*this), false);
}

void VantrePartInstance::WriteXml(ks::wstring& out) { vantre::WriteTreeXml(*this, true, out); }

void VantrePartInstance::WriteStructureXml(ks::wstring& out) { vantre::WriteTreeXml(*this, false, out); }
