#include "domains/thermal/cold/cold_domain.h"

#include "domains/thermal/cold/cold_printouts.h"
#include "domains/thermal/thermal_description.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace thermal::cold {

namespace {

using domains::MaskedFields;
using kit::forms::GridColumn;

QList<domains::DescriptionBox> descriptionBoxes()
{
    QList<domains::DescriptionBox> boxes = thermalDescriptionBoxes();
    boxes << domains::yesNoBox(QStringLiteral("Środowiska jednorodne:"), QStringLiteral("SrodowiskoJednorodne"))
          << numberBox(QStringLiteral("Wskaźnik PMV"), QStringLiteral("PMV"), {}, false)
          << numberBox(QStringLiteral("Wskaźnik izolacyjności termicznej odzieży"), QStringLiteral("Icl"),
                       QStringLiteral("clo"), true)
          << numberBox(QStringLiteral("Przenikalność pary wodnej"), QStringLiteral("PrzenikalnoscPary"),
                       QStringLiteral("l/m2s  (niska 5, średnia 50, wysoka 100)"), true);
    return boxes;
}

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("MZ");
    d.workplaces = QStringLiteral("TMikZiZlecenie");
    d.results = QStringLiteral("TMikZiWyniki");
    // Every "Oblicz" writes the exposure time; a workplace holding one has been evaluated.
    d.evaluatedFields = {QStringLiteral("Te")};
    d.masks = {
        {d.results, MaskedFields::Decimals::Result,
         {"Ta", "RH", "Tg", "Va", "To", "Tr", "Var", "IREQm", "UIREQm", "IREQn", "Iclm", "Icln"}},
        {d.results, MaskedFields::Decimals::Result, {"IREQm2J", "UIREQm2J"}, 2},
    };
    d.listName = QStringLiteral("TForm112");
    d.listCaption =
        QStringLiteral("Środowiska zimne- wyznaczanie i interpretacja stresu termicznego  - lista stanowisk");
    d.printMenuOnRefresh = true;
    d.listColumns = {
        GridColumn("Stanowisko", "Stanowisko", 146),
        GridColumn("MiejscePomiarow", "Miejsce pomiarów", 140),
        GridColumn("DataBadan", "Dada badań", 80),
        GridColumn("DataObliczen", "Data obliczeń", 80),
        GridColumn("PMV", "Wskaźnik PMV", 80),
        GridColumn("Icl", "Wskaźnik Icl [clo]", 100),
        GridColumn("Te", "Czas ekspozycji Te [min]", 125),
    };
    d.descriptionName = QStringLiteral("TForm113");
    d.descriptionCaption =
        QStringLiteral("Środowiska zimne- wyznaczanie i interpretacja stresu termicznego - opis stanowiska");
    d.descriptionBoxes = descriptionBoxes();
    d.openDescription = [] { kit::forms::openModal(Form113, mz()); };
    return d;
}

}  // namespace

domains::DomainDescriptor& mz()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

domains::DomainModule mzModule()
{
    return {QStringLiteral("MZ"), &mz(), [] { kit::forms::openModal(Form112, mz()); }, [] { installPrintouts(mz()); }};
}

}  // namespace thermal::cold
