/*
 * Assembles what the shared workplace windows need to handle personal sampling of dust and
 * respirable fibres: columns, number masks, description boxes, control filters and the module
 * record for registration. `pw()` owns the single descriptor, and the windows, the dust kind pick
 * and the printout installer all go through it. Fields ending in "C" hold the inhalable dust
 * values and those ending in "R" the fibre values, each in its own unit.
 */
#include "domains/airborne/fibres/fibres_domain.h"

#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/fibres/fibres_printouts.h"
#include "domains/airborne/fibres/fibres_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace fibres {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;

QList<DescriptionBox> descriptionBoxes()
{
    // The pick calls `pw()` inside a lambda because this function runs while `pw()` is still
    // building its static descriptor; a direct call here would enter that initialisation again.
    // The index in `dust[1]` below relies on the inhalable limit being the second box returned.
    QList<DescriptionBox> dust =
        airborne::dustKindBoxes([] { airborne::pickDustKind(pw()); }, QStringLiteral("NDS (frakcja wdychana)"),
                                QStringLiteral("NDS (włókna respirabilne)"), QStringLiteral("wł./cm3"));
    // The fibre limit has a caption of its own, so the inhalable one takes its unit after the box.
    dust[1].unit = QStringLiteral("mg/m3");
    return domains::describedWorkplaceBoxes(true) + dust;
}

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("PW");
    d.workplaces = QStringLiteral("TPylWlZlecenie");
    d.results = QStringLiteral("TPylWlCWyniki");
    d.evaluatedFields = {QStringLiteral("CwC"), QStringLiteral("CwR")};
    // The masks reuse `d.workplaces` and `d.results`, so those have to be set first. Both result
    // tables name their concentration "XC", and a mask applies to one dataset, hence a separate
    // entry for the fibre table.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"UCwC", "UCwR"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KCwC", "KCwR"}},
        {d.results, MaskedFields::Decimals::Result, {"XC"}},
        {QStringLiteral("TPylWlRWyniki"), MaskedFields::Decimals::Result, {"XC"}},
    };
    d.listName = QStringLiteral("TForm129");
    d.listCaption = QStringLiteral("Pyły i włókna respirabilne metoda dozymetrii indywidualnej - lista stanowisk");
    d.printMenuOnRefresh = true;
    // The shared columns are assigned first and the indices appended, three per series: value,
    // uncertainty, multiple. Assigning after the append would discard them.
    d.listColumns = airborne::workplaceListColumns(120);
    d.listColumns += {
        GridColumn("CwC", "Cw [mg/m3] (fr. wdychana)", 135),
        GridColumn("UCwC", "U (Cw) [mg/m3]", 80),
        GridColumn("KCwC", "K (Cw)", 70),
        GridColumn("CwR", "Cw [[wł./cm3] (włókna respirabilne)", 150),
        GridColumn("UCwR", "U (Cw) [[wł./cm3]", 80),
        GridColumn("KCwR", "K (Cw)", 70),
        GridColumn("PylRodzaj", "Nazwa Czynnika", 260),
    };
    d.descriptionName = QStringLiteral("TForm134");
    d.descriptionCaption =
        QStringLiteral("Pyły i włókna respirabilne metoda dozymetrii indywidualnej - opis stanowiska");
    d.captionsRightAligned = true;
    d.descriptionBoxes = descriptionBoxes();
    // As with the dust kind pick, `pw()` is reached only when the window is opened, by which time
    // the descriptor is complete.
    d.openDescription = [] { kit::forms::openModal(Form134, pw()); };
    d.openResults = [] { kit::forms::openModal(Form135); };
    return d;
}

}  // namespace

domains::DomainDescriptor& pw()
{
    // Built on the first call and kept for the life of the program. Everyone gets the same object
    // by reference, so print hooks installed later are seen by windows that already refer to it.
    static domains::DomainDescriptor d = descriptor();
    return d;
}

const domains::ControlFilterSpec& controlFilters()
{
    using kit::forms::NavigatorButton;
    // Shared and constant, so the returned reference stays valid. The button list has no
    // navigation or refresh buttons, and only the insert button gets its own hint.
    static const domains::ControlFilterSpec s{QStringLiteral("TForm136"),
                                              QStringLiteral("Sączki kontrolne"),
                                              QStringLiteral("TPylWlSKon"),
                                              QStringLiteral("TPylWlZlecenie"),
                                              QStringLiteral("MSK"),
                                              {NavigatorButton::Insert, NavigatorButton::Delete, NavigatorButton::Edit,
                                               NavigatorButton::Post, NavigatorButton::Cancel},
                                              {{NavigatorButton::Insert, QStringLiteral("Wstaw rekord powyżej ")}},
                                              QStringLiteral("Zamknij formularz.")};
    return s;
}

domains::DomainModule pwModule()
{
    // The module keeps a pointer to the shared descriptor, not a copy, so the second lambda's
    // print hooks reach the same object that the list window is opened with.
    domains::DomainModule m{QStringLiteral("PW"), &pw(), [] { kit::forms::openModal(Form129, pw()); },
                            [] { airborne::installFibresPrintouts(pw()); }};
    using K = exchange::Kind;
    // Database table names are used from here on, not the dataset names of the descriptor:
    // "PYLWLZLEC" here, "TPylWlZlecenie" there. The two result tables take different kinds, which
    // keeps mass and fibre rows apart.
    m.exchange = {{{K::Workplace, QStringLiteral("PYLWLZLEC")},
                   {K::Detail, QStringLiteral("PYLWLKON")},
                   {K::Result, QStringLiteral("PYLWLCWYNIKI")},
                   {K::SecondResult, QStringLiteral("PYLWLRWYNIKI")}}};
    // Both multiples are listed, so dust and fibres each count towards retesting.
    m.retesting =
        orders::RetestingBlock{QStringLiteral("PYLWLZLEC"), {QStringLiteral("KCwC"), QStringLiteral("KCwR")}, 0.1, 11};
    m.descriptionCopy = domains::workplaceDescriptionCopy(10);
    m.equipmentWorkPlace = 17;
    // The entries are filled by position, so an absent column still needs its empty braces. The
    // control filters have no sampling time, which leaves their third place empty, and their
    // number field is "NrProbki" where both sample tables have "NrProbkiC".
    m.samples = orders::DomainSamples{{{QStringLiteral("PYLWLCWYNIKI"),
                                        QStringLiteral("NrProbkiC"),
                                        QStringLiteral("CzasPobieraniaC"),
                                        {},
                                        {},
                                        QStringLiteral("PYLWLZLEC"),
                                        QStringLiteral("NrPylDsZlec"),
                                        false},
                                       {QStringLiteral("PYLWLRWYNIKI"),
                                        QStringLiteral("NrProbkiC"),
                                        QStringLiteral("CzasPobieraniaC"),
                                        {},
                                        {},
                                        QStringLiteral("PYLWLZLEC"),
                                        QStringLiteral("NrPylDsZlec"),
                                        false},
                                       {QStringLiteral("PYLWLKON"),
                                        QStringLiteral("NrProbki"),
                                        {},
                                        {},
                                        {},
                                        QStringLiteral("PYLWLZLEC"),
                                        QStringLiteral("NrPylDsZlec"),
                                        false}},
                                      5};
    return m;
}

}  // namespace fibres
