// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_json.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "core/log/log_json_writer.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "ui/utf8_text.h"

namespace speise::log {

namespace {

// Turns log entries into JSON bytes and reads them back, checking the input on the way. A read
// from disk passes the size check, then the byte overload parses the document, checks format and
// version, and sends each array element through EntryFromJson. The first failure ends the read
// with a message and no entries, so a caller gets either the whole file or a refusal.
QString Message(std::string_view text,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values = {}) {
  return QString::fromStdString(Fill(text, values));
}

// Reads a string member into out; false when it is missing or not a string.
bool Text(const QJsonObject& object, std::string_view key, std::string& out) {
  const QJsonValue value = object.value(FromUtf8(key));
  if (!value.isString()) return false;
  out = value.toString().toStdString();
  return true;
}

}  // namespace

std::optional<Entry> EntryFromJson(const QJsonObject& object, QString& bad_member) {
  Entry entry;
  // Notes the member's path and yields the nullopt to return, so each check below refuses in one
  // step.
  const auto bad = [&](const QString& member) {
    bad_member = member;
    return std::nullopt;
  };
  // Text has to come first: the format check then sees only a string that was really read.
  if (!Text(object, "id", entry.id) || !IsEntryId(entry.id)) return bad("id");
  if (!Text(object, "saved", entry.saved) || !IsTimeStamp(entry.saved)) return bad("saved");
  if (!Text(object, "changed", entry.changed) || !IsTimeStamp(entry.changed)) {
    return bad("changed");
  }
  if (!Text(object, "name", entry.name)) return bad("name");
  std::string separator;
  if (!Text(object, "separator", separator) || (separator != "," && separator != ".")) {
    return bad("separator");
  }
  // The check above leaves exactly one character, so index 0 exists.
  entry.separator = separator[0];
  if (!Text(object, "style", entry.style)) return bad("style");

  const QJsonValue classic = object.value("classic");
  if (!classic.isObject()) return bad("classic");
  // Each listed field must be present as a string, even if empty; members outside the list are
  // ignored.
  for (std::size_t i = 0; i < kClassicFields.size(); ++i) {
    if (!Text(classic.toObject(), kClassicFields[i], entry.classic[i])) {
      return bad("classic." + FromUtf8(kClassicFields[i]));
    }
  }
  const QJsonValue companion = object.value("companion");
  if (!companion.isObject()) return bad("companion");
  const QJsonValue inputs = companion.toObject().value("inputs");
  if (!inputs.isObject()) return bad("companion.inputs");
  for (std::size_t i = 0; i < kCompanionInputs.size(); ++i) {
    if (!Text(inputs.toObject(), kCompanionInputs[i], entry.companion_inputs[i])) {
      return bad("companion.inputs." + FromUtf8(kCompanionInputs[i]));
    }
  }
  const QJsonValue figures = companion.toObject().value("figures");
  if (!figures.isObject()) return bad("companion.figures");
  const QJsonObject shown = figures.toObject();
  // Unlike the inputs, figures are not matched against a list: any name is taken if its value is a
  // string. QJsonObject iterates by sorted key, so the file's order is not kept.
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    if (!it.value().isString()) return bad("companion.figures." + it.key());
    entry.companion_figures.emplace_back(it.key().toStdString(),
                                         it.value().toString().toStdString());
  }
  return entry;
}

QByteArray WriteLogFile(std::span<const Entry> entries) {
  return QByteArray::fromStdString(LogFileJson(entries));
}

LogFile ReadLogFile(const QByteArray& bytes) {
  if (static_cast<std::size_t>(bytes.size()) > kMaxImportBytes) return {{}, Message(kTooLarge)};
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) return {{}, Message(kNotJson)};
  const QJsonObject root = document.object();
  if (!document.isObject() || root.value("format") != FromUtf8(kFormatName)) {
    return {{}, Message(kNotALog)};
  }
  // A version is a whole number; only 1 is known, a lower one never existed.
  const QJsonValue version = root.value("version");
  const double number = version.toDouble();
  if (!version.isDouble() || number != static_cast<double>(static_cast<qint64>(number)) ||
      number < kFormatVersion) {
    return {{}, Message(kNotALog)};
  }
  if (number > kFormatVersion) {
    return {{}, Message(kNewerVersion, {{"version", std::to_string(static_cast<qint64>(number))}})};
  }
  const QJsonValue entries = root.value("entries");
  if (!entries.isArray()) return {{}, Message(kNotALog)};
  LogFile file;
  const QJsonArray array = entries.toArray();
  file.entries.reserve(static_cast<std::size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    QString member;
    std::optional<Entry> entry =
        array.at(i).isObject() ? EntryFromJson(array.at(i).toObject(), member) : std::nullopt;
    if (!entry) {
      // Counted from 1 for the reader: the element at index 4 is reported as entry 5.
      const std::string number_text = std::to_string(i + 1);
      // An entry that is no object at all lacks its first member.
      const std::string member_text = array.at(i).isObject() ? member.toStdString() : "id";
      return {{}, Message(kBadEntry, {{"number", number_text}, {"member", member_text}})};
    }
    file.entries.push_back(std::move(*entry));
  }
  return file;
}

LogFile ReadLogFile(const QString& path) {
  QFile file(path);
  // A missing file has size 0 here, so it passes this test and is refused when opening fails.
  if (QFileInfo(path).size() > static_cast<qint64>(kMaxImportBytes)) {
    return {{}, Message(kTooLarge)};
  }
  if (!file.open(QIODevice::ReadOnly)) return {{}, Message(kNotJson)};
  // One byte past the limit is asked for, so a file that grew after the size test still comes out
  // too large in the other overload.
  return ReadLogFile(file.read(static_cast<qint64>(kMaxImportBytes) + 1));
}

}  // namespace speise::log
