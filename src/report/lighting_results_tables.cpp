// The lighting results tables of the test report: OS (workplace lighting, a room's areas as its
// rows) and OE (emergency lighting, a room's luminaires, then its zones with their measuring
// points). Both have the standard layout only; every row carries its own assessment against the
// required values, decided on the stored values, not on the printed ones.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

QVariant pole(kit::db::Dataset& zbior, const char* nazwa)
{
    if (!zbior.isOpen() || zbior.isEmpty())
        return {};
    return zbior.fieldByName(QLatin1String(nazwa)).value();
}

QString takNie(bool spelnia) { return spelnia ? QStringLiteral("TAK") : QStringLiteral("NIE"); }

// "--" where no requirement is given, otherwise whether the value reaches it.
QString ocenaWymagania(const QVariant& wymaganie, bool spelnia)
{
    return wymaganie.isNull() ? QStringLiteral("--") : takNie(spelnia);
}

// An empty number was never given: "---", as the family's other values print it, not a zero.
QString alboBrak(const QVariant& wartosc, const QString& tekst)
{
    return wartosc.isNull() ? QStringLiteral("---") : tekst;
}

// The decimals and the uncertainty mode of the current method row.
struct MethodDecimals {
    int wynik;
    int tryb;
    explicit MethodDecimals(kit::db::Dataset& metody)
        : wynik(pole(metody, "WynikMiejsc").toInt()), tryb(pole(metody, "OblNiepRozsz").toInt())
    {
    }
};

const QList<Placeholder>& znacznikiOsw()
{
    static const QList<Placeholder> z = {
        {"OSWIETLENIEOGOLNE", Z::RecordRow, "OswietlenieOg", F::Tekst},
        {"OSWOETLENIEMIEJSCOWE", Z::RecordRow, "OswietlenieMi", F::Tekst},
        {"WSKAZNIKRA", Z::RecordRow, "WskaznikRa", F::Tekst},
        {"MIEJSCEBADOSW", Z::Wiersz, "Strefa", F::Tekst},
        {"RODZAJOSW", Z::Wiersz, "RodzajOsw", F::Tekst},
        {"EPOMIAR", Z::Wiersz, "Natezenie", F::AsStored},
        {"ESR", Z::Wiersz, "SrednieE", F::StalaW},
        {"ENDN", Z::Wiersz, "NormaE", F::StalaW},
        {"UESR", Z::Wiersz, "USrednie", F::Niepewnosc},
    };
    return z;
}

// One OS table per room: its header and closing fragments carry the first and the last area.
void tabeleOsw(ReportBuilder& raport, int& licznik)
{
    kit::db::Table& wiersze = raport.Dane().DatasetNamed(QStringLiteral("TOswWyniki"));
    ReportTableFamily rodzina(raport, QStringLiteral("OS"), raport.Dane().DatasetNamed(QStringLiteral("TOswZlecenie")),
                         znacznikiOsw(), nullptr);
    rodzina.SetSource(Z::Wiersz, &wiersze);
    // Uniformity is a ratio below 1: two decimals more than the illuminances.
    const auto dopisz = [&](const char* fragment, int nr, int lp) {
        const MethodDecimals m(rodzina.Metody());
        const QVariant srednie = pole(wiersze, "SrednieE"), rownomiernosc = pole(wiersze, "Rownomiernosc");
        const QVariant normaE = pole(wiersze, "NormaE"), normaU = pole(wiersze, "NormaU");
        const QVariant niepewnosc = pole(wiersze, "URownomiernosc");
        rodzina.Append(QLatin1String(fragment), nr, lp,
                       {{QStringLiteral("RSR"), alboBrak(rownomiernosc, FixedText(rownomiernosc, m.wynik + 2))},
                        {QStringLiteral("RNDN"), alboBrak(normaU, FixedText(normaU, m.wynik + 2))},
                        {QStringLiteral("URSR"),
                         alboBrak(niepewnosc, UncertaintyText(niepewnosc, m.wynik + 2, m.tryb))},
                        {QStringLiteral("EOCENA"), takNie(srednie.toDouble() >= normaE.toDouble())},
                        {QStringLiteral("ROCENA"), takNie(rownomiernosc.toDouble() >= normaU.toDouble())}});
    };
    rodzina.Standardowa(licznik, [&](int nr) {
        wiersze.first();
        dopisz("OSWTABNAG.rtf", nr, 1);
        int lp = 1;
        for (wiersze.first(); !wiersze.eof(); wiersze.next(), ++lp)
            dopisz("OSWTABWY.rtf", nr, lp);
        dopisz("OSWTABWYEND.rtf", nr, lp);
    });
}

const QList<Placeholder>& znacznikiOswEw()
{
    static const QList<Placeholder> z = {
        {"BADANEPOMIESZCZENIE", Z::RecordRow, "MiejscePomiarow", F::Tekst},
        {"CZASZADZIALANIA", Z::RecordRow, "CzasZadzialania", F::Tekst},
        {"CZASSTOSOWANIA", Z::RecordRow, "CzasDzialania", F::Tekst},
        {"STREFAOSWE", Z::Wiersz, "RodzajStrefy", F::Tekst},
        {"ESRNORMA", Z::Wiersz, "NormaEsr", F::GeneralNumber, ""},
        {"EMINNORMA", Z::Wiersz, "NormaEmin", F::GeneralNumber, ""},
        {"EDENORMA", Z::Wiersz, "NormaEmaxDoEmin", F::GeneralNumber, ""},
        {"PUNKTOE", Z::Podwiersz, "PunktPomiarowy", F::Tekst},
        {"EIOE", Z::Podwiersz, "WynikE", F::StalaW},
        {"ESROE", Z::Wiersz, "SrednieE", F::StalaW},
        {"EMIN", Z::Wiersz, "MinE", F::StalaW},
        {"EMAX", Z::Wiersz, "MaxE", F::StalaW},
        {"UEMIN", Z::Wiersz, "UEmin", F::Niepewnosc},
        {"UESROE", Z::Wiersz, "UEsr", F::Niepewnosc},
    };
    return z;
}

// One OE table per room: its luminaires, then its zones, the points numbered on through all zones.
void tabeleOswEw(ReportBuilder& raport, int& licznik)
{
    ReportData& dane = raport.Dane();
    kit::db::Table& oprawy = dane.DatasetNamed(QStringLiteral("TOswEwOprawy"));
    kit::db::Table& strefy = dane.DatasetNamed(QStringLiteral("TOswEwWyniki"));
    kit::db::Table& punkty = dane.DatasetNamed(QStringLiteral("TOswEwPunkty"));
    ReportTableFamily rodzina(raport, QStringLiteral("OE"), dane.DatasetNamed(QStringLiteral("TOswEwZlecenie")), znacznikiOswEw(),
                         nullptr);
    rodzina.SetSource(Z::Wiersz, &strefy);
    rodzina.SetSource(Z::Podwiersz, &punkty);
    const auto dopisz = [&](const char* fragment, int nr, int lp) {
        const MethodDecimals m(rodzina.Metody());
        const QVariant normaEmin = pole(strefy, "NormaEmin"), normaEsr = pole(strefy, "NormaEsr");
        const QVariant normaStosunku = pole(strefy, "NormaEmaxDoEmin"), stosunek = pole(strefy, "StosunekE");
        const QVariant niepewnosc = pole(strefy, "URown");
        const auto tekst = [&](const char* p) { return ReportBuilder::Tekst(pole(oprawy, p).toString()); };
        const auto liczba = [&](const char* p) { return QString::number(pole(oprawy, p).toInt()); };
        rodzina.Append(
            QLatin1String(fragment), nr, lp,
            {{QStringLiteral("LPO"), QString::number(lp)},
             {QStringLiteral("RODZOPRAWY"), tekst("TypRodzaj")},
             {QStringLiteral("SPOSOBZAWIESZENIA"), tekst("RodzajZawieszenia")},
             {QStringLiteral("WYSOPR"), tekst("WysokoscZaw")},
             {QStringLiteral("ILOSCOPR"), liczba("IloscOpraw")},
             {QStringLiteral("NIECZYNNECHOPR"), liczba("IloscNieczynnych")},
             {QStringLiteral("RAOPR"), tekst("WskaznikR")},
             {QStringLiteral("UWAGIOPR"), tekst("Uwagi")},
             {QStringLiteral("EIPN"),
              ocenaWymagania(normaEmin, pole(punkty, "WynikE").toDouble() >= normaEmin.toDouble())},
             {QStringLiteral("ESRPN"),
              ocenaWymagania(normaEsr, pole(strefy, "SrednieE").toDouble() >= normaEsr.toDouble())},
             // The ratio of the highest to the lowest illuminance has one decimal, whatever the method's.
             {QStringLiteral("EDEOE"), alboBrak(stosunek, FixedText(stosunek, 1))},
             {QStringLiteral("UEDEOE"), alboBrak(niepewnosc, UncertaintyText(niepewnosc, 1, m.tryb))},
             {QStringLiteral("EDEPN"), ocenaWymagania(normaStosunku, stosunek.toDouble() <= normaStosunku.toDouble())}});
    };
    rodzina.Standardowa(licznik, [&](int nr) {
        oprawy.first();
        strefy.first();
        punkty.first();
        dopisz("OSWEWTABNAG.rtf", nr, 1);
        int lpOprawy = 1;
        for (oprawy.first(); !oprawy.eof(); oprawy.next(), ++lpOprawy)
            dopisz("OSWEWTABOPR.rtf", nr, lpOprawy);
        dopisz("OSWEWTABOPREND.rtf", nr, 1);
        dopisz("OSWEWTABWYNAG.rtf", nr, 1);
        int lp = 1;
        for (strefy.first(); !strefy.eof(); strefy.next()) {
            punkty.first();
            dopisz("OSWEWTABWYSTREFA.rtf", nr, lp);
            bool pierwszy = true;
            for (punkty.first(); !punkty.eof(); punkty.next(), ++lp, pierwszy = false)
                dopisz(pierwszy ? "OSWEWTABWY.rtf" : "OSWEWTABWYSCAL.rtf", nr, lp);
        }
        dopisz("OSWEWTABWYEND.rtf", nr, lp);
    });
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> lightingLayouts(const QString& kod)
{
    if (kod == QLatin1String("OS"))
        return {{1, tabeleOsw}};
    if (kod == QLatin1String("OE"))
        return {{1, tabeleOswEw}};
    return {};
}

}  // namespace

namespace {

// The lighting requirements of the order's rooms, one row each.
void lightingLimits(ReportBuilder& b)
{
    kit::db::Query& q = b.Dane().QDopOswietlenie;
    b.tabelaWierszy(q, QStringLiteral("NDSOSWIETLENIENAG.rtf"), QStringLiteral("NDSOSWIETLENIEPKT.rtf"),
                    QStringLiteral("NDSOSWIETLENIEEND.rtf"), [&q](int n) {
                        const auto v = [&q](const char* p) { return q.fieldByName(QLatin1String(p)).value(); };
                        return PlaceholderValues{
                            {QStringLiteral("LPNDNOSW"), QString::number(n)},
                            {QStringLiteral("NORMAOSW"), ReportBuilder::Tekst(v("NormaTyt").toString())},
                            {QStringLiteral("PUNKTNORMY"), ReportBuilder::Tekst(v("Okreslenie").toString())},
                            {QStringLiteral("ESREKSPLOATACYJNE"), LimitValueText(v("NormaE"))},
                            {QStringLiteral("REKSPLOATACYJNA"), LimitValueText(v("NormaU"))}};
                    });
}

// A room has no workplace, shift, tools, protection, group or exposure time; an emergency
// lighting zone not even a measuring place.
const QStringList kRoomUnfilled = {"STANOWISKOH",   "TZMIANYH",    "URZODZENIAH", "OCHRONYZBIOROWEH",
                                   "OCHRONYINDYWH", "LICZEBNOSCH", "TEH"};

}  // namespace

void RegisterLightingReportRows()
{
    // The lighting domains have no assessment rows.
    registerReportRows({"OS",
                        ResultsTables{10,
                                      "Tabele - Oświetlenie miejsc pracy",
                                      {"TOswZlecenie", "TOswWyniki"},
                                      true,
                                      lightingLayouts(QStringLiteral("OS")),
                                      0,
                                      kRoomUnfilled},
                        ReportNames{14, "Oświetlenie miejsc pracy", "OS"},
                        ReportMethodPage{"Oświetlenie miejsc pracy", "OS", false, false, "", 13}, AssessmentRow{},
                        LimitTable{9, lightingLimits}});
    registerReportRows({"OE",
                        ResultsTables{11,
                                      "Tabele - Oświetlenie ewakuacyjne",
                                      {"TOswEwZlecenie", "TOswEwOprawy", "TOswEwWyniki", "TOswEwPunkty"},
                                      true,
                                      lightingLayouts(QStringLiteral("OE")),
                                      0,
                                      QStringList{"MIEJSCEBADANH"} + kRoomUnfilled},
                        ReportNames{15, "Oświetlenie ewakuacyjne", "OE"},
                        ReportMethodPage{"Oświetlenie ewakuacyjna", "OE", false, false, "", 14}, AssessmentRow{},
                        LimitTable{10, [](ReportBuilder& b) { b.tabelaStala(QStringLiteral("NDSOSWAW.rtf")); }}});
}

}  // namespace report
