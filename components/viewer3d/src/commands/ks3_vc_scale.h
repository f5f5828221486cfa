// KS3_VC_Scale: the command behind the units list of the command bar. Made
// for 5001 to 5010 (and for the list itself, 1189), it stores the unit of
// its id as the "Units" setting of the current user and makes the 3D
// control reload its basic settings; it ends at once.
//
//   KS3_VC_Scale feet(component, 5009);
//   feet.Start();              // "Units" = "Feet", the control reloads
//
// The key is opened for setting values, never made: when it cannot be
// opened or written the stored unit stays and the control reloads the
// unchanged settings. Id 1189 (no unit of its own) stores nothing.
#pragma once

#include "components/viewer3d/src/commands/ks3_view_command.h"

namespace ksviewer {

class KS3_VC_Scale final : public KS3_ViewCommand {
 public:
  static constexpr const WCHAR* kUnitsKey = u"SOFTWARE\\Orvane\\InstallApps\\Kestrane Reader\\General Options";
  static constexpr const WCHAR* kUnitsValue = u"Units";
  static constexpr int kFirstUnitCommand = 5001;

  using KS3_ViewCommand::KS3_ViewCommand;
  bool Start() override;
  // The English unit name a scale command id stores; null for another id.
  static const WCHAR* UnitNameOf(int commandId);
};

}  // namespace ksviewer
