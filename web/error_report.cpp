#include "web/error_report.h"

namespace speise::web {

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  constexpr unsigned char kFullStop = '.';
  if (!text.empty() && static_cast<unsigned char>(text.back()) > kFullStop) text += '.';
  return text;
}

}  // namespace speise::web
