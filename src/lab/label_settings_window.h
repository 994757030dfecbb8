// `TForm130` — the label format settings "Ustawienia - format etykiety wyposażenia pomiarowo
// badawczego": the label's size and frame, its rows and each row's columns, and for every cell
// its width, content, font, colour and weight, kept in the one record of `USTAWIENIAEtykieta`.
#pragma once

#include "core/edit_window.h"
#include "kit/db/dataset.h"

class QLabel;
class QTabWidget;
class QToolButton;
namespace kit::forms {
class DbEdit;
}

class LabelSettingsWindow : public EditWindow {
    Q_OBJECT
public:
    explicit LabelSettingsWindow(QWidget* parent = nullptr);
    ~LabelSettingsWindow() override;

    kit::db::Table Table1;
    kit::db::DataSource DSTable1;

    // A bound control by its field's name ("EtW2K3Wartosc"), and the arrows beside a field.
    template <class Control>
    Control* Pole(const QString& field) const
    {
        return findChild<Control*>(field);
    }
    QToolButton* Arrow(const QString& field, bool up) const;
    QToolButton* ButtonNamed(const QString& hint) const;
    QTabWidget* RowTabs() const { return rows_; }
    QTabWidget* Columns(int row) const { return columns_[row - 1]; }

    void Cofnij();
    void Zastosuj();

protected:
    kit::db::Dataset* GuardedDataset() override { return &Table1; }
    QString GuardFirstLine() const override { return SettingsChangesQuestion; }
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* arrowField(const QString& field, const QString& unit, bool arrowsOnly,
                        std::function<QVariant(const QVariant&, bool)> step);
    QWidget* buildCell(int row, int column);
    QLabel* caption(const QString& str, const QString& field);
    QWidget* buildRow(int row);
    void showTabs(QTabWidget* tabs, const QString& str);
    void arrow(const QString& field, bool up, const std::function<QVariant(const QVariant&, bool)>& step);

    QTabWidget* rows_ = nullptr;
    QTabWidget* columns_[3] = {};
};

inline LabelSettingsWindow* Form130 = nullptr;

void OpenLabelSettings();
