/*
 * Shows the day and night rows of one measurement point in two grids of the same layout and writes
 * the calculated levels back to them. `computeAndPost` reads the rows of both datasets as texts,
 * passes them to `Oblicz` in one call, then posts the results to the rows by position and to the
 * point's record under names built with D or N. The row order must therefore stay the same between
 * reading and posting. The level pairs of `LAK` are entered in a separate modal editor, which
 * learns through the global `Wybrano` which grid it was opened for.
 */
#include "domains/physical/emission/emission_results_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "domains/physical/emission/emission_calc.h"
#include "domains/physical/emission/emission_domain.h"
#include "domains/physical/emission/emission_pairs_editor.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>

namespace emission {

namespace {

using domains::SummaryLine;
using kit::forms::GridColumn;
using kit::forms::NavigatorButton;

const QString kDay = QStringLiteral("THalSrDzWyniki");
const QString kNight = QStringLiteral("THalSrNoWyniki");

QList<GridColumn> columns()
{
    const QColor computed = QPalette().color(QPalette::Button);
    auto result = [&](const char* field, const char* title) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), 120).setReadOnly().setBackground(computed);
    };
    // `spec()` refers to these columns by position counted from 1: 2 is `CzasTp` and 4 is `LATlo`.
    // Inserting or moving a column here means changing the numbers there as well.
    return {GridColumn("ZrodloHalasu", "Pracujące źródła hałasu", 200),
            GridColumn("CzasTp", "Czas pracy źródeł tp [min]", 120),
            GridColumn("LAK", "Zmierzony poziom dźwięku LAk [dB]", 200).setReadOnly().setBackground(QColor(240, 202, 166)),
            GridColumn("LATlo", "Zmierzony poziom tła LA,t [dB]", 160),
            result("LAsr", "Średni poziom LAśr [dB]"),
            result("LAek", "Poziom emisji LAek [dB]"),
            result("LAsrTlo", "Średni poziom tła LAśr,t [dB]")};
}

// The point's number, then per time of day its working time and its two equivalent levels.
QList<SummaryLine> summary()
{
    using Emphasis = SummaryLine::Emphasis;
    // The closing bracket belongs to the two lines that also name an uncertainty field, `ULAeqD`
    // and `ULAeqN`. The lines for the levels with background have no such field and use a plain
    // "dB".
    const QString dB = QStringLiteral(") dB");
    return {
        {QStringLiteral("<b>Punkt pomiarowy:</b>"), QStringLiteral("NumPunktuPom"), Emphasis::Bold, 3},
        {QStringLiteral("<b>Pora dnia</b>")},
        {QStringLiteral("Czas pracy źródeł hałasu T="), QStringLiteral("TD"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Wskaźnik LAeq,D= "), QStringLiteral("LAeqD"), Emphasis::Bold, 1, QStringLiteral("ULAeqD"), dB},
        {QStringLiteral("Wskaźnik LAeq,D (z tłem)="), QStringLiteral("LAeqDT"), Emphasis::None, 1, {}, QStringLiteral("dB")},
        {QStringLiteral("<b>Pora nocy</b>")},
        {QStringLiteral("Czas pracy źródeł hałasu T="), QStringLiteral("TN"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Wskaźnik LAeq,N= "), QStringLiteral("LAeqN"), Emphasis::Bold, 1, QStringLiteral("ULAeqN"), dB},
        {QStringLiteral("Wskaźnik LAeq,N  (z tłem)="), QStringLiteral("LAeqNT"), Emphasis::None, 1, {},
         QStringLiteral("dB")},
    };
}

domains::ResultsWindowSpec spec()
{
    // Times and background levels are lists; the level pairs come from the editor.
    const domains::ReadingsColumns readings{{2, 4}, domains::ReadingChars::Digits, {1}};
    domains::ResultsWindowSpec s{QStringLiteral("TForm83"), QStringLiteral("Emisja hałasu do środowiska od instalacji - wyniki badań"),
                                 columns(), readings, QStringLiteral("EmisjaHalasu.pdf"), {}};
    s.title = QStringLiteral("Pora dnia (8 najniekorzystniejszych godzin między 6:00 do 22:00 T=480min)");
    // Both grids take the same columns and the same reading rules, so a change in `columns()`
    // reaches day and night alike.
    s.secondColumns = columns();
    s.secondReadings = readings;
    s.secondTitle = QStringLiteral("Pora nocy (1 najniekorzystniejsza godzina między 22:00 do 6:00 T=60min)");
    s.secondResults = kNight;
    s.summary = summary();
    s.addRefusedWhileEditing = true;
    s.titlesEmphasised = true;  // the times of day
    return s;
}

std::vector<Row> rowsOf(kit::db::Dataset& d)
{
    std::vector<Row> rows;
    // `Row` is filled by position, so the order of these names must follow the order of its
    // members. `value(n)` gives an empty text instead of failing when a list is shorter than
    // expected.
    for (const QStringList& t : domains::rowTexts(d, {QStringLiteral("CzasTp"), QStringLiteral("LAK"), QStringLiteral("LATlo")}))
        rows.push_back({t.value(0), t.value(1), t.value(2)});
    return rows;
}

// A missing result becomes an invalid QVariant and not 0, because 0 dB would read as a real level.
QVariant orEmpty(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// The rows' values one by one, then the point's values of that time of day.
void post(kit::db::Dataset& rows, kit::db::Dataset& point, const PeriodResult& r, const char* suffix)
{
    // Result i goes to the i-th record counted from the first. This holds because `rowsOf` built
    // the input from the same dataset in the same order.
    rows.first();
    for (const RowResult& v : r.rows) {
        domains::postValues(rows, {{QStringLiteral("LAsr"), v.LAsr}, {QStringLiteral("LAek"), v.LAek},
                                   {QStringLiteral("LAsrTlo"), v.LAsrTlo}});
        rows.next();
    }
    const QString s = QString::fromLatin1(suffix);
    // With the suffix "D" the names become `LAeqD`, `TD`, `LAeqDT` and `ULAeqD`. The T stands in
    // front for the working time and at the end for the level with background.
    domains::postValues(point, {{QStringLiteral("LAeq") + s, orEmpty(r.LAeq)},
                                {QStringLiteral("T") + s, orEmpty(r.T)},
                                {QStringLiteral("LAeq") + s + QLatin1Char('T'), orEmpty(r.LAeqT)},
                                {QStringLiteral("ULAeq") + s, orEmpty(r.U)}});
}

}  // namespace

EmissionResultsWindow::EmissionResultsWindow(QWidget* parent) : ResultsWindow(hzPoint(), spec(), parent)
{
    Wybrano = 0;
    // Insert is left out of both navigators, so they can change or delete a row but not start one.
    const QList<NavigatorButton> rowButtons{NavigatorButton::Delete, NavigatorButton::Edit, NavigatorButton::Post,
                                            NavigatorButton::Cancel};
    Navigator()->setVisibleButtons(rowButtons);
    SecondNavigator()->setVisibleButtons(rowButtons);
    DataGrid()->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: yellow; color: navy; }"));
    SecondGrid()->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: maroon; }"));
    // `LAK` is read-only in the grid, so its text is changed through the ellipsis. The numbers 4
    // and 5 tell the two grids apart.
    DataGrid()->setEllipsis(QStringLiteral("LAK"), [this] { editPairs(4); });
    SecondGrid()->setEllipsis(QStringLiteral("LAK"), [this] { editPairs(5); });
    Panel()->hide();
    // The summary keeps its values beside their captions.
    summary()->setColumnStretch(8, 1);
}

void EmissionResultsWindow::editPairs(int chosen)
{
    // Set before the editor opens, since the same `Form84` serves both grids and nothing else
    // passed here says which one was clicked. The cast keeps values from 0 to 255.
    Wybrano = static_cast<quint8>(chosen);
    kit::forms::openModal(Form84);
}

domains::DataCheck EmissionResultsWindow::check()
{
    return emission::SprawdzDane(rowsOf(results()), rowsOf(secondResults()));
}

void EmissionResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    kit::db::Table& day = results();
    kit::db::Table& night = secondResults();
    // Both times of day are calculated before the first post, so when `Oblicz` throws, neither the
    // rows nor the point have been touched.
    const Result r = emission::Oblicz(rowsOf(day), rowsOf(night), method);
    // Both calls write to the same point record. The D and N names do not overlap, so the second
    // call leaves the day values in place.
    post(day, workplace(), r.day, "D");
    post(night, workplace(), r.night, "N");
}

}  // namespace emission
