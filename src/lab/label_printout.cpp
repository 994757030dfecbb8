#include "lab/label_printout.h"

#include "core/data_module.h"
#include "kit/print/report.h"
#include "lab/equipment_table_printout.h"

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

QString zapytanieEtykiet(bool jedno)
{
    // Each of the four dates is a maximum of its own: the two of a kind may come from different rows.
    return QStringLiteral(
               "SELECT W.NumerRec, W.NrEwidencyjny, W.Etykieta, W.Wzorzec, W.MiejsceUzytkowania, W.Sprawny, "
               "'Wzorcowanie' AS Wzorcow, 'Konserwacja' AS Kons, MAX(Z.DataWzorcow) AS DataWzorcow, "
               "MAX(Z.DataNextW) AS DataNextW, MAX(K.DataKonserwacji) AS DataKonserwacji, MAX(K.DataNextK) AS DataNextK "
               "FROM WYPOSAZENIE W LEFT OUTER JOIN WZORCOWANIA Z ON Z.NumerWyp = W.NumerRec "
               "LEFT OUTER JOIN KONSERWACJA K ON K.NumerWyp = W.NumerRec") +
           (jedno ? QStringLiteral(" WHERE W.NumerRec = :NumerRec") : QString()) +
           QStringLiteral(" GROUP BY W.NumerRec, W.NrEwidencyjny, W.Etykieta, W.Wzorzec, W.MiejsceUzytkowania, W.Sprawny");
}

QRect jednostki(const QRectF& r)
{
    return mmRect(r.x(), r.y(), r.width(), r.height());
}

QString nazwa(const char* rodzaj, const LabelCell& k)
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(rodzaj)).arg(k.Wiersz).arg(k.Kolumna);
}

}  // namespace

LabelPrintout::LabelPrintout(QObject* owner, bool jedno)
    : PrintFrame(owner),
      Table1(DataModule4->Database1, QStringLiteral("USTAWIENIAEtykieta")),
      Query1(DataModule4->Database1),
      etykiety_(Query1)
{
    Table1.setReadOnly(true);
    Table1.open();
    Table1.first();
    Query1.setSql(zapytanieEtykiet(jedno));
    if (jedno) {
        auto& w = DataModule4->TWyposazenie;
        Query1.setParam(QStringLiteral("NumerRec"),
                        w.isOpen() && !w.isEmpty() ? w.value(QStringLiteral("NumerRec")) : QVariant());
    }
    Query1.setReadOnly(true);
    Query1.open();
    uklad_ = ComputeLabelGeometry([this](const QString& pole) {
        return Table1.isEmpty() ? QVariant() : Table1.fieldByName(pole).value();
    });

    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Portrait, QMarginsF(14.97, 14.98, 14.97, 14.98));
    QuickRep1.reportTitle = QStringLiteral("Etykiety wyposażenia pomiarowo badawczego");
    QuickRep1.font = QFont(QStringLiteral("Calibri"), 10);

    Band& tytul = QuickRep1.band(BandType::Title, mm(10.58));
    QFont tytulowa(QStringLiteral("Calibri"), 12);
    tytulowa.setBold(true);
    tytul.addLabel(mmRect(0.26, 2.65, 178.86, 5.29), QStringLiteral("ETYKIETY WYPOSAŻENIA POMIAROWO BADAWCZEGO"))
        .setName(QStringLiteral("Tytul"))
        .setFont(tytulowa)
        .setAlignment(Qt::AlignHCenter);

    auto& etykieta = QuickRep1.detail(&etykiety_, mm(uklad_.HeightMm + 1));
    etykieta.background = Qt::white;
    const QColor obrys = uklad_.Border ? Qt::black : Qt::white;
    for (const LabelCell& k : uklad_.Cells) {
        etykieta.addFrame(jednostki(k.FrameRect)).setName(nazwa("Ramka", k)).setPen(2, obrys).setFill(Qt::white);
        if (!k.Pole)
            continue;
        QFont f(k.Czcionka, k.Rozmiar);
        f.setBold(k.Pogrubiona);
        auto& pole = etykieta.addField(jednostki(*k.Pole), k.DataColumn)
                         .setName(nazwa("Pole", k))
                         .setFont(f)
                         .setColor(k.Czarna ? QColor(Qt::black) : QColor(128, 128, 128));
        if (k.DataColumn == QLatin1String("Wzorzec"))
            pole.setFormat(kit::print::FieldFormat::custom([](const QVariant& v) {
                return !v.isNull() && v.toBool() ? QStringLiteral("Wzorzec") : QStringLiteral("Przyrząd pomiarowy");
            }));
        else if (k.DataColumn.startsWith(QLatin1String("Data")))
            pole.setFormat(DateFormat());
    }
    // The state cells take each item's colour as its label is laid out.
    etykieta.beforePrint = [this](Band& b) {
        const QVariant sprawny = Query1.value(QStringLiteral("Sprawny"));
        const QColor kolor = !sprawny.isNull() && sprawny.toBool() ? QColor(0, 128, 0) : QColor(255, 0, 0);
        for (const LabelCell& k : uklad_.Cells)
            if (k.Stan())
                b.item(nazwa("Ramka", k)).setFill(kolor);
        return true;
    };
    etykieta.addChild(mm(5.29));
}

LabelPrintout::~LabelPrintout()
{
    Query1.close();
    Table1.close();
}

SingleLabelPrintout::SingleLabelPrintout(QObject* owner) : LabelPrintout(owner, true) {}
SingleLabelPrintout::~SingleLabelPrintout()
{
    if (Raport43 == this)
        Raport43 = nullptr;
}

AllLabelsPrintout::AllLabelsPrintout(QObject* owner) : LabelPrintout(owner, false) {}
AllLabelsPrintout::~AllLabelsPrintout()
{
    if (Raport44 == this)
        Raport44 = nullptr;
}
