// `TForm16` — "Dane laboratorium": the one record of the laboratory's own data with its three
// pictures (logo, additional mark, accreditation mark), each kept in the record with the path
// of the file it came from.
#pragma once

#include "core/edit_window.h"

class QPushButton;
class QToolButton;
namespace kit::forms {
class DbEdit;
class DbNavigator;
class DbPicture;
}  // namespace kit::forms

class LaboratoryWindow : public EditWindow {
    Q_OBJECT
public:
    explicit LaboratoryWindow(QWidget* parent = nullptr);
    ~LaboratoryWindow() override;

    // "..." beside a picture ("Logo", "ZnakDodatkowy", "ZnakPCA") and its clear button.
    void InsertPicture(const QString& field);
    void ClearPicture(const QString& field);

    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    kit::forms::DbEdit* Pole(const QString& name) const;
    kit::forms::DbPicture* Rysunek(const QString& field) const;
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    QString GuardFirstLine() const override { return QStringLiteral("W danych wprowadzono zmiany."); }

private:
    kit::forms::DbNavigator* navigator_;
    QPushButton* close_;
};

inline LaboratoryWindow* Form16 = nullptr;

// " Ogólne" of LABORATORIUM.
void OpenLaboratory();
