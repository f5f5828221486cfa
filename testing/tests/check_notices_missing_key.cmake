# The registration check fails when a server stops writing one of its keys:
# run it on the test server against its golden file with one more key in it
# (the server lacks that key, as if the key had been removed).
#   cmake -DCHECK=<ks_registration_check> -DSERVER=<server.so> -DGOLDEN=<file> -DSCRATCH=<file> -P <this>
file(READ ${GOLDEN} keys)
file(WRITE ${SCRATCH} "${keys}HKCR\\KSComTest.Calculator\\Insertable\n")
execute_process(COMMAND ${CHECK} ${SERVER} ${SCRATCH} RESULT_VARIABLE status ERROR_VARIABLE errors)
file(REMOVE ${SCRATCH})
if(status EQUAL 0 OR NOT errors MATCHES "keys differ")
  message(FATAL_ERROR "the registration check passed a server that lacks a key: ${status}\n${errors}")
endif()
