/*
 * Writes the orders register to an RTF document by stringing together template fragments and
 * filling their placeholders. Dokument() walks the window's own Query1 and, for each order, its
 * linked Query2, so the document holds the rows and ordering that the window currently has. Both
 * queries must be open, and their cursors are moved by the run. The base window receives
 * Dokument() as a callback together with its texts and file name.
 */
#include "orders/orders_register_export.h"

#include "core/rtf_families.h"
#include "orders/orders_register.h"

namespace orders {

namespace {

// The role letter picks the fragment: u'B' gives the family name followed by "B.rtf".
QString fragment(QChar role)
{
    return OrdersRegisterFamily + role + QStringLiteral(".rtf");
}

QString text(kit::db::Dataset& d, const char* field)
{
    return d.fieldByName(QString::fromLatin1(field)).asString();
}

}  // namespace

OrdersRegisterExport::OrdersRegisterExport(OrdersRegister& registerWindow, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr zleceń\"."), QStringLiteral("Rejestr zlecen.rtf"),
                        QStringLiteral("Przygotowano rejestr zleceń: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                        {},
                        [this] { return Dokument(); }},
                       parent),
      registerWindow_(registerWindow)
{
    setObjectName(QStringLiteral("TForm149"));
}

OrdersRegisterExport::~OrdersRegisterExport()
{
    if (Form149 == this)
        Form149 = nullptr;
}

RtfDocument OrdersRegisterExport::Dokument()
{
    kit::db::Dataset& orderRows = registerWindow_.Query1;
    kit::db::Dataset& scope = registerWindow_.Query2;
    RtfDocument document;
    document.AddFragment(LoadFragment(fragment(u'A')));
    orderRows.first();
    // The count is read once and drives the loop. With no orders, just the A and E fragments are
    // written.
    const int n = orderRows.recordCount();
    // Two orders with two scope lines and none give A, B C D D, B C, E.
    for (int ordinal = 1; ordinal <= n; ++ordinal) {
        document.AddFragment(
            LoadFragment(fragment(u'B')),
            {ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
             TextPlaceholder(QStringLiteral("<NRZLECENIA>"), text(orderRows, "NumerEwidencyjnyZlecania")),
             ValuePlaceholder(QStringLiteral("<DATAZLEC>"),
                              RtfDateText(orderRows.value(QStringLiteral("DataPrzyjecia")))),
             ValuePlaceholder(QStringLiteral("<TERMINREAL>"),
                              RtfDateText(orderRows.value(QStringLiteral("TerminRealizacji")))),
             TextPlaceholder(QStringLiteral("<NRSPRAWOZDANIA>"), text(orderRows, "NumerSprawozdania")),
             ValuePlaceholder(QStringLiteral("<DATASPRAWOZDANIA>"),
                              RtfDateText(orderRows.value(QStringLiteral("DataSprawozdanie")))),
             TextPlaceholder(QStringLiteral("<SPOSOBZGLOSZENIA>"), text(orderRows, "SposobZgloszenia")),
             TextPlaceholder(QStringLiteral("<NAZWA>"), text(orderRows, "NazwaSkrocona")),
             TextPlaceholder(QStringLiteral("<ADRES>"), text(orderRows, "Adres")),
             TextPlaceholder(QStringLiteral("<KONTAKT>"), text(orderRows, "OsobaKontaktowa")),
             TextPlaceholder(QStringLiteral("<TELEFON>"), text(orderRows, "Telefon3T"), false)});
        // Written for every order, also one without scope lines.
        document.AddFragment(LoadFragment(fragment(u'C')));
        // The scope needs no query of its own here: it is linked to the current order, so first()
        // starts at that order's lines. Domain codes are turned into the register's wording on the
        // way.
        for (scope.first(); !scope.eof(); scope.next())
            document.AddFragment(
                LoadFragment(fragment(u'D')),
                {TextPlaceholder(QStringLiteral("<DZIEDZINA>"), OrdersRegisterDomain(text(scope, "Dziedzina"))),
                 TextPlaceholder(QStringLiteral("<ZWIOZEK>"), text(scope, "CechaKrotko"))});
        // Advancing the order also moves the scope to the next order's lines, so it must come
        // after the scope loop.
        orderRows.next();
    }
    document.AddFragment(LoadFragment(fragment(u'E')));
    return document;
}

}  // namespace orders
