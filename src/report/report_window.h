// `TForm132` — test report window (ReportWindow): where to save the report ("Zapisz w:", "..."),
// "Utwórz sprawozdanie" and "Zamknij"; a run shows its progress rows and writes one RTF file.
#pragma once

#include "report/report_builder.h"
#include "report/report_data.h"

#include <QDialog>
#include <functional>
#include <memory>

class DataModule;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace report {

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    // `scope`: the scope line the report is narrowed to, 0 for the whole order.
    ReportWindow(DataModule& dm, int scope = 0, QWidget* parent = nullptr);
    ~ReportWindow() override;

    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* SpeedButton1() const { return speedButton1_; }
    QPushButton* SpeedButton3() const { return speedButton3_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }
    QTableWidget* StringGrid1() const { return grid_; }
    ReportData& Dane() { return *reportData_; }
    ReportBuilder& Builder() { return *builder_; }

    // "...": the save dialog; a name without ".rtf" gets it, cancelling changes nothing.
    void PickPath();
    // "Utwórz sprawozdanie": when the file exists, asks first whether to replace it (any answer
    // but "Tak" keeps it and the window open); builds and writes the report whole, asks whether
    // to open it and closes the window. A fragment or a file that fails throws kit::Error: nothing is written and the
    // window stays open.
    void CreateReport();

private:
    class ProgressSink;
    std::unique_ptr<ReportData> reportData_;
    std::unique_ptr<ProgressSink> progress_;
    std::unique_ptr<ReportBuilder> builder_;
    QLineEdit* edit1_;
    QPushButton* speedButton1_;
    QPushButton* speedButton3_;
    QPushButton* bitBtn1_;
    QLabel* label2_;
    QTableWidget* grid_;
};

inline ReportWindow* Form132 = nullptr;

// What the windows of both test reports share: their caption and controls ("Zapisz w:", the path,
// "...", "Utwórz sprawozdanie", "Zamknij" and the hidden Label2), laid out in the window; the proposed path (the report folder, else the
// program's TEMP, and the client's short name made safe); "..." putting the chosen name with
// ".rtf" into the edit; the question before an existing file is replaced (false: the user kept
// it); the document written whole and the offer to open it.
struct ReportControls {
    QLineEdit* edit1;
    QPushButton* speedButton1;
    QPushButton* speedButton3;
    QPushButton* bitBtn1;
    QLabel* label2;     // hidden
    QVBoxLayout* layout;  // the window's: the path, the buttons, Label2
};
ReportControls AddReportControls(QDialog& window, kit::db::Dataset& client);
// A button's action whose error (a fragment or a file that fails) goes to the program's error
// handling and not into Qt: the message names it, the window stays open.
void Reported(const std::function<void()>& step);
QString DefaultReportPath(kit::db::Dataset& client);
void PickReportPath(QLineEdit& path);
bool MayReplaceReport(const QString& path);
void SaveReport(const QStringList& document, const QString& path);
void OfferToOpen(const QString& path);

// The main window's report buttons: of the whole order ("SpeedButton24") and of its current scope
// line ("SprawozdanieZakresu", after the refusals of the order chain); the report settings
// (USTAWIENIA " Sprawozdanie z badań", "Panel39") and the result card settings (" Karta pomiarów",
// "Panel38").
void InstallWindows();

}  // namespace report
