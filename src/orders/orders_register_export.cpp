#include "orders/orders_register_export.h"

#include "core/rtf_families.h"
#include "orders/orders_register.h"

namespace orders {

namespace {

QString fragment(QChar rola)
{
    return RodzinaRejestrZlecen + rola + QStringLiteral(".rtf");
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
    dokument.DodajFragment(WczytajFragment(fragment(u'A')));
    zlecenia.first();
    const int n = zlecenia.recordCount();
    for (int lp = 1; lp <= n; ++lp) {
        dokument.DodajFragment(
            WczytajFragment(fragment(u'B')),
            {ZnacznikWartosci(QStringLiteral("<LP>"), QString::number(lp)),
             ZnacznikTekstu(QStringLiteral("<NRZLECENIA>"), tekst(zlecenia, "NumerEwidencyjnyZlecania")),
             ZnacznikWartosci(QStringLiteral("<DATAZLEC>"), TekstDatyRtf(zlecenia.value(QStringLiteral("DataPrzyjecia")))),
             ZnacznikWartosci(QStringLiteral("<TERMINREAL>"),
                              TekstDatyRtf(zlecenia.value(QStringLiteral("TerminRealizacji")))),
             ZnacznikTekstu(QStringLiteral("<NRSPRAWOZDANIA>"), tekst(zlecenia, "NumerSprawozdania")),
             ZnacznikWartosci(QStringLiteral("<DATASPRAWOZDANIA>"),
                              TekstDatyRtf(zlecenia.value(QStringLiteral("DataSprawozdanie")))),
             ZnacznikTekstu(QStringLiteral("<SPOSOBZGLOSZENIA>"), tekst(zlecenia, "SposobZgloszenia")),
             ZnacznikTekstu(QStringLiteral("<NAZWA>"), tekst(zlecenia, "NazwaSkrocona")),
             ZnacznikTekstu(QStringLiteral("<ADRES>"), tekst(zlecenia, "Adres")),
             ZnacznikTekstu(QStringLiteral("<KONTAKT>"), tekst(zlecenia, "OsobaKontaktowa")),
             ZnacznikTekstu(QStringLiteral("<TELEFON>"), tekst(zlecenia, "Telefon3T"), false)});
        dokument.DodajFragment(WczytajFragment(fragment(u'C')));
        for (zakres.first(); !zakres.eof(); zakres.next())
            dokument.DodajFragment(
                WczytajFragment(fragment(u'D')),
                {ZnacznikTekstu(QStringLiteral("<DZIEDZINA>"), DziedzinaRejestruZlecen(tekst(zakres, "Dziedzina"))),
                 ZnacznikTekstu(QStringLiteral("<ZWIOZEK>"), tekst(zakres, "CechaKrotko"))});
        zlecenia.next();
    }
    dokument.DodajFragment(WczytajFragment(fragment(u'E')));
    return dokument;
}

}  // namespace orders
