// The record navigator: buttons that move, insert, delete, edit, post, cancel and re-read the
// dataset of a data source, each enabled as the dataset's position and state allow.
#pragma once

#include "kit/db/dataset.h"

#include <QList>
#include <QWidget>
#include <array>
#include <memory>

class QToolButton;

namespace kit::forms {

enum class NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    static constexpr int buttonCount = 10;

    explicit DbNavigator(QWidget* parent = nullptr);
    ~DbNavigator() override;

    void setDataSource(kit::db::DataSource* source);
    kit::db::DataSource* dataSource() const;

    // The buttons shown, in their fixed order; the others are hidden.
    void setVisibleButtons(const QList<NavigatorButton>& buttons);
    QToolButton* button(NavigatorButton which) const;
    void setHint(NavigatorButton which, const QString& hint);
    // Delete asks "Usunąć rekord?" first (on by default).
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    // Insert appends at the end rather than above the current record.
    void setAppendOnInsert(bool append) { appendOnInsert_ = append; }

    // What a click on the button does; errors are reported, not thrown.
    void perform(NavigatorButton which);

signals:
    // After the button's action has been done.
    void clicked(kit::forms::NavigatorButton which);

private:
    class Link;
    void updateButtons();
    std::unique_ptr<Link> link_;
    std::array<QToolButton*, buttonCount> buttons_{};
    bool confirmDelete_ = true;
    bool appendOnInsert_ = false;
};

}  // namespace kit::forms
