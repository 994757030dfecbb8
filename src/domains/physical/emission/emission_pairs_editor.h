// `TForm84` — the pairs editor "Wyniki pomiarów": the level readings LA,k of one day or night row
// of a measurement point with their durations, a row a reading (every pair of the list is shown;
// "Dodaj wiersz" adds up to 20); "Zamknij" writes them into the row's `LAK` as "level/duration"
// pairs, leaving the row to be posted, and refuses a list longer than the field.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QToolButton;

namespace emission {

// The grid's rows of a pairs list: the level before the first "/", the duration after it; a pair
// without "/" whole as its duration; one empty row for an empty list.
QList<QStringList> pairRows(const QString& pairs);
// The pairs list of the grid's rows, "level/duration" joined by "; "; an empty row gives "/".
QString pairsText(const QList<QStringList>& rows);

class PairsEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMostRows = 20;

    explicit PairsEditor(QWidget* parent = nullptr);
    ~PairsEditor() override;

    void DodajWiersz();  // "Dodaj wiersz"
    void UsunWiersz();   // "Usuń wiersz"
    void Anuluj();       // leave without storing, after asking
    void Zamknij();      // store the pairs into the row and close
    void Pomoc();

    QTableWidget* StringGrid1() const { return grid_; }
    QList<QStringList> rows() const;
    QToolButton* AddRowButton() const { return add_; }
    QToolButton* DeleteRowButton() const { return delete_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* CloseButton() const { return close_; }

private:
    void setRows(const QList<QStringList>& rows);

    QTableWidget* grid_;
    QToolButton* add_;
    QToolButton* delete_;
    QPushButton* cancel_;
    QPushButton* close_;
};

}  // namespace emission
