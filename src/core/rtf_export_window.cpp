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

QString DefaultDocumentPath(const QString& nazwaPliku)
{
    QString katalog = DocumentsFolder();
    while (katalog.size() > 1 && (katalog.endsWith(QLatin1Char('/')) || katalog.endsWith(QLatin1Char('\\'))))
        katalog.chop(1);
    return QDir::toNativeSeparators(katalog + QLatin1Char('/') + nazwaPliku);
}

QString NameWithRtfExtension(const QString& nazwa)
{
    if (nazwa.contains(QLatin1String(".rtf"), Qt::CaseSensitive))
        return nazwa;
    return nazwa + QStringLiteral(".rtf");
}

RtfExportWindow::RtfExportWindow(RtfExportDescriptor opis, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      opis_(std::move(opis))
{
    setWindowTitle(opis_.Tytul);

    auto* ramka = new QGroupBox(this);
    auto* etykieta = new QLabel(QStringLiteral("Zapisz w:"), ramka);
    sciezka_ = new QLineEdit(DefaultDocumentPath(opis_.FileName), ramka);
    sciezka_->setReadOnly(true);
    sciezka_->setMinimumWidth(360);
    wybierz_ = new QPushButton(QStringLiteral("..."), ramka);
    wybierz_->setToolTip(QStringLiteral("Wybierz katalog i nazwę."));
    wybierz_->setFixedWidth(wybierz_->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* wiersz = new QHBoxLayout(ramka);
    wiersz->addWidget(etykieta);
    wiersz->addWidget(sciezka_, 1);
    wiersz->addWidget(wybierz_);

    eksportuj_ = new QPushButton(QStringLiteral("Eksportuj"), this);
    eksportuj_->setToolTip(QStringLiteral("Eksportuj"));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(eksportuj_);
    przyciski->addWidget(zamknij_);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(ramka);
    uklad->addLayout(przyciski);
    setFixedSize(sizeHint());

    connect(wybierz_, &QPushButton::clicked, this, &RtfExportWindow::PickFile);
    connect(eksportuj_, &QPushButton::clicked, this, &RtfExportWindow::Eksportuj);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::close);
}

void RtfExportWindow::PickFile()
{
    // The filter "Dokument (*.rtf)|*.rtf" in the form Qt's file dialog reads.
    const QString wybrana =
        kit::forms::Dialogs::saveFileName(QString(), sciezka_->text(), QStringLiteral("Dokument (*.rtf)"));
    if (!wybrana.isEmpty())
        sciezka_->setText(NameWithRtfExtension(wybrana));
}

void RtfExportWindow::Eksportuj()
{
    if (opis_.Precondition && !opis_.Precondition())
        return;
    const QString sciezka = sciezka_->text();
    opis_.Dokument().Zapisz(sciezka);
    // Qt's message box breaks the line at LF, where the system's box breaks it at CR.
    if (kit::forms::Dialogs::askWarningYesNo(opis_.ReadyText + sciezka + QLatin1Char('\n') + opis_.QuestionText))
        OpenSavedDocument(sciezka);
}
