/*
 * Describes the "CD" domain to the shared windows and registers it: tables, masks, list columns,
 * captions and openers in the descriptor, then exchange tables, retesting and sample tables in the
 * module. cd() owns the single descriptor, and the module, the windows and the printouts all refer
 * to that object. The field names given here are the ones the results window posts after an
 * evaluation, so the two have to stay in agreement.
 */
#include "domains/airborne/chemical/personal_chemical_domain.h"

#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/chemical/chemical_printouts.h"
#include "domains/airborne/chemical/personal_chemical_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace personal_chemical {

namespace {

using domains::MaskedFields;
using kit::forms::GridColumn;

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("CD");
    d.workplaces = QStringLiteral("TChemDiZlecenie");
    d.results = QStringLiteral("TChemDiWyniki");
    // Both fields are filled by the results window: Cw from the 8-hour index and CwChP from the
    // highest short-term value.
    d.evaluatedFields = {QStringLiteral("Cw"), QStringLiteral("CwChP")};
    // The table names must already be set, as the entries copy them. The masses MoC and MoCh have
    // entries of their own because they pass an extra argument, 2, which the concentrations of the
    // same tables do not.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"UCw", "UCwChP", "UCwChD"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KCw", "KCwChP", "KCwChD"}},
        {d.results, MaskedFields::Decimals::Result, {"MoC"}, 2},
        {d.results, MaskedFields::Decimals::Result, {"XC"}},
        {QStringLiteral("TChemDiChWyniki"), MaskedFields::Decimals::Result, {"MoCh"}, 2},
        {QStringLiteral("TChemDiChWyniki"), MaskedFields::Decimals::Result, {"XCh", "UXCh"}},
    };
    d.listName = QStringLiteral("TForm56");
    d.listCaption = QStringLiteral(
        "Czynniki chemiczne [%1], pobieranie próbek powietrza metodą dozymetrii indywidualnej - lista stanowisk");
    d.shownCaption = domains::withScopeCompound;
    d.printMenuOnRefresh = true;
    d.listColumns = airborne::workplaceListColumns(150);
    // Appended behind the common workplace columns, in three groups of value, uncertainty and
    // multiple. The groups for CwChP and CwChD have the same headings, so only their order tells
    // the highest value from the second one on screen.
    d.listColumns += {
        GridColumn("Cw", "Cw [mg/m3]", 80),
        GridColumn("UCw", "U (Cw) [mg/m3]", 90),
        GridColumn("KCw", "K (Cw)", 60),
        GridColumn("CwChP", "Cw (15mn) [mg/m3]", 100),
        GridColumn("UCwChP", "U (Cw (15min)) [mg/m3]", 130),
        GridColumn("KCwChP", "K (Cw (15min))", 90),
        GridColumn("CwChD", "Cw (15mn) [mg/m3]", 100),
        GridColumn("UCwChD", "U (Cw (15min)) [mg/m3]", 130),
        GridColumn("KCwChD", "K (Cw (15min))", 90),
    };
    d.descriptionName = QStringLiteral("TForm57");
    d.descriptionCaption = QStringLiteral(
        "Czynniki chemiczne [%1], pobieranie próbek powietrza metodą dozymetrii indywidualnej - opis stanowiska");
    d.descriptionBoxes = domains::describedWorkplaceBoxes(true);
    d.captionsRightAligned = true;
    // cd() is called when the window is opened, not while the descriptor is being built; calling
    // it directly here would re-enter the unfinished initialisation of the static. The form
    // pointers are also read only then.
    d.openDescription = [] { kit::forms::openModal(Form57, cd()); };
    d.openResults = [] { kit::forms::openModal(Form58); };
    return d;
}

}  // namespace

// Built on the first call and kept until the program ends, so the address stored in the module
// stays valid. The reference is not const: a change made through it reaches each user of the
// descriptor.
domains::DomainDescriptor& cd()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

domains::DomainModule cdModule()
{
    domains::DomainModule m{QStringLiteral("CD"), &cd(), [] { kit::forms::openModal(Form56, cd()); },
                            [] { airborne::installPersonalChemicalPrintouts(cd()); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("CHEMDIZLEC")},
                   {K::Result, QStringLiteral("CHEMDIWYNIKI")},
                   {K::SecondResult, QStringLiteral("CHEMDICHWYNIKI")}}};
    // Only the 8-hour multiple KCw is named here; the short-term multiples KCwChP and KCwChD take
    // no part in this block.
    m.retesting = orders::RetestingBlock{QStringLiteral("CHEMDIZLEC"), {QStringLiteral("KCw")}, 0.1, 7};
    m.descriptionCopy = domains::workplaceDescriptionCopy(6);
    m.equipmentWorkPlace = 6;
    // The two entries differ only in their table, short-term samples first and 8-hour samples
    // second. Both tables have the sample number and sampling time that the results window shows
    // as NrProbki and CzasPobierania, so a renamed column has to be changed in both entries.
    m.samples = orders::DomainSamples{{{QStringLiteral("CHEMDICHWYNIKI"),
                                        QStringLiteral("NrProbki"),
                                        QStringLiteral("CzasPobierania"),
                                        {},
                                        {},
                                        QStringLiteral("CHEMDIZLEC"),
                                        QStringLiteral("NrChemDiZlec"),
                                        true},
                                       {QStringLiteral("CHEMDIWYNIKI"),
                                        QStringLiteral("NrProbki"),
                                        QStringLiteral("CzasPobierania"),
                                        {},
                                        {},
                                        QStringLiteral("CHEMDIZLEC"),
                                        QStringLiteral("NrChemDiZlec"),
                                        true}},
                                      1};
    return m;
}

}  // namespace personal_chemical
