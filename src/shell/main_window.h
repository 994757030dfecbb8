// `TForm1` — the main window (MainWindow) of the program: navigation, the client, order and scope grids,
// status bar. Its buttons and navigation items run the actions registered under their names.
#pragma once

#include "core/settings_file.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QStyle>
#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolButton;
class NavigationBar;
namespace kit::db {
class DataSource;
class DatabaseReplacedError;
}
namespace kit::forms {
class DbGrid;
}

// A tool-row button: the name it is found and run by, its hint, its image.
struct PanelButton {
    const char* Nazwa;
    const char* Hint;
    QStyle::StandardPixmap StandardIcon;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Creation runs the start password, the start-of-work checks and restores the pane sizes;
    // `Refusal()` is true when a wrong password ended it (the window is then never shown).
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    bool Refusal() const { return refused_; }

    // The progress bar of the print path and of long work, on the status bar.
    void PokazPasekPostepu();
    void ReleaseProgressBar();
    QProgressBar* PasekPostepu = nullptr;

    // Every error that no window handles ends here; the program goes on.
    void Wyjotki(const std::exception& e);
    // The database was restored from a copy under this program: said, and the restored one opened.
    void OpenRestoredDatabase(const kit::db::DatabaseReplacedError& e);

    // The connection label at the foot of the navigation bar.
    void SetConnectionLabel();

    // Navigation items run through here, with the item shown selected while its window is open.
    void PickItem(const QString& name);

    // Widgets tests and later windows reach; a button by its name ("SpeedButton22").
    QToolButton* ButtonNamed(const QString& name) const;
    kit::forms::DbGrid* ClientsGrid() const { return clientGrid_; }
    kit::forms::DbGrid* OrdersGrid() const { return orderGrid_; }
    kit::forms::DbGrid* ScopeGrid() const { return scopeGrid_; }
    NavigationBar* Navigation() const { return navigation_; }
    QSplitter* VerticalSplitter() const { return splitterPion_; }
    QSplitter* WorkSplitter() const { return splitterPracy_; }
    QLabel* ClientName() const { return clientName_; }
    QLabel* OrderNumber() const { return numerZlecenia_; }
    QMenu* ReviewMenu() const { return reviewMenu_; }
    bool EquipmentQuestionAbout() const { return askAboutEquipment_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildPanel(const QString& label, QLabel** val, const QList<PanelButton>& buttons,
                        kit::db::DataSource& source, kit::forms::DbGrid** gridLayout);
    void connectButtons();
    void refreshLabels();
    void applySizes();

    NavigationBar* navigation_ = nullptr;
    QSplitter* splitterPion_ = nullptr;
    QSplitter* splitterPracy_ = nullptr;
    kit::forms::DbGrid* clientGrid_ = nullptr;
    kit::forms::DbGrid* orderGrid_ = nullptr;
    kit::forms::DbGrid* scopeGrid_ = nullptr;
    QLabel* clientName_ = nullptr;
    QLabel* numerZlecenia_ = nullptr;
    QLabel* finishLabel_ = nullptr;
    QMenu* reviewMenu_ = nullptr;
    bool askAboutEquipment_ = false;
    bool firstShow_ = true;
    bool refused_ = false;
    PanelSizes sizes_;
};

inline MainWindow* Form1 = nullptr;

inline const QString MainWindowTitle =
    QStringLiteral("Veskarin - Program wspomagający laboratoria badań środowiska pracy.");

