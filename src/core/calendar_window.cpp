/*
 * Shows a modal calendar and hands the chosen day back through the shared record WynikKalendarza,
 * not through the dialog's result code. Building the window clears Wybrana, the enter button sets
 * it to 1 with the date, and PickDate reads it once the window has closed. Each page change
 * recolours the days of neighbouring months.
 */
#include "core/calendar_window.h"

#include "core/glob.h"
#include "kit/forms/opener.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

CalendarWindow::CalendarWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm181"));
    setWindowTitle(QStringLiteral("Kalendarz"));

    calendar_ = new QCalendarWidget(this);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    // Title background blue.
    calendar_->setStyleSheet(
        QStringLiteral("#qt_calendar_navigationbar { background-color: rgb(0, 0, 255); }"
                       "#qt_calendar_navigationbar QToolButton { color: white; background-color: rgb(0, 0, 255); }"));
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { colourAdjacentMonths(); });

    back_ = new QPushButton(QStringLiteral("<<< Rok"), this);
    forward_ = new QPushButton(QStringLiteral("Rok >>>"), this);
    cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
    enter_ = new QPushButton(QStringLiteral("Wprowadź"), this);
    connect(back_, &QPushButton::clicked, this, [this] { shift(-365); });
    connect(forward_, &QPushButton::clicked, this, [this] { shift(365); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The record is filled before accept ends the dialog, because PickDate reads it right
    // afterwards. Cancelling leaves Wybrana at 0.
    connect(enter_, &QPushButton::clicked, this, [this] {
        WynikKalendarza.Wybrana = 1;
        WynikKalendarza.Data = calendar_->selectedDate().startOfDay();
        accept();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(back_);
    top->addStretch();
    top->addWidget(forward_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cancel_);
    bottom->addStretch();
    bottom->addWidget(enter_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(calendar_);
    layout->addLayout(bottom);

    // On creation: today, and nothing chosen yet; the previous date stays in the record.
    calendar_->setSelectedDate(QDate::currentDate());
    WynikKalendarza.Wybrana = 0;
    colourAdjacentMonths();
}

CalendarWindow::~CalendarWindow()
{
    // Form181 is cleared only if it still points to this window, so another instance's pointer
    // survives.
    if (Form181 == this)
        Form181 = nullptr;
}

// Across a leap day the result slips: 1 January 2024 plus 365 days is 31 December 2024.
void CalendarWindow::shift(int days)
{
    // 365 days, not one calendar year.
    const QDate d = calendar_->selectedDate().addDays(days);
    calendar_->setSelectedDate(d);
    calendar_->setCurrentPage(d.year(), d.month());
}

// Formats stick to dates, so the previous range is reset first; otherwise days would stay green
// when their own month is shown.
void CalendarWindow::colourAdjacentMonths()
{
    // Days of the neighbouring months shown on the page are green.
    for (QDate d = colouredFrom_; d.isValid() && d <= colouredTo_; d = d.addDays(1))
        calendar_->setDateTextFormat(d, QTextCharFormat());
    const QDate first(calendar_->yearShown(), calendar_->monthShown(), 1);
    const int lead = (first.dayOfWeek() - 1 + 7) % 7;
    // The range covers a six-week page with a week to spare on both sides. If the 1st is a
    // Wednesday, lead is 2, so it runs from 9 days before the 1st to 47 days after.
    colouredFrom_ = first.addDays(-lead - 7);
    colouredTo_ = colouredFrom_.addDays(6 * 7 + 14);
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    for (QDate d = colouredFrom_; d <= colouredTo_; d = d.addDays(1))
        if (d.month() != first.month())
            calendar_->setDateTextFormat(d, green);
}

// On cancel *day keeps its value; a null day is allowed and only the answer is returned.
bool PickDate(QDate* day)
{
    kit::forms::openModal(Form181);
    if (WynikKalendarza.Wybrana == 1 && day)
        *day = WynikKalendarza.Data.date();
    return WynikKalendarza.Wybrana == 1;
}
