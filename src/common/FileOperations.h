#pragma once

#include <QString>
#include <cstdint>
#include <ctime>

// What the image list records of a file when it adds a row.

// Size in bytes, or -1 when the path cannot be opened as a file (folders
// and devices included).
int64_t fileSize(const QString& path);

// Last-write time as a packed DOS date-time in local time (date in the high
// 16 bits, time in the low 16 bits); -1 when the path is missing, is a
// folder, or its time has no DOS form (before 1980 or after 2107).
int32_t fileDateStamp(const QString& path);

// The packing FileAge uses; -1 outside the years 1980 to 2107.
int32_t packDosDateTime(const std::tm& local);

// True when the path names something that exists and is not a folder.
bool fileExistsNotDir(const QString& path);

// True when the path names a folder (through symbolic links).
bool directoryExists(const QString& path);
