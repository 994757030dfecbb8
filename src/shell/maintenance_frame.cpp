/*
 * Switches the data module's one connection between exclusive and shared use, and builds the
 * widgets that maintenance windows are put together from. Each switch runs through
 * ConnectDatabase, which closes the datasets, reopens the database with new parameters and opens
 * the working tables again. After OpenExclusive returns true the connection stays exclusive until
 * OpenShared or another reconnection. The connection functions reach the database through the
 * global DataModule4, which has to exist before they are called.
 */
#include "shell/maintenance_frame.h"

#include "core/data_module.h"
#include "kit/db/dataset.h"
#include "kit/db/errors.h"
#include "kit/error.h"
#include "core/glob.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QWidget>

using kit::db::Connection;
using kit::db::OpenMode;

namespace {

// How long maintenance waits for a lock that another program holds before it says so.
constexpr int kLockWaitMs = 1000;

void openAll()
{
    DataModule& dm = *DataModule4;
    dm.TKlient.open();
    dm.TZlecenie.open();
    dm.TZakresZlecenia.open();
    dm.TMetody.open();
}

void closeDatasets()
{
    for (kit::db::Dataset* d : DataModule4->Wszystkie())
        d->close();
}

// Works on a copy of the current parameters, so engine and location stay as they are and only the
// mode and the lock wait differ.
Connection inMode(OpenMode openMode)
{
    Connection c = DataModule4->Database1.connection();
    c.mode = openMode;
    // The current connection may be the exclusive one with its 1000 ms wait, so the shared mode
    // takes its wait from a fresh Connection instead of inheriting that value.
    if (openMode == OpenMode::Exclusive)
        c.busyTimeoutMs = kLockWaitMs;
    else
        c.busyTimeoutMs = Connection().busyTimeoutMs;
    return c;
}

}  // namespace

// An error from opening passes to the caller with the datasets already closed; OpenExclusive
// relies on being able to call this again from that state.
void ConnectDatabase(const Connection& place, bool ustawienia)
{
    DataModule& dm = *DataModule4;
    closeDatasets();
    dm.Database1.close();
    dm.Database1.open(place);
    openAll();
    if (ustawienia) {
        dm.TUstawienia.open();
        dm.TUstawienia.first();
    }
}

bool OpenExclusive(const QString& failureMessage)
{
    // Taken before the attempt, so the way back does not depend on what a failed opening leaves in
    // Database1.
    const Connection shared = inMode(OpenMode::Shared);
    try {
        ConnectDatabase(inMode(OpenMode::Exclusive));
        return true;
    } catch (const kit::db::DatabaseError& e) {
        // The tables are open again before the message appears. If this reconnection throws too,
        // the error leaves the function and no message is shown.
        ConnectDatabase(shared);
        kit::forms::Dialogs::message(failureMessage + QLatin1Char('\n') + e.message());
        return false;
    }
}

void OpenShared()
{
    ConnectDatabase(inMode(OpenMode::Shared));
}

GridFreeze::GridFreeze()
{
    DataModule& dm = *DataModule4;
    dm.TKlient.disableControls();
    dm.TZlecenie.disableControls();
    dm.TZakresZlecenia.disableControls();
}

// Runs on an exception as well, so the grids follow their datasets again however the work ends.
// The data module has to outlive the object.
GridFreeze::~GridFreeze()
{
    DataModule& dm = *DataModule4;
    dm.TKlient.enableControls();
    dm.TZlecenie.enableControls();
    dm.TZakresZlecenia.enableControls();
}

// Walks the schema and not the engine's list, so names come out in the schema's spelling and
// tables unknown to the program are left out. A closed database gives an empty list.
QStringList DatabaseTables()
{
    kit::db::Database& db = DataModule4->Database1;
    if (!db.isOpen())
        return {};
    const QStringList present = db.tableNames();
    QStringList out;
    for (const kit::db::TableDef& t : db.schema().tables)
        if (present.contains(t.name, Qt::CaseInsensitive))
            out << t.name;
    return out;
}

// For PostgreSQL a service "lab" with no schema set reads "lab (public)"; otherwise it is the
// folder with native separators.
QString DatabaseLocation()
{
    const kit::db::Database& db = DataModule4->Database1;
    const Connection& c = db.connection();
    if (c.engine == kit::db::Engine::PostgreSQL)
        return QStringLiteral("%1 (%2)").arg(c.service, c.pgSchema.isEmpty() ? QStringLiteral("public") : c.pgSchema);
    return QDir::toNativeSeparators(c.folder);
}

void DatabaseView::FillView()
{
    const QString backupPlace = DatabaseLocation();
    Disk->clear();
    // A folder C:\Dane gives "C:", and /home/dane gives "/".
    Disk->addItem(backupPlace.left(backupPlace.startsWith(QLatin1Char('/')) ? 1 : 2));
    Katalog->setText(backupPlace);
    Tabele->clear();
    Tabele->addItems(DatabaseTables());
}

// The controls belong to the returned widget and `view` only points at them, so it must not be
// used once that widget is gone.
QWidget* BuildDatabaseView(DatabaseView& view, QWidget* parent)
{
    auto* w = new QWidget(parent);
    view.Disk = new QComboBox(w);
    view.Disk->setObjectName(QStringLiteral("DriveComboBox1"));
    view.Katalog = new QLineEdit(w);
    view.Katalog->setObjectName(QStringLiteral("DirectoryListBox1"));
    view.Tabele = new QListWidget(w);
    view.Tabele->setObjectName(QStringLiteral("FileListBox1"));
    for (QWidget* c :
         {static_cast<QWidget*>(view.Disk), static_cast<QWidget*>(view.Katalog), static_cast<QWidget*>(view.Tabele)})
        c->setEnabled(false);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(view.Disk, 0, 0);
    l->addWidget(view.Katalog, 1, 0);
    l->addWidget(view.Tabele, 0, 1, 2, 1);
    l->setColumnStretch(1, 1);
    view.FillView();
    return w;
}

// The returned row has no parent yet; the caller has to add it to the window's layout.
QHBoxLayout* BuildButtons(QDialog* window, const QList<QPushButton*>& own, const QString& helpFile)
{
    auto* help = new QPushButton(QStringLiteral("Pomoc"), window);
    help->setObjectName(QStringLiteral("Pomoc"));
    auto* closeButton = new QPushButton(QStringLiteral("&Zamknij"), window);
    closeButton->setObjectName(QStringLiteral("Zamknij"));
    QObject::connect(help, &QPushButton::clicked, window,
                     [helpFile] { kit::os::Documents::open(ProgramPath(helpFile)); });
    QObject::connect(closeButton, &QPushButton::clicked, window, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : own)
        row->addWidget(b);
    row->addWidget(help);
    row->addWidget(closeButton);
    return row;
}

QProgressBar* BuildProgressBar(QWidget* parent)
{
    auto* p = new QProgressBar(parent);
    p->setObjectName(QStringLiteral("ProgressBar1"));
    p->setRange(0, 100);
    p->setValue(0);
    return p;
}

QString PickFolder()
{
    QString folder = kit::forms::Dialogs::folder(QStringLiteral("Wybierz folder:"), KatalogProgramu);
    // The size check keeps a lone "/" whole and ends the loop at once on the empty string of a
    // cancelled dialog.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    return QDir::toNativeSeparators(folder);
}

Qt::WindowFlags WindowWithCloseButton()
{
    // CustomizeWindowHint switches off the default title bar buttons, so only the hints listed
    // here apply.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}
