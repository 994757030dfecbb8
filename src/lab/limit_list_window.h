// `TForm4` — the exposure-limit list "Wykaz NDS / NDN" over the data module's TNDSY: browsed from
// the main window, or a picker of a chemical method's compound and of a dust kind.
// `TForm6` — its search "Znajdź".
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

class LimitListWindow : public QDialog {
    Q_OBJECT
public:
    // Opens TNDSY when it is closed; its filter stays as the opener set it.
    explicit LimitListWindow(QWidget* parent = nullptr);
    ~LimitListWindow() override;
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    QPushButton* Find() const { return find_; }
    QPushButton* Anuluj() const { return cancel_; }
    QPushButton* Zamknij() const { return close_; }

private:
    kit::forms::DbGrid* grid_;
    QPushButton* find_;
    QPushButton* cancel_;
    QPushButton* close_;
};

class LimitSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit LimitSearchWindow(QWidget* parent = nullptr);
    ~LimitSearchWindow() override;
    QLineEdit* Sought() const { return searchText_; }
    QPushButton* Find() const { return find_; }
    QPushButton* Zamknij() const { return close_; }
    void Szukaj();

    std::unique_ptr<kit::db::Query> SearchQuery;

private:
    QLineEdit* searchText_;
    QPushButton* find_;
    QPushButton* close_;
    bool searching_ = false;
    bool atEnd_ = false;
};

inline LimitListWindow* Form4 = nullptr;
inline LimitSearchWindow* Form6 = nullptr;

// " Czynniki szkodliwe (NDS)" of the main window: every agent, without "Anuluj".
void BrowseLimits();
