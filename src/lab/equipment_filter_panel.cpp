/*
 * Shows the sorting and filter choices and reports them as button numbers; it filters nothing
 * itself. The description sets the sort buttons, the control buttons and whether the day limit
 * exists. Changing a choice emits nothing: the owner waits for runClicked and then reads Choice
 * and, if needed, DayCount. Without the day limit its four widgets stay null, so their accessors
 * return null too.
 */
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

EquipmentFilterPanel::EquipmentFilterPanel(const Opis& description, QWidget* parent) : QFrame(parent)
{
    setObjectName(description.Nazwa);
    setFrameShape(QFrame::StyledPanel);
    const QString showOnly = QStringLiteral("Pokazuj tylko:");
    const QString all = QStringLiteral("Wszystko");

    auto* groups = new QHBoxLayout;
    // Sorting starts on its second button, the filter groups on their first. With fewer than two
    // sort buttons none is checked and Choice reports 0.
    groups->addWidget(group(Sorting, QStringLiteral("Sortuj według:"), description.Sorting, 1));
    groups->addWidget(
        group(Rodzaj, showOnly, {all, QStringLiteral("Wzorce"), QStringLiteral("Przyrządy pomiarowe")}, 0));
    groups->addWidget(group(Stan, showOnly, {all, QStringLiteral("Sprawne"), QStringLiteral("Nie sprawne")}, 0));
    // "Wszystko" is put in front, so 0 means no restriction in each filter group and the first
    // entry of description.Kontrola is choice 1.
    groups->addWidget(group(Kontrola, showOnly, QStringList{all} + description.Kontrola, 0));

    run_ = new QPushButton(QStringLiteral("Wykonaj"), this);
    run_->setToolTip(QStringLiteral("Filtruj listę"));
    connect(run_, &QPushButton::clicked, this, &EquipmentFilterPanel::runClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    auto* bottomRow = new QHBoxLayout;
    if (description.NearestDate) {
        nearest_ = new QCheckBox(QStringLiteral("Najbliższy termin"), this);
        days_ = new QLineEdit(QStringLiteral("30"), this);
        days_->setMaximumWidth(60);
        days_->installEventFilter(this);
        up_ = new QToolButton(this);
        up_->setArrowType(Qt::UpArrow);
        down_ = new QToolButton(this);
        down_->setArrowType(Qt::DownArrow);
        connect(nearest_, &QCheckBox::toggled, this, &EquipmentFilterPanel::dueDateToggled);
        connect(up_, &QToolButton::clicked, this, [this] { shiftDays(1); });
        connect(down_, &QToolButton::clicked, this, [this] { shiftDays(-1); });
        // A new check box is already off and emits no toggled, so the disabled look is applied by
        // hand. The field and both arrows must exist by now.
        dueDateToggled(false);
        auto* dueDate = new QGridLayout;
        dueDate->addWidget(nearest_, 0, 0, 1, 5);
        dueDate->addWidget(new QLabel(QStringLiteral("Pokazuj tylko podlegające wzorcowaniu/konserwacji "), this), 1, 0,
                           1, 5);
        dueDate->addWidget(new QLabel(QStringLiteral("w ciągu najbliższych "), this), 2, 0);
        dueDate->addWidget(days_, 2, 1);
        dueDate->addWidget(up_, 2, 2);
        dueDate->addWidget(down_, 2, 3);
        dueDate->addWidget(new QLabel(QStringLiteral("dni"), this), 2, 4);
        bottomRow->addLayout(dueDate);
    }
    bottomRow->addStretch();
    bottomRow->addWidget(run_, 0, Qt::AlignBottom);
    layout->addLayout(bottomRow);
}

QWidget* EquipmentFilterPanel::group(Grupa g, const QString& title, const QStringList& items, int chosen)
{
    auto* frame = new QGroupBox(title, this);
    auto* v = new QVBoxLayout(frame);
    // Button ids are the positions in `items`; Choice and ButtonNamed depend on this. The frame
    // owns the button group and its buttons.
    groups_[g] = new QButtonGroup(frame);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], frame);
        v->addWidget(r);
        groups_[g]->addButton(r, i);
    }
    if (QAbstractButton* b = groups_[g]->button(chosen))
        b->setChecked(true);
    v->addStretch();
    return frame;
}

int EquipmentFilterPanel::Choice(Grupa group) const
{
    // checkedId is -1 when nothing is checked, which is reported as 0, the first button.
    return qMax(0, groups_[group]->checkedId());
}

QRadioButton* EquipmentFilterPanel::ButtonNamed(Grupa group, int i) const
{
    return qobject_cast<QRadioButton*>(groups_[group]->button(i));
}

// `ok` starts as false, so a panel without the days field throws just as an empty or unreadable
// text does. No range is applied here: the bounds of 1 and 10000 belong to the arrows.
int EquipmentFilterPanel::DayCount() const
{
    bool ok = false;
    const int n = days_ ? days_->text().toInt(&ok) : 0;
    if (!ok)
        throw kit::Error(
            QStringLiteral("\"%1\" nie jest poprawną liczbą całkowitą.").arg(days_ ? days_->text() : QString()));
    return n;
}

void EquipmentFilterPanel::dueDateToggled(bool checked)
{
    days_->setEnabled(checked);
    QPalette p = days_->palette();
    // The colours come from the panel's palette, not from the field's, whose Base was overwritten
    // by an earlier call. That is how the normal background returns when the box is ticked again.
    p.setColor(QPalette::Base, checked ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    days_->setPalette(p);
    up_->setEnabled(checked);
    down_->setEnabled(checked);
}

void EquipmentFilterPanel::shiftDays(int step)
{
    bool ok = false;
    const int n = days_->text().toInt(&ok);
    // Unreadable text counts as 0, so either arrow then gives 1. From 30 the up arrow gives 31, at
    // 1 the down arrow stays at 1, and at 10000 the up arrow stays too.
    days_->setText(QString::number(qBound(1, (ok ? n : 0) + step, 10000)));
}

bool EquipmentFilterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The days field takes digits and backspace only; any other key is swallowed with a beep.
    if (watched == days_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool isDigit = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        const bool isMove = t.isEmpty() && k->key() != Qt::Key_unknown;  // arrows, Home, Delete ...
        if (!isDigit && k->key() != Qt::Key_Backspace && !isMove) {
            // Returning true stops the key before the field sees it. An emptied field still passes
            // this filter, so DayCount has to check the text again.
            QApplication::beep();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
