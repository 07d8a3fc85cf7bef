#pragma once

#include "graphics/ImageFit.h"

#include <QSize>
#include <functional>
#include <memory>
#include <mutex>

class Bitmap32;
class Image32Widget;
class JpegDecoder;
class QString;

// Picture loading and fitting shared by the wallpaper, the preview pane, the
// list painting, the effect dialog and the library's host services.
// imageLock is the process-wide re-entrant lock the main window owns.
namespace KProcedure {

// The picture at full size under imageLock, or nullptr for any failure
// (missing file, unknown extension, damaged data).
// forShrinking: it will be shown at half its size or less (see
// PictureLoader::loadFullSize).
std::unique_ptr<Bitmap32> LoadPictureLocked(std::recursive_mutex& imageLock,
                                            const QString& fileName, bool forShrinking = false);
// forShrinking is asked with the picture's own full size, read from its file.
std::unique_ptr<Bitmap32>
LoadPictureLocked(std::recursive_mutex& imageLock, const QString& fileName,
                  const std::function<bool(int width, int height)>& forShrinking);

// The picture at the size sizeFor gives for its full size, resampled with
// the wallpaper's stretchFilter, under imageLock; nullptr for any failure.
// A JPEG is never held whole (see PictureLoader::loadResized).
std::unique_ptr<Bitmap32>
LoadPictureResizedLocked(std::recursive_mutex& imageLock, const QString& fileName,
                         const std::function<QSize(int width, int height)>& sizeFor,
                         int stretchFilter);

// A JPEG (".jpg", ".jpeg", ".jpe", any case) is decoded, at a reduced
// scale for the wanted size when reducedScale is set; its failure returns
// false. Other files load at full size and a failure there still returns
// true. The bitmap keeps its picture on every failure. Takes no lock.
bool LoadImageToBitmap32(Bitmap32& bitmap, const QString& fileName, int wantedWidth,
                         int wantedHeight, bool reducedScale);

// LoadImageToBitmap32 on the widget's bitmap; on success a hidden widget is
// shown when showIfHidden is set.
bool LoadImageToImage32(Image32Widget& image, const QString& fileName, int wantedWidth,
                        int wantedHeight, bool showIfHidden, bool reducedScale);

// Shrink-only fit into a box, centred, under imageLock.
ImageFit FitImage(std::recursive_mutex& imageLock, int sourceWidth, int sourceHeight, int boxWidth,
                  int boxHeight);

// Sets the decoder's scale for the wanted size; the decoder's headers must
// have been read.
void ChooseJpegScale(JpegDecoder& decoder, int wantedWidth, int wantedHeight);

} // namespace KProcedure
