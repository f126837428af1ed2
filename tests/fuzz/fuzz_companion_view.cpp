// SPDX-License-Identifier: GPL-3.0-or-later
// Any classic fields, own inputs, style, separator and sequence of "Oblicz"
// and edits: the companion's view raises nothing, shows no negative, NaN or
// infinite figure, explains exactly the figures it shows, and every text a
// button writes reads back as a number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/classic/calculation_record.h"
#include "core/classic/control_names.h"
#include "core/classic/live_handlers.h"
#include "core/classic/memory_fields.h"
#include "core/classic/reserve_calculation.h"
#include "core/classic/run_binding.h"
#include "core/classic/style_list.h"
#include "core/classic/window_behaviour.h"
#include "core/companion/companion_view.h"
#include "core/number/errors.h"
#include "core/number/extended.h"
#include "core/number/number_text.h"

namespace {

namespace companion = speise::companion;

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::array<std::string_view, 9> kOutputs = {
    speise::controls::RFG_BN,  speise::controls::RAtten,   speise::controls::RFG_R,
    speise::controls::ZCFw1L,  speise::controls::ZC,       speise::controls::ObRez,
    speise::controls::mr_okno, speise::controls::vps_okno, speise::controls::mcdod_okno};

// Splits off the next line of the input.
std::string NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string line(rest.substr(0, end));
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

bool HasNotANumber(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    const std::string three{lower(text[i]), lower(text[i + 1]), lower(text[i + 2])};
    if (three == "nan" || three == "inf") return true;
  }
  return false;
}

void Calculate(speise::MemoryFields& fields, speise::CalculationRecord& record) {
  namespace behaviour = speise::behaviour;
  (void)speise::RunBinding(fields, behaviour::BindingOf("Button1", behaviour::Event::kClick),
                           record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  speise::SetUpArithmetic();
  return 0;
}

// Bytes: flags (bit 0 comma, bit 1 a style chosen, bit 2 "Oblicz" before the
// edit, bit 3 after it), the style's index, then lines: the seven classic
// inputs, the seven own inputs, the index of a classic input to edit and its
// new text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const char separator = (flags & 1U) != 0 ? ',' : '.';
  const std::optional<std::size_t> style =
      (flags & 2U) != 0 ? std::optional<std::size_t>(data[1]) : std::nullopt;
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

  speise::MemoryFields::Texts texts;
  for (const std::string_view control : kOutputs) texts.emplace(control, "");
  texts.emplace(speise::controls::OG_BN_G, "1");
  texts.emplace(speise::controls::FG_BN_G, "1");
  for (const std::string_view control : speise::kCalculationInputs) {
    texts.insert_or_assign(std::string(control), NextLine(rest));
  }
  speise::MemoryFields fields(std::move(texts), separator);
  fields.Traced(false);
  fields.OnChange(speise::controls::OG_BN, [](speise::MemoryFields& f) {
    speise::GravityChanged(f, speise::kOriginalGravity);
  });
  fields.OnChange(speise::controls::FG_BN, [](speise::MemoryFields& f) {
    speise::GravityChanged(f, speise::kFinalGravity);
  });
  companion::Inputs own;
  for (const companion::InputMember& member : companion::kInputMembers) {
    own.*member.text = NextLine(rest);
  }
  const std::string edited = NextLine(rest);
  const std::string edit = NextLine(rest);

  speise::CalculationRecord record;
  if ((flags & 4U) != 0) Calculate(fields, record);
  if (!edited.empty()) {
    const auto field = static_cast<std::size_t>(static_cast<unsigned char>(edited[0])) %
                       speise::kCalculationInputs.size();
    fields.Set(speise::kCalculationInputs.at(field), edit);
  }
  if ((flags & 8U) != 0) Calculate(fields, record);

  const companion::View view = companion::ComputeView(fields, style, record, own);
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    const std::string& text = view.texts.at(i);
    if (companion::kControls.at(i).kind != companion::Kind::kOutput) {
      Check(view.working.at(i).empty());
      continue;
    }
    Check(text.find('-') == std::string::npos);
    Check(!HasNotANumber(text));
    // A figure comes with its working; only a plain zero goes without.
    if (text.empty()) {
      Check(view.working.at(i).empty());
    } else if (view.working.at(i).empty()) {
      Check(text.find_first_not_of(std::string("0") + separator) == std::string::npos);
    }
  }

  for (const companion::Binding& row : companion::kBindings) {
    const std::optional<companion::WriteSource> source = companion::WriteSourceOf(row.action);
    if (!source) continue;
    const std::optional<std::string> text =
        companion::WriteBackText(*source, own, style, speise::NumberFormat{separator});
    Check(text.has_value() == view.Enabled(row.control));
    if (!text) continue;
    // Read back as typing it would be, with the separator it was shown in.
    bool reads = true;
    try {
      (void)speise::ReadNumber(*text, separator);
    } catch (const speise::Exception&) {
      reads = false;
    }
    Check(reads);
    try {
      Check(companion::WriteBack(fields, *source, own, style));
    } catch (const speise::Exception&) {
      // The classic field's own change handler may fault, as for typing.
    }
    Check(fields.Text(companion::WriteBackField(*source)) == *text);
  }
  return 0;
}
