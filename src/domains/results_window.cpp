#include "domains/results_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/os/documents.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace domains {

namespace {

using kit::forms::NavigatorButton;

}  // namespace

ResultsWindow::ResultsWindow(const DomainDescriptor& descriptor, ResultsWindowSpec spec, QWidget* parent)
    : EditWindow(parent), d_(descriptor), spec_(std::move(spec))
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    kit::db::DataSource& source = sourceOf(d_.results);

    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&source);
    navigator_->setVisibleButtons({NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                   NavigatorButton::Last, NavigatorButton::Delete, NavigatorButton::Edit,
                                   NavigatorButton::Post, NavigatorButton::Cancel});
    const std::pair<NavigatorButton, const char*> hints[] = {
        {NavigatorButton::First, "Pierwszy rekord"},
        {NavigatorButton::Prior, "Poprzedni rekord"},
        {NavigatorButton::Next, "Następny rekord"},
        {NavigatorButton::Last, "Ostatni rekord"},
        {NavigatorButton::Delete, "Usuń bieżący rekord"},
        {NavigatorButton::Edit, "Edytuj bieżący rekord"},
        {NavigatorButton::Post, "Zatwierdź zmiany w bieżącym rekrdzie"},
        {NavigatorButton::Cancel, "Cofnij zmiany w bieżącym rekordzie"},
    };
    for (const auto& [button, hint] : hints)
        navigator_->setHint(button, QString::fromUtf8(hint));

    add_ = new QToolButton(this);
    add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    add_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    connect(add_, &QToolButton::clicked, this, &ResultsWindow::Dodaj);
    copy_ = new QPushButton(QStringLiteral("Kopiuj wyniki"), this);
    copy_->setToolTip(QStringLiteral("Kopiuj wyniki"));
    copy_->setVisible(static_cast<bool>(spec_.copy));
    connect(copy_, &QPushButton::clicked, this, &ResultsWindow::KopiujWyniki);
    calculate_ = new QPushButton(QStringLiteral("Oblicz"), this);
    calculate_->setToolTip(QStringLiteral("Wykonaj obliczenia"));
    QFont bold = calculate_->font();
    bold.setBold(true);
    calculate_->setFont(bold);
    connect(calculate_, &QPushButton::clicked, this, &ResultsWindow::Oblicz);
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Pomoc"), this);
    connect(help, &QPushButton::clicked, this, &ResultsWindow::Pomoc);

    auto* bar = new QHBoxLayout;
    bar->addWidget(navigator_);
    bar->addWidget(add_);
    bar->addWidget(copy_);
    bar->addWidget(calculate_);
    bar->addStretch();
    bar->addWidget(close_);
    bar->addWidget(help);

    grid_ = new kit::forms::DbGrid(this);
    grid_->setReadOnly(false);
    grid_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: yellow; }"));
    grid_->setDataSource(&source);
    grid_->setColumns(spec_.columns);
    installReadingsKeyFilter(*grid_, spec_.readings);
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { PokazKomorke(index.column()); });

    panel_ = new QPlainTextEdit(this);
    panel_->setReadOnly(true);
    summary_ = new QGridLayout;
    auto* foot = new QHBoxLayout;
    foot->addLayout(summary_, 3);
    foot->addWidget(panel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
    layout->addLayout(foot);
    resize(960, 600);

    results().open();
    kit::db::Table& method = DataModule4->TMetodaWybrana;
    method.open();
    reportingMode_ = method.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    method.close();
}

ResultsWindow::~ResultsWindow()
{
    if (DataModule4)
        results().close();
}

kit::db::Table& ResultsWindow::results() const
{
    return resultsTable(d_);
}

kit::db::Table& ResultsWindow::workplace() const
{
    return workplaceTable(d_);
}

void ResultsWindow::Dodaj()
{
    kit::db::Table& r = results();
    try {
        if (editing(r))
            r.post();
        if (editing(r)) {
            PokazKomunikat(QStringLiteral("Zbiór danych znajduje się w trybie edycji. Zatwierdź wprowadzone zmiany a "
                                          "następnie dodaj nowy rekord."),
                           1, QStringLiteral("O.K."));
            return;
        }
        r.append();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
    grid_->setFocus();
}

void ResultsWindow::KopiujWyniki()
{
    kit::db::Table& r = results();
    try {
        if (editing(r))
            r.post();
    } catch (const std::exception&) {
        kit::forms::reportError(kit::Error(QStringLiteral(
            "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie naciśnij "
            "przycisk \"Kopiuj wyniki\" jeśli chcesz kopiować wyniki  z innego stanowiska.")));
        return;
    }
    try {
        spec_.copy();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

bool ResultsWindow::Oblicz()
{
    // The text being typed in a cell belongs to the row before it is posted.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    return domains::Oblicz({&results(), &workplace(), d_.evaluatedField, [this] { return check(); },
                            [this](const MethodBlock& m) { computeAndPost(m); }});
}

void ResultsWindow::Pomoc()
{
    kit::os::Documents::open(SciezkaProgramu(QStringLiteral("\\Help\\") + spec_.help));
}

void ResultsWindow::PokazKomorke(int column)
{
    panel_->clear();
    const kit::db::Field* field = grid_->fieldAt(column);
    if (!field || results().isEmpty())
        return;
    panel_->setPlainText(clickedCellText(column + 1, field->asString(), spec_.readings));
}

kit::db::Dataset* ResultsWindow::ZbiorStrzezony()
{
    return &results();
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    EditWindow::closeEvent(event);
    if (event->isAccepted())
        results().close();
}

}  // namespace domains
