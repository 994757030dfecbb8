/*
 * Builds and checks reports from the shipped fragments on the fixture's own database and folder.
 * Fragments are copied before settings are changed, and the builder or the window runs last, over
 * both. The settings stay in the fixture's database, so a later report from the same fixture
 * starts from them. The builder path returns the document as lines, while the window path writes
 * it to a file, and the checking helpers read either the file or its text.
 */
#include "report/whole_report.h"

#include "core/data_module.h"
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_window.h"
#include "shell/program_modules.h"
#include "support/word_processor.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

namespace testsupport {

// Each row goes through the dataset's edit and post, not through one SQL update. An empty table is
// at its end straight away and stays unchanged.
void setAll(kit::db::Database& db, const char* table, const QStringList& fields, const QVariant& value)
{
    kit::db::Table t(db, QLatin1String(table));
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        // A record takes values only while being edited, and the post must come before the move to
        // the next row.
        t.edit();
        for (const QString& f : fields)
            t.setValue(f, value);
        t.post();
    }
}

bool copyShippedFragments(const ProgramFolder& folder)
{
    // QFile::copy does not create folders, so the target has to exist first.
    QDir().mkpath(folder.file(QStringLiteral("SZABLONY")));
    for (const char* from : {VESKARIN_SOURCE_DIR "/resources/SZABLONY", VESKARIN_BINARY_DIR "/SZABLONY"}) {
        QDirIterator shipped(QString::fromUtf8(from), {QStringLiteral("*.rtf")}, QDir::Files);
        while (shipped.hasNext()) {
            shipped.next();
            // QFile::copy refuses to overwrite, so a fragment already in the folder makes the
            // whole call return false, as a second call on the same folder would.
            if (!QFile::copy(shipped.filePath(), folder.file("SZABLONY/" + shipped.fileName())))
                return false;
        }
    }
    return true;
}

void switchOnWholeReport(kit::db::Database& db)
{
    setAll(db, "RaportOgolne", {"Proste"}, false);
    setAll(db, "RaportOgolne", {"OpisNaglowek", "OpisStopka", "OpisNagStrony", "OstatniaStrona", "OstatniaZawartosc",
                                "OstatniaInfo", "OstatniaOswiadczenia", "OststniaKoniec", "Drukuj1Strone",
                                "Str1Naglowek", "Str1Stopka", "Str1Klient", "Str1TytulSpr", "Str1NrSprawozdania",
                                "Str1NrZlecenia", "Str1Wykonawcy", "Str1ZarzodzDok", "Str1NagZnakPCA"},
           true);
    // These fields hold the wording to print, so they get text where the ones above get a switch.
    setAll(db, "RaportOgolne", {"OpisNagLogo", "OpisStopkaNazwa", "Str1StopkaNazwa"},
           QStringLiteral("Nazwa laboratorium i adres"));
    setAll(db, "RaportOgolne", {"Str1NagLogo"}, QStringLiteral("Nazwa laboratorium"));
    setAll(db, "RaportOgolne", {"Str1StopkaMail"}, QStringLiteral("Adres email i nr telefonu"));
    setAll(db, "RaportCialo", {"Klient", "DataBadan", "CalBadan", "ZakresBadan", "WynikiBadan", "OcenaWyników",
                               "MatodykaBadan", "OcenaPodstawa", "WartosciDopuszczalne", "WarunkiMet"},
           true);
    setAll(db, "RaportMetody", {"OpisMetody", "AparaturaPomiarowa", "Warunki", "Podwykonastwo"}, true);
}

bool startForTheWholeReport(DataModuleFixture& f)
{
    // Copying comes first, so a failure leaves the settings untouched.
    if (!copyShippedFragments(f.folder))
        return false;
    kit::db::Database& db = f.dm().Database1;
    switchOnWholeReport(db);
    db.execute(QStringLiteral("UPDATE USTAWIENIA SET FirstOpen = :f"), {{QStringLiteral("f"), false}});
    InstallModules();
    return true;
}

QStringList wholeReport(DataModuleFixture& f, const std::function<void(kit::db::Database&)>& ustawienia)
{
    if (!copyShippedFragments(f.folder))
        return {};
    kit::db::Database& db = f.dm().Database1;
    switchOnWholeReport(db);
    // Runs after everything is switched on, so its changes win. An empty std::function throws when
    // called, hence the test.
    if (ustawienia)
        ustawienia(db);
    report::ReportData reportData(f.dm());
    report::ProgressRows progressAt;
    report::ReportBuilder b(db, reportData, progressAt);
    QStringList document = b.Create();
    // The folder of the logo and mark fields is each fixture's own.
    document.replaceInStrings(f.folder.path(), QStringLiteral("<folder>"));
    return document;
}

void createReportInWindow(QDialog& reportWindow, kit::forms::ScriptedDialogs& dialogs, const QString& path)
{
    // A cast to a reference throws std::bad_cast when the driver hands over another window, so a
    // wrong window cannot go unnoticed.
    auto& w = dynamic_cast<report::ReportWindow&>(reportWindow);
    // The answer is queued before the click, because mouseClick returns only after the button's
    // handler has run. The same holds for the second pair.
    dialogs.push(kit::forms::Answer::file(path));
    QTest::mouseClick(w.SpeedButton1(), Qt::LeftButton);
    dialogs.push(kit::forms::Answer::no());
    QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
}

QStringList numbersMissingFrom(const QString& text, const QStringList& shown)
{
    // Takes neither signs nor whole numbers, so a shown number with a minus is found only when the
    // text contains it literally.
    static const QRegularExpression decimal(QStringLiteral("\\d+,\\d+"));
    QStringList printed;
    for (auto m = decimal.globalMatch(text); m.hasNext();)
        printed << m.next().captured();
    // For "2,50" this is 4 - 1 - 1 = 2. Without a comma it would give the length of the number, so
    // the caller uses 0 there.
    const auto decimalsOf = [](const QString& n) { return n.size() - n.indexOf(QLatin1Char(',')) - 1; };
    QStringList missing;
    for (const QString& number : shown) {
        const qsizetype decimals = number.contains(QLatin1Char(',')) ? decimalsOf(number) : 0;
        // Shown "1,24" is found in a printed "1,2381": four decimals are enough, and rounding to
        // two gives "1,24". A printed "1,2" is passed over, as it has fewer decimals than shown.
        const bool found = text.contains(number) || std::any_of(printed.begin(), printed.end(), [&](const QString& p) {
                               return decimalsOf(p) >= decimals &&
                                      QString::number(QString(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                                                      'f', int(decimals))
                                              .replace(QLatin1Char('.'), QLatin1Char(',')) == number;
                           });
        if (!found)
            missing << number;
    }
    return missing;
}

void expectSoundReport(const QString& path)
{
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << path.toStdString();
    // Latin-1 turns each byte into one character, so no byte is lost in decoding.
    const QString rtf = QString::fromLatin1(written.readAll());
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    EXPECT_FALSE(placeholder.match(rtf).hasMatch()) << placeholder.match(rtf).captured().toStdString();
    EXPECT_TRUE(bracesBalanced(rtf));
}

QString reportAsRead(const QString& path, const QString& work)
{
    QString error;
    const QStringList pages = wordProcessorTexts({path}, work, &error);
    // An EXPECT, since ASSERT cannot be used in a function that returns a value; the empty case is
    // handled below.
    EXPECT_EQ(pages.size(), 1) << error.toStdString();
    // A sign kept with its number is a non-breaking hyphen, which reads as the minus it is.
    return pages.isEmpty() ? QString()
                           : QString(pages.first())
                                 .replace(QChar(0x2011), QLatin1Char('-'))
                                 .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                 .simplified();
}

bool bracesBalanced(const QString& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('\\')) {
            // Skips the character after a backslash. In "\\{" the first backslash takes the
            // second, so the brace still counts; in "\{" it does not.
            ++i;
            continue;
        }
        // A closing brace with nothing open fails at once, so "}{" is refused although its counts
        // match.
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth < 0)
            return false;
    }
    return depth == 0;
}

}  // namespace testsupport
