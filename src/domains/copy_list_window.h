// What the copy windows over a list of records share (`TForm46`, `TForm82`): the records as the
// query `Query1` in a read-only striped grid with a navigator, the bold "Wklej" and "Zamknij"; the
// query closes with the window. A copy window gives its list's text and columns and its paste.
#pragma once

#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class QPushButton;

namespace domains {

struct CopyListSpec {
    QString name;     // objectName, "TForm82"
    QString caption;
    QString sql;      // the list; its parameters are set by the window before it opens it
    QList<kit::forms::GridColumn> columns;
    QString pasteName;  // objectName of "Wklej"
    bool pasteBeforeNavigator = false;
    bool wholeRows = false;  // the grid selects whole rows
    QSize size;
};

class CopyListWindow : public QDialog {
    Q_OBJECT
public:
    CopyListWindow(const CopyListSpec& spec, QWidget* parent = nullptr);
    ~CopyListWindow() override;

    // "Wklej": true when the copy was made (the window then closes).
    virtual bool Wklej() = 0;

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    QPushButton* PasteButton() const { return paste_; }
    QPushButton* CloseButton() const { return close_; }

    kit::db::Query Query1;
    kit::db::DataSource DSQuery1{&Query1};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    kit::forms::DbGrid* grid_;
    QPushButton* paste_;
    QPushButton* close_;
};

}  // namespace domains
