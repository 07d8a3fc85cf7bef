#include "app/WallpaperCommands.h"

#include "app/MainActions.h"
#include "commonui/ErrorBox.h"
#include "imagelist/rows/ImageNode.h"
#include "platform/DesktopLayer.h"
#include "settings/Settings.h"
#include "wallpaper/WallpaperSetter.h"

#include <QAction>
#include <QLabel>
#include <functional>

WallpaperCommands::WallpaperCommands(const Parts& parts, std::unique_ptr<DesktopLayer> desktop,
                                     QObject* parent)
    : QObject(parent), m_parts(parts), m_desktop(std::move(desktop))
{
    m_setter = std::make_unique<WallpaperSetter>(
        WallpaperSetter::Context{m_parts.thumbnailLock, m_parts.options, *m_desktop,
                                 m_parts.dataFolder, m_parts.registry, primaryScreenSize,
                                 desktopSize});
    m_sequencer = std::make_unique<ChangeSequencer>(
        m_parts.rows, m_parts.options, static_cast<SequencerView&>(*this),
        std::bind_front(&WallpaperSetter::setWallpaper, m_setter.get()));
    m_sequencer->setCurrentImageNum(m_parts.options.currentImageNum);

    m_timer.setObjectName(QStringLiteral("aChangeTimer"));
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        bool pictureNotLoaded = false;
        runShowingErrors([&] {
            try {
                m_sequencer->onAutoChangeTimeout();
            } catch (const PictureNotLoadedError&) {
                pictureNotLoaded = true;
                throw;
            }
        });
        // Once the box is answered, the automatic change goes on past a
        // picture that cannot be shown; other errors stop it until the user
        // starts it again.
        if (pictureNotLoaded && m_sequencer->isRunning())
            setTimerActive(true);
    });

    MainActions& a = m_parts.actions;
    connect(a.setWallAct, &QAction::triggered, this,
            showingErrors([this] { m_sequencer->setFocusedRow(m_parts.focusedRow()); }));
    const struct
    {
        QAction* action;
        ChangeDirection direction;
    } steps[] = {{a.nextAct, ChangeDirection::Next},
                 {a.prevAct, ChangeDirection::Previous},
                 {a.randomAct, ChangeDirection::Random}};
    for (const auto& step : steps)
        connect(step.action, &QAction::triggered, this,
                showingErrors(
                    [this, direction = step.direction] { m_sequencer->changeImage(direction); }));
    connect(a.changeAct, &QAction::triggered, this,
            showingErrors([this] { m_sequencer->changeInAutoDirection(); }));
    connect(a.startACAct, &QAction::triggered, this,
            showingErrors([this] { m_sequencer->startAutoChange(); }));
    connect(a.stopACAct, &QAction::triggered, this,
            showingErrors([this] { m_sequencer->stopAutoChange(); }));
}

WallpaperCommands::~WallpaperCommands() = default;

void WallpaperCommands::changeWallpaper()
{
    m_sequencer->changeInAutoDirection();
}

void WallpaperCommands::showImageNumber(const QString& text)
{
    m_parts.numberPanel->setText(text);
}

void WallpaperCommands::showCountdown(const QString& text)
{
    m_parts.countdownPanel->setText(text);
}

void WallpaperCommands::setAutoChangeRunning(bool running)
{
    m_parts.actions.startACAct->setEnabled(!running);
    m_parts.actions.stopACAct->setEnabled(running);
}

void WallpaperCommands::setTimerActive(bool active)
{
    if (active)
        m_timer.start();
    else
        m_timer.stop();
}
