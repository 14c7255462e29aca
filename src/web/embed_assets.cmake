# Writes OUTPUT, a C++ source holding the files of ASSET_DIR that the page
# needs as raw string literals, and web::assetAt over them.
set(entries "")
foreach(pair "/|poligoni-web.html|text/html; charset=utf-8"
             "/poligoni-web-square.js|poligoni-web-square.js|text/javascript; charset=utf-8"
             "/poligoni-web.js|poligoni-web.js|text/javascript; charset=utf-8"
             "/poligoni-web-training.js|poligoni-web-training.js|text/javascript; charset=utf-8"
             "/poligoni-web.css|poligoni-web.css|text/css; charset=utf-8"
             "/poligoni-web.svg|poligoni-web.svg|image/svg+xml")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 path)
  list(GET parts 1 file)
  list(GET parts 2 type)
  file(READ ${ASSET_DIR}/${file} content)
  # The server fills the page's format list from the table of formats where
  # the mark stands (web/format_choices.hpp).
  if(file STREQUAL "poligoni-web.html")
    string(FIND "${content}" "<!--format choices-->" mark)
    if(mark EQUAL -1)
      message(FATAL_ERROR "${file} holds no <!--format choices--> for the format list")
    endif()
  endif()
  string(FIND "${content}" ")poligoni_asset\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the literal's delimiter")
  endif()
  string(APPEND entries "    if (path == \"${path}\") return {R\"poligoni_asset(${content})poligoni_asset\", \"${type}\"};\n")
endforeach()
file(WRITE ${OUTPUT} "// Generated from src/web/assets by embed_assets.cmake: the page's files.
#include \"web/page_assets.hpp\"

namespace web {

Asset assetAt(std::string_view path) {
${entries}    return {{}, {}};
}

}  // namespace web
")
