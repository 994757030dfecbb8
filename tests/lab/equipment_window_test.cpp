/*
 * Drives the equipment window and the editors, search and preview opened from it as a user would,
 * then checks what reached the database. Each test registers one action per window name in a
 * WindowsFixture and calls OpenEquipment(). An action runs while its window is open, and a click
 * in it that opens another window returns only after that window's action has finished. Answers to
 * message boxes are queued in dialogs before the click that raises them, and the texts shown are
 * collected there. Checks placed after OpenEquipment() therefore see the final state.
 */
#include "equipment_fixture.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "lab/control_history_editor.h"
#include "lab/equipment_editor.h"
#include "lab/equipment_search.h"
#include "core/print_preview.h"
#include "lab/equipment_card_printout.h"
#include "lab/equipment_window.h"
#include "support/modal_driver.h"
#include "support/typing.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <map>

using equipmenttest::Pozycja;
using kit::forms::Answer;

namespace {

// Drives every modal window of a test by its objectName; a window without an action is closed.
class WindowsFixture {
public:
    using Action = std::function<void(QDialog&)>;
    // The callback captures this and reads akcje_, so the object must stay in place and alive
    // while windows open. Tests keep it in a local variable created before OpenEquipment(), which
    // also keeps the variables captured by the actions valid.
    explicit WindowsFixture(std::map<QString, Action> actionList)
        : akcje_(std::move(actionList)), driver_([this](QDialog& d) {
              const auto it = akcje_.find(d.objectName());
              if (it != akcje_.end())
                  it->second(d);
              else
                  d.close();
          })
    {
    }

private:
    // Declared before driver_ so that it is built first and destroyed last; the driver's callback
    // reads this map.
    std::map<QString, Action> akcje_;
    testsupport::ModalDriver driver_;
};

// Sets the focus before typing, so that the text arrives the way a user's keystrokes would.
void enter(QWidget* field, const QString& str)
{
    field->setFocus();
    testsupport::typeText(field, str);
}

// A date typed into its masked edit: the digits alone, the mask adds the dots.
void wpiszDate(kit::forms::DbDateField* field, const QString& data)
{
    QLineEdit* e = field->edit();
    e->setFocus();
    // Clears any earlier content and leaves the cursor at the start, so the first digit lands in
    // the first position of the mask. "31.02.2024" is then typed as 31022024.
    e->home(false);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString(data).remove(QLatin1Char('.')));
}

// After each test it checks that the global window pointers are null again and that the datasets
// are closed. A test whose action leaves a window open or a dataset in use fails here, even if its
// own checks passed.
class EquipmentWindowTest : public equipmenttest::Wyposazenie {
protected:
    void TearDown() override
    {
        EXPECT_EQ(Form14, nullptr);
        EXPECT_EQ(Form15, nullptr);
        EXPECT_EQ(Form23, nullptr);
        EXPECT_FALSE(f.dm().TWyposazenie.isOpen()) << "the window closes what it opened";
        EXPECT_FALSE(f.dm().QWzorcowania.isOpen());
        // Comes last because the checks above still read the data module through f.
        equipmenttest::Wyposazenie::TearDown();
    }
    // Counts the rows of one item in a history table; the table must have a NumerWyp column.
    int length(const char* table, int wyp) { return f.count(QString::fromLatin1(table), "NumerWyp", wyp); }
};

}  // namespace

TEST_F(EquipmentWindowTest, AnItemAddedInTheEditorIsSavedWithItsFlagsAndListed)
{
    const int before = f.count("WYPOSAZENIE");
    // The main window's action clicks the add button, which opens TForm15; that window's action
    // fills in and saves the record before the click returns. The lines after the click can
    // therefore check the saved item.
    WindowsFixture okna({{"TForm14",
                [&](QDialog& d) {
                    auto& w = static_cast<EquipmentWindow&>(d);
                    EXPECT_EQ(w.Tabs()->currentIndex(), 0);
                    EXPECT_EQ(w.Tabs()->tabText(2), "Konserwacje");
                    w.ButtonNamed("Dodaj nowy rekord")->click();
                    EXPECT_EQ(f.dm().TWyposazenie.state(), kit::db::DatasetState::Browse);
                    EXPECT_EQ(w.DetailLabel("Nazwa")->text(), "Wzorzec ciśnienia Ł-3");
                    EXPECT_EQ(w.DetailLabel("Wzorcowanie")->text(), "Tak");
                    EXPECT_EQ(w.DetailLabel("CzasookresWzorcowan")->text(), "24");
                    w.CloseButton()->click();
                }},
               {"TForm15", [&](QDialog& d) {
                    auto& e = static_cast<EquipmentEditor&>(d);
                    EXPECT_EQ(e.windowTitle(), "Wyposażenie badawcze - edycja");
                    enter(e.Pole("Nazwa"), QStringLiteral("Wzorzec ciśnienia Ł-3"));
                    enter(e.Pole("NrEwidencyjny"), QStringLiteral("E-3"));
                    // Button 0 of a group stands for yes or working and button 1 for the opposite;
                    // the stored values checked at the end confirm this, with Sprawny saved as
                    // false.
                    e.Grupa("Wzorzec")->button(0)->click();
                    e.Grupa("Sprawny")->button(1)->click();
                    e.Grupa("WloczonyDoEksp")->button(0)->click();
                    e.Grupa("Wzorcowanie")->button(0)->click();
                    enter(e.Pole("CzasookresWzorcowan"), QStringLiteral("24"));
                    // Queued before the click, because the question is asked and answered while
                    // click() is still running.
                    dialogs.push(Answer::button(1));  // "Tak": save
                    e.CloseButton()->click();
                }}});
    OpenEquipment();
    ASSERT_EQ(f.count("WYPOSAZENIE"), before + 1);
    const auto r = db().select("SELECT Nazwa, Wzorzec, Sprawny, WloczonyDoEksp, Wzorcowanie, CzasookresWzorcowan "
                               "FROM WYPOSAZENIE WHERE NrEwidencyjny = 'E-3'");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), "Wzorzec ciśnienia Ł-3");
    EXPECT_TRUE(r.rows[0][1].toBool());
    EXPECT_FALSE(r.rows[0][2].toBool());
    EXPECT_TRUE(r.rows[0][3].toBool());
    EXPECT_TRUE(r.rows[0][4].toBool());
    EXPECT_EQ(r.rows[0][5].toInt(), 24);
    // Shows that no message box appeared beyond the one answered above; the collected texts are
    // printed if one did.
    EXPECT_EQ(dialogs.unexpected(), 0) << dialogs.texts().join("\n").toStdString();
}

TEST_F(EquipmentWindowTest, DetailsShowEachKindsOwnIntervalAndTheGridShowsTheFlagTexts)
{
    // The intervals 12, 6 and 3 are all different, so a label bound to another kind's field would
    // show a wrong number. Calibration is switched off but has an interval, which shows that the
    // label does not depend on the flag.
    add({"Pompa", "P-9", false, true, false, 12, true, 6, true, 3});
    WindowsFixture okna({{"TForm14", [&](QDialog& d) {
                    auto& w = static_cast<EquipmentWindow&>(d);
                    // ASSERT inside an action leaves only the lambda, not the test; the code after
                    // OpenEquipment() still runs.
                    ASSERT_TRUE(f.dm().TWyposazenie.locate("NrEwidencyjny", QStringLiteral("P-9")));
                    EXPECT_EQ(w.DetailLabel("SprawdzenieOkr")->text(), "Tak");
                    EXPECT_EQ(w.DetailLabel("CzasookresSprawdzenOkr")->text(), "3");
                    EXPECT_EQ(w.DetailLabel("Konserwacja")->text(), "Tak");
                    EXPECT_EQ(w.DetailLabel("CzasookresKonserwacji")->text(), "6");
                    EXPECT_EQ(w.DetailLabel("Wzorcowanie")->text(), "Nie");
                    EXPECT_EQ(w.DetailLabel("CzasookresWzorcowan")->text(), "12");
                    auto* model = w.DataGrid()->model();
                    // The grid row is taken from the current record, which locate() has just
                    // moved, so the check does not depend on sorting.
                    const int row = w.DataGrid()->currentRecord();
                    EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), "Stan");
                    EXPECT_EQ(model->index(row, 6).data().toString(), "Sprawny");
                    EXPECT_EQ(model->index(row, 8).data().toString(), "Nie");
                    w.CloseButton()->click();
                }}});
    OpenEquipment();
}

TEST_F(EquipmentWindowTest, DeletingAnItemTakesItsWholeHistoryAndLeavesOthers)
{
    const int w = f.equipmentNo;
    check(w, {2024, 1, 1}, QDate(2024, 7, 1));
    check(w, {2024, 3, 1}, QDate(2024, 9, 1));
    // History of another item, which has to survive the deletion below.
    maintenance(f.secondEquipmentNo, {2024, 1, 1}, QDate(2024, 7, 1));
    // Both calibrations come from the fixture; the precondition makes the later count of zero
    // meaningful.
    ASSERT_EQ(length("WZORCOWANIA", w), 2);
    WindowsFixture okna({{"TForm14", [&](QDialog& d) {
                              auto& window = static_cast<EquipmentWindow&>(d);
                              ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
                              // The first click is declined and must leave the history untouched;
                              // only the second, answered with "Tak", deletes the item and its
                              // rows in the history tables.
                              dialogs.push(Answer::button(2));  // "Nie"
                              window.ButtonNamed("Usuń bieżący rekord")->click();
                              EXPECT_EQ(length("SPROKRESOWE", w), 2);
                              dialogs.push(Answer::button(1));  // "Tak"
                              window.ButtonNamed("Usuń bieżący rekord")->click();
                              window.CloseButton()->click();
                          }}});
    OpenEquipment();
    EXPECT_EQ(dialogs.texts().value(0), EquipmentDeletionQuestion);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYPOSAZENIE WHERE NumerRec = :w", {{"w", w}}).toInt(), 0);
    EXPECT_EQ(length("WZORCOWANIA", w), 0);
    EXPECT_EQ(length("SPROKRESOWE", w), 0);
    EXPECT_EQ(length("KONSERWACJA", f.secondEquipmentNo), 1);
}

TEST_F(EquipmentWindowTest, ACalibrationOfAnItemWithoutItsIntervalIsRefusedAndTheEditorStaysOpen)
{
    // Subject to calibration but with an empty interval, the combination for which no next date
    // can be computed.
    const int w = add({"Bez okresu", "B-0", false, true, true, {}});
    // Counts the openings of the editor, so the test fails if its action, and with it the checks
    // inside, did not run exactly once.
    int otwarcia = 0;
    WindowsFixture okna({{"TForm14",
                [&](QDialog& d) {
                    auto& window = static_cast<EquipmentWindow&>(d);
                    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
                    window.HistoryButton(ControlKind::Wzorcowanie, "Dodaj nowy rekord")->click();
                    window.CloseButton()->click();
                }},
               {"TForm23", [&](QDialog& d) {
                    auto& e = static_cast<ControlHistoryEditor&>(d);
                    ++otwarcia;
                    EXPECT_FALSE(e.Sygnal()->isVisibleTo(&e)) << "a measuring instrument has no standard's value";
                    // The next date is worked out from the control date and the interval, so the
                    // user cannot type it.
                    EXPECT_FALSE(e.NextWidget()->isEnabled());
                    enter(e.Certificate(), "SW/9/2024");
                    wpiszDate(e.Data(), "01.06.2024");
                    e.Stan()->button(0)->click();
                    dialogs.push(Answer::button(1));  // "Tak": the save is refused
                    e.CloseButton()->click();
                    EXPECT_TRUE(e.isVisible()) << "the editor stays open";
                    // The refused record is still pending: nothing has been written, and the
                    // entered values can be corrected or dropped.
                    EXPECT_EQ(f.dm().QWzorcowania.state(), kit::db::DatasetState::Insert);
                    dialogs.push(Answer::button(2));  // "Nie": cancel and close
                    e.CloseButton()->click();
                }}});
    OpenEquipment();
    EXPECT_EQ(otwarcia, 1);
    EXPECT_EQ(length("WZORCOWANIA", w), 0);
    ASSERT_GE(dialogs.texts().size(), 2);
    // Text 0 is the question whether to save and text 1 the refusal that follows the answer "Tak";
    // the size check above guards the index.
    EXPECT_TRUE(dialogs.texts()[1].startsWith("Dla wyposażenia podlegającego wzorcowaniu należy określić częstość"))
        << dialogs.texts().join("\n").toStdString();
}

TEST_F(EquipmentWindowTest, AHistoryRecordGetsItsNextDateAndAWrongDateChangesNothing)
{
    const int w = add({"Wzorzec masy", "M-1", true, true, false, {}, true, 6});
    // The editor's action captures this by reference, so changing it between the two clicks makes
    // the same action type a wrong date first and a valid one the second time.
    QString data = QStringLiteral("31.02.2024");
    WindowsFixture okna({{"TForm14",
                [&](QDialog& d) {
                    auto& window = static_cast<EquipmentWindow&>(d);
                    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
                    window.HistoryButton(ControlKind::Konserwacja, "Dodaj nowy rekord")->click();
                    EXPECT_EQ(length("KONSERWACJA", w), 0);
                    // The date message is the first text recorded, so the date is checked before
                    // anything is saved; it names the field by its caption.
                    EXPECT_TRUE(dialogs.texts().value(0).startsWith("\"31.02.2024\" nie jest poprawną datą (dd.mm.rrrr). Popraw wartość w polu \"Data konserwacji\"."))
                        << dialogs.texts().join("\n").toStdString();
                    data = QStringLiteral("15.01.2024");
                    window.HistoryButton(ControlKind::Konserwacja, "Dodaj nowy rekord")->click();
                    window.CloseButton()->click();
                }},
               {"TForm25", [&](QDialog& d) {
                    auto& e = static_cast<ControlHistoryEditor&>(d);
                    EXPECT_EQ(e.windowTitle(), "Konserwacje");
                    wpiszDate(e.Data(), data);
                    e.Stan()->button(0)->click();
                    dialogs.push(Answer::button(1));
                    e.CloseButton()->click();
                    if (e.isVisible()) {  // the wrong date: reported, the editor stays; leave without saving
                        dialogs.push(Answer::button(2));
                        e.CloseButton()->click();
                    }
                }}});
    OpenEquipment();
    ASSERT_EQ(length("KONSERWACJA", w), 1) << dialogs.texts().join("\n").toStdString();
    // 15.01.2024 plus the item's interval of 6 months; the day is below 29 and stays.
    EXPECT_EQ(db().scalar("SELECT DataNextK FROM KONSERWACJA WHERE NumerWyp = :w", {{"w", w}}).toString(), "2024-07-15");
}

TEST_F(EquipmentWindowTest, TheCalibrationEditorOfAStandardShowsItsValue)
{
    const int w = add({"Kalibrator", "K-1", true, true, true, 12});
    WindowsFixture okna({{"TForm14",
                          [&](QDialog& d) {
                              auto& window = static_cast<EquipmentWindow&>(d);
                              ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
                              window.HistoryButton(ControlKind::Wzorcowanie, "Dodaj nowy rekord")->click();
                              window.CloseButton()->click();
                          }},
                         {"TForm23", [&](QDialog& d) {
                              auto& e = static_cast<ControlHistoryEditor&>(d);
                              // The field is shown because the item is a standard; for the
                              // measuring instrument in the test without an interval it is hidden.
                              EXPECT_TRUE(e.Sygnal()->isVisibleTo(&e));
                              EXPECT_EQ(e.SignalLabel()->text(), "Wartość wzorca");
                              enter(e.Certificate(), "SW/1");
                              wpiszDate(e.Data(), "29.11.2023");
                              e.Stan()->button(0)->click();
                              enter(e.Sygnal(), "94 dB");
                              dialogs.push(Answer::button(1));
                              e.CloseButton()->click();
                          }}});
    OpenEquipment();
    const auto r = db().select("SELECT Sygnal, DataNextW FROM WZORCOWANIA WHERE NumerWyp = :w", {{"w", w}});
    ASSERT_EQ(r.rows.size(), 1) << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(r.rows[0][0].toString(), "94 dB");
    // 29.11.2023 plus 12 months falls on the 29th of November 2024; a day after the 28th moves to
    // the first of the next month, so 01.12.2024 is stored.
    EXPECT_EQ(r.rows[0][1].toString(), "2024-12-01");
}

TEST_F(EquipmentWindowTest, ClosingWithAPendingItemEditAsksAndAnulujKeepsTheWindowOpen)
{
    WindowsFixture okna({{"TForm14", [&](QDialog& d) {
                              auto& window = static_cast<EquipmentWindow&>(d);
                              // The edit is made directly on the dataset, which shows that the
                              // window asks because of the dataset's state and not because of
                              // something typed in its own fields.
                              f.dm().TWyposazenie.edit();
                              f.dm().TWyposazenie.setValue("Nazwa", QStringLiteral("Zmieniona"));
                              dialogs.push(Answer::button(3));  // "Anuluj"
                              window.CloseButton()->click();
                              EXPECT_TRUE(window.isVisible());
                              dialogs.push(Answer::button(2));  // "Nie": drop the change
                              window.CloseButton()->click();
                              // The window object can still be read here because its action is
                              // running; closing has only hidden it.
                              EXPECT_FALSE(window.isVisible());
                          }}});
    OpenEquipment();
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("W bieżącym rekordzie wprowadzono zmiany.\nWciśnij \"Tak\""));
    // The change was dropped and not posted when the window closed.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYPOSAZENIE WHERE Nazwa = 'Zmieniona'").toInt(), 0);
}

TEST_F(EquipmentWindowTest, TheSearchFindsTwoMatchesThenTheLastAgainThenSaysItIsDone)
{
    // Written in capitals so that the search for "miernik" has to ignore case to find it after the
    // fixture's meter.
    const int first = add({"MIERNIK DRGAŃ", "D-1"});
    // D_1 differs from D-1 only in the character that SQL's LIKE would treat as a wildcard, so a
    // pattern search could stop at the wrong item.
    const int podkreslnik = add({"KALIBRATOR", "D_1"});
    WindowsFixture okna({{"TForm14",
                [&](QDialog& d) {
                    static_cast<EquipmentWindow&>(d).ButtonNamed("Znajdź")->click();
                    static_cast<EquipmentWindow&>(d).CloseButton()->click();
                }},
               {"TForm117", [&](QDialog& d) {
                    auto& s = static_cast<EquipmentSearch&>(d);
                    // The search moves the same dataset that the main window shows, so its current
                    // record tells what was found.
                    auto& w = f.dm().TWyposazenie;
                    EXPECT_TRUE(s.Pozycja(0)->isChecked());
                    enter(s.Sought(), QStringLiteral("miernik"));
                    s.Find()->click();
                    EXPECT_EQ(w.value("NumerRec").toInt(), f.equipmentNo);
                    s.Find()->click();
                    EXPECT_EQ(w.value("NumerRec").toInt(), first);
                    // The third click finds nothing further and stays on the last match without a
                    // message; only the fourth says that the search is done.
                    s.Find()->click();
                    EXPECT_EQ(w.value("NumerRec").toInt(), first);
                    EXPECT_TRUE(dialogs.texts().isEmpty());
                    s.Find()->click();
                    EXPECT_EQ(dialogs.texts(), QStringList{"Zakończono przeszukiwanie."});
                    // "%" and "_" are the characters typed, not wildcards; a text found nowhere says so.
                    s.Pozycja(2)->click();
                    s.Sought()->setText("D_1");
                    s.Find()->click();
                    EXPECT_EQ(w.value("NumerRec").toInt(), podkreslnik);
                    // A changed text starts a new search: the message is that nothing was found,
                    // not that the search has ended, although D_1 was found just before.
                    s.Sought()->setText("brak");
                    s.Find()->click();
                    EXPECT_EQ(dialogs.texts().value(1), "Nie znaleziono rekordu zawierającego: brak");
                    // As a wildcard pattern this would match both D-1 and D_1; as plain text it
                    // matches neither.
                    s.Sought()->setText("D%");
                    s.Find()->click();
                    EXPECT_EQ(dialogs.texts().value(2), "Nie znaleziono rekordu zawierającego: D%");
                    s.CloseButton()->click();
                }}});
    OpenEquipment();
}

TEST_F(EquipmentWindowTest, ThePrintMenuOffersTheCardTheRegisterAndTheLabelsAndPrintsThroughThePreview)
{
    QStringList items;
    QString naKarcie;
    WindowsFixture okna({{"TForm14",
                [&](QDialog& d) {
                    auto& window = static_cast<EquipmentWindow&>(d);
                    // The card is printed for the current record, so the second item is selected
                    // first and its name is expected on the page.
                    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", f.secondEquipmentNo));
                    for (QAction* a : window.PrintMenu()->actions())
                        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
                    // The card is chosen by position; triggering it opens the preview, whose
                    // action reads the page and closes it before this call returns.
                    window.PrintMenu()->actions().value(0)->trigger();
                    window.CloseButton()->click();
                }},
               {"TWydruk", [&](QDialog& d) {
                    auto& podglad = static_cast<PrintPreview&>(d);
                    EXPECT_NE(Raport40, nullptr);
                    // With a different page count or no field of that name, naKarcie stays empty
                    // and the comparison after OpenEquipment() fails, without reading a missing
                    // page or a null pointer.
                    if (podglad.QRPreview1->pages().size() == 1 && podglad.QRPreview1->pages()[0].named("Nazwa"))
                        naKarcie = podglad.QRPreview1->pages()[0].named("Nazwa")->text;
                    podglad.Zamknij()->click();
                }}});
    OpenEquipment();
    const QString registerCaption = QStringLiteral("Rejestr kontroli metrologicznych i konserwacji wyposażenia");
    // The register's caption is expected twice, so a text alone does not identify a menu entry;
    // the separators are part of the checked order.
    EXPECT_EQ(items, (QStringList{"Karta ewidencyjna wyposażenia", "-", registerCaption, registerCaption, "-",
                                    "Etykietę dla wybranego wyposażenia", "Etykiety dla wszystkich"}));
    EXPECT_EQ(naKarcie, "Luksomierz");
    // The report existed while the preview was open and must be gone afterwards, as must the
    // preview itself.
    EXPECT_EQ(Raport40, nullptr);
    EXPECT_EQ(Wydruk, nullptr);
}
