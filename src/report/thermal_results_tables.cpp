// The thermal-environment results tables of the test report: MZ (cold), MG (hot) and MU
// (moderate) are one design with three sets of names and placeholders, each with a standard and a
// continuous layout; a workplace record's activities are its rows.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// A readings list: written as stored, "---" when it is missing (an empty list is stored as null).
Placeholder odczyty(const char* nazwa, const char* pole)
{
    return {nazwa, Z::Wiersz, pole, F::AsStored, "---"};
}

// The readings lists of the three heights (head, abdomen, ankle).
QList<Placeholder> trzyWysokosci(const char* g, const char* b, const char* k, const char* pg, const char* pb,
                              const char* pk)
{
    return {odczyty(g, pg), odczyty(b, pb), odczyty(k, pk)};
}

// The head every thermal table shares before its domain's block: the activity and the readings
// lists of air and globe temperature; `wilgotnosc` adds humidity and air velocity, otherwise the
// natural wet-bulb temperature follows.
QList<Placeholder> glowa(bool wilgotnosc)
{
    QList<Placeholder> z = {
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::GeneralNumber},
    };
    z += trzyWysokosci("TAGI", "TABI", "TAKI", "TaG", "TaB", "TaK");
    z += trzyWysokosci("TGGI", "TGBI", "TGKI", "TgG", "TgB", "TgK");
    if (wilgotnosc) {
        z += trzyWysokosci("RHGI", "RHBI", "RHKI", "RHG", "RHB", "RHK");
        z += trzyWysokosci("VAGI", "VABI", "VAKI", "VaG", "VaB", "VaK");
    } else {
        z += trzyWysokosci("TNWGI", "TNWBI", "TNWKI", "TnwG", "TnwB", "TnwK");
    }
    return z;
}

// The tail's one placeholder that is not common to every family.
const Placeholder kOdziez = {"ODZIEZOPIS", Z::RecordRow, "OpisOdziezy", F::Tekst};

const QList<Placeholder>& znacznikiZimna()
{
    static const QList<Placeholder> z =
        glowa(true) + QList<Placeholder>{
                          {"TGSR", Z::Wiersz, "Tg", F::StalaW},
                          {"TASR", Z::Wiersz, "Ta", F::StalaW},
                          {"RHSR", Z::Wiersz, "RH", F::StalaW},
                          {"VASR", Z::Wiersz, "Va", F::StalaW},
                          {"TOSRI", Z::Wiersz, "To", F::StalaW},
                          {"TRSRI", Z::Wiersz, "Tr", F::StalaW},
                          {"VARSRI", Z::Wiersz, "Var", F::StalaW},
                          {"METABOLIZMI", Z::Wiersz, "Metabolizm", F::GeneralNumber},
                          {"IREQ2M", Z::Wiersz, "IREQm", F::StalaW},
                          {"IREQ1M", Z::Wiersz, "IREQm2J", F::StalaW, nullptr, nullptr, 2},
                          {"UIREQ2M", Z::Wiersz, "UIREQm", F::Niepewnosc},
                          {"UIREQ1M", Z::Wiersz, "UIREQm2J", F::Niepewnosc, nullptr, nullptr, 2},
                          {"IREQN", Z::Wiersz, "IREQn", F::StalaW},
                          {"ICLM", Z::Wiersz, "Iclm", F::StalaW},
                          {"ICLN", Z::Wiersz, "Icln", F::StalaW},
                          {"TWC", Z::Wiersz, "Twc", F::StalaW},
                          {"UTWC", Z::Wiersz, "UTwc", F::Niepewnosc},
                          {"TDOP", Z::Wiersz, "Tdop", F::Tekst},
                          {"PMV", Z::RecordRow, "PMV", F::Stala, nullptr, nullptr, 2},
                          {"CLO", Z::RecordRow, "Icl", F::Stala, nullptr, nullptr, 2},
                          kOdziez,
                      };
    return z;
}

// A WBGT at one height: "---" when it was not measured.
Placeholder wbgtWysokosci(const char* nazwa, const char* pole)
{
    return {nazwa, Z::Wiersz, pole, F::StalaW, "---"};
}

const QList<Placeholder>& znacznikiGoraca()
{
    static const QList<Placeholder> z =
        glowa(false) + QList<Placeholder>{
                           wbgtWysokosci("WBGTGI", "WBGTG"),
                           wbgtWysokosci("WBGTBI", "WBGTB"),
                           wbgtWysokosci("WBGTKI", "WBGTK"),
                           {"TGSR", Z::Wiersz, "Tg", F::StalaW},
                           {"TASR", Z::Wiersz, "Ta", F::StalaW},
                           {"TNWSR", Z::Wiersz, "Tnw", F::StalaW},
                           {"WBGTI", Z::Wiersz, "WBGT", F::StalaW},
                           {"UWBGTI", Z::Wiersz, "UWBGT", F::Niepewnosc},
                           {"WBGT", Z::RecordRow, "WBGT", F::StalaW},
                           // The record's uncertainty field is spelt so in its table.
                           {"UWBGT", Z::RecordRow, "UWGBT", F::Niepewnosc},
                           {"WBGTODNIESIENIA", Z::RecordRow, "WBGTodniesienia", F::GeneralNumber},
                           {"CZASODNIESIENIA", Z::RecordRow, "Te", F::GeneralNumber},
                           {"PMV", Z::RecordRow, "PMV", F::Stala, nullptr, nullptr, 2},
                           {"METABOLIZM", Z::RecordRow, "Metabolizm", F::Stala},
                           {"CLO", Z::RecordRow, "Icl", F::Stala, nullptr, nullptr, 2},
                           kOdziez,
                       };
    return z;
}

const QList<Placeholder>& znacznikiUmiarkowanego()
{
    static const QList<Placeholder> z =
        glowa(true) + QList<Placeholder>{
                          {"TGSR", Z::Wiersz, "Tg", F::StalaW},
                          {"TASR", Z::Wiersz, "Ta", F::StalaW},
                          {"RHSR", Z::Wiersz, "RH", F::StalaW},
                          {"VASR", Z::Wiersz, "Va", F::StalaW},
                          {"PMVI", Z::Wiersz, "PMV", F::StalaW},
                          {"PPDI", Z::Wiersz, "PPD", F::Stala, nullptr, nullptr, 1},
                          {"UPMVI", Z::Wiersz, "UPMV", F::Niepewnosc},
                          {"UPPDI", Z::Wiersz, "UPPD", F::NiepewnoscStala, nullptr, nullptr, 1},
                          {"VARSRI", Z::Wiersz, "Var", F::StalaW},
                          {"TOSRI", Z::Wiersz, "To", F::StalaW},
                          {"TRSRI", Z::Wiersz, "Tr", F::StalaW},
                          {"PDAI", Z::Wiersz, "PDa", F::StalaW},
                          {"PDRI", Z::Wiersz, "PDr", F::StalaW},
                          {"DRI", Z::Wiersz, "DR", F::StalaW},
                          {"PMV", Z::RecordRow, "PMV", F::StalaW},
                          {"PPD", Z::RecordRow, "PPD", F::Stala, nullptr, nullptr, 1},
                          {"UPMV", Z::RecordRow, "UPMV", F::Niepewnosc},
                          {"UPPD", Z::RecordRow, "UPPD", F::NiepewnoscStala, nullptr, nullptr, 1},
                          {"CZASODNIESIENIA", Z::RecordRow, "Te", F::GeneralNumber},
                          {"METABOLIZM", Z::RecordRow, "Metabolizm", F::GeneralNumber},
                          {"CLO", Z::RecordRow, "Icl", F::GeneralNumber},
                          {"TOP", Z::RecordRow, "To", F::GeneralNumber},
                          {"VAR", Z::RecordRow, "Var", F::GeneralNumber},
                          kOdziez,
                      };
    return z;
}

// A logical field of the workplace record written as the sentence of its state; a null is unset.
struct Flaga {
    const char* nazwa;
    const char* pole;
    const char* tak;
    const char* nie;
};

const Flaga kJednorodne = {"SRODOWISKOJEDNORODNE", "SrodowiskoJednorodne", "Środowisko jednorodne",
                           "Środowisko nie jednorodne"};

struct ThermalNames {
    const char* kod;
    const char* stanowiska;
    const char* czynnosci;
    const char* standardowa[4];  // the header, an activity, the end, the assessment
    const char* ciagla[4];       // the opening, a workplace, an activity, the closing
    const QList<Placeholder>& (*znaczniki)();
    const char* poleCzasu;  // "<TEH>": only the cold tables fill it
    QList<Flaga> flagi;
};

const ThermalNames kNazwyMikroklimatu[] = {
    {"MZ",
     "TMikZiZlecenie",
     "TMikZiWyniki",
     {"MIKZITABNAG.rtf", "MIKZITABWY.rtf", "MIKZITABWYEND.rtf", "MIKZITABOCENA.rtf"},
     {"MikroklimatZTabela3A.rtf", "MikroklimatZTabela3B.rtf", "MikroklimatZTabela3C.rtf", "MikroklimatZTabela3D.rtf"},
     znacznikiZimna,
     "Te",
     {kJednorodne}},
    {"MG",
     "TMikGoZlecenie",
     "TMikGoWyniki",
     {"MIKGOTABNAG.rtf", "MIKGOTABWY.rtf", "MIKGOTABWYEND.rtf", "MIKGOTABOCENA.rtf"},
     {"MikroklimatGTabela3A.rtf", "MikroklimatGTabela3B.rtf", "MikroklimatGTabela3C.rtf", "MikroklimatGTabela3D.rtf"},
     znacznikiGoraca,
     nullptr,
     {{"OSOBAZAAKLIMATYZOWANA", "Zaaklimatyzowana", "Osoba zaaklimatyzowana w środowisku gorącym",
       "Osoba niezaaklimatyzowana w środowisku gorącym"},
      {"RUCHPOWIETRZA", "RuchPowOdczuwalny", "Odczuwalny ruch powietrza", "Nie odczuwalny ruch powietrza"},
      {"NASLONECZNIENIE", "Znaslonecznieniem", "Stanowisko na zewnątrz z nasłonecznieniem",
       "Stanowisko bez nasłonecznienia"},
      kJednorodne}},
    {"MU",
     "TMikUmZlecenie",
     "TMikUmWyniki",
     {"MIKUMTABNAG.rtf", "MIKUMTABWY.rtf", "MIKUMTABWYEND.rtf", "MIKUMTABOCENA.rtf"},
     {"MikroklimatUTabela3A.rtf", "MikroklimatUTabela3B.rtf", "MikroklimatUTabela3C.rtf", "MikroklimatUTabela3D.rtf"},
     znacznikiUmiarkowanego,
     nullptr,
     {kJednorodne}},
};

// The flags of the record the builder stands on, as their sentences.
PlaceholderValues flagi(const QList<Flaga>& flagi, kit::db::Table& rekordy)
{
    PlaceholderValues w;
    for (const Flaga& f : flagi) {
        const bool ustawiona =
            rekordy.isOpen() && !rekordy.isEmpty() && rekordy.fieldByName(QLatin1String(f.pole)).value().toBool();
        w.insert(QLatin1String(f.nazwa), ReportBuilder::Tekst(QString::fromUtf8(ustawiona ? f.tak : f.nie)));
    }
    return w;
}

RecordAndRowTables tabele(ReportBuilder& raport, const ThermalNames& n)
{
    return {raport, n.kod, n.stanowiska, n.czynnosci, n.znaczniki(), n.poleCzasu,
            [&n](kit::db::Table& rekordy) { return flagi(n.flagi, rekordy); }};
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> thermalLayouts(const QString& kod)
{
    for (const ThermalNames& n : kNazwyMikroklimatu) {
        if (kod != QLatin1String(n.kod))
            continue;
        const ThermalNames* nazwy = &n;
        return {
            {1, [nazwy](ReportBuilder& r, int& licznik) { tabele(r, *nazwy).Standardowa(licznik, nazwy->standardowa); }},
            {3, [nazwy](ReportBuilder& r, int& licznik) { tabele(r, *nazwy).Continuous(licznik, nazwy->ciagla); }},
        };
    }
    return {};
}

}  // namespace

namespace {

// Moderate environment: the PMV (its uncertainty "PMVA") and PPD indices.
const AssessmentGroup kModerateAssessment[] = {{"PMV", "PMVA", "WYNIK1"}, {"PPD", "PPD", "WYNIK2"}};
// Hot environment: the WBGT index (its uncertainty "WBGTA").
const AssessmentGroup kHotAssessment[] = {{"WBGT", "WBGTA", "WYNIK1"}};

// The hot row: the WBGT, its reference value, and the metabolic rate and clothing insulation the
// record carries in the uncertainty and multiple columns of the third group, with fixed decimals.
PlaceholderValues hotAssessment(kit::db::Dataset& q)
{
    PlaceholderValues v = AssessedResults(q, {{kHotAssessment, ""}});
    v.insert(QStringLiteral("NDNWBGTOCENA"),
             AssessedValueText(q.fieldByName(QStringLiteral("WYNIK2W")),
                               q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger()));
    v.insert(QStringLiteral("MEATBOLIZMOCENA"), AssessedValueText(q.fieldByName(QStringLiteral("WYNIK3U")), 0));
    v.insert(QStringLiteral("ICLOCENA"), AssessedValueText(q.fieldByName(QStringLiteral("WYNIK3K")), 2));
    return v;
}

// A cold activity row: IREQmin and the wind chill temperature with their uncertainties, the
// permitted time as entered, the clothing insulation.
PlaceholderValues coldAssessment(kit::db::Dataset& q)
{
    const int decimals = q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    const int mode = q.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    const auto field = [&q](const char* name) -> const kit::db::Field& { return q.fieldByName(QLatin1String(name)); };
    return {
        {QStringLiteral("WSKAZNIKIREQOCENA"), AssessedValueText(field("IREQm"), decimals)},
        {QStringLiteral("NIEPEWNOSCIREQOCENA"), AssessedUncertaintyText(field("UIREQm"), decimals, mode)},
        {QStringLiteral("WSKAZNIKTWCOCENA"), AssessedValueText(field("Twc"), decimals)},
        {QStringLiteral("NIEPEWNOSCTWCOCENA"), AssessedUncertaintyText(field("UTwc"), decimals, mode)},
        // A text of the data, protected like every other: a brace in it cannot break the document.
        {QStringLiteral("WSKAZNIKTDOPOCENA"), AssessedFieldText(field("Tdop"))},
        {QStringLiteral("ICLMINOCENA"), AssessedValueText(field("Iclm"), decimals)},
    };
}

}  // namespace

void RegisterThermalReportRows()
{
    registerReportRows({"MU",
                        ResultsTables{5,
                                      "Tabele - Mikroklimat umiarkowany",
                                      {"TMikUmZlecenie", "TMikUmWyniki"},
                                      false,
                                      thermalLayouts(QStringLiteral("MU")),
                                      0,
                                      {"TEH"}},
                        ReportNames{11, "Mikroklimat umiarkowany", "MU"},
                        ReportMethodPage{"Mikroklimat umiarkowany", "MU", true, false, "MIKROKLIMATU", 10},
                        AssessmentRow{5, 45, "OCENATABWYMU.rtf", "OCENATABLICAMU.rtf",
                                      [](kit::db::Dataset& q) {
                                          return AssessedResults(q, {{kModerateAssessment, ""}});
                                      }},
                        LimitTable{8, [](ReportBuilder& b) { b.tabelaStala(QStringLiteral("NDSMIKUM.rtf")); }}});
    registerReportRows({"MG",
                        ResultsTables{6,
                                      "Tabele - Mikroklimat gorący",
                                      {"TMikGoZlecenie", "TMikGoWyniki"},
                                      false,
                                      thermalLayouts(QStringLiteral("MG")),
                                      0,
                                      {"TEH"}},
                        ReportNames{12, "Mikroklimat gorący", "MG"},
                        ReportMethodPage{"Mikroklimat gorący", "MG", true, false, "MIKROKLIMATG", 11},
                        AssessmentRow{6, 50, "OCENATABWYMG.rtf", "OCENATABLICAMG.rtf", hotAssessment}, LimitTable{}});
    // The cold environment walks its own activity rows.
    registerReportRows({"MZ",
                        ResultsTables{7,
                                      "Tabele - Mikroklimat zimny",
                                      {"TMikZiZlecenie", "TMikZiWyniki"},
                                      false,
                                      thermalLayouts(QStringLiteral("MZ")),
                                      0},
                        ReportNames{13, "Mikroklimat zimny", "MZ"},
                        ReportMethodPage{"Mikroklimat zimny", "MZ", true, false, "MIKROKLIMATZ", 12},
                        AssessmentRow{7, kNoProgress, "OCENATABWYMZ.rtf", "OCENATABLICAMZ.rtf", coldAssessment, true},
                        LimitTable{}});
}

}  // namespace report
