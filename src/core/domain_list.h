// The 19 measurement domains in the order of the domain list: their codes, names, and what
// the shared fields of a test method mean in each.
#pragma once

#include <QList>
#include <QString>

struct DomainEntry {
    QString Code;         // "CD" ...
    QString Nazwa;       // shown everywhere in place of the code
    // The uncertainty pairs of the method: titles and the absolute unit ("" where unused).
    QString TitleB, UnitB;
    QString TitleA, UnitA;
    QString ThirdTitle;            // "" when the domain has no third pair
    QString LimitUnit;         // unit of GranicaOznaczalnosci
    QString ResultUnit;          // unit of NiepWlasnaJedn
    QString WynikMiejscTitle;         // caption of WynikMiejsc
    bool UsesMultiples = false;            // KrotnoscMiejsc used
    bool Compound = false;             // Cecha, CechaKrotko, MetodaPobProbekPow used
    QString ConverterTitle;        // PrzelicznikPPMnaMG caption, "" when unused
    bool LimitRule = false;       // POLE1D used
};

// In the order of the domain list.
const QList<DomainEntry>& AllDomains();
// The domain of a code compared exactly (case-sensitive); nullptr for any other value.
const DomainEntry* FindDomain(const QString& kod);
// The name shown for a code: empty for anything but one of the 19 codes.
QString DomainName(const QString& kod);
