# Profile-guided optimisation of the search's layers (GCC or Clang). With ZUVIK_PGO, the build
# first makes an instrumented zuvik-engine in a folder of its own (pgo/ in the build
# folder), runs `zuvik-engine bench --quick` with it, and compiles the hot layers with
# that profile. The bench is deterministic, so the profile is the same run after run and
# so is the program. The profile's file names are the objects' paths within their build
# folder (-fprofile-prefix-path), so the two folders' objects find each other's. Clang's
# raw profile is merged by llvm-profdata into the one file the build reads; its functions
# are named by their sources, which both folders share.
#   zuvik_profile_hot_layers(TARGET...)   after the targets are made
set(ZUVIK_PROFILE_GENERATE "" CACHE PATH
    "Instrument the hot layers, their profiles written here (the profile build of ZUVIK_PGO)")
mark_as_advanced(ZUVIK_PROFILE_GENERATE)

function(zuvik_profile_hot_layers)
  set(clang OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(clang ON)
  endif()
  if(ZUVIK_PROFILE_GENERATE)
    if(clang)
      set(generate -fprofile-instr-generate=${ZUVIK_PROFILE_GENERATE}/zuvik.profraw)
      set(generate_link -fprofile-instr-generate)
    else()
      set(generate -fprofile-generate=${ZUVIK_PROFILE_GENERATE} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                   -fprofile-update=single)
      set(generate_link -fprofile-generate=${ZUVIK_PROFILE_GENERATE})
    endif()
    foreach(hot ${ARGN})
      target_compile_options(${hot} PRIVATE ${generate})
    endforeach()
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${generate_link})
      endif()
    endforeach()
    return()
  endif()
  if(NOT ZUVIK_PGO)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" OR ZUVIK_SANITIZE OR ZUVIK_TSAN OR ZUVIK_FUZZ OR EMSCRIPTEN)
    message(STATUS "ZUVIK_PGO: only for a GCC or Clang build without sanitizers; built without a profile")
    return()
  endif()
  set(profdata "")
  if(clang)
    string(REGEX MATCH "^[0-9]+" major ${CMAKE_CXX_COMPILER_VERSION})
    find_program(ZUVIK_LLVM_PROFDATA NAMES llvm-profdata-${major} llvm-profdata)
    if(NOT ZUVIK_LLVM_PROFDATA)
      message(FATAL_ERROR "ZUVIK_PGO with Clang needs llvm-profdata (scripts/install-deps.sh release)")
    endif()
    set(profdata ${ZUVIK_LLVM_PROFDATA})
  endif()
  include(ExternalProject)
  set(pgo ${CMAKE_BINARY_DIR}/pgo)
  # A profile build configured with another compiler would keep it, and its profile would not
  # fit this one's: started again.
  set(compiler "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION}")
  set(made_with "")
  if(EXISTS ${pgo}/compiler)
    file(READ ${pgo}/compiler made_with)
  endif()
  if(NOT made_with STREQUAL compiler)
    file(REMOVE_RECURSE ${pgo})
    file(WRITE ${pgo}/compiler "${compiler}")
  endif()
  # Under make, the profile build shares the build's jobs.
  if(CMAKE_GENERATOR MATCHES "Make")
    set(build_engine "$(MAKE)" zuvik-engine)
  else()
    set(build_engine ${CMAKE_COMMAND} --build <BINARY_DIR> --target zuvik-engine)
  endif()
  ExternalProject_Add(zuvik_pgo_profile
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${pgo}/build
    STAMP_DIR ${pgo}/stamp
    TMP_DIR ${pgo}/tmp
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
               -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
               -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
               -DZUVIK_TESTS=OFF -DZUVIK_SDL=OFF -DZUVIK_PGO=OFF
               -DZUVIK_LTO=${ZUVIK_LTO} -DZUVIK_CHECK_BITBOARD=${ZUVIK_CHECK_BITBOARD}
               -DZUVIK_POPCNT=${ZUVIK_POPCNT}
               -DZUVIK_PROFILE_GENERATE=${pgo}/profile
    BUILD_COMMAND ${build_engine}
    INSTALL_COMMAND ${CMAKE_COMMAND} -DENGINE=<BINARY_DIR>/zuvik-engine -DPGO=${pgo}
                    -DPROFDATA=${profdata} -P ${CMAKE_SOURCE_DIR}/cmake/pgo_profile.cmake
    BUILD_ALWAYS ON
    LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
  # Written only when the profile changed: the hot layers are compiled again just then.
  set(stamp ${pgo}/profile.stamp)
  if(clang)
    # Files the bench never runs have no counts; that is no fault.
    set(use -fprofile-instr-use=${pgo}/used/zuvik.profdata -Wno-profile-instr-unprofiled)
  else()
    set(use -fprofile-use=${pgo}/used -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-partial-training
            -Wno-missing-profile)
  endif()
  # Perft's walk measures faster without a profile, the bench's or one of perft's own:
  # compiled without one.
  if(clang)
    set(no_use -fno-profile-instr-use)
  else()
    set(no_use -fno-profile-use)
  endif()
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/verify/perft.cpp TARGET_DIRECTORY zuvik_verify APPEND
               PROPERTY COMPILE_OPTIONS ${no_use})
  foreach(hot ${ARGN})
    target_compile_options(${hot} PRIVATE ${use})
    add_dependencies(${hot} zuvik_pgo_profile)
    get_target_property(sources ${hot} SOURCES)
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${hot} APPEND PROPERTY OBJECT_DEPENDS ${stamp})
  endforeach()
endfunction()
