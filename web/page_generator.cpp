// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's markup from the window table: every control an element
// whose id is its name, at its place in CSS pixels for a desktop-wide screen,
// and grouped in rows (name, field, spin button, unit) for a narrow one.
//
//   speise_web_page TEMPLATE OUT [TABLE_JSON]
//
// TABLE_JSON, for the page's tests, is the table itself: each control with
// its kind, rectangle in the client area, text and access, and the tab order.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessible_names.h"
#include "core/style_list.h"
#include "core/window_table.h"

namespace {

namespace window = speise::window;
using window::Control;
using window::ControlKind;

// A classic sizeable frame: 4 pixels on each side and a 19-pixel caption.
// What is left of the outer size is the client area, the element Form1.
constexpr int kFrame = 4;
constexpr int kCaption = 19;

std::string Html(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Place(const window::Rect& rect, int left_offset, int top_offset) {
  std::ostringstream style;
  style << "--x:" << rect.left - left_offset << "px;--y:" << rect.top - top_offset
        << "px;--w:" << rect.width << "px;--h:" << rect.height << "px";
  return style.str();
}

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

// The offset of a container's corner in the window's client area.
window::Rect Origin(std::string_view container) {
  if (container == window::kClientArea) return {0, 0, 0, 0};
  return Named(container).rect;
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

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}

  void Form() {
    const int width = window::kForm.outer_width - 2 * kFrame;
    const int height = window::kForm.outer_height - 2 * kFrame - kCaption;
    out_ << "<div id=\"" << window::kForm.name << "\" style=\"--w:" << width << "px;--h:" << height
         << "px\" inert>\n";
    Container(window::kClientArea, 1);
    out_ << "</div>\n";
  }

 private:
  // The rows of a container, top to bottom and left to right as the window
  // shows them: a field with the labels that name it and give its unit and
  // the spin button that steps it; any other control on its own.
  void Container(std::string_view container, int depth) {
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
        GroupBox(*anchor, depth);
      } else {
        Row(*anchor, container, depth);
      }
    }
  }

  void GroupBox(const Control& box, int depth) {
    Indent(depth);
    out_ << R"(<fieldset id=")" << box.name << R"(" class="group-box" style=")"
         << Place(box.rect, 0, 0) << "\"><legend>" << Html(box.text) << "</legend>\n";
    Container(box.name, depth + 1);
    Indent(depth);
    out_ << "</fieldset>\n";
  }

  void Row(const Control& anchor, std::string_view container, int depth) {
    std::vector<const Control*> members;
    if (anchor.kind == ControlKind::kEdit) {
      for (const window::Relation relation :
           {window::Relation::kNames, window::Relation::kNone, window::Relation::kSteps,
            window::Relation::kUnitOf}) {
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
    } else {
      members.push_back(&anchor);
    }
    Indent(depth);
    out_ << "<div class=\"row row-" << KindName(anchor.kind) << "\">\n";
    const window::Rect origin = Origin(container);
    for (const Control* member : members) {
      // A group box's own children are placed from its corner already.
      const bool in_window = member->parent == window::kClientArea;
      Indent(depth + 1);
      Element(*member,
              Place(member->rect, in_window ? origin.left : 0, in_window ? origin.top : 0));
    }
    Indent(depth);
    out_ << "</div>\n";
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

  void Element(const Control& control, const std::string& place) {
    const std::string id = "id=\"" + std::string(control.name) + "\"";
    const std::string style = "style=\"" + place + "\"";
    const int tab = TabIndex(control);
    const std::string tabindex = tab > 0 ? " tabindex=\"" + std::to_string(tab) + "\"" : "";
    switch (control.kind) {
      case ControlKind::kLabel: {
        std::string classes = "label";
        if (control.font_pixels != window::kForm.font_pixels) classes += " big";
        if (control.wrap == window::Wrap::kYes) classes += " wrap";
        out_ << "<label " << id << " class=\"" << classes << "\"";
        if (control.relation != window::Relation::kNone) {
          out_ << R"( for=")" << control.related << '"';
        }
        out_ << ' ' << style << '>' << Html(control.text) << "</label>\n";
        return;
      }
      case ControlKind::kEdit:
        out_ << "<input " << id << " class=\"edit" << ColourClass(control.colour)
             << R"(" type="text" value=")" << Html(control.text) << '"' << tabindex
             << R"( autocomplete="off" autocapitalize="off" spellcheck="false")";
        if (control.access == window::Access::kReadOnly) out_ << " readonly";
        out_ << " aria-label=\"" << Html(window::AccessibleName(control)) << "\" " << style
             << ">\n";
        return;
      case ControlKind::kButton:
        out_ << "<button " << id << R"( class="button" type="button")" << tabindex << ' ' << style
             << '>' << Html(control.text) << "</button>\n";
        return;
      case ControlKind::kComboBox:
        out_ << "<select " << id << " class=\"combo\"" << tabindex << ' ' << style << ">\n";
        for (const std::string& entry : speise::StyleCarbonationList()) {
          out_ << "<option>" << Html(entry) << "</option>\n";
        }
        out_ << "</select>\n";
        return;
      case ControlKind::kSpinButton:
        out_ << "<div " << id << " class=\"spin\" " << SpinStyle(control, place) << '>'
             << R"(<button class="arrow up" type="button" tabindex="-1" aria-label=")"
             << Html(window::SpinArrowName(control, true)) << "\"></button>"
             << R"(<button class="arrow down" type="button" tabindex="-1" aria-label=")"
             << Html(window::SpinArrowName(control, false)) << "\"></button></div>\n";
        return;
      case ControlKind::kGroupBox:
        break;
    }
  }

  // The upper arrow takes the upper half, H div 2 pixels; the lower one
  // begins a pixel above its lower edge and reaches to the bottom.
  static std::string SpinStyle(const Control& spin, const std::string& place) {
    const int up = window::SpinUpArrowHeight(spin.rect.height);
    return "style=\"" + place + ";--up:" + std::to_string(up) +
           "px;--down-top:" + std::to_string(up - 1) +
           "px;--down:" + std::to_string(spin.rect.height - up + 1) + "px\"";
  }

  void Indent(int depth) { out_ << std::string(static_cast<std::size_t>(depth) * 2, ' '); }

  std::ostream& out_;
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

void WriteTable(std::ostream& out) {
  out << "{\"controls\": [\n";
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const Control& control = window::kControls[i];
    const window::Rect rect = InWindow(control);
    out << "  {\"name\": " << Json(control.name) << ", \"kind\": " << static_cast<int>(control.kind)
        << ", \"left\": " << rect.left << ", \"top\": " << rect.top << ", \"width\": " << rect.width
        << ", \"height\": " << rect.height << ", \"text\": " << Json(control.text)
        << ", \"readOnly\": " << (control.access == window::Access::kReadOnly ? "true" : "false")
        << ", \"wrap\": " << (control.wrap == window::Wrap::kYes ? "true" : "false") << "}"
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
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: speise_web_page TEMPLATE OUT [TABLE_JSON]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "speise_web_page: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ostringstream form;
  Writer(form).Form();
  ReplaceAll(page, "@CAPTION@", Html(window::kForm.caption));
  ReplaceAll(page, "@FORM@", form.str());
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  if (!out) {
    std::cerr << "speise_web_page: cannot write " << argv[2] << '\n';
    return 1;
  }
  if (argc == 4) {
    std::ofstream table(argv[3], std::ios::binary);
    WriteTable(table);
    if (!table) {
      std::cerr << "speise_web_page: cannot write " << argv[3] << '\n';
      return 1;
    }
  }
  return 0;
}
