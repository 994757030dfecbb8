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
constexpr int kCzekanieNaBlokade = 1000;

void otworzCztery()
{
    DataModule& dm = *DataModule4;
    dm.TKlient.open();
    dm.TZlecenie.open();
    dm.TZakresZlecenia.open();
    dm.TMetody.open();
}

void zamknijZbiory()
{
    for (kit::db::Dataset* d : DataModule4->Wszystkie())
        d->close();
}

Connection wTrybie(OpenMode tryb)
{
    Connection c = DataModule4->Database1.connection();
    c.mode = tryb;
    if (tryb == OpenMode::Exclusive)
        c.busyTimeoutMs = kCzekanieNaBlokade;
    else
        c.busyTimeoutMs = Connection().busyTimeoutMs;
    return c;
}

}  // namespace

void ConnectDatabase(const Connection& place, bool ustawienia)
{
    DataModule& dm = *DataModule4;
    zamknijZbiory();
    dm.Database1.close();
    dm.Database1.open(place);
    otworzCztery();
    if (ustawienia) {
        dm.TUstawienia.open();
        dm.TUstawienia.first();
    }
}

bool OpenExclusive(const QString& komunikat)
{
    const Connection wspolne = wTrybie(OpenMode::Shared);
    try {
        ConnectDatabase(wTrybie(OpenMode::Exclusive));
        return true;
    } catch (const kit::db::DatabaseError& e) {
        ConnectDatabase(wspolne);
        kit::forms::Dialogs::message(komunikat + QLatin1Char('\n') + e.message());
        return false;
    }
}

void OpenShared()
{
    ConnectDatabase(wTrybie(OpenMode::Shared));
}

GridFreeze::GridFreeze()
{
    DataModule& dm = *DataModule4;
    dm.TKlient.disableControls();
    dm.TZlecenie.disableControls();
    dm.TZakresZlecenia.disableControls();
}

GridFreeze::~GridFreeze()
{
    DataModule& dm = *DataModule4;
    dm.TKlient.enableControls();
    dm.TZlecenie.enableControls();
    dm.TZakresZlecenia.enableControls();
}

QStringList DatabaseTables()
{
    kit::db::Database& db = DataModule4->Database1;
    if (!db.isOpen())
        return {};
    const QStringList obecne = db.tableNames();
    QStringList out;
    for (const kit::db::TableDef& t : db.schema().tables)
        if (obecne.contains(t.name, Qt::CaseInsensitive))
            out << t.name;
    return out;
}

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
    const QString miejsce = DatabaseLocation();
    Disk->clear();
    Disk->addItem(miejsce.left(miejsce.startsWith(QLatin1Char('/')) ? 1 : 2));
    Katalog->setText(miejsce);
    Tabele->clear();
    Tabele->addItems(DatabaseTables());
}

QWidget* BuildDatabaseView(DatabaseView& widok, QWidget* parent)
{
    auto* w = new QWidget(parent);
    widok.Disk = new QComboBox(w);
    widok.Disk->setObjectName(QStringLiteral("DriveComboBox1"));
    widok.Katalog = new QLineEdit(w);
    widok.Katalog->setObjectName(QStringLiteral("DirectoryListBox1"));
    widok.Tabele = new QListWidget(w);
    widok.Tabele->setObjectName(QStringLiteral("FileListBox1"));
    for (QWidget* c : {static_cast<QWidget*>(widok.Disk), static_cast<QWidget*>(widok.Katalog),
                       static_cast<QWidget*>(widok.Tabele)})
        c->setEnabled(false);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(widok.Disk, 0, 0);
    l->addWidget(widok.Katalog, 1, 0);
    l->addWidget(widok.Tabele, 0, 1, 2, 1);
    l->setColumnStretch(1, 1);
    widok.FillView();
    return w;
}

QHBoxLayout* BuildButtons(QDialog* okno, const QList<QPushButton*>& wlasne, const QString& plikPomocy)
{
    auto* pomoc = new QPushButton(QStringLiteral("Pomoc"), okno);
    pomoc->setObjectName(QStringLiteral("Pomoc"));
    auto* zamknij = new QPushButton(QStringLiteral("&Zamknij"), okno);
    zamknij->setObjectName(QStringLiteral("Zamknij"));
    QObject::connect(pomoc, &QPushButton::clicked, okno,
                     [plikPomocy] { kit::os::Documents::open(ProgramPath(plikPomocy)); });
    QObject::connect(zamknij, &QPushButton::clicked, okno, &QDialog::reject);
    auto* wiersz = new QHBoxLayout;
    wiersz->addStretch();
    for (QPushButton* b : wlasne)
        wiersz->addWidget(b);
    wiersz->addWidget(pomoc);
    wiersz->addWidget(zamknij);
    return wiersz;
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
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    return QDir::toNativeSeparators(folder);
}

Qt::WindowFlags WindowWithCloseButton()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}
