/*
 * Lets the user enter hand-arm readings in two grids, one per hand, and stores the computed
 * exposure. Both grids show the same task rows and differ in the fields they bind. For a check or
 * a calculation the rows are read as texts into handarm tasks; computeAndPost then writes the
 * results back row by row and the station figures to the workplace record. Since results are
 * matched to rows by position alone, the order of the rows must not change between reading and
 * posting.
 */
#include "domains/physical/vibration/hand_arm_results_window.h"

#include "domains/physical/vibration/vibration_domain.h"
#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"


namespace vibration {

namespace {

using kit::forms::GridColumn;

// The computed columns of one hand.
QList<GridColumn> computed(const QString& hand)
{
    // The button colour of the palette marks the columns that the user cannot fill in.
    const QColor grey = QPalette().color(QPalette::Button);
    // Appends the hand's suffix to the base name, so that AxSr with Rl binds AxSrRl; the names
    // have to match those posted in computeAndPost.
    auto result = [&](const char* field, const char* title) {
        return GridColumn(QString::fromLatin1(field) + hand, QString::fromUtf8(title), 70)
            .setReadOnly()
            .setBackground(grey);
    };
    return {result("AxSr", "a w,x [m/s2]"), result("AySr", "a w,y [m/s2]"), result("AzSr", "a w,z [m/s2]"),
            result("Av", "a hv,i [m/s2]"), result("UdzAv", "Udział Ai(8) [m/s2]")};
}

// One block of lines per hand: A(8), A(30min) and Te with their uncertainties and multiples.
QList<domains::SummaryLine> summary()
{
    using Emphasis = domains::SummaryLine::Emphasis;
    QList<domains::SummaryLine> lines = {
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 6}};
    // The first hand carries the full captions, the second one short forms; the field names are
    // built the same way for both.
    const struct {
        const char* heading;
        const char* hand;
        const char* daily;
        const char* shortTerm;
        const char* multiple;
        const char* time;
    } hands[] = {
        {"Ręka pierwsza", "Rp", "Dzienna ekspozycja A(8)", "Ekspozycja 30 min A(30min)", "Krotność normatywu",
         "Czas ekspozycji Te"},
        {"Ręka druga", "Rl", "A(8)", "A(30min)", "K", "Te"},
    };
    for (const auto& h : hands) {
        const QString hand = QString::fromLatin1(h.hand);
        lines.append({QString::fromUtf8(h.heading)});
        // One base name yields three fields: A8h with Rl gives the value A8hRl, its uncertainty
        // UA8hRl and its multiple KA8hRl.
        for (const auto& [caption, field] : {std::pair{h.daily, "A8h"}, std::pair{h.shortTerm, "A30m"}})
            lines.append({QString::fromUtf8(caption), QString::fromLatin1(field) + hand, Emphasis::None, 1,
                          QStringLiteral("U") + QString::fromLatin1(field) + hand, QStringLiteral(") m/s2"),
                          QString::fromUtf8(h.multiple), QStringLiteral("K") + QString::fromLatin1(field) + hand});
        lines.append({QString::fromUtf8(h.time), QStringLiteral("Te") + hand, Emphasis::None, 1, {}, QStringLiteral("min")});
    }
    return lines;
}

domains::ResultsWindowSpec spec()
{
    // The numbers in the readings list count grid columns from 1: here 3 is the duration and 4 to
    // 6 are the axes. The calculation reports bad cells by the same numbers, so moving a column
    // means changing both places.
    domains::ResultsWindowSpec s{QStringLiteral("TForm42"),
                                 QStringLiteral("Drgania miejscowe - wyniki badań"),
                                 {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 160),
                                  GridColumn("LoklaizacjaRp", "Lokalizacja przetworników", 160),
                                  GridColumn("CzasEksp", "Czas Ti [min]", 75), GridColumn("AxRp", "a w,x,j [m/s2]", 110),
                                  GridColumn("AyRp", "a w,y,j [m/s2]", 110), GridColumn("AzRp", "a w,z,j [m/s2]", 110)},
                                 {{3, 4, 5, 6}, domains::ReadingChars::Digits, {1, 2}},
                                 QStringLiteral("DrgMi.pdf"),
                                 openHandArmCopy};
    s.columns << computed(QStringLiteral("Rp"));
    // Tasks are added, described and timed in the first grid.
    s.secondColumns = {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 160).setReadOnly(),
                       GridColumn("LokalizacjaRl", "Lokalizacja przetworników", 160),
                       GridColumn("CzasEksp", "Czas Ti [min]", 75).setReadOnly(),
                       GridColumn("AxRl", "a w,x,j [m/s2]", 110), GridColumn("AyRl", "a w,y,j [m/s2]", 110),
                       GridColumn("AzRl", "a w,z,j [m/s2]", 110)};
    s.secondColumns << computed(QStringLiteral("Rl"));
    // The duration in column 3 is left out because it is read-only in this grid.
    s.secondReadings = {{4, 5, 6}, domains::ReadingChars::Digits, {1, 2}};
    s.title = QStringLiteral("Ręka pierwsza (prawa lub lewa, podać w opisie lokalizacji przetworników)");
    s.secondTitle = QStringLiteral("Ręka druga (lewa lub prawa, podać w opisie lokalizacji przetworników)");
    s.summary = summary();
    return s;
}

QVariant optional(const std::optional<double>& v)
{
    // A missing value becomes an invalid QVariant, which posts as an empty field and not as zero.
    return v ? QVariant(*v) : QVariant();
}

}  // namespace

HandArmResultsWindow::HandArmResultsWindow(QWidget* parent) : ResultsWindow(handArm(), spec(), parent) {}

HandArmResultsWindow::~HandArmResultsWindow() = default;

std::vector<handarm::Task> HandArmResultsWindow::tasks()
{
    std::vector<handarm::Task> out;
    // The names stand in the order of the members of handarm::Task, since the texts are assigned
    // by position. Swapping two of them would still compile and would exchange the axes or the
    // hands unnoticed.
    for (const QStringList& r :
         domains::rowTexts(results(), {"CzasEksp", "AxRp", "AyRp", "AzRp", "AxRl", "AyRl", "AzRl"}))
        out.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
    return out;
}

domains::DataCheck HandArmResultsWindow::check()
{
    // Judges the rows as they stand now; the converted numbers are not kept, and the calculation
    // reads and converts the rows once more.
    return handarm::SprawdzDane(tasks());
}

void HandArmResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    // Runs before anything is posted: when a reading does not convert or a result is not finite,
    // the exception leaves the stored results untouched.
    const handarm::Result r = handarm::Oblicz(tasks(), method);
    kit::db::Table& rows = results();
    // Result i belongs to row i, so posting has to start at the first row and move on by one row
    // for each task.
    rows.first();
    for (std::size_t i = 0; i < r.first.tasks.size(); ++i) {
        QList<std::pair<QString, QVariant>> values;
        for (const auto& [hand, result] : {std::pair{"Rp", &r.first}, std::pair{"Rl", &r.second}}) {
            // A null pointer stands for a task without values for this hand. Its five fields are
            // still posted, as empty ones, so that figures from an earlier calculation do not
            // remain.
            const handarm::TaskHand* t =
                i < result->tasks.size() && result->tasks[i] ? &*result->tasks[i] : nullptr;
            const QString h = QString::fromLatin1(hand);
            values << std::pair{QStringLiteral("AxSr") + h, t ? QVariant(t->AxSr) : QVariant()}
                   << std::pair{QStringLiteral("AySr") + h, t ? QVariant(t->AySr) : QVariant()}
                   << std::pair{QStringLiteral("AzSr") + h, t ? QVariant(t->AzSr) : QVariant()}
                   << std::pair{QStringLiteral("Av") + h, t ? QVariant(t->Av) : QVariant()}
                   << std::pair{QStringLiteral("UdzAv") + h, t ? QVariant(t->UdzAv) : QVariant()};
        }
        // Both hands of a task share one record, so their ten values go out in a single post
        // before the cursor moves on.
        domains::postValues(rows, values);
        rows.next();
    }
    // The seven station figures of each hand are gathered the same way; for a second hand without
    // exposure they are all empty, which clears the older ones.
    QList<std::pair<QString, QVariant>> station;
    for (const auto& [hand, result] : {std::pair{"Rp", &r.first}, std::pair{"Rl", &r.second}}) {
        const QString h = QString::fromLatin1(hand);
        station << std::pair{QStringLiteral("Te") + h, optional(result->Te)}
                << std::pair{QStringLiteral("A8h") + h, optional(result->A8h)}
                << std::pair{QStringLiteral("KA8h") + h, optional(result->KA8h)}
                << std::pair{QStringLiteral("UA8h") + h, optional(result->UA8h)}
                << std::pair{QStringLiteral("A30m") + h, optional(result->A30m)}
                << std::pair{QStringLiteral("KA30m") + h, optional(result->KA30m)}
                << std::pair{QStringLiteral("UA30m") + h, optional(result->UA30m)};
    }
    // The workplace record follows after the task rows, and the notice is set only once both have
    // been posted.
    domains::postValues(workplace(), station);
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace vibration
