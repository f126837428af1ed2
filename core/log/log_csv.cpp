// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/log_csv.h"

#include "core/classic/accessible_names.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"

namespace speise::log {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as a spreadsheet reads one: a sign, digits with at most
// one separator, and an exponent.
bool IsNumber(std::string_view text, char separator) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t digits = 0;
  bool separator_seen = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == separator && !separator_seen) {
      separator_seen = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t exponent_start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == exponent_start) return false;
  }
  return at == text.size();
}

}  // namespace

std::vector<std::string> CsvHeadings() {
  std::vector<std::string> headings{std::string(kCsvDate), std::string(kCsvName),
                                    std::string(kCsvStyle)};
  for (std::string_view field : kClassicFields) {
    headings.push_back(window::AccessibleName(window::Table::At(window::Table::IndexOf(field))));
  }
  return headings;
}

std::string CsvField(std::string_view text, char separator) {
  std::string field;
  const bool formula_like =
      !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
  if (formula_like && !IsNumber(text, separator)) field += '\'';
  field += text;
  if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string WriteCsv(std::span<const Entry> entries, char separator,
                     const std::function<ClockTime(std::string_view)>& clock) {
  std::string out(kByteOrderMark);
  const auto line = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += ';';
      out += CsvField(fields[i], separator);
    }
    out += kLineEnd;
  };
  line(CsvHeadings());
  std::vector<std::string> fields;
  for (const Entry& entry : entries) {
    fields.clear();
    fields.push_back(ClockTimeText(clock(entry.saved)));
    fields.push_back(entry.name);
    fields.push_back(entry.style);
    for (const std::string& text : entry.classic) {
      fields.push_back(WithSeparator(text, entry.separator, separator));
    }
    line(fields);
  }
  return out;
}

}  // namespace speise::log
