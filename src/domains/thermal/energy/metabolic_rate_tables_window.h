// `TForm101` — the metabolic rate tables: the 25 postures and movements and the 14 kinds of
// work, written with their rates into the current activity row of the table method, which is
// left pending for its results window to post.
#pragma once

#include <QDialog>
#include <QVariant>
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace kit::db {
class Dataset;
}

namespace thermal::energy {

class MetabolicRateTablesWindow : public QDialog {
    Q_OBJECT
public:
    // Over the current row of `rows` (`TWydMTWyniki`).
    explicit MetabolicRateTablesWindow(kit::db::Dataset& rows, QWidget* parent = nullptr);

    void ChoosePosture(int index);   // a click on a posture of the list
    void ChooseWorkKind(int index);  // a click on a kind of work
    void StepUp();                   // the up arrow beside Mm
    void StepDown();
    void Zamknij();  // the choices stay pending in the row
    void Anuluj();   // the rates go back to what they were when the window opened

    QListWidget* PostureList() const { return postures_; }
    QRadioButton* WorkKind(int index) const;
    QLabel* PostureRate() const { return postureRate_; }
    QLineEdit* WorkRate() const { return workRate_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The row into editing unless it is being edited or inserted already.
    void edit();
    void showRow(bool keepTypedRate = false);
    void typed(const QString& text);
    void finish();

    kit::db::Dataset& rows_;
    // The four rate fields as the window found them, and whether the row was pending then.
    std::array<QVariant, 4> opened_;
    bool pendingAtOpening_;
    QListWidget* postures_;
    QButtonGroup* kinds_;
    QLabel* postureRate_;
    QLineEdit* workRate_;
    QToolButton* up_;
    QToolButton* down_;
    QPushButton* cancel_;
    QPushButton* close_;
    bool finished_ = false;
    bool showing_ = false;
};

}  // namespace thermal::energy

inline thermal::energy::MetabolicRateTablesWindow* Form101 = nullptr;
