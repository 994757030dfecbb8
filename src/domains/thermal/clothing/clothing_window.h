// `TForm93` — the clothing insulation of one workplace (IC): its description and the staff of the
// scope line, the garment catalogue with its body-part filters, the garments worn and "Oblicz",
// which sums their insulation into the ensemble's, in clo and in m²·K/W, with its uncertainty.
#pragma once

#include "core/edit_window.h"
#include "kit/db/dataset.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbDateField;
class DbEdit;
class DbGrid;
class DbMemo;
}  // namespace kit::forms

namespace thermal::clothing {

class ClothingWindow : public EditWindow {
    Q_OBJECT
public:
    explicit ClothingWindow(QWidget* parent = nullptr);
    ~ClothingWindow() override;

    // The catalogue's entries of one body-part code ("G", "T", "D", "N", "S", "Z"); empty: all.
    void Filtruj(const QString& code);
    void WprowadzNowy();  // "Wprowadź nowy"
    void Oblicz();        // "Oblicz"
    void KopiujOpis();    // "Kopiuj opis"
    void Pomoc();

    kit::db::Table& TCLO() { return catalogue_; }
    kit::forms::DbEdit* Pole(const QString& field) const;  // a box of the description
    kit::forms::DbDateField* DateField(const QString& field) const;
    // The filter button of a body-part code, "" for "Wszystko".
    QToolButton* FilterButton(const QString& code) const;
    kit::forms::DbGrid* CatalogueGrid() const { return catalogueGrid_; }
    kit::forms::DbGrid* GarmentGrid() const { return garmentGrid_; }
    kit::forms::DbGrid* StaffGrid() const { return staffGrid_; }
    kit::forms::DbMemo* CatalogueMemo() const { return catalogueMemo_; }
    kit::forms::DbMemo* GarmentMemo() const { return garmentMemo_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* ObliczButton() const { return calculate_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* CopyButton() const { return copy_; }
    // The two marks before the uncertainties, "(±" or "(+".
    QList<QLabel*> UncertaintyMarks() const { return marks_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    // The workplace first, then the garment row: "Tak" saves both together.
    QList<kit::db::Dataset*> guardedDatasets() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What entering the garments asks first: a described, saved workplace. False after the error
    // is shown, the focus then on `focusOnRefusal`.
    bool garmentsMayBeEntered(QWidget* focusOnRefusal);

    kit::db::Table catalogue_;
    kit::db::DataSource catalogueSource_;
    QButtonGroup* filters_;
    kit::forms::DbGrid* catalogueGrid_;
    kit::forms::DbGrid* garmentGrid_;
    kit::forms::DbGrid* staffGrid_;
    kit::forms::DbMemo* catalogueMemo_;
    kit::forms::DbMemo* garmentMemo_;
    QPushButton* add_;
    QPushButton* calculate_;
    QPushButton* close_;
    QPushButton* copy_;
    QList<QLabel*> marks_;
};

}  // namespace thermal::clothing
