// The 19 measurement domains in the order of the domain list: their codes, names, and what
// the shared fields of a test method mean in each.
#pragma once

#include <QList>
#include <QString>

struct TDziedzina {
    QString Kod;         // "CD" ...
    QString Nazwa;       // shown everywhere in place of the code
    // The uncertainty pairs of the method: titles and the absolute unit ("" where unused).
    QString TytulB, JednostkaB;
    QString TytulA, JednostkaA;
    QString TytulTrzeciej;            // "" when the domain has no third pair
    QString JednostkaGranicy;         // unit of GranicaOznaczalnosci
    QString JednostkaWyniku;          // unit of NiepWlasnaJedn
    QString TytulWynikMiejsc;         // caption of WynikMiejsc
    bool Krotnosc = false;            // KrotnoscMiejsc used
    bool Zwiazek = false;             // Cecha, CechaKrotko, MetodaPobProbekPow used
    QString TytulPrzelicznika;        // PrzelicznikPPMnaMG caption, "" when unused
    bool RegulaGranicy = false;       // POLE1D used
};

// In the order of the domain list.
const QList<TDziedzina>& ListaDziedzin();
// The domain of a code compared exactly (case-sensitive); nullptr for any other value.
const TDziedzina* ZnajdzDziedzine(const QString& kod);
// The name shown for a code: empty for anything but one of the 19 codes.
QString NazwaDziedziny(const QString& kod);
