/*
 * Sets up the results window of whole-body vibration and carries its data between the grid and the
 * calculation. tasks() turns the rows into text lists, check() has them examined, and
 * computeAndPost() hands them to Oblicz and writes the outcome to the same rows and to the
 * workplace record. The summary and the calculated columns show the posted fields by name, so a
 * renamed field has to change in both places. Rows and results are matched by position alone.
 */
#include "domains/physical/vibration/whole_body_results_window.h"

#include "domains/physical/vibration/vibration_domain.h"
#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"


namespace vibration {

namespace {

using kit::forms::GridColumn;

// The workplace's daily exposures per axis and in all, and its 30-minute exposure.
QList<domains::SummaryLine> summary()
{
    using Emphasis = domains::SummaryLine::Emphasis;
    // Unlike the exposure lines, this one has no uncertainty, and its right half shows the
    // exposure time Te in place of a multiple.
    QList<domains::SummaryLine> lines = {{QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"),
                                          Emphasis::Bold, 4, {}, {}, QStringLiteral("Czas ekspozycji Te"),
                                          QStringLiteral("Te"), QStringLiteral("min")}};
    // The two stressed rows are the values that the result card also prints; the three single axes
    // stay plain.
    const struct {
        const char* caption;
        const char* value;
        const char* uncertainty;
        const char* multiple;
        bool stressed;
    } exposures[] = {
        {"Dzienna ekspozycja Ax(8)", "AX8h", "UAX8h", "KAX8h", false},
        {"Dzienna ekspozycja Ay(8)", "AY8h", "UAY8h", "KAY8h", false},
        {"Dzienna ekspozycja Az(8)", "AZ8h", "UAZ8h", "KAZ8h", false},
        {"Dzienna ekspozycja A(8)", "A8h", "UA8h", "KA8h", true},
        {"Ekspozycja 30 min A(30min)", "AMax", "UamAX", "KAMax", true},
    };
    // The unit text starts with a closing bracket, so it has to follow the uncertainty and not the
    // value.
    for (const auto& e : exposures)
        lines.append({QString::fromUtf8(e.caption), QString::fromLatin1(e.value),
                      e.stressed ? Emphasis::BoldUnderlined : Emphasis::None, 1, QString::fromLatin1(e.uncertainty),
                      QStringLiteral(") m/s2"), QStringLiteral("Krotność normatywu"), QString::fromLatin1(e.multiple)});
    return lines;
}

domains::ResultsWindowSpec spec()
{
    // Calculated columns are read-only and take the button colour, because computeAndPost()
    // overwrites them and a typed value would be lost at the next calculation.
    const QColor computed = QPalette().color(QPalette::Button);
    auto result = [&](const char* field, const char* title, int width) {
        return GridColumn(field, title, width).setReadOnly().setBackground(computed);
    };
    // Counted from one, columns 3 to 6 are CzasEksp, Ax, Ay and Az, the lists that tasks() reads,
    // and 1 and 2 are the two descriptive columns. Moving a column therefore means changing these
    // numbers too.
    return {QStringLiteral("TForm38"),
            QStringLiteral("Drgania ogólne - wyniki badań"),
            {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 160),
             GridColumn("Loklaizacja", "Lokalizacja przetworników", 160), GridColumn("CzasEksp", "Czas Ti [min]", 75),
             GridColumn("Ax", "a w,x,j [m/s2]", 115), GridColumn("Ay", "a w,y,j [m/s2]", 105),
             GridColumn("Az", "a w,z,j [m/s2]", 110), result("AxSr", "a w,x [m/s2]", 65),
             result("AySr", "a w,y [m/s2]", 65), result("AzSr", "a w,z [m/s2]", 65),
             result("UdzAx", "Udział Ax,i(8) [m/s2]", 110), result("UdzAy", "Udział Ay,i(8) [m/s2]", 110),
             result("UdzAz", "Udział Az,i(8) [m/s2]", 110)},
            {{3, 4, 5, 6}, domains::ReadingChars::Digits, {1, 2}},
            QStringLiteral("DrgOg.pdf"),
            openWholeBodyCopy,
            {},
            {},
            {},
            {},
            summary()};
}

}  // namespace

WholeBodyResultsWindow::WholeBodyResultsWindow(QWidget* parent) : ResultsWindow(wholeBody(), spec(), parent) {}

WholeBodyResultsWindow::~WholeBodyResultsWindow() = default;

std::vector<wholebody::Task> WholeBodyResultsWindow::tasks()
{
    std::vector<wholebody::Task> out;
    // The order of the names decides what row[0] to row[3] hold and has to follow the members of
    // Task. All four are strings, so a swap would compile and silently mix up the axes.
    for (const QStringList& row : domains::rowTexts(results(), {"CzasEksp", "Ax", "Ay", "Az"}))
        out.push_back({row[0], row[1], row[2], row[3]});
    return out;
}

domains::DataCheck WholeBodyResultsWindow::check()
{
    return wholebody::SprawdzDane(tasks());
}

void WholeBodyResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    // Oblicz runs before the first write, so when it throws, the rows and the workplace record
    // keep their earlier values.
    const wholebody::Result r = wholebody::Oblicz(tasks(), method);
    kit::db::Table& rows = results();
    rows.first();
    // The first result goes to the first row, the second to the next, and so on. This is right
    // only while the dataset is walked in the order in which tasks() read it; a sort or filter
    // changed in between would put results on the wrong tasks.
    for (const wholebody::TaskResult& t : r.tasks) {
        domains::postValues(rows, {{"AxSr", t.AxSr}, {"AySr", t.AySr}, {"AzSr", t.AzSr},
                                   {"UdzAx", t.UdzAx}, {"UdzAy", t.UdzAy}, {"UdzAz", t.UdzAz}});
        rows.next();
    }
    // A missing value becomes an empty QVariant and not 0, so that a workplace without short tasks
    // does not appear to have a measured exposure of zero. The three fields are still part of the
    // post.
    auto optional = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    domains::postValues(workplace(), {{"Te", r.Te},
                                      {"AX8h", r.AX8h},
                                      {"AY8h", r.AY8h},
                                      {"AZ8h", r.AZ8h},
                                      {"KAX8h", r.KAX8h},
                                      {"KAY8h", r.KAY8h},
                                      {"KAZ8h", r.KAZ8h},
                                      {"A8h", r.A8h},
                                      {"KA8h", r.KA8h},
                                      {"AMax", optional(r.AMax)},
                                      {"KAMax", optional(r.KAMax)},
                                      {"UamAX", optional(r.UamAX)},
                                      {"UAX8h", r.UAX8h},
                                      {"UAY8h", r.UAY8h},
                                      {"UAZ8h", r.UAZ8h},
                                      {"UA8h", r.UA8h}});
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace vibration
