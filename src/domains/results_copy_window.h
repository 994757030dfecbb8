// The copy of task results (`TForm34`, `TForm80`, `TForm39`, `TForm43`, and of the lighting rooms'
// rows `TForm50`, `TForm88`, ...): the workplaces of every order of the current client (or the rooms
// of every client) in a family of domains, the task rows of the chosen one, and "Wklej", which
// appends copies of their typed fields to the current workplace of the results window.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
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

struct ResultsCopySpec {
    QString name;     // objectName, "TForm34"
    QString caption;
    QList<CopySource> sources;
    QString target;   // the results window's dataset, "THalasWyniki"
    QStringList copied;  // the typed fields, copied as their types take them
    QList<kit::forms::GridColumn> taskColumns;  // the lower grid
    // The current client's workplaces, or the rooms of every client (the lighting domains).
    enum class Listing { ClientWorkplaces, EveryClientsRooms };
    Listing listing = Listing::ClientWorkplaces;
    // Display formats of the lower grid's computed fields ("AxSr" shown as "0.00").
    QList<std::pair<QString, QString>> taskFormats = {};
    // In place of `copied`: a row's own copy, into the appended target row.
    std::function<void(kit::db::Dataset& source, kit::db::Dataset& target)> copyRow = {};
};

// The rooms of the sources' domains of every client, newest order first: the client's short name
// and address, the order's number and date, the room's date, name and key (`NrStanowiska`) and
// its domain.
QString everyClientsRoomsSql(const QList<CopySource>& sources);

class ResultsCopyWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsCopyWindow(const ResultsCopySpec& spec, QWidget* parent = nullptr);
    ~ResultsCopyWindow() override;

    // "Wklej": true when every task row was appended (the window then closes).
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
