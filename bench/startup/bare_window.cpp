// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for the start-up measure: a Qt program with one empty window.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.move(247, 115);
  window.resize(739, 732);
  window.show();
  return QApplication::exec();
}
