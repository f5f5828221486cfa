// The Vantre server: the scene, the read stream and the edge object, its type library, its
// application entry and the COM entry points.
#include "kernel/src/edges/vantre_edge.h"
#include "kernel/src/records/vantre_stream.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<CSceneGraph3>::GetClassObject,
     .clsid = CLSID_SceneGraph3,
     .name = u"SceneGraph3"},
    {.getClassObject = ks::ClassFactory<VantreStream>::GetClassObject,
     .clsid = CLSID_VantreStream,
     .name = u"VantreStream"},
    {.getClassObject = ks::ClassFactory<VantreEdge>::GetClassObject,
     .clsid = CLSID_VantreEdge,
     .name = u"VantreEdge"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_VantreLib, 1, 0, u"Vantre 1.0 Type Library"};
// The type library's order: SceneGraph3's default interface ISceneGraph2,
// then ISceneGraph3, VantreEdge's IVantreEdge and IVantreStream.
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_ISceneGraph2, u"ISceneGraph2", /*dispatch=*/true},
    {IID_ISceneGraph3, u"ISceneGraph3", /*dispatch=*/false},
    {IID_IVantreEdge, u"IVantreEdge", /*dispatch=*/true},
    {IID_IVantreStream, u"IVantreStream", /*dispatch=*/true},
};
const ks::ServerDescription kServer{.module = u"Vantre",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_Vantre};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
