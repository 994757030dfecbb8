/*
 * Hangs callbacks on the data module's datasets and fields, so every window that edits them gets
 * the same behaviour. Nothing is computed at installation; the rules run when a record is posted
 * or a field is shown or typed.
 */
#include "lab/lab_rules.h"

#include "core/data_module.h"
#include "lab/equipment_rules.h"
#include "lab/method_rules.h"

using kit::db::Dataset;
using kit::db::Field;

namespace {

// A field's display and entry texts through a pair of rules; both texts alike.
void texts(Dataset& d, const QString& fieldName, QString (*show)(const QVariant&), bool (*enter)(const QString&))
{
    // The entry rule returns a bool, so typed text is stored as a flag. The ignored bool parameter
    // is why both texts are alike.
    Field& f = d.fieldByName(fieldName);
    f.onGetText = [show](const Field& field, bool) { return show(field.value()); };
    f.onSetText = [enter](Field& field, const QString& text) { field.setValue(enter(text)); };
}

}  // namespace

void lab::InstallRules(DataModule& dm)
{
    dm.TMetody.beforePost.add(MethodSaveRules);

    // Next due dates of the equipment's history, from the current item's flag and interval.
    const std::pair<kit::db::Query*, ControlKind> history[] = {
        {&dm.QWzorcowania, ControlKind::Wzorcowanie},
        {&dm.QSprawdzeniaO, ControlKind::PeriodicCheck},
        {&dm.QKonserwacje, ControlKind::Konserwacja},
    };
    // The kind is copied into each callback because the local array is gone when it runs; the data
    // module is held by reference and must outlive the hooks.
    for (const auto& [q, kind] : history)
        q->beforePost.add([&dm, kind = kind](Dataset& d) {
            const ControlKindEntry& k = ControlDescription(kind);
            // Each post ties the record to the item current at that moment, so the item table must
            // be open and on the right item.
            d.setValue("NumerWyp", dm.TWyposazenie.fieldByName("NumerRec").value());
            const auto next = ComputeNextControlDate(kind, dm.TWyposazenie.fieldByName(k.EquipmentFlag).value(),
                                                     dm.TWyposazenie.fieldByName(k.EquipmentPeriod).value(),
                                                     d.fieldByName(k.DateField).asDate());
            if (next)
                d.setValue(k.NextField, *next);
        });

    // This query's field gets a display text but no entry rule.
    Field& stateAfterMeasurement = dm.QWypZlecenia.fieldByName("StanPoPom");
    stateAfterMeasurement.onGetText = [](const Field& f, bool) { return StateAfterMeasurementText(f.value()); };
    for (const char* fieldName : {"Wzorcowanie", "SprawdzenieOkr", "SprawdzenieBiez", "Konserwacja", "WloczonyDoEksp"})
        texts(dm.TWyposazenie, QString::fromLatin1(fieldName), YesNoFlagText, FlagFromYesNoText);
    texts(dm.TWyposazenie, "Sprawny", StateText, StateFromText);
    texts(dm.TWyposZlec, "StanPrPom", StateText, StateFromText);
    texts(dm.TWyposZlec, "StanPoPom", StateText, StateFromText);
    for (kit::db::Query* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        texts(*q, "Sprawny", StateText, StateFromText);
}
