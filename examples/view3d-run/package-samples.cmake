# Makes the .3D packages view3d-run's tests open: sample.3D (view3D.xml and
# the sample QVM) and hostile.3D, whose scene names the sample beside the
# package ("../"), which the control must refuse.
#
#   cmake -DQVM_DUMP=... -DPACKAGE3D=... -DOUT=<folder> -P package-samples.cmake
foreach(kind sample hostile)
  set(folder ${OUT}/${kind}-package)
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  if(kind STREQUAL "sample")
    execute_process(COMMAND ${QVM_DUMP} --write ${folder}/sample.qvm RESULT_VARIABLE failed OUTPUT_QUIET)
    if(failed)
      message(FATAL_ERROR "qvm-dump could not write the sample")
    endif()
    set(reference "sample.qvm")
  else()
    set(reference "../view3d-run-sample.qvm")
  endif()
  file(WRITE ${folder}/view3D.xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \">\n"
    "\t<ks:GEOMETRY ID=\"sample\">${reference}</ks:GEOMETRY>\n</ks:OXSCENE>\n")
  file(REMOVE ${OUT}/${kind}.3D)
  execute_process(COMMAND ${PACKAGE3D} pack ${folder} ${OUT}/${kind}.3D RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "package3d could not pack ${kind}.3D")
  endif()
endforeach()
