/*
 * Opens a help page through the suite's opener, answering false without a help file or on failure.
 */
#include "app/src/commandbars/help_topics.h"

#include "app/src/shell/ks3_app.h"
#include "utility/ui/vel_show_help.h"

namespace kestrane {

bool ShowHelpTopic(const KS3_App& app, const WCHAR* topic) {
  if (app.HelpFile().empty()) return false;
  return VelShowHelp(app.HelpFile().c_str(), topic) == ERROR_SUCCESS;
}

}  // namespace kestrane
