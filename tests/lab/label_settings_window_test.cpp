/*
 * Drives the label settings window through its real buttons and then reads the table to see what
 * was saved. The fixture leaves one known settings row, and open runs a test's action inside the
 * modal window and returns once the window has closed. Arrow clicks change only the window's
 * dataset; the confirm button writes the record, and the undo button or a "Nie" at closing drops
 * the change. Each action therefore has to end by closing the window, and the database checks
 * follow after open.
 */
#include "equipment_fixture.h"
#include "kit/forms/db_controls.h"
#include "lab/label_settings_window.h"
#include "support/modal_driver.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using kit::forms::Answer;
using kit::forms::DbComboBox;
using kit::forms::DbEdit;

namespace {

class LabelSettingsTest : public equipmenttest::Wyposazenie {
protected:
    void SetUp() override
    {
        equipmenttest::Wyposazenie::SetUp();
        db().execute("DELETE FROM USTAWIENIAEtykieta");
        // The values sit on or near the limits: 18.0 cannot be stepped up, 17.95 can be once, and
        // 33.5 shows the rounding of widths. The rows have 1, 2 and 3 columns, so each row shows a
        // different number of column tabs.
        db().execute("INSERT INTO USTAWIENIAEtykieta (EtSzerokosc, EtWysokosc, EtWierszy, EtW1Kolumn, EtW2Kolumn, "
                     "EtW3Kolumn, EtW1K1Szerokosc, EtW3K1Wartosc) VALUES (18.0, 17.95, 3, 1, 2, 3, 33.5, 'Nic')");
    }
    // Reads the table and not the window's dataset, so an edit that is not yet posted does not
    // show. It names no key and relies on the table holding a single row.
    QVariant zapisane(const char* field)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM USTAWIENIAEtykieta").arg(QLatin1String(field)));
    }
    // Drives the window opened by the main window's rule.
    void open(const std::function<void(LabelSettingsWindow&)>& action)
    {
        // The driver must exist before the window opens, because OpenLabelSettings does not return
        // until the window is closed.
        testsupport::ModalDriver driver([&](QDialog& d) { action(static_cast<LabelSettingsWindow&>(d)); });
        OpenLabelSettings();
        EXPECT_EQ(Form130, nullptr);
    }
};

}  // namespace

TEST_F(LabelSettingsTest, ArrowsStepWithinTheirLimitsAndZastosujSaves)
{
    open([&](LabelSettingsWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Ustawienia - format etykiety wyposażenia pomiarowo badawczego");
        w.Arrow("EtSzerokosc", true)->click();  // 18.0: no change, but the record is being edited
        EXPECT_EQ(w.Table1.state(), kit::db::DatasetState::Edit);
        EXPECT_DOUBLE_EQ(w.Table1.value("EtSzerokosc").toDouble(), 18.0);
        w.Arrow("EtWysokosc", true)->click();
        EXPECT_NEAR(w.Table1.value("EtWysokosc").toDouble(), 18.05, 1e-9);
        // 18.05 is now past the limit of 18, so the second click leaves it alone.
        w.Arrow("EtWysokosc", true)->click();
        EXPECT_NEAR(w.Table1.value("EtWysokosc").toDouble(), 18.05, 1e-9);
        w.Arrow("EtWierszy", true)->click();
        EXPECT_EQ(w.Table1.value("EtWierszy").toInt(), 3);
        // 33.5 is rounded to 34 and then raised by one, giving 35.
        w.Arrow("EtW1K1Szerokosc", true)->click();
        EXPECT_EQ(w.Table1.value("EtW1K1Szerokosc").toDouble(), 35);
        w.Arrow("EtW1Kolumn", false)->click();
        EXPECT_EQ(w.Table1.value("EtW1Kolumn").toInt(), 1);
        w.ButtonNamed("Zatwierdź zmiany.")->click();
        EXPECT_EQ(w.Table1.state(), kit::db::DatasetState::Browse);
        // The dataset is back in Browse, so closing asks nothing; the empty dialog list below
        // confirms it.
        w.ButtonNamed("Zamknij formularz.")->click();
    });
    EXPECT_NEAR(zapisane("EtWysokosc").toDouble(), 18.05, 1e-9);
    EXPECT_DOUBLE_EQ(zapisane("EtW1K1Szerokosc").toDouble(), 35);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

TEST_F(LabelSettingsTest, TheContentListStoresTheCodeAndShowsItsTextAgain)
{
    open([&](LabelSettingsWindow& w) {
        // Row 2 has two columns, so the tab of column 3 is hidden, yet its fields exist and can be
        // changed and saved.
        auto* list = w.Pole<DbComboBox>("EtW2K3Wartosc");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 12);
        EXPECT_EQ(w.Pole<DbComboBox>("EtW3K1Wartosc")->currentText(), "Nic");
        // As the user picks it.
        const int i = list->findText("Data ostatniej konserwacji");
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand.
        list->setCurrentIndex(i);
        emit list->activated(i);
        w.Pole<kit::forms::DbRadioGroup>("EtW2K3CzarnaSzara")->button(1)->click();
        w.ButtonNamed("Zatwierdź zmiany.")->click();
        w.ButtonNamed("Zamknij formularz.")->click();
    });
    EXPECT_EQ(zapisane("EtW2K3Wartosc").toString(), "DataKonserwacji");
    EXPECT_FALSE(zapisane("EtW2K3CzarnaSzara").toBool());
    // A null would also read as false, so this check proves that the second radio button really
    // stored a value.
    EXPECT_FALSE(zapisane("EtW2K3CzarnaSzara").isNull());
    open([&](LabelSettingsWindow& w) {
        EXPECT_EQ(w.Pole<DbComboBox>("EtW2K3Wartosc")->currentText(), "Data ostatniej konserwacji");
        EXPECT_TRUE(w.Pole<kit::forms::DbRadioGroup>("EtW2K3CzarnaSzara")->button(1)->isChecked());
        w.ButtonNamed("Zamknij formularz.")->click();
    });
}

TEST_F(LabelSettingsTest, TabsFollowTheCountsAndHiddenRowsKeepTheirFields)
{
    open([&](LabelSettingsWindow& w) {
        EXPECT_EQ(w.RowTabs()->tabText(2), "Wiersz  3");
        EXPECT_TRUE(w.RowTabs()->isTabVisible(2));
        // Columns takes the row number counted from 1, while tab indexes count from 0: row 1 has
        // one column, so its tab 1 is hidden.
        EXPECT_FALSE(w.Columns(1)->isTabVisible(1));
        EXPECT_TRUE(w.Columns(2)->isTabVisible(1));
        EXPECT_FALSE(w.Columns(2)->isTabVisible(2));
        w.Arrow("EtWierszy", false)->click();
        EXPECT_FALSE(w.RowTabs()->isTabVisible(2));
        w.Arrow("EtW2Kolumn", true)->click();
        EXPECT_TRUE(w.Columns(2)->isTabVisible(2));
        w.ButtonNamed("Cofnij zmiany.")->click();  // the counts come back, and the tabs with them
        EXPECT_TRUE(w.RowTabs()->isTabVisible(2));
        EXPECT_FALSE(w.Columns(2)->isTabVisible(2));
        // The undo put the count back to 3, so it is lowered again, this time to be saved as 2.
        w.Arrow("EtWierszy", false)->click();
        w.ButtonNamed("Zatwierdź zmiany.")->click();
        w.ButtonNamed("Zamknij formularz.")->click();
    });
    EXPECT_EQ(zapisane("EtWierszy").toInt(), 2);
    EXPECT_EQ(zapisane("EtW3K1Wartosc").toString(), "Nic") << "hiding a row clears nothing";
}

TEST_F(LabelSettingsTest, TheCloseGuardKeepsThePendingChangeOnAnulujAndDropsItOnNie)
{
    open([&](LabelSettingsWindow& w) {
        w.Arrow("EtW1K1Szerokosc", false)->click();
        // The answer is queued before the click because the question is asked, and has to be
        // answered, while the click is being handled. Button 3 is "Anuluj" and button 2 is "Nie".
        dialogs.push(Answer::button(3));
        w.ButtonNamed("Zamknij formularz.")->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Table1.state(), kit::db::DatasetState::Edit);
        dialogs.push(Answer::button(2));
        w.ButtonNamed("Zamknij formularz.")->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("W ustawieniach wprowadzono zmiany.\nWciśnij \"Tak\""));
    EXPECT_DOUBLE_EQ(zapisane("EtW1K1Szerokosc").toDouble(), 33.5);
}

TEST_F(LabelSettingsTest, AValueOutsideItsRangeIsRefusedWithItsMessage)
{
    open([&](LabelSettingsWindow& w) {
        w.Table1.edit();
        // The value is set directly because the arrows stop near 18 and could not reach 19.5,
        // which is over the 19.00 cm maximum.
        w.Table1.setValue("EtSzerokosc", 19.5);
        w.ButtonNamed("Zatwierdź zmiany.")->click();
        EXPECT_EQ(w.Table1.state(), kit::db::DatasetState::Edit);
        // The refused record is still being edited; cancelling it lets the window close without
        // the question about changes.
        w.Table1.cancel();
        w.ButtonNamed("Zamknij formularz.")->click();
    });
    EXPECT_EQ(dialogs.texts().value(0),
              "Szerokość i wysokość etykiety powinna mieścić się w przedziale od 1,00cm do 19,00 cm");
    EXPECT_DOUBLE_EQ(zapisane("EtSzerokosc").toDouble(), 18.0);
}

TEST_F(LabelSettingsTest, OnAnEmptyTableTheFirstArrowCreatesTheRecord)
{
    db().execute("DELETE FROM USTAWIENIAEtykieta");
    open([&](LabelSettingsWindow& w) {
        // With no record the count is empty, and one step up makes it 1.
        w.Arrow("EtWierszy", true)->click();
        w.ButtonNamed("Zatwierdź zmiany.")->click();
        w.ButtonNamed("Zamknij formularz.")->click();
    });
    EXPECT_EQ(f.count("USTAWIENIAEtykieta"), 1);
    EXPECT_EQ(zapisane("EtWierszy").toInt(), 1);
}
