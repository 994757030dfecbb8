/*
 * Describes the protocols and cards of the three chemical domains as data: which datasets to walk,
 * which fields go into which cells and under what condition a line prints. Each descriptor
 * function fills a `ProtocolDescriptor` or `CardDescriptor`, and the small report classes hand it
 * to the `Protocol` or `Card` base when they are constructed. The helpers at the top hold what the
 * domains share, the short-term block and the card tables, and derive the uncertainty and multiple
 * fields from the name of the index. The install functions connect the reports to a domain through
 * the global `Raport` pointers.
 */
#include "domains/airborne/chemical/chemical_printouts.h"

#include "domains/airborne/airborne_printouts.h"

namespace airborne {

using namespace domains::printouts;

namespace {

// The assessment titles head the blocks about a workplace, the results titles the lists of its
// rows; the three protocols share all four.
const QString kNdsAssessment = QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - ocena zgodności warunków pracy z NDS");
const QString kNdschAssessment = QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - ocena zgodności warunków pracy z NDSCh");
const QString kNdsResults = QStringLiteral("WYNIKI POMIARÓW - ocena zgodności warunków pracy z NDS");
const QString kNdschResults = QStringLiteral("WYNIKI POMIARÓW - ocena zgodności warunków pracy z NDSCh");

// The NDSCh assessment of a workplace with short-term rows in `rows`: the method's limit and the
// two highest short-term indices, and the lines after them.
Table shortTermAssessment(const QString& rows, const QString& first, const QString& second, QList<Line> after = {})
{
    // Only the name of the index is passed, the other two are built from it: "CwChP" gives UCwChP
    // for the uncertainty and KCwChP for the multiple. A field that breaks this naming cannot be
    // used here.
    auto index = [](const char* subscript, const QString& value) {
        return exposureIndex(QStringLiteral("Wskaźnik narażenia X_{%1} (15)").arg(QLatin1String(subscript)), value,
                             QStringLiteral("U") + value, QStringLiteral("Krotność NDSCh:"), QStringLiteral("K") + value);
    };
    QList<Line> lines{assessmentHeading(kNdschAssessment, field(QStringLiteral("NDSCH")).fromMethod()),
                      index("1", first), index("2", second)};
    // The extra lines join before the loop, so they too depend on the short-term rows. Added after
    // it, a flow line would print under a heading that is gone.
    lines += after;
    // Every line gets the condition, the heading included, so a workplace without short-term rows
    // prints nothing of this block.
    for (Line& l : lines)
        l = withRowsOf(l, rows);
    return assessmentBlock(lines);
}

// The heading of a table of samples or activities: the description's column over two lines, the
// others' heads each in one.
QList<Line> rowsHeading(const QStringList& heads)
{
    // Both heading rows start with the description column and get one more cell for each head, so
    // they stay equally long. The table needs one column more than there are heads: four heads go
    // with the five columns of the personal protocol.
    QList<Cell> top{text(QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH")).centred()};
    QList<Cell> below{joined(QStringLiteral("- zadania")).centred()};
    for (const QString& h : heads) {
        top << text(h).centred();
        // An empty joined cell continues the head above it, which keeps the columns of the second
        // row in step.
        below << joined();
    }
    return {{top}, {below}};
}

// A card's NDS and NDSCh results, and their limits with the multiples; a line's words go when
// its result is empty, a limit's captions when the method has no such limit.
struct CardIndices {
    // The struct is filled by position with eight strings, so a new member in the middle would
    // shift the fields and labels of every card that uses it.
    QString nds, ndsU, ndsK;  // the 8-hour index, its uncertainty and multiple
    QString first, second;    // the short-term indices; "U" and "K" before them name theirs
    QString ndsLabel, firstLabel, secondLabel;
};

// Fills both tables of a card from the same indices, so a result and its multiple cannot name
// different fields. `ndsExtra` lands between the 8-hour index and the NDSCh group, and its lines
// must fit the three columns of `cardResult`.
void cardTables(CardDescriptor& d, const CardIndices& i, QList<Line> ndsExtra)
{
    QList<Line> result{cardGroup(QStringLiteral("- ocena NDS"), 3),
                       cardExposure(i.ndsLabel, i.nds, i.ndsU)};
    result += ndsExtra;
    result << cardGroup(QStringLiteral("- ocena NDSCh"), 3)
           << cardExposure(i.firstLabel, i.first, QStringLiteral("U") + i.first)
           << cardExposure(i.secondLabel, i.second, QStringLiteral("U") + i.second);
    d.result = cardResult(result);

    // `cardLimit` does not fit here: it reads the limit from the workplace, while the chemical
    // limits belong to the method. Only the caption depends on the limit; the line itself carries
    // no condition.
    auto limit = [](const QString& label, const QString& limitField, const QString& multiple) {
        return Line{{text(label).fromMethod().onlyWith({limitField}), field(limitField).fromMethod().centred(),
                     field(multiple).centred()}};
    };
    // Both short-term indices are compared with the one NDSCH limit, each with its own multiple,
    // such as KX1Ch and KX2Ch. NDSP has no multiple, and the empty text in its third cell keeps
    // the row at three columns.
    d.interpretation = cardInterpretation({
        cardGroup(QStringLiteral("- NDS"), 3),
        limit(i.ndsLabel, QStringLiteral("NDS"), i.ndsK),
        cardGroup(QStringLiteral("- NDSCh"), 3),
        limit(i.firstLabel, QStringLiteral("NDSCH"), QStringLiteral("K") + i.first),
        limit(i.secondLabel, QStringLiteral("NDSCH"), QStringLiteral("K") + i.second),
        {{text(QStringLiteral("NDSP")).fromMethod().onlyWith({QStringLiteral("NDSP")}),
          field(QStringLiteral("NDSP")).fromMethod().centred(), text({})}},
    });
}

CardDescriptor chemicalCard(const QString& name, const QString& title, const QString& workplaces)
{
    // Sets what the chemical cards have in common, with the agent's name taken from the method.
    // The result and interpretation tables are still empty on return, so the caller has to go on
    // with `cardTables`.
    CardDescriptor d;
    d.objectName = name;
    d.reportTitle = title;
    d.workplaces = workplaces;
    d.fontFamily = QStringLiteral("Calibri");
    d.agentGroup = QStringLiteral("CZYNNIK CHEMICZNY");
    d.agent = field(QStringLiteral("Cecha")).fromMethod();
    return d;
}

}  // namespace

// Describes the personal sampling protocol: the 8-hour assessment, the conversion to normal
// conditions, the short-term assessment, then the two lists of samples. The blocks read the
// workplace and its method, the lists read the row datasets.
ProtocolDescriptor personalChemicalProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport14");
    d.reportTitle = QStringLiteral("Protokół z badań czynników chemicznych metodą dozymetrii indywidualnej");
    d.subtitle = QStringLiteral("czynników chemicznych metodą dozymetrii indywidualnej");
    d.workplaces = QStringLiteral("TChemDiZlecenie");
    d.rows = QStringLiteral("TChemDiWyniki");
    d.fontFamily = QStringLiteral("Calibri");
    d.listsWithFirstWorkplace = true;

    Table conditions;
    // Seven columns for the seven cells below, 180 wide in total like the six of
    // `assessmentBlock`, so the blocks share both edges. The table is separate because this line
    // needs more cells than that block has columns.
    conditions.columns = {96, 14, 8, 22, 16, 14, 10};
    conditions.ruled = false;
    conditions.lines = {{{text(QStringLiteral("Wskaźnik narażenia odniesiony do warunków normalnych:")),
                          field(QStringLiteral("PrzeliczajNaNorm")).asFlag(QStringLiteral("Tak"), QStringLiteral("Nie")),
                          text(QStringLiteral("T=")), field(QStringLiteral("Temp")), text(QStringLiteral("^{o}C,  p=")),
                          field(QStringLiteral("Cisn")), text(QStringLiteral("hPa"))}}};
    // The one name decides both the short-term assessment and the second list, so the two appear
    // or vanish together.
    const QString shortTerm = QStringLiteral("TChemDiChWyniki");
    d.blocks = {
        assessmentBlock({
            assessmentHeading(kNdsAssessment, field(QStringLiteral("NDS")).fromMethod()),
            {{text(QStringLiteral("Nazwa czynnika szkodliwego:")), field(QStringLiteral("Cecha")).fromMethod().spanning(5)}},
            {{field(QStringLiteral("Wlasna"))
                  .fromMethod()
                  .asFlag(QStringLiteral("Metoda własna"), QStringLiteral("Metoda podzlecana"))
                  .spanning(3),
              text(QStringLiteral("Granica oznaczalności w próbce:")),
              field(QStringLiteral("GranicaOznaczalnosci")).fromMethod(), text(QStringLiteral("mg"))}},
            {{text(QStringLiteral("Podwykonawca:")), field(QStringLiteral("Podwykonawca")).fromMethod().spanning(2),
              text(QStringLiteral("Nr certyfikatu podwykonawcy:")),
              field(QStringLiteral("NrCertyfikatuPodwykonawcy")).fromMethod().spanning(2)}},
            exposureIndex(QStringLiteral("Wskaźnik narażenia Cw:"), QStringLiteral("Cw"), QStringLiteral("UCw"),
                          QStringLiteral("Krotność NDS:"), QStringLiteral("KCw")),
            pairs(QStringLiteral("Czas pobierania próbek powietrza:"), field(QStringLiteral("TeC")), QStringLiteral("min"),
                  QStringLiteral("Czas trwania dnia roboczego:"), field(QStringLiteral("CzasTrwaniaDniaRob")),
                  QStringLiteral("min")),
            pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywC")),
                  QStringLiteral("l/min"), QStringLiteral("Czas narażenia:"), field(QStringLiteral("CzasEksp")),
                  QStringLiteral("min")),
        }),
        conditions,
        shortTermAssessment(shortTerm, QStringLiteral("CwChP"), QStringLiteral("CwChD"),
                            {pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"),
                                   field(QStringLiteral("PrzeplywCh")), QStringLiteral("l/min"))}),
    };

    const QStringList heads{QStringLiteral("Nr próbki"), QStringLiteral("Czas pob. [min]"),
                            QStringLiteral("Zawartość związku w próbce [mg]"), QStringLiteral("Stężenie X [mg/m^{3}]")};
    // One description column and four for the heads, 180 in total. A change in the number of heads
    // needs a matching change here and in the cells of both lists.
    const QList<double> columns{60, 22, 22, 36, 40};
    d.rowsTitle = kNdsResults;
    d.rowsTable.columns = columns;
    d.rowsTable.points = 9;
    d.rowsTable.heading = rowsHeading(heads);
    d.rowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("NrProbki")).centred(),
                           field(QStringLiteral("CzasPobierania")).centred(), field(QStringLiteral("MoC")).centred(),
                           field(QStringLiteral("XC")).centred()}}};
    d.secondRows = shortTerm;
    d.secondRowsOnlyWithRows = true;
    d.secondRowsTitle = kNdschResults;
    // The copy is taken once columns, font size and heading are set, so the second list inherits
    // them. Changes made to `rowsTable` after this point would not reach it.
    d.secondRowsTable = d.rowsTable;
    // Only the cells are replaced: the content comes from MoCh instead of MoC, and the
    // concentration XCh prints with its uncertainty UXCh, which the 8-hour list does not show.
    d.secondRowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("NrProbki")).centred(),
                                 field(QStringLiteral("CzasPobierania")).centred(), field(QStringLiteral("MoCh")).centred(),
                                 measured(QStringLiteral("XCh"), QStringLiteral("UXCh")).centred()}}};
    return d;
}

CardDescriptor personalChemicalCardDescriptor()
{
    CardDescriptor d = chemicalCard(QStringLiteral("TRaport24"), QStringLiteral("Karta badań czynników chemicznych"),
                                    QStringLiteral("TChemDiZlecenie"));
    // The short-term names CwChP and CwChD also yield UCwChP, KCwChP, UCwChD and KCwChD. The last
    // argument is empty because this card has no lines beside the 8-hour index.
    cardTables(d,
               {QStringLiteral("Cw"), QStringLiteral("UCw"), QStringLiteral("KCw"), QStringLiteral("CwChP"),
                QStringLiteral("CwChD"), QStringLiteral("Wskaźnik C_{w,8h}"), QStringLiteral("Wskaźnik C_{w1,15 min}"),
                QStringLiteral("Wskaźnik C_{w2,15 min}")},
               {});
    return d;
}

// Describes the direct-reading protocol. It has no flow or normal-conditions lines; the limit of
// quantification is given in ppm instead, together with the factor that turns ppm into mg/m³.
ProtocolDescriptor directReadingProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport15");
    d.reportTitle = QStringLiteral("Protokół z badań czynników chemicznych za pomocą przyrządów o bezpośrednim odczycie ");
    d.subtitle = QStringLiteral("czynników chemicznych za pomocą przyrządów o bezpośrednim odczycie ");
    d.workplaces = QStringLiteral("TChemToZlecenie");
    d.rows = QStringLiteral("TChemToWyniki");
    d.fontFamily = QStringLiteral("Calibri");
    d.listsWithFirstWorkplace = true;
    // Used as the condition of the short-term block and as the dataset of the second list, so both
    // follow the same rows.
    const QString processes = QStringLiteral("TChemToChWyniki");
    d.blocks = {
        assessmentBlock({
            assessmentHeading(kNdsAssessment, field(QStringLiteral("NDS")).fromMethod()),
            {{text(QStringLiteral("Nazwa czynnika szkodliwego:")), field(QStringLiteral("Cecha")).fromMethod().spanning(5)}},
            pairs(QStringLiteral("Granica oznaczalności:"), field(QStringLiteral("GranicaOznaczalnosci")).fromMethod(),
                  QStringLiteral("ppm"), QStringLiteral("Przelicznik z ppm na mg/m3:"),
                  field(QStringLiteral("PrzelicznikPPMnaMG")).fromMethod(), {}),
            exposureIndex(QStringLiteral("Wskaźnik narażenia Xgw:"), QStringLiteral("Xg"), QStringLiteral("UXg"),
                          QStringLiteral("Krotność NDS:"), QStringLiteral("KXg")),
            pairs(QStringLiteral("Wskaźnik DGw:"), field(QStringLiteral("DG")), kMgM3, QStringLiteral("Wskaźnik GGw:"),
                  field(QStringLiteral("GG")), kMgM3),
            pairs(QStringLiteral("Czas narażenia :"), field(QStringLiteral("TeX")), QStringLiteral("min"),
                  QStringLiteral("Czas trwania dnia roboczego:"), field(QStringLiteral("CzasTrwaniaDniaRob")),
                  QStringLiteral("min")),
        }),
        shortTermAssessment(processes, QStringLiteral("X1Ch"), QStringLiteral("X2Ch")),
    };

    // Six columns, 180 in total. In the first heading row "STĘŻENIE" spans the last three, and the
    // second row names them Xg, DG and GG, so each row still covers six.
    const QList<double> columns{50, 20, 38, 24, 24, 24};
    d.rowsTitle = kNdsResults;
    d.rowsTable.columns = columns;
    d.rowsTable.points = 9;
    d.rowsTable.heading = {
        {{text(QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH")).centred(), text(QStringLiteral("Czas narażenia [min]")).centred(),
          text(QStringLiteral("wyniki badań [ppm]")).centred(), text(QStringLiteral("STĘŻENIE")).centred().spanning(3)}},
        {{joined(QStringLiteral("- zadania")).centred(), joined(), joined(), text(QStringLiteral("Xg [mg/m^{3}]")).centred(),
          text(QStringLiteral("DG [mg/m^{3}]")).centred(), text(QStringLiteral("GG [mg/m^{3}]")).centred()}},
    };
    d.rowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasNarazenia")).centred(),
                           field(QStringLiteral("Stezenie")), field(QStringLiteral("Xg")).centred(),
                           field(QStringLiteral("DG")).centred(), field(QStringLiteral("GG")).centred()}}};
    // The short-term list has no DG and GG, so it gets four wider columns, again 180 in total, and
    // a heading of its own instead of a copy of the first table.
    const QList<double> processColumns{50, 20, 70, 40};
    d.secondRows = processes;
    d.secondRowsOnlyWithRows = true;
    d.secondRowsTitle = kNdschResults;
    d.secondRowsTable.columns = processColumns;
    d.secondRowsTable.points = 9;
    d.secondRowsTable.heading = rowsHeading({QStringLiteral("Czas narażenia [min]"),
                                                             QStringLiteral("wyniki badań [ppm]"),
                                                             QStringLiteral("Stężenie X [mg/m^{3}]")});
    // Xg and UXg are read here from a short-term row; the same names in the blocks above mean the
    // 8-hour index of the workplace.
    d.secondRowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasNarazenia")).centred(),
                                 field(QStringLiteral("Stezenie")),
                                 measured(QStringLiteral("Xg"), QStringLiteral("UXg")).centred()}}};
    return d;
}

namespace {

// The card of a workplace assessed by its geometric means (GT, CS), DG and GG with the 8-hour
// index.
CardDescriptor geometricMeanCard(const QString& name, const QString& workplaces)
{
    // The direct-reading and stationary cards differ only in object name and workplace dataset, so
    // a change here alters both.
    CardDescriptor d = chemicalCard(name, QStringLiteral("Karta badań czynników chemicznych "), workplaces);
    d.marginsMm = {25, 15, 25, 15};
    // DG and GG go with the 8-hour index: without it neither prints its words.
    auto limitOf8h = [](const QString& label, const QString& value) {
        // DG and GG have no uncertainty, so value and unit take a cell each, where the line of the
        // index above spans both columns.
        return Line{{text(label), field(value).centred(), text(kMgM3)}, QStringLiteral("Xg"), true};
    };
    // The short-term names X1Ch and X2Ch lead to UX1Ch, KX1Ch, UX2Ch and KX2Ch. The DG and GG
    // lines go in as the extra lines, so they print right under the 8-hour index and before the
    // NDSCh group.
    cardTables(d,
               {QStringLiteral("Xg"), QStringLiteral("UXg"), QStringLiteral("KXg"), QStringLiteral("X1Ch"),
                QStringLiteral("X2Ch"), QStringLiteral("Wskaźnik X_{gw,8h}"), QStringLiteral("Wskaźnik X_{1,15 min}"),
                QStringLiteral("Wskaźnik X_{2,15 min}")},
               {limitOf8h(QStringLiteral("Wskaźnik DG_{w,8h}"), QStringLiteral("DG")),
                limitOf8h(QStringLiteral("Wskaźnik GG_{w,8h}"), QStringLiteral("GG"))});
    return d;
}

}  // namespace

CardDescriptor directReadingCardDescriptor()
{
    return geometricMeanCard(QStringLiteral("TRaport25"), QStringLiteral("TChemToZlecenie"));
}

// Describes the stationary protocol. It differs from the personal one in its rows: each activity
// or short-term row is followed by a table of the air samples taken for it, so the row lists show
// concentrations and leave sample numbers and masses to the details.
ProtocolDescriptor stationaryChemicalProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport17");
    d.reportTitle = QStringLiteral("Protokół z badań czynników chemicznych metodą stacjonarną");
    d.subtitle = QStringLiteral("czynników chemicznych metodą stacjonarną");
    d.workplaces = QStringLiteral("TChemStZlecenie");
    d.rows = QStringLiteral("TChemStWyniki");
    d.fontFamily = QStringLiteral("Calibri");
    d.listsWithFirstWorkplace = true;

    Table conditions;
    conditions.columns = {96, 14, 8, 22, 16, 14, 10};
    conditions.ruled = false;
    // The whole line hangs on PrzeliczajNaNorm, so temperature and pressure print only for results
    // converted to normal conditions.
    conditions.lines = {
        whileFlag({{text(QStringLiteral("Wskaźnik narażenia odniesiony do warunków normalnych:")),
                    field(QStringLiteral("PrzeliczajNaNorm")).asFlag(QStringLiteral("Tak"), QStringLiteral("Nie")),
                    text(QStringLiteral("T=")), field(QStringLiteral("Temp")), text(QStringLiteral("^{o}C,  p=")),
                    field(QStringLiteral("Cisn")), text(QStringLiteral("hPa"))}},
                  QStringLiteral("PrzeliczajNaNorm"))};
    // Names the rows for the condition of the short-term block and for the second list further
    // down.
    const QString shortTerm = QStringLiteral("TChemStChWyniki");
    d.blocks = {
        assessmentBlock({
            assessmentHeading(kNdsAssessment, field(QStringLiteral("NDS")).fromMethod()),
            {{text(QStringLiteral("Nazwa czynnika szkodliwego:")),
              field(QStringLiteral("Cecha")).fromMethod().spanning(5)}},
            {{field(QStringLiteral("Wlasna"))
                  .fromMethod()
                  .asFlag(QStringLiteral("Metoda własna"), QStringLiteral("Metoda podzlecana"))
                  .spanning(3),
              text(QStringLiteral("Granica oznaczalności w związku próbce:")),
              field(QStringLiteral("GranicaOznaczalnosci")).fromMethod(), text(QStringLiteral("mg"))}},
            // An own method has no subcontractor: the block keeps to the line above.
            whileFlag(
                {{text(QStringLiteral("Podwykonawca:")), field(QStringLiteral("Podwykonawca")).fromMethod().spanning(2),
                  text(QStringLiteral("Nr certyfikatu podwykonawcy:")),
                  field(QStringLiteral("NrCertyfikatuPodwykonawcy")).fromMethod().spanning(2)}},
                QStringLiteral("Wlasna"), false, true),
            exposureIndex(QStringLiteral("Wskaźnik narażenia Xgw:"), QStringLiteral("Xg"), QStringLiteral("UXg"),
                          QStringLiteral("Krotność NDS:"), QStringLiteral("KXg")),
            pairs(QStringLiteral("Wskaźnik DGw:"), field(QStringLiteral("DG")), kMgM3, QStringLiteral("Wskaźnik GGw:"),
                  field(QStringLiteral("GG")), kMgM3),
            pairs(QStringLiteral("Czas narażenia:"), field(QStringLiteral("TeX")), QStringLiteral("min"),
                  QStringLiteral("Czas trwania dnia roboczego:"), field(QStringLiteral("CzasTrwaniaDniaRob")),
                  QStringLiteral("min")),
            pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywC")),
                  QStringLiteral("l/min")),
        }),
        conditions,
        shortTermAssessment(shortTerm, QStringLiteral("X1Ch"), QStringLiteral("X2Ch"),
                            {pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"),
                                   field(QStringLiteral("PrzeplywCh")), QStringLiteral("l/min"))}),
    };

    d.rowsTitle = kNdsResults;
    // Five columns, 180 in total: description, time and the three concentrations that share one
    // head in the first heading row.
    d.rowsTable.columns = {70, 26, 28, 28, 28};
    d.rowsTable.points = 9;
    d.rowsTable.heading = {
        {{text(QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH")).centred(),
          text(QStringLiteral("czas narażenia [min]")).centred(),
          text(QStringLiteral("stężenie [mg/m3]")).centred().spanning(3)}},
        {{joined(QStringLiteral("- zadania")).centred(), joined(), text(QStringLiteral("Xg")).centred(),
          text(QStringLiteral("DG")).centred(), text(QStringLiteral("GG")).centred()}},
    };
    d.rowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasNarazenia")).centred(),
                           field(QStringLiteral("Xg")).centred(), field(QStringLiteral("DG")).centred(),
                           field(QStringLiteral("GG")).centred()}}};
    // The samples of a row come between it and the next one, so the heading is repeated to show
    // what the columns of the next row mean.
    d.headingAfterEachRow = true;
    // Both sample lists have the same layout and field names and differ only in their dataset. A
    // change here therefore affects the 8-hour and the short-term samples, and both datasets must
    // offer NrProbki, CzasPob, Mo and X.
    auto samples = [](const QString& dataset) {
        RowList list;
        list.dataset = dataset;
        list.title = QStringLiteral("POBRANE PRÓBKI POWIETRZA");
        list.table.columns = {45, 40, 50, 45};
        list.table.points = 9;
        list.table.heading = {
            {{text(QStringLiteral("Numer próbki")).centred(), text(QStringLiteral("Czas pobierania [min]")).centred(),
              text(QStringLiteral("Zawartość związku w próbce [mg]")).centred(),
              text(QStringLiteral("Stężenie [mg/m3]")).centred()}}};
        list.table.lines = {{{field(QStringLiteral("NrProbki")).centred(), field(QStringLiteral("CzasPob")).centred(),
                              field(QStringLiteral("Mo")).centred(), field(QStringLiteral("X")).centred()}}};
        return list;
    };
    // The 8-hour samples belong to the rows of TChemStWyniki; the short-term ones are attached to
    // the second list below.
    d.rowDetails = {samples(QStringLiteral("TChStMas"))};
    d.secondRows = shortTerm;
    d.secondRowsOnlyWithRows = true;
    d.secondRowsTitle = kNdschResults;
    // Three columns, 180 in total, for the description and the two heads passed to `rowsHeading`.
    d.secondRowsTable.columns = {70, 40, 70};
    d.secondRowsTable.points = 9;
    d.secondRowsTable.heading =
        rowsHeading({QStringLiteral("czas narażenia [min]"), QStringLiteral("stężenie [mg/m3]")});
    d.secondRowsTable.lines = {
        {{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasNarazenia")).centred(),
          measured(QStringLiteral("Xg"), QStringLiteral("UXg")).centred()}}};
    d.secondRowDetails = {samples(QStringLiteral("TChStChMas"))};
    return d;
}

CardDescriptor stationaryChemicalCardDescriptor()
{
    return geometricMeanCard(QStringLiteral("TRaport26"), QStringLiteral("TChemStZlecenie"));
}

PersonalChemicalProtocol::PersonalChemicalProtocol(QObject* owner)
    : Protocol(owner, personalChemicalProtocolDescriptor())
{
}

PersonalChemicalProtocol::~PersonalChemicalProtocol()
{
    // The global is cleared only if it still points to this object, so destroying another instance
    // leaves the current report reachable. Without the reset, the print command would use a
    // dangling pointer. The other reports here follow the same rule with their own globals.
    if (Raport14 == this)
        Raport14 = nullptr;
}

PersonalChemicalCard::PersonalChemicalCard(QObject* owner) : Card(owner, personalChemicalCardDescriptor()) {}

PersonalChemicalCard::~PersonalChemicalCard()
{
    if (Raport24 == this)
        Raport24 = nullptr;
}

DirectReadingProtocol::DirectReadingProtocol(QObject* owner) : Protocol(owner, directReadingProtocolDescriptor()) {}

DirectReadingProtocol::~DirectReadingProtocol()
{
    if (Raport15 == this)
        Raport15 = nullptr;
}

DirectReadingCard::DirectReadingCard(QObject* owner) : Card(owner, directReadingCardDescriptor()) {}

DirectReadingCard::~DirectReadingCard()
{
    if (Raport25 == this)
        Raport25 = nullptr;
}

StationaryChemicalProtocol::StationaryChemicalProtocol(QObject* owner)
    : Protocol(owner, stationaryChemicalProtocolDescriptor())
{
}

StationaryChemicalProtocol::~StationaryChemicalProtocol()
{
    if (Raport17 == this)
        Raport17 = nullptr;
}

StationaryChemicalCard::StationaryChemicalCard(QObject* owner) : Card(owner, stationaryChemicalCardDescriptor()) {}

StationaryChemicalCard::~StationaryChemicalCard()
{
    if (Raport26 == this)
        Raport26 = nullptr;
}

void installPersonalChemicalPrintouts(domains::DomainDescriptor& cd)
{
    // The lambda captures nothing and reads the global when the command runs, not when it is
    // installed, so it sees a report created or destroyed in between. The same holds for the other
    // install functions.
    cd.printProtocol = [] { ShowPrintout(Raport14); };
    cd.printCard = [] { ShowPrintout(Raport24); };
}

// Replaces only the two print commands of the descriptor; its other members stay as the domain set
// them.
void installDirectReadingPrintouts(domains::DomainDescriptor& gt)
{
    gt.printProtocol = [] { ShowPrintout(Raport15); };
    gt.printCard = [] { ShowPrintout(Raport25); };
}

void installStationaryChemicalPrintouts(domains::DomainDescriptor& cs)
{
    cs.printProtocol = [] { ShowPrintout(Raport17); };
    cs.printCard = [] { ShowPrintout(Raport26); };
}

}  // namespace airborne
