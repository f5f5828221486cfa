// OmbraHost: what stands in for the 3D control around a markup graph until
// the control hosts it, for tests and programs (qvm-render). It holds the
// real kernel scene and renderer on a headless window with an off-screen
// frame, the markup graph (Kestrane.MarkupGraph, initialised with the host's
// control object), the control's point and vector classes registered
// in-process under the control's class ids, and named reference frames.
//
// The control object answers IKS_OrbisPrivate (the members the markups call
// record themselves in Calls() and act; the others answer E_NOTIMPL) and
// IOrbis (late-bound through the control's own dispatch table; the members
// the markups call answer, the rest E_NOTIMPL). JumpBrowserOn only records.
//
//   ombra::OmbraHost host;
//   if (!host.Start(1024, 768, error)) ...
//   host.LoadModel(u"part.qvm");  host.FitView();  host.Render();
//   host.Graph()->CreateMarkup(ks::Bstr(u"distance"), &mk);
//   host.Graph()->InsertMarkup(mk, &res);          // placing starts
//   host.PickAt(x, y);  host.PickAt(x2, y2);       // kernel picks to the captured sink
//   host.MouseMoveRay(x3, y3);  host.LButtonDown(x3, y3);  host.LButtonUp(x3, y3);
//
// Window positions are pixels of the frame counted from its bottom-left
// corner, as the renderer places labels.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kernel/iscenegraph3.h"
#include "markups/imarkup_graph.h"
#include "platform/com/comptr.h"
#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"

namespace ombra {

class HostControl;

class OmbraHost {
 public:
  OmbraHost();
  ~OmbraHost();
  OmbraHost(const OmbraHost&) = delete;
  OmbraHost& operator=(const OmbraHost&) = delete;

  // Creates the scene, the renderer, the frame and the graph (the given one,
  // else a Kestrane.MarkupGraph); false with a reason.
  bool Start(int width, int height, std::string& error, IMarkupGraph* graph = nullptr);
  bool LoadModel(const char16_t* path, std::string& error);
  // A box-shaped part from low to high, for tests that need a model; its
  // part instance's GUID text goes to guid when given.
  bool AddBox(const GP_Point<double>& low, const GP_Point<double>& high, std::u16string* guid = nullptr);
  // The same box without its top face: its rim (at high.z) is a free edge.
  bool AddOpenBox(const GP_Point<double>& low, const GP_Point<double>& high, std::u16string* guid = nullptr);
  // A node object over the kernel node with this GUID text (and element).
  ks::ComPtr<IKS_Node> Node(const std::u16string& guid, LONG elementId = 0) const;
  // Looks at the scene's box (or the given one) from the isometric direction.
  void FitView();
  void FitView(const GP_Point<double>& low, const GP_Point<double>& high, bool perspective);
  GL_Camera& Camera();

  // Draws one frame: the model, then the graph's markups (Draw(32), Draw(1)).
  bool Render(bool markups = true);
  // A frame in two halves, for callers that draw in between: the scene is
  // set up (and the model drawn when asked); EndFrame closes it and keeps
  // the pixels.
  bool BeginFrame(bool model);
  void EndFrame();
  // The renderer the markups are handed (the host's own by default).
  void SetMarkupRenderer(IKSGraphics* renderer);
  // The last frame's pixels as 0xAARRGGBB, rows from the top.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  uint32_t PixelAt(int x, int yFromBottom) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Where a model point lands in the last frame (pixels from the bottom-left).
  bool Project(const GP_Point<double>& p, double& x, double& y) const;

  IMarkupGraph* Graph() const { return graph_.Get(); }
  ISceneGraph3* Scene() const { return scene_.Get(); }
  IKSGraphics* Renderer() const { return renderer_.Get(); }
  IUnknown* Control() const;
  HWND Window() const { return window_; }

  // The input the control has captured into a sink (false when none is).
  bool LButtonDown(int x, int y);
  bool LButtonUp(int x, int y);
  bool RButtonDown(int x, int y);
  bool RButtonUp(int x, int y);
  bool MouseMove(int x, int y);
  bool MouseMoveRay(int x, int y);
  bool MouseNoMove(int x, int y);
  bool Key(int key);
  // A point pick through the kernel at (x, y); the picked point becomes the
  // control's last pick and the captured scene sink hears OnPick. False
  // when nothing was hit or no sink is captured.
  bool PickAt(int x, int y);
  // A part pick through the kernel at (x, y): the part instance hit becomes
  // the control's picked node (PickGetNode), its point the last pick, and
  // the captured sink hears OnPick. False on a miss or without a sink.
  bool PickPartAt(int x, int y);
  // The same with a point given directly.
  bool PickPoint(const GP_Point<double>& point);
  // A free-edge pick at (x, y) as the control makes it for the picking type
  // asked last: "freeformedge" and "coplanarfreeformedge" pick a kernel
  // chain (the current edge, PickGetEdge), "lastfreeformedge" a chain
  // joined to the current one (the attached edge, PickGetAttachedEdge) or,
  // on the current edge itself, complete it. The captured sink hears OnPick;
  // false on a miss or without a sink.
  bool PickEdgeAt(int x, int y);
  // Draws frames until the kernel hands out a chain at (x, y) (its scan
  // thread builds the parts' chains once the scene is drawn), for at most
  // bound; false when none came.
  bool WaitForEdgeAt(int x, int y, std::chrono::milliseconds bound);
  // The same pick with the edge given directly: it becomes the current
  // edge ("freeformedge", "coplanarfreeformedge") or the attached edge.
  bool PickEdge(IKS_FreeEdge* edge);
  bool HasCapture() const;

  // A frame named name with an origin and x and y axes (world coordinates).
  ks::ComPtr<IKS_ReferenceFrame> AddReferenceFrame(const char16_t* name, const GP_Point<double>& origin,
                                                   const GP_Vector<double>& xAxis, const GP_Vector<double>& yAxis);
  void SetUnitMultiplier(double um);
  void SetBackground(float r, float g, float b);

  // What the markups asked of the control, one line per call ("StopMarkupEditing()").
  const std::vector<std::string>& Calls() const;
  void ClearCalls();
  // The picking types asked for, in order.
  const std::vector<std::u16string>& PickingTypes() const;

 private:
  bool PickFrame(int x, int y, float eye[3], double screen[16], float& xs, float& ys, float& diagonal) const;
  bool Ray(int x, int y, GP_Point<double>& start, GP_UnitVector<double>& direction) const;
  // The pick arguments of the kernel's edge picks at (x, y).
  struct EdgePick {
    float eye[3], toward[3], xs, ys, diagonal;
    double screen[16];
  };
  bool AddBoxFaces(const GP_Point<double>& low, const GP_Point<double>& high, bool top, std::u16string* guid);
  bool EdgePickAt(int x, int y, EdgePick& pick) const;
  ks::ComPtr<IKS_FreeEdge> PickKernelEdge(const EdgePick& pick) const;
  bool FireEdgePick(LONG id);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> bits_;
  std::vector<uint32_t> pixels_;
  HWND window_ = nullptr;
  HDC memory_ = nullptr;
  ks::ComPtr<ISceneGraph3> scene_;
  ks::ComPtr<IKSGraphics> renderer_;
  ks::ComPtr<IMarkupGraph> graph_;
  ks::ComPtr<HostControl> control_;
  GL_Camera camera_;
  std::unique_ptr<GL_Viewport> viewport_;
  double modelView_[16] = {};
  double projection_[16] = {};
  bool framed_ = false;
  std::vector<DWORD> cookies_;
  int nextPart_ = 0;
};

}  // namespace ombra
