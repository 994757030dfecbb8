/*
 * Lists the PDF files of the POMOC folder and opens the selected one. The folder is read once, in
 * the constructor, and each row's text is the bare file name, from which OpenSelectedFile builds
 * the path again. The button and a double click both end in that method.
 */
#include "lab/methods_help_window.h"

#include "core/glob.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"

#include <QDir>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

MethodsHelpWindow::MethodsHelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm138"));
    setWindowTitle(QStringLiteral("Pomoc do metod badawczych."));
    list_ = new QListWidget(this);
    QPalette p = list_->palette();
    p.setColor(QPalette::HighlightedText, QColor(0, 0, 128));
    list_->setPalette(p);
    open_ = new QPushButton(QStringLiteral("Otwórz plik pomocy"), this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij pomoc"));
    connect(open_, &QPushButton::clicked, this, &MethodsHelpWindow::OpenSelectedFile);
    // The slot takes no item: Qt drops the signal's argument, and the method reads the list's
    // current row instead.
    connect(list_, &QListWidget::itemDoubleClicked, this, &MethodsHelpWindow::OpenSelectedFile);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    // In the order the file system gives them; an empty folder leaves one empty row.
    QDirIterator files(ProgramPath(QStringLiteral("\\POMOC")), {QStringLiteral("*.pdf")}, QDir::Files);
    while (files.hasNext())
        list_->addItem(QFileInfo(files.next()).fileName());
    // The placeholder gives setCurrentRow(0) a row to select; OpenSelectedFile ignores it because
    // its text is empty.
    if (list_->count() == 0)
        list_->addItem(QString());
    // Shades alternate rows from the top: with five files, rows 0, 2 and 4.
    for (int i = 0; i < list_->count(); i += 2)
        list_->item(i)->setBackground(KolorWierszaSiatki);
    list_->setCurrentRow(0);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wybierz plik pomocy:"), this));
    v->addWidget(list_);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(open_);
    bottomRow->addStretch();
    bottomRow->addWidget(close_);
    v->addLayout(bottomRow);
    resize(420, 360);
}

MethodsHelpWindow::~MethodsHelpWindow()
{
    // Leaves the global alone when it points to another instance.
    if (Form138 == this)
        Form138 = nullptr;
}

void MethodsHelpWindow::OpenSelectedFile()
{
    const QListWidgetItem* selected = list_->currentItem();
    // Without this check the placeholder row would pass the folder itself to be opened.
    if (!selected || selected->text().isEmpty())
        return;
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\POMOC\\") + selected->text()));
}

void OpenMethodsHelp()
{
    kit::forms::openModal(Form138);
}
