# The servers each library and program creates at run time, by ProgID or
# CLSID through the registry. Such a server is no link dependency, so the
# build would not otherwise know that a program needs it built and
# registered: a program built alone from a fresh tree would find its
# servers missing. This file is the one place that says which.
#
#   kestrane_creates(<target> <server>...)
#       A row: the code of <target> (a static library, a server or a
#       program) creates these servers. A row naming a target this tree
#       does not build is passed over, and so is a server it does not build.
#   kestrane_depend_on_created_servers()
#       Called once at the end of the root's configuration: every program
#       and server (tests, examples, benchmarks and fuzz targets alike)
#       depends on the servers of its own row and of the rows of the static
#       libraries it links, directly or not. Each server depends in turn on
#       what it creates, so building any target builds all it may load.
#
# cmake/tests/created_servers_test.py checks the rows against the code: a
# target whose sources include a server's `<server>_ids.h` or name one of
# its ProgIDs must find that server in its dependency closure.

function(kestrane_creates target)
  set_property(GLOBAL PROPERTY KESTRANE_CREATES_${target} ${ARGN})
endfunction()

# The servers created by `target` and by the static libraries it links.
function(kestrane_created_by target variable)
  set(pending ${target})
  set(seen "")
  set(servers "")
  while(pending)
    list(POP_FRONT pending current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(NOT TARGET "${current}" OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_property(row GLOBAL PROPERTY KESTRANE_CREATES_${current})
    list(APPEND servers ${row})
    get_target_property(type ${current} TYPE)
    if(current STREQUAL target OR type STREQUAL "STATIC_LIBRARY")
      get_target_property(libs ${current} LINK_LIBRARIES)
      if(libs)
        list(APPEND pending ${libs})
      endif()
    endif()
  endwhile()
  set(${variable} ${servers} PARENT_SCOPE)
endfunction()

function(kestrane_depend_on_created_servers)
  kestrane_targets_under(${PROJECT_SOURCE_DIR} every)
  foreach(target IN LISTS every)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY)$")
      continue()
    endif()
    kestrane_created_by(${target} servers)
    set(needed "")
    foreach(server IN LISTS servers)
      if(TARGET ${server} AND NOT server STREQUAL target AND NOT server IN_LIST needed)
        list(APPEND needed ${server})
      endif()
    endforeach()
    if(needed)
      add_dependencies(${target} ${needed})
    endif()
  endforeach()
endfunction()

# The kernel, the renderer and what reads files into them.
kestrane_creates(sdk3d_core vantre)
kestrane_creates(ksimporterapp_core sdk3d ks_importersdk pmi)
kestrane_creates(tarnel_core kserr)
kestrane_creates(quillon tarnel)
kestrane_creates(palisade_core tarnel)
kestrane_creates(sendoff_core kserr)
# The markup graph's host draws through the kernel and the renderer.
kestrane_creates(ombra_host_core vantre ksgraphics ombra)
# The 3D control: its scene link, its import manager link (which reads the
# native format through the importer it registered), the renderer, the
# markup graph, PMI and the 3D importer object model.
kestrane_creates(orbis3d_scene_core vantre tarnel quillon ksimporterapp)
kestrane_creates(orbis3d_core ksgraphics ombra pmi sdk3d)
# The workspace, the conversion host and the batch converter.
kestrane_creates(atelier3d_core kserr tarnel sendoff sdk3d ks_importersdk ksimporterapp)
kestrane_creates(quayside_core atelier3d orbis3d plover polythin tarnel kserr)
kestrane_creates(transmute_core quayside kserr palisade)
# Test servers and the examples' servers.
kestrane_creates(ks_fault_importer tarnel)
kestrane_creates(sample_importer ks_importersdk tarnel)
kestrane_creates(sample_importer_core ks_importersdk palisade)
kestrane_creates(sample_exporter sendoff)
# Programs.
kestrane_creates(qvm_render_core ksgraphics)
kestrane_creates(qvm-render quillon vantre)
kestrane_creates(qvm-dump quillon)
kestrane_creates(view3d-run orbis3d)
kestrane_creates(plover-run plover)
kestrane_creates(workspace-run atelier3d)
kestrane_creates(sharepoint-run kssplink onyxui ks_mdoc)
kestrane_creates(pmi-dump sdk3d)
kestrane_creates(sdk3d-model quillon sdk3d)
kestrane_creates(sdk-import quillon vantre tarnel ksimporterapp ks_importersdk)
kestrane_creates(polythin-run polythin quillon)
kestrane_creates(importer-select tarnel)
kestrane_creates(dependency-dump palisade)
kestrane_creates(result_xml_example kserr)
# The main program asks the import manager for the workspace and makes the
# UI library's settings object; its tests
# connect the sample add-in and open through the workspace with the sample
# importer.
kestrane_creates(kestrane_core tarnel kestraneui)
kestrane_creates(ks_mdoc_core kserr atelier3d ks_viewer)
kestrane_creates(ks_viewer_core orbis3d kestraneui)
kestrane_creates(ks_2dviewer_core kestraneui)
# The Office objects host the reader control and open their document in the
# multi-document component; ole-container makes them by ProgID.
kestrane_creates(kestraneproole_core ks_mdoc kestrane_inproc)
kestrane_creates(ole-container kestraneproole)
kestrane_creates(mdoc_test_viewers orbis3d plover)
kestrane_creates(ks_mdoc_tests kserr atelier3d orbis3d plover tarnel sample_importer)
kestrane_creates(kestrane_tests sample_component sample_addin atelier3d sample_importer)
kestrane_creates(kestrane_window_tests sample_component)
kestrane_creates(kestrane_program_tests sample_component)
kestrane_creates(kestrane_reader_tests kestrane_inproc ks_mdoc orbis3d plover sample_importer)
kestrane_creates(kestrane_reader_window_tests kestrane_inproc ks_mdoc orbis3d sample_importer)
# component-run hosts any component by its ProgID (its checks host the
# sample) and makes the UI library's settings for its frame, as the main
# program does.
kestrane_creates(component-run sample_component kestraneui)
kestrane_creates(reader-run kestrane_inproc ks_mdoc orbis3d sample_importer)
kestrane_creates(ks_kestrane_bench kestrane_inproc ks_mdoc orbis3d sample_importer)
# Tests that host the examples' servers.
kestrane_creates(ks_framework tarnel)
kestrane_creates(ks_framework_bench sample_importer)
kestrane_creates(ks_framework_window_tests sample_component)
kestrane_creates(ks_framework_tests sample_component kserr sample_importer orbis3d plover)
kestrane_creates(sample_component_window_tests sample_component)
# Benchmarks.
kestrane_creates(ks_atelier3d_bench atelier3d)
kestrane_creates(ks_kssplink_bench kssplink)
kestrane_creates(ks_kestraneui_bench orbis3d kestraneui sample_importer)
kestrane_creates(ks_orbis3d_bench orbis3d ksgraphics)
kestrane_creates(ks_orbis3d_draw_bench vantre quillon)
kestrane_creates(ks_orbis3d_load_bench vantre quillon)
kestrane_creates(ks_orbis3d_scene_bench quillon ksgraphics)
kestrane_creates(ks_plover_bench plover)
kestrane_creates(ks_pmi_bench orbis3d pmi sdk3d)
kestrane_creates(ks_sdk3d_bench vantre)
kestrane_creates(ks_sdkapp_bench ksimporterapp sdk3d vantre)
kestrane_creates(ks_sendoff_bench sendoff)
kestrane_creates(ks_tarnel_bench tarnel)
# Fuzz targets and their seed writers.
kestrane_creates(pmi_xml_fuzz pmi)
kestrane_creates(pmi_xml_fuzz_seeds pmi)
