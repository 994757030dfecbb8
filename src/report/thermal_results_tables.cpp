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
Placeholder readingPlaceholder(const char* placeholderName, const char* fieldName)
{
    return {placeholderName, Z::Wiersz, fieldName, F::AsStored, "---"};
}

// The readings lists of the three heights (head, abdomen, ankle).
QList<Placeholder> threeHeights(const char* g, const char* b, const char* k, const char* pg, const char* pb,
                                const char* pk)
{
    return {readingPlaceholder(g, pg), readingPlaceholder(b, pb), readingPlaceholder(k, pk)};
}

// The head every thermal table shares before its domain's block: the activity and the readings
// lists of air and globe temperature; `withHumidity` adds humidity and air velocity, otherwise the
// natural wet-bulb temperature follows.
QList<Placeholder> headPlaceholders(bool withHumidity)
{
    QList<Placeholder> z = {
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::GeneralNumber},
    };
    z += threeHeights("TAGI", "TABI", "TAKI", "TaG", "TaB", "TaK");
    z += threeHeights("TGGI", "TGBI", "TGKI", "TgG", "TgB", "TgK");
    if (withHumidity) {
        z += threeHeights("RHGI", "RHBI", "RHKI", "RHG", "RHB", "RHK");
        z += threeHeights("VAGI", "VABI", "VAKI", "VaG", "VaB", "VaK");
    } else {
        z += threeHeights("TNWGI", "TNWBI", "TNWKI", "TnwG", "TnwB", "TnwK");
    }
    return z;
}

// The tail's one placeholder that is not common to every family.
const Placeholder kClothing = {"ODZIEZOPIS", Z::RecordRow, "OpisOdziezy", F::Tekst};

const QList<Placeholder>& coldPlaceholders()
{
    static const QList<Placeholder> z =
        headPlaceholders(true) + QList<Placeholder>{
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
                                     kClothing,
                                 };
    return z;
}

// A WBGT at one height: "---" when it was not measured.
Placeholder wbgtAtHeight(const char* placeholderName, const char* fieldName)
{
    return {placeholderName, Z::Wiersz, fieldName, F::StalaW, "---"};
}

const QList<Placeholder>& hotPlaceholders()
{
    static const QList<Placeholder> z =
        headPlaceholders(false) + QList<Placeholder>{
                                      wbgtAtHeight("WBGTGI", "WBGTG"),
                                      wbgtAtHeight("WBGTBI", "WBGTB"),
                                      wbgtAtHeight("WBGTKI", "WBGTK"),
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
                                      kClothing,
                                  };
    return z;
}

const QList<Placeholder>& moderatePlaceholders()
{
    static const QList<Placeholder> z =
        headPlaceholders(true) + QList<Placeholder>{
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
                                     kClothing,
                                 };
    return z;
}

// A logical field of the workplace record written as the sentence of its state; a null is unset.
struct Flaga {
    const char* placeholderName;
    const char* fieldName;
    const char* yes;
    const char* no;
};

const Flaga kHomogeneous = {"SRODOWISKOJEDNORODNE", "SrodowiskoJednorodne", "Środowisko jednorodne",
                            "Środowisko nie jednorodne"};

struct ThermalNames {
    const char* code;
    const char* workplaces;
    const char* activities;
    const char* standard[4];    // the header, an activity, the end, the assessment
    const char* continuous[4];  // the opening, a workplace, an activity, the closing
    const QList<Placeholder>& (*placeholders)();
    const char* timeField;  // "<TEH>": only the cold tables fill it
    QList<Flaga> flags;
};

const ThermalNames kThermalNames[] = {
    {"MZ",
     "TMikZiZlecenie",
     "TMikZiWyniki",
     {"MIKZITABNAG.rtf", "MIKZITABWY.rtf", "MIKZITABWYEND.rtf", "MIKZITABOCENA.rtf"},
     {"MikroklimatZTabela3A.rtf", "MikroklimatZTabela3B.rtf", "MikroklimatZTabela3C.rtf", "MikroklimatZTabela3D.rtf"},
     coldPlaceholders,
     "Te",
     {kHomogeneous}},
    {"MG",
     "TMikGoZlecenie",
     "TMikGoWyniki",
     {"MIKGOTABNAG.rtf", "MIKGOTABWY.rtf", "MIKGOTABWYEND.rtf", "MIKGOTABOCENA.rtf"},
     {"MikroklimatGTabela3A.rtf", "MikroklimatGTabela3B.rtf", "MikroklimatGTabela3C.rtf", "MikroklimatGTabela3D.rtf"},
     hotPlaceholders,
     nullptr,
     {{"OSOBAZAAKLIMATYZOWANA", "Zaaklimatyzowana", "Osoba zaaklimatyzowana w środowisku gorącym",
       "Osoba niezaaklimatyzowana w środowisku gorącym"},
      {"RUCHPOWIETRZA", "RuchPowOdczuwalny", "Odczuwalny ruch powietrza", "Nie odczuwalny ruch powietrza"},
      {"NASLONECZNIENIE", "Znaslonecznieniem", "Stanowisko na zewnątrz z nasłonecznieniem",
       "Stanowisko bez nasłonecznienia"},
      kHomogeneous}},
    {"MU",
     "TMikUmZlecenie",
     "TMikUmWyniki",
     {"MIKUMTABNAG.rtf", "MIKUMTABWY.rtf", "MIKUMTABWYEND.rtf", "MIKUMTABOCENA.rtf"},
     {"MikroklimatUTabela3A.rtf", "MikroklimatUTabela3B.rtf", "MikroklimatUTabela3C.rtf", "MikroklimatUTabela3D.rtf"},
     moderatePlaceholders,
     nullptr,
     {kHomogeneous}},
};

// The flags of the record the builder stands on, as their sentences.
PlaceholderValues flags(const QList<Flaga>& flags, kit::db::Table& records)
{
    PlaceholderValues w;
    for (const Flaga& f : flags) {
        const bool flagSet =
            records.isOpen() && !records.isEmpty() && records.fieldByName(QLatin1String(f.fieldName)).value().toBool();
        w.insert(QLatin1String(f.placeholderName), ReportBuilder::Tekst(QString::fromUtf8(flagSet ? f.yes : f.no)));
    }
    return w;
}

RecordAndRowTables tables(ReportBuilder& builder, const ThermalNames& n)
{
    return {builder, n.code, n.workplaces, n.activities, n.placeholders(), n.timeField,
            [&n](kit::db::Table& records) { return flags(n.flags, records); }};
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> thermalLayouts(const QString& code)
{
    for (const ThermalNames& n : kThermalNames) {
        if (code != QLatin1String(n.code))
            continue;
        const ThermalNames* names = &n;
        return {
            {1, [names](ReportBuilder& r, int& counter) { tables(r, *names).Standardowa(counter, names->standard); }},
            {3, [names](ReportBuilder& r, int& counter) { tables(r, *names).Continuous(counter, names->continuous); }},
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
                        LimitTable{8, [](ReportBuilder& b) { b.fixedTable(QStringLiteral("NDSMIKUM.rtf")); }}});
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
