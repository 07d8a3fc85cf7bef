/*
 * Shortens the label's text in the middle to the current width.
 */
#include "imagelist/adding/PathEllipsisLabel.h"

QString PathEllipsisLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}
