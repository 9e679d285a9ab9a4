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

function(gridly_write_layer_graph file)
  _gridly_targets_below("${CMAKE_SOURCE_DIR}" targets)
  set(text "")
  foreach(target IN LISTS targets)
    string(APPEND text "target ${target}\n")
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${target} ${property})
      foreach(item IN LISTS items)
        if(item)
          string(APPEND text "link ${item}\n")
        endif()
      endforeach()
    endforeach()
    foreach(property SOURCES INTERFACE_SOURCES)
      get_target_property(items ${target} ${property})
      foreach(item IN LISTS items)
        if(NOT item)
          continue()
        endif()
        if(NOT IS_ABSOLUTE "${item}" AND NOT item MATCHES "^\\$<")
          set(item "${source_dir}/${item}")
        endif()
        string(APPEND text "source ${item}\n")
      endforeach()
    endforeach()
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(items ${target} ${property})
      foreach(item IN LISTS items)
        if(item)
          string(APPEND text "include ${item}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  file(WRITE "${file}" "${text}")
endfunction()
