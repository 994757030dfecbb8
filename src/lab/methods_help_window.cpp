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
    lista_ = new QListWidget(this);
    QPalette p = lista_->palette();
    p.setColor(QPalette::HighlightedText, QColor(0, 0, 128));
    lista_->setPalette(p);
    otworz_ = new QPushButton(QStringLiteral("Otwórz plik pomocy"), this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij pomoc"));
    connect(otworz_, &QPushButton::clicked, this, &MethodsHelpWindow::OpenSelectedFile);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &MethodsHelpWindow::OpenSelectedFile);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);

    // In the order the file system gives them; an empty folder leaves one empty row.
    QDirIterator pliki(ProgramPath(QStringLiteral("\\POMOC")), {QStringLiteral("*.pdf")}, QDir::Files);
    while (pliki.hasNext())
        lista_->addItem(QFileInfo(pliki.next()).fileName());
    if (lista_->count() == 0)
        lista_->addItem(QString());
    for (int i = 0; i < lista_->count(); i += 2)
        lista_->item(i)->setBackground(KolorWierszaSiatki);
    lista_->setCurrentRow(0);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wybierz plik pomocy:"), this));
    v->addWidget(lista_);
    auto* dol = new QHBoxLayout;
    dol->addWidget(otworz_);
    dol->addStretch();
    dol->addWidget(zamknij_);
    v->addLayout(dol);
    resize(420, 360);
}

MethodsHelpWindow::~MethodsHelpWindow()
{
    if (Form138 == this)
        Form138 = nullptr;
}

void MethodsHelpWindow::OpenSelectedFile()
{
    const QListWidgetItem* wybrany = lista_->currentItem();
    if (!wybrany || wybrany->text().isEmpty())
        return;
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\POMOC\\") + wybrany->text()));
}

void OpenMethodsHelp()
{
    kit::forms::openModal(Form138);
}
