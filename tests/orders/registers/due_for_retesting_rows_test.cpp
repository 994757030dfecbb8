// The clients due for re-testing over a generated laboratory, on both engines, against the rows
// the window is known to give (due_for_retesting_rows.golden): every column of every row, in
// order, for several numbers of days; clients with several orders of one date and one method in
// several orders, so that the latest line of a method and rows equal in the sort keys count.
#include "orders/due_for_retesting.h"

#include "core/glob.h"
#include "kit/db/dataset.h"
#include "kit/forms/dialogs.h"
#include "support/db_fixture.h"
#include "support/fixture_lab.h"
#include "support/golden_lines.h"

#include <gtest/gtest.h>

namespace {

// One golden file serves both engines, so a value or a row order that differs between them fails
// on one side.
const QString kGolden = QStringLiteral(VESKARIN_SOURCE_DIR "/tests/orders/registers/due_for_retesting_rows.golden");
// What falls due is reckoned from this date, so moving it calls for new golden rows.
const QDate kDzis(2026, 6, 1);

// Ties a domain's code to the table of its workplace records and to the one column there that
// generate() fills with a multiple.
struct Block {
    const char* code;
    const char* table;
    const char* multiple;  // nullptr: due a year after the test
};
// Positions matter: generate() picks a block by an index modulo the 13 entries, so adding,
// removing or moving one changes the generated lines and with them the golden rows.
const Block kBlocks[] = {
    {"HS", "HALZLEC", "KLEX8h"},   {"HW", "HALWIKZLEC", "KLEX8h"}, {"DO", "DRGOGZLEC", "KA8h"},
    {"DM", "DRGMIZLEC", "KA8hRl"}, {"MG", "MIKGOZLEC", nullptr},   {"MZ", "MIKZIZLEC", nullptr},
    {"CD", "CHEMDIZLEC", "KCw"},   {"CS", "CHEMSTZLEC", "KXg"},    {"GT", "CHEMTOKZLEC", "KXg"},
    {"PD", "PYLDIZLEC", "KCwR"},   {"PW", "PYLWLZLEC", "KCwC"},    {"PS", "PYLSTZLEC", "KXgR"},
    {"MU", "MIKUMZLEC", nullptr},  // never due
};

class DueRows : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
    // Takes back the date pinned in the test body, which would otherwise stay in force for later
    // tests of the same process.
    void TearDown() override { SetTodaysDateForTests({}); }
};

// Gets the number of the new row by reading the highest NumerRec of the table, which holds as long
// as numbers rise and nothing else inserts between the two statements. The table name is joined
// into the text because a name cannot be bound as a parameter.
int insert(kit::db::Database& db, const QString& table, const QString& sql, const kit::db::Params& p)
{
    db.execute(sql, p);
    return db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ") + table).toInt();
}

// Clients of a few names (two of one name) with orders, some of one date, whose lines take the
// domains in turn; a method of a domain in a later order makes the earlier lines of it not due.
void generate(kit::db::Database& db)
{
    kit::db::Transaction tx(db);
    // The two methods of a block lie side by side, at 2b and 2b + 1: MG, at position 4, owns
    // entries 8 and 9. The first of a pair has a null CechaKrotko, the second a text.
    QList<int> methodByDomain;
    for (const Block& b : kBlocks)
        for (int m = 0; m < 2; ++m)
            methodByDomain << insert(db, QStringLiteral("METODYBADLAB"),
                             QStringLiteral("INSERT INTO METODYBADLAB (Dziedzina, CechaKrotko, Opis, Wlasna, Akredytowana, "
                                            "OblNiepRozsz, KrotnoscMiejsc, WynikMiejsc) VALUES (:d, :c, 'Metoda', :t, :t, "
                                            "2, 2, 1)"),
                             {{QStringLiteral("d"), QString::fromLatin1(b.code)},
                              {QStringLiteral("t"), true},
                              {QStringLiteral("c"), m ? QVariant(QStringLiteral("Związek %1").arg(m)) : QVariant()}});
    const char* const names[] = {"Żuraw", "Huta Łabędy", "żuraw", "ABC", "Huta Łabędy", "Zakład"};
    // Steers both the number of workplaces and their multiples. It also grows inside the workplace
    // loop, whose bound n % 4 is therefore read anew each turn: the first line starts at n = 0 and
    // gets no workplace, the next starts at 1, runs w = 0, 1, 2 and stops at n = 4. Moving an
    // increment changes the data behind the golden rows.
    int n = 0;
    for (int k = 0; k < 24; ++k) {
        const int clientNo = insert(db, QStringLiteral("KLIENT"),
                                  QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, Adres, Telefon1T, OsobaKontaktowa) "
                                                 "VALUES (:n, :a, '32 100', 'Jan')"),
                                  {{QStringLiteral("n"), QString::fromUtf8(names[k % 6])},
                                   {QStringLiteral("a"), QStringLiteral("ul. %1").arg(k % 4)}});
        for (int o = 0; o < 3; ++o) {
            // Gives 15 dates, 40 days apart, from 0 to 560 days after the start of 2023. The 72
            // orders share them, so rows with equal dates are sure to occur.
            const QDate przyjete = QDate(2023, 1, 1).addDays((k % 5) * 40 + o * 200);
            const int orderNo = insert(db, QStringLiteral("ZLECENIE"),
                                        QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, "
                                                       "NumerEwidencyjnyZlecania, DataPrzyjecia) VALUES (:k, 'pismo', "
                                                       ":n, :d)"),
                                        {{QStringLiteral("k"), clientNo},
                                         {QStringLiteral("n"), QStringLiteral("%1/%2").arg(k).arg(o)},
                                         {QStringLiteral("d"), przyjete}});
            for (int l = 0; l < 5; ++l) {
                // The five lines of an order fall on five different blocks, as 0, 3, 6, 9 and 12
                // stay distinct modulo 13. With o = 2 the offsets are 4, 7, 10, 0 and 3, so that
                // order meets two blocks of the client's first order again.
                const int b = (k + o * 2 + l * 3) % int(std::size(kBlocks));
                const int method = methodByDomain[b * 2 + (k + l) % 2];
                const int line = insert(db, QStringLiteral("ZAKRESZLECENIA"),
                                         QStringLiteral("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:z, :m)"),
                                         {{QStringLiteral("z"), orderNo}, {QStringLiteral("m"), method}});
                // Lines without a workplace record, or with several.
                for (int w = 0; w < (n % 4); ++w, ++n) {
                    const Block& block = kBlocks[b];
                    const QDate badane = przyjete.addDays(7 + w * 30);
                    QString columns = QStringLiteral("NrZleceniaZakr, DataBadan, DataObliczen, Stanowisko");
                    // The date is bound once and used twice, for the test and for its calculation.
                    QString values = QStringLiteral(":z, :d, :d, 'Spawacz'");
                    kit::db::Params p{{QStringLiteral("z"), line}, {QStringLiteral("d"), badane}};
                    if (block.multiple) {
                        columns += QStringLiteral(", ") + QLatin1String(block.multiple);
                        values += QStringLiteral(", :x");
                        // The last entry stores a null multiple, which is a different case from a
                        // small one. With n = 1 the workplace gets 0.1, with n = 7 the null.
                        static const QVariant multiples[] = {0.05, 0.1, 0.2, 0.35, 0.5, 0.51, 1.2, QVariant()};
                        p.append({QStringLiteral("x"), multiples[n % 8]});
                    }
                    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(block.table), columns, values),
                               p);
                }
                ++n;
            }
        }
    }
    tx.commit();
}

TEST_P(DueRows, EveryRowOfEveryColumnInItsOrder)
{
    testsupport::DataModuleFixture f(false, GetParam());
    kit::forms::ScriptedDialogs dialogs;
    generate(f.dm().Database1);
    // Has to come before the window is built, because the window already searches while it opens.
    SetTodaysDateForTests(kDzis);
    orders::DueForRetestingWindow window;
    QStringList lines;
    // One window serves the four searches, so each must replace the rows of the one before.
    for (int days : {0, 90, 400, 1200}) {
        window.Days()->setText(QString::number(days));
        window.Wykonaj();
        lines << QStringLiteral("== %1 dni").arg(days);
        kit::db::Query& q = window.Query1;
        for (q.first(); !q.eof(); q.next()) {
            QStringList columns;
            for (const char* field : {"NumerRec", "NazwaSkrocona", "Adres", "Telefon1T", "OsobaKontaktowa",
                                      "DataPrzyjecia", "Dziedzina", "CechaKrotko", "NumerEwidencyjnyZlecania"})
                columns << q.fieldByName(QLatin1String(field)).asString();
            lines << columns.join(QLatin1Char('|'));
        }
    }
    // Four of the lines are headings, so passing takes at least 57 rows; an empty or nearly empty
    // list stops here, before the comparison.
    ASSERT_GT(lines.size(), 60);
    testsupport::expectGoldenLines(lines, kGolden, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, DueRows, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
