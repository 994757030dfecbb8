/*
 * Builds one constant table of the datasets of 19 measurement domains and finds a domain's group
 * by its code. Two helpers turn string literals into rows: one for the first level, which hangs
 * under a shared scope dataset, and one for deeper levels, which name their own parent. The table
 * is filled on the first call and shared from then on, so a lookup hands out a pointer into it,
 * not a copy. Rows are tied to each other by name alone, and nothing here checks that a parent or
 * an index exists.
 */
#include "core/domain_datasets.h"

namespace {

// Parent of every first-level row. No row of the table carries this name, so following Parent
// upwards inside a group ends here. As it is a QString filled during start-up, DomainDatasets()
// must not be called first from another file's static initialiser: the name could still be empty
// then, and would stay so in the table.
const QString kZakres = QStringLiteral("TZakresZlecenia");
const QString kScopeLink = QStringLiteral("ZlecenieZakres");

// Both labels stay plain char pointers because the helpers take const char*; this one is also the
// default label of first().
const char* const kStanowisko = "stanowisko pracy";
const char* const kActivity = "czynność zawodowa";

// All six parameters have the same type, so two swapped arguments still compile. They fill the
// fields in order, master becoming Parent and description becoming Label: the HALWYNIKI row gets
// Parent "THalasZlecenie", Index "HalasZlecenie" and Label "czynność zawodowa".
DomainDataset level(const char* datasetName, const char* table, const char* source, const char* master,
                    const char* index, const char* description = "")
{
    // The label alone is read as UTF-8: the identifiers are plain ASCII, while "czynność" read as
    // Latin-1 would come out garbled.
    return {QString::fromLatin1(datasetName), QString::fromLatin1(table), QString::fromLatin1(source),
            QString::fromLatin1(master),      QString::fromLatin1(index), QString::fromUtf8(description)};
}

// The first level of a domain: its workplaces (or rooms, installations), under the scope line.
DomainDataset first(const char* datasetName, const char* table, const char* source,
                    const char* description = kStanowisko)
{
    // Parent and index are fixed here, so a first level cannot be hung under anything else. HZ
    // replaces the default label with "instalacja", OS and OE with "pomieszczenie".
    return {
        QString::fromLatin1(datasetName), QString::fromLatin1(table), QString::fromLatin1(source), kZakres, kScopeLink,
        QString::fromUtf8(description)};
}

}  // namespace

const QList<DomainDatasetGroup>& DomainDatasets()
{
    // Within a group a parent stands before its children, so one pass from the front meets each
    // parent first; keep that when adding rows. Index names cannot be derived from the parent's
    // name: the children of THalSrPunkt link through "NumerPunktu", and those of TPylDiZlecenie
    // through "PylDsZlec" and "PylDsZlecenie".
    static const QList<DomainDatasetGroup> datasets = {
        {"HS",
         {first(dataset::THalasZlecenie.data(), "HALZLEC", "DSHalasZlec"),
          level(dataset::THalasWyniki.data(), "HALWYNIKI", "DSHalasWyniki", "THalasZlecenie", "HalasZlecenie",
                kActivity),
          level("THalasWidmo", "HALWYNWIDMO", "DSHalasWidmo", "THalasWyniki", "HalasWyniki")}},
        {"HW",
         {first(dataset::THalWikZlecenie.data(), "HALWIKZLEC", "DSHalWikZlec"),
          level(dataset::THalWikWyniki.data(), "HALWIKWYNIKI", "DSHalWikWyniki", "THalWikZlecenie", "HalasWikZlecenie",
                kActivity),
          level("THalWikWidmo", "HALWIKWYNWIDMO", "DSHalWikWidmo", "THalWikWyniki", "HalasWikWyniki")}},
        {"HZ",
         {first("THalSrZlecenie", "HALSRZLEC", "DSHalSrZlec", "instalacja"),
          level("THalSrZrodlo", "HALSRZRODLO", "DSHalSrZrodlo", "THalSrZlecenie", "HalSrZlecenie"),
          level("THalSrPunkt", "HALSRPPOM", "DSHalSrPunkt", "THalSrZlecenie", "HalSrZlecenie", "punkt pomiarowy"),
          level("THalSrDzWyniki", "HALSRDWYNIKI", "DSHalSrDzWyniki", "THalSrPunkt", "NumerPunktu"),
          level("THalSrNoWyniki", "HALSRNWYNIKI", "DSHalSrNoWyniki", "THalSrPunkt", "NumerPunktu")}},
        {"DO",
         {first(dataset::TDrgOgZlecenie.data(), "DRGOGZLEC", "DSDrgOgZlec"),
          level(dataset::TDrgOgWyniki.data(), "DRGOGWYNIKI", "DSDrgOgWyniki", "TDrgOgZlecenie", "DrgOgZlecenie")}},
        {"DM",
         {first(dataset::TDrgMiZlecenie.data(), "DRGMIZLEC", "DSDrgMiZlec"),
          level(dataset::TDrgMiWyniki.data(), "DRGMIWYNIKI", "DSDrgMiWyniki", "TDrgMiZlecenie", "DrgMiZlecenie")}},
        {"OS",
         {first("TOswZlecenie", "OSWZLEC", "DSOswZlec", "pomieszczenie"),
          level("TOswWyniki", "OSWWYNIKI", "DSOswWyniki", "TOswZlecenie", "OswZlecenie")}},
        {"OE",
         {first("TOswEwZlecenie", "OSWEWZLEC", "DSOswEwZlec", "pomieszczenie"),
          level("TOswEwWyniki", "OSWEWWYNIKI", "DSOswEwWyniki", "TOswEwZlecenie", "OswEwZlecenie", "strefa"),
          level("TOswEwPunkty", "OSWEWPUNKT", "DSOswEwPunkty", "TOswEwWyniki", "NrOswEwWyniki"),
          level("TOswEwOprawy", "OPREWAK", "DSOswEwOprawy", "TOswEwZlecenie", "OswEwZlecenie")}},
        {"PD",
         {first("TPylDiZlecenie", "PYLDIZLEC", "DSPylDiZlec"),
          level("TPylDiSKon", "PYLDIKON", "DSPylDiSKon", "TPylDiZlecenie", "PylDsZlec"),
          level("TPylDiWyniki", "PYLDIWYNIKI", "DSPylDiWyniki", "TPylDiZlecenie", "PylDsZlecenie")}},
        {"PS",
         {first(dataset::TPylStZlecenie.data(), "PYLSTZLEC", "DSPylStZlec"),
          level("TPylStWyniki", "PYLSTWYNIKI", "DSPylStWyniki", "TPylStZlecenie", "PylStZlecenie", kActivity),
          level("TPylStCMas", "PYLSTCMAS", "DSPylStCMas", "TPylStWyniki", "PylStWyniki"),
          level("TPylStRMas", "PYLSTRMAS", "DSPylStRMas", "TPylStWyniki", "PylStWyniki")}},
        {"PW",
         {first("TPylWlZlecenie", "PYLWLZLEC", "DSPylWlZlec"),
          level("TPylWlCWyniki", "PYLWLCWYNIKI", "DSPylWlCWyniki", "TPylWlZlecenie", "PylDsZlecenie"),
          level("TPylWlRWyniki", "PYLWLRWYNIKI", "DSPylWlRWyniki", "TPylWlZlecenie", "PylDsZlecenie"),
          level("TPylWlSKon", "PYLWLKON", "DSPylWlSKon", "TPylWlZlecenie", "PylDsZlec")}},
        {"CD",
         {first("TChemDiZlecenie", "CHEMDIZLEC", "DSChemDiZlec"),
          level("TChemDiChWyniki", "CHEMDICHWYNIKI", "DSChemDiChWyniki", "TChemDiZlecenie", "ChemDiZlecenie"),
          level("TChemDiWyniki", "CHEMDIWYNIKI", "DSChemDiWyniki", "TChemDiZlecenie", "ChemDiZlecenie")}},
        {"GT",
         {first("TChemToZlecenie", "CHEMTOKZLEC", "DSChemToZlec"),
          level("TChemToChWyniki", "CHEMTOKCHWYNIKI", "DSChemToChWyniki", "TChemToZlecenie", "ChemToZlecenie"),
          level("TChemToWyniki", "CHEMTOKWYNIKI", "DSChemToWyniki", "TChemToZlecenie", "ChemToZlecenie")}},
        {"CS",
         {first(dataset::TChemStZlecenie.data(), "CHEMSTZLEC", "DSChemStZlec"),
          level("TChemStChWyniki", "CHEMSTCHWYNIKI", "DSChemStChWyniki", "TChemStZlecenie", "ChemStZlecenie",
                kActivity),
          level("TChemStWyniki", "CHEMSTWYNIKI", "DSChemStWyniki", "TChemStZlecenie", "ChemStZlecenie", kActivity),
          level("TChStMas", "CHEMSTMAS", "DSChStMas", "TChemStWyniki", "ChemStWyniki"),
          level("TChStChMas", "CHEMSTCHMAS", "DSChStChMas", "TChemStChWyniki", "ChemStWyniki")}},
        {"IC",
         {first("TCloZlecenie", "CLOZLEC", "DSCloZlec"),
          level("TCloWyniki", "CLOWYNIKI", "DSCloWyniki", "TCloZlecenie", "CloZlecenie")}},
        {"WW",
         {first("TWydWPZlecenie", "WYDWPZLEC", "DSWydWPZlec"),
          level("TWydWPWyniki", "WYDWPWYNIKI", "DSWydWPWyniki", "TWydWPZlecenie", "WydWPZlecenie")}},
        {"WL",
         {first("TWydMTZlecenie", "WYDMTZLEC", "DSWydMTZlec"),
          level("TWydMTWyniki", "WYDMTWYNIKI", "DSWydMTWyniki", "TWydMTZlecenie", "WydMTZlecenie")}},
        {"MG",
         {first("TMikGoZlecenie", "MIKGOZLEC", "DSMikGoZlec"),
          level("TMikGoWyniki", "MIKGOWYNIKI", "DSMikGoWyniki", "TMikGoZlecenie", "MikGoZlecenie")}},
        {"MU",
         {first("TMikUmZlecenie", "MIKUMZLEC", "DSMikUmZlec"),
          level("TMikUmWyniki", "MIKUMWYNIKI", "DSMikUmWyniki", "TMikUmZlecenie", "MikUmZlecenie")}},
        {"MZ",
         {first("TMikZiZlecenie", "MIKZIZLEC", "DSMikZiZlec"),
          level("TMikZiWyniki", "MIKZIWYNIKI", "DSMikZiWyniki", "TMikZiZlecenie", "MikZiZlecenie")}},
    };
    return datasets;
}

// Scans the groups from the front, which is cheap for so short a list. The pointer leads into the
// static table, so callers must not delete it. Case counts: "HS" is found, "hs" gives nullptr.
const DomainDatasetGroup* DatasetsOfDomain(const QString& code)
{
    for (const DomainDatasetGroup& z : DomainDatasets())
        if (z.Code == code)
            return &z;
    return nullptr;
}
