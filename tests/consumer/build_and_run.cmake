# SPDX-License-Identifier: GPL-3.0-or-later
# Configures, builds and runs the outside program; fails on any step's failure.
foreach(step
    "${CMAKE_COMMAND};-S;${SOURCE};-B;${BINARY};-DSPEISE_SOURCE_DIR=${SPEISE_SOURCE_DIR};-DCMAKE_CXX_COMPILER=${CXX};-DCMAKE_BUILD_TYPE=Release;-DSPEISE_SOFT_EXTENDED=${SOFT}"
    "${CMAKE_COMMAND};--build;${BINARY};--parallel;2"
    "${BINARY}/consumer")
  execute_process(COMMAND ${step} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${step}")
  endif()
endforeach()
