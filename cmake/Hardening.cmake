# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (dpkg-buildflags with hardening=+all) for the
# optimised GCC and clang builds of ELF programs: stack protector, FORTIFY,
# stack-clash protection, control-flow protection, PIE and full RELRO with
# immediate binding. The sanitizer and fuzzing builds bring their own
# instrumentation and stay as they are; Windows executables get ASLR and DEP
# from the linker's defaults instead.
if(SPEISE_SANITIZE OR SPEISE_FUZZ OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

# FORTIFY checks only where the compiler optimises.
set(speise_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

set(speise_hardening_compile_flags)
foreach(flag -fstack-protector-strong -fstack-clash-protection)
  string(MAKE_C_IDENTIFIER "SPEISE_CXX_HAS${flag}" flag_variable)
  check_cxx_compiler_flag(${flag} ${flag_variable})
  if(${flag_variable})
    list(APPEND speise_hardening_compile_flags ${flag})
  endif()
endforeach()

# Control-flow protection: CET on x86, branch protection on arm64.
check_cxx_compiler_flag(-fcf-protection SPEISE_CXX_HAS_CF_PROTECTION)
check_cxx_compiler_flag(-mbranch-protection=standard SPEISE_CXX_HAS_BRANCH_PROTECTION)
if(SPEISE_CXX_HAS_CF_PROTECTION)
  list(APPEND speise_hardening_compile_flags -fcf-protection)
elseif(SPEISE_CXX_HAS_BRANCH_PROTECTION)
  list(APPEND speise_hardening_compile_flags -mbranch-protection=standard)
endif()

# Undefined first so that a compiler's own FORTIFY level is replaced, not redefined.
foreach(flag IN LISTS speise_hardening_compile_flags ITEMS -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  add_compile_options("$<${speise_optimised}:${flag}>")
endforeach()

check_linker_flag(CXX "-Wl,-z,relro,-z,now" SPEISE_LINKER_HAS_RELRO_NOW)
if(SPEISE_LINKER_HAS_RELRO_NOW)
  add_link_options("$<${speise_optimised}:-Wl,-z,relro,-z,now>")
endif()

check_pie_supported(OUTPUT_VARIABLE speise_pie_message LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
  message(STATUS "speise: no position-independent executables: ${speise_pie_message}")
endif()
