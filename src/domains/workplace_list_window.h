// The workplace list of a measurement domain (`TForm30`, `TForm76`, `TForm36`, `TForm40`, `TForm51`, `TForm56`, `TForm60`, `TForm64`, `TForm129`, `TForm70`, `TForm102`, `TForm112`, `TForm108`, `TForm94`, `TForm98`, `TForm92`,
// and the lists of rooms `TForm44`, `TForm85`, ...): the workplaces of the current scope line with their main
// results; adds, edits and deletes them through the domain's description window, opens its results
// window and prints its protocol and result card.
#pragma once

#include "domains/domain_descriptor.h"

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

namespace domains {

class WorkplaceListWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkplaceListWindow(const DomainDescriptor& descriptor, QWidget* parent = nullptr);
    ~WorkplaceListWindow() override;

    void Dodaj();           // SpeedButton13 "Dodaj nowe stanowisko"
    void DeleteCurrent();            // SpeedButton14 "Usuń bieżące stanowisko"
    void Edytuj();          // SpeedButton15 "Edytuj bieżące stanowisko", a double-click
    void EnterResults();  // SpeedButton1 "Wprowadź wyniki"
    void PrintProtocol();  // "Drukuj protokół z badań"
    void PrintCard();     // "Drukuj karty badań"
    void RefreshList();         // SpeedButton3 "Odśwież dane (używaj gdy pracujesz w sieci)"
    void Pomoc();

    const DomainDescriptor& descriptor() const { return d_; }
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QToolButton* ButtonNamed(const QString& objectName) const;  // "SpeedButton13" ...
    QMenu* PopupMenu1() const { return menu_; }
    QAction* MenuProtocol() const { return protocol_; }
    QAction* MenuCard() const { return card_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void print(const std::function<void()>& printout);
    // The description window on the current row, then the row posted when it is left pending.
    void describe();

    const DomainDescriptor& d_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    QMenu* menu_ = nullptr;
    QAction* protocol_ = nullptr;
    QAction* card_ = nullptr;
    QPushButton* close_;
    bool closed_ = false;
};

}  // namespace domains
