# The profile run of ZUVIK_PGO (cmake/pgo.cmake), in script mode:
#   cmake -DENGINE=instrumented-zuvik-engine -DPGO=folder [-DPROFDATA=llvm-profdata] -P pgo_profile.cmake
# A run adds its counts to any profile there, so each starts from none. The profile the
# build uses (PGO/used) and its stamp are replaced only when the counts changed.
file(REMOVE_RECURSE ${PGO}/profile)
execute_process(COMMAND ${ENGINE} bench --quick OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the profile run failed (${status}):\n${out}")
endif()
# The search's hot path is built twice (rules/processor.h) and this processor runs one of
# them; the other gets its own run, with the same counts, rather than none. GCC adds the
# counts to its files, Clang's second run writes a file of its own.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ZUVIK_PLAIN_BUILDS=1 LLVM_PROFILE_FILE=${PGO}/profile/plain.profraw
                        ${ENGINE} bench --quick
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the plain builds' profile run failed (${status}):\n${out}")
endif()
if(PROFDATA)
  # Clang: the raw counts merged into the file the compiler reads.
  execute_process(COMMAND ${PROFDATA} merge -o ${PGO}/profile/zuvik.profdata ${PGO}/profile/zuvik.profraw
                          ${PGO}/profile/plain.profraw
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "llvm-profdata merge failed (${status})")
  endif()
  file(REMOVE ${PGO}/profile/zuvik.profraw ${PGO}/profile/plain.profraw)
endif()
file(GLOB_RECURSE profiles RELATIVE ${PGO}/profile ${PGO}/profile/*.gcda ${PGO}/profile/*.profdata)
list(SORT profiles)
set(sums "")
foreach(name ${profiles})
  file(SHA256 ${PGO}/profile/${name} sum)
  string(APPEND sums "${name} ${sum}\n")
endforeach()
set(old "")
if(EXISTS ${PGO}/used.sums)
  file(READ ${PGO}/used.sums old)
endif()
if(NOT sums STREQUAL old OR NOT EXISTS ${PGO}/profile.stamp)
  file(REMOVE_RECURSE ${PGO}/used)
  file(COPY ${PGO}/profile/ DESTINATION ${PGO}/used)
  file(WRITE ${PGO}/used.sums "${sums}")
  file(TOUCH ${PGO}/profile.stamp)
endif()
