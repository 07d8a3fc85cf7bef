#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Bitmap32;

// The files of one change, each written beside its place under a temporary
// name and put in place only once all are written: a change that fails
// part way leaves every file of the change before as it was. What is not
// put in place is removed when this goes.
class StagedFiles
{
public:
    // False with the reason in error when the bitmap could not be written.
    using Writer = std::function<bool(const Bitmap32& bitmap, const QString& file, QString* error)>;

    // write: BmpWriter's when empty.
    explicit StagedFiles(Writer write = {});
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The name a file is written under until it is put in place.
    static QString stagedName(const QString& file);

    // Throws ZintaraError ("Cannot create file ...") when it fails.
    void write(const Bitmap32& bitmap, const QString& file);
    // Every file written put in place. Throws ZintaraError when one cannot
    // be; those put in place before it stay.
    void commit();

private:
    Writer m_write;
    // Staged name, final name.
    std::vector<std::pair<QString, QString>> m_files;
};
