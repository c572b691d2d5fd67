# The window's icon: the installed 64x64 icon (the game's king picture) built into the
# window host, so the window shows it wherever the program runs from.
set(ZUVIK_ICON_PNG ${CMAKE_SOURCE_DIR}/data/icons/64x64/zuvik.png)
set(ZUVIK_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZUVIK_ICON_PNG})
file(READ ${ZUVIK_ICON_PNG} ZUVIK_ICON_HEX HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," ZUVIK_ICON_BYTES "${ZUVIK_ICON_HEX}")
file(CONFIGURE OUTPUT ${ZUVIK_ICON_SOURCE} CONTENT
  "#include <cstddef>\nextern const unsigned char WINDOW_ICON_PNG[] = {${ZUVIK_ICON_BYTES}};\nextern const size_t WINDOW_ICON_PNG_SIZE = sizeof WINDOW_ICON_PNG;\n")
