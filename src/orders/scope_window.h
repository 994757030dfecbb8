// `TForm22` — scope editor "Zakres zlecenia" (ScopeEditor): the test methods beside the scope lines of the current
// order, with the buttons that add a method to the scope and remove a line from it.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
namespace kit::db {
class DataSource;
class Query;
class Table;
}  // namespace kit::db
namespace kit::forms {
class DbGrid;
}

class ScopeEditor : public QDialog {
    Q_OBJECT
public:
    explicit ScopeEditor(QWidget* parent = nullptr);
    ~ScopeEditor() override;

    void Dodaj();  // ">> Dodaj"
    void DeleteCurrent();   // "Usuń <<"

    kit::db::Query& Metody() { return *TMetody; }
    kit::forms::DbGrid* MethodsGrid() const { return siatkaMetod_; }
    kit::forms::DbGrid* ScopeGrid() const { return siatkaZakresu_; }
    QCheckBox* SortByDomain() const { return poDziedzinach_; }
    QCheckBox* SortByCompound() const { return poZwiazkach_; }
    QPushButton* AddButton() const { return dodaj_; }
    QPushButton* DeleteButton() const { return usun_; }
    QPushButton* CloseButton() const { return zamknij_; }
    QLabel* OpisMetody(int wiersz) const { return opisMetody_[wiersz]; }
    QLabel* ScopeDescription(int wiersz) const { return opisZakresu_[wiersz]; }

private:
    void uporzadkuj(bool poDziedzinach);
    void odswiezOpisy();

    std::unique_ptr<kit::db::Query> TMetody;
    std::unique_ptr<kit::db::DataSource> DSMetody;
    std::unique_ptr<kit::db::Table> TSzuka;
    kit::forms::DbGrid* siatkaMetod_;
    kit::forms::DbGrid* siatkaZakresu_;
    QCheckBox* poDziedzinach_;
    QCheckBox* poZwiazkach_;
    QPushButton* dodaj_;
    QPushButton* usun_;
    QPushButton* zamknij_;
    QLabel* opisMetody_[6];
    QLabel* opisZakresu_[6];
};

inline ScopeEditor* Form22 = nullptr;

// The scope window's own wording of a domain code (empty for any other code).
QString ScopeDomainName(const QString& kod);

void OpenOrderScope();
