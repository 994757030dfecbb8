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

    kalendarz_ = new QCalendarWidget(this);
    kalendarz_->setFirstDayOfWeek(Qt::Monday);
    kalendarz_->setGridVisible(true);
    kalendarz_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalendarz_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    // Title background blue.
    kalendarz_->setStyleSheet(QStringLiteral(
        "#qt_calendar_navigationbar { background-color: rgb(0, 0, 255); }"
        "#qt_calendar_navigationbar QToolButton { color: white; background-color: rgb(0, 0, 255); }"));
    connect(kalendarz_, &QCalendarWidget::currentPageChanged, this, [this] { pokolorujSasiednieMiesiace(); });

    wstecz_ = new QPushButton(QStringLiteral("<<< Rok"), this);
    naprzod_ = new QPushButton(QStringLiteral("Rok >>>"), this);
    anuluj_ = new QPushButton(QStringLiteral("Anuluj"), this);
    wprowadz_ = new QPushButton(QStringLiteral("Wprowadź"), this);
    connect(wstecz_, &QPushButton::clicked, this, [this] { przesun(-365); });
    connect(naprzod_, &QPushButton::clicked, this, [this] { przesun(365); });
    connect(anuluj_, &QPushButton::clicked, this, &QDialog::reject);
    connect(wprowadz_, &QPushButton::clicked, this, [this] {
        WynikKalendarza.Wybrana = 1;
        WynikKalendarza.Data = kalendarz_->selectedDate().startOfDay();
        accept();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(wstecz_);
    top->addStretch();
    top->addWidget(naprzod_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(anuluj_);
    bottom->addStretch();
    bottom->addWidget(wprowadz_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(kalendarz_);
    layout->addLayout(bottom);

    // On creation: today, and nothing chosen yet; the previous date stays in the record.
    kalendarz_->setSelectedDate(QDate::currentDate());
    WynikKalendarza.Wybrana = 0;
    pokolorujSasiednieMiesiace();
}

CalendarWindow::~CalendarWindow()
{
    if (Form181 == this)
        Form181 = nullptr;
}

void CalendarWindow::przesun(int dni)
{
    // 365 days, not one calendar year.
    const QDate d = kalendarz_->selectedDate().addDays(dni);
    kalendarz_->setSelectedDate(d);
    kalendarz_->setCurrentPage(d.year(), d.month());
}

void CalendarWindow::pokolorujSasiednieMiesiace()
{
    // Days of the neighbouring months shown on the page are green.
    for (QDate d = pokolorowaneOd_; d.isValid() && d <= pokolorowaneDo_; d = d.addDays(1))
        kalendarz_->setDateTextFormat(d, QTextCharFormat());
    const QDate first(kalendarz_->yearShown(), kalendarz_->monthShown(), 1);
    const int lead = (first.dayOfWeek() - 1 + 7) % 7;
    pokolorowaneOd_ = first.addDays(-lead - 7);
    pokolorowaneDo_ = pokolorowaneOd_.addDays(6 * 7 + 14);
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    for (QDate d = pokolorowaneOd_; d <= pokolorowaneDo_; d = d.addDays(1))
        if (d.month() != first.month())
            kalendarz_->setDateTextFormat(d, green);
}

bool PickDate(QDate* data)
{
    kit::forms::openModal(Form181);
    if (WynikKalendarza.Wybrana == 1 && data)
        *data = WynikKalendarza.Data.date();
    return WynikKalendarza.Wybrana == 1;
}
