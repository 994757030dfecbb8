// `TForm181` — the calendar "Kalendarz" (CalendarWindow) behind the "..." button of every date field.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalendarWindow(QWidget* parent = nullptr);
    ~CalendarWindow() override;

    QCalendarWidget* Kalendarz() const { return calendar_; }
    QPushButton* YearBack() const { return back_; }
    QPushButton* YearForward() const { return forward_; }
    QPushButton* Anuluj() const { return cancel_; }
    QPushButton* Wprowadz() const { return enter_; }

private:
    void shift(int days);
    void colourAdjacentMonths();

    QCalendarWidget* calendar_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* cancel_;
    QPushButton* enter_;
    QDate colouredFrom_, colouredTo_;
};

inline CalendarWindow* Form181 = nullptr;

// Opens the calendar by the opener's rule; the chosen date, when one was chosen.
// The result is also left in WynikKalendarza.
bool PickDate(QDate* day);
