#include "report/fragment_report.h"

#include "core/glob.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/forms/dialogs.h"

#include <QSet>
#include <cmath>

namespace report {

namespace {

const QString kAkapit = QStringLiteral("{\\f16\\fs22 \\par }");

QStringList readFragment(const QString& nazwa)
{
    return LoadRtfLines(ProgramPath(QStringLiteral("\\SZABLONY\\")) + nazwa);
}

}  // namespace

OpenedWhileNeeded::OpenedWhileNeeded(std::initializer_list<kit::db::Dataset*> zbiory)
{
    for (kit::db::Dataset* d : zbiory)
        if (!d->isOpen()) {
            d->open();
            otwarte_.prepend(d);
        }
}

OpenedWhileNeeded::~OpenedWhileNeeded()
{
    for (kit::db::Dataset* d : otwarte_)
        d->close();
}

FragmentReport::FragmentReport(kit::db::Database& db)
    : Table1(db, QStringLiteral("RaportOgolne")), Table2(db, QStringLiteral("RaportCialo"))
{
    for (kit::db::Table* t : {&Table1, &Table2}) {
        t->setReadOnly(true);
        t->open();
        t->first();
    }
}

FragmentReport::~FragmentReport() = default;

QString FragmentReport::Tekst(const QString& wartosc) { return EscapeRtfText(wartosc); }

QString FragmentReport::GroupError(const QString& co)
{
    return QStringLiteral("Wystąpił błąd przetwarzania plików rtf (") + co +
           QStringLiteral(") sprawozdanie nie będzie wygenerowane poprawnie.");
}

bool FragmentReport::ustawione(kit::db::Dataset& t, const QString& pole) const
{
    return !t.isEmpty() && t.fieldByName(pole).asBoolean();
}

QStringList FragmentReport::Fragment(const QString& nazwa)
{
    auto it = fragmenty_.constFind(nazwa);
    if (it == fragmenty_.cend())
        it = fragmenty_.insert(nazwa, readFragment(nazwa));
    return *it;
}

void FragmentReport::Load(const QString& fragment)
{
    wejscie_.clear();
    // Within a run each fragment is read from disk once; outside one, as it is now.
    for (const QString& l : inRun_ ? Fragment(fragment) : readFragment(fragment))
        wejscie_.append({l, false});
}

void FragmentReport::DodajPusteAkapity(int liczba)
{
    for (int i = 0; i < liczba; ++i)
        wyjscie_ << kAkapit;
}

void FragmentReport::koniecStrony(const QString& bez, const QString& zNaglowkiem, const QString& zeStopka,
                                  const QString& zObiema)
{
    const bool n = ustawione(Table1, QStringLiteral("OpisNaglowek"));
    const bool s = ustawione(Table1, QStringLiteral("OpisStopka"));
    Load(n && s ? zObiema : n ? zNaglowkiem : s ? zeStopka : bez);
    if (!n && !s) {
        for (const CardLine& l : wejscie_)
            wyjscie_ << l.tekst;
        return;
    }
    przetworzBezNumeru();
}

void FragmentReport::KoniecStronyPionowej()
{
    koniecStrony(QStringLiteral("ENDPSTR.rtf"), QStringLiteral("ENDPSTRN.rtf"), QStringLiteral("ENDPSTRS.rtf"),
                 QStringLiteral("ENDPSTRNIS.rtf"));
}

void FragmentReport::KoniecStronyPoziomej()
{
    koniecStrony(QStringLiteral("ENDPOZ.rtf"), QStringLiteral("ENDPOZN.rtf"), QStringLiteral("ENDPOZS.rtf"),
                 QStringLiteral("ENDPOZNIS.rtf"));
}

QString FragmentReport::czcionkiIMarginesy(QString linia)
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

QString FragmentReport::memo(kit::db::Dataset& t, const QString& pole) const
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

QString FragmentReport::pole(kit::db::Dataset& d, const char* nazwa) const
{
    return d.isEmpty() ? QString() : d.fieldByName(QLatin1String(nazwa)).asString();
}

QString FragmentReport::nazwiska(kit::db::Dataset& personel)
{
    if (!personel.isOpen())
        personel.open();
    QStringList nazwy;
    for (personel.first(); !personel.eof(); personel.next())
        nazwy << Tekst(personel.fieldByName(QStringLiteral("ImieNazwisko")).asString());
    return nazwy.join(kAkapit);
}

FragmentReport::Wartosc FragmentReport::poleObrazu(const char* poleSciezki, const QString& blad)
{
    // The path goes in as stored, each backslash doubled twice for the field instruction.
    QString sciezka = pole(laboratorium(), poleSciezki);
    sciezka.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
    return {Wartosc::Rodzaj::Pole,
            QStringLiteral("{\\field{\\*\\fldinst {\\f16  INCLUDEPICTURE \"") + sciezka +
                QStringLiteral("\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {\\f16\\lang1024 }}}{\\f16 \\cell }"),
            blad,
            {}};
}

FragmentReport::Wartosc FragmentReport::tekstNaglowka(const QString& ustawienie, const QString& bladLogo,
                                                      const QString& bladZnaku)
{
    kit::db::Dataset& lab = laboratorium();
    if (ustawienie == QLatin1String("Logo laboratorium") && !bladLogo.isEmpty())
        return poleObrazu("LogoK", bladLogo);
    if (ustawienie == QLatin1String("Znak akredytacji") && !bladZnaku.isEmpty())
        return poleObrazu("ZnakPCAK", bladZnaku);
    if (ustawienie == QLatin1String("Nazwa laboratorium"))
        return tekst(Tekst(pole(lab, "NazwaLaboratorium")));
    if (ustawienie == QLatin1String("Nazwa laboratorium i adres"))
        return tekst(Tekst(pole(lab, "NazwaLaboratorium")) + QStringLiteral("\\par ") + Tekst(pole(lab, "Adres")));
    if (ustawienie == QLatin1String("Nic"))
        return tekst(QStringLiteral(" "));
    return bezZmiany();
}

void FragmentReport::znacznikiWspolne(Placeholders& z)
{
    z.insert(QStringLiteral("BADANIAWYKONAL"), [this] { return tekst(personel()); });
    z.insert(QStringLiteral("SPRAWOZDANIAOPRACOWAL"), [this] { return tekst(personel()); });
    z.insert(QStringLiteral("DATASPRAWOZDANIA"), [this] { return tekst(dataSprawozdania()); });
    // A client typed without its full name is named by its short name, not by nothing.
    z.insert(QStringLiteral("KLIENTNAZWA"), [this] {
        const QString pelna = pole(klient(), "NazwaPelna");
        return tekst(Tekst(pelna.trimmed().isEmpty() ? pole(klient(), "NazwaSkrocona") : pelna));
    });
    z.insert(QStringLiteral("KLIENTADRES"), [this] { return tekst(Tekst(pole(klient(), "Adres"))); });
}

FragmentReport::Placeholders FragmentReport::znacznikiPierwszejStrony()
{
    Placeholders z;
    znacznikiWspolne(z);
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
        const QString email = Tekst(pole(laboratorium(), "Email"));
        if (wybor == QLatin1String("Adres email"))
            return tekst(email);
        if (wybor == QLatin1String("Adres email i nr telefonu"))
            return tekst(email + QStringLiteral("\\par tel: ") + Tekst(pole(laboratorium(), "Telefon")));
        if (wybor == QLatin1String("Nic"))
            return tekst(QStringLiteral(" "));
        return bezZmiany();
    });
    const std::pair<const char*, std::function<QString()>> teksty[] = {
        {"TYTULSPRAWOZDANIA", [=] { return ogolne("Str1TytulSprText"); }},
        {"TEKSTSPRAWOZDANIA", [=] { return ogolne("Str1NrSprText"); }},
        {"TEKSTZLECENIA", [=] { return ogolne("Str1NrZleceniaText"); }},
        {"NRSPRAWOZDANIA", [this] { return pole(zlecenie(), "NumerSprawozdania"); }},
        {"NRZLECENIA", [this] { return pole(zlecenie(), "NumerEwidencyjnyZlecania"); }},
        {"AUTORYZACJA", [this] { return pole(laboratorium(), "AutoryzacjaSprawozdan"); }},
    };
    for (const auto& [nazwa, wartosc] : teksty)
        z.insert(QLatin1String(nazwa), [w = wartosc] { return tekst(Tekst(w())); });
    z.insert(QStringLiteral("DATABADAN"), [this] { return tekst(dataBadanStrony()); });
    z.insert(QStringLiteral("DATAWYDANIA"), [this] {
        kit::db::Dataset& z = zlecenie();
        return tekst(z.isEmpty() ? QString() : RtfDateText(z.fieldByName(QStringLiteral("DataSprawozdanie")).value()));
    });
    return z;
}

void FragmentReport::znacznikiNaglowkaOpisu(Placeholders& z)
{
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
        return tekst(Tekst(ogolne(opis).toString()) + QLatin1Char(' ') + Tekst(pole(zlecenie(), "NumerSprawozdania")));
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
}

bool FragmentReport::podstaw(QString& linia, int i, const Placeholders& znaczniki)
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

void FragmentReport::przetworz(const Placeholders& znaczniki)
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

void FragmentReport::poczatekPrzebiegu()
{
    wyjscie_.clear();
    fragmenty_.clear();
    inRun_ = true;
}

void FragmentReport::pierwszaStrona(const QString& tytul, int akapityTytulu, int akapityZlecenia)
{
    const auto og = [this](const char* pole) { return ustawione(Table1, QString::fromUtf8(pole)); };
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
        {tytul, og("Str1TytulSpr"), akapityTytulu},
        {QStringLiteral("NRSPRAWOZDANIA.rtf"), og("Str1NrSprawozdania"), 0},
        {QStringLiteral("NUMERZLECENIA.rtf"), og("Str1NrZlecenia") && !og("Str1Wykonawcy"), akapityZlecenia},
        {QStringLiteral("WYKONAWCY.rtf"), og("Str1Wykonawcy") && !og("Str1NrZlecenia"), 1},
        {QStringLiteral("WYKONAWCYINRSPR.rtf"), og("Str1Wykonawcy") && og("Str1NrZlecenia"), 1},
        {QStringLiteral("ZARZODZANIE.rtf"), og("Str1ZarzodzDok"), 2},
    };
    const Placeholders znaczniki = znacznikiPierwszejStrony();
    for (const auto& f : strona)
        if (f.uzyty) {
            wejscie_.clear();
            DodajPusteAkapity(f.akapity);
            Load(f.fragment);
            przetworz(znaczniki);
        }
    KoniecStronyPionowej();
}

void FragmentReport::poczatekOpisu()
{
    const bool n = ustawione(Table1, QStringLiteral("OpisNaglowek"));
    const bool s = ustawione(Table1, QStringLiteral("OpisStopka"));
    Load(n && s ? QStringLiteral("STARTDNS.rtf")
         : n    ? QStringLiteral("STARTDN.rtf")
         : s    ? QStringLiteral("STARTDS.rtf")
                : QStringLiteral("STARTD.rtf"));
    przetworzBezNumeru();
}

void FragmentReport::ostatniaStrona(const std::function<void(int)>& przetworzFragment)
{
    KoniecStronyPionowej();
    const std::pair<const char*, const char*> ostatnia[] = {{"OSTATNIAZAWARTOSC.rtf", "OstatniaZawartosc"},
                                                            {"OSTATNIACZESCINFO.rtf", "OstatniaInfo"},
                                                            {"OSTATNIAOSWIADCZENIE.rtf", "OstatniaOswiadczenia"},
                                                            {"OSTATNIAKONIEC.rtf", "OststniaKoniec"}};
    int wydrukowane = 0;
    for (const auto& [fragment, pole] : ostatnia)
        if (ustawione(Table1, QLatin1String(pole))) {
            Load(QLatin1String(fragment));
            przetworzFragment(wydrukowane++);
        }
}

QStringList FragmentReport::zakoncz()
{
    SetProgressBar(100);
    inRun_ = false;
    wyjscie_ << QStringLiteral("}");
    QStringList dokument;
    dokument.swap(wyjscie_);
    return dokument;
}

}  // namespace report
