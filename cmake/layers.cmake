# One static library for each layer and each room of the hosts, made from the sources of its
# folders, linking only the libraries it may use. The linker holds the rule: beside each library a
# check program links all of it (every object, used or not) with those libraries alone and nothing
# else, so that a call into a higher layer or another host, even one declared by hand instead of
# included, is an undefined symbol and fails the build. tests/layers checks the includes.

set(ORVANTO_LINK_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/link_check_main.cpp)
set(ORVANTO_LINK_CHECK ${CMAKE_CURRENT_LIST_DIR}/../tools/link-check)

# orvanto_library(TARGET FOLDERS folder... [USES library...] [LIBRARIES library...])
# FOLDERS: folders under src/ whose .cpp files (not those of their sub-folders) are the library's.
# USES: the project's libraries it may use; LIBRARIES: the outside libraries it links (private).
function(orvanto_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;LIBRARIES")
  set(sources)
  foreach(folder ${arg_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
  if(NOT EMSCRIPTEN)
    add_executable(${target}_link_check ${ORVANTO_LINK_CHECK_MAIN})
    target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    # A failed link names the rule (tools/link-check).
    string(REPLACE ";" "," uses "${arg_USES}")
    set_property(TARGET ${target}_link_check PROPERTY RULE_LAUNCH_LINK
      "${ORVANTO_LINK_CHECK} ${target} \"${uses}\"")
  endif()
endfunction()
