// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/companion_panel.h"

namespace speise::web {
namespace {

void PutLength(std::string& out, std::size_t length) {
  for (std::size_t byte = 0; byte < 4; ++byte) {
    out += static_cast<char>((length >> (8 * byte)) & 0xFFU);
  }
}

}  // namespace

CompanionPanel::CompanionPanel() : inputs_(companion::StartInputs('.')) {}

bool CompanionPanel::SetInput(std::string_view control, std::string_view text) {
  return companion::SetInput(inputs_, control, std::string(text));
}

const std::string& CompanionPanel::Lay(FieldStore& store, std::optional<std::size_t> style,
                                       char separator) {
  const companion::View view =
      companion::ComputeView(store, style, store.ResultsValid(), inputs_, separator);
  buffer_.clear();
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    buffer_ += static_cast<char>(view.enabled.at(i) ? 1 : 0);
    PutLength(buffer_, view.texts.at(i).size());
    buffer_ += view.texts.at(i);
  }
  return buffer_;
}

void CompanionPanel::Run(FieldStore& store, std::size_t binding, char separator) const {
  const std::optional<companion::WriteTarget> target =
      companion::WriteTargetOf(companion::kBindings.at(binding).action);
  if (!target) return;
  store.RunHandler([this, target, separator](FieldAccess& fields) {
    companion::WriteBack(fields, *target, inputs_, separator);
  });
}

std::optional<std::size_t> CompanionHandlerNamed(std::string_view name) {
  for (std::size_t i = 0; i < companion::kBindings.size(); ++i) {
    if (companion::kBindings[i].handler == name) return i;
  }
  return std::nullopt;
}

}  // namespace speise::web
