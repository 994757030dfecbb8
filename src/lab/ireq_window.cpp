#include "lab/ireq_window.h"

#include "kit/forms/db_controls.h"
#include "lab/methods_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

IreqUncertaintyWindow::IreqUncertaintyWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm106"));
    setWindowTitle(QStringLiteral("Niepewność wskaźnika IREQmin"));
    auto* s = new QGridLayout(this);
    auto wiersz = [&](int w, const char* pole, const QString& jednostka) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(pole));
        e->setDataSource(&Form5->DSMetody);
        e->setDataField(QString::fromLatin1(pole));
        s->addWidget(new QLabel(QStringLiteral("Składowa standardowa niepewności"), this), w, 0);
        s->addWidget(e, w, 1);
        s->addWidget(new QLabel(jednostka, this), w, 2);
        return e;
    };
    procent_ = wiersz(0, "NiepewnoscRozszeLAMAX", QStringLiteral("w %"));
    clo_ = wiersz(1, "NiepewnoscRozszeLCPIK", QStringLiteral("clo"));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);
    s->addWidget(zamknij_, 2, 2);
}

IreqUncertaintyWindow::~IreqUncertaintyWindow()
{
    if (Form106 == this)
        Form106 = nullptr;
}
