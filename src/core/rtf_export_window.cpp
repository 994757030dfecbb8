/*
 * Lets the user choose where a generated document goes, writes it there and offers to open it. The
 * path starts from DocumentsFolder and the descriptor's file name; PickFile may replace it, and
 * Eksportuj reads it back from the line edit, the one place where it is held. The descriptor's
 * callbacks bring the precondition and the document, so the window itself knows nothing of the
 * data it exports.
 */
#include "core/rtf_export_window.h"

#include "core/glob.h"

#include "core/settings_file.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString DefaultDocumentPath(const QString& fileName)
{
    QString folder = DocumentsFolder();
    // Trailing separators of either kind are dropped so that the join below puts in its own:
    // "C:\Raporty\" and "C:\Raporty" both give "C:\Raporty\x.rtf". A folder of a single character
    // is left as it is.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + fileName);
}

QString NameWithRtfExtension(const QString& name)
{
    // "a.rtf.bak" is kept, while "A.RTF" becomes "A.RTF.rtf".
    if (name.contains(QLatin1String(".rtf"), Qt::CaseSensitive))
        return name;
    return name + QStringLiteral(".rtf");
}

RtfExportWindow::RtfExportWindow(RtfExportDescriptor description, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      description_(std::move(description))
{
    setWindowTitle(description_.Tytul);

    auto* frame = new QGroupBox(this);
    auto* label = new QLabel(QStringLiteral("Zapisz w:"), frame);
    path_ = new QLineEdit(DefaultDocumentPath(description_.FileName), frame);
    // The user can change the path only through the save dialog, so a chosen name has to pass
    // NameWithRtfExtension.
    path_->setReadOnly(true);
    path_->setMinimumWidth(360);
    browse_ = new QPushButton(QStringLiteral("..."), frame);
    browse_->setToolTip(QStringLiteral("Wybierz katalog i nazwę."));
    browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label);
    row->addWidget(path_, 1);
    row->addWidget(browse_);

    export_ = new QPushButton(QStringLiteral("Eksportuj"), this);
    export_->setToolTip(QStringLiteral("Eksportuj"));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(export_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The size is fixed after the layouts are filled, because sizeHint is worked out from their
    // contents.
    setFixedSize(sizeHint());

    connect(browse_, &QPushButton::clicked, this, &RtfExportWindow::PickFile);
    connect(export_, &QPushButton::clicked, this, &RtfExportWindow::Eksportuj);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void RtfExportWindow::PickFile()
{
    // The filter "Dokument (*.rtf)|*.rtf" in the form Qt's file dialog reads.
    const QString chosen =
        kit::forms::Dialogs::saveFileName(QString(), path_->text(), QStringLiteral("Dokument (*.rtf)"));
    if (!chosen.isEmpty())
        path_->setText(NameWithRtfExtension(chosen));
}

void RtfExportWindow::Eksportuj()
{
    // The precondition is optional, and calling an empty std::function throws, hence the first
    // test. Dokument is called below without such a test, so a descriptor must set it.
    if (description_.Precondition && !description_.Precondition())
        return;
    const QString path = path_->text();
    // The document is built completely before Zapisz touches the file. An exception from either
    // step leaves the method here, so the question about opening is asked only after a successful
    // save.
    description_.Dokument().Zapisz(path);
    // Qt's message box breaks the line at LF, where the system's box breaks it at CR.
    if (kit::forms::Dialogs::askWarningYesNo(description_.ReadyText + path + QLatin1Char('\n') +
                                             description_.QuestionText))
        OpenSavedDocument(path);
}
