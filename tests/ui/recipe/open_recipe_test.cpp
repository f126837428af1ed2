// SPDX-License-Identifier: GPL-3.0-or-later
// A recipe file into the window: the fields come out as if the brewer had
// typed the same texts (the live densities included), the style is chosen,
// a file with several recipes asks which, and whatever is refused or
// missing is said in a box while every other field keeps its text.
#include "ui/recipe/open_recipe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string_view>
#include <vector>

#include "core/classic/style_list.h"
#include "core/classic/window_table.h"
#include "core/recipe/recipe.h"
#include "core/recipe/recipe_texts.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "ui/companion_window.h"
#include "ui/form1.h"
#include "ui/recipe/recipe_chooser.h"

namespace speise::recipe {
namespace {

using form_test::SelectAllAndType;
using form_test::Shown;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Fixture(const char* name) {
  return QStringLiteral(SPEISE_RECIPE_FIXTURES "/") + QString::fromLatin1(name);
}

// Every edit field's text, in the table's order.
QStringList FieldTexts(const TForm1& form) {
  QStringList texts;
  for (const window::Control& control : window::kControls) {
    if (control.kind == window::ControlKind::kEdit) texts << form.Field(control.name)->text();
  }
  return texts;
}

// Picks a row in the recipe chooser when it opens, or cancels it (row -1),
// and counts how often it opened.
class ChooserAnswer {
 public:
  explicit ChooserAnswer(int row) : row_(row) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* chooser = qobject_cast<RecipeChooser*>(QApplication::activeModalWidget());
      if (chooser == nullptr) return;
      ++opened_;
      listed_.clear();
      for (int i = 0; i < chooser->List().count(); ++i) listed_ << chooser->List().item(i)->text();
      if (row_ < 0) {
        chooser->reject();
      } else {
        chooser->List().setCurrentRow(row_);
        chooser->accept();
      }
    });
    poll_.start();
  }
  [[nodiscard]] int Opened() const { return opened_; }
  [[nodiscard]] const QStringList& Listed() const { return listed_; }

 private:
  int row_;
  int opened_ = 0;
  QStringList listed_;
  QTimer poll_;
};

int StyleIndex(std::string_view name) {
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    if (StyleAt(i).name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

class OpenRecipeTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  // Opens the file with the chooser answering row, and gives the boxes shown;
  // listed gets the names the chooser listed, each time it opened.
  std::vector<SeenBox> Open(const char* file, int row = 0, QStringList* listed = nullptr) {
    BoxRecorder boxes;
    ChooserAnswer answer(row);
    OpenRecipeFile(*form_, Fixture(file));
    if (listed != nullptr) {
      for (int i = 0; i < answer.Opened(); ++i) *listed << answer.Listed();
    }
    return boxes.Seen();
  }

 private slots:
  void initTestCase() { form_test::PrepareProcess(); }
  void init() { form_ = form_test::ShowActiveForm(); }
  void cleanup() { form_.reset(); }

  // The same texts typed into a second window give every field the same
  // text: the recipe went in as typing goes in.
  void fillsTheFieldsAsTypingWould_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("typed");  // OG_BN, FG_BN, nb_okno, vp_okno
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("listed");  // by the chooser, none for one recipe
    QTest::newRow("BeerXML, the first of two")
        << "two_recipes.xml" << 0 << QStringList{"12", Shown("3.1"), Shown("2.4"), Shown("20.82")}
        << "American Pale Ale" << QStringList{"Pale Ale z Cascade", "Koźlak"};
    QTest::newRow("BeerXML, the second of two")
        << "two_recipes.xml" << 1
        << QStringList{Shown("16.2"), Shown("4.1"), Shown("2.3"), Shown("18.93")}
        << "Traditional Bock" << QStringList{"Pale Ale z Cascade", "Koźlak"};
    // 1.050 is 12.49 °Blg; 5.5 gal is 20.8198 l; 2.5 °P is 2.5 °Blg.
    QTest::newRow("BeerJSON, one recipe")
        << "one_recipe.json" << 0
        << QStringList{Shown("12.5"), Shown("2.5"), Shown("2.6"), Shown("20.82")} << "Kolsch"
        << QStringList{};
  }

  void fillsTheFieldsAsTypingWould() {
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QStringList, typed);
    QFETCH(QString, style);
    QStringList listed;
    const std::vector<SeenBox> boxes = Open(file.toLatin1().constData(), row, &listed);
    QCOMPARE(boxes.size(), std::size_t{0});
    QTEST(listed, "listed");

    auto typing = form_test::ShowActiveForm();
    const std::array<QLineEdit*, 4> fields = {typing->Get<"OG_BN">(), typing->Get<"FG_BN">(),
                                              typing->Get<"nb_okno">(), typing->Get<"vp_okno">()};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      SelectAllAndType(fields.at(i), typed.at(static_cast<qsizetype>(i)));
    }
    QCOMPARE(FieldTexts(*form_), FieldTexts(*typing));
    QVERIFY(form_->Get<"OG_BN_G">()->text() != QStringLiteral("1"));
    QCOMPARE(form_->Get<"ComboBox1">()->currentIndex(), StyleIndex(style.toStdString()));
  }

  void aCancelledChoiceChangesNothing() {
    const QStringList before = FieldTexts(*form_);
    QStringList listed;
    QCOMPARE(Open("two_recipes.xml", -1, &listed).size(), std::size_t{0});
    QCOMPARE(listed, (QStringList{"Pale Ale z Cascade", "Koźlak"}));
    QCOMPARE(FieldTexts(*form_), before);
    QCOMPARE(form_->Get<"ComboBox1">()->currentIndex(), 0);
  }

  // Each refused file says why in one box, and not a field or the style moves.
  void aRefusedFileChangesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("billion laughs") << "billion_laughs.xml" << Q(kDeclarations);
    QTest::newRow("external entity") << "external_entity.xml" << Q(kDeclarations);
    QTest::newRow("not a recipe") << "README.md" << Q(kUnknownFormat);
  }

  void aRefusedFileChangesNothing() {
    QFETCH(QString, file);
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("13"));
    const QStringList before = FieldTexts(*form_);
    const std::vector<SeenBox> boxes = Open(file.toLatin1().constData());
    QCOMPARE(boxes.size(), std::size_t{1});
    QTEST(boxes.front().text, "message");
    QCOMPARE(FieldTexts(*form_), before);
    QCOMPARE(form_->Get<"ComboBox1">()->currentIndex(), 0);
  }

  // A missing FG and a unit the format lacks: the box names them, those
  // fields keep what the brewer typed, the rest is filled.
  void whatCannotBeTakenIsNamedAndLeft_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");
    QTest::newRow("no FG") << "missing_fg.xml"
                           << "FG_BN"
                           << "Przepis „Dubbel bez FG”: brak wartości „gęstość końcowa”. Tych pól "
                              "nie zmieniono; pozostałe wypełniono z przepisu.";
    QTest::newRow("unknown unit")
        << "unknown_unit.json"
        << "vp_okno"
        << "Przepis „Porter w beczkach”: „objętość warki” w nieznanej jednostce „hogshead”. Tych "
           "pól nie zmieniono; pozostałe wypełniono z przepisu.";
  }

  void whatCannotBeTakenIsNamedAndLeft() {
    QFETCH(QString, file);
    QFETCH(QString, kept);
    auto* kept_field = form_->Field(kept.toStdString());
    SelectAllAndType(kept_field, QStringLiteral("7"));
    const QString og_before = form_->Get<"OG_BN">()->text();
    const std::vector<SeenBox> boxes = Open(file.toLatin1().constData());
    QCOMPARE(boxes.size(), std::size_t{1});
    QTEST(boxes.front().text, "message");
    QCOMPARE(kept_field->text(), QStringLiteral("7"));
    QVERIFY(form_->Get<"OG_BN">()->text() != og_before);
    QVERIFY(form_->Get<"ComboBox1">()->currentIndex() != 0);
  }

  // The companion's SG reading takes the final gravity as the file gives it.
  void anOpenCompanionGetsTheFinalGravity() {
    form_->OpenCompanion();
    QCOMPARE(Open("two_recipes.xml", 0).size(), std::size_t{0});
    QCOMPARE(form_->Companion()->Controls().Get<"SgInput">()->text(), Shown("1.012"));
  }
};

}  // namespace speise::recipe

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::recipe::OpenRecipeTest>(argc, argv);
}
#include "open_recipe_test.moc"
