// The protocol and the card of stationary dust (PS), of two workplaces, as prepared pages and
// printed to PDF: both fractions' blocks, the samples of each fraction under every activity, the
// activity heading again between activities, and the card's words only with their values.
#include "core/data_module.h"
#include "domains/airborne/dust/stationary_dust_printouts.h"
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

// Compared as whole texts, so the wording, case and hyphen have to be exactly those the protocol
// prints.
const QString kRespirableSamples = QStringLiteral("POBRANE PRÓBKI POWIETRZA - frakcja respirabilna");
const QString kActivities = QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH");

// Two workplaces cover the opposite cases: one with results and two activities, each sampled for a
// different fraction, and one with neither activities nor results.
class StationaryDustPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order is located before its scope line, and the scope line before its key is read;
        // the records added later carry no key of their own parent and rely on these current rows.
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("PS")));
        // The value selects how the uncertainty is written: with 2 the protocol prints "1,41
        // (±2,84)", while the card test sets 3 and gets "1,41 (+2,84)".
        method(QStringLiteral("OblNiepRozsz"), 2);
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // Samples go first, then activities, then workplaces. The inner selects reach the samples
        // through the activities and workplaces, so with the parents deleted first they would find
        // nothing and leave the samples behind.
        for (const char* sql :
             {"DELETE FROM PYLSTCMAS WHERE NrPylStWyniki IN (SELECT A.NumerRec FROM PYLSTWYNIKI A JOIN PYLSTZLEC W ON "
              "A.NrPylStZlec = W.NumerRec WHERE W.NrZleceniaZakr = :s)",
              "DELETE FROM PYLSTRMAS WHERE NrPylStWyniki IN (SELECT A.NumerRec FROM PYLSTWYNIKI A JOIN PYLSTZLEC W ON "
              "A.NrPylStZlec = W.NumerRec WHERE W.NrZleceniaZakr = :s)",
              "DELETE FROM PYLSTWYNIKI WHERE NrPylStZlec IN (SELECT NumerRec FROM PYLSTZLEC WHERE NrZleceniaZakr = :s)",
              "DELETE FROM PYLSTZLEC WHERE NrZleceniaZakr = :s"})
            dm().Database1.execute(QString::fromLatin1(sql), {{"s", scope}});
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TPylStZlecenie"));
        kit::db::Table& a = dm().DatasetNamed(QStringLiteral("TPylStWyniki"));
        // The fields common to both workplaces come first and the caller's own are appended.
        // Activities added afterwards belong to the workplace added last, so the order of the
        // calls below builds the tree.
        auto workplace = [&](const char* name, const Values& extra) {
            testsupport::addRecord(w, Values{{"Stanowisko", QString::fromUtf8(name)},
                                             {"MiejscePomiarow", QStringLiteral("Hala Ł")},
                                             {"DataBadan", QDate(2024, 9, 2)},
                                             {"DataObliczen", QDate(2024, 9, 3)}} +
                                          extra);
        };
        // Samples differ in their number alone, which is what the tests look for. They go under
        // the activity added last, and the dataset chosen decides the fraction.
        auto samples = [&](const char* dataset, const QStringList& numbers) {
            for (const QString& n : numbers)
                testsupport::addRecord(dm().DatasetNamed(QLatin1String(dataset)),
                                       {{"NrProbki", n}, {"Mo", 10.0}, {"Mk", 10.24}, {"CzasPob", 120}, {"X", 1.0}});
        };
        // Only some fields are filled, and the gaps matter as much as the values: KrzemR has no
        // inhalable counterpart, and there is no respirable index. XgC and UXgC together print as
        // "1,41 (±2,84) mg/m³".
        workplace("Szlifierz", {{"XgC", "1,41"}, {"UXgC", 2.84}, {"KXgC", 0.35}, {"DGC", 0.02}, {"GGC", 115.6},
                                {"TeC", 480}, {"PrzeplywC", 2}, {"KrzemR", "0,8"}, {"NDSC", 4},
                                {"PylRodzaj", QStringLiteral("Pył mąki")}});
        // This activity gets two inhalable samples and no respirable one, so its respirable
        // heading has to stand without rows.
        testsupport::addRecord(a, {{"OpisCzynnosci", QStringLiteral("Cięcie")}, {"CzasNarazeniaC", 240}, {"XgC", 1.0}});
        samples("TPylStCMas", {"C/1", "C/2"});
        // The reverse case: one respirable sample and no inhalable one.
        testsupport::addRecord(a, {{"OpisCzynnosci", QStringLiteral("Szlifowanie")}, {"CzasNarazeniaC", 240},
                                   {"CzasNarazeniaR", 240}});
        samples("TPylStRMas", {"R/1"});
        // Without activities and results, this workplace shows what prints for empty data: one
        // activity heading in the protocol and no WKK words on the card.
        workplace("Magazynier", {});
        // Closed from the samples up to the workplaces, so that a printout does not start from the
        // rows the last additions left current.
        for (const char* set : {"TPylStCMas", "TPylStRMas", "TPylStWyniki", "TPylStZlecenie"})
            dm().DatasetNamed(QLatin1String(set)).close();
    }
    DataModule& dm() { return f.dm(); }
    void method(const QString& field, const QVariant& value)
    {
        // A column name cannot be a bound parameter, so it is put into the text with arg, while
        // the value and the key are bound.
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                               {{"v", value}, {"k", f.methodByDomain.value(QStringLiteral("PS"))}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// Both fraction blocks for every workplace; under each activity the samples of both fractions,
// a fraction without samples with its heading alone; the activity heading again before the
// second activity, and for a workplace without activities once.
TEST_F(StationaryDustPrintouts, TheProtocolListsEachActivitysSamplesOfBothFractions)
{
    airborne::StationaryDustProtocol protocol(nullptr);
    EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań pyłu metodą stacjonarną");
    // The same report is prepared twice: the second pass must number from 1 again and repeat no
    // texts left from the first.
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        for (const char* s : {"pyłu metodą stacjonarną", "Pył mąki", "1,41 (±2,84) mg/m³", "FRAKCJA WDYCHALNA",
                              "Zawartość WKK:", "0,8"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
        // One assessment of each fraction for each of the two workplaces, the second being printed
        // although it has no results.
        EXPECT_EQ(t.count("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA WDYCHALNA"), 2);
        EXPECT_EQ(t.count("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA RESPIRABILNA"), 2);
        EXPECT_EQ(t.count("Czas trwania dnia roboczego:"), 2) << "the inhalable block's only";
        // Two activities of the first workplace and the single heading of the second make 3.
        EXPECT_EQ(t.count(kActivities), 3);
        // The sample headings follow activities, not workplaces: two activities give 2 of each
        // fraction, and the workplace without activities adds none.
        EXPECT_EQ(t.count("POBRANE PRÓBKI POWIETRZA - frakcja wdychalna"), 2);
        EXPECT_EQ(t.count(kRespirableSamples), 2);
        // The first activity: its two inhalable samples, then the respirable heading and columns
        // with no row, then the heading of the second activity.
        const int c1 = t.indexOf("C/1");
        // A missing C/1 would give -1, which indexOf takes as a start from the last text, so the
        // searches below would mislead.
        ASSERT_GE(c1, 0);
        // Searching from C/1 onwards finds the respirable heading of the same activity; it must
        // also come after C/2, the last inhalable sample.
        const int respirable = t.indexOf(kRespirableSamples, c1);
        ASSERT_GT(respirable, t.indexOf("C/2"));
        // Five column titles and then the next activity's heading fill the six texts. A single
        // sample row in between would shift that heading out of the sixth place.
        EXPECT_EQ(t.mid(respirable + 1, 6),
                  (QStringList{"Numer próbki", "Czas pobierania [min]", "Masa początkowa [mg]", "Masa końcowa [mg]",
                               "Stężenie [mg/m3]", kActivities}));
        // The respirable sample belongs to the second activity, so it has to follow that
        // activity's description and appear nowhere else.
        EXPECT_LT(t.indexOf("Szlifowanie"), t.indexOf("R/1"));
        EXPECT_EQ(t.count("R/1"), 1);
    }
}

// A workplace with only its respirable WKK content prints "Zawartość WKK" with that line alone;
// its empty respirable index prints no words; with every switch off a page ends with the
// workplace.
TEST_F(StationaryDustPrintouts, TheCardPrintsTheWordsOfWhatIsFilled)
{
    // The statement has no WHERE, so the switch goes off in every settings row.
    for (const char* s : {"KartaProcesy", "KartaNarzedzia", "KartaOsobiste", "KartaZbiorowe", "KartaSystem",
                          "KartaLiczebnosc"})
        dm().Database1.execute(QStringLiteral("UPDATE USTAWIENIA SET %1 = :v").arg(QLatin1String(s)), {{"v", false}});
    // Replaces the 2 set in SetUp before the card is built; the result is then expected with "+"
    // in place of "±".
    method(QStringLiteral("OblNiepRozsz"), 3);
    airborne::StationaryDustCard card(nullptr);
    EXPECT_EQ(card.report().reportTitle, "Karta badań pyłu");
    const auto pages = card.report().prepare();
    // One page for each workplace, in the order they were added.
    ASSERT_EQ(pages.size(), 2u);
    const QStringList first = pages[0].texts();
    for (const char* s : {"PYŁ", "Pył mąki", "1,41 (+2,84) mg/m³", "Zawartość WKK", "frakcja respirabilna", "0,8"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s << "\n" << first.join('|').toStdString();
    EXPECT_FALSE(first.contains("frakcja wdychalna")) << "no inhalable content";
    // Whole texts are counted, so this is the lone unit of the respirable content; an inhalable
    // line would bring a second one.
    EXPECT_EQ(first.count("%"), 1);
    // The bare words "frakcja respirabilna" are on this page already, next to the WKK content.
    // Joining the texts allows a search for a part of one, and the trailing " - " is what marks
    // the index line.
    EXPECT_FALSE(first.join('|').contains("frakcja respirabilna - ")) << "no respirable index";
    const QStringList second = pages[1].texts();
    EXPECT_FALSE(second.contains("Zawartość WKK"));
    EXPECT_FALSE(second.join('|').contains("Frakcja wdychalna - ")) << "no index, no limit";
    for (const auto& page : pages) {
        const QStringList t = page.texts();
        // Guards the index below, which counts back two from the end.
        ASSERT_GE(t.size(), 2);
        // The heading is last but one, so exactly one text follows it and nothing of the
        // switched-off parts comes after.
        EXPECT_EQ(t[t.size() - 2], "STANOWISKO PRACY") << t.join('|').toStdString();
    }
}

TEST_F(StationaryDustPrintouts, TheProtocolPrintedToPdfReadsItsWorkplacesAndSamples)
{
    // Reading the PDF back depends on this external tool; checking for it first tells a missing
    // tool from a faulty printout.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir folder;
    airborne::StationaryDustProtocol protocol(nullptr);
    const QString t = printtest::printedText(protocol.report().prepare(), folder.filePath(QStringLiteral("PS.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    // Here t is one string, so these are searches for parts of it and not comparisons of whole
    // texts as in the tests above.
    for (const char* s : {"STANOWISKO - 1", "STANOWISKO - 2", "Magazynier", "Pył mąki", "C/1", "R/1",
                          "POBRANE PRÓBKI POWIETRZA - frakcja respirabilna", "FRAKCJA RESPIRABILNA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}
