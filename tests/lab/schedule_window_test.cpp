/*
 * Drives the equipment schedule window over items whose next calibration or maintenance dates are
 * known. Two tests open the window directly and work its filter panel; the third reaches it
 * through the main window's start-of-work question. Unfiltered, the list holds six rows: the four
 * added in SetUp and two that the base setup brings. The expected lists depend on thirty days
 * ahead ending on 10.07.2024, so changing a date in SetUp can move an item across that limit.
 */
#include "equipment_fixture.h"
#include "kit/forms/db_grid.h"
#include "lab/equipment_actions.h"
#include "lab/schedule_window.h"
#include "shell/main_window.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using equipmenttest::Pozycja;
using kit::forms::Answer;

namespace {

class Harmonogram : public equipmenttest::Wyposazenie {
protected:
    // An overdue item, one due within 30 days, one due beyond them.
    void SetUp() override
    {
        equipmenttest::Wyposazenie::SetUp();
        calibration(add({"Przeterminowany", "A-1", false, true, true, 12}), {2023, 5, 1}, QDate(2024, 5, 1));
        maintenance(add({"W terminie", "A-2", false, true, false, {}, true, 6}), {2023, 12, 30}, QDate(2024, 6, 30));
        calibration(add({"Poza terminem", "A-3", false, true, true, 12}), {2023, 9, 1}, QDate(2024, 9, 1));
        // This date has passed too, so what keeps the item out of the filtered lists is its state,
        // the second of the three flags, not its date.
        calibration(add({"Zepsuty", "A-4", false, false, true, 12}), {2023, 1, 1}, QDate(2024, 1, 1));
    }
};

}  // namespace

TEST_F(Harmonogram, ThirtyDaysAheadFromThePanelListOnlyTheItemsDue)
{
    ScheduleWindow window;
    window.show();
    EXPECT_EQ(window.Query1.recordCount(), 6) << "every item when the window opens";
    EXPECT_FALSE(window.Panel()->isVisible());
    window.SetFilter()->click();
    EXPECT_TRUE(window.Panel()->isVisible());
    EXPECT_TRUE(window.Panel()->ButtonNamed(EquipmentFilterPanel::Sorting, 1)->isChecked());
    EXPECT_EQ(window.Panel()->Days()->text(), "30");
    EXPECT_FALSE(window.Panel()->Days()->isEnabled());
    // The number of days can be edited once the nearest-date condition is on; until then the field
    // shows 30 but is disabled.
    window.Panel()->NearestDate()->click();
    EXPECT_TRUE(window.Panel()->Days()->isEnabled());
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Stan, 1)->click();  // "Sprawne"
    window.Panel()->Wykonaj()->click();
    EXPECT_FALSE(window.Panel()->isVisible());
    EXPECT_EQ(column(window.Query1, "Nazwa"),
              (QStringList{"Przeterminowany", "W terminie", "Miernik poziomu dźwięku"}));
    // "W terminie" has maintenance and no calibration, so its mark is empty and its date stands in
    // DataK: 30.12.2023 plus 6 months is 30.06.2024, inside the limit. "Poza terminem" falls on
    // 01.09.2024 and is left out.
    EXPECT_EQ(column(window.Query1, "Wzorcowanie"), (QStringList{"X", "", "X"}));
    EXPECT_EQ(column(window.Query1, "DataK"), (QStringList{"", "30.06.2024", ""}));
    EXPECT_EQ(window.DataGrid()->model()->headerData(7, Qt::Horizontal).toString(), "Data następnego wzorcowania");
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Harmonogram, TheDaysFieldTakesDigitsItsArrowsStayInRangeAndEmptyItStopsWykonaj)
{
    ScheduleWindow window;
    window.show();
    QLineEdit* days = window.Panel()->Days();
    window.Panel()->NearestDate()->click();
    days->setFocus();
    days->selectAll();
    // The letter and the minus are dropped as they are typed, leaving "12".
    QTest::keyClicks(days, "1a-2");
    EXPECT_EQ(days->text(), "12");
    days->setText("1");
    window.Panel()->DaysDown()->click();
    EXPECT_EQ(days->text(), "1");
    // The first click gives 10000 and the second changes nothing, as the down arrow does at 1.
    days->setText("9999");
    window.Panel()->DaysUp()->click();
    window.Panel()->DaysUp()->click();
    EXPECT_EQ(days->text(), "10000");

    // The nearest-date condition is still on from above, so Wykonaj needs a number here. It has to
    // refuse before it touches the query or hides the panel.
    days->clear();
    window.SetFilter()->click();
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();
    window.Panel()->Wykonaj()->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::Error);
    EXPECT_EQ(window.Query1.recordCount(), 8 - 2) << "the list stays as it was";
    EXPECT_TRUE(window.Panel()->isVisible()) << "and so does the panel";
}

TEST_F(Harmonogram, YesToTheStartOfWorkQuestionOpensTheScheduleOverTheItemsDue)
{
    // The settings are written before the main window is created, so they are in place when it
    // starts.
    db().execute("UPDATE USTAWIENIA SET FirstOpen = :n, KontrolujWPB = :t, KontrolujWPBCo = 30, "
                 "KontrolujWPBNaOkres = 30, KontrolujWPBData = :d",
                 {{"n", false}, {"t", true}, {"d", QDate(2024, 1, 1)}});
    lab::InstallEquipmentWindows();
    QStringList list;
    {
        // The driver and the queued answer must exist before the main window is shown, because the
        // question and the schedule both run inside that call.
        testsupport::ModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "TForm120");
            auto& window = static_cast<ScheduleWindow&>(d);
            list = column(window.Query1, "Nazwa");
            EXPECT_FALSE(window.Panel()->NearestDate()->isChecked()) << "the panel shows its first settings";
            window.Zamknij()->click();
        });
        dialogs.push(Answer::yes());
        MainWindow mainWindow;
        mainWindow.show();
    }
    EXPECT_EQ(Form120, nullptr);
    EXPECT_EQ(dialogs.prompts().size(), 1u);
    // Working items only, due by 10.07.2024: by the next calibration, an empty one first.
    EXPECT_EQ(list, (QStringList{"W terminie", "Miernik poziomu dźwięku", "Przeterminowany"}));
}
