#include "orders/samples_register_printout.h"

namespace orders {

using kit::print::FieldFormat;
using kit::print::Orientation;

namespace {

QString tytul(SampleKind rodzaj)
{
    switch (rodzaj) {
    case SampleKind::Wszystkie: return QStringLiteral("Rejestr próbek");
    case SampleKind::Chemiczne: return QStringLiteral("Rejestr próbek chemicznych");
    case SampleKind::Dust: break;
    }
    return QStringLiteral("Rejestr próbek pyłu");
}

}  // namespace

SamplesPrintout::SamplesPrintout(QObject* owner, SamplesRegister& rejestr, SampleKind rodzaj)
    : RegisterPrintout(owner, tytul(rodzaj), rodzaj == SampleKind::Dust ? Orientation::Portrait : Orientation::Landscape),
      probki_(rejestr.Query1)
{
    Tytul(tytul(rodzaj).toUpper());
    const bool pyl = rodzaj == SampleKind::Dust;
    const double w = pyl ? 190.0 : 277.0;
    QList<PrintColumn> kolumny{
        {QStringLiteral("Lp"), {}, {}, 0, 8},
        {QStringLiteral("Nr próbki"), {}, QStringLiteral("NrProbki"), 8, pyl ? 34.0 : 36.0},
        {QStringLiteral("Data"), QStringLiteral("pobierania"), QStringLiteral("DataBadan"), pyl ? 42.0 : 44.0, 20,
         FieldFormat::date()},
        {QStringLiteral("Czas"), QStringLiteral("pobierania"), QStringLiteral("CzasPobierania"), pyl ? 62.0 : 64.0, 18,
         FieldFormat::general(), Qt::AlignRight},
        {QStringLiteral("Nr zlecenia"), {}, QStringLiteral("NumerEwidencyjnyZlecania"), pyl ? 84.0 : 86.0, 26},
        {QStringLiteral("Rodzaj badań"), {}, QStringLiteral("Dziedzina"), pyl ? 112.0 : 114.0, pyl ? w - 112 : 60.0,
         FieldFormat::custom([](const QVariant& kod) { return SamplesRegisterDomain(kod.toString()); })},
    };
    if (!pyl) {
        kolumny.append({QStringLiteral("Rodzaj próbki"), {}, QStringLiteral("MetodaPobProbekPow"), 176, 56});
        kolumny.append({QStringLiteral("Związek"), {}, QStringLiteral("CechaKrotko"), 234, w - 234});
    }
    Columns(kolumny, probki_);
}

AllSamplesPrintout::AllSamplesPrintout(QObject* owner, SamplesRegister& rejestr)
    : SamplesPrintout(owner, rejestr, SampleKind::Wszystkie)
{
}

AllSamplesPrintout::~AllSamplesPrintout()
{
    if (Raport37 == this)
        Raport37 = nullptr;
}

ChemicalSamplesPrintout::ChemicalSamplesPrintout(QObject* owner, SamplesRegister& rejestr)
    : SamplesPrintout(owner, rejestr, SampleKind::Chemiczne)
{
}

ChemicalSamplesPrintout::~ChemicalSamplesPrintout()
{
    if (Raport38 == this)
        Raport38 = nullptr;
}

DustSamplesPrintout::DustSamplesPrintout(QObject* owner, SamplesRegister& rejestr)
    : SamplesPrintout(owner, rejestr, SampleKind::Dust)
{
}

DustSamplesPrintout::~DustSamplesPrintout()
{
    if (Raport39 == this)
        Raport39 = nullptr;
}

}  // namespace orders
