# Installation: the two programs, their man pages, a desktop entry, the icons and the
# metainfo where desktops and software centres look for them.
include(GNUInstallDirs)

# `cmake --install` builds what it installs first (a build of the game alone has no
# zuvik-engine and no man pages); after a full build this is a quick no-op.
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env --unset=MAKEFLAGS --unset=MFLAGS
                          \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\"
                          --target zuvik zuvik-engine $<$<NOT:$<BOOL:${CMAKE_CROSSCOMPILING}>>:man-pages>
                  RESULT_VARIABLE zuvik_built)
  if(NOT zuvik_built EQUAL 0)
    message(FATAL_ERROR \"the programs to install did not build\")
  endif()")

install(TARGETS zuvik zuvik-engine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/zuvik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The software centres' description, named after its component id.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/zuvik.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.zuvik.zuvik.metainfo.xml)
foreach(size 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/${size}x${size}/zuvik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The committed icons are drawn from the game's own king picture; `cmake --build . --target icons`
# renders them again into data/icons.
add_executable(zuvik-icon EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(zuvik-icon PRIVATE zuvik_program zuvik_headless PNG::PNG)
set(ZUVIK_ICON_COMMANDS)
foreach(size 64 128 256)
  list(APPEND ZUVIK_ICON_COMMANDS
       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/${size}x${size}
       COMMAND zuvik-icon ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/${size}x${size}/zuvik.png ${size})
endforeach()
add_custom_target(icons ${ZUVIK_ICON_COMMANDS} DEPENDS zuvik-icon VERBATIM)

# Cuts the small-board pictures for the README (scripts/screenshots.sh).
add_executable(zuvik-crop EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/tools/crop_png.cpp)
target_link_libraries(zuvik-crop PRIVATE PNG::PNG)

# Manual pages, made from the programs' own --help at build time (which needs programs
# that run here).
if(NOT CMAKE_CROSSCOMPILING)
  include(cmake/manpages.cmake)
endif()
