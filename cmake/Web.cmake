# The browser build (emscripten). Its SDL is emscripten's, with the gaps port/web fills: the
# layer's header is put before every C++ source, so the program's code stays as it is.
set(TIABOX_WEB_DIR ${CMAKE_SOURCE_DIR}/port/web)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include;${TIABOX_WEB_DIR}/web_sdl.hxx>")
add_link_options(-sALLOW_MEMORY_GROWTH=1)
