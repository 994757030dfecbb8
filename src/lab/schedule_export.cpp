/*
 * Exports the rows of the open schedule window as an RTF document. When the export runs, the
 * callback wraps the window's Query1 in records filled by SchedulePlaceholders, picks the fragment
 * family from the control group and passes both to ExportFamily. The schedule window has to be
 * open at construction and again at export, since both steps reach it through the same checked
 * accessor.
 */
#include "lab/schedule_export.h"

#include "core/rtf_families.h"
#include "kit/error.h"
#include "lab/equipment_export_records.h"
#include "lab/schedule_window.h"

namespace {

// Turns a missing schedule window into a kit::Error with a readable message instead of a null
// dereference.
ScheduleWindow& schedule()
{
    if (!Form120)
        throw kit::Error(QStringLiteral("Harmonogram kontroli nie jest otwarty."));
    return *Form120;
}

// The four placeholders of one kind of control: "--" for an item not subject to it.
void control(RtfPlaceholders& z, kit::db::Dataset& d, const QString& flag, const QStringList& placeholders,
             const QString& period, const QString& last, const QString& next)
{
    // The flag alone decides: when it is false, an interval or date still stored in the row is not
    // printed. The placeholders must come in the order mark, interval, last date, next date, as
    // they are taken by index.
    const bool isSubject = IsTrue(d, flag);
    const QString no = QStringLiteral("--");
    z << ValuePlaceholder(placeholders[0], isSubject ? QStringLiteral("X") : no)
      << ValuePlaceholder(placeholders[1], isSubject ? RtfNumberText(d.value(period)) : no)
      << ValuePlaceholder(placeholders[2], isSubject ? RtfDateText(DateFromValue(d.value(last))) : no)
      << ValuePlaceholder(placeholders[3], isSubject ? RtfDateText(DateFromValue(d.value(next))) : no);
}

}  // namespace

// Wszystko leaves the switch and shares the final return, so the combined family is also the
// fallback.
QString ScheduleFamily(ScheduleControl k)
{
    switch (k) {
    case ScheduleControl::Wzorcowanie:
        return ScheduleFamilyWz;
    case ScheduleControl::Konserwacja:
        return ScheduleFamilyKo;
    case ScheduleControl::Wszystko:
        break;
    }
    return ScheduleFamilyWziKo;
}

RtfPlaceholders SchedulePlaceholders(kit::db::Dataset& d, int ordinal)
{
    RtfPlaceholders z{
        ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
        TextPlaceholder(QStringLiteral("<NAZWA>"), Tekst(d, QStringLiteral("Nazwa"))),
        TextPlaceholder(QStringLiteral("<TYP>"), Tekst(d, QStringLiteral("TypModel"))),
        TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"), Tekst(d, QStringLiteral("NrEwidencyjny")), false),
        TextPlaceholder(QStringLiteral("<LOKALIZACJA>"), Tekst(d, QStringLiteral("MiejsceUzytkowania"))),
    };
    // The last date comes from DataWO and the next from DataW. The field names differ by one
    // letter, and swapping them would exchange the two dates in the document without any error.
    control(z, d, QStringLiteral("Wzorcowanie"),
             {QStringLiteral("<PW>"), QStringLiteral("<CZWZO>"), QStringLiteral("<DATAWZO>"), QStringLiteral("<DATAWZN>")},
             QStringLiteral("CzasookresWzorcowan"), QStringLiteral("DataWO"), QStringLiteral("DataW"));
    control(z, d, QStringLiteral("Konserwacja"),
             {QStringLiteral("<PK>"), QStringLiteral("<CZKO>"), QStringLiteral("<DATAKOO>"), QStringLiteral("<DATAKON>")},
             QStringLiteral("CzasookresKonserwacji"), QStringLiteral("DataKO"), QStringLiteral("DataK"));
    return z;
}

ScheduleExport::ScheduleExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Harmonogram\"."), QStringLiteral("Harmonogram kontroli.rtf"),
                       QStringLiteral("Przygotowano harmonogram: "), QStringLiteral("Czy chcesz otworzyć harmonogram."),
                       {},
                       [] {
                           // This body runs at export time, so it uses the control group chosen
                           // then, not the one in force when the window was built.
                           ScheduleWindow& window = schedule();
                           DatasetRecords records(window.Query1, SchedulePlaceholders);
                           return ExportFamily(ScheduleFamily(window.Kontrola()), records);
                       }},
                      parent)
{
    setObjectName(QStringLiteral("TForm147"));
    // Rewinds the query, which belongs to the schedule window, so the current row moves there too.
    // Without an open schedule this throws and the construction fails.
    schedule().Query1.first();
}

ScheduleExport::~ScheduleExport()
{
    if (Form147 == this)
        Form147 = nullptr;
}
