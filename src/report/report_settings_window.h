// `TForm131` — the report settings "Ustawienia - sprawozdanie z badań." (ReportSettingsWindow):
// the four report settings tables edited in place on eight pages (one page of method sections per
// report domain), the default report folder and the escaping of Polish letters of the settings file.
#pragma once

#include "kit/db/dataset.h"
#include "report/report_rows.h"

#include <QDialog>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace report {

class ReportSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportSettingsWindow(QWidget* parent = nullptr);
    ~ReportSettingsWindow() override;

    kit::db::Table Table1;  // RaportOgolne
    kit::db::Table Table2;  // RaportCialo
    kit::db::Table Table3;  // RaportMetody, filtered to the domain page shown
    kit::db::Table Table4;  // RaportCialoB
    kit::db::DataSource DataSource1;
    kit::db::DataSource DataSource2;
    kit::db::DataSource DataSource3;
    kit::db::DataSource DataSource4;

    QTabWidget* PageControl1() const { return pages_; }
    QTabWidget* PageControl2() const { return domainPages_; }
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit17() const { return edit17_; }
    QRadioButton* EscapingItem(int item) const { return escapingItems_.value(item); }
    // A button of the window by its name ("BitBtn2", "SpeedButton4", a margin's "…WGore").
    QToolButton* ButtonNamed(const QString& name) const;
    // A control of a page by the field it edits; a domain page holds its own set of controls.
    template <class Control>
    Control* Field(const QString& field) const
    {
        return findChild<Control*>(field);
    }
    template <class Control>
    Control* DomainField(int page, const QString& field) const
    {
        return DomainPage(page)->findChild<Control*>(field);
    }
    QWidget* DomainPage(int page) const;

    // "Zastosuj": the pending edits of the four tables in one transaction, then the report
    // folder into `[RAPORT] Katalog`. False when something failed (already reported).
    bool Apply();
    // "Cofnij": every pending edit is dropped.
    void Undo();
    void PickDirectory();
    // "Pokaż" of a domain page: its example table of the layout chosen, when that file is there.
    void ShowExample(int page);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QList<kit::db::Table*> tables();
    bool postAll();
    void cancelAll();
    bool anyEditing() const;
    bool writeSettingsFile();
    void domainPageChanged(int page);
    void showDomain(int page);
    // The domain page's `RaportMetody` row from the values its family gives.
    void createMissingRow(const ReportMethodPage& page);
    void escapingChosen(int item);

    static void openIfPresent(const QString& relative);  // a document beside the program, when it is there
    QHBoxLayout* buttonRow();
    QTabWidget* buildPages();
    QWidget* pageGeneral();
    QWidget* pageFirst();
    QWidget* pageLast();
    QWidget* pageBody1();
    QWidget* pageBody2();
    QWidget* pageBody3();
    QWidget* pageMethods();
    QWidget* pageFonts();
    QWidget* buildDomainPage(const ReportMethodPage& page, int index);
    QWidget* marginEdit(const QString& field);
    void marginArrow(const QString& field, bool up);

    QString codeOf(int page) const { return QString::fromLatin1(methodPages_.at(page).code); }
    // The domains' pages as their families registered them when the window opened.
    const QList<ReportMethodPage> methodPages_ = reportMethodPages();
    QTabWidget* pages_ = nullptr;
    QTabWidget* domainPages_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit17_ = nullptr;
    QList<QRadioButton*> escapingItems_;
    int domain_ = 0;
    bool changingPage_ = false;
};

inline ReportSettingsWindow* Form131 = nullptr;

// The main window's USTAWIENIA " Sprawozdanie z badań".
void openReportSettings();

}  // namespace report
