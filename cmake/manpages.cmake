# zuvik.6 and zuvik-engine.6 from the programs' --help texts, built with them and installed.
set(ZUVIK_MAN_PAGES)
foreach(program zuvik zuvik-engine)
  if(program STREQUAL "zuvik")
    set(summary "draughts against the computer, on boards of 4 to 10 squares a side")
  else()
    set(summary "the rules and the computer player of zuvik on the command line")
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${program}.6)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
            -DVERSION=${PROJECT_VERSION} -DSUMMARY=${summary} -DOUT=${page}
            -P ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake VERBATIM)
  list(APPEND ZUVIK_MAN_PAGES ${page})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${ZUVIK_MAN_PAGES})
install(FILES ${ZUVIK_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
