// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe files as the desktop reads them: the values and units each
// format gives, and every kind of file that is refused with its message.
#include "ui/recipe/recipe_readers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>

#include "core/recipe/recipe_texts.h"

namespace speise::recipe {
namespace {

// Feeds recipe files to the readers and compares what comes back as text. Most cases go through
// ReadRecipeFile with a path, either to a fixture or to a file written into a temporary folder;
// the byte-order mark case hands bytes straight to ReadRecipes. Both give a ReadResult, which the
// tests hold to one contract: a file that is read has an empty error, and a refused one has its
// message and no recipes.
QString Fixture(const char* name) {
  // The macro has to be a string literal, since it is joined to "/" at compile time.
  return QStringLiteral(SPEISE_RECIPE_FIXTURES "/") + QString::fromLatin1(name);
}

QByteArray FixtureBytes(const char* name) {
  QFile file(Fixture(name));
  // qFatal ends the whole program, so a missing fixture can't pass for an empty file in the rows
  // built from these bytes.
  if (!file.open(QIODevice::ReadOnly)) qFatal("no fixture %s", name);
  return file.readAll();
}

QString Q(std::string_view text) {
  // A string_view need not end in a zero byte, so the length goes along with the pointer.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An amount as "<number> <unit>", "-" when the file has none.
QString Shown(const std::optional<Amount>& amount) {
  // The dash keeps a missing amount apart from one whose texts are empty, which would still show
  // the blank between them.
  if (!amount) return QStringLiteral("-");
  return QString::fromStdString(amount->number + ' ' + amount->unit);
}

}  // namespace

class RecipeReadersTest : public QObject {
  Q_OBJECT

 private slots:
  void readsEachRecipesValuesAndUnits_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("og");
    QTest::addColumn<QString>("fg");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("carbonation");
    // The first recipe's own BATCH_SIZE and NAME, not its equipment's or hop's.
    QTest::newRow("BeerXML, first of two") << "two_recipes.xml" << 2 << 0 << "Pale Ale z Cascade"
                                           << "American Pale Ale"
                                           << "1.048 sg"
                                           << "1.012 sg"
                                           << "20.82 l"
                                           << "2.4 vols";
    // The style comes out in lower case, as text: matching it to the window's "Traditional Bock"
    // happens after reading.
    QTest::newRow("BeerXML, second of two, blanks around OG")
        << "two_recipes.xml" << 2 << 1 << "Koźlak"
        << "traditional bock"
        << "1.066 sg"
        << "1.016 sg"
        << "18.93 l"
        << "2.3 vols";
    // A missing value is no reading error: the recipe still comes back, with that amount unset.
    QTest::newRow("BeerXML without FG") << "missing_fg.xml" << 1 << 0 << "Dubbel bez FG"
                                        << "Belgian Dubbel"
                                        << "1.066 sg"
                                        << "-"
                                        << "19 l"
                                        << "2.6 vols";
    // Amounts keep their own units here, so 5.5 gal is not yet turned into the 20.82 l that the
    // window shows.
    QTest::newRow("BeerJSON, units as tagged") << "one_recipe.json" << 1 << 0 << "Kölsch na lato"
                                               << "Kölsch"
                                               << "1.05 sg"
                                               << "2.5 plato"
                                               << "5.5 gal"
                                               << "2.6 vols";
    // The reader passes an unknown unit on unchanged, which lets the window name it in its
    // message.
    QTest::newRow("BeerJSON, a unit it does not define")
        << "unknown_unit.json" << 1 << 0 << "Porter w beczkach"
        << "Robust Porter"
        << "1.06 sg"
        << "1.016 sg"
        << "0.1 hogshead"
        << "2.2 vols";
  }

  void readsEachRecipesValuesAndUnits() {
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(int, index);
    const ReadResult read = ReadRecipeFile(Fixture(file.toLatin1().constData()));
    QCOMPARE(Q(read.error), QString());
    // A failed QCOMPARE leaves the slot, so the index below is used only once the count is right.
    QCOMPARE(static_cast<int>(read.recipes.size()), count);
    const Recipe& recipe = read.recipes.at(static_cast<std::size_t>(index));
    QTEST(QString::fromStdString(recipe.name), "name");
    QTEST(QString::fromStdString(recipe.style.value_or("-")), "style");
    QTEST(Shown(recipe.original_gravity), "og");
    QTEST(Shown(recipe.final_gravity), "fg");
    QTEST(Shown(recipe.batch_size), "batch");
    QTEST(Shown(recipe.carbonation), "carbonation");
  }

  void refusesWhatItCannotTake_data() {
    // A row with an empty file name has its content written to a temporary file; otherwise the
    // content is ignored.
    QTest::addColumn<QString>("file");        // a fixture, or
    QTest::addColumn<QByteArray>("content");  // a file written here
    QTest::addColumn<QString>("message");
    const QByteArray xml = FixtureBytes("two_recipes.xml");
    const QByteArray json = FixtureBytes("one_recipe.json");
    QTest::newRow("billion laughs") << "billion_laughs.xml" << QByteArray() << Q(kDeclarations);
    QTest::newRow("external entity") << "external_entity.xml" << QByteArray() << Q(kDeclarations);
    // The DOCTYPE is enough for a refusal, even though it declares no entity.
    QTest::newRow("a DTD alone") << QString() << QByteArray("<!DOCTYPE RECIPES><RECIPES/>")
                                 << Q(kDeclarations);
    QTest::newRow("an undeclared entity")
        << QString() << QByteArray("<RECIPES><RECIPE><NAME>&x;</NAME></RECIPE></RECIPES>")
        << Q(kBadXml);
    // Half a document still shows which format it is, so the message is about broken XML and not
    // about an unknown format. The JSON row below works the same way.
    QTest::newRow("XML cut short") << QString() << xml.left(xml.size() / 2) << Q(kBadXml);
    QTest::newRow("JSON cut short") << QString() << json.left(json.size() / 2) << Q(kBadJson);
    QTest::newRow("another XML document")
        << QString() << QByteArray("<html><body>APA</body></html>") << Q(kUnknownFormat);
    // A list named "recipes" is not enough: without the outer "beerjson" object the format counts
    // as unknown.
    QTest::newRow("another JSON document")
        << QString() << QByteArray(R"({"recipes": [{"name": "APA"}]})") << Q(kUnknownFormat);
    QTest::newRow("text") << QString() << QByteArray("OG 1.048\nFG 1.012\n") << Q(kUnknownFormat);
    QTest::newRow("empty") << QString() << QByteArray() << Q(kUnknownFormat);
    QTest::newRow("BeerXML without recipes")
        << QString() << QByteArray("<?xml version=\"1.0\"?><RECIPES></RECIPES>") << Q(kNoRecipes);
    QTest::newRow("BeerJSON without recipes")
        << QString() << QByteArray(R"({"beerjson": {"version": 1.0, "recipes": []}})")
        << Q(kNoRecipes);
    // The message carries the bare file name, not the whole path that was passed in.
    QTest::newRow("no such file")
        << "no_such_file.xml" << QByteArray()
        << Q(kCannotRead).replace(QStringLiteral("{file}"), QStringLiteral("no_such_file.xml"));
  }

  void refusesWhatItCannotTake() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QString path = Fixture(file.toLatin1().constData());
    // The block also ends the life of the QFile, which closes it and flushes its buffer before the
    // path is read.
    if (file.isEmpty()) {
      path = dir.filePath(QStringLiteral("recipe"));
      QFile written(path);
      QVERIFY(written.open(QIODevice::WriteOnly));
      written.write(content);
    }
    const ReadResult read = ReadRecipeFile(path);
    QTEST(Q(read.error), "message");
    QVERIFY(read.recipes.empty());
  }

  // A valid file made larger than the limit by a comment is refused whole;
  // one byte less is read.
  void refusesAFileOverTheLimitBeforeReadingIt() {
    const QByteArray xml = FixtureBytes("two_recipes.xml");
    const auto limit = static_cast<qsizetype>(kMaxFileBytes);
    QTemporaryDir dir;
    for (const qsizetype size : {limit, limit + 1}) {
      QByteArray padded = xml;
      // The 7 is the comment's own marks, 4 bytes to open and 3 to close. For a 2000-byte fixture
      // and a size of 10000, 7991 fillers give 2000 + 4 + 7991 + 3 = 10000. The fixture must be at
      // least 7 bytes shorter than the limit, and XML allows a comment after the root element, so
      // the document stays valid.
      padded.append("<!--").append(size - xml.size() - 7, 'x').append("-->");
      QCOMPARE(padded.size(), size);
      const QString path = dir.filePath(QStringLiteral("big.xml"));
      QFile file(path);
      // Both passes use the same file name, so the second has to replace the first one's content.
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(padded);
      // The QFile is still alive during the read below, so without this close the last bytes could
      // still sit in its buffer.
      file.close();
      const ReadResult read = ReadRecipeFile(path);
      if (size > limit) {
        QCOMPARE(Q(read.error), Q(kTooLarge));
        QVERIFY(read.recipes.empty());
      } else {
        QCOMPARE(Q(read.error), QString());
        // Both recipes come back, so a file of exactly the limit is read as usual.
        QCOMPARE(read.recipes.size(), std::size_t{2});
      }
    }
  }

  // A byte-order mark and blanks before the document are a file's own business.
  void readsPastAByteOrderMark() {
    // The three bytes EF BB BF are the UTF-8 mark; a line end and two blanks follow before the
    // JSON begins.
    const ReadResult read = ReadRecipes("\xEF\xBB\xBF\n  " + FixtureBytes("one_recipe.json"));
    QCOMPARE(Q(read.error), QString());
    QCOMPARE(read.recipes.size(), std::size_t{1});
  }
};

}  // namespace speise::recipe

// The tests get a QCoreApplication and no window system, so they run without a display.
QTEST_GUILESS_MAIN(speise::recipe::RecipeReadersTest)
#include "recipe_readers_test.moc"
