/*
 * Describes the database tables of workplace noise as two parallel chains of three levels:
 * workplace record, its tasks, and the octave spectrum of a task. The 8-hour and the weekly chain
 * share the task and spectrum field lists and differ in their workplace record and in their link
 * fields. The field names are the contract with the windows, which look the fields up by these
 * names.
 */
#include "domains/physical/noise/noise_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace noise {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// The tasks of a workplace; weekly noise has the same fields under its own link.
QList<FieldDef> taskFields()
{
    // The duration and the three level columns are text because one cell holds a list of readings,
    // not a single number. They may not be null, and the second argument supplies the caption for
    // the field.
    QList<FieldDef> fields{
        text(QStringLiteral("OpisCzynnosci"), 255),
        notNull(text(QStringLiteral("CzasEksp"), 32), QStringLiteral("Czas trwania czynności Tm ")),
        notNull(text(QStringLiteral("LAMaks"), 255), QStringLiteral("Maksymalny poziom ciśnienia L A,max")),
        notNull(text(QStringLiteral("LCPIK"), 255), QStringLiteral("Szczytowy poziom ciśnienia L C,pik")),
        notNull(text(QStringLiteral("LAEQi"), 255), QStringLiteral("Równoważny poziom ciśnienia L Aeq,Tmi")),
    };
    // Single numeric values, in contrast to the reading lists above.
    fields += domains::numbers({QStringLiteral("LAEQj"), QStringLiteral("LEX8j"), QStringLiteral("LMax"),
                                QStringLiteral("LPik")});
    return fields;
}

QList<FieldDef> spectrumFields()
{
    // The spectrum window fetches its bands by exactly these ten names, so a rename here has to be
    // made in its kBandFields too.
    return domains::numbers({QStringLiteral("W31Hz"), QStringLiteral("W63Hz"), QStringLiteral("W125Hz"),
                             QStringLiteral("W250Hz"), QStringLiteral("W500Hz"), QStringLiteral("W1kHz"),
                             QStringLiteral("W2kHz"), QStringLiteral("W4kHz"), QStringLiteral("W8kHz"),
                             QStringLiteral("W16kHz")});
}

TableDef halZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord(false, true);
    fields += domains::numbers({QStringLiteral("LMaks"), QStringLiteral("LCPIK"), QStringLiteral("LEX8h"),
                                QStringLiteral("KLMaks"), QStringLiteral("KLCPIK"), QStringLiteral("KLEX8h"),
                                QStringLiteral("ULCPIK"), QStringLiteral("ULMaks"), QStringLiteral("ULEX8h"),
                                QStringLiteral("LAEQTe"), QStringLiteral("ULAEQTe")});
    // Te is added apart from the other numbers because it carries a display format, with at most
    // one decimal place.
    fields << shown(number(QStringLiteral("Te")), QStringLiteral("0.#"));
    return domains::firstLevel(QStringLiteral("HALZLEC"), fields);
}

// Weekly noise lists ULMaks before ULCPIK and gives Te no format of its own.
TableDef halWikZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += domains::numbers({QStringLiteral("LMaks"), QStringLiteral("LCPIK"), QStringLiteral("LEX8h"),
                                QStringLiteral("KLMaks"), QStringLiteral("KLCPIK"), QStringLiteral("KLEX8h"),
                                QStringLiteral("ULMaks"), QStringLiteral("ULCPIK"), QStringLiteral("ULEX8h"),
                                QStringLiteral("LAEQTe"), QStringLiteral("ULAEQTe"), QStringLiteral("Te")});
    return domains::firstLevel(QStringLiteral("HALWIKZLEC"), fields);
}

}  // namespace

QList<TableDef> tables()
{
    // Each lower level names its link field and the dataset above it: HALWYNWIDMO hangs on
    // HalasWyniki through NrHalWyniki, just as HALWYNIKI hangs on HalasZlecenie through NrHalZlec.
    // In both chains the upper table comes before the one that refers to it.
    return {
        halZlec(),
        domains::lowerLevel(QStringLiteral("HALWYNIKI"), QStringLiteral("NrHalZlec"), QStringLiteral("HalasZlecenie"),
                            taskFields()),
        domains::lowerLevel(QStringLiteral("HALWYNWIDMO"), QStringLiteral("NrHalWyniki"), QStringLiteral("HalasWyniki"),
                            spectrumFields()),
        halWikZlec(),
        domains::lowerLevel(QStringLiteral("HALWIKWYNIKI"), QStringLiteral("NrHalWikZlec"),
                            QStringLiteral("HalasWikZlecenie"), taskFields()),
        domains::lowerLevel(QStringLiteral("HALWIKWYNWIDMO"), QStringLiteral("NrHalWikWyniki"),
                            QStringLiteral("HalasWikWyniki"), spectrumFields()),
    };
}

}  // namespace noise
