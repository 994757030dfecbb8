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
    // The third pair of uncertainties: the noise levels stand in the A pair's place without a
    // budget; the fibres are a group of their own.
    enum class Third { None, NoiseLevels, Fibres };
    Third ThirdPair = Third::None;
    bool Ireq = false;  // the method's form carries the uncertainty of IREQ (the cold environment)
};

// In the order of the domain list.
const QList<DomainEntry>& AllDomains();
// The domain of a code compared exactly (case-sensitive); nullptr for any other value.
const DomainEntry* FindDomain(const QString& code);
// The name shown for a code: empty for anything but one of the 19 codes.
QString DomainName(const QString& code);

// How each part of the program words a domain, in the system's own texts: one catalogue row a
// code, so that a new domain's texts are written in one place.
struct DomainWording {
    QString scope;            // the scope grid of the main window and the scope editor
    QString retesting;        // the clients due for re-testing
    QString ordersRegister;   // the orders register, its printout and export
    QString samplesRegister;  // the samples register, its printout and export
    QString reviewExport;     // the review of requests as a document
    QString reviewPrintout;   // the review of requests as a printout
    QString methodCard;       // the method card's method name
};
// The wording of a code compared exactly; every text empty for any other value.
const DomainWording& DomainWordingOf(const QString& code);
