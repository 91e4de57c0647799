# Turns the page's files into a C++ header of byte arrays, so that the program serves
# only what was compiled into it and needs no file at run time.
#   cmake -DOUTPUT=header.h -DINPUTS=name=file,name=file -P embed_files.cmake
set(text "#pragma once\n// Made by embed_files.cmake from classview/page/; do not edit.\n#include <string_view>\n\nnamespace tarvik::page_files {\n")
string(REPLACE "," ";" entries "${INPUTS}")
foreach(entry ${entries})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND text "inline constexpr char k${name}Bytes[] = {${bytes}};\n")
  string(APPEND text "inline constexpr std::string_view k${name}{k${name}Bytes, ${size}};\n")
endforeach()
string(APPEND text "}  // namespace tarvik::page_files\n")
file(WRITE "${OUTPUT}" "${text}")
