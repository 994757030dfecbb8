#include "domains/airborne/dust/stationary_dust_results_window.h"

#include "core/data_module.h"
#include "domains/airborne/activity_copy.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/dust/stationary_dust_calc.h"
#include "domains/airborne/dust/stationary_dust_domain.h"
#include "domains/calc_error.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"

#include <QGuiApplication>
#include <QHash>

#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace stationary_dust {

namespace {

using airborne::optionalNumber;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// The sample tables of the two fractions, in the order of the grids.
const char* const kSampleTables[] = {"PYLSTCMAS", "PYLSTRMAS"};

// The activity columns of one fraction ("C" inhalable, "R" respirable).
QList<GridColumn> activityColumns(const QString& f)
{
    const QColor grey = QPalette().color(QPalette::Button);
    auto result = [&](const char* field, const char* title) {
        return GridColumn(QString::fromLatin1(field) + f, QString::fromUtf8(title), 95).setReadOnly().setBackground(grey);
    };
    GridColumn activity("OpisCzynnosci", "Opis czynności zawodowej", 300);
    // An activity is typed once, in the inhalable grid.
    if (f == QLatin1String("R"))
        activity.setReadOnly().setBackground(grey);
    return {activity, GridColumn(QStringLiteral("CzasNarazenia") + f, QStringLiteral("Czas narażenia Ti [min]"), 140),
            result("Xg", "Xgi [mg/m3]"), result("DG", "DGi [mg/m3]"), result("GG", "GGi [mg/m3]")};
}

QList<SummaryLine> summary()
{
    auto index = [](const char* caption, const char* f, const char* multiple) {
        const QString s = QString::fromLatin1(f);
        return SummaryLine{QString::fromUtf8(caption), QStringLiteral("Xg") + s, Emphasis::BoldUnderlined, 1,
                           QStringLiteral("UXg") + s, QStringLiteral(") mg/m3"), QString::fromUtf8(multiple),
                           QStringLiteral("KXg") + s};
    };
    auto value = [](const char* caption, const QString& field, const char* unit) {
        return SummaryLine{QString::fromUtf8(caption), field, Emphasis::None, 1, {}, QString::fromUtf8(unit)};
    };
    QList<SummaryLine> inhalable{
        {QStringLiteral("Frakcja wdychalna")},
        value("Czas narażenia Tp=", QStringLiteral("TeC"), "min"),
        index("Wskaźnik narażenia Xgw= ", "C", "Krotność normatywu"),
        value("Wskaźnik DGw= ", QStringLiteral("DGC"), "mg/m3"),
        value("Wskaźnik GGw= ", QStringLiteral("GGC"), "mg/m3"),
    };
    QList<SummaryLine> respirable{
        {QStringLiteral("Frakcja respirabilna")},
        value("Czas narażenia Tp=", QStringLiteral("TeR"), "min"),
        index("Xgw= ", "R", "Krotność"),
        value("DGw= ", QStringLiteral("DGR"), "mg/m3"),
        value("GGw= ", QStringLiteral("GGR"), "mg/m3"),
    };
    // Each fraction's lines in its grid's colour, values and all; the inhalable on the left, the
    // respirable on the right.
    for (auto [lines, colour] : {std::pair{&inhalable, domains::kNavy}, {&respirable, domains::kMaroon}})
        for (SummaryLine& l : *lines)
            l.colour = l.valueColour = colour;
    return QList<SummaryLine>{{QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"),
                               Emphasis::Bold, 3}} +
           inhalable + respirable;
}

domains::ResultsWindowSpec spec()
{
    // The exposure time takes digits, the space, the comma and the semicolon only.
    const domains::ReadingsColumns times{{}, domains::ReadingChars::Digits, {1}, {2}};
    domains::ResultsWindowSpec s{QStringLiteral("TForm72"),
                                 QStringLiteral("Pyły przemysłowe metoda stacjonarna - wyniki badań"),
                                 activityColumns(QStringLiteral("C")),
                                 times,
                                 QStringLiteral("PylySt.pdf"),
                                 airborne::openStationaryDustCopy};
    s.title = QStringLiteral("Oznaczenie frakcji wdychalnej");
    s.secondTitle = QStringLiteral("Oznaczenie frakcji respirabilnej");
    // The inhalable fraction in navy, the respirable in maroon, under bold underlined headings.
    s.colour = domains::kNavy;
    s.secondColour = domains::kMaroon;
    s.titlesEmphasised = true;
    s.secondColumns = activityColumns(QStringLiteral("R"));
    s.secondReadings = times;
    s.summary = summary();
    // The respirable fraction's lines beside the inhalable's.
    s.summaryBesideFrom =
        int(std::find_if(s.summary.cbegin(), s.summary.cend(),
                         [](const SummaryLine& l) { return l.caption == QLatin1String("Frakcja respirabilna"); }) -
            s.summary.cbegin());
    s.deleteQuestion = QStringLiteral(
        "Czy na pewno chcesz usunąć wybrany rekord (wiersz) i wszystkie związane z nim wyniki z badań.");
    s.inputs = {
        {QStringLiteral("Przepływ powietrza "), QStringLiteral("PrzeplywC"), QStringLiteral("[dm3/min]")},
        {QStringLiteral("Zawartość wkk w pyle"), QStringLiteral("KrzemC"), QStringLiteral("%")},
    };
    s.secondInputs = {
        {QStringLiteral("Przepływ powietrza"), QStringLiteral("PrzeplywR"), QStringLiteral("[dm3/min]")},
        {QStringLiteral("Zawartość wkk w pyle"), QStringLiteral("KrzemR"), QStringLiteral("%")},
    };
    s.sampleWindows = {&inhalableSamples(), &respirableSamples()};
    return s;
}

// The samples of every activity of the workplace in one fraction's table, in one editable
// statement rather than one a row: by activity, each activity's in the order they were entered.
void openSamples(kit::db::Query& q, int fraction, const QVariant& workplace)
{
    q.close();
    q.setSql(QStringLiteral("SELECT NumerRec, NrPylStWyniki, Mo, Mk, CzasPob, X FROM %1 WHERE NrPylStWyniki IN (SELECT NumerRec FROM PYLSTWYNIKI WHERE "
                            "NrPylStZlec = :w) ORDER BY NrPylStWyniki, NumerRec")
                 .arg(QLatin1String(kSampleTables[fraction])));
    q.setRequestLive(true);
    q.setParam(QStringLiteral("w"), workplace);
    q.open();
}

}  // namespace

StationaryDustResultsWindow::StationaryDustResultsWindow(QWidget* parent) : ResultsWindow(ps(), spec(), parent)
{
    DataGrid()->setEllipsis(QStringLiteral("XgC"), [this] { Samples(0); });
    SecondGrid()->setEllipsis(QStringLiteral("XgR"), [this] { Samples(1); });
    // Each grid under its flow and silica content keeps only two rows at the family's height:
    // taller, as far as the screen allows.
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(width(), on ? std::min(820, on->availableGeometry().height()) : 820);
}

StationaryDustResultsWindow::~StationaryDustResultsWindow() = default;

void StationaryDustResultsWindow::Samples(int fraction)
{
    kit::db::Table& rows = results();
    if (domains::editing(rows)) {
        try {
            rows.post();
        } catch (const std::exception&) {
            throw kit::Error(QStringLiteral(
                "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie "
                "naciśnij przycisk \"Kopiuj wyniki\" jeśli chcesz kopiować wyniki  z innego stanowiska."));
        }
    }
    if (rows.isEmpty())
        throw kit::Error(QStringLiteral("Przed wprowadzeniem wyników z badań wypełnij wiersz tabeli."));
    if (fraction == 0)
        kit::forms::openModal(Form73, inhalableSamples());
    else
        kit::forms::openModal(Form74, respirableSamples());
}

std::vector<Activity> StationaryDustResultsWindow::activities(kit::db::Query (&samples)[2])
{
    auto optional = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
    std::vector<Activity> out;
    QHash<qint64, std::size_t> place;
    for (const QVariantList& v : domains::rowValues(results(), {"NumerRec", "CzasNarazeniaC", "CzasNarazeniaR"})) {
        place.insert(v[0].toLongLong(), out.size());
        out.push_back({optional(v[1]), optional(v[2]), {}, {}});
    }
    for (int fraction = 0; fraction < 2; ++fraction) {
        openSamples(samples[fraction], fraction, workplace().fieldByName(QStringLiteral("NumerRec")).value());
        // Locked as read, so that no other computer changes them before the results are written.
        domains::requireStored(samples[fraction]);
        for (const QVariantList& v : domains::rowValues(samples[fraction], {"NrPylStWyniki", "Mo", "Mk", "CzasPob"})) {
            const auto at = place.constFind(v[0].toLongLong());
            // An activity another computer saved since the grid read its rows.
            if (at == place.constEnd())
                throw domains::CalcError(
                    QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika: tabela PYLSTWYNIKI. "
                                   "Obliczeń nie zapisano; odśwież dane i wykonaj je ponownie."),
                    QStringLiteral("PYLSTWYNIKI"));
            (fraction == 0 ? out[*at].C : out[*at].R).push_back({v[1].toDouble(), v[2].toDouble(), v[3].toDouble()});
        }
    }
    return out;
}

domains::DataCheck StationaryDustResultsWindow::check()
{
    // `SprawdzDane` runs inside the calculation, on the samples it reads in its transaction: read
    // once, and what the check passed is what is computed. Its message and its stop with nothing
    // written are the same.
    return {};
}

void StationaryDustResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    kit::db::Table& place = workplace();
    auto field = [&](const char* f) -> const kit::db::Field& { return place.fieldByName(QString::fromLatin1(f)); };
    Workplace w;
    w.PrzeplywC = optionalNumber(field("PrzeplywC"));
    w.PrzeplywR = optionalNumber(field("PrzeplywR"));
    w.NDSC = optionalNumber(field("NDSC"));
    w.NDSR = optionalNumber(field("NDSR"));
    // Read inside the calculation's transaction, so that what is written is what was computed from.
    kit::db::Query samples[2]{kit::db::Query(DataModule4->Database1), kit::db::Query(DataModule4->Database1)};
    const std::vector<Activity> read = activities(samples);
    const Result r = stationary_dust::Oblicz(read, w, method);

    // Every sample's concentration written into the samples as they were read, in this
    // transaction: one statement a sample, nothing read again.
    {
        QHash<qint64, std::size_t> at;
        for (const QVariantList& v : domains::rowValues(results(), {"NumerRec"}))
            at.insert(v[0].toLongLong(), at.size());
        for (int fraction = 0; fraction < 2; ++fraction) {
            std::vector<std::size_t> taken(r.C.size(), 0);
            std::vector<QVariantList> values;
            for (const QVariantList& v : domains::rowValues(samples[fraction], {"NrPylStWyniki"})) {
                const std::size_t a = at.value(v[0].toLongLong());
                values.push_back({(fraction == 0 ? r.C : r.R).at(a).X.at(taken[a]++)});
            }
            domains::postComputed(samples[fraction], QString::fromLatin1(kSampleTables[fraction]), {QStringLiteral("X")},
                                  values);
        }
    }
    std::vector<QVariantList> activityRows;
    for (std::size_t i = 0; i < r.C.size() && i < r.R.size(); ++i)
        activityRows.push_back({airborne::stored(r.C[i].Xg), airborne::stored(r.C[i].GG), airborne::stored(r.C[i].DG),
                                airborne::stored(r.R[i].Xg), airborne::stored(r.R[i].GG), airborne::stored(r.R[i].DG)});
    domains::postComputed(results(), {"XgC", "GGC", "DGC", "XgR", "GGR", "DGR"}, activityRows);
    QList<std::pair<QString, QVariant>> values;
    for (const auto& [f, index] : {std::pair{"C", &r.indexC}, std::pair{"R", &r.indexR}}) {
        const QString s = QString::fromLatin1(f);
        values << std::pair{QStringLiteral("Te") + s, airborne::stored(index->Te)}
               << std::pair{QStringLiteral("Xg") + s, airborne::stored(index->Xg)}
               << std::pair{QStringLiteral("UXg") + s, airborne::stored(index->U)}
               << std::pair{QStringLiteral("KXg") + s, airborne::stored(index->K)}
               << std::pair{QStringLiteral("GG") + s, airborne::stored(index->GG)}
               << std::pair{QStringLiteral("DG") + s, airborne::stored(index->DG)};
    }
    domains::postValues(place, values);
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace stationary_dust
