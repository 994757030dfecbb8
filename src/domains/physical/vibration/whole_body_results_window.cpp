#include "domains/physical/vibration/whole_body_results_window.h"

#include "domains/physical/vibration/vibration_domain.h"
#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QGridLayout>
#include <QLabel>

namespace vibration {

namespace {

using kit::forms::GridColumn;

domains::ResultsWindowSpec spec()
{
    const QColor computed = QPalette().color(QPalette::Button);
    auto result = [&](const char* field, const char* title, int width) {
        return GridColumn(field, title, width).setReadOnly().setBackground(computed);
    };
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
            openWholeBodyCopy};
}

}  // namespace

WholeBodyResultsWindow::WholeBodyResultsWindow(QWidget* parent) : ResultsWindow(wholeBody(), spec(), parent)
{
    kit::db::DataSource& place = domains::sourceOf(descriptor().workplaces);
    QGridLayout* g = summary();
    auto value = [&](const char* field) {
        auto* l = new kit::forms::DbLabel(this);
        l->setObjectName(QString::fromLatin1(field));
        l->setDataSource(&place);
        l->setDataField(QString::fromLatin1(field));
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("Wskaźniki narażenia na stanowisku:"), this), 0, 0);
    kit::forms::DbLabel* name = value("Stanowisko");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    g->addWidget(name, 0, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Czas ekspozycji Te"), this), 0, 5);
    g->addWidget(value("Te"), 0, 6);
    g->addWidget(new QLabel(QStringLiteral("min"), this), 0, 7);

    // Designed as "(±"; a one-sided coverage reads "(+".
    const QString mark = trybNiepewnosci() == 3 ? QStringLiteral("(+") : QStringLiteral("(±");
    QFont underlined = bold;
    underlined.setUnderline(true);
    const struct {
        const char* caption;
        const char* value;
        const char* uncertainty;
        const char* multiple;
        bool stressed;
    } lines[] = {
        {"Dzienna ekspozycja Ax(8)", "AX8h", "UAX8h", "KAX8h", false},
        {"Dzienna ekspozycja Ay(8)", "AY8h", "UAY8h", "KAY8h", false},
        {"Dzienna ekspozycja Az(8)", "AZ8h", "UAZ8h", "KAZ8h", false},
        {"Dzienna ekspozycja A(8)", "A8h", "UA8h", "KA8h", true},
        {"Ekspozycja 30 min A(30min)", "AMax", "UamAX", "KAMax", true},
    };
    int row = 1;
    for (const auto& l : lines) {
        g->addWidget(new QLabel(QString::fromUtf8(l.caption), this), row, 0);
        kit::forms::DbLabel* v = value(l.value);
        if (l.stressed)
            v->setFont(underlined);
        g->addWidget(v, row, 1);
        auto* m = new QLabel(mark, this);
        marks_ << m;
        g->addWidget(m, row, 2);
        g->addWidget(value(l.uncertainty), row, 3);
        g->addWidget(new QLabel(QStringLiteral(") m/s2"), this), row, 4);
        g->addWidget(new QLabel(QStringLiteral("Krotność normatywu"), this), row, 5);
        g->addWidget(value(l.multiple), row, 6);
        ++row;
    }
}

WholeBodyResultsWindow::~WholeBodyResultsWindow() = default;

kit::forms::DbLabel* WholeBodyResultsWindow::Wynik(const QString& field) const
{
    return findChild<kit::forms::DbLabel*>(field);
}

std::vector<wholebody::Task> WholeBodyResultsWindow::tasks()
{
    std::vector<wholebody::Task> out;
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
    const wholebody::Result r = wholebody::Oblicz(tasks(), method);
    kit::db::Table& rows = results();
    rows.first();
    for (const wholebody::TaskResult& t : r.tasks) {
        domains::postValues(rows, {{"AxSr", t.AxSr}, {"AySr", t.AySr}, {"AzSr", t.AzSr},
                                   {"UdzAx", t.UdzAx}, {"UdzAy", t.UdzAy}, {"UdzAz", t.UdzAz}});
        rows.next();
    }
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
