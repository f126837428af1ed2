// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/companion_view.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/companion_formulas.h"
#include "core/errors.h"
#include "core/formulas.h"
#include "core/live_handlers.h"
#include "core/number_text.h"
#include "core/power_of_ten.h"
#include "core/style_list.h"

// In WebAssembly the browser compiles this file's functions at their first
// call, on the page's thread while it starts: optimised for size they
// compile in about half the time. Only the functions defined here: the
// arithmetic they inline is shared with the press and stays fast.
#if defined(__EMSCRIPTEN__)
#pragma clang attribute push(__attribute__((minsize)), apply_to = function)
#endif

namespace speise::companion {
namespace {

// --- Reading ---

// A sensible range for an own input, inclusive.
struct Range {
  Limit low;
  Limit high;
};

// Bottles from a small glass to a large growler; temperatures a beer is kept
// at, frozen solid below and spoiling above; SG from a fully fermented dry
// beer to the strongest worts; Brix as refractometers for wort read; the
// correction factors published for real worts lie near 1.02 to 1.06.
constexpr Range kBottleRange{{50, 0}, {5000, 0}};
constexpr Range kTemperatureRange{{-5, 0}, {40, 0}};
constexpr Range kGravityRange{{990, 3}, {1200, 3}};
constexpr Range kBrixRange{{0, 0}, {40, 0}};
constexpr Range kCorrectionRange{{9, 1}, {12, 1}};

// Ordinary crown-cap beer bottles: Visy Glass, an Australian bottle maker,
// states that its industry beer bottles are typically rated to 4 gas volumes
// (quoted by a homebrewtalk.com "Bottle Pressure Limits" thread, 2020), and
// advises against refilling one-way bottles. Above it we warn.
constexpr Limit kBottleRating{4, 0};

// The bottles listed in rows, ml.
constexpr std::array<std::int64_t, 3> kFixedBottles{330, 500, 750};

double LimitValue(const Limit& limit) {
  return DecimalConstant(limit.digits, limit.decimals).StoreDouble();
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string Show(double value, int decimals, char separator) {
  return ShowNumber(RoundTo(Extended(value), decimals), separator);
}

// An own input: its value when it is a number within its range, otherwise
// the inline message to show (none for an optional input left empty).
struct Own {
  std::optional<double> value;
  std::string message;
  bool blank = false;
};

// The view's steps stay functions of their own ([[gnu::noinline]]): the
// browser compiles a WebAssembly function at its first call, and the steps
// inlined into one large function took several times longer to compile than
// all of them apart, on the page's thread, while the page starts.
[[gnu::noinline]] Own ReadOwn(std::string_view text, char separator, const Range& range,
                              bool required) {
  Own own;
  if (IsBlank(text)) {
    own.blank = true;
    if (required) own.message = std::string(kEmptyRequired);
    return own;
  }
  double value = 0;
  try {
    value = ReadNumber(text, separator).StoreDouble();
  } catch (const Exception&) {
    own.message = std::string(kNotANumber);
    return own;
  }
  const double low = LimitValue(range.low);
  const double high = LimitValue(range.high);
  if (!(value >= low && value <= high)) {
    own.message = "Wpisz liczbę od " + ShowNumber(Extended(low), separator) + " do " +
                  ShowNumber(Extended(high), separator) + ".";
    return own;
  }
  own.value = value;
  return own;
}

std::optional<double> ReadClassic(FieldAccess& fields, std::string_view control, char separator) {
  try {
    return ReadNumber(fields.ReadField(control), separator).StoreDouble();
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The classic window's numbers, each absent when its text is not one.
struct Classic {
  std::optional<double> original;
  std::optional<double> final;
  std::optional<double> level;
  std::optional<double> temperature;
  std::optional<double> volume;
  bool results_valid = false;
  std::optional<double> reserve;
  std::optional<double> combined;
  std::optional<double> sucrose;
};

[[gnu::noinline]] Classic ReadClassicFields(FieldAccess& fields, bool results_valid,
                                            char separator) {
  Classic classic;
  classic.original = ReadClassic(fields, controls::OG_BN, separator);
  classic.final = ReadClassic(fields, controls::FG_BN, separator);
  classic.level = ReadClassic(fields, controls::nb_okno, separator);
  classic.temperature = ReadClassic(fields, controls::tp_okno, separator);
  classic.volume = ReadClassic(fields, controls::vp_okno, separator);
  classic.results_valid = results_valid;
  if (results_valid) {
    classic.reserve = ReadClassic(fields, controls::ObRez, separator);
    classic.combined = ReadClassic(fields, controls::vps_okno, separator);
    classic.sucrose = ReadClassic(fields, controls::ZC, separator);
  }
  return classic;
}

// --- Writing the view ---

// A group's status line: the first reason given stands.
class Status {
 public:
  void Note(std::string_view reason) {
    if (text_.empty()) text_ = std::string(reason);
  }
  [[nodiscard]] std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

class Writer {
 public:
  explicit Writer(View& view) : view_(view) {}

  void Set(std::size_t index, std::string text) { view_.texts[index] = std::move(text); }

  // Sets the text that compute gives, or notes that it cannot be computed.
  template <typename Compute>
  void Try(std::size_t index, Status& status, Compute&& compute) {
    try {
      Set(index, compute());
    } catch (const Exception&) {
      Set(index, {});
      status.Note(kCannotCompute);
    }
  }

 private:
  View& view_;
};

// A control's position, checked against the table while it compiles.
consteval std::size_t I(std::string_view name) { return ControlIndex(name); }

// The carbonation still to be gained, if the classic inputs give it.
std::optional<double> Increase(const Classic& classic, Status& status) {
  if (!classic.level || !classic.temperature) {
    status.Note(kClassicInputUnreadable);
    return std::nullopt;
  }
  try {
    return CarbonationIncrease(*classic.level, *classic.temperature);
  } catch (const Exception&) {
    status.Note(kCannotCompute);
    return std::nullopt;
  }
}

// The results a part needs, if they stand and can be read.
bool ResultsReadable(const Classic& classic, Status& status) {
  if (!classic.results_valid) {
    status.Note(kNeedsCalculation);
    return false;
  }
  if (!classic.reserve || !classic.combined || !classic.sucrose) {
    status.Note(kClassicResultsUnreadable);
    return false;
  }
  return true;
}

struct BottleRow {
  std::size_t reserve;
  std::size_t sucrose;
  std::size_t count;
};

[[gnu::noinline]] void ComputeBottles(Writer& out, const Classic& classic, const Own& own_bottle,
                                      char separator) {
  constexpr std::array<BottleRow, 4> kRows{{
      {I("Reserve330"), I("Sucrose330"), I("Bottles330")},
      {I("Reserve500"), I("Sucrose500"), I("Bottles500")},
      {I("Reserve750"), I("Sucrose750"), I("Bottles750")},
      {I("ReserveOwn"), I("SucroseOwn"), I("BottlesOwn")},
  }};
  std::array<std::optional<double>, 4> sizes{};
  for (std::size_t i = 0; i < kFixedBottles.size(); ++i) {
    sizes[i] = static_cast<double>(kFixedBottles[i]);
  }
  sizes[3] = own_bottle.value;

  Status status;
  const std::optional<double> increase = Increase(classic, status);
  const bool results = ResultsReadable(classic, status);
  if (increase && !(*increase > 0)) status.Note(kNoSugarNeeded);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (!sizes[i]) continue;
    const double size = *sizes[i];
    if (increase) {
      out.Try(kRows[i].sucrose, status, [&] {
        return *increase > 0 ? Show(SucrosePerBottle(size, *increase), 1, separator)
                             : std::string("0");
      });
    }
    if (results) {
      out.Try(kRows[i].reserve, status, [&] {
        return Show(ReservePerBottle(size, *classic.reserve, *classic.combined), 0, separator);
      });
      out.Try(kRows[i].count, status,
              [&] { return Show(FullBottles(*classic.combined, size), 0, separator); });
    }
  }
  out.Set(I("BottleStatus"), status.Take());
}

[[gnu::noinline]] void ComputeSugar(Writer& out, const Classic& classic, char separator) {
  constexpr std::array<std::pair<std::size_t, PrimingSugar>, 3> kSugars{{
      {I("SugarSucrose"), PrimingSugar::kSucrose},
      {I("SugarGlucose"), PrimingSugar::kGlucose},
      {I("SugarMonohydrate"), PrimingSugar::kDextroseMonohydrate},
  }};
  Status status;
  const std::optional<double> increase = Increase(classic, status);
  if (!classic.volume) status.Note(kClassicInputUnreadable);
  if (increase && classic.volume) {
    if (!(*increase > 0)) status.Note(kNoSugarNeeded);
    for (const auto& [index, sugar] : kSugars) {
      out.Try(index, status, [&, kind = sugar] {
        if (!(*increase > 0)) return std::string("0");
        const double sucrose = SucroseNeed(*increase, *classic.volume);
        return Show(SameCarbonDioxideFrom(kind, sucrose), 2, separator);
      });
    }
  }
  out.Set(I("SugarStatus"), status.Take());
}

[[gnu::noinline]] void ComputePressure(Writer& out, const Classic& classic, const Own& storage,
                                       const Own& keg, std::optional<std::size_t> style,
                                       char separator) {
  Status status;
  if (!classic.level) status.Note(kClassicInputUnreadable);
  const auto pressure = [&](const Own& temperature, std::size_t bar, std::size_t psi) {
    if (!classic.level || !temperature.value) return;
    std::optional<double> gauge;
    out.Try(psi, status, [&] {
      gauge = EquilibriumPressurePsi(*classic.level, *temperature.value);
      return Show(*gauge, 1, separator);
    });
    if (gauge) out.Try(bar, status, [&] { return Show(PsiToBar(*gauge), 2, separator); });
  };
  pressure(storage, I("BottlePressureBar"), I("BottlePressurePsi"));
  pressure(keg, I("KegPressureBar"), I("KegPressurePsi"));

  if (classic.level) {
    const double level = *classic.level;
    const std::string shown_level = ShowNumber(Extended(level), separator);
    if (style) {
      if (const std::optional<StyleRange> range = StyleCarbonationRange(*style);
          range && level > range->high) {
        out.Set(I("StyleWarning"), "Pożądany poziom nasycenia " + shown_level +
                                       " v/v przekracza zakres wybranego stylu (" +
                                       ShowNumber(Extended(range->low), separator) + "–" +
                                       ShowNumber(Extended(range->high), separator) + " v/v).");
      }
    }
    if (level > BottleRatingLevel()) {
      out.Set(I("BottleWarning"), "Powyżej " +
                                      ShowNumber(Extended(BottleRatingLevel()), separator) +
                                      " v/v zwykłe butelki z kapslem mogą nie wytrzymać "
                                      "ciśnienia. Użyj butelek grubościennych.");
    }
  }
  out.Set(I("PressureStatus"), status.Take());
}

[[gnu::noinline]] void ComputeAlcohol(Writer& out, const Classic& classic, char separator) {
  Status status;
  if (!classic.original || !classic.final) {
    status.Note(kClassicInputUnreadable);
  } else if (!(*classic.final < *classic.original)) {
    status.Note(kGravityOrder);
  } else {
    std::optional<double> abv;
    out.Try(I("AbvBeer"), status, [&] {
      const double residual = ResidualExtract(*classic.original, *classic.final);
      const double abw = AlcoholByWeight(*classic.original, residual);
      abv = AlcoholByVolume(abw, BallingToDensity(*classic.final));
      return Show(*abv, 1, separator);
    });
    if (!classic.volume) status.Note(kClassicInputUnreadable);
    if (abv && classic.volume && ResultsReadable(classic, status)) {
      out.Try(I("AbvAfter"), status, [&] {
        const double after =
            AlcoholAfterPriming(*abv, *classic.volume, *classic.sucrose, *classic.combined);
        return Show(after, 1, separator);
      });
    }
  }
  out.Set(I("AlcoholStatus"), status.Take());
}

// The gravity conversions, shared by the view and the write-back buttons.
struct Gravity {
  Own sg;
  Own original_brix;
  Own final_brix;
  Own correction;
  std::optional<std::string> sg_balling;
  std::optional<std::string> original_balling;
  std::optional<std::string> final_balling;
  std::optional<std::string> final_sg;
};

// Converts into text, or gives the input the message that it cannot.
template <typename Compute>
std::optional<std::string> Convert(Own& input, Compute&& compute) {
  try {
    return compute();
  } catch (const Exception&) {
    if (input.message.empty()) input.message = std::string(kCannotCompute);
    return std::nullopt;
  }
}

[[gnu::noinline]] Gravity ComputeGravity(const Inputs& own, char separator) {
  Gravity g;
  g.sg = ReadOwn(own.gravity_sg, separator, kGravityRange, false);
  g.original_brix = ReadOwn(own.original_brix, separator, kBrixRange, false);
  g.final_brix = ReadOwn(own.final_brix, separator, kBrixRange, false);
  g.correction = ReadOwn(own.correction_factor, separator, kCorrectionRange, true);

  if (g.sg.value) {
    g.sg_balling = Convert(g.sg, [&] { return Show(DensityToBalling(*g.sg.value), 1, separator); });
  }
  const std::optional<double>& wcf = g.correction.value;
  if (g.original_brix.value && wcf) {
    g.original_balling = Convert(g.original_brix, [&] {
      return Show(BrixToBalling(*g.original_brix.value, *wcf), 1, separator);
    });
  }
  if (g.final_brix.value) {
    if (g.original_brix.blank) {
      g.final_brix.message = std::string(kNeedsOriginalBrix);
    } else if (g.original_brix.value && wcf) {
      // The SG is shown to three decimals and converted as shown, so the
      // classic window shows the same SG once the deg Blg is written back.
      std::optional<double> shown_sg;
      g.final_sg = Convert(g.final_brix, [&] {
        const double fg =
            RefractometerFinalGravity(*g.original_brix.value, *g.final_brix.value, *wcf);
        shown_sg = RoundTo(Extended(fg), 3).StoreDouble();
        return ShowNumber(Extended(*shown_sg), separator);
      });
      if (shown_sg) {
        g.final_balling =
            Convert(g.final_brix, [&] { return Show(DensityToBalling(*shown_sg), 1, separator); });
      }
    }
  }
  return g;
}

std::optional<std::string> WriteBackFrom(const Gravity& g, const Inputs& own, WriteTarget target) {
  if (target == WriteTarget::kOriginal) {
    return IsBlank(own.original_brix) ? g.sg_balling : g.original_balling;
  }
  return IsBlank(own.final_brix) ? g.sg_balling : g.final_balling;
}

}  // namespace

Inputs StartInputs(char separator) {
  Inputs inputs;
  for (const InputMember& member : kInputMembers) {
    inputs.*member.text = StartText(ControlAt(IndexOf(member.control)), separator);
  }
  return inputs;
}

bool SetInput(Inputs& inputs, std::string_view control, std::string text) {
  for (const InputMember& member : kInputMembers) {
    if (member.control == control) {
      inputs.*member.text = std::move(text);
      return true;
    }
  }
  return false;
}

const std::string& View::Text(std::string_view control) const {
  const std::size_t index = IndexOf(control);
  if (index == kNotFound) throw std::out_of_range("no companion control " + std::string(control));
  return texts[index];
}

bool View::Enabled(std::string_view control) const {
  const std::size_t index = IndexOf(control);
  if (index == kNotFound) throw std::out_of_range("no companion control " + std::string(control));
  return enabled[index];
}

std::optional<StyleRange> StyleCarbonationRange(std::size_t style_index) {
  const auto& entries = StyleCarbonationList();
  if (style_index >= entries.size()) return std::nullopt;
  std::string_view entry = entries[style_index];
  while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  const std::size_t space = entry.rfind(' ');
  const std::string_view range = entry.substr(space == std::string_view::npos ? 0 : space + 1);
  const std::size_t dash = range.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  try {
    // The list writes its ranges with a comma whatever the user's separator.
    const double low = ReadNumber(range.substr(0, dash), ',').StoreDouble();
    const double high = ReadNumber(range.substr(dash + 1), ',').StoreDouble();
    if (!(high > 0)) return std::nullopt;
    return StyleRange{low, high};
  } catch (const Exception&) {
    return std::nullopt;
  }
}

double BottleRatingLevel() { return LimitValue(kBottleRating); }

View ComputeView(FieldAccess& fields, std::optional<std::size_t> style, bool results_valid,
                 const Inputs& own, char separator) {
  View view;
  view.enabled.fill(true);
  Writer out(view);
  const Classic classic = ReadClassicFields(fields, results_valid, separator);

  const Own bottle = ReadOwn(own.bottle_ml, separator, kBottleRange, false);
  const Own storage = ReadOwn(own.storage_c, separator, kTemperatureRange, true);
  const Own keg = ReadOwn(own.keg_c, separator, kTemperatureRange, true);
  out.Set(I("BottleOwnSizeMessage"), bottle.message);
  out.Set(I("StorageTempMessage"), storage.message);
  out.Set(I("KegTempMessage"), keg.message);

  ComputeBottles(out, classic, bottle, separator);
  ComputeSugar(out, classic, separator);
  ComputePressure(out, classic, storage, keg, style, separator);
  ComputeAlcohol(out, classic, separator);

  const Gravity gravity = ComputeGravity(own, separator);
  out.Set(I("SgMessage"), gravity.sg.message);
  out.Set(I("OriginalBrixMessage"), gravity.original_brix.message);
  out.Set(I("FinalBrixMessage"), gravity.final_brix.message);
  out.Set(I("CorrectionFactorMessage"), gravity.correction.message);
  out.Set(I("SgBalling"), gravity.sg_balling.value_or(""));
  out.Set(I("OriginalBrixBalling"), gravity.original_balling.value_or(""));
  out.Set(I("FinalBrixBalling"), gravity.final_balling.value_or(""));
  out.Set(I("FinalBrixGravity"), gravity.final_sg.value_or(""));
  view.enabled[I("WriteOriginal")] =
      WriteBackFrom(gravity, own, WriteTarget::kOriginal).has_value();
  view.enabled[I("WriteFinal")] = WriteBackFrom(gravity, own, WriteTarget::kFinal).has_value();
  return view;
}

std::optional<std::string> WriteBackText(WriteTarget target, const Inputs& own, char separator) {
  return WriteBackFrom(ComputeGravity(own, separator), own, target);
}

std::string_view WriteBackField(WriteTarget target) {
  return target == WriteTarget::kOriginal ? controls::OG_BN : controls::FG_BN;
}

bool WriteBack(FieldAccess& fields, WriteTarget target, const Inputs& own, char separator) {
  const std::optional<std::string> text = WriteBackText(target, own, separator);
  if (!text) return false;
  fields.WriteField(WriteBackField(target), *text);
  return true;
}

}  // namespace speise::companion

#if defined(__EMSCRIPTEN__)
#pragma clang attribute pop
#endif
