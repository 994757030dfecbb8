#include "report/chemical_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

int method(DataModule& dm, const QString& agent)
{
    return add(dm.TMetody, {{"Dziedzina", QStringLiteral("CD")},
                            {"Cecha", agent},
                            {"CechaKrotko", agent},
                            {"MetodaPobProbekPow", QStringLiteral("Sorpcja na węglu")},
                            {"Opis", QStringLiteral("Oznaczanie ") + agent},
                            {"WynikMiejsc", 2},
                            {"OblNiepRozsz", 2}});
}

}  // namespace

ChemicalOrder addChemicalOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    ChemicalOrder c;
    const int aceton = method(dm, QStringLiteral("Aceton"));
    const int toluen = method(dm, QStringLiteral("Toluen"));
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.klient);
    c.zlecenie = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                    {"NumerEwidencyjnyZlecania", QStringLiteral("5/2024")},
                                    {"DataPrzyjecia", QDate(2024, 7, 1)}});
    kit::db::Table& chemia = dm.Zbior(QStringLiteral("TChemDiZlecenie"));
    const auto workplace = [&](const char* stanowisko, const char* miejsce) {
        return add(chemia, {{"Stanowisko", QString::fromUtf8(stanowisko)},
                            {"MiejscePomiarow", QString::fromUtf8(miejsce)},
                            {"DataBadan", QDate(2024, 7, 2)}});
    };
    c.benzen = add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("CD"))}});
    c.tokarzBenzen = workplace("Tokarz", "Hala A");
    c.slusarzBenzen = workplace("Ślusarz", "Hala B");
    c.aceton = add(dm.TZakresZlecenia, {{"NrMetody", aceton}});
    c.tokarzAceton = workplace("Tokarz", "Hala A");
    c.slusarzAceton = workplace("Ślusarz", "Hala A");
    c.toluen = add(dm.TZakresZlecenia, {{"NrMetody", toluen}});

    c.zimny = add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("MZ"))}});
    kit::db::Table& zimne = dm.Zbior(QStringLiteral("TMikZiZlecenie"));
    kit::db::Table& czynnosci = dm.Zbior(QStringLiteral("TMikZiWyniki"));
    const bool otwarte = czynnosci.isOpen();
    const struct {
        const char* stanowisko;
        const char* miejsce;
        QList<const char*> czynnosci;
    } opisy[] = {{"Magazynier chłodni", "Komora 1", {"Załadunek", "Rozładunek"}},
                 {"Kierowca", "Rampa", {"Kontrola"}}};
    for (const auto& o : opisy) {
        add(zimne, {{"Stanowisko", QString::fromUtf8(o.stanowisko)}, {"MiejscePomiarow", QString::fromUtf8(o.miejsce)}});
        for (const char* opis : o.czynnosci)
            add(czynnosci, {{"OpisCzynnosci", QString::fromUtf8(opis)}, {"Tdop", QStringLiteral("Ekspozycja ciągła")}});
    }
    if (!otwarte)
        czynnosci.close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), c.zlecenie);
    return c;
}

}  // namespace testsupport
