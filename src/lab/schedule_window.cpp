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
    Siatka()->setColumns({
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
    Uruchom(ZapytanieHarmonogramu(DataModule4->Database1, {}));
}

ScheduleWindow::~ScheduleWindow()
{
    if (Form120 == this)
        Form120 = nullptr;
}

TFiltrHarmonogramu ScheduleWindow::Filtr() const
{
    TFiltrHarmonogramu f;
    const QDate granica = DzisiejszaData().addDays(Panel()->LiczbaDni());
    f.Sortuj = static_cast<Porzadek>(Panel()->Wybor(EquipmentFilterPanel::Sortowanie));
    f.Rodzaj = static_cast<RodzajWyposazenia>(Panel()->Wybor(EquipmentFilterPanel::Rodzaj));
    f.Stan = static_cast<StanWyposazenia>(Panel()->Wybor(EquipmentFilterPanel::Stan));
    f.Kontrola = Kontrola();
    if (Panel()->NajblizszyTermin()->isChecked())
        f.Granica = granica;
    return f;
}

KontrolaHarmonogramu ScheduleWindow::Kontrola() const
{
    return static_cast<KontrolaHarmonogramu>(Panel()->Wybor(EquipmentFilterPanel::Kontrola));
}

void ScheduleWindow::PokazNalezneDo(const QDate& horyzont)
{
    Uruchom(ZapytanieHarmonogramuStartowego(DataModule4->Database1, horyzont));
}

TZapytanieSql ScheduleWindow::Zapytanie()
{
    return ZapytanieHarmonogramu(DataModule4->Database1, Filtr());
}

void ScheduleWindow::Teksty()
{
    for (const char* pole : {"Wzorcowanie", "Konserwacja"})
        PokazFlageJakoX(Query1.fieldByName(QString::fromLatin1(pole)));
    for (const char* pole : {"DataWO", "DataW", "DataKO", "DataK"})
        PokazDate(Query1.fieldByName(QString::fromLatin1(pole)));
}

void ScheduleWindow::Przygotuj()
{
    switch (Kontrola()) {
    case KontrolaHarmonogramu::Wzorcowanie:
        PokazPodgladWydruku(Raport34);
        break;
    case KontrolaHarmonogramu::Konserwacja:
        PokazPodgladWydruku(Raport35);
        break;
    case KontrolaHarmonogramu::Wszystko:
        PokazPodgladWydruku(Raport32);
        break;
    }
}

void ScheduleWindow::Eksportuj()
{
    kit::forms::openModal(Form147);
}

void OtworzHarmonogram()
{
    kit::forms::openModal(Form120);
}
