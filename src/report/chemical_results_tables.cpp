// The chemical-agent results tables of the test report: GT (direct-reading instruments), CS
// (stationary sampling) and CD (personal sampling). A workplace's 8-hour rows and its short-term
// rows are two kinds of row with their own placeholders, so each domain fills through two
// families over the same method rows and records: one whose rows are the 8-hour ones, one whose
// rows are the short-term ones; a placeholder of the other kind stays in the line.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// The record's fields of the shift's results; CD has no confidence limits.
struct ResultFields {
    // Column names grouped by the placeholder they feed: cw goes to CW, kcw to KNDS, ucw to UCW,
    // and ch1 and ch2 follow the same pattern. This lets domains with differently named columns
    // share one placeholder list. Set gg and dg together or leave both null, since only gg is
    // tested before both are used.
    const char *cw, *ch1, *ch2, *kcw, *kch1, *kch2, *ucw, *uch1, *uch2, *gg, *dg;
};

// The table-level placeholders: the agent, the shift's results and the method's limits.
QList<Placeholder> tablePlaceholders(const ResultFields& p)
{
    // RecordRow entries take their column from the domain's ResultFields, while Metoda entries
    // have the same column in all three domains. A result column that differs between domains
    // therefore belongs in ResultFields, not as a literal here.
    QList<Placeholder> z = {
        {"RODZAJPYL", Z::Metoda, "Cecha", F::Tekst},
        {"CW", Z::RecordRow, p.cw, F::AsStored, "--"},
        {"CH1", Z::RecordRow, p.ch1, F::AsStored, "--"},
        {"CH2", Z::RecordRow, p.ch2, F::AsStored, "--"},
        {"NDS", Z::Metoda, "NDS", F::GeneralNumber, "--"},
        {"NDSCH", Z::Metoda, "NDSCH", F::GeneralNumber, "--"},
        {"KNDS", Z::RecordRow, p.kcw, F::StalaK, "--"},
        {"KNDSCH1", Z::RecordRow, p.kch1, F::StalaK, "--"},
        {"KNDSCH2", Z::RecordRow, p.kch2, F::StalaK, "--"},
        {"UCW", Z::RecordRow, p.ucw, F::Niepewnosc, ""},
        {"UCH1", Z::RecordRow, p.uch1, F::Niepewnosc, ""},
        {"UCH2", Z::RecordRow, p.uch2, F::Niepewnosc, ""},
        {"OZNACZALNOSC", Z::Metoda, "GranicaOznaczalnosci", F::GeneralNumber, "--"},
    };
    // The confidence limits of the shift carry the multiple's decimals.
    if (p.gg)
        z += QList<Placeholder>{{"GGWC", Z::RecordRow, p.gg, F::StalaK, "--"},
                                {"DGWC", Z::RecordRow, p.dg, F::StalaK, "--"}};
    // GT and CS get 15 placeholders, CD the first 13 without GGWC and DGWC.
    return z;
}

// The initialisation is by position, in the order of the members of ResultFields. Two names
// swapped here still compile and print one result under the placeholder of another.
const ResultFields kGtCsResults = {"Xg", "X1Ch", "X2Ch", "KXg", "KX1Ch", "KX2Ch", "UXg", "UX1Ch", "UX2Ch", "GG", "DG"};
// The two null pointers at the end keep GGWC and DGWC out of the CD list.
const ResultFields kCdResults = {"Cw",  "CwChP",  "CwChD",  "KCw",   "KCwChP", "KCwChD",
                                 "UCw", "UCwChP", "UCwChD", nullptr, nullptr};
// An activity's time and its geometric mean with the confidence limits (8-hour GT and CS rows).
const QList<Placeholder> kActivityMean = {
    {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst}, {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::GeneralNumber},
    {"XGI", Z::Wiersz, "Xg", F::StalaW, "--"},           {"GGI", Z::Wiersz, "GG", F::StalaW, "--"},
    {"DGI", Z::Wiersz, "DG", F::StalaW, "--"},
};

// An air sample: of the row's activity in CS (the row below it), the row itself in CD.
QList<Placeholder> sample(ValueSource source, const char* time, const char* concentration, const char* mass)
{
    // The source decides whose current record supplies the sample: Podwiersz the table below the
    // row, Wiersz the row itself. Three columns are parameters because the tables name them
    // differently, such as XC and MoC against XCh and MoCh in CD; the sample number is NrProbki in
    // all of them.
    return {
        {"NRPROBKI", source, "NrProbki", F::Tekst},
        {"TIPOB", source, time, F::GeneralNumber, "--"},
        {"STEZENIEXI", source, concentration, F::StalaW, ""},
        {"MOC", source, mass, F::GeneralNumber},
    };
}

// The two kinds of row of a domain: the datasets they walk and the placeholders they fill.
struct RowKind {
    // A dataset name, not a dataset: it is resolved through DatasetNamed when the builder is
    // constructed, so one description serves any ReportBuilder.
    const char* rows;
    const char* subRows;  // the samples below a row; nullptr: none
    // Only the placeholders of the row and its samples; the table-level ones are put in front of
    // them when the family is built.
    QList<Placeholder> placeholders;
};

// Everything in which the three domains differ as data, so that one builder class serves them all.
// The results member points to a constant of this namespace and owns nothing. The time field is
// handed to both families of the domain.
struct ChemicalNames {
    const char* code;
    const char* workplaces;
    const char* timeField;
    const ResultFields* results;
    RowKind eightHour, shortTerm;
};

const ChemicalNames& gtNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The concentration is read from the row itself, because GT has no table of samples
    // below it. Short-term rows carry the uncertainty UXGI where the 8-hour ones carry the limits
    // GGI and DGI.
    static const ChemicalNames n = {
        "GT",
        "TChemToZlecenie",
        "TeX",
        &kGtCsResults,
        {"TChemToWyniki", nullptr,
         kActivityMean + QList<Placeholder>{{"STEZENIEXI", Z::Wiersz, "Stezenie", F::AsStored}}},
        {"TChemToChWyniki",
         nullptr,
         {{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
          {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::GeneralNumber},
          {"XGI", Z::Wiersz, "Xg", F::StalaW, "--"},
          {"UXGI", Z::Wiersz, "UXg", F::Niepewnosc, ""},
          {"STEZENIEXI", Z::Wiersz, "Stezenie", F::AsStored}}},
    };
    return n;
}

const ChemicalNames& csNames()
{
    // The only domain with sub-rows: each kind has its own sample table, and both use the same
    // sample columns. The short-term mean and its uncertainty fill STEZENIEXICH and USTEZENIEXICH,
    // not XGI and UXGI as in GT, so fragments cannot be exchanged between the two domains without
    // changing their placeholders.
    static const ChemicalNames n = {
        "CS",
        "TChemStZlecenie",
        "TeX",
        &kGtCsResults,
        {"TChemStWyniki", "TChStMas", kActivityMean + sample(Z::Podwiersz, "CzasPob", "X", "Mo")},
        {"TChemStChWyniki", "TChStChMas",
         QList<Placeholder>{{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
                            {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::GeneralNumber},
                            {"STEZENIEXICH", Z::Wiersz, "Xg", F::StalaW, "--"},
                            {"USTEZENIEXICH", Z::Wiersz, "UXg", F::Niepewnosc, ""}} +
             sample(Z::Podwiersz, "CzasPob", "X", "Mo")},
    };
    return n;
}

const ChemicalNames& cdNames()
{
    // A CD row is a sample that also carries its activity, so only the description is added to the
    // sample placeholders. It is declared before the names because their initialiser uses it.
    static const QList<Placeholder> activity = {{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst}};
    static const ChemicalNames n = {
        "CD",
        "TChemDiZlecenie",
        "TeC",
        &kCdResults,
        {"TChemDiWyniki", nullptr, activity + sample(Z::Wiersz, "CzasPobierania", "XC", "MoC")},
        {"TChemDiChWyniki", nullptr, activity + sample(Z::Wiersz, "CzasPobierania", "XCh", "MoCh")},
    };
    return n;
}

// The builders of one chemical-agent domain: the 8-hour family walks the method rows and records.
class ChemicalTablesBuilder {
public:
    // Both families are built over the same records table, so when one of them moves to another
    // record, the other reads its results from that record too.
    ChemicalTablesBuilder(ReportBuilder& builder, const ChemicalNames& n)
        : records_(builder.Dane().DatasetNamed(QLatin1String(n.workplaces))),
          eightHour_(builder, n.eightHour, n, records_),
          shortTerm_(builder, n.shortTerm, n, records_)
    {
    }

    // Kinds of row: the 8-hour ones, and the short-term ones.
    struct Rodzaj {
        Rodzaj(ReportBuilder& builder, const RowKind& r, const ChemicalNames& n, kit::db::Table& records)
            : rows(builder.Dane().DatasetNamed(QLatin1String(r.rows))),
              subRows(r.subRows ? &builder.Dane().DatasetNamed(QLatin1String(r.subRows)) : nullptr),
              family(builder, QLatin1String(n.code), records, tablePlaceholders(*n.results) + r.placeholders,
                     n.timeField)
        {
            // Ties the sources named in the placeholders to the tables of this kind. The sub-row
            // table is null for GT and CD, which is acceptable because none of their placeholders
            // uses Podwiersz; adding one there would also require a table name in subRows.
            family.SetSource(ValueSource::Wiersz, &rows);
            family.SetSource(ValueSource::Podwiersz, subRows);
        }
        // Fills a fragment from the records on which the tables stand at the moment of the call.
        // Callers therefore move the rows and sub-rows first and append afterwards.
        void append(const char* fragment, int num, int ordinal)
        {
            family.Append(QLatin1String(fragment), num, ordinal);
        }
        kit::db::Table& rows;
        kit::db::Table* subRows;
        ReportTableFamily family;
    };

    // The 8-hour family drives the walk in all six table functions; the short-term family is only
    // appended to from within that walk.
    ReportTableFamily& Family() { return eightHour_.family; }
    Rodzaj& EightHour() { return eightHour_; }
    Rodzaj& ShortTerm() { return shortTerm_; }

    // The rows of both kinds on their first, as a new record puts them.
    void ToStart()
    {
        // The row loops end with their tables past the last record. Without this reset, a heading
        // filled for the next table could start from that position instead of from a first row.
        for (Rodzaj* r : {&eightHour_, &shortTerm_}) {
            r->rows.first();
            if (r->subRows)
                r->subRows->first();
        }
    }

    // A stationary activity with its first sample, then each further sample; a sample that
    // stands alone (or none) is closed by `zero`, always an 8-hour fill.
    void ActivityRows(Rodzaj& r, const char* firstFragment, const char* further, const char* zero, int num, int ordinal)
    {
        // Works only for a kind that has sub-rows, which means CS, because the pointer is used
        // without a test. The samples go to their first record before anything is appended, since
        // the first fragment already prints the activity together with that sample.
        r.subRows->first();
        r.append(firstFragment, num, ordinal);
        const int sampleCount = r.subRows->recordCount();
        // Starts at 1 because the first sample is already printed. With three samples the first
        // fragment appears once, the further one twice and the closing one not at all; with one
        // sample this loop does not run and the closing fragment follows directly.
        for (int i = 1; i < sampleCount; ++i) {
            r.subRows->next();
            r.append(further, num, ordinal);
        }
        if (sampleCount <= 1)
            eightHour_.append(zero, num, ordinal);
    }

private:
    kit::db::Table& records_;
    Rodzaj eightHour_;
    Rodzaj shortTerm_;
};

void gtStandardTables(ReportBuilder& builder, int& counter)
{
    ChemicalTablesBuilder t(builder, gtNames());
    auto& eightHourKind = t.EightHour();
    auto& shortTermKind = t.ShortTerm();
    // The callback draws one whole table from its heading to its assessment. It passes the given
    // num unchanged to each fragment of that table, while the ordinal is counted here.
    t.Family().Standardowa(counter, [&](int num) {
        t.ToStart();
        eightHourKind.append("CHEMGTTABNAG.rtf", num, 1);
        eightHourKind.append("CHEMGTTABOZN.rtf", num, 1);
        int ordinal = 1;
        for (eightHourKind.rows.first(); !eightHourKind.rows.eof(); eightHourKind.rows.next(), ++ordinal)
            eightHourKind.append("CHEMGTTABOWY.rtf", num, ordinal);
        // The test protects the ordinal as well as the loop: without it, an empty short-term table
        // would still reset the ordinal to 1 before the closing fragment.
        if (!shortTermKind.rows.isEmpty()) {
            ordinal = 1;
            for (shortTermKind.rows.first(); !shortTermKind.rows.eof(); shortTermKind.rows.next(), ++ordinal)
                shortTermKind.append("CHEMGTTABWYNDSCH.rtf", num, ordinal);
        }
        // The ordinal is one past the last row printed. Three 8-hour rows and no short-term ones
        // give 4 here; with two short-term rows the count restarts and gives 3.
        eightHourKind.append("CHEMGTTABOCENA.rtf", num, ordinal);
    });
}

void gtContinuousTable(ReportBuilder& builder, int& counter)
{
    ChemicalTablesBuilder t(builder, gtNames());
    auto& eightHourKind = t.EightHour();
    auto& shortTermKind = t.ShortTerm();
    // The four callbacks are told apart by position only: two for the opening fragments 3A and 3B,
    // one for the rows and one for the closing fragment. Their order in the list must be kept.
    t.Family().ContinuousTable(
        counter, {[&](int num, int ordinal) {
                      t.ToStart();
                      eightHourKind.append("ChemiaGtTabela3A.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) {
                      t.ToStart();
                      eightHourKind.append("ChemiaGtTabela3B.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) {
                      // The ordinal comes from the family and stays the same for all rows of this
                      // call, unlike in the standard table, where it counts the rows. With nothing
                      // to reset, an empty table needs no test of its own.
                      for (eightHourKind.rows.first(); !eightHourKind.rows.eof(); eightHourKind.rows.next())
                          eightHourKind.append("ChemiaGtTabela3C.rtf", num, ordinal);
                      for (shortTermKind.rows.first(); !shortTermKind.rows.eof(); shortTermKind.rows.next())
                          shortTermKind.append("ChemiaGtTabela3D.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) { eightHourKind.append("ChemiaGtTabela3E.rtf", num, ordinal); }});
}

void csStandardTables(ReportBuilder& builder, int& counter)
{
    ChemicalTablesBuilder t(builder, csNames());
    auto& eightHourKind = t.EightHour();
    auto& shortTermKind = t.ShortTerm();
    t.Family().Standardowa(counter, [&](int num) {
        t.ToStart();
        eightHourKind.append("CHEMSTTABNAG.rtf", num, 1);
        eightHourKind.append("CHEMSTTABOZN.rtf", num, 1);
        int ordinal = 1;
        // The ordinal counts activities, not samples: the fragments of an activity with four
        // samples all carry the same number.
        for (eightHourKind.rows.first(); !eightHourKind.rows.eof(); eightHourKind.rows.next(), ++ordinal) {
            t.ActivityRows(eightHourKind, "CHEMSTTABOWY.rtf", "CHEMSTTABWYSCAL.rtf", "CHEMSTTABWYZERO.rtf", num,
                           ordinal);
            // The summary of the activity must come before the rows move on, as it is filled from
            // the activity still current. Short-term activities have no such fragment.
            eightHourKind.append("CHEMSTTABWYPODS.rtf", num, ordinal);
        }
        // As in the GT table, the numbering restarts only if there are short-term rows, so
        // otherwise the closing fragment keeps the ordinal that follows the 8-hour activities.
        if (!shortTermKind.rows.isEmpty()) {
            ordinal = 1;
            for (shortTermKind.rows.first(); !shortTermKind.rows.eof(); shortTermKind.rows.next(), ++ordinal)
                t.ActivityRows(shortTermKind, "CHEMSTTABOWY.rtf", "CHEMSTTABWYSCAL.rtf", "CHEMSTTABWYZERO.rtf", num,
                               ordinal);
        }
        eightHourKind.append("CHEMSTTABOCENA.rtf", num, ordinal);
    });
}

void csContinuousTable(ReportBuilder& builder, int& counter)
{
    ChemicalTablesBuilder t(builder, csNames());
    auto& eightHourKind = t.EightHour();
    auto& shortTermKind = t.ShortTerm();
    t.Family().ContinuousTable(
        counter, {[&](int num, int ordinal) {
                      t.ToStart();
                      eightHourKind.append("ChemiaStTabela3A.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) {
                      t.ToStart();
                      eightHourKind.append("ChemiaStTabela3B.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) {
                      // Each 8-hour activity prints its samples and then its 3D line; the
                      // short-term activities below reuse the sample fragments but end without 3D.
                      for (eightHourKind.rows.first(); !eightHourKind.rows.eof(); eightHourKind.rows.next()) {
                          t.ActivityRows(eightHourKind, "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf",
                                         "ChemiaStTabela3CZ.rtf", num, ordinal);
                          eightHourKind.append("ChemiaStTabela3D.rtf", num, ordinal);
                      }
                      for (shortTermKind.rows.first(); !shortTermKind.rows.eof(); shortTermKind.rows.next())
                          t.ActivityRows(shortTermKind, "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf",
                                         "ChemiaStTabela3CZ.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) { eightHourKind.append("ChemiaStTabela3E.rtf", num, ordinal); }});
}

// A personal sample without an activity continues the activity before it.
bool continuesActivity(kit::db::Table& samples)
{
    // Looks at the current record only, so the table must stand on one. Grouping rests entirely on
    // the order of the records: a sample sorted away from its activity would be counted with
    // whichever activity precedes it.
    return samples.fieldByName(QStringLiteral("OpisCzynnosci")).asString().isEmpty();
}

void cdStandardTables(ReportBuilder& builder, int& counter)
{
    ChemicalTablesBuilder t(builder, cdNames());
    auto& eightHourKind = t.EightHour();
    auto& shortTermKind = t.ShortTerm();
    // Every fragment of a personal-sampling table carries Lp 1.
    t.Family().Standardowa(counter, [&](int num) {
        t.ToStart();
        eightHourKind.append("CHEMDOTABNAG.rtf", num, 1);
        eightHourKind.append("CHEMDOTABOZN.rtf", num, 1);
        kit::db::Table& samples = eightHourKind.rows;
        // The first sample is appended outside the loop, so an empty table has to be kept out
        // here.
        if (!samples.isEmpty()) {
            samples.first();
            eightHourKind.append("CHEMDOTABOWY.rtf", num, 1);
            // True while the current activity has only one sample. For the samples A, one without
            // a description, then B, the fragments are OWY, WYSCAL, OWY and WYZERO: A was
            // continued and needs no closing, B stands alone and gets it.
            bool single = true;
            for (samples.next(); !samples.eof(); samples.next()) {
                if (continuesActivity(samples)) {
                    eightHourKind.append("CHEMDOTABWYSCAL.rtf", num, 1);
                    single = false;
                } else {
                    if (single)
                        eightHourKind.append("CHEMDOTABWYZERO.rtf", num, 1);
                    eightHourKind.append("CHEMDOTABOWY.rtf", num, 1);
                    single = true;
                }
            }
            // The loop closes an activity only on meeting the next one, so the last activity is
            // closed here. A table with a single sample never enters the loop body and gets its
            // WYZERO from this test.
            if (single)
                eightHourKind.append("CHEMDOTABWYZERO.rtf", num, 1);
        }
        // Short-term samples are not grouped into activities; each prints one line, and an empty
        // table prints none.
        for (shortTermKind.rows.first(); !shortTermKind.rows.eof(); shortTermKind.rows.next())
            shortTermKind.append("CHEMDOTABOWYCH.rtf", num, 1);
        eightHourKind.append("CHEMDOTABOCENA.rtf", num, 1);
    });
}

void cdContinuousTable(ReportBuilder& builder, int& counter)
{
    ChemicalTablesBuilder t(builder, cdNames());
    auto& eightHourKind = t.EightHour();
    auto& shortTermKind = t.ShortTerm();
    t.Family().ContinuousTable(
        counter, {[&](int num, int ordinal) {
                      t.ToStart();
                      eightHourKind.append("ChemiaDiTabela3A.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) {
                      t.ToStart();
                      eightHourKind.append("ChemiaDiTabela3B.rtf", num, ordinal);
                  },
                  [&](int num, int ordinal) {
                      kit::db::Table& samples = eightHourKind.rows;
                      if (!samples.isEmpty()) {
                          // The index of the last sample counted from zero, to match k, which is 1
                          // for the second sample. Three samples of one activity give last = 2 and
                          // the fragments 3C, 3CC and 3CCC.
                          const int last = samples.recordCount() - 1;
                          samples.first();
                          eightHourKind.append("ChemiaDiTabela3C.rtf", num, ordinal);
                          int k = 1;
                          for (samples.next(); !samples.eof(); samples.next(), ++k) {
                              if (continuesActivity(samples)) {
                                  eightHourKind.append(k == last ? "ChemiaDiTabela3CCC.rtf" : "ChemiaDiTabela3CC.rtf",
                                                       num, ordinal);
                              } else {
                                  eightHourKind.append("ChemiaDiTabela3C.rtf", num, ordinal);
                                  eightHourKind.append("ChemiaDiTabela3CZ.rtf", num, ordinal);
                              }
                          }
                      }
                      // Each short-term sample is a line of its own followed by the closing
                      // fragment, which is filled through the 8-hour kind as in ActivityRows.
                      for (shortTermKind.rows.first(); !shortTermKind.rows.eof(); shortTermKind.rows.next()) {
                          shortTermKind.append("ChemiaDiTabela3C.rtf", num, ordinal);
                          eightHourKind.append("ChemiaDiTabela3CZ.rtf", num, ordinal);
                      }
                  },
                  [&](int num, int ordinal) { eightHourKind.append("ChemiaDiTabela3D.rtf", num, ordinal); }});
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> chemicalLayouts(const QString& code)
{
    // Code 1 selects the standard tables and code 3 the continuous one, the same for each domain.
    // An unknown domain gets an empty list, so a new domain needs its own branch here as well as
    // its registration.
    if (code == QLatin1String("GT"))
        return {{1, gtStandardTables}, {3, gtContinuousTable}};
    if (code == QLatin1String("CS"))
        return {{1, csStandardTables}, {3, csContinuousTable}};
    if (code == QLatin1String("CD"))
        return {{1, cdStandardTables}, {3, cdContinuousTable}};
    return {};
}

}  // namespace

namespace {

// Chemical agents: the 8-hour exposure index against NDS, the highest and the second highest
// short-term concentration against NDSCh.
const AssessmentGroup kChemicalAssessment[] = {
    {"NDS", "NDS", "WYNIK1"}, {"NDSCH", "NDSCH", "WYNIK2"}, {"NDSCH2", "NDSCH2", "WYNIK3"}};

PlaceholderValues chemicalAssessment(kit::db::Dataset& q)
{
    // The results are taken as text from WYNIK1WTXT, WYNIK2WTXT and WYNIK3WTXT, while the
    // uncertainties and multiples are numbers formatted from the columns ending in U and K. The
    // query must also supply the columns ending in W, which AssessedResults reads first.
    PlaceholderValues v = AssessedTextResults(q, {kChemicalAssessment, ""});
    v.insert(QStringLiteral("RODZAJOCENAC"), AssessedFieldText(q.fieldByName(QStringLiteral("Cecha"))));
    // An agent without one of the limits prints "---" in its place, because LimitValueText tests
    // for null before formatting.
    v.insert(QStringLiteral("NDSC"), LimitValueText(q.fieldByName(QStringLiteral("NDS")).value()));
    v.insert(QStringLiteral("NDSCHC"), LimitValueText(q.fieldByName(QStringLiteral("NDSCH")).value()));
    return v;
}

// The agents of the order with their limits; the three domains share the table.
void chemicalLimits(ReportBuilder& b)
{
    // The row callback ignores its index and reads the record on which the query stands. A missing
    // limit becomes "---", but a missing agent name becomes an empty text, as it goes through
    // toString and not through LimitValueText.
    kit::db::Query& q = b.Dane().QDopChemia;
    b.rowsTable(q, QStringLiteral("NDSCHEMIANAG.rtf"), QStringLiteral("NDSCHEMIAWI.rtf"),
                    QStringLiteral("NDSCHEMIAEND.rtf"), [&q](int) {
                        const auto v = [&q](const char* p) { return q.fieldByName(QLatin1String(p)).value(); };
                        return PlaceholderValues{
                            {QStringLiteral("CZYNNIK"), ReportBuilder::Tekst(v("Cecha").toString())},
                            {QStringLiteral("NDS"), LimitValueText(v("NDS"))},
                            {QStringLiteral("NDSCH"), LimitValueText(v("NDSCH"))},
                            {QStringLiteral("NDSP"), LimitValueText(v("NDSP"))}};
                    });
}

// Pairs the drawing function with the query it reads; if chemicalLimits is moved to another query,
// the member pointer here must change with it.
const LimitTable kChemicalLimits{1, chemicalLimits, &ReportData::QDopChemia};

}  // namespace

// The dataset names given here repeat those in gtNames, csNames and cdNames, and nothing compares
// the two at compile time. Renaming a table means changing both places.
void RegisterChemicalReportRows()
{
    // The scope names each method's agent; the tables go by workplace or by agent.
    registerReportRows(
        {"CD",
         ResultsTables{15,
                       "Tabele - czynniki chemiczne metoda dozymetryczna",
                       {"TChemDiZlecenie", "TChemDiWyniki", "TChemDiChWyniki"},
                       false,
                       chemicalLayouts(QStringLiteral("CD")),
                       0,
                       {},
                       TablesByWorkplace{&ReportData::QWynikZakresZlecCDi, &ReportData::DSWynikZakresZlecCDi,
                                         "TChemDiZlecenie", "CHEMDIZLEC"}},
         ReportNames{1, "Czynnik chemiczny", "CHDI", "", true},
         ReportMethodPage{"Chemia dozymetria indywidualna", "CD", true, false, "CHEMIADO", 1, true},
         AssessmentRow{10, 65, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", chemicalAssessment}, kChemicalLimits});
    // The list has five datasets where the other two domains have three, because the samples of
    // both kinds of row are in tables of their own.
    registerReportRows(
        {"CS",
         ResultsTables{16,
                       "Tabele - czynniki chemiczne metoda stacjonarna",
                       {"TChemStZlecenie", "TChemStWyniki", "TChemStChWyniki", "TChStMas", "TChStChMas"},
                       false,
                       chemicalLayouts(QStringLiteral("CS")),
                       0,
                       {},
                       TablesByWorkplace{&ReportData::QWynikZakresZlecCSt, &ReportData::DSWynikZakresZlecCSt,
                                         "TChemStZlecenie", "CHEMSTZLEC"}},
         ReportNames{2, "Czynnik chemiczny", "CHST", "", true},
         ReportMethodPage{"Chemia metoda stacjonarna", "CS", true, false, "CHEMIAST", 2, true},
         AssessmentRow{12, 75, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", chemicalAssessment}, kChemicalLimits});
    // In AssessmentRow GT has 11 and 70, between CD with 10 and 65 and CS with 12 and 75, so those
    // numbers do not follow the order of registration.
    registerReportRows(
        {"GT",
         ResultsTables{17,
                       "Tabele - czynniki chemiczne przyrządy o szybkim odczycie",
                       {"TChemToZlecenie", "TChemToWyniki", "TChemToChWyniki"},
                       false,
                       chemicalLayouts(QStringLiteral("GT")),
                       0,
                       {},
                       TablesByWorkplace{&ReportData::QWynikZakresZlecCGt, &ReportData::DSWynikZakresZlecCGt,
                                         "TChemToZlecenie", "CHEMTOKZLEC"}},
         ReportNames{3, "Czynnik chemiczny", "CHGT", "CG", true},
         ReportMethodPage{"Chemia przyrządy o szybkim odczycie", "GT", true, false, "CHEMIAGT", 3, true},
         AssessmentRow{11, 70, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", chemicalAssessment}, kChemicalLimits});
}

}  // namespace report
