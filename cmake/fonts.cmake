# Placeholder until the font generator lands: no generated sources yet.
set(ZUVIK_FONT_SOURCE "")
set(ZUVIK_FONT_DIR "${CMAKE_BINARY_DIR}/generated")
