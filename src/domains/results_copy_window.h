// The copy of task results (`TForm34`, `TForm80`, `TForm39`, `TForm43`, of the lighting rooms'
// rows `TForm50`, `TForm88`, and of the airborne activity lists `TForm55`, `TForm59`, `TForm63`, `TForm69`,
// `TForm137`, `TForm75`, and of the thermal activity rows `TForm107`, and of the energy ones `TForm97`):
// the workplaces of every order of the current client (or the rooms of every client) in a family of
// domains, the task rows of the chosen one, and "Wklej", which appends copies of their typed fields
// (or of their descriptions with fixed sample values) to the current workplace of the results window.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

#include "kit/forms/db_grid.h"

class QPushButton;
namespace kit::db {
class DataSource;
class Dataset;
class Query;
class Table;
}  // namespace kit::db

namespace domains {

// One domain of the family: where its workplaces and their task rows are.
struct CopySource {
    QString code;        // "HS"
    QString text;        // the code as the window shows it, "Hałas, ekspozycja 8 godzinna"
    QString workplaces;  // "HALZLEC"
    QString tasks;       // "HALWYNIKI"
    QString taskIndex;   // its link's index, "HalasZlecenie"
};

// A task row of the chosen workplace as it was read before the paste appended anything, so that a
// workplace copied onto itself gets each of its rows once.
class CopiedRow {
public:
    // A field the row does not have is an error naming it (kit::Error).
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }

private:
    friend class ResultsCopyWindow;
    QHash<QString, QVariant> values_;
};

// Values every appended row gets, in place of what the source row holds.
using Placeholders = QList<std::pair<QString, QVariant>>;

// A second list of the chosen workplace (the short-term rows of a chemical workplace), copied
// after the task rows into a second target, only from a workplace of `code`.
struct SecondCopy {
    QString code;       // "CD"; empty: no second list
    QString tasks;      // "CHEMDICHWYNIKI", linked to the chosen workplace like the task rows
    QString taskIndex;  // "ChemDiZlecenie"
    QString target;     // the results window's second dataset, "TChemDiChWyniki"
    QString caption;    // names its rows in the message of the rows left out
    QStringList copied;
    Placeholders placeholders;
};

// What a row brings from a source domain into a target domain besides the fields every row
// copies: more fields copied, and fixed values of what the target needs and the source lacks.
struct CopyFill {
    QString target;  // "MU"
    QString source;  // "MG"
    QStringList copied;
    Placeholders placeholders;
};

// A window of a family whose target is the domain of the current scope line: that domain's
// results dataset.
struct CopyTarget {
    QString code;     // "MU"
    QString dataset;  // "TMikUmWyniki"
};

struct ResultsCopySpec {
    QString name;     // objectName, "TForm34"
    QString caption;
    QList<CopySource> sources;
    QString target;   // the results window's dataset, "THalasWyniki"; unused where `targets` are given
    QStringList copied;  // the typed fields, copied as their types take them
    QList<kit::forms::GridColumn> taskColumns;  // the lower grid
    // The current client's workplaces, the same with the agent of each workplace's method (the
    // airborne domains), or the rooms of every client (the lighting domains).
    enum class Listing { ClientWorkplaces, ClientWorkplacesWithAgent, EveryClientsRooms };
    Listing listing = Listing::ClientWorkplaces;
    // Display formats of the lower grid's computed fields ("AxSr" shown as "0.00").
    QList<std::pair<QString, QString>> taskFormats = {};
    // In place of `copied`: a row's own copy, into the appended target row.
    std::function<void(const CopiedRow& source, kit::db::Dataset& target)> copyRow = {};
    Placeholders placeholders = {};
    SecondCopy second = {};
    // A target row that cannot be posted: the paste stops there, naming it, and the window stays
    // open; or the row is left out, the paste goes on, one message at its end names each row left
    // out and why, and the window closes.
    enum class Refused { Stop, Skip };
    Refused refused = Refused::Stop;
    // In place of `target`: the dataset of the scope line's `Dziedzina` among these.
    QList<CopyTarget> targets = {};
    // By the target's and the chosen workplace's domain, after `copied`; a pair without a row
    // brings `copied` alone.
    QList<CopyFill> fills = {};
};

// The rooms of the sources' domains of every client, newest order first: the client's short name
// and address, the order's number and date, the room's date, name and key (`NrStanowiska`) and
// its domain.
QString everyClientsRoomsSql(const kit::db::Database& db, const QList<CopySource>& sources);

class ResultsCopyWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsCopyWindow(const ResultsCopySpec& spec, QWidget* parent = nullptr);
    ~ResultsCopyWindow() override;

    // "Wklej": true when every task row was appended (the window then closes, as it does after a
    // paste that skipped refused rows).
    bool Wklej();

    kit::db::Query& Sources() const { return *sources_; }
    kit::db::Table& Tasks() const { return *tasks_; }
    kit::forms::DbGrid* SourcesGrid() const { return sourceGrid_; }
    kit::forms::DbGrid* TasksGrid() const { return taskGrid_; }
    QPushButton* PasteButton() const { return paste_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void followSource();
    void openTasks();
    // Appends `rows` to `target`; a refused row stops the paste (thrown) or is named in `skipped`.
    void paste(const QList<CopiedRow>& rows, const QString& target, const QStringList& copied,
               const Placeholders& placeholders, const std::function<void(const CopiedRow&, kit::db::Dataset&)>& copyRow,
               const CopyFill* fill, const QString& caption, QStringList& skipped) const;
    // The results dataset the rows go to and, for a family of targets, the fill of the pair.
    QString targetDataset(const CopyFill*& fill) const;

    const ResultsCopySpec& spec_;
    std::unique_ptr<kit::db::Query> sources_;
    std::unique_ptr<kit::db::DataSource> sourcesSource_;
    std::unique_ptr<kit::db::Table> tasks_;
    std::unique_ptr<kit::db::DataSource> tasksSource_;
    QString shownCode_;
    kit::forms::DbGrid* sourceGrid_;
    kit::forms::DbGrid* taskGrid_;
    QPushButton* paste_;
};

}  // namespace domains
