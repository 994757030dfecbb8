#include "report/emission_report.h"

#include "core/data_module.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "report/fragment_fill.h"


namespace report {

namespace {

QString poPierwszych(QString t, int ile) { return t.size() > ile ? t.left(ile) : t; }

}  // namespace

EmissionReport::EmissionReport(DataModule& dm)
    : FragmentReport(dm.Database1),
      dm_(dm),
      opis_(dm.DatasetNamed(QStringLiteral("THalSrZlecenie"))),
      zrodla_(dm.DatasetNamed(QStringLiteral("THalSrZrodlo"))),
      punkty_(dm.DatasetNamed(QStringLiteral("THalSrPunkt"))),
      dzien_(dm.DatasetNamed(QStringLiteral("THalSrDzWyniki"))),
      noc_(dm.DatasetNamed(QStringLiteral("THalSrNoWyniki")))
{
    znacznikiEmisji();
    znacznikiStrony_ = znacznikiPierwszejStrony();
}

EmissionReport::~EmissionReport() = default;

kit::db::Dataset& EmissionReport::laboratorium() { return dm_.TLaboratorium; }
kit::db::Dataset& EmissionReport::klient() { return dm_.TKlient; }
kit::db::Dataset& EmissionReport::zlecenie() { return dm_.TZlecenie; }
QString EmissionReport::personel() { return nazwiska(dm_.TPersonelZlec); }

QString EmissionReport::data(const char* pole)
{
    return opis_.isOpen() && !opis_.isEmpty() ? RtfDateText(opis_.fieldByName(QLatin1String(pole)).value()) : QString();
}

// One date, the description's own, never a range of the order's.
QString EmissionReport::dataBadanStrony() { return data("DataBadan"); }
QString EmissionReport::dataSprawozdania() { return data("DataObliczen"); }

int EmissionReport::metoda(const char* pole) const
{
    kit::db::Table& m = dm_.TMetodaWybrana;
    return m.isOpen() && !m.isEmpty() ? m.fieldByName(QLatin1String(pole)).asInteger() : 0;
}

QString EmissionReport::liczba(kit::db::Dataset& d, const char* pole) const
{
    if (!d.isOpen() || d.isEmpty())
        return QStringLiteral("--");
    const QVariant v = d.fieldByName(QLatin1String(pole)).value();
    if (v.isNull())
        return QStringLiteral("--");
    return FixedText(v, metoda("WynikMiejsc"));
}

QString EmissionReport::niepewnosc(const char* pole) const
{
    if (!punkty_.isOpen() || punkty_.isEmpty())
        return {};
    const QVariant v = punkty_.fieldByName(QLatin1String(pole)).value();
    if (v.isNull())
        return {};
    return UncertaintyText(v, metoda("WynikMiejsc"), metoda("OblNiepRozsz"));
}

void EmissionReport::znacznikiEmisji()
{
    Placeholders& z = znaczniki_;
    znacznikiNaglowkaOpisu(z);
    // The staff and the report date as the first page gives them, so that the closing fragment
    // of the last page, which the test report shares, reads whole here too.
    znacznikiWspolne(z);
    const auto opisPamiec = [this](const char* p) { return tekst(memo(opis_, QString::fromUtf8(p))); };
    const auto opisPole = [this](const char* p) { return tekst(Tekst(pole(opis_, p))); };
    const std::pair<const char*, const char*> memoOpisu[] = {
        {"CHARAKTERDZIALALNOSCI", "CharDzialalnosci"}, {"SYSTEMPRACY", "SystemPracyZakladu"},
        {"OPISZRODEL", "ZrudlaHalOpis"},               {"OPISTERENU", "OpisTerenu"},
        {"RODZAJPLAN", "OkreslenieWgPlanu"},           {"RODZAJZABUDOWY", "RodzajZabudowy"},
        {"ODLEGLOSCZABUDOWY", "OdlegloscZabudowy"},    {"WYSOKOSCZABUDOWY", "WysokocsZabudowy"},
        {"OBIEKTYODBIJAJOCE", "InneObiektyOdb"},       {"OPISLOKALIZACJI", "LokPPom(opis)"},
        {"WARUNKIMETEOOPIS", "WarunkiMetrologiczne"},  {"UWAGIDOTLA", "UwagiTlo"},
        {"ORGAN", "DopOrgan"},                         {"RODZAJDECYZJI", "DopRodzajDecyzji"}};
    for (const auto& [znacznik, p] : memoOpisu)
        z.insert(QLatin1String(znacznik), [=, p = p] { return opisPamiec(p); });
    const std::pair<const char*, const char*> polaOpisu[] = {{"DATACZASBADAN", "DataiCzasPomiarow"},
                                                             {"OPISKALIBRACJI", "WynikiKalibracji"},
                                                             {"DATADECYZJI", "DopData"}};
    for (const auto& [znacznik, p] : polaOpisu)
        z.insert(QLatin1String(znacznik), [=, p = p] { return opisPole(p); });
    // The permitted levels are typed texts, which a user may end with the unit that the
    // document prints after them: "55 dB" would read "55 dB dB".
    const auto poziom = [this](const char* p) {
        QString v = pole(opis_, p).trimmed();
        if (v.endsWith(QLatin1String("dB"), Qt::CaseInsensitive))
            v = v.chopped(2).trimmed();
        return tekst(Tekst(v));
    };
    z.insert(QStringLiteral("DOPLAD"), [=] { return poziom("DopLD"); });
    z.insert(QStringLiteral("DOPLAN"), [=] { return poziom("DopLN"); });
    z.insert(QStringLiteral("ZRUDLOHALASU"), [this] { return tekst(Tekst(pole(zrodla_, "ZrudloHalasu"))); });
    z.insert(QStringLiteral("CZASPRACYZRODLA"), [this] { return tekst(Tekst(pole(zrodla_, "CzasPracy"))); });
    const std::pair<const char*, const char*> polaPunktu[] = {
        {"NRPKT", "NumPunktuPom"}, {"OPISPKT", "OpisPunktu"},      {"WYSOKOSCPKT", "WysokoscPunktu"},
        {"WSPN", "WspN"},          {"WSPE", "WspE"},               {"UWAGIPKT", "UwagiObserwacje"},
        {"TD", "Temp"},            {"RHD", "Wilgotnosc"},          {"PD", "Cisnienie"},
        {"WAD", "Predkosc"},       {"KWD", "Kierunek"},            {"TN", "TempNoc"},
        {"RHN", "WilgotnoscNoc"},  {"PN", "CisnienieNoc"},         {"WAN", "PrednoscNoc"},
        {"KWN", "KierunekNoc"}};
    for (const auto& [znacznik, p] : polaPunktu)
        z.insert(QLatin1String(znacznik), [this, p = p] { return tekst(Tekst(pole(punkty_, p))); });
    z.insert(QStringLiteral("DATABADAN"), [this] { return tekst(data("DataBadan")); });
    z.insert(QStringLiteral("DATAOBLICZEN"), [this] { return tekst(data("DataObliczen")); });

    // The rows of the results table: the day placeholders read the current day record, the night
    // ones the current night record; the list placeholders the table of readings read last.
    const struct {
        kit::db::Table* wyniki;
        const char* koncowka;
    } pory[] = {{&dzien_, "D"}, {&noc_, "N"}};
    for (const auto& pora : pory) {
        kit::db::Table* w = pora.wyniki;
        const QString k = QLatin1String(pora.koncowka);
        // The working time and the background are typed as text: escaped like every text value,
        // so that a stray "{" or "\" cannot break the document.
        z.insert(QStringLiteral("ZRODLO") + k, [this, w] { return tekst(Tekst(pole(*w, "ZrodloHalasu"))); });
        z.insert(QStringLiteral("TP") + k, [this, w] { return tekst(Tekst(pole(*w, "CzasTp"))); });
        z.insert(QStringLiteral("TLOI") + k, [this, w] { return tekst(Tekst(pole(*w, "LATlo"))); });
        z.insert(QStringLiteral("LSR") + k, [this, w] { return tekst(liczba(*w, "LAsr")); });
        z.insert(QStringLiteral("LT") + k, [this, w] { return tekst(liczba(*w, "LAsrTlo")); });
        z.insert(QStringLiteral("LE") + k, [this, w] { return tekst(liczba(*w, "LAek")); });
        // No reading there (a list without numbers, or none read yet) prints nothing: the
        // placeholder itself must not reach the client's document.
        const std::pair<const char*, int> listy[] = {{"LAK", 0}, {"TO", 1}};
        for (const auto& [nazwa, wiersz] : listy)
            z.insert(QLatin1String(nazwa) + k, [this, wiersz = wiersz] {
                return tekst(tablica_[wiersz].value(indeks_));
            });
    }
    z.insert(QStringLiteral("NR"), [this] { return tekst(QString::number(numer_)); });
    z.insert(QStringLiteral("LHD"), [this] { return tekst(liczba(punkty_, "LAeqD")); });
    z.insert(QStringLiteral("LHN"), [this] { return tekst(liczba(punkty_, "LAeqN")); });
    z.insert(QStringLiteral("ULHD"), [this] { return tekst(niepewnosc("ULAeqD")); });
    z.insert(QStringLiteral("ULHN"), [this] { return tekst(niepewnosc("ULAeqN")); });
    z.insert(QStringLiteral("WSPROZH"), [this] {
        switch (metoda("OblNiepRozsz")) {
        case 3:
            return tekst(Tekst(QStringLiteral("liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego "
                                              "poziomu ufności 95 % i współczynnika rozszerzenia k= 1,65.")));
        case 2:
            return tekst(Tekst(QStringLiteral("liczba po znaku ± jest wartością niepewności rozszerzonej dla "
                                              "poziomu ufności 95% i współczynnika rozszerzenia k=2.")));
        case 1:
            return tekst(Tekst(QStringLiteral("liczba po znaku ± jest wartością niepewności standardową.")));
        default:  // a method without its mode: no footnote rather than the placeholder
            return tekst(QString());
        }
    });
    z.insert(QStringLiteral("UPRAWNIENIATEXT"), [this] { return tekst(memo(Table2, QStringLiteral("UprawnieniaLabText"))); });
    z.insert(QStringLiteral("TABEL"), [] { return tekst(QStringLiteral("1")); });
    z.insert(QStringLiteral("OSTATNIAINFOTXT"), [this] { return tekst(memo(Table1, QStringLiteral("OstatniaInfoText"))); });
    z.insert(QStringLiteral("OSTATNIAOSWIADCZENIE"),
             [this] { return tekst(memo(Table1, QStringLiteral("OstatniaOswiadczenieText"))); });
}

void EmissionReport::PrzetworzOpis(int numer, int indeks)
{
    numer_ = numer;
    indeks_ = indeks;
    przetworz(znaczniki_);
}

void EmissionReport::PrzetworzPierwszaStrone() { przetworz(znacznikiStrony_); }

QStringList EmissionReport::RozbijListeLiczb(const QString& tekst)
{
    QStringList lista;
    QString pozycja;
    for (const QChar c : tekst) {
        if (c.isDigit() && c.unicode() < 128)
            pozycja += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char('/'))
            pozycja += c;
        else if (c == QLatin1Char(' ') || c == QLatin1Char(';')) {
            if (!pozycja.isEmpty())
                lista << pozycja;
            pozycja.clear();
        }
    }
    if (!pozycja.isEmpty())
        lista << pozycja;
    return lista;
}

void EmissionReport::WczytajTabliceLiczb(const QString& tekst)
{
    liczby_ = RozbijListeLiczb(tekst);
    tablica_ = {};
    for (const QString& pozycja : liczby_) {
        const qsizetype p = pozycja.indexOf(QLatin1Char('/')) + 1;  // counted from 1, 0: none
        tablica_[0] << (p > 1 ? poPierwszych(pozycja.left(p - 1), 32) : QString());
        tablica_[1] << (pozycja.size() > p ? poPierwszych(pozycja.mid(p), 32) : QString());
    }
}

void EmissionReport::opis(const QString& fragment, int numer, int indeks)
{
    wejscie_.clear();
    for (const QString& l : Fragment(fragment))
        wejscie_.append({l, false});
    PrzetworzOpis(numer, indeks);
}

void EmissionReport::kazdy(kit::db::Dataset& d, const QString& fragment)
{
    if (!d.isOpen())
        return;
    d.first();
    for (int n = d.recordCount(); n > 0; --n) {
        opis(fragment);
        d.next();
    }
}

void EmissionReport::TabelaAparatury()
{
    tabelaAparatury(dm_.QWypZlecenia, dm_.QNrSwiadectwa, QStringLiteral("HSROWYPNAG.rtf"),
                    QStringLiteral("HSROWYPWIERSZE.rtf"), QStringLiteral("HSROWYPEND.rtf"));
}

void EmissionReport::blok(kit::db::Dataset& wyniki, const QString& otwarcie, const QString& wiersz)
{
    WczytajTabliceLiczb(wyniki.fieldByName(QStringLiteral("LAK")).asString());
    opis(otwarcie, 1, 0);
    for (int k = 1; k < liczby_.size(); ++k)
        opis(wiersz, k + 1, k);
}

void EmissionReport::TabelaWynikow()
{
    opis(QStringLiteral("HSRTABA.rtf"));
    opis(QStringLiteral("HSRTABNAG.rtf"));
    if (punkty_.isOpen()) {
        punkty_.first();
        for (int n = punkty_.recordCount(); n > 0; --n) {
            const bool dzienne = dzien_.isOpen() && !dzien_.isEmpty();
            if (dzienne) {
                dzien_.first();
                blok(dzien_, QStringLiteral("HSRTABWPUNKT.rtf"), QStringLiteral("HSRTABWWYNIK.rtf"));
                for (dzien_.next(); !dzien_.eof(); dzien_.next())
                    blok(dzien_, QStringLiteral("HSRTABWZRUDLO.rtf"), QStringLiteral("HSRTABWWYNIK.rtf"));
            }
            if (noc_.isOpen() && !noc_.isEmpty()) {
                noc_.first();
                blok(noc_, dzienne ? QStringLiteral("HSRTABWNC.rtf") : QStringLiteral("HSRTABWNC_P.rtf"),
                     QStringLiteral("HSRTABWWYNIKNOC.rtf"));
                for (noc_.next(); !noc_.eof(); noc_.next())
                    blok(noc_, QStringLiteral("HSRTABWZRUDLONOC.rtf"), QStringLiteral("HSRTABWWYNIKNOC.rtf"));
            }
            punkty_.next();
        }
    }
    opis(QStringLiteral("HSRTABEND.rtf"));
    opis(QStringLiteral("HSRTABOBJ.rtf"));
}

QStringList EmissionReport::Create()
{
    PokazPasekPostepu();
    struct Guard {
        ~Guard() { ReleaseProgressBar(); }
    } straz;
    poczatekPrzebiegu();
    liczby_.clear();
    tablica_ = {};
    SetProgressBar(5);
    // The run reads these; the description window keeps its own open under it.
    const OpenedWhileNeeded otwarte{&dm_.TLaboratorium, &dm_.TMetodaWybrana, &dzien_, &noc_};

    if (ustawione(Table1, QStringLiteral("Drukuj1Strone"))) {
        pierwszaStrona(QStringLiteral("TYTULSPRAWOZDANIAHE.rtf"), 4, 1);
        SetProgressBar(10);
    } else {
        poczatekOpisu();
    }

    opis(QStringLiteral("HSROWSTEPA.rtf"));
    opis(QStringLiteral("HSROWSTEPAZRODLANAG.rtf"));
    kazdy(zrodla_, QStringLiteral("HSROWSTEPAZRODLA.rtf"));
    opis(QStringLiteral("HSROWSTEPAZRODLAEND.rtf"));
    opis(QStringLiteral("HSROWSTEPB.rtf"));
    opis(QStringLiteral("HSROWSTEPPUNKTYNAG.rtf"));
    kazdy(punkty_, QStringLiteral("HSROWSTEPPUNKTY.rtf"));
    opis(QStringLiteral("HSROWSTEPPUNKTYEND.rtf"));
    opis(QStringLiteral("HSROWSTEPC.rtf"));
    TabelaAparatury();
    opis(QStringLiteral("HSROWSTEPD.rtf"));
    opis(QStringLiteral("HSROWARMETNAG.rtf"));
    kazdy(punkty_, QStringLiteral("HSROWARMETPKT.rtf"));
    opis(QStringLiteral("HSROWARMETEND.rtf"));
    opis(QStringLiteral("HSROWSTEPE.rtf"));
    KoniecStronyPoziomej();
    TabelaWynikow();
    KoniecStronyPionowej();
    opis(QStringLiteral("HSROWSTEPF.rtf"));
    SetProgressBar(95);

    if (ustawione(Table1, QStringLiteral("OstatniaStrona")))
        ostatniaStrona([this](int numer) { PrzetworzOpis(numer, 0); });
    return zakoncz();
}

}  // namespace report
