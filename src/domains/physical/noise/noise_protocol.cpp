/*
 * Lays out the noise protocol for either exposure and connects printing to the noise lists. The
 * descriptor has three tables: the assessment and the summary read the workplace record, and the
 * rows table reads the task rows with both their readings and their computed levels.
 * InstallPrintouts stores the protocol and card functions in the shared descriptor of the domain,
 * from where the list window calls them. At print time the exposure selects the global report
 * pointer.
 */
#include "domains/physical/noise/noise_protocol.h"

#include "core/domain_datasets.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/noise/noise_card.h"
#include "domains/physical/noise/noise_domain.h"

namespace noise {

using namespace domains::printouts;

ProtocolDescriptor protocolDescriptor(Exposure exposure)
{
    const bool weekly = exposure == Exposure::Weekly;
    ProtocolDescriptor d;
    d.objectName = weekly ? QStringLiteral("TRaport2") : QStringLiteral("TRaport1");
    d.reportTitle = weekly ? QStringLiteral("Protokół z badań hałasu ekspozycja tygodniowa")
                           : QStringLiteral("Protokół z badań hałasu");
    d.subtitle = weekly ? QStringLiteral("wyznaczanie ekspozycji tygodniowej na hałas")
                        : QStringLiteral("wyznaczanie ekspozycji zawodowej na hałas");
    d.workplaces = weekly ? dataset::THalWikZlecenie : dataset::THalasZlecenie;
    d.rows = weekly ? dataset::THalWikWyniki : dataset::THalasWyniki;

    // All three tables total 180 in width: 78 + 22 + 50 + 30 here, 100 + 25 + 55 in the summary
    // and 50 + 20 + 5 × 22 in the task rows. Keep the sum when changing a column.
    d.assessment.columns = {78, 22, 50, 30};
    d.assessment.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Norma [dB]")).centred(),
                              text(QStringLiteral("Narażenie zawodowe [dB]")).centred(),
                              text(QStringLiteral("Krotność normy")).centred()}}};
    // No unit is passed to measured(), unlike on the card, because the column heading already
    // gives dB.
    auto level = [](const QString& label, const QString& norm, const QString& value, const QString& u,
                    const QString& multiple) {
        return Line{{text(label), text(norm).centred(), measured(value, u).centred(), field(multiple).centred()}};
    };
    // The limits are printed text; the multiples come from the record and do not follow a change
    // made here.
    d.assessment.lines = {
        level(weekly ? QStringLiteral("Ekspozycja tygodniowa L_{EX,w}")
                     : QStringLiteral("Dzienny poziom ekspozycji na hałas L_{EX,8h}"),
              QStringLiteral("85"), QStringLiteral("LEX8h"), QStringLiteral("ULEX8h"), QStringLiteral("KLEX8h")),
        level(QStringLiteral("Maksymalny poziom dźwięku L_{A,max}"), QStringLiteral("115"), QStringLiteral("LMaks"),
              QStringLiteral("ULMaks"), QStringLiteral("KLMaks")),
        level(QStringLiteral("Szczytowy poziom dźwięku L_{C,Peak}"), QStringLiteral("135"), QStringLiteral("LCPIK"),
              QStringLiteral("ULCPIK"), QStringLiteral("KLCPIK")),
    };

    d.summary.ruled = false;
    d.summary.points = 10;
    d.summary.columns = {100, 25, 55};
    // Te is in minutes for both exposures, while the working time is in minutes for the day and in
    // hours for the week, matching the unit shown in the description window.
    d.summary.lines = {
        {{text(weekly ? QStringLiteral("Tygodniowy czas ekspozycji na hałas Te")
                      : QStringLiteral("Czas ekspozycji na hałas Te")),
          field(QStringLiteral("Te")), text(QStringLiteral("min"))}},
        {{text(weekly ? QStringLiteral("Tygodniowa norma czasu pracy") : QStringLiteral("Czas trwania dnia roboczego")),
          field(QStringLiteral("CzasTrwaniaDniaRob")), text(weekly ? QStringLiteral("godz.") : QStringLiteral("min"))}},
        {{text(QStringLiteral("Równoważny poziom dźwięku za czas ekspozycji: L_{Aeq,Te}")),
          measured(QStringLiteral("LAEQTe"), QStringLiteral("ULAEQTe"), QStringLiteral(") dB")).spanning(2)}},
    };

    d.rowsTable.columns = {50, 20, 22, 22, 22, 22, 22};
    d.rowsTable.points = 8;
    // The first heading row must cover the seven columns through its spans: 1 + 1 + 3 + 2. The
    // second has seven single cells, the first two carrying on the text above them, as in "Czas
    // trwania" and "zadania [min]".
    d.rowsTable.heading = {
        {{text(QStringLiteral("BADANE CZYNNOŚCI ZAWODOWE")).centred(), text(QStringLiteral("Czas trwania")).centred(),
          text(QStringLiteral("POZIOM  DŹWIĘKU - wyniki pomiarów [dB] ")).centred().spanning(3),
          text(QStringLiteral("POZIOM  DŹWIĘKU [dB]")).centred().spanning(2)}},
        {{joined(QStringLiteral("- zadania")).centred(), joined(QStringLiteral("zadania [min]")).centred(),
          text(QStringLiteral("Równoważny ")).centred(), text(QStringLiteral("Maksymalny")).centred(),
          text(QStringLiteral("Szczytowy")).centred(), text(QStringLiteral("Równoważny")).centred(),
          text(QStringLiteral("Udział")).centred()}},
    };
    // One line per task. The three measured columns print the reading lists as entered, and the
    // last two print the computed level and contribution, which are current only after a
    // calculation.
    d.rowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasEksp")).centred(),
                           field(QStringLiteral("LAEQi")).centred(), field(QStringLiteral("LAMaks")).centred(),
                           field(QStringLiteral("LCPIK")).centred(), field(QStringLiteral("LAEQj")).centred(),
                           field(QStringLiteral("LEX8j")).centred()}}};
    return d;
}

NoiseProtocol::NoiseProtocol(QObject* owner, Exposure exposure) : Protocol(owner, protocolDescriptor(exposure)) {}

NoiseProtocol::~NoiseProtocol()
{
    // Clears whichever global still refers to this report, so that a later print does not use a
    // deleted object.
    if (Raport1 == this)
        Raport1 = nullptr;
    if (Raport2 == this)
        Raport2 = nullptr;
}

void PrintProtocol(Exposure exposure)
{
    domains::printouts::ShowPrintout(exposure == Exposure::Weekly ? Raport2 : Raport1, exposure);
}

void InstallPrintouts(Exposure exposure)
{
    // hw() and hs() return the static descriptors, so the hooks last for the whole run; installing
    // again merely replaces them. The exposure is captured by value because the closures outlive
    // this call.
    domains::DomainDescriptor& d = exposure == Exposure::Weekly ? hw() : hs();
    d.printProtocol = [exposure] { PrintProtocol(exposure); };
    d.printCard = [exposure] { PrintCard(exposure); };
}

void InstallPrintouts()
{
    InstallPrintouts(Exposure::Daily);
    InstallPrintouts(Exposure::Weekly);
}

}  // namespace noise
