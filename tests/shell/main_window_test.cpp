#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "shell/main_window.h"
#include "shell/navigation_bar.h"
#include "shell/program_modules.h"
#include "core/settings_file.h"
#include "kit/db/errors.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/os/user_registry.h"
#include "orders/client_window.h"
#include "orders/order_window.h"
#include "orders/scope_window.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;
using testsupport::ModalDriver;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        UstawDzisiejszaDateDlaTestow(QDate(2024, 6, 10));
        f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
        ZainstalujModuly();
        window = std::make_unique<MainWindow>();
        window->show();
    }
    ~MainWindowTest() override
    {
        window.reset();
        UstawDzisiejszaDateDlaTestow({});
    }
    void press(const QString& name) { QTest::mouseClick(window->Przycisk(name), Qt::LeftButton); }

    DataModuleFixture f;
    ScriptedDialogs script;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(MainWindowTest, ShowsTheLinkedGridsOfTheFixtureLaboratory)
{
    EXPECT_EQ(window->windowTitle(), "Veskarin - Program wspomagający laboratoria badań środowiska pracy.");
    EXPECT_EQ(window->NazwaKlienta()->text(), "ZAKŁAD ŚLĄSKI ŻUBR");
    EXPECT_EQ(window->NumerZlecenia()->text(), "1/2024");
    EXPECT_EQ(window->SiatkaKlientow()->model()->rowCount(), 2);
    EXPECT_EQ(window->SiatkaZlecen()->model()->rowCount(), 2);
    EXPECT_EQ(window->SiatkaZakresu()->model()->rowCount(), 19);
    EXPECT_EQ(window->SiatkaZakresu()->model()->headerData(0, Qt::Horizontal).toString(), "Dziedzina badań");
    EXPECT_EQ(window->SiatkaZakresu()->model()->index(0, 0).data().toString(),
              "Chemia (w tym metale) próbki powietrza metoda dozymetrii indywidualnej");
    EXPECT_EQ(window->Nawigacja()->EtykietaPolaczenia()->text(), "Połączenie z lokalną bazą.");
    press("OstatniKlient");
    EXPECT_EQ(window->NazwaKlienta()->text(), "Huta Łabędy");
    EXPECT_EQ(window->SiatkaZlecen()->model()->rowCount(), 1);
    EXPECT_EQ(window->SiatkaZakresu()->model()->rowCount(), 1);
    press("PierwszyKlient");
    press("NastepneZlecenie");
    EXPECT_EQ(window->NumerZlecenia()->text(), "2/2024");
    EXPECT_EQ(window->SiatkaZakresu()->model()->rowCount(), 2);
}

TEST_F(MainWindowTest, ResultsAndReportButtonsDispatchOnTheDomainCode)
{
    auto& dm = f.dm();
    QString opened;
    for (const char* code : {"HS", "MZ", "IC"})
        RejestrujOknoDziedziny(code, [&opened, code] { opened = code; });
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.metody.value("MZ")));
    press("SpeedButton22");
    EXPECT_EQ(opened, "MZ");
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.metody.value("IC")));
    press("SpeedButton25");
    EXPECT_EQ(script.texts().value(0), "Program nie drukuje sprawozdania z badań dla oporności cieplnej odzieży.");
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.metody.value("HZ")));
    press("SpeedButton25");
    EXPECT_TRUE(script.texts().value(1).startsWith("Sprawozdanie z badań emisji hałasu od instalacji"));
    // An order without scope lines opens nothing.
    opened.clear();
    dm.TKlient.locate("NumerRec", f.klientDrugi);
    dm.TZakresZlecenia.remove();
    press("SpeedButton22");
    EXPECT_TRUE(opened.isEmpty());
    for (const char* code : {"HS", "MZ", "IC"})
        RejestrujOknoDziedziny(code, {});
}

TEST_F(MainWindowTest, NavigationCategoriesOpenOneAtATime)
{
    NavigationBar* nav = window->Nawigacja();
    nav->OtworzKategorie("LABORATORIUM");
    QTest::mouseClick(nav->Naglowek("REJESTRY"), Qt::LeftButton);
    EXPECT_EQ(nav->PanelPozycji("LABORATORIUM")->height(), 0);
    EXPECT_EQ(nav->PanelPozycji("REJESTRY")->maximumHeight(), 132);
    EXPECT_TRUE(nav->Naglowek("REJESTRY")->wybrany());
    EXPECT_FALSE(nav->Naglowek("LABORATORIUM")->wybrany());
    // Hover makes an item bold; the mouse on a grid takes it off again.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń")), &enter);
    EXPECT_TRUE(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń"))->pogrubiony());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->SiatkaKlientow()->viewport(), &move);
    EXPECT_FALSE(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń"))->pogrubiony());
    // Help opens its file with the associated program.
    QString opened;
    kit::os::Documents::setOpenerForTests([&](const QString& p) { opened = p; return true; });
    QTest::mouseClick(nav->Pozycja("POMOC", " Do programu"), Qt::LeftButton);
    kit::os::Documents::setOpenerForTests({});
    EXPECT_TRUE(opened.endsWith("POMOC/Veskarin.CHM"));
}

TEST_F(MainWindowTest, AKeyViolationShowsThePartsMessagesInOrder)
{
    window->Wyjotki(kit::db::KeyViolationError("UNIQUE constraint failed", "ZAKRESZLECENIA", {}, "2067"));
    EXPECT_EQ(script.texts(),
              (QStringList{"Powtórzony indeks. Zmień wartość w polu lub cofnij. Rekordy prawdopodobnie powtarzają się.",
                           "Wystąpił błąd bazy danych.", "UNIQUE constraint failed"}));
    script.clear();
    window->Wyjotki(std::runtime_error("inny"));
    EXPECT_EQ(script.texts(), QStringList{"inny"});
}

TEST_F(MainWindowTest, TheClientLabelFollowsTheSavedClient)
{
    auto& dm = f.dm();
    dm.TKlient.edit();
    dm.TKlient.setValue("NazwaSkrocona", QStringLiteral("Źródło Gęśle"));
    dm.TKlient.post();
    EXPECT_EQ(window->NazwaKlienta()->text(), "Źródło Gęśle");
}

TEST_F(MainWindowTest, ButtonsAndItemsRunByNameWhateverTheirTexts)
{
    // A reworded hint or caption changes nothing of what the control runs.
    int runs = 0;
    RejestrujAkcje("SpeedButton27", [&runs] { ++runs; });
    RejestrujAkcje("Panel47", [&runs] { runs += 10; });
    QToolButton* due = window->Przycisk("SpeedButton27");
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->toolTip(), "Wyszukaj mijające terminy badań.");
    due->setToolTip("Inny tekst");
    due->setStatusTip("Inny tekst");
    press("SpeedButton27");
    NavigationBar* nav = window->Nawigacja();
    nav->OtworzKategorie("REJESTRY");
    auto* orders = nav->findChild<NavigationItem*>("Panel47");
    ASSERT_NE(orders, nullptr);
    orders->setText(" Inny podpis");
    QTest::mouseClick(orders, Qt::LeftButton);
    EXPECT_EQ(runs, 11);
    RejestrujAkcje("SpeedButton27", {});
    RejestrujAkcje("Panel47", {});
}

TEST_F(MainWindowTest, EveryButtonAndItemHasAName)
{
    // Tests and modules reach the controls by name; none is left without one.
    for (QToolButton* b : window->findChildren<QToolButton*>())
        if (!b->toolTip().isEmpty()) {
            EXPECT_FALSE(b->objectName().isEmpty()) << b->toolTip().toStdString();
        }
    for (NavigationItem* item : window->Nawigacja()->findChildren<NavigationItem*>())
        if (!item->jestNaglowkiem()) {
            EXPECT_FALSE(item->objectName().isEmpty()) << item->text().toStdString();
        }
    for (const char* name : {"SpeedButton1", "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton13",
                             "SpeedButton14", "SpeedButton15", "SpeedButton20", "SpeedButton21", "SpeedButton22",
                             "SpeedButton23", "SpeedButton24", "SpeedButton25", "SpeedButton27"})
        EXPECT_NE(window->Przycisk(name), nullptr) << name;
}

TEST_F(MainWindowTest, PaneSizesSurviveARestart)
{
    window->SplitterPion()->setSizes({210, 800});
    window->SplitterPracy()->setSizes({240, 130, 300});
    const QList<int> pion = window->SplitterPion()->sizes();
    const QList<int> praca = window->SplitterPracy()->sizes();
    window->close();
    const auto r = CzytajRozmiaryPaneli();
    EXPECT_EQ(r.SplitterPion, pion[0]);
    EXPECT_EQ(r.SplitterA, praca[0]);
    EXPECT_EQ(r.SplitterB, praca[1]);
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_EQ(window->SplitterPion()->sizes().value(0), pion[0]);
    EXPECT_EQ(window->SplitterPracy()->sizes().value(0), praca[0]);
    EXPECT_EQ(window->SplitterPracy()->sizes().value(1), praca[1]);
}
