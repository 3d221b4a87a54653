# The installed CMake package: find_package(OrvikGrid) gives OrvikGrid::OrvikGrid,
# which brings every layer it needs.
include(CMakePackageConfigHelpers)

add_library(orvik_all INTERFACE)
set_target_properties(orvik_all PROPERTIES EXPORT_NAME OrvikGrid)
add_library(OrvikGrid::OrvikGrid ALIAS orvik_all)
# The top layer of the build; it brings every layer below it. A layer added above it
# links itself here. A pure-only build links the column model.
if(ORVIK_PURE_ONLY)
  target_link_libraries(orvik_all INTERFACE orvik_column_model)
else()
  target_link_libraries(orvik_all INTERFACE orvik_grid orvik_colour_picker orvik_column_editor)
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
