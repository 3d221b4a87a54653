# Helpers shared by every layer's CMakeLists.

# Warnings are faults in our own code: the project's scripts and CI build with ORVIK_WERROR
# on, so none gets in; a user's or a distribution's build (another compiler, other flags)
# reports them and goes on.
function(orvik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORVIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # g++ 12 reports false -Wrestrict overlaps inside std::string at -O3; it stays a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# The installed programs find the package's shared libraries from where they stand,
# whatever the prefix and with no environment set.
file(RELATIVE_PATH ORVIK_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(ORVIK_PROGRAM_RPATH "$ORIGIN/${ORVIK_BIN_TO_LIB}")

# orvik_install_program(<target> [EXPORT <set>]): installs a program of the package into
# bin/, with a run path relative to itself; with EXPORT, also as an imported target.
function(orvik_install_program target)
  cmake_parse_arguments(ARG "" "EXPORT" "" ${ARGN})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${ORVIK_PROGRAM_RPATH}")
  if(ARG_EXPORT)
    install(TARGETS ${target} EXPORT ${ARG_EXPORT} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  else()
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

if(ORVIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# orvik_library(<target> EXPORT_NAME <name> SOURCES ... [LINKS ...] [PRIVATE_LINKS ...]
#               [REGISTERS] [DESIGN])
# A library target of one layer, installed and exported as OrvikGrid::<name>. A DESIGN
# layer is design-time code (the designer interface, the column editor, the registration):
# it is exported with the package's Design component, find_package(OrvikGrid COMPONENTS
# Design), which designer hosts ask for; applications never get it.
# The project root is the include root: #include "platform/core/Classes.h".
# LINKS are the layers below, public to whoever links this one. PRIVATE_LINKS are for the
# layer's own sources only (Qt): their headers do not reach its users, so a Qt include
# above the platform does not compile; a static library still passes them on for linking.
# REGISTERS: the layer's units register their classes (or its resource table) from static
# initialisers in their own .cpp files. A linker keeps only the objects of a static
# library that something refers to, so such a layer is linked whole: its objects are the
# archive <target>_archive (exported as OrvikGrid::<name>_archive, the file is still
# liborvik_<name>.a), and <target> is the interface everyone links, which takes that
# archive with $<LINK_LIBRARY:WHOLE_ARCHIVE>. Every program that links the layer then has
# every class of it and can read them from form files by name, also those it never names;
# a unit that registers needs no list to be added to. orvik_archive_of gives the archive.
# Only the headers of the folder itself are installed; its private/ folder is not.
function(orvik_library target)
  cmake_parse_arguments(ARG "DESIGN;REGISTERS" "EXPORT_NAME" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  set(archive ${target})
  if(ARG_REGISTERS)
    set(archive ${target}_archive)
  endif()
  add_library(${archive} STATIC ${ARG_SOURCES})
  set_target_properties(${archive} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME}
                                              OUTPUT_NAME orvik_${ARG_EXPORT_NAME})
  target_include_directories(${archive} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/orvikgrid>)
  target_link_libraries(${archive} PUBLIC ${ARG_LINKS})
  if(ARG_PRIVATE_LINKS)
    target_link_libraries(${archive} PRIVATE ${ARG_PRIVATE_LINKS})
  endif()
  orvik_warnings(${archive})
  if(ARG_REGISTERS)
    set_target_properties(${archive} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME}_archive)
    add_library(${target} INTERFACE)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME}
                                               ORVIK_ARCHIVE ${archive})
    # An installed package names the archive by its imported name, which an export does
    # not write into the generator expression by itself.
    target_link_libraries(${target} INTERFACE
      "$<BUILD_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>>"
      "$<INSTALL_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,OrvikGrid::${ARG_EXPORT_NAME}_archive>>")
  endif()
  add_library(OrvikGrid::${ARG_EXPORT_NAME} ALIAS ${target})
  set(installed ${target} ${archive})
  set(export OrvikGridTargets)
  if(ARG_DESIGN)
    set(export OrvikGridDesignTargets)
    set_property(GLOBAL APPEND PROPERTY ORVIK_DESIGN_TARGETS ${installed})
  endif()
  list(REMOVE_DUPLICATES installed)
  install(TARGETS ${installed} EXPORT ${export}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # Headers keep their folder below the include root.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvikgrid/${rel})
endfunction()

# orvik_archive_of(<target> <variable>): the static library that holds <target>'s objects,
# for what needs the archive itself (a shared library made of whole archives, generated
# sources): <target>_archive for a REGISTERS layer, else <target>.
function(orvik_archive_of target variable)
  get_target_property(archive ${target} ORVIK_ARCHIVE)
  if(NOT archive)
    set(archive ${target})
  endif()
  set(${variable} ${archive} PARENT_SCOPE)
endfunction()

# orvik_test(<name> SOURCES ... LINKS ... [WIDGET])
# A GoogleTest program run by CTest. WIDGET programs run on Qt's offscreen platform and
# are left out of an ORVIK_PURE_ONLY build. With BUILD_TESTING off there are none.
function(orvik_test name)
  cmake_parse_arguments(ARG "WIDGET" "" "SOURCES;LINKS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  # A pure-only build has no Qt, so it has no widget test programs.
  if(ARG_WIDGET AND ORVIK_PURE_ONLY)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # The project root is the include root for test programs too, also for one that links
  # no layer library.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  orvik_warnings(${name})
  if(ARG_WIDGET)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order
# (apps/, tests/ and bench/ keep one folder per area).
function(orvik_add_area_folders)
  file(GLOB areas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT areas)
  foreach(area ${areas})
    get_filename_component(dir ${area} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
