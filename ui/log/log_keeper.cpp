// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_keeper.h"

#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <optional>
#include <utility>

#include "core/classic/style_list.h"
#include "core/companion/companion_table.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "core/number/decimal_separator.h"
#include "ui/companion_window.h"
#include "ui/form1.h"
#include "ui/kept_settings.h"
#include "ui/log/log_window.h"
#include "ui/window_placement.h"

namespace speise::log {

namespace {

// 128 bits from the system's random source, as 32 lowercase hex digits.
std::string NewId() {
  std::array<quint32, 4> bits{};
  QRandomGenerator::system()->fillRange(bits.data(), bits.size());
  QString id;
  // Each part is padded to eight digits, so 0x1f gives "0000001f"; without the padding the id's
  // length would vary.
  for (quint32 part : bits) id += QString("%1").arg(part, 8, 16, QChar('0'));
  return id.toStdString();
}

// The companion's figures kept with an entry: its outputs outside the
// gravity conversions, which belong to no bottling.
bool KeptFigure(const companion::Control& control) {
  // Both the kind and the parent group decide, so inputs and labels are left out as well.
  return control.kind == companion::Kind::kOutput && control.parent != "GravityGroup";
}

}  // namespace

LogKeeper::LogKeeper(TForm1& form, QString path) : form_(form), path_(std::move(path)) {
  connect(&form_, &TForm1::CalculationEnded, this, &LogKeeper::CalculationEnded);
}

LogKeeper::~LogKeeper() = default;

LogStore& LogKeeper::Store() {
  // The store is made at its first use, not in the constructor, and the same one serves from then
  // on.
  if (!store_) store_.emplace(path_);
  return *store_;
}

// Where the brewer left it, kept inside the screen it is on; the classic
// window's frame stands for its own, which the window manager adds later.
void LogKeeper::PlaceWhereLeft(QWidget& window) const {
  const std::optional<QRect> kept = KeptPlace(kLogPlace);
  if (!kept) return;
  // KeptPlace only promises that some part is on a screen. The centre may still lie off all of
  // them, and then the primary screen is used.
  const QScreen* screen = QGuiApplication::screenAt(kept->center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect outer = screen != nullptr ? PlaceWindow(*kept, screen->availableGeometry()) : *kept;
  // The kept rectangle includes the frame but resize takes the size without it. With a frame
  // adding 2 by 30, an outer 800 by 600 becomes 798 by 570.
  const QSize frame = form_.frameGeometry().size() - form_.geometry().size();
  window.resize(outer.size() - frame);
  window.move(outer.topLeft());
}

LogWindow& LogKeeper::Open() {
  if (!window_) {
    // The callback holds this, so the window must not outlive the keeper.
    window_ = std::make_unique<LogWindow>(Store(), [this](const Entry& entry) { Load(entry); });
    // Done before the first show, so the window appears in place instead of jumping there.
    PlaceWhereLeft(*window_);
    KeepPlace(*window_, kLogPlace);
  } else {
    // Entries saved while the window was hidden are not in its list yet, since CalculationEnded
    // reloads only a visible one.
    window_->Reload();
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return *window_;
}

Entry LogKeeper::CurrentEntry() const {
  Entry entry;
  entry.id = NewId();
  // A new entry gets one UTC stamp for both members, in the 20-character shape
  // "2026-12-15T18:04:00Z".
  entry.saved = entry.changed =
      QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ssZ").toStdString();
  entry.separator = DecimalSeparator();
  const int style = form_.Get<"ComboBox1">()->currentIndex();
  // With nothing chosen the index is -1 and the style stays empty, which Load turns back into no
  // choice.
  if (style >= 0) entry.style = StyleAt(static_cast<std::size_t>(style)).name;
  for (std::size_t i = 0; i < kClassicFields.size(); ++i) {
    entry.classic[i] = form_.Field(kClassicFields[i])->text().toStdString();
  }
  CompanionWindow* companion = form_.Companion();
  for (std::size_t i = 0; i < kCompanionInputs.size(); ++i) {
    if (companion != nullptr) {
      entry.companion_inputs[i] = companion->Controls()
                                      .As<QLineEdit>(companion::Table::IndexOf(kCompanionInputs[i]))
                                      .text()
                                      .toStdString();
    } else {
      // Not opened yet: its start texts, "." standing for the separator.
      std::string start(companion::Table::At(companion::Table::IndexOf(kCompanionInputs[i])).text);
      // With a comma in force, a start text "0.5" is kept as "0,5", matching the separator stored
      // in the entry.
      for (char& c : start) {
        if (c == '.') c = entry.separator;
      }
      entry.companion_inputs[i] = start;
    }
  }
  if (companion != nullptr) {
    // Recomputed before the outputs are read, so the figures belong to the inputs taken above. A
    // companion that was never opened adds no figures.
    companion->Recompute();
    for (const companion::Control& control : companion::kControls) {
      if (!KeptFigure(control)) continue;
      const QString text =
          companion->Controls().As<QLineEdit>(companion::Table::IndexOf(control.name)).text();
      if (!text.isEmpty()) entry.companion_figures.emplace_back(control.name, text.toStdString());
    }
  }
  return entry;
}

void LogKeeper::CalculationEnded(bool clean) {
  // A run that showed a notice or an error leaves no entry.
  if (!clean) return;
  if (Store().Save(CurrentEntry())) {
    if (window_ && window_->isVisible()) window_->Reload();
    return;
  }
  // Once a run: the calculator goes on, and what it shows stays.
  if (told_) return;
  // Set at the first failure and not reset here, so later failed saves stay silent while each run
  // still tries to save.
  told_ = true;
  auto* box = new QMessageBox(QMessageBox::Warning,
                              QString::fromUtf8(kWindowTitle.data(), kWindowTitle.size()),
                              Store().Problem(), QMessageBox::Ok, &form_);
  // show returns at once, so the box has to outlive this function; it deletes itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

void LogKeeper::Load(const Entry& entry) {
  const char separator = DecimalSeparator();
  // As typing writes them: each field's change handler runs.
  form_.Report(form_.RunHandler([&](FieldAccess& fields) {
    // The texts are asked for with the separator in force now, which may differ from the one the
    // entry was saved with.
    for (const auto& [field, text] : ClassicInputs(entry, separator)) {
      fields.WriteField(field, text);
    }
  }));
  auto* styles = form_.Get<"ComboBox1">();
  // Stays -1 for an empty style or a name no longer in the list, and setCurrentIndex then clears
  // the choice rather than leaving the previous one.
  int chosen = -1;
  for (std::size_t i = 0; i < kStyleCount && !entry.style.empty(); ++i) {
    if (StyleAt(i).name == entry.style) chosen = static_cast<int>(i);
  }
  styles->setCurrentIndex(chosen);
  // Makes the companion if it was never opened, so its controls exist for the writes below; false
  // keeps it from taking the focus.
  CompanionWindow& companion = form_.OpenCompanion(false);
  for (const auto& [input, text] : CompanionInputs(entry, separator)) {
    companion.Controls()
        .As<QLineEdit>(companion::Table::IndexOf(input))
        .setText(QString::fromStdString(text));
  }
  // Comes last because opening the companion raised that window above this one.
  form_.raise();
  form_.activateWindow();
}

}  // namespace speise::log
