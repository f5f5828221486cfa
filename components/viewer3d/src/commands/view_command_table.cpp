/*
 * Fills the caller's map from command id to a function that makes that command, using a constant
 * table whose functions are all instances of one template. The id is passed on to the command's
 * constructor, so several ids can share one class: 5001 and 5002 both make a KS3_VC_Scale, each
 * told its own id.
 */
#include "components/viewer3d/src/commands/view_command_table.h"

#include <new>

#include "components/viewer3d/src/commands/focus_commands.h"
#include "components/viewer3d/src/commands/ks3_vc_scale.h"

namespace ksviewer {
namespace {

// A failed allocation makes no command.
template <class Command>
KS3_ViewCommand* Make(KS3_ViewerComponent* component, int commandId) {
  return new (std::nothrow) Command(component, commandId);
}

struct CommandRow {
  int id;
  KS3_ViewCommandCreator create;
};

constexpr CommandRow kRows[] = {
    // Reference frame, focus and look-at.
    {1021, &Make<KS3_VC_FocusAll>},
    {1022, &Make<KS3_VC_FocusWindow>},
    {1023, &Make<KS3_VC_FocusOnPart>},
    {1024, &Make<KS3_VC_FocusOnPoint>},
    {1072, &Make<KS3_VC_NewReferenceFrame>},
    {1112, &Make<KS3_VC_LookSurfaceNormal>},
    {1113, &Make<KS3_VC_LookAnnotation>},
    {1176, &Make<KS3_VC_LookAnnotationPlane>},
    // The length unit: the units list and its ten entries.
    {1189, &Make<KS3_VC_Scale>},
    {5001, &Make<KS3_VC_Scale>},
    {5002, &Make<KS3_VC_Scale>},
    {5003, &Make<KS3_VC_Scale>},
    {5004, &Make<KS3_VC_Scale>},
    {5005, &Make<KS3_VC_Scale>},
    {5006, &Make<KS3_VC_Scale>},
    {5007, &Make<KS3_VC_Scale>},
    {5008, &Make<KS3_VC_Scale>},
    {5009, &Make<KS3_VC_Scale>},
    {5010, &Make<KS3_VC_Scale>},
};

}  // namespace

void AddViewCommandRows(std::map<int, KS3_ViewCommandCreator>& table) {
  // emplace leaves an id already in the map untouched, so a row the caller added earlier stays.
  for (const CommandRow& row : kRows) table.emplace(row.id, row.create);
}

}  // namespace ksviewer
