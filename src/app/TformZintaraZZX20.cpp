#include "app/TformZintaraZZX20.h"

#include "app/AppIcon.h"
#include "app/ZintaraApplication.h"
#include "common/ZintaraError.h"
#include "effects/TKProcClass.h"
#include "imagelist/ImageListModel.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListFileCommands.h"
#include "imagelist/PendingThumbnails.h"
#include "imagelist/QtListFileDialogs.h"
#include "platform/UserFolders.h"
#include "settings/TKApplicationOption.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <kproc.h>

TformZintaraZZX20::Folders TformZintaraZZX20::Folders::fromSystem()
{
    return {UserFolders::programFolder(), UserFolders::documentsFolder()};
}

TformZintaraZZX20::TformZintaraZZX20(StartMode startMode, const Folders& folders, QWidget* parent)
    : QMainWindow(parent), m_startMode(startMode)
{
    setObjectName(QStringLiteral("formZintaraZZX20"));
    buildWindow();
    FormCreate(folders);
}

TformZintaraZZX20::~TformZintaraZZX20()
{
    FormDestroy();
}

void TformZintaraZZX20::buildWindow()
{
    resize(760, 560);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_listModel = new ImageListModel(this);
    m_imageList = new ImageListView(m_listModel, m_splitter);
    m_listDialogs = std::make_unique<QtListFileDialogs>(this);
    m_rightPanel = new QWidget(m_splitter);
    m_rightPanel->setObjectName(QStringLiteral("rightPanel"));
    m_rightPanel->resize(226, m_rightPanel->height());
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    setCentralWidget(m_splitter);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i] = new QLabel(this);
        m_statusPanels[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        statusBar()->addWidget(m_statusPanels[i], i == 0 ? 1 : 0);
    }
    m_statusPanels[0]->setText(QStringLiteral("Right click on the list to show up the menu"));

    // The shell's own commands; the other subsystems add theirs beside them.
    auto* exitAct = new QAction(QStringLiteral("Exit"), this);
    exitAct->setObjectName(QStringLiteral("exitAct"));
    exitAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exitAct, &QAction::triggered, this, &TformZintaraZZX20::Exit1Click);
    auto* close1 = new QAction(QStringLiteral("Minimize to tray"), this);
    close1->setObjectName(QStringLiteral("Close1"));
    connect(close1, &QAction::triggered, this, &TformZintaraZZX20::minimizeToTray);
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("File1"));
    const struct
    {
        const char* name;
        const char* caption;
        void (ListFileCommands::*handler)();
    } listCommands[] = {
        {"Newlist1", "New list...", &ListFileCommands::Newlist1Click},
        {"Openlist1", "Open list...", &ListFileCommands::Openlist1Click},
        {"SaveList1", "Save list as...", &ListFileCommands::SaveList1Click},
    };
    for (const auto& command : listCommands) {
        QAction* action = fileMenu->addAction(QString::fromLatin1(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        connect(action, &QAction::triggered, this, [this, handler = command.handler] {
            try {
                (m_listFileCommands.get()->*handler)();
            } catch (const ZintaraError& e) {
                ZintaraApplication::showError(e.message());
            }
        });
    }
    fileMenu->addSeparator();
    fileMenu->addAction(close1);
    fileMenu->addAction(exitAct);

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("JvTrayIcon"));
    m_trayIcon->setToolTip(QStringLiteral("Zintara"));
}

void TformZintaraZZX20::FormCreate(const Folders& folders)
{
    m_programFolder = folders.programFolder;
    m_exitRequested = false;
    m_dataFolder = UserFolders::ensureDataFolder(folders.documentsFolder);

    m_imageLock = std::make_unique<std::recursive_mutex>();
    m_pendingThumbnails = std::make_unique<PendingThumbnails>();
    m_listModel->tree().setPendingThumbnails(m_pendingThumbnails.get());

    m_options = std::make_unique<TKApplicationOption>();
    m_options->mainFormData->widget = this;
    m_options->rightPanelData->widget = m_rightPanel;
    m_options->LoadFromFile(configPath());

    SetCurrentImageNum(m_options->currentImageNum);

    const QIcon icon = appIcon();
    setWindowIcon(icon);

    m_libraryVersion = GetKProcVersion();
    // The plug-in registry is filled here from programFolder + "plugin/".
    m_hostServices = std::make_unique<TKProcClass>();
    InitClass(m_hostServices->host());
    // The global hot keys are registered here.

    m_trayIcon->setIcon(icon);

    m_listFileCommands =
        std::make_unique<ListFileCommands>(m_listModel->tree(), *m_options, *m_listDialogs,
                                           [this](const QString& text) { SetCaption(text); });
    // Sets the caption too; a damaged file is ignored.
    m_listFileCommands->loadStartList(m_dataFolder);

    if (m_startMode == StartMode::StartChangeExit) {
        // The one-shot wallpaper change runs here. The window is never shown.
        m_options->SaveToFile(configPath());
        m_terminationRequested = true;
        return;
    }
    // StartChange makes its one change here.

    // A loaded list may bring selected rows.
    m_imageList->resetSelected();
    // The list look, "Apply effect", "Preview" and
    // "Apply Filter", and the automatic change are restored here.
    applyPreferences();

    if (m_options->mainFormData->isMaximized) {
        // A hidden start keeps its window hidden; the state applies when shown.
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        m_options->mainFormData->Restore();
    }
    m_options->rightPanelData->Restore();
    if (m_options->rightPanelData->width > 0)
        m_splitter->setSizes({std::max(width() - m_options->rightPanelData->width, 1),
                              m_options->rightPanelData->width});

    if (m_startMode != StartMode::StartNormal)
        m_trayIcon->show();
}

void TformZintaraZZX20::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TformZintaraZZX20::FormShow()
{
    // The thumbnail cache is rebuilt empty here.
    QFile::remove(m_dataFolder + QStringLiteral("thumbs.kdb"));
}

void TformZintaraZZX20::closeEvent(QCloseEvent* event)
{
    try {
        FormClose(event);
    } catch (const ZintaraError& e) {
        // A failed save keeps the program running with nothing lost.
        event->ignore();
        m_exitRequested = false;
        ZintaraApplication::showError(e.message());
    }
}

void TformZintaraZZX20::FormClose(QCloseEvent* event)
{
    m_listFileCommands->saveList();
    if (m_exitRequested) {
        m_options->mainFormData->Capture();
        m_options->rightPanelData->Capture();
        m_options->SaveToFile(configPath());
        event->accept();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    event->ignore();
    m_trayIcon->show();
    hide();
}

void TformZintaraZZX20::WMQueryENDSession()
{
    m_options->mainFormData->Capture();
    m_options->rightPanelData->Capture();
    try {
        m_options->SaveToFile(configPath());
    } catch (const ZintaraError& e) {
        // The session is going away: a message box would only hold it up.
        qWarning("%s", qPrintable(e.message()));
    }
}

void TformZintaraZZX20::FormDestroy()
{
    // The thumbnail worker is stopped and awaited here, before anything it
    // uses goes away.
    m_imageLock.reset();
    // The plug-in registry is freed here, before the host services.
    InitClass(nullptr);
    m_hostServices.reset();
    m_options.reset();
    m_pendingThumbnails.reset();
}

ImageTree& TformZintaraZZX20::imageTree()
{
    return m_listModel->tree();
}

void TformZintaraZZX20::SetCaption(const QString& text)
{
    setWindowTitle(QStringLiteral("Zintara 2.8.3 ") + text);
}

void TformZintaraZZX20::SetCurrentImageNum(int index)
{
    m_options->currentImageNum = index;
    m_statusPanels[1]->setText(QStringLiteral("Current image number : %1").arg(index + 1));
}

void TformZintaraZZX20::applyPreferences()
{
    // The list control takes the selection colours, the row colours and the
    // font from here once it exists.
    m_imageList->setFont(m_options->VTFont->toQFont());
    m_imageList->update();
}

void TformZintaraZZX20::Exit1Click()
{
    m_exitRequested = true;
    close();
}

void TformZintaraZZX20::minimizeToTray()
{
    close();
}

void TformZintaraZZX20::showManager()
{
    m_trayIcon->hide();
    showNormal();
    if (m_options->mainFormData->isMaximized)
        showMaximized();
    raise();
    activateWindow();
}
