/*
 * Builds the description of the PS domain for the shared windows and registers it as a module. It
 * adds one level to the usual workplace and result rows: each activity has its samples in two
 * further tables, one per fraction, with a window specification for each. The functions ps(),
 * inhalableSamples() and respirableSamples() each build their object on first use and return a
 * reference to that single copy. psModule() passes on the address of the ps() descriptor, and its
 * install function later adds the printouts to that same object.
 */
#include "domains/airborne/dust/stationary_dust_domain.h"

#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/dust/stationary_dust_printouts.h"
#include "domains/airborne/dust/stationary_dust_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace stationary_dust {

namespace {

using domains::MaskedFields;
using kit::forms::GridColumn;

// Runs during the first call of ps(). The lambdas inside may mention ps() because they run later;
// calling it directly from here would re-enter a static that is still being initialised, which is
// undefined behaviour.
domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("PS");
    d.workplaces = QStringLiteral("TPylStZlecenie");
    d.results = QStringLiteral("TPylStWyniki");
    d.evaluatedFields = {QStringLiteral("XgC"), QStringLiteral("XgR")};
    // The sample tables need entries of their own because the concentration X is kept per sample
    // there, while the result and workplace tables hold values per activity and per workplace. The
    // first three entries copy names from d, which must be set before this point.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"UXgC", "GGC", "DGC", "UXgR", "GGR", "DGR"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KXgC", "KXgR"}},
        {d.results, MaskedFields::Decimals::Result, {"XgC", "GGC", "DGC", "XgR", "GGR", "DGR"}},
        {QStringLiteral("TPylStCMas"), MaskedFields::Decimals::Result, {"X"}},
        {QStringLiteral("TPylStRMas"), MaskedFields::Decimals::Result, {"X"}},
    };
    d.listName = QStringLiteral("TForm70");
    d.listCaption = QStringLiteral("Pyły przemysłowe metoda stacjonarna - lista stanowisk");
    d.printMenuOnRefresh = true;
    d.listColumns = airborne::workplaceListColumns(120);
    // Follows the shared columns, with five columns for the inhalable fraction and then the same
    // five for the respirable one: XgC, UXgC, KXgC, DGC, GGC, then their R counterparts. The
    // two-per-line layout of the source does not mark the change of fraction, which falls in the
    // middle of the third line.
    d.listColumns += {
        GridColumn("XgC", "Xgw,c [mg/m3]", 80),  GridColumn("UXgC", "U (Xgw,c) [mg/m3]", 95),
        GridColumn("KXgC", "K (Xgw,c)", 65),     GridColumn("DGC", "DGw,c [mg/m3]", 85),
        GridColumn("GGC", "GGw,c [mg/m3]", 85),  GridColumn("XgR", "Xgw,r [mg/m3]", 80),
        GridColumn("UXgR", "U (Xgw,r) [mg/m3]", 95), GridColumn("KXgR", "K (Xgw,r)", 65),
        GridColumn("DGR", "DGw,r [mg/m3]", 85),  GridColumn("GGR", "GGw,r [mg/m3]", 85),
    };
    d.descriptionName = QStringLiteral("TForm71");
    d.descriptionCaption = QStringLiteral("Pyły przemysłowe metoda stacjonarna - opis stanowiska");
    // One caption gives the inhalable limit its unit and names the respirable one.
    d.captionsRightAligned = true;
    // The shared workplace boxes come first and the dust kind boxes with the two limits after
    // them.
    d.descriptionBoxes = domains::describedWorkplaceBoxes(true) +
                         airborne::dustKindBoxes([] { airborne::pickDustKind(ps()); },
                                                 QStringLiteral("Najwyższe dopuszczalne stężenia (fr. wdychana)"),
                                                 QStringLiteral("mg/m3   Najwyższe dopuszczalne stężenia (fr. respirabilna)"),
                                                 QStringLiteral("mg/m3"));
    d.openDescription = [] { kit::forms::openModal(Form71, ps()); };
    d.openResults = [] { kit::forms::openModal(Form72); };
    return d;
}

// One specification for both fractions. The field names carry no C or R because each fraction has
// a table of its own, so the dataset name is what tells them apart. The caption is decoded as
// UTF-8 for its Polish letters, and X is read-only because it is a calculated concentration.
domains::SampleWindowSpec samples(const char* name, const char* caption, const char* dataset)
{
    return {QString::fromLatin1(name),
            QString::fromUtf8(caption),
            {},
            QString::fromLatin1(dataset),
            {GridColumn("NrProbki", "Nr próbki powietrza", 110), GridColumn("CzasPob", "Czas pob. ti [min]", 100),
             GridColumn("Mo", "Masa sączka [mg]", 100), GridColumn("Mk", "Masa sączka z próbką [mg]", 150),
             GridColumn("X", "Stężenie Xi [mg/m3]", 120).setReadOnly()},
            QStringLiteral("PylySt.pdf"),
            true};
}

}  // namespace

domains::DomainDescriptor& ps()
{
    // Later calls return this same object, so the address stored in the module and the hooks added
    // to it remain valid.
    static domains::DomainDescriptor d = descriptor();
    return d;
}

const domains::SampleWindowSpec& inhalableSamples()
{
    static const domains::SampleWindowSpec s = samples("TForm73", "Wyniki badań frakcji wdychalnej", "TPylStCMas");
    return s;
}

const domains::SampleWindowSpec& respirableSamples()
{
    static const domains::SampleWindowSpec s = samples("TForm74", "Wyniki badań frakcji respirabilnej ", "TPylStRMas");
    return s;
}

domains::DomainModule psModule()
{
    domains::DomainModule m{QStringLiteral("PS"), &ps(), [] { kit::forms::openModal(Form70, ps()); },
                            [] { airborne::installStationaryDustPrintouts(ps()); }};
    using K = exchange::Kind;
    // The workplace table leads to the activities, and both sample tables hang under the activity.
    // UnderResult states this for the second one, PYLSTRMAS.
    m.exchange = {{{K::Workplace, QStringLiteral("PYLSTZLEC")},
                   {K::Result, QStringLiteral("PYLSTWYNIKI")},
                   {K::SubResult, QStringLiteral("PYLSTCMAS")},
                   {K::SecondSub, QStringLiteral("PYLSTRMAS")}},
                  exchange::Layout::SecondSub::UnderResult};
    // Names the multiples of the limit for both fractions, the same fields that are masked as
    // multiples in the descriptor.
    m.retesting =
        orders::RetestingBlock{QStringLiteral("PYLSTZLEC"), {QStringLiteral("KXgC"), QStringLiteral("KXgR")}, 0.1, 12};
    m.descriptionCopy = domains::workplaceDescriptionCopy(8);
    m.equipmentWorkPlace = 9;
    // A sample reaches its workplace in two steps: NrPylStWyniki leads to the activity in
    // PYLSTWYNIKI, and NrPylStZlec from there to PYLSTZLEC. Both links are needed, since the
    // sample tables are tied to the activity. Each fraction has its own entry because its samples
    // lie in a separate table, though the number and time fields have the same names.
    m.samples =
        orders::DomainSamples{{{QStringLiteral("PYLSTRMAS"), QStringLiteral("NrProbki"), QStringLiteral("CzasPob"),
                                QStringLiteral("PYLSTWYNIKI"), QStringLiteral("NrPylStWyniki"),
                                QStringLiteral("PYLSTZLEC"), QStringLiteral("NrPylStZlec"), false},
                               {QStringLiteral("PYLSTCMAS"), QStringLiteral("NrProbki"), QStringLiteral("CzasPob"),
                                QStringLiteral("PYLSTWYNIKI"), QStringLiteral("NrPylStWyniki"),
                                QStringLiteral("PYLSTZLEC"), QStringLiteral("NrPylStZlec"), false}},
                              4};
    return m;
}

}  // namespace stationary_dust
