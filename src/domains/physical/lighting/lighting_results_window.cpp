/*
 * Builds the workplace-lighting results grid and fills it from two sides: calculated values and
 * copied requirements. For a calculation, areas() reads the rows as text, check() tests them, and
 * computeAndPost() writes one result back to each row in the same order. Requirements come from
 * the picker opened by the ellipsis buttons, or from another row of the same room through the copy
 * menu. The copies read the source row from the database by its position and write it into the
 * grid's current row without posting it.
 */
#include "domains/physical/lighting/lighting_results_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/lighting/lighting_requirements_window.h"
#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <optional>

namespace lighting {

namespace {

using kit::forms::GridColumn;

// The columns of the grid; the uncertainties are titled by the method's reporting mode.
QList<GridColumn> columns(int reportingMode)
{
    const QColor picked(240, 202, 166);
    // The palette's button colour sets the calculated columns apart; the result() helper also
    // makes them read-only, since computeAndPost() is what fills them.
    const QColor computed = QPalette().color(QPalette::Button);
    auto result = [&](const char* field, const QString& title, int width) {
        return GridColumn(QString::fromLatin1(field), title, width).setReadOnly().setBackground(computed);
    };
    QString meanUncertainty = QStringLiteral("Niep. Eśr [lx]");
    QString uniformityUncertainty = QStringLiteral("Niep. Uo");
    // The sign in the titles follows the reporting mode: 1 and 2 give "(±)", 3 gives "(-)", and
    // other values, such as the 0 passed by spec(), keep the plain titles.
    if (reportingMode == 1 || reportingMode == 2) {
        meanUncertainty = QStringLiteral("Niep. Eśr (±)[lx]");
        uniformityUncertainty = QStringLiteral("Niep. Uo (±)");
    } else if (reportingMode == 3) {
        meanUncertainty = QStringLiteral("Niep. Eśr (-)[lx]");
        uniformityUncertainty = QStringLiteral("Niep. Uo (-)");
    }
    return {GridColumn("Strefa", "Opis obszaru zadania, czynności", 200),
            GridColumn("RodzajOsw", "Rodzaj oświetlenia", 90).setPickList({"ogólne", "miejscowe", "złożone"}),
            GridColumn("Natezenie", "Wyniki badań Ei [lx]", 150),
            GridColumn("NormaTyt", "Norma", 150).setReadOnly().setBackground(picked),
            GridColumn("Okreslenie", "Punkt normy", 150).setBackground(picked),
            GridColumn("NormaE", "Norma Em [lx]", 80),
            GridColumn("NormaU", "Norma Uo", 60),
            result("SrednieE", QStringLiteral("Wynik Eśr [lx]"), 80),
            result("USrednie", meanUncertainty, 90),
            result("Rownomiernosc", QStringLiteral("Wynik Uo"), 60),
            result("URownomiernosc", uniformityUncertainty, 80)};
}

// The base class needs this before the window exists, so the columns are built here with mode 0;
// the constructor replaces them once uncertaintyMode() can be called.
domains::ResultsWindowSpec spec()
{
    return {QStringLiteral("TForm48"),
            QStringLiteral("Oświetlenie miejsc pracy - wyniki badań"),
            columns(0),
            {{3}, domains::ReadingChars::Digits, {1, 4, 5}, {6, 7}},
            QStringLiteral("Oswietlenie.pdf"),
            openWorkplaceLightingCopy};
}

using kit::forms::reported;

// The four values that make up one requirement and are copied together, so that a row does not end
// up with the name of one norm and the limits of another.
struct Requirement {
    QString NormaTyt, Okreslenie;
    double NormaE = 0, NormaU = 0;
};

}  // namespace

LightingResultsWindow::LightingResultsWindow(QWidget* parent) : ResultsWindow(workplaceLighting(), spec(), parent)
{
    // Second setting of the columns, now with the real reporting mode. The stripe colour and the
    // ellipsis buttons are set after it, on the final columns.
    DataGrid()->setColumns(columns(uncertaintyMode()));
    DataGrid()->setStripeColour(KolorWierszaSiatki);
    for (const char* field : {"NormaTyt", "Okreslenie"})
        DataGrid()->setEllipsis(QString::fromLatin1(field), [] { pickRequirement(); });

    setHeading(QStringLiteral("Badane pomieszczenie:"), QStringLiteral("MiejscePomiarow"));

    copyRequirement_ = addToolbarButton(QStringLiteral("Kopiuj normę i punkt normy"), QStringLiteral("Kopiuj normę i punkt normy"));
    copyMenu_ = new QMenu(this);
    copyMenu_->addAction(QStringLiteral("Kopiuj normę i punkt z poprzedniego wiersza (z wiersza powyżej)"), this,
                         &LightingResultsWindow::copyFromRowAbove);
    copyMenu_->addAction(QStringLiteral("Kopiuj normę i punkt z następnego wiersza (z wiersza poniżej)"), this,
                         &LightingResultsWindow::copyFromRowBelow);
    copyMenu_->addAction(QStringLiteral("Kopiuj normę i punkt do ostatniego wiersza z bieżącego"), this,
                         &LightingResultsWindow::copyToLastRow);
    // The menu opens just below the button.
    connect(copyRequirement_, &QPushButton::clicked, this, [this] {
        copyMenu_->popup(copyRequirement_->mapToGlobal(QPoint(0, copyRequirement_->height())));
    });
}

LightingResultsWindow::~LightingResultsWindow() = default;

// One Area per grid row, in row order and with no row skipped; computeAndPost() depends on this to
// match results to rows.
std::vector<Area> LightingResultsWindow::areas()
{
    std::vector<Area> out;
    for (const QStringList& row : domains::rowTexts(results(), {QStringLiteral("Natezenie")}))
        out.push_back({row[0]});
    return out;
}

domains::DataCheck LightingResultsWindow::check()
{
    return SprawdzDane(areas());
}

bool LightingResultsWindow::evaluated()
{
    // The results are the rows' own: the current row tells.
    return !results().fieldByName(QStringLiteral("SrednieE")).isNull();
}

void LightingResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    const Result r = lighting::Oblicz(areas(), method);
    // Nothing is written until Oblicz has returned, so an exception thrown there leaves the rows
    // as they were. After first(), each result goes to the current row and next() moves on, so
    // r.areas must follow the order of areas().
    kit::db::Table& rows = results();
    rows.first();
    for (const AreaResult& a : r.areas) {
        domains::postValues(rows, {{"SrednieE", a.SrednieE},
                                   {"Rownomiernosc", a.Rownomiernosc},
                                   {"USrednie", a.USrednie},
                                   {"URownomiernosc", a.URownomiernosc}});
        rows.next();
    }
    // The notice is set after the loop, when every row has its values.
    if (r.notice)
        setNotice(*r.notice);
}

namespace {

// The requirement of the room's stored row `position` (1-based, in index order), read apart from
// the grid's rows so that a row being edited is not what is copied.
std::optional<Requirement> storedRequirement(const QVariant& room, int position)
{
    // NrOswZlec limits the query to one room and the order by NumerRec turns a position into a
    // row. It has to agree with the order of the grid, because callers pass recNo() values.
    kit::db::Query q(DataModule4->Database1,
                     QStringLiteral("SELECT NormaTyt, Okreslenie, NormaE, NormaU FROM OSWWYNIKI WHERE NrOswZlec = :r "
                                    "ORDER BY NumerRec"));
    q.setParam(QStringLiteral("r"), room);
    q.open();
    // A position outside the stored rows gives no requirement: with 3 stored rows, 0 and 4 both
    // return nullopt, and so does any position in an empty room.
    if (position < 1 || position > q.recordCount())
        return std::nullopt;
    q.setRecNo(position);
    // Texts keep their emptiness; an empty number arrives as 0.
    return Requirement{q.fieldByName(QStringLiteral("NormaTyt")).asString(),
                       q.fieldByName(QStringLiteral("Okreslenie")).asString(),
                       q.fieldByName(QStringLiteral("NormaE")).asFloat(),
                       q.fieldByName(QStringLiteral("NormaU")).asFloat()};
}

void writeRequirement(kit::db::Dataset& rows, const Requirement& r)
{
    // A row already being edited or appended is written to as it stands; edit() is called only for
    // a row at rest. There is no post here, so the user can still change or cancel the copy.
    if (!domains::editing(rows))
        rows.edit();
    rows.setValue(QStringLiteral("NormaTyt"), r.NormaTyt);
    rows.setValue(QStringLiteral("Okreslenie"), r.Okreslenie);
    rows.setValue(QStringLiteral("NormaE"), r.NormaE);
    rows.setValue(QStringLiteral("NormaU"), r.NormaU);
}

}  // namespace

void LightingResultsWindow::copyRequirement(int source)
{
    // The room key comes from the current workplace record. If the position has no stored row, the
    // current row is left untouched and is not put into editing.
    reported([&] {
        if (const auto r = storedRequirement(workplace().fieldByName(QStringLiteral("NumerRec")).value(), source))
            writeRequirement(results(), *r);
    });
}

void LightingResultsWindow::copyFromRowAbove()
{
    // From row 4 the source is position 3, and on row 1 nothing happens. When the first row of an
    // empty room is being appended, a count of 0 is passed on and storedRequirement() finds
    // nothing to copy.
    kit::db::Table& rows = results();
    // A row being appended takes the requirement of the last stored row.
    if (rows.state() == kit::db::DatasetState::Insert)
        copyRequirement(rows.recordCount());
    else if (rows.recNo() > 1)
        copyRequirement(rows.recNo() - 1);
}

void LightingResultsWindow::copyFromRowBelow()
{
    kit::db::Table& rows = results();
    // With 5 rows, row 2 takes the requirement of row 3, while row 5 has nothing below it. A row
    // being appended is left alone.
    if (rows.state() != kit::db::DatasetState::Insert && rows.recNo() < rows.recordCount())
        copyRequirement(rows.recNo() + 1);
}

void LightingResultsWindow::copyToLastRow()
{
    kit::db::Table& rows = results();
    if (rows.state() == kit::db::DatasetState::Insert || rows.isEmpty())
        return;
    reported([&] {
        // The source is read before last(), because last() moves the current row and recNo() would
        // then give the target instead of the source. If the source is not found, the cursor still
        // moves to the last row but nothing is written.
        const auto r = storedRequirement(workplace().fieldByName(QStringLiteral("NumerRec")).value(), rows.recNo());
        rows.last();
        if (r)
            writeRequirement(rows, *r);
    });
}

}  // namespace lighting
