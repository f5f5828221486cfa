/*
 * Sorts control ids by tables of inclusive id ranges and by single ids, so the bar can decide how
 * to treat a control from its id alone. The split buttons appear twice, in the table of first
 * faces and in the id tests of the update kinds, and the two must name the same popups.
 */
#include "components/viewer3d/src/commandbar/command_bar_kinds.h"

namespace ksviewer {
namespace {

struct Range {
  int first;
  int last;
};

constexpr Range kDirectLocked[] = {{1022, 1024}, {1028, 1035}, {1039, 1042}, {1072, 1072}, {1112, 1113},
                                   {1144, 1147}, {1166, 1172}, {1175, 1176}, {1182, 1182}};
constexpr Range kDirect[] = {{1025, 1027}, {1043, 1054}, {1058, 1058}, {1088, 1096}, {1131, 1133},
                             {1152, 1153}, {1157, 1159}, {1177, 1177}, {1184, 1184}, {1186, 1188},
                             {1193, 1193}};

template <size_t N>
bool InRanges(const Range (&ranges)[N], int id) {
  for (const Range& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

}  // namespace

const SplitButton kSplitButtons[9] = {{1087, 1088}, {1077, 1028}, {1115, 1142}, {1075, 1021}, {1079, 1032},
                                      {1083, 1068}, {1080, 1043}, {1126, 1055}, {1081, 1057}};

// No id is in both range lists, so the order of the tests does not matter: 1088 is direct, while
// its neighbour 1087 is a split button.
UpdateKind UpdateKindOf(int id) {
  if (InRanges(kDirectLocked, id)) return UpdateKind::kDirectLocked;
  if (InRanges(kDirect, id)) return UpdateKind::kDirect;
  if (id == 1075 || id == 1087) return UpdateKind::kSplit;
  if (id == 1077 || (id >= 1079 && id <= 1081) || id == 1083 || id == 1115 || id == 1126)
    return UpdateKind::kSplitLocked;
  if (id == kUnitsList) return UpdateKind::kUnits;
  return UpdateKind::kNone;
}

bool IsSplitButton(int id) {
  for (const SplitButton& b : kSplitButtons)
    if (b.popup == id) return true;
  return false;
}

bool MovesItsFace(int id) { return id != 1079 && IsSplitButton(id); }

}  // namespace ksviewer
