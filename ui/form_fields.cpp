// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_fields.h"

#include <QLineEdit>
#include <stdexcept>
#include <string>

#include "core/number/decimal_separator.h"
#include "ui/form1.h"
#include "ui/message_boxes.h"
#include "ui/utf8_text.h"

namespace speise {

namespace {

// Carries text between a handler and the window's edit fields, turning QString into UTF-8 and
// back. Reads and writes both find their field by name here, so a name the window lacks raises
// std::invalid_argument before anything is read or changed.
QLineEdit& FieldOf(const TForm1& form, std::string_view control) {
  QLineEdit* field = form.Field(control);
  if (field == nullptr) throw std::invalid_argument("no field named " + std::string(control));
  return *field;
}

}  // namespace

std::string FormFields::ReadField(std::string_view control) {
  return FieldOf(form_, control).text().toStdString();
}

void FormFields::WriteField(std::string_view control, std::string_view text) {
  QLineEdit& field = FieldOf(form_, control);
  const QString new_text = FromUtf8(text);
  // An equal text stops here, since setText would still move the cursor to the end and clear the
  // undo history.
  if (field.text() == new_text) return;
  field.setText(new_text);
}

void FormFields::ShowNotice(std::string_view text, std::string_view caption) {
  ShowNoticeBox(&form_, FromUtf8(text), FromUtf8(caption));
}

// The front end's edge: the user's setting becomes a value here, at every read and show.
NumberFormat FormFields::Format() { return {speise::DecimalSeparator()}; }

}  // namespace speise
