/*
 * Configures the shared results window for noise tasks and runs the calculation on its rows. The
 * readings go as text from the grid's dataset through tasks() to the check or to Oblicz, and
 * computeAndPost writes the results back, first to the task rows and then to the workplace record.
 * The summary under the grid shows that record. A button in the description cell opens the octave
 * spectrum of the current row, provided the row has already been stored.
 */
#include "domains/physical/noise/noise_results_window.h"

#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QToolButton>

namespace noise {

namespace {

using kit::forms::GridColumn;

// The workplace's equivalent level with the exposure time, its exposure level, maximum and peak.
QList<domains::SummaryLine> summary(const NoiseDomain& n)
{
    using Emphasis = domains::SummaryLine::Emphasis;
    // Closes the bracket around the uncertainty and adds the unit. The equivalent level has no
    // limit of its own, so its line shows the exposure time where the others show a multiple.
    const QString dB = QStringLiteral(") dB");
    const QString multiple = QStringLiteral("Krotność normatywu");
    return {
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 6},
        {QStringLiteral("Poziom równoważny L<sub>A,eq,Te</sub>"), QStringLiteral("LAEQTe"), Emphasis::None, 1,
         QStringLiteral("ULAEQTe"), dB, QStringLiteral("Czas ekspozycji Te"), QStringLiteral("Te"), QStringLiteral("min")},
        {QStringLiteral("Poziom ekspozycji na hałas L<sub>") + n.exposureIndex + QStringLiteral("</sub>"),
         QStringLiteral("LEX8h"), Emphasis::BoldUnderlined, 1, QStringLiteral("ULEX8h"), dB, multiple,
         QStringLiteral("KLEX8h")},
        {QStringLiteral("Maksymalny poziom ciśnienia L<sub>A,max</sub>"), QStringLiteral("LMaks"), Emphasis::None, 1,
         QStringLiteral("ULMaks"), dB, multiple, QStringLiteral("KLMaks")},
        {QStringLiteral("Szczytowy poziom ciśnienia L<sub>C,peak</sub>"), QStringLiteral("LCPIK"), Emphasis::None, 1,
         QStringLiteral("ULCPIK"), dB, multiple, QStringLiteral("KLCPIK")},
    };
}

// Describes the grid and its summary. n.openCopy is taken while the window is being built, so the
// domain must be wired before that.
domains::ResultsWindowSpec spec(const NoiseDomain& n)
{
    // The button colour sets off the four computed, read-only columns from those the user fills
    // in; computeAndPost writes them.
    const QColor computed = QPalette().color(QPalette::Button);
    return {n.resultsName,
            n.resultsCaption,
            {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 260), GridColumn("CzasEksp", "Czas Tm [min]", 90),
             GridColumn("LAEQi", "Poziom L Aeq,Tmi [dB]", 130), GridColumn("LAMaks", "Poziom L A,max [dB]", 120),
             GridColumn("LCPIK", "Poziom L C,peak [dB]", 120),
             GridColumn("LAEQj", "Poziom L a,eq,Tm [dB]", 90).setReadOnly().setBackground(computed),
             GridColumn("LEX8j", "Udział L ex,8h,m [dB]", 90).setReadOnly().setBackground(computed),
             GridColumn("LMax", "Poziom L A,max [dB]", 90).setReadOnly().setBackground(computed),
             GridColumn("LPik", "Poziom L C,peak [dB]", 90).setReadOnly().setBackground(computed)},
            {{2, 3, 4, 5}, domains::ReadingChars::Digits},
            QStringLiteral("Halas.pdf"),
            n.openCopy,
            {},
            {},
            {},
            {},
            summary(n)};
}

}  // namespace

// The base class is constructed before domain_, so spec() has to work from the parameter.
NoiseResultsWindow::NoiseResultsWindow(NoiseDomain& domain, QWidget* parent)
    : ResultsWindow(domain.descriptor, spec(domain), parent), domain_(domain)
{
    // The ellipsis sits at the right of the current description cell.
    DataGrid()->setEllipsis(QStringLiteral("OpisCzynnosci"), [this] { Spectrum(); });
}

NoiseResultsWindow::~NoiseResultsWindow() = default;

QToolButton* NoiseResultsWindow::SpectrumButton() const
{
    return DataGrid()->ellipsisButton();
}

// Opens the spectrum of the current task. The row must exist in the table first, because spectrum
// data belongs to a stored row.
void NoiseResultsWindow::Spectrum()
{
    kit::db::Table& t = results();
    // Only the 8-hour window stores pending edits here. If that fails, for whatever reason, the
    // user gets an instruction to finish the row and the spectrum stays closed.
    if (domain_.postBeforeSpectrum && domains::editing(t)) {
        try {
            t.post();
        } catch (const std::exception&) {
            throw kit::Error(QStringLiteral(
                "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie "
                "naciśnij przycisk jeśli chcesz wprowadzić wyniki z badań widma."));
        }
    }
    // Reached by both exposures. In the weekly window a new row not yet posted is refused, while
    // an existing row under edit goes through; in the 8-hour window the post above has normally
    // ended the insert, which leaves the empty table to catch.
    if (t.isEmpty() || t.state() == kit::db::DatasetState::Insert)
        throw kit::Error(QStringLiteral(
            "Przed wprowadzeniem wyników z badań widma wypełnij wiersz tabeli i zatwierdź rekord."));
    domain_.openSpectrum();
}

std::vector<Task> NoiseResultsWindow::tasks()
{
    std::vector<Task> out;
    // The order of the field names fixes both the indexes below and the members of Task, which is
    // filled by position. Change all three together.
    for (const QStringList& row : domains::rowTexts(results(), {"CzasEksp", "LAEQi", "LAMaks", "LCPIK"}))
        out.push_back({row[0], row[1], row[2], row[3]});
    return out;
}

domains::DataCheck NoiseResultsWindow::check()
{
    // The exposure must match the one used in the calculation: 480 minutes fill the daily
    // reference time but are only a fifth of the weekly 2400.
    return SprawdzDane(tasks(), domain_.exposure);
}

void NoiseResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    // Everything is computed before the first write, so when Oblicz throws, the stored results
    // stay as they were.
    const Result r = noise::Oblicz(tasks(), method, domain_.exposure);
    kit::db::Table& rows = results();
    // Results are matched to rows by position alone, so the rows must keep the order and number
    // they had when tasks() read them. The loop moves the current row of the grid's dataset.
    rows.first();
    for (const TaskResult& task : r.tasks) {
        domains::postValues(rows, {{"LAEQj", task.LAEQj}, {"LEX8j", task.LEX8j}, {"LMax", task.LMax},
                                   {"LPik", task.LPik}});
        rows.next();
    }
    // The workplace totals come last, after each task row has been posted; a failure in the loop
    // therefore leaves the previous totals in place.
    domains::postValues(workplace(), {{"Te", r.Te},
                                      {"LMaks", r.LMaks},
                                      {"KLMaks", r.KLMaks},
                                      {"LCPIK", r.LCPIK},
                                      {"KLCPIK", r.KLCPIK},
                                      {"LAEQTe", r.LAEQTe},
                                      {"LEX8h", r.LEX8h},
                                      {"KLEX8h", r.KLEX8h},
                                      {"ULMaks", r.ULMaks},
                                      {"ULCPIK", r.ULCPIK},
                                      {"ULEX8h", r.ULEX8h},
                                      {"ULAEQTe", r.ULAEQTe}});
}

}  // namespace noise
