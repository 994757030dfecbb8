// Process-wide globals and small helpers shared by every window of the program.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Folder of the program file, without a trailing separator; base of every file beside it.
inline QString KatalogProgramu;

// Button pressed in the last message box: 1, 2, 3, or 4 when the box was closed otherwise.
inline quint8 WynikKomunikatu = 0;

// Pick flag: 0 when a picker or editor opens, 1 when it is left through its accepting button.
inline quint8 Wybrano = 0;

struct CalendarResult {
    quint8 Wybrana = 0;  // 1 when a date was chosen
    QDateTime Data;
};
inline CalendarResult WynikKalendarza;

inline const QColor KolorWierszaSiatki{208, 211, 238};
inline const QColor KolorWierszaSiatki2{240, 255, 255};
inline const QColor KolorPaneluWyboru{242, 233, 119};

// "0" for n of 0 or less, else "0." followed by n zeros.
QString MaskaMiejscDziesietnych(int n);

// A file beside the program, named as the system names it ("\Veskarin.INI", "\Dane").
QString ProgramPath(const QString& relative);

// Today's date as the start-of-work checks, the schedule and the registers see it; tests fix it.
QDate TodaysDate();
void SetTodaysDateForTests(const QDate& date);

// The look-ahead of the equipment check the user accepted at start: the calibration schedule
// opened then lists the working equipment due on or before it.
inline QDate ScheduleHorizon;

// Opens a document the program has just written with the program the system associates with it;
// when none can, the user is told so and where the file is.
void OpenSavedDocument(const QString& path);
