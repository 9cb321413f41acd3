# pelko_library(NAME [DIRS <dir>...] [FLAT_DIRS <dir>...] [DEPS <target>...])
#
# One static library per subsystem, linked to the libraries it names in DEPS
# and to nothing above them: what a library needs from a higher one is
# installed at start-up (a context or a hook), never included. Sources are
# every .cpp below the DIRS (relative to src/) and directly inside the
# FLAT_DIRS; a folder below them that another library names belongs to that
# library alone, whichever is declared first. Every named folder must exist.
# A library without sources yet becomes an INTERFACE library so dependants
# can already name it.
#
# Each library, test program and tool is also recorded in the layering table
# (pelko_write_layering_table) that the include check reads.
function(pelko_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FLAT_DIRS;DEPS" ${ARGN})
  _pelko_no_unparsed(${name} "${ARG_UNPARSED_ARGUMENTS}")
  _pelko_sources(sources src "${ARG_DIRS}" "${ARG_FLAT_DIRS}")
  _pelko_claim(${name} src "${ARG_DIRS}" "${ARG_FLAT_DIRS}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(NOT name STREQUAL "engine")
      target_precompile_headers(${name} REUSE_FROM engine)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  _pelko_record(${name} "${ARG_DEPS}")
endfunction()

# pelko_app(NAME DIRS <dir>... DEPS <target>...)
# A program built from the .cpp files below the DIRS (relative to src/).
function(pelko_app name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  _pelko_sources(sources src "${ARG_DIRS}" "")
  _pelko_claim(${name} src "${ARG_DIRS}" "")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM engine)
  _pelko_record(${name} "${ARG_DEPS}")
endfunction()

# pelko_test(NAME DIRS <dir>... DEPS <target>...)
# One test executable per layer, sources below tests/<dir>. It links only
# its DEPS (and the test support), so a test that reaches above its layer
# does not link.
function(pelko_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  _pelko_no_unparsed(${name} "${ARG_UNPARSED_ARGUMENTS}")
  _pelko_sources(sources tests "${ARG_DIRS}" "")
  _pelko_claim(${name} tests "${ARG_DIRS}" "")
  _pelko_record(${name} "${ARG_DEPS};test_support")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM test_support)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# pelko_layer(NAME ROOT <folder> DIRS <dir>... DEPS <target>...)
# Records sources that no function above builds (test support, tools, the
# fuzz target) in the layering table: their includes are checked like a
# library's. ROOT is relative to the project (tests, tools).
function(pelko_layer name)
  cmake_parse_arguments(ARG "" "ROOT" "DIRS;DEPS" ${ARGN})
  _pelko_claim(${name} ${ARG_ROOT} "${ARG_DIRS}" "")
  _pelko_record(${name} "${ARG_DEPS}")
endfunction()

# Writes the layering table (every unit's folders and the units it links)
# into the build folder and adds the test that checks every include
# against it.
function(pelko_write_layering_table)
  get_property(units GLOBAL PROPERTY PELKO_UNITS)
  get_property(claims GLOBAL PROPERTY PELKO_CLAIMS)
  set(text "# Written by cmake/PelkoLibrary.cmake: unit -> folders and linked units.\n")
  string(APPEND text "set(PELKO_UNITS \"${units}\")\n")
  string(APPEND text "set(PELKO_CLAIMS \"${claims}\")\n")
  foreach(unit IN LISTS units)
    get_property(deps GLOBAL PROPERTY PELKO_DEPS_${unit})
    set(known)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST units)
        list(APPEND known ${dep})
      endif()
    endforeach()
    string(APPEND text "set(PELKO_DEPS_${unit} \"${known}\")\n")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/layering_table.cmake" "${text}")
  add_test(NAME layering.includes
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
      -DTABLE=${PROJECT_BINARY_DIR}/layering_table.cmake -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
  # The check itself must catch a low library that includes a higher one.
  set(fixture "${PROJECT_SOURCE_DIR}/tests/layering/fixture")
  add_test(NAME layering.catches_upward_include
    COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -DTABLE=${fixture}/table.cmake
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
  set_tests_properties(layering.catches_upward_include PROPERTIES
    PASS_REGULAR_EXPRESSION "2 include\\(s\\) reach above their layer")
endfunction()

# ---- helpers ------------------------------------------------------------------------

function(_pelko_no_unparsed name unparsed)
  if(unparsed)
    message(FATAL_ERROR "${name}: unknown arguments ${unparsed} (a folder inside another unit's "
      "folder needs no exclusion: it belongs to the unit that names it)")
  endif()
endfunction()

# The .cpp files of the folders, less those of folders another unit claims.
function(_pelko_sources out root dirs flat_dirs)
  set(found_all)
  foreach(dir IN LISTS dirs flat_dirs)
    if(NOT IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${root}/${dir}")
      message(FATAL_ERROR "${root}/${dir} does not exist: name only folders that hold the unit's sources")
    endif()
  endforeach()
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/${dir}/*.cpp")
    # Folders below this one that another unit claimed before.
    get_property(claims GLOBAL PROPERTY PELKO_CLAIMS)
    foreach(claim IN LISTS claims)
      string(REPLACE "|" ";" parts "${claim}")
      list(GET parts 1 claimed)
      if(claimed MATCHES "^${root}/${dir}/")
        list(FILTER found EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${claimed}/")
      endif()
    endforeach()
    list(APPEND found_all ${found})
  endforeach()
  foreach(dir IN LISTS flat_dirs)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/${dir}/*.cpp")
    list(APPEND found_all ${found})
  endforeach()
  set(${out} ${found_all} PARENT_SCOPE)
endfunction()

# Records "unit|root/dir|kind" for each folder, and takes the sources of a
# folder nested in another unit's recursive folder away from that unit.
function(_pelko_claim name root dirs flat_dirs)
  get_property(claims GLOBAL PROPERTY PELKO_CLAIMS)
  foreach(kind recursive flat)
    set(list_of ${dirs})
    if(kind STREQUAL "flat")
      set(list_of ${flat_dirs})
    endif()
    foreach(dir IN LISTS list_of)
      set(path "${root}/${dir}")
      foreach(claim IN LISTS claims)
        string(REPLACE "|" ";" parts "${claim}")
        list(GET parts 0 owner)
        list(GET parts 1 claimed)
        list(GET parts 2 claimed_kind)
        if(claimed STREQUAL path)
          message(FATAL_ERROR "${path} is claimed by ${owner} and ${name}")
        endif()
        if(claimed_kind STREQUAL "recursive" AND path MATCHES "^${claimed}/" AND TARGET ${owner})
          get_target_property(type ${owner} TYPE)
          if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(owner_sources ${owner} SOURCES)
            list(FILTER owner_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${path}/")
            set_target_properties(${owner} PROPERTIES SOURCES "${owner_sources}")
          endif()
        endif()
      endforeach()
      set_property(GLOBAL APPEND PROPERTY PELKO_CLAIMS "${name}|${path}|${kind}")
    endforeach()
  endforeach()
endfunction()

function(_pelko_record name deps)
  set_property(GLOBAL APPEND PROPERTY PELKO_UNITS ${name})
  set_property(GLOBAL PROPERTY PELKO_DEPS_${name} ${deps})
endfunction()
