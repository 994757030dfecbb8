// The results tables of the test report: the dispatcher over the report's domains, the loops
// every family shares and the placeholders common to all tables.
#include "report/results_tables.h"

#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "domains/domain_registry.h"
#include "kit/error.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <QSet>
#include <optional>

namespace report {

namespace {

// A report domain as the dispatcher goes through it.
struct ReportTableDomain {
    const char* kod;
    const char* postep;           // the progress row's text
    QStringList zbiory;           // opened in this order, closed backwards (noise reads its spectra itself)
    bool jedenUklad;              // its only builder, whatever the settings say
    QList<TableLayout> uklady;     // the builders by layout code
    int pasek;                    // the progress bar after it; 0: unchanged
};

const QList<ReportTableDomain>& dziedzinyTabel()
{
    // The builders of the domains other than noise and vibration come with their tables.
    static const QList<ReportTableDomain> d = {
        {"HS", "Tabele - Hałas ekspozycja 8 godzinna", {"THalasZlecenie", "THalasWyniki"}, false,
         NoiseLayouts(QStringLiteral("HS")), 30},
        {"HW", "Tabele - Hałas ekspozycja tygodniowa", {"THalWikZlecenie", "THalWikWyniki"}, false,
         NoiseLayouts(QStringLiteral("HW")), 35},
        {"DO", "Tabele - Drgania ogólne", {"TDrgOgZlecenie", "TDrgOgWyniki"}, false, VibrationLayouts(QStringLiteral("DO")),
         40},
        {"DM", "Tabele - Drgania miejscowe", {"TDrgMiZlecenie", "TDrgMiWyniki"}, false, VibrationLayouts(QStringLiteral("DM")),
         45},
        {"MU", "Tabele - Mikroklimat umiarkowany", {"TMikUmZlecenie", "TMikUmWyniki"}, false, ThermalLayouts(QStringLiteral("MU")), 0},
        {"MG", "Tabele - Mikroklimat gorący", {"TMikGoZlecenie", "TMikGoWyniki"}, false, ThermalLayouts(QStringLiteral("MG")), 0},
        {"MZ", "Tabele - Mikroklimat zimny", {"TMikZiZlecenie", "TMikZiWyniki"}, false, ThermalLayouts(QStringLiteral("MZ")), 0},
        {"WW", "Tabele - Wydatek energetyczny", {"TWydWPZlecenie", "TWydWPWyniki"}, true,
         EnergyLayouts(QStringLiteral("WW")), 0},
        {"WL", "Tabele - Wydatek energetyczny", {"TWydMTZlecenie", "TWydMTWyniki"}, true,
         EnergyLayouts(QStringLiteral("WL")), 0},
        {"OS", "Tabele - Oświetlenie miejsc pracy", {"TOswZlecenie", "TOswWyniki"}, true,
         LightingLayouts(QStringLiteral("OS")), 0},
        {"OE", "Tabele - Oświetlenie ewakuacyjne", {"TOswEwZlecenie", "TOswEwOprawy", "TOswEwWyniki", "TOswEwPunkty"},
         true, LightingLayouts(QStringLiteral("OE")), 0},
        {"PD", "Tabele - Pyły metoda dozymetryczna", {"TPylDiZlecenie", "TPylDiWyniki"}, false,
         DustLayouts(QStringLiteral("PD")), 0},
        {"PW", "Tabele - Pyły i włókna respirabilne ", {"TPylWlZlecenie", "TPylWlCWyniki", "TPylWlRWyniki"}, false,
         DustLayouts(QStringLiteral("PW")), 0},
        {"PS", "Tabele - Pyły metoda stacjonarna", {"TPylStZlecenie", "TPylStWyniki", "TPylStCMas", "TPylStRMas"}, false,
         DustLayouts(QStringLiteral("PS")), 0},
        {"CD", "Tabele - czynniki chemiczne metoda dozymetryczna", {"TChemDiZlecenie", "TChemDiWyniki", "TChemDiChWyniki"},
         false, ChemicalLayouts(QStringLiteral("CD")), 0},
        {"CS", "Tabele - czynniki chemiczne metoda stacjonarna",
         {"TChemStZlecenie", "TChemStWyniki", "TChemStChWyniki", "TChStMas", "TChStChMas"}, false,
         ChemicalLayouts(QStringLiteral("CS")), 0},
        {"GT", "Tabele - czynniki chemiczne przyrządy o szybkim odczycie",
         {"TChemToZlecenie", "TChemToWyniki", "TChemToChWyniki"}, false, ChemicalLayouts(QStringLiteral("GT")), 0},
    };
    return d;
}

}  // namespace

QStringList reportTableCodes()
{
    QStringList codes;
    for (const ReportTableDomain& d : dziedzinyTabel())
        codes << QString::fromLatin1(d.kod);
    return codes;
}

void checkReportTables(const QList<domains::DomainModule>& registered)
{
    const QStringList tables = reportTableCodes();
    QStringList codes;
    for (const domains::DomainModule& m : registered) {
        codes << m.code;
        if (m.openList && m.inScopeReport && !tables.contains(m.code))
            throw kit::Error(QStringLiteral("Sprawozdanie nie ma tabel wyników dziedziny ") + m.code +
                             QStringLiteral(", której okna są zarejestrowane."));
    }
    for (const QString& code : tables)
        if (!codes.contains(code))
            throw kit::Error(QStringLiteral("Sprawozdanie ma tabele wyników dziedziny ") + code +
                             QStringLiteral(", której żaden moduł nie zarejestrował."));
    checkReportRows(registered);
}

namespace {

// While a chemical-agent domain's builder runs ordered by workplace, its workplace table hangs
// below the rows by workplace, holding the record whose key is the row's; the link to the method
// rows comes back however the domain ends.
class TableByWorkplace {
public:
    TableByWorkplace(ReportData& dane, const ReportData::ByWorkplace& p)
        : wiersze_(*p.wiersze), tabela_(dane.DatasetNamed(QLatin1String(p.stanowiska))),
          master_(tabela_.masterSource()), indeks_(tabela_.indexName())
    {
        tabela_.setMasterSource(p.zrodlo);
        tabela_.setIndexFieldNames(QStringLiteral("NumerRec"));
    }
    ~TableByWorkplace()
    {
        // An error while an earlier one unwinds must not end the program in its place.
        try {
            RestoreState();
        } catch (...) {
        }
    }
    TableByWorkplace(const TableByWorkplace&) = delete;
    TableByWorkplace& operator=(const TableByWorkplace&) = delete;

    void RestoreState()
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

bool Missing(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

void TablePageEnd(ReportBuilder& raport)
{
    if (raport.StronyPionowe)
        raport.KoniecStronyPionowej();
    else
        raport.KoniecStronyPoziomej();
}

const QList<Placeholder>& CommonPlaceholders()
{
    using Z = ValueSource;
    using F = Form;
    static const QList<Placeholder> z = {
        {"KLIENTNAZWAH", Z::Klient, "NazwaSkrocona", F::Tekst},
        {"MIEJSCEBADANH", Z::RecordRow, "MiejscePomiarow", F::Tekst, "OE"},
        {"STANOWISKOH", Z::RecordRow, "Stanowisko", F::Tekst, "OS OE"},
        {"DATABADANH", Z::RecordRow, "DataBadan", F::Data},
        {"DATAOBLICZENH", Z::RecordRow, "DataObliczen", F::Data},
        {"AKREDYTOWANA", Z::Metoda, "Akredytowana", F::Accreditation},
        {"PODWYKONASTWOH", Z::Metoda, "Podwykonawca", F::Podwykonawstwo},
        {"OPISPOMH", Z::RecordRow, "OpisPomieszczenia", F::Tekst},
        {"PROCESYPRACYH", Z::RecordRow, "ProcesyPracy", F::Tekst},
        {"SYSTEMPRACYH", Z::RecordRow, "SystemPracy", F::Tekst},
        {"TZMIANYH", Z::RecordRow, "CzasTrwaniaDniaRob", F::Total, "OS OE"},
        {"WARUNKIMETEOH", Z::RecordRow, "WarunkiBadan", F::Tekst},
        {"URZODZENIAH", Z::RecordRow, "Narzedzia", F::Tekst, "OS OE"},
        {"OCHRONYZBIOROWEH", Z::RecordRow, "OchronyZbiorowe", F::Tekst, "OS OE WL WW"},
        {"OCHRONYINDYWH", Z::RecordRow, "OchronyOsobiste", F::Tekst, "OS OE WL WW"},
        {"LICZEBNOSCH", Z::RecordRow, "LiczebnoscSkladGrupy", F::Tekst, "OS OE"},
        {"TEH", Z::RecordRow, nullptr, F::GeneralNumber, "OS OE MG MU DM PS PD PW"},
        {"WSPROZH", Z::Metoda, "OblNiepRozsz", F::Footnote},
    };
    return z;
}

ReportTableFamily::ReportTableFamily(ReportBuilder& raport, QString dziedzina, kit::db::Table& rekordy, QList<Placeholder> wlasne,
                           const char* poleCzasu)
    : raport_(raport), dziedzina_(std::move(dziedzina)), rekordy_(rekordy), poleCzasu_(poleCzasu)
{
    for (const Placeholder& z : CommonPlaceholders())
        if (!QString::fromLatin1(z.pomijaja).split(QLatin1Char(' ')).contains(dziedzina_))
            znaczniki_.append(z);
    znaczniki_ += wlasne;
    fields_.resize(size_t(znaczniki_.size()));
    missingFields_.resize(size_t(znaczniki_.size()));
    zbiory_[size_t(ValueSource::Metoda)] = &Metody();
    zbiory_[size_t(ValueSource::Klient)] = &raport.Dane().TKlient;
    zbiory_[size_t(ValueSource::RecordRow)] = &rekordy;
}

kit::db::Dataset& ReportTableFamily::Metody() const { return MethodRows(raport_, dziedzina_); }

kit::db::Dataset& MethodRows(ReportBuilder& raport, const QString& dziedzina)
{
    const ReportData::ByWorkplace* p = raport.Dane().RowsByWorkplace(dziedzina);
    if (raport.ChemiaPoStanowiskach && p)
        return *p->wiersze;
    return raport.Dane().QWynikZakresZlec;
}

void ReportTableFamily::Standardowa(int& licznik, const std::function<void(int nrTabeli)>& tabela)
{
    // A page break before every table but the first: a method row without records adds no
    // second break, which would leave a blank page.
    kit::db::Dataset& metody = Metody();
    bool pierwsza = true;
    for (metody.first(); !metody.eof(); metody.next())
        for (rekordy_.first(); !rekordy_.eof(); rekordy_.next()) {
            if (!pierwsza)
                TablePageEnd(raport_);
            pierwsza = false;
            tabela(licznik);
            ++licznik;
        }
}

void ReportTableFamily::ContinuousTable(int& licznik, const Continuous& czesci)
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

QVariant ReportTableFamily::fieldValue(kit::db::Dataset* zbior, const char* nazwa, FoundField& found) const
{
    if (!zbior || !zbior->isOpen() || zbior->isEmpty())
        return {};
    if (found.zbior != zbior || found.wersja != zbior->fieldsVersion() || !found.pole)
        found = {zbior, zbior->fieldsVersion(), &zbior->fieldByName(QLatin1String(nazwa))};
    return found.pole->value();
}

QString ReportTableFamily::wartosc(qsizetype i) const
{
    const Placeholder& z = znaczniki_[i];
    // The other list's field need not exist in the dataset written.
    if (z.forma == Form::Empty)
        return {};
    kit::db::Dataset* zbior = zbiory_[size_t(z.zrodlo)];
    const QVariant v = fieldValue(zbior, z.pole ? z.pole : poleCzasu_, fields_[size_t(i)]);
    if (z.brak && Missing(z.poleBraku ? fieldValue(zbior, z.poleBraku, missingFields_[size_t(i)]) : v))
        return QString::fromLatin1(z.brak);
    kit::db::Dataset* metoda = zbiory_[size_t(ValueSource::Metoda)];
    enum MethodField { WynikMiejsc, KrotnoscMiejsc, OblNiepRozsz };
    const auto metodaInt = [&](MethodField k) {
        static constexpr const char* nazwy[] = {"WynikMiejsc", "KrotnoscMiejsc", "OblNiepRozsz"};
        return fieldValue(metoda, nazwy[k], methodFields_[size_t(k)]).toInt();
    };
    switch (z.forma) {
    case Form::GeneralNumber:
    case Form::StalaW:
    case Form::Stala:
    case Form::StalaK:
    case Form::Niepewnosc:
    case Form::NiepewnoscStala:
        // An empty number was never given: "---" as in the assessment, never a 0 it is not (an
        // uncertainty "(+0,00)" of a value not calculated).
        if (v.isNull())
            return QStringLiteral("---");
        break;
    default:
        break;
    }
    switch (z.forma) {
    case Form::Tekst:
        return ReportBuilder::Tekst(v.toString());
    case Form::AsStored:
        return EscapeRtfCharacters(v.toString());
    case Form::Data:
        return RtfDateText(v);
    case Form::Total:
        return QString::number(v.toInt());
    case Form::GeneralNumber:
        // A quantity of a row or record prints as its window shows it (an operative temperature
        // computed to 23,2039974062382 as "23,2"); one without a display format in general form.
        if (z.zrodlo != ValueSource::Metoda)
            if (const kit::db::Field* pole = fields_[size_t(i)].pole; pole && !pole->displayFormat().isEmpty())
                return EscapeRtfCharacters(pole->displayText());
        return GeneralText(v);
    case Form::StalaW:
        return FixedText(v, metodaInt(WynikMiejsc) + z.miejsca);
    case Form::Stala:
        return FixedText(v, z.miejsca);
    case Form::StalaK:
        return FixedText(v, metodaInt(KrotnoscMiejsc));
    case Form::Niepewnosc:
        return UncertaintyText(v, metodaInt(WynikMiejsc) + z.miejsca, metodaInt(OblNiepRozsz));
    case Form::NiepewnoscStala:
        return UncertaintyText(v, z.miejsca, metodaInt(OblNiepRozsz));
    case Form::Accreditation:
        return v.toBool() ? QStringLiteral("Metoda akredytowana") : QStringLiteral("Metoda nie akredytowana");
    case Form::Podwykonawstwo:
        return v.toString().isEmpty() ? QString()
                                      : ReportBuilder::Tekst(QStringLiteral("PODWYKONAWSTWO BADAŃ: ") + v.toString());
    case Form::Empty:
        return {};
    case Form::Footnote:
        // A mode without a footnote leaves no placeholder in the document.
        return ReportBuilder::Tekst(przypisNiepewnosci(v.isNull() ? 0 : v.toInt()));
    }
    return {};
}

const QList<qsizetype>& ReportTableFamily::placeholdersIn(const QString& fragment, const QStringList& linie)
{
    auto it = placeholdersByFragment_.constFind(fragment);
    if (it == placeholdersByFragment_.cend()) {
        const QString tekst = linie.join(QLatin1Char('\n'));
        QList<qsizetype> ktore;
        for (qsizetype i = 0; i < znaczniki_.size(); ++i)
            if (tekst.contains(QLatin1Char('<') + QLatin1String(znaczniki_[i].nazwa) + QLatin1Char('>')))
                ktore.append(i);
        it = placeholdersByFragment_.insert(fragment, ktore);
    }
    return *it;
}

void ReportTableFamily::Append(const QString& fragment, int nrTabeli, int lp, const PlaceholderValues& dodatkowe)
{
    const QStringList linie = raport_.Fragment(fragment);
    PlaceholderValues w = dodatkowe;
    w.insert(QStringLiteral("NRTABELI"), QString::number(nrTabeli));
    w.insert(QStringLiteral("LP"), QString::number(lp));
    // Only the values the fragment shows: a row computes no placeholder of another fragment.
    for (const qsizetype i : placeholdersIn(fragment, linie))
        w.insert(QLatin1String(znaczniki_[i].nazwa), KeepSignsWithNumbers(wartosc(i)));
    AppendFilled(linie, w, raport_.Exit());
}

RecordAndRowTables::RecordAndRowTables(ReportBuilder& raport, const char* dziedzina, const char* rekordy,
                                               const char* wiersze, QList<Placeholder> znaczniki, const char* poleCzasu,
                                               std::function<PlaceholderValues(kit::db::Table& rekordy)> wlasne)
    : wiersze_(raport.Dane().DatasetNamed(QLatin1String(wiersze))),
      rodzina_(raport, QLatin1String(dziedzina), raport.Dane().DatasetNamed(QLatin1String(rekordy)), std::move(znaczniki),
               poleCzasu),
      wlasne_(std::move(wlasne))
{
    rodzina_.SetSource(ValueSource::Wiersz, &wiersze_);
}

void RecordAndRowTables::Standardowa(int& licznik, Fragments f)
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

void RecordAndRowTables::Continuous(int& licznik, Fragments c)
{
    // A row carries its record's number plus 1.
    rodzina_.ContinuousTable(licznik, {[&](int nr, int lp) { pierwszy(c[0], nr, lp); },
                                    [&](int nr, int lp) { pierwszy(c[1], nr, lp); },
                                    [&](int nr, int lp) {
                                        for (wiersze_.first(); !wiersze_.eof(); wiersze_.next())
                                            dopisz(c[2], nr, lp);
                                    },
                                    [&](int nr, int lp) { dopisz(c[3], nr, lp); }});
}

void RecordAndRowTables::dopisz(const char* fragment, int nr, int lp)
{
    rodzina_.Append(QLatin1String(fragment), nr, lp, wlasne_ ? wlasne_(rodzina_.Rekordy()) : PlaceholderValues());
}

void RecordAndRowTables::pierwszy(const char* fragment, int nr, int lp)
{
    wiersze_.first();
    dopisz(fragment, nr, lp);
}

void ReportBuilder::TabeleWynikow()
{
    fragmenty_.clear();
    int licznik = 1;
    SetProgressBar(25);
    kit::db::Query& metody = dane_.QWynikZakresZlec;
    // The domains of the method rows, read once: a domain none of them names is not read again
    // under its filter, which would find no row.
    QSet<QString> obecne;
    metody.close();
    metody.setFiltered(false);
    metody.open();
    for (metody.first(); !metody.eof(); metody.next())
        obecne.insert(metody.fieldByName(QStringLiteral("Dziedzina")).asString());
    for (const ReportTableDomain& d : dziedzinyTabel()) {
        const QString kod = QLatin1String(d.kod);
        if (!obecne.contains(kod)) {
            if (d.pasek)
                SetProgressBar(d.pasek);
            continue;
        }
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
            std::optional<TableByWorkplace> poStanowiskach;
            if (const ReportData::ByWorkplace* p = dane_.RowsByWorkplace(kod)) {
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
            TablePageEnd(*this);
            const qsizetype poPrzerwie = wyjscie_.size();
            QList<kit::db::Table*> zbiory;
            for (const QString& nazwa : d.zbiory) {
                zbiory.append(&dane_.DatasetNamed(nazwa));
                zbiory.last()->open();
            }
            for (const TableLayout& u : d.uklady)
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
                poStanowiskach->RestoreState();
            postep_.Gotowe();
        }
        if (d.pasek)
            SetProgressBar(d.pasek);
    }
    metody.close();
    LiczbaTabel = licznik - 1;
}

}  // namespace report
