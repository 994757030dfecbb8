// The frame of the maintenance windows (backup, restore, repair, packing): the connection of the
// data module reopened for this program alone, the main window's grids frozen while the work
// runs, and the shared connection restored whatever happened; and the connection itself as the
// options window's test makes it.
#pragma once

#include "kit/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// Every dataset of the data module closed, the connection made to `place`, the order chain and
// the methods opened again (with `ustawienia` also the settings table, on its first row).
void ConnectDatabase(const kit::db::Connection& place, bool ustawienia = false);

// Reopens the connection for exclusive use. When another user holds the database: the shared
// connection is made again, the four datasets opened, `failureMessage` shown with the engine's text
// below it, and false returned.
bool OpenExclusive(const QString& failureMessage);
// Reopens the connection shared and opens the four datasets again.
void OpenShared();

// The main window's grids do not follow their datasets while it lives.
class GridFreeze {
public:
    GridFreeze();
    ~GridFreeze();
    GridFreeze(const GridFreeze&) = delete;
    GridFreeze& operator=(const GridFreeze&) = delete;
};

// The tables of the program's schema the connected database holds, in the schema's order.
QStringList DatabaseTables();
// Where the connected database lies, for the windows' disabled location fields.
QString DatabaseLocation();

// The location controls every maintenance window shows, disabled: drive, folder and table list.
struct DatabaseView {
    QComboBox* Disk = nullptr;         // DriveComboBox1
    QLineEdit* Katalog = nullptr;      // DirectoryListBox1
    QListWidget* Tabele = nullptr;     // FileListBox1
    void FillView();                   // from the connected database
};
QWidget* BuildDatabaseView(DatabaseView& view, QWidget* parent);

// The standard folder dialog "Wybierz folder:" opening at the program's folder: the chosen folder
// without a trailing separator (a drive's root as the drive alone, "C:"), empty when cancelled.
QString PickFolder();
// A dialog with the close box alone in its title bar.
Qt::WindowFlags WindowWithCloseButton();

// The buttons along a maintenance or exchange window: its own, then "Pomoc", which opens the help
// file beside the program (KatalogProgramu + `helpFile`), and "&Zamknij".
QHBoxLayout* BuildButtons(QDialog* window, const QList<QPushButton*>& own, const QString& helpFile);

// The window's progress bar: 0..100, keeping its last position.
QProgressBar* BuildProgressBar(QWidget* parent);
