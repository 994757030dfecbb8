// The noise results tables of the test report: HS (8-hour exposure) and HW (weekly exposure) are
// one design with two sets of names, each with a standard, a detailed and a continuous layout;
// a workplace's tasks are its rows, the first spectrum row of each task a row of its sub-table.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

#include <QHash>
#include <QSet>
#include "report/report_rows.h"

namespace report {

namespace {

// The fragments of a standard or detailed table by their place in it.
struct TableFragments {
    const char* header;
    const char* row;  // a task
    const char* endFragment;
    const char* spectrumHeader;
    const char* spectrumRow;  // a task's spectrum
    const char* spectrumEnd;
    const char* assessment;
};

struct NoiseNames {
    const char* code;
    const char* workplaces;
    const char* tasks;
    const char* spectra;
    TableFragments standard;
    TableFragments detailed;
    const char* continuous[4];  // the opening, a workplace, a task, the closing
};

const NoiseNames kNoiseNames[] = {
    {"HS",
     "THalasZlecenie",
     "THalasWyniki",
     "THalasWidmo",
     {"HALASTABNAG.rtf", "HALASTABWY.rtf", "HALASTABWYEND.rtf", "HALASTABWIDMONAG.rtf", "HALASTABWIDMOWY.rtf",
      "HALASTABWIDMOEND.rtf", "HALASTABOCENA.rtf"},
     {"HalasTabela2A.rtf", "HalasTabela2B.rtf", "HalasTabela2F.rtf", "HalasTabela2C.rtf", "HalasTabela2D.rtf",
      "HalasTabela2F.rtf", "HalasTabela2E.rtf"},
     {"HalasTabela3A.rtf", "HalasTabela3B.rtf", "HalasTabela3C.rtf", "HalasTabela3D.rtf"}},
    {"HW",
     "THalWikZlecenie",
     "THalWikWyniki",
     "THalWikWidmo",
     {"HALASWTABNAG.rtf", "HALASWTABWY.rtf", "HALASWTABWYEND.rtf", "HALASWTABWIDMONAG.rtf", "HALASWTABWIDMOWY.rtf",
      "HALASWTABWIDMOEND.rtf", "HALASWTABOCENA.rtf"},
     {"HalasWTabela2A.rtf", "HalasWTabela2B.rtf", "HalasWTabela2F.rtf", "HalasWTabela2C.rtf", "HalasWTabela2D.rtf",
      "HalasWTabela2F.rtf", "HalasWTabela2E.rtf"},
     {"HalasWTabela3A.rtf", "HalasWTabela3B.rtf", "HalasWTabela3C.rtf", "HalasWTabela3D.rtf"}},
};

// The noise placeholders besides the common ones; weekly noise keeps the same fields.
const QList<Placeholder>& noisePlaceholders()
{
    using Z = ValueSource;
    using F = Form;
    static const QList<Placeholder> z = {
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::AsStored},
        {"WYPOMRH", Z::Wiersz, "LAEQi", F::AsStored},
        {"WYPOMMH", Z::Wiersz, "LAMaks", F::AsStored},
        {"WYPOMPH", Z::Wiersz, "LCPIK", F::AsStored},
        {"WRH", Z::Wiersz, "LAEQj", F::StalaW},
        {"WMH", Z::Wiersz, "LMax", F::StalaW},
        {"WPH", Z::Wiersz, "LPik", F::StalaW},
        {"WUDH", Z::Wiersz, "LEX8j", F::StalaW},
        {"WI31", Z::Podwiersz, "W31Hz", F::StalaW},
        {"WI63", Z::Podwiersz, "W63Hz", F::StalaW},
        {"WI125", Z::Podwiersz, "W125Hz", F::StalaW},
        {"WI250", Z::Podwiersz, "W250Hz", F::StalaW},
        {"WI500", Z::Podwiersz, "W500Hz", F::StalaW},
        {"WI1K", Z::Podwiersz, "W1kHz", F::StalaW},
        {"WI2K", Z::Podwiersz, "W2kHz", F::StalaW},
        {"WI4K", Z::Podwiersz, "W4kHz", F::StalaW},
        {"WI8K", Z::Podwiersz, "W8kHz", F::StalaW},
        {"WI16K", Z::Podwiersz, "W16kHz", F::StalaW},
        {"LEX8", Z::RecordRow, "LEX8h", F::StalaW},
        {"ULEX8", Z::RecordRow, "ULEX8h", F::Niepewnosc},
        {"KLX8", Z::RecordRow, "KLEX8h", F::StalaK},
        {"LMAX", Z::RecordRow, "LMaks", F::StalaW},
        {"ULMAX", Z::RecordRow, "ULMaks", F::Niepewnosc},
        {"KLMAX", Z::RecordRow, "KLMaks", F::StalaK},
        {"LPIK", Z::RecordRow, "LCPIK", F::StalaW},
        {"ULPIK", Z::RecordRow, "ULCPIK", F::Niepewnosc},
        {"KLPIK", Z::RecordRow, "KLCPIK", F::StalaK},
    };
    return z;
}

// The first spectrum row of every task of the report's workplaces, read in one statement for the
// whole order: the spectra following the tasks as a detail would read one statement a task, and
// by workplace one a workplace.
class FirstSpectra {
public:
    FirstSpectra(ReportData& reportData, const QString& workplacesName, kit::db::Table& spectra, kit::db::Table& tasks,
                 kit::db::Table& workplaces)
        : tasks_(tasks),
          workplaces_(workplaces),
          spectra_(spectra.database()),
          spectrumTask_(spectra.masterFields().value(0)),
          taskWorkplace_(tasks.masterFields().value(0))
    {
        const QString link = spectra.linkFields().value(0);
        QStringList ordering;
        for (const QString& field : spectra.orderFields())
            ordering << QStringLiteral("S.") + field;
        ordering << QStringLiteral("S.NumerRec");
        spectra_.setSql(
            QStringLiteral("SELECT S.*, T.%5 AS SpectrumWorkplace FROM %1 S JOIN %4 T ON (S.%2 = T.%3) WHERE "
                           "T.%5 IN (%6) ORDER BY %7")
                .arg(spectra.tableName(), link, spectrumTask_, tasks.tableName(), tasks.linkFields().value(0),
                     reportData.KeysOf(workplacesName), ordering.join(QStringLiteral(", "))));
        for (const auto& [name, paramValue] : reportData.scopeParams())
            spectra_.setParam(name, paramValue);
        spectra_.setReadOnly(true);
        spectrumLink_ = link;
    }

    // Whether a task of the current workplace has a spectrum.
    bool Any()
    {
        read();
        const QVariant workplace = key(workplaces_, taskWorkplace_);
        return !workplace.isNull() && withSpectra_.contains(workplace.toLongLong());
    }

    // The spectra on the current task's first row; nullptr for a task without one.
    kit::db::Dataset* OfCurrentTask()
    {
        read();
        const QVariant task = key(tasks_, spectrumTask_);
        const auto it = task.isNull() ? firstByTask_.cend() : firstByTask_.constFind(task.toLongLong());
        if (it == firstByTask_.cend())
            return nullptr;
        spectra_.setRecNo(*it);
        return &spectra_;
    }

private:
    static QVariant key(kit::db::Table& t, const QString& field)
    {
        return t.isOpen() && !t.isEmpty() ? t.fieldByName(field).value() : QVariant();
    }
    void read()
    {
        if (spectra_.isOpen())
            return;
        spectra_.open();
        kit::db::Field& link = spectra_.fieldByName(spectrumLink_);
        kit::db::Field& workplace = spectra_.fieldByName(QStringLiteral("SpectrumWorkplace"));
        for (spectra_.first(); !spectra_.eof(); spectra_.next()) {
            const qint64 task = link.value().toLongLong();
            if (!firstByTask_.contains(task))
                firstByTask_.insert(task, spectra_.recNo());
            withSpectra_.insert(workplace.value().toLongLong());
        }
    }

    kit::db::Table& tasks_;
    kit::db::Table& workplaces_;
    kit::db::Query spectra_;
    QString spectrumTask_, taskWorkplace_, spectrumLink_;
    QHash<qint64, int> firstByTask_;  // a task's key: the record number of its first spectrum row
    QSet<qint64> withSpectra_;        // the workplaces with a spectrum
};

// The builders of one noise domain over its workplaces, tasks and spectra.
class NoiseTablesBuilder {
public:
    NoiseTablesBuilder(ReportBuilder& builder, const NoiseNames& names)
        : names_(names),
          tasks_(builder.Dane().DatasetNamed(QLatin1String(names.tasks))),
          family_(builder, QLatin1String(names.code), builder.Dane().DatasetNamed(QLatin1String(names.workplaces)),
                  noisePlaceholders(), "Te"),
          spectra_(builder.Dane(), QLatin1String(names.workplaces),
                   builder.Dane().DatasetNamed(QLatin1String(names.spectra)), tasks_, family_.Rekordy())
    {
        family_.SetSource(ValueSource::Wiersz, &tasks_);
    }

    // Standard and detailed layout: one table per workplace, its spectrum sub-table under the
    // same number.
    void Tabele(int& counter, const TableFragments& f)
    {
        family_.Standardowa(counter, [&](int num) { table(num, f); });
    }

    void Continuous(int& counter)
    {
        const auto& c = names_.continuous;
        family_.ContinuousTable(counter, {[&](int num, int ordinal) { appendFirst(c[0], num, ordinal); },
                                          [&](int num, int ordinal) { appendFirst(c[1], num, ordinal); },
                                          [&](int num, int ordinal) {
                                              int k = 0;
                                              for (tasks_.first(); !tasks_.eof(); tasks_.next(), ++k)
                                                  fill(c[2], num, ordinal, k);
                                          },
                                          [&](int num, int ordinal) { fill(c[3], num, ordinal, last()); }});
    }

private:
    // The fill: the current workplace, task and the task's first spectrum row; "<LPDO>" the
    // task's number within its workplace.
    void fill(const char* fragment, int num, int ordinal, int task)
    {
        family_.SetSource(ValueSource::Podwiersz, spectra_.OfCurrentTask());
        family_.Append(QLatin1String(fragment), num, ordinal, {{QStringLiteral("LPDO"), QString::number(task + 1)}});
    }
    void appendFirst(const char* fragment, int num, int ordinal)
    {
        tasks_.first();
        fill(fragment, num, ordinal, 0);
    }
    int last() const { return tasks_.recordCount() - 1; }

    void table(int num, const TableFragments& f)
    {
        appendFirst(f.header, num, 1);
        int ordinal = 1, k = 0;
        for (tasks_.first(); !tasks_.eof(); tasks_.next(), ++k) {
            fill(f.row, num, ordinal, k);
            ++ordinal;
        }
        fill(f.endFragment, num, ordinal, last());
        if (spectra_.Any()) {
            fill(f.spectrumHeader, num, ordinal, last());
            k = 0;
            for (tasks_.first(); !tasks_.eof(); tasks_.next(), ++k)
                if (spectra_.OfCurrentTask())
                    fill(f.spectrumRow, num, ordinal, k);
            fill(f.spectrumEnd, num, ordinal, last());
        }
        fill(f.assessment, num, ordinal, last());
    }

    const NoiseNames& names_;
    kit::db::Table& tasks_;
    ReportTableFamily family_;
    FirstSpectra spectra_;
};

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> noiseLayouts(const QString& code)
{
    for (const NoiseNames& n : kNoiseNames) {
        if (code != QLatin1String(n.code))
            continue;
        const NoiseNames* names = &n;
        return {
            {1, [names](ReportBuilder& r,
                        int& counter) { NoiseTablesBuilder(r, *names).Tabele(counter, names->standard); }},
            {2, [names](ReportBuilder& r,
                        int& counter) { NoiseTablesBuilder(r, *names).Tabele(counter, names->detailed); }},
            {3, [names](ReportBuilder& r, int& counter) { NoiseTablesBuilder(r, *names).Continuous(counter); }},
        };
    }
    return {};
}

}  // namespace

namespace {

// Noise: exposure level ("RU", its uncertainty "RUA"), maximum ("MA") and peak ("PI") level.
const AssessmentGroup kNoiseAssessment[] = {{"RU", "RUA", "WYNIK1"}, {"MA", "MA", "WYNIK2"}, {"PI", "PI", "WYNIK3"}};

// Both noise domains share one limit-value table.
const LimitTable kNoiseLimits{4, [](ReportBuilder& b) { b.fixedTable(QStringLiteral("NDSHALSA.rtf")); }};

}  // namespace

void RegisterNoiseReportRows()
{
    registerReportRows({"HS",
                        ResultsTables{1,
                                      "Tabele - Hałas ekspozycja 8 godzinna",
                                      {"THalasZlecenie", "THalasWyniki"},
                                      false,
                                      noiseLayouts(QStringLiteral("HS")),
                                      30},
                        ReportNames{7, "Hałas", "HS"},
                        ReportMethodPage{"Hałas, ekspozycja 8 godzinna", "HS", true, true, "HALAS8", 6},
                        AssessmentRow{1, kNoProgress, "OCENATABWYH.rtf", "OCENATABLICAHS.rtf",
                                      [](kit::db::Dataset& q) {
                                          return AssessedResults(q, {{kNoiseAssessment, ""}});
                                      }},
                        kNoiseLimits});
    registerReportRows({"HW",
                        ResultsTables{2,
                                      "Tabele - Hałas ekspozycja tygodniowa",
                                      {"THalWikZlecenie", "THalWikWyniki"},
                                      false,
                                      noiseLayouts(QStringLiteral("HW")),
                                      35},
                        ReportNames{8, "Hałas", "HW"},
                        ReportMethodPage{"Hałas, ekspozycja tygodniowa", "HW", true, true, "HALASW", 7},
                        AssessmentRow{2, 30, "OCENATABWYHW.rtf", "OCENATABLICAHW.rtf",
                                      [](kit::db::Dataset& q) {
                                          return AssessedResults(q, {{kNoiseAssessment, "HW"}});
                                      }},
                        kNoiseLimits});
}

}  // namespace report
