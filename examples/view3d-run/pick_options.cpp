/*
 * Parses --pick requests and plays them on the control as clicks, printing what each one hit. The
 * id reaches RunPicks through the shared PickEvents, which the host's event handler fills, while
 * the point is asked of the control afterwards. An event therefore has to arrive before
 * GeneratePickingOn returns to be counted.
 */
#include "examples/view3d-run/pick_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iks_reference_frame.h"

namespace view3d_run {
namespace {

// The whole text must be a number: "12a" and "" fail, "-3" passes.
bool ParseInteger(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0';
}

// Splits at the last @, so "a@b@10,20" gives type "a@b", x 10 and y 20. An empty type is refused.
bool ParsePick(const std::string& value, PickRequest& pick) {
  const size_t at = value.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  const size_t comma = value.find(',', at);
  if (comma == std::string::npos) return false;
  pick.type = value.substr(0, at);
  return ParseInteger(value.substr(at + 1, comma - at - 1), pick.x) && ParseInteger(value.substr(comma + 1), pick.y);
}

// "X Y Z" of the picked point, or "-".
std::string PickedPoint(IOrbis& control) {
  ks::ComPtr<IUnknown> object;
  control.PickGetPoint(object.Put());
  ks::ComPtr<IKS_Point> point = object.As<IKS_Point>();
  double x = 0, y = 0, z = 0;
  if (!point || FAILED(point->get_x(&x)) || FAILED(point->get_y(&y)) || FAILED(point->get_z(&z))) return "-";
  char text[96];
  std::snprintf(text, sizeof text, "%.6g %.6g %.6g", x, y, z);
  return text;
}

}  // namespace

// Closes the gaps in argv as it goes. On failure argc keeps its old value although entries may
// have moved, so the arguments are not to be used further.
bool TakePickOptions(int& argc, char** argv, std::vector<PickRequest>& picks, std::string& error) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pick") != 0) {
      argv[out++] = argv[i];
      continue;
    }
    PickRequest pick;
    if (i + 1 >= argc || !ParsePick(argv[i + 1], pick)) {
      error = std::string("--pick ") + (i + 1 < argc ? argv[i + 1] : "") + ": expected TYPE@X,Y";
      return false;
    }
    picks.push_back(pick);
    ++i;
  }
  argc = out;
  argv[argc] = nullptr;
  return true;
}

bool RunPicks(IOrbis& control, const std::vector<PickRequest>& picks, PickEvents& events) {
  if (picks.empty()) return true;
  ks::ComPtr<IKS_OrbisPrivate> inner;
  if (FAILED(control.QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid()))) return false;
  for (const PickRequest& pick : picks) {
    control.PickingType(ks::Bstr(ks::ToUtf16(pick.type).c_str()));
    // Clears the previous pick's event, so a click that hits nothing prints "none". Reset leaves
    // id as it was, which is why fired is tested first.
    events.Reset();
    inner->GeneratePickingOn(pick.x, pick.y);
    const std::string id = events.fired ? std::to_string(events.id) : "none";
    std::printf("pick %s %s %s\n", pick.type.c_str(), id.c_str(), PickedPoint(control).c_str());
    std::fflush(stdout);
  }
  return true;
}

}  // namespace view3d_run
