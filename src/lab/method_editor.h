// `TForm90` — the method editor "Metoda badawcza": the catalogue's current method edited in
// place, laid out for its domain and uncertainty mode, with the pickers of the compound, the
// subcontractor and the sampling method, the detail lists, the budgets and the IREQmin and
// limit-of-quantification windows.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>

class MethodFieldsPanel;
class QToolButton;
class QPushButton;

class MethodEditor : public QDialog {
    Q_OBJECT
public:
    explicit MethodEditor(QWidget* parent = nullptr);
    ~MethodEditor() override;

    kit::db::Table TWyposazenie, TNormy, TPersonel, TZakres, TPodstawyNDS;
    kit::db::DataSource DSWyposazenie{&TWyposazenie};
    kit::db::DataSource DSNormy{&TNormy};
    kit::db::DataSource DSPersonel{&TPersonel};
    kit::db::DataSource DSZakres{&TZakres};
    kit::db::DataSource DSPodstwayNDS{&TPodstawyNDS};

    MethodFieldsPanel* Pola() const { return fields_; }
    QToolButton* Confirm() const { return post_; }
    QToolButton* Cofnij() const { return undo_; }
    QPushButton* Zamknij() const { return close_; }

    void Zapisz();
    void Anuluj();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void button(const QString& name);
    void chooseCompound();
    void chooseSubcontractor();
    void chooseSamplingMethod();
    void budget(const QString& name);
    void openDetails(const QString& name);
    void closeDetails();

    MethodFieldsPanel* fields_;
    QToolButton* post_;
    QToolButton* undo_;
    QPushButton* close_;
    std::vector<kit::db::Dataset*> openDictionaries_;  // the dictionaries this window opened
};

inline MethodEditor* Form90 = nullptr;
