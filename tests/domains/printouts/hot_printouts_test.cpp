// The protocol and the card of hot environments (MG), of three workplaces (at its reference value,
// above it, never evaluated), as prepared pages and printed to PDF: the flag texts, the readings
// at three heights under each row, the reporting mode's brackets, and the card's verdict.
#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/thermal/hot/hot_domain.h"
#include "domains/thermal/hot/hot_printouts.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"
#include "support/qstring_printer.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Neither sentence contains the other, because "nie" stands in the middle, so a search for one
// cannot hit the other even in the running text of a PDF.
const QString kNotExceeded = QStringLiteral("Normatyw higieniczny nie przekroczony.");
const QString kExceeded = QStringLiteral("Normatyw higieniczny przekroczony.");

class HotPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("MG")));
        method(QStringLiteral("OblNiepRozsz"), 2);
        method(QStringLiteral("WynikMiejsc"), 1);
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // The order of the two statements matters: the first finds its rows through the workplaces
        // that the second removes.
        for (const char* sql :
             {"DELETE FROM MIKGOWYNIKI WHERE NrMGZlec IN (SELECT NumerRec FROM MIKGOZLEC WHERE NrZleceniaZakr = :s)",
              "DELETE FROM MIKGOZLEC WHERE NrZleceniaZakr = :s"})
            dm().Database1.execute(QString::fromLatin1(sql), {{"s", scope}});
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TMikGoZlecenie"));
        kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TMikGoWyniki"));
        // The extra fields are appended after the common ones. A field given again there, as
        // Znaslonecznieniem for Odlewnik, takes the later value, which the "TAK", "NIE", "TAK" of
        // the protocol test relies on.
        auto workplace = [&](const char* name, const Values& extra) {
            testsupport::addRecord(w, Values{{"Stanowisko", QString::fromUtf8(name)},
                                             {"MiejscePomiarow", QStringLiteral("Huta Ł")},
                                             {"DataBadan", QDate(2024, 7, 15)},
                                             {"DataObliczen", QDate(2024, 7, 16)},
                                             {"SrodowiskoJednorodne", false},
                                             {"Znaslonecznieniem", true},
                                             {"Zaaklimatyzowana", false},
                                             {"RuchPowOdczuwalny", false},
                                             {"Metabolizm", 150.0}} +
                                          extra);
        };
        // The workplace's uncertainty is spelled UWGBT, the row's UWBGT; each table needs its own
        // spelling. This is the only workplace with Icl and a clothing description.
        workplace("Wytapiacz", {{"WBGT", 26.0}, {"UWGBT", 0.8}, {"WBGTodniesienia", 26.0}, {"Te", 60.0}, {"Icl", 0.6},
                                {"OpisOdziezy", QStringLiteral("Kombinezon aluminiowy")}});
        // The readings are text and may hold several values, the means are numbers. The stored
        // means fit a double weight for the middle height: with 43 as the mean of "42 44", (40 + 2
        // × 43 + 41) / 4 = 41.75, and likewise (25 + 2 × 26 + 27) / 4 = 26. Keep them consistent
        // when changing a reading.
        testsupport::addRecord(rows, {{"OpisCzynnosci", QStringLiteral("Spust surówki")}, {"CzasEksp", 60.0},
                                      {"TgG", "40"}, {"TgB", "42 44"}, {"TgK", "41"}, {"Tg", 41.75},
                                      {"TnwG", "20"}, {"TnwB", "21"}, {"TnwK", "22"}, {"Tnw", 21.0},
                                      {"TaG", "30"}, {"TaB", "30"}, {"TaK", "30"}, {"Ta", 30.0},
                                      {"WBGTG", 25.0}, {"WBGTB", 26.0}, {"WBGTK", 27.0}, {"WBGT", 26.0}, {"UWBGT", 0.8}});
        // Rounded to one place 26.05 prints as "26,1", so the excess stays visible beside a
        // reference of 26.0. No Icl is given, so the card must not print its clothing line.
        workplace("Odlewnik", {{"WBGT", 26.05}, {"UWGBT", 0.8}, {"WBGTodniesienia", 26.0}, {"Te", 60.0},
                               {"Znaslonecznieniem", false}});
        // Only the common fields: without an index and a reference the card has nothing to compare
        // and gives no verdict.
        workplace("Suwnicowy", {});
        rows.close();
        w.close();
        domains::setResultMasks(thermal::hot::mg());
    }
    DataModule& dm() { return f.dm(); }
    // Changes one setting of the MG method in the database; call it before constructing the
    // protocol.
    void method(const QString& field, const QVariant& value)
    {
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                               {{"v", value}, {"k", f.methodByDomain.value(QStringLiteral("MG"))}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

// The text printed right after `caption`, for each time it is printed.
QStringList after(const QStringList& texts, const QString& caption)
{
    QStringList out;
    // The bound i + 1 keeps the look-ahead inside the list: a caption at the very end adds
    // nothing, and an empty list gives an empty result. The caption must match a whole text,
    // trailing space included.
    for (qsizetype i = 0; i + 1 < texts.size(); ++i)
        if (texts[i] == caption)
            out << texts[i + 1];
    return out;
}

}  // namespace

// Each workplace's flags as "TAK" or "NIE", its index against its reference, and every row's
// temperatures at three heights with their means; the fixed footnote above the mode's.
TEST_F(HotPrintouts, TheProtocolPrintsTheFlagsAndEachRowsTemperaturesAtThreeHeights)
{
    thermal::hot::HotProtocol protocol(nullptr);
    EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań mikroklimatu gorącego");
    const auto pages = protocol.report().prepare();
    const QStringList t = testsupport::pageTexts(pages);
    EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"),
              (QStringList{"STANOWISKO - 1", "STANOWISKO - 2", "STANOWISKO - 3"}));
    // One answer per workplace in print order. Comparing the full list also proves that the
    // caption is printed exactly three times.
    EXPECT_EQ(after(t, "Z nasłonecznieniem - "), (QStringList{"TAK", "NIE", "TAK"}));
    EXPECT_EQ(after(t, "Osoba zaaklimatyzowana - "), (QStringList{"NIE", "NIE", "NIE"}));
    EXPECT_EQ(after(t, "Środowiska jednorodne - "), (QStringList{"NIE", "NIE", "NIE"}));
    // A single entry, since the caption is left out for the two workplaces without a clothing
    // description.
    EXPECT_EQ(after(t, "Odzież:"), QStringList{"Kombinezon aluminiowy"});
    for (const char* s : {"wyznaczanie wskaźnika obciążenia termicznego WBGT", "26,0 (±0,8)", "26,1 (±0,8)",
                          "Spust surówki", "42 44", "41,75", "21,00", "* Wartość odniesienia WBGT dla odzieży Icl=0,6 clo"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
    // Under the row: its head, abdomen and ankle readings of the globe temperature, then the mean.
    const int globe = t.indexOf("40");
    // The search is for a text that is exactly "40", the first globe reading; it returns -1 if
    // there is none, and the comparison below would then start at a wrong place.
    ASSERT_GE(globe, 0) << t.join('|').toStdString();
    EXPECT_EQ(t.mid(globe, 4), (QStringList{"40", "42 44", "41", "41,75"}));
}

// Mode 3 prints "(+" before the workplace's and the rows' uncertainty.
TEST_F(HotPrintouts, TheThirdReportingModeMarksTheUncertaintiesWithAPlus)
{
    method(QStringLiteral("OblNiepRozsz"), 3);
    thermal::hot::HotProtocol protocol(nullptr);
    const QStringList t = testsupport::pageTexts(protocol.report().prepare());
    // Wytapiacz and its row both store 26.0 with 0.8, which makes two. Odlewnik prints "26,1" and
    // is not counted.
    EXPECT_EQ(t.count("26,0 (+0,8)"), 2) << t.join('|').toStdString();
    // Joined into one string so that the bracket is found anywhere inside a text, not only as a
    // text of its own.
    EXPECT_FALSE(t.join('|').contains(QStringLiteral("(±"))) << t.join('|').toStdString();
}

// The verdict at the reference value and above it; a workplace never evaluated has none.
TEST_F(HotPrintouts, TheCardsVerdictNeedsTheIndexAndItsReference)
{
    thermal::hot::HotCard card(nullptr);
    EXPECT_EQ(card.report().reportTitle, "Karta badań mikroklimatu gorącego ");
    const auto pages = card.report().prepare();
    ASSERT_EQ(pages.size(), 3u);
    // In the order SetUp adds the workplaces, one page each. An index equal to its reference, 26.0
    // against 26.0, counts as not exceeded.
    const struct {
        const char* verdict;  // nullptr: none
        bool icl;
    } expected[] = {{"Normatyw higieniczny nie przekroczony.", true}, {"Normatyw higieniczny przekroczony.", false},
                    {nullptr, false}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList t = pages[i].texts();
        EXPECT_TRUE(t.contains("MIKROKLIMAT GORĄCY")) << t.join('|').toStdString();
        // The pointer is tested first, so the null entry of the third workplace never reaches the
        // string comparison and gives false. The two checks together demand the right verdict and
        // the absence of the other.
        EXPECT_EQ(t.contains(kNotExceeded), expected[i].verdict && kNotExceeded == QLatin1String(expected[i].verdict));
        EXPECT_EQ(t.contains(kExceeded), expected[i].verdict && kExceeded == QLatin1String(expected[i].verdict));
        // A long caption wraps in its cell.
        EXPECT_EQ(t.join(u'|').replace(u'\n', u' ').contains(QStringLiteral("odzieży pracownika Icl=")), expected[i].icl)
            << t.join(u'|').toStdString();
    }
    // The three spaces before the unit are part of the printed text.
    EXPECT_TRUE(pages[0].texts().contains("26,0 (±0,8)   °C")) << pages[0].texts().join('|').toStdString();
}

TEST_F(HotPrintouts, TheProtocolAndTheCardPrintedToPdfReadTheirWorkplaces)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    thermal::hot::HotProtocol protocol(nullptr);
    const QString p = printtest::printedText(protocol.report().prepare(), folder.filePath(QStringLiteral("MG.pdf")));
    for (const char* s : {"STANOWISKO - 3", "Suwnicowy", "Spust surówki", "41,75"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
    // The white space between caption and answer may differ in the extracted text, hence the
    // pattern. Wytapiacz and Suwnicowy keep the common value true, Odlewnik does not: two matches.
    EXPECT_EQ(p.count(QRegularExpression(QStringLiteral("Z nasłonecznieniem -\\s+TAK"))), 2) << p.toStdString();
    thermal::hot::HotCard card(nullptr);
    // A file name of its own, as both PDFs go into the same folder.
    const QString c = printtest::printedText(card.report().prepare(), folder.filePath(QStringLiteral("MGK.pdf")));
    // Both verdicts must appear, one from the page of Wytapiacz and one from that of Odlewnik.
    for (const char* s : {"MIKROKLIMAT GORĄCY", "Normatyw higieniczny nie przekroczony.",
                          "Normatyw higieniczny przekroczony."})
        EXPECT_TRUE(c.contains(QString::fromUtf8(s))) << s << "\n" << c.toStdString();
}
