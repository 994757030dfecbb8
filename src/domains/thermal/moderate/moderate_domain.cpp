#include "domains/thermal/moderate/moderate_domain.h"

#include "domains/thermal/moderate/moderate_printouts.h"
#include "domains/thermal/thermal_description.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace thermal::moderate {

namespace {

using domains::MaskedFields;
using kit::forms::GridColumn;

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("MU");
    d.workplaces = QStringLiteral("TMikUmZlecenie");
    d.results = QStringLiteral("TMikUmWyniki");
    d.evaluatedFields = {QStringLiteral("PMV")};
    // The percentages of dissatisfied always show one decimal, whatever the method says.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"PMV", "UPMV"}},
        {d.workplaces, MaskedFields::Decimals::Fixed, {"PPD", "UPPD"}, 1},
        {d.results, MaskedFields::Decimals::Result, {"Ta", "RH", "Tg", "Va", "To", "Tr", "Var", "PMV", "UPMV"}},
        {d.results, MaskedFields::Decimals::Fixed, {"PPD", "UPPD", "PDa", "PDr", "DR"}, 1},
    };
    d.listName = QStringLiteral("TForm108");
    d.listCaption = QStringLiteral("Środowiska umiarkowane - wyznaczanie komfortu termicznego - lista stanowisk");
    d.printMenu = false;
    d.listColumns = {
        GridColumn("Stanowisko", "Stanowisko", 120),
        GridColumn("MiejscePomiarow", "Miejsce pomiarów", 120),
        GridColumn("DataBadan", "Dada badań", 80),
        GridColumn("DataObliczen", "Data obliczeń", 80),
        GridColumn("Metabolizm", "Tempo metabolizmu M [W/m2]", 150),
        GridColumn("PMV", "Wskaźnik PMV", 80),
        GridColumn("UPMV", "U (PMV)", 70),
        GridColumn("PPD", "Wskaźnik PPD [%]", 100),
        GridColumn("UPPD", "U (PPD) [%]"),
        GridColumn("Te", "Podstawa czasu Te [min]", 125),
    };
    d.descriptionName = QStringLiteral("TForm109");
    d.descriptionCaption = QStringLiteral("Środowiska umiarkowane - wyznaczanie komfortu termicznego - opis stanowiska");
    d.descriptionBoxes = thermalDescriptionBoxes();
    d.descriptionBoxes << domains::yesNoBox(QStringLiteral("Środowiska jednorodne:"), QStringLiteral("SrodowiskoJednorodne"))
                       << numberBox(QStringLiteral("Tempo metabolizmu"), QStringLiteral("Metabolizm"), QStringLiteral("W/m2"), true)
                       << numberBox(QStringLiteral("Praca zewnętrzna"), QStringLiteral("PracaZewnetrzna"), QStringLiteral("W/m2"), false)
                       << numberBox(QStringLiteral("Wskaźnik izolacyjności"), QStringLiteral("Icl"), QStringLiteral("clo"), true);
    // The work processes come before the room in the Tab order, though they stand below it.
    d.descriptionTabOrder = {QStringLiteral("MiejscePomiarow"), QStringLiteral("ProcesyPracy"),
                             QStringLiteral("OpisPomieszczenia"), QStringLiteral("Narzedzia")};
    d.openDescription = [] { kit::forms::openModal(Form109, mu()); };
    return d;
}

}  // namespace

domains::DomainDescriptor& mu()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

domains::DomainModule muModule()
{
    return {QStringLiteral("MU"), &mu(), [] { kit::forms::openModal(Form108, mu()); },
            [] { installModeratePrintouts(mu()); }};
}

}  // namespace thermal::moderate
