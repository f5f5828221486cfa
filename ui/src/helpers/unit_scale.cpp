/*
 * Gives the factor that turns a length in the coded unit into millimetres: with code 12, 2 becomes
 * 50.8.
 */
#include "ui/src/helpers/unit_scale.h"

namespace ksui {

double GetUnitScale(unsigned long code) {
  switch (code) {
    case 0: return 0.001;
    case 1: return 1.0;
    case 2: return 10.0;
    case 3: return 1000.0;
    case 4: return 1000000.0;
    case 10: return 0.0000254;
    case 11: return 0.0254;
    case 12: return 25.4;
    case 13: return 304.8;
    case 14: return 1609344.0;
    default: return 1.0;
  }
}

}  // namespace ksui
