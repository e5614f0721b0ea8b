# An include that points up a layer, into a backend or into the tool from below must not build.
# Each case compiles one line, `#include "<header>"`, against the include folders that linking
# `<library>` gives; it must compile, or fail for want of the header. CTest runs it as
#   cmake -DCOMPILER=<c++> -DINCLUDES=<file> -DWORK=<folder> -P include_check.cmake
# where INCLUDES sets quenvard_<x>_includes for each library (CMakeLists.txt writes it).
cmake_minimum_required(VERSION 3.25)
include(${INCLUDES})

# library | header | builds?
set(cases
  "quenvard_ops|ops/mirror.h|yes"
  "quenvard_ops|model/model.h|yes"
  "quenvard_ops|picture/editor.h|no"
  "quenvard_ops|app/app.h|no"
  "quenvard_ops|platform/sdl/sdl_platform.h|no"
  "quenvard_ops|platform/headless/headless_platform.h|no"
  "quenvard_model|picture/editor.h|no"
  "quenvard_files|eprom/eprom_types.h|no"
  "quenvard_app|app/app.h|yes"
  "quenvard_app|app/command_line.h|no"
  "quenvard_app|app/web/page_batch.h|no"
  "quenvard_app|app/web/page_pictures.h|no"
  "quenvard_app|platform/web/web_platform.h|no"
  "quenvard_app|batch/tool_files.h|no"
  "quenvard_app|decoders/picture_reader.h|no"
  "quenvard_app|app/native/native_pictures.h|no"
  "quenvard_batch|batch/import_steps.h|yes"
  "quenvard_batch|batch/pixel_source.h|yes"
  "quenvard_batch|tool/png_file.h|no"
  "quenvard_batch|decoders/import_picture.h|no"
  "quenvard_batch|app/app.h|no"
  "quenvard_batch|picture/editor.h|no"
  "quenvard_command_line|app/command_line.h|yes"
  "quenvard_decoders|decoders/import_picture.h|yes"
  "quenvard_decoders|tool/png_file.h|no"
  "quenvard_decoders|app/app.h|no"
  "quenvard_tool|decoders/import_picture.h|yes")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 library)
  list(GET fields 1 header)
  list(GET fields 2 builds)
  if(NOT DEFINED ${library}_includes)
    string(APPEND failures "no library ${library}\n")
    continue()
  endif()
  set(flags "")
  foreach(dir ${${library}_includes})
    list(APPEND flags -I${dir})
  endforeach()
  # Each in a folder of its own: a quoted include looks beside the source first.
  string(MAKE_C_IDENTIFIER "${library}_${header}" name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  file(WRITE ${WORK}/${name}/probe.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} probe.cpp
    WORKING_DIRECTORY ${WORK}/${name} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # GCC's words and clang's for a header not found.
  string(FIND "${out}" "${header}: No such file or directory" missing)
  if(missing EQUAL -1)
    string(FIND "${out}" "'${header}' file not found" missing)
  endif()
  if(builds STREQUAL "yes" AND NOT status EQUAL 0)
    string(APPEND failures "${library} cannot include ${header}:\n${out}\n")
  elseif(builds STREQUAL "no" AND (status EQUAL 0 OR missing EQUAL -1))
    string(APPEND failures "${library} should not see ${header}, status ${status}:\n${out}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH cases count)
message(STATUS "${count} includes as the layers allow")
