/*
 * Builds the window around a query, a filter panel and a grid, and leaves the query text, display
 * texts, printing and export to the derived class. Wykonaj() takes the path from a click in the
 * panel to fresh rows: BuildQuery(), then RunQuery(), which opens the query and calls SetTexts().
 * This constructor runs no query, because those virtual methods are not yet those of the derived
 * class; a derived constructor can call RunQuery() itself.
 */
#include "lab/equipment_register_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/os/documents.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

EquipmentRegisterWindow::EquipmentRegisterWindow(const EquipmentFilterPanel::Opis& panel, const QString& printHint,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      Query1(DataModule4->Database1),
      DSQuery1(&Query1)
{
    Query1.setName(QStringLiteral("Query1"));
    Query1.setReadOnly(true);
    setFilter_ = new QPushButton(QStringLiteral("Ustaw filtr"), this);
    print_ = new QPushButton(QStringLiteral("Drukuj"), this);
    print_->setToolTip(printHint);
    help_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this);
    help_->setToolTip(QStringLiteral("Pomoc"));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Przygotuj wydruk"), this, [this] {
        // Printing and exporting catch their errors inside the handler, since an exception must
        // not pass through Qt's event loop.
        try {
            Przygotuj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    menu_->addAction(QStringLiteral("Eksportuj do pliku"), this, [this] {
        try {
            Eksportuj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    panel_ = new EquipmentFilterPanel(panel, this);
    panel_->hide();
    grid_ = new kit::forms::DbGrid(this);
    grid_->setDataSource(&DSQuery1);
    grid_->setReadOnly(true);
    grid_->setStripeColour(KolorWierszaSiatki);

    connect(setFilter_, &QPushButton::clicked, this, [this] { panel_->setVisible(!panel_->isVisible()); });
    connect(print_, &QPushButton::clicked, this,
            [this] { menu_->popup(print_->mapToGlobal(QPoint(0, print_->height()))); });
    connect(help_, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Rejestry.pdf"))); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(panel_, &EquipmentFilterPanel::runClicked, this, &EquipmentRegisterWindow::Wykonaj);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(setFilter_);
    topRow->addWidget(print_);
    topRow->addWidget(help_);
    topRow->addStretch();
    topRow->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addWidget(panel_);
    layout->addWidget(grid_, 1);
    resize(980, 560);
}

EquipmentRegisterWindow::~EquipmentRegisterWindow()
{
    Query1.close();
}

void EquipmentRegisterWindow::Wykonaj()
{
    SqlQuery query;
    // Building and running are guarded apart: a failed build returns with the panel still open and
    // the old rows in the grid, while a failed run is reported after the panel is hidden.
    try {
        query = BuildQuery();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return;
    }
    panel_->hide();
    try {
        RunQuery(query);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void EquipmentRegisterWindow::RunQuery(const SqlQuery& query)
{
    Query1.disableControls();
    // The destructor resumes the controls on an exception as well, so the grid cannot stay frozen.
    // On success it runs after SetTexts(), and the grid redraws with the display texts in place.
    struct Resume {
        kit::db::Query& q;
        ~Resume() { q.enableControls(); }
    } resume{Query1};
    SetQuery(Query1, query);
    SetTexts();
}
