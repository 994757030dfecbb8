/*
 * Reads the two grids of the window as text, has the readings evaluated and writes the outcome
 * back to the grid rows and to the workplace record. check() and computeAndPost() take the
 * readings through the same row helper, so what is checked is what is evaluated. The computed rows
 * carry no key, only their order, so the order in which rows are read has to survive until they
 * are posted. spec() supplies the layout, and its field names have to agree with those that
 * computeAndPost() posts.
 */
#include "domains/airborne/chemical/direct_reading_results_window.h"

#include "domains/airborne/activity_copy.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/chemical/direct_reading_calc.h"
#include "domains/airborne/chemical/direct_reading_domain.h"
#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/text/numbers.h"

#include <QPalette>

namespace direct_reading {

namespace {

using airborne::stored;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// Builds the columns of both grids. The first four are common and keep their positions, because
// spec() hands the same readings description, which works by column number, to both grids. Only
// the tail differs: processes show an uncertainty, activities show DG and GG.
QList<GridColumn> rowColumns(bool processes)
{
    // Computed columns are read-only and painted in the button colour, since computeAndPost()
    // overwrites them on each evaluation and a typed value would be lost.
    const QColor grey = QPalette().color(QPalette::Button);
    auto computed = [&](const char* field, const char* title) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), 90).setReadOnly().setBackground(grey);
    };
    QList<GridColumn> columns{GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 220),
                              GridColumn("CzasNarazenia", "Czas narażenia Ti [min]", 90),
                              GridColumn("Stezenie", "Otrzymane w badaniach stężenie [ppm]", 200),
                              computed("Xg", "Xgi [mg/m3]")};
    if (processes)
        columns << computed("UXg", "Niepewność Xgi [mg/m3]");
    else
        columns << computed("DG", "DGi [mg/m3]") << computed("GG", "GGi [mg/m3]");
    return columns;
}

// Apart from the workplace name, the fields named here are those that computeAndPost() posts to
// the workplace, such as TeX, Xg, UXg and KXg. A field renamed in one place has to be renamed in
// the other. The short-term lines are appended last so that they follow their own assessment
// title.
QList<SummaryLine> summary()
{
    QList<SummaryLine> lines{
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 3},
        {airborne::assessmentTitle(false)},
        {QStringLiteral("Wskaźnik narażenia Xgw= "), QStringLiteral("Xg"), Emphasis::Bold, 1, QStringLiteral("UXg"),
         QStringLiteral(") mg/m3"), QStringLiteral("Krotność normatywu"), QStringLiteral("KXg")},
        {QStringLiteral("Czas narażenia Tp="), QStringLiteral("TeX"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Wskaźnik narażenia GGw= "),
         QStringLiteral("GG"),
         Emphasis::None,
         1,
         {},
         QStringLiteral("mg/m3")},
        {QStringLiteral("Wskaźnik narażenia DGw= "),
         QStringLiteral("DG"),
         Emphasis::None,
         1,
         {},
         QStringLiteral("mg/m3")},
        {airborne::assessmentTitle(true)},
    };
    return lines + airborne::highestShortTermLines();
}

domains::ResultsWindowSpec spec()
{
    // The time takes digits and the comma, the readings list the list separators too.
    const domains::ReadingsColumns readings{{3}, domains::ReadingChars::Digits, {1}, {2}};
    domains::ResultsWindowSpec s{
        QStringLiteral("TForm62"),
        domains::withScopeCompound(QStringLiteral(
            "Czynniki chemiczne [%1], pomiary za pomocą przyrządów o bezpośrednim odczycie - wyniki badań")),
        rowColumns(false),
        readings,
        QStringLiteral("ChemiaPrzyrzody.pdf"),
        airborne::openDirectReadingCopy};
    s.title = airborne::assessmentTitle(false);
    s.secondTitle = airborne::assessmentTitle(true);
    // The second grid is the one for processes, hence true here and false for the first grid
    // above. Its rows come from the table named in secondResults, and computeAndPost() posts only
    // Xg and UXg to them.
    s.secondColumns = rowColumns(true);
    s.secondReadings = readings;
    s.secondResults = QStringLiteral("TChemToChWyniki");
    s.firstRowsRequired = true;
    s.deleteQuestion = airborne::deleteRowQuestion(false);
    s.secondDeleteQuestion = airborne::deleteRowQuestion(true);
    s.summary = summary();
    s.toolbarAddFirst = true;
    s.summaryAbove = true;
    return s;
}

// Gives one string per row, in row order, with the readings still unparsed. A row with an empty
// list stays in as an empty string, so the positions still match the rows when results are posted.
QStringList readingLists(kit::db::Dataset& rows)
{
    QStringList lists;
    for (const QStringList& r : domains::rowTexts(rows, {QStringLiteral("Stezenie")}))
        lists << r[0];
    return lists;
}

}  // namespace

DirectReadingResultsWindow::DirectReadingResultsWindow(QWidget* parent) : ResultsWindow(gt(), spec(), parent) {}

DirectReadingResultsWindow::~DirectReadingResultsWindow() = default;

// Passes on only the readings, activities first and processes second. The exposure times are not
// part of this check.
domains::DataCheck DirectReadingResultsWindow::check()
{
    return domains::CheckDataGT(readingLists(results()), readingLists(secondResults()));
}

// Collects the inputs of both grids, evaluates them in one call and posts afterwards. If the
// evaluation throws, neither the rows nor the workplace have been touched.
void DirectReadingResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    std::vector<Activity> activities;
    for (const QStringList& r : domains::rowTexts(results(), {QStringLiteral("CzasNarazenia"), QStringLiteral("Stezenie")})) {
        // An empty time stays absent instead of becoming a number, so the evaluation can tell "not
        // entered" from an entered zero. The readings go on as text.
        activities.push_back({r[0].isEmpty() ? std::nullopt : kit::text::parseNumber(r[0]), r[1]});
    }
    std::vector<Process> processes;
    for (const QString& list : readingLists(secondResults()))
        processes.push_back({list});

    const Result r = direct_reading::Oblicz(activities, processes, method);
    // The values of a row must follow the field list given to postComputed() below. For activities
    // that is Xg, GG, DG, although the grid shows DG before GG; swapping two values here would
    // store them under the wrong names.
    std::vector<QVariantList> activityRows, processRows;
    for (const ActivityResult& a : r.activities)
        activityRows.push_back({a.Xg, a.GG, a.DG});
    for (const ProcessResult& p : r.processes)
        processRows.push_back({p.Xg, p.UXg});
    domains::postComputed(results(), {QStringLiteral("Xg"), QStringLiteral("GG"), QStringLiteral("DG")}, activityRows);
    domains::postComputed(secondResults(), {QStringLiteral("Xg"), QStringLiteral("UXg")}, processRows);
    QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("TeX"), r.TeX},      {QStringLiteral("Xg"), stored(r.Xg)}, {QStringLiteral("UXg"), stored(r.UXg)},
        {QStringLiteral("KXg"), stored(r.KXg)}, {QStringLiteral("GG"), r.GG},       {QStringLiteral("DG"), r.DG}};
    // Builds the field names of the two short-term values from the suffix: "1" with the highest
    // gives X1Ch, UX1Ch and KX1Ch, and "2" with the second gives X2Ch, UX2Ch and KX2Ch. The
    // pointers refer into r, which outlives the loop.
    for (const auto& [suffix, index] : {std::pair{"1", &r.highest}, std::pair{"2", &r.second}}) {
        const QString n = QString::fromLatin1(suffix);
        values << std::pair{QStringLiteral("X%1Ch").arg(n), stored(index->text)}
               << std::pair{QStringLiteral("UX%1Ch").arg(n), stored(index->U)}
               << std::pair{QStringLiteral("KX%1Ch").arg(n), stored(index->K)};
    }
    domains::postValues(workplace(), values);
    // Set only when there is something to say; without a notice this method leaves the window's
    // notice alone.
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace direct_reading
