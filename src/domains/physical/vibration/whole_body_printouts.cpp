/*
 * Describes the protocol and the result card of whole-body vibration as data and leaves the
 * drawing to the shared Protocol and Card classes. The descriptors name datasets and fields rather
 * than hold values, so the field names here have to match those that the results window posts.
 * ShowPrintout builds a printout on demand and keeps it in a global pointer, which the destructors
 * clear. The lists have their print items only after the install functions have run.
 */
#include "domains/physical/vibration/whole_body_printouts.h"

#include "core/domain_datasets.h"
#include "domains/physical/vibration/hand_arm_printouts.h"
#include "domains/physical/vibration/vibration_domain.h"
#include "domains/physical/vibration/vibration_printouts.h"

namespace vibration {

using namespace domains::printouts;

ProtocolDescriptor wholeBodyProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport3");
    d.reportTitle = QStringLiteral("Protokół z badań drgań o ogólnym działaniu na człowieka");
    d.subtitle = QStringLiteral("wyznaczanie ekspozycji zawodowej na na drgania o ogólnym działaniu na człowieka");
    d.workplaces = dataset::TDrgOgZlecenie;
    d.rows = dataset::TDrgOgWyniki;

    // These widths and those of the summary both add up to 180 mm (78 + 22 + 50 + 30 and 60 + 20 +
    // 12 + 58 + 18 + 12), which keeps the two tables equally wide. When one column grows, another
    // has to give way.
    d.assessment.columns = {78, 22, 50, 30};
    d.assessment.points = 10;
    d.assessment.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                              text(QStringLiteral("Norma [m/s2]")).centred(),
                              text(QStringLiteral("Narażenie zawodowe [m/s2]")).centred(),
                              text(QStringLiteral("Krotność normy")).centred()}}};
    // Labels go through fromUtf8 because they hold Polish letters; the field names are plain
    // ASCII. The value and its uncertainty share one cell, the multiple has its own.
    auto row = [](const char* label, const char* norm, const char* value, const char* u, const char* multiple) {
        return Line{{text(QString::fromUtf8(label)), text(QString::fromUtf8(norm)).centred(),
                     measured(QString::fromLatin1(value), QString::fromLatin1(u)).centred(),
                     field(QString::fromLatin1(multiple)).centred()}};
    };
    // The limits 0,8 and 3,2 are fixed texts, so a new limit has to be entered here and in the
    // card as well as where the multiples are worked out. With no short task AMax is null, and its
    // cell then shows only the uncertainty mark and the suffix.
    d.assessment.lines = {
        row("Dzienna ekspozycja na drgania Ax(8)", "---", "AX8h", "UAX8h", "KAX8h"),
        row("Dzienna ekspozycja na drgania Ay(8)", "---", "AY8h", "UAY8h", "KAY8h"),
        row("Dzienna ekspozycja na drgania Az(8)", "---", "AZ8h", "UAZ8h", "KAZ8h"),
        row("Dominująca składowa przyspieszenia drgań A(8)", "0,8", "A8h", "UA8h", "KA8h"),
        row("Ekspozycji trwającej 30 minut i krócej", "3,2", "AMax", "UamAX", "KAMax"),
    };

    d.summary.ruled = false;
    d.summary.points = 11;
    d.summary.columns = {60, 20, 12, 58, 18, 12};
    d.summary.lines = {{{text(QStringLiteral("Czas ekspozycji na drgania Te")), field(QStringLiteral("Te")),
                         text(QStringLiteral("min")), text(QStringLiteral("Czas trwania dnia roboczego")),
                         field(QStringLiteral("CzasTrwaniaDniaRob")), text(QStringLiteral("min"))}}};

    d.rowsTable.columns = kReadingsColumns;
    d.rowsTable.points = 10;
    // Both heading lines fill six columns, the first as 1 + 1 + 1 + 3. The joined cells of the
    // second have no rule above them, so each reads on from the cell over it.
    d.rowsTable.heading = {
        {{text(QStringLiteral("BADANE CZYNNOŚCI")).centred(), text(QStringLiteral("LOKALIZACJA")).centred(),
          text(QStringLiteral("Czas trwania")).centred(),
          text(QStringLiteral("WARTOŚĆ PRZYSPIESZENIA DRGAŃ [m/s2] ")).centred().spanning(3)}},
        {{joined(QStringLiteral("ZAWODOWE")).centred(), joined(QStringLiteral("PRZETWORNIKÓW")).centred(),
          joined(QStringLiteral("zadania [min]")).centred(), text(QStringLiteral("awx")).centred().strong(),
          text(QStringLiteral("awy")).centred().strong(), text(QStringLiteral("awz")).centred().strong()}},
    };
    // One task takes three lines: its readings, their means and its shares of the daily exposure.
    // The captions span three columns so that AxSr and UdzAx stand under Ax, and likewise for the
    // other axes.
    d.rowsTable.lines = {
        {{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("Loklaizacja")),
          field(QStringLiteral("CzasEksp")).centred(), field(QStringLiteral("Ax")).centred(),
          field(QStringLiteral("Ay")).centred(), field(QStringLiteral("Az")).centred()}},
        {{text(QStringLiteral("Średnia wartość przyspieszenia drgań a_{w}")).spanning(3),
          field(QStringLiteral("AxSr")).centred(), field(QStringLiteral("AySr")).centred(),
          field(QStringLiteral("AzSr")).centred()}},
        {{text(QStringLiteral("Udział operacji w dziennej ekspozycji na drgania")).spanning(3),
          field(QStringLiteral("UdzAx")).centred(), field(QStringLiteral("UdzAy")).centred(),
          field(QStringLiteral("UdzAz")).centred()}},
    };
    return d;
}

CardDescriptor wholeBodyCardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport21");
    d.reportTitle = QStringLiteral("Karta badań drgań o ogólnym działaniu na organizm człowieka");
    d.workplaces = dataset::TDrgOgZlecenie;
    d.agentName = QStringLiteral("DRGANIA O OGÓLNYM DZIAŁANIU NA ORGANIZM CZŁOWIEKA");

    d.result = cardResults({{"Ekspozycja dzienna A(8)", "A8h", "UA8h"}, {"Ekspozycja 30 min A(30min)", "AMax", "UamAX"}});

    // Three columns of 35 mm make 105 mm, which is the card's 160 mm less the 55 mm of its heading
    // column. Another total would put the right edge out of line with the rest of the card.
    d.interpretation.columns = {35, 35, 35};
    d.interpretation.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                                  text(QStringLiteral("Norma [m/s^{2}]")).centred(),
                                  text(QStringLiteral("Krotność normy")).centred()}}};
    d.interpretation.lines = {
        {{text(QStringLiteral("A(8)")).centred(), text(QStringLiteral("0,8")).centred(),
          field(QStringLiteral("KA8h")).centred()}},
        {{text(QStringLiteral("A(30min)")).centred(), text(QStringLiteral("3,2")).centred(),
          field(QStringLiteral("KAMax")).centred()}},
    };
    return d;
}

WholeBodyProtocol::WholeBodyProtocol(QObject* owner) : Protocol(owner, wholeBodyProtocolDescriptor()) {}

WholeBodyProtocol::~WholeBodyProtocol()
{
    // ShowPrintout empties the pointer before it deletes, so this matters when the preview deletes
    // the printout as its owner. A pointer left behind would make the next ShowPrintout skip the
    // construction and call report() on a deleted object.
    if (Raport3 == this)
        Raport3 = nullptr;
}

WholeBodyCard::WholeBodyCard(QObject* owner) : Card(owner, wholeBodyCardDescriptor()) {}

WholeBodyCard::~WholeBodyCard()
{
    if (Raport21 == this)
        Raport21 = nullptr;
}

void installWholeBodyPrintouts()
{
    // The lambda uses the global pointer itself, not a copy, so ShowPrintout can fill it at the
    // first print and empty it afterwards.
    wholeBody().printProtocol = [] { ShowPrintout(Raport3); };
    wholeBody().printCard = [] { ShowPrintout(Raport21); };
}

void installHandArmPrintouts()
{
    handArm().printProtocol = [] { ShowPrintout(Raport4); };
    handArm().printCard = [] { ShowPrintout(Raport22); };
}

void InstallPrintouts()
{
    installWholeBodyPrintouts();
    installHandArmPrintouts();
}

}  // namespace vibration
