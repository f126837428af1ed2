// SPDX-License-Identifier: GPL-3.0-or-later
// The two text rules of the error report: the application title taken from
// the program file's name, and the "." added to a message.
#include <QTest>

#include "ui/application_title.h"
#include "ui/message_boxes.h"

namespace speise {

// Checks two free functions, one table of rows for each. Qt Test calls a slot ending in _data
// first to fill the table, then runs the slot of the same name once per row, where QFETCH takes
// the row's columns by name. The rows share no state, and both functions work on text alone, so
// the program runs without an application object.
class MessageTextTest : public QObject {
  Q_OBJECT

 private slots:
  void titleFromProgramFile_data() {
    QTest::addColumn<QString>("program_file");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed program") << "/usr/bin/speise"
                                       << "speise";
    QTest::newRow("upper case with extension") << "C:/Programs/MYAPP.EXE"
                                               << "Myapp";
    // A cut at the last dot would leave "Speise.Calc" here instead of "Speise".
    QTest::newRow("cut at the first dot") << "/opt/Speise.Calc.v2"
                                          << "Speise";
    QTest::newRow("first letter keeps its case, the rest lowered") << "sPEISE"
                                                                   << "speise";
    QTest::newRow("letters beyond ASCII") << "/x/ŻUBR.exe"
                                          << "Żubr";
    // The first dot stands at index 0, so nothing is left before it and the title is empty.
    QTest::newRow("dot first") << "/x/.hidden"
                               << "";
  }

  void titleFromProgramFile() {
    QFETCH(QString, program_file);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromProgramFile(program_file), title);
  }

  void fullStopRule_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("letter") << QByteArray("Floating point overflow")
                            << QByteArray("Floating point overflow.");
    QTest::newRow("digit") << QByteArray("code 7") << QByteArray("code 7.");
    QTest::newRow("question mark") << QByteArray("why?") << QByteArray("why?.");
    // In UTF-8 "ą" ends in the byte 0x85, 133 unsigned but negative as a signed char, so a signed
    // comparison would put it below the full stop.
    QTest::newRow("Polish letter, a byte above 127")
        << QByteArray("zły znak ą") << QByteArray("zły znak ą.");
    // "/" is 0x2F and "." is 0x2E: this row and the next pin both sides of the boundary.
    QTest::newRow("slash, just above the full stop") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("full stop") << QByteArray("done.") << QByteArray("done.");
    QTest::newRow("exclamation") << QByteArray("stop!") << QByteArray("stop!");
    QTest::newRow("bracket") << QByteArray("(x)") << QByteArray("(x)");
    QTest::newRow("minus") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
    QTest::newRow("blank") << QByteArray("a ") << QByteArray("a ");
    QTest::newRow("quotation mark") << QByteArray("'x'") << QByteArray("'x'");
    // There is no last byte to look at, and the message stays empty.
    QTest::newRow("empty") << QByteArray() << QByteArray();
  }

  void fullStopRule() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(ErrorReportText(message.toStdString())), shown);
  }
};

}  // namespace speise

QTEST_APPLESS_MAIN(speise::MessageTextTest)

#include "message_text_test.moc"
