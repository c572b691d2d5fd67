# Prints the layer list for scripts/check-layers.sh (cmake -P cmake/print_layers.cmake):
#   file ROOM STEM NAME      STEM.cpp and STEM.h of ROOM (its folder under src/) belong to NAME
#   rest ROOM NAME           the other files of ROOM belong to NAME
#   may NAME ENTRY           files of NAME may include the layer or the header ENTRY
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/layer_build.cmake")
get_property(layers GLOBAL PROPERTY ZUVIK_LAYERS)
set(out "")
foreach(name ${layers})
  get_property(room GLOBAL PROPERTY ZUVIK_LAYER_${name}_ROOM)
  get_property(files GLOBAL PROPERTY ZUVIK_LAYER_${name}_FILES)
  if(NOT files)
    string(APPEND out "rest ${room} ${name}\n")
  endif()
  foreach(stem ${files})
    string(APPEND out "file ${room} ${stem} ${name}\n")
  endforeach()
  zuvik_layer_reach(${name} reach)
  foreach(entry ${reach})
    string(APPEND out "may ${name} ${entry}\n")
  endforeach()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${out}")
