#include "lab/lab_rules.h"

#include "core/data_module.h"
#include "lab/equipment_rules.h"
#include "lab/method_rules.h"

using kit::db::Dataset;
using kit::db::Field;

namespace {

// A field's display and entry texts through a pair of rules; both texts alike.
void teksty(Dataset& d, const QString& pole, QString (*pokaz)(const QVariant&), bool (*wpisz)(const QString&))
{
    Field& f = d.fieldByName(pole);
    f.onGetText = [pokaz](const Field& field, bool) { return pokaz(field.value()); };
    f.onSetText = [wpisz](Field& field, const QString& text) { field.setValue(wpisz(text)); };
}

}  // namespace

void lab::InstallRules(DataModule& dm)
{
    dm.TMetody.beforePost.add(MethodSaveRules);

    // Next due dates of the equipment's history, from the current item's flag and interval.
    const std::pair<kit::db::Query*, ControlKind> historia[] = {
        {&dm.QWzorcowania, ControlKind::Wzorcowanie},
        {&dm.QSprawdzeniaO, ControlKind::PeriodicCheck},
        {&dm.QKonserwacje, ControlKind::Konserwacja},
    };
    for (const auto& [q, rodzaj] : historia)
        q->beforePost.add([&dm, rodzaj = rodzaj](Dataset& d) {
            const ControlKindEntry& k = ControlDescription(rodzaj);
            d.setValue("NumerWyp", dm.TWyposazenie.fieldByName("NumerRec").value());
            const auto nastepna =
                ComputeNextControlDate(rodzaj, dm.TWyposazenie.fieldByName(k.EquipmentFlag).value(),
                                     dm.TWyposazenie.fieldByName(k.EquipmentPeriod).value(),
                                     d.fieldByName(k.DateField).asDate());
            if (nastepna)
                d.setValue(k.NextField, *nastepna);
        });

    Field& stanPoPom = dm.QWypZlecenia.fieldByName("StanPoPom");
    stanPoPom.onGetText = [](const Field& f, bool) { return StateAfterMeasurementText(f.value()); };
    for (const char* pole : {"Wzorcowanie", "SprawdzenieOkr", "SprawdzenieBiez", "Konserwacja", "WloczonyDoEksp"})
        teksty(dm.TWyposazenie, QString::fromLatin1(pole), YesNoFlagText, FlagFromYesNoText);
    teksty(dm.TWyposazenie, "Sprawny", StateText, StateFromText);
    teksty(dm.TWyposZlec, "StanPrPom", StateText, StateFromText);
    teksty(dm.TWyposZlec, "StanPoPom", StateText, StateFromText);
    for (kit::db::Query* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        teksty(*q, "Sprawny", StateText, StateFromText);
}
