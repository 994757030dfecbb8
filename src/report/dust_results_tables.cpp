// The dust results tables of the test report. PS (stationary sampling): a workplace's activities,
// each with its inhalable and its respirable samples; PD (personal sampling): result rows each
// with a sample of both fractions; PW: a list of dust rows and a list of fibre rows walked side by
// side. A fragment is filled for one fraction (or list), whose sample placeholders it shows while
// those of the other stay empty.
#include "kit/db/dataset.h"
#include "report/fragment_fill.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

#include <algorithm>
#include "report/report_rows.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// The sample placeholders of one fraction: shown from the sample row when it is written, empty
// when the row written is of the other fraction.
QList<Placeholder> fractionSample(bool entered, ValueSource source, const char* concentration,
                                  const char* concentrationField,
                                  const QList<std::pair<const char*, const char*>>& general)
{
    QList<Placeholder> z{{concentration, source, concentrationField, entered ? F::StalaW : F::Empty, ""}};
    for (const auto& [placeholderName, field] : general)
        z.append({placeholderName, source, field, entered ? F::GeneralNumber : F::Empty});
    return z;
}

// The workplace placeholders of the personal families, with their index, limit, multiple and
// uncertainty of each fraction.
QList<Placeholder> personalWorkplace()
{
    return {
        {"RODZAJPYL", Z::RecordRow, "PylRodzaj", F::Tekst},     {"CWC", Z::RecordRow, "CwC", F::AsStored, "--"},
        {"CWR", Z::RecordRow, "CwR", F::AsStored, "--"},        {"NDSC", Z::RecordRow, "NDSC", F::GeneralNumber, "--"},
        {"NDSR", Z::RecordRow, "NDSR", F::GeneralNumber, "--"}, {"KNDSC", Z::RecordRow, "KCwC", F::StalaK, "--"},
        {"KNDSR", Z::RecordRow, "KCwR", F::StalaK, "--"},       {"UCWC", Z::RecordRow, "UCwC", F::Niepewnosc, ""},
        {"UCWR", Z::RecordRow, "UCwR", F::Niepewnosc, ""},
    };
}

// The personal placeholders, for a row's inhalable sample (`fractionC`) or its respirable one.
QList<Placeholder> personalDustPlaceholders(bool fractionC)
{
    return personalWorkplace() +
           QList<Placeholder>{
               {"WKKCALKOWITY", Z::RecordRow, "KrzC", F::Tekst},
               {"WKKRESPIRABILNY", Z::RecordRow, "KrzR", F::Tekst},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"NRPROBKI", Z::Wiersz, fractionC ? "NrProbkiC" : "NrProbkiR", F::Tekst},
               {"TIPOB", Z::Wiersz, fractionC ? "CzasPobieraniaC" : "CzasPobieraniaR", F::GeneralNumber, "--"},
           } +
           fractionSample(fractionC, Z::Wiersz, "STEZENIEXIC", "XC", {{"MOC", "MoC"}, {"MKC", "MkC"}}) +
           fractionSample(!fractionC, Z::Wiersz, "STEZENIEXIR", "XR", {{"MOR", "MoR"}, {"MKR", "MkR"}});
}

// The placeholders of respirable dust and fibres, for a dust row (`isDust`) or a fibre row; the row
// written is the source of the row placeholders.
QList<Placeholder> dustAndFibrePlaceholders(bool isDust)
{
    return personalWorkplace() +
           QList<Placeholder>{
               {"OZNACZALNOSCW", Z::Metoda, "PrzelicznikPPMnaMG", F::GeneralNumber, "--"},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"NRPROBKI", Z::Wiersz, "NrProbkiC", F::Tekst},
               {"TIPOB", Z::Wiersz, "CzasPobieraniaC", F::GeneralNumber, "--"},
           } +
           fractionSample(isDust, Z::Wiersz, "STEZENIEXIC", "XC", {{"MOC", "MoC"}, {"MKC", "MkC"}}) +
           fractionSample(!isDust, Z::Wiersz, "STEZENIEXIR", "XC", {{"LWLR", "LC"}});
}

// The stationary placeholders besides the common ones, for a row of the inhalable fraction
// (`fractionC`) or of the respirable one.
QList<Placeholder> stationaryDustPlaceholders(bool fractionC)
{
    return QList<Placeholder>{
               {"RODZAJPYL", Z::RecordRow, "PylRodzaj", F::Tekst},
               {"WKKCALKOWITY", Z::RecordRow, "KrzemC", F::Tekst},
               {"WKKRESPIRABILNY", Z::RecordRow, "KrzemR", F::Tekst},
               {"CWC", Z::RecordRow, "XgC", F::AsStored, "--"},
               {"CWR", Z::RecordRow, "XgR", F::AsStored, "--"},
               {"NDSC", Z::RecordRow, "NDSC", F::GeneralNumber, "--"},
               {"NDSR", Z::RecordRow, "NDSR", F::GeneralNumber, "--"},
               {"KNDSC", Z::RecordRow, "KXgC", F::StalaK, "--"},
               {"KNDSR", Z::RecordRow, "KXgR", F::StalaK, "--"},
               {"UCWC", Z::RecordRow, "UXgC", F::Niepewnosc, ""},
               {"UCWR", Z::RecordRow, "UXgR", F::Niepewnosc, ""},
               {"GGWC", Z::RecordRow, "GGC", F::StalaW, "--"},
               {"GGWR", Z::RecordRow, "GGR", F::StalaW, "--"},
               {"DGWC", Z::RecordRow, "DGC", F::StalaW, "--"},
               {"DGWR", Z::RecordRow, "DGR", F::StalaW, "--"},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"CZASEXPC", Z::Wiersz, "CzasNarazeniaC", F::GeneralNumber, "--"},
               {"CZASEXPR", Z::Wiersz, "CzasNarazeniaR", F::GeneralNumber, "--"},
               {"XGIC", Z::Wiersz, "XgC", F::StalaW, "--"},
               {"XGIR", Z::Wiersz, "XgR", F::StalaW, "--"},
               {"GGIC", Z::Wiersz, "GGC", F::StalaW, "--"},
               {"GGIR", Z::Wiersz, "GGR", F::StalaW, "--"},
               {"DGIC", Z::Wiersz, "DGC", F::StalaW, "--"},
               {"DGIR", Z::Wiersz, "DGR", F::StalaW, "--"},
               {"NRPROBKI", Z::Podwiersz, "NrProbki", F::Tekst},
               {"TIPOB", Z::Podwiersz, "CzasPob", F::GeneralNumber, "--"},
           } +
           fractionSample(fractionC, Z::Podwiersz, "STEZENIEXIC", "X", {{"MOC", "Mo"}, {"MKC", "Mk"}}) +
           fractionSample(!fractionC, Z::Podwiersz, "STEZENIEXIR", "X", {{"MOR", "Mo"}, {"MKR", "Mk"}});
}

// The exposure time of "<TEH>": the respirable one when it is the longer, else the inhalable one.
QString exposureTime(kit::db::Dataset& workplaces)
{
    const QVariant c = workplaces.fieldByName(QStringLiteral("TeC")).value();
    const QVariant r = workplaces.fieldByName(QStringLiteral("TeR")).value();
    return GeneralText(r.toDouble() > c.toDouble() ? r : c);
}

// The fragments of a standard table: of a workplace with both fractions, or the inhalable one only.
struct StandardFragments {
    const char *header, *legend, *firstFragment, *further, *zero, *summary, *assessment;
};
const StandardFragments kBothFractions = {"PYLSTTABNAG.rtf",    "PYLSTTABOZN.rtf",    "PYLSTTABOWY.rtf",
                                          "PYLSTTABWYSCAL.rtf", "PYLSTTABWYZERO.rtf", "PYLSTTABWYPODS.rtf",
                                          "PYLSTTABOCENA.rtf"};
const StandardFragments kInhalableFraction = {"PYLCASTTABNAG.rtf",    "PYLCASTTABOZN.rtf",    "PYLCASTTABOWY.rtf",
                                              "PYLCASTTABWYSCAL.rtf", "PYLCASTTABWYZERO.rtf", "PYLCASTTABWYPODS.rtf",
                                              "PYLCASTTABOCENA.rtf"};

bool missing(kit::db::Dataset& dataset, const char* field)
{
    return dataset.isEmpty() || Missing(dataset.fieldByName(QLatin1String(field)).value());
}

// The two fills of a dust family, one a fraction (or list), over its workplace records; every
// fill gets the longer of the two exposure times.
class DustFractions {
protected:
    DustFractions(ReportBuilder& builder, const char* code, const char* workplaces, QList<Placeholder> c,
                  QList<Placeholder> r)
        : workplaces_(builder.Dane().DatasetNamed(QLatin1String(workplaces))),
          fractionC_(builder, QLatin1String(code), workplaces_, std::move(c), nullptr),
          fractionR_(builder, QLatin1String(code), workplaces_, std::move(r), nullptr)
    {
    }

    void appendFragment(const char* fragment, int num, int ordinal, bool fractionC = true)
    {
        (fractionC ? fractionC_ : fractionR_)
            .Append(QLatin1String(fragment), num, ordinal, {{QStringLiteral("TEH"), exposureTime(workplaces_)}});
    }

    kit::db::Table& workplaces_;
    ReportTableFamily fractionC_;
    ReportTableFamily fractionR_;
};

// The stationary builders over the workplaces, their activities and the samples of both fractions.
class StationaryDustTablesBuilder : DustFractions {
public:
    explicit StationaryDustTablesBuilder(ReportBuilder& builder)
        : DustFractions(builder, "PS", "TPylStZlecenie", stationaryDustPlaceholders(true),
                        stationaryDustPlaceholders(false)),
          activities_(builder.Dane().DatasetNamed(QStringLiteral("TPylStWyniki"))),
          samplesC_(builder.Dane().DatasetNamed(QStringLiteral("TPylStCMas"))),
          samplesR_(builder.Dane().DatasetNamed(QStringLiteral("TPylStRMas")))
    {
        fractionC_.SetSource(Z::Wiersz, &activities_);
        fractionC_.SetSource(Z::Podwiersz, &samplesC_);
        fractionR_.SetSource(Z::Wiersz, &activities_);
        fractionR_.SetSource(Z::Podwiersz, &samplesR_);
    }

    // One table per workplace; a workplace without a respirable index has its own fragments.
    void Standardowa(int& counter)
    {
        fractionC_.Standardowa(counter, [&](int num) {
            const bool both = !missing(workplaces_, "XgR");
            const StandardFragments& f = both ? kBothFractions : kInhalableFraction;
            int ordinal = 1;
            appendFragment(f.header, num, ordinal);
            appendFragment(f.legend, num, ordinal);
            for (activities_.first(); !activities_.eof(); activities_.next(), ++ordinal) {
                bool singleRow = true;
                // The further samples of a fraction after its current one, `from` of them written already.
                const auto appendFurther = [&](kit::db::Table& samples, bool fractionC, int from) {
                    for (int i = from; i < samples.recordCount(); ++i) {
                        samples.next();
                        appendFragment(f.further, num, ordinal, fractionC);
                        singleRow = false;
                    }
                };
                samplesC_.first();
                samplesR_.first();
                if (both && missing(workplaces_, "XgC")) {
                    appendFragment(f.firstFragment, num, ordinal, false);
                    appendFurther(samplesR_, false, 1);
                } else {
                    appendFragment(f.firstFragment, num, ordinal, true);
                    appendFurther(samplesC_, true, 1);
                    // Every respirable sample from the first; the cursor stays on the last.
                    for (int i = 0; both && i < samplesR_.recordCount(); ++i) {
                        appendFragment(f.further, num, ordinal, false);
                        singleRow = false;
                        samplesR_.next();
                    }
                }
                if (singleRow)
                    appendFragment(f.zero, num, ordinal);
                appendFragment(f.summary, num, ordinal);
            }
            appendFragment(f.assessment, num, ordinal);
        });
    }

    // Every workplace in one table; an activity's rows carry its workplace's number plus 1.
    void Continuous(int& counter)
    {
        fractionC_.ContinuousTable(counter,
                                   {[&](int num, int ordinal) { appendFragment("PylStTabela3A.rtf", num, ordinal); },
                                    [&](int num, int ordinal) { appendFragment("PylStTabela3B.rtf", num, ordinal); },
                                    [&](int num, int ordinal) {
                                        for (activities_.first(); !activities_.eof(); activities_.next())
                                            continuousActivity(num, ordinal);
                                    },
                                    [&](int num, int ordinal) { appendFragment("PylStTabela3E.rtf", num, ordinal); }});
    }

private:
    // An activity's rows by the results it holds: its first row, further samples of each fraction,
    // a closing row when it got its first row only, and its summary.
    void continuousActivity(int num, int ordinal)
    {
        const char* further = "PylStTabela3CC.rtf";
        samplesC_.first();
        samplesR_.first();
        const char* fragment = "PylStTabela3C.rtf";
        bool singleRow = true;
        const auto appendFurther = [&](kit::db::Table& samples, bool fractionC) {
            for (int i = 1; i < samples.recordCount(); ++i) {
                samples.next();
                appendFragment(further, num, ordinal, fractionC);
                singleRow = false;
            }
        };
        const bool rowC = !missing(activities_, "XgC");
        if (rowC)
            appendFragment(fragment, num, ordinal, true);
        appendFurther(samplesC_, true);
        if (!missing(activities_, "XgR")) {
            if (rowC) {
                fragment = further;
                singleRow = false;
            }
            appendFragment(fragment, num, ordinal, false);
        }
        appendFurther(samplesR_, false);
        if (singleRow)
            appendFragment("PylStTabela3CZ.rtf", num, ordinal);
        appendFragment("PylStTabela3D.rtf", num, ordinal);
    }

    kit::db::Table& activities_;
    kit::db::Table& samplesC_;
    kit::db::Table& samplesR_;
};

// The fragments of a personal table: a first row of an activity, a further row, the row closing an
// activity that got its first row only.
struct RowFragments {
    const char *firstFragment, *further, *zero;
};

// The personal builders over the workplaces and their result rows; a row with a description, or
// a workplace's first row, opens an activity.
class PersonalDustTablesBuilder : DustFractions {
public:
    explicit PersonalDustTablesBuilder(ReportBuilder& builder)
        : DustFractions(builder, "PD", "TPylDiZlecenie", personalDustPlaceholders(true),
                        personalDustPlaceholders(false)),
          rows_(builder.Dane().DatasetNamed(QStringLiteral("TPylDiWyniki")))
    {
        fractionC_.SetSource(Z::Wiersz, &rows_);
        fractionR_.SetSource(Z::Wiersz, &rows_);
    }

    // One table per workplace, every fragment with row number 1; a workplace without a
    // respirable index has its own fragments and shows the inhalable samples only.
    void Standardowa(int& counter)
    {
        fractionC_.Standardowa(counter, [&](int num) {
            const bool both = !missing(workplaces_, "CwR");
            const char* header = both ? "PYLDOTABNAG.rtf" : "PYLCADOTABNAG.rtf";
            const char* legend = both ? "PYLDOTABOZN.rtf" : "PYLCADOTABOZN.rtf";
            const RowFragments f =
                both ? RowFragments{"PYLDOTABOWY.rtf", "PYLDOTABWYSCAL.rtf", "PYLDOTABWYZERO.rtf"}
                     : RowFragments{"PYLCADOTABOWY.rtf", "PYLCADOTABWYSCAL.rtf", "PYLCADOTABWYZERO.rtf"};
            appendFragment(header, num, 1);
            appendFragment(legend, num, 1);
            bool singleRow = false;
            int i = 0;
            for (rows_.first(); !rows_.eof(); rows_.next(), ++i) {
                const char* fragment = f.firstFragment;
                if (i > 0 && missing(rows_, "OpisCzynnosci")) {
                    fragment = f.further;
                    singleRow = false;
                } else {
                    if (i > 0 && singleRow)
                        appendFragment(f.zero, num, 1);
                    singleRow = true;
                }
                if (!both)
                    appendFragment(fragment, num, 1);
                else
                    bothFractions(fragment, f.further, num, 1, singleRow);
            }
            if (singleRow)
                appendFragment(f.zero, num, 1);
            appendFragment(both ? "PYLDOTABOCENA.rtf" : "PYLCADOTABOCENA.rtf", num, 1);
        });
    }

    // Every workplace in one table; a workplace's rows carry its number plus 1.
    void Continuous(int& counter)
    {
        fractionC_.ContinuousTable(counter,
                                   {[&](int num, int ordinal) { appendFragment("PylDiTabela3A.rtf", num, ordinal); },
                                    [&](int num, int ordinal) { appendFragment("PylDiTabela3B.rtf", num, ordinal); },
                                    [&](int num, int ordinal) {
                                        const int last = rows_.recordCount() - 1;
                                        int i = 0;
                                        for (rows_.first(); !rows_.eof(); rows_.next(), ++i) {
                                            const bool firstFragment = i == 0 || !missing(rows_, "OpisCzynnosci");
                                            bool singleRow = firstFragment;
                                            bothFractions(firstFragment ? "PylDiTabela3C.rtf"
                                                          : i == last   ? "PylDiTabela3CCC.rtf"
                                                                        : "PylDiTabela3CC.rtf",
                                                          "PylDiTabela3CC.rtf", num, ordinal, singleRow);
                                            if (singleRow)
                                                appendFragment("PylDiTabela3CZ.rtf", num, ordinal);
                                        }
                                    },
                                    [&](int num, int ordinal) { appendFragment("PylDiTabela3D.rtf", num, ordinal); }});
    }

private:
    // A row of both fractions: its inhalable sample in `fragment` and its respirable one in a
    // further row, or its respirable sample alone in `fragment` when it has no inhalable result.
    void bothFractions(const char* fragment, const char* further, int num, int ordinal, bool& singleRow)
    {
        if (missing(rows_, "XC")) {
            appendFragment(fragment, num, ordinal, false);
            return;
        }
        appendFragment(fragment, num, ordinal, true);
        if (!missing(rows_, "XR")) {
            appendFragment(further, num, ordinal, false);
            singleRow = false;
        }
    }

    kit::db::Table& rows_;
};

// The respirable dust and fibres builders over the workplaces, their dust rows and their fibre
// rows, the two lists walked side by side.
class DustAndFibreTablesBuilder : DustFractions {
public:
    explicit DustAndFibreTablesBuilder(ReportBuilder& builder)
        : DustFractions(builder, "PW", "TPylWlZlecenie", dustAndFibrePlaceholders(true),
                        dustAndFibrePlaceholders(false)),
          dusts_(builder.Dane().DatasetNamed(QStringLiteral("TPylWlCWyniki"))),
          fibres_(builder.Dane().DatasetNamed(QStringLiteral("TPylWlRWyniki")))
    {
        fractionC_.SetSource(Z::Wiersz, &dusts_);
        fractionR_.SetSource(Z::Wiersz, &fibres_);
    }

    // One table per workplace, every fragment with row number 1.
    void Standardowa(int& counter)
    {
        fractionC_.Standardowa(counter, [&](int num) {
            appendFragment("PYLWLTABNAG.rtf", num, 1);
            appendFragment("PYLWLTABOZN.rtf", num, 1);
            rows({"PYLWLTABOWY.rtf", "PYLWLTABWYSCAL.rtf", "PYLWLTABWYZERO.rtf"}, num, 1);
            appendFragment("PYLWLTABOCENA.rtf", num, 1);
        });
    }

    // Every workplace in one table; a workplace's rows carry its number plus 1.
    void Continuous(int& counter)
    {
        fractionC_.ContinuousTable(
            counter, {[&](int num, int ordinal) { appendFragment("PylWlTabela3A.rtf", num, ordinal); },
                      [&](int num, int ordinal) { appendFragment("PylWlTabela3B.rtf", num, ordinal); },
                      [&](int num, int ordinal) {
                          rows({"PylWlTabela3C.rtf", "PylWlTabela3CC.rtf", "PylWlTabela3CCC.rtf"}, num, ordinal);
                      },
                      [&](int num, int ordinal) { appendFragment("PylWlTabela3D.rtf", num, ordinal); }});
    }

private:
    // A workplace's rows: step by step the dust row and then the fibre row of the same position,
    // the first step writing the fibre row only beside a dust result, or in the dust row's place.
    void rows(const RowFragments& f, int num, int ordinal)
    {
        bool singleRow = false;
        // A row of a list: a further row of the activity before it, or the first of a new one
        // after the closing row of an activity that got its first row only.
        const auto row = [&](kit::db::Table& list, bool isDust) {
            if (missing(list, "OpisCzynnosci")) {
                appendFragment(f.further, num, ordinal, isDust);
                singleRow = false;
                return;
            }
            if (singleRow)
                appendFragment(f.zero, num, ordinal);
            appendFragment(f.firstFragment, num, ordinal, isDust);
            singleRow = true;
        };
        dusts_.first();
        fibres_.first();
        const int dustCount = dusts_.recordCount(), fibreCount = fibres_.recordCount();
        for (int step = 0; step < std::max(dustCount, fibreCount); ++step) {
            if (step == 0) {
                singleRow = true;
                if (missing(dusts_, "XC")) {
                    appendFragment(f.firstFragment, num, ordinal, false);
                } else {
                    appendFragment(f.firstFragment, num, ordinal, true);
                    if (!missing(fibres_, "XC"))
                        row(fibres_, false);
                }
            } else {
                if (step < dustCount)
                    row(dusts_, true);
                if (step < fibreCount)
                    row(fibres_, false);
            }
            if (step < dustCount)
                dusts_.next();
            if (step < fibreCount)
                fibres_.next();
        }
        if (singleRow)
            appendFragment(f.zero, num, ordinal);
    }

    kit::db::Table& dusts_;
    kit::db::Table& fibres_;
};

template <class Tabele>
QList<TableLayout> layoutsFor()
{
    return {
        {1, [](ReportBuilder& r, int& counter) { Tabele(r).Standardowa(counter); }},
        {3, [](ReportBuilder& r, int& counter) { Tabele(r).Continuous(counter); }},
    };
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> dustLayouts(const QString& code)
{
    if (code == QLatin1String("PS"))
        return layoutsFor<StationaryDustTablesBuilder>();
    if (code == QLatin1String("PD"))
        return layoutsFor<PersonalDustTablesBuilder>();
    if (code == QLatin1String("PW"))
        return layoutsFor<DustAndFibreTablesBuilder>();
    return {};
}

}  // namespace

namespace {

// Dust: the inhalable fraction ("CA") and the respirable fraction or fibres ("RE").
const AssessmentGroup kDustAssessment[] = {{"CA", "CA", "WYNIK1"}, {"RE", "RE", "WYNIK2"}};

// Both results with the kind of dust and both limit values; a fibre row's names end in "W".
PlaceholderValues dustAssessment(kit::db::Dataset& q, const char* suffix)
{
    PlaceholderValues v = AssessedTextResults(q, {kDustAssessment, suffix});
    const auto name = [&](const char* n) { return QLatin1String(n) + QLatin1String(suffix); };
    v.insert(name("RODZAJOCENAP"), AssessedFieldText(q.fieldByName(QStringLiteral("Rodzaj"))));
    v.insert(name("NDSCA"), LimitValueText(q.fieldByName(QStringLiteral("NDSCPyl")).value()));
    v.insert(name("NDSRE"), LimitValueText(q.fieldByName(QStringLiteral("NDSRPyl")).value()));
    return v;
}

// A kind of dust and its limits for the inhalable and the respirable fraction.
PlaceholderValues dustLimitRow(kit::db::Query& q)
{
    return {{QStringLiteral("CZYNNIK"), ReportBuilder::Tekst(q.fieldByName(QStringLiteral("PylRodzaj")).asString())},
            {QStringLiteral("NDSC"), LimitValueText(q.fieldByName(QStringLiteral("NDSC")).value())},
            {QStringLiteral("NDSR"), LimitValueText(q.fieldByName(QStringLiteral("NDSR")).value())}};
}

// The personal and the stationary dust share one table of the kinds of dust.
const LimitTable kDustLimits{2,
                             [](ReportBuilder& b) {
                                 b.rowsTable(b.Dane().QDopPyl, QStringLiteral("NDSPYLNAG.rtf"),
                                             QStringLiteral("NDSPYLWI.rtf"), QStringLiteral("NDSPYLEND.rtf"),
                                             [&b](int) { return dustLimitRow(b.Dane().QDopPyl); });
                             },
                             &ReportData::QDopPyl};

}  // namespace

void RegisterDustReportRows()
{
    registerReportRows({"PD",
                        ResultsTables{12,
                                      "Tabele - Pyły metoda dozymetryczna",
                                      {"TPylDiZlecenie", "TPylDiWyniki"},
                                      false,
                                      dustLayouts(QStringLiteral("PD")),
                                      0,
                                      {"TEH"}},
                        ReportNames{4, "Pyły", "PD"},
                        ReportMethodPage{"Pyły dozymetria indywidualna", "PD", true, false, "PYLDO", 4},
                        AssessmentRow{13, 80, "OCENATABWYP.rtf", "OCENATABLICAPL.rtf",
                                      [](kit::db::Dataset& q) { return dustAssessment(q, ""); }},
                        kDustLimits});
    registerReportRows(
        {"PW",
         ResultsTables{13,
                       "Tabele - Pyły i włókna respirabilne ",
                       {"TPylWlZlecenie", "TPylWlCWyniki", "TPylWlRWyniki"},
                       false,
                       dustLayouts(QStringLiteral("PW")),
                       0,
                       {"TEH"}},
         ReportNames{5, "Pyły i włókna respirabilne", "PW"},
         ReportMethodPage{
             "Pyły i włókna respirabilne",
             "PW",
             true,
             false,
             "PYLWL",
             17,
             false,
             // The page makes its settings row when the delivered database has none.
             {{QStringLiteral("OpisMetody"), true},
              {QStringLiteral("AparaturaPomiarowa"), true},
              {QStringLiteral("Podwykonastwo"), true},
              {QStringLiteral("Warunki"), true},
              {QStringLiteral("OpisMetodyText"),
               QStringLiteral("Próbki powietrza do badań pobrano metodą dozymetrii indywidualnej w strefie "
                              "oddychania pracowników zgodnie z normą PN-Z-04008/07:2002 - Zasady "
                              "pobierania próbek powietrza w środowisku pracy i interpretacji wyników.")},
              {QStringLiteral("AparaturaPomiarowaText"),
               QStringLiteral("Próbki powietrza pobrano przy użyciu aspiratorów indywidualnych. Aspiratory "
                              "sprawdzono przed pomiarami i po pomiarach, za pomocą przepływomierza.")},
              {QStringLiteral("PodwykonastwoText"),
               QStringLiteral("Pobrane próbki powietrza przekazano do oznaczeń stężeń substancji "
                              "chemicznych do laboratorium akredytowanego XXX. Data przekazania próbek do "
                              "oznaczenia włókien respirabilnych: XXX, nr sprawozdania XXX.")},
              {QStringLiteral("WarunkiText"),
               QStringLiteral("Podczas badań warunki pracy nie odbiegały od normalnych, pracownicy "
                              "wykonywali typowe czynności zawodowe.")},
              {QStringLiteral("Dane1A"), QStringLiteral("1")},
              {QStringLiteral("StrPionowa"), true},
              {QStringLiteral("Dane1L"), true},
              {QStringLiteral("Dane2L"), true},
              {QStringLiteral("Dane3L"), true},
              {QStringLiteral("Dane4L"), true},
              {QStringLiteral("Dane5L"), true}}},
         AssessmentRow{14, kLayoutProgress, "OCENATABWYPW.rtf", "OCENATABLICAPW.rtf",
                       [](kit::db::Dataset& q) { return dustAssessment(q, "W"); }},
         LimitTable{3,
                    [](ReportBuilder& b) {
                        b.rowsTable(b.Dane().QDopWlo, QStringLiteral("NDSWLONAG.rtf"), QStringLiteral("NDSWLOWI.rtf"),
                                    QStringLiteral("NDSWLOEND.rtf"),
                                    [&b](int) { return dustLimitRow(b.Dane().QDopWlo); });
                    },
                    &ReportData::QDopWlo}});
    registerReportRows({"PS",
                        ResultsTables{14,
                                      "Tabele - Pyły metoda stacjonarna",
                                      {"TPylStZlecenie", "TPylStWyniki", "TPylStCMas", "TPylStRMas"},
                                      false,
                                      dustLayouts(QStringLiteral("PS")),
                                      0,
                                      {"TEH"}},
                        ReportNames{6, "Pyły", "PS"},
                        ReportMethodPage{"Pyły metoda stacjonarna", "PS", true, false, "PYLST", 5},
                        AssessmentRow{15, 85, "OCENATABWYP.rtf", "OCENATABLICAPL.rtf",
                                      [](kit::db::Dataset& q) { return dustAssessment(q, ""); }},
                        kDustLimits});
}

}  // namespace report
