#include "domains/thermal/energy/energy_domain.h"

#include "domains/thermal/thermal_description.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace thermal::energy {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;

// The workplace described without protection, then the worker: the sex as a choice of two, age,
// mass and height. In WL the worker stands beside the staff pane.
QList<DescriptionBox> descriptionBoxes(bool workingTimeMenu, bool workerBesideStaff)
{
    QList<DescriptionBox> boxes;
    for (const DescriptionBox& b : domains::describedWorkplaceBoxes(workingTimeMenu))
        if (b.field != QLatin1String("OchronyOsobiste") && b.field != QLatin1String("OchronyZbiorowe"))
            boxes << b;
    DescriptionBox sex;
    sex.field = QStringLiteral("Plec");
    sex.kind = DescriptionBox::Kind::Choice;
    sex.choices = {QStringLiteral("Mężczyzna"), QStringLiteral("Kobieta")};
    QList<DescriptionBox> worker{
        sex,
        numberBox(QStringLiteral("Wiek"), QStringLiteral("Wiek"), QStringLiteral("lat"), false),
        numberBox(QStringLiteral("Masa ciała"), QStringLiteral("Masa"), QStringLiteral("kg"), false),
        numberBox(QStringLiteral("Wzrost"), QStringLiteral("Wzrost"), QStringLiteral("cm"), false),
    };
    for (DescriptionBox& b : worker)
        b.besideScopeLists = workerBesideStaff;
    return boxes + worker;
}

// What tells the two domains apart on the families.
struct Names {
    const char* code;
    const char* workplaces;
    const char* results;
    const char* list;
    const char* listCaption;
    const char* description;
    const char* descriptionCaption;
};

domains::DomainDescriptor descriptor(const Names& n)
{
    domains::DomainDescriptor d;
    d.code = QString::fromLatin1(n.code);
    d.workplaces = QString::fromLatin1(n.workplaces);
    d.results = QString::fromLatin1(n.results);
    // Every "Oblicz" classifies the work; a workplace with a class has been evaluated.
    d.evaluatedFields = {QStringLiteral("Klasa")};
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result,
         {"MNWm", "UMNWm", "MNJ", "UMNJ", "MNCal", "UMNCal", "MBWm", "UMBWm", "MBJ", "UMBJ", "MBCal", "UMBCal"}},
        {d.results, MaskedFields::Decimals::Result, {"MWm"}},
    };
    d.listName = QString::fromLatin1(n.list);
    d.listCaption = QString::fromUtf8(n.listCaption);
    d.printMenu = false;
    d.listColumns = {
        GridColumn("Stanowisko", "Stanowisko", 120),
        GridColumn("MiejscePomiarow", "Miejsce pomiarów", 120),
        GridColumn("DataBadan", "Dada badań", 80),
        GridColumn("DataObliczen", "Data obliczeń", 80),
        GridColumn("MBWm", "Tempo metabolizmu brutto Mb [W/m2]"),
        GridColumn("UMBWm", "U (Mb) [W/m2]", 80),
        GridColumn("MNWm", "Tempo metabolizmu netto Mn [W/m2]"),
        GridColumn("UMNWm", "U (Mn) [W/m2]", 80),
        GridColumn("MBJ", "Wydatek energetyczny brutto Wb [kJ]", 190),
        GridColumn("UMBJ", "U (Wb) [kJ]", 70),
        GridColumn("MNJ", "Wydatek energetyczny netto Wn [kJ]", 190),
        GridColumn("UMNJ", "U (Wn) [kJ]", 80),
        GridColumn("Klasa", "Klasa poziomu metabolizmu", 200),
    };
    d.descriptionName = QString::fromLatin1(n.description);
    d.descriptionCaption = QString::fromUtf8(n.descriptionCaption);
    return d;
}

domains::DomainDescriptor wwDescriptor()
{
    domains::DomainDescriptor d = descriptor(
        {"WW", "TWydWPZlecenie", "TWydWPWyniki", "TForm94",
         "Ocena wydatku energetycznego metodą wentylacji płuc - lista stanowisk", "TForm95",
         "Ocena wydatku energetycznego metodą wentylacji płuc - opis stanowiska"});
    d.descriptionBoxes = descriptionBoxes(false, false);
    d.openDescription = [] { kit::forms::openModal(Form95, ww()); };
    return d;
}

domains::DomainDescriptor wlDescriptor()
{
    domains::DomainDescriptor d =
        descriptor({"WL", "TWydMTZlecenie", "TWydMTWyniki", "TForm98",
                    "Ocena wydatku energetycznego metodą tablicową - lista stanowisk", "TForm99",
                    "Ocena wydatku energetycznego metodą tablicową - opis stanowiska"});
    d.descriptionBoxes = descriptionBoxes(true, true);
    d.scopeEquipment = false;
    d.openDescription = [] { kit::forms::openModal(Form99, wl()); };
    return d;
}

}  // namespace

domains::DomainDescriptor& ww()
{
    static domains::DomainDescriptor d = wwDescriptor();
    return d;
}

domains::DomainDescriptor& wl()
{
    static domains::DomainDescriptor d = wlDescriptor();
    return d;
}

domains::DomainModule wwModule()
{
    return {QStringLiteral("WW"), &ww(), [] { kit::forms::openModal(Form94, ww()); }};
}

domains::DomainModule wlModule()
{
    return {QStringLiteral("WL"), &wl(), [] { kit::forms::openModal(Form98, wl()); }};
}

}  // namespace thermal::energy
