// The module's face to the page's script: plain functions over numbers and
// byte ranges in the module's memory. Texts go in through one input buffer
// and come out as pointer and length, UTF-8 both ways.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "core/decimal_separator.h"
#include "web/field_store.h"

namespace {

using speise::web::Event;
using speise::web::FieldStore;

FieldStore& Store() {
  static FieldStore store;
  return store;
}

std::string& Input() {
  static std::string input;
  return input;
}

std::string_view InputText(std::size_t length) {
  return std::string_view(Input()).substr(0, length);
}

const Event& EventAt(std::size_t index) { return Store().Events().at(index); }

}  // namespace

extern "C" {

// Room for a text of the given length; the script writes its bytes there.
EMSCRIPTEN_KEEPALIVE char* speise_input(std::size_t length) {
  if (Input().size() < length) Input().resize(length);
  return Input().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_field_count() { return speise::web::kFieldCount; }

EMSCRIPTEN_KEEPALIVE const char* speise_field_name(std::size_t field) {
  return speise::web::FieldName(field).data();
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_field_name_length(std::size_t field) {
  return speise::web::FieldName(field).size();
}

// The field's text from the input buffer, as the user left it.
EMSCRIPTEN_KEEPALIVE void speise_set_text(std::size_t field, std::size_t length) {
  Store().SetText(field, InputText(length));
}

// The browser language's decimal symbol, from the input buffer.
EMSCRIPTEN_KEEPALIVE void speise_set_decimal_symbol(std::size_t length) {
  speise::SetDecimalSeparatorFromLocaleSymbol(InputText(length));
}

EMSCRIPTEN_KEEPALIVE char speise_decimal_separator() { return speise::DecimalSeparator(); }

// The handler named in the input buffer, or -1.
EMSCRIPTEN_KEEPALIVE int speise_handler(std::size_t length) {
  const auto handler = speise::web::HandlerNamed(InputText(length));
  return handler ? static_cast<int>(*handler) : -1;
}

// Runs a handler and gives the number of events it left.
EMSCRIPTEN_KEEPALIVE std::size_t speise_run(int handler) {
  Store().ClearEvents();
  if (handler >= 0 && static_cast<std::size_t>(handler) < speise::web::kHandlerNames.size()) {
    Store().Run(static_cast<speise::web::Handler>(handler));
  }
  return Store().Events().size();
}

EMSCRIPTEN_KEEPALIVE int speise_event_kind(std::size_t index) {
  return static_cast<int>(EventAt(index).kind);
}
EMSCRIPTEN_KEEPALIVE std::size_t speise_event_field(std::size_t index) {
  return EventAt(index).field;
}
EMSCRIPTEN_KEEPALIVE const char* speise_event_text(std::size_t index) {
  return EventAt(index).text.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t speise_event_text_length(std::size_t index) {
  return EventAt(index).text.size();
}
EMSCRIPTEN_KEEPALIVE const char* speise_event_caption(std::size_t index) {
  return EventAt(index).caption.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t speise_event_caption_length(std::size_t index) {
  return EventAt(index).caption.size();
}

}  // extern "C"
