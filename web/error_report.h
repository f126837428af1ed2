// How the page reports an error that escaped a handler: the caption and the
// text of its box.
#pragma once

#include <string>
#include <string_view>

namespace speise::web {

// The application title, the caption of every error report.
inline constexpr std::string_view kApplicationTitle = "speise";

// The message as the report shows it: a "." added when the message is not
// empty and its last byte, taken as unsigned, lies above ".".
[[nodiscard]] std::string ErrorReportText(std::string_view message);

}  // namespace speise::web
