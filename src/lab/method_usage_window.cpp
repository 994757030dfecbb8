/*
 * Shows the orders that use the method chosen for deletion and prints them. The window keeps no
 * data of its own: the grid reads the catalogue's DSUsuwanie and the printing reads its QUsuwanie,
 * both through Form5, so the catalogue must exist first. Printing turns the rows into text lines,
 * spreads them over A4 pages and sends them off without a preview.
 */
#include "lab/method_usage_window.h"

#include "kit/forms/db_grid.h"
#include "kit/print/printing.h"
#include "lab/methods_window.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

MethodUsageWindow::MethodUsageWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm35"));
    setWindowTitle(QStringLiteral("Usuwanie metody badawczej."));
    auto* note = new QLabel(QStringLiteral("UWAGA:"), this);
    note->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    list_ = new kit::forms::DbGrid(this);
    list_->setObjectName(QStringLiteral("ListaZlecen"));
    list_->setDataSource(&Form5->DSUsuwanie);
    // The field names are output columns of the catalogue's usage query, and UsageListLines reads
    // the same three; a rename there has to be repeated in both places.
    list_->setColumns({{QStringLiteral("NazwaSkrocona"), QStringLiteral("Klient"), 200},
                       {QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia"), 120},
                       {QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia"), 100}});
    list_->setReadOnly(true);
    print_ = new QPushButton(QStringLiteral("Drukuj"), this);
    print_->setToolTip(QStringLiteral("Drukuj listę"));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    connect(print_, &QPushButton::clicked, this, &MethodUsageWindow::printButton);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(this);
    v->addWidget(note);
    for (const QString& line :
         {QStringLiteral("Metoda badawcza, którą chcesz usunąć była wykorzystana w badaniach."),
          QStringLiteral("Usunięcie metody spowoduje zagubienie danych. Przed usunięciem metody należy"),
          QStringLiteral("usunąć metodę z zakresu zlecenia lub usunąć całe zlecenie lub klienta."),
          QStringLiteral("Lista zleceń w których była wykorzystana metoda:")})
        v->addWidget(new QLabel(line, this));
    v->addWidget(list_);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(print_);
    bottomRow->addWidget(close_);
    v->addLayout(bottomRow);
    resize(520, 360);
}

MethodUsageWindow::~MethodUsageWindow()
{
    // The global is cleared only when it points to this very window, so destroying another
    // instance does not lose it.
    if (Form35 == this)
        Form35 = nullptr;
}

void MethodUsageWindow::printButton()
{
    // Plain lines in the list's font, straight to the default printer, as many pages as they need.
    const QStringList lines = UsageListLines(Form5->QUsuwanie);
    const kit::print::Unit rowHeight = kit::print::mm(5);
    const kit::print::PageSetup a4 = kit::print::PageSetup::a4();
    // A printable height of 270 mm would give (270 - 10) / 5 = 52 rows. The lower bound of 1 keeps
    // the modulo below from dividing by zero.
    const int perPage = std::max(1, int((a4.printable().height() - kit::print::mm(10)) / rowHeight));
    std::vector<kit::print::Page> pages;
    for (int i = 0; i < lines.size(); ++i) {
        // With 52 rows a page, new pages start at i = 0, 52 and 104. Since i = 0 always starts
        // one, pages.back() is valid below.
        if (i % perPage == 0)
            pages.push_back({a4.size(), {}});
        kit::print::PageItem p;
        // The row offset restarts on each page: at 52 rows a page, i = 53 is row 1 and stands 15 +
        // 5 = 20 mm from the top.
        p.rect =
            QRect(kit::print::mm(15), kit::print::mm(15) + (i % perPage) * rowHeight, kit::print::mm(180), rowHeight);
        p.text = lines[i];
        p.font = list_->font();
        pages.back().items.push_back(p);
    }
    QPrinter printer;
    kit::print::printPages(printer, pages, {});
}
