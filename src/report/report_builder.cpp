#include "report/report_builder.h"

#include "core/glob.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/forms/dialogs.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <QSet>
#include <cmath>

namespace report {

namespace {

QString nr(int n) { return QString::number(n); }

}  // namespace

QList<ReportDomain> ReportDomains()
{
    QList<ReportDomain> domains;
    for (const DomainReportRows* r : rowsByNames()) {
        const char* infix = *r->names->infix ? r->names->infix : r->code;
        domains.append({r->code, r->names->prefix, QLatin1String(infix)});
    }
    return domains;
}

void ProgressRows::SetFirst(const QString& tekst)
{
    if (wiersze.isEmpty())
        wiersze.append({tekst, {}});
    else
        wiersze[0].first = tekst;
}

void ProgressRows::Gotowe()
{
    if (!wiersze.isEmpty())
        wiersze.last().second = QStringLiteral("Gotowe");
}

ReportBuilder::ReportBuilder(kit::db::Database& db, ReportData& dane, ReportProgress& postep)
    : FragmentReport(db),
      Table3(db, QStringLiteral("RaportMetody")),
      Table4(db, QStringLiteral("RaportCialoB")),
      dane_(dane),
      postep_(postep)
{
    Table4.setReadOnly(true);
    Table4.open();
    Table4.first();
    Table3.setReadOnly(true);
    Table3.open();
}

ReportBuilder::~ReportBuilder() = default;

kit::db::Dataset& ReportBuilder::laboratorium() { return dane_.TLaboratorium; }
kit::db::Dataset& ReportBuilder::klient() { return dane_.TKlient; }
kit::db::Dataset& ReportBuilder::zlecenie() { return dane_.TZlecenie; }

QString ReportBuilder::dataBadanStrony()
{
    return zakresDat(dane_.QDataBadan, QStringLiteral("DataBadan"), QString(), QString(), QStringLiteral(" - "));
}

QString ReportBuilder::dataSprawozdania()
{
    return zakresDat(dane_.QDataObliczen, QStringLiteral("DataObliczen"), QString(), QString(), QStringLiteral(" - "));
}

QString ReportBuilder::personel() { return nazwiska(dane_.QPersonelZlec); }

QString ReportBuilder::zakresDat(kit::db::Query& q, const QString& pole, const QString& od, const QString& do_,
                                 const QString& miedzy)
{
    q.open();
    QString wynik;
    if (!q.isEmpty()) {
        q.first();
        const QString pierwsza = RtfDateText(q.fieldByName(pole).value());
        q.last();
        const QString ostatnia = RtfDateText(q.fieldByName(pole).value());
        wynik = pierwsza == ostatnia ? pierwsza : od + pierwsza + miedzy + ostatnia + do_;
    }
    q.close();
    return wynik;
}

QString ReportBuilder::zakresBadan()
{
    kit::db::Query& q = dane_.QZakres;
    if (!q.isOpen())
        q.open();
    QStringList agenty, dziedziny;
    // The agents of every domain that names them go under the name those domains share.
    QString agentHeading;
    for (q.first(); !q.eof(); q.next()) {
        const QString kod = q.fieldByName(QStringLiteral("Dziedzina")).asString();
        if (const DomainReportRows* r = reportRowsOf(kod); r && r->names && r->names->namesAgent) {
            agenty << Tekst(q.fieldByName(QStringLiteral("CechaKrotko")).asString());
            agentHeading = QStringLiteral("- ") + Tekst(QString::fromUtf8(r->names->name)) + QStringLiteral(" - ");
        } else {
            dziedziny << QStringLiteral("- ") + Tekst(ReportDomainName(kod));
        }
    }
    const QString lista = dziedziny.join(QStringLiteral(";\\par "));
    if (agenty.isEmpty())
        return lista;
    return agentHeading + agenty.join(QStringLiteral(", ")) + QStringLiteral("\\par ") + lista;
}

ReportBuilder::Placeholders ReportBuilder::znacznikiOpisu(int punkt, int dziedzina, int podpunkt)
{
    Placeholders z;
    znacznikiWspolne(z);
    for (const char* n : {"NRK", "NRPO", "NRD", "NRU", "NRC", "NRM", "NRW", "NRO", "NRP"})
        z.insert(QLatin1String(n), [=] { return tekst(nr(punkt)); });
    znacznikiNaglowkaOpisu(z);

    z.insert(QStringLiteral("DATABADAN"), [=, this] {
        return tekst(zakresDat(dane_.QDataBadan, QStringLiteral("DataBadan"), QStringLiteral("od "), QString(),
                               QStringLiteral(" do ")));
    });
    z.insert(QStringLiteral("ZAKRESBADAN"), [=, this] { return tekst(zakresBadan()); });
    z.insert(QStringLiteral("TABEL"), [=, this] { return tekst(nr(LiczbaTabel)); });
    const auto tabela = [](QString blad, std::function<void()> generator) {
        return Wartosc{Wartosc::Rodzaj::Tabela, {}, std::move(blad), std::move(generator)};
    };
    z.insert(QStringLiteral("APARATURATAB"),
             [=, this] { return tabela(QStringLiteral("aparatura FUL"), [this] { TabelaAparaturyWszystkie(); }); });
    z.insert(QStringLiteral("ZAKRESIMETODA"),
             [=, this] { return tabela(QStringLiteral("zakres badań"), [this] { TabelaZakresuIMetod(); }); });
    z.insert(QStringLiteral("WARTOSCIDOP"),
             [=, this] { return tabela(QStringLiteral("podstawy NDS"), [this] { WartosciDopuszczalne(); }); });
    // The method sections: every domain's placeholders read the current row of RaportMetody,
    // which the driver has filtered to the domain in hand; the equipment names its own domain.
    const QString numerSekcji = nr(punkt) + QLatin1Char('.') + nr(dziedzina) + QLatin1Char('.') + nr(podpunkt);
    const std::pair<const char*, const char*> sekcje[] = {{"OPISTEXT", "OpisMetodyText"},
                                                          {"APARATURAOPIS", "AparaturaPomiarowaText"},
                                                          {"WARUNKITXT", "WarunkiText"},
                                                          {"PODWYKONASTWOTXT", "PodwykonastwoText"}};
    for (const ReportDomain& d : ReportDomains()) {
        const QString kod = QLatin1String(d.kod);
        const QString& infiks = d.infix;
        for (int k = 1; k <= 4; ++k)
            z.insert(QStringLiteral("NR") + nr(k) + infiks, [=] { return tekst(numerSekcji); });
        for (const auto& [koncowka, pole] : sekcje) {
            const QString p = QLatin1String(pole);
            z.insert(infiks + QLatin1String(koncowka), [=, this] { return tekst(memo(Table3, p)); });
        }
        z.insert(infiks + QStringLiteral("APARATURA"), [=, this] {
            return tabela(QStringLiteral("aparatura ") + kod, [this, kod] { TabelaAparaturyDziedziny(kod); });
        });
    }
    z.insert(QStringLiteral("OCENA"), [this] {
        const bool tablicowa = ustawione(Table2, QStringLiteral("Dane1L"));
        return Wartosc{Wartosc::Rodzaj::Tabela, {}, QStringLiteral("ocena"), [this, tablicowa] {
                           if (tablicowa)
                               TabelaOcenyTablicowa();
                           else
                               TabelaOcenyStandard();
                       }};
    });
    const std::pair<const char*, const char*> cialo[] = {
        {"KLIENTTXT1", "KlientTextPrzed"},         {"KLIENTTXT2", "KlientTextPo"},
        {"DATATXT1", "DataBadanTextPrzed"},        {"DATATXT2", "DataBadanTextPo"},
        {"UPRAWNIENIATEXT", "UprawnieniaLabText"}, {"CELBADANTEXT", "CelBadanText"},
        {"METODYKATEXT", "MetodykaBadanText"},     {"METEOTXT", "WarunkiMetText"},
        {"OCENAPODSTAWATXT", "OcenaPodstawaText"}, {"WYNIKITXT", "WynikiBadanText"},
        {"OCENAWYNIKOWTXT", "OcenaWynikowText"}};
    for (const auto& c : cialo) {
        const QString pole = QLatin1String(c.second);
        z.insert(QLatin1String(c.first), [=, this] { return tekst(memo(Table2, pole)); });
    }
    z.insert(QStringLiteral("PODSTAWAPOMTXT"), [=, this] { return tekst(memo(Table4, QStringLiteral("PodstawaBadanText"))); });
    z.insert(QStringLiteral("OSTATNIAINFOTXT"), [=, this] { return tekst(memo(Table1, QStringLiteral("OstatniaInfoText"))); });
    z.insert(QStringLiteral("OSTATNIAOSWIADCZENIE"),
             [=, this] { return tekst(memo(Table1, QStringLiteral("OstatniaOswiadczenieText"))); });
    return z;
}

void ReportBuilder::PrzetworzOpis(int punkt, int dziedzina, int podpunkt)
{
    // Every value is read when its placeholder is met, so the table of a numbering serves each
    // fragment of it: a page break between results tables does not build it again.
    const std::array<int, 3> numbering{punkt, dziedzina, podpunkt};
    if (!descriptiveNumbering_ || *descriptiveNumbering_ != numbering) {
        descriptivePlaceholders_ = znacznikiOpisu(punkt, dziedzina, podpunkt);
        descriptiveNumbering_ = numbering;
    }
    const Placeholders placeholders = descriptivePlaceholders_;  // shared: a table built inside may number again
    przetworz(placeholders);
}

void ReportBuilder::PrzetworzPierwszaStrone() { przetworz(znacznikiPierwszejStrony()); }

void ReportBuilder::domeny(int punkt, int& dziedzina, int& podpunkt)
{
    dziedzina = 0;
    for (const ReportDomain& d : ReportDomains()) {
        const QString kod = QLatin1String(d.kod);
        kit::db::Query& q = dane_.QFizyczne;
        if (!q.isOpen())
            q.open();
        if (!q.locate(QStringLiteral("Dziedzina"), kod))
            continue;
        podpunkt = 0;
        Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), kod));
        Table3.setFiltered(true);
        Table3.first();
        ++dziedzina;
        const QString prefiks = QLatin1String(d.prefiks);
        Load(prefiks + QStringLiteral("NAGLOWEK.rtf"));
        PrzetworzOpis(punkt, dziedzina, 0);
        const std::pair<const char*, const char*> czesci[] = {{"OpisMetody", "METODA"},
                                                              {"AparaturaPomiarowa", "APARATURA"},
                                                              {"Warunki", "WARUNKI"},
                                                              {"Podwykonastwo", "PODWYKONASTWO"}};
        for (const auto& [pole, slowo] : czesci)
            if (ustawione(Table3, QLatin1String(pole))) {
                ++podpunkt;
                Load(prefiks + QLatin1String(slowo) + QStringLiteral(".rtf"));
                PrzetworzOpis(punkt, dziedzina, podpunkt);
            }
    }
}

QStringList ReportBuilder::Create()
{
    PokazPasekPostepu();
    struct Guard {
        ~Guard() { ReleaseProgressBar(); }
    } straz;
    poczatekPrzebiegu();
    postep_.SetFirst(QStringLiteral("Przygotowanie danych"));
    postep_.Gotowe();
    SetProgressBar(5);

    const auto og = [this](const char* pole) { return ustawione(Table1, QString::fromUtf8(pole)); };
    const auto ci = [this](const char* pole) { return ustawione(Table2, QString::fromUtf8(pole)); };
    const auto laduj = [this](const QString& f) { Load(f); };

    if (og("Drukuj1Strone")) {
        postep_.Dodaj(QStringLiteral("Pierwsza strona sprawozdania"));
        pierwszaStrona(QStringLiteral("TYTULSPRAWOZDANIA.rtf"), 5, 3);
        postep_.Gotowe();
        SetProgressBar(10);
    } else {
        poczatekOpisu();
    }

    if (og("Proste")) {
        SprawozdanieProste();
        return zakoncz();
    }

    int p = 1, d = 0, s = 0;
    postep_.Dodaj(QStringLiteral("Część opisowa sprawozdania z badań"));
    const auto punkt = [&](const QString& fragment) {
        laduj(fragment);
        PrzetworzOpis(p, d, s);
    };
    if (ci("Klient")) { punkt(QStringLiteral("KLIENTOPIS.rtf")); ++p; }
    if (ustawione(Table4, QStringLiteral("PodstawaBadan"))) { punkt(QStringLiteral("PODSTAWAPOM.rtf")); ++p; }
    if (ci("DataBadan")) { punkt(QStringLiteral("DATABADAN.rtf")); ++p; }
    if (ci("UprawnieniaLab")) { punkt(QStringLiteral("UPRAWNIENIALAB.rtf")); ++p; }
    if (ci("CalBadan")) {
        punkt(ci("ZakresBadan") ? QStringLiteral("CELBADANIZAKRES.rtf") : QStringLiteral("CELBADAN.rtf"));
        ++p;
    }
    if (ci("MatodykaBadan")) {
        punkt(QStringLiteral("METODYKAOGOLNA.rtf"));
        domeny(p, d, s);
        ++p;
    }
    if (ci("WarunkiMet")) { punkt(QStringLiteral("WARUNKUMETEO.rtf")); ++p; }
    if (ci("OcenaPodstawa")) {
        punkt(ci("WartosciDopuszczalne") ? QStringLiteral("OCENAPODSTAWAIDOP.rtf") : QStringLiteral("OCENAPODSTAWA.rtf"));
        ++p;
    }
    if (ci("WynikiBadan")) { punkt(QStringLiteral("WYNIKIPOM.rtf")); ++p; }
    postep_.Gotowe();
    SetProgressBar(15);

    if (ci("Dane2L")) {
        postep_.Dodaj(QStringLiteral("Ocena wyników badań"));
        if (ci("OcenaWyników")) { punkt(QStringLiteral("OCENAWYNIKOW.rtf")); ++p; }
        postep_.Gotowe();
        SetProgressBar(20);
        TabeleWynikow();
    } else {
        postep_.Gotowe();
        SetProgressBar(20);
        TabeleWynikow();
        // The results tables come first; with no assessment point after them no break is
        // needed, and one would end the document on a blank page.
        if (ci("OcenaWyników")) {
            KoniecStronyPionowej();
            postep_.Dodaj(QStringLiteral("Ocena wyników badań"));
            punkt(QStringLiteral("OCENAWYNIKOW.rtf"));
            ++p;
        } else {
            postep_.Dodaj(QStringLiteral("Ocena wyników badań"));
        }
    }
    SetProgressBar(95);
    OstatniaStrona(p, d, s);
    return zakoncz();
}

void ReportBuilder::SprawozdanieProste()
{
    // Three fixed fragments in place of the descriptive points; the point switches play no part.
    int p = 1;
    for (const char* fragment : {"SPTABLSTART.rtf", "SPTABLCD1.rtf", "SPTABLKONIEC.rtf"}) {
        Load(QLatin1String(fragment));
        PrzetworzOpis(p, 0, 0);
        ++p;
    }
    SetProgressBar(20);
    TabeleWynikow();
    SetProgressBar(95);
    OstatniaStrona(p, 0, 0);
}

void ReportBuilder::OstatniaStrona(int& p, int d, int s)
{
    if (!ustawione(Table1, QStringLiteral("OstatniaStrona")))
        return;
    postep_.Dodaj(QStringLiteral("Ostatnia strona sprawozdania z badań"));
    ostatniaStrona([&](int) {
        PrzetworzOpis(p, d, s);
        ++p;
    });
    postep_.Gotowe();
}

}  // namespace report
