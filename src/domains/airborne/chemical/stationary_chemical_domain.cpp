/*
 * Describes the stationary chemical domain to the shared window families as data: a descriptor,
 * two sample window specifications and the module used for registration. The descriptor and the
 * specifications are built once, on first use, and then shared, because other objects keep their
 * addresses. csModule() hands over the descriptor with callbacks that open the list and install
 * the printouts. The descriptor's own callbacks then lead on to the description and the results
 * window.
 */
#include "domains/airborne/chemical/stationary_chemical_domain.h"

#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/chemical/chemical_printouts.h"
#include "domains/airborne/chemical/stationary_chemical_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

#include <QPalette>

namespace stationary_chemical {

namespace {

using domains::MaskedFields;
using kit::forms::GridColumn;

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("CS");
    d.workplaces = QStringLiteral("TChemStZlecenie");
    d.results = QStringLiteral("TChemStWyniki");
    d.evaluatedFields = {QStringLiteral("Xg"), QStringLiteral("X1Ch")};
    // The list copies d.workplaces and d.results, so both must be set before this point. A dataset
    // recurs because an entry holds one kind of decimals for all its fields: the workplace's
    // results and its multiples need separate entries, and so do X and Mo, as only the Mo entries
    // carry the extra 2.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"GG", "DG", "UXg", "UX1Ch", "UX2Ch"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KXg", "KX1Ch", "KX2Ch"}},
        {d.results, MaskedFields::Decimals::Result, {"Xg", "GG", "DG"}},
        {QStringLiteral("TChemStChWyniki"), MaskedFields::Decimals::Result, {"Xg", "UXg"}},
        {QStringLiteral("TChStMas"), MaskedFields::Decimals::Result, {"X"}},
        {QStringLiteral("TChStChMas"), MaskedFields::Decimals::Result, {"X"}},
        {QStringLiteral("TChStMas"), MaskedFields::Decimals::Result, {"Mo"}, 2},
        {QStringLiteral("TChStChMas"), MaskedFields::Decimals::Result, {"Mo"}, 2},
    };
    d.listName = QStringLiteral("TForm64");
    d.listCaption =
        QStringLiteral("Czynniki chemiczne [%1], pobieranie próbek powietrza metodą stacjonarną - lista stanowisk");
    d.shownCaption = domains::withScopeCompound;
    d.printMenuOnRefresh = true;
    d.listColumns = airborne::workplaceListColumns(120);
    d.listColumns += airborne::geometricMeanListColumns();
    d.descriptionName = QStringLiteral("TForm65");
    d.descriptionCaption =
        QStringLiteral("Czynniki chemiczne [%1], pobieranie próbek powietrza metodą stacjonarną - opis stanowiska");
    d.descriptionBoxes = domains::describedWorkplaceBoxes(true);
    d.captionsRightAligned = true;
    // cs() is called when the window opens, never while the descriptor is being built: this
    // function runs inside the initialisation of the static in cs(), and entering it again at that
    // moment would be undefined behaviour.
    d.openDescription = [] { kit::forms::openModal(Form65, cs()); };
    d.openResults = [] { kit::forms::openModal(Form66); };
    return d;
}

// Both sample windows share the same four columns and differ only in window name, caption and
// dataset. X is read-only because the results window computes it from Mo, CzasPob and the flow.
domains::SampleWindowSpec sampleSpec(bool shortTerm)
{
    // The colour is taken when the specification is first built and then kept, so a later change
    // of palette does not reach this column.
    const QColor grey = QPalette().color(QPalette::Button);
    return {shortTerm ? QStringLiteral("TForm68") : QStringLiteral("TForm67"),
            shortTerm ? QStringLiteral("Wyniki badań [%1], odniesienie do NDSCh")
                      : QStringLiteral("Wyniki badań [%1], odniesienie do NDS"),
            domains::withScopeCompound,
            shortTerm ? QStringLiteral("TChStChMas") : QStringLiteral("TChStMas"),
            {GridColumn("NrProbki", "Nr próbki powietrza", 120), GridColumn("CzasPob", "Czas pob. ti [min]", 100),
             GridColumn("Mo", "Zawartość związku w próbce [mg]", 180),
             GridColumn("X", "Stężenie Xi [mg/m3]", 120).setReadOnly().setBackground(grey)},
            QStringLiteral("ChemiaSt.pdf")};
}

}  // namespace

// Callers get the one shared object and may change it, so a change made through this reference is
// seen by every later user. It must stay static, as csModule() stores its address.
domains::DomainDescriptor& cs()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

// The first call builds both specifications, whichever one is asked for. The results window keeps
// pointers to them, so they may not become temporaries.
const domains::SampleWindowSpec& samples(bool shortTerm)
{
    static const domains::SampleWindowSpec eightHour = sampleSpec(false);
    static const domains::SampleWindowSpec shortTermSamples = sampleSpec(true);
    return shortTerm ? shortTermSamples : eightHour;
}

domains::DomainModule csModule()
{
    domains::DomainModule m{QStringLiteral("CS"), &cs(), [] { kit::forms::openModal(Form64, cs()); },
                            [] { airborne::installStationaryChemicalPrintouts(cs()); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("CHEMSTZLEC")},
                   {K::Result, QStringLiteral("CHEMSTWYNIKI")},
                   {K::SubResult, QStringLiteral("CHEMSTMAS")},
                   {K::SecondResult, QStringLiteral("CHEMSTCHWYNIKI")},
                   {K::SecondSub, QStringLiteral("CHEMSTCHMAS")}},
                  exchange::Layout::SecondSub::UnderSecondResult};
    m.retesting = orders::RetestingBlock{QStringLiteral("CHEMSTZLEC"), {QStringLiteral("KXg")}, 0.1, 8};
    m.descriptionCopy = domains::workplaceDescriptionCopy(9);
    m.equipmentWorkPlace = 8;
    // Each entry leads from a sample table up to its workplace: CHEMSTCHMAS to CHEMSTCHWYNIKI
    // through NrChemStChWyniki, and from there to CHEMSTZLEC through NrChemStZlec. The NDS entry
    // follows the same path through its own activity table.
    m.samples =
        orders::DomainSamples{{{QStringLiteral("CHEMSTCHMAS"), QStringLiteral("NrProbki"), QStringLiteral("CzasPob"),
                                QStringLiteral("CHEMSTCHWYNIKI"), QStringLiteral("NrChemStChWyniki"),
                                QStringLiteral("CHEMSTZLEC"), QStringLiteral("NrChemStZlec"), true},
                               {QStringLiteral("CHEMSTMAS"), QStringLiteral("NrProbki"), QStringLiteral("CzasPob"),
                                QStringLiteral("CHEMSTWYNIKI"), QStringLiteral("NrChemStWyniki"),
                                QStringLiteral("CHEMSTZLEC"), QStringLiteral("NrChemStZlec"), true}},
                              2};
    return m;
}

}  // namespace stationary_chemical
