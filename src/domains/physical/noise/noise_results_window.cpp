#include "domains/physical/noise/noise_results_window.h"

#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace noise {

namespace {

using kit::forms::GridColumn;

domains::ResultsWindowSpec spec(const NoiseDomain& n)
{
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
            n.openCopy};
}

}  // namespace

NoiseResultsWindow::NoiseResultsWindow(NoiseDomain& domain, QWidget* parent)
    : ResultsWindow(domain.descriptor, spec(domain), parent), domain_(domain)
{
    kit::db::DataSource& place = domains::sourceOf(descriptor().workplaces);
    QGridLayout* g = summary();
    auto text = [&](const QString& t) {
        auto* l = new QLabel(t, this);
        l->setTextFormat(Qt::RichText);
        return l;
    };
    auto value = [&](const char* field) {
        auto* l = new kit::forms::DbLabel(this);
        l->setObjectName(QString::fromLatin1(field));
        l->setDataSource(&place);
        l->setDataField(QString::fromLatin1(field));
        return l;
    };
    const QString mark = domains::uncertaintyMark(trybNiepewnosci());
    auto uncertainty = [&](int row, const char* field) {
        auto* m = new QLabel(mark, this);
        marks_ << m;
        g->addWidget(m, row, 2);
        g->addWidget(value(field), row, 3);
        g->addWidget(text(QStringLiteral(") dB")), row, 4);
    };
    g->addWidget(text(QStringLiteral("Wskaźniki narażenia na stanowisku:")), 0, 0);
    kit::forms::DbLabel* workplaceName = value("Stanowisko");
    QFont bold = workplaceName->font();
    bold.setBold(true);
    workplaceName->setFont(bold);
    g->addWidget(workplaceName, 0, 1, 1, 6);

    g->addWidget(text(QStringLiteral("Poziom równoważny L<sub>A,eq,Te</sub>")), 1, 0);
    g->addWidget(value("LAEQTe"), 1, 1);
    uncertainty(1, "ULAEQTe");
    g->addWidget(text(QStringLiteral("Czas ekspozycji Te")), 1, 5);
    g->addWidget(value("Te"), 1, 6);
    g->addWidget(text(QStringLiteral("min")), 1, 7);

    g->addWidget(text(QStringLiteral("Poziom ekspozycji na hałas L<sub>") + domain_.exposureIndex +
                      QStringLiteral("</sub>")),
                 2, 0);
    kit::forms::DbLabel* lex = value("LEX8h");
    QFont underlined = bold;
    underlined.setUnderline(true);
    lex->setFont(underlined);
    g->addWidget(lex, 2, 1);
    uncertainty(2, "ULEX8h");
    g->addWidget(text(QStringLiteral("Krotność normatywu")), 2, 5);
    g->addWidget(value("KLEX8h"), 2, 6);

    g->addWidget(text(QStringLiteral("Maksymalny poziom ciśnienia L<sub>A,max</sub>")), 3, 0);
    g->addWidget(value("LMaks"), 3, 1);
    uncertainty(3, "ULMaks");
    g->addWidget(text(QStringLiteral("Krotność normatywu")), 3, 5);
    g->addWidget(value("KLMaks"), 3, 6);

    g->addWidget(text(QStringLiteral("Szczytowy poziom ciśnienia L<sub>C,peak</sub>")), 4, 0);
    g->addWidget(value("LCPIK"), 4, 1);
    uncertainty(4, "ULCPIK");
    g->addWidget(text(QStringLiteral("Krotność normatywu")), 4, 5);
    g->addWidget(value("KLCPIK"), 4, 6);

    // The ellipsis sits at the right of the current description cell.
    DataGrid()->setEllipsis(QStringLiteral("OpisCzynnosci"), [this] { Spectrum(); });
}

NoiseResultsWindow::~NoiseResultsWindow() = default;

QToolButton* NoiseResultsWindow::SpectrumButton() const
{
    return DataGrid()->ellipsisButton();
}

kit::forms::DbLabel* NoiseResultsWindow::Wynik(const QString& field) const
{
    return findChild<kit::forms::DbLabel*>(field);
}

void NoiseResultsWindow::Spectrum()
{
    kit::db::Table& t = results();
    if (domain_.postBeforeSpectrum && domains::editing(t)) {
        try {
            t.post();
        } catch (const std::exception&) {
            throw kit::Error(QStringLiteral(
                "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie "
                "naciśnij przycisk jeśli chcesz wprowadzić wyniki z badań widma."));
        }
    }
    if (t.isEmpty() || t.state() == kit::db::DatasetState::Insert)
        throw kit::Error(QStringLiteral(
            "Przed wprowadzeniem wyników z badań widma wypełnij wiersz tablei i zatwierdź rekord."));
    domain_.openSpectrum();
}

std::vector<Task> NoiseResultsWindow::tasks()
{
    std::vector<Task> out;
    for (const QStringList& row : domains::rowTexts(results(), {"CzasEksp", "LAEQi", "LAMaks", "LCPIK"}))
        out.push_back({row[0], row[1], row[2], row[3]});
    return out;
}

domains::DataCheck NoiseResultsWindow::check()
{
    return SprawdzDane(tasks(), domain_.exposure);
}

void NoiseResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    const Result r = noise::Oblicz(tasks(), method, domain_.exposure);
    kit::db::Table& rows = results();
    rows.first();
    for (const TaskResult& task : r.tasks) {
        domains::postValues(rows, {{"LAEQj", task.LAEQj}, {"LEX8j", task.LEX8j}, {"LMax", task.LMax},
                                   {"LPik", task.LPik}});
        rows.next();
    }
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
