/*
 * Lays out the noise result card for the daily or weekly exposure and sends it to print. The card
 * is described by two tables, the measured levels and their multiples of the limits, both bound by
 * field name to the workplace record that the results window fills. PrintCard picks the global
 * card pointer of the exposure, and the destructor keeps those pointers from dangling.
 */
#include "domains/physical/noise/noise_card.h"

#include "core/domain_datasets.h"

namespace noise {

using namespace domains::printouts;

CardDescriptor cardDescriptor(Exposure exposure)
{
    const bool weekly = exposure == Exposure::Weekly;
    CardDescriptor d;
    d.objectName = weekly ? QStringLiteral("TRaport20") : QStringLiteral("TRaport19");
    d.reportTitle = QStringLiteral("Karta badań hałasu");
    d.workplaces = weekly ? dataset::THalWikZlecenie : dataset::THalasZlecenie;
    d.agentName = QStringLiteral("HAŁAS ");
    const QString exposureLabel = weekly ? QStringLiteral("Tygodniowy poziom ekspozycji ")
                                         : QStringLiteral("Dzienny poziom ekspozycji na hałas ");
    const QString exposureIndex = weekly ? QStringLiteral("L_{EX,W}") : QStringLiteral("L_{EX,8h}");

    // Both tables have the same total width, 105: 75 + 30 here and 40 + 30 + 35 in the
    // interpretation. Change the columns of one only with the other in mind.
    d.result.columns = {75, 30};
    d.result.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Narażenie")).centred()}}};
    auto result = [](const QString& label, const QString& value, const QString& u) {
        return Line{{text(label), measured(value, u, QStringLiteral(") dB")).centred()}};
    };
    d.result.lines = {
        result(exposureLabel + exposureIndex, QStringLiteral("LEX8h"), QStringLiteral("ULEX8h")),
        result(QStringLiteral("Maksymalny poziom dźwięku L_{A,max}"), QStringLiteral("LMaks"), QStringLiteral("ULMaks")),
        result(QStringLiteral("Szczytowy poziom dźwięku L_{C,Peak}"), QStringLiteral("LCPIK"), QStringLiteral("ULCPIK")),
    };

    d.interpretation.columns = {40, 30, 35};
    d.interpretation.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                                  text(QStringLiteral("Norma [dB]")).centred(),
                                  text(QStringLiteral("Krotność normy")).centred()}}};
    auto multiple = [](const QString& index, const QString& norm, const QString& k) {
        return Line{{text(index).centred(), text(norm).centred(), field(k).centred()}};
    };
    // The limits are plain text while the multiples are read from the record as stored, so
    // changing 85, 115 or 135 here alters the printed limit and recalculates nothing.
    d.interpretation.lines = {
        multiple(exposureIndex, QStringLiteral("85"), QStringLiteral("KLEX8h")),
        multiple(QStringLiteral("L_{A,max}"), QStringLiteral("115"), QStringLiteral("KLMaks")),
        multiple(QStringLiteral("L_{C,Peak}"), QStringLiteral("135"), QStringLiteral("KLCPIK")),
    };
    return d;
}

NoiseCard::NoiseCard(QObject* owner, Exposure exposure) : Card(owner, cardDescriptor(exposure)) {}

NoiseCard::~NoiseCard()
{
    // Both globals are tested because the card keeps no note of which one refers to it; a pointer
    // that already refers to another card is left alone.
    if (Raport19 == this)
        Raport19 = nullptr;
    if (Raport20 == this)
        Raport20 = nullptr;
}

void PrintCard(Exposure exposure)
{
    domains::printouts::ShowPrintout(exposure == Exposure::Weekly ? Raport20 : Raport19, exposure);
}

}  // namespace noise
