// The protocols of energy expenditure, WW and WL, of a man's and a woman's workplace as prepared
// pages and printed to PDF: the sex as "Mężczyzna" or "Kobieta", the reporting mode's brackets,
// each activity's rates (WW its readings list, WL its posture and kind of work), and the
// equipment listed only by WW.
#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/thermal/energy/energy_domain.h"
#include "domains/thermal/energy/energy_printouts.h"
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

// Describes one method per entry, so that the same fixture and tests run for WW and WL. Two kinds
// of names stand side by side: workplaces and rows are dataset names for DatasetNamed, while
// rowTable, link and workplaceTable go into SQL. Mixing them up breaks either the lookup or the
// cleaning statements.
const struct EnergyProtocol {
    // Also the key into methodByDomain, the switch between the two protocol classes, the PDF's
    // file name and the suffix of the test names.
    const char* code;
    const char* workplaces;
    const char* rows;
    const char* rowTable;
    // The column of rowTable that holds the NumerRec of the workplace a row belongs to.
    const char* link;
    const char* workplaceTable;
    const char* title;
    const char* subtitle;
    // Whether the equipment heading is expected; the test checks its absence for WL as strictly as
    // its presence for WW.
    bool equipment;
} kProtocols[] = {
    {"WW", "TWydWPZlecenie", "TWydWPWyniki", "WYDWPWYNIKI", "NrWydWPZlec", "WYDWPZLEC",
     "Protokół z badań wydatku energetycznego metodą wentylacji płuc", "ocena wydatku energetycznego metodą wentylacji płuc",
     true},
    {"WL", "TWydMTZlecenie", "TWydMTWyniki", "WYDMTWYNIKI", "NrWydMTZlec", "WYDMTZLEC",
     "Protokół z badań wydatku energetycznego metodą tabelaryczną",
     "ocena wydatku energetycznego metodą tabelaryczną (wg G. Lehmanna)", false},
};

// GoogleTest finds this by argument-dependent lookup and shows the code in messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const EnergyProtocol& p, std::ostream* os)
{
    *os << p.code;
}

// Replaces the workplaces of the tested method's scope with a man's and a woman's, the man's with
// one activity. The parameter decides which tables are cleaned and filled, which fields the
// activity gets and which protocol class is built, so the tests themselves need few branches.
class EnergyPrintouts : public ::testing::TestWithParam<EnergyProtocol> {
protected:
    void SetUp() override
    {
        const EnergyProtocol& p = GetParam();
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QString::fromLatin1(p.code)));
        method(QStringLiteral("OblNiepRozsz"), 2);
        // One decimal place, which turns 112.0 and 8.5 into "112,0 (±8,5)".
        method(QStringLiteral("WynikMiejsc"), 1);
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // The rows go first, because they are found through their workplaces; once those were
        // deleted, the subquery would match nothing. Table and column names cannot be bound as SQL
        // parameters and are put in with arg, while the scope's key is bound.
        dm().Database1.execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT NumerRec FROM %3 WHERE NrZleceniaZakr = :s)")
                                   .arg(QLatin1String(p.rowTable), QLatin1String(p.link), QLatin1String(p.workplaceTable)),
                               {{"s", scope}});
        dm().Database1.execute(
            QStringLiteral("DELETE FROM %1 WHERE NrZleceniaZakr = :s").arg(QLatin1String(p.workplaceTable)), {{"s", scope}});
        kit::db::Table& w = dm().DatasetNamed(QString::fromLatin1(p.workplaces));
        kit::db::Table& rows = dm().DatasetNamed(QString::fromLatin1(p.rows));
        // Both workplaces share all values but the name and the sex, which is why the tests expect
        // each result text twice.
        auto workplace = [&](const char* name, bool man) {
            testsupport::addRecord(
                w, Values{{"Stanowisko", QString::fromUtf8(name)}, {"MiejscePomiarow", QStringLiteral("Hala Ł")},
                          {"DataBadan", QDate(2024, 1, 15)}, {"DataObliczen", QDate(2024, 1, 16)}, {"Plec", man},
                          {"Wiek", 40}, {"Masa", 70}, {"Wzrost", 175}, {"CzasTrwaniaDniaRob", 480},
                          {"SystemPracy", QStringLiteral("Dwuzmianowy")}, {"MNWm", 68.75}, {"UMNWm", 8.5},
                          {"MBWm", 112.0}, {"UMBWm", 8.5}, {"MNJ", 3652.1}, {"UMNJ", 451.6}, {"MBJ", 5949.3},
                          {"UMBJ", 451.6}, {"MNCal", 872.6}, {"UMNCal", 107.9}, {"MBCal", 1421.4}, {"UMBCal", 107.9},
                          {"Klasa", QStringLiteral("Praca średnio ciężka")}, {"CzasPracy", 480.0}});
        };
        workplace("Ładowacz", true);
        // The activity is added between the two workplaces, straight after the man's, and its
        // values name no workplace themselves. Keep this order when adding more.
        Values activity{{"OpisCzynnosci", QStringLiteral("Przenoszenie skrzyń")}, {"CzasEksp", 300.0}, {"MWm", 95.0}};
        // The explicit QVariant makes the deduced pair match the element type of Values. The other
        // branch appends a whole list of fields.
        if (p.code == QLatin1String("WW"))
            activity << std::pair{QStringLiteral("Metab"), QVariant(QStringLiteral("90 100;95"))};
        else
            activity << Values{{"PozycjaCialaOpis", "siedząca"}, {"PozycjaCialaM", 10.0},
                               {"GrupaMiesniOpis", "praca dwoma ramionami - średnia"}, {"GrupaMiesniM", 85.0}};
        testsupport::addRecord(rows, activity);
        workplace("Pakowaczka", false);
        rows.close();
        w.close();
        // The masks are set for the domain under test, after SetUp has stored the number of
        // decimal places.
        domains::setResultMasks(p.code == QLatin1String("WW") ? thermal::energy::ww() : thermal::energy::wl());
    }
    DataModule& dm() { return f.dm(); }
    // Changes one setting of the tested method. The field is pasted into the statement, so pass
    // only column names written in the code; the value is bound.
    void method(const QString& field, const QVariant& value)
    {
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                               {{"v", value}, {"k", f.methodByDomain.value(QString::fromLatin1(GetParam().code))}});
    }
    // Builds a new protocol on each call and hands it to the caller as the base type, so a test
    // can change the mode, call this again and check both methods with the same code. Any code
    // other than "WW" gives the table method.
    std::unique_ptr<domains::printouts::Protocol> protocol()
    {
        if (GetParam().code == QLatin1String("WW"))
            return std::make_unique<thermal::energy::VentilationProtocol>(nullptr);
        return std::make_unique<thermal::energy::TableMethodProtocol>(nullptr);
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// Both workplaces with their results after the mode's bracket, the sex of each, the activity's
// rates, the description lines without protection, the equipment only in WW.
TEST_P(EnergyPrintouts, TheProtocolPrintsTheShiftsResultsTheSexAndTheActivities)
{
    const EnergyProtocol& p = GetParam();
    // Only the bracket differs between the modes: 112.0 with 8.5 reads "112,0 (±8,5)" in mode 2
    // and "112,0 (+8,5)" in mode 3.
    const struct {
        int mode;
        const char* gross;
        const char* energy;
    } modes[] = {{2, "112,0 (±8,5)", "5949,3 (±451,6)"}, {3, "112,0 (+8,5)", "5949,3 (+451,6)"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        // Stored before the protocol is built, so each turn gets a protocol that has seen only its
        // own mode.
        method(QStringLiteral("OblNiepRozsz"), m.mode);
        const auto printout = protocol();
        EXPECT_EQ(printout->report().reportTitle, QString::fromUtf8(p.title));
        const auto pages = printout->report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_TRUE(t.contains(QString::fromUtf8(p.subtitle)));
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        // Two, as both workplaces were given the same results; one would mean that a workplace
        // lost them.
        EXPECT_EQ(t.count(QString::fromUtf8(m.gross)), 2) << t.join('|').toStdString();
        EXPECT_EQ(t.count(QString::fromUtf8(m.energy)), 2);
        EXPECT_EQ(t.count("Praca średnio ciężka"), 2);
        // Caption and value are separate texts printed one after the other, so the value stands at
        // the caption's index plus one. The second search starts past the first caption to reach
        // the woman's.
        const int first = t.indexOf("Płeć - ");
        ASSERT_GE(first, 0);
        EXPECT_EQ(t.value(first + 1), "Mężczyzna");
        EXPECT_EQ(t.value(t.indexOf("Płeć - ", first + 1) + 1), "Kobieta");
        EXPECT_TRUE(t.contains("Dwuzmianowy"));
        EXPECT_FALSE(t.contains("Ochrony osobiste:"));
        // Compares two booleans, so an equipment heading in WL fails just as a missing one in WW
        // does.
        EXPECT_EQ(t.contains("Wyposażenie badawcze:"), p.equipment);
        const int activity = t.indexOf("Przenoszenie skrzyń");
        ASSERT_GE(activity, 0);
        if (p.code == QLatin1String("WW")) {
            // Four neighbouring texts in print order: description, exposure time, readings as
            // entered, rate.
            EXPECT_EQ(t.mid(activity, 4), (QStringList{"Przenoszenie skrzyń", "300", "90 100;95", "95,0"}));
        } else {
            // The rate comes before its two parts here. The stored 95,0 agrees with 10 for the
            // posture and 85 for the work, but it was written by SetUp and is not computed in this
            // test. The double space in the second caption is part of the expected text.
            EXPECT_EQ(t.mid(activity, 9),
                      (QStringList{"Przenoszenie skrzyń", "300", "95,0", "Pozycja ciała podczas pracy - ", "siedząca",
                                   "10", "Grupa mięśni zaangażowanych  w pracę - ", "praca dwoma ramionami - średnia",
                                   "85"}))
                << t.mid(activity, 9).join('|').toStdString();
        }
    }
}

TEST_P(EnergyPrintouts, TheProtocolPrintedToPdfReadsItsWorkplaces)
{
    // An assertion rather than an expectation, since nothing below can be judged without the tool.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    const auto printout = protocol();
    const QString t = printtest::printedText(printout->report().prepare(),
                                             folder.filePath(QString::fromLatin1(GetParam().code) + QStringLiteral(".pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    // Only texts common to both methods are listed, as this test does not branch on the code.
    for (const char* s : {"STANOWISKO - 2", "Przenoszenie skrzyń", "Kobieta", "Mężczyzna", "Pakowaczka", "OCENA NARAŻENIA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The codes become the ends of the test names, so each must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(WWandWL, EnergyPrintouts, ::testing::ValuesIn(kProtocols),
                         [](const auto& info) { return std::string(info.param.code); });
