/*
 * Builds the dialog that edits the laboratory's own data through controls bound to the data
 * module's TLaboratorium, which it opens in the constructor and closes in the destructor. Text
 * goes through the bound edits, while the picture buttons write straight into the dataset: the
 * image bytes in one field and the path of the source file in a second. Both routes only change
 * the record being edited; posting or cancelling is left to the navigator and to the base class,
 * which gets the same dataset from GuardedDataset.
 */
#include "lab/laboratory_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::NavigatorButton;

namespace {

// The path field is the picture field's name plus "K", so "Logo" gives "LogoK". The constructor
// spells out the same three names for its read-only edits, so a new picture needs an entry in both
// lists.
QString fileField(const QString& pictureField)
{
    return pictureField + QStringLiteral("K");
}

// A record being added counts too, so the picture methods do not call edit() on one that already
// accepts changes.
bool isEditing(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

}  // namespace

LaboratoryWindow::LaboratoryWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(QStringLiteral("Dane laboratorium"));
    // The data module must exist before this window is built, as the pointer is used unchecked
    // here. Only the destructor allows for it being gone.
    auto& dm = *DataModule4;
    dm.TLaboratorium.open();

    // There are no buttons for moving, adding or deleting, because the window works on one record.
    navigator_ = RecordNavigator(dm.DSLaboratorium,
                                 {NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel}, this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
    help->setToolTip(QStringLiteral("Pomoc"));
    connect(help, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Laboratorium.pdf"))); });
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    topRow->addStretch();
    topRow->addWidget(close_);
    topRow->addWidget(help);

    auto* picturesGroup = new QGroupBox(this);
    auto* rs = new QGridLayout(picturesGroup);
    rs->addWidget(new QLabel(QStringLiteral("Zalecane nie przekraczanie rozmiarów: wysokość do 3,4 cm, szerokość 4 cm"),
                             picturesGroup),
                  0, 0, 1, 9);
    rs->addWidget(new QLabel(QStringLiteral("Rysunek zapisany w formacie .bmp powinien znajdować się na dysku. "
                                            "Proporcje mogą ulec"),
                             picturesGroup),
                  1, 0, 1, 9);
    rs->addWidget(new QLabel(QStringLiteral("zniekształceniu (nie należy tego korygować, na wydruku proporcje zostaną "
                                            "zachowane)"),
                             picturesGroup),
                  2, 0, 1, 9);
    const std::pair<const char*, QString> pictureList[] = {{"Logo", QStringLiteral("Logo laboratorium:")},
                                                           {"ZnakDodatkowy", QStringLiteral("Dodatkowy znak:")},
                                                           {"ZnakPCA", QStringLiteral("Znak akredytacji:")}};
    int column = 0;
    // Each name serves three times: as the data field, as the object name that Rysunek() looks up,
    // and as the ending of the button names, such as "WstawLogo" and "WyczyscLogo".
    for (const auto& [field, label] : pictureList) {
        const QString name = QString::fromLatin1(field);
        auto* picture = new kit::forms::DbPicture(picturesGroup);
        picture->setObjectName(name);
        picture->setDataSource(&dm.DSLaboratorium);
        picture->setDataField(name);
        // The picture is stretched to the fixed 151 by 128 box, which is the distortion the notice
        // above warns of. Only the display changes; the stored bytes keep their proportions.
        picture->setScaledContents(true);
        picture->setFixedSize(151, 128);
        picture->setFrameShape(QFrame::Box);
        auto* insert = new QToolButton(picturesGroup);
        insert->setObjectName(QStringLiteral("Wstaw") + name);
        insert->setText(QStringLiteral("..."));
        insert->setToolTip(QStringLiteral("Wstaw grafikę przygotowaną w pliku."));
        auto* clearButton = new QToolButton(picturesGroup);
        clearButton->setObjectName(QStringLiteral("Wyczysc") + name);
        clearButton->setText(QStringLiteral("X"));
        clearButton->setToolTip(QStringLiteral("Wyczyść pole."));
        // The name is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(insert, &QToolButton::clicked, this, [this, name] { InsertPicture(name); });
        connect(clearButton, &QToolButton::clicked, this, [this, name] { ClearPicture(name); });
        rs->addWidget(new QLabel(label, picturesGroup), 3, column, 1, 2);
        rs->addWidget(picture, 4, column, 2, 1);
        rs->addWidget(insert, 4, column + 1);
        rs->addWidget(clearButton, 5, column + 1);
        // A picture takes one grid column, its buttons the next, and the third stays free as a
        // gap. The pictures therefore start at columns 0, 3 and 6, within the 9 columns the
        // notices span.
        column += 3;
    }

    auto* fields = new QGridLayout;
    // The flag adds the required mark in the third column and does nothing else here; no check of
    // the value hangs on it.
    const std::tuple<const char*, QString, bool> descriptions[] = {
        {"NazwaOrganizacji", QStringLiteral("Nazwa organizacji"), false},
        {"NazwaLaboratorium", QStringLiteral("Nazwa laboratorium"), true},
        {"Adres", QStringLiteral("Adres"), true},
        {"NIP", QStringLiteral("NIP"), true},
        {"Bank", QStringLiteral("Bank"), false},
        {"NrKonta", QStringLiteral("Nr konta bankowego"), false},
        {"NrCertyfikatu", QStringLiteral("Nr certyfikatu PCA"), true},
        {"DataWydaniaCertyfikatu", QStringLiteral("Data wydania certyfikatu"), true},
        {"Telefon", QStringLiteral("Telefon"), true},
        {"Email", QStringLiteral("Email"), false},
        {"AutoryzacjaSprawozdan", QStringLiteral("Uprawniony do autoryzacji"), false},
    };
    // The row counter runs on after the loop: the eleven fields take rows 0 to 10, the line row 11
    // and the file paths rows 12 to 14.
    int w = 0;
    for (const auto& [field, label, required] : descriptions) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(field));
        e->setDataSource(&dm.DSLaboratorium);
        e->setDataField(QString::fromLatin1(field));
        fields->addWidget(new QLabel(label, this), w, 0);
        fields->addWidget(e, w, 1);
        if (required)
            fields->addWidget(RequiredPlaceholder(this), w, 2);
        ++w;
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    fields->addWidget(line, w++, 0, 1, 3);
    for (const char* field : {"LogoK", "ZnakDodatkowyK", "ZnakPCAK"}) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(field));
        e->setDataSource(&dm.DSLaboratorium);
        e->setDataField(QString::fromLatin1(field));
        // A path changes only together with its picture, in InsertPicture and ClearPicture; typing
        // here would separate the two.
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background-color: lightgray;"));
        fields->addWidget(e, w++, 0, 1, 2);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(picturesGroup);
    v->addLayout(fields);
    // A height of 0 asks for the smallest one the layout allows.
    resize(640, 0);
}

LaboratoryWindow::~LaboratoryWindow()
{
    if (DataModule4)
        DataModule4->TLaboratorium.close();
    // The global is cleared only when it points to this very window, so destroying another
    // instance does not lose the current one.
    if (Form16 == this)
        Form16 = nullptr;
}

kit::db::Dataset* LaboratoryWindow::GuardedDataset()
{
    return &DataModule4->TLaboratorium;
}

kit::forms::DbEdit* LaboratoryWindow::Pole(const QString& name) const
{
    return findChild<kit::forms::DbEdit*>(name);
}

kit::forms::DbPicture* LaboratoryWindow::Rysunek(const QString& field) const
{
    return findChild<kit::forms::DbPicture*>(field);
}

void LaboratoryWindow::InsertPicture(const QString& field)
{
    auto& lab = DataModule4->TLaboratorium;
    if (!isEditing(lab))
        lab.edit();
    const QString file =
        kit::forms::Dialogs::openFileName(QStringLiteral("Otwórz"), KatalogProgramu, QStringLiteral("Grafika (*.bmp)"));
    // A path of four characters or fewer has no room for a name before ".bmp". The test also
    // catches an empty result, when no file was chosen.
    if (file.size() <= 4)
        return;
    QFile f(file);
    // The array stays empty when the file cannot be opened. Empty data decodes to a null image, so
    // an unreadable file ends in the same refusal as one that is no picture.
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // A file that is no picture would leave the report without one: refuse it, keep the old one.
    if (QImage::fromData(bytes).isNull()) {
        kit::forms::Dialogs::error(QStringLiteral("Plik \"%1\" nie jest rysunkiem. Wybierz plik z grafiką w formacie "
                                                  ".bmp; rysunek w polu pozostaje bez zmian.")
                                       .arg(file));
        return;
    }
    // The file's bytes are stored as read, not re-encoded, and the path is set in the same edit so
    // that the two fields stay a pair.
    lab.setValue(field, bytes);
    lab.setValue(fileField(field), file);
}

void LaboratoryWindow::ClearPicture(const QString& field)
{
    auto& lab = DataModule4->TLaboratorium;
    if (!isEditing(lab))
        lab.edit();
    // Both fields become null together, otherwise the window would show the path of a picture that
    // is no longer there.
    lab.fieldByName(field).clear();
    lab.fieldByName(fileField(field)).clear();
}

void OpenLaboratory()
{
    kit::forms::openModal(Form16);
}
