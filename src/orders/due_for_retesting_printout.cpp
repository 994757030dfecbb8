/*
 * Lays out a landscape list entirely in its constructor: one table of columns binds headings to
 * fields of the window's query, and an extra label is then placed in the header band. The domain
 * code is turned into readable text while printing, so the query delivers only the code.
 */
#include "orders/due_for_retesting_printout.h"

#include "orders/due_for_retesting.h"

namespace orders {

using kit::print::FieldFormat;

DueForRetestingPrintout::DueForRetestingPrintout(QObject* owner, DueForRetestingWindow& window)
    : RegisterPrintout(owner, QStringLiteral("Klienci z mijającym terminem badań."), kit::print::Orientation::Landscape),
      list_(window.Query1)
{
    Tytul(QStringLiteral("KLIENCI Z MIJAJĄCYM TERMINEM BADAŃ"));
    // The last two numbers are left edge and width in millimetres, and each column starts where
    // the previous one ends: 8 + 45 = 53, up to 255 + 22 = 277. The two columns without a heading
    // span 45 + 27 = 72 from 157, exactly the label below, so moving or resizing them means
    // changing that label too.
    Columns(
        {
            {QStringLiteral("Lp"), {}, {}, 0, 8},
            {QStringLiteral("Klient"), {}, QStringLiteral("NazwaSkrocona"), 8, 45},
            {QStringLiteral("Adres"), {}, QStringLiteral("Adres"), 53, 50},
            {QStringLiteral("Osoba kontaktowa"), {}, QStringLiteral("OsobaKontaktowa"), 103, 32},
            {QStringLiteral("Telefon"), {}, QStringLiteral("Telefon1T"), 135, 22},
            {{}, {}, QStringLiteral("Dziedzina"), 157, 45,
             FieldFormat::custom([](const QVariant& code) { return RetestingDomain(code.toString()); })},
            {{}, {}, QStringLiteral("CechaKrotko"), 202, 27},
            {QStringLiteral("Nr zlecenia"), {}, QStringLiteral("NumerEwidencyjnyZlecania"), 229, 26},
            {QStringLiteral("Data zlecenia"), {}, QStringLiteral("DataPrzyjecia"), 255, 22, FieldFormat::date()},
        },
        list_);
    // "Badany czynnik" stands over the domain text and the agent.
    QuickRep1.band(kit::print::BandType::ColumnHeader)
        .addLabel(kit::print::mmRect(157, 1, 72, 4.5), QStringLiteral("Badany czynnik"))
        .setFont(Czcionka(8, true));
}

DueForRetestingPrintout::~DueForRetestingPrintout()
{
    // Another printout may already be registered; its pointer must survive this destructor.
    if (Raport45 == this)
        Raport45 = nullptr;
}

}  // namespace orders
