// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/generator/window_markup.h"

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/classic/accessible_names.h"
#include "core/classic/style_list.h"
#include "core/classic/window_behaviour.h"
#include "core/classic/window_table.h"
#include "web/generator/html_text.h"
#include "web/generator/window_layout.h"

namespace speise::web {
namespace {

using window::Control;
using window::ControlKind;

// Writes the window as two streams side by side: HTML elements on one, their positions and sizes
// as CSS custom properties on the other. Form walks the layout's items in document order and hands
// frames to WriteFrame and rows to WriteRow, which passes its members one by one to Element. A
// control's name ties the streams together, as the id in the HTML and as the selector in the CSS.
// The free functions ahead of Writer supply attribute text, with a leading space wherever it is
// appended to other markup.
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
// data-down-click; data-ends marks the button that ends the program,
// data-calculates the one whose runs the bottling log keeps.
std::string Handlers(const Control& control) {
  namespace behaviour = speise::behaviour;
  std::string out;
  for (const behaviour::Binding& row : behaviour::kBindings) {
    // A control may have several bindings, and each adds its own attribute; one without a binding
    // gives an empty string.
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
    // Closes the quote that the switch opened. The handler's name is written as it stands, not
    // through Html, so it must hold no character that is special inside an attribute.
    out += std::string(row.handler) + '"';
    if (row.action == behaviour::Action::kEnd) out += " data-ends";
    // The run whose clean end the bottling log keeps.
    if (row.action == behaviour::Action::kCalculate) out += " data-calculates";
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

// The last field that takes typing, in tab order: its Enter key says "done".
std::string_view LastEditable() {
  // The scan runs to the end and a later match replaces an earlier one. With no editable field the
  // result stays empty.
  std::string_view last;
  for (const std::size_t index : window::kTabOrder) {
    const Control& control = window::Table::At(index);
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
    const ClientSize size = FormClientSize();
    html_ << "<div id=\"" << window::kForm.name << '"' << Behaviour() << ">\n";
    css_ << '#' << window::kForm.name << "{--w:" << size.width << "px;--h:" << size.height
         << "px}\n";
    // The window's font sizes, so the style sheet keeps no copy of them.
    css_ << ":root{--font-px:" << window::kFontPixels
         << "px;--font-big-px:" << window::kLargeFontPixels << "px}\n";
    // Items hold plain pointers to rows and frames, so the layout is kept in a named local that
    // outlives the loop.
    const WindowLayout layout;
    for (const WindowLayout::Item& item : layout.InDocumentOrder()) {
      if (item.frame != nullptr) {
        WriteFrame(*item.frame);
      } else {
        WriteRow(*item.row, layout);
      }
    }
    html_ << "</div>\n";
  }

 private:
  void WriteFrame(const WindowLayout::Frame& frame) {
    const Control& box = *frame.box;
    html_ << R"(  <fieldset id=")" << box.name << R"(" class="group-box"><legend>)"
          << Html(box.text) << "</legend></fieldset>\n";
    css_ << '#' << box.name << '{' << Place(InWindow(box)) << ";--rows:" << frame.first_line << '/'
         << frame.end_line << "}\n";
  }

  void WriteRow(const WindowLayout::Row& row, const WindowLayout& layout) {
    // A row needs at least one member, since its class and its id both come from the first.
    std::string classes = "row row-" + std::string(KindName(row.members.front()->kind));
    // Replaces the class chosen by kind: a row of several members is a field row whatever its
    // first member is.
    if (row.members.size() > 1) classes = "row row-field";
    if (row.group != window::kClientArea) {
      classes += " in-group";
      for (const WindowLayout::Frame& frame : layout.Frames()) {
        if (frame.box->name != row.group) continue;
        if (row.line == frame.first_line) classes += " first";
        if (row.line + 1 == frame.end_line) classes += " last";
      }
    }
    // The prefix keeps the row's id apart from that of its first member, which has the bare name
    // as its own.
    const std::string id = "row-" + std::string(row.members.front()->name);
    html_ << "  <div id=\"" << id << "\" class=\"" << classes << "\">\n";
    css_ << '#' << id << "{--line:" << row.line << "}\n";
    for (const Control* member : row.members) {
      html_ << "    ";
      Element(*member);
    }
    html_ << "  </div>\n";
  }

  // Gives declarations without braces or a closing semicolon, so that callers can append more,
  // each starting with a semicolon.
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
    // Not const, because a spin button adds the measures of its arrows before the rule is written.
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
        // Without a label above it the list gets no aria-labelledby, as an empty reference would
        // name nothing.
        if (const Control* label = LabelAbove(control)) {
          html_ << " aria-labelledby=\"" << label->name << '"';
        }
        html_ << ">\n";
        // The options have no value attribute, so in HTML the value of each is its text.
        for (const std::string& entry : speise::StyleCarbonationList()) {
          html_ << "<option>" << Html(entry) << "</option>\n";
        }
        html_ << "</select>\n";
        break;
      }
      case ControlKind::kSpinButton:
        // Both handlers sit on the surrounding div, told apart by their attribute names, while the
        // arrows carry none. A tabindex of -1 keeps the arrows out of the tab order.
        html_ << "<div " << id << R"( class="spin")" << Handlers(control) << '>'
              << R"(<button class="arrow up" type="button" tabindex="-1" aria-label=")"
              << Html(window::SpinArrowName(control, true)) << "\"></button>"
              << R"(<button class="arrow down" type="button" tabindex="-1" aria-label=")"
              << Html(window::SpinArrowName(control, false)) << "\"></button></div>\n";
        place += SpinParts(control);
        break;
      case ControlKind::kGroupBox:
        // Returns rather than breaks, so no rule is written here: a group box gets its element and
        // its rule from WriteFrame.
        return;
    }
    css_ << '#' << control.name << '{' << place << "}\n";
  }

  // The upper arrow takes the upper half, H div 2 pixels; the lower one
  // begins a pixel above its lower edge and reaches to the bottom.
  static std::string SpinParts(const Control& spin) {
    // For a height of 25 and an upper arrow of 12, the lower one starts at 11 and is 25 - 12 + 1 =
    // 14 high, which ends at 25. The two share one pixel line.
    const int up = window::SpinUpArrowHeight(spin.rect.height);
    return ";--up:" + std::to_string(up) + "px;--down-top:" + std::to_string(up - 1) +
           "px;--down:" + std::to_string(spin.rect.height - up + 1) + "px";
  }

  std::ostream& html_;
  std::ostream& css_;
};

}  // namespace

// The temporary Writer only refers to the streams and lives until Form returns.
void WriteWindow(std::ostream& html, std::ostream& css) { Writer(html, css).Form(); }

}  // namespace speise::web
