/*
 * Lets the user decide whether results below the limit of quantification count at the limit or at
 * half of it. Two boxes explain the alternatives, and the radio group under them is bound to
 * POLE1D through the DSMetody source of the methods catalogue, so the answer belongs to that
 * catalogue's current record. The window keeps no copy of the choice. Form5 must already point to
 * a catalogue when the constructor runs, because the binding takes the address of its member.
 */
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

// Both sentences serve twice, as radio captions and as the quoted option in the explanation boxes,
// so the option the user is told to tick reads exactly like the button.
const QString kFirst = QStringLiteral("Ustalaj wyniki pomiaru na poziomie wartości danej granicy oznaczalności.");
const QString kSecond =
    QStringLiteral("Ustalaj wyniki pomiaru na poziomie połowy wartości danej granicy oznaczalności.");

// The box owns its layout and labels through Qt parenting, and the dialog owns the box, so nothing
// here needs deleting by hand. The long paragraph is wrapped, as otherwise its label would ask for
// the width of the whole text on one line.
QGroupBox* explanation(const QString& text, const QString& choice, QWidget* parent)
{
    auto* g = new QGroupBox(parent);
    auto* v = new QVBoxLayout(g);
    auto* l = new QLabel(text, g);
    l->setWordWrap(true);
    v->addWidget(l);
    v->addWidget(new QLabel(QStringLiteral("Zaznacz \"") + choice + QStringLiteral("\""), g));
    return g;
}

}  // namespace

QuantificationLimitWindow::QuantificationLimitWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm160"));
    setWindowTitle(QStringLiteral("Obliczanie granicy oznaczalności."));
    auto* v = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Określ sposób obliczania przez program granicy oznaczalności dla wskaźników narażenia w "
                       "metodach dotyczących oznaczeń chemicznych i pyłów."),
        this);
    intro->setWordWrap(true);
    v->addWidget(intro);
    v->addWidget(explanation(
        QStringLiteral(
            "Jeśli chcesz, w przypadku gdy wartości wielkości mierzalnych znajdują się poniżej granicy oznaczalności, w "
            "celu obliczenia średnich wartości, lub wskaźnika narażenia \"Cw\" wyniki pomiaru ustalać na poziomie "
            "wartości danej granicy oznaczalności. Jeśli jakakolwiek z wartości wielkości mierzonych jest powyżej "
            "granicy oznaczalności przed wyznaczoną wartością wskaźnika narażenia \"Cw\" nie pojawi się napis "
            "\"poniżej\". Jeżeli wszystkie z wartości wielkości mierzonych są poniżej granicy oznaczalności przed "
            "wyznaczoną wartością wskaźnika narażenia pojawi się napis \"poniżej\"."),
        kFirst, this));
    v->addWidget(explanation(
        QStringLiteral(
            "Jeśli chcesz, w przypadku gdy wartości wielkości mierzalnych znajdują się poniżej granicy oznaczalności, w "
            "celu obliczenia średnich wartości, lub wskaźnika narażenia \"Cw\" wyniki pomiaru ustalać na poziomie "
            "połowy wartości danej granicy oznaczalności. Program każdorazowo obliczy wartość dolną granicy "
            "oznaczalności dla wskaźnika narażenia \"Cw,ozn\" i jeżeli wyznaczony wskaźnik narażenia \"Cw\" jest "
            "poniżej wartości dolnej granicy oznaczalności (Cw<Cw,ozn), program przyjmie za wskaźnik narażenia "
            "wartość \"poniżej Cw,ozn\". Jeżeli Cw>=Cw,ozn program przyjmie za wskaźnik narażenia \"Cw\"."),
        kSecond, this));
    choice_ = new kit::forms::DbRadioGroup(QStringLiteral("Wybierz:"), this);
    choice_->setObjectName(QStringLiteral("POLE1D"));
    choice_->setItems({kFirst, kSecond});
    // Values pair with captions by position: kFirst stores "1" and kSecond stores "2". Reordering
    // one list without the other would reverse the meaning of records already saved.
    choice_->setValues({QStringLiteral("1"), QStringLiteral("2")});
    choice_->setDataSource(&Form5->DSMetody);
    choice_->setDataField(QStringLiteral("POLE1D"));
    v->addWidget(choice_);
    auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
    connect(help, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\GranicaOzn.pdf"))); });
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    // Closing only accepts the dialog. Nothing in this class posts or cancels the record, so a
    // pending edit of TMetody is left to the code around it.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(help);
    bottomRow->addWidget(close_);
    v->addLayout(bottomRow);
    // Only the width is really chosen: a height of 0 is less than the layout needs, so the layout
    // enlarges the window to fit.
    resize(620, 0);
}

// The global is cleared only while it still refers to this instance, so destroying another
// instance leaves it alone.
QuantificationLimitWindow::~QuantificationLimitWindow()
{
    if (Form160 == this)
        Form160 = nullptr;
}
