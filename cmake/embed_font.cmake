# Turns a gzipped PSF1 console font of 256 8 x 16 glyphs into a C++ table.
# Inputs: FONT (the .psf.gz file), OUT (the .cpp to write).
execute_process(COMMAND gzip -dc ${FONT} OUTPUT_FILE ${OUT}.psf RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot unpack ${FONT}")
endif()
file(READ ${OUT}.psf header LIMIT 4 HEX)
if(NOT header STREQUAL "36040210" AND NOT header STREQUAL "36040010")
  message(FATAL_ERROR "${FONT} is not a PSF1 font of 8 x 16 glyphs (header ${header})")
endif()
file(READ ${OUT}.psf glyphs OFFSET 4 LIMIT 4096 HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," glyphs "${glyphs}")
file(WRITE ${OUT} "// Generated from ${FONT}.\n#include \"screen.h\"\n"
  "const std::array<std::array<std::uint8_t, glyph_height>, 256> vga_font{{${glyphs}}};\n")
file(REMOVE ${OUT}.psf)
