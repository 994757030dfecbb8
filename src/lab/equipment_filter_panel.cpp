#include "lab/equipment_filter_panel.h"

#include "kit/error.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

EquipmentFilterPanel::EquipmentFilterPanel(const Opis& opis, QWidget* parent) : QFrame(parent)
{
    setObjectName(opis.Nazwa);
    setFrameShape(QFrame::StyledPanel);
    const QString pokazuj = QStringLiteral("Pokazuj tylko:");
    const QString wszystko = QStringLiteral("Wszystko");

    auto* grupy = new QHBoxLayout;
    grupy->addWidget(grupa(Sorting, QStringLiteral("Sortuj według:"), opis.Sorting, 1));
    grupy->addWidget(
        grupa(Rodzaj, pokazuj, {wszystko, QStringLiteral("Wzorce"), QStringLiteral("Przyrządy pomiarowe")}, 0));
    grupy->addWidget(grupa(Stan, pokazuj, {wszystko, QStringLiteral("Sprawne"), QStringLiteral("Nie sprawne")}, 0));
    grupy->addWidget(grupa(Kontrola, pokazuj, QStringList{wszystko} + opis.Kontrola, 0));

    wykonaj_ = new QPushButton(QStringLiteral("Wykonaj"), this);
    wykonaj_->setToolTip(QStringLiteral("Filtruj listę"));
    connect(wykonaj_, &QPushButton::clicked, this, &EquipmentFilterPanel::wykonano);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(grupy);
    auto* dol = new QHBoxLayout;
    if (opis.NearestDate) {
        najblizszy_ = new QCheckBox(QStringLiteral("Najbliższy termin"), this);
        dni_ = new QLineEdit(QStringLiteral("30"), this);
        dni_->setMaximumWidth(60);
        dni_->installEventFilter(this);
        wGore_ = new QToolButton(this);
        wGore_->setArrowType(Qt::UpArrow);
        wDol_ = new QToolButton(this);
        wDol_->setArrowType(Qt::DownArrow);
        connect(najblizszy_, &QCheckBox::toggled, this, &EquipmentFilterPanel::zaznaczonoTermin);
        connect(wGore_, &QToolButton::clicked, this, [this] { przesunDni(1); });
        connect(wDol_, &QToolButton::clicked, this, [this] { przesunDni(-1); });
        zaznaczonoTermin(false);
        auto* termin = new QGridLayout;
        termin->addWidget(najblizszy_, 0, 0, 1, 5);
        termin->addWidget(new QLabel(QStringLiteral("Pokazuj tylko podlegające wzorcowaniu/konserwacji "), this), 1, 0,
                          1, 5);
        termin->addWidget(new QLabel(QStringLiteral("w ciągu najbliższych "), this), 2, 0);
        termin->addWidget(dni_, 2, 1);
        termin->addWidget(wGore_, 2, 2);
        termin->addWidget(wDol_, 2, 3);
        termin->addWidget(new QLabel(QStringLiteral("dni"), this), 2, 4);
        dol->addLayout(termin);
    }
    dol->addStretch();
    dol->addWidget(wykonaj_, 0, Qt::AlignBottom);
    uklad->addLayout(dol);
}

QWidget* EquipmentFilterPanel::grupa(Grupa g, const QString& tytul, const QStringList& pozycje, int wybrana)
{
    auto* ramka = new QGroupBox(tytul, this);
    auto* v = new QVBoxLayout(ramka);
    grupy_[g] = new QButtonGroup(ramka);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto* r = new QRadioButton(pozycje[i], ramka);
        v->addWidget(r);
        grupy_[g]->addButton(r, i);
    }
    if (QAbstractButton* b = grupy_[g]->button(wybrana))
        b->setChecked(true);
    v->addStretch();
    return ramka;
}

int EquipmentFilterPanel::Choice(Grupa grupa) const
{
    return qMax(0, grupy_[grupa]->checkedId());
}

QRadioButton* EquipmentFilterPanel::ButtonNamed(Grupa grupa, int i) const
{
    return qobject_cast<QRadioButton*>(grupy_[grupa]->button(i));
}

int EquipmentFilterPanel::DayCount() const
{
    bool ok = false;
    const int n = dni_ ? dni_->text().toInt(&ok) : 0;
    if (!ok)
        throw kit::Error(QStringLiteral("\"%1\" nie jest poprawną liczbą całkowitą.").arg(dni_ ? dni_->text() : QString()));
    return n;
}

void EquipmentFilterPanel::zaznaczonoTermin(bool zaznaczony)
{
    dni_->setEnabled(zaznaczony);
    QPalette p = dni_->palette();
    p.setColor(QPalette::Base, zaznaczony ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    dni_->setPalette(p);
    wGore_->setEnabled(zaznaczony);
    wDol_->setEnabled(zaznaczony);
}

void EquipmentFilterPanel::przesunDni(int krok)
{
    bool ok = false;
    const int n = dni_->text().toInt(&ok);
    dni_->setText(QString::number(qBound(1, (ok ? n : 0) + krok, 10000)));
}

bool EquipmentFilterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The days field takes digits and backspace only; any other key is swallowed with a beep.
    if (watched == dni_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool cyfra = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        const bool ruch = t.isEmpty() && k->key() != Qt::Key_unknown;  // arrows, Home, Delete ...
        if (!cyfra && k->key() != Qt::Key_Backspace && !ruch) {
            QApplication::beep();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
