#include "orders/samples_register_export.h"

#include "kit/text/numbers.h"
#include "core/rtf_families.h"

namespace orders {

namespace {

QString rodzina(RodzajProbek rodzaj)
{
    switch (rodzaj) {
    case RodzajProbek::Wszystkie: return RodzinaRejestrProbek;
    case RodzajProbek::Chemiczne: return RodzinaRejestrProbekChem;
    case RodzajProbek::Pylowe: break;
    }
    return RodzinaRejestrProbekPyl;
}

QString tekst(kit::db::Dataset& d, const char* pole)
{
    return d.fieldByName(QString::fromLatin1(pole)).asString();
}

}  // namespace

QString CzasPobieraniaRtf(const QVariant& czas)
{
    if (czas.isNull() || !czas.isValid() || czas.toDouble() == 0)
        return QStringLiteral("---");
    return kit::text::formatGeneral(czas.toDouble());
}

SamplesRegisterExport::SamplesRegisterExport(SamplesRegister& rejestr, RodzajProbek rodzaj, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr próbek\"."), QStringLiteral("Rejestr probek.rtf"),
                        QStringLiteral("Przygotowano rejestr: "), QStringLiteral("Czy chcesz otworzyć rejsetr."),
                        {},
                        [this] { return Dokument(); }},
                       parent),
      rejestr_(rejestr),
      rodzaj_(rodzaj)
{
    setObjectName(QStringLiteral("TForm148"));
}

SamplesRegisterExport::~SamplesRegisterExport()
{
    if (Form148 == this)
        Form148 = nullptr;
}

RtfDocument SamplesRegisterExport::Dokument()
{
    kit::db::Dataset& probki = rejestr_.Query1;
    RekordyRejestru rekordy(probki, [&probki](int lp) -> TZnacznikiRtf {
        return {ZnacznikWartosci(QStringLiteral("<LP>"), QString::number(lp)),
                ZnacznikTekstu(QStringLiteral("<NRPROBKI>"), tekst(probki, "NrProbki")),
                ZnacznikWartosci(QStringLiteral("<DATAPOB>"), TekstDatyRtf(probki.value(QStringLiteral("DataBadan")))),
                ZnacznikWartosci(QStringLiteral("<CZASPOB>"), CzasPobieraniaRtf(probki.value(QStringLiteral("CzasPobierania")))),
                ZnacznikTekstu(QStringLiteral("<NRZLEC>"), tekst(probki, "NumerEwidencyjnyZlecania")),
                ZnacznikTekstu(QStringLiteral("<RODZAJBADAN>"), DziedzinaRejestruProbek(tekst(probki, "Dziedzina"))),
                ZnacznikTekstu(QStringLiteral("<RODZAJPROBKI>"), tekst(probki, "MetodaPobProbekPow")),
                ZnacznikTekstu(QStringLiteral("<ZWIOZEK>"), tekst(probki, "CechaKrotko"))};
    });
    return EksportujRodzine(rodzina(rodzaj_), rekordy);
}

}  // namespace orders
