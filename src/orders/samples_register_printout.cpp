/*
 * Lays out the register window's query as a table, in a wide form for all or chemical samples and
 * a narrow one for dust. The shared base class does the whole layout from the kind; the three
 * derived classes only fix that kind and look after their own global pointer.
 */
#include "orders/samples_register_printout.h"

namespace orders {

using kit::print::FieldFormat;
using kit::print::Orientation;

namespace {

QString title(SampleKind kind)
{
    switch (kind) {
    case SampleKind::Wszystkie: return QStringLiteral("Rejestr próbek");
    case SampleKind::Chemiczne: return QStringLiteral("Rejestr próbek chemicznych");
    case SampleKind::Dust: break;
    }
    return QStringLiteral("Rejestr próbek pyłu");
}

}  // namespace

SamplesPrintout::SamplesPrintout(QObject* owner, SamplesRegister& registerWindow, SampleKind kind)
    : RegisterPrintout(owner, title(kind), kind == SampleKind::Dust ? Orientation::Portrait : Orientation::Landscape),
      samples_(registerWindow.Query1)
{
    Tytul(title(kind).toUpper());
    const bool dust = kind == SampleKind::Dust;
    // Usable width in millimetres: the A4 widths of 210 and 297, less 20. The last column is sized
    // from it, so dust ends at 112 + 78 = 190 and the landscape form at 234 + 43 = 277.
    const double w = dust ? 190.0 : 277.0;
    // The numbers in each entry are the left edge and the width. A column must start no earlier
    // than the one before it ends: for dust, 8 + 34 = 42 is where the date begins, and 42 + 20 =
    // 62 where the time does.
    QList<PrintColumn> columns{
        {QStringLiteral("Lp"), {}, {}, 0, 8},
        {QStringLiteral("Nr próbki"), {}, QStringLiteral("NrProbki"), 8, dust ? 34.0 : 36.0},
        {QStringLiteral("Data"), QStringLiteral("pobierania"), QStringLiteral("DataBadan"), dust ? 42.0 : 44.0, 20,
         FieldFormat::date()},
        {QStringLiteral("Czas"), QStringLiteral("pobierania"), QStringLiteral("CzasPobierania"), dust ? 62.0 : 64.0, 18,
         FieldFormat::general(), Qt::AlignRight},
        {QStringLiteral("Nr zlecenia"), {}, QStringLiteral("NumerEwidencyjnyZlecania"), dust ? 84.0 : 86.0, 26},
        {QStringLiteral("Rodzaj badań"), {}, QStringLiteral("Dziedzina"), dust ? 112.0 : 114.0, dust ? w - 112 : 60.0,
         FieldFormat::custom([](const QVariant& code) { return SamplesRegisterDomain(code.toString()); })},
    };
    // Dust rows all carry the same "sączki" text as sample kind, so that column would tell nothing
    // there.
    if (!dust) {
        columns.append({QStringLiteral("Rodzaj próbki"), {}, QStringLiteral("MetodaPobProbekPow"), 176, 56});
        columns.append({QStringLiteral("Związek"), {}, QStringLiteral("CechaKrotko"), 234, w - 234});
    }
    Columns(columns, samples_);
}

AllSamplesPrintout::AllSamplesPrintout(QObject* owner, SamplesRegister& registerWindow)
    : SamplesPrintout(owner, registerWindow, SampleKind::Wszystkie)
{
}

// As in the two destructors below, the global is cleared only if it still refers to this object.
AllSamplesPrintout::~AllSamplesPrintout()
{
    if (Raport37 == this)
        Raport37 = nullptr;
}

ChemicalSamplesPrintout::ChemicalSamplesPrintout(QObject* owner, SamplesRegister& registerWindow)
    : SamplesPrintout(owner, registerWindow, SampleKind::Chemiczne)
{
}

ChemicalSamplesPrintout::~ChemicalSamplesPrintout()
{
    if (Raport38 == this)
        Raport38 = nullptr;
}

DustSamplesPrintout::DustSamplesPrintout(QObject* owner, SamplesRegister& registerWindow)
    : SamplesPrintout(owner, registerWindow, SampleKind::Dust)
{
}

DustSamplesPrintout::~DustSamplesPrintout()
{
    if (Raport39 == this)
        Raport39 = nullptr;
}

}  // namespace orders
