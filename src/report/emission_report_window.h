// `TForm133` — the window of the test report of noise emitted to the environment
// (EmissionReportWindow): where to save it ("Zapisz w:", "..."), "Utwórz sprawozdanie" and
// "Zamknij"; a run writes one RTF file of the description of the current scope line.
#pragma once

#include "report/emission_report.h"

#include <QDialog>
#include <memory>

class DataModule;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {

class EmissionReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmissionReportWindow(DataModule& dm, QWidget* parent = nullptr);
    ~EmissionReportWindow() override;

    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* SpeedButton1() const { return speedButton1_; }
    QPushButton* SpeedButton3() const { return speedButton3_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }
    QLabel* Label2() const { return label2_; }
    EmissionReport& Builder() { return *builder_; }

    // "...": the save dialog; a name without ".rtf" gets it, cancelling changes nothing.
    void PickPath();
    // "Utwórz sprawozdanie" (whose button reports the error below in a message): as the test
    // report's window, an existing file replaced only when the
    // user says so; the report built and written whole, the question whether to open it, and the
    // window closed. A fragment or a file that fails throws kit::Error: nothing is written and
    // the window stays open.
    void CreateReport();

private:
    std::unique_ptr<EmissionReport> builder_;
    QLineEdit* edit1_;
    QPushButton* speedButton1_;
    QPushButton* speedButton3_;
    QPushButton* bitBtn1_;
    QLabel* label2_;
};

inline EmissionReportWindow* Form133 = nullptr;

// The report of the description `description` (a HALSRZLEC key) of the current scope line: the
// description, its sources and points opened where they are closed (and closed again after), the
// description made current, and `TForm133` shown modally.
void OpenEmissionReport(int description);

}  // namespace report
