#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QFileInfo;

// Effect modules whose load brought the effect host down or ran past its
// time limit, each known by its file's path, size and modification time.
// Kept in the data folder so that no later start ("-2" from a key binding
// above all) pays a new host or the whole time limit for such a module
// again: it is left out until its file changes.
class FailedModules
{
public:
    // The name of the record in the data folder.
    static QString fileName() { return QStringLiteral("failed-modules.txt"); }
    // A record larger than this is no record of ours and reads as empty.
    static constexpr qsizetype MaxFileBytes = 1 << 20;

    struct Entry
    {
        QString path;
        int64_t size = 0;
        int64_t modified = 0; // milliseconds since the epoch
        QString reason;       // the load's message
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    FailedModules() = default;
    // Reads the record at path; a missing, unreadable or oversized file
    // holds nothing. save() writes back there.
    explicit FailedModules(QString path);

    // Lines that are not whole entries are passed over.
    static std::vector<Entry> parse(QByteArrayView text);
    static QByteArray format(const std::vector<Entry>& entries);

    const std::vector<Entry>& entries() const { return m_entries; }
    // The message of the failed load, while the file is still the one that
    // failed (same size and modification time).
    std::optional<QString> knownFailure(const QFileInfo& module) const;
    void remember(const QFileInfo& module, const QString& reason);
    // Drops the entry of the file at path, if any.
    void forget(const QString& path);
    // Drops the entries of files in folder (ending in "/", not below it)
    // that are no longer there.
    void forgetMissingIn(const QString& folder);

    // Whether anything was remembered or forgotten since the record was read.
    bool changed() const { return m_changed; }
    // Replaces the record atomically. Throws ZintaraError naming the file
    // and the system's reason; the old record then stays.
    void save() const;

private:
    QString m_path;
    std::vector<Entry> m_entries;
    bool m_changed = false;
};
