# SPDX-License-Identifier: GPL-3.0-or-later
# The worked example, kept once in tests/fixtures/worked_example.json, as a
# C++ header for the core, window and bench programs; the page test reads the
# JSON itself.
function(speise_worked_example_header json out)
  file(READ ${json} text)
  set(arrays "")
  foreach(part inputs results)
    string(JSON count LENGTH "${text}" ${part})
    math(EXPR last "${count} - 1")
    set(rows "")
    foreach(i RANGE ${last})
      string(JSON field GET "${text}" ${part} ${i} 0)
      string(JSON value GET "${text}" ${part} ${i} 1)
      string(APPEND rows "    FieldText{\"${field}\", \"${value}\"},\n")
    endforeach()
    string(SUBSTRING ${part} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${part} 1 -1 rest)
    string(APPEND arrays
      "inline constexpr std::array<FieldText, ${count}> k${first}${rest} = {\n${rows}};\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out} CONTENT [=[
// SPDX-License-Identifier: GPL-3.0-or-later
// Generated from tests/fixtures/worked_example.json; edit that file instead.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace speise::worked_example {

struct FieldText {
  std::string_view field;
  std::string_view text;  // with a full stop for the separator
};

@arrays@
// A text as the given separator writes it.
inline std::string WithSeparator(std::string_view text, char separator) {
  std::string shown(text);
  for (char& c : shown) {
    if (c == '.') c = separator;
  }
  return shown;
}

}  // namespace speise::worked_example
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
endfunction()

set(speise_worked_example_dir ${PROJECT_BINARY_DIR}/generated)
speise_worked_example_header(${PROJECT_SOURCE_DIR}/tests/fixtures/worked_example.json
  ${speise_worked_example_dir}/tests/fixtures/worked_example.h)
add_library(speise_worked_example INTERFACE)
target_include_directories(speise_worked_example INTERFACE ${speise_worked_example_dir})
