// The fields of a test method as the method editor lays them out, bound to the catalogue's data
// source: editable in the editor, read-only and without the editor's buttons in the catalogue's
// view. Captions, units and what is shown follow the method's layout (method_layout.h).
#pragma once

#include "lab/method_layout.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
namespace kit::db {
class DataSource;
}
namespace kit::forms {
class DbEdit;
class DbRadioGroup;
}  // namespace kit::forms

class MethodFieldsPanel : public QWidget {
    Q_OBJECT
public:
    // `editable`: the editor's form (editable, with its buttons); otherwise the read-only view.
    MethodFieldsPanel(kit::db::DataSource& method, bool editable, QWidget* parent = nullptr);

    // Lays the panel out for the current method's domain and uncertainty mode. The panel does
    // so itself whenever the current method's domain or mode changes.
    void SetLayout();
    const MethodLayout& LayoutData() const { return layout_; }

    kit::forms::DbEdit* Pole(const QString& field) const;
    kit::forms::DbRadioGroup* Choice(const QString& field) const;
    QGroupBox* Grupa(const QString& name) const;  // "GrupaB", "GrupaA", "GrupaWlokna", "GrupaWlasna"
    QLabel* Etykieta(const QString& name) const;
    // The editor's buttons by objectName ("PrzyciskZwiazek", "BudzetB", "Normy", "IREQ" ...); null in the view.
    QAbstractButton* ButtonNamed(const QString& name) const;

signals:
    void button(const QString& name);

private:
    kit::forms::DbEdit* field(const QString& name);
    QLabel* label(const QString& name, const QString& str);
    QToolButton* ellipsisButton(const QString& name, const QString& hint);
    QPushButton* textButton(const QString& name, const QString& str, const QString& hint);
    kit::forms::DbRadioGroup* choice(const QString& field, const QString& title, const QStringList& items,
                                     const QStringList& values);
    QGroupBox* group(const QString& name, const QString& budget);
    void setGroup(QGroupBox* g, const UncertaintyGroup& description);

    kit::db::DataSource& method_;
    bool editable_;
    MethodLayout layout_;
    QString code_;
    QVariant mode_;
    bool arranged_ = false;
    QLabel* domain_ = nullptr;
    QHash<QString, QAbstractButton*> buttons_;
};
