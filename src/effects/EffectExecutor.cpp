#include "effects/EffectExecutor.h"

#include "common/ZintaraError.h"
#include "effects/TFXPlugins.h"
#include "effects/TKPParams.h"
#include "graphics/Bitmap32.h"
#include "graphics/Image32Widget.h"

#include <QImage>
#include <cstring>
#include <zfplugin.h>

namespace {

KProcBitmap* asKProc(Bitmap32& bitmap)
{
    return reinterpret_cast<KProcBitmap*>(&bitmap);
}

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
    TInvokeRecord record{};
    record.ImageWidth = invocation.ImageWidth;
    record.ImageHeight = invocation.ImageHeight;
    record.Source = invocation.Source ? asKProc(*invocation.Source) : nullptr;
    record.Target = invocation.Target ? asKProc(*invocation.Target) : nullptr;
    // Released on every way out, also when the module's call fails.
    const std::unique_ptr<void*[]> block = params.BuildBlock();
    record.ParamBlock = block.get();
    plugin.InvokeProc(procIndex, &record);
}

void RunEffect(Bitmap32& source, Bitmap32& target, const TFXPlugins* registry,
               const QString& pluginName, const QString& procName, const QString& values,
               int32_t width, int32_t height)
{
    TFXPlugin* plugin = registry ? registry->FindByName(pluginName) : nullptr;
    if (!plugin)
        throw ZintaraError(QStringLiteral("Can't locate plug-in : ") + pluginName);
    const int32_t index = plugin->ProcIndex(procName);
    if (index < 0)
        throw ZintaraError(QStringLiteral("Can't locate ") + procName +
                           QStringLiteral(" proc in ") + pluginName);

    // Resizing the target clears it, which must not take the source along.
    Bitmap32 copy;
    Bitmap32* from = &source;
    if (&source == &target) {
        copy.setSize(source.width(), source.height());
        if (source.width() > 0)
            std::memcpy(copy.bits(), source.bits(), size_t(source.width()) * source.height() * 4);
        from = &copy;
    }
    target.setSize(from->width(), from->height());

    TKPParams params;
    params.LoadDefinition(plugin->ParamDefinition(index));
    params.LoadValues(values);
    InvokeProcWithParams(*plugin, index, params, {width, height, from, &target});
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
    Bitmap32 source;
    source.setSize(picture.width(), picture.height());
    if (!source.isEmpty())
        std::memcpy(source.bits(), picture.bits(), size_t(picture.width()) * picture.height() * 4);
    Bitmap32 target;
    RunEffect(source, target, registry, pluginName, procName, values, width, height);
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
