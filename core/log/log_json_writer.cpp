// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/log_json_writer.h"

#include <array>
#include <cstddef>

#include "core/log/log_texts.h"

namespace speise::log {

namespace {

// A member's name and its string value, after a comma unless it is the first.
void AppendMember(std::string& out, std::string_view key, std::string_view value, bool first) {
  if (!first) out += ',';
  AppendJsonString(out, key);
  out += ':';
  AppendJsonString(out, value);
}

// An object of string members from two parallel lists.
template <typename Keys, typename Values>
void AppendTexts(std::string& out, const Keys& keys, const Values& values) {
  out += '{';
  for (std::size_t i = 0; i < keys.size(); ++i) AppendMember(out, keys[i], values[i], i == 0);
  out += '}';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4U];
          out += kHex[byte & 0xFU];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendEntryJson(std::string& out, const Entry& entry) {
  out += '{';
  AppendMember(out, "id", entry.id, true);
  AppendMember(out, "saved", entry.saved, false);
  AppendMember(out, "changed", entry.changed, false);
  AppendMember(out, "name", entry.name, false);
  AppendMember(out, "separator", std::string_view(&entry.separator, 1), false);
  AppendMember(out, "style", entry.style, false);
  out += R"(,"classic":)";
  AppendTexts(out, kClassicFields, entry.classic);
  out += R"(,"companion":{"inputs":)";
  AppendTexts(out, kCompanionInputs, entry.companion_inputs);
  out += R"(,"figures":{)";
  bool first = true;
  for (const auto& [name, text] : entry.companion_figures) {
    AppendMember(out, name, text, first);
    first = false;
  }
  out += "}}}";
}

std::string EntryJson(const Entry& entry) {
  std::string out;
  AppendEntryJson(out, entry);
  return out;
}

std::string LogFileJson(std::span<const Entry> entries) {
  std::string out;
  // About 1 kB an entry: one allocation for a typical log.
  out.reserve(64 + entries.size() * 1024);
  out += R"({"format":)";
  AppendJsonString(out, kFormatName);
  out += R"(,"version":)";
  out += std::to_string(kFormatVersion);
  out += R"(,"entries":[)";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    AppendEntryJson(out, entries[i]);
  }
  out += "\n]}\n";
  return out;
}

}  // namespace speise::log
