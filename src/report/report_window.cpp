#include "report/report_window.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/rtf_export.h"
#include "core/rtf_export_window.h"
#include "core/safe_file_name.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "report/card_settings_window.h"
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
    void SetFirst(const QString& tekst) override
    {
        if (grid_.rowCount() == 0)
            grid_.setRowCount(1);
        grid_.setItem(0, 0, new QTableWidgetItem(tekst));
        ostatni_ = 0;
        grid_.repaint();
    }
    void Dodaj(const QString& tekst) override
    {
        const int r = grid_.rowCount();
        grid_.setRowCount(r + 1);
        grid_.setItem(r, 0, new QTableWidgetItem(tekst));
        ostatni_ = r;
        grid_.viewport()->update();
    }
    void Gotowe() override
    {
        auto* item = new QTableWidgetItem(QStringLiteral("Gotowe"));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setForeground(QBrush(QColor(0, 128, 0)));
        grid_.setItem(ostatni_, 1, item);
        grid_.repaint();
    }

private:
    QTableWidget& grid_;
    int ostatni_ = 0;
};

ReportWindow::ReportWindow(DataModule& dm, int zakres, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm132"));
    setWindowTitle(QStringLiteral("Utwórz sprawozdanie z badań."));
    dane_ = std::make_unique<ReportData>(dm);
    if (zakres != 0)
        dane_->NarrowToScope(zakres);
    DMSprawozdanie = dane_.get();

    auto* label1 = new QLabel(QStringLiteral("Zapisz w:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    const QString klient = dane_->TKlient.isEmpty()
                               ? QString()
                               : dane_->TKlient.fieldByName(QStringLiteral("NazwaSkrocona")).asString();
    edit1_ = new QLineEdit(DefaultDocumentPath(SafeFileName(klient) + QStringLiteral(".rtf")), this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setReadOnly(true);
    edit1_->setMinimumWidth(382);
    edit1_->setBackgroundRole(QPalette::Button);
    speedButton1_ = new QPushButton(QStringLiteral("..."), this);
    speedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
    speedButton1_->setToolTip(QStringLiteral("Wybierz katalog i nazwę sprawozdania."));
    speedButton3_ = new QPushButton(QStringLiteral("Utwórz sprawozdanie"), this);
    speedButton3_->setObjectName(QStringLiteral("SpeedButton3"));
    speedButton3_->setToolTip(QStringLiteral("Utwórz sprawozdanie z badań."));
    bitBtn1_ = new QPushButton(QStringLiteral("Zamknij"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    label2_ = new QLabel(QStringLiteral("Trwa generowanie sprawozdania, proszę czekać może to zająć kilka minut."), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, 382);
    grid_->setColumnWidth(1, 86);
    grid_->verticalHeader()->setDefaultSectionSize(19);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setRowCount(1);

    auto* sciezka = new QHBoxLayout;
    sciezka->addWidget(label1);
    sciezka->addWidget(edit1_, 1);
    sciezka->addWidget(speedButton1_);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(speedButton3_);
    przyciski->addWidget(bitBtn1_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(sciezka);
    uklad->addLayout(przyciski);
    uklad->addWidget(label2_);
    uklad->addWidget(grid_, 1);
    label2_->hide();
    grid_->hide();
    resize(520, 140);

    postep_ = std::make_unique<ProgressSink>(*grid_);
    builder_ = std::make_unique<ReportBuilder>(dm.Database1, *dane_, *postep_);

    connect(speedButton1_, &QPushButton::clicked, this, &ReportWindow::PickPath);
    connect(speedButton3_, &QPushButton::clicked, this, &ReportWindow::CreateReport);
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::close);
}

ReportWindow::~ReportWindow()
{
    builder_.reset();
    if (DMSprawozdanie == dane_.get())
        DMSprawozdanie = nullptr;
    if (Form132 == this)
        Form132 = nullptr;
}

void ReportWindow::PickPath()
{
    // The dialog does not ask about an existing file: "Utwórz sprawozdanie" asks once, for
    // whichever way the path was chosen.
    const QString wybrana =
        kit::forms::Dialogs::saveFileName(QString(), edit1_->text(), QStringLiteral("Dokument (*.rtf)"), true);
    if (!wybrana.isEmpty())
        edit1_->setText(NameWithRtfExtension(wybrana));
}

void ReportWindow::CreateReport()
{
    // Every report of a client is proposed under the same name: an older report there, of the
    // whole order or of another scope line, is replaced only when the user says so.
    const QString target = edit1_->text();
    if (QFileInfo::exists(target) &&
        PokazKomunikat(QStringLiteral("Plik ") + QDir::toNativeSeparators(target) +
                           QStringLiteral(" już istnieje.\nCzy chcesz go zastąpić nowym sprawozdaniem?"),
                       2, QStringLiteral("Tak")) != 1)
        return;
    resize(width(), 360);
    label2_->show();
    grid_->show();
    RtfDocument dokument;
    dokument.AddFragment(builder_->Create());
    const QString sciezka = edit1_->text();
    dokument.Zapisz(sciezka);
    // Qt's message box breaks the line at LF, where the system's box breaks it at CR.
    if (kit::forms::Dialogs::askWarningYesNo(QStringLiteral("Przygotowano sprawozdanie z badań: ") + sciezka +
                                             QLatin1Char('\n') + QStringLiteral("Czy chcesz otworzyć sprawozdanie.")))
        OpenSavedDocument(sciezka);
    close();
}

namespace {

void otworz(int zakres)
{
    if (!DataModule4 || !DataModule4->TZlecenie.isOpen() || DataModule4->TZlecenie.isEmpty())
        return;
    kit::forms::openModal(Form132, *DataModule4, zakres);
}

}  // namespace

void InstallWindows()
{
    RegisterAction(QStringLiteral("SpeedButton24"), [] { otworz(0); });
    RegisterAction(QStringLiteral("SprawozdanieZakresu"), [] {
        kit::db::Table& z = DataModule4->TZakresZlecenia;
        if (z.isOpen() && !z.isEmpty())
            otworz(z.fieldByName(QStringLiteral("NumerRec")).asInteger());
    });
    RegisterAction(QStringLiteral("Panel39"), openReportSettings);
    RegisterAction(QStringLiteral("Panel38"), openCardSettings);
}

}  // namespace report
