// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/generator/window_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/classic/window_table.h"

namespace speise::web {
namespace {

using window::Control;
using window::ControlKind;

// A classic sizeable frame: 4 pixels on each side and a 19-pixel caption.
constexpr int kFrame = 4;
constexpr int kCaption = 19;

const Control& Named(std::string_view name) {
  return window::Table::At(window::Table::IndexOf(name));
}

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
  const std::size_t index = window::Table::IndexOf(control.name);
  const auto* stop = std::find(window::kTabOrder.begin(), window::kTabOrder.end(), index);
  if (stop == window::kTabOrder.end()) return 0;
  return static_cast<int>(std::distance(window::kTabOrder.begin(), stop)) + 1;
}

// An edit field's row: the labels that name it, the field, the spin button
// that steps it and the label that gives its unit; any other control alone.
std::vector<const Control*> Members(const Control& anchor, std::string_view container) {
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

// The member that is a tab stop, or the first.
const Control* FirstStop(const WindowLayout::Row& row) {
  for (const Control* member : row.members) {
    if (TabIndex(*member) > 0) return member;
  }
  return row.members.front();
}

}  // namespace

ClientSize FormClientSize() {
  return {window::kForm.outer_width - 2 * kFrame,
          window::kForm.outer_height - 2 * kFrame - kCaption};
}

window::Rect InWindow(const Control& control) {
  window::Rect rect = control.rect;
  if (control.parent != window::kClientArea) {
    rect.left += Named(control.parent).rect.left;
    rect.top += Named(control.parent).rect.top;
  }
  return rect;
}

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

WindowLayout::WindowLayout() {
  Container(window::kClientArea);
  OrderAsTabs();
}

void WindowLayout::Container(std::string_view container) {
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

// The document follows the window's tab order, so that Tab needs no
// tabindex: a row takes the place of its first tab stop; a row without one
// goes just before the next row of its container that has one (a label
// above the list it names), or else just after the last; a frame goes just
// before its first row.
void WindowLayout::OrderAsTabs() {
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

std::vector<WindowLayout::Item> WindowLayout::InDocumentOrder() const {
  struct Keyed {
    double key;
    Item item;
  };
  std::vector<Keyed> keyed;
  for (const Row& row : rows_) keyed.push_back({row.key, {&row, nullptr}});
  for (const Frame& frame : frames_) keyed.push_back({frame.key, {nullptr, &frame}});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<Item> items;
  items.reserve(keyed.size());
  for (const Keyed& k : keyed) items.push_back(k.item);
  return items;
}

}  // namespace speise::web
