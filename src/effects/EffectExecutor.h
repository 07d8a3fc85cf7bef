#pragma once

#include "effects/EffectReference.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <exception>
#include <span>

class Bitmap32;
class PluginModule;
class PluginRegistry;
class EffectParamList;

// Running one proc of a plug-in over a bitmap, the effect named the way a
// list entry names it. Each run looks the plug-in and the proc up again and
// rebuilds the parameters from the module's definition, so nothing goes
// stale. The module runs in the effect host process, so these calls are safe
// whatever the module does; its failures come back as ZintaraError like any
// other: "Can't locate plug-in : <name>", "Can't locate <proc> proc in
// <name>", "<name> (<proc>) stopped unexpectedly (segmentation fault)",
// "<name> (<proc>) did not finish within <n> s". The picture given keeps its
// content then. One call at a time per registry (callers on other threads
// wait their turn); each call blocks until the module has finished.

// What a proc is handed besides its parameters: the picture's size as the
// entry records it and the two bitmaps.
struct EffectInvocation
{
    int32_t ImageWidth = 0;
    int32_t ImageHeight = 0;
    Bitmap32* Source = nullptr;
    Bitmap32* Target = nullptr;
};

// Runs proc procIndex of plugin over the invocation's bitmaps with the values
// params holds now. The target reaches the module as it is, not resized: the
// effect dialog hands over its after image still holding the last result.
// Every run of a module's proc, whoever asks for it, goes through here.
void invokeProcWithParams(const PluginModule& plugin, int32_t procIndex,
                          const EffectParamList& params, const EffectInvocation& invocation);

// target takes the size of source before the module runs. width and height
// are the picture's size as the entry records it; source may be smaller.
void runEffect(Bitmap32& source, Bitmap32& target, const PluginRegistry* registry,
               const QString& pluginName, const QString& procName, const QString& values,
               int32_t width, int32_t height);

// For a picture in memory: the picture is replaced by the result.
void applyEffect(Bitmap32& picture, const PluginRegistry* registry, const QString& pluginName,
                 const QString& procName, const QString& values, int32_t width, int32_t height);
// A QImage keeps its format; its pixels go through a 32-bit bitmap.
void applyEffect(QImage& picture, const PluginRegistry* registry, const QString& pluginName,
                 const QString& procName, const QString& values, int32_t width, int32_t height);

// One picture of applyEffects: the effect it gets, with the
// picture's size as the entry records it.
struct EffectedImage
{
    QImage picture;
    EffectReference effect;
    int32_t width = 0;
    int32_t height = 0;
    // What applyEffect would have thrown; the picture is unchanged then.
    std::exception_ptr error;
};

// applyEffect for each picture, small ones several to a request to
// the effect host: a screen of thumbnails costs the host's wake-up once, not
// once a row. Each picture ends as it would alone.
void applyEffects(std::span<EffectedImage> pictures, const PluginRegistry* registry);
