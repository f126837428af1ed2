// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every case of a case file through the core and the page's field store
// and writes what happened: numbers read, rounded and shown, and for each
// handler run every field read and write, notice and error report, in order.
// Built for this machine and for WebAssembly, it must write the same bytes.
//
//   speise_trace_driver CASES OUT
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/companion/companion_table.h"
#include "core/number/decimal_separator.h"
#include "core/number/errors.h"
#include "core/number/number_text.h"
#include "tests/web/case_format.h"
#include "web/module/companion_panel.h"
#include "web/module/field_store.h"

namespace {

namespace cases = speise::web::cases;
using speise::Extended;
using speise::behaviour::Event;
using speise::web::EventKind;
using speise::web::FieldStore;
using speise::web::HandlerOf;

// Pads with leading zeros to the given width, so equal values give equal text: Hex(1, 4) is
// "0001". The buffer holds the 16 digits of a full 64-bit value and the closing NUL.
std::string Hex(std::uint64_t value, int digits) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%0*" PRIX64, digits, value);
  return buffer;
}

// Sign and exponent come first, then the significand, so 1.0 reads 3FFF:8000000000000000. Bits
// show a difference in the last place that the shown decimal text could hide.
std::string BitsOf(Extended value) {
  const speise::ExtendedBits bits = value.Bits();
  return Hex(bits.sign_exponent, 4) + ":" + Hex(bits.significand, 16);
}

// The bytes are copied, not converted, so the sign of a zero is kept too; 1.0 gives
// 3FF0000000000000.
std::string BitsOf(double value) {
  std::uint64_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  return Hex(raw, 16);
}

// The value's text, and its roundings to 0 to 3 decimals, or the errors.
void ShowAndRound(std::ostream& out, Extended value) {
  out << " show " << cases::Escape(speise::ShowNumber(value, speise::DecimalSeparator()));
  for (int decimals = 0; decimals <= 3; ++decimals) {
    // Each number of decimals has its own try: a rounding that fails leaves its message after "!"
    // and the next one is still tried.
    try {
      const Extended rounded = speise::RoundTo(value, decimals);
      out << " r" << decimals << " "
          << cases::Escape(speise::ShowNumber(rounded, speise::DecimalSeparator()));
    } catch (const speise::Exception& error) {
      out << " r" << decimals << " ! " << cases::Escape(error.Message());
    }
  }
}

void NumberCase(std::ostream& out, const std::string& text) {
  // A text that ReadNumber refuses leaves only the error on its line. An error raised later keeps
  // what was already written before it.
  try {
    const Extended read = speise::ReadNumber(text, speise::DecimalSeparator());
    out << "read " << BitsOf(read);
    ShowAndRound(out, read);
    // The value is narrowed to a double and widened again, so the second set of texts shows what
    // is left of it after storage.
    const double stored = read.StoreDouble();
    out << " stored " << BitsOf(stored);
    ShowAndRound(out, Extended(stored));
  } catch (const speise::Exception& error) {
    out << " ! " << cases::Escape(error.Message());
  }
  out << '\n';
}

void ShowCase(std::ostream& out, const std::string& se, const std::string& significand) {
  // Both words are hexadecimal. The first has the sign in bit 15 and the exponent below it, so
  // BFFF with 8000000000000000 is -1.
  const speise::ExtendedBits bits{static_cast<std::uint16_t>(std::stoul(se, nullptr, 16)),
                                  std::stoull(significand, nullptr, 16)};
  // The bits are written back from the Extended, not copied from the case, so a change made on
  // loading would show in the trace.
  out << "value " << BitsOf(Extended::FromBits(bits));
  ShowAndRound(out, Extended::FromBits(bits));
  out << '\n';
}

void WriteEvents(std::ostream& out, const FieldStore& store) {
  for (const speise::web::Event& event : store.Events()) {
    const std::string_view field = speise::web::FieldName(event.field);
    // Only a write carries the field's new text; a read or an unchanged field is just named.
    // Notices and errors give caption and text instead of a field.
    switch (event.kind) {
      case EventKind::kRead:
        out << "R " << field << '\n';
        break;
      case EventKind::kWrite:
        out << "W " << field << ' ' << cases::Escape(event.text) << '\n';
        break;
      case EventKind::kUnchanged:
        out << "U " << field << '\n';
        break;
      case EventKind::kNotice:
        out << "N " << cases::Escape(event.caption) << ' ' << cases::Escape(event.text) << '\n';
        break;
      case EventKind::kError:
        out << "E " << cases::Escape(event.caption) << ' ' << cases::Escape(event.text) << '\n';
        break;
    }
  }
}

void Run(std::ostream& out, FieldStore& store, std::size_t handler) {
  // The log is emptied first, so the lines written belong to this one handler run and not to
  // earlier ones on the same store.
  store.ClearEvents();
  store.Run(handler);
  WriteEvents(out, store);
}

void SetField(FieldStore& store, std::string_view name, const std::string& text) {
  // The name has to be a known field, because the index is taken without a check.
  store.SetText(speise::web::FieldIndex(name).value(), text);
}

void CalculationCase(std::ostream& out, const std::vector<std::string>& words) {
  FieldStore store;
  // The order is that of the words in a "calc" line, after the kind and the separator. In "calc .
  // 12 3 2.5 20 20 12 0", word 2 puts 12 into OG_BN and word 8 puts 0 into vrdd_okno.
  static constexpr std::string_view kInputs[] = {"OG_BN",   "FG_BN", "nb_okno",  "tp_okno",
                                                 "vp_okno", "OG_R",  "vrdd_okno"};
  for (std::size_t i = 0; i < std::size(kInputs); ++i) {
    SetField(store, kInputs[i], cases::Unescape(words.at(2 + i)));
  }
  Run(out, store, HandlerOf("Button1", Event::kClick));
}

void SpinCase(std::ostream& out, const std::vector<std::string>& words) {
  const std::string spin = "SpinButton" + words.at(2);
  const auto range = speise::behaviour::SpinRangeOf(spin).value();
  FieldStore store;
  SetField(store, range.field, cases::Unescape(words.at(3)));
  // One store serves all the presses, so each starts from what the last one left. "spin . 2 4.7
  // UUD" sets the field of SpinButton2 to 4.7, then runs up, up and down. A letter other than U
  // counts as down.
  for (const char op : words.at(4)) {
    Run(out, store, HandlerOf(spin, op == 'U' ? Event::kUpClick : Event::kDownClick));
  }
}

void DensityCase(std::ostream& out, const std::vector<std::string>& words) {
  const bool original = words.at(2) == "OG";
  FieldStore store;
  // Words from the fourth on are the field's successive whole texts, not single keys. The change
  // handler is run after each, on the same store, so earlier states can affect later ones.
  for (std::size_t i = 3; i < words.size(); ++i) {
    SetField(store, original ? "OG_BN" : "FG_BN", cases::Unescape(words[i]));
    Run(out, store, HandlerOf(original ? "OG_BN" : "FG_BN", Event::kChange));
  }
}

// A text of the panel's layout: its length (four bytes, little-endian),
// then its bytes; at moves past both.
std::string LayoutText(const std::string& layout, std::size_t& at) {
  std::size_t length = 0;
  for (std::size_t byte = 0; byte < 4; ++byte) {
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended. Bytes 05 01 00
    // 00 give 5 + 1 * 256 = 261.
    length |= std::size_t{static_cast<unsigned char>(layout.at(at + byte))} << (8 * byte);
  }
  // Without this check substr would quietly return a shortened text instead of failing.
  if (at + 4 + length > layout.size()) {
    throw std::runtime_error("a companion text runs past its layout");
  }
  std::string text = layout.substr(at + 4, length);
  at += 4 + length;
  return text;
}

// The panel's layout as the module gives it to the page, read back control
// by control: name, enabled flag and text, for every control with a text or
// a state to show, then how its figure was computed, if it has a working.
void WriteCompanionView(std::ostream& out, const std::string& layout) {
  std::size_t at = 0;
  // The layout holds no names, so its entries must follow the order of kControls: one flag byte
  // and two texts each, at least nine bytes even when both texts are empty.
  for (const speise::companion::Control& control : speise::companion::kControls) {
    const auto flags = static_cast<unsigned char>(layout.at(at++));
    const std::string text = LayoutText(layout, at);
    const std::string working = LayoutText(layout, at);
    // A button is written even without a text, since its flags are a state to show.
    if (!text.empty() || control.kind == speise::companion::Kind::kButton) {
      // The flags are cast to int because a stream would print an unsigned char as a character.
      out << "V " << control.name << ' ' << static_cast<int>(flags) << ' ' << cases::Escape(text)
          << '\n';
    }
    if (!working.empty()) out << "H " << control.name << ' ' << cases::Escape(working) << '\n';
  }
  // Bytes left over mean that the layout and kControls disagree on the number or shape of the
  // entries.
  if (at != layout.size()) throw std::runtime_error("the companion layout has bytes left over");
}

// companion S STYLE CALCULATED BUTTON <seven window inputs> <seven own inputs>
void CompanionCase(std::ostream& out, const std::vector<std::string>& words) {
  static constexpr std::string_view kInputs[] = {"OG_BN",   "FG_BN", "nb_okno",  "tp_okno",
                                                 "vp_okno", "OG_R",  "vrdd_okno"};
  const speise::ScopedDecimalSeparator separator(words.at(1) == "," ? ',' : '.');
  const int style_word = std::stoi(words.at(2));
  // A negative number such as -1 stands for no style chosen.
  const std::optional<std::size_t> style =
      style_word >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(style_word))
                      : std::nullopt;
  FieldStore store;
  for (std::size_t i = 0; i < std::size(kInputs); ++i) {
    SetField(store, kInputs[i], cases::Unescape(words.at(5 + i)));
  }
  speise::web::CompanionPanel panel;
  // The panel's own inputs follow the seven window inputs, so input i is word 12 + i, in the order
  // of kInputMembers.
  for (std::size_t i = 0; i < speise::companion::kInputMembers.size(); ++i) {
    panel.SetInput(speise::companion::kInputMembers.at(i).control,
                   cases::Unescape(words.at(5 + std::size(kInputs) + i)));
  }
  // The view is recorded before any handler runs, again after Button1 if the case asks for it, and
  // once more after the panel's button. Each time the panel is laid anew from the store's present
  // fields.
  panel.Lay(store, style);
  WriteCompanionView(out, panel.Layout());
  if (words.at(3) == "1") {
    Run(out, store, HandlerOf("Button1", Event::kClick));
    panel.Lay(store, style);
    WriteCompanionView(out, panel.Layout());
  }
  // The panel's button does not go through the Run helper above, so the log has to be emptied
  // here, or the events of Button1 would be written twice.
  store.ClearEvents();
  (void)panel.Run(store, speise::web::CompanionHandlerNamed(words.at(4)).value(), style);
  WriteEvents(out, store);
  panel.Lay(store, style);
  WriteCompanionView(out, panel.Layout());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: speise_trace_driver CASES OUT\n";
    return 2;
  }
  // Binary mode keeps line ends untranslated, which the byte-for-byte comparison needs.
  std::ifstream in(argv[1], std::ios::binary);
  std::ofstream out(argv[2], std::ios::binary);
  if (!in || !out) {
    std::cerr << "speise_trace_driver: cannot open " << (in ? argv[2] : argv[1]) << '\n';
    return 2;
  }
  std::string line;
  long number = 0;
  try {
    while (std::getline(in, line)) {
      ++number;
      const std::vector<std::string> words = cases::Words(line);
      // Short lines are skipped but still counted, so the number after "#" is the line's place in
      // the case file.
      if (words.size() < 2) continue;
      // Set before the case is run, because reading and showing numbers take the separator from
      // this shared setting. Anything but a comma means a point.
      speise::SetDecimalSeparator(words[1] == "," ? ',' : '.');
      out << "# " << number << ' ' << words[0] << '\n';
      const std::string& kind = words[0];
      if (kind == "number") {
        NumberCase(out, cases::Unescape(words.at(2)));
      } else if (kind == "show") {
        ShowCase(out, words.at(2), words.at(3));
      } else if (kind == "calc") {
        CalculationCase(out, words);
      } else if (kind == "spin") {
        SpinCase(out, words);
      } else if (kind == "density") {
        DensityCase(out, words);
      } else if (kind == "companion") {
        CompanionCase(out, words);
      } else {
        std::cerr << "speise_trace_driver: line " << number << ": unknown case " << kind << '\n';
        return 2;
      }
    }
  } catch (const std::exception& error) {
    // A missing word or a malformed number ends the whole run here, with the line that caused it,
    // rather than skipping the case.
    std::cerr << "speise_trace_driver: line " << number << ": " << error.what() << '\n';
    return 1;
  }
  return out ? 0 : 1;
}
