// The vibration results tables of the test report: DO (whole-body, three axes) and DM (hand-arm,
// both hands in one task row) are one design with two sets of names and placeholders, each with
// a standard and a continuous layout; a workplace's tasks are its rows.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// A workplace result with its uncertainty and multiple; when `missing` is given and the result is
// missing, the result and the multiple read `missing` and the uncertainty is empty, whatever they hold.
QList<Placeholder> workplaceResult(const char* result, const char* uncertainty, const char* multiple, const char* field,
                                const char* uncertaintyField, const char* multipleField, const char* missing = nullptr)
{
    return {
        {result, Z::RecordRow, field, F::StalaW, missing},
        {uncertainty, Z::RecordRow, uncertaintyField, F::Niepewnosc, missing ? "" : nullptr, field},
        {multiple, Z::RecordRow, multipleField, F::StalaK, missing, field},
    };
}

// The hand-arm placeholders besides the common ones; "Rp" is the first hand, "Rl" the second.
const QList<Placeholder>& handArmPlaceholders()
{
    static const QList<Placeholder> z =
        QList<Placeholder>{
            {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
            {"LOKALIZACJAP", Z::Wiersz, "LoklaizacjaRp", F::Tekst, "---"},
            {"LOKALIZACJAL", Z::Wiersz, "LokalizacjaRl", F::Tekst, "---"},
            {"CZASZH", Z::Wiersz, "CzasEksp", F::AsStored},
            {"AXIRP", Z::Wiersz, "AxRp", F::AsStored},
            {"AYIRP", Z::Wiersz, "AyRp", F::AsStored},
            {"AZIRP", Z::Wiersz, "AzRp", F::AsStored},
            {"AXIRL", Z::Wiersz, "AxRl", F::AsStored},
            {"AYIRL", Z::Wiersz, "AyRl", F::AsStored},
            {"AZIRL", Z::Wiersz, "AzRl", F::AsStored},
            {"AXP", Z::Wiersz, "AxSrRp", F::StalaW, "--"},
            {"AYP", Z::Wiersz, "AySrRp", F::StalaW, "--"},
            {"AZP", Z::Wiersz, "AzSrRp", F::StalaW, "--"},
            {"AVP", Z::Wiersz, "AvRp", F::StalaW, "--"},
            {"UAVP", Z::Wiersz, "UdzAvRp", F::StalaW, "--"},
            {"AXL", Z::Wiersz, "AxSrRl", F::StalaW, "--"},
            {"AYL", Z::Wiersz, "AySrRl", F::StalaW, "--"},
            {"AZL", Z::Wiersz, "AzSrRl", F::StalaW, "--"},
            {"AVL", Z::Wiersz, "AvRl", F::StalaW, "--"},
            {"UAVL", Z::Wiersz, "UdzAvRl", F::StalaW, "--"},
            {"TERL", Z::RecordRow, "TeRl", F::GeneralNumber, "---"},
            {"TERP", Z::RecordRow, "TeRp", F::GeneralNumber, "---"},
        } +
        workplaceResult("A8VP", "UA8VP", "KA8VP", "A8hRp", "UA8hRp", "KA8hRp", "---") +
        workplaceResult("A8VL", "UA8VL", "KA8VL", "A8hRl", "UA8hRl", "KA8hRl", "---") +
        workplaceResult("A30VP", "UA30VP", "KA30VP", "A30mRp", "UA30mRp", "KA30mRp", "---") +
        workplaceResult("A30VL", "UA30VL", "KA30VL", "A30mRl", "UA30mRl", "KA30mRl", "---");
    return z;
}

// The whole-body placeholders besides the common ones; only the 30-minute value may be missing.
const QList<Placeholder>& wholeBodyPlaceholders()
{
    static const QList<Placeholder> z = QList<Placeholder>{
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"LOKALIZACJA", Z::Wiersz, "Loklaizacja", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::AsStored},
        {"AXI", Z::Wiersz, "Ax", F::AsStored},
        {"AYI", Z::Wiersz, "Ay", F::AsStored},
        {"AZI", Z::Wiersz, "Az", F::AsStored},
        {"AX", Z::Wiersz, "AxSr", F::StalaW},
        {"AY", Z::Wiersz, "AySr", F::StalaW},
        {"AZ", Z::Wiersz, "AzSr", F::StalaW},
        {"UAX", Z::Wiersz, "UdzAx", F::StalaW},
        {"UAY", Z::Wiersz, "UdzAy", F::StalaW},
        {"UAZ", Z::Wiersz, "UdzAz", F::StalaW},
    } + workplaceResult("A8HX", "UA8HX", "KA8HX", "AX8h", "UAX8h", "KAX8h") +
                                  workplaceResult("A8HY", "UA8HY", "KA8HY", "AY8h", "UAY8h", "KAY8h") +
                                  workplaceResult("A8HZ", "UA8HZ", "KA8HZ", "AZ8h", "UAZ8h", "KAZ8h") +
                                  workplaceResult("A8H", "UA8H", "KA8H", "A8h", "UA8h", "KA8h") +
                                  workplaceResult("A30H", "UA30H", "KA30H", "AMax", "UamAX", "KAMax", "---");
    return z;
}

struct VibrationNames {
    const char* code;
    const char* workplaces;
    const char* tasks;
    const char* standard[4];    // the header, a task, the end, the closing
    const char* continuous[4];  // the opening, a workplace, a task, the closing
    const QList<Placeholder>& (*placeholders)();
    const char* timeField;  // the exposure time of "<TEH>"; hand-arm tables have one per hand
};

const VibrationNames kVibrationNames[] = {
    {"DO",
     "TDrgOgZlecenie",
     "TDrgOgWyniki",
     {"DRGOGTABNAG.rtf", "DRGOGTABWY.rtf", "DRGOGTABWYEND.rtf", "DRGOGTABOCENA.rtf"},
     {"DrganiaOTabela3A.rtf", "DrganiaOTabela3B.rtf", "DrganiaOTabela3C.rtf", "DrganiaOTabela3D.rtf"},
     wholeBodyPlaceholders,
     "Te"},
    {"DM",
     "TDrgMiZlecenie",
     "TDrgMiWyniki",
     {"DRGMITABNAG.rtf", "DRGMITABWY.rtf", "DRGMITABWYEND.rtf", "DRGMITABOCENA.rtf"},
     {"DrganiaMTabela3A.rtf", "DrganiaMTabela3B.rtf", "DrganiaMTabela3C.rtf", "DrganiaMTabela3D.rtf"},
     handArmPlaceholders,
     nullptr},
};

RecordAndRowTables tables(ReportBuilder& builder, const VibrationNames& n)
{
    return {builder, n.code, n.workplaces, n.tasks, n.placeholders(), n.timeField};
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> vibrationLayouts(const QString& code)
{
    for (const VibrationNames& n : kVibrationNames) {
        if (code != QLatin1String(n.code))
            continue;
        const VibrationNames* names = &n;
        return {
            {1, [names](ReportBuilder& r, int& counter) { tables(r, *names).Standardowa(counter, names->standard); }},
            {3, [names](ReportBuilder& r, int& counter) { tables(r, *names).Continuous(counter, names->continuous); }},
        };
    }
    return {};
}

}  // namespace

namespace {

// Vibration: the daily exposure A(8) (its uncertainty "A8A") and the 30-minute one; a hand-arm
// row has a second set, of the second hand, read from the third and fourth groups.
const AssessmentGroup kVibrationAssessment[] = {{"A8", "A8A", "WYNIK1"}, {"A30", "A30", "WYNIK2"}};
const AssessmentGroup kSecondHandAssessment[] = {{"A8", "A8A", "WYNIK3"}, {"A30", "A30", "WYNIK4"}};

}  // namespace

void RegisterVibrationReportRows()
{
    registerReportRows({"DO",
                        ResultsTables{3,
                                      "Tabele - Drgania ogólne",
                                      {"TDrgOgZlecenie", "TDrgOgWyniki"},
                                      false,
                                      vibrationLayouts(QStringLiteral("DO")),
                                      40},
                        ReportNames{9, "Drgania o działaniu ogólnym", "DO"},
                        ReportMethodPage{"Drgania o działaniu ogólnym", "DO", true, false, "DRGANIAO", 8},
                        AssessmentRow{3, 35, "OCENATABWYDO.rtf", "OCENATABLICADO.rtf",
                                      [](kit::db::Dataset& q) {
                                          return AssessedResults(q, {{kVibrationAssessment, "DO"}});
                                      }},
                        LimitTable{5, [](ReportBuilder& b) { b.fixedTable(QStringLiteral("NDSDRGANIAOG.rtf")); }}});
    registerReportRows(
        {"DM",
         ResultsTables{4,
                       "Tabele - Drgania miejscowe",
                       {"TDrgMiZlecenie", "TDrgMiWyniki"},
                       false,
                       vibrationLayouts(QStringLiteral("DM")),
                       45,
                       {"TEH"}},
         ReportNames{10, "Drgania o działaniu miejscowym", "DM"},
         ReportMethodPage{"Drgania o działaniu miejscowym", "DM", true, false, "DRGANIAM", 9},
         AssessmentRow{4, 40, "OCENATABWYDM.rtf", "OCENATABLICADM.rtf",
                       [](kit::db::Dataset& q) {
                           return AssessedResults(q, {{kVibrationAssessment, "DM"}, {kSecondHandAssessment, "DMB"}});
                       }},
         LimitTable{6, [](ReportBuilder& b) { b.fixedTable(QStringLiteral("NDSDRGANIAMI.rtf")); }}});
}

}  // namespace report
