/*
 * Plugs the MZ evaluation into the shared thermal windows by describing them as data: a descriptor
 * for the list and the description, and one spec each for the results and the readings. The three
 * descriptions are function-local statics, built on first use and then shared by the windows that
 * receive them. Control comes back here through the lambdas and hooks stored in them. Of these,
 * computeAndPost does the real work: it reads the stored readings, hands them to Oblicz and writes
 * the outcome to the activity rows and to the workplace. mzModule gathers the descriptor, the
 * list, the printouts and the exchange names into one registration.
 */
#include "domains/thermal/cold/cold_domain.h"

#include "domains/calculation_frame.h"
#include "domains/thermal/cold/cold_calc.h"
#include "domains/thermal/cold/cold_printouts.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/thermal_copy.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/thermal/thermal_description.h"
#include "domains/thermal/thermal_windows.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/opener.h"

namespace thermal::cold {

namespace {

using domains::MaskedFields;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// The shared thermal boxes come first and the four MZ boxes follow. The last argument is true for
// Icl and PrzenikalnoscPary, the two columns the table definition declares notNull, and false for
// PMV, which carries no such rule.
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
    // The pair in m²·K/W has an entry of its own because its extra argument, 2, applies to a whole
    // entry. Twc and UTwc stand in neither entry, as the table definition gives them the display
    // format 0.#, and Tdop is text, so it has no decimals to mask.
    d.masks = {
        {d.results, MaskedFields::Decimals::Result,
         {"Ta", "RH", "Tg", "Va", "To", "Tr", "Var", "IREQm", "UIREQm", "IREQn", "Iclm", "Icln"}},
        {d.results, MaskedFields::Decimals::Result, {"IREQm2J", "UIREQm2J"}, 2},
    };
    d.listName = QStringLiteral("TForm112");
    d.listCaption =
        QStringLiteral("Środowiska zimne- wyznaczanie i interpretacja stresu termicznego  - lista stanowisk");
    d.printMenuOnRefresh = true;
    d.listColumns = workplaceListColumns(146, 140);
    d.listColumns += {
        GridColumn("PMV", "Wskaźnik PMV", 80),
        GridColumn("Icl", "Wskaźnik Icl [clo]", 100),
        GridColumn("Te", "Czas ekspozycji Te [min]", 125),
    };
    d.descriptionName = QStringLiteral("TForm113");
    d.descriptionCaption =
        QStringLiteral("Środowiska zimne- wyznaczanie i interpretacja stresu termicznego - opis stanowiska");
    d.descriptionBoxes = descriptionBoxes();
    // mz() may be named inside these lambdas only because they run later. descriptor() is itself
    // the initialiser of the static in mz(), so calling mz() directly while building d would
    // re-enter that initialisation, which is undefined behaviour.
    d.openDescription = [] { kit::forms::openModal(Form113, mz()); };
    d.openResults = [] { kit::forms::openModal(Form114, mz(), resultsSpec()); };
    return d;
}

QList<SummaryLine> summary()
{
    SummaryLine exposure{QStringLiteral("Czas ekspozycji"), QStringLiteral("Te"), Emphasis::Bold};
    exposure.unit = QStringLiteral("min");
    SummaryLine clothing{QStringLiteral("Wskaźnik izolacyjności termicznej odzieży"), QStringLiteral("Icl"), Emphasis::Bold};
    clothing.unit = QStringLiteral("clo");
    SummaryLine permeability{QStringLiteral("Przenikalność pary wodnej"), QStringLiteral("PrzenikalnoscPary"),
                             Emphasis::Bold};
    permeability.unit = QStringLiteral("l/m2s");
    // The list holds copies, so changing exposure, clothing or permeability after this point has
    // no effect on it. The loop below works on the finished list, and a line added here is
    // coloured along with the others.
    QList<SummaryLine> lines{{QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"),
                              Emphasis::Bold, 3},
                             {QStringLiteral("Wskaźnik PMV"), QStringLiteral("PMV"), Emphasis::Bold},
                             exposure,
                             clothing,
                             permeability};
    // The captions and units in navy bold, the values bold.
    for (SummaryLine& l : lines) {
        l.colour = domains::kNavy;
        l.labelEmphasis = Emphasis::Bold;
    }
    return lines;
}

// The order matters beyond the look of the grid, because makeResultsSpec addresses these twenty
// columns by position. The alignment loop counts from 0, so its start at 3 is Tg and the
// description, duration and metabolic rate keep their own alignment. A column inserted before Tg
// shifts both that start and the numbers used in makeResultsSpec.
QList<GridColumn> columns()
{
    QList<GridColumn> columns{
        GridColumn("OpisCzynnosci", "Opis czynności, miejsca badań", 180),
        GridColumn("CzasEksp", "Czas Tm [min]", 75),
        GridColumn("Metabolizm", "Tempo metabolizmu [W/m2]", 100),
        readingsColumn("Tg", "Temp. kuli tg [st.C]", 110),
        readingsColumn("Ta", "Temp. powietrza ta [st.C]", 125),
        readingsColumn("RH", "Wilgotność względna RH [%]", 130),
        readingsColumn("Va", "Prędkość powietrza [m/s]", 125),
        resultColumn("To", "Temperatura operacyjna to [st.C]", 120),
        resultColumn("Tr", "Temperatura promieniowania tr [st.C]", 120),
        resultColumn("Var", " Względna prędkość powietrza Var [m/s]", 120),
        resultColumn("IREQm", "Wskaźnik IREQm [clo]", 110).setBoldTitle(),
        resultColumn("UIREQm", "U (IREQ) [clo]", 90),
        resultColumn("IREQm2J", "Wskaźnik IREQm [m²·K/W]", 120),
        resultColumn("UIREQm2J", "U (IREQ) [m²·K/W]", 100),
        resultColumn("IREQn", "Wskaźnik IREQn [clo]", 110),
        resultColumn("Iclm", "Icl,m [clo]", 80).setBoldTitle(),
        resultColumn("Icln", "Icl,n [clo]", 80),
        resultColumn("Twc", "Wskaźnik twc [st.C]", 100).setBoldTitle(),
        resultColumn("UTwc", "U (twc) [st.C]", 90),
        resultColumn("Tdop", "Dopuszczalny czas narażenia [min]", 150),
    };
    // The readings and the results read centred.
    for (int c = 3; c < columns.size(); ++c)
        columns[c].setAlignment(Qt::AlignCenter);
    return columns;
}

// Every row's results and the workplace's exposure time, computed from what they store.
std::optional<QString> computeAndPost(const domains::MethodBlock& method)
{
    kit::db::Table& place = domains::workplaceTable(mz());
    kit::db::Table& rows = domains::resultsTable(mz());
    Workplace w;
    const kit::db::Field& homogeneous = place.fieldByName(QStringLiteral("SrodowiskoJednorodne"));
    // A null flag leaves w with the value Workplace initialises it to. The permeability below is
    // read without such a test, its column being declared notNull.
    if (!homogeneous.isNull())
        w.SrodowiskoJednorodne = homogeneous.asBoolean();
    w.PrzenikalnoscPary = place.fieldByName(QStringLiteral("PrzenikalnoscPary")).asFloat();

    std::vector<Row> read;
    for (const QVariantList& v : domains::rowValues(rows, {"CzasEksp", "Metabolizm", "TaG", "TaB", "TaK", "TgG", "TgB",
                                                           "TgK", "RHG", "RHB", "RHK", "VaG", "VaB", "VaK"})) {
        Row r;
        r.CzasEksp = v[0].toDouble();
        r.Metabolizm = v[1].toDouble();
        // The pointers pair with the requested field names by position: v[0] and v[1] are the two
        // numbers, so list i takes v[i + 2], from TaG at v[2] to VaK at v[13]. Reordering either
        // side alone would put readings under the wrong quantity without any error. The readings
        // stay text here and go to Oblicz as stored.
        QString* lists[] = {&r.TaG, &r.TaB, &r.TaK, &r.TgG, &r.TgB, &r.TgK,
                            &r.RHG, &r.RHB, &r.RHK, &r.VaG, &r.VaB, &r.VaK};
        for (int i = 0; i < 12; ++i)
            *lists[i] = v[i + 2].toString();
        read.push_back(std::move(r));
    }
    // Nothing has been written up to this point, so an exception out of Oblicz leaves the earlier
    // results in both tables as they were.
    const Result r = Oblicz(w, read, method);

    // Seventeen values for each row, in exactly the order of the field names given to postComputed
    // below. That order differs from the grid's, which starts with Tg and shows To and Tr before
    // Var, so columns() is no guide when a value is added.
    std::vector<QVariantList> values;
    for (const RowResult& x : r.rows)
        values.push_back({x.Ta, x.Tg, x.RH, x.Va, x.Var, x.To, x.Tr, x.IREQm, x.UIREQm, x.IREQm2J, x.UIREQm2J, x.IREQn,
                          x.Iclm, x.Icln, x.Twc, x.UTwc, x.Tdop});
    domains::postComputed(rows,
                          {"Ta", "Tg", "RH", "Va", "Var", "To", "Tr", "IREQm", "UIREQm", "IREQm2J", "UIREQm2J", "IREQn",
                           "Iclm", "Icln", "Twc", "UTwc", "Tdop"},
                          values);
    // The exposure time goes in after the rows. If posting the rows throws, the workplace does not
    // receive a Te that belongs to results it does not have.
    domains::postValues(place, {{QStringLiteral("Te"), r.Te}});
    return std::nullopt;
}

RowsResultsSpec makeResultsSpec()
{
    // The duration takes digits and the comma only; every cell shows its whole text in the panel.
    QList<int> texts;
    for (int c = 1; c <= 20; ++c)
        texts << c;
    // Column numbers count from 1 here, unlike the indexes in columns(): 1 to 20 spans the whole
    // grid and 2 is CzasEksp. When a column is added or removed, the loop bound above has to
    // follow.
    const domains::ReadingsColumns keys{{}, domains::ReadingChars::Digits, texts, {}, {2}};
    RowsResultsSpec s;
    s.window = {QStringLiteral("TForm114"),
                QStringLiteral("Środowiska zimne- wyznaczanie i interpretacja stresu termicznego - wyniki badań"),
                columns(),
                keys,
                QStringLiteral("Mikroklimat.pdf"),
                openThermalCopy};
    s.window.summary = summary();
    s.window.colour = domains::kNavy;  // the cell text
    s.readings = &readingsSpec();
    // These numbers do not follow the grid: Ta stands to the left of RH there, yet has 3 where RH
    // has 2. Each number belongs to the quantity and stays with it when columns are moved.
    s.readingsColumns = {{QStringLiteral("Tg"), 1}, {QStringLiteral("Ta"), 3}, {QStringLiteral("RH"), 2},
                         {QStringLiteral("Va"), 4}};
    s.openReadings = [](int quantity) { kit::forms::openModal(Form115, readingsSpec(), quantity); };
    s.computeAndPost = computeAndPost;
    return s;
}

}  // namespace

// The reference is to a mutable object on purpose: installPrintouts later sets the print hooks on
// this same descriptor. A copy taken before then would lack them.
domains::DomainDescriptor& mz()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

const RowsResultsSpec& resultsSpec()
{
    static const RowsResultsSpec s = makeResultsSpec();
    return s;
}

// The results spec keeps the address of this object, which is sound because the static lives until
// the program ends.
const ReadingsWindowSpec& readingsSpec()
{
    static const ReadingsWindowSpec s{
        QStringLiteral("TForm115"),
        QStringLiteral("TMikZiWyniki"),
        QStringLiteral("TMikZiZlecenie"),
        comfortQuantities(),
        {1.0, 2.0, 1.0}};
    return s;
}

domains::DomainModule mzModule()
{
    // The first lambda opens the list, the second fills the print hooks. Until the second has run,
    // printProtocol and printCard are as descriptor() left them, that is, not assigned.
    domains::DomainModule m{QStringLiteral("MZ"), &mz(), [] { kit::forms::openModal(Form112, mz()); },
                            [] { installPrintouts(mz()); }};
    using K = exchange::Kind;
    // The exchange uses the upper-case table names under which the table definitions declare these
    // records, not the dataset names TMikZiZlecenie and TMikZiWyniki held by the descriptor.
    m.exchange = {{{K::Workplace, QStringLiteral("MIKZIZLEC")}, {K::Result, QStringLiteral("MIKZIWYNIKI")}}};
    m.retesting = orders::RetestingBlock{QStringLiteral("MIKZIZLEC"), {}, 0, 6};
    m.descriptionCopy = thermalDescriptionCopy(QStringLiteral("MZ"), 16);
    m.equipmentWorkPlace = 16;
    return m;
}

}  // namespace thermal::cold
