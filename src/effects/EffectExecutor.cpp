#include "effects/EffectExecutor.h"

#include "common/ZintaraError.h"
#include "effects/TFXPlugins.h"
#include "effects/TKPParams.h"
#include "graphics/Bitmap32.h"
#include "graphics/Image32Widget.h"

#include <QImage>
#include <cstring>

namespace {

Bitmap32 bitmapFromImage(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap32 bitmap;
    bitmap.setSize(argb.width(), argb.height());
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(bitmap.scanLine(y), argb.constScanLine(y), size_t(bitmap.width()) * 4);
    return bitmap;
}

QImage imageFromBitmap(const Bitmap32& bitmap)
{
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.scanLine(y), size_t(bitmap.width()) * 4);
    return image;
}

} // namespace

void InvokeProcWithParams(const TFXPlugin& plugin, int32_t procIndex, const TKPParams& params,
                          const EffectInvocation& invocation)
{
    // The values travel to the host as the bytes the module reads; the
    // bitmaps as shared memory. A missing bitmap reaches the module empty.
    const Bitmap32 none;
    Bitmap32 scratch;
    plugin.InvokeProc(procIndex, params, invocation.Source ? *invocation.Source : none,
                      invocation.Target ? *invocation.Target : scratch, invocation.ImageWidth,
                      invocation.ImageHeight);
}

void RunEffect(Bitmap32& source, Bitmap32& target, const TFXPlugins* registry,
               const QString& pluginName, const QString& procName, const QString& values,
               int32_t width, int32_t height)
{
    TFXPlugin* plugin = registry ? registry->FindByName(pluginName) : nullptr;
    if (!plugin)
        throw ZintaraError(QStringLiteral("Can't locate plug-in : ") + pluginName);
    // The host looks the proc up, builds the parameters and runs the module
    // in one request; source and target may be one bitmap, since the target
    // takes the result only at the end.
    plugin->RunProc(procName, values, TKPParams::SystemDecimalSeparatorText(), source, target,
                    width, height);
}

void ApplyEffectToImage(Image32Widget& image, const TFXPlugins* registry, const QString& pluginName,
                        const QString& procName, const QString& values, int32_t width,
                        int32_t height)
{
    Bitmap32 target;
    RunEffect(image.bitmap(), target, registry, pluginName, procName, values, width, height);
    image.bitmap().swap(target);
    image.changed();
}

void ApplyEffectToBitmap(Bitmap32& picture, const TFXPlugins* registry, const QString& pluginName,
                         const QString& procName, const QString& values, int32_t width,
                         int32_t height)
{
    // The picture itself is the source: the host reads it (without a copy
    // when it is large), so only the result is a second frame.
    Bitmap32 target;
    RunEffect(picture, target, registry, pluginName, procName, values, width, height);
    picture.swap(target);
}

void ApplyEffectToBitmap(QImage& picture, const TFXPlugins* registry, const QString& pluginName,
                         const QString& procName, const QString& values, int32_t width,
                         int32_t height)
{
    Bitmap32 source = bitmapFromImage(picture);
    Bitmap32 target;
    RunEffect(source, target, registry, pluginName, procName, values, width, height);
    QImage result = imageFromBitmap(target);
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_Invalid)
        result.convertTo(picture.format());
    picture = std::move(result);
}
