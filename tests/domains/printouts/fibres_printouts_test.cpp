// The protocol and the card of respirable dust and fibres (PW) over three workplaces: one with
// both kinds of samples, one with fibre counts only, one bare; as prepared pages and as PDF.
#include "core/data_module.h"
#include "domains/airborne/fibres/fibres_printouts.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"
#include "support/qstring_printer.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

const QString kMassPart = QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA WDYCHALNA PYŁU");
// The trailing space belongs to the printed text; the pages are searched for whole texts, so
// without it the count would be 0.
const QString kFibrePart = QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - WŁÓKNA RESPIRABILNE ");
// The table titles are counted apart from the part headings, so a part printed without its table
// is noticed.
const QString kMassTable = QStringLiteral("WYNIKI POMIARÓW - frakcji wdychalnej pyłu");
const QString kFibreTable = QStringLiteral("WYNIKI POMIARÓW - włókien respirabilnych");

// Replaces the PW workplaces of the scope with three that differ in their samples: Izolator has a
// mass row and a fibre row, Monter a fibre row only, Magazynier none. The tests derive their
// counts from this, so another workplace or row changes the expected numbers. A test may switch
// the mode before it builds its protocol or card.
class FibresPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("PW")));
        method(QStringLiteral("OblNiepRozsz"), 2);
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // Picks the workplaces of this scope. The three dependent tables are cleaned through it,
        // so PYLWLZLEC itself has to be emptied after them.
        const QString own = QStringLiteral("(SELECT NumerRec FROM PYLWLZLEC WHERE NrZleceniaZakr = :s)");
        for (const char* table : {"PYLWLCWYNIKI", "PYLWLRWYNIKI", "PYLWLKON"})
            dm().Database1.execute(QStringLiteral("DELETE FROM %1 WHERE NrPylDsZlec IN %2").arg(QLatin1String(table), own),
                                   {{"s", scope}});
        dm().Database1.execute(QStringLiteral("DELETE FROM PYLWLZLEC WHERE NrZleceniaZakr = :s"), {{"s", scope}});
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TPylWlZlecenie"));
        w.open();
        // The old workplaces were deleted by SQL, past this dataset, so it is read again before
        // new records are added.
        w.refresh();
        // Fields common to all workplaces, followed by those of the one being added; with an empty
        // extra the workplace stays bare.
        auto workplace = [&](const char* name, const Values& extra) {
            Values v{{"Stanowisko", QString::fromUtf8(name)},
                     {"MiejscePomiarow", QStringLiteral("Hala Ł")},
                     {"DataBadan", QDate(2024, 9, 2)},
                     {"DataObliczen", QDate(2024, 9, 3)}};
            testsupport::addRecord(w, v + extra);
        };
        // Takes the dataset by name, since mass rows and fibre rows are kept in two different
        // ones.
        auto row = [&](const char* set, const Values& v) {
            testsupport::addRecord(dm().DatasetNamed(QLatin1String(set)), v);
        };
        // The indices are stored as text that already has its decimal comma, the uncertainties as
        // numbers. Together they print as "0,26 (±0,04) mg/m³" and "0,0004 (±0,0001) wł./cm³".
        workplace("Izolator", {{"CwC", "0,26"}, {"UCwC", 0.04}, {"KCwC", 0.13}, {"CwR", "0,0004"}, {"UCwR", 0.0001},
                               {"KCwR", 0.004}, {"NDSC", 2.0}, {"NDSR", 0.1}, {"MSK", 0.009},
                               {"PylRodzaj", QStringLiteral("Włókna szklane")}});
        row("TPylWlCWyniki", {{"OpisCzynnosci", QStringLiteral("Ważenie wełny")}, {"NrProbkiC", "M/1"},
                              {"CzasPobieraniaC", 240}, {"MoC", 10.0}, {"MkC", 10.25}, {"XC", 0.52}});
        // A fibre row uses NrProbkiC and CzasPobieraniaC as well, so only the dataset tells it
        // from a mass row.
        row("TPylWlRWyniki", {{"OpisCzynnosci", QStringLiteral("Cięcie wełny")}, {"NrProbkiC", "W/1"},
                              {"CzasPobieraniaC", 480}, {"LC", 200}, {"XC", 0.0004}});
        // No CwC, UCwC, KCwC or NDSC: the card must leave out the inhalable series for this
        // workplace.
        workplace("Monter", {{"CwR", "0,0010"}, {"UCwR", 0.0002}, {"NDSR", 0.1}, {"KCwR", 0.01}});
        row("TPylWlRWyniki", {{"OpisCzynnosci", QStringLiteral("Montaż izolacji")}, {"NrProbkiC", "W/2"},
                              {"CzasPobieraniaC", 480}, {"LC", 480}});
        workplace("Magazynier", {});
        for (const char* set : {"TPylWlCWyniki", "TPylWlRWyniki"})
            dm().DatasetNamed(QLatin1String(set)).close();
        w.close();
    }
    DataModule& dm() { return f.dm(); }
    // Writes one setting of the PW method; a test calls it before building a printout, to get that
    // mode's brackets.
    void method(const QString& field, const QVariant& value)
    {
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                               {{"v", value}, {"k", f.methodByDomain.value(QStringLiteral("PW"))}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// Each part with its table only for a workplace with such samples: the mass part once, the fibre
// part twice, the bare workplace neither.
TEST_F(FibresPrintouts, TheProtocolPrintsEachPartOnlyWithItsSamples)
{
    airborne::FibresProtocol p(nullptr);
    EXPECT_EQ(p.report().reportTitle,
              "Protokół z badań pyłu całkowitego i włókien respirabilnych metodą dozymetrii indywidualnej");
    // Preparing the same report again must give the same counts, so a part hidden for the bare
    // third workplace has to come back for the first one in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = p.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"),
                  (QStringList{"STANOWISKO - 1", "STANOWISKO - 2", "STANOWISKO - 3"}));
        EXPECT_EQ(t.count(kMassPart), 1);
        EXPECT_EQ(t.count(kMassTable), 1);
        EXPECT_EQ(t.count("Średnia zmiana masy sączków kontrolnych:"), 1);
        // Izolator and Monter have fibre rows, Magazynier has none, hence two of three.
        EXPECT_EQ(t.count(kFibrePart), 2);
        EXPECT_EQ(t.count(kFibreTable), 2);
        // This section does not depend on samples, so the bare workplace has it too.
        EXPECT_EQ(t.count("OPIS CZYNNOŚCI ZAWODOWYCH"), 3);
        // The column header spells the unit with a plain 3, the results with a superscript; both
        // spellings are matched exactly.
        for (const char* s : {"frakcji wdychanej pyłu i włókien respirabilnych metodą dozymetrii indywidualnej",
                              "Włókna szklane", "0,26 (±0,04) mg/m³", "0,0004 (±0,0001) wł./cm³", "Ważenie wełny",
                              "M/1", "10,25", "Cięcie wełny", "W/2", "Liczba włókien", "na sączku", "[wł./cm3]"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
    }
}

// A page a workplace, each series' words and limit with its values, and with every switch off
// the page ends after the workplace.
TEST_F(FibresPrintouts, TheCardShowsTheSeriesItHasAndEndsAfterTheWorkplace)
{
    // The statement has no condition and sets the switch in every row of USTAWIENIA. All six must
    // be off for the page to end at the workplace section, and this comes before the card is
    // built.
    for (const char* s : {"KartaProcesy", "KartaNarzedzia", "KartaOsobiste", "KartaZbiorowe", "KartaSystem",
                          "KartaLiczebnosc"})
        dm().Database1.execute(QStringLiteral("UPDATE USTAWIENIA SET %1 = :v").arg(QLatin1String(s)), {{"v", false}});
    method(QStringLiteral("OblNiepRozsz"), 3);
    airborne::FibresCard card(nullptr);
    EXPECT_EQ(card.report().reportTitle, "Karta badań pyłu i włókien respirabilnych");
    // QMarginsF takes left, top, right, bottom, so only the top margin is 20 mm.
    EXPECT_EQ(card.report().page.marginsMm, QMarginsF(25, 20, 25, 25));
    const auto pages = card.report().prepare();
    // Asserted, because pages 0 to 2 are indexed below.
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages) {
        const QStringList t = page.texts();
        ASSERT_GE(t.size(), 2);
        // Second from the end: exactly one text, the value, may follow this caption.
        EXPECT_EQ(t[t.size() - 2], "STANOWISKO PRACY") << t.join('|').toStdString();
    }
    const QStringList first = pages[0].texts();
    for (const char* s : {"PYŁ", "Włókna szklane", "Frakcja wdychalna", "Włókna respirabilne", "0,26 (+0,04) mg/m³",
                          "0,0004 (+0,0001) wł./cm³", "Frakcja wdychalna - Cw", "[mg/m³]", "Włókna respirabilne - Cw",
                          "[wł./cm³]", "Norma"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s << "\n" << first.join('|').toStdString();
    // One for each series, as Izolator has both.
    EXPECT_EQ(first.count("wskaźnik Cw"), 2);
    // Fibres only: no inhalable index nor limit.
    const QStringList second = pages[1].texts();
    EXPECT_EQ(second.count("wskaźnik Cw"), 1);
    EXPECT_TRUE(second.contains("Włókna respirabilne - Cw"));
    EXPECT_FALSE(second.contains("Frakcja wdychalna - Cw"));
    // With no results stored, neither a caption nor a series name may be left on the page.
    const QStringList third = pages[2].texts();
    for (const char* s : {"wskaźnik Cw", "Włókna respirabilne", "Frakcja wdychalna - Cw", "Włókna respirabilne - Cw"})
        EXPECT_FALSE(third.contains(QString::fromUtf8(s))) << s;
}

TEST_F(FibresPrintouts, TheProtocolPrintedToPdfReadsBothParts)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    // Mode 3 brings the "(+" bracket and the one-sided footnote looked for below.
    method(QStringLiteral("OblNiepRozsz"), 3);
    QTemporaryDir folder;
    airborne::FibresProtocol p(nullptr);
    const QString t = printtest::printedText(p.report().prepare(), folder.filePath(QStringLiteral("PW.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    // Parts of the headings are enough here, since the PDF comes back as one string and is
    // searched for substrings.
    for (const char* s : {"STANOWISKO - 3", "Magazynier", "FRAKCJA WDYCHALNA PYŁU", "WŁÓKNA RESPIRABILNE", "Cięcie wełny",
                          "(+", "* liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The mass table belongs to one workplace only, in the PDF as on the prepared pages.
    EXPECT_EQ(t.count(QStringLiteral("WYNIKI POMIARÓW - frakcji wdychalnej pyłu")), 1);
}
