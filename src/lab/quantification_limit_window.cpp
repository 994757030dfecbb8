#include "lab/quantification_limit_window.h"

#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "kit/os/documents.h"
#include "lab/methods_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPierwszy =
    QStringLiteral("Ustalaj wyniki pomiaru na poziomie wartości danej granicy oznaczalności.");
const QString kDrugi =
    QStringLiteral("Ustalaj wyniki pomiaru na poziomie połowy wartości danej granicy oznaczalności.");

QGroupBox* objasnienie(const QString& tekst, const QString& wybor, QWidget* parent)
{
    auto* g = new QGroupBox(parent);
    auto* v = new QVBoxLayout(g);
    auto* l = new QLabel(tekst, g);
    l->setWordWrap(true);
    v->addWidget(l);
    v->addWidget(new QLabel(QStringLiteral("Zaznacz \"") + wybor + QStringLiteral("\""), g));
    return g;
}

}  // namespace

QuantificationLimitWindow::QuantificationLimitWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm160"));
    setWindowTitle(QStringLiteral("Obliczanie granicy oznaczalności."));
    auto* v = new QVBoxLayout(this);
    auto* wstep = new QLabel(
        QStringLiteral("Określ sposób obliczania przez program granicy oznaczalności dla wskaźników narażenia w "
                       "metodach dotyczących oznaczeń chemicznych i pyłów."),
        this);
    wstep->setWordWrap(true);
    v->addWidget(wstep);
    v->addWidget(objasnienie(
        QStringLiteral(
            "Jeśli chcesz, w przypadku gdy wartości wielkości mierzalnych znajdują się poniżej granicy oznaczalności, w "
            "celu obliczenia średnich wartości, lub wskaźnika narażenia \"Cw\" wyniki pomiaru ustalać na poziomie "
            "wartości danej granicy oznaczalności. Jeśli jakakolwiek z wartości wielkości mierzonych jest powyżej "
            "granicy oznaczalności przed wyznaczoną wartością wskaźnika narażenia \"Cw\" nie pojawi się napis "
            "\"poniżej\". Jeżeli wszystkie z wartości wielkości mierzonych są poniżej granicy oznaczalności przed "
            "wyznaczoną wartością wskaźnika narażenia pojawi się napis \"poniżej\"."),
        kPierwszy, this));
    v->addWidget(objasnienie(
        QStringLiteral(
            "Jeśli chcesz, w przypadku gdy wartości wielkości mierzalnych znajdują się poniżej granicy oznaczalności, w "
            "celu obliczenia średnich wartości, lub wskaźnika narażenia \"Cw\" wyniki pomiaru ustalać na poziomie "
            "połowy wartości danej granicy oznaczalności. Program każdorazowo obliczy wartość dolną granicy "
            "oznaczalności dla wskaźnika narażenia \"Cw,ozn\" i jeżeli wyznaczony wskaźnik narażenia \"Cw\" jest "
            "poniżej wartości dolnej granicy oznaczalności (Cw<Cw,ozn), program przyjmie za wskaźnik narażenia "
            "wartość \"poniżej Cw,ozn\". Jeżeli Cw>=Cw,ozn program przyjmie za wskaźnik narażenia \"Cw\"."),
        kDrugi, this));
    wybor_ = new kit::forms::DbRadioGroup(QStringLiteral("Wybierz:"), this);
    wybor_->setObjectName(QStringLiteral("POLE1D"));
    wybor_->setItems({kPierwszy, kDrugi});
    wybor_->setValues({QStringLiteral("1"), QStringLiteral("2")});
    wybor_->setDataSource(&Form5->DSMetody);
    wybor_->setDataField(QStringLiteral("POLE1D"));
    v->addWidget(wybor_);
    auto* pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    connect(pomoc, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\GranicaOzn.pdf"))); });
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(pomoc);
    dol->addWidget(zamknij_);
    v->addLayout(dol);
    resize(620, 0);
}

QuantificationLimitWindow::~QuantificationLimitWindow()
{
    if (Form160 == this)
        Form160 = nullptr;
}
