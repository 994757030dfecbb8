// `TForm124` — the samples register "Rejestr próbek": every air sample of the chemical and dust
// domains, one union of a sub-selection per sample table, filtered (`TFrame122`) by kind, date
// of sampling and sampling method, printed (`TRaport37`, `TRaport38`, `TRaport39`) or exported
// (`TForm148`). The window only reads.
#pragma once

#include "orders/register_window.h"

#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace orders {

// The register's text of a domain code ("" for a code it does not know).
QString SamplesRegisterDomain(const QString& code);

// "Pokazuj tylko:"
enum class SampleKind { Wszystkie = 0, Chemiczne = 1, Dust = 2 };

// `TFrame122` — the filter panel.
class SamplesRegisterFilter : public QFrame {
    Q_OBJECT
public:
    enum EquipmentOrder { NrProbki = 0, SamplingDate = 1, NrZlecenia = 2 };

    explicit SamplesRegisterFilter(kit::db::Database& database, QWidget* parent = nullptr);
    ~SamplesRegisterFilter() override;

    QButtonGroup* Sortuj() const { return sortOrder_; }
    QButtonGroup* Pokazuj() const { return shown_; }
    QRadioButton* Sorting(EquipmentOrder p) const;
    QRadioButton* Rodzaj(SampleKind r) const;
    RegisterPeriod* PeriodFrame() const { return period_; }
    QCheckBox* IncludeMethod() const { return include_; }
    kit::forms::DbGrid* Metody() const { return methods_; }
    QToolButton* Wykonaj() const { return run_; }

    EquipmentOrder ChosenOrder() const;
    SampleKind ChosenKind() const;

    kit::db::Table Table1;  // the air-sampling methods
    kit::db::DataSource DSTable1;

private:
    QButtonGroup* sortOrder_;
    QButtonGroup* shown_;
    RegisterPeriod* period_;
    QCheckBox* include_;
    kit::forms::DbGrid* methods_;
    QToolButton* run_;
};

class SamplesRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit SamplesRegister(QWidget* parent = nullptr);
    ~SamplesRegister() override;

    // "Wykonaj": checks the dates, then builds the register anew from the panel's choices.
    void Wykonaj();
    // Both follow the current "Pokazuj tylko:" item, whatever the register was built with.
    void PrintOut() override;
    void Eksportuj() override;

    SamplesRegisterFilter* Frame122() const { return frame_; }
    kit::forms::DbGrid* RegisterGrid() const { return registerWindow_; }

    kit::db::Query Query1;
    kit::db::DataSource DSQuery1;

protected:
    // The register of the initial choices ("Pyłowe" by the date of sampling) is read when the
    // window is first shown, unless "Wykonaj" built one before.
    void showEvent(QShowEvent* event) override;

private:
    struct Choice {
        SampleKind sampleKind;
        SamplesRegisterFilter::EquipmentOrder ordering;
        PeriodRange period;
        bool method;
        QVariant methodName;
    };
    // Builds the register under the wait cursor (and, past a second, the progress bar).
    void opener(const Choice& choice);
    bool built_ = false;
    SamplesRegisterFilter* frame_;
    kit::forms::DbGrid* registerWindow_;
};

inline SamplesRegister* Form124 = nullptr;

// The register's union for a kind of samples with the given conditions; for tests and benchmarks.
QString SamplesRegisterSql(SampleKind sampleKind, const QList<RegisterCondition>& conditions, const QString& ordering);

// "Próbek" of the registers: the window by the opener's rule.
void OpenSamplesRegister();

}  // namespace orders
