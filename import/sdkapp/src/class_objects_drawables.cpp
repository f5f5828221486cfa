// The class factories of the drawables, the polyline maker, the appearances,
// transforms and bounding boxes
// (declared extern in importer_sdk_server.cpp; see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_importer_progress.h"
#include "import/sdkapp/src/ks_importer_registrar.h"
#include "import/sdkapp/src/ks_importer_result.h"
#include "import/sdkapp/src/model/model_server.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<sdkapp::KS_PolyLineMaker>;
template class ks::ClassFactory<sdkapp::KS_Arc2D>;
template class ks::ClassFactory<sdkapp::KS_Ellipse2D>;
template class ks::ClassFactory<sdkapp::KS_Polyline2D>;
template class ks::ClassFactory<sdkapp::KS_Polygon2D>;
template class ks::ClassFactory<sdkapp::KS_Composite>;
template class ks::ClassFactory<sdkapp::KS_Text2D>;
template class ks::ClassFactory<sdkapp::KS_RasterImage>;
template class ks::ClassFactory<sdkapp::KS_LineAppearance>;
template class ks::ClassFactory<sdkapp::KS_FillAppearance>;
template class ks::ClassFactory<sdkapp::KS_Text2DAppearance>;
template class ks::ClassFactory<sdkapp::KS_Transform>;
template class ks::ClassFactory<sdkapp::KS_BoundingBox2D>;
