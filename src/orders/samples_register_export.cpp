/*
 * Writes the samples register to an RTF document, one set of placeholders per row of the register
 * window's query. The base window receives the texts and a callback to Dokument(), which walks the
 * query already open in the register instead of running its own. The kind given at construction
 * chooses only the template family; it does not filter the rows.
 */
#include "orders/samples_register_export.h"

#include "kit/text/numbers.h"
#include "core/rtf_families.h"

namespace orders {

namespace {

// Dust leaves the switch by break, so the last return also covers a value outside the enum.
QString family(SampleKind kind)
{
    switch (kind) {
    case SampleKind::Wszystkie: return SamplesRegisterFamily;
    case SampleKind::Chemiczne: return ChemicalSamplesRegisterFamily;
    case SampleKind::Dust: break;
    }
    return DustSamplesRegisterFamily;
}

QString str(kit::db::Dataset& d, const char* field)
{
    return d.fieldByName(QString::fromLatin1(field)).asString();
}

}  // namespace

QString SamplingTimeRtf(const QVariant& time)
{
    if (time.isNull() || !time.isValid() || time.toDouble() == 0)
        return QStringLiteral("---");
    return kit::text::formatGeneral(time.toDouble());
}

// The callback captures this while the base is still being built, before registerWindow_ and kind_
// are set, so it must not be called until construction is over.
SamplesRegisterExport::SamplesRegisterExport(SamplesRegister& registerWindow, SampleKind kind, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr próbek\"."), QStringLiteral("Rejestr probek.rtf"),
                        QStringLiteral("Przygotowano rejestr: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                        {},
                        [this] { return Dokument(); }},
                       parent),
      registerWindow_(registerWindow),
      kind_(kind)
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
    kit::db::Dataset& samples = registerWindow_.Query1;
    // The lambda reads whichever row the dataset stands on when it is called; only the ordinal
    // comes from outside. The domain is translated here because the field's value is a code.
    RegisterRecords records(samples, [&samples](int ordinal) -> RtfPlaceholders {
        return {ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
                TextPlaceholder(QStringLiteral("<NRPROBKI>"), str(samples, "NrProbki")),
                ValuePlaceholder(QStringLiteral("<DATAPOB>"), RtfDateText(samples.value(QStringLiteral("DataBadan")))),
                ValuePlaceholder(QStringLiteral("<CZASPOB>"),
                                 SamplingTimeRtf(samples.value(QStringLiteral("CzasPobierania")))),
                TextPlaceholder(QStringLiteral("<NRZLEC>"), str(samples, "NumerEwidencyjnyZlecania")),
                TextPlaceholder(QStringLiteral("<RODZAJBADAN>"), SamplesRegisterDomain(str(samples, "Dziedzina"))),
                TextPlaceholder(QStringLiteral("<RODZAJPROBKI>"), str(samples, "MetodaPobProbekPow")),
                TextPlaceholder(QStringLiteral("<ZWIOZEK>"), str(samples, "CechaKrotko"))};
    });
    return ExportFamily(family(kind_), records);
}

}  // namespace orders
