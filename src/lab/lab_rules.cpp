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

void lab::ZainstalujReguly(DataModule& dm)
{
    dm.TMetody.beforePost = RegulyZapisuMetody;

    // Next due dates of the equipment's history, from the current item's flag and interval.
    const std::pair<kit::db::Query*, RodzajKontroli> historia[] = {
        {&dm.QWzorcowania, RodzajKontroli::Wzorcowanie},
        {&dm.QSprawdzeniaO, RodzajKontroli::SprawdzenieOkresowe},
        {&dm.QKonserwacje, RodzajKontroli::Konserwacja},
    };
    for (const auto& [q, rodzaj] : historia)
        q->beforePost = [&dm, rodzaj = rodzaj](Dataset& d) {
            const TRodzajKontroli& k = OpisKontroli(rodzaj);
            d.setValue("NumerWyp", dm.TWyposazenie.fieldByName("NumerRec").value());
            const auto nastepna =
                NastepnaDataKontroli(rodzaj, dm.TWyposazenie.fieldByName(k.FlagaWyposazenia).value(),
                                     dm.TWyposazenie.fieldByName(k.OkresWyposazenia).value(),
                                     d.fieldByName(k.PoleDaty).asDate());
            if (nastepna)
                d.setValue(k.PoleNastepnej, *nastepna);
        };

    Field& stanPoPom = dm.QWypZlecenia.fieldByName("StanPoPom");
    stanPoPom.onGetText = [](const Field& f, bool) { return TekstStanuPoPomiarze(f.value()); };
    for (const char* pole : {"Wzorcowanie", "SprawdzenieOkr", "SprawdzenieBiez", "Konserwacja", "WloczonyDoEksp"})
        teksty(dm.TWyposazenie, QString::fromLatin1(pole), TekstFlagiTakNie, FlagaZTekstuTakNie);
    teksty(dm.TWyposazenie, "Sprawny", TekstStanu, StanZTekstu);
    teksty(dm.TWyposZlec, "StanPrPom", TekstStanu, StanZTekstu);
    teksty(dm.TWyposZlec, "StanPoPom", TekstStanu, StanZTekstu);
    for (kit::db::Query* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        teksty(*q, "Sprawny", TekstStanu, StanZTekstu);
}
