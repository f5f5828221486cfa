# Run by ctest before the tests (a directory's TEST_INCLUDE_FILES): lists the
# suites of one GoogleTest program and registers them in groups of up to
# KS_SUITES_PER_TEST consecutive suites, each group one test named
# "<program>:<Suite>+<Suite>..." that runs its suites' cases in one process.
#
# A process for a few suites rather than for each: a sanitizer-built
# program's start (loading and relocating its sanitized libraries, the first
# control, context and font it makes) costs half a second to a second of
# processor time, as much as a whole suite of most programs, while the
# tests of a run still spread over every processor. Cases of one suite
# share a fixture, so they run together when the program is run by hand as
# well. A case still reports by name in its group's output; `ctest -R
# <Suite>` runs the group that holds the suite, the program with
# --gtest_filter one suite or one case.
#
# Expects KS_SUITES_PROGRAM (the test program), KS_SUITES_NAME (its target
# name), KS_SUITES_LIST (where the listing is kept between runs),
# KS_SUITES_WORKDIR and KS_SUITES_ENV / KS_SUITES_ENV_MOD (test properties).

set(KS_SUITES_PER_TEST 4)

if(NOT EXISTS "${KS_SUITES_PROGRAM}")
  add_test("${KS_SUITES_NAME}:NOT_BUILT" "${KS_SUITES_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${KS_SUITES_LIST}" OR "${KS_SUITES_PROGRAM}" IS_NEWER_THAN "${KS_SUITES_LIST}")
  execute_process(COMMAND "${KS_SUITES_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${KS_SUITES_WORKDIR}"
    OUTPUT_VARIABLE ks_listing ERROR_VARIABLE ks_listing_error
    RESULT_VARIABLE ks_listing_result TIMEOUT 120)
  if(NOT ks_listing_result EQUAL 0)
    # A program that cannot list itself is one failing test, not a silent gap.
    file(WRITE "${KS_SUITES_LIST}.failed" "${ks_listing}${ks_listing_error}")
    add_test("${KS_SUITES_NAME}:LISTING_FAILED" "${CMAKE_COMMAND}" -E cat "${KS_SUITES_LIST}.failed")
    set_tests_properties("${KS_SUITES_NAME}:LISTING_FAILED" PROPERTIES WILL_FAIL TRUE)
    return()
  endif()
  # Suite lines start in the first column and end with "." (a typed suite's
  # "# TypeParam" note follows); case lines are indented.
  string(REPLACE "\n" ";" ks_lines "${ks_listing}")
  set(ks_suites)
  foreach(ks_line IN LISTS ks_lines)
    if(ks_line MATCHES "^([^ #][^ ]*)\\.( |$)")
      list(APPEND ks_suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES ks_suites)
  file(WRITE "${KS_SUITES_LIST}" "set(ks_suites [==[${ks_suites}]==])\n")
endif()

include("${KS_SUITES_LIST}")
list(FILTER ks_suites EXCLUDE REGEX "^DISABLED_")
list(LENGTH ks_suites ks_count)
set(ks_first 0)
while(ks_first LESS ks_count)
  list(SUBLIST ks_suites ${ks_first} ${KS_SUITES_PER_TEST} ks_group)
  math(EXPR ks_first "${ks_first} + ${KS_SUITES_PER_TEST}")
  list(JOIN ks_group "+" ks_names)
  list(JOIN ks_group ".*:" ks_filter)
  set(ks_test "${KS_SUITES_NAME}:${ks_names}")
  add_test("${ks_test}" "${KS_SUITES_PROGRAM}" "--gtest_filter=${ks_filter}.*")
  set_tests_properties("${ks_test}" PROPERTIES
    WORKING_DIRECTORY "${KS_SUITES_WORKDIR}"
    ENVIRONMENT "${KS_SUITES_ENV}"
    ENVIRONMENT_MODIFICATION "${KS_SUITES_ENV_MOD}")
endwhile()
