/*
 * Passes picture loading and fitting on to the graphics classes, adding the lock, the ownership of
 * the result or the widget's refresh. Where imageLock is taken, it is held until the function
 * returns, and the calling thread may already hold it because it is recursive. Loaders that return
 * a picture fill a new Bitmap32, so a failure discards it whole and no half-loaded picture gets
 * out.
 */
#include "wallpaper/KProcedure.h"

#include "commonui/Image32Widget.h"
#include "graphics/Bitmap32.h"
#include "graphics/JpegDecoder.h"
#include "graphics/PictureLoader.h"

namespace KProcedure {

std::unique_ptr<Bitmap32> LoadPictureLocked(std::recursive_mutex& imageLock,
                                            const QString& fileName, bool forShrinking)
{
    std::scoped_lock lock(imageLock);
    auto picture = std::make_unique<Bitmap32>();
    if (!PictureLoader::loadFullSize(fileName, *picture, forShrinking))
        return nullptr;
    return picture;
}

std::unique_ptr<Bitmap32>
LoadPictureLocked(std::recursive_mutex& imageLock, const QString& fileName,
                  const std::function<bool(int width, int height)>& forShrinking)
{
    std::scoped_lock lock(imageLock);
    auto picture = std::make_unique<Bitmap32>();
    if (!PictureLoader::loadFullSize(fileName, *picture, forShrinking))
        return nullptr;
    return picture;
}

std::unique_ptr<Bitmap32>
LoadPictureResizedLocked(std::recursive_mutex& imageLock, const QString& fileName,
                         const std::function<QSize(int width, int height)>& sizeFor,
                         int stretchFilter)
{
    // A sizeFor called during the load runs with the lock held, so it must not wait for another
    // thread that needs imageLock.
    std::scoped_lock lock(imageLock);
    auto picture = std::make_unique<Bitmap32>();
    if (!PictureLoader::loadResized(fileName, sizeFor, stretchFilter, *picture))
        return nullptr;
    return picture;
}

bool LoadImageToBitmap32(Bitmap32& bitmap, const QString& fileName, int wantedWidth,
                         int wantedHeight, bool reducedScale)
{
    return PictureLoader::loadImageToBitmap32(bitmap, fileName, wantedWidth, wantedHeight,
                                              reducedScale);
}

bool LoadImageToImage32(Image32Widget& image, const QString& fileName, int wantedWidth,
                        int wantedHeight, bool showIfHidden, bool reducedScale)
{
    if (!LoadImageToBitmap32(image.bitmap(), fileName, wantedWidth, wantedHeight, reducedScale))
        return false;
    // Reached only when the load reports success, so a reported failure neither refreshes the
    // widget nor shows it.
    image.changed();
    if (showIfHidden && image.isHidden())
        image.show();
    return true;
}

ImageFit FitImage(std::recursive_mutex& imageLock, int sourceWidth, int sourceHeight, int boxWidth,
                  int boxHeight)
{
    // This waits while another thread holds the lock, possibly for the length of a whole decode.
    std::scoped_lock lock(imageLock);
    return ImageFit::compute(sourceWidth, sourceHeight, boxWidth, boxHeight);
}

void ChooseJpegScale(JpegDecoder& decoder, int wantedWidth, int wantedHeight)
{
    // Only the scale is set; decoding is left to the caller.
    decoder.setScale(PictureLoader::chooseJpegScale(decoder.width(), decoder.height(), wantedWidth,
                                                    wantedHeight));
}

} // namespace KProcedure
