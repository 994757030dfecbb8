/*
 * Checks which clients the re-testing window lists, how it handles the number of days, what it
 * prints and how it shows waiting. The fixture pins today's date and clears records that would be
 * due by themselves; a test then commits its clients, orders, scope lines and workplaces, and only
 * afterwards builds the window, because opening it runs the first search. Results are read from
 * the window's Query1, as a set of client names where order does not matter and as a column where
 * order or duplicates do.
 */
#include "core/print_preview.h"
#include "kit/error.h"
#include "orders/due_for_retesting.h"
#include "orders/due_for_retesting_printout.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolButton>

using orders::DueForRetestingWindow;

namespace {

// The ages in days below are counted back from here. A year before is 1 June 2025 and two years
// before is 1 June 2024, that is 365 and 730 days.
const QDate kDzis(2026, 6, 1);

// A workplace result of one client: its domain, the multiples it reached and how long ago.
struct Wynik {
    const char* clientNo;
    const char* domain;
    const char* table;
    // Column names with their values; empty for domains whose records are left without a multiple.
    QList<std::pair<const char*, double>> multiples;
    // Age of both the order and the test, in days before kDzis.
    int dniTemu;
};

class RetestingDates : public registertest::Rejestry {
protected:
    void SetUp() override
    {
        // The base comes first: it sets up the database and the fixture data that the deletions
        // below work on.
        Rejestry::SetUp();
        SetTodaysDateForTests(kDzis);
        // The fixture's hot and cold environments of 2024 are due every year: out of the way.
        database().execute("DELETE FROM MIKGOWYNIKI");  // the database keeps no result without its workplace
        database().execute("DELETE FROM MIKGOZLEC");
        database().execute("DELETE FROM MIKZIWYNIKI");
        database().execute("DELETE FROM MIKZIZLEC");
    }
    // A client with one order and one scope line of the domain, with that workplace result.
    int result(const Wynik& w)
    {
        // The order is dated on the day of the test, so the age also decides the place in the
        // list, which is sorted by the order's date. Its number is "Z-" with the client's name,
        // which lets a row be traced to its entry.
        const int z = orderNo(clientNo(QString::fromUtf8(w.clientNo)),
                              QStringLiteral("Z-%1").arg(QString::fromUtf8(w.clientNo)), kDzis.addDays(-w.dniTemu));
        const int line = scope(z, f.methodByDomain.value(w.domain));
        dodajStanowisko(w.table, line, w.multiples, w.dniTemu);
        return line;
    }
    // Creates the workplace record first and then writes the multiples into it by its number.
    // Column and table names are put into the SQL text, the values are bound. With no multiples
    // the record stays as the fixture made it.
    void dodajStanowisko(const char* table, int line, const QList<std::pair<const char*, double>>& multiples,
                         int dniTemu)
    {
        const int s = workplace(table, line, kDzis.addDays(-dniTemu));
        for (const auto& [field, val] : multiples)
            database().execute(QStringLiteral("UPDATE %1 SET %2 = :k WHERE NumerRec = :s").arg(table, field),
                               {{"k", val}, {"s", s}});
    }
    // Runs a new search and returns a set, so neither the order nor a client listed twice can be
    // seen here; checks of those read the column directly.
    QSet<QString> clients(int days)
    {
        window->Days()->setText(QString::number(days));
        window->Wykonaj();
        const QStringList list = registertest::column(window->Query1, "NazwaSkrocona");
        return {list.begin(), list.end()};
    }
    // Left empty by SetUp, so that a test can commit its data before the window's first search.
    std::unique_ptr<DueForRetestingWindow> window;
};

}  // namespace

TEST_F(RetestingDates, TheBandsOfTheMultipleDecideWhenAClientIsDue)
{
    // The ages sit close to the limits. Noise of 0.51 is due after a year, so 366 days is a day
    // overdue and 300 days leaves 65 to go; 0.5 is due after two years, so 700 days leaves 30.
    // Noise and vibration below 0.2 and chemicals and dust below 0.1 do not appear even after 2000
    // days. The local vibration entry is due only through its second column, 0.6, as the 0.1 in
    // the first would not bring it in.
    const Wynik results[] = {
        {"Hałas 0,5 przed 700 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.5}}, 700},
        {"Hałas 0,51 przed 366 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.51}}, 366},
        {"Hałas 0,51 przed 300 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.51}}, 300},
        {"Hałas 0,2 przed 731 dniami", "HW", "HALWIKZLEC", {{"KLEX8h", 0.2}}, 731},
        {"Hałas 0,19", "HS", "HALZLEC", {{"KLEX8h", 0.19}}, 2000},
        {"Drgania 0,19", "DO", "DRGOGZLEC", {{"KA8h", 0.19}}, 2000},
        {"Chemia 0,09", "CD", "CHEMDIZLEC", {{"KCw", 0.09}}, 2000},
        {"Pył 0,09", "PS", "PYLSTZLEC", {{"KXgC", 0.09}, {"KXgR", 0.09}}, 2000},
        {"Chemia 0,1 przed 731 dniami", "GT", "CHEMTOKZLEC", {{"KXg", 0.1}}, 731},
        {"Drgania miejscowe, druga krotność", "DM", "DRGMIZLEC", {{"KA8hRp", 0.1}, {"KA8hRl", 0.6}}, 400},
        {"Pył, frakcja respirabilna", "PD", "PYLDIZLEC", {{"KCwR", 0.3}}, 740},
        {"Mikroklimat gorący przed 366 dniami", "MG", "MIKGOZLEC", {}, 366},
        {"Mikroklimat zimny przed 300 dniami", "MZ", "MIKZIZLEC", {}, 300},
        {"Mikroklimat umiarkowany", "MU", "MIKUMZLEC", {}, 2000},
        {"Oświetlenie", "OS", "OSWZLEC", {}, 2000},
    };
    {
        kit::db::Transaction t(database());
        for (const Wynik& w : results)
            result(w);
        t.commit();
    }
    window = std::make_unique<DueForRetestingWindow>();
    EXPECT_EQ(window->objectName(), "TForm125");
    EXPECT_EQ(window->windowTitle(), "Wyszukaj klientów z mijającym terminem badań.");
    EXPECT_EQ(window->Days()->text(), "90");
    const QSet<QString> zawsze{"Hałas 0,51 przed 366 dniami",       "Hałas 0,2 przed 731 dniami",
                               "Chemia 0,1 przed 731 dniami",       "Drgania miejscowe, druga krotność",
                               "Pył, frakcja respirabilna",         "Mikroklimat gorący przed 366 dniami"};
    // The window opened with its 90 days.
    QSet<QString> po90 = zawsze + QSet<QString>{"Hałas 0,5 przed 700 dniami", "Hałas 0,51 przed 300 dniami",
                                                "Mikroklimat zimny przed 300 dniami"};
    // Read before Wykonaj is called here, so these rows come from the search made on opening.
    const QStringList list = registertest::column(window->Query1, "NazwaSkrocona");
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()), po90);
    // The nearest date still to come is 30 days away, so 20 days adds nothing to what is already
    // overdue and gives the same clients as 0.
    EXPECT_EQ(clients(20), zawsze);
    EXPECT_EQ(clients(0), zawsze);
    EXPECT_EQ(clients(90), po90);
    // The list is ordered by the order's date: the oldest test first.
    EXPECT_EQ(registertest::column(window->Query1, "NazwaSkrocona").first(), "Pył, frakcja respirabilna");
    // Moves the query to that client's row; the two field checks below read the current row.
    ASSERT_TRUE(window->Query1.locate("NazwaSkrocona", "Chemia 0,1 przed 731 dniami"));
    EXPECT_EQ(window->Query1.fieldByName("Dziedzina").displayText(), "Substancje chemiczne");
    EXPECT_EQ(window->Query1.fieldByName("NumerEwidencyjnyZlecania").asString(), "Z-Chemia 0,1 przed 731 dniami");
}

TEST_F(RetestingDates, TheScopeLineWithTheHighestRecordNumberIsTheLatestTest)
{
    {
        kit::db::Transaction t(database());
        // The later-dated order holds the earlier scope line: the due result there does not count.
        const int k1 = clientNo("Wyższy numer niedotrzymany");
        const int nowe = orderNo(k1, "N-1", kDzis.addDays(-10));
        const int stare = orderNo(k1, "N-2", kDzis.addDays(-900));
        // The order of the scope() calls gives the record numbers: this line, high and 500 days
        // old, is created first and is outranked by the next one, whose 0.1 never makes noise due.
        dodajStanowisko("HALZLEC", scope(nowe, f.methodByDomain.value("HS")), {{"KLEX8h", 0.9}}, 500);
        dodajStanowisko("HALZLEC", scope(stare, f.methodByDomain.value("HS")), {{"KLEX8h", 0.1}}, 900);
        // The other way round the client is due, by its later scope line's order.
        const int k2 = clientNo("Wyższy numer dotrzymany");
        const int a = orderNo(k2, "D-1", kDzis.addDays(-10));
        const int b = orderNo(k2, "D-2", kDzis.addDays(-900));
        dodajStanowisko("HALZLEC", scope(a, f.methodByDomain.value("HS")), {{"KLEX8h", 0.1}}, 10);
        const int line = scope(b, f.methodByDomain.value("HS"));
        dodajStanowisko("HALZLEC", line, {{"KLEX8h", 0.9}}, 900);
        dodajStanowisko("HALZLEC", line, {{"KLEX8h", 0.6}}, 800);  // a second due workplace: one row
        // A latest scope line without a workplace hides an older due one.
        const int k3 = clientNo("Bez stanowiska");
        dodajStanowisko("CHEMDIZLEC", scope(orderNo(k3, "B-1", kDzis.addDays(-900)), f.methodByDomain.value("CD")),
                        {{"KCw", 0.9}}, 900);
        // The scope line is created and nothing is attached to it, which is the point of this
        // client.
        scope(orderNo(k3, "B-2", kDzis.addDays(-5)), f.methodByDomain.value("CD"));
        t.commit();
    }
    window = std::make_unique<DueForRetestingWindow>();
    // Compares the whole column, not a set, so a second row for the client with two due workplaces
    // would fail.
    EXPECT_EQ(registertest::column(window->Query1, "NumerEwidencyjnyZlecania"), QStringList{"D-2"});
    EXPECT_EQ(window->Query1.fieldByName("Dziedzina").displayText(), "Hałas");
}

TEST_F(RetestingDates, TheDayCountTakesDigitsOnlyAndAnEmptyOrTooLargeOneLeavesTheListClosed)
{
    {
        kit::db::Transaction t(database());
        result({"Hałas przed 400 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.8}}, 400});
        t.commit();
    }
    window = std::make_unique<DueForRetestingWindow>();
    window->Days()->clear();
    // Typed key by key, since it is keyboard input that is filtered: of these characters only 1
    // and 2 remain.
    QTest::keyClicks(window->Days(), "1a2-'%");
    EXPECT_EQ(window->Days()->text(), "12");
    QTest::keyClick(window->Days(), Qt::Key_Backspace);
    EXPECT_EQ(window->Days()->text(), "1");

    // An empty text, one more than the largest 32-bit int, and a number that does not fit 64 bits
    // either.
    for (const char* zla : {"", "2147483648", "99999999999999999999"}) {
        window->Days()->setText(zla);
        EXPECT_THROW(window->Wykonaj(), kit::Error) << zla;
        // The window had a list open from its start, so a refused count must also take away the
        // old rows, not only throw.
        EXPECT_FALSE(window->Query1.isOpen()) << zla;
    }
    // That an empty count throws is asserted in the loop above; here only the wording of the
    // message is read.
    try {
        window->Days()->setText("");
        window->Wykonaj();
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "Wpisz liczbę dni, w ciągu których mija termin badań.");
    }
    // The largest count lists everything that will ever fall due.
    window->Days()->setText("2147483647");
    window->Wykonaj();
    EXPECT_EQ(registertest::column(window->Query1, "NazwaSkrocona"), QStringList{"Hałas przed 400 dniami"});
    // So many days would reach millions of years ahead, so the cutoff is held at the last day of
    // the year 9999. An ordinary count is simply added: 90 days give 30 August 2026.
    EXPECT_EQ(orders::CutoffDate(kDzis, 2147483647), QDate(9999, 12, 31));
    EXPECT_EQ(orders::CutoffDate(kDzis, 90), kDzis.addDays(90));
}

TEST_F(RetestingDates, ThePrintoutListsTheClientsWithTheirRunningNumbers)
{
    {
        kit::db::Transaction t(database());
        result({"Huta Zgoda", "HS", "HALZLEC", {{"KLEX8h", 0.8}}, 400});
        result({"Kopalnia Łęg", "DO", "DRGOGZLEC", {{"KA8h", 0.8}}, 380});
        t.commit();
    }
    window = std::make_unique<DueForRetestingWindow>();
    std::vector<kit::print::Page> pageList;
    QString title;
    // Set up before the click, because the preview is modal and the click returns only once it has
    // been closed. Title and pages are copied out while the dialog still exists.
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& podglad = static_cast<PrintPreview&>(d);
        title = podglad.Label7->text();
        pageList = podglad.QRPreview1->pages();
        d.close();
    });
    window->PrintButton()->click();
    EXPECT_EQ(title, "Klienci z mijającym terminem badań.");
    // Asserted, not expected, because the checks below index the first page.
    ASSERT_EQ(pageList.size(), 1u);
    for (const char* t : {"KLIENCI Z MIJAJĄCYM TERMINEM BADAŃ", "Badany czynnik", "Huta Zgoda", "Kopalnia Łęg", "Hałas",
                          "Drgania o działaniu ogólnym", "Strona: 1"})
        EXPECT_NE(pageList[0].withText(QString::fromUtf8(t)), nullptr) << t;
    QStringList ordinal;
    for (const auto& item : pageList[0].items)
        if (item.name == "Lp")
            ordinal << item.text;
    EXPECT_EQ(ordinal, (QStringList{"1", "2"}));
    // The report must have cleared its global pointer by the time the preview is closed.
    EXPECT_EQ(orders::Raport45, nullptr);
}

TEST_F(RetestingDates, TheWaitIsShownWhileTheListIsRead)
{
    const struct {
        int opoznienie;     // before the bar shows
        QStringList progress;  // of one search
    } przypadki[] = {
        {1000 * 60, {}},  // a short search shows the cursor only
        {0, {"show", "10 wait", "75 wait", "90 wait", "release"}},
    };
    for (const auto& p : przypadki) {
        // Opening runs the search, and so does "Wykonaj".
        const QStringList progress = registertest::pasekCzekania(p.opoznienie, [&] {
            window = std::make_unique<DueForRetestingWindow>();
            window->Wykonaj();
        });
        EXPECT_EQ(progress, p.progress + p.progress) << p.opoznienie;
        // Qt returns null when no override cursor is left, so a wait cursor that was set and not
        // restored fails here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}
