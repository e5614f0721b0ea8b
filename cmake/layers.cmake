# One static library a layer of src/, made of the .cpp files in its own folder (not below it).
# A layer sees only its own headers and those of the layers it links: each layer's headers are
# reached through a folder of the build tree that holds a link to each header of src/<folder>
# (not to its subfolders), and only linking a layer passes that folder on. So an include of a
# layer above, or of a backend's or the page's subfolder, fails to build.
#
#   quenvard_layer(<folder> [EXCLUDE <regex>...] [LINKS <target>...])
#
# makes the library quenvard_<folder>. EXCLUDE leaves sources and headers out of it.
function(quenvard_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  foreach(pattern ${layer_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
    list(FILTER headers EXCLUDE REGEX "${pattern}")
  endforeach()
  quenvard_header_dir(${folder} ${folder} include_dir ${headers})
  add_library(quenvard_${folder} STATIC ${sources})
  target_include_directories(quenvard_${folder} PUBLIC ${include_dir})
  target_link_libraries(quenvard_${folder} PUBLIC ${layer_LINKS})
  set_property(GLOBAL APPEND PROPERTY quenvard_layers quenvard_${folder})
endfunction()

# The headers of src/<folder> that are not part of a layer (a backend's, the command line's),
# for the one target that builds them: build/layers/<name>/ in `result`, through which
# `#include "<folder>/<header>"` finds those headers and no others.
#
#   quenvard_headers(<name> <folder> <result> [ONLY <regex>])
function(quenvard_headers name folder result)
  cmake_parse_arguments(PARSE_ARGV 3 part "" "ONLY" "")
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  if(part_ONLY)
    list(FILTER headers INCLUDE REGEX "${part_ONLY}")
  endif()
  quenvard_header_dir(${name} ${folder} dir ${headers})
  set(${result} ${dir} PARENT_SCOPE)
endfunction()

# Makes build/layers/<name>/<folder>/ hold a link to each header given, made afresh at each
# configure so that a header removed or moved is gone from it too; its parent in `result`.
function(quenvard_header_dir name folder result)
  set(dir ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/${folder})
  foreach(header ${ARGN})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${dir}/${folder}/${file} SYMBOLIC)
  endforeach()
  set(${result} ${dir} PARENT_SCOPE)
endfunction()
