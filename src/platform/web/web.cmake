# The browser build: quenvard.js and quenvard.wasm beside our own index.html.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
# Exceptions carry file errors and the quit request; every layer needs them on in every file.
foreach(layer ${quenvard_layers})
  target_compile_options(${layer} PUBLIC -fexceptions PRIVATE -O2)
endforeach()
file(GLOB web_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp)
add_executable(quenvard ${CMAKE_SOURCE_DIR}/src/app/main_web.cpp ${web_sources})
target_link_libraries(quenvard PRIVATE quenvard_app)
set_target_properties(quenvard PROPERTIES SUFFIX .js)
# -O2 at least: -Os runs the editor several times slower. Asyncify instruments every function
# that may be on the stack when a wait suspends the program: the waits, and fsync, which waits
# for the browser's database. Left out are those that never lead there: the standard library
# (no std::function or callbacks reach a wait), the C library's printing, the C++ runtime's type
# checks, the display, the undo history and file reading; that saves a sixth of the size. A
# wait inside a picker inside a dialogue saves many frames: room for them beyond the default 4 KB.
set(never_waiting "'std::*','qv::Display::*','qv::UndoHistory::*','qv::InputFile::*'")
string(APPEND never_waiting ",'__cxxabiv1::*','*printf*','fwrite','__fwritex','fflush'")
string(APPEND never_waiting ",'out','pad','fmt_fp','pop_arg'")
# The page's scripts, in this order before the program: storage and tabs first, the page
# itself using them.
set(page_files ${web_dir}/page_tabs.js ${web_dir}/page_storage.js ${web_dir}/page_notices.js
  ${web_dir}/quenvard_page.js ${web_dir}/page_uploads.js)
set(page_scripts)
foreach(script ${page_files})
  list(APPEND page_scripts "SHELL:--pre-js ${script}")
endforeach()
target_compile_options(quenvard PRIVATE -O2)
target_link_options(quenvard PRIVATE
  -O2 -fexceptions -sASYNCIFY "-sASYNCIFY_REMOVE=[${never_waiting}]"
  -sASYNCIFY_STACK_SIZE=65536 -sMALLOC=emmalloc -sFORCE_FILESYSTEM -lidbfs.js
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:--embed-file ${CMAKE_BINARY_DIR}/fonts.gz@/opt/quenvard/fonts.gz"
  ${page_scripts})
set_property(TARGET quenvard APPEND PROPERTY LINK_DEPENDS ${page_files} ${CMAKE_BINARY_DIR}/fonts.gz)

# The font sets travel compressed (a fifth of their size); the page unpacks them.
file(GLOB font_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/char/*)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fonts.gz
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_font_archive.py ${CMAKE_BINARY_DIR}/fonts.gz
    ${font_files}
  DEPENDS ${web_dir}/make_font_archive.py ${font_files})
add_custom_target(quenvard_web_fonts DEPENDS ${CMAKE_BINARY_DIR}/fonts.gz)
add_dependencies(quenvard quenvard_web_fonts)

# Our own page beside the program.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${web_dir}/index.html)
add_custom_target(quenvard_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)

# Code page 437 for the web build's own iconv, from the build machine's Python codec.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cp437_table.h
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_cp437_table.py ${CMAKE_BINARY_DIR}/cp437_table.h
  DEPENDS ${web_dir}/make_cp437_table.py)
target_sources(quenvard PRIVATE ${CMAKE_BINARY_DIR}/cp437_table.h)
target_include_directories(quenvard PRIVATE ${CMAKE_BINARY_DIR})
