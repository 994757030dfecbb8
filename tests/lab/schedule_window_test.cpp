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
        wzorcowanie(dodaj({"Przeterminowany", "A-1", false, true, true, 12}), {2023, 5, 1}, QDate(2024, 5, 1));
        konserwacja(dodaj({"W terminie", "A-2", false, true, false, {}, true, 6}), {2023, 12, 30}, QDate(2024, 6, 30));
        wzorcowanie(dodaj({"Poza terminem", "A-3", false, true, true, 12}), {2023, 9, 1}, QDate(2024, 9, 1));
        wzorcowanie(dodaj({"Zepsuty", "A-4", false, false, true, 12}), {2023, 1, 1}, QDate(2024, 1, 1));
    }
};

}  // namespace

TEST_F(Harmonogram, ThirtyDaysAheadFromThePanelListOnlyTheItemsDue)
{
    ScheduleWindow okno;
    okno.show();
    EXPECT_EQ(okno.Query1.recordCount(), 6) << "every item when the window opens";
    EXPECT_FALSE(okno.Panel()->isVisible());
    okno.SetFilter()->click();
    EXPECT_TRUE(okno.Panel()->isVisible());
    EXPECT_TRUE(okno.Panel()->ButtonNamed(EquipmentFilterPanel::Sorting, 1)->isChecked());
    EXPECT_EQ(okno.Panel()->Days()->text(), "30");
    EXPECT_FALSE(okno.Panel()->Days()->isEnabled());
    okno.Panel()->NearestDate()->click();
    EXPECT_TRUE(okno.Panel()->Days()->isEnabled());
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Stan, 1)->click();  // "Sprawne"
    okno.Panel()->Wykonaj()->click();
    EXPECT_FALSE(okno.Panel()->isVisible());
    EXPECT_EQ(kolumna(okno.Query1, "Nazwa"), (QStringList{"Przeterminowany", "W terminie", "Miernik poziomu dźwięku"}));
    EXPECT_EQ(kolumna(okno.Query1, "Wzorcowanie"), (QStringList{"X", "", "X"}));
    EXPECT_EQ(kolumna(okno.Query1, "DataK"), (QStringList{"", "30.06.2024", ""}));
    EXPECT_EQ(okno.DataGrid()->model()->headerData(7, Qt::Horizontal).toString(), "Data następnego wzorcowania");
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Harmonogram, TheDaysFieldTakesDigitsItsArrowsStayInRangeAndEmptyItStopsWykonaj)
{
    ScheduleWindow okno;
    okno.show();
    QLineEdit* dni = okno.Panel()->Days();
    okno.Panel()->NearestDate()->click();
    dni->setFocus();
    dni->selectAll();
    QTest::keyClicks(dni, "1a-2");
    EXPECT_EQ(dni->text(), "12");
    dni->setText("1");
    okno.Panel()->DaysDown()->click();
    EXPECT_EQ(dni->text(), "1");
    dni->setText("9999");
    okno.Panel()->DaysUp()->click();
    okno.Panel()->DaysUp()->click();
    EXPECT_EQ(dni->text(), "10000");

    dni->clear();
    okno.SetFilter()->click();
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();
    okno.Panel()->Wykonaj()->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::Error);
    EXPECT_EQ(okno.Query1.recordCount(), 8 - 2) << "the list stays as it was";
    EXPECT_TRUE(okno.Panel()->isVisible()) << "and so does the panel";
}

TEST_F(Harmonogram, YesToTheStartOfWorkQuestionOpensTheScheduleOverTheItemsDue)
{
    db().execute("UPDATE USTAWIENIA SET FirstOpen = :n, KontrolujWPB = :t, KontrolujWPBCo = 30, "
                 "KontrolujWPBNaOkres = 30, KontrolujWPBData = :d",
                 {{"n", false}, {"t", true}, {"d", QDate(2024, 1, 1)}});
    lab::InstallEquipmentWindows();
    QStringList lista;
    {
        testsupport::ModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "TForm120");
            auto& okno = static_cast<ScheduleWindow&>(d);
            lista = kolumna(okno.Query1, "Nazwa");
            EXPECT_FALSE(okno.Panel()->NearestDate()->isChecked()) << "the panel shows its first settings";
            okno.Zamknij()->click();
        });
        dialogs.push(Answer::yes());
        MainWindow glowne;
        glowne.show();
    }
    EXPECT_EQ(Form120, nullptr);
    EXPECT_EQ(dialogs.prompts().size(), 1u);
    // Working items only, due by 10.07.2024: by the next calibration, an empty one first.
    EXPECT_EQ(lista, (QStringList{"W terminie", "Miernik poziomu dźwięku", "Przeterminowany"}));
}
