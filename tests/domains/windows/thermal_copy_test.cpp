// The copy of activity rows between the thermal-environment domains: the client's MG, MU and MZ
// workplaces, and "Wklej" into the results of the scope line's domain with the lists the two
// domains share and fixed values for what the source lacks.
#include "noise_fixture.h"
#include "results_copy_fixture.h"

#include "core/data_module.h"
#include "domains/results_copy_window.h"
#include "domains/results_window.h"
#include "domains/thermal/thermal_copy.h"
#include "domains/workplace_list_window.h"
#include "core/action_registry.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/qstring_printer.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <gtest/gtest.h>

using domains::ResultsCopyWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

struct Domain {
    const char* workplaces;  // dataset
    const char* rows;        // dataset
    const char* table;       // of the rows
    const char* link;
};

Domain domainOf(const QString& code)
{
    if (code == QLatin1String("MG"))
        return {"TMikGoZlecenie", "TMikGoWyniki", "MIKGOWYNIKI", "NrMGZlec"};
    if (code == QLatin1String("MU"))
        return {"TMikUmZlecenie", "TMikUmWyniki", "MIKUMWYNIKI", "NrMUZlec"};
    return {"TMikZiZlecenie", "TMikZiWyniki", "MIKZIWYNIKI", "NrMZZlec"};
}

// A row as each domain measures it, with a result that no copy takes along.
Values sourceRow(const QString& code, const QString& activity)
{
    Values v{{"OpisCzynnosci", activity}, {"CzasEksp", 45.0}, {"TaG", "30"}, {"TaB", "31; 32"}, {"TaK", "-2"},
             {"TgG", "40"},              {"TgB", "41"},      {"TgK", "42"}, {"Ta", 31.456}};
    if (code == QLatin1String("MG"))
        v << std::pair{QStringLiteral("TnwG"), QVariant("25")} << std::pair{QStringLiteral("TnwB"), QVariant("26")}
          << std::pair{QStringLiteral("TnwK"), QVariant("27")};
    else
        v += Values{{"RHG", "60"}, {"RHB", "61"}, {"RHK", "62"}, {"VaG", "0,1"}, {"VaB", "0,2"}, {"VaK", "0,3"}};
    if (code == QLatin1String("MZ"))
        v << std::pair{QStringLiteral("Metabolizm"), QVariant(150.0)};
    return v;
}

class ThermalCopy : public ::testing::Test {
protected:
    void SetUp() override { dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo); }
    DataModule& dm() { return f.dm(); }

    // A workplace of `code` with these rows; it and its scope line stay current.
    int workplace(const QString& code, const QString& name, const QList<Values>& rows = {})
    {
        const Domain d = domainOf(code);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(code));
        const int key = testsupport::addRecord(dm().DatasetNamed(QString::fromLatin1(d.workplaces)),
                                               {{"Stanowisko", name},
                                                {"MiejscePomiarow", QStringLiteral("Hala Ł")},
                                                {"DataBadan", QDate(2024, 3, 12)},
                                                {"DataObliczen", QDate(2024, 3, 13)}});
        for (const Values& row : rows)
            testsupport::addRecord(dm().DatasetNamed(QString::fromLatin1(d.rows)), row);
        return key;
    }
    QStringList stored(const QString& code, int workplace, const QStringList& fields)
    {
        const Domain d = domainOf(code);
        return copytest::storedRows(dm(), QString::fromLatin1(d.table), QString::fromLatin1(d.link), workplace, fields);
    }
    static void choose(ResultsCopyWindow& w, const QString& code, int workplace) { copytest::choose(w, code, workplace); }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// The workplaces of the three domains, each named by its domain; the rows of the chosen one with
// their air temperature, whichever domain it is.
TEST_F(ThermalCopy, ListsTheClientsThermalWorkplacesAndTheRowsOfTheChosenOne)
{
    const int hot = workplace("MG", "Hutnik", {sourceRow("MG", "Spust")});
    const int cold = workplace("MZ", "Magazynier", {sourceRow("MZ", "Chłodnia"), sourceRow("MZ", "Rampa")});
    workplace("MU", "Biuro");
    ResultsCopyWindow w(thermal::thermalCopy());
    EXPECT_EQ(w.objectName(), "TForm107");
    EXPECT_EQ(w.windowTitle(), "Kopiuj wyniki dla oceny środowisk cieplnych");
    const auto headers = [](const QAbstractItemModel* model) {
        QStringList out;
        for (int c = 0; c < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal).toString();
        return out;
    };
    EXPECT_EQ(headers(w.SourcesGrid()->model()),
              (QStringList{"Numer zlecenia", "Data badań", "Stanowisko", "Miejsce pomiarów", "Dziedzina badań"}));
    EXPECT_EQ(headers(w.TasksGrid()->model()), (QStringList{"Opis czynności zawodowej", "Temp. powietrza ta [st.C]"}));
    QStringList listed;
    for (w.Sources().first(); !w.Sources().eof(); w.Sources().next())
        if (w.Sources().fieldByName("Stanowisko").asString() != QStringLiteral("Przykład"))  // the fixture's own
            listed << w.Sources().fieldByName("Stanowisko").asString() + "|" +
                          w.Sources().fieldByName("Dziedzina").displayText();
    EXPECT_EQ(listed, (QStringList{"Biuro|Mikroklimat umiarkowany", "Hutnik|Mikroklimat gorący",
                                   "Magazynier|Mikroklimat zimny"}));
    for (const auto& [code, key, rows] : {std::tuple{"MG", hot, 1}, std::tuple{"MZ", cold, 2}}) {
        choose(w, code, key);
        EXPECT_EQ(w.Tasks().recordCount(), rows) << code;
        w.Tasks().first();
        EXPECT_EQ(w.Tasks().fieldByName("Ta").displayText(), "31,46") << code;
    }
}

// Every pair of domains: the description, time, air and globe lists always; the wet-bulb lists
// only between hot environments, humidity and air velocity between moderate and cold ones (50 %
// and still air from a hot one), the metabolic rate only from cold to cold (0 otherwise); no
// result travels.
TEST_F(ThermalCopy, WklejAppendsTheRowsWithWhatTheTwoDomainsShare)
{
    const QString common = QStringLiteral("Kucie|45|30|31; 32|-2|40|41|42||");
    const struct {
        const char* source;
        const char* target;
        QStringList own;  // the target's own fields
        const char* expected;
    } cases[] = {
        {"MG", "MG", {"TnwG", "TnwB", "TnwK"}, "25|26|27"},
        {"MU", "MG", {"TnwG", "TnwB", "TnwK"}, "0|0|0"},
        {"MZ", "MG", {"TnwG", "TnwB", "TnwK"}, "0|0|0"},
        {"MG", "MU", {"RHG", "RHB", "RHK", "VaG", "VaB", "VaK"}, "50|50|50|0|0|0"},
        {"MU", "MU", {"RHG", "RHB", "RHK", "VaG", "VaB", "VaK"}, "60|61|62|0,1|0,2|0,3"},
        {"MZ", "MU", {"RHG", "RHB", "RHK", "VaG", "VaB", "VaK"}, "60|61|62|0,1|0,2|0,3"},
        {"MG", "MZ", {"RHG", "RHB", "RHK", "VaG", "VaB", "VaK", "Metabolizm"}, "50|50|50|0|0|0|0"},
        {"MU", "MZ", {"RHG", "RHB", "RHK", "VaG", "VaB", "VaK", "Metabolizm"}, "60|61|62|0,1|0,2|0,3|0"},
        {"MZ", "MZ", {"RHG", "RHB", "RHK", "VaG", "VaB", "VaK", "Metabolizm"}, "60|61|62|0,1|0,2|0,3|150"},
    };
    const QStringList head{"OpisCzynnosci", "CzasEksp", "TaG", "TaB", "TaK", "TgG", "TgB", "TgK", "Ta"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " into " + c.target);
        const int source = workplace(c.source, QStringLiteral("Źródło"), {sourceRow(c.source, "Kucie"), sourceRow(c.source, "Kucie")});
        const int target = workplace(c.target, QStringLiteral("Cel"));
        kit::db::Table& rows = dm().DatasetNamed(QString::fromLatin1(domainOf(c.target).rows));
        rows.open();
        {
            ResultsCopyWindow w(thermal::thermalCopy());
            w.show();
            choose(w, c.source, source);
            EXPECT_TRUE(w.Wklej());
            EXPECT_FALSE(w.isVisible());
        }
        rows.close();
        const QString expected = common + QString::fromLatin1(c.expected);
        EXPECT_EQ(stored(c.target, target, head + c.own), (QStringList{expected, expected}));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    }
}

// A row the target refuses stops the paste there: the rows before it stay, that one is
// cancelled, the message names it and why, and the window stays open.
TEST_F(ThermalCopy, ARefusedRowStopsThePasteNamingItAndKeepsTheRowsBefore)
{
    const int source = workplace("MG", "Hutnik", {sourceRow("MG", "Spust"), sourceRow("MG", "Odlew"), sourceRow("MG", "Próba")});
    dm().Database1.execute(QStringLiteral("UPDATE MIKGOWYNIKI SET TaB = NULL WHERE OpisCzynnosci = 'Odlew'"));
    const int target = workplace("MU", "Biuro");
    kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TMikUmWyniki"));
    rows.open();
    ResultsCopyWindow w(thermal::thermalCopy());
    w.show();
    choose(w, "MG", source);
    EXPECT_FALSE(w.Wklej());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(rows.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(stored("MU", target, {"OpisCzynnosci", "CzasEksp", "RHB"}), (QStringList{"Spust|45|50"}));
    EXPECT_EQ(dialogs.texts(), (QStringList{"Nie skopiowano wiersza 2: Pole \"Temperatura powietrza ta\" nie może "
                                            "pozostać niewypełnione."}));
}

// "Kopiuj wyniki" of every thermal results window opens this one copy window.
TEST_F(ThermalCopy, KopiujWynikiOfEachThermalResultsWindowOpensIt)
{
    InstallDomains();
    const struct {
        const char* code;
        const char* list;
        const char* results;
    } windows[] = {{"MG", "TForm102", "TForm104"}, {"MU", "TForm108", "TForm110"}, {"MZ", "TForm112", "TForm114"}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.code);
        const int place = workplace(c.code, QStringLiteral("Cel"));
        QString opened;
        noisetest::Windows driver;
        driver.on<domains::WorkplaceListWindow>(c.list, [&](domains::WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
            list.EnterResults();
        });
        driver.on<domains::ResultsWindow>(c.results, [&](domains::ResultsWindow& r) {
            ASSERT_TRUE(r.CopyResultsButton()->isVisibleTo(&r));
            QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        });
        driver.on<ResultsCopyWindow>("TForm107", [&](ResultsCopyWindow& w) { opened = w.objectName(); });
        ASSERT_TRUE(RunDomainWindow(QString::fromLatin1(c.code)));
        EXPECT_EQ(opened, "TForm107");
    }
    EXPECT_EQ(Form107, nullptr);
}

// A scope line of a domain the window does not serve has no rows to take the copy: "Wklej" says
// so, appends nothing and keeps the window open.
TEST_F(ThermalCopy, WklejIntoAScopeLineOfAnotherDomainAppendsNothing)
{
    const int source = workplace("MG", "Hutnik", {sourceRow("MG", "Spust")});
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("PS")));
    ResultsCopyWindow w(thermal::thermalCopy());
    w.show();
    choose(w, "MG", source);
    EXPECT_FALSE(w.Wklej());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Wyniki można wkleić tylko do stanowiska badań dziedziny tego okna; bieżący "
                                            "zakres zlecenia jest dziedziny \"PS\"."}));
    for (const char* table : {"MIKGOWYNIKI", "MIKUMWYNIKI", "MIKZIWYNIKI"})
        EXPECT_EQ(dm().Database1.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OpisCzynnosci = 'Spust'")
                                            .arg(QLatin1String(table)))
                      .toInt(),
                  QByteArray(table) == "MIKGOWYNIKI" ? 1 : 0)
            << table;
}
