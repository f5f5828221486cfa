/*
 * Builds the fixed text that surrounds the nodes' own output, each piece returned as a string for
 * the caller to join. Each header leaves a block open (Separator for 1.0, the Group's children
 * list for 2.0) that the matching trailer closes, so the two are used as a pair.
 */
#include "kernel/src/exports/vantre_vrml_framing.h"

#include <cmath>
#include <cstdio>

#include "platform/base/wintime.h"

namespace vantre {

namespace {

// printf into a string; the texts here are short.
template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  // snprintf returns the length the whole text would need, so the count is capped at 255, the most
  // the buffer holds beside its terminator; a negative result gives an empty string.
  return std::string(buffer, n > 0 ? std::min<size_t>(n, sizeof buffer - 1) : 0);
}

}  // namespace

std::string Vrml1Header() { return "#VRML V1.0 ascii\n\r\nSeparator {\r\n"; }

std::string Vrml1Trailer() { return "}\r\n"; }

std::string Vrml2Header(const VantreBBox& box, ks::wstring_view author, const std::string& date) {
  std::string out = "#VRML V2.0 utf8\r\nWorldInfo {\r\n";
  out += "\tinfo \"Panoptic export VRML 2.0,\r\n";
  out += "\t\tOrvane, Inc.\r\n";
  out += "\t\tAuthor: " + ks::ToUtf8(author) + "\r\n";
  out += "\t\tDate: " + date + "\"\r\n";
  out += "}\r\n";
  // An empty box reads as a point at the origin.
  const bool empty = box.IsEmpty();
  const float minX = empty ? 0.0f : box.minX, maxX = empty ? 0.0f : box.maxX;
  const float minY = empty ? 0.0f : box.minY, maxY = empty ? 0.0f : box.maxY;
  const float cx = (minX + maxX) / 2.0f, cy = (minY + maxY) / 2.0f;
  out += Format("Transform\r\n{\r\n\ttranslation %.3f %.3f 0\r\n", cx / 1000.0f, cy / 1000.0f);
  out += "\tchildren\r\n\t[\r\n\tViewpoint {\r\n";
  const float ex = maxX - minX, ey = maxY - minY;
  // The viewpoint is offset along -y and +z from the box centre, and the tilt about x aims it back
  // there. A box of 3000 by 4000 gives l = 10000, position 0 -8.000 10.000 and angle acos(10000 /
  // 12806) = 0.675.
  const float l = 2.0f * std::sqrt(ex * ex + ey * ey);
  out += Format("\t\tposition 0 %.3f %.3f\r\n", -2.0f * ey / 1000.0f, l / 1000.0f);
  const float hyp = std::sqrt(l * l + 4.0f * ey * ey);
  const float angle = hyp > 0.0f ? std::acos(l / hyp) : 0.0f;
  out += Format("\t\torientation 1 0 0 %.3f\r\n\t\t}\r\n\t]\r\n}\r\n", angle);
  out += "Group\r\n{\r\nchildren\r\n\t[\r\n";
  return out;
}

std::string Vrml2Trailer() { return "\t]\r\n}\r\n"; }

std::string VrmlDateToday() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return Format("%02u/%02u/%02u", unsigned{t.wMonth}, unsigned{t.wDay}, unsigned{t.wYear} % 100u);
}

}  // namespace vantre
