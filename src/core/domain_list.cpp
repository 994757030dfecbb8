/*
 * Holds the fixed descriptions of the measurement domains: for each code one entry with its name,
 * uncertainty labels, units and flags, and one set of wordings for use in different places. The
 * entries form an ordered list, with small helpers filling in those of related domains, while the
 * wordings sit in a hash; both are built on first use and not changed afterwards. The two are
 * joined only by the domain code, so a new domain needs a row in each. Lookups return pointers or
 * references into this static data, and an unknown code gives a null pointer or empty texts, not
 * an error.
 */
#include "core/domain_list.h"

#include <QHash>

namespace {

// These shared labels are QStrings filled during start-up, and build() copies them into the
// entries. AllDomains() must therefore not be called first from another file's static initialiser,
// or the list could keep empty labels for good. This one serves every domain except the lighting
// ones and IC, which word their own.
const QString kIndexDecimals = QStringLiteral("Wskaźnik narażenia (miejsc po przecinku)");
// Goes with the unit "dm3/min" wherever it is used: both chemical() domains, both dust() domains
// and PW.
const QString kSampling = QStringLiteral("Niepewność pobierania próbki powietrza");
// The unit beside this label changes with the domain: "dB" for noise, "m/s2" for vibration, "lx"
// for lighting, "mg/m3" for GT and "W/m2" for WW.
const QString kInstruments = QStringLiteral("Niepewność oprzyrządowania");
// A second-pair label, used by GT, MU and MG, each with its own unit.
const QString kAdditional = QStringLiteral("Dodatkowa składowa niepewności");
// The second pair of the dust domains and of PW, in "mg" each time.
const QString kGravimetric = QStringLiteral("Niepewność analizy wagowej");
// The first pair of MG and MZ, in °C for both.
const QString kProbes = QStringLiteral("Niepewność sond temperaturowych");
const QString kRepeatability = QStringLiteral("Powtarzalność/Odtwarzalność");
// WL and IC have this as their only uncertainty pair; their second one stays empty.
const QString kMethod = QStringLiteral("Niepewność metody");

// Shared by CD and CS, which differ only in code and name, so a change here reaches both. GT is a
// chemical domain too but is written out in build(), because its uncertainties, its "ppm" unit and
// its conversion factor label differ.
DomainEntry chemical(const QString& code, const QString& name)
{
    // The values are positional, so their order must follow the declaration of DomainEntry.
    // Positions three to six are two pairs of uncertainty label and unit, and the seventh is the
    // label of a third uncertainty, empty here. Neighbouring strings or flags that change places
    // still compile and would only show up as wrong texts or behaviour.
    return {code, name, kSampling, "dm3/min", "Niepewność oznaczenia związku w próbce",
            "mg", {},   "mg",      "mg/m3",   kIndexDecimals,
            true, true, {},        true};
}

// Serves PD and PS. Besides the second label, it differs from chemical() in the second of the two
// adjacent flags, which is false here. PW does not use it, since it adds a third uncertainty and
// other units.
DomainEntry dust(const QString& code, const QString& name)
{
    return {code, name,    kSampling,      "dm3/min", kGravimetric, "mg", {},
            "mg", "mg/m3", kIndexDecimals, true,      false,        {},   true};
}

// Serves HS and HW with a third uncertainty and HZ without one. The label and the ThirdPair kind
// both follow from the one argument, so they cannot disagree.
DomainEntry noise(const QString& code, const QString& name, bool thirdPair)
{
    // With thirdPair true the seventh value is "Niepewność"; with false it is a null string. The
    // second pair is empty in both cases, so noise has either the first and third uncertainty or
    // just the first.
    DomainEntry d{code, name, kInstruments,   "dB", {},    {}, thirdPair ? QStringLiteral("Niepewność") : QString(),
                  "dB", "dB", kIndexDecimals, true, false, {}, false};
    // Set by name after construction because ThirdPair comes after the fourteen values given
    // above. For HZ the assignment is skipped and the member keeps the default DomainEntry gives
    // it.
    if (thirdPair)
        d.ThirdPair = DomainEntry::Third::NoiseLevels;
    return d;
}

// Serves DO and DM. One uncertainty pair is filled; the empty second label and unit belong
// together, so fill both or neither.
DomainEntry vibration(const QString& code, const QString& name)
{
    return {code, name, kInstruments, "m/s2", {}, {}, {}, "m/s2", "m/s2", kIndexDecimals, true, false, {}, false};
}

// Serves OS and OE. Unlike the noise, dust, chemical and vibration domains, its flags are all
// false, and its decimals label speaks of the mean illuminance, not of the exposure index.
DomainEntry lighting(const QString& code, const QString& name)
{
    return {code, name, kInstruments, "lx", kRepeatability, "lx", {}, "lx", "lx",
            QStringLiteral("Średnie natężenie (miejsc po przecinku)"), false, false, {}, false};
}

// Called once, by AllDomains(). Domains that share a pattern go through a helper; the others are
// spelt out value by value.
QList<DomainEntry> build()
{
    // This order is what callers of AllDomains() see, and it differs from that of
    // DomainDatasets(), which starts with HS, so match the two lists by code and not by position.
    // Values left off the end of an entry take the defaults of DomainEntry. MZ has to write
    // Third::None because initialisation is positional and its last flag comes after that member;
    // PW stops at Third::Fibres. Only GT and PW fill the thirteenth value, with labels for the ppm
    // conversion factor and the limit of quantification.
    return {
        chemical("CD", QStringLiteral("Chemia (w tym metale) próbki powietrza metoda dozymetrii indywidualnej")),
        chemical("CS", QStringLiteral("Chemia (w tym metale) próbki powietrza metoda stacjonarna")),
        {"GT", QStringLiteral("Chemia pomiary za pomocą przyrządów o bezpośrednim odczycie"), kInstruments,
         "mg/m3", kAdditional, "mg/m3", {}, "ppm", "mg/m3", kIndexDecimals, true, true,
         QStringLiteral("Przelicznik z ppm na mg/m3"), true},
        dust("PD", QStringLiteral("Pyły metoda dozymetrii indywidualnej")),
        dust("PS", QStringLiteral("Pyły metoda stacjonarna")),
        noise("HS", QStringLiteral("Hałas, ekspozycja 8 godzinna"), true),
        noise("HW", QStringLiteral("Hałas, ekspozycja tygodniowa"), true),
        noise("HZ", QStringLiteral("Emisja hałasu do środowiska od instalacji"), false),
        vibration("DO", QStringLiteral("Drgania o działaniu ogólnym")),
        vibration("DM", QStringLiteral("Drgania o działaniu miejscowym")),
        {"MU",
         QStringLiteral("Mikroklimat umiarkowany"),
         QStringLiteral("Niepewność tempa metabolizmu"),
         "W/m2",
         kAdditional,
         "w PMV",
         {},
         " ",
         "w PMV",
         kIndexDecimals,
         false,
         false,
         {},
         false},
        {"MG",
         QStringLiteral("Mikroklimat gorący"),
         kProbes,
         QStringLiteral("°C"),
         kAdditional,
         QStringLiteral("°C"),
         {},
         QStringLiteral("°C"),
         QStringLiteral("°C"),
         kIndexDecimals,
         false,
         false,
         {},
         false},
        {"MZ",
         QStringLiteral("Mikroklimat zimny"),
         kProbes,
         QStringLiteral("°C"),
         QStringLiteral("Niepewność sondy anemometrycznej"),
         "m/s",
         {},
         QStringLiteral("°C"),
         QStringLiteral("°C"),
         kIndexDecimals,
         false,
         false,
         {},
         false,
         DomainEntry::Third::None,
         true},
        lighting("OS", QStringLiteral("Oświetlenie miejsc pracy")),
        lighting("OE", QStringLiteral("Oświetlenie ewakuacyjne")),
        {"WL",
         QStringLiteral("Wydatek energetyczny (metoda tablicowa)"),
         kMethod,
         "W/m2",
         {},
         {},
         {},
         "W/m2",
         "W/m2",
         kIndexDecimals,
         false,
         false,
         {},
         false},
        {"WW",
         QStringLiteral("Wydatek energetyczny (metoda wentylacji płuc)"),
         kInstruments,
         "W/m2",
         kRepeatability,
         "W/m2",
         {},
         "W/m2",
         "W/m2",
         kIndexDecimals,
         false,
         false,
         {},
         false},
        {"IC",
         QStringLiteral("Odporność cieplna zestawu odzieży"),
         kMethod,
         "clo",
         {},
         {},
         {},
         "clo",
         "clo",
         QStringLiteral("Wskaźnik Icl (miejsc po przecinku)"),
         false,
         false,
         {},
         false},
        {"PW", QStringLiteral("Pyły i włókna respirabilne metoda dozymetrii indywidualnej"), kSampling, "dm3/min",
         kGravimetric, "mg", QStringLiteral("Niepewność oznaczenia włókien na sączku"), "mg", QStringLiteral("wł./cm3"),
         kIndexDecimals, true, false, QStringLiteral("Granica oznaczalności (włókien/mm2)"), true,
         DomainEntry::Third::Fibres},
    };
}

// Each row gives seven texts in a fixed order, and a text left out would shift the later ones into
// the wrong place without a compile error. The texts are separate from the names in build(): CD is
// "Chemia (w tym metale), met. dozymetrii" here but has a longer name there, so a renamed domain
// must be changed in both. If a code were listed twice, the later row would replace the earlier
// one, whereas FindDomain() returns the first match in its list.
const QHash<QString, DomainWording>& wordings()
{
    // Columns: the scope grid, the clients due for re-testing, the orders register, the samples
    // register, the review's export and printout, the method card.
    static const QHash<QString, DomainWording> w = {
        {"CD",
         {QStringLiteral("Chemia (w tym metale), met. dozymetrii"),
     QStringLiteral("Substancje chemiczne"),
     QStringLiteral("Badania chemiczne, metoda dozymetrii indywidualnej."),
     QStringLiteral("Chemia, metoda dozymetryczna."),
     QStringLiteral("Substancje chemiczne. "),
     QStringLiteral("Pobieranie próbek powietrza do oznaczeń chemicznych metodą dozymetrii indywidualnej."),
     QStringLiteral("Ochrona czystości powietrza. Pobieranie próbek powietrza do oznaczeń chemicznych metodą "
                        "dozymetrii indywidualnej.")}},
        {"CS",
         {QStringLiteral("Chemia (w tym metale), met. stacjonarna"),
     QStringLiteral("Substancje chemiczne"),
     QStringLiteral("Badania chemiczne,  metoda stacjonarna."),
     QStringLiteral("Chemia, metoda stacjonarna."),
     QStringLiteral("Substancje chemiczne. "),
     QStringLiteral("Pobieranie próbek powietrza do oznaczeń chemicznych metodą stacjonarną."),
     QStringLiteral("Ochrona czystości powietrza. Pobieranie próbek powietrza do oznaczeń chemicznych metodą "
                        "stacjonarną.")}},
        {"GT",
         {QStringLiteral("Chemia pomiary za pomocą przyrządów o bezpośrednim odczycie"),
     QStringLiteral("Substancje chemiczne"),
     QStringLiteral("Badania chemiczne, przyrządy o bezpośrednim odczycie."),
     QStringLiteral("Chemia, bezpośredni odczyt."),
     QStringLiteral("Substancje chemiczne. "),
     QStringLiteral("Pobieranie próbek powietrza za pomocą elektrycznych przyrządów o bezpośrednim odczycie."),
     QStringLiteral("Ochrona czystości powietrza. Pobieranie próbek powietrza za pomocą elektrycznych "
                        "przyrządów o bezpośrednim odczycie.")}},
        {"PD",
         {QStringLiteral("Pyły, met. dozymetrii indywidualnej"),
     QStringLiteral("Pyły"),
     QStringLiteral("Pyły, metoda dozymetrii indywidualnej."),
     QStringLiteral("Pyły, metoda dozymetryczna."),
     QStringLiteral("Badania zawartości pyłu."),
     QStringLiteral("Badania zawartości pyłu. Oznaczanie frakcji wdychalnej i respirabilnej pyłu na "
                        "stanowiskach pracy metodą dozymetrii indywidualnej."),
     QStringLiteral("Ochrona czystości powietrza. Badania zawartości pyłu. Oznaczanie frakcji wdychalnej i "
                        "respirabilnej pyłu na stanowiskach pracy metodą dozymetrii indywidualnej.")}},
        {"PS",
         {QStringLiteral("Pyły, met. stacjonarna"),
     QStringLiteral("Pyły"),
     QStringLiteral("Pyły, metoda stacjonarna."),
     QStringLiteral("Pyły, metoda stacjonarna."),
     QStringLiteral("Badania zawartości pyłu."),
     QStringLiteral("Badania zawartości pyłu. Oznaczanie frakcji wdychalnej i respirabilnej pyłu na "
                        "stanowiskach pracy metodą stacjonarną."),
     QStringLiteral("Ochrona czystości powietrza. Badania zawartości pyłu. Oznaczanie frakcji wdychalnej i "
                        "respirabilnej pyłu na stanowiskach pracy metodą stacjonarną.")}},
        {"HS",
         {QStringLiteral("Hałas, ekspozycja 8 godzinna"),
     QStringLiteral("Hałas"),
     QStringLiteral("Ekspozycja zawodowa na hałas."),
     QStringLiteral("Hałas."),
     QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas."),
     QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas."),
     QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas.")}},
        {"HW",
         {QStringLiteral("Hałas, ekspozycja tygodniowa"),
     QStringLiteral("Hałas"),
     QStringLiteral("Ekspozycja zawodowa na hałas, ekspozycja tygodniowa."),
     QStringLiteral("Hałas."),
     QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas."),
     QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas, ekspozycja tygodniowa."),
     QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas, ekspozycja tygodniowa.")}},
        {"HZ",
         {QStringLiteral("Emisja hałasu do środowiska od instalacji"),
     QStringLiteral("Emisja hałasu do środowiska od instalacji"),
     QStringLiteral("Emisja hałasu do środowiska od instalacji i urządzeń."),
     QStringLiteral("Hałas."),
     QStringLiteral("Emisja hałasu do środowiska od instalacji i urządzeń."),
     QStringLiteral("Emisja hałasu do środowiska od instalacji i urządzeń."),
     QStringLiteral("Emisja hałasu do środowiska od instalacji i urządzeń.")}},
        {"DO",
         {QStringLiteral("Drgania o działaniu ogólnym"),
     QStringLiteral("Drgania o działaniu ogólnym"),
     QStringLiteral("Ekspozycja zawodowa na drgania ogólne."),
     QStringLiteral("Drgania."),
     QStringLiteral("Drgania o ogólnym działaniu na organizm człowieka."),
     QStringLiteral("Drgania mechaniczne. Pomiar i obliczanie zawodowej ekspozycji na drgania o ogólnym "
                        "działaniu na organizm człowieka."),
     QStringLiteral("Drgania mechaniczne. Pomiar i obliczanie zawodowej ekspozycji na drgania o ogólnym "
                        "działaniu na organizm człowieka.")}},
        {"DM",
         {QStringLiteral("Drgania o działaniu miejscowym"),
     QStringLiteral("Drgania o działaniu miejscowym"),
     QStringLiteral("Ekspozycja zawodowa na drgania miejscowe."),
     QStringLiteral("Drgania."),
     QStringLiteral("Drgania przenoszone przez kończyny górne."),
     QStringLiteral("Drgania mechaniczne. Pomiar i wyznaczanie ekspozycji człowieka na drgania "
                        "przenoszone przez kończyny górne."),
     QStringLiteral("Drgania mechaniczne. Pomiar i wyznaczanie ekspozycji człowieka na drgania przenoszone "
                        "przez kończyny górne.")}},
        {"MU",
         {QStringLiteral("Mikroklimat umiarkowany"),
     QStringLiteral("Mikroklimat umiarkowany"),
     QStringLiteral("Mikroklimat umiarkowany."),
     QStringLiteral("Mikroklimat."),
     QStringLiteral("Mikroklimat umiarkowany."),
     QStringLiteral("Analityczne wyznaczanie i interpretacja komfortu termicznego z zastosowaniem "
                        "obliczania wskaźników PMV i PPD."),
     QStringLiteral("Analityczne wyznaczanie i interpretacja komfortu termicznego z zastosowaniem obliczania "
                        "wskaźników PMV i PPD.")}},
        {"MG",
         {QStringLiteral("Mikroklimat gorący"),
     QStringLiteral("Mikroklimat gorący"),
     QStringLiteral("Mikroklimat gorący."),
     QStringLiteral("Mikroklimat."),
     QStringLiteral("Mikroklimat gorący. "),
     QStringLiteral("Środowiska gorące -- Wyznaczanie obciążenia termicznego działającego na człowieka "
                        "podczas pracy, oparte na wskaźniku WBGT."),
     QStringLiteral("Środowiska gorące -- Wyznaczanie obciążenia termicznego działającego na człowieka "
                        "podczas pracy, oparte na wskaźniku WBGT.")}},
        {"MZ",
         {QStringLiteral("Mikroklimat zimny"),
     QStringLiteral("Mikroklimat zimny"),
     QStringLiteral("Mikroklimat zimny."),
     QStringLiteral("Mikroklimat."),
     QStringLiteral("Mikroklimat zimny."),
     QStringLiteral("Wyznaczanie i interpretacja stresu termicznego wynikającego z ekspozycji na "
                        "środowisko zimne."),
     QStringLiteral("Wyznaczanie i interpretacja stresu termicznego wynikającego z ekspozycji na środowisko "
                        "zimne.")}},
        {"OS",
         {QStringLiteral("Oświetlenie miejsc pracy"),
     QStringLiteral("Oświetlenie miejsc pracy"),
     QStringLiteral("Oświetlenie miejsc pracy."),
     QStringLiteral("Oświetlenie."),
     QStringLiteral("Oświetlenie miejsc pracy."),
     QStringLiteral("Oświetlenie miejsc pracy."),
     QStringLiteral("Oświetlenie miejsc pracy.")}},
        {"OE",
         {QStringLiteral("Oświetlenie ewakuacyjne"),
     QStringLiteral("Oświetlenie ewakuacyjne"),
     QStringLiteral("Oświetlenie ewakuacyjne."),
     QStringLiteral("Oświetlenie."),
     QStringLiteral("Oświetlenie ewakuacyjne."),
     QStringLiteral("Oświetlenie ewakuacyjne."),
     QStringLiteral("Oświetlenie ewakuacyjne.")}},
        {"WL",
         {QStringLiteral("Wydatek energetyczny (metoda tablicowa)"),
     QStringLiteral("Wydatek energetyczny"),
     QStringLiteral("Określanie tempa metabolizmu. Metoda tablicowa."),
     QStringLiteral("Metabolizm."),
     QStringLiteral("Określanie tempa metabolizmu. Metoda tablicowa."),
     QStringLiteral("Określanie tempa metabolizmu. Metoda tablicowa."),
     QStringLiteral("Określanie tempa metabolizmu. Metoda tablicowa.")}},
        {"WW",
         {QStringLiteral("Wydatek energetyczny (metoda wentylacji płuc)"),
     QStringLiteral("Wydatek energetyczny"),
     QStringLiteral("Określanie tempa metabolizmu. Metoda wentylacji płuc."),
     QStringLiteral("Metabolizm."),
     QStringLiteral("Określanie tempa metabolizmu. Metoda wentylacji płuc."),
     QStringLiteral("Określanie tempa metabolizmu. Metoda wentylacji płuc."),
     QStringLiteral("Określanie tempa metabolizmu. Metoda wentylacji płuc.")}},
        {"IC",
         {QStringLiteral("Odporność cieplna zestawu odzieży"),
     QStringLiteral("Odporność cieplna zestawu odzieży"),
     QStringLiteral("Ocena oporności cieplnej zestawu odzieży."),
     QStringLiteral("Clo."),
     QStringLiteral("Ocena oporności cieplnej zestawu odzieży."),
     QStringLiteral("Ocena oporności cieplnej zestawu odzieży."),
     QStringLiteral("Ocena oporności cieplnej zestawu odzieży.")}},
        {"PW",
         {QStringLiteral("Pyły i włókna respirabilne met. dozymetrii indywidualnej"),
     QStringLiteral("Pyły i włókna respirabilne"),
     QStringLiteral("Pyły i włókna respirabilne, metoda dozymetrii indywidualnej."),
     QStringLiteral("Pyły i włókna respirabilne"),
     QStringLiteral("Badania zawartości frakcji wdychalnej pyłu i włókien respirabilnych."),
     QStringLiteral("Badania zawartości pyłu.Oznaczanie frakcji wdychalnej pyłu i włókien "
                        "respirabilnych metodą dozymetrii indywidualnej"),
     QStringLiteral("Ochrona czystości powietrza. Badania zawartości pyłu. Oznaczanie frakcji wdychalnej "
                        "pyłu i włókien respirabilnych metodą dozymetrii indywidualnej")}},
    };
    return w;
}

}  // namespace

// Hands out the list itself, not a copy, so pointers to its entries stay good until the program
// shuts down.
const QList<DomainEntry>& AllDomains()
{
    // A function-local static is filled on the first call, and C++ guarantees that this happens
    // once even if several threads arrive together.
    static const QList<DomainEntry> list = build();
    return list;
}

// A linear search with an exact, case-sensitive comparison; the list is short enough not to need
// an index. The result points into the static list: callers test it for null and never free it.
const DomainEntry* FindDomain(const QString& code)
{
    for (const auto& d : AllDomains())
        if (d.Code == code)
            return &d;
    // Reached for an empty code as well, since every entry has a two-letter one.
    return nullptr;
}

// For callers that need just the name and have no use for the null check of FindDomain().
QString DomainName(const QString& code)
{
    const DomainEntry* d = FindDomain(code);
    // An unknown code gives a null QString, so a caller that must tell it from a known domain can
    // test isEmpty(): every listed domain has a name.
    return d ? d->Nazwa : QString();
}

// Returns a reference in both cases, so callers need no null check; "HS" gives its stored
// wordings, while "XX" gives an object whose texts are empty.
const DomainWording& DomainWordingOf(const QString& code)
{
    // Static because a reference to it leaves the function; a local object would be gone by the
    // time the caller read it.
    static const DomainWording none;
    // constFind() looks the code up without inserting it, unlike the non-const operator[], so
    // asking for unknown codes does not grow the table.
    const auto it = wordings().constFind(code);
    // Both branches are const objects of the same type that outlive the call, so the conditional
    // yields a reference to one of them and makes no temporary copy. The end iterator must be
    // ruled out before it is dereferenced.
    return it == wordings().constEnd() ? none : *it;
}
