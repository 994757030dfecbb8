#include "report/report_builder.h"

#include "core/glob.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/forms/dialogs.h"
#include "report/report_data.h"

#include <QSet>
#include <cmath>

namespace report {

namespace {

const QString kAkapit = QStringLiteral("{\\f16\\fs22 \\par }");

QString nr(int n) { return QString::number(n); }

}  // namespace

const QList<ReportDomain>& ReportDomains()
{
    static const QList<ReportDomain> d = {
        {"CD", "CHDI"}, {"CS", "CHST"}, {"GT", "CHGT"}, {"PD", "PD"}, {"PW", "PW"}, {"PS", "PS"},
        {"HS", "HS"},   {"HW", "HW"},   {"DO", "DO"},   {"DM", "DM"}, {"MU", "MU"}, {"MG", "MG"},
        {"MZ", "MZ"},   {"OS", "OS"},   {"OE", "OE"},   {"WW", "WW"}, {"WL", "WL"}};
    return d;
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
    : Table1(db, QStringLiteral("RaportOgolne")),
      Table2(db, QStringLiteral("RaportCialo")),
      Table3(db, QStringLiteral("RaportMetody")),
      Table4(db, QStringLiteral("RaportCialoB")),
      dane_(dane),
      postep_(postep)
{
    for (kit::db::Table* t : {&Table1, &Table2, &Table4}) {
        t->setReadOnly(true);
        t->open();
        t->first();
    }
    Table3.setReadOnly(true);
    Table3.open();
}

ReportBuilder::~ReportBuilder() = default;

QString ReportBuilder::Tekst(const QString& wartosc) { return EscapeRtfText(wartosc); }

QString ReportBuilder::GroupError(const QString& co)
{
    return QStringLiteral("Wystąpił błąd przetwarzania plików rtf (") + co +
           QStringLiteral(") sprawozdanie nie będzie wygenerowane poprawnie.");
}

bool ReportBuilder::ustawione(kit::db::Table& t, const QString& pole) const
{
    return !t.isEmpty() && t.fieldByName(pole).asBoolean();
}

namespace {
QStringList readFragment(const QString& nazwa)
{
    return LoadRtfLines(ProgramPath(QStringLiteral("\\SZABLONY\\")) + nazwa);
}
}  // namespace

QStringList ReportBuilder::Fragment(const QString& nazwa)
{
    auto it = fragmenty_.constFind(nazwa);
    if (it == fragmenty_.cend())
        it = fragmenty_.insert(nazwa, readFragment(nazwa));
    return *it;
}

void ReportBuilder::Load(const QString& fragment)
{
    wejscie_.clear();
    for (const QString& l : readFragment(fragment))
        wejscie_.append({l, false});
}

void ReportBuilder::DodajPusteAkapity(int liczba)
{
    for (int i = 0; i < liczba; ++i)
        wyjscie_ << kAkapit;
}

void ReportBuilder::KoniecStronyPionowej()
{
    const bool n = ustawione(Table1, QStringLiteral("OpisNaglowek"));
    const bool s = ustawione(Table1, QStringLiteral("OpisStopka"));
    Load(n && s ? QStringLiteral("ENDPSTRNIS.rtf")
            : n    ? QStringLiteral("ENDPSTRN.rtf")
            : s    ? QStringLiteral("ENDPSTRS.rtf")
                   : QStringLiteral("ENDPSTR.rtf"));
    if (!n && !s) {
        for (const CardLine& l : wejscie_)
            wyjscie_ << l.tekst;
        return;
    }
    PrzetworzOpis(0, 0, 0);
}

void ReportBuilder::KoniecStronyPoziomej()
{
    const bool n = ustawione(Table1, QStringLiteral("OpisNaglowek"));
    const bool s = ustawione(Table1, QStringLiteral("OpisStopka"));
    Load(n && s ? QStringLiteral("ENDPOZNIS.rtf")
            : n    ? QStringLiteral("ENDPOZN.rtf")
            : s    ? QStringLiteral("ENDPOZS.rtf")
                   : QStringLiteral("ENDPOZ.rtf"));
    if (!n && !s) {
        for (const CardLine& l : wejscie_)
            wyjscie_ << l.tekst;
        return;
    }
    PrzetworzOpis(0, 0, 0);
}

QString ReportBuilder::czcionkiIMarginesy(QString linia)
{
    const QString czcionka = Table1.isEmpty() ? QString() : Table1.fieldByName(QStringLiteral("CzcionkaTyp")).asString();
    for (const char* f : {"Arial", "Calibri", "Bookman Old Style", "MS Sans Serif", "Times New Roman", "Zurich BlkEx BT"})
        linia.replace(QLatin1String(f), czcionka);
    const std::pair<const char*, const char*> marginesy[] = {{"margl", "MarginesPionowaLewy"},
                                                              {"margr", "MarginesPionowaPrawy"},
                                                              {"margt", "MarginesPionowaGora"},
                                                              {"margb", "MarginesPionowaDol"}};
    for (const auto& [slowo, pole] : marginesy) {
        const int p = linia.indexOf(QLatin1String(slowo));
        if (p < 0)
            continue;
        int e = linia.indexOf(QLatin1Char('\\'), p);
        if (e < 0)
            e = int(linia.size());
        const double cm = Table1.isEmpty() ? 0.0 : Table1.fieldByName(QLatin1String(pole)).asFloat();
        linia.replace(p, e - p, QLatin1String(slowo) + QString::number(qint64(std::trunc(cm * 567.0 + 1e-9))));
    }
    return linia;
}

QString ReportBuilder::memo(kit::db::Table& t, const QString& pole) const
{
    if (t.isEmpty())
        return {};
    QString tekst = t.fieldByName(pole).asString();
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (tekst.isEmpty())
        return {};
    QStringList linie = tekst.split(QLatin1Char('\n'));
    if (linie.size() > 1 && linie.last().isEmpty())
        linie.removeLast();
    for (QString& l : linie)
        l = Tekst(l);
    return linie.join(QStringLiteral(" \\par "));
}

QString ReportBuilder::pole(kit::db::Dataset& d, const char* nazwa) const
{
    return d.isEmpty() ? QString() : d.fieldByName(QLatin1String(nazwa)).asString();
}

ReportBuilder::Wartosc ReportBuilder::poleObrazu(const char* poleSciezki, const QString& blad) const
{
    // The path goes in as stored, each backslash doubled twice for the field instruction.
    QString sciezka = pole(dane_.TLaboratorium, poleSciezki);
    sciezka.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
    return {Wartosc::Rodzaj::Pole,
            QStringLiteral("{\\field{\\*\\fldinst {\\f16  INCLUDEPICTURE \"") + sciezka +
                QStringLiteral("\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {\\f16\\lang1024 }}}{\\f16 \\cell }"),
            blad,
            {}};
}

ReportBuilder::Wartosc ReportBuilder::tekstNaglowka(const QString& ustawienie, const QString& bladLogo,
                                                    const QString& bladZnaku) const
{
    kit::db::Table& lab = dane_.TLaboratorium;
    if (ustawienie == QLatin1String("Logo laboratorium") && !bladLogo.isEmpty())
        return poleObrazu("LogoK", bladLogo);
    if (ustawienie == QLatin1String("Znak akredytacji") && !bladZnaku.isEmpty())
        return poleObrazu("ZnakPCAK", bladZnaku);
    if (ustawienie == QLatin1String("Nazwa laboratorium"))
        return {Wartosc::Rodzaj::Tekst, Tekst(pole(lab, "NazwaLaboratorium")), {}, {}};
    if (ustawienie == QLatin1String("Nazwa laboratorium i adres"))
        return {Wartosc::Rodzaj::Tekst,
                Tekst(pole(lab, "NazwaLaboratorium")) + QStringLiteral("\\par ") + Tekst(pole(lab, "Adres")), {}, {}};
    if (ustawienie == QLatin1String("Nic"))
        return {Wartosc::Rodzaj::Tekst, QStringLiteral(" "), {}, {}};
    return {Wartosc::Rodzaj::Tekst, QString(), QStringLiteral("?"), {}};  // no value: the placeholder stays
}

QString ReportBuilder::personel()
{
    kit::db::Query& q = dane_.QPersonelZlec;
    if (!q.isOpen())
        q.open();
    QStringList nazwy;
    for (q.first(); !q.eof(); q.next())
        nazwy << Tekst(q.fieldByName(QStringLiteral("ImieNazwisko")).asString());
    return nazwy.join(kAkapit);
}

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
    for (q.first(); !q.eof(); q.next()) {
        const QString kod = q.fieldByName(QStringLiteral("Dziedzina")).asString();
        if (kod == QLatin1String("CD") || kod == QLatin1String("CS") || kod == QLatin1String("GT"))
            agenty << Tekst(q.fieldByName(QStringLiteral("CechaKrotko")).asString());
        else
            dziedziny << QStringLiteral("- ") + Tekst(ReportDomainName(kod));
    }
    const QString lista = dziedziny.join(QStringLiteral(";\\par "));
    if (agenty.isEmpty())
        return lista;
    return QStringLiteral("- Czynnik chemiczny - ") + agenty.join(QStringLiteral(", ")) + QStringLiteral("\\par ") + lista;
}

void ReportBuilder::znacznikiWspolne(Placeholders& z)
{
    const auto tekst = [](QString t) { return Wartosc{Wartosc::Rodzaj::Tekst, std::move(t), {}, {}}; };
    z.insert(QStringLiteral("BADANIAWYKONAL"), [=, this] { return tekst(personel()); });
    z.insert(QStringLiteral("SPRAWOZDANIAOPRACOWAL"), [=, this] { return tekst(personel()); });
    z.insert(QStringLiteral("DATASPRAWOZDANIA"), [=, this] {
        return tekst(zakresDat(dane_.QDataObliczen, QStringLiteral("DataObliczen"), QString(), QString(),
                               QStringLiteral(" - ")));
    });
    z.insert(QStringLiteral("KLIENTNAZWA"), [=, this] { return tekst(Tekst(pole(dane_.TKlient, "NazwaPelna"))); });
    z.insert(QStringLiteral("KLIENTADRES"), [=, this] { return tekst(Tekst(pole(dane_.TKlient, "Adres"))); });
}

ReportBuilder::Placeholders ReportBuilder::znacznikiPierwszejStrony()
{
    Placeholders z;
    znacznikiWspolne(z);
    const auto tekst = [](QString t) { return Wartosc{Wartosc::Rodzaj::Tekst, std::move(t), {}, {}}; };
    const auto ogolne = [this](const char* n) { return pole(Table1, n); };
    const QString blad = QStringLiteral("nagłówek");
    z.insert(QStringLiteral("NAGLOWEK1"), [=, this] { return tekstNaglowka(ogolne("Str1NagLogo"), blad, {}); });
    const auto znak = [=, this](const char* flaga, const char* sciezka) {
        return ustawione(Table1, QLatin1String(flaga)) ? poleObrazu(sciezka, blad) : tekst(QStringLiteral(" "));
    };
    z.insert(QStringLiteral("NAGLOWEK2"), [=] { return znak("Str1NagDrugiZnak", "ZnakDodatkowyK"); });
    z.insert(QStringLiteral("NAGLOWEK3"), [=] { return znak("Str1NagZnakPCA", "ZnakPCAK"); });
    z.insert(QStringLiteral("STOPKA1"), [=, this] { return tekstNaglowka(ogolne("Str1StopkaNazwa"), {}, {}); });
    z.insert(QStringLiteral("STOPKA2"), [=, this] {
        const QString wybor = ogolne("Str1StopkaMail");
        const QString email = Tekst(pole(dane_.TLaboratorium, "Email"));
        if (wybor == QLatin1String("Adres email"))
            return tekst(email);
        if (wybor == QLatin1String("Adres email i nr telefonu"))
            return tekst(email + QStringLiteral("\\par tel: ") + Tekst(pole(dane_.TLaboratorium, "Telefon")));
        if (wybor == QLatin1String("Nic"))
            return tekst(QStringLiteral(" "));
        return Wartosc{Wartosc::Rodzaj::Tekst, QString(), QStringLiteral("?"), {}};
    });
    const std::pair<const char*, std::function<QString()>> teksty[] = {
        {"TYTULSPRAWOZDANIA", [=] { return ogolne("Str1TytulSprText"); }},
        {"TEKSTSPRAWOZDANIA", [=] { return ogolne("Str1NrSprText"); }},
        {"TEKSTZLECENIA", [=] { return ogolne("Str1NrZleceniaText"); }},
        {"NRSPRAWOZDANIA", [this] { return pole(dane_.TZlecenie, "NumerSprawozdania"); }},
        {"NRZLECENIA", [this] { return pole(dane_.TZlecenie, "NumerEwidencyjnyZlecania"); }},
        {"AUTORYZACJA", [this] { return pole(dane_.TLaboratorium, "AutoryzacjaSprawozdan"); }},
    };
    for (const auto& [nazwa, wartosc] : teksty)
        z.insert(QLatin1String(nazwa), [=, w = wartosc] { return tekst(Tekst(w())); });
    z.insert(QStringLiteral("DATABADAN"), [=, this] {
        return tekst(zakresDat(dane_.QDataBadan, QStringLiteral("DataBadan"), QString(), QString(), QStringLiteral(" - ")));
    });
    z.insert(QStringLiteral("DATAWYDANIA"), [=, this] {
        return tekst(dane_.TZlecenie.isEmpty()
                         ? QString()
                         : RtfDateText(dane_.TZlecenie.fieldByName(QStringLiteral("DataSprawozdanie")).value()));
    });
    return z;
}

ReportBuilder::Placeholders ReportBuilder::znacznikiOpisu(int punkt, int dziedzina, int podpunkt)
{
    Placeholders z;
    znacznikiWspolne(z);
    const auto tekst = [](QString t) { return Wartosc{Wartosc::Rodzaj::Tekst, std::move(t), {}, {}}; };
    for (const char* n : {"NRK", "NRPO", "NRD", "NRU", "NRC", "NRM", "NRW", "NRO", "NRP"})
        z.insert(QLatin1String(n), [=] { return tekst(nr(punkt)); });
    const auto ogolne = [this](const char* pole) {
        return Table1.isEmpty() ? QVariant() : Table1.fieldByName(QLatin1String(pole)).value();
    };
    z.insert(QStringLiteral("NAGLOWEK1"), [=, this] {
        return tekstNaglowka(ogolne("OpisNagLogo").toString(), QStringLiteral("logo"), QStringLiteral("znak PCA"));
    });
    z.insert(QStringLiteral("STOPKA1"), [=, this] { return tekstNaglowka(ogolne("OpisStopkaNazwa").toString(), {}, {}); });
    const auto numer = [=, this](const char* flaga, const char* opis) {
        if (!ogolne(flaga).toBool())
            return tekst(QStringLiteral(" "));
        return tekst(Tekst(ogolne(opis).toString()) + QLatin1Char(' ') + Tekst(pole(dane_.TZlecenie, "NumerSprawozdania")));
    };
    z.insert(QStringLiteral("NAGLOWEK2"), [=] { return numer("OpisNagNrSpr", "OpisNagNrSprText"); });
    z.insert(QStringLiteral("STOPKA2"), [=] { return numer("OpisStopkaNrSpr", "OpisStopkaNrSprText"); });
    const auto strony = [=](const char* flaga, const char* blad) {
        if (!ogolne(flaga).toBool())
            return tekst(QStringLiteral(" "));
        return Wartosc{Wartosc::Rodzaj::Pole,
                       QStringLiteral("{\\field{\\*\\fldinst {\\cs17  PAGE }}{\\fldrslt {\\cs17\\lang1024 2}}}{\\cs17 /}"
                                      "{\\field{\\*\\fldinst {\\cs17  NUMPAGES }}{\\fldrslt {\\cs17\\lang1024 1}}}{\\cell }"),
                       QString::fromUtf8(blad), {}};
    };
    z.insert(QStringLiteral("NAGLOWEK3"), [=] { return strony("OpisNagStrony", "nagłówek"); });
    z.insert(QStringLiteral("STOPKA3"), [=] { return strony("OpisStopkaStrony", "stopka"); });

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
        const QString infiks = kod == QLatin1String("GT") ? QStringLiteral("CG") : kod;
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

bool ReportBuilder::podstaw(QString& linia, int i, const Placeholders& znaczniki)
{
    // One pass from the left: what a value inserted is never searched again, not even for the
    // "{" of a group, which is always one of the fragment's own.
    QString wynik;
    QList<int> klamry;  // in `wynik`: the fragment's own "{"
    QSet<QString> polaUzyte;  // a field placeholder is put in at its first place in the line only
    const auto tekstFragmentu = [&](qsizetype od, qsizetype ile) {
        const QStringView kawalek = QStringView(linia).mid(od, ile);
        for (qsizetype k = 0; k < kawalek.size(); ++k)
            if (kawalek[k] == QLatin1Char('{'))
                klamry.append(int(wynik.size() + k));
        wynik += kawalek;
    };
    int p = 0;
    while (p < linia.size()) {
        const int lt = linia.indexOf(QLatin1Char('<'), p);
        if (lt < 0)
            break;
        const int gt = linia.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break;
        const QString nazwa = linia.mid(lt + 1, gt - lt - 1);
        const auto it = znaczniki.constFind(nazwa);
        if (it == znaczniki.cend()) {
            tekstFragmentu(p, lt + 1 - p);
            p = lt + 1;
            continue;
        }
        tekstFragmentu(p, lt - p);
        const Wartosc w = (*it)();
        if (w.rodzaj == Wartosc::Rodzaj::Tekst) {
            if (!w.bladGrupy.isEmpty())  // no value for it: left as it stands
                tekstFragmentu(lt, gt + 1 - lt);
            else
                wynik += w.tekst;
            p = gt + 1;
            continue;
        }
        // A group placeholder: the nearest "{" before it in the fragment's text, "}" after it.
        const int s = klamry.isEmpty() ? -1 : klamry.last();
        const int e = linia.indexOf(QLatin1Char('}'), gt + 1);
        if (s < 0 || e < 0)
            kit::forms::Dialogs::message(GroupError(w.bladGrupy));
        if (w.rodzaj == Wartosc::Rodzaj::Pole) {
            if (polaUzyte.contains(nazwa) || s < 0) {  // a second one, or no "{": the line keeps it
                tekstFragmentu(lt, gt + 1 - lt);
                p = gt + 1;
                continue;
            }
            polaUzyte.insert(nazwa);
            wynik.truncate(s);
            klamry.removeLast();
            wynik += w.tekst;
            p = e < 0 ? int(linia.size()) : e + 1;
            continue;
        }
        // A generated table: the text before the group goes out now, the text after it is the
        // next line of the input, and the line itself becomes empty.
        wyjscie_ << wynik.left(s < 0 ? wynik.size() : s);
        wejscie_.insert(i + 1, {e < 0 ? QString() : linia.mid(e + 1), false});
        w.generator();
        linia.clear();
        return true;
    }
    tekstFragmentu(p, linia.size() - p);
    linia = wynik;
    return false;
}

void ReportBuilder::przetworz(const Placeholders& znaczniki)
{
    for (int i = 0; i < wejscie_.size(); ++i) {
        QString linia = wejscie_[i].tekst;
        if (!wejscie_[i].gotowa) {
            linia = czcionkiIMarginesy(linia);
            podstaw(linia, i, znaczniki);
        }
        if (const auto reszta = CutLongLine(linia))
            wejscie_.insert(i + 1, {*reszta, true});
        wyjscie_ << linia;
    }
}

void ReportBuilder::PrzetworzOpis(int punkt, int dziedzina, int podpunkt)
{
    przetworz(znacznikiOpisu(punkt, dziedzina, podpunkt));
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
    wyjscie_.clear();
    fragmenty_.clear();
    postep_.SetFirst(QStringLiteral("Przygotowanie danych"));
    postep_.Gotowe();
    SetProgressBar(5);

    const auto og = [this](const char* pole) { return ustawione(Table1, QString::fromUtf8(pole)); };
    const auto ci = [this](const char* pole) { return ustawione(Table2, QString::fromUtf8(pole)); };
    const auto laduj = [this](const QString& f) { Load(f); };

    if (og("Drukuj1Strone")) {
        postep_.Dodaj(QStringLiteral("Pierwsza strona sprawozdania"));
        const bool n = og("Str1Naglowek"), s = og("Str1Stopka");
        const struct {
            QString fragment;
            bool uzyty;
            int akapity;
        } strona[] = {
            {n && s ? QStringLiteral("STARTNS.rtf") : n ? QStringLiteral("STARTN.rtf") : s ? QStringLiteral("STARTS.rtf")
                                                                                          : QStringLiteral("START.rtf"),
             true, 0},
            {QStringLiteral("KLIENT.rtf"), og("Str1Klient"), 0},
            {QStringLiteral("TYTULSPRAWOZDANIA.rtf"), og("Str1TytulSpr"), 5},
            {QStringLiteral("NRSPRAWOZDANIA.rtf"), og("Str1NrSprawozdania"), 0},
            {QStringLiteral("NUMERZLECENIA.rtf"), og("Str1NrZlecenia") && !og("Str1Wykonawcy"), 3},
            {QStringLiteral("WYKONAWCY.rtf"), og("Str1Wykonawcy") && !og("Str1NrZlecenia"), 1},
            {QStringLiteral("WYKONAWCYINRSPR.rtf"), og("Str1Wykonawcy") && og("Str1NrZlecenia"), 1},
            {QStringLiteral("ZARZODZANIE.rtf"), og("Str1ZarzodzDok"), 2},
        };
        for (const auto& f : strona)
            if (f.uzyty) {
                wejscie_.clear();
                DodajPusteAkapity(f.akapity);
                laduj(f.fragment);
                PrzetworzPierwszaStrone();
            }
        KoniecStronyPionowej();
        postep_.Gotowe();
        SetProgressBar(10);
    } else {
        const bool n = og("OpisNaglowek"), s = og("OpisStopka");
        laduj(n && s ? QStringLiteral("STARTDNS.rtf")
              : n    ? QStringLiteral("STARTDN.rtf")
              : s    ? QStringLiteral("STARTDS.rtf")
                     : QStringLiteral("STARTD.rtf"));
        PrzetworzOpis(0, 0, 0);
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
    KoniecStronyPionowej();
    const std::pair<const char*, const char*> ostatnia[] = {{"OSTATNIAZAWARTOSC.rtf", "OstatniaZawartosc"},
                                                            {"OSTATNIACZESCINFO.rtf", "OstatniaInfo"},
                                                            {"OSTATNIAOSWIADCZENIE.rtf", "OstatniaOswiadczenia"},
                                                            {"OSTATNIAKONIEC.rtf", "OststniaKoniec"}};
    for (const auto& [fragment, pole] : ostatnia)
        if (ustawione(Table1, QLatin1String(pole))) {
            Load(QLatin1String(fragment));
            PrzetworzOpis(p, d, s);
            ++p;
        }
    postep_.Gotowe();
}

QStringList ReportBuilder::zakoncz()
{
    SetProgressBar(100);
    wyjscie_ << QStringLiteral("}");
    QStringList dokument;
    dokument.swap(wyjscie_);
    return dokument;
}

}  // namespace report
