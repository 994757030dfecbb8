// The export window of an RTF document: where to save it ("Zapisz w:", "..."), "Eksportuj" and
// "Zamknij". Every register export (equipment list, control register, schedule, the review and
// the registers of orders, samples and equipment work) is this window with its own texts.
#pragma once

#include "core/rtf_export.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

// The default path of a document: the report folder, or the program's TEMP folder, and the name.
QString DefaultDocumentPath(const QString& fileName);
// A name chosen in the save dialog keeps its form when it holds ".rtf" anywhere (letter case
// counting); any other name gets ".rtf" appended.
QString NameWithRtfExtension(const QString& name);

struct RtfExportDescriptor {
    QString Tytul;        // the window's caption
    QString FileName;   // the default file name (made safe where it comes from the data)
    QString ReadyText;  // before the path in the final question: "Przygotowano rejestr: "
    QString QuestionText;      // after it: "Czy chcesz otworzyć rejestr."
    // The export's precondition, when it has one: shows its own message and returns false to stop.
    std::function<bool()> Precondition;
    // Builds the document; a missing fragment throws kit::Error and nothing is saved.
    std::function<RtfDocument()> Dokument;
};

class RtfExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit RtfExportWindow(RtfExportDescriptor description, QWidget* parent = nullptr);

    QLineEdit* Path() const { return path_; }
    QPushButton* Wybierz() const { return browse_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* Zamknij() const { return close_; }

    // "...": the save dialog; cancelling leaves the path as it was.
    void PickFile();
    // "Eksportuj": builds and saves the document, then asks whether to open it. Errors (a
    // missing fragment, a path that cannot be written) go on to the application's handler; the
    // window stays open either way.
    void Eksportuj();

private:
    RtfExportDescriptor description_;
    QLineEdit* path_;
    QPushButton* browse_;
    QPushButton* export_;
    QPushButton* close_;
};
