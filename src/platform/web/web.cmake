# The browser build: quenvard.js and quenvard.wasm beside our own index.html.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Exceptions carry file errors and the quit request; every layer needs them on in every file.
foreach(layer ${quenvard_layers})
  target_compile_options(${layer} PUBLIC -fexceptions PRIVATE -O2)
endforeach()
# The editor's side of the page's batch work, beside its main.
file(GLOB web_sources CONFIGURE_DEPENDS ${web_dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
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
# Reading EPROM images back and the session history's texts never wait either.
string(APPEND never_waiting ",'qv::image_text::*','qv::readEpromImage*','qv::parseSessionInfo*'")
string(APPEND never_waiting ",'qv::formatSessionInfo*'")
# The page's script: its modules (page/, src/batch/web/ for its batch part, the entry
# src/app/web/page_main.js) bundled by esbuild into one script that runs before the program, in
# its scope; the catalogues and the PC keyboard's codes (platform/keyboard.h) are modules the
# build writes. esbuild comes from tools/web (npm ci there installs it from the lock file).
set(page_tools ${CMAKE_SOURCE_DIR}/tools/web)
find_program(ESBUILD_PROGRAM esbuild PATHS ${page_tools}/node_modules/.bin NO_DEFAULT_PATH)
if(NOT ESBUILD_PROGRAM)
  message(FATAL_ERROR "esbuild is missing: run npm ci in tools/web")
endif()
set(batch_web_dir ${CMAKE_SOURCE_DIR}/src/batch/web)
file(GLOB page_modules CONFIGURE_DEPENDS ${web_dir}/page/*.js ${batch_web_dir}/*.js
  ${CMAKE_SOURCE_DIR}/src/app/web/*.js)
list(REMOVE_ITEM page_modules ${batch_web_dir}/quenvard_import.js)
set(generated_modules ${CMAKE_BINARY_DIR}/page_modules)
set(generated_dir ${generated_modules}/quenvard-generated)
add_custom_command(OUTPUT ${generated_dir}/pc_keys.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_pc_keys.py ${CMAKE_SOURCE_DIR}/src/platform/keyboard.h
    ${generated_dir}/pc_keys.js
  DEPENDS ${web_dir}/make_pc_keys.py ${CMAKE_SOURCE_DIR}/src/platform/keyboard.h)
set(page_script ${CMAKE_BINARY_DIR}/page_script.js)
add_custom_command(OUTPUT ${page_script}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${generated_modules} ${ESBUILD_PROGRAM}
    ${CMAKE_SOURCE_DIR}/src/app/web/page_main.js --bundle --format=iife --charset=utf8
    --target=es2020 --log-level=warning --outfile=${page_script}
  DEPENDS ${page_modules} ${generated_dir}/catalogues.js ${generated_dir}/pc_keys.js)
# The page's texts in its language before the first paint, with the catalogues, a script of
# its own that the page loads first.
set(page_texts ${CMAKE_BINARY_DIR}/quenvard-texts.js)
add_custom_command(OUTPUT ${page_texts}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${generated_modules} ${ESBUILD_PROGRAM}
    ${CMAKE_SOURCE_DIR}/src/app/web/page_texts.js --bundle --format=iife --charset=utf8
    --target=es2020 --log-level=warning --outfile=${page_texts}
  DEPENDS ${page_modules} ${generated_dir}/catalogues.js)
add_custom_target(quenvard_page_script DEPENDS ${page_script} ${page_texts})
add_dependencies(quenvard quenvard_page_script)
target_compile_options(quenvard PRIVATE -O2)
# DYNAMIC_EXECUTION=0 (both programs): no eval or new Function in the runtime, which the page's
# Content-Security-Policy refuses.
target_link_options(quenvard PRIVATE
  -O2 -fexceptions -sASYNCIFY "-sASYNCIFY_REMOVE=[${never_waiting}]"
  -sASYNCIFY_STACK_SIZE=65536 -sMALLOC=emmalloc -sFORCE_FILESYSTEM -lidbfs.js
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sDYNAMIC_EXECUTION=0
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--pre-js ${page_script}")
set_property(TARGET quenvard APPEND PROPERTY LINK_DEPENDS ${page_script})

# The catalogues for the page's own texts.
set(po_files)
foreach(language ${quenvard_languages})
  list(APPEND po_files ${CMAKE_SOURCE_DIR}/po/${language}.po)
endforeach()
add_custom_command(OUTPUT ${generated_dir}/catalogues.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_page_catalogues.py ${generated_dir}/catalogues.js
    ${po_files}
  DEPENDS ${web_dir}/make_page_catalogues.py ${po_files})

# The font sets travel compressed (a fifth of their size) beside the page, which unpacks them.
file(GLOB font_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/char/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quenvard-fonts.gz
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_font_archive.py ${CMAKE_BINARY_DIR}/quenvard-fonts.gz
    ${font_files}
  DEPENDS ${web_dir}/make_font_archive.py ${font_files})
add_custom_target(quenvard_web_fonts DEPENDS ${CMAKE_BINARY_DIR}/quenvard-fonts.gz)
add_dependencies(quenvard quenvard_web_fonts)

# Our own page beside the program (its look and its start in files of their own: the page's
# Content-Security-Policy allows no inline script or style), its manifest and icons, and the
# service worker that keeps them for starts without the network.
set(page_dir ${CMAKE_BINARY_DIR})
foreach(name index.html quenvard.css page_start.js quenvard.webmanifest)
  add_custom_command(OUTPUT ${page_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/${name} ${page_dir}/${name}
    DEPENDS ${web_dir}/${name})
endforeach()
# The manifest's screenshots of the page (tests/browser/make_screenshots.mjs makes them).
set(screenshot_pngs ${page_dir}/quenvard-narrow.png ${page_dir}/quenvard-wide.png)
foreach(name quenvard-narrow.png quenvard-wide.png)
  add_custom_command(OUTPUT ${page_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/screenshots/${name} ${page_dir}/${name}
    DEPENDS ${web_dir}/screenshots/${name})
endforeach()
# The import's worker, bundled with what it shares with the page's batch part.
add_custom_command(OUTPUT ${page_dir}/quenvard_import.js
  COMMAND ${ESBUILD_PROGRAM} ${batch_web_dir}/quenvard_import.js --bundle --format=iife
    --charset=utf8 --target=es2020 --log-level=warning --outfile=${page_dir}/quenvard_import.js
  DEPENDS ${batch_web_dir}/quenvard_import.js ${batch_web_dir}/batch_calls.js)

# The icons from the program's own drawing, run under node (whose fetch the runtime must not
# take for a browser's).
find_program(NODE_PROGRAM node REQUIRED)
add_executable(quenvard-icon-rgba ${CMAKE_SOURCE_DIR}/tools/icon/icon_rgba.cpp)
target_link_libraries(quenvard-icon-rgba PRIVATE quenvard_app)
target_link_options(quenvard-icon-rgba PRIVATE -fexceptions -sNODERAWFS=1 -sENVIRONMENT=node
  -sEXIT_RUNTIME=1)
set(icon_pngs ${page_dir}/quenvard-192.png ${page_dir}/quenvard-512.png
  ${page_dir}/quenvard-maskable-512.png)
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${NODE_PROGRAM} --no-experimental-fetch $<TARGET_FILE:quenvard-icon-rgba> 192 ${page_dir}/icon-192.rgba
  COMMAND ${NODE_PROGRAM} --no-experimental-fetch $<TARGET_FILE:quenvard-icon-rgba> 256 ${page_dir}/icon-256.rgba
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_web_icons.py ${page_dir}/icon-192.rgba 192
    ${page_dir}/quenvard-192.png
  # The maskable icon's emblem at twice its 180-pixel drawing: within the launcher's circle.
  COMMAND ${NODE_PROGRAM} --no-experimental-fetch $<TARGET_FILE:quenvard-icon-rgba> 180 ${page_dir}/icon-180.rgba
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_web_icons.py ${page_dir}/icon-180.rgba 180
    ${page_dir}/quenvard-maskable-512.png
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_web_icons.py ${page_dir}/icon-256.rgba 256
    ${page_dir}/quenvard-512.png
  DEPENDS quenvard-icon-rgba ${web_dir}/make_web_icons.py)

# The batch library for the page, a program of its own that the page loads when it first needs
# it (quenvard_batch.js and .wasm): the editor's page starts as fast, and as small, as without
# it. Small rather than fast: its work is milliseconds a picture. Asyncify for the one import that
# waits: the page decodes a large photo a band of rows at a time while the import reads it.
target_compile_options(quenvard_batch PUBLIC -fexceptions PRIVATE -O2)
add_executable(quenvard_batch_page ${CMAKE_SOURCE_DIR}/src/batch/web/batch_page.cpp
  ${web_dir}/getrandom.cpp ${web_dir}/sigaltstack.cpp)
target_link_libraries(quenvard_batch_page PRIVATE quenvard_batch)
set_target_properties(quenvard_batch_page PROPERTIES OUTPUT_NAME quenvard_batch SUFFIX .js)
target_compile_options(quenvard_batch_page PRIVATE -O2)
target_link_options(quenvard_batch_page PRIVATE
  -O2 -fexceptions -sMODULARIZE -sEXPORT_NAME=QuenvardBatch -sMALLOC=emmalloc -sFORCE_FILESYSTEM
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sDYNAMIC_EXECUTION=0
  -sASYNCIFY "-sASYNCIFY_IMPORTS=['qv_page_picture_rows']" -sASYNCIFY_STACK_SIZE=65536
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']")

# The batch part is cached for offline use too, fetched after the page has started. The page's
# picture import runs it in a worker of its own as well (quenvard_import.js).
set(cached_files ${page_dir}/index.html ${page_dir}/quenvard.css ${page_dir}/page_start.js
  ${page_texts}
  ${page_dir}/quenvard.js ${page_dir}/quenvard.wasm ${page_dir}/quenvard.webmanifest
  ${page_dir}/quenvard-fonts.gz ${icon_pngs} ${screenshot_pngs} ${page_dir}/quenvard_batch.js
  ${page_dir}/quenvard_batch.wasm ${page_dir}/quenvard_import.js)
add_custom_command(OUTPUT ${page_dir}/quenvard-sw.js
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_service_worker.py ${web_dir}/quenvard_sw.js
    ${page_dir}/quenvard-sw.js ${cached_files}
  DEPENDS quenvard quenvard_batch_page ${cached_files} ${web_dir}/quenvard_sw.js
    ${web_dir}/make_service_worker.py)

# Served pre-compressed: each text and the program beside its .gz.
set(packed_files ${page_dir}/index.html ${page_dir}/quenvard.css ${page_dir}/page_start.js
  ${page_texts}
  ${page_dir}/quenvard.js ${page_dir}/quenvard.wasm ${page_dir}/quenvard.webmanifest
  ${page_dir}/quenvard-sw.js)
set(gz_files)
foreach(file ${packed_files})
  list(APPEND gz_files ${file}.gz)
endforeach()
add_custom_command(OUTPUT ${gz_files}
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_gzip.py ${packed_files}
  DEPENDS quenvard ${packed_files} ${web_dir}/make_gzip.py)
add_custom_target(quenvard_web_page ALL DEPENDS ${cached_files} ${page_dir}/quenvard-sw.js ${gz_files})

# Code page 437 for the web build's own iconv, from the build machine's Python codec.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cp437_table.h
  COMMAND ${Python3_EXECUTABLE} ${web_dir}/make_cp437_table.py ${CMAKE_BINARY_DIR}/cp437_table.h
  DEPENDS ${web_dir}/make_cp437_table.py)
target_sources(quenvard PRIVATE ${CMAKE_BINARY_DIR}/cp437_table.h)
target_include_directories(quenvard PRIVATE ${CMAKE_BINARY_DIR})
