// The class factories of the NURBS surfaces and curves and the trimming loops
// (declared extern in server.cpp, see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdk3d/src/ks_nurbs_curve.h"
#include "import/sdk3d/src/ks_nurbs_surface.h"
#include "import/sdk3d/src/ks_trim_loops.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<KS_NURBSSurface>;
template class ks::ClassFactory<KS_NURBSCurve>;
template class ks::ClassFactory<KS_NURBSCurves>;
template class ks::ClassFactory<KS_OuterLoops>;
template class ks::ClassFactory<KS_OuterLoop>;
template class ks::ClassFactory<KS_InnerLoops>;
template class ks::ClassFactory<KS_InnerLoop>;
