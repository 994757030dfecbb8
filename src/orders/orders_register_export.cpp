#include "orders/orders_register_export.h"

#include "core/rtf_families.h"
#include "orders/orders_register.h"

namespace orders {

namespace {

QString fragment(QChar rola)
{
    return OrdersRegisterFamily + rola + QStringLiteral(".rtf");
}

QString tekst(kit::db::Dataset& d, const char* pole)
{
    return d.fieldByName(QString::fromLatin1(pole)).asString();
}

}  // namespace

OrdersRegisterExport::OrdersRegisterExport(OrdersRegister& rejestr, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr zleceń\"."), QStringLiteral("Rejestr zlecen.rtf"),
                        QStringLiteral("Przygotowano rejestr zleceń: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                        {},
                        [this] { return Dokument(); }},
                       parent),
      rejestr_(rejestr)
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
    kit::db::Dataset& zlecenia = rejestr_.Query1;
    kit::db::Dataset& zakres = rejestr_.Query2;
    RtfDocument dokument;
    dokument.AddFragment(LoadFragment(fragment(u'A')));
    zlecenia.first();
    const int n = zlecenia.recordCount();
    for (int lp = 1; lp <= n; ++lp) {
        dokument.AddFragment(
            LoadFragment(fragment(u'B')),
            {ValuePlaceholder(QStringLiteral("<LP>"), QString::number(lp)),
             TextPlaceholder(QStringLiteral("<NRZLECENIA>"), tekst(zlecenia, "NumerEwidencyjnyZlecania")),
             ValuePlaceholder(QStringLiteral("<DATAZLEC>"), RtfDateText(zlecenia.value(QStringLiteral("DataPrzyjecia")))),
             ValuePlaceholder(QStringLiteral("<TERMINREAL>"),
                              RtfDateText(zlecenia.value(QStringLiteral("TerminRealizacji")))),
             TextPlaceholder(QStringLiteral("<NRSPRAWOZDANIA>"), tekst(zlecenia, "NumerSprawozdania")),
             ValuePlaceholder(QStringLiteral("<DATASPRAWOZDANIA>"),
                              RtfDateText(zlecenia.value(QStringLiteral("DataSprawozdanie")))),
             TextPlaceholder(QStringLiteral("<SPOSOBZGLOSZENIA>"), tekst(zlecenia, "SposobZgloszenia")),
             TextPlaceholder(QStringLiteral("<NAZWA>"), tekst(zlecenia, "NazwaSkrocona")),
             TextPlaceholder(QStringLiteral("<ADRES>"), tekst(zlecenia, "Adres")),
             TextPlaceholder(QStringLiteral("<KONTAKT>"), tekst(zlecenia, "OsobaKontaktowa")),
             TextPlaceholder(QStringLiteral("<TELEFON>"), tekst(zlecenia, "Telefon3T"), false)});
        dokument.AddFragment(LoadFragment(fragment(u'C')));
        for (zakres.first(); !zakres.eof(); zakres.next())
            dokument.AddFragment(
                LoadFragment(fragment(u'D')),
                {TextPlaceholder(QStringLiteral("<DZIEDZINA>"), OrdersRegisterDomain(tekst(zakres, "Dziedzina"))),
                 TextPlaceholder(QStringLiteral("<ZWIOZEK>"), tekst(zakres, "CechaKrotko"))});
        zlecenia.next();
    }
    dokument.AddFragment(LoadFragment(fragment(u'E')));
    return dokument;
}

}  // namespace orders
