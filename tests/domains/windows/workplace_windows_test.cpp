// The workplace list and description windows, on the noise descriptors: what they open, refuse,
// delete and print, and the description's close guard, boxes and staff and equipment grids.
#include "noise_fixture.h"

#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/error.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/standard_icon.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using noisetest::NoiseTest;
using noisetest::typeInto;

namespace {

// Drives the workplace list and the description window as a user would, by clicks, keys and menu
// actions, and checks both the live datasets and the stored rows. Each test registers callbacks by
// form name before `RunDomainWindow` starts, since control returns to the test body only after the
// windows have closed. The description runs inside the call that opened it from the list, so code
// after that call in a list callback sees the state the description left. Answers to message boxes
// are pushed to `script` before the action that asks.
class WorkplaceWindows : public NoiseTest {
protected:
    // Empties the shared hooks even when a failed ASSERT leaves a test early. The hooks set below
    // capture counters that live on a test's stack, so one left in place would refer to a dead
    // variable when the next test called it.
    ~WorkplaceWindows() override
    {
        noise::hs().printProtocol = nullptr;
        noise::hs().printCard = nullptr;
        kit::forms::setCalendarPicker({});
    }
    // Runs `act` on the list of the current scope line's domain.
    void onList(const QString& code, std::function<void(WorkplaceListWindow&)> act)
    {
        noisetest::Windows windows;
        // "HS" expects TForm30 and any other code TForm76, so a test for a further domain would
        // have to extend this choice.
        windows.on<WorkplaceListWindow>(code == "HS" ? "TForm30" : "TForm76", act);
        // A failed ASSERT here returns from this helper only; the calling test goes on with its
        // own checks after `onList`.
        ASSERT_TRUE(RunDomainWindow(code));
    }
};

}  // namespace

// Follows the datasets through one run: the list's own tables and queries open with it, the
// results table stays closed, and after the close button the checked ones are closed again.
TEST_F(WorkplaceWindows, ListOpensItsDatasetsSetsTheMasksAndClosesThemAgain)
{
    auto& m = dm();
    // The method's decimal places are set before the list opens, because the masks are looked at
    // as soon as it is shown. With 0 places 85.04 must appear as "85", and with 3 places 1.2345
    // must appear as "1,235".
    dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 0, KrotnoscMiejsc = 3 WHERE NumerRec = :k"),
                           {{"k", f.methodByDomain.value("HS")}});
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
    // Written by SQL while the list is not yet open, so the list finds the values when it opens
    // its table.
    m.Database1.execute(QStringLiteral("UPDATE HALZLEC SET LEX8h = 85.04, KLEX8h = 1.2345 WHERE NumerRec = :k"),
                        {{"k", workplace}});
    onList("HS", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.objectName(), "TForm30");
        kit::db::Table& w = m.DatasetNamed("THalasZlecenie");
        // The casts give the braced list a single element type; a range-for cannot deduce one from
        // pointers to different classes.
        for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&w), static_cast<kit::db::Dataset*>(&m.TWyposZlec),
                                    static_cast<kit::db::Dataset*>(&m.TPersonelZlec),
                                    static_cast<kit::db::Dataset*>(&m.QPersonelZlec),
                                    static_cast<kit::db::Dataset*>(&m.QWyposZlec)})
            EXPECT_TRUE(d->isOpen()) << d->name().toStdString();
        EXPECT_FALSE(m.TMetodaWybrana.isOpen());
        EXPECT_FALSE(m.DatasetNamed("THalasWyniki").isOpen());
        // The scope line also holds the fixture's workplace, so the row with the known values has
        // to be made current before its fields are read.
        ASSERT_TRUE(w.locate(QStringLiteral("NumerRec"), workplace));
        EXPECT_EQ(w.fieldByName("LEX8h").displayText(), "85");
        // The mask rounds the fourth decimal up and shows a decimal comma, although masks
        // themselves are written with a point, as "0.#" in the next check.
        EXPECT_EQ(w.fieldByName("KLEX8h").displayText(), "1,235");
        EXPECT_EQ(w.fieldByName("Te").displayFormat(), "0.#");
        // The results table is closed at this point, as checked above, so its mask must be set on
        // the field without opening the table.
        EXPECT_EQ(m.DatasetNamed("THalasWyniki").fieldByName("LEX8j").displayFormat(), "0");
        const auto* model = list.DataGrid()->model();
        // An ASSERT, because the header checks below reach up to index 15, the last of the 16
        // columns.
        ASSERT_EQ(model->columnCount(), 16);
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Data badań");
        EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "Lex8h [dB]");
        EXPECT_EQ(model->headerData(15, Qt::Horizontal).toString(), "Te [min]");
        EXPECT_EQ(list.DataGrid()->stripeColour(), KolorWierszaSiatki);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Wybrano, 1);
    // Checked after the run, when the list has closed: a dataset still open here would be one the
    // window forgot to release.
    EXPECT_FALSE(m.DatasetNamed("THalasZlecenie").isOpen());
    EXPECT_FALSE(m.TWyposZlec.isOpen());
    EXPECT_FALSE(m.QWyposZlec.isOpen());
}

TEST_F(WorkplaceWindows, WeeklyListIsTheSameWindowWithItsOwnTextsAndTables)
{
    // The run takes its domain from the current scope line, so the line with the weekly method
    // must be current before the list opens.
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HW"));
    onList("HW", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.objectName(), "TForm76");
        EXPECT_EQ(list.windowTitle(), "Hałas słyszalny, ekspozycja tygodniowa - lista stanowisk");
        EXPECT_EQ(list.DataGrid()->model()->headerData(5, Qt::Horizontal).toString(), "U (Lex,w) [dB]");
        EXPECT_TRUE(dm().DatasetNamed("THalWikZlecenie").isOpen());
        EXPECT_EQ(list.DataGrid()->model()->rowCount(), 1);  // the fixture's weekly workplace
        // Its refresh button carries no menu; the 8-hour one's offers the print menu.
        EXPECT_EQ(list.ButtonNamed("SpeedButton3")->contextMenuPolicy(), Qt::DefaultContextMenu);
    });
}

// Puts the row in editing directly on the dataset, without a description window, then tries the
// add and edit buttons. Both must answer with the same message and leave the pending edit alone.
TEST_F(WorkplaceWindows, AddAndEditAreRefusedWhileTheRowIsBeingEdited)
{
    onList("HS", [&](WorkplaceListWindow& list) {
        kit::db::Table& w = dm().DatasetNamed("THalasZlecenie");
        const int rows = w.recordCount();
        w.edit();
        for (const char* button : {"SpeedButton13", "SpeedButton15"}) {
            // Cleared for each button, so that the comparison sees the one message this click
            // produced and not the previous one too.
            script.clear();
            QTest::mouseClick(list.ButtonNamed(button), Qt::LeftButton);
            EXPECT_EQ(script.texts(), QStringList{"Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."});
        }
        // The refusal must neither post nor cancel: the row is still in editing and no row has
        // been added.
        EXPECT_EQ(w.state(), kit::db::DatasetState::Edit);
        EXPECT_EQ(w.recordCount(), rows);
        // Ends the edit begun above, so that the list has nothing pending when it closes.
        w.cancel();
    });
}

// The description window's four answers when it is closed after a change; the list posts what
// it leaves in editing.
TEST_F(WorkplaceWindows, DescriptionCloseGuardAnswers)
{
    // Answer 1 saves and closes, 2 discards, 3 returns to the window and 4 closes with the row
    // still in editing. "Zmieniony" is stored for 3 because the test then closes a second time
    // with answer 1, and for 4 because the list posts the row.
    const struct {
        int answer;
        const char* stored;   // Stanowisko afterwards
        bool keptOpen;
    } cases[] = {{1, "Zmieniony", false}, {2, "Frezer", false}, {3, "Zmieniony", true}, {4, "Zmieniony", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A fresh workplace for each answer starts from "Frezer" again; with a shared one, the
        // name saved by answer 1 would hide whether answer 2 really discarded the change.
        const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
        bool keptOpen = false;
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
            QTest::mouseClick(list.ButtonNamed("SpeedButton15"), Qt::LeftButton);
        });
        windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
            typeInto(d.Pole("Stanowisko"), QStringLiteral("Zmieniony"));
            script.push(Answer::button(c.answer));
            QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
            // Visibility right after the click tells whether the close was refused; it is copied
            // to a local of the loop because the window is gone when the run returns.
            keptOpen = d.isVisible();
            if (keptOpen) {
                EXPECT_EQ(d.Pole("Stanowisko")->text(), "Zmieniony");
                // The change is still pending after answer 3, so the second close asks again and
                // needs an answer of its own.
                script.push(Answer::button(1));
                d.close();
            }
        });
        // Drops the texts of the previous case, so that the first text read after the run is this
        // case's question.
        script.clear();
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
        EXPECT_EQ(keptOpen, c.keptOpen);
        EXPECT_TRUE(script.texts().value(0).startsWith("W bieżącym rekordzie wprowadzono zmiany.\nWciśnij \"Tak\""));
        EXPECT_EQ(stored("HALZLEC", "Stanowisko", workplace).toString(), c.stored);
    }
}

// Answer 2 on a newly added row has to cancel the insert, not just the typed text, so the table
// count must be the same as before.
TEST_F(WorkplaceWindows, NieAfterAnAddLeavesNoWorkplace)
{
    const int before = f.count(QStringLiteral("HALZLEC"));
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        typeInto(d.Pole("Stanowisko"), QStringLiteral("Nowy"));
        script.push(Answer::button(2));
        d.close();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_EQ(f.count(QStringLiteral("HALZLEC")), before);
}

// Answer 4 hands the unfinished insert back to the list, whose post fails on the missing date. The
// row then stays in Insert state and never reaches the table, which the count after the run
// confirms.
TEST_F(WorkplaceWindows, ARequiredFieldLeftEmptyKeepsTheRowInEditing)
{
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        // Returns only after the description has closed and the list has tried to post, so the
        // next checks see the result of that attempt.
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        // The description closed with its box dismissed: the list's post is refused.
        EXPECT_EQ(script.texts().last(), "Pole \"Data badań\" nie może pozostać niewypełnione.");
        EXPECT_EQ(dm().DatasetNamed("THalasZlecenie").state(), kit::db::DatasetState::Insert);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        typeInto(d.Pole("Stanowisko"), QStringLiteral("Bez daty"));
        script.push(Answer::button(4));
        d.close();
    });
    const int before = f.count(QStringLiteral("HALZLEC"));
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_EQ(f.count(QStringLiteral("HALZLEC")), before);
}

// Deletes the only workplace of the scope line after two refusals and follows the deletion through
// the tables of tasks and spectra.
TEST_F(WorkplaceWindows, DeleteAsksOnceAndTakesTheResultsAndSpectraAlong)
{
    // The fixture's workplace has a task with a spectrum row.
    const int workplaces = f.count(QStringLiteral("HALZLEC"), QStringLiteral("NrZleceniaZakr"), scope);
    const int tasks = f.count(QStringLiteral("HALWYNIKI"));
    const int spectra = f.count(QStringLiteral("HALWYNWIDMO"));
    // The sums below assume exactly one workplace with one task and one spectrum row, so any other
    // start would make them meaningless.
    ASSERT_EQ(workplaces, 1);
    // The confirming answer comes last: 2 and 4 must keep the workplace, so that there is still
    // one to delete with 1.
    for (const int answer : {2, 4, 1}) {
        onList("HS", [&](WorkplaceListWindow& list) {
            script.clear();
            script.push(Answer::button(answer));
            QTest::mouseClick(list.ButtonNamed("SpeedButton14"), Qt::LeftButton);
            EXPECT_EQ(script.texts(), QStringList{"Czy na pewno chcesz usunąć stanowisko i wszystkie związane z nim "
                                                  "dane jak wyniki badań."});
        });
        const int left = answer == 1 ? 0 : 1;
        EXPECT_EQ(f.count(QStringLiteral("HALZLEC"), QStringLiteral("NrZleceniaZakr"), scope), left);
        // With `left` at 1 the count must equal `tasks`, and with `left` at 0 it must be `tasks -
        // 1`. The spectra follow the same sum, so a child row left behind by the delete would show
        // here.
        EXPECT_EQ(f.count(QStringLiteral("HALWYNIKI")), tasks - 1 + left);
        EXPECT_EQ(f.count(QStringLiteral("HALWYNWIDMO")), spectra - 1 + left);
    }
    // On the empty list "Wprowadź wyniki" says so and opens nothing; delete does nothing.
    onList("HS", [&](WorkplaceListWindow& list) {
        script.clear();
        script.push(Answer::button(1));
        QTest::mouseClick(list.ButtonNamed("SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(script.texts(), QStringList{"Wprowadź opis stanowiska, a następnie dodaj wyniki."});
        script.push(Answer::button(1));
        QTest::mouseClick(list.ButtonNamed("SpeedButton14"), Qt::LeftButton);
    });
    EXPECT_EQ(script.unexpected(), 0);
}

// Replaces both printouts on the shared descriptor, one with a counter and one with a failure, and
// checks that each menu item reaches its own hook.
TEST_F(WorkplaceWindows, PrintItemsRunTheDescriptorsPrintoutsAndReportTheirFailures)
{
    int protocols = 0;
    noise::hs().printProtocol = [&] { ++protocols; };
    // The error has to be caught on the window's side and turned into a message; the list must
    // still be visible afterwards.
    noise::hs().printCard = [] { throw kit::Error(QStringLiteral("Nie można przygotować wydruku.")); };
    onList("HS", [&](WorkplaceListWindow& list) {
        ASSERT_NE(list.PopupMenu1(), nullptr);
        EXPECT_EQ(list.MenuProtocol()->text(), "Drukuj protokół z badań");
        EXPECT_EQ(list.MenuCard()->text(), "Drukuj karty badań");
        EXPECT_EQ(list.ButtonNamed("SpeedButton3")->contextMenuPolicy(), Qt::CustomContextMenu);
        list.MenuProtocol()->trigger();
        list.MenuCard()->trigger();
        EXPECT_TRUE(list.isVisible());
    });
    EXPECT_EQ(protocols, 1);
    // The list of texts holds the failure alone, so the protocol that succeeded showed no message.
    EXPECT_EQ(script.texts(), QStringList{"Nie można przygotować wydruku."});
}

// Walks through the description's input helpers in a single run and checks at the end that the
// values left in the boxes were stored.
TEST_F(WorkplaceWindows, DescriptionBoxesDatesAndSpecialCharacters)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
    int calendars = 0;
    // Takes the place of the calendar for the whole test. It returns false without touching the
    // date it is given, so no date may change.
    kit::forms::setCalendarPicker([&](QDate*) {
        ++calendars;
        return false;  // closed without a date
    });
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        kit::db::Table& w = dm().DatasetNamed("THalasZlecenie");
        // The required boxes marked with a bold maroon "*)".
        int marks = 0;
        for (const QLabel* l : d.findChildren<QLabel*>()) {
            if (l->text() != "*)")
                continue;
            ++marks;
            EXPECT_TRUE(l->font().bold());
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        }
        EXPECT_EQ(marks, 4) << "the dates, the workplace and the place";
        // Opening the calendar already puts the row in editing, even though nothing is chosen, and
        // the date stays as it was.
        QTest::mouseClick(d.DateField("DataBadan")->button(), Qt::LeftButton);
        EXPECT_EQ(calendars, 1);
        EXPECT_EQ(w.state(), kit::db::DatasetState::Edit);
        EXPECT_EQ(w.fieldByName("DataBadan").asDate(), QDate(2024, 3, 12));

        // The box drops what is not a digit while typing: of "4a8;0" the characters 4, 8 and 0
        // remain, giving 480.
        typeInto(d.Pole("CzasTrwaniaDniaRob"), QStringLiteral("4a8;0"));
        EXPECT_EQ(w.fieldByName("CzasTrwaniaDniaRob").asInteger(), 480);

        const struct {
            const char* item;
            QChar character;
        } items[] = {{"Wstaw1", u'~'}, {"Wstaw2", u'×'}, {"Wstaw3", u'ß'}, {"Wstaw4", u'°'}, {"Wstaw7", u'§'}};
        for (const auto& i : items) {
            kit::forms::DbEdit* box = d.Pole("OpisPomieszczenia");
            // The menu action works on the box that has the focus, so the focus must be set before
            // each trigger.
            box->setFocus();
            box->setText(QStringLiteral("a"));
            // Puts the cursor behind the "a" without selecting it; with a selection the inserted
            // character would replace the letter instead of following it.
            box->end(false);
            d.PopupMenu1()->findChild<QAction*>(QString::fromLatin1(i.item))->trigger();
            // Lets queued events run before the text is compared, so the check also holds when the
            // insertion is delivered through the event loop.
            QCoreApplication::processEvents();
            EXPECT_EQ(box->text(), QStringLiteral("a") + i.character) << i.item;
        }
        // Refused by the digit filter of the working-day box; nothing for a button.
        d.Pole("CzasTrwaniaDniaRob")->setFocus();
        d.PopupMenu1()->findChild<QAction*>("Wstaw2")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Pole("CzasTrwaniaDniaRob")->text(), "480");
        // With a button in focus there is no box to insert into; the action must then do nothing,
        // and the caption must stay whole.
        d.CloseButton()->setFocus();
        d.PopupMenu1()->findChild<QAction*>("Wstaw2")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.CloseButton()->text(), "Zamknij");

        script.push(Answer::button(1));
        d.Zamknij();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    // Each pass of the loop reset the box to "a", so the character of the last item is the one
    // that was saved.
    EXPECT_EQ(stored("HALZLEC", "OpisPomieszczenia", workplace).toString(), "a§");
    EXPECT_EQ(stored("HALZLEC", "CzasTrwaniaDniaRob", workplace).toInt(), 480);
}

// Staff and equipment belong to the scope line: added in one description, seen in another.
TEST_F(WorkplaceWindows, StaffAndEquipmentAreTheScopeLines)
{
    const int first = addWorkplace("THalasZlecenie", "THalasWyniki", "Pierwsze", {});
    const int second = addWorkplace("THalasZlecenie", "THalasWyniki", "Drugie", {});
    const int instruments = f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope);
    // Each workplace gets a complete run of its own, so the second description reads the equipment
    // from the database and not from grids left open by the first.
    for (const int workplace : {first, second}) {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
            list.Edytuj();
        });
        windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
            EXPECT_EQ(d.StaffGrid()->model()->headerData(0, Qt::Horizontal).toString(), "Imię nazwisko");
            EXPECT_EQ(d.StaffGrid()->model()->index(0, 0).data().toString(), "Józef Łęcki");
            const int rows = d.EquipmentGrid()->model()->rowCount();
            // The first description sees the starting number of instruments; the second sees one
            // more, which was added while the other workplace was open.
            EXPECT_EQ(rows, workplace == first ? instruments : instruments + 1);
            if (workplace == first) {
                d.EquipmentNavigator()->perform(kit::forms::NavigatorButton::Insert);
                noisetest::typeCell(d.EquipmentGrid(), d.EquipmentGrid()->currentIndex().row(), 0,
                                    QStringLiteral("Miernik poziomu dźwięku"));
                // Left in editing: the close posts it.
            }
            d.Zamknij();
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    }
    // One row more after two runs: the instrument was stored once for the scope line and not
    // copied for each workplace.
    EXPECT_EQ(f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope), instruments + 1);
}

// A new staff or equipment row takes the typing in its name cell, and a click in a name cell opens
// its list: a newcomer finds the names without knowing F2.
TEST_F(WorkplaceWindows, AddingAStaffOrEquipmentRowFocusesItsNameAndAClickOpensTheNames)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        const struct {
            kit::forms::DbNavigator* navigator;
            kit::forms::DbGrid* grid;
        } lists[] = {{d.StaffNavigator(), d.StaffGrid()}, {d.EquipmentNavigator(), d.EquipmentGrid()}};
        for (const auto& l : lists) {
            SCOPED_TRACE(l.grid->objectName().toStdString());
            const int rows = l.grid->model()->rowCount();
            // A real click on the button, not `perform`, because a click can move the focus and
            // the test is about where the focus ends up.
            QTest::mouseClick(l.navigator->button(kit::forms::NavigatorButton::Insert), Qt::LeftButton);
            EXPECT_EQ(l.grid->model()->rowCount(), rows + 1);
            EXPECT_EQ(QApplication::focusWidget(), l.grid);
            // The grid's current cell has to be on the dataset's current record; otherwise typing
            // would go into a row other than the new one.
            EXPECT_EQ(l.grid->currentIndex().row(), l.grid->currentRecord());
            EXPECT_EQ(l.grid->currentIndex().column(), 0);
            // Drops the new row before the other grid is tried, so that no empty record is waiting
            // to be posted when the window closes.
            l.grid->dataSource()->dataset()->cancel();
        }
        kit::forms::DbGrid* staff = d.StaffGrid();
        // A single click, sent to the viewport because `visualRect` gives the cell in viewport
        // coordinates.
        QTest::mouseClick(staff->viewport(), Qt::LeftButton, {},
                          staff->visualRect(staff->model()->index(0, 0)).center());
        auto* names = staff->findChild<QComboBox*>();
        ASSERT_NE(names, nullptr) << "the click opened no list";
        EXPECT_TRUE(names->view()->isVisible());
        EXPECT_GE(names->findText(QStringLiteral("Józef Łęcki")), 0);
        // The open list is put away and any edit of the staff row cancelled before closing, so the
        // close has neither a popup nor a half-made change to deal with.
        names->hidePopup();
        dm().TPersonelZlec.cancel();
        d.Zamknij();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// Enter typed in any box of the description presses no button: not "Kopiuj opis", not "Zamknij".
TEST_F(WorkplaceWindows, EnterInADescriptionBoxPressesNoButton)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
    int copies = 0;
    noisetest::Windows windows;
    // Registered only to count: if Enter pressed the copy button and opened TForm33, `copies`
    // would no longer be 0.
    windows.on<QDialog>("TForm33", [&](QDialog&) { ++copies; });
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    int boxes = 0;
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        for (kit::forms::DbEdit* box : d.findChildren<kit::forms::DbEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            box->setFocus();
            // Return and Enter are different key codes in Qt, the main key and the keypad one. In
            // a Qt dialog either can press a default button when the focused box does not keep the
            // key to itself.
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter);
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(copies, 0);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
        d.Zamknij();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    // Guards the loop above: without a lower bound the test would also pass if no boxes were
    // found.
    EXPECT_GE(boxes, 13);
}

// A conclusion chosen from the drop-down of the equipment grid and saved with the grid's own
// button is stored, as it is after Enter: the protocol then prints what was chosen.
TEST_F(WorkplaceWindows, AConclusionChosenFromTheListIsSavedByTheNavigator)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
    // Both conclusions start as NULL, so that a stored "Nie sprawny", which is false, can be told
    // from a value that was never written.
    dm().Database1.execute(QStringLiteral("UPDATE WYPZLEC SET StanPrPom = NULL, StanPoPom = NULL WHERE NrZlecZakr = :s"),
                           {{"s", scope}});
    const struct {
        int column;
        const char* choice;
        const char* field;
        QVariant stored;
    } cases[] = {{3, "Sprawny", "StanPrPom", true}, {5, "Nie sprawny", "StanPoPom", false}};
    // Declared outside the callback because the last check reads the row after the window has
    // gone.
    int key = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        kit::forms::DbGrid* grid = d.EquipmentGrid();
        ASSERT_GT(grid->model()->rowCount(), 0);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.field);
            const QModelIndex cell = grid->model()->index(0, c.column);
            grid->setFocus();
            // A cell scrolled out of view has its rectangle outside the viewport, and the clicks
            // below would miss it.
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            // The double click opens the cell's editor; `indexWidget` then returns the drop-down,
            // or null if the cell is not being edited.
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            auto* list = qobject_cast<QComboBox*>(grid->indexWidget(cell));
            ASSERT_NE(list, nullptr) << "the cell's drop-down";
            list->showPopup();
            QAbstractItemView* popup = list->view();
            // `findText` gives -1 for a missing text, which makes the index invalid and stops the
            // test at the ASSERT instead of clicking somewhere in the popup.
            const QModelIndex item = popup->model()->index(list->findText(QString::fromUtf8(c.choice)), 0);
            ASSERT_TRUE(item.isValid());
            // The item is clicked in the popup and Enter is not pressed, so the choice must reach
            // the dataset without the key.
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(item).center());
            QCoreApplication::processEvents();
            EXPECT_EQ(list->currentText(), QString::fromUtf8(c.choice));
            QTest::mouseClick(d.EquipmentNavigator()->button(kit::forms::NavigatorButton::Post), Qt::LeftButton);
            EXPECT_EQ(dm().TWyposZlec.state(), kit::db::DatasetState::Browse);
            // Read back from the database by the row's key, so a value that only the grid or the
            // dataset holds would not pass.
            EXPECT_EQ(stored("WYPZLEC", c.field, dm().TWyposZlec.fieldByName("NumerRec").asInteger()).toBool(),
                      c.stored.toBool());
            // NULL also converts to false, so the check above alone would accept "Nie sprawny"
            // even if nothing had been stored.
            EXPECT_FALSE(stored("WYPZLEC", c.field, dm().TWyposZlec.fieldByName("NumerRec").asInteger()).isNull());
            EXPECT_EQ(grid->model()->index(0, c.column).data().toString(), QString::fromUtf8(c.choice));
        }
        // A choice left in its open drop-down when the window closes: the close posts it.
        const QModelIndex cell = grid->model()->index(0, 3);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        auto* list = qobject_cast<QComboBox*>(grid->indexWidget(cell));
        ASSERT_NE(list, nullptr);
        // Selected in the editor and left there, with no Enter and no save button. The first case
        // stored true in this column, so only a post by the closing window can turn it to false.
        list->setCurrentIndex(list->findText(QStringLiteral("Nie sprawny")));
        // Taken before the click, since the current row of the dataset cannot be relied on once
        // the window has closed.
        key = dm().TWyposZlec.fieldByName("NumerRec").asInteger();
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(stored("WYPZLEC", "StanPrPom", key), QVariant(false));
}

// The description's messages speak the window's language: a bad date names the box by its
// caption, and deleting a staff or equipment row asks in Polish in the program's own box.
TEST_F(WorkplaceWindows, ABadDateNamesItsCaptionAndARowDeleteAsksInPolish)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Frezer", {});
    const int instruments = f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope);
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed("THalasZlecenie").locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        // February has no 31st, so the box rejects the text and reports it.
        typeInto(d.Pole("DataBadan"), QStringLiteral("31.02.2024"));
        ASSERT_FALSE(script.texts().isEmpty());
        const QString message = script.texts().last();
        EXPECT_TRUE(message.contains(QStringLiteral("\"Data badań\""))) << message.toStdString();
        // The caption is "Data badań" and the field name "DataBadan", two different strings, so a
        // message that used the field name would fail both checks.
        EXPECT_FALSE(message.contains(QStringLiteral("DataBadan"))) << message.toStdString();
        // Drops the edit with the rejected date, which would otherwise still be pending in the
        // steps below and at the close.
        dm().DatasetNamed("THalasZlecenie").cancel();

        script.clear();
        // Answers count from 1 in the order of the box's buttons, "Tak" and then "Nie", so 2 keeps
        // the row.
        script.push(Answer::button(2));  // "Nie"
        QTest::mouseClick(d.EquipmentNavigator()->button(kit::forms::NavigatorButton::Delete), Qt::LeftButton);
        // An ASSERT, because the checks below index the first prompt; exactly one also means that
        // the delete does not ask twice.
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Custom);
        EXPECT_EQ(script.prompts()[0].text, QStringLiteral("Usunąć rekord?"));
        EXPECT_EQ(script.prompts()[0].buttons, (QStringList{"Tak", "Nie"}));
        EXPECT_EQ(f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope), instruments);
        script.push(Answer::button(1));  // "Tak"
        QTest::mouseClick(d.EquipmentNavigator()->button(kit::forms::NavigatorButton::Delete), Qt::LeftButton);
        EXPECT_EQ(f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope), instruments - 1);
        d.Zamknij();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
}

// The print button shows a printer, not the floppy disk of saving.
TEST_F(WorkplaceWindows, ThePrintButtonShowsAPrinter)
{
    onList("HS", [&](WorkplaceListWindow& list) {
        QToolButton* print = list.ButtonNamed("SpeedButton2");
        ASSERT_NE(print, nullptr);
        // Icons cannot be compared directly in Qt, so each is drawn at the same size, 24 by 24,
        // and the images are compared.
        const QImage shown = print->icon().pixmap(24, 24).toImage();
        // Two null images compare equal, so without this check a button without an icon could
        // match a printer icon that failed to load.
        EXPECT_FALSE(shown.isNull());
        EXPECT_NE(shown, list.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(24, 24).toImage());
        EXPECT_EQ(shown, kit::forms::printIcon().pixmap(24, 24).toImage());
    });
}
