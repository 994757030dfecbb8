/*
 * Describes the moderate environment to the shared window families: its list, description, results
 * and readings windows are configured here as data, with lambdas for the actions. mu(),
 * resultsSpec() and readingsSpec() each build their object on first use and return the same one
 * from then on. The windows get references to these objects, and the calculation is reached
 * through the computeAndPost hook of the results window. muModule() bundles the descriptor with
 * its opener, printouts, exchange tables and copy rules for registration.
 */
#include "domains/thermal/moderate/moderate_domain.h"

#include "domains/calculation_frame.h"
#include "domains/thermal/moderate/moderate_posting.h"
#include "domains/thermal/moderate/moderate_printouts.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/thermal/thermal_copy.h"
#include "domains/thermal/thermal_description.h"
#include "domains/thermal/thermal_windows.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace thermal::moderate {

namespace {

using domains::MaskedFields;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// The degree sign as the windows draw it: a raised "o" before the "C".
const QString& kDegrees = kDegreesUnit;

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("MU");
    // Both source names have to be set before the masks, which copy them from the descriptor.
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
    // The shared columns are assigned first and those of this environment appended; the other
    // order would lose the latter.
    d.listColumns = workplaceListColumns(120, 120);
    d.listColumns += {
        GridColumn("Metabolizm", "Tempo metabolizmu M [W/m2]", 150), GridColumn("PMV", "Wskaźnik PMV", 80),
        GridColumn("UPMV", "U (PMV)", 70),                           GridColumn("PPD", "Wskaźnik PPD [%]", 100),
        GridColumn("UPPD", "U (PPD) [%]"),                           GridColumn("Te", "Podstawa czasu Te [min]", 125),
    };
    d.descriptionName = QStringLiteral("TForm109");
    d.descriptionCaption = QStringLiteral("Środowiska umiarkowane - wyznaczanie komfortu termicznego - opis stanowiska");
    d.descriptionBoxes = thermalDescriptionBoxes();
    // The last argument is false for external work alone: the calculation takes a missing value
    // there as 0, while it requires a positive metabolic rate and an insulation that is not
    // negative.
    d.descriptionBoxes << domains::yesNoBox(QStringLiteral("Środowiska jednorodne:"), QStringLiteral("SrodowiskoJednorodne"))
                       << numberBox(QStringLiteral("Tempo metabolizmu"), QStringLiteral("Metabolizm"), QStringLiteral("W/m2"), true)
                       << numberBox(QStringLiteral("Praca zewnętrzna"), QStringLiteral("PracaZewnetrzna"), QStringLiteral("W/m2"), false)
                       << numberBox(QStringLiteral("Wskaźnik izolacyjności"), QStringLiteral("Icl"), QStringLiteral("clo"), true);
    // The work processes come before the room in the Tab order, though they stand below it.
    d.descriptionTabOrder = {QStringLiteral("MiejscePomiarow"), QStringLiteral("ProcesyPracy"),
                             QStringLiteral("OpisPomieszczenia"), QStringLiteral("Narzedzia")};
    // The lambdas call mu() only when a window is opened. Calling it while this function runs
    // would enter the initialisation of its static object a second time, which is undefined
    // behaviour.
    d.openDescription = [] { kit::forms::openModal(Form109, mu()); };
    d.openResults = [] { kit::forms::openModal(Form110, mu(), resultsSpec()); };
    return d;
}

QList<SummaryLine> summary()
{
    // Each line shows one field of the workplace, and the rate and operative lines add a second
    // caption, field and unit at the side. The order of the returned list at the end is the order
    // of the lines.
    SummaryLine workplace{QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"),
                          Emphasis::Bold, 3};
    workplace.colour = workplace.valueColour = domains::kNavy;
    SummaryLine rate{QStringLiteral("Tempo metabolizmu"), QStringLiteral("Metabolizm")};
    rate.unit = QStringLiteral("W/m2");
    rate.sideCaption = QStringLiteral("Wskaźnik izolacyjności termicznej odzieży");
    rate.side = QStringLiteral("Icl");
    rate.sideUnit = QStringLiteral("clo");
    SummaryLine time{QStringLiteral("Czas odniesienia"), QStringLiteral("Te")};
    time.unit = QStringLiteral("min");
    SummaryLine operative{QStringLiteral("Temperatura operacyjna "), QStringLiteral("To")};
    operative.unit = kDegrees;
    operative.sideCaption = QStringLiteral("Względna prędkość powietrza");
    operative.side = QStringLiteral("Var");
    operative.sideUnit = QStringLiteral("m/s");
    SummaryLine pmv{QStringLiteral("Wskaźnik PMV"), QStringLiteral("PMV"), Emphasis::BoldUnderlined};
    pmv.uncertainty = QStringLiteral("UPMV");
    // PMV is dimensionless, so this slot holds nothing but a closing bracket.
    pmv.unit = QStringLiteral(")");
    SummaryLine ppd{QStringLiteral("Wskaźnik PPD"), QStringLiteral("PPD"), Emphasis::BoldUnderlined};
    ppd.uncertainty = QStringLiteral("UPPD");
    ppd.unit = QStringLiteral(")");
    return {workplace, rate, time, operative, pmv, ppd};
}

RowsResultsSpec makeResultsSpec()
{
    // The duration takes digits and the comma only; every cell shows its whole text in the panel.
    const domains::ReadingsColumns keys{{}, domains::ReadingChars::Digits, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {2}};
    RowsResultsSpec s;
    // The numbers in keys are column positions counted from 1: 1 to 16 cover the sixteen columns
    // listed here, and 2 is CzasEksp. Inserting, removing or moving a column means adjusting keys
    // as well.
    s.window = {QStringLiteral("TForm110"),
                QStringLiteral("Środowiska umiarkowane - wyznaczanie komfortu termicznego - wyniki badań"),
                {GridColumn("OpisCzynnosci", "Opis czynności, miejsca badań", 180), GridColumn("CzasEksp", "Czas Tm [min]", 75),
                 readingsColumn("Tg", "Temp. kuli tg [st.C]", 110), readingsColumn("Ta", "Temp. powietrza ta [st.C]", 125),
                 readingsColumn("RH", "Wilgotność względna RH [%]", 145),
                 readingsColumn("Va", "Prędkość powietrza [m/s]", 125),
                 resultColumn("To", "Temperatura operacyjna to [st.C]", 165),
                 resultColumn("Tr", "Temperatura promieniowania tr [st.C]", 180),
                 resultColumn("Var", " Względna prędkość powietrza Var [m/s]"),
                 resultColumn("PMV", "Wskaźnik PMV", 100).setBoldTitle(), resultColumn("UPMV", "U (PMV)", 60),
                 resultColumn("PPD", "Wskaźnik PPD [%]", 110).setBoldTitle(), resultColumn("UPPD", "U (PPD) [%]", 70),
                 resultColumn("PDa", "Dyskomfort lokalny PDa [%]", 135),
                 resultColumn("PDr", "Dyskomfort lokalny PDr [%]", 135),
                 resultColumn("DR", "Dyskomfort wywołany przeciągiem DR [%]", 205)},
                keys,
                QStringLiteral("Mikroklimat.pdf"),
                openThermalCopy};
    s.window.summary = summary();
    s.window.colour = domains::kNavy;  // the cell text
    // Only the address is stored. It stays valid because readingsSpec() returns a static object,
    // and since that object is completed during this call, before the results specification
    // itself, it is also destroyed later.
    s.readings = &readingsSpec();
    // These numbers are not grid positions: Ta has 3 and RH has 2, although the grid shows Ta
    // before RH. Reordering the grid therefore does not call for a change here.
    s.readingsColumns = {{QStringLiteral("Tg"), 1}, {QStringLiteral("Ta"), 3}, {QStringLiteral("RH"), 2},
                         {QStringLiteral("Va"), 4}};
    s.openReadings = [](int quantity) { kit::forms::openModal(Form111, readingsSpec(), quantity); };
    // Both tables are looked up on every run, so the hook keeps no pointer to them. The rows table
    // is passed first and the workplace table second.
    s.computeAndPost = [](const domains::MethodBlock& method) {
        return computeAndPost(domains::resultsTable(mu()), domains::workplaceTable(mu()), method);
    };
    return s;
}

}  // namespace

domains::DomainDescriptor& mu()
{
    // Built on first use, so other static objects may call this during start-up whatever their
    // order. The reference is not const because the printout hooks are filled in later, through
    // the same object.
    static domains::DomainDescriptor d = descriptor();
    return d;
}

const RowsResultsSpec& resultsSpec()
{
    // Unlike the descriptor, the specification is const: whatever a window needs must be set in
    // makeResultsSpec().
    static const RowsResultsSpec s = makeResultsSpec();
    return s;
}

const ReadingsWindowSpec& readingsSpec()
{
    // The members are matched by position: window name, rows source, workplace source, then the
    // quantities. The two source names are the ones the descriptor uses for results and
    // workplaces, so a renamed source has to be changed in both places.
    static const ReadingsWindowSpec s{
        QStringLiteral("TForm111"),
        QStringLiteral("TMikUmWyniki"),
        QStringLiteral("TMikUmZlecenie"),
        comfortQuantities(),
        {1.0, 1.0, 1.0}};
    return s;
}

domains::DomainModule muModule()
{
    // The module holds a pointer to the shared descriptor, not a copy, so hooks installed by the
    // second lambda are seen by every window that uses mu(). Neither lambda runs here; the module
    // only carries them.
    domains::DomainModule m{QStringLiteral("MU"), &mu(), [] { kit::forms::openModal(Form108, mu()); },
                            [] { installModeratePrintouts(mu()); }};
    using K = exchange::Kind;
    // The exchange uses the physical table names, whereas the descriptor refers to the sources
    // with names such as TMikUmWyniki.
    m.exchange = {{{K::Workplace, QStringLiteral("MIKUMZLEC")}, {K::Result, QStringLiteral("MIKUMWYNIKI")}}};
    m.descriptionCopy = thermalDescriptionCopy(QStringLiteral("MU"), 15);
    m.equipmentWorkPlace = 15;
    return m;
}

}  // namespace thermal::moderate
