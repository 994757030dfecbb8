/*
 * Lays out the printed review form on A4: the laboratory and client heading, boxed rows with the
 * order's data, a table of test methods, and blank boxes to be filled in by hand. The constructor
 * first opens a chain of datasets, from the current order through its grouped scope to a norm, and
 * then builds the bands on top of them. Each row is added as a child of the one before, so the
 * order of the code is the order on paper. The destructor takes the chain apart from its lower
 * end.
 */
#include "orders/review_printout.h"

#include "core/data_module.h"
#include "core/domain_list.h"

#include <QHash>

using kit::print::Band;
using kit::print::BandType;
using kit::print::FieldFormat;
using kit::print::Item;
using kit::print::mm;
using kit::print::mmRect;

QString ReviewPrintoutDomain(const QString& code)
{
    return DomainWordingOf(code).reviewPrintout;
}

namespace {

constexpr double kWidth = 190;  // A4 less the margins
constexpr double kLabel = 55;   // the label column of the boxed rows
// Together with the other two widths this splits a row into boxes at 0 to 55, 55 to 140 and 140 to
// 190 mm, that is 55, 85 and 50 mm wide.
constexpr double kThird = 140;  // where the third box of a row starts

QFont textFont(int size, bool boldFont = false, bool italic = false)
{
    QFont f(QStringLiteral("Arial"), size);
    f.setBold(boldFont);
    f.setItalic(italic);
    return f;
}

// The position and width are given in millimetres, but the band's height is already in report
// units and must not be converted again. It is read here, so the band needs its height before it
// is framed.
void frame(Band& b, double x, double width)
{
    b.addFrame(QRect(mm(x), 0, mm(width), b.height)).setFitBandHeight();
}

// A boxed row: the label (with its explanation under it) in the left box.
Band& row(Band& previous, double rowHeight, const QString& label, const QString& explanation = {})
{
    // The new band hangs on the previous one and is returned, so that the caller can pass it on as
    // the previous band of the next row.
    Band& b = previous.addChild(mm(rowHeight));
    frame(b, 0, kLabel);
    b.addLabel(mmRect(1, 1, kLabel - 2, 5), label).setFont(textFont(9, true));
    if (!explanation.isEmpty())
        b.addLabel(mmRect(1, 6, kLabel - 2, 4), explanation).setFont(textFont(7, false, true));
    return b;
}

// The item takes the name of its data field, which lets the constructor find it again with item()
// to set a format or a font.
Item& field(Band& b, QRect r, const QString& name, kit::print::RecordSource& source)
{
    return b.addField(r, name, &source).setName(name).setWordWrap();
}

// A row whose value box is split: the order's value, then the third box with its own label.
Band& threeFieldRow(Band& previous, const QString& label, const QString& explanation, const QString& leftField,
                    const QString& thirdLabel, const QString& thirdField, kit::print::RecordSource& order)
{
    Band& b = row(previous, 11, label, explanation);
    // The value box is 85 mm wide and the third box 50 mm. The texts start 2 mm and 1 mm inside
    // them, which keeps them off the frames.
    frame(b, kLabel, kThird - kLabel);
    frame(b, kThird, kWidth - kThird);
    field(b, mmRect(kLabel + 2, 1, kThird - kLabel - 4, 9), leftField, order);
    b.addLabel(mmRect(kThird + 1, 1, 22, 5), thirdLabel).setFont(textFont(9, true));
    field(b, mmRect(kThird + 1, 5, kWidth - kThird - 2, 5), thirdField, order);
    return b;
}

}  // namespace

ReviewPrintout::ReviewPrintout(QObject* owner)
    : PrintFrame(owner),
      Table1(DataModule4->Database1, QStringLiteral("ZLECENIE")),
      Query1(DataModule4->Database1),
      Table2(DataModule4->Database1, QStringLiteral("NORMY")),
      LaboratoryTable(DataModule4->Database1, QStringLiteral("LABORATORIUM")),
      DSTable1(&Table1),
      DSQuery1(&Query1),
      order_(Table1),
      scope_(Query1),
      standard_(Table2),
      client_(DataModule4->TKlient),
      laboratory_(LaboratoryTable)
{
    // A table of its own on the same orders, tied to the order that is current in the data module,
    // so the form follows that one record.
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DataModule4->DSZlecenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    // Two methods of one domain and short name share a row, with the lowest norm of their links.
    Query1.setSql(QStringLiteral(
        "SELECT M.Dziedzina, M.CechaKrotko, MIN(N.NumerRec) AS Norma FROM ZAKRESZLECENIA Z "
        "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
        "LEFT OUTER JOIN NORMYMETODY NM ON NM.NrMetody = M.NumerRec "
        "LEFT OUTER JOIN NORMY N ON N.NumerRec = NM.NrNormy "
        "WHERE Z.NrZlecenia = :NumerRec GROUP BY M.Dziedzina, M.CechaKrotko ORDER BY M.Dziedzina, M.CechaKrotko"));
    // The parameter :NumerRec is not set anywhere in this constructor: it comes from the field of
    // that name in the master's current order. The outer joins keep a method that has no norm
    // link; its Norma is then empty and the norm box of its row stays blank.
    Query1.setMasterSource(&DSTable1);
    // Follows the scope query row by row. For a method linked to norms 12 and 7 the query gives
    // Norma 7, so the number printed is that of norm 7.
    Table2.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table2.setMasterSource(&DSQuery1);
    Table2.setMasterFields(QStringLiteral("Norma"));
    // The order matters: the query needs the current order for its parameter, and the norm table
    // needs the query's row.
    Table1.open();
    Query1.open();
    Table2.open();
    LaboratoryTable.open();

    QuickRep1.page = kit::print::PageSetup::a4();
    QuickRep1.reportTitle = QStringLiteral("Przegląd zapytań, ofert i umów");
    QuickRep1.font = textFont(9);

    Band& title = QuickRep1.band(BandType::Title, mm(8));
    field(title, mmRect(0, 1, kWidth, 6), QStringLiteral("NazwaLaboratorium"), laboratory_)
        .setFont(textFont(10, false, true));
    // From here on b points to the band added last. Bands that get no items, such as this one of 5
    // mm, only make a gap.
    Band* b = &title.addChild(mm(5));
    b = &b->addChild(mm(9));
    b->addLabel(mmRect(0, 1, kWidth, 7), QStringLiteral("PRZEGLĄD ZAPYTAŃ, OFERT i UMÓW"))
        .setFont(textFont(14, true))
        .setAlignment(Qt::AlignHCenter);
    b = &b->addChild(mm(5));

    // The height of 12 mm leaves room for two lines of 5 mm, the name from 1 to 6 and the address
    // from 6 to 11.
    b = &row(*b, 12, QStringLiteral("Klient:"), QStringLiteral("(nazwa, adres)"));
    frame(*b, kLabel, kWidth - kLabel);
    field(*b, mmRect(kLabel + 2, 1, kWidth - kLabel - 4, 5), QStringLiteral("NazwaSkrocona"), client_);
    field(*b, mmRect(kLabel + 2, 6, kWidth - kLabel - 4, 5), QStringLiteral("Adres"), client_);

    b = &threeFieldRow(*b, QStringLiteral("Sposób zapytania:"),
                       QStringLiteral("(telefon, e-mail, korespondencja list.)"), QStringLiteral("SposobZgloszenia"),
                       QStringLiteral("Data:"), QStringLiteral("DataPrzyjecia"), order_);
    // The row helper adds its fields without a format, so the date format is set afterwards, on
    // the item looked up by its field name in the band just returned.
    b->item(QStringLiteral("DataPrzyjecia")).setFormat(FieldFormat::date());
    b = &threeFieldRow(*b, QStringLiteral("Przedstawiciel klienta:"), {}, QStringLiteral("ZglaszajacyNazwisko"),
                       QStringLiteral("tel.:"), QStringLiteral("ZglaszajocyTelefon"), order_);
    b = &threeFieldRow(*b, QStringLiteral("Przyjęto do realizacji:"), QStringLiteral("(termin realizacji)"),
                       QStringLiteral("TerminRealizacji"), QStringLiteral("Nr zlecenia:"),
                       QStringLiteral("NumerEwidencyjnyZlecania"), order_);
    b->item(QStringLiteral("TerminRealizacji")).setFormat(FieldFormat::date());
    b->item(QStringLiteral("NumerEwidencyjnyZlecania")).setFont(textFont(9, true)).setAlignment(Qt::AlignRight);

    b = &row(*b, 11, QStringLiteral("Uwagi do realizacji:"));
    frame(*b, kLabel, kWidth - kLabel);
    field(*b, mmRect(kLabel + 2, 1, kWidth - kLabel - 4, 9), QStringLiteral("Uwagi"), order_);

    b = &b->addChild(mm(5));
    b = &b->addChild(mm(8));
    b->addLabel(mmRect(0, 1, kWidth, 6), QStringLiteral("ZAKRES BADAŃ"))
        .setFont(textFont(11, true, true))
        .setAlignment(Qt::AlignHCenter);
    // The heading of the table. It has the same two boxes, 140 and 50 mm wide, as the detail band
    // below, so that the columns line up.
    b = &b->addChild(mm(7));
    frame(*b, 0, kThird);
    frame(*b, kThird, kWidth - kThird);
    b->addLabel(mmRect(1, 1, kThird - 2, 5), QStringLiteral("Metody badań")).setFont(textFont(9, true))
        .setAlignment(Qt::AlignHCenter);
    b->addLabel(mmRect(kThird + 1, 1, kWidth - kThird - 2, 5), QStringLiteral("Norma lub procedura "))
        .setFont(textFont(9, true))
        .setAlignment(Qt::AlignHCenter);

    // Printed once for each row of the scope query, that is once for each pair of domain and short
    // name, not once for each scope line.
    auto& details = QuickRep1.detail(&scope_, mm(12));
    frame(details, 0, kThird);
    frame(details, kThird, kWidth - kThird);
    // The data holds only the domain's code. The custom format turns it into the wording for this
    // form at the time of printing.
    details.addField(mmRect(1, 1, kThird - 2, 5), QStringLiteral("Dziedzina"))
        .setName(QStringLiteral("Dziedzina"))
        .setFormat(FieldFormat::custom([](const QVariant& code) { return ReviewPrintoutDomain(code.toString()); }))
        .setStretch();
    details.addField(mmRect(1, 6, kThird - 2, 5), QStringLiteral("CechaKrotko"))
        .setName(QStringLiteral("CechaKrotko"))
        .setFont(textFont(9, true));
    // Taken from the norm table, not from the scope query, so it is right only because that table
    // moves along with the query's rows.
    field(details, mmRect(kThird + 1, 1, kWidth - kThird - 2, 10), QStringLiteral("NrNormy"), standard_);

    // Left empty for the handwritten review.
    Band& summary = QuickRep1.band(BandType::Summary, mm(14));
    // The summary band itself is the first blank row, and s then moves down through the child
    // bands in the same way as b does above.
    Band* s = &summary;
    // A caption sits at the bottom of its box, to leave the space above for writing. In a band of
    // 18 mm it runs from 13 to 17 mm.
    auto blank = [](Band& w, double from, double width, const QString& caption = {}) {
        frame(w, from, width);
        if (!caption.isEmpty())
            w.addLabel(QRect(mm(from + 1), w.height - mm(5), mm(width - 2), mm(4)), caption)
                .setFont(textFont(7, false, true))
                .setAlignment(Qt::AlignHCenter);
    };
    // Draws the same label box as row(), but into a band that exists already, since the first row
    // has no band before it to hang on.
    auto label = [](Band& w, const QString& text, const QString& explanation = {}) {
        frame(w, 0, kLabel);
        w.addLabel(mmRect(1, 1, kLabel - 2, 5), text).setFont(textFont(9, true));
        if (!explanation.isEmpty())
            w.addLabel(mmRect(1, 6, kLabel - 2, 4), explanation).setFont(textFont(7, false, true));
    };
    label(*s, QStringLiteral("Podwykonawstwo oznaczeń:"), QStringLiteral("(poinformowanie klienta) "));
    blank(*s, kLabel, kWidth - kLabel);
    s = &s->addChild(mm(12));
    label(*s, QStringLiteral("Odstępstwa od metod badań:"));
    blank(*s, kLabel, kWidth - kLabel);
    s = &s->addChild(mm(12));
    label(*s, QStringLiteral("Termin zakończenia:"), QStringLiteral("(sposób przekazania sprawozdania)"));
    blank(*s, kLabel, kWidth - kLabel);
    s = &s->addChild(mm(18));
    label(*s, QStringLiteral("Akceptacja: "));
    // Two equal boxes share what the label column leaves: (190 - 55) / 2 = 67.5 mm, so they run
    // from 55 to 122.5 and from 122.5 to 190.
    const double half = (kWidth - kLabel) / 2;
    blank(*s, kLabel, half, QStringLiteral("(klient)"));
    blank(*s, kLabel + half, half, QStringLiteral("(laboratorium)"));
    s = &s->addChild(mm(18));
    label(*s, QStringLiteral("Uwagi:"));
    blank(*s, kLabel, half);
    blank(*s, kLabel + half, half);

    Band& footer = QuickRep1.band(BandType::PageFooter, mm(8));
    // Starts at 190 - 40 = 150 mm and is aligned right, so the page number ends flush with the
    // boxes above.
    footer.addSystem(mmRect(kWidth - 40, 2, 40, 5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
}

ReviewPrintout::~ReviewPrintout()
{
    // Details leave their masters before the data sources they follow go.
    Table2.close();
    Query1.close();
    Table1.close();
    LaboratoryTable.close();
    // The links are cleared only once every dataset is closed, so no detail tries to follow its
    // master while the chain is being taken apart.
    Table2.setMasterSource(nullptr);
    Query1.setMasterSource(nullptr);
    Table1.setMasterSource(nullptr);
    // Only the instance that the shared pointer refers to resets it. Destroying another printout
    // leaves the pointer as it is.
    if (Raport33 == this)
        Raport33 = nullptr;
}

void PrintReview()
{
    ShowPrintPreview(Raport33);
}
