/*
 * Binds two edit fields straight to the current method through Form5's data source, so typed
 * values go into that record. The window holds no values and posts nothing itself; Form5 must
 * exist before it is created.
 */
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
    auto row = [&](int w, const char* field, const QString& unit) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(field));
        e->setDataSource(&Form5->DSMetody);
        e->setDataField(QString::fromLatin1(field));
        s->addWidget(new QLabel(QStringLiteral("Składowa standardowa niepewności"), this), w, 0);
        s->addWidget(e, w, 1);
        s->addWidget(new QLabel(unit, this), w, 2);
        return e;
    };
    // The two columns hold the percent and the clo value here, whatever their names suggest.
    // Renaming or reusing them in the METODYBADLAB table affects this window.
    percent_ = row(0, "NiepewnoscRozszeLAMAX", QStringLiteral("w %"));
    clo_ = row(1, "NiepewnoscRozszeLCPIK", QStringLiteral("clo"));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    // Closing leaves the method's edit as it is; saving or cancelling happens outside this window.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    s->addWidget(close_, 2, 2);
}

IreqUncertaintyWindow::~IreqUncertaintyWindow()
{
    // Another window's pointer is left untouched.
    if (Form106 == this)
        Form106 = nullptr;
}
