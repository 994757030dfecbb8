/*
 * Builds the description of the PD domain that the shared windows and printouts work from. The
 * anonymous functions assemble it once, pd() keeps that one copy for the life of the program, and
 * pdModule() hands out its address with the functions that open the list and install the
 * printouts. Window pointers such as Form51 are read inside lambdas when an action runs, so the
 * description can exist before the windows do. The print hooks stay unset until the module's
 * install function has run on the same pd() object.
 */
#include "domains/airborne/dust/personal_dust_domain.h"

#include "core/data_module.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/dust/personal_dust_printouts.h"
#include "domains/airborne/dust/personal_dust_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"


namespace personal_dust {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;

// Puts the shared workplace boxes ahead of the dust kind boxes. The pick lambda must call pd()
// when it runs and not earlier: this function is executed while pd() is still initialising its
// static, and re-entering pd() at that moment would be undefined behaviour.
QList<DescriptionBox> descriptionBoxes()
{
    // One caption gives the inhalable limit its unit and names the respirable one.
    return domains::describedWorkplaceBoxes(false) +
           airborne::dustKindBoxes([] { airborne::pickDustKind(pd()); },
                                   QStringLiteral("Najwyższe dopuszczalne stężenia (fr. wdychana)"),
                                   QStringLiteral("mg/m3   Najwyższe dopuszczalne stężenia (fr. respirabilna)"),
                                   QStringLiteral("mg/m3"));
}

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("PD");
    d.workplaces = QStringLiteral("TPylDiZlecenie");
    d.results = QStringLiteral("TPylDiWyniki");
    d.evaluatedFields = {QStringLiteral("CwC"), QStringLiteral("CwR")};
    // The entries reuse d.workplaces and d.results, so both names have to be assigned above; moved
    // higher, the masks would be built with empty dataset names.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"UCwC", "UCwR"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KCwC", "KCwR"}},
        {d.results, MaskedFields::Decimals::Result, {"XC", "XR"}},
    };
    d.listName = QStringLiteral("TForm51");
    d.listCaption = QStringLiteral("Pyły przemysłowe metoda dozymetrii indywidualnej - lista stanowisk");
    d.printMenuOnRefresh = true;
    d.listColumns = airborne::workplaceListColumns(150);
    // Appended to the shared columns, so these follow them in the list: value, uncertainty and
    // multiple for the inhalable fraction, the same three for the respirable one, then the dust
    // name.
    d.listColumns += {
        GridColumn("CwC", "Cw [mg/m3] (fr. wdychana)", 110),
        GridColumn("UCwC", "U (Cw) [mg/m3]", 90),
        GridColumn("KCwC", "K (Cw)", 60),
        GridColumn("CwR", "Cw [mg/m3] (fr. respirabilna)", 120),
        GridColumn("UCwR", "U (Cw) [mg/m3]", 90),
        GridColumn("KCwR", "K (Cw)", 60),
        GridColumn("PylRodzaj", "Nazwa Czynnika", 200),
    };
    d.descriptionName = QStringLiteral("TForm52");
    d.descriptionCaption = QStringLiteral("Pyły przemysłowe metoda dozymetrii indywidualnej - opis stanowiska");
    d.captionsRightAligned = true;
    d.descriptionBoxes = descriptionBoxes();
    // Neither lambda captures anything. A reference to the local d would dangle once this function
    // returns, so the description is reached through pd() instead.
    d.openDescription = [] { kit::forms::openModal(Form52, pd()); };
    d.openResults = [] { kit::forms::openModal(Form53); };
    return d;
}

}  // namespace

domains::DomainDescriptor& pd()
{
    // Built on the first call and then shared by reference, so a change made through one caller,
    // such as the installed print hooks, is seen by the others.
    static domains::DomainDescriptor d = descriptor();
    return d;
}

const domains::ControlFilterSpec& controlFilters()
{
    static const domains::ControlFilterSpec s{QStringLiteral("TForm54"), QStringLiteral("Sączki kontrolne"),
                                              QStringLiteral("TPylDiSKon"), QStringLiteral("TPylDiZlecenie")};
    return s;
}

domains::DomainModule pdModule()
{
    // The module stores the address of the static in pd(), which stays valid until the program
    // ends.
    domains::DomainModule m{QStringLiteral("PD"), &pd(), [] { kit::forms::openModal(Form51, pd()); },
                            [] { airborne::installPersonalDustPrintouts(pd()); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("PYLDIZLEC")},
                   {K::Detail, QStringLiteral("PYLDIKON")},
                   {K::Result, QStringLiteral("PYLDIWYNIKI")}}};
    m.retesting =
        orders::RetestingBlock{QStringLiteral("PYLDIZLEC"), {QStringLiteral("KCwC"), QStringLiteral("KCwR")}, 0.1, 10};
    m.descriptionCopy = domains::workplaceDescriptionCopy(5);
    m.equipmentWorkPlace = 5;
    // One PYLDIWYNIKI row holds a sample of each fraction, so the table is described twice, with
    // the C and then the R fields for number and time. Control filters in PYLDIKON have a number
    // but no sampling time, hence the empty third entry. The tables link straight to PYLDIZLEC,
    // which leaves the pair for a table in between empty.
    m.samples = orders::DomainSamples{{{QStringLiteral("PYLDIWYNIKI"),
                                        QStringLiteral("NrProbkiC"),
                                        QStringLiteral("CzasPobieraniaC"),
                                        {},
                                        {},
                                        QStringLiteral("PYLDIZLEC"),
                                        QStringLiteral("NrPylDsZlec"),
                                        false},
                                       {QStringLiteral("PYLDIWYNIKI"),
                                        QStringLiteral("NrProbkiR"),
                                        QStringLiteral("CzasPobieraniaR"),
                                        {},
                                        {},
                                        QStringLiteral("PYLDIZLEC"),
                                        QStringLiteral("NrPylDsZlec"),
                                        false},
                                       {QStringLiteral("PYLDIKON"),
                                        QStringLiteral("NrProbki"),
                                        {},
                                        {},
                                        {},
                                        QStringLiteral("PYLDIZLEC"),
                                        QStringLiteral("NrPylDsZlec"),
                                        false}},
                                      3};
    return m;
}

}  // namespace personal_dust
