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
    kit::forms::DbGrid* MethodsGrid() const { return methodsGrid_; }
    kit::forms::DbGrid* ScopeGrid() const { return scopeGrid_; }
    QCheckBox* SortByDomain() const { return byDomain_; }
    QCheckBox* SortByCompound() const { return byCompound_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* DeleteButton() const { return remove_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* OpisMetody(int row) const { return methodDescription_[row]; }
    QLabel* ScopeDescription(int row) const { return scopeDescription_[row]; }

private:
    void reorder(bool byDomain);
    void refreshDescriptions();

    std::unique_ptr<kit::db::Query> TMetody;
    std::unique_ptr<kit::db::DataSource> DSMetody;
    std::unique_ptr<kit::db::Table> TSzuka;
    kit::forms::DbGrid* methodsGrid_;
    kit::forms::DbGrid* scopeGrid_;
    QCheckBox* byDomain_;
    QCheckBox* byCompound_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* close_;
    QLabel* methodDescription_[6];
    QLabel* scopeDescription_[6];
};

inline ScopeEditor* Form22 = nullptr;

// The scope window's own wording of a domain code (empty for any other code).
QString ScopeDomainName(const QString& code);

void OpenOrderScope();
