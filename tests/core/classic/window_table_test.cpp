// SPDX-License-Identifier: GPL-3.0-or-later
// The window table's own consistency: what each front end relies on when it
// builds the window from it.
#include "core/classic/window_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/control_names.h"

namespace speise::window {
namespace {

// Checks the control table by index, name, parent and rectangle, without creating a window.
// OnWindow turns a child's rectangle, stored relative to its parent, into window coordinates, and
// Within compares two rectangles that must share the same coordinates. The tests use both to check
// nesting, overlap and the placing of labels beside their fields. Only one parent level is added,
// so a box inside another box would come out displaced.
Rect OnWindow(const Control& control) {
  Rect rect = control.rect;
  if (control.parent != kClientArea) {
    const Rect& box = Table::At(Table::IndexOf(control.parent)).rect;
    rect.left += box.left;
    rect.top += box.top;
  }
  return rect;
}

// Shared edges count as inside, so a rectangle lies within itself.
bool Within(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

TEST(WindowTable, TabOrderCyclesThroughTheFieldsButtonsAndList) {
  std::vector<std::string_view> names;
  names.reserve(kTabOrder.size());
  // The tab order holds table indices; turning them into names keeps the expectation readable and
  // independent of table positions.
  for (std::size_t index : kTabOrder) names.push_back(Table::At(index).name);
  EXPECT_EQ(names, (std::vector<std::string_view>{
                       "OG_BN",   "FG_BN",     "OG_R",      "RFG_R",     "RFG_BN",  "RAtten",
                       "ZC",      "FG_BN_G",   "OG_BN_G",   "Button1",   "ZCFw1L",  "ObRez",
                       "mr_okno", "vps_okno",  "Button2",   "ComboBox1", "nb_okno", "tp_okno",
                       "vp_okno", "vrdd_okno", "mcdod_okno"}));
}

TEST(WindowTable, NamesAreUniqueAndParentsComeFirst) {
  std::set<std::string_view> seen;
  // Turns true at the first control with a group box as parent and stays true, so a later child of
  // the window is reported.
  bool group_box_children_started = false;
  for (const Control& control : kControls) {
    EXPECT_TRUE(seen.insert(control.name).second) << control.name;
    if (control.parent == kClientArea) {
      // The window's own children are all created before any group box's.
      EXPECT_FALSE(group_box_children_started) << control.name;
      continue;
    }
    group_box_children_started = true;
    // Stops the test before the index is used, since a name that is not found gives no valid
    // position.
    ASSERT_NE(Table::IndexOf(control.parent), Table::kNotFound) << control.name;
    EXPECT_EQ(Table::At(Table::IndexOf(control.parent)).kind, ControlKind::kGroupBox)
        << control.name;
    // A front end that creates controls in table order needs the parent to exist before its child.
    EXPECT_LT(Table::IndexOf(control.parent), Table::IndexOf(control.name)) << control.name;
    EXPECT_TRUE(Within(OnWindow(control), OnWindow(Table::At(Table::IndexOf(control.parent)))))
        << control.name;
  }
  EXPECT_EQ(kFieldCount, 18U);
}

TEST(WindowTable, ControlsOverAGroupBoxLieAboveItsFrame) {
  int over = 0;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Control& control = kControls[i];
    // Only direct children of the window are compared with the boxes; their rectangles need no
    // conversion.
    if (control.parent != kClientArea || control.kind == ControlKind::kGroupBox) continue;
    // Every box is tried whatever its position, since stopping at the control's own index would
    // hide the wrong order.
    for (std::size_t box = 0; box < kControls.size(); ++box) {
      if (kControls[box].kind != ControlKind::kGroupBox) continue;
      if (!Within(control.rect, kControls[box].rect)) continue;
      // Counts pairs of control and box. The total checked at the end keeps the test from passing
      // merely because nothing overlapped.
      ++over;
      // A later place in the table means drawn on top, so a control lying over a box must come
      // after it.
      EXPECT_GT(i, box) << control.name << " is drawn under " << kControls[box].name;
    }
  }
  // OG_BN, FG_BN, RFG_R, ZC, the two densities, the two spin fields with their
  // buttons, vrdd_okno and mcdod_okno.
  EXPECT_EQ(over, 12);
}

TEST(WindowTable, LabelsNameTheFieldOnTheirRightAndGiveTheUnitOnTheirLeft) {
  int related = 0;
  for (const Control& control : kControls) {
    if (control.relation == Relation::kNone) continue;
    ++related;
    const std::size_t target = Table::IndexOf(control.related);
    ASSERT_NE(target, Table::kNotFound) << control.name;
    EXPECT_EQ(Table::At(target).kind, ControlKind::kEdit) << control.name;
    const Rect self = OnWindow(control);
    const Rect field = OnWindow(Table::At(target));
    switch (control.relation) {
      case Relation::kNames:
        // The label's right edge may touch the field's left edge but not pass it.
        EXPECT_LE(self.left + self.width, field.left) << control.name;
        break;
      case Relation::kUnitOf:
      case Relation::kSteps:
        // One pixel of overlap is allowed: beside a field at left 100 with width 50, a unit or
        // spin button may start at 149.
        EXPECT_GE(self.left, field.left + field.width - 1) << control.name;
        break;
      // Skipped at the top of the loop; listed so that the switch names this value too.
      case Relation::kNone:
        break;
    }
  }
  EXPECT_EQ(related, 3 + 18 + 11);  // spin buttons, names, units
}

TEST(WindowTable, FieldConstantsNameEditFieldsOfTheTable) {
  // These 18 constants match the number of fields expected by kFieldCount, and each must lead to
  // an edit field.
  for (std::string_view name :
       {controls::OG_BN, controls::FG_BN, controls::OG_R, controls::nb_okno, controls::tp_okno,
        controls::vp_okno, controls::vrdd_okno, controls::OG_BN_G, controls::FG_BN_G,
        controls::RFG_BN, controls::RAtten, controls::RFG_R, controls::ZCFw1L, controls::ZC,
        controls::ObRez, controls::mr_okno, controls::vps_okno, controls::mcdod_okno}) {
    EXPECT_EQ(Table::At(Table::IndexOf(name)).kind, ControlKind::kEdit) << name;
  }
}

}  // namespace
}  // namespace speise::window
