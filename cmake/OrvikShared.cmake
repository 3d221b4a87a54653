# Shared builds: the platform and the package as shared libraries, beside the static
# libraries that applications link.
#
#   liborvikvcl.so     the platform (core, streaming, the cell store, graphics, controls)
#   liborvikdesign.so  the designer interface (platform/designer), on liborvikvcl.so
#   liborvikgrid.so    the package OrvikGrid, on both: a host loads it with LoadPackage
#
# Each carries a SONAME with the package's major and minor version (liborvikvcl.so.1.4):
# classes cross between the libraries by layout, which a minor version may change. Each
# finds the others beside itself (run path $ORIGIN), wherever the prefix is.
#
# A host and the packages it loads link the same liborvikvcl.so, so they share one
# application object, one class registry and one set of registries. Nothing is compiled
# twice: every layer's static library is position-independent code already, and a shared
# library is linked from whole static libraries.

# The SONAME's version (see above).
set(ORVIK_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

# The build tag: a package is loaded only by a platform of the same build, since classes
# cross between them by layout.
set(ORVIK_BUILD_TAG
    "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_CXX_COMPILER_ID}-${CMAKE_CXX_COMPILER_VERSION}-${CMAKE_BUILD_TYPE}")
if(ORVIK_SANITIZE)
  string(APPEND ORVIK_BUILD_TAG "-sanitize")
endif()

# orvik_package_note(<target> [TAG <tag>])
# Gives a package its build-tag note (platform/designer/private/PackageBuildNote.cpp),
# which the loader reads from the file before it opens the library; TAG defaults to this
# build's.
function(orvik_package_note target)
  cmake_parse_arguments(ARG "" "TAG" "" ${ARGN})
  if(NOT DEFINED ARG_TAG)
    set(ARG_TAG "${ORVIK_BUILD_TAG}")
  endif()
  set(note ${CMAKE_CURRENT_BINARY_DIR}/${target}_build_note.cpp)
  file(CONFIGURE OUTPUT ${note} CONTENT
       "#define ORVIK_PACKAGE_TAG \"${ARG_TAG}\"\n#include \"platform/designer/private/PackageBuildNote.cpp\"\n")
  target_sources(${target} PRIVATE ${note})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# g++ marks some template statics as unique objects, and a library that holds one can
# never be closed: an unloaded package would keep its code and not register again on its
# next load. Interposition of the shared libraries keeps such objects single anyway.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-gnu-unique)
endif()

# orvik_shared_library(<target> OUTPUT_NAME <name> EXPORT_NAME <name> [SOURCES ...]
#                      WHOLE <static targets> [LINKS ...])
# A shared library holding every object of the WHOLE static libraries (taken by file, so
# their link interfaces, which name the static layers below, do not come along), its own
# SOURCES, and linking LINKS (shared libraries, Qt) privately. Installed with the Design
# component as OrvikGrid::<EXPORT_NAME> (the target's name when none is given): designer
# hosts link the shared libraries.
function(orvik_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;EXPORT_NAME" "SOURCES;WHOLE;LINKS" ${ARGN})
  if(NOT ARG_EXPORT_NAME)
    set(ARG_EXPORT_NAME ${target})
  endif()
  if(NOT ARG_SOURCES)
    # A library made of whole archives alone still needs a source of its own.
    set(ARG_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${target}_whole.cpp)
    file(CONFIGURE OUTPUT ${ARG_SOURCES} CONTENT "// ${target}: its archives only.\n")
  endif()
  add_library(${target} SHARED ${ARG_SOURCES})
  add_library(OrvikGrid::${ARG_EXPORT_NAME} ALIAS ${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME}
                                             EXPORT_NAME ${ARG_EXPORT_NAME}
                                             LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
                                             VERSION ${PROJECT_VERSION}
                                             SOVERSION ${ORVIK_SOVERSION}
                                             INSTALL_RPATH "$ORIGIN")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  set(archives "")
  set(files "")
  foreach(lib ${ARG_WHOLE})
    orvik_archive_of(${lib} archive)
    list(APPEND archives ${archive})
    list(APPEND files $<TARGET_FILE:${archive}>)
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive
                                          ${ARG_LINKS})
  # Every symbol the libraries use is found when they are linked, not when they are loaded.
  target_link_options(${target} PRIVATE "LINKER:-z,defs")
  add_dependencies(${target} ${archives})
  orvik_warnings(${target})
  install(TARGETS ${target} EXPORT OrvikGridDesignTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# The platform's shared libraries; called once the platform's static layers exist.
function(orvik_platform_shared)
  # The platform carries no package resources (each package's table is registered when
  # it is loaded), and links without any.
  orvik_shared_library(orvik_vcl_shared OUTPUT_NAME orvikvcl EXPORT_NAME SharedPlatform
    WHOLE orvik_core orvik_streaming orvik_cell_store orvik_graphics orvik_controls
    LINKS Qt6::Widgets Qt6::Gui Qt6::Core)
  orvik_shared_library(orvik_designer_shared OUTPUT_NAME orvikdesign EXPORT_NAME SharedDesigner
    WHOLE orvik_designer
    LINKS orvik_vcl_shared ${CMAKE_DL_LIBS})
  # Whoever links the shared platform compiles against the same headers.
  foreach(t orvik_vcl_shared orvik_designer_shared)
    target_include_directories(${t} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/orvikgrid>)
  endforeach()
  target_link_libraries(orvik_designer_shared INTERFACE orvik_vcl_shared)
endfunction()
