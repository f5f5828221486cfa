// The commands that move the camera or add a reference frame. Six hand an
// interactive pick to the 3D control (a part, a point, a surface, an
// annotation, a plane, or a window dragged in the view) and wait until the
// control reports the operation complete or aborted (its MouseAction
// event, which the component turns into the end and the prompt); focus on
// the whole model and the new reference frame end at once.
//
//   1021 KS3_VC_FocusAll              1112 KS3_VC_LookSurfaceNormal
//   1022 KS3_VC_FocusWindow           1113 KS3_VC_LookAnnotation
//   1023 KS3_VC_FocusOnPart           1176 KS3_VC_LookAnnotationPlane
//   1024 KS3_VC_FocusOnPoint          1072 KS3_VC_NewReferenceFrame
//
// Each shows its prompt before calling the control; view 0 is the
// control's current view, and no part, point or annotation starts the
// control's own pick.
#pragma once

#include "components/viewer3d/src/commands/ks3_view_command.h"

namespace ksviewer {

#define KS3_DECLARE_VIEW_COMMAND(Name)          \
  class Name final : public KS3_ViewCommand {   \
   public:                                      \
    using KS3_ViewCommand::KS3_ViewCommand;     \
    bool Start() override;                      \
  };

KS3_DECLARE_VIEW_COMMAND(KS3_VC_FocusAll)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_FocusWindow)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_FocusOnPart)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_FocusOnPoint)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_LookSurfaceNormal)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_LookAnnotation)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_LookAnnotationPlane)
KS3_DECLARE_VIEW_COMMAND(KS3_VC_NewReferenceFrame)

#undef KS3_DECLARE_VIEW_COMMAND

}  // namespace ksviewer
