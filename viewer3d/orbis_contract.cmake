# IOrbis's and IKS_Node's dispatch tables, compiled into the control's server, and the
# checks of the control's automation contract: slots, dispids and table.
kestrane_static_library(orbis3d_dispatch_core src/orbis_dispatch.cpp src/objects/ks_node_dispatch.cpp)
target_link_libraries(orbis3d_dispatch_core PUBLIC ks_com)

kestrane_test(orbis3d_contract_tests
  SOURCES tests/orbis_contract_test.cpp tests/scene_objects_contract_test.cpp
  LIBS orbis3d_dispatch_core
)
