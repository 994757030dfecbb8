// The measurement domains as modules: every registered domain reaches its list from the main
// window, shows "Kopiuj opis" where the copy of descriptions unites it, and has its report
// tables; a domain registered twice, or a registry the report's tables disagree with, stops the
// start naming the code; and a made-up domain needs its own files and one registration line.
#include "noise_fixture.h"

#include "core/domain_list.h"
#include "core/results_exchange.h"
#include "domains/description_copy_rules.h"
#include "domains/domain_registry.h"
#include "domains/physical/noise/noise_domain.h"
#include "domains/results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/error.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/opener.h"
#include "orders/due_for_retesting.h"
#include "orders/register_sources.h"
#include "report/report_rows.h"
#include "report/results_tables.h"
#include "shell/main_window.h"
#include "shell/program_modules.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <iterator>

using domains::DomainModule;
using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using noisetest::NoiseTest;

namespace {

// The message of the error `run` throws; empty when it throws none.
QString errorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const kit::Error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Every domain with windows, as the main window and the description window show it. A domain
// that registers its windows adds its row here. `list` is the window the results button opens
// (noise emitted to the environment has no list: its description opens at once, a window of
// its own and no shared description).
const struct {
    const char* code;
    const char* list;
    const char* copyDescription;  // the window "Kopiuj opis" opens; none where it is hidden
    bool sharedDescription = true;
} kDomainsWithWindows[] = {
    {"HS", "TForm30", "TForm33"}, {"HW", "TForm76", "TForm33"}, {"DO", "TForm36", "TForm33"},
    {"DM", "TForm40", "TForm33"}, {"OS", "TForm44", "TForm46"}, {"OE", "TForm85", "TForm46"},
    {"HZ", "TForm81", "", false},
    {"PD", "TForm51", "TForm33"}, {"CD", "TForm56", "TForm33"}, {"GT", "TForm60", "TForm33"},
    {"CS", "TForm64", "TForm33"},
    {"PW", "TForm129", "TForm33"},
    {"PS", "TForm70", "TForm33"},
    {"MG", "TForm102", "TForm33"},
    {"MZ", "TForm112", "TForm33"},
    {"MU", "TForm108", "TForm33"},
    {"WW", "TForm94", "TForm33"}, {"WL", "TForm98", "TForm33"},
    {"IC", "TForm92", "TForm33", false},
};

}  // namespace

TEST_F(NoiseTest, EveryRegisteredDomainOpensItsListShowsKopiujOpisWhereTheCopyUnitesItAndHasItsReportTables)
{
    SetTodaysDateForTests(QDate(2024, 6, 10));
    dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    InstallModules();
    auto window = std::make_unique<MainWindow>();
    window->show();
    QStringList withWindows;
    for (const DomainModule& m : domains::registeredDomains()) {
        SCOPED_TRACE(m.code.toStdString());
        EXPECT_TRUE(report::reportTableCodes().contains(m.code) || !m.openList || !m.inScopeReport);
        if (!m.openList)
            continue;
        withWindows << m.code;
        const auto* row = std::find_if(std::begin(kDomainsWithWindows), std::end(kDomainsWithWindows),
                                       [&](const auto& r) { return m.code == QLatin1String(r.code); });
        ASSERT_NE(row, std::end(kDomainsWithWindows)) << "a domain with windows has no row in the table";
        ASSERT_NE(m.descriptor, nullptr);

        QString opened;
        noisetest::Windows windows;
        windows.on<QDialog>(row->list, [&](QDialog& list) { opened = list.objectName(); });
        ASSERT_TRUE(dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value(m.code)));
        QTest::mouseClick(window->ButtonNamed("SpeedButton22"), Qt::LeftButton);
        EXPECT_EQ(opened, row->list);

        const QString copyWindow = QString::fromLatin1(row->copyDescription);
        EXPECT_EQ(domains::DescriptionCopyDomains().contains(m.code), copyWindow == QLatin1String("TForm33"));
        if (!row->sharedDescription)
            continue;
        WorkplaceDescriptionWindow description(*m.descriptor);
        EXPECT_EQ(description.CopyDescription()->isVisibleTo(&description), !copyWindow.isEmpty());
        if (!copyWindow.isEmpty()) {
            QString copyOpened;
            for (const char* name : {"TForm33", "TForm46"})
                windows.on<QDialog>(name, [&](QDialog& copy) { copyOpened = copy.objectName(); });
            description.CopyDescription()->click();
            EXPECT_EQ(copyOpened, copyWindow);
        }
        description.close();
    }
    EXPECT_EQ(withWindows.size(), static_cast<int>(std::size(kDomainsWithWindows)));
    window.reset();
    SetTodaysDateForTests({});
}

TEST_F(NoiseTest, ADomainRegisteredTwiceOrAReportTableWithoutItsDomainStopsTheStartNamingTheCode)
{
    InstallDomains();
    EXPECT_TRUE(errorOf([] { domains::registerDomain(noise::hsModule()); }).contains("HS"));

    // The registry as it stands, less the lighting of workplaces: its report tables have no domain.
    QList<DomainModule> withoutLighting;
    for (const DomainModule& m : domains::registeredDomains())
        if (m.code != QLatin1String("OS"))
            withoutLighting << m;
    EXPECT_TRUE(errorOf([&] { report::checkReportTables(withoutLighting); }).contains("OS"));

    // A domain with windows and no report tables.
    QList<DomainModule> withMadeUp = domains::registeredDomains();
    DomainModule madeUpWithWindows = domains::codeOnly(QStringLiteral("XX"));
    madeUpWithWindows.openList = [] {};
    withMadeUp << madeUpWithWindows;
    EXPECT_TRUE(errorOf([&] { report::checkReportTables(withMadeUp); }).contains("XX"));

    EXPECT_TRUE(errorOf([] { report::checkReportTables(domains::registeredDomains()); }).isEmpty());
    EXPECT_TRUE(errorOf(InstallDomains).isEmpty()) << "the start can run again";
}

namespace {

// The families' rows as registered, with `change` made to them, registered in their place.
void registerChanged(const std::function<void(QList<report::DomainReportRows>&)>& change)
{
    QList<report::DomainReportRows> rows = report::registeredReportRows();
    change(rows);
    report::clearReportRows();
    for (const report::DomainReportRows& r : rows)
        report::registerReportRows(r);
}

report::DomainReportRows& rowsOf(QList<report::DomainReportRows>& rows, const char* code)
{
    return *std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return qstrcmp(r.code, code) == 0; });
}

}  // namespace

TEST_F(NoiseTest, AReportFamilyMissingARowOfADomainOrPlacingTwoDomainsInOnePlaceStopsTheStartNamingThem)
{
    InstallDomains();
    const struct {
        const char* what;
        std::function<void(QList<report::DomainReportRows>&)> change;
        QStringList named;  // what the message names
    } cases[] = {
        {"no names", [](auto& rows) { rowsOf(rows, "MU").names.reset(); }, {"MU", "nazw"}},
        {"no settings page", [](auto& rows) { rowsOf(rows, "CS").page.reset(); }, {"CS", "stron"}},
        {"no assessment rows", [](auto& rows) { rowsOf(rows, "PW").assessment.reset(); }, {"PW", "oceny"}},
        // A domain without a limit-value table says so; one that says nothing misses it.
        {"no limit-value table", [](auto& rows) { rowsOf(rows, "MG").limits.reset(); }, {"MG", "wartości"}},
        {"rows of no domain",
         [](auto& rows) {
             rows.append({.code = "XX", .names = report::ReportNames{99, "X", "XX"}});
         },
         {"XX"}},
        {"two domains in one place of the results tables",
         [](auto& rows) { rowsOf(rows, "CS").results->place = rowsOf(rows, "HW").results->place; },
         {"HW", "CS"}},
        {"two domains in one place of the method point",
         [](auto& rows) { rowsOf(rows, "WL").names->place = rowsOf(rows, "HS").names->place; },
         {"HS", "WL"}},
        {"two sections in one place of the assessment",
         [](auto& rows) { rowsOf(rows, "PS").assessment->place = rowsOf(rows, "DO").assessment->place; },
         {"DO", "PS"}},
        {"two pages in one place",
         [](auto& rows) { rowsOf(rows, "OE").page->place = rowsOf(rows, "GT").page->place; },
         {"GT", "OE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        registerChanged(c.change);
        const QString error = errorOf([] { report::checkReportTables(domains::registeredDomains()); });
        ASSERT_FALSE(error.isEmpty());
        for (const QString& n : c.named)
            EXPECT_TRUE(error.contains(n)) << error.toStdString();
        report::InstallReportFamilies();
    }
    EXPECT_TRUE(errorOf([] { report::registerReportRows({"HS"}); }).contains("HS")) << "registered twice";
    // Sections that write nothing and move no bar keep no place.
    registerChanged([](auto& rows) { rowsOf(rows, "OE").assessment->place = rowsOf(rows, "OS").assessment->place; });
    EXPECT_TRUE(errorOf([] { report::checkReportTables(domains::registeredDomains()); }).isEmpty());
    EXPECT_TRUE(errorOf(InstallDomains).isEmpty()) << "the start can run again";
}

namespace {

// A domain made up here, over the lighting tables: a descriptor with one box, a results window
// with one summary line, and the module that registers them.
domains::WorkplaceListWindow* madeUpList = nullptr;
domains::WorkplaceDescriptionWindow* madeUpDescription = nullptr;

domains::DomainDescriptor& madeUp();

class MadeUpResultsWindow : public domains::ResultsWindow {
public:
    MadeUpResultsWindow()
        : ResultsWindow(madeUp(), {QStringLiteral("TFormMadeUp3"), QStringLiteral("Wyniki"),
                                   {kit::forms::GridColumn("Strefa", "Strefa", 200)}, {}, QStringLiteral("Osw.pdf"),
                                   {}, {}, {}, {}, {},
                                   {{QStringLiteral("Oświetlenie ogólne"), QStringLiteral("OswietlenieOg")}}})
    {
    }

protected:
    domains::DataCheck check() override { return {}; }
    void computeAndPost(const domains::MethodBlock&) override {}
};

MadeUpResultsWindow* madeUpResults = nullptr;

domains::DomainDescriptor& madeUp()
{
    static domains::DomainDescriptor d = [] {
        domains::DomainDescriptor d;
        d.code = QStringLiteral("OS");
        d.workplaces = QStringLiteral("TOswZlecenie");
        d.results = QStringLiteral("TOswWyniki");
        d.listName = QStringLiteral("TFormMadeUp1");
        d.listCaption = QStringLiteral("Lista pomieszczeń");
        d.listColumns = {kit::forms::GridColumn("MiejscePomiarow", "Badane pomieszczenie", 200)};
        d.descriptionName = QStringLiteral("TFormMadeUp2");
        d.descriptionCaption = QStringLiteral("Opis pomieszczenia");
        d.descriptionBoxes = {domains::textBox(QStringLiteral("Badane pomieszczenie"), QStringLiteral("MiejscePomiarow"))};
        d.openDescription = [] { kit::forms::openModal(madeUpDescription, madeUp()); };
        d.openResults = [] { kit::forms::openModal(madeUpResults); };
        return d;
    }();
    return d;
}

DomainModule madeUpModule()
{
    DomainModule m{QStringLiteral("OS"), &madeUp(), [] { kit::forms::openModal(madeUpList, madeUp()); }, {}};
    m.exchange = {{{exchange::Kind::Workplace, QStringLiteral("OSWZLEC")},
                   {exchange::Kind::Result, QStringLiteral("OSWWYNIKI")}}};
    m.retesting = orders::RetestingBlock{QStringLiteral("OSWZLEC"), {}, 0, 1};
    m.equipmentWorkPlace = 1;
    return m;
}

// Its report rows: one table of its rooms, its names and settings page, no assessment section and
// no limit-value table.
report::DomainReportRows madeUpReportRows()
{
    return {"OS",
            report::ResultsTables{1,
                                  "Tabele - wymyślona dziedzina",
                                  {"TOswZlecenie", "TOswWyniki"},
                                  true,
                                  {{1, [](report::ReportBuilder&, int& tables) { ++tables; }}}},
            report::ReportNames{1, "Wymyślona dziedzina", "OS"},
            report::ReportMethodPage{"Wymyślona dziedzina", "OS", false, false, "", 1},
            report::AssessmentRow{},
            report::LimitTable{}};
}

}  // namespace

TEST_F(NoiseTest, AMadeUpDomainNeedsItsOwnFilesAndOneRegistrationLine)
{
    domains::clearDomainRegistry();
    domains::registerDomain(madeUpModule());  // the one line
    domains::wireRegisteredDomains();
    // Its report rows come from its own file too; the start stops for any kind of them missing.
    const auto checkWith = [](const std::function<void(report::DomainReportRows&)>& change) {
        report::DomainReportRows rows = madeUpReportRows();
        change(rows);
        report::clearReportRows();
        report::registerReportRows(rows);
        return errorOf([] { report::checkReportTables(domains::registeredDomains()); });
    };
    EXPECT_TRUE(checkWith([](report::DomainReportRows&) {}).isEmpty());
    const std::function<void(report::DomainReportRows&)> missing[] = {
        [](auto& r) { r.results.reset(); }, [](auto& r) { r.names.reset(); }, [](auto& r) { r.page.reset(); },
        [](auto& r) { r.assessment.reset(); }, [](auto& r) { r.limits.reset(); }};
    for (const auto& change : missing)
        EXPECT_TRUE(checkWith(change).contains("OS"));
    checkWith([](report::DomainReportRows&) {});
    ASSERT_TRUE(dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("OS")));

    QString opened;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TFormMadeUp1", [&](WorkplaceListWindow& list) { opened = list.windowTitle(); });
    EXPECT_TRUE(RunDomainWindow("OS"));
    EXPECT_EQ(opened, "Lista pomieszczeń");

    WorkplaceDescriptionWindow description(madeUp());
    EXPECT_EQ(description.objectName(), "TFormMadeUp2");
    EXPECT_NE(description.Pole("MiejscePomiarow"), nullptr);
    EXPECT_FALSE(description.CopyDescription()->isVisibleTo(&description));
    description.close();

    MadeUpResultsWindow results;
    ASSERT_NE(results.Wynik("OswietlenieOg"), nullptr);
    EXPECT_TRUE(results.UncertaintyMarks().isEmpty());
    results.close();
    EXPECT_FALSE(RunDomainWindow("HS")) << "only what is registered opens";

    // Its exchange tables, re-testing block and equipment work table, and nothing of the domains
    // cleared.
    ASSERT_NE(exchange::domainMap("OS"), nullptr);
    EXPECT_EQ(exchange::domainMap("OS")->tables.size(), 2);
    EXPECT_EQ(exchange::domainMap("OS")->table(exchange::Kind::Result)->table, "OSWWYNIKI");
    EXPECT_EQ(exchange::domainMap("HS"), nullptr);
    const QString retesting = orders::RetestingSql(dm().Database1);
    EXPECT_TRUE(retesting.contains("INNER JOIN OSWZLEC W") && retesting.contains("M.Dziedzina = 'OS'"))
        << retesting.toStdString();
    EXPECT_FALSE(retesting.contains("HALZLEC"));
    EXPECT_EQ(orders::equipmentWorkplaceTables(), QStringList{"OSWZLEC"});
    EXPECT_TRUE(orders::sampleSources().isEmpty());
    EXPECT_TRUE(domains::DescriptionCopyDomains().isEmpty());
    InstallDomains();
}

// The registrations give the orders the windows show: the unions of the re-testing list, the
// copy of descriptions and the equipment work and samples registers in their places, whatever the
// order of registration; and every domain of the catalogue has its exchange tables.
TEST_F(NoiseTest, TheDomainsRegisterTheirTablesForTheExchangeTheRegistersAndTheCopyOfDescriptionsInTheirPlaces)
{
    InstallDomains();
    const auto retestingCodes = [&] {
        QStringList codes;
        const QString sql = orders::RetestingSql(dm().Database1);
        static const QRegularExpression code(QStringLiteral("M\\.Dziedzina = '([A-Z]+)'"));
        for (auto m = code.globalMatch(sql); m.hasNext();)
            codes << m.next().captured(1);
        return codes;
    };
    const auto sampleTables = [] {
        QStringList tables;
        for (const orders::SampleSource& s : orders::sampleSources())
            tables << s.samples + "." + s.number;
        return tables;
    };
    const QStringList retesting{"HS", "HW", "DO", "DM", "MG", "MZ", "CD", "CS", "GT", "PD", "PW", "PS"};
    const QStringList copies{"HS", "HW", "DO", "DM", "PD", "CD", "GT", "PS",
                             "CS", "PW", "IC", "WW", "WL", "MG", "MU", "MZ"};
    const QStringList equipmentWorkplaces{"HALZLEC",    "DRGOGZLEC",   "DRGMIZLEC",  "OSWZLEC",   "PYLDIZLEC",
                                          "CHEMDIZLEC", "CHEMTOKZLEC", "CHEMSTZLEC", "PYLSTZLEC", "HALWIKZLEC",
                                          "HALSRZLEC",  "OSWEWZLEC",   "WYDWPZLEC",  "MIKGOZLEC", "MIKUMZLEC",
                                          "MIKZIZLEC",  "PYLWLZLEC"};
    const QStringList samples{"CHEMDICHWYNIKI.NrProbki", "CHEMDIWYNIKI.NrProbki",  "CHEMSTCHMAS.NrProbki",
                              "CHEMSTMAS.NrProbki",      "PYLDIWYNIKI.NrProbkiC",  "PYLDIWYNIKI.NrProbkiR",
                              "PYLDIKON.NrProbki",       "PYLSTRMAS.NrProbki",     "PYLSTCMAS.NrProbki",
                              "PYLWLCWYNIKI.NrProbkiC",  "PYLWLRWYNIKI.NrProbkiC", "PYLWLKON.NrProbki"};
    const auto expectOrders = [&] {
        EXPECT_EQ(retestingCodes(), retesting);
        EXPECT_EQ(domains::DescriptionCopyDomains(), copies);
        EXPECT_EQ(orders::equipmentWorkplaceTables(), equipmentWorkplaces);
        EXPECT_EQ(sampleTables(), samples);
    };
    expectOrders();
    for (const DomainEntry& d : AllDomains())
        EXPECT_NE(exchange::domainMap(d.Code), nullptr) << d.Code.toStdString();

    // The same registrations in the reverse order.
    QList<DomainModule> reversed = domains::registeredDomains();
    std::reverse(reversed.begin(), reversed.end());
    domains::clearDomainRegistry();
    for (const DomainModule& m : reversed)
        domains::registerDomain(m);
    expectOrders();
    EXPECT_EQ(exchange::domainMaps().size(), AllDomains().size());

    // A code registered twice in any of them stops the start naming it.
    EXPECT_TRUE(errorOf([] { exchange::registerDomainMap("HS", noise::hsModule().exchange); }).contains("HS"));
    EXPECT_TRUE(errorOf([] { orders::registerRetesting("HW", *noise::hwModule().retesting); }).contains("HW"));
    EXPECT_TRUE(errorOf([] { orders::registerEquipmentWorkplaces("HW", "HALWIKZLEC", 1); }).contains("HW"));
    EXPECT_TRUE(errorOf([] { orders::registerScopeReportNotice("IC", "Nic."); }).contains("IC"));
    EXPECT_TRUE(
        errorOf([] { domains::registerDescriptionCopy("HS", *noise::hsModule().descriptionCopy); }).contains("HS"));
    InstallDomains();
}
