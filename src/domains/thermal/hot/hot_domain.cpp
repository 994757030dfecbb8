/*
 * Describes the MG domain to the shared windows and links its tables to the WBGT calculation.
 * mg(), resultsSpec() and readingsSpec() each build one description on first use and hand out the
 * same object afterwards; mgModule() collects what the application needs to open the domain, print
 * it and exchange its data. When the results are computed, computeAndPost() reads the workplace
 * and its rows, passes them to Oblicz(), and writes the outcome back to both tables. Field names
 * given here as text must match the tables, since the compiler does not check them.
 */
#include "domains/thermal/hot/hot_domain.h"

#include "domains/calculation_frame.h"
#include "domains/thermal/hot/hot_calc.h"
#include "domains/thermal/hot/hot_printouts.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/thermal/thermal_copy.h"
#include "domains/thermal/thermal_description.h"
#include "domains/thermal/thermal_windows.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/opener.h"

namespace thermal::hot {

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
    d.code = QStringLiteral("MG");
    d.workplaces = QStringLiteral("TMikGoZlecenie");
    d.results = QStringLiteral("TMikGoWyniki");
    d.evaluatedFields = {QStringLiteral("WBGT")};
    // The expanded uncertainty is UWGBT in the workplace table and UWBGT in the results table.
    // They are two fields with different spellings, here and in the columns, the summary and
    // computeAndPost(), and cannot be swapped.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"WBGT", "UWGBT"}},
        {d.results, MaskedFields::Decimals::Result, {"Ta", "Tnw", "Tg"}, 1},
        {d.results, MaskedFields::Decimals::Result, {"WBGTG", "WBGTB", "WBGTK", "WBGT", "UWBGT"}},
    };
    d.listName = QStringLiteral("TForm102");
    d.listCaption = QStringLiteral("Środowiska gorące - wyznaczanie wskaźnika obciążenia termicznego WBGT - lista stanowisk");
    d.printMenuOnRefresh = true;
    // The shared columns come first, and those of this domain are appended after them in the order
    // written.
    d.listColumns = workplaceListColumns(120, 120);
    d.listColumns += {
        GridColumn("Metabolizm", "Tempo metabolizmu M [W/m2]", 150), GridColumn("PMV", "Wskaźnik PMV", 80),
        GridColumn("WBGT", "Wskaźnik WBGT [st. C]", 120),           GridColumn("UWGBT", "U (WBGT) [st. C]", 90),
        GridColumn("WBGTodniesienia", "WBGT (norma) [st. C]", 110), GridColumn("Te", "Podstawa czasu Te [min]", 125),
    };
    d.descriptionName = QStringLiteral("TForm103");
    d.descriptionCaption =
        QStringLiteral("Środowiska gorące - wyznaczanie wskaźnika obciążenia termicznego WBGT - opis stanowiska");
    d.descriptionBoxes = thermalDescriptionBoxes();
    // The four conditions two to a line, so that the window fits a laptop's screen.
    auto condition = [](const char* caption, const char* field, bool secondOfLine) {
        // The captions hold Polish letters and need UTF-8; the field names are plain ASCII, for
        // which Latin-1 is enough.
        domains::DescriptionBox b = domains::yesNoBox(QString::fromUtf8(caption), QString::fromLatin1(field));
        b.sameLine = secondOfLine;
        return b;
    };
    // computeAndPost() reads these four conditions and Metabolizm by the same field names. PMV and
    // Icl are only recorded and shown: they do not enter the WBGT calculation.
    d.descriptionBoxes << condition("Środowiska jednorodne:", "SrodowiskoJednorodne", false)
                       << condition("Stanowisko z nasłonecznieniem:", "Znaslonecznieniem", true)
                       << condition("Osoba zaaklimatyzowana:", "Zaaklimatyzowana", false)
                       << condition("Odczuwalny ruch powietrza:", "RuchPowOdczuwalny", true)
                       << numberBox(QStringLiteral("Tempo metabolizmu"), QStringLiteral("Metabolizm"),
                                    QStringLiteral("W/m2"), false)
                       << numberBox(QStringLiteral("Wskaźnik PMV"), QStringLiteral("PMV"), {}, false)
                       << numberBox(QStringLiteral("Wskaźnik izolacyjności termicznej odzieży"), QStringLiteral("Icl"),
                                    QStringLiteral("clo"), false);
    // mg() must be called only when the window is opened. While descriptor() runs, the static
    // object inside mg() is still being initialised, and entering mg() again at that moment is
    // undefined behaviour.
    d.openDescription = [] { kit::forms::openModal(Form103, mg()); };
    d.openResults = [] { kit::forms::openModal(Form104, mg(), resultsSpec()); };
    return d;
}

// The lines mix two sources: Metabolizm, PMV and Icl are entered in the description, while Te,
// WBGT, UWGBT and WBGTodniesienia are filled by computeAndPost().
QList<SummaryLine> summary()
{
    SummaryLine workplace{QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"),
                          Emphasis::Bold, 3};
    workplace.colour = workplace.valueColour = domains::kNavy;
    SummaryLine rate{QStringLiteral("Tempo metabolizmu M"), QStringLiteral("Metabolizm")};
    rate.unit = QStringLiteral("W/m2");
    rate.sideCaption = QStringLiteral("Czas odniesienia");
    rate.side = QStringLiteral("Te");
    rate.sideUnit = QStringLiteral("min");
    SummaryLine comfort{QStringLiteral("Wskaźnik PMV"), QStringLiteral("PMV")};
    comfort.sideCaption = QStringLiteral("Wskaźnik izolacyjności termicznej odzieży");
    comfort.side = QStringLiteral("Icl");
    comfort.sideUnit = QStringLiteral("clo");
    SummaryLine index{QStringLiteral("Wskaźnik WBGT obciążenia"), QStringLiteral("WBGT"), Emphasis::BoldUnderlined};
    index.uncertainty = QStringLiteral("UWGBT");
    index.unit = QStringLiteral(")   ") + kDegrees;
    index.sideCaption = QStringLiteral("Wartość odniesienia WBGT");
    index.side = QStringLiteral("WBGTodniesienia");
    index.sideEmphasis = Emphasis::BoldUnderlined;
    index.sideUnit = kDegrees;
    return {workplace, rate, comfort, index};
}

// Everything "Oblicz" writes, computed from the rows and the workplace as they are stored.
std::optional<QString> computeAndPost(const domains::MethodBlock& method)
{
    // Both tables are read in full before the calculation, and nothing is written until it has
    // succeeded.
    kit::db::Table& place = domains::workplaceTable(mg());
    kit::db::Table& rows = domains::resultsTable(mg());
    auto flag = [&](const char* f) -> const kit::db::Field& { return place.fieldByName(QString::fromLatin1(f)); };
    Workplace w;
    // An empty answer is kept empty instead of being read as a boolean. Oblicz() then treats it
    // like False and expects readings at all three heights.
    if (!flag("SrodowiskoJednorodne").isNull())
        w.SrodowiskoJednorodne = flag("SrodowiskoJednorodne").asBoolean();
    w.Znaslonecznieniem = flag("Znaslonecznieniem").asBoolean();
    w.Zaaklimatyzowana = flag("Zaaklimatyzowana").asBoolean();
    w.RuchPowOdczuwalny = flag("RuchPowOdczuwalny").asBoolean();
    // An empty rate stays empty, so that no reference value is looked up and the stored one is
    // cleared below.
    if (!flag("Metabolizm").isNull())
        w.Metabolizm = flag("Metabolizm").asFloat();

    // The field names below follow the member order of Row, because push_back fills it by
    // position. Nine of the ten values are texts, so a swapped pair would still compile and would
    // put, say, globe readings in the place of air readings.
    std::vector<Row> read;
    for (const QVariantList& v : domains::rowValues(
             rows, {"CzasEksp", "TaG", "TaB", "TaK", "TgG", "TgB", "TgK", "TnwG", "TnwB", "TnwK"}))
        read.push_back({v[0].toDouble(), v[1].toString(), v[2].toString(), v[3].toString(), v[4].toString(),
                        v[5].toString(), v[6].toString(), v[7].toString(), v[8].toString(), v[9].toString()});
    // Throws when there are no rows or a reading is no number. It stands before both posts, so a
    // failed calculation leaves the earlier results in place.
    const Result r = Oblicz(w, read, method);

    // A homogeneous workplace keeps what its rows hold at head and ankle height.
    const bool homogeneous = w.SrodowiskoJednorodne == true;
    // The names and the values of each row are matched by position: WBGTB first, Ta sixth, then
    // WBGTG and WBGTK where they apply. A new field has to be added at the same place in both
    // lists.
    QStringList fields{"WBGTB", "WBGT", "UWBGT", "Tg", "Tnw", "Ta"};
    if (!homogeneous)
        fields << QStringLiteral("WBGTG") << QStringLiteral("WBGTK");
    // Oblicz() returns one result per row in reading order, so these lists line up with the rows
    // as they were read.
    std::vector<QVariantList> values;
    for (const RowResult& row : r.rows) {
        QVariantList v{row.WBGTB, row.WBGT, row.UWBGT, row.Tg, row.Tnw, row.Ta};
        // Leaving the two fields out is not the same as writing them empty: a homogeneous
        // workplace would otherwise lose what is stored there. In the other case Oblicz() has
        // filled both, so the 0.0 is not reached.
        if (!homogeneous)
            v << row.WBGTG.value_or(0.0) << row.WBGTK.value_or(0.0);
        values.push_back(v);
    }
    domains::postComputed(rows, fields, values);
    // The reference value is written even when there is none: the null value clears a number left
    // from an earlier rate. Metabolizm set to 0 has the same effect.
    domains::postValues(place, {{QStringLiteral("WBGT"), r.WBGT},
                                {QStringLiteral("UWGBT"), r.UWGBT},
                                {QStringLiteral("Te"), r.Te},
                                {QStringLiteral("WBGTodniesienia"),
                                 r.WBGTodniesienia ? QVariant(*r.WBGTodniesienia) : QVariant()}});
    // The notice is handed back instead of shown here, after both tables have been written. It is
    // empty for a total of up to 60 min.
    return r.notice;
}

RowsResultsSpec makeResultsSpec()
{
    // The duration takes digits and the comma only; every cell shows its whole text in the panel.
    const domains::ReadingsColumns keys{{}, domains::ReadingChars::Digits, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {2}};
    RowsResultsSpec s;
    // Positions matter in this column list: the centring loop below starts at index 2 and so skips
    // the description and the duration. A column inserted before them would shift what is centred.
    s.window = {QStringLiteral("TForm104"),
                QStringLiteral("Środowiska gorące - wyznaczanie wskaźnika obciążenia termicznego WBGT - wyniki badań"),
                {GridColumn("OpisCzynnosci", "Opis czynności, miejsca badań", 180), GridColumn("CzasEksp", "Czas Tm [min]", 75),
                 readingsColumn("Tg", "Temp. kuli tg [st.C]", 110),
                 readingsColumn("Tnw", "Temp. nat. wilgotna tnw [st.C]", 145),
                 readingsColumn("Ta", "Temp. powietrza ta [st.C]", 125), resultColumn("WBGTG", "WBGT głowa [st.C]", 100),
                 resultColumn("WBGTB", "WBGT brzuch [st.C]", 100), resultColumn("WBGTK", "WBGT kostki nóg [st.C]", 120),
                 resultColumn("WBGT", "WBGT czynności [st.C]").setBoldTitle(),
                 resultColumn("UWBGT", "U(WBGT czynności) [st.C]", 130)},
                keys,
                QStringLiteral("Mikroklimat.pdf"),
                openThermalCopy};
    // The temperatures and the results read centred.
    for (qsizetype c = 2; c < s.window.columns.size(); ++c)
        s.window.columns[c].setAlignment(Qt::AlignCenter);
    s.window.summary = summary();
    s.window.colour = domains::kNavy;  // the cell text
    // Only the address is kept, which is sound because readingsSpec() returns a static object that
    // lives as long as the program.
    s.readings = &readingsSpec();
    // The numbers are those of the quantities in readingsSpec(): a choice in the Tnw column gives
    // 2, and openReadings passes that 2 on to the readings window. Renumbering one list without
    // the other would open the wrong temperature.
    s.readingsColumns = {{QStringLiteral("Tg"), 1}, {QStringLiteral("Tnw"), 2}, {QStringLiteral("Ta"), 3}};
    s.openReadings = [](int quantity) { kit::forms::openModal(Form105, readingsSpec(), quantity); };
    // Stores the function without calling it, so building the spec touches no table.
    s.computeAndPost = computeAndPost;
    return s;
}

}  // namespace

// Returns a reference that can be changed, to one shared object: a change made through it is seen
// by each later caller.
domains::DomainDescriptor& mg()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

// Built on the first call. makeResultsSpec() must not call resultsSpec() directly, since that
// would enter the static's initialisation again.
const RowsResultsSpec& resultsSpec()
{
    static const RowsResultsSpec s = makeResultsSpec();
    return s;
}

// The first number of each entry is the quantity number used by readingsColumns in
// makeResultsSpec(); the text after it is the stem of the field names, as Tg is for TgG, TgB and
// TgK.
const ReadingsWindowSpec& readingsSpec()
{
    static const ReadingsWindowSpec s{
        QStringLiteral("TForm105"),
        QStringLiteral("TMikGoWyniki"),
        QStringLiteral("TMikGoZlecenie"),
        {{1, QStringLiteral("Tg"), QStringLiteral("Wyniki pomiarów - temperatura poczernionej kuli tg"), kDegrees},
         {2, QStringLiteral("Tnw"), QStringLiteral("Wyniki pomiarów - temperatura naturalna wilgotna tnw"), kDegrees},
         {3, QStringLiteral("Ta"), QStringLiteral("Wyniki pomiarów - temperatura powietrza ta"), kDegrees}},
        {1.0, 2.0, 1.0}};
    return s;
}

// The module holds the address of the object in mg(), so the first call here also builds the
// descriptor. The window and the printouts wait in lambdas until the application asks for them.
domains::DomainModule mgModule()
{
    domains::DomainModule m{QStringLiteral("MG"), &mg(), [] { kit::forms::openModal(Form102, mg()); },
                            [] { installHotPrintouts(mg()); }};
    using K = exchange::Kind;
    // The workplace is listed with the Workplace kind and its rows with the Result kind;
    // MIKGOWYNIKI is also the name hot_calc.cpp passes along with its readings.
    m.exchange = {{{K::Workplace, QStringLiteral("MIKGOZLEC")}, {K::Result, QStringLiteral("MIKGOWYNIKI")}}};
    m.retesting = orders::RetestingBlock{QStringLiteral("MIKGOZLEC"), {}, 0, 5};
    m.descriptionCopy = thermalDescriptionCopy(QStringLiteral("MG"), 14);
    m.equipmentWorkPlace = 14;
    return m;
}

}  // namespace thermal::hot
