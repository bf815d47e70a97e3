# `cmake --install` also installs the CMake package: find_package(Orvane).
include(CMakePackageConfigHelpers)
set(ORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/OrvaneConfig.cmake
    INSTALL_DESTINATION ${ORVANE_CMAKE_DIR}
    PATH_VARS CMAKE_INSTALL_BINDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvaneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvaneConfig.cmake ${PROJECT_BINARY_DIR}/OrvaneConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/OrvaneHeader.cmake ${CMAKE_CURRENT_LIST_DIR}/OrvaneOptions.cmake
              ${CMAKE_CURRENT_LIST_DIR}/OrvaneMakeStep.cmake ${CMAKE_CURRENT_LIST_DIR}/OrvaneNinjaDepfile.cmake
              ${CMAKE_CURRENT_LIST_DIR}/OrvaneDepfile.cmake
        DESTINATION ${ORVANE_CMAKE_DIR})
