#include "core/domain_list.h"

#include <QHash>

namespace {

const QString kWskaznik = QStringLiteral("Wskaźnik narażenia (miejsc po przecinku)");
const QString kPobieranie = QStringLiteral("Niepewność pobierania próbki powietrza");
const QString kOprzyrzadowanie = QStringLiteral("Niepewność oprzyrządowania");
const QString kDodatkowa = QStringLiteral("Dodatkowa składowa niepewności");
const QString kWagowa = QStringLiteral("Niepewność analizy wagowej");
const QString kSondy = QStringLiteral("Niepewność sond temperaturowych");
const QString kPowtarzalnosc = QStringLiteral("Powtarzalność/Odtwarzalność");
const QString kMetody = QStringLiteral("Niepewność metody");

DomainEntry chemia(const QString& kod, const QString& nazwa)
{
    return {kod, nazwa, kPobieranie, "dm3/min", "Niepewność oznaczenia związku w próbce", "mg", {}, "mg", "mg/m3",
            kWskaznik, true, true, {}, true};
}

DomainEntry pyl(const QString& kod, const QString& nazwa)
{
    return {kod, nazwa, kPobieranie, "dm3/min", kWagowa, "mg", {}, "mg", "mg/m3", kWskaznik, true, false, {}, true};
}

DomainEntry halas(const QString& kod, const QString& nazwa, bool trzeciaPara)
{
    DomainEntry d{kod, nazwa, kOprzyrzadowanie, "dB", {}, {}, trzeciaPara ? QStringLiteral("Niepewność") : QString(),
                  "dB", "dB", kWskaznik, true, false, {}, false};
    if (trzeciaPara)
        d.ThirdPair = DomainEntry::Third::NoiseLevels;
    return d;
}

DomainEntry drgania(const QString& kod, const QString& nazwa)
{
    return {kod, nazwa, kOprzyrzadowanie, "m/s2", {}, {}, {}, "m/s2", "m/s2", kWskaznik, true, false, {}, false};
}

DomainEntry oswietlenie(const QString& kod, const QString& nazwa)
{
    return {kod, nazwa, kOprzyrzadowanie, "lx", kPowtarzalnosc, "lx", {}, "lx", "lx",
            QStringLiteral("Średnie natężenie (miejsc po przecinku)"), false, false, {}, false};
}

QList<DomainEntry> build()
{
    return {
        chemia("CD", QStringLiteral("Chemia (w tym metale) próbki powietrza metoda dozymetrii indywidualnej")),
        chemia("CS", QStringLiteral("Chemia (w tym metale) próbki powietrza metoda stacjonarna")),
        {"GT", QStringLiteral("Chemia pomiary za pomocą przyrządów o bezpośrednim odczycie"), kOprzyrzadowanie,
         "mg/m3", kDodatkowa, "mg/m3", {}, "ppm", "mg/m3", kWskaznik, true, true,
         QStringLiteral("Przelicznik z ppm na mg/m3"), true},
        pyl("PD", QStringLiteral("Pyły metoda dozymetrii indywidualnej")),
        pyl("PS", QStringLiteral("Pyły metoda stacjonarna")),
        halas("HS", QStringLiteral("Hałas, ekspozycja 8 godzinna"), true),
        halas("HW", QStringLiteral("Hałas, ekspozycja tygodniowa"), true),
        halas("HZ", QStringLiteral("Emisja hałasu do środowiska od instalacji"), false),
        drgania("DO", QStringLiteral("Drgania o działaniu ogólnym")),
        drgania("DM", QStringLiteral("Drgania o działaniu miejscowym")),
        {"MU", QStringLiteral("Mikroklimat umiarkowany"), QStringLiteral("Niepewność tempa metabolizmu"), "W/m2",
         kDodatkowa, "w PMV", {}, " ", "w PMV", kWskaznik, false, false, {}, false},
        {"MG", QStringLiteral("Mikroklimat gorący"), kSondy, QStringLiteral("°C"), kDodatkowa, QStringLiteral("°C"), {},
         QStringLiteral("°C"), QStringLiteral("°C"), kWskaznik, false, false, {}, false},
        {"MZ", QStringLiteral("Mikroklimat zimny"), kSondy, QStringLiteral("°C"),
         QStringLiteral("Niepewność sondy anemometrycznej"), "m/s", {},
         QStringLiteral("°C"), QStringLiteral("°C"), kWskaznik, false, false, {}, false, DomainEntry::Third::None, true},
        oswietlenie("OS", QStringLiteral("Oświetlenie miejsc pracy")),
        oswietlenie("OE", QStringLiteral("Oświetlenie ewakuacyjne")),
        {"WL", QStringLiteral("Wydatek energetyczny (metoda tablicowa)"), kMetody, "W/m2", {}, {}, {}, "W/m2", "W/m2",
         kWskaznik, false, false, {}, false},
        {"WW", QStringLiteral("Wydatek energetyczny (metoda wentylacji płuc)"), kOprzyrzadowanie, "W/m2",
         kPowtarzalnosc, "W/m2", {}, "W/m2", "W/m2", kWskaznik, false, false, {}, false},
        {"IC", QStringLiteral("Odporność cieplna zestawu odzieży"), kMetody, "clo", {}, {}, {}, "clo", "clo",
         QStringLiteral("Wskaźnik Icl (miejsc po przecinku)"), false, false, {}, false},
        {"PW", QStringLiteral("Pyły i włókna respirabilne metoda dozymetrii indywidualnej"), kPobieranie, "dm3/min",
         kWagowa, "mg", QStringLiteral("Niepewność oznaczenia włókien na sączku"), "mg", QStringLiteral("wł./cm3"),
         kWskaznik, true, false, QStringLiteral("Granica oznaczalności (włókien/mm2)"), true, DomainEntry::Third::Fibres},
    };
}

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

const QList<DomainEntry>& AllDomains()
{
    static const QList<DomainEntry> list = build();
    return list;
}

const DomainEntry* FindDomain(const QString& kod)
{
    for (const auto& d : AllDomains())
        if (d.Code == kod)
            return &d;
    return nullptr;
}

QString DomainName(const QString& kod)
{
    const DomainEntry* d = FindDomain(kod);
    return d ? d->Nazwa : QString();
}

const DomainWording& DomainWordingOf(const QString& kod)
{
    static const DomainWording none;
    const auto it = wordings().constFind(kod);
    return it == wordings().constEnd() ? none : *it;
}
