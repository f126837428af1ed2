// SPDX-License-Identifier: GPL-3.0-or-later
// The module's face to the page's script: plain functions over numbers and
// byte ranges in the module's memory. Texts go in through one input buffer
// and come out as pointer and length, UTF-8 both ways.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal_separator.h"
#include "web/module/field_store.h"
#include "web/module/module_state.h"

namespace {

using speise::web::Event;
using speise::web::EventKind;
using speise::web::FieldStore;

using speise::web::InputText;
using speise::web::Store;

std::string& Output() {
  static std::string output;
  return output;
}

// Which recorded events the page must show; kept between runs so that a
// press allocates nothing here.
std::vector<std::uint8_t>& Shown() {
  static std::vector<std::uint8_t> shown;
  return shown;
}

constexpr std::size_t kEventHeader = 10;  // kind, field, two lengths

// Set in the kind's byte when the text and the caption are ASCII throughout:
// the script then makes each string in one call, without a UTF-8 decoder.
constexpr unsigned kAsciiBit = 0x80;

char* PutLength(char* out, std::size_t length) {
  for (std::size_t byte = 0; byte < 4; ++byte) {
    out[byte] = static_cast<char>((length >> (8 * byte)) & 0xFFU);
  }
  return out + 4;
}

// Copies the bytes one by one, gathering their bits: the top one tells
// whether any was beyond ASCII. The texts are short, and a call of the
// library's copy for each cost more than the bytes themselves.
char* PutText(char* out, std::string_view text, unsigned& bits) {
  for (const char c : text) {
    bits |= static_cast<unsigned char>(c);
    *out++ = c;
  }
  return out;
}

}  // namespace

namespace speise::web {

FieldStore& Store() {
  static FieldStore store(Recording::kShown);
  return store;
}

std::string& Input() {
  static std::string input;
  return input;
}

std::string_view InputText(std::size_t length) {
  return std::string_view(Input()).substr(0, length);
}

std::size_t LayOutEvents() {
  const std::vector<Event>& events = Store().Events();
  std::vector<std::uint8_t>& shown = Shown();
  shown.assign(events.size(), 0);
  std::uint32_t overtaken = 0;  // fields written later, before the next box
  std::size_t size = 0;
  for (std::size_t i = events.size(); i-- > 0;) {
    const Event& event = events[i];
    if (event.kind == EventKind::kWrite) {
      const std::uint32_t bit = std::uint32_t{1} << event.field;
      shown[i] = (overtaken & bit) == 0 ? 1 : 0;
      overtaken |= bit;
    } else if (event.kind == EventKind::kNotice || event.kind == EventKind::kError) {
      shown[i] = 1;
      overtaken = 0;
    }
    if (shown[i] != 0) size += kEventHeader + event.text.size() + event.caption.size();
  }
  // One buffer of the exact size, filled in place.
  std::string& out = Output();
  out.resize(size);
  char* at = out.data();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (shown[i] == 0) continue;
    const Event& event = events[i];
    char* const header = at;
    unsigned bits = 0;
    at = PutText(header + kEventHeader, event.text, bits);
    at = PutText(at, event.caption, bits);
    header[0] =
        static_cast<char>(static_cast<unsigned>(event.kind) | (bits < 0x80 ? kAsciiBit : 0));
    header[1] = static_cast<char>(event.field);
    PutLength(header + 2, event.text.size());
    PutLength(header + 6, event.caption.size());
  }
  return out.size();
}

}  // namespace speise::web

extern "C" {

// Room for a text of the given length; the script writes its bytes there.
EMSCRIPTEN_KEEPALIVE char* speise_input(std::size_t length) {
  std::string& input = speise::web::Input();
  if (input.size() < length) input.resize(length);
  return input.data();
}

static_assert(speise::web::kFieldCount <= 32, "overtaken writes are tracked in 32 bits");

EMSCRIPTEN_KEEPALIVE std::size_t speise_field_count() { return speise::web::kFieldCount; }

EMSCRIPTEN_KEEPALIVE const char* speise_field_name(std::size_t field) {
  return speise::web::FieldName(field).data();
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_field_name_length(std::size_t field) {
  return speise::web::FieldName(field).size();
}

// The field's text from the input buffer, as the user left it.
// The event kinds' names, by the number an event carries.
EMSCRIPTEN_KEEPALIVE std::size_t speise_event_kind_count() {
  return speise::web::kEventKindNames.size();
}

EMSCRIPTEN_KEEPALIVE const char* speise_event_kind_name(std::size_t kind) {
  return speise::web::kEventKindNames.at(kind).data();
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_event_kind_name_length(std::size_t kind) {
  return speise::web::kEventKindNames.at(kind).size();
}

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

// Runs a handler and lays out what the page must show, in order, in one
// buffer: per event its kind and field (a byte each; the kind's top bit set
// when both texts are ASCII), the lengths of its text and caption (four bytes
// each, little-endian), then their bytes. Reads and
// writes of an unchanged text are left out, and so is a write that a later
// write to the same field overtakes before the next box: the page draws
// nothing in between. Gives the buffer's length; speise_events() its address.
EMSCRIPTEN_KEEPALIVE std::size_t speise_run(int handler) {
  FieldStore& store = Store();
  store.ClearEvents();
  if (handler >= 0 && static_cast<std::size_t>(handler) < speise::behaviour::kBindings.size()) {
    store.Run(static_cast<std::size_t>(handler));
  }
  return speise::web::LayOutEvents();
}

EMSCRIPTEN_KEEPALIVE const char* speise_events() { return Output().data(); }

}  // extern "C"
