/*
 * Shows the metrological control schedule in the shared equipment register window. The constructor
 * sets up the grid and loads an unfiltered list; after that BuildQuery turns the panel's choices
 * into a ScheduleFilter, while ShowDueBy loads a list by date instead. The control group is read
 * from the panel each time it is needed, so filtering, printing and exporting follow the current
 * choice. The printouts and the export read this window's Query1 through Form120.
 */
#include "lab/schedule_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/print_preview.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"
#include "lab/schedule_export.h"
#include "lab/schedule_printout.h"

#include <QCheckBox>

using kit::forms::GridColumn;

namespace {

EquipmentFilterPanel::Opis panel()
{
    return {QStringLiteral("TFrame120"),
            {QStringLiteral("Nazwy wyposażenia"), QStringLiteral("Numeru ewidencyjnego wyposażenia"),
             QStringLiteral("Etykiety wyposażenia"), QStringLiteral("Daty następnego wzorcowania"),
             QStringLiteral("Daty następnej konserwacji")},
            {QStringLiteral("Podlegające wzorcowaniu"), QStringLiteral("Podlegające konserwacji")},
            true};
}

}  // namespace

ScheduleWindow::ScheduleWindow(QWidget* parent)
    : EquipmentRegisterWindow(panel(), QStringLiteral("Drukuj \"Harmonogram\""), parent)
{
    setObjectName(QStringLiteral("TForm120"));
    setWindowTitle(QStringLiteral("Harmonogram kontroli metrologicznych wyposażenia"));
    DataGrid()->setColumns({
        GridColumn(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 200),
        GridColumn(QStringLiteral("TypModel"), QStringLiteral("Typ model"), 100),
        GridColumn(QStringLiteral("NrEwidencyjny"), QStringLiteral("Nr ewi."), 70),
        GridColumn(QStringLiteral("Etykieta"), QStringLiteral("Etykieta"), 80),
        GridColumn(QStringLiteral("Wzorcowanie"), QStringLiteral("W"), 24),
        GridColumn(QStringLiteral("CzasookresWzorcowan"), QStringLiteral("Częstość w-ań [mies.]"), 120),
        GridColumn(QStringLiteral("DataWO"), QStringLiteral("Data ostatniego wzorcowania"), 150),
        GridColumn(QStringLiteral("DataW"), QStringLiteral("Data następnego wzorcowania"), 150),
        GridColumn(QStringLiteral("Konserwacja"), QStringLiteral("K"), 24),
        GridColumn(QStringLiteral("CzasookresKonserwacji"), QStringLiteral("Częstość k-cji [mies.]"), 120),
        GridColumn(QStringLiteral("DataKO"), QStringLiteral("Data ostatniej konserwacji"), 150),
        GridColumn(QStringLiteral("DataK"), QStringLiteral("Data następnej konserwacji"), 150),
    });
    // The first load uses a default filter instead of CurrentFilter, so the panel's fields are not
    // read and a bad number of days cannot stop the window from opening.
    RunQuery(ScheduleQuery(DataModule4->Database1, {}));
}

ScheduleWindow::~ScheduleWindow()
{
    if (Form120 == this)
        Form120 = nullptr;
}

ScheduleFilter ScheduleWindow::CurrentFilter() const
{
    ScheduleFilter f;
    // With today as 10 March and 30 days in the panel, the limit is 9 April.
    const QDate limit = TodaysDate().addDays(Panel()->DayCount());
    // The panel's choices are plain numbers cast to enumerations, so the numbering of the options
    // and the enumerators must stay in step. The same holds for the cast in Kontrola.
    f.Sortuj = static_cast<EquipmentOrder>(Panel()->Choice(EquipmentFilterPanel::Sorting));
    f.Rodzaj = static_cast<EquipmentKind>(Panel()->Choice(EquipmentFilterPanel::Rodzaj));
    f.Stan = static_cast<EquipmentState>(Panel()->Choice(EquipmentFilterPanel::Stan));
    f.Kontrola = Kontrola();
    // Without the tick, Granica keeps its default and the computed limit is dropped.
    if (Panel()->NearestDate()->isChecked())
        f.Granica = limit;
    return f;
}

ScheduleControl ScheduleWindow::Kontrola() const
{
    return static_cast<ScheduleControl>(Panel()->Choice(EquipmentFilterPanel::Kontrola));
}

// Bypasses the panel and leaves its choices unchanged. A printout or export made from this list
// therefore still takes its layout from the panel's control group, and the next query made by
// BuildQuery replaces the list with the panel's selection.
void ScheduleWindow::ShowDueBy(const QDate& horizon)
{
    RunQuery(StartScheduleQuery(DataModule4->Database1, horizon));
}

SqlQuery ScheduleWindow::BuildQuery()
{
    return ScheduleQuery(DataModule4->Database1, CurrentFilter());
}

void ScheduleWindow::SetTexts()
{
    // Display formats are attached to the fields of Query1 by name, so ScheduleQuery and
    // StartScheduleQuery must both return these six columns.
    for (const char* field : {"Wzorcowanie", "Konserwacja"})
        ShowFlagAsX(Query1.fieldByName(QString::fromLatin1(field)));
    for (const char* field : {"DataWO", "DataW", "DataKO", "DataK"})
        ShowDate(Query1.fieldByName(QString::fromLatin1(field)));
}

void ScheduleWindow::Przygotuj()
{
    // The printout has to match the control group because each class has fixed columns: Raport34
    // has no maintenance group and Raport35 no calibration group, while Raport32 has both.
    switch (Kontrola()) {
    case ScheduleControl::Wzorcowanie:
        ShowPrintPreview(Raport34);
        break;
    case ScheduleControl::Konserwacja:
        ShowPrintPreview(Raport35);
        break;
    case ScheduleControl::Wszystko:
        ShowPrintPreview(Raport32);
        break;
    }
}

void ScheduleWindow::Eksportuj()
{
    // The export window's constructor looks up Form120 and throws if it is null, so this works
    // only while the schedule is registered there.
    kit::forms::openModal(Form147);
}

void OpenSchedule()
{
    kit::forms::openModal(Form120);
}
