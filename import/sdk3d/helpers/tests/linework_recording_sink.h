// A Qiu_LineSink that writes every call as text, one entity per line:
//   "B7 T1e-16 C0.5,0.5,0.5 S10 P0,0,0 P1,0,0 E7"
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "import/sdk3d/helpers/qiu_polylines_maker.h"

// BeginPolyLine opens a new string and the other calls append to the last one, so the text keeps
// the exact call order. Part numbers show only in the B and E tokens.
class RecordingSink : public Qiu_LineSink {
 public:
  void BeginPolyLine(int part) override { entities.push_back(Call('B', std::to_string(part))); }
  void SetPointTolerance(int, float tolerance) override { Add(Call('T', Number(tolerance))); }
  void SetPolyLineColor(int, float r, float g, float b) override {
    Add(Call('C', Number(r) + "," + Number(g) + "," + Number(b)));
  }
  void SetPolyLineStipple(int, int stipple) override { Add(Call('S', std::to_string(stipple))); }
  void AddPolyLinePoint(int, const float xyz[3]) override {
    Add(Call('P', Number(xyz[0]) + "," + Number(xyz[1]) + "," + Number(xyz[2])));
    ++points;
  }
  void EndPolyLine(int part) override { Add(Call('E', std::to_string(part))); }

  static std::string Call(char name, const std::string& arguments) {
    std::string call(1, name);
    call += arguments;
    return call;
  }
  static std::string Number(double v) {
    char text[32];
    // %g keeps six significant digits: 1 - 1e-7 and 1 + 1e-7 both print as 1, while 0.500002 stays
    // distinct from 0.5.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }

  std::vector<std::string> entities;
  // Counts over all entities and is not reset by BeginPolyLine.
  size_t points = 0;

 private:
  void Add(const std::string& call) {
    // A call made before any BeginPolyLine lands in a marked entity, so back() has a string and
    // the mistake shows in the comparison.
    if (entities.empty()) entities.emplace_back("(no entity)");
    entities.back() += ' ';
    entities.back() += call;
  }
};
