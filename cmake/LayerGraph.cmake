# The build graph as CMake itself resolved it, for the layering test: every target of the
# project with the libraries it links (its own and those it passes on), its sources and its
# include folders. Variables are expanded by the time a command has run and links made in
# any folder's CMakeLists.txt are in the target's properties, so the test sees the links
# the build will make, however they were written. Generator expressions stay as written;
# the test reads the names inside them.
#
# gridly_write_layer_graph(FILE) writes it; call it once every folder has been read.
# Format, one item a line: "target NAME", then "link ITEM", "source PATH", "include DIR".

function(_gridly_targets_below dir out)
  get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _gridly_targets_below("${subdir}" below)
    list(APPEND here ${below})
  endforeach()
  set(${out} "${here}" PARENT_SCOPE)
endfunction()

# Appends a line "KIND ITEM" to the variable `out` for each item of the target's PROPERTIES;
# with RELATIVE_TO_SOURCE an item that is neither an absolute path nor a generator
# expression is taken from the target's own folder (sources are written so).
function(_gridly_graph_lines target kind out)
  cmake_parse_arguments(PARSE_ARGV 3 arg "RELATIVE_TO_SOURCE" "" "PROPERTIES")
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(text "${${out}}")
  foreach(property IN LISTS arg_PROPERTIES)
    get_target_property(items ${target} ${property})
    foreach(item IN LISTS items)
      if(NOT item)
        continue()
      endif()
      if(arg_RELATIVE_TO_SOURCE AND NOT IS_ABSOLUTE "${item}" AND NOT item MATCHES "^\\$<")
        set(item "${source_dir}/${item}")
      endif()
      string(APPEND text "${kind} ${item}\n")
    endforeach()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(gridly_write_layer_graph file)
  _gridly_targets_below("${CMAKE_SOURCE_DIR}" targets)
  set(text "")
  foreach(target IN LISTS targets)
    string(APPEND text "target ${target}\n")
    _gridly_graph_lines(${target} link text PROPERTIES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    _gridly_graph_lines(${target} source text RELATIVE_TO_SOURCE
                        PROPERTIES SOURCES INTERFACE_SOURCES)
    _gridly_graph_lines(${target} include text
                        PROPERTIES INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
  endforeach()
  file(WRITE "${file}" "${text}")
endfunction()
