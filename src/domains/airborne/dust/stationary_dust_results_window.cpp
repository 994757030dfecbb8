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

#include <QPalette>

namespace stationary_dust {

namespace {

using airborne::optionalNumber;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// The samples of the two fractions, in the order of the grids.
const char* const kSampleDatasets[] = {"TPylStCMas", "TPylStRMas"};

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
    return {
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 3},
        {QStringLiteral("Frakcja wdychalna")},
        value("Czas narażenia Tp=", QStringLiteral("TeC"), "min"),
        index("Wskaźnik narażenia Xgw= ", "C", "Krotność normatywu"),
        value("Wskaźnik DGw= ", QStringLiteral("DGC"), "mg/m3"),
        value("Wskaźnik GGw= ", QStringLiteral("GGC"), "mg/m3"),
        {QStringLiteral("Frakcja respirabilna")},
        value("Czas narażenia Tp=", QStringLiteral("TeR"), "min"),
        index("Xgw= ", "R", "Krotność"),
        value("DGw= ", QStringLiteral("DGR"), "mg/m3"),
        value("GGw= ", QStringLiteral("GGR"), "mg/m3"),
    };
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
    s.secondColumns = activityColumns(QStringLiteral("R"));
    s.secondReadings = times;
    s.summary = summary();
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
    return s;
}

kit::db::Table& sampleTable(int fraction)
{
    return DataModule4->DatasetNamed(QString::fromLatin1(kSampleDatasets[fraction]));
}

}  // namespace

StationaryDustResultsWindow::StationaryDustResultsWindow(QWidget* parent) : ResultsWindow(ps(), spec(), parent)
{
    DataGrid()->setEllipsis(QStringLiteral("XgC"), [this] { Samples(0); });
    SecondGrid()->setEllipsis(QStringLiteral("XgR"), [this] { Samples(1); });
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

std::vector<Activity> StationaryDustResultsWindow::activities()
{
    auto optional = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
    std::vector<Activity> out;
    for (const QVariantList& v : domains::rowValues(results(), {"CzasNarazeniaC", "CzasNarazeniaR"}))
        out.push_back({optional(v[0]), optional(v[1]), {}, {}});
    for (int fraction = 0; fraction < 2; ++fraction) {
        kit::db::Table& s = sampleTable(fraction);
        domains::forEachRow(results(), s, [&](int r) {
            std::vector<Sample>& samples = fraction == 0 ? out.at(r).C : out.at(r).R;
            for (const QVariantList& v : domains::rowValues(s, {"Mo", "Mk", "CzasPob"}))
                samples.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble()});
        });
    }
    return out;
}

domains::DataCheck StationaryDustResultsWindow::check()
{
    kit::db::Table& place = workplace();
    Workplace w;
    w.PrzeplywC = optionalNumber(place.fieldByName(QStringLiteral("PrzeplywC")));
    w.PrzeplywR = optionalNumber(place.fieldByName(QStringLiteral("PrzeplywR")));
    return {{}, SprawdzDane(activities(), w)};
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
    const Result r = stationary_dust::Oblicz(activities(), w, method);

    // Every sample's concentration, activity by activity.
    for (int fraction = 0; fraction < 2; ++fraction) {
        const std::vector<airborne::ActivityRow>& rows = fraction == 0 ? r.C : r.R;
        kit::db::Table& s = sampleTable(fraction);
        domains::forEachRow(results(), s, [&](int row) {
            std::vector<QVariantList> values;
            for (double x : rows.at(static_cast<std::size_t>(row)).X)
                values.push_back({x});
            domains::postComputed(s, {QStringLiteral("X")}, values);
        });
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
