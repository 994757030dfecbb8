#include "core/domain_datasets.h"

namespace {

const QString kZakres = QStringLiteral("TZakresZlecenia");
const QString kLinkZakresu = QStringLiteral("ZlecenieZakres");

const char* const kStanowisko = "stanowisko pracy";
const char* const kCzynnosc = "czynność zawodowa";

DomainDataset poziom(const char* zbior, const char* tabela, const char* zrodlo, const char* nadrzedny,
                      const char* indeks, const char* opis = "")
{
    return {QString::fromLatin1(zbior), QString::fromLatin1(tabela), QString::fromLatin1(zrodlo),
            QString::fromLatin1(nadrzedny), QString::fromLatin1(indeks), QString::fromUtf8(opis)};
}

// The first level of a domain: its workplaces (or rooms, installations), under the scope line.
DomainDataset pierwszy(const char* zbior, const char* tabela, const char* zrodlo, const char* opis = kStanowisko)
{
    return {QString::fromLatin1(zbior), QString::fromLatin1(tabela), QString::fromLatin1(zrodlo), kZakres,
            kLinkZakresu, QString::fromUtf8(opis)};
}

}  // namespace

const QList<DomainDatasetGroup>& DomainDatasets()
{
    static const QList<DomainDatasetGroup> zbiory = {
        {"HS",
         {pierwszy(dataset::THalasZlecenie.data(), "HALZLEC", "DSHalasZlec"),
          poziom(dataset::THalasWyniki.data(), "HALWYNIKI", "DSHalasWyniki", "THalasZlecenie", "HalasZlecenie",
                 kCzynnosc),
          poziom("THalasWidmo", "HALWYNWIDMO", "DSHalasWidmo", "THalasWyniki", "HalasWyniki")}},
        {"HW",
         {pierwszy(dataset::THalWikZlecenie.data(), "HALWIKZLEC", "DSHalWikZlec"),
          poziom(dataset::THalWikWyniki.data(), "HALWIKWYNIKI", "DSHalWikWyniki", "THalWikZlecenie", "HalasWikZlecenie",
                 kCzynnosc),
          poziom("THalWikWidmo", "HALWIKWYNWIDMO", "DSHalWikWidmo", "THalWikWyniki", "HalasWikWyniki")}},
        {"HZ",
         {pierwszy("THalSrZlecenie", "HALSRZLEC", "DSHalSrZlec", "instalacja"),
          poziom("THalSrZrodlo", "HALSRZRODLO", "DSHalSrZrodlo", "THalSrZlecenie", "HalSrZlecenie"),
          poziom("THalSrPunkt", "HALSRPPOM", "DSHalSrPunkt", "THalSrZlecenie", "HalSrZlecenie", "punkt pomiarowy"),
          poziom("THalSrDzWyniki", "HALSRDWYNIKI", "DSHalSrDzWyniki", "THalSrPunkt", "NumerPunktu"),
          poziom("THalSrNoWyniki", "HALSRNWYNIKI", "DSHalSrNoWyniki", "THalSrPunkt", "NumerPunktu")}},
        {"DO",
         {pierwszy(dataset::TDrgOgZlecenie.data(), "DRGOGZLEC", "DSDrgOgZlec"),
          poziom(dataset::TDrgOgWyniki.data(), "DRGOGWYNIKI", "DSDrgOgWyniki", "TDrgOgZlecenie", "DrgOgZlecenie")}},
        {"DM",
         {pierwszy(dataset::TDrgMiZlecenie.data(), "DRGMIZLEC", "DSDrgMiZlec"),
          poziom(dataset::TDrgMiWyniki.data(), "DRGMIWYNIKI", "DSDrgMiWyniki", "TDrgMiZlecenie", "DrgMiZlecenie")}},
        {"OS",
         {pierwszy("TOswZlecenie", "OSWZLEC", "DSOswZlec", "pomieszczenie"),
          poziom("TOswWyniki", "OSWWYNIKI", "DSOswWyniki", "TOswZlecenie", "OswZlecenie")}},
        {"OE",
         {pierwszy("TOswEwZlecenie", "OSWEWZLEC", "DSOswEwZlec", "pomieszczenie"),
          poziom("TOswEwWyniki", "OSWEWWYNIKI", "DSOswEwWyniki", "TOswEwZlecenie", "OswEwZlecenie", "strefa"),
          poziom("TOswEwPunkty", "OSWEWPUNKT", "DSOswEwPunkty", "TOswEwWyniki", "NrOswEwWyniki"),
          poziom("TOswEwOprawy", "OPREWAK", "DSOswEwOprawy", "TOswEwZlecenie", "OswEwZlecenie")}},
        {"PD",
         {pierwszy("TPylDiZlecenie", "PYLDIZLEC", "DSPylDiZlec"),
          poziom("TPylDiSKon", "PYLDIKON", "DSPylDiSKon", "TPylDiZlecenie", "PylDsZlec"),
          poziom("TPylDiWyniki", "PYLDIWYNIKI", "DSPylDiWyniki", "TPylDiZlecenie", "PylDsZlecenie")}},
        {"PS",
         {pierwszy(dataset::TPylStZlecenie.data(), "PYLSTZLEC", "DSPylStZlec"),
          poziom("TPylStWyniki", "PYLSTWYNIKI", "DSPylStWyniki", "TPylStZlecenie", "PylStZlecenie", kCzynnosc),
          poziom("TPylStCMas", "PYLSTCMAS", "DSPylStCMas", "TPylStWyniki", "PylStWyniki"),
          poziom("TPylStRMas", "PYLSTRMAS", "DSPylStRMas", "TPylStWyniki", "PylStWyniki")}},
        {"PW",
         {pierwszy("TPylWlZlecenie", "PYLWLZLEC", "DSPylWlZlec"),
          poziom("TPylWlCWyniki", "PYLWLCWYNIKI", "DSPylWlCWyniki", "TPylWlZlecenie", "PylDsZlecenie"),
          poziom("TPylWlRWyniki", "PYLWLRWYNIKI", "DSPylWlRWyniki", "TPylWlZlecenie", "PylDsZlecenie"),
          poziom("TPylWlSKon", "PYLWLKON", "DSPylWlSKon", "TPylWlZlecenie", "PylDsZlec")}},
        {"CD",
         {pierwszy("TChemDiZlecenie", "CHEMDIZLEC", "DSChemDiZlec"),
          poziom("TChemDiChWyniki", "CHEMDICHWYNIKI", "DSChemDiChWyniki", "TChemDiZlecenie", "ChemDiZlecenie"),
          poziom("TChemDiWyniki", "CHEMDIWYNIKI", "DSChemDiWyniki", "TChemDiZlecenie", "ChemDiZlecenie")}},
        {"GT",
         {pierwszy("TChemToZlecenie", "CHEMTOKZLEC", "DSChemToZlec"),
          poziom("TChemToChWyniki", "CHEMTOKCHWYNIKI", "DSChemToChWyniki", "TChemToZlecenie", "ChemToZlecenie"),
          poziom("TChemToWyniki", "CHEMTOKWYNIKI", "DSChemToWyniki", "TChemToZlecenie", "ChemToZlecenie")}},
        {"CS",
         {pierwszy(dataset::TChemStZlecenie.data(), "CHEMSTZLEC", "DSChemStZlec"),
          poziom("TChemStChWyniki", "CHEMSTCHWYNIKI", "DSChemStChWyniki", "TChemStZlecenie", "ChemStZlecenie",
                 kCzynnosc),
          poziom("TChemStWyniki", "CHEMSTWYNIKI", "DSChemStWyniki", "TChemStZlecenie", "ChemStZlecenie", kCzynnosc),
          poziom("TChStMas", "CHEMSTMAS", "DSChStMas", "TChemStWyniki", "ChemStWyniki"),
          poziom("TChStChMas", "CHEMSTCHMAS", "DSChStChMas", "TChemStChWyniki", "ChemStWyniki")}},
        {"IC",
         {pierwszy("TCloZlecenie", "CLOZLEC", "DSCloZlec"),
          poziom("TCloWyniki", "CLOWYNIKI", "DSCloWyniki", "TCloZlecenie", "CloZlecenie")}},
        {"WW",
         {pierwszy("TWydWPZlecenie", "WYDWPZLEC", "DSWydWPZlec"),
          poziom("TWydWPWyniki", "WYDWPWYNIKI", "DSWydWPWyniki", "TWydWPZlecenie", "WydWPZlecenie")}},
        {"WL",
         {pierwszy("TWydMTZlecenie", "WYDMTZLEC", "DSWydMTZlec"),
          poziom("TWydMTWyniki", "WYDMTWYNIKI", "DSWydMTWyniki", "TWydMTZlecenie", "WydMTZlecenie")}},
        {"MG",
         {pierwszy("TMikGoZlecenie", "MIKGOZLEC", "DSMikGoZlec"),
          poziom("TMikGoWyniki", "MIKGOWYNIKI", "DSMikGoWyniki", "TMikGoZlecenie", "MikGoZlecenie")}},
        {"MU",
         {pierwszy("TMikUmZlecenie", "MIKUMZLEC", "DSMikUmZlec"),
          poziom("TMikUmWyniki", "MIKUMWYNIKI", "DSMikUmWyniki", "TMikUmZlecenie", "MikUmZlecenie")}},
        {"MZ",
         {pierwszy("TMikZiZlecenie", "MIKZIZLEC", "DSMikZiZlec"),
          poziom("TMikZiWyniki", "MIKZIWYNIKI", "DSMikZiWyniki", "TMikZiZlecenie", "MikZiZlecenie")}},
    };
    return zbiory;
}

const DomainDatasetGroup* DatasetsOfDomain(const QString& kod)
{
    for (const DomainDatasetGroup& z : DomainDatasets())
        if (z.Code == kod)
            return &z;
    return nullptr;
}
