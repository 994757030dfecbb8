// The results tables of the test report: the dispatcher over the report's domains, the loops
// every family shares and the placeholders common to all tables.
#include "report/results_tables.h"

#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/error.h"
#include "report/report_builder.h"
#include "report/report_data.h"

#include <optional>

namespace report {

namespace {

// A report domain as the dispatcher goes through it.
struct DziedzinaTabel {
    const char* kod;
    const char* postep;           // the progress row's text
    QStringList zbiory;           // opened in this order, closed backwards
    bool jedenUklad;              // its only builder, whatever the settings say
    QList<UkladTabel> uklady;     // the builders by layout code
    int pasek;                    // the progress bar after it; 0: unchanged
};

const QList<DziedzinaTabel>& dziedzinyTabel()
{
    // The builders of the domains other than noise and vibration come with their tables.
    static const QList<DziedzinaTabel> d = {
        {"HS", "Tabele - Hałas ekspozycja 8 godzinna", {"THalasZlecenie", "THalasWyniki", "THalasWidmo"}, false,
         UkladyHalasu(QStringLiteral("HS")), 30},
        {"HW", "Tabele - Hałas ekspozycja tygodniowa", {"THalWikZlecenie", "THalWikWyniki", "THalWikWidmo"}, false,
         UkladyHalasu(QStringLiteral("HW")), 35},
        {"DO", "Tabele - Drgania ogólne", {"TDrgOgZlecenie", "TDrgOgWyniki"}, false, UkladyDrgan(QStringLiteral("DO")),
         40},
        {"DM", "Tabele - Drgania miejscowe", {"TDrgMiZlecenie", "TDrgMiWyniki"}, false, UkladyDrgan(QStringLiteral("DM")),
         45},
        {"MU", "Tabele - Mikroklimat umiarkowany", {"TMikUmZlecenie", "TMikUmWyniki"}, false, UkladyMikroklimatu(QStringLiteral("MU")), 0},
        {"MG", "Tabele - Mikroklimat gorący", {"TMikGoZlecenie", "TMikGoWyniki"}, false, UkladyMikroklimatu(QStringLiteral("MG")), 0},
        {"MZ", "Tabele - Mikroklimat zimny", {"TMikZiZlecenie", "TMikZiWyniki"}, false, UkladyMikroklimatu(QStringLiteral("MZ")), 0},
        {"WW", "Tabele - Wydatek energetyczny", {"TWydWPZlecenie", "TWydWPWyniki"}, true,
         UkladyWydatku(QStringLiteral("WW")), 0},
        {"WL", "Tabele - Wydatek energetyczny", {"TWydMTZlecenie", "TWydMTWyniki"}, true,
         UkladyWydatku(QStringLiteral("WL")), 0},
        {"OS", "Tabele - Oświetlenie miejsc pracy", {"TOswZlecenie", "TOswWyniki"}, true,
         UkladyOswietlenia(QStringLiteral("OS")), 0},
        {"OE", "Tabele - Oświetlenie ewakuacyjne", {"TOswEwZlecenie", "TOswEwOprawy", "TOswEwWyniki", "TOswEwPunkty"},
         true, UkladyOswietlenia(QStringLiteral("OE")), 0},
        {"PD", "Tabele - Pyły metoda dozymetryczna", {"TPylDiZlecenie", "TPylDiWyniki"}, false,
         UkladyPylow(QStringLiteral("PD")), 0},
        {"PW", "Tabele - Pyły i włókna respirabilne ", {"TPylWlZlecenie", "TPylWlCWyniki", "TPylWlRWyniki"}, false,
         UkladyPylow(QStringLiteral("PW")), 0},
        {"PS", "Tabele - Pyły metoda stacjonarna", {"TPylStZlecenie", "TPylStWyniki", "TPylStCMas", "TPylStRMas"}, false,
         UkladyPylow(QStringLiteral("PS")), 0},
        {"CD", "Tabele - czynniki chemiczne metoda dozymetryczna", {"TChemDiZlecenie", "TChemDiWyniki", "TChemDiChWyniki"},
         false, UkladyChemii(QStringLiteral("CD")), 0},
        {"CS", "Tabele - czynniki chemiczne metoda stacjonarna",
         {"TChemStZlecenie", "TChemStWyniki", "TChemStChWyniki", "TChStMas", "TChStChMas"}, false,
         UkladyChemii(QStringLiteral("CS")), 0},
        {"GT", "Tabele - czynniki chemiczne przyrządy o szybkim odczycie",
         {"TChemToZlecenie", "TChemToWyniki", "TChemToChWyniki"}, false, UkladyChemii(QStringLiteral("GT")), 0},
    };
    return d;
}

QVariant wartoscPola(kit::db::Dataset* zbior, const char* pole)
{
    if (!zbior || !zbior->isOpen() || zbior->isEmpty())
        return {};
    return zbior->fieldByName(QLatin1String(pole)).value();
}

// While a chemical-agent domain's builder runs ordered by workplace, its workplace table hangs
// below the rows by workplace, holding the record whose key is the row's; the link to the method
// rows comes back however the domain ends.
class TabelaPoStanowiskach {
public:
    TabelaPoStanowiskach(ReportData& dane, const ReportData::PoStanowiskach& p)
        : wiersze_(*p.wiersze), tabela_(dane.Zbior(QLatin1String(p.stanowiska))),
          master_(tabela_.masterSource()), indeks_(tabela_.indexName())
    {
        tabela_.setMasterSource(p.zrodlo);
        tabela_.setIndexFieldNames(QStringLiteral("NumerRec"));
    }
    ~TabelaPoStanowiskach()
    {
        // An error while an earlier one unwinds must not end the program in its place.
        try {
            Przywroc();
        } catch (...) {
        }
    }
    TabelaPoStanowiskach(const TabelaPoStanowiskach&) = delete;
    TabelaPoStanowiskach& operator=(const TabelaPoStanowiskach&) = delete;

    void Przywroc()
    {
        if (przywrocona_)
            return;
        przywrocona_ = true;
        tabela_.setIndexName(indeks_);
        tabela_.setMasterSource(master_);
        wiersze_.close();
    }

private:
    kit::db::Query& wiersze_;
    kit::db::Table& tabela_;
    kit::db::DataSource* master_;
    QString indeks_;
    bool przywrocona_ = false;
};

QString przypisNiepewnosci(int tryb)
{
    switch (tryb) {
    case 3:
        return QStringLiteral("liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95 % i "
                              "współczynnika rozszerzenia k= 1,65.");
    case 2:
        return QStringLiteral("liczba po znaku ± jest wartością niepewności rozszerzonej dla poziomu ufności 95% i "
                              "współczynnika rozszerzenia k=2.");
    case 1:
        return QStringLiteral("liczba po znaku ± jest wartością niepewności standardową.");
    default:
        return {};
    }
}

}  // namespace

bool Brakujaca(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

void KoniecStronyTabel(ReportBuilder& raport)
{
    if (raport.StronyPionowe)
        raport.KoniecStronyPionowej();
    else
        raport.KoniecStronyPoziomej();
}

const QList<Znacznik>& ZnacznikiWspolne()
{
    using Z = Zrodlo;
    using F = Forma;
    static const QList<Znacznik> z = {
        {"KLIENTNAZWAH", Z::Klient, "NazwaSkrocona", F::Tekst},
        {"MIEJSCEBADANH", Z::Rekord, "MiejscePomiarow", F::Tekst, "OE"},
        {"STANOWISKOH", Z::Rekord, "Stanowisko", F::Tekst, "OS OE"},
        {"DATABADANH", Z::Rekord, "DataBadan", F::Data},
        {"DATAOBLICZENH", Z::Rekord, "DataObliczen", F::Data},
        {"AKREDYTOWANA", Z::Metoda, "Akredytowana", F::Akredytacja},
        {"PODWYKONASTWOH", Z::Metoda, "Podwykonawca", F::Podwykonawstwo},
        {"OPISPOMH", Z::Rekord, "OpisPomieszczenia", F::Tekst},
        {"PROCESYPRACYH", Z::Rekord, "ProcesyPracy", F::Tekst},
        {"SYSTEMPRACYH", Z::Rekord, "SystemPracy", F::Tekst},
        {"TZMIANYH", Z::Rekord, "CzasTrwaniaDniaRob", F::Calkowita, "OS OE"},
        {"WARUNKIMETEOH", Z::Rekord, "WarunkiBadan", F::Tekst},
        {"URZODZENIAH", Z::Rekord, "Narzedzia", F::Tekst, "OS OE"},
        {"OCHRONYZBIOROWEH", Z::Rekord, "OchronyZbiorowe", F::Tekst, "OS OE WL WW"},
        {"OCHRONYINDYWH", Z::Rekord, "OchronyOsobiste", F::Tekst, "OS OE WL WW"},
        {"LICZEBNOSCH", Z::Rekord, "LiczebnoscSkladGrupy", F::Tekst, "OS OE"},
        {"TEH", Z::Rekord, nullptr, F::Ogolna, "OS OE MG MU DM PS PD PW"},
        {"WSPROZH", Z::Metoda, "OblNiepRozsz", F::Przypis},
    };
    return z;
}

RodzinaTabel::RodzinaTabel(ReportBuilder& raport, QString dziedzina, kit::db::Table& rekordy, QList<Znacznik> wlasne,
                           const char* poleCzasu)
    : raport_(raport), dziedzina_(std::move(dziedzina)), rekordy_(rekordy), poleCzasu_(poleCzasu)
{
    for (const Znacznik& z : ZnacznikiWspolne())
        if (!QString::fromLatin1(z.pomijaja).split(QLatin1Char(' ')).contains(dziedzina_))
            znaczniki_.append(z);
    znaczniki_ += wlasne;
    zbiory_[size_t(Zrodlo::Metoda)] = &Metody();
    zbiory_[size_t(Zrodlo::Klient)] = &raport.Dane().TKlient;
    zbiory_[size_t(Zrodlo::Rekord)] = &rekordy;
}

kit::db::Dataset& RodzinaTabel::Metody() const { return WierszeMetod(raport_, dziedzina_); }

kit::db::Dataset& WierszeMetod(ReportBuilder& raport, const QString& dziedzina)
{
    const ReportData::PoStanowiskach* p = raport.Dane().WierszePoStanowiskach(dziedzina);
    if (raport.ChemiaPoStanowiskach && p)
        return *p->wiersze;
    return raport.Dane().QWynikZakresZlec;
}

void RodzinaTabel::Standardowa(int& licznik, const std::function<void(int nrTabeli)>& tabela)
{
    // A page break before every table but the first: a method row without records adds no
    // second break, which would leave a blank page.
    kit::db::Dataset& metody = Metody();
    bool pierwsza = true;
    for (metody.first(); !metody.eof(); metody.next())
        for (rekordy_.first(); !rekordy_.eof(); rekordy_.next()) {
            if (!pierwsza)
                KoniecStronyTabel(raport_);
            pierwsza = false;
            tabela(licznik);
            ++licznik;
        }
}

void RodzinaTabel::TabelaCiagla(int& licznik, const Ciagla& czesci)
{
    kit::db::Dataset& metody = Metody();
    metody.first();
    rekordy_.first();
    czesci.otwarcie(licznik, 1);
    int lp = 1;
    for (metody.first(); !metody.eof(); metody.next())
        for (rekordy_.first(); !rekordy_.eof(); rekordy_.next()) {
            czesci.rekord(licznik, lp);
            ++lp;
            czesci.wiersze(licznik, lp);
        }
    czesci.zamkniecie(licznik, lp);
    ++licznik;
}

QString RodzinaTabel::wartosc(const Znacznik& z) const
{
    // The other list's field need not exist in the dataset written.
    if (z.forma == Forma::Pusty)
        return {};
    const QVariant v = wartoscPola(zbiory_[size_t(z.zrodlo)], z.pole ? z.pole : poleCzasu_);
    if (z.brak && Brakujaca(z.poleBraku ? wartoscPola(zbiory_[size_t(z.zrodlo)], z.poleBraku) : v))
        return QString::fromLatin1(z.brak);
    kit::db::Dataset* metoda = zbiory_[size_t(Zrodlo::Metoda)];
    const auto metodaInt = [&](const char* pole) { return wartoscPola(metoda, pole).toInt(); };
    switch (z.forma) {
    case Forma::Tekst:
        return ReportBuilder::Tekst(v.toString());
    case Forma::JakZapisany:
        return ChronZnakiRtf(v.toString());
    case Forma::Data:
        return TekstDatyRtf(v);
    case Forma::Calkowita:
        return QString::number(v.toInt());
    case Forma::Ogolna:
        return TekstOgolny(v);
    case Forma::StalaW:
        return TekstStaly(v, metodaInt("WynikMiejsc") + z.miejsca);
    case Forma::Stala:
        return TekstStaly(v, z.miejsca);
    case Forma::StalaK:
        return TekstStaly(v, metodaInt("KrotnoscMiejsc"));
    case Forma::Niepewnosc:
        return TekstNiepewnosci(v, metodaInt("WynikMiejsc") + z.miejsca, metodaInt("OblNiepRozsz"));
    case Forma::NiepewnoscStala:
        return TekstNiepewnosci(v, z.miejsca, metodaInt("OblNiepRozsz"));
    case Forma::Akredytacja:
        return v.toBool() ? QStringLiteral("Metoda akredytowana") : QStringLiteral("Metoda nie akredytowana");
    case Forma::Podwykonawstwo:
        return v.toString().isEmpty() ? QString()
                                      : ReportBuilder::Tekst(QStringLiteral("PODWYKONAWSTWO BADAŃ: ") + v.toString());
    case Forma::Pusty:
        return {};
    case Forma::Przypis:
        // A mode without a footnote leaves no placeholder in the document.
        return ReportBuilder::Tekst(przypisNiepewnosci(v.isNull() ? 0 : v.toInt()));
    }
    return {};
}

void RodzinaTabel::Dopisz(const QString& fragment, int nrTabeli, int lp, const WartosciZnacznikow& dodatkowe)
{
    const QStringList linie = ReportBuilder::Fragment(fragment);
    WartosciZnacznikow w = dodatkowe;
    w.insert(QStringLiteral("NRTABELI"), QString::number(nrTabeli));
    w.insert(QStringLiteral("LP"), QString::number(lp));
    for (const Znacznik& z : znaczniki_)
        w.insert(QLatin1String(z.nazwa), wartosc(z));
    DopiszWypelniony(linie, w, raport_.Wyjscie());
}

TabeleRekordowIWierszy::TabeleRekordowIWierszy(ReportBuilder& raport, const char* dziedzina, const char* rekordy,
                                               const char* wiersze, QList<Znacznik> znaczniki, const char* poleCzasu,
                                               std::function<WartosciZnacznikow(kit::db::Table& rekordy)> wlasne)
    : wiersze_(raport.Dane().Zbior(QLatin1String(wiersze))),
      rodzina_(raport, QLatin1String(dziedzina), raport.Dane().Zbior(QLatin1String(rekordy)), std::move(znaczniki),
               poleCzasu),
      wlasne_(std::move(wlasne))
{
    rodzina_.UstawZrodlo(Zrodlo::Wiersz, &wiersze_);
}

void TabeleRekordowIWierszy::Standardowa(int& licznik, Fragmenty f)
{
    // Its header and closing fragments carry the first and the last row.
    rodzina_.Standardowa(licznik, [&](int nr) {
        pierwszy(f[0], nr, 1);
        int lp = 1;
        for (wiersze_.first(); !wiersze_.eof(); wiersze_.next(), ++lp)
            dopisz(f[1], nr, lp);
        dopisz(f[2], nr, lp);
        dopisz(f[3], nr, lp);
    });
}

void TabeleRekordowIWierszy::Ciagla(int& licznik, Fragmenty c)
{
    // A row carries its record's number plus 1.
    rodzina_.TabelaCiagla(licznik, {[&](int nr, int lp) { pierwszy(c[0], nr, lp); },
                                    [&](int nr, int lp) { pierwszy(c[1], nr, lp); },
                                    [&](int nr, int lp) {
                                        for (wiersze_.first(); !wiersze_.eof(); wiersze_.next())
                                            dopisz(c[2], nr, lp);
                                    },
                                    [&](int nr, int lp) { dopisz(c[3], nr, lp); }});
}

void TabeleRekordowIWierszy::dopisz(const char* fragment, int nr, int lp)
{
    rodzina_.Dopisz(QLatin1String(fragment), nr, lp, wlasne_ ? wlasne_(rodzina_.Rekordy()) : WartosciZnacznikow());
}

void TabeleRekordowIWierszy::pierwszy(const char* fragment, int nr, int lp)
{
    wiersze_.first();
    dopisz(fragment, nr, lp);
}

void ReportBuilder::TabeleWynikow()
{
    int licznik = 1;
    UstawPasekPostepu(25);
    kit::db::Query& metody = dane_.QWynikZakresZlec;
    for (const DziedzinaTabel& d : dziedzinyTabel()) {
        const QString kod = QLatin1String(d.kod);
        metody.close();
        metody.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), kod));
        metody.setFiltered(true);
        metody.open();
        if (!metody.isEmpty()) {
            postep_.Dodaj(QString::fromUtf8(d.postep));
            Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), kod));
            Table3.setFiltered(true);
            Table3.first();
            StronyPionowe = ustawione(Table3, QStringLiteral("StrPionowa"));
            std::optional<TabelaPoStanowiskach> poStanowiskach;
            if (const ReportData::PoStanowiskach* p = dane_.WierszePoStanowiskach(kod)) {
                ChemiaPoStanowiskach = ustawione(Table3, QStringLiteral("Dane1L"));
                if (ChemiaPoStanowiskach) {
                    poStanowiskach.emplace(dane_, *p);
                    p->wiersze->open();
                }
            }
            int uklad = 1;
            const QString kodUkladu =
                Table3.isEmpty() ? QString() : Table3.fieldByName(QStringLiteral("Dane1A")).asString().trimmed();
            if (!d.jedenUklad && !kodUkladu.isEmpty()) {
                bool ok = false;
                uklad = kodUkladu.toInt(&ok);
                if (!ok)
                    throw kit::Error(QStringLiteral("Układ tabel wyników dziedziny %1 w ustawieniach sprawozdania "
                                                    "(„%2”) nie jest liczbą całkowitą. Wybierz układ tabel w "
                                                    "ustawieniach sprawozdania.")
                                         .arg(kod, kodUkladu));
            }
            Table3.setFiltered(false);
            const qsizetype przedPrzerwa = wyjscie_.size();
            KoniecStronyTabel(*this);
            const qsizetype poPrzerwie = wyjscie_.size();
            QList<kit::db::Table*> zbiory;
            for (const QString& nazwa : d.zbiory) {
                zbiory.append(&dane_.Zbior(nazwa));
                zbiory.last()->open();
            }
            for (const UkladTabel& u : d.uklady)
                if (d.jedenUklad || u.kod == uklad) {
                    u.budowniczy(*this, licznik);
                    break;
                }
            // A domain that wrote no table (no records, or a layout without tables) takes its page
            // break back: the next break would otherwise follow it and leave a blank page.
            if (wyjscie_.size() == poPrzerwie)
                wyjscie_.resize(przedPrzerwa);
            for (auto it = zbiory.rbegin(); it != zbiory.rend(); ++it)
                (*it)->close();
            if (poStanowiskach)
                poStanowiskach->Przywroc();
            postep_.Gotowe();
        }
        if (d.pasek)
            UstawPasekPostepu(d.pasek);
    }
    metody.close();
    LiczbaTabel = licznik - 1;
}

}  // namespace report
