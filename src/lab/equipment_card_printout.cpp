/*
 * Builds the whole card in the constructor: a table tied to the equipment data source by NumerRec
 * supplies one row, and its values are turned into fixed labels, boxes and frames. The body is a
 * chain of bands in which `b` points to the last one added and each new band is hung under it, so
 * the statements run in printing order and cannot be reordered freely. The small lambdas all rely
 * on the open table or on that moving pointer. The destructor cuts the table's link to the data
 * module and clears the global pointer.
 */
#include "lab/equipment_card_printout.h"

#include "core/data_module.h"
#include "kit/print/report.h"

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

// In millimetres: 190 of the 210 mm of an A4 page, which leaves 20 mm for the two side margins
// together.
constexpr double kWidth = 190;
constexpr double kRow = 6;

QFont textFont(int fontSize, bool boldFont = false)
{
    QFont f(QStringLiteral("Arial"), fontSize);
    f.setBold(boldFont);
    return f;
}

}  // namespace

EquipmentCardPrintout::EquipmentCardPrintout(QObject* owner)
    : PrintFrame(owner), Table1(DataModule4->Database1, QStringLiteral("WYPOSAZENIE"))
{
    // Index field and master field are both NumerRec, so the table narrows to the one row that the
    // master stands on. The link is complete before open(), and read-only mode keeps the card from
    // changing the item.
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DataModule4->DSWyposazenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table1.setReadOnly(true);
    Table1.open();
    // With no current row the field is not read at all: the value is an empty text, and the card
    // still builds with its captions and frames.
    auto text = [this](const char* field) {
        return Table1.isEmpty() ? QString() : Table1.fieldByName(QString::fromLatin1(field)).asString();
    };
    auto isTrue = [this](const char* field) {
        return !Table1.isEmpty() && Table1.fieldByName(QString::fromLatin1(field)).asBoolean();
    };

    QuickRep1.page = kit::print::PageSetup::a4();
    QuickRep1.reportTitle = QStringLiteral("Karta ewidencyjna wyposażenia");
    QuickRep1.font = textFont(10);

    Band& title = QuickRep1.band(BandType::Title, mm(14));
    title.addLabel(mmRect(0, 3, kWidth, 8), QStringLiteral("KARTA EWIDENCYJNA WYPOSAŻENIA"))
        .setFont(textFont(14, true))
        .setAlignment(Qt::AlignHCenter);

    // The item's names in one framed block.
    const QList<std::pair<const char*, const char*>> captionedFields = {{"Nazwa:", "Nazwa"},
                                                                        {"Typ, model:", "TypModel"},
                                                                        {"Nr fabryczny:", "NrFabryczny"},
                                                                        {"Nr ewidencyjny:", "NrEwidencyjny"},
                                                                        {"Lokalizacja:", "MiejsceUzytkowania"}};
    // Five rows of 6 mm plus 2 mm make a block of 32 mm. The rows start at 1, 7, 13, 19 and 25 mm,
    // so the last ends at 31 mm, 1 mm inside the frame.
    Band* b = &title.addChild(mm(captionedFields.size() * kRow + 2));
    b->addFrame(mmRect(0, 0, kWidth, captionedFields.size() * kRow + 2));
    double y = 1;
    for (const auto& [label, field] : captionedFields) {
        b->addLabel(mmRect(2, y, 40, kRow), QString::fromUtf8(label));
        b->addLabel(mmRect(44, y, kWidth - 46, kRow), text(field))
            .setName(QString::fromLatin1(field))
            .setFont(textFont(10, true));
        y += kRow;
    }

    // A caption with a box after it, "X" in the box when the condition holds.
    auto field = [](Band& w, double x, double width, const QString& caption, bool checked, const QString& name) {
        // The box follows the caption's width: x 4 and width 45 put it at 49 to 55 mm. Its label
        // is added even when unchecked, with an empty text, so the named label exists on every
        // card.
        w.addLabel(mmRect(x, 1, width, kRow), caption);
        w.addFrame(mmRect(x + width, 0.5, 6, 5));
        w.addLabel(mmRect(x + width, 0.8, 6, 4.5), checked ? QStringLiteral("X") : QString())
            .setName(name)
            .setAlignment(Qt::AlignHCenter);
    };
    // Captures `b` by reference and leaves it on the new caption band, so the next b->addChild
    // lands below the caption. The pointer must already be set when this is called.
    auto header = [&](const QString& caption) {
        b = &b->addChild(mm(9));
        b->addLabel(mmRect(0, 3, kWidth, kRow), caption).setFont(textFont(10, true));
    };

    header(QStringLiteral("Rodzaj wyposażenia"));
    b = &b->addChild(mm(kRow + 1));
    // One flag drives both boxes in opposite senses, so exactly one gets its "X". With no row the
    // flag reads as false and the mark goes to "Przyrząd pomiarowy".
    const bool standard = isTrue("Wzorzec");
    field(*b, 4, 45, QStringLiteral("Przyrząd pomiarowy: "), !standard, QStringLiteral("Przyrzad"));
    field(*b, 80, 30, QStringLiteral("Wzorzec:"), standard, QStringLiteral("Wzorzec"));

    header(QStringLiteral("Rodzaj kontroli"));
    b = &b->addChild(mm(kRow + 1));
    field(*b, 4, 30, QStringLiteral("Wzorcowanie:"), isTrue("Wzorcowanie"), QStringLiteral("Wzorcowanie"));
    field(*b, 50, 30, QStringLiteral("Konserwacja:"), isTrue("Konserwacja"), QStringLiteral("Konserwacja"));
    b = &b->addChild(mm(kRow + 1));
    field(*b, 4, 45, QStringLiteral("Sprawdzenie okresowe:"), isTrue("SprawdzenieOkr"),
          QStringLiteral("SprawdzenieOkr"));
    field(*b, 80, 45, QStringLiteral("Sprawdzenie bieżące:"), isTrue("SprawdzenieBiez"),
          QStringLiteral("SprawdzenieBiez"));

    // An interval prints with its caption and unit only when it is filled.
    header(QStringLiteral("Częstość kontroli"));
    for (const auto& [caption, period] : {std::pair{"Wzorcowanie:", "CzasookresWzorcowan"},
                                          std::pair{"Sprawdzenie okresowe:", "CzasookresSprawdzenOkr"},
                                          std::pair{"Konserwacja:", "CzasookresKonserwacji"}}) {
        // The interval's own text decides, not the flag of its control: an interval of 12 prints
        // even if that control's box above is blank. When all three are empty the heading stands
        // alone.
        const QString value = text(period);
        if (value.isEmpty())
            continue;
        b = &b->addChild(mm(kRow));
        b->addLabel(mmRect(4, 0.5, 45, kRow), QString::fromUtf8(caption));
        b->addLabel(mmRect(50, 0.5, 15, kRow), value).setName(QString::fromLatin1(period)).setAlignment(Qt::AlignRight);
        b->addLabel(mmRect(67, 0.5, 25, kRow), QStringLiteral("miesiące"));
    }

    const QString scope = text("ZakresWzorcow");
    // Here the caption depends on the value as well, so an empty range takes up no space.
    if (!scope.isEmpty()) {
        b = &b->addChild(mm(kRow + 3));
        b->addLabel(mmRect(0, 3, 45, kRow), QStringLiteral("Zakres wzorcowania:")).setFont(textFont(10, true));
        b->addLabel(mmRect(46, 3, kWidth - 46, kRow), scope).setName(QStringLiteral("ZakresWzorcow")).setStretch();
    }

    header(QStringLiteral("Etykieta"));
    b = &b->addChild(mm(kRow));
    b->addLabel(mmRect(4, 0.5, kWidth - 4, kRow), text("Etykieta")).setName(QStringLiteral("Etykieta"));

    // Room for the handwritten entries.
    header(QStringLiteral("Adres jednostki dokonującej kontroli metrologicznej:"));
    b = &b->addChild(mm(20));
    b->addFrame(mmRect(0, 1, kWidth, 18));
    header(QStringLiteral("Data włączenia do eksploatacji:"));
    b = &b->addChild(mm(10));
    b->addFrame(mmRect(0, 1, 60, 8));

    // An empty band of 6 mm, serving as the gap above the signature boxes.
    b = &b->addChild(mm(6));
    b = &b->addChild(mm(24));
    // Each box is about 63.3 mm wide, so they start at 0, 63.3 and 126.7 mm, share their edges and
    // end at the full width.
    const double third = kWidth / 3;
    int i = 0;
    for (const char* caption : {"Odpowiedzialny za urządzenia", "Data", "Podpis"}) {
        b->addFrame(mmRect(i * third, 0, third, 22));
        b->addLabel(mmRect(i * third + 1, 1, third - 2, 5), QString::fromUtf8(caption))
            .setFont(textFont(9, true))
            .setAlignment(Qt::AlignHCenter);
        ++i;
    }

    // Added to the report itself and not to the chain in `b`, so it stays out of the order of the
    // body bands.
    Band& footer = QuickRep1.band(BandType::PageFooter, mm(8));
    footer.addSystem(mmRect(kWidth - 40, 2, 40, 5), kit::print::SystemKind::PageOfPages, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
}

EquipmentCardPrintout::~EquipmentCardPrintout()
{
    // The master source belongs to the data module, so the table is closed and unlinked before it
    // is destroyed as a member.
    Table1.close();
    Table1.setMasterSource(nullptr);
    if (Raport40 == this)
        Raport40 = nullptr;
}
