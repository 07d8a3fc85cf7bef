#include "app/AfterChange.h"

#include "common/ZintaraError.h"
#include "control/StateFile.h"
#include "wallpaper/WallpaperChanger.h"

AfterChange::AfterChange(QString statePath, ChangeHook::Tell tell, ChangeHook::Launch launch)
    : m_statePath(std::move(statePath)), m_tell(std::move(tell)),
      m_hook(m_tell, std::move(launch))
{}

std::vector<ShownPicture> AfterChange::shownBy(const WallpaperChanger& changer)
{
    std::vector<ShownPicture> pictures;
    for (const WallpaperSetter::Shown& s : changer.shown())
        pictures.push_back({s.monitor, s.file, s.original});
    return pictures;
}

void AfterChange::changed(const std::vector<ShownPicture>& shown, const QString& command)
{
    // The file first: a program started for the change may read it.
    if (!m_statePath.isEmpty()) {
        try {
            StateFile::write(m_statePath, shown);
            m_stateFailureTold = false;
        } catch (const ZintaraError& e) {
            if (!m_stateFailureTold)
                m_tell(e.message());
            m_stateFailureTold = true;
        }
    }
    m_hook.run(command, shown);
}
