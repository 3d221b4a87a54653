# The installed CMake package, in two parts as the library is used:
#
#   find_package(OrvikGrid)          OrvikGrid::OrvikGrid, what an application links: the
#                                    column model, the grid and the colour picker with the
#                                    platform layers they need; every class of these is
#                                    registered when it is linked, so a form file can name
#                                    them. Nothing of design time comes with it.
#   find_package(OrvikGrid COMPONENTS Design)
#                                    also OrvikGrid::Design, what a designer host links
#                                    statically: the designer interface, the column editor
#                                    dialog and its Columns property editor, and Register;
#                                    and the shared libraries a host of loadable packages
#                                    links or loads: OrvikGrid::SharedPlatform
#                                    (liborvikvcl.so), OrvikGrid::SharedDesigner
#                                    (liborvikdesign.so) and OrvikGrid::Package
#                                    (liborvikgrid.so, both halves, for LoadPackage).
#
# Each layer is exported as OrvikGrid::<layer> too (OrvikGrid::grid, ...). A pure-only
# build has the column model alone and no Design component.
include(CMakePackageConfigHelpers)

add_library(orvik_all INTERFACE)
set_target_properties(orvik_all PROPERTIES EXPORT_NAME OrvikGrid)
add_library(OrvikGrid::OrvikGrid ALIAS orvik_all)
if(ORVIK_PURE_ONLY)
  target_link_libraries(orvik_all INTERFACE orvik_column_model)
else()
  target_link_libraries(orvik_all INTERFACE orvik_grid orvik_colour_picker)
endif()
install(TARGETS orvik_all EXPORT OrvikGridTargets)

# The arrows hold at link level: nothing that OrvikGrid::OrvikGrid links, however deep,
# is a DESIGN layer. Checked when the build is configured, so a new link that would pull
# design time into applications stops the configuration.
function(orvik_check_run_time target chain)
  get_property(design GLOBAL PROPERTY ORVIK_DESIGN_TARGETS)
  get_target_property(type ${target} TYPE)
  set(links "")
  foreach(property INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
    if(NOT (type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES"))
      get_target_property(more ${target} ${property})
      if(more)
        list(APPEND links ${more})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  foreach(link ${links})
    # A layer linked whole names its archive inside generator expressions.
    string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" link "${link}")
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Za-z_]+,(.*)>$" "\\1" link "${link}")
    if(TARGET ${link})
      get_target_property(real ${link} ALIASED_TARGET)
      if(real)
        set(link ${real})
      endif()
      if(link IN_LIST design)
        message(FATAL_ERROR "OrvikGrid::OrvikGrid links the design-time layer ${link} "
                            "(through ${chain} -> ${link})")
      endif()
      get_property(seen GLOBAL PROPERTY ORVIK_RUN_TIME_SEEN)
      if(NOT link IN_LIST seen)
        set_property(GLOBAL APPEND PROPERTY ORVIK_RUN_TIME_SEEN ${link})
        orvik_check_run_time(${link} "${chain} -> ${link}")
      endif()
    endif()
  endforeach()
endfunction()
orvik_check_run_time(orvik_all OrvikGrid::OrvikGrid)
install(EXPORT OrvikGridTargets NAMESPACE OrvikGrid::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)

if(NOT ORVIK_PURE_ONLY)
  add_library(orvik_design INTERFACE)
  set_target_properties(orvik_design PROPERTIES EXPORT_NAME Design)
  add_library(OrvikGrid::Design ALIAS orvik_design)
  target_link_libraries(orvik_design INTERFACE orvik_registration)
  install(TARGETS orvik_design EXPORT OrvikGridDesignTargets)
  install(EXPORT OrvikGridDesignTargets NAMESPACE OrvikGrid::
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)
  set(ORVIK_HAS_DESIGN 1)
  set(ORVIK_NEEDS_QT 1)
else()
  set(ORVIK_HAS_DESIGN 0)
  set(ORVIK_NEEDS_QT 0)
endif()

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvikGridConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvikGridConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvikGridConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvikGridConfig.cmake
              ${PROJECT_BINARY_DIR}/OrvikGridConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)
