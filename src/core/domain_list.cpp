#include "core/domain_list.h"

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
    return {kod, nazwa, kOprzyrzadowanie, "dB", {}, {}, trzeciaPara ? QStringLiteral("Niepewność") : QString(),
            "dB", "dB", kWskaznik, true, false, {}, false};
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
         QStringLiteral("°C"), QStringLiteral("°C"), kWskaznik, false, false, {}, false},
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
         kWskaznik, true, false, QStringLiteral("Granica oznaczalnosci (włókien/mm2)"), true},
    };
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
