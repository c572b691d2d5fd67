# The adapter's ROM fonts (8x8, 8x14, 8x16 in code page 437 order), generated at build
# time from the console fonts of the Debian package console-data.
set(ZUVIK_CONSOLE_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Folder of the PSF console fonts")
set(_fonts16 default8x16)
set(_fonts14 lat9w-14 Cyr_a8x14 iso07.f14 lat4a-14)
set(_fonts8 lat9w-08 Cyr_a8x8 iso07.f08 LatArCyrHeb-08)

set(_font_files "")
foreach(height 16 14 8)
  set(_list "")
  foreach(name ${_fonts${height}})
    set(file "${ZUVIK_CONSOLE_FONT_DIR}/${name}.psf.gz")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR
        "The console font ${file} is missing. It comes with the Debian package "
        "console-data: run scripts/install-deps.sh (or apt-get install console-data).")
    endif()
    list(APPEND _font_files "${file}")
    if(_list)
      string(APPEND _list ",${file}")
    else()
      set(_list "${file}")
    endif()
  endforeach()
  set(_font_arg${height} "${height}:${_list}")
endforeach()

# A cross build (the web page) runs a zuvik-fontgen built for this machine, given as ZUVIK_FONTGEN.
if(ZUVIK_FONTGEN)
  set(_fontgen "${ZUVIK_FONTGEN}")
else()
  find_package(ZLIB REQUIRED)
  find_package(Iconv REQUIRED)
  add_executable(zuvik-fontgen tools/fontgen.cpp)
  target_link_libraries(zuvik-fontgen PRIVATE ZLIB::ZLIB Iconv::Iconv)
  set(_fontgen zuvik-fontgen)
endif()

set(ZUVIK_FONT_DIR "${CMAKE_BINARY_DIR}/generated")
set(ZUVIK_FONT_SOURCE "${ZUVIK_FONT_DIR}/pc_fonts.cpp")
add_custom_command(
  OUTPUT "${ZUVIK_FONT_SOURCE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZUVIK_FONT_DIR}"
  COMMAND ${_fontgen} "${ZUVIK_FONT_SOURCE}" "${_font_arg16}" "${_font_arg14}" "${_font_arg8}"
  DEPENDS ${_fontgen} ${_font_files}
  COMMENT "Generating the 8x8, 8x14 and 8x16 fonts from the console fonts"
  VERBATIM)
