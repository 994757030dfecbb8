/*
 * Takes the user from a button of the main window to a saved report. Opening the window collects
 * the report data, narrowed to one scope line when asked, and ties a builder to that data and to a
 * progress grid; a run then asks about an existing file, builds the document in memory, saves it,
 * offers to open it and closes the window. The path, save and error helpers are free functions
 * without state of their own, so another report window can use the same steps. InstallWindows()
 * has to run before the buttons do anything, because it registers their actions.
 */
#include "report/report_window.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/rtf_export.h"
#include "core/rtf_export_window.h"
#include "core/safe_file_name.h"
#include "domains/physical/emission/emission_domain.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "report/card_settings_window.h"
#include "report/emission_report_window.h"
#include "report/report_settings_window.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report {

// The progress rows in the window's grid: "Gotowe" in bold green.
class ReportWindow::ProgressSink : public ReportProgress {
public:
    explicit ProgressSink(QTableWidget& grid) : grid_(grid) {}
    void SetFirst(const QString& cellText) override
    {
        // A row that is already there is reused, so the first text replaces what stood in row 0
        // and adds nothing below it. The table owns the items given to it and deletes the one
        // replaced.
        if (grid_.rowCount() == 0)
            grid_.setRowCount(1);
        grid_.setItem(0, 0, new QTableWidgetItem(cellText));
        last_ = 0;
        // repaint() asks for painting at once, while the update() in Dodaj leaves it to the event
        // loop, which does not run while a build holds the thread.
        grid_.repaint();
    }
    void Dodaj(const QString& cellText) override
    {
        // The old row count is the index of the new row: with one row present the text goes to row
        // 1.
        const int r = grid_.rowCount();
        grid_.setRowCount(r + 1);
        grid_.setItem(r, 0, new QTableWidgetItem(cellText));
        last_ = r;
        grid_.viewport()->update();
    }
    void Gotowe() override
    {
        auto* item = new QTableWidgetItem(QStringLiteral("Gotowe"));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setForeground(QBrush(QColor(0, 128, 0)));
        // The mark goes beside the row written last, so this has to follow the SetFirst or Dodaj
        // it finishes. Called twice for one row, it replaces the mark.
        grid_.setItem(last_, 1, item);
        grid_.repaint();
    }

private:
    QTableWidget& grid_;
    int last_ = 0;
};

ReportWindow::ReportWindow(DataModule& dm, int scope, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm132"));
    // The data comes before the controls because AddReportControls() reads the client from it to
    // propose the file name.
    reportData_ = std::make_unique<ReportData>(dm);
    if (scope != 0)
        reportData_->NarrowToScope(scope);
    // A borrowed pointer for code that reaches the report data through the global; the window
    // keeps the ownership and the destructor takes the pointer back.
    DMSprawozdanie = reportData_.get();

    const ReportControls c = AddReportControls(*this, reportData_->TKlient);
    edit1_ = c.edit1;
    speedButton1_ = c.speedButton1;
    speedButton3_ = c.speedButton3;
    bitBtn1_ = c.bitBtn1;
    label2_ = c.label2;
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, 382);
    grid_->setColumnWidth(1, 86);
    grid_->verticalHeader()->setDefaultSectionSize(19);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row 0 is there from the start for SetFirst, so a Dodaj appends from row 1 on.
    grid_->setRowCount(1);

    // The shared layout ends with Label2; the grid goes below it and takes the spare height. It
    // stays hidden until CreateReport() shows it.
    c.layout->addWidget(grid_, 1);
    grid_->hide();
    resize(520, 140);

    progress_ = std::make_unique<ProgressSink>(*grid_);
    // The builder is given references to the data and the progress sink, so both must exist before
    // it and outlive it.
    builder_ = std::make_unique<ReportBuilder>(dm.Database1, *reportData_, *progress_);

    connect(speedButton1_, &QPushButton::clicked, this, &ReportWindow::PickPath);
    connect(speedButton3_, &QPushButton::clicked, this, [this] { Reported([this] { CreateReport(); }); });
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::close);
}

ReportWindow::~ReportWindow()
{
    // The builder goes first, while the data, the sink and the global pointer it may use are still
    // valid.
    builder_.reset();
    // Both globals are cleared only when they still point here, so closing this window leaves
    // alone a pointer that a later one has set.
    if (DMSprawozdanie == reportData_.get())
        DMSprawozdanie = nullptr;
    if (Form132 == this)
        Form132 = nullptr;
}

// The widgets are children of the window, which deletes them; the returned pointers are borrowed
// and end with it. The function installs the window's layout, so it must be called once, on a
// window that has none yet.
ReportControls AddReportControls(QDialog& window, kit::db::Dataset& client)
{
    window.setWindowTitle(QStringLiteral("Utwórz sprawozdanie z badań."));
    ReportControls c;
    auto* label1 = new QLabel(QStringLiteral("Zapisz w:"), &window);
    label1->setObjectName(QStringLiteral("Label1"));
    c.edit1 = new QLineEdit(DefaultReportPath(client), &window);
    c.edit1->setObjectName(QStringLiteral("Edit1"));
    // The path cannot be typed, which leaves the "..." button as the user's way to change it, and
    // that way adds the extension.
    c.edit1->setReadOnly(true);
    c.edit1->setMinimumWidth(382);
    c.edit1->setBackgroundRole(QPalette::Button);
    c.speedButton1 = new QPushButton(QStringLiteral("..."), &window);
    c.speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    c.speedButton1->setToolTip(QStringLiteral("Wybierz katalog i nazwę sprawozdania."));
    c.speedButton3 = new QPushButton(QStringLiteral("Utwórz sprawozdanie"), &window);
    c.speedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    c.speedButton3->setToolTip(QStringLiteral("Utwórz sprawozdanie z badań."));
    c.bitBtn1 = new QPushButton(QStringLiteral("Zamknij"), &window);
    c.bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    c.label2 =
        new QLabel(QStringLiteral("Trwa generowanie sprawozdania, proszę czekać może to zająć kilka minut."), &window);
    c.label2->setObjectName(QStringLiteral("Label2"));
    c.label2->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    auto* path = new QHBoxLayout;
    path->addWidget(label1);
    path->addWidget(c.edit1, 1);
    path->addWidget(c.speedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.speedButton3);
    buttons->addWidget(c.bitBtn1);
    c.layout = new QVBoxLayout(&window);
    c.layout->addLayout(path);
    c.layout->addLayout(buttons);
    c.layout->addWidget(c.label2);
    c.label2->hide();
    return c;
}

// Catches what derives from std::exception; anything else thrown passes on to the caller. The rest
// of the step is skipped, so a failed CreateReport() never reaches its close().
void Reported(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

QString DefaultReportPath(kit::db::Dataset& client)
{
    // Without a client row no field is read and the proposed name is built from an empty text plus
    // ".rtf".
    const QString name = client.isEmpty() ? QString() : client.fieldByName(QStringLiteral("NazwaSkrocona")).asString();
    return DefaultDocumentPath(SafeFileName(name) + QStringLiteral(".rtf"));
}

void PickReportPath(QLineEdit& path)
{
    // The dialog does not ask about an existing file: "Utwórz sprawozdanie" asks once, for
    // whichever way the path was chosen.
    const QString chosen =
        kit::forms::Dialogs::saveFileName(QString(), path.text(), QStringLiteral("Dokument (*.rtf)"), true);
    if (!chosen.isEmpty())
        path.setText(NameWithRtfExtension(chosen));
}

bool MayReplaceReport(const QString& path)
{
    // Every report of a client is proposed under the same name: an older report there, of the
    // whole order, of another scope line or of another kind, is replaced only when the user says so.
    return !QFileInfo::exists(path) ||
           PokazKomunikat(QStringLiteral("Plik ") + QDir::toNativeSeparators(path) +
                              QStringLiteral(" już istnieje.\nCzy chcesz go zastąpić nowym sprawozdaniem?"),
                          2, QStringLiteral("Tak")) == 1;
}

void SaveReport(const QStringList& document, const QString& path)
{
    RtfDocument file;
    file.AddFragment(document);
    file.Zapisz(path);
}

void OfferToOpen(const QString& path)
{
    // Qt's message box breaks the line at LF, where the system's box breaks it at CR.
    if (kit::forms::Dialogs::askWarningYesNo(QStringLiteral("Przygotowano sprawozdanie z badań: ") + path +
                                             QLatin1Char('\n') + QStringLiteral("Czy chcesz otworzyć sprawozdanie.")))
        OpenSavedDocument(path);
}

void ReportWindow::PickPath() { PickReportPath(*edit1_); }

void ReportWindow::CreateReport()
{
    // The path is read once, so the file asked about, the one written and the one offered for
    // opening are the same.
    const QString path = edit1_->text();
    if (!MayReplaceReport(path))
        return;
    // Makes room for the progress rows; the width the user set is kept.
    resize(width(), 360);
    label2_->show();
    grid_->show();
    // Create() has finished before SaveReport() is entered, so an error while building cannot
    // touch an older file at that path.
    SaveReport(builder_->Create(), path);
    OfferToOpen(path);
    close();
}

namespace {

void open(int scope)
{
    // The order of the tests matters: the data module is checked before its table is used. With no
    // order to report on, the button does nothing and shows no message.
    if (!DataModule4 || !DataModule4->TZlecenie.isOpen() || DataModule4->TZlecenie.isEmpty())
        return;
    kit::forms::openModal(Form132, *DataModule4, scope);
}

}  // namespace

void InstallWindows()
{
    RegisterAction(QStringLiteral("SpeedButton24"), [] { open(0); });
    RegisterAction(QStringLiteral("SprawozdanieZakresu"), [] {
        // The scope line is looked up when the button is pressed and not when the action is
        // registered, so the report follows the line current at that moment. Its NumerRec becomes
        // the scope.
        kit::db::Table& z = DataModule4->TZakresZlecenia;
        if (z.isOpen() && !z.isEmpty())
            open(z.fieldByName(QStringLiteral("NumerRec")).asInteger());
    });
    // The noise-emission description window's "Sprawozdanie z badań": its own report, of the description the
    // window holds current.
    emission::openEmissionReport = [] { OpenEmissionReport(0); };
    RegisterAction(QStringLiteral("Panel39"), openReportSettings);
    RegisterAction(QStringLiteral("Panel38"), openCardSettings);
}

}  // namespace report
