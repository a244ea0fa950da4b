# Generates a C++ source that holds each input file as a named raw string.
# Usage: cmake -DOUT=file.cpp -DNAME=symbol -DFILES="a;b" -P EmbedFiles.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(body "// Generated from the schema files; do not edit.\n#include <utility>\n#include <vector>\n#include <string_view>\n")
string(APPEND body "extern const std::vector<std::pair<std::string_view, std::string_view>> ${NAME};\n")
string(APPEND body "const std::vector<std::pair<std::string_view, std::string_view>> ${NAME} = {\n")
foreach(f ${FILES})
  file(READ ${f} content)
  get_filename_component(base ${f} NAME)
  string(APPEND body "  {\"${base}\", R\"korva_embed(${content})korva_embed\"},\n")
endforeach()
string(APPEND body "};\n")
file(WRITE ${OUT}.tmp "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
