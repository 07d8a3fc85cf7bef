#pragma once

#include "platform/TrayHost.h"

// A notification area the test turns on and off.
class FakeTrayHost : public TrayHost
{
public:
    explicit FakeTrayHost(bool present) : m_present(present) {}
    bool available() const override { return m_present; }
    void watch(bool on) override { m_watching = on; }
    bool watching() const { return m_watching; }
    // A tray shows up; only a watcher hears of it.
    void appear()
    {
        m_present = true;
        if (m_watching)
            emit appeared();
    }

private:
    bool m_present;
    bool m_watching = false;
};
