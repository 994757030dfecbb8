// `TForm18` — client editor "Klient" (ClientEditor); `TForm19` — client search "Znajdź klienta"
// (ClientSearch).
#pragma once

#include "core/edit_window.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace kit::db {
class Query;
}
namespace kit::forms {
class DbEdit;
class DbNavigator;
}  // namespace kit::forms

class ClientEditor : public EditWindow {
    Q_OBJECT
public:
    explicit ClientEditor(QWidget* parent = nullptr);
    ~ClientEditor() override;
    kit::forms::DbEdit* Pole(const QString& nazwa) const;
    kit::forms::DbNavigator* Nawigator() const { return nawigator_; }
    QPushButton* PrzyciskZamknij() const { return zamknij_; }

protected:
    kit::db::Dataset* ZbiorStrzezony() override;

private:
    kit::forms::DbNavigator* nawigator_;
    QPushButton* zamknij_;
};

class ClientSearch : public QDialog {
    Q_OBJECT
public:
    explicit ClientSearch(QWidget* parent = nullptr);
    ~ClientSearch() override;
    QLineEdit* Szukany() const { return szukany_; }
    QRadioButton* Pozycja(int i) const { return pozycje_[i]; }
    QPushButton* Znajdz() const { return znajdz_; }
    QPushButton* PrzyciskZamknij() const { return zamknij_; }

private:
    void wybranoPole(int i);
    void szukaj();
    bool nastepny(int po);

    QLineEdit* szukany_;
    QRadioButton* pozycje_[4];
    QPushButton* znajdz_;
    QPushButton* zamknij_;
    std::unique_ptr<kit::db::Query> SQLLista;
    int pole_ = 0;
    bool wToku_ = false;
    int ostatni_ = 0;  // the key of the last match shown
};

inline ClientEditor* Form18 = nullptr;
inline ClientSearch* Form19 = nullptr;

void OtworzKlienta();
void OtworzSzukanieKlienta();
