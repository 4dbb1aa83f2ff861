# Installing and packaging, as Linux games ship: the programs in bin/, the
# content in share/factory-game/ (found by the program when it is not beside
# it), a desktop entry and its icon. `cpack` in a build folder makes the
# .tar.gz and the .deb.
include(GNUInstallDirs)

install(TARGETS factory factory-tables RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${FACTORY_DATA_NAME})
# The Java bridge's and the simulated ad SDK's jars, read from the content's "java" folder when installed.
install(FILES ${FACTORY_JAVA_DIR}/engine_jni.jar ${FACTORY_JAVA_DIR}/vivo_sdk_sim.jar
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${FACTORY_DATA_NAME}/java)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/factory-game.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/factory-game.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME factory-game)
set(CPACK_PACKAGE_VENDOR "Factory studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Factory studio <games@factory.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts the text
# falls back on and the GL/EGL libraries libepoxy opens at run time are named
# here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-core, fonts-noto-cjk, libegl1, libgl1")
# The ad SDK's simulation runs on a Java runtime; without one the game uses its log-only stand-in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openjdk-17-jre-headless")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

if(FACTORY_TESTS)
  # Installed into a fresh prefix, the game starts from there with no
  # content beside it and no source tree to fall back on.
  add_test(NAME install_runs_from_prefix
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                   -DDATA_NAME=${FACTORY_DATA_NAME} -P ${PROJECT_SOURCE_DIR}/cmake/install_check.cmake)
  set_tests_properties(install_runs_from_prefix PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
endif()
