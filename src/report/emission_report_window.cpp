/*
 * Shows a modal dialog that builds one RTF report, saves it under the chosen path and offers to
 * open it. The function that opens the dialog first prepares the datasets and puts the cursor on
 * the requested description, because the dialog itself receives only the data module. The datasets
 * must stay open until the modal call returns.
 */
#include "report/emission_report_window.h"

#include "core/data_module.h"
#include "kit/forms/opener.h"
#include "report/report_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace report {

EmissionReportWindow::EmissionReportWindow(DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm133"));
    builder_ = std::make_unique<EmissionReport>(dm);
    const ReportControls c = AddReportControls(*this, dm.TKlient);
    edit1_ = c.edit1;
    speedButton1_ = c.speedButton1;
    speedButton3_ = c.speedButton3;
    bitBtn1_ = c.bitBtn1;
    label2_ = c.label2;
    resize(520, 120);

    connect(speedButton1_, &QPushButton::clicked, this, &EmissionReportWindow::PickPath);
    connect(speedButton3_, &QPushButton::clicked, this, [this] { Reported([this] { CreateReport(); }); });
    connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::close);
}

EmissionReportWindow::~EmissionReportWindow()
{
    // The check leaves the global alone when it already points at another window.
    if (Form133 == this)
        Form133 = nullptr;
}

void EmissionReportWindow::PickPath() { PickReportPath(*edit1_); }

void EmissionReportWindow::CreateReport()
{
    const QString path = edit1_->text();
    if (!MayReplaceReport(path))
        return;
    label2_->show();
    // Draws the label at once; the build below does not return to the event loop, where the paint
    // would otherwise happen.
    repaint();
    SaveReport(builder_->Create(), path);
    label2_->hide();
    OfferToOpen(path);
    close();
}

void OpenEmissionReport(int description)
{
    if (!DataModule4)
        return;
    DataModule& dm = *DataModule4;
    const OpenedWhileNeeded opened{&dm.DatasetNamed(QStringLiteral("THalSrZlecenie")),
                                   &dm.DatasetNamed(QStringLiteral("THalSrZrodlo")),
                                   &dm.DatasetNamed(QStringLiteral("THalSrPunkt"))};
    kit::db::Table& descriptions = dm.DatasetNamed(QStringLiteral("THalSrZlecenie"));
    // 0 keeps the current record, and so does a key that is already current. The emptiness test
    // comes first so that no field is read without a row.
    if (description != 0 &&
        (descriptions.isEmpty() || descriptions.fieldByName(QStringLiteral("NumerRec")).asInteger() != description))
        descriptions.locate(QStringLiteral("NumerRec"), description);
    kit::forms::openModal(Form133, dm);
}

}  // namespace report
