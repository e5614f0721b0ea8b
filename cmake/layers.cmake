# One static library a layer of src/, made of the .cpp files in its own folder (not below it).
# A layer sees only its own folder and those of the layers it links: each layer's headers are
# reached through a folder of the build tree that holds a single link to src/<folder>, and only
# linking a layer passes that folder on. So an include of a layer above fails to build.
#
#   quenvard_layer(<folder> [EXCLUDE <regex>...] [LINKS <target>...])
#
# makes the library quenvard_<folder>.
function(quenvard_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(pattern ${layer_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  quenvard_layer_include_dir(${folder} include_dir)
  add_library(quenvard_${folder} STATIC ${sources})
  target_include_directories(quenvard_${folder} PUBLIC ${include_dir})
  target_link_libraries(quenvard_${folder} PUBLIC ${layer_LINKS})
  set_property(GLOBAL APPEND PROPERTY quenvard_layers quenvard_${folder})
endfunction()

# The folder through which the headers of src/<folder> are seen, in `result`.
function(quenvard_layer_include_dir folder result)
  set(dir ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${dir}/${folder})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${dir}/${folder} SYMBOLIC)
  endif()
  set(${result} ${dir} PARENT_SCOPE)
endfunction()
