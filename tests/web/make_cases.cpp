// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the differential test's cases: the texts a brewer types and the
// texts nobody should type, for reading and showing numbers, for the
// calculation, for the spin buttons and for the live densities. Seeded, so
// a failing run can be repeated.
//
//   speise_make_cases SEED SCALE OUT      (SCALE 1 gives about 60000 cases)
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/style_list.h"
#include "core/companion/companion_table.h"
#include "tests/web/case_format.h"

namespace {

namespace cases = speise::web::cases;

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // 0 to n - 1, from the engine's raw output only, the same on every library.
  std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  std::uint64_t Bits() { return engine_(); }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(N)];
  }

 private:
  std::mt19937_64 engine_;
};

std::string Digits(Random& random, std::uint64_t max_count) {
  std::string digits;
  const std::uint64_t count = random.Below(max_count + 1);
  for (std::uint64_t i = 0; i < count; ++i) digits += static_cast<char>('0' + random.Below(10));
  return digits;
}

// A decimal in the field's own syntax, often with a fraction of up to three
// places, as typed.
std::string Decimal(Random& random, std::int64_t low, std::int64_t high, char separator) {
  const std::int64_t whole =
      low + static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(high - low + 1)));
  std::string text = std::to_string(whole);
  const std::uint64_t places = random.Below(4);
  if (places > 0) {
    text += separator;
    for (std::uint64_t i = 0; i < places; ++i) text += static_cast<char>('0' + random.Below(10));
  }
  return text;
}

constexpr std::array<std::string_view, 40> kEdgeTexts = {
    "12.5",       "12,5",       "1.5",    " 12.5 ", "\t12.5",  "5.",     ".5",   ".",
    "-.",         ".e5",        "+7",     "007",    "1e",      "1E+",    "1e-",  "1.5e3",
    "123.456e-2", "1e0001",     "1e1000", "1e4999", "1e10000", "1e-400", "",     "   ",
    "+",          "-",          "e5",     "1e 5",   "- 5",     "1 000",  "1e5x", "INF",
    "NAN",        "614.530462", "2.675",  "1e308",  "1.8e308", "4.7",    "0x10", "żółw",
};

// Pieces of the number syntax put together at random, with now and then a
// byte that does not belong.
std::string NumberText(Random& random) {
  if (random.OneIn(8)) return std::string(random.Pick(kEdgeTexts));
  static constexpr std::array<std::string_view, 6> kJunk = {"\t", "x", ",", ".", "ą", "\xFF"};
  std::string text(random.Below(3), ' ');
  if (random.OneIn(3)) text += random.OneIn(2) ? '-' : '+';
  text += Digits(random, random.OneIn(5) ? 30 : 6);
  if (!random.OneIn(3)) text += random.OneIn(2) ? '.' : ',';
  text += Digits(random, random.OneIn(5) ? 30 : 6);
  if (random.OneIn(3)) {
    text += random.OneIn(2) ? 'e' : 'E';
    if (random.OneIn(2)) text += random.OneIn(2) ? '-' : '+';
    text += Digits(random, random.OneIn(4) ? 6 : 3);
  }
  text += std::string(random.Below(3), ' ');
  if (random.OneIn(20)) text.insert(random.Below(text.size() + 1), random.Pick(kJunk));
  return text;
}

// An extended value that is finite: any sign, exponent and significand with
// its leading bit set, or a subnormal.
std::pair<std::uint16_t, std::uint64_t> ExtendedValue(Random& random) {
  const std::uint64_t sign = random.Below(2) << 15U;
  std::uint64_t exponent = 0;
  switch (random.Below(4)) {
    case 0:  // anywhere in the range
      exponent = random.Below(0x7FFF);
      break;
    case 1:  // the range of doubles
      exponent = 16383 - 1074 + random.Below(2048 + 1074);
      break;
    default:  // the magnitudes a field shows
      exponent = 16383 - 20 + random.Below(70);
      break;
  }
  std::uint64_t significand = random.Bits();
  if (random.OneIn(3)) significand &= ~((std::uint64_t{1} << random.Below(64)) - 1);
  if (exponent == 0) {
    significand &= ~(std::uint64_t{1} << 63U);
  } else {
    significand |= std::uint64_t{1} << 63U;
  }
  return {static_cast<std::uint16_t>(sign | exponent), significand};
}

std::string Hex(std::uint64_t value) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%" PRIX64, value);
  return buffer;
}

// A double's bits written as an extended value, for the values a store gives.
std::pair<std::uint16_t, std::uint64_t> DoubleValue(Random& random) {
  const std::uint64_t raw =
      (random.Bits() & ~(std::uint64_t{0x7FF} << 52U)) | (random.Below(2047) << 52U);
  const std::uint64_t sign = raw >> 63U;
  const std::uint64_t biased = (raw >> 52U) & 0x7FFU;
  const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52U) - 1);
  if (biased == 0) return {static_cast<std::uint16_t>(sign << 15U), 0};
  return {static_cast<std::uint16_t>(sign << 15U | (biased - 1023 + 16383)),
          std::uint64_t{1} << 63U | fraction << 11U};
}

char Separator(Random& random) { return random.OneIn(2) ? '.' : ','; }

std::string Line(std::initializer_list<std::string> words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

std::string Sep(char separator) { return std::string(1, separator); }

// Gravities, carbonation, temperature and volumes as brewers type them, and
// sometimes a text that is not a number or a value far out of range.
std::string CalculationCase(Random& random) {
  const char s = Separator(random);
  auto field = [&](std::int64_t low, std::int64_t high) {
    if (random.OneIn(25)) return NumberText(random);
    return Decimal(random, low, high, random.OneIn(30) ? (s == '.' ? ',' : '.') : s);
  };
  // Mostly a final gravity below the original one, so that most runs go
  // through the passes; now and then anything, or one just below the
  // original gravity: slow or no convergence.
  const auto og_whole = static_cast<std::int64_t>(1 + random.Below(30));
  std::string og = field(og_whole, og_whole);
  std::string fg = field(0, og_whole - 1);
  if (random.OneIn(8)) {
    og = field(-2, 32);
    fg = field(-2, 14);
  } else if (random.OneIn(5)) {
    fg = std::to_string(og_whole - 1) + s + std::to_string(random.Below(10));
  }
  std::string reserve = random.OneIn(3) ? og : field(-1, 30);
  if (random.OneIn(12)) reserve.clear();
  return Line({"calc", Sep(s), cases::Escape(og), cases::Escape(fg), cases::Escape(field(0, 6)),
               cases::Escape(field(-5, 40)), cases::Escape(field(0, 120)), cases::Escape(reserve),
               cases::Escape(field(0, 6))});
}

// The worked example and the runs that end in each way, under both separators.
constexpr std::array<std::array<std::string_view, 7>, 12> kEdgeCalculations = {{
    {"12", "3", "2.5", "20", "20", "12", "0"},
    {"12", "3", "2.5", "20", "20", "12", "1"},
    {"12", "3", "2.5", "20", "20", "12", "3"},
    {"0", "0", "2", "20", "20", "0", "0"},
    {"25.1", "3", "2.5", "20", "20", "25.1", "0"},
    {"0", "-1", "2.5", "20", "20", "0", "0"},
    {"12", "3", "2.5", "20", "20", "", "0"},
    {"12", "11", "2.5", "20", "20", "12", "0"},
    {"12", "11.3", "2.5", "20", "20", "12", "0"},
    {"12", "11.3", "2.46", "20", "20", "12", "0"},
    {"12", "11.5", "2.5", "20", "20", "12", "0"},
    {"1e18", "3", "2.5", "1e200", "20", "12", "abc"},
}};

std::string EdgeCalculation(const std::array<std::string_view, 7>& texts, char separator) {
  std::string line = "calc ";
  line += separator;
  for (std::string_view text : texts) {
    std::string typed(text);
    for (char& c : typed) {
      if (c == '.') c = separator;
    }
    line += ' ';
    line += cases::Escape(typed);
  }
  return line;
}

std::string SpinCase(Random& random) {
  const char s = Separator(random);
  const std::uint64_t spin = 1 + random.Below(3);
  std::string start = random.OneIn(10) ? NumberText(random) : Decimal(random, -5, 30, s);
  std::string ops;
  const std::uint64_t count = 1 + random.Below(random.OneIn(5) ? 300 : 30);
  for (std::uint64_t i = 0; i < count; ++i) ops += random.OneIn(2) ? 'U' : 'D';
  return Line({"spin", Sep(s), std::to_string(spin), cases::Escape(start), ops});
}

// A number typed key by key, with deletions back to the empty field.
std::string DensityCase(Random& random) {
  const char s = Separator(random);
  const std::string target = random.OneIn(6) ? NumberText(random) : Decimal(random, -30, 40, s);
  std::vector<std::string> words = {"density", Sep(s), random.OneIn(2) ? "OG" : "FG"};
  for (std::size_t i = 0; i <= target.size(); ++i) {
    words.push_back(cases::Escape(target.substr(0, i)));
  }
  for (std::size_t i = target.size(); i-- > 0;) words.push_back(cases::Escape(target.substr(0, i)));
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// One of the companion's buttons, by its handler's name.
std::string_view ClickHandler(Random& random) {
  std::vector<std::string_view> handlers;
  for (const speise::companion::Binding& row : speise::companion::kBindings) {
    if (row.event == speise::companion::Event::kClick) handlers.push_back(row.handler);
  }
  return handlers.at(random.Below(handlers.size()));
}

// The companion panel over a window's inputs, before or after "Oblicz", with
// its own inputs as brewers type them or anything at all, a style from the
// list or none, and one of its buttons pressed.
std::string CompanionCase(Random& random) {
  const std::string calc = CalculationCase(random);  // "calc S OG FG nb tp vp OG_R vrdd"
  const char s = calc.at(5);
  auto own = [&](std::int64_t low, std::int64_t high) {
    if (random.OneIn(8)) return std::string();
    if (random.OneIn(8)) return NumberText(random);
    return Decimal(random, low, high, random.OneIn(30) ? (s == '.' ? ',' : '.') : s);
  };
  // A hydrometer's SG and the usual correction factor, as typed.
  std::string gravity(1, '1');
  gravity += s;
  gravity += '0';
  gravity += std::to_string(10 + random.Below(90));
  std::string factor(1, '1');
  factor += s;
  factor += "04";
  const std::string style =
      random.OneIn(5) ? "-1" : std::to_string(random.Below(speise::kStyleCount + 2));
  return Line({"companion", calc.substr(5, 1), style, random.OneIn(4) ? "0" : "1",
               std::string(ClickHandler(random)), calc.substr(7), cases::Escape(own(10, 2000)),
               cases::Escape(own(-10, 50)), cases::Escape(own(-10, 50)),
               cases::Escape(random.OneIn(3) ? own(0, 2) : gravity), cases::Escape(own(0, 45)),
               cases::Escape(own(0, 20)), cases::Escape(random.OneIn(2) ? factor : own(0, 2))});
}

// The worked example after "Oblicz", and before it, under both separators.
std::string EdgeCompanion(char separator, bool calculated) {
  std::string line = "companion ";
  line += separator;
  line += calculated ? " 0 1 WriteSgOriginalClick " : " 0 0 WriteSgOriginalClick ";
  std::string texts = R"(12 3 2.5 20 20 12 0 \e 20 4 1.048 \e \e 1.04)";
  for (char& c : texts) {
    if (c == '.') c = separator;
  }
  return line + texts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: speise_make_cases SEED SCALE OUT\n";
    return 2;
  }
  Random random(std::stoull(argv[1]));
  const std::uint64_t scale = std::stoull(argv[2]);
  std::ofstream out(argv[3], std::ios::binary);
  if (!out) {
    std::cerr << "speise_make_cases: cannot write " << argv[3] << '\n';
    return 2;
  }
  for (const std::string_view text : kEdgeTexts) {
    for (const char s : {'.', ','}) out << Line({"number", Sep(s), cases::Escape(text)}) << '\n';
  }
  for (std::uint64_t i = 0; i < 20000 * scale; ++i) {
    out << Line({"number", Sep(Separator(random)), cases::Escape(NumberText(random))}) << '\n';
  }
  for (std::uint64_t i = 0; i < 15000 * scale; ++i) {
    const auto [se, significand] = random.OneIn(2) ? ExtendedValue(random) : DoubleValue(random);
    out << Line({"show", Sep(Separator(random)), Hex(se), Hex(significand)}) << '\n';
  }
  for (const auto& texts : kEdgeCalculations) {
    for (const char s : {'.', ','}) out << EdgeCalculation(texts, s) << '\n';
  }
  for (std::uint64_t i = 0; i < 20000 * scale; ++i) out << CalculationCase(random) << '\n';
  for (std::uint64_t i = 0; i < 2000 * scale; ++i) out << SpinCase(random) << '\n';
  for (std::uint64_t i = 0; i < 3000 * scale; ++i) out << DensityCase(random) << '\n';
  for (const char s : {'.', ','}) {
    for (const bool calculated : {true, false}) out << EdgeCompanion(s, calculated) << '\n';
  }
  for (std::uint64_t i = 0; i < 3000 * scale; ++i) out << CompanionCase(random) << '\n';
  return out ? 0 : 1;
}
