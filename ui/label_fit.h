// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every label of the window readable in whatever face stands in for the
// classic one: a wider face would run a label under the field to its right or
// push a wrapped label's last words below its box.
#pragma once

class QLabel;
class QWidget;

namespace speise {

// The room a label has: how far its text may reach to the right before it meets
// another control or its parent's edge, in the label's own coordinates.
[[nodiscard]] int LabelRoom(const QWidget& label, const QWidget& client);

// The width of a one-line plain-text label's text, margins included: what its
// size hint's width is, for a third of the cost, since the hint lays the text
// out three times.
[[nodiscard]] int OneLineTextWidth(const QLabel& label);

// With a face other than the classic one, narrows the window's font evenly, just
// enough that every label under client fits its room (and every word-wrapped
// label its box), and sizes the labels to their narrowed texts. With the classic
// face it changes nothing. Call once the controls are built.
void FitLabelsToTheirRoom(QWidget& window, QWidget& client);

}  // namespace speise
