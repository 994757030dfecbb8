/*
 * Builds the common dialog of the results exchange windows from the texts in one description, and
 * leaves choosing the file and the exchange itself to the derived window. The client, order and
 * scope controls are bound to the sources of the shared DataModule4, so they follow the record
 * that is current there. The buttons reach the virtual browseFile() and run() through lambdas that
 * fire after construction, when the derived overrides are in place. currentScopeLine() gives the
 * derived window the key to work on.
 */
#include "shell/exchange_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/os/documents.h"
#include "shell/maintenance_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

ExchangeWindow::ExchangeWindow(const Opis& description, QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(description.name);
    setWindowTitle(description.title);
    DataModule& dm = *DataModule4;

    auto* noteFrame = new QFrame(this);
    noteFrame->setFrameShape(QFrame::Box);
    auto* note = new QLabel(description.note, noteFrame);
    note->setWordWrap(true);
    auto* nl = new QVBoxLayout(noteFrame);
    nl->addWidget(note);

    auto* scopeFrame = new QGroupBox(description.scopeFrame, this);
    client_ = new kit::forms::DbEdit(scopeFrame);
    client_->setObjectName(QStringLiteral("Klient"));
    client_->setDataSource(&dm.DSKlient);
    client_->setDataField(QStringLiteral("NazwaSkrocona"));
    client_->setReadOnly(true);
    order_ = new kit::forms::DbEdit(scopeFrame);
    order_->setObjectName(QStringLiteral("Zlecenie"));
    order_->setDataSource(&dm.DSZlecenie);
    order_->setDataField(QStringLiteral("NumerEwidencyjnyZlecania"));
    order_->setReadOnly(true);
    scopeLines_ = new kit::forms::DbGrid(scopeFrame);
    scopeLines_->setObjectName(QStringLiteral("DBGrid1"));
    scopeLines_->setDataSource(&dm.DSZakresZlecenia);
    scopeLines_->setColumns(
        {kit::forms::GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 200),
         kit::forms::GridColumn(QStringLiteral("Zwiozek"), QStringLiteral("Oznaczany związek"), 200)});
    scopeLines_->setReadOnly(true);
    auto* zl = new QGridLayout(scopeFrame);
    zl->addWidget(new QLabel(QStringLiteral("Klient:"), scopeFrame), 0, 0);
    zl->addWidget(client_, 0, 1);
    zl->addWidget(new QLabel(QStringLiteral("Zlecenie:"), scopeFrame), 1, 0);
    zl->addWidget(order_, 1, 1);
    zl->addWidget(scopeLines_, 2, 0, 1, 2);

    auto* fileFrame = new QGroupBox(description.fileFrame, this);
    file_ = new QLineEdit(fileFrame);
    file_->setObjectName(QStringLiteral("Edit1"));
    // The path cannot be typed: the field is disabled, and its text is left to code that reaches
    // it through File().
    file_->setEnabled(false);
    browseFile_ = new QToolButton(fileFrame);
    browseFile_->setObjectName(QStringLiteral("WybierzPlik"));
    browseFile_->setText(QStringLiteral("..."));
    auto* pl = new QHBoxLayout(fileFrame);
    pl->addWidget(file_, 1);
    pl->addWidget(browseFile_);

    run_ = new QPushButton(description.button, this);
    run_->setObjectName(description.button);
    QHBoxLayout* buttons = BuildButtons(this, {run_}, QStringLiteral("\\Help\\EKSPORT_IMPORT.pdf"));

    auto* progress = new QStatusBar(this);
    progress_ = BuildProgressBar(progress);
    status_ = new QLabel(progress);
    status_->setObjectName(QStringLiteral("Status"));
    progress->addWidget(progress_);
    progress->addWidget(status_, 1);
    progress->setSizeGripEnabled(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(noteFrame);
    // Only the order of the two frames differs; the scope frame has stretch 1 either way, so the
    // grid takes the spare height.
    if (description.fileFirst) {
        l->addWidget(fileFrame);
        l->addWidget(scopeFrame, 1);
    } else {
        l->addWidget(scopeFrame, 1);
        l->addWidget(fileFrame);
    }
    l->addLayout(buttons);
    l->addWidget(progress);

    connect(scopeLines_, &QAbstractItemView::clicked, this, [this] { status_->clear(); });
    // Cleared after browseFile() returns, whatever was chosen, so the result of an earlier run
    // does not stand beside a new path.
    connect(browseFile_, &QToolButton::clicked, this, [this] {
        browseFile();
        status_->clear();
    });
    // An exception must not leave a slot and pass through Qt's event loop, so a failure of run()
    // ends here as a report.
    connect(run_, &QPushButton::clicked, this, [this] {
        try {
            run();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    resize(520, 520);
}

int ExchangeWindow::currentScopeLine()
{
    kit::db::Dataset& z = DataModule4->TZakresZlecenia;
    // A field can be read only from a current record, so a closed or empty dataset is answered
    // before the lookup.
    if (!z.isOpen() || z.isEmpty())
        return 0;
    return z.fieldByName(QStringLiteral("NumerRec")).asInteger();
}
