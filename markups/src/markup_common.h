// KS_MarkupCommon: the state and default behaviour every markup kind
// shares: identity, user id, flags, unit, colours, font, label, extra
// text, link, reference frame, dates and authors, the context menu, the
// common part of the markup element and the drawing helpers. Its virtual
// operations are the kinds' extension points; KS_MarkupCommInterfaces
// (markup_comm_interfaces.h) turns the COM interfaces into calls on them.
//
// Links are weak where the markup does not own: the graph (a markup may
// outlive it) and, in the graph, the shown extra text.
#pragma once

#include <memory>
#include <span>

#include "markups/src/ombra_label.h"
#include "markups/src/ombra_xtext.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/gdi/font_face.h"
#include "platform/ui/window_types.h"
#include "platform/xml/dom.h"
#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"
#include "utility/gp_vector.h"
#include "utility/vel_time.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iks_reference_frame.h"

namespace ombra {

class MarkupGraph;
class MarkupXmlWriter;
using GraphLink = std::weak_ptr<MarkupGraph*>;

// Context-menu commands of every markup.
enum MarkupCommand : int {
  kCmdTitle = 1,
  kCmdSeparator = 990,
  kCmdStayOnTop = 991,
  kCmdLockPosition = 992,
  kCmdShowXText = 994,
  kCmdDelete = 1000,
  kCmdAsEnvironment = 600,
};

class KS_MarkupCommon {
 public:
  static constexpr size_t kLabelTextLength = 256;
  static constexpr size_t kAttributeLimit = 240;
  static constexpr size_t kTimeLimit = 255;

  KS_MarkupCommon();
  virtual ~KS_MarkupCommon();
  KS_MarkupCommon(const KS_MarkupCommon&) = delete;
  KS_MarkupCommon& operator=(const KS_MarkupCommon&) = delete;

  // The kinds' operations, in the order of their slots.
  virtual void AddMenuItems() = 0;
  virtual void PrepareMenu() = 0;
  virtual void Recompute() = 0;
  virtual bool WriteXmlText(BSTR* out);
  virtual bool MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) = 0;
  virtual bool Parse(IKsXmlNode* node) = 0;
  virtual void GoMouseEditingTo(bool on) = 0;
  virtual void GoEditingTo(bool on) = 0;
  virtual short KindType() const = 0;
  virtual const char16_t* KindName() const = 0;
  virtual bool InitMarkup(IUnknown* graph, IUnknown* control, IUnknown* sg2) = 0;
  virtual bool IsComplete() = 0;
  virtual void DrawMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h) = 0;
  virtual void ScanMarkup(IKSGraphics* renderer, bool force, LONG x, LONG y, LONG w, LONG h,
                          IUnknown* printEngine) = 0;
  // Writes the kind's element into the open root (WriteXmlHeader first).
  virtual void WriteXml(MarkupXmlWriter& out) = 0;
  virtual void RecomputeIfRelative() = 0;
  virtual void ChangeLabelColor(const GL_Color& colour);
  virtual void ApplyLabelFont();
  virtual bool HitMarkup(LONG x, LONG y);
  virtual bool HitLabelLink(LONG x, LONG y);
  virtual bool StaysFront() const { return stayFront_; }
  virtual void ChangeStayFront(bool on);
  virtual bool IsEditable() const { return editable_; }
  virtual void ChangeEditable(bool on);
  virtual IUnknown* GetUnknown() = 0;
  virtual bool AttachFrame(IKS_ReferenceFrame* frame);
  virtual bool PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) = 0;

  // Plain state for the graph and the kinds.
  int Id() const { return id_; }
  bool Deleted() const { return deleted_; }
  void SetDeleted(bool on) { deleted_ = on; }
  bool Editing() const { return editing_; }
  bool PositionLocked() const { return lockPosition_; }
  const ks::wstring& UserId() const { return userId_; }
  Ombra_Label* Label() const { return label_.get(); }
  const ks::wstring& LabelText() const { return labelText_; }
  Ombra_XText* XText() const { return xtext_.get(); }
  HMENU ContextMenu() const { return contextMenu_; }
  MarkupGraph* Graph() const;
  IKS_OrbisPrivate* Control() const { return control_.Get(); }
  ks::ComPtr<IKSGraphics> Renderer() const;
  bool Visible() const { return visible_; }
  float Opacity() const { return opacity_; }
  // The factor in use: the markup's own, or the environment's.
  double FactorInUse() const;
  // The suffix after values (empty while showUnit is off).
  ks::wstring UnitSuffixText() const;

 protected:
  // The common initialisation; false without a control or a graph.
  bool CommonInit(IUnknown* graph, IUnknown* control);
  void MarkReady();
  void MarkChanged();
  void Notify();
  void SetLabelText(ks::wstring_view text);
  // The label takes the text, a centring offset and the depth switch.
  void PlaceLabel(const GP_Point<double>& anchor);
  void SetUserName(ks::wstring_view name);
  bool SetUnitCode(int code);
  void SetUnitFactor(double factor);
  void SetXText(ks::wstring_view text);
  void SetXLine(ks::wstring_view text);
  bool FollowLink();
  void SetHref(ks::wstring_view href);

  // The common part of the element.
  // The markup element on its own document, as WriteXml writes it.
  ks::ComPtr<IKsXmlNode> WriteElement();
  void WriteXmlHeader(MarkupXmlWriter& out, bool withUnits);
  bool ParseCommon(IKsXmlNode* node);
  void MixCommon(double t, IKsXmlNode* first, IKsXmlNode* second);
  // The kinds' MixParse over one label position: the common part, then the
  // position a fraction t of the way from the first state's "POSITION" to
  // the second's (fallback for a state without one, the origin for one
  // that does not read), then a recompute. False without both states.
  bool MixLabelPosition(double t, IKsXmlNode* first, IKsXmlNode* second, const GP_Point<double>& fallback,
                        GP_Point<double>& position);
  // The end of a kind's Parse: recomputed and shown as finished (drawable,
  // not edited, not deleted).
  void ShowParsed();
  // Reads an element text (the kinds' loadXML).
  HRESULT ParseXmlText(BSTR text);

  // The editing look every kind shares: while edited the label is
  // highlighted and the markup is drawn as being edited, not as finished.
  void EnterEditing();
  void LeaveEditing();
  // Editing on or off with that look, then a recompute.
  void EditingThenRecompute(bool on);
  // The same, recomputing only when the edit begins: the markup left keeps
  // its geometry.
  void EditingRecomputedOnEntry(bool on);
  // Placing by mouse: on, the markup leaves its place (placed off) and is
  // edited; off, it is placed again and drawn as finished. Then it is
  // recomputed.
  void PlaceByMouse(bool on, bool& placed);
  // The left button's release ends the edit under way (GoEditingTo off);
  // false when there is no control or no edit.
  bool EndEditingOnRelease();
  // The label put at `at` to follow the mouse from there (the graph edits
  // the markup by mouse).
  void FollowMouseFrom(GP_Point<double>& position, const GP_Point<double>& at);
  // A kind's SetPosition: the label moved to (x, y, z) and placed, then
  // recomputed, shown and the change recorded.
  HRESULT PlaceLabelAt(GP_Point<double>& position, bool& placed, double x, double y, double z);
  // Moves a label being placed along the pointer's ray at the depth the
  // kind keeps for all its markups; the first move of a placing (restart
  // set) takes `factor` of the label's distance from the ray's start as
  // that depth. Then the markup is edited and recomputed.
  void MoveLabelAlongRay(GP_Point<double>& position, const GP_Point<double>& start, const GP_UnitVector<double>& dir,
                         double& depth, bool& restart, double factor);

  // The context menu.
  void BuildContextMenu(const char16_t* title);
  void BuildUnitMenu();
  void PrepareUnitMenu();
  // The angle kinds' unit submenu: 500 "Degree", 510 "Radians",
  // 520 "Deg-Min-Sec", 530 "Grads"; Prepare checks the unit's item.
  void BuildAngleMenu();
  void PrepareAngleMenu(int angleUnit);
  // Shows the menu at the window point; true when the base handled the
  // command (the kind runs the others). The command comes back in command.
  bool TrackContextMenu(LONG x, LONG y, int& command);
  void DestroyMenus();

  // The first of the points whose screen projection lies within 2 pixels
  // of (sx, sy) each way goes to x, y, z; false when none does.
  static bool PickScreenPoint(IKSGraphics* renderer, std::span<const GP_Point<double>> points, LONG sx, LONG sy,
                              double& x, double& y, double& z);

  // Drawing helpers.
  void BeginDraw(IKSGraphics* renderer);
  void EndDraw(IKSGraphics* renderer);
  void DrawLabel(IKSGraphics* renderer);
  GP_Point<double> DrawTaper(IKSGraphics* renderer, const GP_Point<double>& tip, const GP_Point<double>& toward,
                             double size, IUnknown* printEngine);
  void DrawPointMarker(IKSGraphics* renderer, const GP_Point<double>& point, const GL_Color& colour);
  // The arc around centre from one unit direction to another, in steps of
  // about 4.5 degrees: twice (wide, then thin) on screen, or one polyline
  // to a print engine (IVel_VectorCallback) when one is given.
  void DrawArc(IKSGraphics* renderer, const GP_Point<double>& centre, const GP_Vector<double>& from,
               const GP_Vector<double>& to, double radius, IUnknown* printEngine);
  // Frame conversions; without a frame they return their input.
  GP_Point<double> ToFrame(const GP_Point<double>& p) const;
  GP_Point<double> FromFrame(const GP_Point<double>& p) const;
  GP_Vector<double> ToFrame(const GP_Vector<double>& v) const;
  GP_Vector<double> FromFrame(const GP_Vector<double>& v) const;
  bool HasFrame() const { return referenceFrame_ != nullptr; }
  IKS_ReferenceFrame* Frame() const { return referenceFrame_.Get(); }

  GraphLink graph_;
  int id_;
  ks::wstring userId_;
  ks::ComPtr<IKsXmlDocument> xmlDocument_;
  ks::ComPtr<IKS_OrbisPrivate> control_;
  bool deleted_ = false;
  bool ready_ = false;
  bool drawable_ = false;
  bool editing_ = false;
  HMENU contextMenu_ = nullptr;
  HMENU unitMenu_ = nullptr;
  HMENU angleMenu_ = nullptr;
  int showUnit_ = 1;
  double unitFactor_ = -1.0;
  int unit_ = 1;
  ks::ComPtr<IKS_ReferenceFrame> referenceFrame_;
  VelTime created_;
  VelTime changed_;
  ks::wstring creatorName_;
  ks::wstring changerName_;
  LOGFONTW font_{};
  ks::wstring labelText_;
  std::unique_ptr<Ombra_Label> label_;
  std::shared_ptr<Ombra_XText> xtext_;
  GL_Color lineColor_{1, 1, 0};
  GL_Color wideLineColor_{1, 1, 0};
  GL_Color secondColor_{0.8f, 0.8f, 0.8f};
  GL_Color alertColor_{1, 0, 0};
  GL_Color labelColor_{0, 0, 0};
  GL_Color fontColor_{0, 0, 0};
  bool customLabelColor_ = false;
  GL_Color customLabel_{0, 0, 0};
  bool customFontColor_ = false;
  GL_Color customFont_{0, 0, 0};
  bool hasLink_ = false;
  ks::wstring href_;
  int newWindow_ = 0;
  float opacity_ = 1.0f;
  bool visible_ = true;
  bool stayFront_ = false;
  bool lockPosition_ = false;
  float savedOpacity_ = 1.0f;
  bool savedVisible_ = true;
  int pressX_ = 0;
  int pressY_ = 0;
  int decimals_ = 2;
  bool editable_ = true;
  bool showXLine_ = false;
  ks::wstring xline_;

  friend class MarkupGraph;
  template <class, class, class>
  friend class KindDual;
};

// The logon name, at most 255 characters.
ks::wstring LogonName();

}  // namespace ombra
