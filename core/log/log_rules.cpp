// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log/log_rules.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/log/log_texts.h"

namespace speise::log {

std::string_view ClassicText(const Entry& entry, std::string_view field) {
  for (std::size_t i = 0; i < kClassicFields.size(); ++i) {
    if (kClassicFields[i] == field) return entry.classic[i];
  }
  return {};
}

std::vector<std::string> IdsToPrune(std::span<const Stamp> kept) {
  std::vector<const Stamp*> unnamed;
  for (const Stamp& stamp : kept) {
    if (!stamp.named) unnamed.push_back(&stamp);
  }
  if (unnamed.size() <= kUnnamedKept) return {};
  std::sort(unnamed.begin(), unnamed.end(), [](const Stamp* a, const Stamp* b) {
    return std::tie(a->saved, a->id) > std::tie(b->saved, b->id);
  });
  std::vector<std::string> ids;
  for (std::size_t i = kUnnamedKept; i < unnamed.size(); ++i) ids.push_back(unnamed[i]->id);
  return ids;
}

MergePlan PlanMerge(std::span<const Stamp> kept, std::span<const Entry> incoming) {
  std::map<std::string_view, std::string_view> changed;  // id -> its latest change so far
  for (const Stamp& stamp : kept) changed.emplace(stamp.id, stamp.changed);
  // Where an incoming id already stands in the plan, so a later copy in the
  // same file replaces its place instead of counting twice.
  std::map<std::string_view, std::pair<bool, std::size_t>> planned;  // id -> (is an add, slot)
  MergePlan plan;
  for (std::size_t i = 0; i < incoming.size(); ++i) {
    const Entry& entry = incoming[i];
    const auto known = changed.find(entry.id);
    if (known == changed.end()) {
      planned[entry.id] = {true, plan.add.size()};
      plan.add.push_back(i);
      changed.emplace(entry.id, entry.changed);
      continue;
    }
    if (!(entry.changed > known->second)) {
      ++plan.skipped;
      continue;
    }
    known->second = entry.changed;
    const auto before = planned.find(entry.id);
    if (before == planned.end()) {
      planned[entry.id] = {false, plan.update.size()};
      plan.update.push_back(i);
    } else {
      // The file named this id before: its later copy takes that place.
      auto& [is_add, slot] = before->second;
      (is_add ? plan.add : plan.update)[slot] = i;
      ++plan.skipped;
    }
  }
  return plan;
}

namespace {

// The next code point of UTF-8 text; a byte that does not start a valid
// sequence stands for itself, so that no text is left unsearchable.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 1;
  char32_t point = lead;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07U;
  }
  if (length > 1 && at + length <= text.size()) {
    bool valid = true;
    for (std::size_t i = 1; i < length; ++i) {
      valid = valid && (byte(at + i) & 0xC0U) == 0x80U;
      point = (point << 6U) | (byte(at + i) & 0x3FU);
    }
    if (valid) {
      at += length;
      return point;
    }
  }
  ++at;
  return lead;
}

// Lower case of the Latin letters names are written in: ASCII, Latin-1 and
// Latin Extended-A, which holds ą ć ę ł ń ś ź ż (ó is Latin-1).
char32_t Folded(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  const bool pairs_from_even = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool pairs_from_odd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (pairs_from_even && c % 2 == 0) return c + 1;
  if (pairs_from_odd && c % 2 == 1) return c + 1;
  return c;
}

std::u32string FoldedText(std::string_view text) {
  std::u32string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) folded.push_back(Folded(NextCodePoint(text, at)));
  return folded;
}

std::vector<std::pair<std::string_view, std::string>> Converted(
    std::span<const std::string_view> names, std::span<const std::string> texts, char from,
    char to) {
  std::vector<std::pair<std::string_view, std::string>> out;
  out.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    out.emplace_back(names[i], WithSeparator(texts[i], from, to));
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool NameMatches(std::string_view name, std::string_view query) {
  if (query.empty()) return true;
  return FoldedText(name).find(FoldedText(query)) != std::u32string::npos;
}

std::string WithSeparator(std::string_view text, char from, char to) {
  std::string out(text);
  if (from != to) std::replace(out.begin(), out.end(), from, to);
  return out;
}

std::vector<std::pair<std::string_view, std::string>> ClassicInputs(const Entry& entry,
                                                                    char separator) {
  return Converted(std::span(kClassicFields).first(kClassicInputCount),
                   std::span(entry.classic).first(kClassicInputCount), entry.separator, separator);
}

std::vector<std::pair<std::string_view, std::string>> CompanionInputs(const Entry& entry,
                                                                      char separator) {
  return Converted(kCompanionInputs, entry.companion_inputs, entry.separator, separator);
}

bool IsEntryId(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return IsDigit(c) || (c >= 'a' && c <= 'f');
         });
}

bool IsTimeStamp(std::string_view text) {
  // YYYY-MM-DDThh:mm:ssZ, each part within its range.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == 'd' ? !IsDigit(text[i]) : text[i] != kShape[i]) return false;
  }
  const auto number = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return number(5) >= 1 && number(5) <= 12 && number(8) >= 1 && number(8) <= 31 &&
         number(11) <= 23 && number(14) <= 59 && number(17) <= 60;
}

std::string Fill(std::string_view text,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    bool filled = false;
    if (text[at] == '{') {
      for (const auto& [key, value] : values) {
        if (text.substr(at + 1, key.size()) == key && text.substr(at + 1 + key.size(), 1) == "}") {
          out += value;
          at += key.size() + 2;
          filled = true;
          break;
        }
      }
    }
    if (!filled) out += text[at++];
  }
  return out;
}

std::string ClockTimeText(const ClockTime& time) {
  const auto padded = [](int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
  };
  return Fill(kClockTime, {{"year", padded(time.year, 4)},
                           {"month", padded(time.month, 2)},
                           {"day", padded(time.day, 2)},
                           {"hour", padded(time.hour, 2)},
                           {"minute", padded(time.minute, 2)}});
}

}  // namespace speise::log
