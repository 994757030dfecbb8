/*
 * Drives the main window through real clicks and keystrokes against a fixture database, then
 * checks widgets, datasets and stored rows. ScriptedDialogs supplies the answers to message boxes
 * and records their prompts, while ModalDriver operates the windows that open modally, so both
 * must be in place before the click that needs them. MainWindowTest starts with the first run
 * already done; the StartOfWork tests prepare the settings row themselves and build their own
 * windows, because the start checks run during construction. Today's date, the registered actions
 * and the domain windows outlive a test and are reset at its end.
 */
#include "app/data_module.h"
#include "app/glob.h"
#include "app/main_window.h"
#include "app/navigation_bar.h"
#include "app/settings_file.h"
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

// The record number identifies the current record, so tests can compare it with the ids kept by
// the fixture.
int key(kit::db::Dataset& d)
{
    return d.fieldByName("NumerRec").asInteger();
}

// Types into a bound edit as a person would: focus, text, leave.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Selecting the old content makes the typed text replace it instead of adding to it.
    edit->selectAll();
    testsupport::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Gives each test a fresh fixture database, a dialog script and a shown main window with the date
// held at 10 June 2024.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        UstawDzisiejszaDateDlaTestow(QDate(2024, 6, 10));
        // Must precede the window: its construction runs the start checks, and a first-run message
        // would shift the prompt indexes that the tests count on.
        f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
        window = std::make_unique<TForm1>();
        window->show();
    }
    ~MainWindowTest() override
    {
        // The window goes first, while the data module it shows and the fixed date are still
        // there.
        window.reset();
        UstawDzisiejszaDateDlaTestow({});
    }
    // Buttons are found by their hint text, so a changed hint breaks the tests that press it.
    void press(const QString& hint) { QTest::mouseClick(window->Przycisk(hint), Qt::LeftButton); }

    // Declaration order matters: members are destroyed in reverse, so the database fixture
    // outlasts the script and the window.
    DataModuleFixture f;
    ScriptedDialogs script;
    std::unique_ptr<TForm1> window;
};

}  // namespace

// Follows the chain from client to orders to scope. The first client has two orders, with 19 and 2
// scope lines; the last has one order with one line. Each move must refill the grids below it.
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
    press("Ostatni klient");
    EXPECT_EQ(window->NazwaKlienta()->text(), "Huta Łabędy");
    EXPECT_EQ(window->SiatkaZlecen()->model()->rowCount(), 1);
    EXPECT_EQ(window->SiatkaZakresu()->model()->rowCount(), 1);
    // Going back to the first client lands on its first order, so one step forward reaches 2/2024.
    press("Pierwszy klient");
    press("Następne zlecenie");
    EXPECT_EQ(window->NumerZlecenia()->text(), "2/2024");
    EXPECT_EQ(window->SiatkaZakresu()->model()->rowCount(), 2);
}

TEST_F(MainWindowTest, AddsAClientAnOrderAndAScopeLineThroughTheirWindows)
{
    // One callback serves the three windows and tells them apart by type. It runs while the press
    // that opened the window is still waiting, so the checks after each press see the finished
    // result.
    ModalDriver driver([](QDialog& d) {
        if (auto* klient = dynamic_cast<TForm18*>(&d)) {
            EXPECT_EQ(klient->windowTitle(), "Klient");
            typeInto(klient->Pole("NazwaSkrocona"), QStringLiteral("Źródło Gęśle"));
            typeInto(klient->Pole("Adres"), QStringLiteral("ul. Łąkowa 1, Łódź"));
            typeInto(klient->Pole("NazwaPelna"), QStringLiteral("Przedsiębiorstwo „Źródło” Gęśle"));
            QTest::mouseClick(klient->PrzyciskZamknij(), Qt::LeftButton);
        } else if (auto* zlecenie = dynamic_cast<TForm20*>(&d)) {
            typeInto(zlecenie->Pole("SposobZgloszenia"), QStringLiteral("telefon"));
            typeInto(zlecenie->Pole("NumerEwidencyjnyZlecania"), QStringLiteral("7/2024"));
            typeInto(zlecenie->PoleDaty("DataPrzyjecia")->edit(), QStringLiteral("05.06.2024"));
            QTest::mouseClick(zlecenie->PrzyciskZamknij(), Qt::LeftButton);
        } else if (auto* zakres = dynamic_cast<TForm22*>(&d)) {
            // ASSERT_TRUE returns from the callback only, not from the test; without the HS
            // method, neither add nor close would be clicked.
            ASSERT_TRUE(zakres->Metody().locate("Dziedzina", "HS"));
            QTest::mouseClick(zakres->PrzyciskDodaj(), Qt::LeftButton);
            // The same method twice is refused, at once after the first.
            QTest::mouseClick(zakres->PrzyciskDodaj(), Qt::LeftButton);
            QTest::mouseClick(zakres->PrzyciskZamknij(), Qt::LeftButton);
        }
    });
    // Three close-guard answers of "Tak": client, order; the scope window has no guard.
    script.push(Answer::button(1));
    script.push(Answer::button(1));
    press("Dodaj nowego klienta");
    auto& dm = f.dm();
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(dm.TKlient.fieldByName("NazwaSkrocona").asString(), "Źródło Gęśle");
    EXPECT_EQ(window->NazwaKlienta()->text(), "Źródło Gęśle");
    // Kept so that the order added next can be shown to belong to this new client.
    const int klient = key(dm.TKlient);
    press("Dodaj nowe zlecenie");
    EXPECT_EQ(dm.TZlecenie.fieldByName("NrKlienta").asInteger(), klient);
    EXPECT_EQ(dm.TZlecenie.fieldByName("DataPrzyjecia").asDate(), QDate(2024, 6, 5));
    press("Określ zakres zlecenia.");
    EXPECT_EQ(dm.TZakresZlecenia.recordCount(), 1);
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Dziedzina").asString(), "HS");
    // Prompts are kept in the order shown: the client's close guard, the order's close guard, then
    // the refusal of the duplicate method.
    ASSERT_EQ(script.prompts().size(), 3u);
    EXPECT_TRUE(script.prompts()[0].text.startsWith("W bieżącym rekordzie wprowadzono zmiany.\nWciśnij \"Tak\""));
    EXPECT_EQ(script.prompts()[2].kind, kit::forms::PromptKind::Error);
    EXPECT_EQ(script.prompts()[2].text,
              "Metoda znajduje się w zakresie zlecenia, wybierz inną metodę do zakresu zlecenia.");
    // Counts the stored rows as well, since the dataset alone would not prove that the second add
    // wrote nothing.
    EXPECT_EQ(f.count("ZAKRESZLECENIA", "NrZlecenia", key(dm.TZlecenie)), 1);
}

// Runs the same typing and closing three times and varies only the answer: 2 is "Nie", 3 is
// "Anuluj", 1 is "Tak" and 4 stands for closing the box without a choice.
TEST_F(MainWindowTest, TheClientWindowsCloseGuardAnswers)
{
    auto& dm = f.dm();
    const int clients = f.count("KLIENT");
    // "Nie" on a fresh client leaves no client; "Anuluj" keeps the window open; closing the box
    // otherwise leaves the record for the main window to save.
    int shown = 0;
    ModalDriver driver([&](QDialog& d) {
        auto* klient = dynamic_cast<TForm18*>(&d);
        ASSERT_NE(klient, nullptr);
        ++shown;
        typeInto(klient->Pole("NazwaSkrocona"), QStringLiteral("Nowy"));
        typeInto(klient->Pole("Adres"), QStringLiteral("Adres"));
        klient->close();
        // Only "Anuluj" leaves the window visible, so only that round closes twice and uses two
        // answers. In the other rounds the first close already ends the window.
        if (klient->isVisible())  // "Anuluj" kept it open: now "Tak"
            klient->close();
    });
    script.push(Answer::button(2));
    press("Dodaj nowego klienta");
    EXPECT_EQ(f.count("KLIENT"), clients);
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse);

    // Answers are taken in the order pushed: 3 keeps the window open, then 1 saves on the second
    // close.
    script.push(Answer::button(3));
    script.push(Answer::button(1));
    press("Dodaj nowego klienta");
    EXPECT_EQ(f.count("KLIENT"), clients + 1);

    script.push(Answer::button(4));
    press("Dodaj nowego klienta");
    EXPECT_EQ(f.count("KLIENT"), clients + 2);  // saved by the main window afterwards
    // One window for each press; the cancelled close kept the same window and opened no new one.
    EXPECT_EQ(shown, 3);
}

// An unsaved edit must block adding. The single prompt offers just "O.K.", and the client stays in
// Edit state, so the typed phone number is neither posted nor lost.
TEST_F(MainWindowTest, AddingWhileTheClientIsPendingIsRefused)
{
    auto& dm = f.dm();
    dm.TKlient.edit();
    dm.TKlient.setValue("Telefon1T", "123");
    press("Dodaj nowego klienta");
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].text, "Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");
    EXPECT_EQ(script.prompts()[0].buttons, QStringList{"O.K."});
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Edit);
    // Drops the pending edit before the fixture is torn down.
    dm.TKlient.cancel();
}

// Refuses twice, then confirms, and checks that the dependent rows go with the client.
TEST_F(MainWindowTest, DeletingAClientAsksAndRemovesItsOrdersScopeStaffAndEquipment)
{
    auto& dm = f.dm();
    // Both "no" (2) and closing the box (4) must leave the same client current.
    for (int answer : {2, 4}) {
        script.push(Answer::button(answer));
        press("Usuń bieżącego klienta");
        EXPECT_EQ(key(dm.TKlient), f.klient);
    }
    script.push(Answer::button(1));
    press("Usuń bieżącego klienta");
    EXPECT_EQ(f.count("KLIENT", "NumerRec", f.klient), 0);
    // The remaining order and its scope line belong to the second client. The counts therefore
    // show that the deletion reached the first client's rows and stopped there.
    EXPECT_EQ(f.count("ZLECENIE"), 1);
    EXPECT_EQ(f.count("ZAKRESZLECENIA"), 1);
    EXPECT_EQ(f.count("PERSONELZLEC"), 1);
    EXPECT_EQ(f.count("WYPZLEC"), 1);
    EXPECT_EQ(script.prompts().back().text,
              "Czy na pewno chcesz usunąć klienta i wszystkie związane z nim dane jak zlecenia i wyniki badań.");
}

// The search ignores case and matches inside a name: "śląski" finds "ZAKŁAD ŚLĄSKI ŻUBR".
TEST_F(MainWindowTest, FindsClientsByPartOfANameFoldingPolishLetters)
{
    auto& dm = f.dm();
    // Starting on the last client shows that the first search begins at the top of the table, not
    // at the current record.
    dm.TKlient.last();
    ModalDriver driver([&](QDialog& d) {
        auto* szukaj = dynamic_cast<TForm19*>(&d);
        ASSERT_NE(szukaj, nullptr);
        typeInto(szukaj->Szukany(), QStringLiteral("śląski"));
        QTest::mouseClick(szukaj->Znajdz(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.klient);
        // A repeated search goes on after the hit. With no further match it reports the end and
        // stays on the record found.
        QTest::mouseClick(szukaj->Znajdz(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.klient);
        // Another field starts again; "ł" matches "Ł" of "Łabędy".
        QTest::mouseClick(szukaj->Pozycja(1), Qt::LeftButton);
        typeInto(szukaj->Szukany(), QStringLiteral("xyz"));
        QTest::mouseClick(szukaj->Znajdz(), Qt::LeftButton);
        QTest::mouseClick(szukaj->Pozycja(0), Qt::LeftButton);
        typeInto(szukaj->Szukany(), QStringLiteral("ł"));
        QTest::mouseClick(szukaj->Znajdz(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.klient);  // "ZAKŁAD" first
        // Here the repeat does find another record, so it moves on to "Huta Łabędy" and shows no
        // message.
        QTest::mouseClick(szukaj->Znajdz(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.klientDrugi);
        QTest::mouseClick(szukaj->PrzyciskZamknij(), Qt::LeftButton);
    });
    press("Znajdź klienta");
    // Exactly two messages: the end of the "śląski" search and the failed "xyz". The successful
    // searches stay silent.
    EXPECT_EQ(script.texts(), (QStringList{"Zakończono przeszukiwanie.", "Nie znaleziono rekordu zawierającego: xyz"}));
}

// The method of the current scope line decides what the results and report buttons do: open a
// registered window, or explain why no report is printed.
TEST_F(MainWindowTest, ResultsAndReportButtonsDispatchOnTheDomainCode)
{
    auto& dm = f.dm();
    QString opened;
    // The handlers are registered on the class, not on one window, and hold a reference to the
    // local variable opened. The loop at the end must clear them before that variable goes.
    for (const char* code : {"HS", "MZ", "IC"})
        TForm1::RejestrujOknoDziedziny(code, [&opened, code] { opened = code; });
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.metody.value("MZ")));
    press("Wprowadź wyniki badań");
    EXPECT_EQ(opened, "MZ");
    // IC has a registered results window, yet its report button answers with a message. HZ, which
    // has no handler registered here, gets its own text.
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.metody.value("IC")));
    press("Sprawozdanie z badań");
    EXPECT_EQ(script.texts().value(0), "Program nie drukuje sprawozdania z badań dla oporności cieplnej odzieży.");
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.metody.value("HZ")));
    press("Sprawozdanie z badań");
    EXPECT_TRUE(script.texts().value(1).startsWith("Sprawozdanie z badań emisji hałasu od instalacji"));
    // An order without scope lines opens nothing.
    opened.clear();
    dm.TKlient.locate("NumerRec", f.klientDrugi);
    // The second client's order has a single scope line, so removing it leaves the scope empty and
    // the button has no domain to go by.
    dm.TZakresZlecenia.remove();
    press("Wprowadź wyniki badań");
    EXPECT_TRUE(opened.isEmpty());
    for (const char* code : {"HS", "MZ", "IC"})
        TForm1::RejestrujOknoDziedziny(code, {});
}

// Opening one category must collapse the other: its panel falls to height 0 and its header loses
// the selected state.
TEST_F(MainWindowTest, NavigationCategoriesOpenOneAtATime)
{
    TPasekNawigacji* nav = window->Nawigacja();
    nav->OtworzKategorie("LABORATORIUM");
    QTest::mouseClick(nav->Naglowek("REJESTRY"), Qt::LeftButton);
    EXPECT_EQ(nav->PanelPozycji("LABORATORIUM")->height(), 0);
    EXPECT_EQ(nav->PanelPozycji("REJESTRY")->maximumHeight(), 132);
    EXPECT_TRUE(nav->Naglowek("REJESTRY")->wybrany());
    EXPECT_FALSE(nav->Naglowek("LABORATORIUM")->wybrany());
    // Hover makes an item bold; the mouse on a grid takes it off again.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers the event before it returns, so the bold state can be checked on the next
    // line without running an event loop.
    QApplication::sendEvent(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń")), &enter);
    EXPECT_TRUE(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń"))->pogrubiony());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent to the viewport, because that is the widget of a scrolling view which receives mouse
    // events.
    QApplication::sendEvent(window->SiatkaKlientow()->viewport(), &move);
    EXPECT_FALSE(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń"))->pogrubiony());
    // Help opens its file with the associated program.
    QString opened;
    // Replaces the opener so that no help program starts. It is reset right after the click, since
    // the lambda refers to a local variable.
    kit::os::Documents::setOpenerForTests([&](const QString& p) { opened = p; return true; });
    QTest::mouseClick(nav->Pozycja("POMOC", " Do programu"), Qt::LeftButton);
    kit::os::Documents::setOpenerForTests({});
    // Only the end of the path is compared, because the program folder before it depends on the
    // run.
    EXPECT_TRUE(opened.endsWith("POMOC/Veskarin.CHM"));
}

// A key violation gives three messages, from the advice to the user down to the database's own
// text. An ordinary exception gives just its own message.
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

TEST_F(MainWindowTest, PaneSizesSurviveARestart)
{
    window->SplitterPion()->setSizes({210, 800});
    window->SplitterPracy()->setSizes({240, 130, 300});
    // A splitter may adjust the requested sizes to fit its space, so the sizes it really took are
    // the ones compared, not the numbers passed above.
    const QList<int> pion = window->SplitterPion()->sizes();
    const QList<int> praca = window->SplitterPracy()->sizes();
    // Closing stores the sizes. This must happen before the new window below is made, as that one
    // is built before the assignment destroys the old one.
    window->close();
    const auto r = CzytajRozmiaryPaneli();
    // One size is stored for the two-pane splitter and two for the three-pane one; the last pane
    // takes what is left.
    EXPECT_EQ(r.SplitterPion, pion[0]);
    EXPECT_EQ(r.SplitterA, praca[0]);
    EXPECT_EQ(r.SplitterB, praca[1]);
    window = std::make_unique<TForm1>();
    window->show();
    EXPECT_EQ(window->SplitterPion()->sizes().value(0), pion[0]);
    EXPECT_EQ(window->SplitterPracy()->sizes().value(0), praca[0]);
    EXPECT_EQ(window->SplitterPracy()->sizes().value(1), praca[1]);
}

namespace {

// Writes settings directly by SQL, past the datasets. It needs at least one pair, and the names
// must be real column names because they go into the statement as they are. There is no WHERE
// clause, so every row of the table changes.
void setSettings(TDataModule4& dm, const QList<std::pair<QString, QVariant>>& values)
{
    QString sql = "UPDATE USTAWIENIA SET ";
    kit::db::Params params;
    for (const auto& [name, value] : values) {
        // Parameters already collected mean an earlier pair exists, so two pairs become "A = :A, B
        // = :B" with no comma at either end.
        if (!params.isEmpty())
            sql += ", ";
        sql += name + " = :" + name;
        params.append({name, value});
    }
    dm.Database1.execute(sql, params);
}

}  // namespace

// Switches on both checks with intervals of 7 and 30 days. The first run must set both dates to
// today, so that 17 June and 10 July lie ahead and nothing but the welcome appears.
TEST(StartOfWork, FirstRunRecordsItsDatesAndTheRegistryValue)
{
    DataModuleFixture f(false);
    UstawDzisiejszaDateDlaTestow(QDate(2024, 6, 10));
    setSettings(f.dm(), {{"Archiwizuj", true}, {"ArchiwizujCo", 7}, {"KontrolujWPB", true}, {"KontrolujWPBCo", 30}});
    ScriptedDialogs script;
    {
        // The inner block destroys the window before the stored row is read.
        TForm1 window;
        window.show();
    }
    ASSERT_EQ(script.texts().size(), 1);  // neither reminder nor question: both dates are today
    EXPECT_TRUE(script.texts()[0].startsWith("Pierwsze uruchomienie programu. Dziękujemy za zakup naszego produktu !"));
    EXPECT_TRUE(script.texts()[0].endsWith(
        "\"Instrukcję\" w menu Pomoc >> Do metod lub pomoc w menu Pomoc >> Do programu."));
    const auto row = f.dm().Database1.select("SELECT FirstOpen, ArchiwizujData, KontrolujWPBData FROM USTAWIENIA");
    EXPECT_FALSE(row.rows[0][0].toBool());
    EXPECT_EQ(row.rows[0][1].toString(), "2024-06-10");
    EXPECT_EQ(row.rows[0][2].toString(), "2024-06-10");
    EXPECT_EQ(kit::os::UserRegistry::readString("TeVeskarin", "Lokalizacja"), KatalogProgramu);
    UstawDzisiejszaDateDlaTestow({});
}

// Tests both sides of the limit: 1 March plus 7 days is 8 March, which is still in time, and 9
// March is the first day with a reminder. The window is never shown, so the message comes from its
// construction.
TEST(StartOfWork, TheBackupReminderComesFromTheDayAfterTheInterval)
{
    DataModuleFixture f(false);
    setSettings(f.dm(), {{"FirstOpen", false}, {"Archiwizuj", true}, {"ArchiwizujCo", 7},
                         {"ArchiwizujData", QDate(2024, 3, 1)}});
    for (const auto& [day, shown] : {std::pair{QDate(2024, 3, 8), false}, std::pair{QDate(2024, 3, 9), true}}) {
        UstawDzisiejszaDateDlaTestow(day);
        // A new script for each day, so a message from one pass can't count in the next.
        ScriptedDialogs script;
        TForm1 window;
        EXPECT_EQ(script.texts().size(), shown ? 1 : 0) << day.toString().toStdString();
        if (shown)
            EXPECT_EQ(script.texts()[0],
                      "Pamiętaj o archiwizacji danych.\n\nOstatnio archiwizację prowadzono w dniu 01.03.2024");
    }
    UstawDzisiejszaDateDlaTestow({});
}

// The last check of 1 January plus 30 days is long past on 10 June, so the question is due.
TEST(StartOfWork, TheEquipmentQuestionRecordsTheDayOnlyOnYes)
{
    DataModuleFixture f(false);
    setSettings(f.dm(), {{"FirstOpen", false}, {"KontrolujWPB", true}, {"KontrolujWPBCo", 30},
                         {"KontrolujWPBNaOkres", 14}, {"KontrolujWPBData", QDate(2024, 1, 1)}});
    UstawDzisiejszaDateDlaTestow(QDate(2024, 6, 10));
    bool scheduleOpened = false;
    TForm1::RejestrujAkcje("HarmonogramKontroli", [&] { scheduleOpened = true; });
    // "No" has to come first: it leaves the old date, so the question is due again in the second
    // pass. After "Yes" the date would be today and the question would not come.
    for (const bool yes : {false, true}) {
        ScriptedDialogs script;
        script.push(yes ? Answer::yes() : Answer::no());
        TForm1 window;
        // Construction only settles that the question is due; the prompt is checked after show(),
        // when it has been asked.
        EXPECT_TRUE(window.PytanieOWyposazeniu());
        window.show();
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::WarningYesNo);
        EXPECT_TRUE(script.prompts()[0].text.startsWith("Pamiętaj o harmonogramie kontroli metrologicznej wyposażenia."));
        const QString stored =
            f.dm().Database1.scalar("SELECT KontrolujWPBData FROM USTAWIENIA").toString();
        EXPECT_EQ(stored, yes ? "2024-06-10" : "2024-01-01");
        EXPECT_EQ(scheduleOpened, yes);
    }
    // 10 June plus the 14 days of look-ahead, set by the "Yes" pass.
    EXPECT_EQ(HoryzontHarmonogramu, QDate(2024, 6, 24));
    // Clears the action because its lambda refers to the local flag scheduleOpened.
    TForm1::RejestrujAkcje("HarmonogramKontroli", {});
    UstawDzisiejszaDateDlaTestow({});
}
