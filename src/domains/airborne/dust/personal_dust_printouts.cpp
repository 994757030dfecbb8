/*
 * Describes the PD protocol and result card as data, which the shared Protocol and Card base
 * classes receive in their constructors. Cells name dataset fields, and the C or R at the end of a
 * field name selects the inhalable or respirable fraction. The protocol reads a workplace dataset
 * for the assessment blocks and a row dataset for the sample table, while the card is given a
 * workplace dataset alone. The print hooks installed at the end reach the two reports through the
 * globals Raport13 and Raport23, which the destructors clear.
 */
#include "domains/airborne/dust/personal_dust_printouts.h"

#include "domains/airborne/airborne_printouts.h"

namespace airborne {

using namespace domains::printouts;

namespace {

// The five columns of one fraction's samples, in two heading lines.
QList<Cell> sampleHeads(int line)
{
    if (line == 0)
        return {text(QStringLiteral("Nr")).centred(), text(QStringLiteral("Czas pob.")).centred(),
                text(QStringLiteral("m_{o}")).centred(), text(QStringLiteral("m_{k}")).centred(),
                text(QStringLiteral("X")).centred()};
    return {joined(QStringLiteral("próbki")).centred(), joined(QStringLiteral("[min]")).centred(),
            joined(QStringLiteral("[mg]")).centred(), joined(QStringLiteral("[mg]")).centred(),
            joined(QStringLiteral("[mg/m3]")).centred()};
}

// Appends the fraction letter to the field names: with "C" the cells read NrProbkiC,
// CzasPobieraniaC, MoC, MkC and XC. The order has to follow sampleHeads.
QList<Cell> sample(const QString& s)
{
    return {field(QStringLiteral("NrProbki") + s).centred(), field(QStringLiteral("CzasPobierania") + s).centred(),
            field(QStringLiteral("Mo") + s).centred(), field(QStringLiteral("Mk") + s).centred(),
            field(QStringLiteral("X") + s).centred()};
}

}  // namespace

ProtocolDescriptor personalDustProtocolDescriptor()
{
    // The dataset names repeat those in the PD domain descriptor, so renaming a dataset means
    // changing both places.
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport13");
    d.reportTitle = QStringLiteral("Protokół z badań pyłu metodą dozymetrii indywidualnej");
    d.subtitle = QStringLiteral("pyłu metodą dozymetrii indywidualnej");
    d.workplaces = QStringLiteral("TPylDiZlecenie");
    d.rows = QStringLiteral("TPylDiWyniki");
    d.fontFamily = QStringLiteral("Calibri");
    d.listsWithFirstWorkplace = true;
    // One block per fraction. The dust name and the length of the working day stand in the
    // inhalable block alone, and the mean mass change of the control filters, MSK, in the
    // respirable one.
    d.blocks = {
        assessmentBlock({
            assessmentHeading(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA WDYCHALNA"), field(QStringLiteral("NDSC"))),
            {{text(QStringLiteral("Nazwa czynnika szkodliwego:")), field(QStringLiteral("PylRodzaj")).spanning(5)}},
            exposureIndex(QStringLiteral("Wskaźnik narażenia Cw:"), QStringLiteral("CwC"), QStringLiteral("UCwC"),
                          QStringLiteral("Krotność NDS:"), QStringLiteral("KCwC")),
            pairs(QStringLiteral("Czas pobierania próbek powietrza:"), field(QStringLiteral("TeC")), QStringLiteral("min"),
                  QStringLiteral("Czas trwania dnia roboczego:"), field(QStringLiteral("CzasTrwaniaDniaRob")),
                  QStringLiteral("min")),
            pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywC")),
                  QStringLiteral("l/min"), QStringLiteral("Zawartość WKK:"), field(QStringLiteral("KrzC")),
                  QStringLiteral("%")),
        }),
        assessmentBlock({
            assessmentHeading(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA RESPIRABILNA"),
                              field(QStringLiteral("NDSR"))),
            exposureIndex(QStringLiteral("Wskaźnik narażenia Cw:"), QStringLiteral("CwR"), QStringLiteral("UCwR"),
                          QStringLiteral("Krotność NDS:"), QStringLiteral("KCwR")),
            pairs(QStringLiteral("Czas pobierania próbek powietrza:"), field(QStringLiteral("TeR")), QStringLiteral("min"),
                  QStringLiteral("Zawartość WKK:"), field(QStringLiteral("KrzR")), QStringLiteral("%")),
            pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywR")),
                  QStringLiteral("l/min"), QStringLiteral("Średnia zmiana masy sączków kontrolnych:"),
                  field(QStringLiteral("MSK")), QStringLiteral("mg")),
        }),
    };

    // Eleven widths: one for the activity, then five for each fraction. They add up to 44 + 68 +
    // 68 = 180, where 68 is 4 x 13 + 16. A new sample column needs a width in both groups.
    d.rowsTable.columns = {44, 13, 13, 13, 13, 16, 13, 13, 13, 13, 16};
    d.rowsTable.points = 8;
    // Each heading line must fill the eleven columns. The first does so with spans, 1 + 5 + 5; the
    // next two use one cell followed by the five from sampleHeads, taken twice.
    d.rowsTable.heading = {
        {{text(QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH")).centred(),
          text(QStringLiteral("FRAKCJA WDYCHALNA")).centred().spanning(5),
          text(QStringLiteral("FRAKCJA RESPIRABILNA")).centred().spanning(5)}},
        {QList<Cell>{joined(QStringLiteral("- zadania")).centred()} + sampleHeads(0) + sampleHeads(0)},
        {QList<Cell>{joined()} + sampleHeads(1) + sampleHeads(1)},
    };
    // The C cells come before the R cells to stand under the matching fraction title.
    d.rowsTable.lines = {{QList<Cell>{field(QStringLiteral("OpisCzynnosci"))} + sample(QStringLiteral("C")) +
                          sample(QStringLiteral("R"))}};
    return d;
}

CardDescriptor personalDustCardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport23");
    d.reportTitle = QStringLiteral("Karta badań pyłu");
    d.workplaces = QStringLiteral("TPylDiZlecenie");
    d.fontFamily = QStringLiteral("Calibri");
    d.agentGroup = QStringLiteral("PYŁ");
    d.agent = field(QStringLiteral("PylRodzaj"));

    // The WKK contents go with their fraction's result; "Zawartość WKK" with either of them.
    auto content = [](const char* label, const char* value, const char* result) {
        // Labels go through fromUtf8 because they hold Polish letters, which fromLatin1 would
        // garble; the field names are plain ASCII. For "KrzC" and "CwC", the label and the percent
        // sign depend on KrzC, while the value cell depends on CwC.
        const QString v = QString::fromLatin1(value);
        return Line{{text(QString::fromUtf8(label)).onlyWith({v}), field(v).centred().onlyWith({QString::fromLatin1(result)}),
                     text(QStringLiteral("%")).onlyWith({v})}};
    };
    d.result = cardResult({
        cardGroup(QStringLiteral("Frakcja:"), 3),
        cardExposure(QStringLiteral("wdychalna - wskaźnik Cw"), QStringLiteral("CwC"), QStringLiteral("UCwC")),
        cardExposure(QStringLiteral("respirabilna - wskaźnik Cw"), QStringLiteral("CwR"), QStringLiteral("UCwR")),
        {{text(QStringLiteral("Zawartość WKK")).onlyWith({QStringLiteral("KrzC"), QStringLiteral("KrzR")}).spanning(3)}},
        content("pył całkowity", "KrzC", "CwC"),
        content("pył respirabilny", "KrzR", "CwR"),
    });
    // Each limit is paired with the multiple of its own fraction: NDSC with KCwC, NDSR with KCwR.
    d.interpretation = cardInterpretation({
        cardLimit(QStringLiteral("Frakcja wdychalna - Cw"), QStringLiteral("NDSC"), QStringLiteral("KCwC")),
        cardLimit(QStringLiteral("Frakcja respirabilna - Cw"), QStringLiteral("NDSR"), QStringLiteral("KCwR")),
    });
    return d;
}

PersonalDustProtocol::PersonalDustProtocol(QObject* owner) : Protocol(owner, personalDustProtocolDescriptor()) {}

// Clears the global only when it still points here. Without the test, destroying one report after
// Raport13 was set to another would drop the pointer to the live one.
PersonalDustProtocol::~PersonalDustProtocol()
{
    if (Raport13 == this)
        Raport13 = nullptr;
}

PersonalDustCard::PersonalDustCard(QObject* owner) : Card(owner, personalDustCardDescriptor()) {}

// Same rule as for the protocol: a pointer to another card is left alone.
PersonalDustCard::~PersonalDustCard()
{
    if (Raport23 == this)
        Raport23 = nullptr;
}

// Changes the caller's descriptor in place. The lambdas capture nothing and look up the globals at
// print time, so the reports may be created or replaced after this call.
void installPersonalDustPrintouts(domains::DomainDescriptor& pd)
{
    pd.printProtocol = [] { ShowPrintout(Raport13); };
    pd.printCard = [] { ShowPrintout(Raport23); };
}

}  // namespace airborne
