// The protocol and the card of cold environments (MZ), of a homogeneous workplace with three
// activity rows and a non-homogeneous one without rows, as prepared pages and printed to PDF:
// the readings at three heights under each row, the flag texts, the reporting mode's brackets,
// a card's result block for each row and its permitted time with "min" only after a number.
#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/thermal/cold/cold_domain.h"
#include "domains/thermal/cold/cold_printouts.h"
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

const QString kRowsTitle = QStringLiteral("WYNIKI POMIARÓW EKSPOZYCJI NA ŚRODOWISKA ZIMNE");

// One evaluated row of the readings `t` at abdomen height and its permitted time.
Values row(const char* activity, double time, double t, const char* tdop)
{
    const QString reading = QString::number(t).replace(u'.', u',');
    return {{"OpisCzynnosci", QString::fromUtf8(activity)}, {"CzasEksp", time}, {"Metabolizm", 150.0},
            {"TgB", reading}, {"TaB", reading}, {"RHB", "80"}, {"VaB", "1"}, {"Tg", t}, {"Ta", t}, {"RH", 80.0},
            {"Va", 1.0}, {"To", t}, {"Tr", t}, {"Var", 1.48}, {"IREQm", 1.57}, {"UIREQm", 0.12},
            {"IREQm2J", 0.2434}, {"UIREQm2J", 0.0186}, {"IREQn", 1.87}, {"Iclm", 1.77}, {"Icln", 2.13},
            {"Twc", -13.2}, {"UTwc", 0.8}, {"Tdop", QString::fromUtf8(tdop)}};
}

class ColdPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("MZ")));
        method(QStringLiteral("OblNiepRozsz"), 2);
        method(QStringLiteral("WynikMiejsc"), 2);
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        for (const char* sql :
             {"DELETE FROM MIKZIWYNIKI WHERE NrMZZlec IN (SELECT NumerRec FROM MIKZIZLEC WHERE NrZleceniaZakr = :s)",
              "DELETE FROM MIKZIZLEC WHERE NrZleceniaZakr = :s"})
            dm().Database1.execute(QString::fromLatin1(sql), {{"s", scope}});
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TMikZiZlecenie"));
        kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TMikZiWyniki"));
        auto workplace = [&](const char* name, const Values& extra) {
            testsupport::addRecord(w, Values{{"Stanowisko", QString::fromUtf8(name)},
                                             {"MiejscePomiarow", QStringLiteral("Chłodnia Ł")},
                                             {"DataBadan", QDate(2024, 1, 15)},
                                             {"DataObliczen", QDate(2024, 1, 16)},
                                             {"Icl", 2.1},
                                             {"PrzenikalnoscPary", 8.0}} +
                                          extra);
        };
        workplace("Magazynier", {{"SrodowiskoJednorodne", true}, {"PMV", -1.5}, {"Te", 300.0},
                                 {"OpisOdziezy", QStringLiteral("Kurtka puchowa")},
                                 {"WarunkiBadan", QStringLiteral("Wiatr północny")}});
        for (const Values& r : {row("Kompletacja", 120, -10, "Ekspozycja ciągła"), row("Rozładunek", 120, -20, "257,7"),
                                row("Mycie komory", 60, -40, "Ekspozycja zabroniona")})
            testsupport::addRecord(rows, r);
        workplace("Portier", {{"SrodowiskoJednorodne", false}});
        rows.close();
        w.close();
        domains::setResultMasks(thermal::cold::mz());
    }
    DataModule& dm() { return f.dm(); }
    void method(const QString& field, const QVariant& value)
    {
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                               {{"v", value}, {"k", f.methodByDomain.value(QStringLiteral("MZ"))}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// Every row with its readings at three heights and its assessment, the heading also over a
// workplace without rows, the flags as "TAK" and "NIE", the clothing and the outer conditions
// last among the description lines, and the reporting mode's bracket before each uncertainty.
TEST_F(ColdPrintouts, TheProtocolPrintsEveryRowsReadingsAndAssessmentWithTheModesBrackets)
{
    const struct {
        int mode;
        const char* ireq;
        const char* ireq2;
        const char* twc;
    } modes[] = {{2, "1,57 (±0,12) clo,", "0,2434 (±0,0186) m²K/W", "-13,2 (±0,8) °C"},
                 {3, "1,57 (+0,12) clo,", "0,2434 (+0,0186) m²K/W", "-13,2 (+0,8) °C"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        method(QStringLiteral("OblNiepRozsz"), m.mode);
        thermal::cold::ColdProtocol protocol(nullptr);
        EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań środowisk cieplnych zimnych");
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        for (const char* s : {m.ireq, m.ireq2, m.twc})
            EXPECT_EQ(t.count(QString::fromUtf8(s)), 3) << s << "\n" << t.join('|').toStdString();
        EXPECT_EQ(t.count(kRowsTitle), 2);
        for (const char* s : {"Kompletacja", "Rozładunek", "Mycie komory", "257,7", "Ekspozycja zabroniona",
                              "Kurtka puchowa", "Wiatr północny", "ŚREDNIA", "Kostki nóg "})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        EXPECT_FALSE(t.contains("Warunki metrologiczne:"));
        // "min" after a permitted time of minutes, not after continuous exposure.
        EXPECT_EQ(t.value(t.indexOf("257,7") + 1), "min");
        EXPECT_EQ(t.value(t.indexOf("Ekspozycja zabroniona") + 1), "min");
        EXPECT_NE(t.value(t.indexOf("Ekspozycja ciągła") + 1), "min");
        // The clothing and the outer conditions close the description, before the workplace's indices.
        const int clothing = t.indexOf("Odzież:");
        ASSERT_GE(clothing, 0);
        EXPECT_EQ(t.mid(clothing, 4),
                  (QStringList{"Odzież:", "Kurtka puchowa", "Zewnętrzne warunki metrologiczne:", "Wiatr północny"}));
        // The clothing's permeability under the name its description box gives it.
        EXPECT_TRUE(t.contains("Przenikalność pary wodnej")) << t.join('|').toStdString();
        const int flag = t.indexOf("Środowiska jednorodne - ");
        ASSERT_GE(flag, 0);
        EXPECT_EQ(t.value(flag + 1), "TAK");
        EXPECT_EQ(t.value(t.indexOf("Środowiska jednorodne - ", flag + 1) + 1), "NIE");
        // A row: its description and duration, then tg at the three heights with its mean.
        const int first = t.indexOf("Kompletacja");
        EXPECT_EQ(t.value(first + 1), "120");
        const int humidity = t.indexOf("Wilgotność względna powietrza RH   %", first);
        ASSERT_GT(humidity, first);
        EXPECT_EQ(t.mid(humidity + 1, 4), (QStringList{"", "80", "", "80,00"})) << "the abdomen alone, then the mean";
    }
}

// Three rows give three result blocks, each with its own interpretation, and the workplace
// once after them; "min" follows a permitted time that is not continuous exposure; a workplace
// without rows prints its indices and its description; mode 3 puts "(+" before both uncertainties.
TEST_F(ColdPrintouts, TheCardPrintsAResultBlockForEachRow)
{
    method(QStringLiteral("OblNiepRozsz"), 3);
    thermal::cold::ColdCard card(nullptr);
    EXPECT_EQ(card.report().reportTitle, "Karta badań mikroklimatu zimnego");
    // A card a workplace, however many pages its rows take.
    const QStringList all = testsupport::pageTexts(card.report().prepare());
    const QString title = QStringLiteral("KARTA BADAŃ I POMIARÓW CZYNNIKÓW SZKODLIWYCH ");
    ASSERT_EQ(all.count(title), 2);
    const int second = all.lastIndexOf(title);
    const QStringList t = all.mid(0, second);
    EXPECT_EQ(t.count("WYNIK POMIARU"), 3) << t.join('|').toStdString();
    EXPECT_EQ(t.count("INTERPRETACJA WYNIKU"), 3);
    EXPECT_EQ(t.count("1,57 (+0,12) clo"), 3);
    EXPECT_EQ(t.count("-13,2 (+0,8) °C"), 3);
    for (const char* s : {"MIKROKLIMAT ZIMNY", "Wskaźnik PMV", "-1,5", "Izolacyjności odzieży Icl pracownika"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    const struct {
        const char* tdop;
        bool minutes;
    } times[] = {{"Ekspozycja ciągła", false}, {"257,7", true}, {"Ekspozycja zabroniona", true}};
    for (const auto& c : times) {
        const int at = t.indexOf(QString::fromUtf8(c.tdop));
        ASSERT_GE(at, 0) << c.tdop;
        EXPECT_EQ(t.value(at + 1) == QLatin1String("min"), c.minutes) << c.tdop;
    }
    EXPECT_EQ(t.count("STANOWISKO PRACY"), 1);
    EXPECT_GT(t.indexOf("STANOWISKO PRACY"), t.lastIndexOf("Czas narażenia "));
    EXPECT_LT(t.indexOf("Kompletacja"), t.indexOf("Rozładunek"));

    const QStringList empty = all.mid(second);
    for (const char* s : {"MIKROKLIMAT ZIMNY", "Wskaźnik PMV", "STANOWISKO PRACY", "Portier"})
        EXPECT_TRUE(empty.contains(QString::fromUtf8(s))) << s << "\n" << empty.join('|').toStdString();
    EXPECT_FALSE(empty.contains("WYNIK POMIARU"));
}

TEST_F(ColdPrintouts, TheProtocolAndTheCardPrintedToPdfReadTheirRows)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    {
        thermal::cold::ColdProtocol protocol(nullptr);
        const QString t = printtest::printedText(protocol.report().prepare(), folder.filePath(QStringLiteral("MZ.pdf")));
        ASSERT_FALSE(t.isEmpty()) << "printed and read back";
        for (const char* s : {"STANOWISKO - 2", "Mycie komory", "257,7", "WYNIKI POMIARÓW EKSPOZYCJI", "Portier"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
    thermal::cold::ColdCard card(nullptr);
    const QString t = printtest::printedText(card.report().prepare(), folder.filePath(QStringLiteral("MZk.pdf")));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.count(QStringLiteral("INTERPRETACJA")), 3) << t.toStdString();
    for (const char* s : {"Rozładunek", "Ekspozycja ciągła", "MIKROKLIMAT ZIMNY"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}
