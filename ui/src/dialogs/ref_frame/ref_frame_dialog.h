// RefFrameDlg: the process's modeless reference-frame dialog (template 131),
// in which the user edits one frame of the 3D control: its name, its origin
// (tab 0) and axes (tab 1) typed relative to another frame or picked in the
// view, or a rotation about one of its own axes (tab 2).
//
//   RefFrameDlg::GetInstance(&context)->Show(control, frame);     // an existing frame
//   RefFrameDlg::GetInstance(&context)->ShowNew(control, u"Frame (2)");   // made on the active frame
//   RefFrameDlg::DestroyInstance();                                // the tree's teardown
//
// Editing is immediate: a pick or Apply changes the frame at once; Cancel
// restores the values saved at the last show or Apply, or removes a frame
// the dialog made, and makes the world frame active. The world frame (id 0)
// is shown read-only. A field counts as valid when "%lf" reads one number
// from it (C locale); an invalid field disables Apply, and OK leaves the
// frame's value of an invalid field as it is. The placement is kept under
// the application's "Workspace\Viewer\RefFrameDlg" (not read while SHIFT is
// held). RunningMode of the settings object is true while the window is up.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/com/comptr.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/menus/command_state.h"
#include "ui/src/pickers/pick_modes.h"
#include "utility/ui/vel_dialog.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksui {

// The rotation of step "about an own axis": the tip of the turned axis
// rotated by `degrees` about the frame's own axis `about` (1 X, 2 Y, 3 Z)
// through `origin`, minus the origin. `axes` are the frame's X, Y, Z.
Vec3 RotatedAxis(const Vec3& origin, const std::array<Vec3, 3>& axes, int about, double degrees);

class RefFrameDlg final : public VelDialog<RefFrameDlg>, private OrbisEventSink {
 public:
  static constexpr UINT kTemplate = 131;
  static constexpr int kName = 1005, kTabs = 1019, kApply = 248, kFocus = 1043, kRelativeTo = 1001, kPick = 1050,
                       kPrompt = 1052, kRelativeGroup = 1020, kOriginMethod = 1053, kAxisMethod = 1054, kAngle = 1091;
  static constexpr int kOriginFields[3] = {1012, 1013, 1014};
  static constexpr int kOriginSpins[3] = {1047, 1048, 1049};
  static constexpr int kUnitLabels[3] = {1044, 1045, 1046};
  static constexpr int kAxisButtons[3] = {1015, 1016, 1017};
  static constexpr int kAxisFields[3][3] = {{1022, 1023, 1024}, {1025, 1026, 1027}, {1028, 1029, 1030}};
  static constexpr int kRotationButtons[3] = {1088, 1089, 1090};
  static constexpr const WCHAR* kPlacementPath = u"Workspace\\Viewer\\RefFrameDlg";
  // The control's display code while the dialog edits: axes drawn, triad in corner 1.
  static constexpr SHORT kEditingDisplay = 21;

  static RefFrameDlg* GetInstance(const MenuContext* context);
  static RefFrameDlg* Existing();
  static void DestroyInstance();
  ~RefFrameDlg() override;

  void Show(IOrbis* control, IKS_ReferenceFrame* frame);
  void ShowNew(IOrbis* control, const WCHAR* name);

  bool IsOpen() const { return m_hwnd != nullptr && m_controlsSetUp; }
  IKS_ReferenceFrame* Frame() const { return m_frame.Get(); }
  bool IsNewFrame() const { return m_newFrame; }
  bool Valid() const { return m_valid; }
  bool Dirty() const { return m_dirty; }
  int PickingState() const { return m_picking; }
  LONG RelativeId() const { return m_relativeId; }

  void OnApply(LPARAM = 0);
  void OnOK() override;
  void OnCancel() override;
  void OnNotify(HWND control, int code, LPARAM data) override;
  HBRUSH OnCtlColorEdit(HDC dc, HWND control) override;
  void OnPick(LONG id) override;

 private:
  explicit RefFrameDlg(HWND owner);

  bool OpenWindow();
  void SetUp(IOrbis* control, IKS_ReferenceFrame* frame, LONG relativeId);
  void SetupControls();
  void FillMethodLists();
  void ShowValues();
  void SaveOriginal();
  void RestoreOriginal();
  void ReadControls();
  void UpdateControls();
  void StartPick(LPARAM = 0);
  void StopPick();
  void Apply();
  void ApplyRotation();
  void Close(bool keep);
  void CloseWindow();
  void SetQuiet(int id, const WCHAR* text);
  ks::ComPtr<IKS_ReferenceFrame> RelativeFrame() const;
  void Activate(IKS_ReferenceFrame* frame) const;

  void OnFocus(LPARAM);
  void OnValueChanged(LPARAM);
  void OnMethodChanged(LPARAM);
  void OnRelativeFrameChanged(LPARAM);
  int ChooseButton(const int (&buttons)[3], LPARAM clicked);
  void OnAxisChosen(LPARAM);
  void OnRotationAxisChosen(LPARAM);
  void OnTabChanged(LPARAM);

  HWND m_owner;
  bool m_valid = false;
  bool m_dirty = false;
  bool m_worldFrame = false;
  bool m_controlsSetUp = false;
  bool m_newFrame = false;
  bool m_quiet = false;
  int m_tab = 0;
  int m_picking = 0;
  int m_originMethod = 1;
  int m_axisMethod = 1;
  ks::wstring m_name;
  LONG m_relativeId = 0;
  double m_unitScale = 1.0;
  int m_axis = 1;
  int m_rotationAxis = 1;
  // What ReadControls read: none for a field that holds no number.
  std::array<std::optional<double>, 3> m_origin{};
  std::array<std::optional<double>, 3> m_axisValue{};
  std::optional<double> m_angle;
  ks::ComPtr<IOrbis> m_control;
  ks::ComPtr<IKS_ReferenceFrames> m_frames;
  ks::ComPtr<IKS_ReferenceFrame> m_frame;
  ks::ComPtr<IKS_Point> m_savedOrigin;
  std::array<ks::ComPtr<IKS_Vector>, 3> m_savedAxes;
  FrameOriginPointPick m_originPointPick;
  FrameOriginArcPick m_originArcPick;
  std::array<std::unique_ptr<FrameAxisEdgePick>, 3> m_edgePicks;
  std::array<std::unique_ptr<FrameAxisTwoPointPick>, 3> m_twoPointPicks;
  std::array<std::unique_ptr<FrameAxisFramePick>, 3> m_framePicks;
  std::array<std::unique_ptr<FrameAxisThreePointPick>, 3> m_threePointPicks;
  std::array<std::unique_ptr<FrameAxisPartNormalPick>, 3> m_normalPicks;
  FramePickMode* m_mode = nullptr;
  std::array<HBRUSH, 3> m_brushes{};
};

}  // namespace ksui
