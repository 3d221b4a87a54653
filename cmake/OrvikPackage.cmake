# The installed CMake package: find_package(OrvikGrid) gives OrvikGrid::OrvikGrid,
# which brings every layer it needs.
include(CMakePackageConfigHelpers)

add_library(orvik_all INTERFACE)
set_target_properties(orvik_all PROPERTIES EXPORT_NAME OrvikGrid)
add_library(OrvikGrid::OrvikGrid ALIAS orvik_all)
# The top layers that exist in this build; each brings the layers below it. A pure-only
# build (or a tree whose upper layers are not there yet) links the column model.
set(orvik_top_layers "")
foreach(layer orvik_registration orvik_column_editor orvik_colour_picker orvik_grid)
  if(TARGET ${layer})
    list(APPEND orvik_top_layers ${layer})
  endif()
endforeach()
if(orvik_top_layers)
  target_link_libraries(orvik_all INTERFACE ${orvik_top_layers})
else()
  target_link_libraries(orvik_all INTERFACE orvik_column_model)
endif()
install(TARGETS orvik_all EXPORT OrvikGridTargets)

install(EXPORT OrvikGridTargets NAMESPACE OrvikGrid::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)
if(ORVIK_PURE_ONLY)
  set(ORVIK_NEEDS_QT 0)
else()
  set(ORVIK_NEEDS_QT 1)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvikGridConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvikGridConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvikGridConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvikGridConfig.cmake
              ${PROJECT_BINARY_DIR}/OrvikGridConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvikGrid)
