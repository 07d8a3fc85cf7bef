#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class Bitmap32;
class EffectModule;

// Running a proc of a module loaded in this process: what the effect host
// does for each request, and the baseline of the effects benchmark. Throws
// ZintaraError for a proc that is not there; whatever the module throws
// passes on unchanged.

// The effect as a list entry names it: the proc looked up by name and its
// parameters rebuilt from the module's definition and the value text.
// target is handed to the module as it is.
void runModuleProc(const EffectModule& module, Bitmap32& source, Bitmap32& target,
                   const QString& procName, const QString& values, const QString& decimalSeparator,
                   int32_t width, int32_t height);

// A proc by index with its parameter values ready made: one entry per
// parameter in definition order, the bytes the module reads.
void invokeModuleProc(const EffectModule& module, int32_t index,
                      const std::vector<QByteArray>& values, Bitmap32& source, Bitmap32& target,
                      int32_t width, int32_t height);
