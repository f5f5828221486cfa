// The class factories of the importers' result, registrar and progress, and of
// the pages, paper spaces, layers, drawable lists and attributes
// (declared extern in importer_sdk_server.cpp; see kestrane_com_server's CLASS_OBJECTS).
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_importer_progress.h"
#include "import/sdkapp/src/ks_importer_registrar.h"
#include "import/sdkapp/src/ks_importer_result.h"
#include "import/sdkapp/src/model/model_server.h"
#include "platform/com/classfactory.h"

template class ks::ClassFactory<sdkapp::KS_ImporterResult>;
template class ks::ClassFactory<sdkapp::KS_ImporterRegistrar>;
template class ks::ClassFactory<sdkapp::KS_ImporterProgress>;
template class ks::ClassFactory<sdkapp::KS_Page>;
template class ks::ClassFactory<sdkapp::KS_PaperSpaces>;
template class ks::ClassFactory<sdkapp::KS_PaperSpace>;
template class ks::ClassFactory<sdkapp::KS_Layers>;
template class ks::ClassFactory<sdkapp::KS_Layer>;
template class ks::ClassFactory<sdkapp::KS_Drawables>;
template class ks::ClassFactory<sdkapp::KS_Attributes>;
template class ks::ClassFactory<sdkapp::KS_Attribute>;
