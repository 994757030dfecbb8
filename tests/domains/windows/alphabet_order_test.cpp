// Lists read in the order of a name follow the Polish alphabet on both engines, through the real
// windows: the copy of task results (its workplaces), the staff picker of a description's grid,
// the orders register sorted by client.
#include "noise_fixture.h"

#include "domains/physical/noise/noise_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "orders/orders_register.h"
#include "support/db_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Inserted in this order; read in the alphabet's, where l < ł, s < ś and ż comes last.
const QStringList scrambled = {"Żuraw", "Tokarz", "archiwista", "Ślusarz", "Spawacz", "Łącznik", "Lakiernik"};
// The lower-case "archiwista" and the three names with Polish letters tell the alphabet from a
// comparison of code points, which would read Lakiernik, Spawacz, Tokarz, archiwista, Łącznik,
// Ślusarz, Żuraw.
const QStringList alphabetical = {"archiwista", "Lakiernik", "Łącznik", "Spawacz", "Ślusarz", "Tokarz", "Żuraw"};

// The names of `read` that are ours, in the order read.
QStringList ours(const QStringList& read)
{
    // Rows the fixture brings along are dropped, but a name read twice stays twice, so a
    // duplicated row still fails the comparison with `alphabetical`.
    QStringList out;
    for (const QString& s : read)
        if (scrambled.contains(s))
            out << s;
    return out;
}

// Reads the dataset itself, in its own order, and leaves it past the last record: a caller that
// needs a current record must position it again.
QStringList column(kit::db::Dataset& d, const QString& field)
{
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.fieldByName(field).asString();
    return out;
}

class AlphabetOrder : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    // The engine check comes before the fixture is built on that engine. `f` is empty until then,
    // so dm() can be used only from here on.
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f = std::make_unique<testsupport::DataModuleFixture>(true, GetParam());
        noisetest::onScopeLine(*f, QStringLiteral("HS"));
    }
    DataModule& dm() { return f->dm(); }
    std::unique_ptr<testsupport::DataModuleFixture> f;
    kit::forms::ScriptedDialogs script;
};

INSTANTIATE_TEST_SUITE_P(Engines, AlphabetOrder, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

TEST_P(AlphabetOrder, TheCopyWindowListsWorkplacesByTheAlphabet)
{
    // Added in scrambled order, a list read by key would begin with "Żuraw" and fail.
    for (const QString& name : scrambled)
        noisetest::addWorkplace(dm(), "THalasZlecenie", "THalasWyniki", name, {{"240", "88", "110", "130"}});
    QStringList listed;
    // The windows are modal, so every handler is in place before RunDomainWindow. They run as the
    // windows open, TForm30, then TForm31, whose CopyResults opens TForm34, whatever the order of
    // registration.
    noisetest::Windows windows;
    windows.on<domains::WorkplaceListWindow>("TForm30", [&](domains::WorkplaceListWindow& list) {
        list.EnterResults();
    });
    windows.on<domains::ResultsCopyWindow>("TForm34", [&](domains::ResultsCopyWindow& c) {
        listed = column(c.Sources(), QStringLiteral("Stanowisko"));
    });
    windows.on<noise::NoiseResultsWindow>("TForm31", [&](noise::NoiseResultsWindow& r) { r.CopyResults(); });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    // `listed` is filled only by the last window of the chain; if that one never opens, the list
    // stays empty and this fails.
    EXPECT_EQ(ours(listed), alphabetical);
}

TEST_P(AlphabetOrder, TheStaffPickerOffersNamesByTheAlphabet)
{
    auto& db = dm().Database1;
    for (const QString& name : scrambled) {
        db.execute(QStringLiteral("INSERT INTO PERSONEL (ImieNazwisko, Stanowisko) VALUES (:n, 'Technik')"), {{"n", name}});
        // MAX(NumerRec) is the person inserted just above, so the two statements must stay paired
        // within one pass of the loop.
        db.execute(QStringLiteral("INSERT INTO PERSONELMETODY (NrMetody, NrPersonelu) SELECT :m, MAX(NumerRec) FROM PERSONEL"),
                   {{"m", f->methodByDomain.value("HS")}});
    }
    const int workplace = noisetest::addWorkplace(dm(), "THalasZlecenie", "THalasWyniki", "Frezer", {});
    QStringList offered;
    noisetest::Windows windows;
    windows.on<domains::WorkplaceListWindow>("TForm30", [&](domains::WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<domains::WorkplaceDescriptionWindow>("TForm29", [&](domains::WorkplaceDescriptionWindow& d) {
        kit::forms::DbGrid* grid = d.StaffGrid();
        ASSERT_GT(grid->model()->rowCount(), 0);
        const QModelIndex cell = grid->model()->index(0, 0);
        grid->setFocus();
        // A click makes the cell current, the double click opens its drop-down. visualRect gives
        // viewport coordinates, hence the events go to the viewport and not to the grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        auto* list = qobject_cast<QComboBox*>(grid->indexWidget(cell));
        ASSERT_NE(list, nullptr) << "the staff cell's drop-down";
        for (int i = 0; i < list->count(); ++i)
            offered << list->itemText(i);
        // The names are read before Escape, which leaves the drop-down without a choice.
        QTest::keyClick(list, Qt::Key_Escape);
        d.Zamknij();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_EQ(ours(offered), alphabetical);
}

// A foreign letter takes its place among the base letters too (ü with u), not after every one.
TEST_P(AlphabetOrder, TheOrdersRegisterSortsClientsByTheAlphabet)
{
    auto& db = dm().Database1;
    int n = 0;
    for (const QString& name : scrambled + QStringList{"Nowak", "Müller"}) {
        db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES (:n, 'Bytom')"), {{"n", name}});
        // Each client gets one order through MAX(NumerRec) of the client just inserted. With nine
        // names `n` runs from 1 to 9, giving "1/2030" on 1 February up to "9/2030" on 9 February.
        db.execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, NumerEwidencyjnyZlecania, DataPrzyjecia) "
                                  "SELECT MAX(NumerRec), 'pismo', :z, :d FROM KLIENT"),
                   {{"z", QStringLiteral("%1/2030").arg(++n)}, {"d", QDate(2030, 2, n)}});
    }
    orders::OrdersRegister reg;
    // The period starts before the test's first order, 1 February 2030, and the result is compared
    // whole, without ours(): an order of the fixture falling in the period would break the
    // expectation.
    reg.Frame121()->PeriodFrame()->Od()->setText("01.01.2030");
    reg.Frame121()->Sorting(orders::OrdersRegisterFilter::ClientNames)->setChecked(true);
    reg.Wykonaj();
    EXPECT_EQ(column(reg.Query1, QStringLiteral("NazwaSkrocona")),
              (QStringList{"archiwista", "Lakiernik", "Łącznik", "Müller", "Nowak", "Spawacz", "Ślusarz", "Tokarz", "Żuraw"}));
}
