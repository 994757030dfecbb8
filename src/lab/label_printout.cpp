/*
 * Builds the A4 report of equipment labels from two datasets: the settings record gives the
 * layout, and the query gives one row for each item to print. The constructor opens both and
 * computes the layout before it creates the bands, because the detail band takes its height and
 * its items from that layout. The band is built once and reused for the rows; only the fill of the
 * state cells is changed while printing. The two subclasses choose between one item and all of
 * them, and clear their own global pointer when destroyed.
 */
#include "lab/label_printout.h"

#include "core/data_module.h"
#include "kit/print/report.h"
#include "lab/equipment_table_printout.h"

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

// The joins pair every calibration of an item with every maintenance, so 3 and 2 rows make 6; the
// maxima are unaffected by such repeats, and the grouping folds them into one row. The outer joins
// keep items without any history, with null dates. Column names and aliases must match the label
// codes, since a cell's code serves as its column name.
QString labelsQuery(bool single)
{
    // Each of the four dates is a maximum of its own: the two of a kind may come from different rows.
    return QStringLiteral(
               "SELECT W.NumerRec, W.NrEwidencyjny, W.Etykieta, W.Wzorzec, W.MiejsceUzytkowania, W.Sprawny, "
               "'Wzorcowanie' AS Wzorcow, 'Konserwacja' AS Kons, MAX(Z.DataWzorcow) AS DataWzorcow, "
               "MAX(Z.DataNextW) AS DataNextW, MAX(K.DataKonserwacji) AS DataKonserwacji, MAX(K.DataNextK) AS DataNextK "
               "FROM WYPOSAZENIE W LEFT OUTER JOIN WZORCOWANIA Z ON Z.NumerWyp = W.NumerRec "
               "LEFT OUTER JOIN KONSERWACJA K ON K.NumerWyp = W.NumerRec") +
           (single ? QStringLiteral(" WHERE W.NumerRec = :NumerRec") : QString()) +
           QStringLiteral(" GROUP BY W.NumerRec, W.NrEwidencyjny, W.Etykieta, W.Wzorzec, W.MiejsceUzytkowania, W.Sprawny");
}

QRect units(const QRectF& r)
{
    return mmRect(r.x(), r.y(), r.width(), r.height());
}

QString name(const char* kind, const LabelCell& k)
{
    // Row 1, column 2 with kind "Ramka" gives "Ramka12", the name by which beforePrint finds the
    // frame again.
    return QStringLiteral("%1%2%3").arg(QLatin1String(kind)).arg(k.Wiersz).arg(k.Kolumna);
}

}  // namespace

LabelPrintout::LabelPrintout(QObject* owner, bool single)
    : PrintFrame(owner),
      Table1(DataModule4->Database1, QStringLiteral("USTAWIENIAEtykieta")),
      Query1(DataModule4->Database1),
      labels_(Query1)
{
    Table1.setReadOnly(true);
    Table1.open();
    Table1.first();
    Query1.setSql(labelsQuery(single));
    if (single) {
        auto& w = DataModule4->TWyposazenie;
        // With no current item the parameter is null, and an SQL comparison with null matches no
        // row.
        Query1.setParam(QStringLiteral("NumerRec"),
                        w.isOpen() && !w.isEmpty() ? w.value(QStringLiteral("NumerRec")) : QVariant());
    }
    Query1.setReadOnly(true);
    Query1.open();
    // The layout is computed once, so later changes to the settings don't reach this report.
    // Without a settings record every field reads as null, which gives zero height and no cells.
    layout_ = ComputeLabelGeometry(
        [this](const QString& field) { return Table1.isEmpty() ? QVariant() : Table1.fieldByName(field).value(); });

    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Portrait, QMarginsF(14.97, 14.98, 14.97, 14.98));
    QuickRep1.reportTitle = QStringLiteral("Etykiety wyposażenia pomiarowo badawczego");
    QuickRep1.font = QFont(QStringLiteral("Calibri"), 10);

    Band& title = QuickRep1.band(BandType::Title, mm(10.58));
    QFont titleFont(QStringLiteral("Calibri"), 12);
    titleFont.setBold(true);
    title.addLabel(mmRect(0.26, 2.65, 178.86, 5.29), QStringLiteral("ETYKIETY WYPOSAŻENIA POMIAROWO BADAWCZEGO"))
        .setName(QStringLiteral("Tytul"))
        .setFont(titleFont)
        .setAlignment(Qt::AlignHCenter);

    auto& label = QuickRep1.detail(&labels_, mm(layout_.HeightMm + 1));
    label.background = Qt::white;
    // Without a border the frames are still added, drawn white on white.
    const QColor outline = layout_.Border ? Qt::black : Qt::white;
    for (const LabelCell& k : layout_.Cells) {
        label.addFrame(units(k.FrameRect)).setName(name("Ramka", k)).setPen(2, outline).setFill(Qt::white);
        // A cell without a text box must stop here: the query has no column for "Nic", and
        // "Sprawny" is shown as a colour.
        if (!k.Pole)
            continue;
        QFont f(k.Czcionka, k.Rozmiar);
        f.setBold(k.Pogrubiona);
        auto& field = label.addField(units(*k.Pole), k.DataColumn)
                          .setName(name("Pole", k))
                          .setFont(f)
                          .setColor(k.Czarna ? QColor(Qt::black) : QColor(128, 128, 128));
        if (k.DataColumn == QLatin1String("Wzorzec"))
            field.setFormat(kit::print::FieldFormat::custom([](const QVariant& v) {
                return !v.isNull() && v.toBool() ? QStringLiteral("Wzorzec") : QStringLiteral("Przyrząd pomiarowy");
            }));
        else if (k.DataColumn.startsWith(QLatin1String("Data")))
            field.setFormat(DateFormat());
    }
    // The state cells take each item's colour as its label is laid out.
    label.beforePrint = [this](Band& b) {
        // The same band items serve every label, so the colour has to be set each time, or a label
        // would keep the one before it. A null state counts as not working and gives red.
        const QVariant inWorkingOrder = Query1.value(QStringLiteral("Sprawny"));
        const QColor colour =
            !inWorkingOrder.isNull() && inWorkingOrder.toBool() ? QColor(0, 128, 0) : QColor(255, 0, 0);
        for (const LabelCell& k : layout_.Cells)
            if (k.Stan())
                b.item(name("Ramka", k)).setFill(colour);
        return true;
    };
    label.addChild(mm(5.29));
}

LabelPrintout::~LabelPrintout()
{
    Query1.close();
    Table1.close();
}

SingleLabelPrintout::SingleLabelPrintout(QObject* owner) : LabelPrintout(owner, true) {}
SingleLabelPrintout::~SingleLabelPrintout()
{
    // The pointer is cleared only if it still refers to this object, so destroying an older report
    // leaves a newer one reachable.
    if (Raport43 == this)
        Raport43 = nullptr;
}

AllLabelsPrintout::AllLabelsPrintout(QObject* owner) : LabelPrintout(owner, false) {}
AllLabelsPrintout::~AllLabelsPrintout()
{
    if (Raport44 == this)
        Raport44 = nullptr;
}
