# Installs the build into PREFIX and runs the installed programs from a folder
# that holds no content. Run by CTest (install_runs_from_prefix).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/factory bin/factory-tables share/${DATA_NAME}/refdata/floor.tsv share/${DATA_NAME}/java/vivo_sdk_sim.jar
          share/applications/factory-game.desktop share/icons/hicolor/scalable/apps/factory-game.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# From an empty folder, the installed game must read the installed data
# folder (not the source tree it was built from): its log names the root.
set(work "${PREFIX}/work")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${PREFIX}/bin/factory" --version WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^factory [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "factory --version: ${rc} '${out}'")
endif()
execute_process(COMMAND "${PREFIX}/bin/factory-tables" WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed factory-tables: ${rc}\n${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/factory" --headless --frames 60 --clock fake --seed 1 --log-level info
                        --save-dir "${work}/save"
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed factory: ${rc}\n${out}${err}")
endif()
string(FIND "${out}${err}" "vivo_sdk_sim.jar are missing" missingJar)
if(NOT missingJar EQUAL -1)
  message(FATAL_ERROR "the installed game did not find its jars:\n${out}${err}")
endif()
string(FIND "${out}${err}" "content: ${PREFIX}/share/${DATA_NAME}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not use ${PREFIX}/share/${DATA_NAME}:\n${out}${err}")
endif()
message(STATUS "installed game ran from ${PREFIX}")
