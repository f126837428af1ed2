# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Builds and runs the outside program twice: on the core's sources, and on the
# core installed into a prefix under BINARY and found with find_package. Each
# time a file that includes ui/ or tests/ headers must fail to compile, and
# the installed include tree must hold the core's headers alone.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()

function(expect_no_reach_beyond_core binary)
  foreach(probe sees_ui sees_tests)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${binary} --target ${probe}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0 OR NOT output MATCHES "(ui/form_fields|tests/web/case_format)\\.h: No such file")
      message(FATAL_ERROR "a user of the core reaches beyond it (${probe}):\n${output}")
    endif()
  endforeach()
endfunction()

set(common -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DSPEISE_SOFT_EXTENDED=${SOFT})

# From the sources.
set(from_source ${BINARY}/from-source)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${from_source} -DSPEISE_SOURCE_DIR=${SPEISE_SOURCE_DIR} ${common})
run(${CMAKE_COMMAND} --build ${from_source} --parallel 2)
run(${from_source}/consumer)
expect_no_reach_beyond_core(${from_source})

# Installed: the core alone, its dev component, into a prefix of our own.
set(core_build ${BINARY}/core-build)
set(prefix ${BINARY}/prefix)
file(REMOVE_RECURSE ${prefix})
run(${CMAKE_COMMAND} -S ${SPEISE_SOURCE_DIR} -B ${core_build} ${common} -DSPEISE_BUILD_UI=OFF
    -DSPEISE_BUILD_TESTS=OFF -DSPEISE_BUILD_BENCH=OFF -DSPEISE_BUILD_WEB=OFF)
run(${CMAKE_COMMAND} --build ${core_build} --target speise_core --parallel 2)
run(${CMAKE_COMMAND} --install ${core_build} --component speise_dev --prefix ${prefix})
file(GLOB_RECURSE installed_headers RELATIVE ${prefix}/include ${prefix}/include/*)
foreach(header IN LISTS installed_headers)
  # Only the outside face: no internals (detail/), no window of the program.
  if(NOT header MATCHES "^speise/core/(number|classic|form)/[a-z_0-9]+\\.h$")
    message(FATAL_ERROR "installed beside the core's face: ${header}")
  endif()
endforeach()
if(NOT "speise/core/classic/reserve_calculation.h" IN_LIST installed_headers)
  message(FATAL_ERROR "the core's headers are not installed: ${installed_headers}")
endif()

set(from_install ${BINARY}/from-install)
file(REMOVE_RECURSE ${from_install})
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${from_install} -DSPEISE_FROM_INSTALL=ON
    -DCMAKE_PREFIX_PATH=${prefix} ${common})
run(${CMAKE_COMMAND} --build ${from_install} --parallel 2)
run(${from_install}/consumer)
expect_no_reach_beyond_core(${from_install})
