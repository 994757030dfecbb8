/*
 * Describes clothing insulation to the shared workplace list as data: dataset names, number masks,
 * columns, captions and switches, with lambdas for what has to be opened. One descriptor object
 * serves the whole domain: the list window receives it, the module points to it, and the printouts
 * write their hook into it.
 */
#include "domains/thermal/clothing/clothing_domain.h"

#include "domains/thermal/clothing/clothing_printouts.h"
#include "domains/thermal/clothing/clothing_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace thermal::clothing {

namespace {

using domains::MaskedFields;
using kit::forms::GridColumn;

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("IC");
    d.workplaces = QStringLiteral("TCloZlecenie");
    d.results = QStringLiteral("TCloWyniki");
    d.evaluatedFields = {QStringLiteral("CLO")};
    // Masks are given per dataset and field: the ensemble's values lie in the workplace rows, a
    // garment's own `Clo` in the result rows.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"CLO", "UCLO"}},
        {d.workplaces, MaskedFields::Decimals::Result, {"CLOSI", "UCLOSI"}, 2},
        {d.results, MaskedFields::Decimals::Result, {"Clo"}},
    };
    d.listName = QStringLiteral("TForm92");
    d.listCaption = QStringLiteral("Izolacyjność cieplna odzieży - lista stanowisk");
    d.printMenu = false;
    d.printHint = QStringLiteral("Drukuj protokół z badań");
    d.listChecksEditing = false;
    d.resultsButton = false;
    d.scopeEquipment = false;
    d.listColumns = {
        GridColumn("Stanowisko", "Stanowisko", 194),
        GridColumn("MiejscePomiarow", "Miejsce pomiarów", 162),
        GridColumn("DataBadan", "Data badań", 80),
        GridColumn("DataObliczen", "Data obliczeń", 80),
        GridColumn("CLO", "Izolacyjność  Icl [clo]"),
        GridColumn("UCLO", "U (Icl) [clo]", 70),
        GridColumn("CLOSI", "Izolacyjność  Icl [m²·K/W]", 130),
        GridColumn("UCLOSI", "U(Icl) [m²·K/W]", 80),
    };
    d.descriptionName = QStringLiteral("TForm93");
    d.descriptionCaption = QStringLiteral("Izolacyjność cieplna odzieży - wyniki oceny");
    // Form93 is a global read when the lambda runs, not when the descriptor is built, so it may
    // still be null at that time.
    d.openDescription = [] { kit::forms::openModal(Form93); };
    return d;
}

}  // namespace

// Built on the first call and then shared. It is returned as a mutable reference because
// installClothingPrintouts() sets printProtocol on it; a copy would not carry that hook to the
// list.
domains::DomainDescriptor& ic()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

domains::DomainModule icModule()
{
    // The program makes no test report of clothing insulation.
    domains::DomainModule m{QStringLiteral("IC"), &ic(), [] { kit::forms::openModal(Form92, ic()); },
                            [] { installClothingPrintouts(ic()); }, false};
    using K = exchange::Kind;
    // These are table names, not the dataset names of the descriptor, and must match the ones
    // tables() defines for this domain.
    m.exchange = {{{K::Workplace, QStringLiteral("CLOZLEC")}, {K::Result, QStringLiteral("CLOWYNIKI")}}};
    m.scopeReportNotice = QStringLiteral("Program nie drukuje sprawozdania z badań dla oporności cieplnej odzieży.");
    // Clothing gives and takes nothing but what every description does.
    m.descriptionCopy = domains::DescriptionCopy{11, {}, {}};
    return m;
}

}  // namespace thermal::clothing
