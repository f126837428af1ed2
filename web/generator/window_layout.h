// SPDX-License-Identifier: GPL-3.0-or-later
// Where each control of the window goes on the page. For a desktop-wide
// screen, its rectangle in the window's client area; for a narrow one, its
// row's line in one column that keeps the window's reading order (a field
// with the labels that name it and give its unit and the spin button that
// steps it make one row; a group box's frame spans the lines of its rows).
// The document follows the window's tab order, so the page needs no
// tabindex.
#pragma once

#include <string_view>
#include <vector>

#include "core/classic/window_table.h"

namespace speise::web {

// The client area, the element Form1: the window's outer size less a
// classic sizeable frame.
struct ClientSize {
  int width = 0;
  int height = 0;
};
[[nodiscard]] ClientSize FormClientSize();

// A control's rectangle in the client area, its group box's place added.
[[nodiscard]] window::Rect InWindow(const window::Control& control);

// The label that names a list box: the nearest label of its container that
// stands above it, over its width; null if none does.
[[nodiscard]] const window::Control* LabelAbove(const window::Control& list);

// The phone's column: the controls of each container in the window's
// reading order, grouped in rows; a group box's rows follow its place.
class WindowLayout {
 public:
  // One line of the column: a field with its labels and spin button, or a
  // control on its own.
  struct Row {
    std::vector<const window::Control*> members;
    std::string_view group;  // the group box whose frame holds it, or kClientArea
    int line = 0;            // its line in the phone's column, from 1
    double key = 0;          // its place in the document
  };

  // A group box's frame: drawn over the lines of its rows in the column.
  struct Frame {
    const window::Control* box = nullptr;
    int first_line = 0;
    int end_line = 0;
    double key = 0;
  };

  // A row or a frame, whichever is set.
  struct Item {
    const Row* row = nullptr;
    const Frame* frame = nullptr;
  };

  WindowLayout();

  [[nodiscard]] const std::vector<Row>& Rows() const { return rows_; }
  [[nodiscard]] const std::vector<Frame>& Frames() const { return frames_; }
  // Rows and frames in document order; ties keep the reading order.
  [[nodiscard]] std::vector<Item> InDocumentOrder() const;

 private:
  void Container(std::string_view container);
  void OrderAsTabs();

  std::vector<Row> rows_;
  std::vector<Frame> frames_;
  int next_line_ = 1;
};

}  // namespace speise::web
