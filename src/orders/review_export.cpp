#include "orders/review_export.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/rtf_families.h"
#include "core/safe_file_name.h"
#include "kit/forms/opener.h"
#include "orders/review_printout.h"

#include <QHash>

QString ReviewExportDomain(const QString& kod)
{
    return DomainWordingOf(kod).reviewExport;
}

QString ReviewFileName(const QString& nazwaSkrocona)
{
    return QStringLiteral("Przeglod_") + SafeFileName(nazwaSkrocona) + QStringLiteral(".rtf");
}

namespace {

QString tekst(kit::db::Dataset& d, const char* pole)
{
    return d.fieldByName(QString::fromLatin1(pole)).value().toString();
}

QString nazwaPlikuBiezacegoKlienta()
{
    return ReviewFileName(tekst(DataModule4->TKlient, "NazwaSkrocona"));
}

QString fragment(QChar rola)
{
    return QueryReviewFamily + rola + QStringLiteral(".rtf");
}

}  // namespace

ReviewExport::ReviewExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Przegląd zapytań, ofert i umów\"."), nazwaPlikuBiezacegoKlienta(),
                        QStringLiteral("Przygotowano przegląd zapytań, ofert i umów: "),
                        QStringLiteral("Czy chcesz otworzyć przegląd."),
                        {},
                        [this] { return ReviewDocument(); }},
                       parent),
      Table1(DataModule4->Database1, QStringLiteral("ZAKRESZLECENIA")),
      Table2(DataModule4->Database1, QStringLiteral("METODYBADLAB")),
      Table3(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      Table4(DataModule4->Database1, QStringLiteral("NORMY")),
      DSTable1(&Table1),
      DSTable2(&Table2),
      DSTable3(&Table3)
{
    Table1.setIndexName(QStringLiteral("Zlecenie"));
    Table1.setMasterSource(&DataModule4->DSZlecenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table2.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table2.setMasterSource(&DSTable1);
    Table2.setMasterFields(QStringLiteral("NrMetody"));
    Table3.setIndexName(QStringLiteral("Metoda"));
    Table3.setMasterSource(&DSTable2);
    Table3.setMasterFields(QStringLiteral("NumerRec"));
    Table4.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table4.setMasterSource(&DSTable3);
    Table4.setMasterFields(QStringLiteral("NrNormy"));
    for (kit::db::Table* t : {&Table1, &Table2, &Table3, &Table4}) {
        t->setReadOnly(true);
        t->open();
        t->first();
    }
}

ReviewExport::~ReviewExport()
{
    for (kit::db::Table* t : {&Table4, &Table3, &Table2, &Table1}) {
        t->close();
        t->setMasterSource(nullptr);
    }
}

QString ReviewExport::normy()
{
    QStringList numery;
    for (Table3.first(); !Table3.eof(); Table3.next())
        numery.append(tekst(Table4, "NrNormy"));
    return numery.join(QStringLiteral(", "));
}

QString ReviewExport::podwykonawstwo()
{
    // Each part of the data is escaped on its own: the paragraph marks between them are RTF.
    QString wynik;
    QString ostatni;
    for (Table1.first(); !Table1.eof(); Table1.next()) {
        const QString podwykonawca = tekst(Table2, "Podwykonawca");
        if (podwykonawca.isEmpty())
            continue;
        if (podwykonawca != ostatni)
            wynik += TextPlaceholder({}, ReviewExportDomain(tekst(Table2, "Dziedzina")) +
                                            QStringLiteral(" Podwykonawstwo oznaczeń: ") + podwykonawca)
                         .Wartosc +
                     QStringLiteral("\\par ");
        ostatni = podwykonawca;
    }
    return wynik;
}

RtfDocument ReviewExport::ReviewDocument()
{
    DataModule& dm = *DataModule4;
    RtfDocument dokument;
    const QStringList naglowek = LoadFragment(fragment(u'A'));
    dokument.AddFragment(
        naglowek,
        {TextPlaceholder(QStringLiteral("<KLIENTNAZWA>"), tekst(dm.TKlient, "NazwaPelna")),
         TextPlaceholder(QStringLiteral("<KLIENTADRES>"), tekst(dm.TKlient, "Adres")),
         TextPlaceholder(QStringLiteral("<SPOSOBZGLOSZENIA>"), tekst(dm.TZlecenie, "SposobZgloszenia")),
         ValuePlaceholder(QStringLiteral("<DATAPRZYJECIA>"), RtfDateText(dm.TZlecenie.value(QStringLiteral("DataPrzyjecia")))),
         TextPlaceholder(QStringLiteral("<PRZEDSTAWICIELKLIENTA>"), tekst(dm.TZlecenie, "ZglaszajacyNazwisko")),
         ValuePlaceholder(QStringLiteral("<DATAREALIZACJIPLAN>"),
                          RtfDateText(dm.TZlecenie.value(QStringLiteral("TerminRealizacji")))),
         TextPlaceholder(QStringLiteral("<NRZLECENIA>"), tekst(dm.TZlecenie, "NumerEwidencyjnyZlecania"), false),
         TextPlaceholder(QStringLiteral("<UWAGIDOREALIZACJI>"), tekst(dm.TZlecenie, "Uwagi"))});

    Table1.first();
    const int n = Table1.recordCount();
    for (int lp = 1; lp <= n; ++lp) {
        const QStringList rekord = LoadFragment(fragment(u'B'));
        const bool akredytowana = Table2.value(QStringLiteral("Akredytowana")).toBool();
        dokument.AddFragment(
            rekord,
            {TextPlaceholder(QStringLiteral("<METODABADAN>"),
                            ReviewExportDomain(tekst(Table2, "Dziedzina")) + tekst(Table2, "CechaKrotko")),
             TextPlaceholder(QStringLiteral("<NORMY>"), normy()),
             ValuePlaceholder(QStringLiteral("<AKREDYTOWANA>"), akredytowana ? QStringLiteral("A") : QStringLiteral("N"))});
        Table1.next();
    }

    const QString podwykonawcy = podwykonawstwo();
    dokument.AddFragment(LoadFragment(fragment(u'D')),
                           {ValuePlaceholder(QStringLiteral("<PODWYKONASTWOM>"), podwykonawcy)});
    dokument.AddFragment(LoadFragment(fragment(u'C')));
    return dokument;
}

void ExportReview()
{
    kit::forms::openModal(Form143);
}

void RegisterReview()
{
    RegisterAction(QStringLiteral("Przygotujwydruk1"), [] { PrintReview(); });
    RegisterAction(QStringLiteral("Eksportujdopliku1"), [] { ExportReview(); });
}
