// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's markup from the window table: every control an element
// whose id is its name, grouped in rows (name, field, spin button, unit). The
// rows follow the window's tab order, so the page needs no tabindex; where
// each control stands goes to a stylesheet: its place in CSS pixels for a
// desktop-wide screen, and its row's line in one column for a narrow one,
// which keeps the window's reading order.
//
//   speise_web_page TEMPLATE OUT_HTML OUT_CSS [TABLE_JSON]
//
// TABLE_JSON, for the page's tests, is the table itself: each control with
// its kind, rectangle in the client area, text, access and accessible name,
// and the tab order.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/accessible_names.h"
#include "core/classic/style_list.h"
#include "core/classic/window_behaviour.h"
#include "core/classic/window_table.h"
#include "web/generator/companion_markup.h"
#include "web/generator/html_text.h"

namespace {

namespace window = speise::window;
using speise::web::Html;
using window::Control;
using window::ControlKind;

// A classic sizeable frame: 4 pixels on each side and a 19-pixel caption.
// What is left of the outer size is the client area, the element Form1.
constexpr int kFrame = 4;
constexpr int kCaption = 19;

const Control& Named(std::string_view name) { return window::ControlAt(window::IndexOf(name)); }

// A child of the window that lies within a group box's frame is drawn
// inside that group box; its element goes there too, so it flows with it.
std::string_view ContainerOf(const Control& control) {
  if (control.parent != window::kClientArea || control.kind == ControlKind::kGroupBox) {
    return control.parent;
  }
  for (const Control& box : window::kControls) {
    if (box.kind != ControlKind::kGroupBox || box.parent != window::kClientArea) continue;
    const window::Rect& r = control.rect;
    const window::Rect& b = box.rect;
    if (r.left >= b.left && r.top >= b.top && r.left + r.width <= b.left + b.width &&
        r.top + r.height <= b.top + b.height) {
      return box.name;
    }
  }
  return window::kClientArea;
}

// Position within the container, in window coordinates for sorting.
window::Rect InWindow(const Control& control) {
  window::Rect rect = control.rect;
  if (control.parent != window::kClientArea) {
    rect.left += Named(control.parent).rect.left;
    rect.top += Named(control.parent).rect.top;
  }
  return rect;
}

// Top to bottom, and left to right within a line: controls whose tops lie
// within a few pixels of the line's first control stand on that line.
void SortInReadingOrder(std::vector<const Control*>& controls) {
  constexpr int kLineSlack = 8;
  std::stable_sort(controls.begin(), controls.end(), [](const Control* a, const Control* b) {
    return InWindow(*a).top < InWindow(*b).top;
  });
  for (auto line = controls.begin(); line != controls.end();) {
    const int top = InWindow(**line).top;
    const auto end = std::find_if(line, controls.end(), [top](const Control* c) {
      return InWindow(*c).top > top + kLineSlack;
    });
    std::stable_sort(line, end, [](const Control* a, const Control* b) {
      return InWindow(*a).left < InWindow(*b).left;
    });
    line = end;
  }
}

int TabIndex(const Control& control) {
  const std::size_t index = window::IndexOf(control.name);
  const auto* stop = std::find(window::kTabOrder.begin(), window::kTabOrder.end(), index);
  if (stop == window::kTabOrder.end()) return 0;
  return static_cast<int>(std::distance(window::kTabOrder.begin(), stop)) + 1;
}

std::string_view ColourClass(window::Colour colour) {
  switch (colour) {
    case window::Colour::k3DLight:
      return " c-3dlight";
    case window::Colour::kMenu:
      return " c-menu";
    case window::Colour::kWindow:
      return " c-window";
    case window::Colour::kBtnFace:
      break;
  }
  return "";
}

// The handlers a control's events run, from the behaviour table, as the
// page's script dispatches them: data-change, data-click, data-up-click,
// data-down-click; data-ends marks the button that ends the program.
std::string Handlers(const Control& control) {
  namespace behaviour = speise::behaviour;
  std::string out;
  for (const behaviour::Binding& row : behaviour::kBindings) {
    if (row.control != control.name) continue;
    switch (row.event) {
      case behaviour::Event::kChange:
        out += " data-change=\"";
        break;
      case behaviour::Event::kClick:
        out += " data-click=\"";
        break;
      case behaviour::Event::kUpClick:
        out += " data-up-click=\"";
        break;
      case behaviour::Event::kDownClick:
        out += " data-down-click=\"";
        break;
    }
    out += std::string(row.handler) + '"';
    if (row.action == behaviour::Action::kEnd) out += " data-ends";
  }
  return out;
}

// The spin buttons' timing and the first focus, on the window's element.
std::string Behaviour() {
  namespace behaviour = speise::behaviour;
  return " data-first-repeat-ms=\"" + std::to_string(behaviour::kSpinTiming.first_repeat_ms) +
         "\" data-repeat-ms=\"" + std::to_string(behaviour::kSpinTiming.repeat_ms) +
         "\" data-first-focus=\"" + std::string(behaviour::kFirstFocus) + '"';
}

// One line of the phone's column: a field with the labels that name it and
// give its unit and the spin button that steps it, or a control on its own.
struct Row {
  std::vector<const Control*> members;
  std::string_view group;  // the group box whose frame holds it, or kClientArea
  int line = 0;            // its line in the phone's column, from 1
  double key = 0;          // its place in the document
};

// A group box's frame: drawn over the lines of its rows in the column.
struct Frame {
  const Control* box = nullptr;
  int first_line = 0;
  int end_line = 0;
  double key = 0;
};

// The controls of a container in the window's reading order, grouped in
// rows; a group box's rows follow its place.
class Layout {
 public:
  Layout() {
    Container(window::kClientArea);
    OrderAsTabs();
  }

  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<Frame>& Frames() const { return frames_; }

 private:
  void Container(std::string_view container) {
    std::vector<const Control*> anchors;
    for (const Control& control : window::kControls) {
      if (ContainerOf(control) != container) continue;
      const bool attached = control.relation != window::Relation::kNone &&
                            Named(control.related).kind == ControlKind::kEdit &&
                            ContainerOf(Named(control.related)) == container;
      if (!attached) anchors.push_back(&control);
    }
    SortInReadingOrder(anchors);
    for (const Control* anchor : anchors) {
      if (anchor->kind == ControlKind::kGroupBox) {
        if (container != window::kClientArea) {
          std::cerr << "speise_web_page: a group box within a group box\n";
          std::exit(1);
        }
        Frame frame{anchor, next_line_, 0, 0};
        Container(anchor->name);
        frame.end_line = next_line_;
        frames_.push_back(frame);
      } else {
        rows_.push_back(Row{Members(*anchor, container), container, next_line_++, 0});
      }
    }
  }

  static std::vector<const Control*> Members(const Control& anchor, std::string_view container) {
    if (anchor.kind != ControlKind::kEdit) return {&anchor};
    std::vector<const Control*> members;
    for (const window::Relation relation : {window::Relation::kNames, window::Relation::kNone,
                                            window::Relation::kSteps, window::Relation::kUnitOf}) {
      if (relation == window::Relation::kNone) {
        members.push_back(&anchor);
        continue;
      }
      for (const Control& control : window::kControls) {
        if (control.relation == relation && control.related == anchor.name &&
            ContainerOf(control) == container) {
          members.push_back(&control);
        }
      }
    }
    return members;
  }

  // The document follows the window's tab order, so that Tab needs no
  // tabindex: a row takes the place of its first tab stop; a row without
  // one goes just before the next row of its container that has one (a
  // label above the list it names), or else just after the last; a frame
  // goes just before its first row.
  void OrderAsTabs() {
    constexpr double kNone = -1;
    for (Row& row : rows_) {
      row.key = kNone;
      for (const Control* member : row.members) {
        const int tab = TabIndex(*member);
        if (tab > 0 && (row.key == kNone || tab < row.key)) row.key = tab;
      }
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (TabIndex(*FirstStop(rows_[i])) > 0) continue;
      double key = kNone;
      for (std::size_t j = i + 1; j < rows_.size() && key == kNone; ++j) {
        if (rows_[j].group == rows_[i].group && TabIndex(*FirstStop(rows_[j])) > 0) {
          key = rows_[j].key - 0.25;
        }
      }
      for (std::size_t j = i; j-- > 0 && key == kNone;) {
        if (rows_[j].group == rows_[i].group && TabIndex(*FirstStop(rows_[j])) > 0) {
          key = rows_[j].key + 0.25;
        }
      }
      rows_[i].key = key == kNone ? static_cast<double>(window::kTabOrder.size()) + 1 : key;
    }
    for (Frame& frame : frames_) {
      frame.key = static_cast<double>(window::kTabOrder.size()) + 2;
      for (const Row& row : rows_) {
        if (row.group == frame.box->name) frame.key = std::min(frame.key, row.key - 0.4);
      }
    }
  }

  // The member that is a tab stop, or the first.
  static const Control* FirstStop(const Row& row) {
    for (const Control* member : row.members) {
      if (TabIndex(*member) > 0) return member;
    }
    return row.members.front();
  }

  std::vector<Row> rows_;
  std::vector<Frame> frames_;
  int next_line_ = 1;
};

// The label that names a list box: the nearest label of its container that
// stands above it, over its width.
const Control* LabelAbove(const Control& list) {
  const window::Rect at = InWindow(list);
  const Control* best = nullptr;
  for (const Control& control : window::kControls) {
    if (control.kind != ControlKind::kLabel || control.relation != window::Relation::kNone ||
        ContainerOf(control) != ContainerOf(list)) {
      continue;
    }
    const window::Rect r = InWindow(control);
    if (r.top + r.height > at.top || r.left + r.width <= at.left || r.left >= at.left + at.width) {
      continue;
    }
    if (best == nullptr || r.top > InWindow(*best).top) best = &control;
  }
  return best;
}

// The last field that takes typing, in tab order: its Enter key says "done".
std::string_view LastEditable() {
  std::string_view last;
  for (const std::size_t index : window::kTabOrder) {
    const Control& control = window::ControlAt(index);
    if (control.kind == ControlKind::kEdit && control.access != window::Access::kReadOnly) {
      last = control.name;
    }
  }
  return last;
}

class Writer {
 public:
  Writer(std::ostream& html, std::ostream& css) : html_(html), css_(css) {}

  void Form() {
    const int width = window::kForm.outer_width - 2 * kFrame;
    const int height = window::kForm.outer_height - 2 * kFrame - kCaption;
    html_ << "<div id=\"" << window::kForm.name << '"' << Behaviour() << ">\n";
    css_ << '#' << window::kForm.name << "{--w:" << width << "px;--h:" << height << "px}\n";
    // The window's font sizes, so the style sheet keeps no copy of them.
    css_ << ":root{--font-px:" << window::kFontPixels
         << "px;--font-big-px:" << window::kLargeFontPixels << "px}\n";
    const Layout layout;
    // Rows and frames in document order; ties keep the reading order.
    struct Item {
      double key;
      const Row* row;
      const Frame* frame;
    };
    std::vector<Item> items;
    for (const Row& row : layout.Rows()) items.push_back({row.key, &row, nullptr});
    for (const Frame& frame : layout.Frames()) items.push_back({frame.key, nullptr, &frame});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
    for (const Item& item : items) {
      if (item.frame != nullptr) {
        WriteFrame(*item.frame);
      } else {
        WriteRow(*item.row, layout);
      }
    }
    html_ << "</div>\n";
  }

 private:
  void WriteFrame(const Frame& frame) {
    const Control& box = *frame.box;
    html_ << R"(  <fieldset id=")" << box.name << R"(" class="group-box"><legend>)"
          << Html(box.text) << "</legend></fieldset>\n";
    css_ << '#' << box.name << '{' << Place(InWindow(box)) << ";--rows:" << frame.first_line << '/'
         << frame.end_line << "}\n";
  }

  void WriteRow(const Row& row, const Layout& layout) {
    std::string classes = "row row-" + std::string(KindName(row.members.front()->kind));
    if (row.members.size() > 1) classes = "row row-field";
    if (row.group != window::kClientArea) {
      classes += " in-group";
      for (const Frame& frame : layout.Frames()) {
        if (frame.box->name != row.group) continue;
        if (row.line == frame.first_line) classes += " first";
        if (row.line + 1 == frame.end_line) classes += " last";
      }
    }
    const std::string id = "row-" + std::string(row.members.front()->name);
    html_ << "  <div id=\"" << id << "\" class=\"" << classes << "\">\n";
    css_ << '#' << id << "{--line:" << row.line << "}\n";
    for (const Control* member : row.members) {
      html_ << "    ";
      Element(*member);
    }
    html_ << "  </div>\n";
  }

  static std::string Place(const window::Rect& rect) {
    std::ostringstream style;
    style << "--x:" << rect.left << "px;--y:" << rect.top << "px;--w:" << rect.width
          << "px;--h:" << rect.height << "px";
    return style.str();
  }

  static std::string_view KindName(ControlKind kind) {
    switch (kind) {
      case ControlKind::kLabel:
        return "label";
      case ControlKind::kEdit:
        return "field";
      case ControlKind::kGroupBox:
        return "group";
      case ControlKind::kButton:
        return "button";
      case ControlKind::kComboBox:
        return "list";
      case ControlKind::kSpinButton:
        break;
    }
    return "spin";
  }

  void Element(const Control& control) {
    const std::string id = "id=\"" + std::string(control.name) + "\"";
    std::string place = Place(InWindow(control));
    switch (control.kind) {
      case ControlKind::kLabel: {
        std::string classes = "label";
        if (control.font_pixels != window::kForm.font_pixels) classes += " big";
        if (control.wrap == window::Wrap::kYes) classes += " wrap";
        html_ << "<label " << id << " class=\"" << classes << "\"";
        if (control.relation != window::Relation::kNone) {
          html_ << R"( for=")" << control.related << '"';
        }
        html_ << '>' << Html(control.text) << "</label>\n";
        break;
      }
      case ControlKind::kEdit:
        // Every field holds a number: the phone offers its decimal keyboard,
        // whose separator key follows the browser's language, as the page does.
        html_ << "<input " << id << " class=\"edit" << ColourClass(control.colour)
              << R"(" type="text" value=")" << Html(control.text)
              << R"(" inputmode="decimal" enterkeyhint=")"
              << (control.name == LastEditable() ? "done" : "next") << '"' << Handlers(control)
              << R"( autocomplete="off" autocapitalize="off" spellcheck="false")";
        if (control.access == window::Access::kReadOnly) html_ << " readonly";
        html_ << " aria-label=\"" << Html(window::AccessibleName(control)) << "\">\n";
        break;
      case ControlKind::kButton:
        html_ << "<button " << id << R"( class="button" type="button")" << Handlers(control) << '>'
              << Html(control.text) << "</button>\n";
        break;
      case ControlKind::kComboBox: {
        html_ << "<select " << id << " class=\"combo\"";
        if (const Control* label = LabelAbove(control)) {
          html_ << " aria-labelledby=\"" << label->name << '"';
        }
        html_ << ">\n";
        for (const std::string& entry : speise::StyleCarbonationList()) {
          html_ << "<option>" << Html(entry) << "</option>\n";
        }
        html_ << "</select>\n";
        break;
      }
      case ControlKind::kSpinButton:
        html_ << "<div " << id << R"( class="spin")" << Handlers(control) << '>'
              << R"(<button class="arrow up" type="button" tabindex="-1" aria-label=")"
              << Html(window::SpinArrowName(control, true)) << "\"></button>"
              << R"(<button class="arrow down" type="button" tabindex="-1" aria-label=")"
              << Html(window::SpinArrowName(control, false)) << "\"></button></div>\n";
        place += SpinParts(control);
        break;
      case ControlKind::kGroupBox:
        return;
    }
    css_ << '#' << control.name << '{' << place << "}\n";
  }

  // The upper arrow takes the upper half, H div 2 pixels; the lower one
  // begins a pixel above its lower edge and reaches to the bottom.
  static std::string SpinParts(const Control& spin) {
    const int up = window::SpinUpArrowHeight(spin.rect.height);
    return ";--up:" + std::to_string(up) + "px;--down-top:" + std::to_string(up - 1) +
           "px;--down:" + std::to_string(spin.rect.height - up + 1) + "px";
  }

  std::ostream& html_;
  std::ostream& css_;
};

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[static_cast<unsigned char>(c) >> 4U];
      out += kHex[static_cast<unsigned char>(c) & 0xFU];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The name a reader announces for a control of the page: a field's from the
// core, as the desktop window gives it; a list's from the label above it.
std::string ShownName(const Control& control) {
  if (control.kind == ControlKind::kComboBox) {
    const Control* label = LabelAbove(control);
    return label != nullptr ? std::string(label->text) : std::string();
  }
  return window::AccessibleName(control);
}

void WriteTable(std::ostream& out) {
  out << "{\"controls\": [\n";
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const Control& control = window::kControls[i];
    const window::Rect rect = InWindow(control);
    out << "  {\"name\": " << Json(control.name) << ", \"kind\": " << static_cast<int>(control.kind)
        << ", \"left\": " << rect.left << ", \"top\": " << rect.top << ", \"width\": " << rect.width
        << ", \"height\": " << rect.height << ", \"text\": " << Json(control.text)
        << ", \"readOnly\": " << (control.access == window::Access::kReadOnly ? "true" : "false")
        << ", \"wrap\": " << (control.wrap == window::Wrap::kYes ? "true" : "false")
        << ", \"accessibleName\": " << Json(ShownName(control)) << "}"
        << (i + 1 < window::kControls.size() ? "," : "") << '\n';
  }
  out << "],\n\"tabOrder\": [";
  for (std::size_t i = 0; i < window::kTabOrder.size(); ++i) {
    out << (i > 0 ? ", " : "") << Json(window::ControlAt(window::kTabOrder[i]).name);
  }
  out << "],\n\"styles\": [";
  const auto& styles = speise::StyleCarbonationList();
  for (std::size_t i = 0; i < styles.size(); ++i) out << (i > 0 ? ", " : "") << Json(styles[i]);
  out << "]}\n";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: speise_web_page TEMPLATE OUT_HTML OUT_CSS [TABLE_JSON]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "speise_web_page: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ostringstream form;
  std::ofstream css(argv[3], std::ios::binary);
  css << "/* Where each control stands: its rectangle in the window, its line in the phone's "
         "column. */\n";
  Writer(form, css).Form();
  std::ostringstream companion;
  speise::web::WriteCompanion(companion, css);
  ReplaceAll(page, "@CAPTION@", Html(window::kForm.caption));
  ReplaceAll(page, "@FORM@", form.str());
  ReplaceAll(page, "@COMPANION@", companion.str());
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  if (!out || !css) {
    std::cerr << "speise_web_page: cannot write " << argv[2] << " or " << argv[3] << '\n';
    return 1;
  }
  if (argc == 5) {
    std::ofstream table(argv[4], std::ios::binary);
    WriteTable(table);
    if (!table) {
      std::cerr << "speise_web_page: cannot write " << argv[4] << '\n';
      return 1;
    }
  }
  return 0;
}
