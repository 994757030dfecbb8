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

    QCalendarWidget* Kalendarz() const { return kalendarz_; }
    QPushButton* YearBack() const { return wstecz_; }
    QPushButton* YearForward() const { return naprzod_; }
    QPushButton* Anuluj() const { return anuluj_; }
    QPushButton* Wprowadz() const { return wprowadz_; }

private:
    void przesun(int dni);
    void pokolorujSasiednieMiesiace();

    QCalendarWidget* kalendarz_;
    QPushButton* wstecz_;
    QPushButton* naprzod_;
    QPushButton* anuluj_;
    QPushButton* wprowadz_;
    QDate pokolorowaneOd_, pokolorowaneDo_;
};

inline CalendarWindow* Form181 = nullptr;

// Opens the calendar by the opener's rule; the chosen date, when one was chosen.
// The result is also left in WynikKalendarza.
bool PickDate(QDate* data);
