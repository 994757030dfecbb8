// The results tables of the test report: the dispatcher over the domains the families registered,
// the loops every family shares and the placeholders common to all tables.
#include "report/results_tables.h"

#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/error.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <QSet>
#include <optional>

namespace report {

QStringList reportTableCodes()
{
    QStringList codes;
    for (const DomainReportRows* r : rowsByResults())
        codes << QString::fromLatin1(r->code);
    return codes;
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
        {"MIEJSCEBADANH", Z::RecordRow, "MiejscePomiarow", F::Tekst},
        {"STANOWISKOH", Z::RecordRow, "Stanowisko", F::Tekst},
        {"DATABADANH", Z::RecordRow, "DataBadan", F::Data},
        {"DATAOBLICZENH", Z::RecordRow, "DataObliczen", F::Data},
        {"AKREDYTOWANA", Z::Metoda, "Akredytowana", F::Accreditation},
        {"PODWYKONASTWOH", Z::Metoda, "Podwykonawca", F::Podwykonawstwo},
        {"OPISPOMH", Z::RecordRow, "OpisPomieszczenia", F::Tekst},
        {"PROCESYPRACYH", Z::RecordRow, "ProcesyPracy", F::Tekst},
        {"SYSTEMPRACYH", Z::RecordRow, "SystemPracy", F::Tekst},
        {"TZMIANYH", Z::RecordRow, "CzasTrwaniaDniaRob", F::Total},
        {"WARUNKIMETEOH", Z::RecordRow, "WarunkiBadan", F::Tekst},
        {"URZODZENIAH", Z::RecordRow, "Narzedzia", F::Tekst},
        {"OCHRONYZBIOROWEH", Z::RecordRow, "OchronyZbiorowe", F::Tekst},
        {"OCHRONYINDYWH", Z::RecordRow, "OchronyOsobiste", F::Tekst},
        {"LICZEBNOSCH", Z::RecordRow, "LiczebnoscSkladGrupy", F::Tekst},
        {"TEH", Z::RecordRow, nullptr, F::GeneralNumber},
        {"WSPROZH", Z::Metoda, "OblNiepRozsz", F::Footnote},
    };
    return z;
}

ReportTableFamily::ReportTableFamily(ReportBuilder& raport, QString dziedzina, kit::db::Table& rekordy, QList<Placeholder> wlasne,
                           const char* poleCzasu)
    : raport_(raport), dziedzina_(std::move(dziedzina)), rekordy_(rekordy), poleCzasu_(poleCzasu)
{
    const DomainReportRows* rows = reportRowsOf(dziedzina_);
    const QStringList unfilled = rows && rows->results ? rows->results->unfilled : QStringList();
    for (const Placeholder& z : CommonPlaceholders())
        if (!unfilled.contains(QLatin1String(z.nazwa)))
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
    for (const DomainReportRows* r : rowsByResults()) {
        const ResultsTables& d = *r->results;
        const QString kod = QLatin1String(r->code);
        if (!obecne.contains(kod)) {
            if (d.bar)
                SetProgressBar(d.bar);
            continue;
        }
        metody.close();
        metody.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), kod));
        metody.setFiltered(true);
        metody.open();
        if (!metody.isEmpty()) {
            postep_.Dodaj(QString::fromUtf8(d.progress));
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
            if (!d.singleLayout && !kodUkladu.isEmpty()) {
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
            for (const QString& nazwa : d.datasets) {
                zbiory.append(&dane_.DatasetNamed(nazwa));
                zbiory.last()->open();
            }
            for (const TableLayout& u : d.layouts)
                if (d.singleLayout || u.kod == uklad) {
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
        if (d.bar)
            SetProgressBar(d.bar);
    }
    metody.close();
    LiczbaTabel = licznik - 1;
}

}  // namespace report
