#include "commonui/Image32Widget.h"

#include "graphics/ImageFit.h"
#include "graphics/PictureLoader.h"
#include "graphics/Resampler.h"

#include <QPainter>
#include <utility>

Image32Widget::Image32Widget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image32Widget::changed()
{
    m_scaled.clear();
    update();
}

void Image32Widget::setBitmap(Bitmap32 bitmap)
{
    m_bitmap = std::move(bitmap);
    changed();
}

bool Image32Widget::loadPicture(const QString& fileName, QSize wanted, bool showIfHidden,
                                bool reducedScale)
{
    if (!PictureLoader::loadImageToBitmap32(m_bitmap, fileName, wanted.width(), wanted.height(),
                                            reducedScale))
        return false;
    changed();
    if (showIfHidden && isHidden())
        show();
    return true;
}

void Image32Widget::setBackground(const QColor& color)
{
    m_background = color;
    update();
}

QRect Image32Widget::pictureRect() const
{
    if (m_bitmap.isEmpty())
        return {};
    const ImageFit fit = ImageFit::compute(m_bitmap.width(), m_bitmap.height(), width(), height());
    return QRect(fit.offsetX, fit.offsetY, fit.width, fit.height);
}

void Image32Widget::resizeEvent(QResizeEvent* event)
{
    m_scaled.clear();
    QWidget::resizeEvent(event);
}

void Image32Widget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    const Bitmap32* shown = &m_bitmap;
    if (target.size() != QSize(m_bitmap.width(), m_bitmap.height())) {
        // Our own nearest neighbour: the same pixels as the wallpaper's
        // filter 0, and a large photo is sampled once, not at every paint.
        if (m_scaled.width() != target.width() || m_scaled.height() != target.height())
            m_scaled = Resampler::resized(m_bitmap, target.width(), target.height(), 0);
        shown = &m_scaled;
    }
    painter.drawImage(target.topLeft(), shown->opaqueImageView());
}
