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
    // `edytor`: the editor's form (editable, with its buttons); otherwise the read-only view.
    MethodFieldsPanel(kit::db::DataSource& metoda, bool edytor, QWidget* parent = nullptr);

    // Lays the panel out for the current method's domain and uncertainty mode. The panel does
    // so itself whenever the current method's domain or mode changes.
    void SetLayout();
    const MethodLayout& LayoutData() const { return uklad_; }

    kit::forms::DbEdit* Pole(const QString& pole) const;
    kit::forms::DbRadioGroup* Choice(const QString& pole) const;
    QGroupBox* Grupa(const QString& nazwa) const;  // "GrupaB", "GrupaA", "GrupaWlokna", "GrupaWlasna"
    QLabel* Etykieta(const QString& nazwa) const;
    // The editor's buttons by objectName ("PrzyciskZwiazek", "BudzetB", "Normy", "IREQ" ...); null in the view.
    QAbstractButton* ButtonNamed(const QString& nazwa) const;

signals:
    void przycisk(const QString& nazwa);

private:
    kit::forms::DbEdit* pole(const QString& nazwa);
    QLabel* etykieta(const QString& nazwa, const QString& tekst);
    QToolButton* wielokropek(const QString& nazwa, const QString& podpowiedz);
    QPushButton* przyciskTekstowy(const QString& nazwa, const QString& tekst, const QString& podpowiedz);
    kit::forms::DbRadioGroup* wybor(const QString& pole, const QString& tytul, const QStringList& pozycje,
                                    const QStringList& wartosci);
    QGroupBox* grupa(const QString& nazwa, const QString& budzet);
    void ustawGrupe(QGroupBox* g, const UncertaintyGroup& opis);

    kit::db::DataSource& metoda_;
    bool edytor_;
    MethodLayout uklad_;
    QString kod_;
    QVariant tryb_;
    bool ulozony_ = false;
    QLabel* dziedzina_ = nullptr;
    QHash<QString, QAbstractButton*> przyciski_;
};
