/*
 * Drives the real main window over a fixture laboratory database with simulated clicks and keys,
 * and reads the outcome from labels, grids, table states and the prompts recorded by scripted
 * dialogs. The shared fixture prepares the database, date and modules before it builds the window,
 * and destroys the window first. Errors reach the window's handler Wyjotki either directly or
 * through the form layer's error reporter. Registered actions, domain windows, the error reporter,
 * the document opener and the program folder outlive a single window, so a test that replaces one
 * clears or restores it before it ends.
 */
#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/database_maintenance.h"
#include "core/glob.h"
#include "shell/main_window.h"
#include "shell/navigation_bar.h"
#include "shell/program_modules.h"
#include "core/settings_file.h"
#include "domains/results_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/errors.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/os/user_registry.h"
#include "orders/client_window.h"
#include "orders/order_window.h"
#include "orders/scope_window.h"
#include "shell/schema.h"
#include "shell/startup.h"
#include "support/program_folder.h"
#include "support/small_disk.h"
#include "kit/forms/bound_control.h"
#include "support/db_fixture.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QHeaderView>
#include <QMessageBox>
#include <QAbstractButton>
#include <gtest/gtest.h>

using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;
using testsupport::ModalDriver;

namespace {

// The members are declared in order of dependence: the database first, then the dialogs, the
// window last.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        // A fixed date keeps whatever depends on today the same on any day the tests run.
        SetTodaysDateForTests(QDate(2024, 6, 10));
        // Written before the window is built, so the window starts with this setting already
        // stored.
        f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
        InstallModules();
        window = std::make_unique<MainWindow>();
        window->show();
    }
    ~MainWindowTest() override
    {
        // Members are destroyed only after this body, so without the explicit reset the window
        // would still be alive when the date override ends.
        window.reset();
        SetTodaysDateForTests({});
    }
    // Finds the button by object name and clicks it as a user would. A disabled button ignores the
    // click, so a test then sees only that nothing happened.
    void press(const QString& name) { QTest::mouseClick(window->ButtonNamed(name), Qt::LeftButton); }

    DataModuleFixture f;
    ScriptedDialogs script;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(MainWindowTest, ShowsTheLinkedGridsOfTheFixtureLaboratory)
{
    EXPECT_EQ(window->windowTitle(), "Veskarin - Program wspomagający laboratoria badań środowiska pracy.");
    EXPECT_EQ(window->ClientName()->text(), "ZAKŁAD ŚLĄSKI ŻUBR");
    EXPECT_EQ(window->OrderNumber()->text(), "1/2024");
    EXPECT_EQ(window->ClientsGrid()->model()->rowCount(), 2);
    EXPECT_EQ(window->OrdersGrid()->model()->rowCount(), 2);
    EXPECT_EQ(window->ScopeGrid()->model()->rowCount(), 19);
    EXPECT_EQ(window->ScopeGrid()->model()->headerData(0, Qt::Horizontal).toString(), "Dziedzina badań");
    EXPECT_EQ(window->ScopeGrid()->model()->index(0, 0).data().toString(),
              "Chemia (w tym metale) próbki powietrza metoda dozymetrii indywidualnej");
    EXPECT_EQ(window->Navigation()->ConnectionLabel()->text(), "Połączenie z lokalną bazą.");
    // Only the client is moved. The order and scope grids have to follow through their links, from
    // 2 and 19 rows to 1 and 1.
    press("OstatniKlient");
    EXPECT_EQ(window->ClientName()->text(), "Huta Łabędy");
    EXPECT_EQ(window->OrdersGrid()->model()->rowCount(), 1);
    EXPECT_EQ(window->ScopeGrid()->model()->rowCount(), 1);
    // Back on the first client, the step to the next order must change the scope lines as well,
    // from 19 to 2.
    press("PierwszyKlient");
    press("NastepneZlecenie");
    EXPECT_EQ(window->OrderNumber()->text(), "2/2024");
    EXPECT_EQ(window->ScopeGrid()->model()->rowCount(), 2);
}

TEST_F(MainWindowTest, ResultsAndReportButtonsDispatchOnTheDomainCode)
{
    auto& dm = f.dm();
    QString opened;
    // The code is captured by value because the loop variable changes, while the result is
    // captured by reference. These handlers therefore must not outlive the test and are cleared at
    // its end.
    for (const char* code : {"HS", "MZ", "IC"})
        RegisterDomainWindow(code, [&opened, code] { opened = code; });
    // The current scope line decides what the same button does, so each case first moves to the
    // line of another method.
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("MZ")));
    press("SpeedButton22");
    EXPECT_EQ(opened, "MZ");
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("IC")));
    press("SpeedButton25");
    // Recorded texts pile up until cleared, which is why this message is at index 0 and the next
    // one at index 1.
    EXPECT_EQ(script.texts().value(0), "Program nie drukuje sprawozdania z badań dla oporności cieplnej odzieży.");
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("HZ")));
    press("SpeedButton25");
    EXPECT_TRUE(script.texts().value(1).startsWith("Sprawozdanie z badań emisji hałasu od instalacji"));
    // An order without scope lines opens nothing.
    opened.clear();
    // The second client has one order with a single scope line, so one removal leaves that order
    // empty. The variable was cleared first, since it still held "MZ".
    dm.TKlient.locate("NumerRec", f.secondClientNo);
    dm.TZakresZlecenia.remove();
    press("SpeedButton22");
    EXPECT_TRUE(opened.isEmpty());
    for (const char* code : {"HS", "MZ", "IC"})
        RegisterDomainWindow(code, {});
}

TEST_F(MainWindowTest, NavigationCategoriesOpenOneAtATime)
{
    NavigationBar* nav = window->Navigation();
    nav->OpenCategory("LABORATORIUM");
    // Clicking another header must also close the category that was open, seen as a height of 0
    // and a header no longer selected.
    QTest::mouseClick(nav->HeaderLines("REJESTRY"), Qt::LeftButton);
    EXPECT_EQ(nav->ItemPanel("LABORATORIUM")->height(), 0);
    EXPECT_EQ(nav->ItemPanel("REJESTRY")->maximumHeight(), 132);
    EXPECT_TRUE(nav->HeaderLines("REJESTRY")->selected());
    EXPECT_FALSE(nav->HeaderLines("LABORATORIUM")->selected());
    // Hover makes an item bold; the mouse on a grid takes it off again.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // The event is sent straight to the item, so the result does not depend on where the real
    // pointer is.
    QApplication::sendEvent(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń")), &enter);
    EXPECT_TRUE(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń"))->isBold());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A grid receives its mouse events on the viewport, not on the grid widget itself.
    QApplication::sendEvent(window->ClientsGrid()->viewport(), &move);
    EXPECT_FALSE(nav->Pozycja("REJESTRY", QStringLiteral(" Zleceń"))->isBold());
    // Help opens its file with the associated program.
    QString opened;
    // Replaces the system's opener, so no outside program starts. It returns true to report
    // success, and it refers to a local variable, so it is removed right after the click.
    kit::os::Documents::setOpenerForTests([&](const QString& p) { opened = p; return true; });
    QTest::mouseClick(nav->Pozycja("POMOC", " Do programu"), Qt::LeftButton);
    kit::os::Documents::setOpenerForTests({});
    // Only the end is compared, because the program folder in front of it varies.
    EXPECT_TRUE(opened.endsWith("POMOC/Veskarin.CHM"));
}

TEST_F(MainWindowTest, AKeyViolationShowsTheRepeatedIndexThenTheDatabaseError)
{
    // Three prompts in a fixed order: advice on the repeated index, the general database message,
    // then the engine's own text.
    window->Wyjotki(kit::db::KeyViolationError("UNIQUE constraint failed", "ZAKRESZLECENIA", {}, "2067"));
    EXPECT_EQ(script.texts(),
              (QStringList{"Powtórzony indeks. Zmień wartość w polu lub cofnij. Rekordy prawdopodobnie powtarzają się.",
                           "Wystąpił błąd bazy danych.", "UNIQUE constraint failed"}));
    script.clear();
    // An exception from outside the database layer shows its own text alone, without the general
    // database message.
    window->Wyjotki(std::runtime_error("inny"));
    EXPECT_EQ(script.texts(), QStringList{"inny"});
}

TEST_F(MainWindowTest, ARequiredFieldTheLayerFindsEmptyTakesTheRequiredFieldRoute)
{
    // The error carries the table and the field, yet the user first gets the general advice to
    // check required fields, with its help topic, and the sentence naming the field comes last.
    window->Wyjotki(kit::db::MissingValueError("Pole \"Adres\" musi mieć wartość.", "KLIENT", "Adres"));
    ASSERT_EQ(script.prompts().size(), 3u);
    EXPECT_EQ(script.prompts()[0].text, "Wystąpił błąd bazy danych. Sprawdź czy pola wymagane zostały wypełnione.");
    EXPECT_EQ(script.prompts()[0].helpContext, 10310);
    EXPECT_EQ(script.prompts()[1].text, "Wystąpił błąd bazy danych.");
    EXPECT_EQ(script.prompts()[2].text, "Pole \"Adres\" musi mieć wartość.");
}

TEST_F(MainWindowTest, ADateThatIsNoDateIsOneFieldMessageNamingTheCaption)
{
    // Through the whole route: the editor's field, the error reporter, the main window's handler.
    kit::forms::setErrorReporter([this](const std::exception& e) { window->Wyjotki(e); });
    // The driver has to exist before the button is pressed: the editor is modal, so the click
    // returns only when this callback has closed it.
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<OrderEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        QLineEdit* dueDate = editor->DateField("TerminRealizacji")->edit();
        dueDate->setFocus();
        // Selecting everything first makes the typed digits replace the old date instead of mixing
        // with it.
        dueDate->selectAll();
        // Only digits are typed. The message below shows them as "31.02.2024", so the field puts
        // in the dots itself.
        testsupport::typeText(dueDate, QStringLiteral("31022024"));
        // Leaving the field is what triggers the check, and exactly one prompt must result.
        QTest::keyClick(dueDate, Qt::Key_Tab);
        ASSERT_EQ(script.prompts().size(), 1u) << script.texts().join('\n').toStdString();
        EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
        EXPECT_EQ(script.prompts()[0].text, "\"31.02.2024\" nie jest poprawną datą (dd.mm.rrrr). Popraw wartość w "
                                            "polu \"Planowany termin realizacji\".");
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        script.push(Answer::button(2));  // the guard: "Nie", the change dropped
        QTest::mouseClick(editor->CloseButton(), Qt::LeftButton);
    });
    press("SpeedButton15");
    kit::forms::setErrorReporter({});
    // Browse state shows that the refused change was dropped and no edit is left pending on the
    // table.
    EXPECT_EQ(f.dm().TZlecenie.state(), kit::db::DatasetState::Browse);
}

// Uses no shared fixture, because that one comes with an open database.
TEST(MainWindowWithoutDatabase, SaysSoAndOffersOnlyWhatNeedsNoData)
{
    testsupport::ProgramFolder folder;
    ScriptedDialogs script;
    auto dm = NewDataModule();  // never connected
    // The global only borrows the module, which the local pointer owns. It is set before the
    // window is built and cleared before the module is destroyed.
    DataModule4 = dm.get();
    InstallModules();
    MainWindow window;
    EXPECT_EQ(window.Navigation()->ConnectionLabel()->text(), "Brak połączenia z bazą danych.");
    for (const char* name : {"SpeedButton6", "SpeedButton13", "SpeedButton20", "SpeedButton22", "OstatniKlient"})
        EXPECT_FALSE(window.ButtonNamed(name)->isEnabled()) << name;
    EXPECT_TRUE(window.ButtonNamed("PomocZlecenia")->isEnabled());
    // Looks an item up by object name, so a renamed item would give a null pointer here.
    auto item = [&](const char* name) { return window.Navigation()->findChild<NavigationItem*>(name); };
    for (const char* name : {"Panel12", "LaboratoriumMetody", "Panel47", "BazaArchiwizuj"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char* name : {"UstawieniaOgolne", "BazaPrzywroc", "PomocOProgramie"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    // Building the window must not raise any prompt, since there is no data to check.
    EXPECT_TRUE(script.texts().isEmpty()) << "no start-of-work check runs on no database: "
                                          << script.texts().join('\n').toStdString();
    DataModule4 = nullptr;
}

TEST_F(MainWindowTest, ColumnTitlesAndNavigationCaptionsAreNeverCut)
{
    for (kit::forms::DbGrid* grid : {window->ClientsGrid(), window->OrdersGrid(), window->ScopeGrid()}) {
        QHeaderView* header = grid->horizontalHeader();
        // A header's size hint is the width its title needs, so a narrower section would cut the
        // text.
        for (int i = 0; i < header->count(); ++i)
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i))
                << grid->model()->headerData(i, Qt::Horizontal).toString().toStdString();
    }
    // The designed width is 200 and grows only when the title needs more: a hint of 150 leaves
    // 200, a hint of 230 gives 230.
    EXPECT_EQ(window->ClientsGrid()->columnWidth(0), std::max(200, window->ClientsGrid()->horizontalHeader()->sectionSizeHint(0)))
        << "a designed width that is enough stays";
    NavigationBar* nav = window->Navigation();
    // Each caption is measured in the item's own font and compared with the width of the whole
    // bar.
    for (NavigationItem* position : nav->findChildren<NavigationItem*>())
        EXPECT_LE(position->fontMetrics().horizontalAdvance(position->text()), nav->width())
            << position->text().toStdString();
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral(" — "))) << "Qt adds no program name to titles";
}

TEST(QtDialogs, SpeakPolish)
{
    // Has to come before the box is created, because the standard buttons take their texts at
    // creation.
    LoadQtTranslations();
    QMessageBox box(QMessageBox::Question, "Pytanie", "?", QMessageBox::Yes | QMessageBox::No);
    // The ampersand marks the keyboard shortcut and is not part of the visible word.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Tak");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Nie");
}

TEST_F(MainWindowTest, TheClientLabelFollowsTheSavedClient)
{
    auto& dm = f.dm();
    dm.TKlient.edit();
    dm.TKlient.setValue("NazwaSkrocona", QStringLiteral("Źródło Gęśle"));
    // The label must change on the post alone, without any move to another record.
    dm.TKlient.post();
    EXPECT_EQ(window->ClientName()->text(), "Źródło Gęśle");
}

TEST_F(MainWindowTest, AnotherComputersWorkIsToldInOnePolishMessage)
{
    // A lock, a record deleted meanwhile, a parent gone: the layer's sentence alone, the engine's
    // text at most on its second line, without the general database error.
    const QString lock = QStringLiteral("Dane zapisuje w tej chwili inny komputer. Spróbuj zapisać ponownie.\n"
                                        "database is locked");
    // All three errors go in before the prompts are counted, so a total of 3 proves that none of
    // them added a second message.
    window->Wyjotki(kit::db::LockConflictError(lock, "KLIENT", {}, "5"));
    window->Wyjotki(kit::db::RecordDeletedError("Rekord został usunięty przez innego użytkownika.", "KLIENT"));
    window->Wyjotki(kit::db::ForeignKeyError("Nie można zapisać rekordu: jego rekord nadrzędny (klient) został "
                                             "usunięty przez innego użytkownika.",
                                             "ZLECENIE", "NrKlienta", "KLIENT", "787"));
    ASSERT_EQ(script.prompts().size(), 3u);
    EXPECT_EQ(script.prompts()[0].text, lock);
    EXPECT_EQ(script.prompts()[1].text, "Rekord został usunięty przez innego użytkownika.");
    for (const auto& p : script.prompts())
        EXPECT_EQ(p.kind, kit::forms::PromptKind::Error);
    // A save refused over another computer's change asks what to do.
    script.clear();
    // Queued in advance, because this error asks a question where the ones above only inform.
    script.push(kit::forms::Answer::yes());
    window->Wyjotki(kit::db::RecordChangedError("Rekord został zmieniony przez innego użytkownika.", "KLIENT"));
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::WarningYesNo);
    EXPECT_TRUE(script.prompts()[0].text.startsWith("Rekord został zmieniony przez innego użytkownika.\n\nCzy wczytać"));
}

TEST_F(MainWindowTest, ARestoreByAnotherProgramIsToldAtTheNextReadAndTheUnsavedEditStaysOut)
{
    // The other program: a connection of its own on the same file, exclusive as maintenance opens
    // it, while this one is idle with an edit it has not saved.
    auto& dm = f.dm();
    kit::db::Database& db = dm.Database1;
    QTemporaryDir copies;
    // A copy of the program's own connection settings with only the mode changed, so the second
    // database object opens the same data.
    kit::db::Connection exclusive = db.connection();
    exclusive.mode = kit::db::OpenMode::Exclusive;
    // Asks the database directly, so it sees the stored name and not an edit waiting in the table.
    const auto name = [&](kit::db::Database& on) {
        return on.scalar("SELECT NazwaSkrocona FROM KLIENT WHERE NumerRec = :k", {{"k", f.clientNo}}).toString();
    };
    const QString original = name(db);
    {
        // The inner block closes the exclusive connection before the program goes on, and frees
        // the connection name for its second use below.
        kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
        other.open(exclusive);
        maintenance::writeBackup(other, copies.path());
    }
    ASSERT_TRUE(dm.TKlient.locate("NumerRec", f.clientNo));
    dm.TKlient.edit();
    dm.TKlient.setValue("NazwaSkrocona", QStringLiteral("Po kopii"));
    // Saved after the copy was made, so the restore has to undo this name. The edit that follows
    // is never posted, which leaves two values that must both be gone at the end.
    dm.TKlient.post();
    dm.TKlient.edit();
    dm.TKlient.setValue("NazwaSkrocona", QStringLiteral("Niezapisana"));
    {
        kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
        other.open(exclusive);
        maintenance::restoreBackup(other, copies.path());
    }
    // Its next read says so rather than show the client as it was before the restore.
    try {
        // Reached only if the read does not throw. The read is expected to raise the error caught
        // below, so going on is a failure whatever name comes back.
        EXPECT_NE(name(db), "Po kopii");
        ADD_FAILURE() << "the read went to the database the restore replaced";
    } catch (const kit::db::DatabaseReplacedError& e) {
        script.clear();
        // The handler does more than report: the checks below expect it to have reopened the
        // tables on the restored data.
        window->Wyjotki(e);
    }
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
    EXPECT_TRUE(script.prompts()[0].text.startsWith("Baza danych została przywrócona z kopii na innym komputerze"));
    EXPECT_TRUE(script.prompts()[0].text.contains("Program otworzy teraz przywróconą bazę danych."));
    // The restored database is the one open now, and the edit never reached it.
    EXPECT_EQ(name(db), original);
    EXPECT_TRUE(dm.TKlient.isOpen());
    // The pending edit must be dropped when the database is reopened, otherwise a later post could
    // write it into the restored record.
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KLIENT WHERE NazwaSkrocona IN ('Niezapisana', 'Po kopii')").toInt(), 0);
    // The table was reopened, so its earlier position cannot be relied on and the client is looked
    // up again.
    ASSERT_TRUE(dm.TKlient.locate("NumerRec", f.clientNo));
    EXPECT_EQ(dm.TKlient.fieldByName("NazwaSkrocona").asString(), original);
}

TEST_F(MainWindowTest, ButtonsAndItemsRunByNameWhateverTheirTexts)
{
    // A reworded hint or caption changes nothing of what the control runs.
    int runs = 0;
    // The button adds 1 and the item adds 10, so a total of 11 shows that both ran once. A second
    // run of the button would give 12.
    RegisterAction("SpeedButton27", [&runs] { ++runs; });
    RegisterAction("Panel47", [&runs] { runs += 10; });
    QToolButton* due = window->ButtonNamed("SpeedButton27");
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->toolTip(), "Wyszukaj mijające terminy badań.");
    due->setToolTip("Inny tekst");
    due->setStatusTip("Inny tekst");
    press("SpeedButton27");
    NavigationBar* nav = window->Navigation();
    // A closed category has no height, so its items can be clicked only after it is opened.
    nav->OpenCategory("REJESTRY");
    auto* orders = nav->findChild<NavigationItem*>("Panel47");
    ASSERT_NE(orders, nullptr);
    orders->setText(" Inny podpis");
    QTest::mouseClick(orders, Qt::LeftButton);
    EXPECT_EQ(runs, 11);
    // Both actions refer to the local counter and must be gone before it is.
    RegisterAction("SpeedButton27", {});
    RegisterAction("Panel47", {});
}

TEST_F(MainWindowTest, EveryButtonAndItemHasAName)
{
    // Tests and modules reach the controls by name; none is left without one.
    for (QToolButton* b : window->findChildren<QToolButton*>())
        if (!b->toolTip().isEmpty()) {
            // Only buttons with a tooltip are held to this rule, and the tooltip identifies the
            // culprit when the check fails.
            EXPECT_FALSE(b->objectName().isEmpty()) << b->toolTip().toStdString();
        }
    // Headers are left out, because they are reached by their category instead.
    for (NavigationItem* item : window->Navigation()->findChildren<NavigationItem*>())
        if (!item->isHeader()) {
            EXPECT_FALSE(item->objectName().isEmpty()) << item->text().toStdString();
        }
    for (const char* name : {"SpeedButton1", "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton13",
                             "SpeedButton14", "SpeedButton15", "SpeedButton20", "SpeedButton21", "SpeedButton22",
                             "SpeedButton23", "SpeedButton24", "SpeedButton25", "SpeedButton27"})
        EXPECT_NE(window->ButtonNamed(name), nullptr) << name;
}

TEST_F(MainWindowTest, PaneSizesSurviveARestart)
{
    // The first column is set 30 wider than the captions need, so the caption width does not force
    // it to another size.
    window->VerticalSplitter()->setSizes({window->Navigation()->CaptionWidth() + 30, 800});
    window->WorkSplitter()->setSizes({240, 130, 300});
    // Splitters may adjust the sizes they are asked for, so the sizes really in force are read
    // back and used for the comparisons.
    const QList<int> column = window->VerticalSplitter()->sizes();
    const QList<int> work = window->WorkSplitter()->sizes();
    window->close();
    // Closing the window must already have stored the sizes. Reading them here separates an error
    // in saving from one in restoring.
    const auto r = ReadPanelSizes();
    EXPECT_EQ(r.VerticalSplitter, column[0]);
    EXPECT_EQ(r.SplitterA, work[0]);
    EXPECT_EQ(r.SplitterB, work[1]);
    // The new window is built before the assignment destroys the old one, so for a moment both
    // exist.
    window = std::make_unique<MainWindow>();
    // Splitter sizes are settled by the layout when the window is shown, so they are compared only
    // after that.
    window->show();
    EXPECT_EQ(window->VerticalSplitter()->sizes().value(0), column[0]);
    EXPECT_EQ(window->WorkSplitter()->sizes().value(0), work[0]);
    EXPECT_EQ(window->WorkSplitter()->sizes().value(1), work[1]);
}

TEST_F(MainWindowTest, ClosingOnAFullDiskLeavesTheSettingsFileByteForByteAndSaysSoOnce)
{
    testsupport::SmallDisk disk;
    if (!disk.available())
        GTEST_SKIP() << disk.why().toStdString();
    // A network installation with a start password: losing the file would lose both.
    const QByteArray ini = "[BAZA]\r\nSieciowa=1\r\nKatalog=\\\\SERWER\\Veskarin\\Dane\r\nAlias=0\r\n[USTAWIENIA]\r\n"
                           "OpenP=pbkdf2$1000$c29s$aGFzaA==\r\n[PANELE]\r\nSplitterPion=150\r\n";
    const QString path = disk.file("Veskarin.INI");
    {
        // The inner block closes the file, so all its bytes are on the disk before the remaining
        // space is taken.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    disk.leaveFree(0);
    const QString saved = KatalogProgramu;
    // Points the program at the full disk only while the window closes. It is put back before the
    // first assertion that could end the test early.
    KatalogProgramu = disk.path();
    script.clear();
    // Closing saves the pane sizes, which here cannot be written. The error must end as one prompt
    // and must not escape from this call.
    window->close();
    KatalogProgramu = saved;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ini);
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
    EXPECT_TRUE(script.prompts()[0].text.startsWith("Nie można zapisać pliku " + QDir::toNativeSeparators(path)))
        << script.prompts()[0].text.toStdString();
    // One name containing "Veskarin" means that the settings file is there and no temporary copy
    // stayed beside it, hidden or not.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).filter("Veskarin").size(), 1);
}

TEST_F(MainWindowTest, ARestoreUnderAnOpenResultsWindowIsToldOnceAndClosesTheWindows)
{
    auto& dm = f.dm();
    kit::db::Database& db = dm.Database1;
    dm.TZlecenie.locate("NumerRec", f.orderNo);
    // The positions of the order and of the scope line decide which workplaces the domain window
    // will show.
    dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("PD"));
    kit::db::Table& places = dm.DatasetNamed("TPylDiZlecenie");
    places.open();
    // The key of the new workplace is kept, since both the list window and the last query look it
    // up.
    const int workplace = testsupport::addRecord(
        places, {{"Stanowisko", QStringLiteral("Szlifierz")}, {"PrzeplywC", 2.0}, {"CzasPobRow", true}});
    // Names no workplace, so it relies on the record just added still being the current one.
    testsupport::addRecord(dm.DatasetNamed("TPylDiWyniki"),
                           {{"OpisCzynnosci", "Szlifowanie"}, {"CzasPobieraniaC", 480.0}, {"MoC", 10.0}, {"MkC", 10.5}});
    dm.DatasetNamed("TPylDiWyniki").close();
    places.close();
    QTemporaryDir copies;
    kit::db::Connection exclusive = db.connection();
    exclusive.mode = kit::db::OpenMode::Exclusive;
    {
        kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
        other.open(exclusive);
        maintenance::writeBackup(other, copies.path());
    }
    kit::forms::setErrorReporter([this](const std::exception& e) { window->Wyjotki(e); });
    // Both start as true, so the test fails if the callback never gets as far as the results
    // window.
    bool stillOpen = true, computed = true;
    {
        // The same callback serves both dialogs. It enters the results from the workplace list,
        // and the window this opens is handled by a nested call before the list is dealt with
        // further.
        ModalDriver driver([&](QDialog& d) {
            if (d.objectName() == "TForm51") {
                auto& list = dynamic_cast<domains::WorkplaceListWindow&>(d);
                ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate("NumerRec", workplace));
                list.EnterResults();
            } else if (d.objectName() == "TForm53") {
                auto& results = dynamic_cast<domains::ResultsWindow&>(d);
                {
                    // The restore happens while the results window is open, and its connection is
                    // closed again before the program computes.
                    kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
                    other.open(exclusive);
                    maintenance::restoreBackup(other, copies.path());
                }
                script.clear();
                // The computation must return false and not throw: the error goes through the
                // reporter to the main window's handler.
                computed = results.Oblicz();
                // Read before the close below, so a hidden window can only mean that the program
                // closed it itself.
                stillOpen = results.isVisible();
            }
            // Whatever is still open has to be closed here, or the modal call that opened it would
            // never return. The check skips windows that are already closed.
            if (d.isVisible())
                d.close();
        });
        EXPECT_TRUE(RunDomainWindow("PD"));
    }
    kit::forms::setErrorReporter({});
    EXPECT_FALSE(computed);
    // Two windows were open over the replaced database, yet the user must be told only once.
    ASSERT_EQ(script.prompts().size(), 1u) << script.texts().join(u'|').toStdString();
    EXPECT_TRUE(script.prompts()[0].text.startsWith("Baza danych została przywrócona z kopii na innym komputerze"));
    EXPECT_FALSE(stillOpen);
    // The restored database is open, and nothing was computed into it.
    EXPECT_TRUE(dm.TKlient.isOpen());
    // The copy was made before anything was computed, so a value here would mean that the old
    // results were written into the restored database.
    EXPECT_TRUE(db.scalar("SELECT CwC FROM PYLDIZLEC WHERE NumerRec = :k", {{"k", workplace}}).isNull());
}
