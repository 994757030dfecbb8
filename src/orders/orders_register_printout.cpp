/*
 * Lays out the landscape printout of the orders register on the shared register frame. Columns()
 * supplies the header and the order line, and a sub-detail band under it prints the scope of that
 * order. Both bands read the window's live queries, so the link between the queries decides which
 * scope lines belong to an order. The register window must outlive the report.
 */
#include "orders/orders_register_printout.h"

#include "orders/orders_register.h"

namespace orders {

using kit::print::BandType;
using kit::print::FieldFormat;
using kit::print::mm;
using kit::print::mmRect;

OrdersRegisterPrintout::OrdersRegisterPrintout(QObject* owner, OrdersRegister& registerWindow)
    : RegisterPrintout(owner, QStringLiteral("Rejestr zleceń, umów"), kit::print::Orientation::Landscape),
      orders_(registerWindow.Query1),
      scope_(registerWindow.Query2)
{
    Tytul(QStringLiteral("REJESTR ZLECEŃ, UMÓW"));
    const FieldFormat data = FieldFormat::date();
    // Positions and widths are in millimetres and join up without gaps: 8 + 22 = 30, 30 + 18 = 48,
    // and so on to 257 + 20 = 277. A changed width means shifting all columns after it. The first
    // entry has no field, which makes it the running number.
    auto& details = Columns(
        {
            {QStringLiteral("Lp"), {}, {}, 0, 8},
            {QStringLiteral("Numer"), QStringLiteral("zlecenia"), QStringLiteral("NumerEwidencyjnyZlecania"), 8, 22},
            {QStringLiteral("Data"), QStringLiteral("zlecenia"), QStringLiteral("DataPrzyjecia"), 30, 18, data},
            {QStringLiteral("Termin"), QStringLiteral("realizacji"), QStringLiteral("TerminRealizacji"), 48, 18, data},
            {QStringLiteral("Numer"), QStringLiteral("sprawozdania"), QStringLiteral("NumerSprawozdania"), 66, 24},
            {QStringLiteral("Data"), QStringLiteral("sprawozdania"), QStringLiteral("DataSprawozdanie"), 90, 20, data,
             Qt::AlignHCenter},
            {QStringLiteral("Sposób"), QStringLiteral("zgłoszenia"), QStringLiteral("SposobZgloszenia"), 110, 25},
            {{}, QStringLiteral("Nazwa"), QStringLiteral("NazwaSkrocona"), 135, 50},
            {{}, QStringLiteral("Adres"), QStringLiteral("Adres"), 185, 45},
            {QStringLiteral("Zgłaszający"), {}, QStringLiteral("ZglaszajacyNazwisko"), 230, 27},
            {QStringLiteral("Telefon"), {}, QStringLiteral("ZglaszajocyTelefon"), 257, 20},
        },
        orders_);
    // Adds to the header band that Columns() has just made. The label spans the client's name and
    // address, 50 + 45 = 95 mm from 135, and fits on the first header line because those two
    // columns leave it empty.
    QuickRep1.band(BandType::ColumnHeader)
        .addLabel(mmRect(135, 1, 95, 4.5), QStringLiteral("KLIENT"))
        .setFont(Czcionka(8, true))
        .setAlignment(Qt::AlignHCenter);

    // The heading stands under every order, also one without scope lines.
    auto& lines = details.addSubDetail(scope_, mm(5));
    lines.printIfEmpty = true;
    lines.header().height = mm(5);
    lines.header()
        .addLabel(mmRect(8, 0.5, 80, 4.5), QStringLiteral("ZAKRES ZLECENIA"))
        .setName(QStringLiteral("ZakresZlecenia"))
        .setFont(Czcionka(8, true, true));
    // The field holds a code; the format turns it into the register's wording at print time,
    // leaving the dataset unchanged.
    lines.addField(mmRect(8, 0.5, 200, 4), QStringLiteral("Dziedzina"))
        .setName(QStringLiteral("Dziedzina"))
        .setFormat(FieldFormat::custom([](const QVariant& code) { return OrdersRegisterDomain(code.toString()); }));
    // Starts where the domain field ends, 8 + 200 = 208, and takes the rest of the width: 69 mm on
    // a printable width of 277.
    lines.addField(mmRect(208, 0.5, Szerokosc() - 208, 4), QStringLiteral("CechaKrotko"))
        .setName(QStringLiteral("CechaKrotko"))
        .setAlignment(Qt::AlignRight);
    lines.addHorizontalLine(mm(8), mm(4.8), mm(Szerokosc() - 8)).setPen(1);
}

// Clears the global just when it points at this report. PrintRegister sets it to null before
// deleting, so on that path the test finds nothing to clear.
OrdersRegisterPrintout::~OrdersRegisterPrintout()
{
    if (Raport36 == this)
        Raport36 = nullptr;
}

}  // namespace orders
