#include "orders/samples_register_export.h"

#include "kit/text/numbers.h"
#include "core/rtf_families.h"

namespace orders {

namespace {

QString rodzina(SampleKind rodzaj)
{
    switch (rodzaj) {
    case SampleKind::Wszystkie: return SamplesRegisterFamily;
    case SampleKind::Chemiczne: return ChemicalSamplesRegisterFamily;
    case SampleKind::Dust: break;
    }
    return DustSamplesRegisterFamily;
}

QString tekst(kit::db::Dataset& d, const char* pole)
{
    return d.fieldByName(QString::fromLatin1(pole)).asString();
}

}  // namespace

QString SamplingTimeRtf(const QVariant& czas)
{
    if (czas.isNull() || !czas.isValid() || czas.toDouble() == 0)
        return QStringLiteral("---");
    return kit::text::formatGeneral(czas.toDouble());
}

SamplesRegisterExport::SamplesRegisterExport(SamplesRegister& rejestr, SampleKind rodzaj, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr próbek\"."), QStringLiteral("Rejestr probek.rtf"),
                        QStringLiteral("Przygotowano rejestr: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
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
    RegisterRecords rekordy(probki, [&probki](int lp) -> RtfPlaceholders {
        return {ValuePlaceholder(QStringLiteral("<LP>"), QString::number(lp)),
                TextPlaceholder(QStringLiteral("<NRPROBKI>"), tekst(probki, "NrProbki")),
                ValuePlaceholder(QStringLiteral("<DATAPOB>"), RtfDateText(probki.value(QStringLiteral("DataBadan")))),
                ValuePlaceholder(QStringLiteral("<CZASPOB>"), SamplingTimeRtf(probki.value(QStringLiteral("CzasPobierania")))),
                TextPlaceholder(QStringLiteral("<NRZLEC>"), tekst(probki, "NumerEwidencyjnyZlecania")),
                TextPlaceholder(QStringLiteral("<RODZAJBADAN>"), SamplesRegisterDomain(tekst(probki, "Dziedzina"))),
                TextPlaceholder(QStringLiteral("<RODZAJPROBKI>"), tekst(probki, "MetodaPobProbekPow")),
                TextPlaceholder(QStringLiteral("<ZWIOZEK>"), tekst(probki, "CechaKrotko"))};
    });
    return ExportFamily(rodzina(rodzaj_), rekordy);
}

}  // namespace orders
