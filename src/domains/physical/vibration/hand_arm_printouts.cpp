/*
 * Describes the protocol and the result card of hand-arm vibration as data: tables of texts and
 * field names that the base classes Protocol and Card receive on construction. Nothing is
 * calculated here; the printed figures come from fields that the results window has posted before.
 * Both hands share the same layouts, and the suffix Rp or Rl appended to a base name selects the
 * hand's fields.
 */
#include "domains/physical/vibration/hand_arm_printouts.h"

#include "core/domain_datasets.h"
#include "domains/physical/vibration/vibration_printouts.h"

namespace vibration {

using namespace domains::printouts;

namespace {

// The assessment of one hand: its heading, the column titles and its rows; the second hand's
// time row also carries the working day.
QList<Line> handAssessment(const QString& heading, const QString& hand, bool workingDay)
{
    // Builds the field name for the hand: A8h with Rl becomes A8hRl. The base names must therefore
    // exist in the dataset with both suffixes, from A8h and its uncertainty to Te.
    auto f = [&](const char* name) { return QString::fromLatin1(name) + hand; };
    QList<Line> lines{
        {{text(heading).strong().spanning(4)}},
        {{text(QStringLiteral("Wskaźnik oceny")).centred().strong(), text(QStringLiteral("Norma [m/s2]")).centred().strong(),
          text(QStringLiteral("Narażenie zawodowe [m/s2]")).centred().strong(),
          text(QStringLiteral("Krotność normy")).centred().strong()}},
        {{text(QStringLiteral("Dzienna ekspozycja na drgania A(8)")), text(QStringLiteral("2,8")).centred(),
          measured(f("A8h"), f("UA8h")).centred(), field(f("KA8h")).centred()}},
        {{text(QStringLiteral("Ekspozycji trwającej 30 minut i krócej a_{hv}")), text(QStringLiteral("11,2")).centred(),
          measured(f("A30m"), f("UA30m")).centred(), field(f("KA30m")).centred()}},
        {{text(QStringLiteral("Czas ekspozycji na drgania Te")), field(f("Te")).centred(), text(QStringLiteral("min"))}},
    };
    // The length of the working day belongs to the workplace and not to a hand, so its name takes
    // no suffix and only one of the two blocks prints it.
    if (workingDay)
        lines << Line{{text(QStringLiteral("Czas trwania dnia roboczego")), field(QStringLiteral("CzasTrwaniaDniaRob")).centred(),
                       text(QStringLiteral("min"))}};
    return lines;
}

// The readings of one hand, three lines a task.
Table handReadings(const QString& location, const QString& hand)
{
    auto f = [&](const char* name) { return QString::fromLatin1(name) + hand; };
    Table t;
    // The heading and the lines below are laid out for six columns; where a line has fewer cells,
    // their spans have to add up to six again.
    t.columns = kReadingsColumns;
    t.points = 10;
    t.heading = {
        {{text(QStringLiteral("BADANE CZYNNOŚCI")).centred(), text(QStringLiteral("LOKALIZACJA")).centred(),
          text(QStringLiteral("Czas trwania")).centred(),
          text(QStringLiteral("WARTOŚĆ PRZYSPIESZENIA DRGAŃ [m/s2] ")).centred().spanning(3)}},
        {{joined(QStringLiteral("ZAWODOWE")).centred(), joined(QStringLiteral("PRZETWORNIKÓW")).centred(),
          joined(QStringLiteral("zadania [min]")).centred(), text(QStringLiteral("awx")).centred(),
          text(QStringLiteral("awy")).centred(), text(QStringLiteral("awz")).centred()}},
    };
    // For each task the lines give the raw reading lists, the axis means, the vector total and the
    // partial exposure. The last two are one figure for the whole hand and so span the three axis
    // columns.
    t.lines = {
        {{field(QStringLiteral("OpisCzynnosci")), field(location), field(QStringLiteral("CzasEksp")).centred(),
          field(f("Ax")).centred(), field(f("Ay")).centred(), field(f("Az")).centred()}},
        {{text(QStringLiteral("Średnia wartość przyspieszenia drgań a_{hw}")).spanning(3),
          field(f("AxSr")).centred(), field(f("AySr")).centred(), field(f("AzSr")).centred()}},
        {{text(QStringLiteral("Całkowita wartość drgań a_{hv}")).spanning(3), field(f("Av")).centred().spanning(3)}},
        {{text(QStringLiteral("Udział operacji w dziennej ekspozycji na drgania")).spanning(3),
          field(f("UdzAv")).centred().spanning(3)}},
    };
    return t;
}

}  // namespace

ProtocolDescriptor handArmProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport4");
    d.reportTitle = QStringLiteral("Protokół z badań drgań przenoszonych przez kończyny górne");
    d.subtitle = QStringLiteral("wyznaczanie ekspozycji zawodowej na drgania przenoszone przez kończyny górne");
    // The workplace dataset supplies the assessment fields such as A8hRp, the task dataset the
    // reading lists and the computed fields of each task.
    d.workplaces = dataset::TDrgMiZlecenie;
    d.rows = dataset::TDrgMiWyniki;
    // Four widths for the four cells of an assessment line; the hand's heading spans them all.
    d.assessment.columns = {78, 22, 50, 30};
    d.assessment.points = 10;
    // The second hand prints even when it was not measured.
    d.assessment.lines = handAssessment(QStringLiteral("RĘKA PIERWSZA"), QStringLiteral("Rp"), false)
                         + handAssessment(QStringLiteral("RĘKA DRUGA "), QStringLiteral("Rl"), true);
    // The location field is passed in full because its base name is spelled differently for the
    // two hands, so appending a suffix would not give both. The results grid binds the same two
    // names.
    d.rowsTable = handReadings(QStringLiteral("LoklaizacjaRp"), QStringLiteral("Rp"));
    d.rowsTitle = QStringLiteral("WYNIKI POMIARÓW RĘKA PIERWSZA");
    d.secondRowsTable = handReadings(QStringLiteral("LokalizacjaRl"), QStringLiteral("Rl"));
    d.secondRowsTitle = QStringLiteral("WYNIKI POMIARÓW RĘKA DRUGA ");
    d.listsWithFirstWorkplace = true;
    return d;
}

CardDescriptor handArmCardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport22");
    d.reportTitle = QStringLiteral("Karta badań drgań działających na organizm człowieka przez kończyny górne");
    d.workplaces = dataset::TDrgMiZlecenie;
    d.agentName = QStringLiteral("DRGANIA DZIAŁAJĄCE NA ORGANIZM CZŁOWIEKA PRZEZ KOŃCZYNY GÓRNE");

    // Each entry pairs a caption with the field of the value and that of its uncertainty. The
    // 30-minute fields can be empty, since the calculation fills them only when a task of at most
    // 30 minutes has a total above zero.
    d.result = cardResults({{"Ekspozycja dzienna A(8) ręka prawa", "A8hRp", "UA8hRp"},
                            {"Ekspozycja dzienna A(8) ręka lewa", "A8hRl", "UA8hRl"},
                            {"Ekspozycja 30 min A(30min) ręka prawa", "A30mRp", "UA30mRp"},
                            {"Ekspozycja 30 min A(30min) ręka lewa", "A30mRl", "UA30mRl"}});

    d.interpretation.columns = {25, 25, 27, 28};
    // The caption for the multiple spans the last two columns, which the second heading row
    // divides between the hands; the joined cells there continue the first two captions downwards.
    d.interpretation.heading = {
        {{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Norma [m/s^{2}]")).centred(),
          text(QStringLiteral("Krotność normy")).centred().spanning(2)}},
        {{joined().centred(), joined().centred(), text(QStringLiteral("ręka prawa")).centred(),
          text(QStringLiteral("ręka lewa")).centred()}},
    };
    // Only the multiples of the limits come from fields. The limits are fixed text and have to
    // agree with the constants by which the calculation divides: an A(8) of 1.4 against 2,8 gives
    // a multiple of 0.5.
    d.interpretation.lines = {
        {{text(QStringLiteral("A(8)")).centred(), text(QStringLiteral("2,8")).centred(),
          field(QStringLiteral("KA8hRp")).centred(), field(QStringLiteral("KA8hRl")).centred()}},
        {{text(QStringLiteral("A(30min)")).centred(), text(QStringLiteral("11,2")).centred(),
          field(QStringLiteral("KA30mRp")).centred(), field(QStringLiteral("KA30mRl")).centred()}},
    };
    return d;
}

// The descriptor is built anew for each protocol and handed to the base class, which leaves this
// class only the care of the global pointer.
HandArmProtocol::HandArmProtocol(QObject* owner) : Protocol(owner, handArmProtocolDescriptor()) {}

HandArmProtocol::~HandArmProtocol()
{
    // Clears the global pointer only if it refers to this object, so destroying one protocol does
    // not drop the pointer to another that has taken its place.
    if (Raport4 == this)
        Raport4 = nullptr;
}

HandArmCard::HandArmCard(QObject* owner) : Card(owner, handArmCardDescriptor()) {}

HandArmCard::~HandArmCard()
{
    // The same rule as for the protocol: a pointer to a different card is left alone.
    if (Raport22 == this)
        Raport22 = nullptr;
}

}  // namespace vibration
