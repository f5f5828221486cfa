// The polyline maker's writing into a kernel scene graph through its dual
// ISceneGraph2 interface. The kernel's errCode results are not read: a call
// that fails leaves that entity incomplete and the maker goes on.
#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "kernel/iscenegraph2.h"

namespace {

class SceneGraphSink final : public Qiu_LineSink {
 public:
  explicit SceneGraphSink(ISceneGraph2* sg) : sg_(sg) {}
  void BeginPolyLine(int part) override { sg_->BeginPolyLine(part, &err_); }
  void SetPointTolerance(int part, float tolerance) override { sg_->SetPointTolerance(part, tolerance, &err_); }
  void SetPolyLineColor(int part, float r, float g, float b) override { sg_->SetPolyLineColor(part, r, g, b, &err_); }
  void SetPolyLineStipple(int part, int stipple) override { sg_->SetPolyLineStipple(part, stipple, &err_); }
  void AddPolyLinePoint(int part, const float xyz[3]) override {
    float point[3] = {xyz[0], xyz[1], xyz[2]};
    sg_->AddPolyLinePoint(part, point, &err_);
  }
  void EndPolyLine(int part) override { sg_->EndPolyLine(part, &err_); }

 private:
  ISceneGraph2* sg_;
  int err_ = 0;
};

}  // namespace

Qiu_LineSink* NewSceneGraphSink(ISceneGraph2* sceneGraph) { return new SceneGraphSink(sceneGraph); }

Qiu_PolyLinesMaker::~Qiu_PolyLinesMaker() {
  sorters_.clear();
  ownSink_ = nullptr;
  if (sceneGraph_) sceneGraph_->Release();
}
