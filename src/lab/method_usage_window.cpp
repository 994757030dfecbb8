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
    auto* uwaga = new QLabel(QStringLiteral("UWAGA:"), this);
    uwaga->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lista_ = new kit::forms::DbGrid(this);
    lista_->setObjectName(QStringLiteral("ListaZlecen"));
    lista_->setDataSource(&Form5->DSUsuwanie);
    lista_->setColumns({{QStringLiteral("NazwaSkrocona"), QStringLiteral("Klient"), 200},
                        {QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia"), 120},
                        {QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia"), 100}});
    lista_->setReadOnly(true);
    drukuj_ = new QPushButton(QStringLiteral("Drukuj"), this);
    drukuj_->setToolTip(QStringLiteral("Drukuj listę"));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    connect(drukuj_, &QPushButton::clicked, this, &MethodUsageWindow::drukuj);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(this);
    v->addWidget(uwaga);
    for (const QString& linia :
         {QStringLiteral("Metoda badawcza, którą chcesz usunąć była wykorzystana w badaniach."),
          QStringLiteral("Usunięcie metody spowoduje zagubienie danych. Przed usunięciem metody należy"),
          QStringLiteral("usunąć metodę z zakresu zlecenia lub usunąć całe zlecenie lub klienta."),
          QStringLiteral("Lista zleceń w których była wykorzystana metoda:")})
        v->addWidget(new QLabel(linia, this));
    v->addWidget(lista_);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(drukuj_);
    dol->addWidget(zamknij_);
    v->addLayout(dol);
    resize(520, 360);
}

MethodUsageWindow::~MethodUsageWindow()
{
    if (Form35 == this)
        Form35 = nullptr;
}

void MethodUsageWindow::drukuj()
{
    // Plain lines in the list's font, straight to the default printer, as many pages as they need.
    const QStringList linie = UsageListLines(Form5->QUsuwanie);
    const kit::print::Unit wysokosc = kit::print::mm(5);
    const kit::print::PageSetup a4 = kit::print::PageSetup::a4();
    const int naStronie = std::max(1, int((a4.printable().height() - kit::print::mm(10)) / wysokosc));
    std::vector<kit::print::Page> strony;
    for (int i = 0; i < linie.size(); ++i) {
        if (i % naStronie == 0)
            strony.push_back({a4.size(), {}});
        kit::print::PageItem p;
        p.rect = QRect(kit::print::mm(15), kit::print::mm(15) + (i % naStronie) * wysokosc, kit::print::mm(180), wysokosc);
        p.text = linie[i];
        p.font = lista_->font();
        strony.back().items.push_back(p);
    }
    QPrinter drukarka;
    kit::print::printPages(drukarka, strony, {});
}
