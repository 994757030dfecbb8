/*
 * Exercises the window that copies a workplace description from one record to another, against a
 * real fixture database. SetUp adds a second order with described workplaces to the fixture's
 * client and then makes the first order current; target picks the record to paste into, and wklej
 * drives the modal window through a choice and a paste. The paste writes into the data module's
 * own table and leaves it unposted, so the tests look at the pending record and cancel it
 * afterwards. Other tests build the window directly to check its list, and one reaches it from the
 * noise description window.
 */
#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "domains/description_copy_window.h"
#include "domains/physical/noise/noise_domain.h"
#include "domains/workplace_description_window.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/qstring_printer.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using domains::DescriptionCopyWindow;

namespace {

// The fixture client gets a second order whose moderate-environment and energy-expenditure
// workplaces are described; the paste goes into the workplaces of the fixture's first order.
class DescriptionCopyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        auto& db = dm.Database1;
        db.execute("INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, NumerEwidencyjnyZlecania, DataPrzyjecia) "
                   "VALUES (:k, 'pismo', '0/2023', '2023-05-02')",
                   {{"k", f.clientNo}});
        // The new order is found by the highest record number, so this has to run right after the
        // insert. The lambda below does the same for its order line.
        const int orderNo = db.scalar("SELECT MAX(NumerRec) FROM ZLECENIE").toInt();
        // Adds a line for the given domain's method to the new order and returns its record
        // number, which ties the workplace row to that line.
        auto line = [&](const char* code) {
            db.execute("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:z, :m)",
                       {{"z", orderNo}, {"m", f.methodByDomain.value(code)}});
            return db.scalar("SELECT MAX(NumerRec) FROM ZAKRESZLECENIA").toInt();
        };
        // The richest source: it fills the clothing and thermal fields too. CzasTrwaniaDniaRob is
        // left out on purpose, since a later test checks what an empty number turns into.
        db.execute("INSERT INTO MIKUMZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko, "
                   "ProcesyPracy, Narzedzia, OpisPomieszczenia, OchronyOsobiste, OchronyZbiorowe, SystemPracy, "
                   "WarunkiBadan, LiczebnoscSkladGrupy, OpisOdziezy, SrodowiskoJednorodne, Metabolizm, PMV, Icl, "
                   "PracaZewnetrzna) VALUES (:l, '2023-05-10', '2023-05-11', 'Hala 2', 'Piecowy', 'Wytapianie', "
                   "'Łopata', 'Hala pieców', 'Rękawice', 'Wyciąg', 'Dwuzmianowy', 'Lato', 'Trzech', 'Fartuch', 1, "
                   "150, 0.5, 0.8, 10)",
                   {{"l", line("MU")}});
        // Carries the personal data but no tools and no protection, so a paste from it shows how
        // empty and uncopied fields behave.
        db.execute("INSERT INTO WYDWPZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko, "
                   "ProcesyPracy, Wiek, Masa, Wzrost, Plec) VALUES (:l, '2023-05-12', '2023-05-12', 'Plac', 'Ładowacz', "
                   "'Ładowanie', 41, 80, 178, 1)",
                   {{"l", line("WW")}});
        // A workplace without a name and one of another client are never listed.
        db.execute("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow) "
                   "VALUES (:l, '2023-05-12', '2023-05-12', 'Bez nazwy')",
                   {{"l", line("HS")}});
        // Current records decide the outcome: the client determines which workplaces are offered,
        // and the order, here the fixture's first, holds the lines that target searches.
        dm.TKlient.locate("NumerRec", f.clientNo);
        dm.TZlecenie.locate("NumerRec", f.orderNo);
    }
    // Makes the fixture order's line of that domain current, its workplace the target.
    kit::db::Table& target(const char* code)
    {
        DataModule& dm = f.dm();
        // EXPECT is used because a function that returns a value can't contain ASSERT; a failed
        // check is reported and the function runs on.
        EXPECT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value(code)));
        const DomainDatasetGroup* z = DatasetsOfDomain(QString::fromLatin1(code));
        // The first dataset of a domain's group is its workplace table. The reference is to the
        // data module's own table, so callers see the paste without reloading anything.
        kit::db::Table& t = dm.DatasetNamed(z->Datasets.first().Name);
        if (!t.isOpen())
            t.open();
        EXPECT_FALSE(t.isEmpty());
        return t;
    }
    // Opens the window, picks the workplace of that name and pastes; whether the window closed.
    bool wklej(const QString& workplace)
    {
        // Starts at a value that is no dialog result, so the function returns false when the
        // callback never gets as far as the click.
        int dialogResult = -1;
        // The driver has to be in place before the window opens, because its callback acts while
        // CopyWorkplaceDescription is still running.
        testsupport::ModalDriver driver([&](QDialog& d) {
            // The cast is unchecked and holds only because the copy window is the dialog opened
            // here.
            auto& window = static_cast<DescriptionCopyWindow&>(d);
            // A failed assertion leaves just the lambda, and dialogResult keeps its -1.
            ASSERT_TRUE(window.Query1.locate("Stanowisko", workplace));
            window.PasteDescriptionButton()->click();
            dialogResult = d.result();
            // If the click didn't close the window, it is closed here so that the call below can
            // return.
            if (d.isVisible())
                d.close();
        });
        domains::CopyWorkplaceDescription();
        // The global pointer must be cleared by the time the call returns, whether or not the
        // paste succeeded.
        EXPECT_EQ(domains::Form33, nullptr);
        return dialogResult == QDialog::Accepted;
    }
    testsupport::DataModuleFixture f;
    // Records message boxes so that none of them waits for a user during a test.
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(DescriptionCopyWindowTest, ListsTheClientsNamedWorkplacesByOrderDomainAndName)
{
    DescriptionCopyWindow window;
    EXPECT_EQ(window.objectName(), "TForm33");
    EXPECT_EQ(window.windowTitle(), "Kopiuj opis stanowiska.");
    QStringList numbers, workplaces;
    for (window.Query1.first(); !window.Query1.eof(); window.Query1.next()) {
        numbers << window.Query1.fieldByName("NumerEwidencyjnyZlecania").asString();
        workplaces << window.Query1.fieldByName("Stanowisko").asString();
    }
    // The order inserted last comes first, so the list doesn't simply follow the record numbers.
    EXPECT_EQ(numbers.first(), "0/2023");
    EXPECT_EQ(workplaces.mid(0, 2), (QStringList{"Piecowy", "Ładowacz"}));  // MU before WW
    EXPECT_FALSE(numbers.contains("3/2024"));                               // the other client's order
    EXPECT_FALSE(workplaces.contains(QString()));
    // The loop above ran to the end of the query; the labels and fields below need a current row.
    window.Query1.first();
    // The displayed text is the domain's full name, and the labels repeat the current row: domain,
    // workplace and place of measurement.
    EXPECT_EQ(window.Query1.fieldByName("Dziedzina").displayText(), "Mikroklimat umiarkowany");
    EXPECT_EQ(window.Etykieta(1)->text(), "Mikroklimat umiarkowany");
    EXPECT_EQ(window.Etykieta(2)->text(), "Piecowy");
    EXPECT_EQ(window.Etykieta(3)->text(), "Hala 2");
}

TEST_F(DescriptionCopyWindowTest, FromModerateIntoHotTheFlagsAreClearedAndNothingIsPosted)
{
    kit::db::Table& mg = target("MG");
    const int record = mg.fieldByName("NumerRec").asInteger();
    mg.edit();
    // The flags start as true, since finding false afterwards would otherwise prove nothing.
    for (const char* flag : {"Znaslonecznieniem", "Zaaklimatyzowana", "RuchPowOdczuwalny"})
        mg.setValue(flag, true);
    // Posting ends this edit, so the Edit state found after the paste is the paste's own doing.
    mg.post();
    ASSERT_TRUE(wklej("Piecowy"));
    EXPECT_EQ(mg.state(), kit::db::DatasetState::Edit);
    EXPECT_EQ(mg.fieldByName("Stanowisko").asString(), "Piecowy");
    EXPECT_EQ(mg.fieldByName("DataBadan").asDate(), QDate(2023, 5, 10));
    EXPECT_EQ(mg.fieldByName("OchronyOsobiste").asString(), "Rękawice");
    EXPECT_EQ(mg.fieldByName("OpisOdziezy").asString(), "Fartuch");
    EXPECT_EQ(mg.fieldByName("Metabolizm").asFloat(), 150);
    EXPECT_EQ(mg.fieldByName("PMV").asFloat(), 0.5);
    EXPECT_EQ(mg.fieldByName("Icl").asFloat(), 0.8);
    // An empty number arrives as 0, unlike an empty text, which stays null in the target.
    EXPECT_EQ(mg.fieldByName("CzasTrwaniaDniaRob").value(), QVariant(0));  // empty in the source
    for (const char* flag : {"Znaslonecznieniem", "Zaaklimatyzowana", "RuchPowOdczuwalny"})
        EXPECT_EQ(mg.fieldByName(flag).value(), QVariant(false)) << flag;
    // Reads the database past the table: the new name must not be stored before the user posts the
    // record.
    EXPECT_NE(
        f.dm().Database1.scalar("SELECT Stanowisko FROM MIKGOZLEC WHERE NumerRec = :r", {{"r", record}}).toString(),
        "Piecowy");
    mg.cancel();
}

TEST_F(DescriptionCopyWindowTest, EnergyExpenditureSourcesLeaveProtectionAndClothingTargetsTakeTheCommonFour)
{
    kit::db::Table& hs = target("HS");
    // The old value is remembered because the protection group isn't copied from energy
    // expenditure sources and must survive the paste.
    const QString ochrona = hs.fieldByName("OchronyOsobiste").asString();
    ASSERT_TRUE(wklej("Ładowacz"));
    EXPECT_EQ(hs.fieldByName("Stanowisko").asString(), "Ładowacz");
    EXPECT_EQ(hs.fieldByName("ProcesyPracy").asString(), "Ładowanie");
    EXPECT_TRUE(hs.fieldByName("Narzedzia").isNull());  // an empty text stays empty
    EXPECT_EQ(hs.fieldByName("OchronyOsobiste").asString(), ochrona);
    // The pending edit is dropped before target moves on to another order line.
    hs.cancel();

    kit::db::Table& wl = target("WL");
    ASSERT_TRUE(wklej("Ładowacz"));
    EXPECT_EQ(wl.fieldByName("Wiek").asInteger(), 41);
    // Plec was inserted as the number 1 and comes back as a boolean.
    EXPECT_EQ(wl.fieldByName("Plec").value(), QVariant(true));
    wl.cancel();

    kit::db::Table& ic = target("IC");
    ic.append();  // pasting into an inserted record keeps it inserted
    ASSERT_TRUE(wklej("Piecowy"));
    // The paste must not switch an inserted record to Edit, or the new row would be treated as an
    // existing one.
    EXPECT_EQ(ic.state(), kit::db::DatasetState::Insert);
    EXPECT_EQ(ic.fieldByName("Stanowisko").asString(), "Piecowy");
    EXPECT_EQ(ic.fieldByName("MiejscePomiarow").asString(), "Hala 2");
    EXPECT_EQ(ic.fieldByName("DataObliczen").asDate(), QDate(2023, 5, 11));
    ic.cancel();
}

TEST_F(DescriptionCopyWindowTest, AnEmptyListRefusesThePasteAndTheWindowStaysOpen)
{
    // A client with no workplaces yet.
    f.dm().Database1.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES ('Nowy klient', 'Bytom')");
    // The client was inserted by SQL behind the table's back, so the table is reloaded before the
    // search.
    f.dm().TKlient.refresh();
    ASSERT_TRUE(f.dm().TKlient.locate("NazwaSkrocona", "Nowy klient"));
    DescriptionCopyWindow window;
    EXPECT_TRUE(window.Query1.isEmpty());
    // With no row to copy from, the paste raises an error before the dialog is accepted.
    EXPECT_THROW(window.Wklej(), kit::Error);
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(DescriptionCopyWindowTest, KopiujOpisOfTheNoiseDescriptionWindowPastesIntoItsRecord)
{
    // Makes the noise order line and its workplace current before the description window is built;
    // the paste is expected in this same record.
    kit::db::Table& hs = target("HS");
    domains::WorkplaceDescriptionWindow description(noise::hs());
    // Asks whether the button would be visible if its window were shown, since the window itself
    // never is.
    EXPECT_TRUE(description.CopyDescription()->isVisibleTo(&description));
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& window = static_cast<DescriptionCopyWindow&>(d);
        ASSERT_TRUE(window.Query1.locate("Stanowisko", "Piecowy"));
        window.PasteDescriptionButton()->click();
    });
    // The click runs the whole copy dialog, and the driver answers it before click returns.
    description.CopyDescription()->click();
    EXPECT_EQ(domains::Form33, nullptr);
    EXPECT_EQ(hs.state(), kit::db::DatasetState::Edit);
    EXPECT_EQ(hs.fieldByName("Stanowisko").asString(), "Piecowy");
    // A microclimate source does pass on protection, in contrast to the energy expenditure source
    // above.
    EXPECT_EQ(hs.fieldByName("OchronyZbiorowe").asString(), "Wyciąg");
    hs.cancel();
}
