/*
 * Keeps test files in a temporary folder and reports a folder or file that cannot be made as a
 * failure of the running test, without stopping it.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TestDir::TestDir()
{
    EXPECT_TRUE(m_dir.isValid());
}

QString TestDir::file(const QString& name) const
{
    return m_dir.path() + QLatin1Char('/') + name;
}

QString TestDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << full.toStdString();
    f.write(bytes);
    return full;
}

QByteArray TestDir::read(const QString& fullPath)
{
    QFile f(fullPath);
    // An unreadable file gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
