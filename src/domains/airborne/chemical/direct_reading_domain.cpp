/*
 * Describes the "GT" domain to the shared list, description and results windows: table names,
 * number masks, window names, captions and openers. descriptor() builds the value, gt() keeps it
 * as one shared object, and gtModule() registers it together with the exchange tables and the
 * retesting block. The module holds the object's address rather than a copy, so a change made
 * through gt() is also seen by whoever uses the module.
 */
#include "domains/airborne/chemical/direct_reading_domain.h"

#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/chemical/chemical_printouts.h"
#include "domains/airborne/chemical/direct_reading_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace direct_reading {

namespace {

using domains::MaskedFields;

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("GT");
    d.workplaces = QStringLiteral("TChemToZlecenie");
    d.results = QStringLiteral("TChemToWyniki");
    d.evaluatedFields = {QStringLiteral("Xg")};
    // The masks read d.workplaces and d.results, so both names must be assigned before this point;
    // otherwise the first three entries would carry an empty table name.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"GG", "DG", "UXg", "UX1Ch", "UX2Ch"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KXg", "KX1Ch", "KX2Ch"}},
        {d.results, MaskedFields::Decimals::Result, {"Xg", "GG", "DG"}},
        {QStringLiteral("TChemToChWyniki"), MaskedFields::Decimals::Result, {"Xg", "UXg"}},
    };
    d.listName = QStringLiteral("TForm60");
    d.listCaption = QStringLiteral(
        "Czynniki chemiczne [%1], pomiary za pomocą przyrządów o bezpośrednim odczycie - lista stanowisk");
    d.shownCaption = domains::withScopeCompound;
    d.printMenuOnRefresh = true;
    d.listColumns = airborne::workplaceListColumns(120);
    d.listColumns += airborne::geometricMeanListColumns();
    d.descriptionName = QStringLiteral("TForm61");
    d.descriptionCaption = QStringLiteral(
        "Czynniki chemiczne [%1], pomiary za pomocą przyrządów o bezpośrednim odczycie - opis stanowiska");
    d.descriptionBoxes = domains::describedWorkplaceBoxes(true);
    d.captionsRightAligned = true;
    // The lambdas call gt() only when they run. A direct call here would re-enter the static that
    // is still being initialised by this function. Form61 and Form62 are likewise read at opening
    // time, as they start out null. Form62 needs no descriptor because its constructor already
    // takes gt().
    d.openDescription = [] { kit::forms::openModal(Form61, gt()); };
    d.openResults = [] { kit::forms::openModal(Form62); };
    return d;
}

}  // namespace

domains::DomainDescriptor& gt()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

domains::DomainModule gtModule()
{
    domains::DomainModule m{QStringLiteral("GT"), &gt(), [] { kit::forms::openModal(Form60, gt()); },
                            [] { airborne::installDirectReadingPrintouts(gt()); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("CHEMTOKZLEC")},
                   {K::Result, QStringLiteral("CHEMTOKWYNIKI")},
                   {K::SecondResult, QStringLiteral("CHEMTOKCHWYNIKI")}}};
    m.retesting = orders::RetestingBlock{QStringLiteral("CHEMTOKZLEC"), {QStringLiteral("KXg")}, 0.1, 9};
    m.descriptionCopy = domains::workplaceDescriptionCopy(7);
    m.equipmentWorkPlace = 7;
    return m;
}

}  // namespace direct_reading
