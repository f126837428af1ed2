// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "core/sheet/sheet_texts.h"
#include "ui/utf8_text.h"

namespace speise {
namespace {

// Type sizes in points at full scale.
constexpr double kTitlePoints = 22;
constexpr double kHeadingPoints = 15;
constexpr double kBodyPoints = 12.5;
constexpr double kNotePoints = 11;
constexpr double kGapMm = 2.2;
constexpr double kColumnGapMm = 8;

// Draws, or only measures, the sheet top-down: the same code does both, so
// the measured height is the drawn one.
class Layout {
 public:
  Layout(QPainter& painter, const QRectF& area, double scale, bool draw)
      : painter_(painter), area_(area), scale_(scale), draw_(draw) {
    mm_ = painter.device()->logicalDpiY() / 25.4;
  }

  [[nodiscard]] double Mm(double millimetres) const { return millimetres * mm_; }

  [[nodiscard]] QFont Font(double points, bool bold = false, bool italic = false) const {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points * scale_);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
  }

  // The height of text wrapped to this width.
  [[nodiscard]] double Height(const QFont& font, double width, const QString& text) const {
    const QFontMetricsF metrics(font, painter_.device());
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
  }

  void Text(const QFont& font, const QRectF& rect, int flags, const QString& text) {
    if (!draw_) return;
    painter_.setPen(Qt::black);
    painter_.setFont(font);
    painter_.drawText(rect, flags, text);
  }

  void Rule(double left, double right, double y, double width_mm) {
    if (!draw_) return;
    painter_.setPen(QPen(Qt::black, Mm(width_mm)));
    painter_.drawLine(QPointF(left, y), QPointF(right, y));
  }

  // Title and date, then the name or a line to write one on.
  double Header(const sheet::Sheet& sheet) {
    const QFont title = Font(kTitlePoints, true);
    const QFont body = Font(kBodyPoints);
    const double title_height = Height(title, area_.width(), FromUtf8(sheet.title));
    double y = area_.top();
    Text(title, QRectF(area_.left(), y, area_.width(), title_height), Qt::AlignLeft,
         FromUtf8(sheet.title));
    Text(body, QRectF(area_.left(), y, area_.width(), title_height),
         Qt::AlignRight | Qt::AlignVCenter,
         FromUtf8(sheet::kDateLabel) + QStringLiteral(": ") + FromUtf8(sheet.date));
    y += title_height + Mm(kGapMm);
    const QString name_label = FromUtf8(sheet::kNameLabel) + QStringLiteral(": ");
    const QFont name_font = Font(kHeadingPoints, !sheet.name.empty());
    const double name_height = Height(name_font, area_.width(), name_label + FromUtf8(sheet.name));
    Text(name_font, QRectF(area_.left(), y, area_.width(), name_height),
         Qt::AlignLeft | Qt::TextWordWrap, name_label + FromUtf8(sheet.name));
    y += name_height;
    if (sheet.name.empty()) {
      const double start =
          area_.left() + QFontMetricsF(name_font, painter_.device()).horizontalAdvance(name_label);
      Rule(start, area_.right(), y - Mm(1), 0.2);
    }
    y += Mm(kGapMm);
    Rule(area_.left(), area_.right(), y, 0.5);
    return y + Mm(kGapMm * 1.5);
  }

  // A section in a column from left to left + width, from y down; returns
  // the y below it.
  double Section(const sheet::Section& section, double left, double width, double y) {
    const QFont heading = Font(kHeadingPoints, true);
    const double heading_height = Height(heading, width, FromUtf8(section.heading));
    Text(heading, QRectF(left, y, width, heading_height), Qt::AlignLeft | Qt::TextWordWrap,
         FromUtf8(section.heading));
    y += heading_height + Mm(0.6);
    Rule(left, left + width, y, 0.3);
    y += Mm(1.2);
    for (const sheet::Line& line : section.lines) y = Line(line, left, width, y);
    if (!section.table.headings.empty()) y = Table(section.table, left, width, y + Mm(0.8));
    const QFont note = Font(kNotePoints, false, true);
    for (const std::string& text : section.notes) {
      const double height = Height(note, width, FromUtf8(text));
      Text(note, QRectF(left, y + Mm(0.8), width, height), Qt::AlignLeft | Qt::TextWordWrap,
           FromUtf8(text));
      y += height + Mm(0.8);
    }
    return y + Mm(kGapMm * 2);
  }

 private:
  // The label wrapped on the left, a figure right-aligned with its unit
  // after it; a text too wide for a figure's room (a style's name) takes the
  // room of both, from the left.
  double Line(const sheet::Line& line, double left, double width, double y) {
    const QFont body = Font(kBodyPoints);
    const QFont value = Font(kBodyPoints, true);
    const double label_width = width * 0.5;
    const double value_width = width * 0.18;
    const double unit_left = left + label_width + value_width + Mm(1.5);
    const double unit_width = left + width - unit_left;
    const QString label = FromUtf8(line.label);
    QString figure = FromUtf8(line.value);
    QString unit = FromUtf8(line.unit);
    const QFontMetricsF value_metrics(value, painter_.device());
    const bool wide = value_metrics.horizontalAdvance(figure) > value_width;
    if (wide && !unit.isEmpty()) figure += u' ' + unit;
    // A second measure in brackets goes below the first rather than apart.
    if (QFontMetricsF(body, painter_.device()).horizontalAdvance(unit) > unit_width) {
      unit.replace(QStringLiteral(" ("), QStringLiteral("\n("));
    }
    const QRectF value_room = wide ? QRectF(left + label_width, y, width - label_width, 0)
                                   : QRectF(left + label_width, y, value_width, 0);
    const double height = std::max({Height(body, label_width - Mm(2), label),
                                    Height(value, value_room.width(), figure),
                                    wide ? 0.0 : Height(body, unit_width, unit)});
    const int top = Qt::AlignTop | Qt::TextWordWrap;
    Text(body, QRectF(left, y, label_width - Mm(2), height), Qt::AlignLeft | top, label);
    Text(value, QRectF(value_room.left(), y, value_room.width(), height),
         (wide ? Qt::AlignLeft : Qt::AlignRight) | top, figure);
    if (!wide) Text(body, QRectF(unit_left, y, unit_width, height), Qt::AlignLeft | top, unit);
    const double bottom = y + height + Mm(0.9);
    if (draw_) {
      painter_.setPen(QPen(Qt::gray, Mm(0.15), Qt::DotLine));
      painter_.drawLine(QPointF(left, bottom - Mm(0.45)), QPointF(left + width, bottom - Mm(0.45)));
    }
    return bottom;
  }

  // A grid, figures right-aligned: each column after the first as wide as
  // its longest word, the first the rest.
  double Table(const sheet::Table& table, double left, double width, double y) {
    const std::size_t columns = table.headings.size();
    const double pad = Mm(1.2);
    const QFontMetricsF heading_metrics(Font(kNotePoints, true), painter_.device());
    const QFontMetricsF body_metrics(Font(kBodyPoints), painter_.device());
    std::vector<double> widths(columns, 0);
    const auto widen = [&](std::size_t column, const QFontMetricsF& metrics, const QString& text) {
      for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        widths[column] = std::max(widths[column], metrics.horizontalAdvance(word) + 2 * pad);
      }
    };
    for (std::size_t c = 1; c < columns; ++c) {
      widen(c, heading_metrics, FromUtf8(table.headings[c]));
      for (const std::vector<std::string>& cells : table.rows) {
        widen(c, body_metrics, FromUtf8(cells[c]));
      }
    }
    double others = 0;
    for (std::size_t c = 1; c < columns; ++c) others += widths[c];
    // Room to spare goes to the figures' columns alike, while the first keeps 40 %.
    const double spare = width - others - width * 0.4;
    for (std::size_t c = 1; c < columns && spare > 0; ++c) {
      widths[c] += spare / static_cast<double>(columns - 1);
    }
    others = 0;
    for (std::size_t c = 1; c < columns; ++c) others += widths[c];
    widths[0] = width - others;
    const auto row = [&](const std::vector<std::string>& cells, bool heading) {
      const QFont font = Font(heading ? kNotePoints : kBodyPoints, heading);
      double height = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        height = std::max(height, Height(font, widths[c] - 2 * pad, FromUtf8(cells.at(c))));
      }
      height += 2 * pad;
      if (draw_ && heading) {
        painter_.fillRect(QRectF(left, y, width, height), QColor(225, 225, 225));
      }
      double x = left;
      for (std::size_t c = 0; c < columns; ++c) {
        const int align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
        Text(font, QRectF(x + pad, y + pad, widths[c] - 2 * pad, height - 2 * pad),
             align | Qt::AlignVCenter | Qt::TextWordWrap, FromUtf8(cells.at(c)));
        x += widths[c];
      }
      if (draw_) {
        painter_.setPen(QPen(Qt::black, Mm(0.25)));
        double line_x = left;
        for (std::size_t c = 0; c <= columns; ++c) {
          painter_.drawLine(QPointF(line_x, y), QPointF(line_x, y + height));
          if (c < columns) line_x += widths[c];
        }
        painter_.drawLine(QPointF(left, y), QPointF(left + width, y));
        painter_.drawLine(QPointF(left, y + height), QPointF(left + width, y + height));
      }
      y += height;
    };
    row(table.headings, true);
    for (const std::vector<std::string>& cells : table.rows) row(cells, false);
    return y;
  }

  QPainter& painter_;
  QRectF area_;
  double scale_;
  bool draw_;
  double mm_ = 1;
};

// The two columns side by side, then the sections across the page below both.
double Lay(QPainter& painter, const QRectF& area, const sheet::Sheet& sheet, double scale,
           bool draw) {
  Layout layout(painter, area, scale, draw);
  const double top = layout.Header(sheet);
  const double gap = layout.Mm(kColumnGapMm);
  const double column = (area.width() - gap) / 2;
  double left_y = top;
  double right_y = top;
  std::vector<const sheet::Section*> below;
  for (const sheet::Section& section : sheet.sections) {
    switch (section.place) {
      case sheet::Place::kFirstColumn:
        left_y = layout.Section(section, area.left(), column, left_y);
        break;
      case sheet::Place::kSecondColumn:
        right_y = layout.Section(section, area.left() + column + gap, column, right_y);
        break;
      case sheet::Place::kAcross:
        below.push_back(&section);
        break;
    }
  }
  double y = std::max(left_y, right_y);
  for (const sheet::Section* section : below) {
    y = layout.Section(*section, area.left(), area.width(), y);
  }
  return y - area.top();
}

}  // namespace

void UseSheetPageLayout(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool PaintSheet(QPagedPaintDevice& device, const sheet::Sheet& sheet) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const QRectF area(0, 0, paint.width(), paint.height());
  // Full size when it fits; otherwise the largest step down that does.
  double scale = 1;
  while (scale > 0.5 && Lay(painter, area, sheet, scale, false) > area.height()) scale -= 0.05;
  Lay(painter, area, sheet, scale, true);
  return painter.end();
}

}  // namespace speise
