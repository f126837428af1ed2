// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/companion/companion_view.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/classic/formulas.h"
#include "core/classic/live_handlers.h"
#include "core/classic/style_list.h"
#include "core/companion/companion_formulas.h"
#include "core/number/errors.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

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

// Balling's alcohol formula divides by 2.0665 - 0.010665 OG, which changes
// sign near 194 deg Blg; his tables and every wort brewed lie far below. We
// take worts up to 45 deg Blg (an SG of 1.200, the top of the SG input) and
// final gravities down to -3 deg Blg (an SG near 0.988, drier than any beer).
constexpr Limit kHighestOriginal{45, 0};
constexpr Limit kLowestFinal{-3, 0};

// Ordinary crown-cap beer bottles: Visy Glass, an Australian bottle maker,
// states that its industry beer bottles are typically rated to 4 gas volumes
// (quoted by a homebrewtalk.com "Bottle Pressure Limits" thread, 2020), and
// advises against refilling one-way bottles. Above it we warn.
constexpr Limit kBottleRating{4, 0};
// The same rating as a pressure: 4 volumes held at 20 deg C (68 deg F) by the
// ASBC fit, 51.0 psi, 3.5 bar gauge. The bottle warning also follows the
// pressure at the storage temperature, so that a level a bottle holds cold
// is warned of where it is stored warm.
constexpr Limit kBottleRatingBar{35, 1};

// Decimals a brewer can measure: ml to 1, grams to 0.1, pressures to 0.01
// bar and 0.1 psi, alcohol to 0.1 %, gravities to 0.1 deg Blg and 0.001 SG.
constexpr int kMillilitres = 0;
constexpr int kGrams = 1;
constexpr int kBar = 2;
constexpr int kPsi = 1;
constexpr int kPercent = 1;
constexpr int kBalling = 1;
constexpr int kSpecificGravity = 3;

// A Limit holds a decimal number as whole digits and a count of decimals, so {35, 1} is 3.5 and
// {990, 3} is 0.990. DecimalConstant builds the number from these two integers, with no text to
// parse.
double LimitValue(const Limit& limit) {
  return DecimalConstant(limit.digits, limit.decimals).StoreDouble();
}

// Empty text and text of spaces alone both count as blank, since find_first_not_of gives npos for
// either. Another character, a tab included, makes the text go on to ReadNumber.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A figure rounded to its decimals and shown with all of them ("4,0",
// "1,020"), so that one column lines up. A figure that rounds below zero is
// not a quantity a brewer can weigh or set: it raises, and its group says
// that it cannot be computed.
std::string Show(double value, int decimals, char separator) {
  // Rounding comes before the test of the sign, so a tiny negative left by the arithmetic is
  // forgiven: to one decimal, -0.04 rounds to zero and is shown, while -0.06 rounds to -0.1 and
  // raises.
  Extended rounded = RoundTo(Extended(value), decimals);
  if (rounded.IsNegative() && !rounded.IsZero()) throw EInvalidOp();
  // A rounded zero may still carry a minus sign; a fresh zero keeps that sign out of the text.
  if (rounded.IsZero()) rounded = Extended(std::int64_t{0});
  std::string text = ShowNumber(rounded, separator);
  // A figure so large that it shows with an exponent is no amount a
  // brewer deals in either.
  if (text.find('E') != std::string::npos) throw EOverflow();
  if (decimals == 0) return text;
  std::size_t point = text.find(separator);
  // ShowNumber's text may have fewer decimals than wanted, so the rest are filled with zeros. For
  // 4 with one decimal no separator is found: one is added, no digit stands after it, and one zero
  // makes "4,0". For 1.02 with three decimals two digits are there and one zero makes "1,020".
  if (point == std::string::npos) {
    text += separator;
    point = text.size() - 1;
  }
  const std::size_t shown = text.size() - 1 - point;
  if (shown < static_cast<std::size_t>(decimals)) {
    text.append(static_cast<std::size_t>(decimals) - shown, '0');
  }
  return text;
}

// A number put into a formula, as the working shows it: to three decimals
// at most, trailing zeros dropped.
std::string Given(double value, char separator) {
  // Rounded for reading only: the formulas run on the full value, so a result worked out by hand
  // from these numbers may differ from the shown one in its last digit.
  return ShowNumber(RoundTo(Extended(value), 3), separator);
}

// An own input: its value when it is a number within its range, otherwise
// the inline message to show (none for an optional input left empty).
struct Own {
  // Set only for a number inside the range, so a value found here needs no further range check in
  // the computing steps.
  std::optional<double> value;
  std::string message;
  // Told apart from a wrong text because ComputeGravity asks for a missing original reading, but
  // leaves a mistyped one to that input's own message.
  bool blank = false;
};

// The view's steps stay functions of their own ([[gnu::noinline]]): the
// browser compiles a WebAssembly function at its first call, and the steps
// inlined into one large function took several times longer to compile than
// all of them apart, on the page's thread, while the page starts.
[[gnu::noinline]] Own ReadOwn(std::string_view text, char separator, const InputLimits& range) {
  Own own;
  // A blank input ends here without a value. A required one, such as KegTemp, also gets a message;
  // an optional one, such as SgInput, stays silent.
  if (IsBlank(text)) {
    own.blank = true;
    if (range.required) own.message = std::string(kEmptyRequired);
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
  // Both ends belong to the range. Written as a negated "inside" test, so that a value which
  // compares false with everything is refused too. A StorageTemp of 30 gets "Wpisz liczbę od 0 do
  // 26."
  if (!(value >= low && value <= high)) {
    own.message = "Wpisz liczbę od " + ShowNumber(Extended(low), separator) + " do " +
                  ShowNumber(Extended(high), separator) + ".";
    return own;
  }
  own.value = value;
  return own;
}

// Unreadable text is no error here: it becomes an absent value, and the group that needs the
// number later chooses the reason its status line gives.
std::optional<double> ReadClassic(FieldAccess& fields, std::string_view control, char separator) {
  try {
    return ReadNumber(fields.ReadField(control), separator).StoreDouble();
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The classic window's numbers, each absent when its text is not one, and
// the last "Oblicz" with what it says of them.
struct Classic {
  std::optional<double> original;
  std::optional<double> final;
  std::optional<double> level;
  std::optional<double> temperature;
  std::optional<double> volume;
  std::optional<double> reserve_gravity;
  // Says whether the figures of the last run may be used; Results turns each state other than
  // kStand into its own reason.
  ResultsState results = ResultsState::kNoRun;
  std::optional<ReserveFigures> figures;  // only while the results stand
};

[[gnu::noinline]] Classic ReadClassicFields(FieldAccess& fields, const CalculationRecord& record,
                                            char separator) {
  Classic classic;
  classic.original = ReadClassic(fields, controls::OG_BN, separator);
  classic.final = ReadClassic(fields, controls::FG_BN, separator);
  classic.level = ReadClassic(fields, controls::nb_okno, separator);
  classic.temperature = ReadClassic(fields, controls::tp_okno, separator);
  classic.volume = ReadClassic(fields, controls::vp_okno, separator);
  classic.reserve_gravity = ReadClassic(fields, controls::OG_R, separator);
  // The state is asked with the fields as they are now. The figures are taken only for kStand, and
  // Results relies on this when it dereferences them after its switch.
  classic.results = record.State(fields);
  if (classic.results == ResultsState::kStand) classic.figures = record.Figures();
  return classic;
}

constexpr std::string_view kBeerTemperatureOutsideFit =
    "Zawór spundujący: temperatura piwa w oknie głównym leży poza tablicą ciśnień (od 0 do 26 °C).";

// --- Writing the view ---

// A group's status line: the first reason given stands.
class Status {
 public:
  // As later reasons are dropped, the order in which a Compute function calls its helpers decides
  // which reason the brewer sees: with both level and volume at zero, the one about the level
  // shows.
  void Note(std::string_view reason) {
    if (text_.empty()) text_ = std::string(reason);
  }
  // Moves the text out, so it is called once, as the last step of a group, after every possible
  // Note.
  [[nodiscard]] std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// How one figure was computed, written where it is computed and from the
// same numbers: "<what>: <formula>, gdzie <symbol> = <value> <unit>, ...;
// wynik <shown> <unit>. Źródło: <source>."
class Working {
 public:
  // For example, "P = Bx / WCF" with Bx 13 °Bx and WCF 1.04 builds "Brzeczka nastawna w °Blg: P =
  // Bx / WCF, gdzie Bx = 13 °Bx, WCF = 1,04; wynik 12,5 °Blg. Źródło: ..." when the separator is a
  // comma.
  Working(std::string_view what, std::string_view formula, char separator) : separator_(separator) {
    text_.append(what).append(": ").append(formula);
  }

  // Returns the object itself so that calls can be chained; the symbols appear in the order of the
  // calls, and first_ puts "gdzie" before the first one alone. An empty unit leaves no trailing
  // space.
  Working& In(std::string_view symbol, double value, std::string_view unit) {
    text_.append(first_ ? ", gdzie " : ", ").append(symbol).append(" = ");
    text_.append(Given(value, separator_));
    if (!unit.empty()) text_.append(" ").append(unit);
    first_ = false;
    return *this;
  }

  // Takes the result as the text already shown, not as a number, so the working and the output
  // field cannot disagree about its rounding.
  [[nodiscard]] std::string Result(std::string_view shown, std::string_view unit,
                                   std::string_view source) const {
    std::string text = text_;
    text.append("; wynik ").append(shown);
    if (!unit.empty()) text.append(" ").append(unit);
    text.append(". Źródło: ").append(source).append(".");
    return text;
  }

 private:
  std::string text_;
  char separator_;
  bool first_ = true;
};

// A figure's text and its working.
struct Figure {
  std::string text;
  std::string working;
};

class Writer {
 public:
  // Keeps a reference, so the view must outlive the writer; ComputeView holds both as locals, the
  // view declared first.
  explicit Writer(View& view) : view_(view) {}

  // For messages, warnings and status lines, which have no working: the entry in view_.working is
  // left alone.
  void Set(std::size_t index, std::string text) { view_.texts[index] = std::move(text); }
  // Text and working are replaced together, so that an explanation does not outlast the figure it
  // explains. An empty Figure clears both.
  void Set(std::size_t index, Figure figure) {
    view_.texts[index] = std::move(figure.text);
    view_.working[index] = std::move(figure.working);
  }

  // Sets the figure that compute gives, or notes that it cannot be computed.
  template <typename Compute>
  bool Try(std::size_t index, Status& status, Compute&& compute) {
    // compute runs to its end before Set is called, so a throw inside it leaves no half-written
    // figure. Only an Exception is turned into a blank figure and a note; anything else passes
    // through to the caller. The returned bool lets a caller skip figures that build on this one.
    try {
      Set(index, compute());
      return true;
    } catch (const Exception&) {
      Set(index, Figure{});
      status.Note(kCannotCompute);
      return false;
    }
  }

 private:
  View& view_;
};

// A control's position, checked against the table while it compiles.
consteval std::size_t I(std::string_view name) { return Table::Index(name); }

// Sources the workings name.
constexpr std::string_view kWindowSource =
    "wzór okna głównego na sacharozę, 4 g na litr i jednostkę objętości CO₂, przez 1,03";
constexpr std::string_view kAsbcSource =
    "dopasowanie wielomianu do tablicy ASBC równowagi CO₂ w piwie (ciśnienie nad "
    "atmosferycznym, temperatura w °F)";
constexpr std::string_view kBallingSource =
    "wzór Ballinga (2,0665 g ekstraktu daje 1 g alkoholu), ekstrakt rzeczywisty z okna "
    "głównego";

// The carbonation still to be gained, if the classic inputs give it.
std::optional<double> Increase(const Classic& classic, Status& status) {
  if (!classic.level || !classic.temperature) {
    status.Note(kClassicInputUnreadable);
    return std::nullopt;
  }
  // The negated comparison refuses zero, negative values and anything that does not compare at
  // all, all with the same reason.
  if (!(*classic.level > 0)) {
    status.Note(kLevelNotPositive);
    return std::nullopt;
  }
  try {
    // The result may be zero or negative, when the beer already holds the wanted level. That is an
    // answer, not a failure: callers test it against zero and report that no sugar is needed,
    // while nullopt means that nothing can be said.
    return CarbonationIncrease(*classic.level, *classic.temperature);
  } catch (const Exception&) {
    status.Note(kCannotCompute);
    return std::nullopt;
  }
}

// The beer's volume, if it is one.
std::optional<double> Volume(const Classic& classic, Status& status) {
  // Has the same contract as Increase: a value is above zero, and nullopt comes with a reason
  // already noted. Later steps divide by this volume, as the dose per litre does.
  if (!classic.volume) {
    status.Note(kClassicInputUnreadable);
    return std::nullopt;
  }
  if (!(*classic.volume > 0)) {
    status.Note(kVolumeNotPositive);
    return std::nullopt;
  }
  return classic.volume;
}

// The last run's figures, if they stand for the fields as they are and
// describe a reserve that can be measured out.
std::optional<ReserveFigures> Results(const Classic& classic, Status& status) {
  // Figures of a run that is missing, stopped or older than the present inputs are refused, each
  // with its own reason, before any figure is touched.
  switch (classic.results) {
    case ResultsState::kNoRun:
      status.Note(kNeedsCalculation);
      return std::nullopt;
    case ResultsState::kStopped:
      status.Note(kRunStopped);
      return std::nullopt;
    case ResultsState::kInputsChanged:
      status.Note(kInputsChanged);
      return std::nullopt;
    case ResultsState::kStand:
      break;
  }
  // This gravity comes from the classic field, not from the record; an unreadable one is refused
  // with the same reason as one that is not positive.
  if (!classic.reserve_gravity || !(*classic.reserve_gravity > 0)) {
    status.Note(kReserveGravityNotPositive);
    return std::nullopt;
  }
  // Safe to dereference: ReadClassicFields fills the figures whenever the state is kStand, and the
  // other states have returned above.
  const ReserveFigures& figures = *classic.figures;
  // No reserve and no sucrose are possible results, so zero passes for both. The combined volume
  // must be above zero, because the reserve per bottle and the alcohol after refermentation are
  // divided by it.
  if (!(figures.reserve_dm3 >= 0) || !(figures.combined_dm3 > 0) || !(figures.sucrose_g >= 0)) {
    status.Note(kResultsImpossible);
    return std::nullopt;
  }
  return figures;
}

// Positions in the view's arrays of the three outputs in one bottle row.
struct BottleRow {
  std::size_t reserve;
  std::size_t sucrose;
  std::size_t count;
};

// With 20 dm³ and bottles of 330 ml the quotient is 60.6, so 60 full bottles are shown.
// volume_name goes into the source text, since the volume is the beer alone or beer with reserve,
// depending on the caller.
Figure BottleCount(double volume_dm3, double size, std::string_view volume_name, char separator) {
  const std::string shown = Show(FullBottles(volume_dm3, size), 0, separator);
  return {shown, Working("Liczba pełnych butelek", "n = ⌊V × 1000 / B⌋", separator)
                     .In("V", volume_dm3, "dm³")
                     .In("B", size, "ml")
                     .Result(shown, "",
                             std::string(volume_name) +
                                 ", iloraz zaokrąglony do tysięcznych i w dół do całości")};
}

[[gnu::noinline]] void ComputeBottles(Writer& out, const Classic& classic, const Own& own_bottle,
                                      char separator) {
  // The listed sizes and the brewer's own bottle, which takes the last place in both kRows and
  // sizes. The two arrays run in parallel, so a change to the order of one must be made in the
  // other.
  constexpr std::size_t kCount = kBottleSizes.size() + 1;
  constexpr auto kRows = [] {
    const auto row = [](const BottleSize& size) {
      return BottleRow{Table::IndexOf(size.reserve), Table::IndexOf(size.sucrose),
                       Table::IndexOf(size.count)};
    };
    std::array<BottleRow, kCount> rows{};
    for (std::size_t i = 0; i < kBottleSizes.size(); ++i) rows[i] = row(kBottleSizes[i]);
    rows.back() = row(kOwnBottle);
    return rows;
  }();
  std::array<std::optional<double>, kCount> sizes{};
  for (std::size_t i = 0; i < kBottleSizes.size(); ++i) {
    sizes[i] = static_cast<double>(kBottleSizes[i].millilitres);
  }
  // Empty when the own size is blank or refused; the loop then skips that row and its outputs keep
  // the empty text of a new view.
  sizes.back() = own_bottle.value;

  Status status;
  const std::optional<double> increase = Increase(classic, status);
  const std::optional<double> volume = Volume(classic, status);
  // False both when no sugar is needed and when the increase is unknown. The code below therefore
  // tests "increase && !needed" where it means that the beer is already carbonated enough.
  const bool needed = increase && *increase > 0;
  if (increase && !needed) status.Note(kNoSugarNeeded);
  // Without a reserve to add, the bottles hold the beer alone and nothing
  // waits for "Oblicz".
  std::optional<ReserveFigures> results;
  // Results notes a reason when the run does not stand, so it is asked only when its figures would
  // be used; otherwise the status would ask for a calculation that changes nothing.
  if (needed && volume) results = Results(classic, status);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (!sizes[i]) continue;
    const double size = *sizes[i];
    if (increase && !needed) {
      // Zeros are written rather than blanks, as nothing to add is a real answer: "0" for whole
      // millilitres and "0,0" for grams. They carry no working.
      out.Set(kRows[i].reserve, Figure{"0", {}});
      out.Set(kRows[i].sucrose, Figure{Show(0, kGrams, separator), {}});
      // The count here divides the beer's own volume, since no reserve joins it. With an unusable
      // volume only the count stays empty.
      if (volume) {
        out.Try(kRows[i].count, status, [&] {
          return BottleCount(*volume, size, "objętość samego piwa z okna głównego", separator);
        });
      }
      continue;
    }
    // The sucrose depends on the bottle and the increase alone, so it is shown before "Oblicz" has
    // run. For 500 ml and an increase of 1.5 it is 500 / 1000 × 4 × 1.5 / 1.03 = 2.91, shown as
    // "2,9".
    if (needed) {
      out.Try(kRows[i].sucrose, status, [&] {
        const std::string shown = Show(SucrosePerBottle(size, *increase), kGrams, separator);
        return Figure{shown,
                      Working("Sacharoza na butelkę", "S = B / 1000 × 4 × ΔC / 1,03", separator)
                          .In("B", size, "ml")
                          .In("ΔC", *increase, "v/v")
                          .Result(shown, "g", kWindowSource)};
      });
    }
    // Reserve and count come from the last run's unrounded volumes. With 1 dm³ of reserve in 20
    // dm³ combined, a 500 ml bottle takes 500 × 1 / 20 = 25 ml, and 40 bottles are filled.
    if (results) {
      out.Try(kRows[i].reserve, status, [&] {
        const std::string shown =
            Show(ReservePerBottle(size, results->reserve_dm3, results->combined_dm3), kMillilitres,
                 separator);
        return Figure{shown, Working("Rezerwa na butelkę", "R = B × Vr / Vc", separator)
                                 .In("B", size, "ml")
                                 .In("Vr", results->reserve_dm3, "dm³")
                                 .In("Vc", results->combined_dm3, "dm³")
                                 .Result(shown, "ml",
                                         "udział butelki w rezerwie, z ostatniego „Oblicz” przed "
                                         "zaokrągleniem")};
      });
      out.Try(kRows[i].count, status, [&] {
        return BottleCount(results->combined_dm3, size,
                           "łączna objętość piwa i rezerwy z ostatniego „Oblicz” przed "
                           "zaokrągleniem",
                           separator);
      });
    }
  }
  out.Set(I("BottleStatus"), status.Take());
}

// One line of the sugar group: its two output positions, the sugar passed to the formulas, and the
// texts of its working.
struct SugarRow {
  std::size_t total;
  std::size_t dose;
  PrimingSugar sugar;
  std::string_view name;
  std::string_view formula;
  std::string_view source;
};

[[gnu::noinline]] void ComputeSugar(Writer& out, const Classic& classic, char separator) {
  // Serves as the formula's text and also as a mark: rows that use it get the symbol f in their
  // working. A row with a differently worded formula would lose that symbol.
  static constexpr std::string_view kShare = "M = S / f";
  static constexpr std::array<SugarRow, 6> kSugars{{
      {I("SugarSucrose"), I("DoseSucrose"), PrimingSugar::kSucrose, "Sacharoza", "S",
       kWindowSource},
      {I("SugarGlucose"), I("DoseGlucose"), PrimingSugar::kGlucose, "Glukoza bezwodna",
       "M = 180,16 × 4 / 342,30 / 2 × S",
       "równanie Gay-Lussaca, masy molowe z mas atomowych IUPAC"},
      {I("SugarMonohydrate"), I("DoseMonohydrate"), PrimingSugar::kDextroseMonohydrate,
       "Glukoza jednowodna", "M = 198,17 × 4 / 342,30 / 2 × S",
       "równanie Gay-Lussaca, masy molowe z mas atomowych IUPAC"},
      {I("SugarMaltExtract"), I("DoseMaltExtract"), PrimingSugar::kMaltExtract,
       "Suchy ekstrakt słodowy", kShare, "udział fermentowalny, zob. README"},
      {I("SugarHoney"), I("DoseHoney"), PrimingSugar::kHoney, "Miód", kShare,
       "udział fermentowalny, zob. README"},
      {I("SugarBrownSugar"), I("DoseBrownSugar"), PrimingSugar::kBrownSugar, "Cukier brązowy",
       kShare, "udział fermentowalny, zob. README"},
  }};
  Status status;
  // Both helpers run even if the first fails, but the first reason stands. Without either value
  // the whole group stays blank below its status line, because totals and doses need both.
  const std::optional<double> increase = Increase(classic, status);
  const std::optional<double> volume = Volume(classic, status);
  if (increase && volume) {
    const bool needed = *increase > 0;
    if (!needed) status.Note(kNoSugarNeeded);
    for (const SugarRow& row : kSugars) {
      if (!needed) {
        out.Set(row.total, Figure{Show(0, kGrams, separator), {}});
        out.Set(row.dose, Figure{Show(0, kGrams, separator), {}});
        continue;
      }
      // Filled inside the first figure's lambda and read by the dose's, so the two outputs must be
      // computed in this order.
      double grams = 0;
      const bool total = out.Try(row.total, status, [&] {
        // For an increase of 1.5 and 20 dm³ the sucrose is 1.5 × 4 × 20 / 1.03 = 116.5 g. By the
        // glucose row's formula the same gas takes 180.16 × 4 / 342.30 / 2 = 1.0526 times as much,
        // 122.6 g.
        const double sucrose = SucroseNeed(*increase, *volume);
        grams = SameCarbonDioxideFrom(row.sugar, sucrose);
        const std::string shown = Show(grams, kGrams, separator);
        Working working(row.name, row.formula, separator);
        // The unit text also explains where S comes from, so that the symbols ΔC and V added below
        // have a formula to belong to.
        working.In("S", sucrose, "g sacharozy = ΔC × 4 × V / 1,03");
        if (row.formula == kShare) working.In("f", SucroseShare(row.sugar), "g/g");
        return Figure{shown, working.In("ΔC", *increase, "v/v")
                                 .In("V", *volume, "dm³")
                                 .Result(shown, "g", row.source)};
      });
      // If the total failed, grams may still be zero or hold an amount that cannot be shown, so no
      // dose is derived from it.
      if (!total) continue;
      out.Try(row.dose, status, [&] {
        // Uses the unrounded grams: 122.64 g in 20 dm³ gives 6.13, shown as "6,1".
        const std::string shown = Show(PerLitre(grams, *volume), kGrams, separator);
        return Figure{shown, Working(row.name, "na litr = M / V", separator)
                                 .In("M", grams, "g")
                                 .In("V", *volume, "dm³")
                                 .Result(shown, "g/l", "masa do całego piwa przez jego objętość")};
      });
    }
  }
  out.Set(I("SugarStatus"), status.Take());
}

// Pressure held in equilibrium at a temperature, in bar and psi, or the note
// that none is needed.
struct PressureRow {
  // Positions of the two outputs that show one pressure, and the name its workings begin with.
  std::size_t bar;
  std::size_t psi;
  std::string_view what;
};

// Returns the gauge pressure in bar for the caller's checks, 0 when none is needed, or nullopt
// when the psi formula failed. Psi is computed first because bar is converted from it. At 20 °C
// and 2.5 v/v the fit gives 27.6 psi, then 1.91 bar.
std::optional<double> ShowPressure(Writer& out, Status& status, const PressureRow& row,
                                   double level, double temperature, char separator) {
  std::optional<double> gauge;
  out.Try(row.psi, status, [&] {
    gauge = EquilibriumPressurePsi(level, temperature);
    // A result at or below zero means that the beer holds this level without gauge pressure. It is
    // shown as zero here because Show would raise for a negative one and the group would claim
    // that it cannot be computed.
    if (!(*gauge > 0)) return Figure{Show(0, kPsi, separator), {}};
    const std::string shown = Show(*gauge, kPsi, separator);
    return Figure{shown, Working(row.what,
                                 "p = −16,6999 − 0,0101059 F + 0,00116512 F² + 0,173354 F V + "
                                 "4,24267 V − 0,0684226 V², F = T × 9 / 5 + 32",
                                 separator)
                             .In("T", temperature, "°C")
                             .In("V", level, "v/v")
                             .Result(shown, "psi", kAsbcSource)};
  });
  // Still empty when EquilibriumPressurePsi raised: Try has then blanked the psi output and noted
  // the reason, and the bar output was not yet written.
  if (!gauge) return std::nullopt;
  if (!(*gauge > 0)) {
    out.Set(row.bar, Figure{Show(0, kBar, separator), {}});
    status.Note(kNoPressureNeeded);
    return 0.0;
  }
  double bar = 0;
  out.Try(row.bar, status, [&] {
    // Converted from the unrounded psi, not from the shown text, so that the rounding to 0.1 psi
    // does not carry over into the bar figure.
    bar = PsiToBar(*gauge);
    const std::string shown = Show(bar, kBar, separator);
    return Figure{shown, Working(row.what, "bar = psi × 0,0689476", separator)
                             .In("psi", *gauge, "")
                             .Result(shown, "bar", "funt na cal kwadratowy z definicji jednostek")};
  });
  return bar;
}

// The level and the style's range with no break inside: "2,3–2,8 v/v".
constexpr std::string_view kNoBreak = "\u00a0";
// U+2060, the word joiner, has no width and forbids a line break on its side of the dash.
constexpr std::string_view kJoinedDash = "\u2060–\u2060";
// "v/v" that no line breaks after its slash.
constexpr std::string_view kVolumes = "v/\u2060v";

[[gnu::noinline]] void ComputePressure(Writer& out, const Classic& classic, const Own& storage,
                                       const Own& keg, std::optional<std::size_t> style,
                                       char separator) {
  Status status;
  // The level is the one value that every figure in this group needs, so its reasons are noted
  // before those of the single pressures.
  if (!classic.level) status.Note(kClassicInputUnreadable);
  if (classic.level && !(*classic.level > 0)) status.Note(kLevelNotPositive);
  const bool level = classic.level && *classic.level > 0;
  // Kept beyond the figures because the bottle warning at the end also depends on the pressure at
  // the storage temperature.
  std::optional<double> bottle_bar;
  if (level) {
    const double v = *classic.level;
    // For 2.5 v/v this is 2.5 × 1.977 = 4.94, shown as "4,9" g/l.
    out.Try(I("Co2Mass"), status, [&] {
      const std::string shown = Show(CarbonDioxideGramsPerLitre(v), kGrams, separator);
      return Figure{
          shown,
          Working("Nasycenie CO₂", "m = V × 1,977", separator)
              .In("V", v, "v/v")
              .Result(shown, "g/l", "gęstość CO₂ w 0 °C i pod ciśnieniem 101,325 kPa, 1,977 g/l")};
    });
    // Without a usable temperature the two outputs stay empty and no status is noted: the input's
    // inline message already says what is wrong. The keg below works the same way.
    if (storage.value) {
      bottle_bar = ShowPressure(
          out, status, {I("BottlePressureBar"), I("BottlePressurePsi"), "Nadciśnienie w butelce"},
          v, *storage.value, separator);
    }
    if (keg.value) {
      ShowPressure(out, status,
                   {I("KegPressureBar"), I("KegPressurePsi"), "Ustawienie reduktora kega"}, v,
                   *keg.value, separator);
    }
    // StorageTemp and KegTemp were held to the fit's range by ReadOwn, but the classic window's
    // temperature was not, so it is checked here. At 27 °C the spunding outputs stay empty and the
    // status gives the reason.
    if (classic.temperature && !(*classic.temperature >= LimitValue(kPressureFitLowest) &&
                                 *classic.temperature <= LimitValue(kPressureFitHighest))) {
      status.Note(kBeerTemperatureOutsideFit);
    } else if (classic.temperature) {
      ShowPressure(out, status,
                   {I("SpundingBar"), I("SpundingPsi"), "Ustawienie zaworu spundującego"}, v,
                   *classic.temperature, separator);
    } else {
      status.Note(kClassicInputUnreadable);
    }
  }

  // The warnings need a readable level, not a successful figure, so they stand outside the block
  // above.
  if (classic.level) {
    const std::string shown_level = ShowNumber(Extended(*classic.level), separator);
    if (style && *style < kStyleCount) {
      const StyleEntry& entry = StyleAt(*style);
      // Compared in tenths, the unit of the style list: for a range up to 28, a level of 2.9 gives
      // 29 and warns. A style whose upper end is not above zero has no range to exceed, and a
      // level below the range gets no warning.
      if (entry.high_tenths > 0 && *classic.level * 10 > entry.high_tenths) {
        out.Set(I("StyleWarning"),
                "Pożądany poziom nasycenia " + shown_level + std::string(kNoBreak) +
                    std::string(kVolumes) + " przekracza zakres wybranego stylu (" +
                    TenthsText(entry.low_tenths, separator) + std::string(kJoinedDash) +
                    TenthsText(entry.high_tenths, separator) + std::string(kNoBreak) +
                    std::string(kVolumes) + ").");
      }
    }
    // Either sign is enough. A level of 3.8 is under the rating of 4, but stored at 25 °C it gives
    // about 55.3 psi, or 3.81 bar, which is over 3.5 and warns. When both hold, the text names the
    // level.
    const bool level_high = *classic.level > BottleRatingLevel();
    const bool pressure_high = bottle_bar && *bottle_bar > BottleRatingBar();
    if (level_high || pressure_high) {
      std::string warning =
          level_high ? "Powyżej " + ShowNumber(Extended(BottleRatingLevel()), separator) +
                           std::string(kNoBreak) + std::string(kVolumes)
                     : "Przy nadciśnieniu powyżej " + Show(BottleRatingBar(), kBar, separator) +
                           std::string(kNoBreak) + "bar";
      warning +=
          " zwykłe butelki z kapslem mogą nie wytrzymać ciśnienia. Użyj butelek "
          "grubościennych albo przechowuj piwo chłodniej.";
      out.Set(I("BottleWarning"), std::move(warning));
    }
  }
  out.Set(I("PressureStatus"), status.Take());
}

[[gnu::noinline]] void ComputeAlcohol(Writer& out, const Classic& classic, char separator) {
  Status status;
  // Both ends are allowed: 45 °Blg and -3 °Blg still pass the test below.
  const double highest = LimitValue(kHighestOriginal);
  const double lowest = LimitValue(kLowestFinal);
  // The order of the tests picks the reason. Two zeros are reported as gravities not yet given, so
  // that test must come before the one for a positive original, which would catch them too. Equal
  // gravities are refused as a wrong order.
  if (!classic.original || !classic.final) {
    status.Note(kClassicInputUnreadable);
  } else if (*classic.original == 0 && *classic.final == 0) {
    status.Note(kGravitiesMissing);
  } else if (!(*classic.original > 0)) {
    status.Note(kOriginalNotPositive);
  } else if (!(*classic.final < *classic.original)) {
    status.Note(kGravityOrder);
  } else if (*classic.original > highest || *classic.final < lowest) {
    status.Note(kOutsideBalling);
  } else {
    const double og = *classic.original;
    const double fg = *classic.final;
    // Holds the unrounded alcohol so that the figure after refermentation does not start from a
    // rounded one.
    std::optional<double> abv;
    out.Try(I("AbvBeer"), status, [&] {
      // With 12 and 3 °Blg the residual extract is 4.70, the alcohol by weight 7.30 / 1.9385 =
      // 3.77 %, and with a density of 1.0115 the alcohol by volume 4.82, shown as "4,8".
      const double residual = ResidualExtract(og, fg);
      const double abw = AlcoholByWeight(og, residual);
      const double density = BallingToDensity(fg);
      abv = AlcoholByVolume(abw, density);
      const std::string shown = Show(*abv, kPercent, separator);
      return Figure{shown,
                    Working("Alkohol przed refermentacją",
                            "A = (OG − RE) / (2,0665 − 0,010665 × OG) × ρ / 0,7907", separator)
                        .In("OG", og, "°Blg")
                        .In("RE", residual, "°Blg (0,1978 OG − 0,10054 + 0,80946 FG)")
                        .In("FG", fg, "°Blg")
                        .In("ρ", density, "g/cm³")
                        .Result(shown, "% obj.", kBallingSource)};
    });
    // The second figure builds on the first, and each helper is asked only when the one before it
    // gave a value, so a later lack is not reported in place of an earlier one.
    const std::optional<double> increase = abv ? Increase(classic, status) : std::nullopt;
    const std::optional<double> volume = increase ? Volume(classic, status) : std::nullopt;
    if (increase && volume && !(*increase > 0)) {
      // Nothing is added, so nothing changes.
      const std::string shown = Show(*abv, kPercent, separator);
      out.Set(I("AbvAfter"),
              Figure{shown,
                     Working("Alkohol po refermentacji", "A' = A, bo nic się nie dodaje", separator)
                         .In("A", *abv, "% obj.")
                         .Result(shown, "% obj.", "piwo ma już pożądany poziom CO₂")});
    } else if (increase && volume) {
      // Only this branch needs the last run, for the sugar and the combined volume. With A = 4.8,
      // V = 20, S = 116.5 and Vc = 21 the sugar adds 7.94 to the 96 of the beer, and 103.94 / 21
      // gives about 4.95.
      if (const std::optional<ReserveFigures> results = Results(classic, status)) {
        out.Try(I("AbvAfter"), status, [&] {
          const double after =
              AlcoholAfterPriming(*abv, *volume, results->sucrose_g, results->combined_dm3);
          const std::string shown = Show(after, kPercent, separator);
          return Figure{shown,
                        Working("Alkohol po refermentacji",
                                "A' = (A × V + 100 × S × 0,538 / 0,789 / 1000) / Vc", separator)
                            .In("A", *abv, "% obj.")
                            .In("V", *volume, "dm³")
                            .In("S", results->sucrose_g, "g")
                            .In("Vc", results->combined_dm3, "dm³")
                            .Result(shown, "% obj.",
                                    "równanie Gay-Lussaca (0,538 g etanolu z 1 g sacharozy), "
                                    "gęstość etanolu 0,789 g/ml")};
        });
      }
    }
  }
  out.Set(I("AlcoholStatus"), status.Take());
}

// The gravity conversions, shared by the view and the write-back buttons.
struct Gravity {
  // The four inputs are kept with their messages, not just their values, because a failed
  // conversion reports itself through the input it started from.
  Own sg;
  Own original_brix;
  Own final_brix;
  Own correction;
  // An empty figure here both blanks its output and, for the Balling ones, disables the buttons
  // that would write it.
  std::optional<Figure> sg_balling;
  std::optional<Figure> original_balling;
  std::optional<Figure> final_balling;
  std::optional<Figure> final_sg;
};

// Converts into a figure, or gives the input the message that it cannot.
template <typename Compute>
std::optional<Figure> Convert(Own& input, Compute&& compute) {
  // The counterpart of Writer::Try for inputs: a failure lands in the input's inline message
  // instead of a group's status. A message already there is kept.
  try {
    return compute();
  } catch (const Exception&) {
    if (input.message.empty()) input.message = std::string(kCannotCompute);
    return std::nullopt;
  }
}

constexpr std::string_view kInverseSource =
    "odwrócony wzór okna głównego na gęstość brzeczki, ρ = 1 + 0,00379 P + 0,00001695 P²";

[[gnu::noinline]] Gravity ComputeGravity(const Inputs& own, char separator) {
  Gravity g;
  // Works from the companion's own inputs alone, without classic fields or the view. This lets
  // WriteBackText run it again for a button and arrive at the text the view shows for the same
  // inputs and separator.
  g.sg = ReadOwn(own.gravity_sg, separator, LimitsOf("SgInput"));
  g.original_brix = ReadOwn(own.original_brix, separator, LimitsOf("OriginalBrix"));
  g.final_brix = ReadOwn(own.final_brix, separator, LimitsOf("FinalBrix"));
  g.correction = ReadOwn(own.correction_factor, separator, LimitsOf("CorrectionFactor"));

  if (g.sg.value) {
    g.sg_balling = Convert(g.sg, [&] {
      // For an SG of 1.050, d is 0.05 and the root 0.0042136, so P = 0.1 / 0.0080036 = 12.49,
      // shown as "12,5".
      const std::string shown = Show(DensityToBalling(*g.sg.value), kBalling, separator);
      return Figure{shown, Working("Gęstość w °Blg",
                                   "P = 2d / (0,00379 + √(0,00379² + 4 × "
                                   "0,00001695 × d)), d = SG − 1",
                                   separator)
                               .In("SG", *g.sg.value, "")
                               .Result(shown, "°Blg", kInverseSource)};
    });
  }
  // Without a usable factor the refractometer figures stay empty; CorrectionFactor is a required
  // input, so its own message gives the reason. The SG conversion does not need it.
  const std::optional<double>& wcf = g.correction.value;
  if (g.original_brix.value && wcf) {
    g.original_balling = Convert(g.original_brix, [&] {
      // A reading of 13 °Bx with a factor of 1.04 gives 12.5 °Blg.
      const std::string shown =
          Show(BrixToBalling(*g.original_brix.value, *wcf), kBalling, separator);
      return Figure{shown, Working("Brzeczka nastawna w °Blg", "P = Bx / WCF", separator)
                               .In("Bx", *g.original_brix.value, "°Bx")
                               .In("WCF", *wcf, "")
                               .Result(shown, "°Blg",
                                       "odczyt refraktometru poprawiony współczynnikiem brzeczki")};
    });
  }
  if (g.final_brix.value) {
    // A final reading means nothing without the original one. If the original was typed but
    // refused, none of these branches applies and the message under that input has to serve.
    if (g.original_brix.blank) {
      g.final_brix.message = std::string(kNeedsOriginalBrix);
    } else if (g.original_brix.value && !(*g.final_brix.value < *g.original_brix.value)) {
      // Equal readings are refused as well, since they would mean that nothing fermented.
      g.final_brix.message = std::string(kBrixOrder);
    } else if (g.original_brix.value && wcf) {
      const double ob = *g.original_brix.value;
      const double fb = *g.final_brix.value;
      // Carries the unrounded SG out of the first conversion into the second.
      std::optional<double> fg;
      g.final_sg = Convert(g.final_brix, [&] {
        // Readings of 13 and 6.5 °Bx with a factor of 1.04 enter the cubic as 12.5 and 6.25 and
        // give an SG of 1.0120, which is 3.1 °Blg.
        fg = RefractometerFinalGravity(ob, fb, *wcf);
        const std::string shown = Show(*fg, kSpecificGravity, separator);
        return Figure{
            shown,
            Working("Gęstość końcowa z refraktometru",
                    "SG = 1 − 0,0044993 OB + 0,011774 FB + 0,00027581 OB² − 0,0012717 "
                    "FB² − 0,00000728 OB³ + 0,000063293 FB³, OB i FB podzielone przez "
                    "WCF",
                    separator)
                .In("OB", ob, "°Bx")
                .In("FB", fb, "°Bx")
                .In("WCF", *wcf, "")
                .Result(shown, "", "sześcienny wzór Seana Terrilla z poprawką na alkohol (2011)")};
      });
      if (fg) {
        // From the unrounded SG: the rounding to 0.001 would move the
        // result by up to a sixth of a degree.
        g.final_balling = Convert(g.final_brix, [&] {
          const double balling = DensityToBalling(*fg);
          // Readings in the right order can still give a result that is not below the corrected
          // original gravity, so this is tested on the computed values. The throw stays inside
          // Convert and turns into an empty figure.
          if (!(balling < BrixToBalling(ob, *wcf))) throw EInvalidOp();
          const std::string shown = Show(balling, kBalling, separator);
          return Figure{shown,
                        Working("Gęstość końcowa w °Blg", "P z SG odwróconym wzorem", separator)
                            .In("SG", *fg, "")
                            .Result(shown, "°Blg", kInverseSource)};
        });
        // The SG and Balling results are shown together or not at all, so the SG already computed
        // is withdrawn. The assignment replaces the general message that Convert has just left.
        if (!g.final_balling) {
          g.final_sg.reset();
          g.final_brix.message = std::string(kRefractometerOrder);
        }
      }
    }
  }
  return g;
}

std::optional<std::string> StyleMidpointText(std::optional<std::size_t> style, char separator) {
  // No choice in the list, or a place beyond it, gives no text, which disables the button.
  if (!style || *style >= kStyleCount) return std::nullopt;
  const StyleEntry& entry = StyleAt(*style);
  if (entry.high_tenths <= 0) return std::nullopt;
  // The mean of two tenths in hundredths, exact: as a brewer would type it.
  const int hundredths = (entry.low_tenths + entry.high_tenths) * 5;
  std::string text = std::to_string(hundredths / 100);
  const int rest = hundredths % 100;
  if (rest != 0) {
    text += separator;
    // The tens digit is written even when it is zero, so 205 becomes "2,05"; the last digit is
    // left out when it is zero, so 240 becomes "2,4". A whole 200 gets no separator at all.
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

std::optional<std::string> WriteBackFrom(const Gravity& g, WriteSource source,
                                         std::optional<std::size_t> style, char separator) {
  // Hands on the figure's text as shown, so the classic field receives the rounded value that the
  // brewer sees beside the button.
  const auto text = [](const std::optional<Figure>& figure) -> std::optional<std::string> {
    if (!figure) return std::nullopt;
    return figure->text;
  };
  switch (source) {
    // Both SG buttons write the same number; which classic field it goes to is decided in
    // WriteBackField.
    case WriteSource::kSgAsOriginal:
    case WriteSource::kSgAsFinal:
      return text(g.sg_balling);
    case WriteSource::kBrixOriginal:
      return text(g.original_balling);
    case WriteSource::kRefractometerFinal:
      return text(g.final_balling);
    case WriteSource::kStyleMidpoint:
      break;
  }
  return StyleMidpointText(style, separator);
}

// Joins each button's position in the view to the value it writes. ComputeView goes through this
// list to enable or disable the buttons, so a new write button needs a row here.
constexpr std::array<std::pair<std::size_t, WriteSource>, 5> kWriteButtons{{
    {I("WriteSgOriginal"), WriteSource::kSgAsOriginal},
    {I("WriteSgFinal"), WriteSource::kSgAsFinal},
    {I("WriteBrixOriginal"), WriteSource::kBrixOriginal},
    {I("WriteBrixFinal"), WriteSource::kRefractometerFinal},
    {I("StyleMidpoint"), WriteSource::kStyleMidpoint},
}};

}  // namespace

Inputs StartInputs(char separator) {
  Inputs inputs;
  for (const InputMember& member : kInputMembers) {
    // kInputMembers pairs a control's name with a pointer to the member of Inputs that holds its
    // text. The start text of CorrectionFactor, "1.04" in the table, becomes "1,04" where the
    // separator is a comma.
    inputs.*member.text = StartText(Table::At(Table::IndexOf(member.control)), separator);
  }
  return inputs;
}

// Stores the text as typed, without checking it; ReadOwn judges it when the view is computed. A
// name that is not an own input returns false and changes nothing.
bool SetInput(Inputs& inputs, std::string_view control, std::string text) {
  for (const InputMember& member : kInputMembers) {
    if (member.control == control) {
      inputs.*member.text = std::move(text);
      return true;
    }
  }
  return false;
}

namespace {
// The view's accessors index arrays with this result, so an unknown name must throw here instead
// of reading beyond their end.
std::size_t CheckedIndex(std::string_view control) {
  const std::size_t index = Table::IndexOf(control);
  if (index == Table::kNotFound) {
    throw std::out_of_range("no companion control " + std::string(control));
  }
  return index;
}
}  // namespace

// The reference points into this view and is valid only while the view lives and is not replaced.
const std::string& View::Text(std::string_view control) const {
  return texts[CheckedIndex(control)];
}

// True for controls that are not write buttons, since ComputeView fills the array with true and
// then sets the buttons alone.
bool View::Enabled(std::string_view control) const { return enabled[CheckedIndex(control)]; }

// Empty for a control without a working, such as a label, a blank output or a zero shown because
// nothing is needed.
const std::string& View::Working(std::string_view control) const {
  return working[CheckedIndex(control)];
}

std::optional<StyleRange> StyleCarbonationRange(std::size_t style_index) {
  // An unknown style and a style without a range give the same answer, nullopt, as in
  // StyleMidpointText.
  if (style_index >= kStyleCount) return std::nullopt;
  const StyleEntry& entry = StyleAt(style_index);
  if (entry.high_tenths <= 0) return std::nullopt;
  return StyleRange{LimitValue({entry.low_tenths, 1}), LimitValue({entry.high_tenths, 1})};
}

// ComputePressure uses this value both for its test and in the warning's text, so the two change
// together.
double BottleRatingLevel() { return LimitValue(kBottleRating); }
double BottleRatingBar() { return LimitValue(kBottleRatingBar); }

View ComputeView(FieldAccess& fields, std::optional<std::size_t> style,
                 const CalculationRecord& record, const Inputs& own) {
  const char separator = fields.Format().decimal_separator;
  View view;
  // Everything starts enabled; the loop over kWriteButtons below may switch single buttons off.
  view.enabled.fill(true);
  Writer out(view);
  // The classic fields are read once, before any group is computed, so that all groups work from
  // the same numbers.
  const Classic classic = ReadClassicFields(fields, record, separator);

  const Own bottle = ReadOwn(own.bottle_ml, separator, LimitsOf("BottleOwnSize"));
  const Own storage = ReadOwn(own.storage_c, separator, LimitsOf("StorageTemp"));
  const Own keg = ReadOwn(own.keg_c, separator, LimitsOf("KegTemp"));
  // Set even when empty: an empty text is what keeps the inline message hidden.
  out.Set(I("BottleOwnSizeMessage"), bottle.message);
  out.Set(I("StorageTempMessage"), storage.message);
  out.Set(I("KegTempMessage"), keg.message);

  // These four groups are independent: each has its own Status and writes only its own outputs, so
  // a lack in one does not blank another.
  ComputeBottles(out, classic, bottle, separator);
  ComputeSugar(out, classic, separator);
  ComputePressure(out, classic, storage, keg, style, separator);
  ComputeAlcohol(out, classic, separator);

  Gravity gravity = ComputeGravity(own, separator);
  out.Set(I("SgMessage"), gravity.sg.message);
  out.Set(I("OriginalBrixMessage"), gravity.original_brix.message);
  out.Set(I("FinalBrixMessage"), gravity.final_brix.message);
  out.Set(I("CorrectionFactorMessage"), gravity.correction.message);
  for (const auto& [index, source] : kWriteButtons) {
    // Asks the same function that a click will use, so a button is enabled exactly when there is a
    // text to write.
    view.enabled[index] = WriteBackFrom(gravity, source, style, separator).has_value();
  }
  // A missing conversion becomes an empty Figure, which leaves both the output and its working
  // blank.
  out.Set(I("SgBalling"), gravity.sg_balling.value_or(Figure{}));
  out.Set(I("OriginalBrixBalling"), gravity.original_balling.value_or(Figure{}));
  out.Set(I("FinalBrixBalling"), gravity.final_balling.value_or(Figure{}));
  out.Set(I("FinalBrixGravity"), gravity.final_sg.value_or(Figure{}));
  // The new view starts with the prompt; the workings themselves wait in view.working until a
  // result is chosen.
  out.Set(I("WorkingText"), std::string(kWorkingPrompt));
  return view;
}

std::optional<std::string> WriteBackText(WriteSource source, const Inputs& own,
                                         std::optional<std::size_t> style, NumberFormat format) {
  const char separator = format.decimal_separator;
  // The style's midpoint needs none of the gravity inputs, so their conversion is skipped.
  if (source == WriteSource::kStyleMidpoint) return StyleMidpointText(style, separator);
  // Computed afresh from the inputs rather than taken from a view, so the caller need not hold a
  // current one.
  return WriteBackFrom(ComputeGravity(own, separator), source, style, separator);
}

std::string_view WriteBackField(WriteSource source) {
  switch (source) {
    case WriteSource::kSgAsOriginal:
    case WriteSource::kBrixOriginal:
      return controls::OG_BN;
    case WriteSource::kSgAsFinal:
    case WriteSource::kRefractometerFinal:
      return controls::FG_BN;
    case WriteSource::kStyleMidpoint:
      break;
  }
  // Reached for the style's midpoint alone, the source that breaks out of the switch; its value
  // goes to the wanted carbonation level.
  return controls::nb_okno;
}

bool WriteBack(FieldAccess& fields, WriteSource source, const Inputs& own,
               std::optional<std::size_t> style) {
  const std::optional<std::string> text = WriteBackText(source, own, style, fields.Format());
  // With nothing to write the classic field keeps its text and its change handler does not run.
  if (!text) return false;
  fields.WriteField(WriteBackField(source), *text);
  return true;
}

}  // namespace speise::companion

#if defined(__EMSCRIPTEN__)
#pragma clang attribute pop
#endif
